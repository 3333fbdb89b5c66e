// SPDX-License-Identifier: GPL-3.0-or-later
// The printed song list drawn on 300 dpi pictures, one per page.
#include "songlistprinter.h"

#include "arialcheck.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <vector>

namespace {
constexpr int Dpi = 300;
// The header rule starts a point below the header line, clear of its descenders.
constexpr int RuleGap = Dpi / 72;

QImage Page(const QSize& size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(qRound(Dpi / 0.0254));
    img.setDotsPerMeterY(qRound(Dpi / 0.0254));
    return img;
}

bool AnyDark(const QImage& img, const QRect& r)
{
    const QRect c = r.intersected(img.rect());
    for (int y = c.top(); y <= c.bottom(); ++y)
        for (int x = c.left(); x <= c.right(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                return true;
    return false;
}

bool RowAllDark(const QImage& img, int y, int from, int to)
{
    for (int x = from; x < to; ++x)
        if (qGray(img.pixel(x, y)) >= 128)
            return false;
    return true;
}

// Prints onto as many pictures as the list needs.
struct TPrintout {
    std::vector<QImage> Pages;
    TSongListPrinter::TColumns Columns;
    int Count = 0;

    TPrintout(const QSize& size, const QList<TSongListRow>& side1, const QList<TSongListRow>& side2,
              const TSongListPrinter::TTotals* totals = nullptr)
    {
        Pages.reserve(64);
        Pages.push_back(Page(size));
        QPainter p(&Pages.back());
        Count = TSongListPrinter::Paint(
            p, size, side1, side2,
            [&] {
                p.end();
                Pages.push_back(Page(size));
                p.begin(&Pages.back());
            },
            &Columns, totals);
        p.end();
    }
};

QList<TSongListRow> Rows(int n, const QString& prefix)
{
    QList<TSongListRow> rows;
    for (int i = 1; i <= n; ++i)
        rows.append({QStringLiteral("%1 %2").arg(prefix).arg(i), QStringLiteral("Album %1").arg(i), qint16(60 + i)});
    return rows;
}

int HeaderHeight(const QImage& page)
{
    return QFontMetrics(QFont(TSongListPrinter::HeaderFont(), &page), &page).height();
}
// First row of the two-pixel rule under the header.
int RuleTop(const QImage& page)
{
    return HeaderHeight(page) + RuleGap;
}
// First row of the song rows.
int BodyTop(const QImage& page)
{
    return RuleTop(page) + 2 + 2;
}
int BodyHeight(const QImage& page)
{
    return QFontMetrics(QFont(TSongListPrinter::BodyFont(), &page), &page).height();
}

// What a totals row must look like: the three texts in the bold body font at top, each cut
// at its column as the rows are.
QImage TotalsRow(const QSize& size, const TSongListPrinter::TColumns& cols, int top, const QString& caption,
                 const QString& tape, const QString& total)
{
    QImage img = Page(size);
    QPainter p(&img);
    QFont bold(TSongListPrinter::BodyFont(), &img);
    bold.setBold(true);
    p.setFont(bold);
    const int lh = BodyHeight(img);
    const auto cell = [&](int left, int right, const QString& text) {
        p.drawText(QRect(left, top, right - left, lh), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    };
    cell(cols.SongColumn, cols.AlbumColumn - 1, caption);
    cell(cols.AlbumColumn, cols.TimeColumn - 1, tape);
    cell(cols.TimeColumn, size.width(), total);
    return img;
}

bool SameIn(const QImage& a, const QImage& b, const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}
} // namespace

class TSongListPrinterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void timeText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("hour and a bit") << 3725 << QStringLiteral(" 62:05");
        QTest::newRow("one minute") << 65 << QStringLiteral("  1:05");
        QTest::newRow("seconds only") << 7 << QStringLiteral("  0:07");
        QTest::newRow("three digit minutes") << 32767 << QStringLiteral("546:07");
    }
    void timeText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(TSongListPrinter::TimeText(qint16(seconds)), text);
    }

    // Totals are sums: wider than a song time and, with a negative adjustment, below zero.
    void totalText_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("half a C90") << qint64(2700) << QStringLiteral(" 45:00");
        QTest::newRow("nothing yet") << qint64(0) << QStringLiteral("  0:00");
        QTest::newRow("beyond 16 bits") << qint64(40000) << QStringLiteral("666:40");
        QTest::newRow("very long") << qint64(600000) << QStringLiteral("10000:00");
        QTest::newRow("negative") << qint64(-7) << QStringLiteral(" -0:07");
    }
    void totalText()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(TSongListPrinter::TotalText(seconds), text);
    }

    // Each side's songs are followed by a bold row with its total and the tape length; a side
    // without songs gets none.
    void totalsFollowEachSidesSongs_data()
    {
        QTest::addColumn<int>("side1Songs");
        QTest::addColumn<int>("side2Songs");
        QTest::newRow("both sides") << 3 << 2;
        QTest::newRow("side 1 empty") << 0 << 2;
        QTest::newRow("side 2 empty") << 4 << 0;
        QTest::newRow("no songs") << 0 << 0;
    }
    void totalsFollowEachSidesSongs()
    {
        QFETCH(int, side1Songs);
        QFETCH(int, side2Songs);
        KORV_REQUIRE_ARIAL(TSongListPrinter::BodyFont());
        const QSize size(2550, 3300);
        const TSongListPrinter::TTotals totals{2640, 40000, 5400};
        TPrintout out(size, Rows(side1Songs, QStringLiteral("First")), Rows(side2Songs, QStringLiteral("Second")),
                      &totals);
        QCOMPARE(out.Count, 1);
        const QImage& page = out.Pages.front();
        const int lh = BodyHeight(page);
        int top = BodyTop(page);
        struct TExpected {
            int Songs;
            QString Caption;
            QString Total;
        };
        const TExpected sides[2] = {{side1Songs, QStringLiteral("Side 1 total"), QStringLiteral(" 44:00")},
                                    {side2Songs, QStringLiteral("Side 2 total"), QStringLiteral("666:40")}};
        for (const TExpected& side : sides) {
            if (side.Songs == 0)
                continue;
            top += side.Songs * lh;
            QVERIFY(AnyDark(page, QRect(0, top - lh, 300, lh)));
            const QImage ref =
                TotalsRow(size, out.Columns, top, side.Caption, QStringLiteral("Tape length 90:00"), side.Total);
            QVERIFY2(SameIn(page, ref, QRect(0, top, 2550, lh)), qPrintable(side.Caption));
            top += lh;
        }
        QVERIFY(!AnyDark(page, QRect(0, top, 2550, 3300 - top)));
    }

    // A page that holds ten rows. Where a side's totals row would be the first of a page, the
    // side's last song goes over with it, under the header: the totals never stand alone.
    void totalsKeepTheSidesLastSong_data()
    {
        QTest::addColumn<int>("side1");
        QTest::addColumn<int>("side2");
        QTest::addColumn<int>("firstPageRows");
        QTest::addColumn<QString>("carried"); // the song at the top of the second page
        QTest::addColumn<int>("side");        // whose totals follow it
        QTest::newRow("side 1's totals") << 10 << 0 << 9 << QStringLiteral("First 10") << 1;
        QTest::newRow("side 2's totals") << 3 << 6 << 9 << QStringLiteral("Second 6") << 2;
        QTest::newRow("side 2 of one song") << 8 << 1 << 9 << QStringLiteral("Second 1") << 2;
    }
    void totalsKeepTheSidesLastSong()
    {
        QFETCH(int, side1);
        QFETCH(int, side2);
        QFETCH(int, firstPageRows);
        QFETCH(QString, carried);
        QFETCH(int, side);
        KORV_REQUIRE_ARIAL(TSongListPrinter::BodyFont());
        QImage probe = Page(QSize(10, 10));
        const int lh = BodyHeight(probe);
        const int top = BodyTop(probe);
        const int pageHeight = top + 10 * lh + lh / 2;
        const QSize size(2550, pageHeight);
        const TSongListPrinter::TTotals totals{610, 250, 1200};
        const QList<TSongListRow> first = Rows(side1, QStringLiteral("First"));
        const QList<TSongListRow> second = Rows(side2, QStringLiteral("Second"));
        TPrintout out(size, first, second, &totals);
        QCOMPARE(out.Count, 2);
        QCOMPARE(out.Pages.size(), std::size_t(2));
        const QImage& one = out.Pages[0];
        const QImage& two = out.Pages[1];
        QVERIFY(AnyDark(one, QRect(0, top + (firstPageRows - 1) * lh, 400, lh)));
        QVERIFY(!AnyDark(one, QRect(0, top + firstPageRows * lh, 2550, pageHeight - top - firstPageRows * lh)));
        // The second page: its header, the carried song as a row of its own, the totals.
        QVERIFY(RowAllDark(two, RuleTop(two), 0, 2550));
        const QList<TSongListRow>& rows = side == 1 ? first : second;
        const TSongListRow& last = rows.last();
        QCOMPARE(last.Song, carried);
        QImage song = Page(size);
        {
            QPainter p(&song);
            p.setFont(QFont(TSongListPrinter::BodyFont(), &song));
            const auto cell = [&](int left, int right, const QString& text) {
                p.drawText(QRect(left, top, right - left, lh), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
            };
            cell(out.Columns.SongColumn, out.Columns.AlbumColumn - 1, last.Song);
            cell(out.Columns.AlbumColumn, out.Columns.TimeColumn - 1, last.Album);
            cell(out.Columns.TimeColumn, size.width(), TSongListPrinter::TimeText(last.Time));
        }
        QVERIFY(SameIn(two, song, QRect(0, top, 2550, lh)));
        const QImage ref = TotalsRow(size, out.Columns, top + lh, TSongListPrinter::TotalCaption(side),
                                     QStringLiteral("Tape length 20:00"),
                                     side == 1 ? QStringLiteral(" 10:10") : QStringLiteral("  4:10"));
        QVERIFY(SameIn(two, ref, QRect(0, top + lh, 2550, lh)));
        QVERIFY(!AnyDark(two, QRect(0, top + 2 * lh, 2550, pageHeight - top - 2 * lh)));
    }

    // Songs and totals that fit the page stay on it, down to its last row.
    void totalsOnTheLastRowStay()
    {
        KORV_REQUIRE_ARIAL(TSongListPrinter::BodyFont());
        QImage probe = Page(QSize(10, 10));
        const int lh = BodyHeight(probe);
        const int top = BodyTop(probe);
        const int pageHeight = top + 10 * lh + lh / 2;
        const TSongListPrinter::TTotals totals{610, 250, 1200};
        TPrintout out(QSize(2550, pageHeight), Rows(4, QStringLiteral("First")), Rows(4, QStringLiteral("Second")),
                      &totals);
        QCOMPARE(out.Count, 1);
        QVERIFY(AnyDark(out.Pages[0], QRect(0, top + 9 * lh, 400, lh)));
    }

    void columnsFollowThePageAndFont()
    {
        const QSize letter(2550, 3300);
        TPrintout out(letter, {}, {});
        const QImage& page = out.Pages.front();
        const int w = QFontMetrics(QFont(TSongListPrinter::BodyFont(), &page), &page)
                          .horizontalAdvance(QStringLiteral("000:00"));
        QCOMPARE(out.Columns.SongColumn, 0);
        QCOMPARE(out.Columns.TimeColumn, 2550 - w - Dpi);
        QCOMPARE(out.Columns.AlbumColumn, out.Columns.TimeColumn / 2);
    }

    // No songs: one page with the header and its two-pixel rule.
    void emptyListPrintsTheHeaderOnly()
    {
        const QSize size(2550, 3300);
        TPrintout out(size, {}, {});
        QCOMPARE(out.Count, 1);
        QCOMPARE(out.Pages.size(), std::size_t(1));
        const QImage& page = out.Pages.front();
        const int hh = HeaderHeight(page);
        const int rule = RuleTop(page);
        QVERIFY(AnyDark(page, QRect(0, 0, 200, hh)));                                    // "Song"
        QVERIFY(AnyDark(page, QRect(out.Columns.AlbumColumn, 0, 200, hh)));              // "Album"
        QVERIFY(AnyDark(page, QRect(out.Columns.TimeColumn, 0, 200, hh)));               // "Time"
        QVERIFY(!AnyDark(page, QRect(0, hh, 2550, rule - hh)));
        QVERIFY(RowAllDark(page, rule, 0, 2550));
        QVERIFY(RowAllDark(page, rule + 1, 0, 2550));
        QVERIFY(!AnyDark(page, QRect(0, rule + 2, 2550, 3300 - rule - 2)));
    }

    void rowsFillTheColumns()
    {
        const QSize size(2550, 3300);
        const QList<TSongListRow> side1{{QString(200, QLatin1Char('W')), QString(), 200}};
        const QList<TSongListRow> side2{{QStringLiteral("Heart of Gold"), QStringLiteral("Harvest"), 187}};
        TPrintout out(size, side1, side2);
        const QImage& page = out.Pages.front();
        const int top = BodyTop(page);
        const int lh = BodyHeight(page);
        // The long title is cut one pixel before the album column and never reaches it.
        QVERIFY(AnyDark(page, QRect(out.Columns.AlbumColumn - 40, top, 38, lh)));
        QVERIFY(!AnyDark(page, QRect(out.Columns.AlbumColumn - 1, top, out.Columns.TimeColumn - out.Columns.AlbumColumn + 1, lh)));
        QVERIFY(AnyDark(page, QRect(out.Columns.TimeColumn, top, 300, lh)));
        // Side 2 follows directly, all three cells filled.
        QVERIFY(AnyDark(page, QRect(0, top + lh, 300, lh)));
        QVERIFY(AnyDark(page, QRect(out.Columns.AlbumColumn, top + lh, 300, lh)));
        QVERIFY(AnyDark(page, QRect(out.Columns.TimeColumn, top + lh, 300, lh)));
        QVERIFY(!AnyDark(page, QRect(0, top + 2 * lh, 2550, 3300 - top - 2 * lh)));
    }

    // The rule stays clear of the descender of the "g" in "Song", a point below the lowest ink.
    void headerRuleClearsTheDescenders()
    {
        KORV_REQUIRE_ARIAL(TSongListPrinter::HeaderFont());
        TPrintout out(QSize(2550, 3300), {}, {});
        const QImage& page = out.Pages.front();
        // Found on the page, not computed: the first row dark all across.
        int rule = 0;
        while (rule < 3300 && !RowAllDark(page, rule, 0, 2550))
            ++rule;
        QVERIFY(rule < 3300);
        // The lowest ink of the header above the rule: the foot of the "g".
        int lowest = -1;
        for (int y = 0; y < rule; ++y)
            if (AnyDark(page, QRect(0, y, 2550, 1)))
                lowest = y;
        QVERIFY(lowest >= HeaderHeight(page) * 3 / 4);
        QVERIFY(AnyDark(page, QRect(0, lowest, out.Columns.AlbumColumn, 1)));
        QVERIFY2(rule - lowest - 1 >= RuleGap, qPrintable(QStringLiteral("%1 clear rows").arg(rule - lowest - 1)));
    }

    // A page that holds ten rows: 25 rows over two sides take three pages, each with the header.
    void pageBreaksRepeatTheHeader()
    {
        QImage probe = Page(QSize(10, 10));
        const int hh = HeaderHeight(probe);
        const int lh = BodyHeight(probe);
        const int pageHeight = BodyTop(probe) + 10 * lh + lh / 2;
        const QSize size(2550, pageHeight);
        TPrintout out(size, Rows(12, QStringLiteral("First")), Rows(13, QStringLiteral("Second")));
        QCOMPARE(out.Count, 3);
        QCOMPARE(out.Pages.size(), std::size_t(3));
        for (const QImage& page : out.Pages) {
            QVERIFY(AnyDark(page, QRect(0, 0, 200, hh)));
            QVERIFY(RowAllDark(page, RuleTop(page), 0, 2550));
        }
        const int top = BodyTop(probe);
        // Ten rows on each full page; nothing in the half row left at the bottom.
        for (int p = 0; p < 2; ++p) {
            QVERIFY(AnyDark(out.Pages[std::size_t(p)], QRect(0, top + 9 * lh, 400, lh)));
            QVERIFY(!AnyDark(out.Pages[std::size_t(p)], QRect(0, top + 10 * lh, 2550, pageHeight - top - 10 * lh)));
        }
        // The last page holds the remaining five rows.
        QVERIFY(AnyDark(out.Pages[2], QRect(0, top + 4 * lh, 400, lh)));
        QVERIFY(!AnyDark(out.Pages[2], QRect(0, top + 5 * lh, 2550, pageHeight - top - 5 * lh)));
    }
};

QTEST_MAIN(TSongListPrinterTest)
#include "songlistprinter_test.moc"
