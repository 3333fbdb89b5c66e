// SPDX-License-Identifier: GPL-3.0-or-later
// The fit check before printing, measured on pages of known size: an insert taller or wider
// than the printable area, flaps with more lines than they hold, and lines too wide for their
// section, each named in what the user is told.
#include "insertfit.h"

#include "arialcheck.h"
#include "insertdocument.h"
#include "insertprinter.h"
#include "korvanderdb.h"
#include "songarrangement.h"
#include "testdatabase.h"

#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// A tenth of an inch is exactly 120 pixels at this resolution, so the integer sizes below lose
// nothing to rounding.
constexpr int Dpi = 1200;

// Portrait, a quarter of an inch all round.
QPageLayout Page(QPageSize::PageSizeId size)
{
    // The margins take half an inch off the page in each direction: Letter's 11 inches leave 10.5
    // printable and A4's 11.69 leave 11.19.
    return QPageLayout(
        QPageSize(size), QPageLayout::Portrait, QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
}

QString Inches(double inches)
{
    return QString::number(inches, 'f', 2);
}
} // namespace

// Each test gets a new database, artist and document from init, so it may change them freely.
// FAlbum stays null until FillSides makes it.
class TInsertFitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FConfig;
    std::unique_ptr<TKorvanderDB> FDB;
    std::unique_ptr<TKorvanderArtist> FArtist;
    std::unique_ptr<TKorvanderAlbum> FAlbum;
    std::unique_ptr<TInsertDocument> FDocument;

    // Puts titles songs on each side of the document's tape, named by name and a number.
    void FillSides(int titles, const QString& name = QStringLiteral("Minute %1"))
    {
        // Twice titles songs of 60 seconds, on a tape of exactly their total length, put titles on
        // each side: 17 gives 34 songs on 2040 seconds, 1020 a side. The numbers run on from side
        // 1 to side 2. Call this once per test, as the songs are added to those the arrangement
        // already holds.
        FAlbum
            = TKorvanderAlbum::CreateNew(FDB.get(), QStringLiteral("Minutes"), QString(), QString(), 0, 0, 0);
        FAlbum->BeginAddSong();
        for (int i = 1; i <= 2 * titles; ++i)
            FAlbum->AddSong(name.arg(i), 60, FArtist.get(), qint16(i));
        FAlbum->FinishAddSong();
        // The length passes through a qint16, so titles may be at most 273, which makes 32760
        // seconds.
        FDocument->SongArrangement()->SetTapeLength(qint16(2 * titles * 60));
        FDocument->SongArrangement()->AddMusic(FAlbum.get());
    }

private Q_SLOTS:
    void initTestCase() { TKorvanderDB::SetLibraryPath(QString()); }
    void init()
    {
        FConfig = std::make_unique<QTemporaryDir>();
        qputenv("KORVANDER_CONFIG_DIR", FConfig->path().toLocal8Bit());
        FDB = NewTestDatabase();
        FArtist = TKorvanderArtist::CreateNew(FDB.get(), QStringLiteral("Various"));
        FDocument = std::make_unique<TInsertDocument>();
        FDocument->SongArrangement()->SetDataSource(FDB.get());
    }
    void cleanup()
    {
        // The order matters: the document's arrangement, the album and the artist were all given
        // the database's pointer, so they go before it. Qt Test runs cleanup after a failed test
        // as well.
        FDocument.reset();
        FAlbum.reset();
        FArtist.reset();
        if (FDB)
            FDB->NewDatabase();
        FDB.reset();
    }

    // At the default font 16 titles a side fit a stacked layout on Letter and on A4 in one
    // band; 17 take two bands a side, 11.6 inches, taller than either page holds.
    void tallInsertAtTheBoundary_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<double>("printable");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("titles");
        QTest::addColumn<bool>("tall");
        for (const auto& [page, name, printable] : { std::tuple { QPageSize::Letter, "Letter", 10.5 },
                 std::tuple { QPageSize::A4, "A4", 297 / 25.4 - 0.5 } }) {
            // Layouts 0 and 1 stack the two sides, so a second band on each adds to the height
            // twice. Layout 2 sets them side by side, and there 17 titles must still fit.
            for (int layout : { 0, 1 }) {
                QTest::addRow("%s layout %d, 16 titles", name, layout)
                    << int(page) << printable << layout << 16 << false;
                QTest::addRow("%s layout %d, 17 titles", name, layout)
                    << int(page) << printable << layout << 17 << true;
            }
            QTest::addRow("%s side by side, 17 titles", name) << int(page) << printable << 2 << 17 << false;
        }
    }
    void tallInsertAtTheBoundary()
    {
        // The boundary between 16 and 17 titles comes from Arial's line height, so the font is
        // required before anything is measured.
        KORV_REQUIRE_ARIAL(TInsertDocument::DefaultFont());
        QFETCH(int, page);
        QFETCH(double, printable);
        QFETCH(int, layout);
        QFETCH(int, titles);
        QFETCH(bool, tall);
        FillSides(titles);
        QCOMPARE(FDocument->SongArrangement()->SongsOnSide(TSongArrangement::Side1).size(), titles);
        QCOMPARE(FDocument->SongArrangement()->SongsOnSide(TSongArrangement::Side2).size(), titles);
        FDocument->SetLayout(InsertArrangement(layout));
        const TInsertFit fit = TInsertFit::Check(*FDocument, Page(QPageSize::PageSizeId(page)), Dpi);
        QCOMPARE(fit.TooTall(), tall);
        QCOMPARE(fit.Fits(), !tall);
        QVERIFY(!fit.TooWide());
        // Every title fits its side, however many bands it takes.
        for (int s : { int(TInsertPrinter::Side1Section), int(TInsertPrinter::Side2Section) })
            QCOMPARE(fit.Fitting(s), fit.Lines(s));
        if (!tall) {
            QCOMPARE(fit.Problems(), QStringList());
            return;
        }
        // This is 13920 pixels, the 11.60 inches of the message. Comparing the whole list also
        // shows that nothing else is reported.
        QCOMPARE(fit.Insert().height(), 116 * Dpi / 10);
        QCOMPARE(fit.Problems(),
            QStringList {
                QStringLiteral("The insert is 11.60 inches tall, but the printable area of the page is only "
                               "%1 inches tall: the bottom of the insert would not be printed.")
                    .arg(Inches(printable)) });
    }

    // A page narrower than the insert's 4 inches cuts off its right.
    void narrowPage()
    {
        // Without margins the whole 3.5 by 11 inches are printable. The document is still empty,
        // so the insert's width does not come from any text in it.
        const QPageLayout narrow(
            QPageSize(QSizeF(3.5, 11), QPageSize::Inch), QPageLayout::Portrait, QMarginsF());
        const TInsertFit fit = TInsertFit::Check(*FDocument, narrow, Dpi);
        QVERIFY(fit.TooWide());
        QVERIFY(!fit.TooTall());
        QCOMPARE(fit.Problems(),
            QStringList {
                QStringLiteral("The insert is 4.00 inches wide, but the printable area of the page is only "
                               "3.50 inches wide: the right of the insert would not be printed.") });
    }

    // The flaps have no bands to grow into: lines below their bottom are not printed.
    void flapWithMoreLinesThanItHolds()
    {
        KORV_REQUIRE_ARIAL(TInsertDocument::DefaultFont());
        QStringList lines;
        for (int i = 1; i <= 9; ++i)
            lines.append(QStringLiteral("Line %1").arg(i));
        FDocument->SetFlapLines(TInsertDocument::FrontFlap, lines);
        FDocument->SetFlapLines(TInsertDocument::EdgeFlap, lines.mid(0, 2));
        const TInsertFit fit = TInsertFit::Check(*FDocument, Page(QPageSize::Letter), Dpi);
        QCOMPARE(fit.Lines(TInsertPrinter::FrontFlapSection), 9);
        const int fitting = fit.Fitting(TInsertPrinter::FrontFlapSection);
        // The exact number depends on the font's metrics, so just its range is fixed, 3 to 8, and
        // the expected message takes the measured number.
        QVERIFY(fitting > 2 && fitting < 9);
        QCOMPARE(fit.Fitting(TInsertPrinter::EdgeFlapSection), 2);
        QCOMPARE(fit.Problems(),
            QStringList {
                QStringLiteral("Only %1 of the 9 lines of the front flap fit in it: the others would not be "
                               "printed.")
                    .arg(fitting) });
    }

    // A line wider than its section is printed cut off at its edge: the check names it, a
    // long one shortened, and names at most three of a section's.
    void linesTooWideForTheirSection_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("titles"); // a side
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("flap"); // the edge flap's only line
        QTest::addColumn<QStringList>("problems");
        const QString wide = QStringLiteral("Wide %1: a long title for half a card");
        QTest::newRow("short lines side by side")
            << 2 << 2 << QStringLiteral("Song %1") << QStringLiteral("Summer 1994") << QStringList();
        QTest::newRow("long titles fit a stacked side") << 0 << 1 << wide << QString() << QStringList();
        QTest::newRow("one too wide on each side")
            << 2 << 1 << wide << QString()
            << QStringList { QStringLiteral(
                                 "The line \"Wide 1: a long title for half a card\" is too wide for side 1: "
                                 "it would be cut off at the edge."),
                   QStringLiteral("The line \"Wide 2: a long title for half a card\" is too wide for side 2: "
                                  "it would be cut off at the edge.") };
        // Side 1 holds songs 1 to 5 and side 2 songs 6 to 10, so the second message starts at Wide
        // 6. Three are named and the rest counted: 5 - 3 = 2 more.
        QTest::newRow("five a side, three named")
            << 3 << 5 << wide << QString()
            << QStringList {
                   QStringLiteral(
                       "5 lines are too wide for side 1 and would be cut off at the edge: \"Wide 1: "
                       "a long title for half a card\", \"Wide 2: a long title for half a card\", "
                       "\"Wide 3: a long title for half a card\" and 2 more."),
                   QStringLiteral(
                       "5 lines are too wide for side 2 and would be cut off at the edge: \"Wide 6: "
                       "a long title for half a card\", \"Wide 7: a long title for half a card\", "
                       "\"Wide 8: a long title for half a card\" and 2 more.")
               };
        // With 0 titles no album is made and just the edge flap has text. Its line is cut to 37
        // characters and three dots, 40 in all, while the titles above, 36 characters long, are
        // quoted whole.
        QTest::newRow("the edge flap, shortened")
            << 0 << 0 << QString()
            << QStringLiteral("Side A: Summer of 1994, the long drive down the coast and back home")
            << QStringList { QStringLiteral(
                   "The line \"Side A: Summer of 1994, the long driv...\" is too wide for the "
                   "edge flap: it would be cut off at the edge.") };
    }
    void linesTooWideForTheirSection()
    {
        KORV_REQUIRE_ARIAL(TInsertDocument::DefaultFont());
        QFETCH(int, layout);
        QFETCH(int, titles);
        QFETCH(QString, title);
        QFETCH(QString, flap);
        QFETCH(QStringList, problems);
        if (titles > 0)
            FillSides(titles, title);
        if (!flap.isEmpty())
            FDocument->SetFlapLines(TInsertDocument::EdgeFlap, { flap });
        FDocument->SetLayout(InsertArrangement(layout));
        const TInsertFit fit = TInsertFit::Check(*FDocument, Page(QPageSize::Letter), Dpi);
        QCOMPARE(fit.Problems(), problems);
        QCOMPARE(fit.Fits(), problems.isEmpty());
    }

    // Only what would be printed is named: a too wide line below the flap's bottom is not.
    void linesNotPrintedAreNotNamed()
    {
        KORV_REQUIRE_ARIAL(TInsertDocument::DefaultFont());
        QStringList lines;
        for (int i = 1; i <= 8; ++i)
            lines.append(QStringLiteral("Line %1").arg(i));
        lines.append(QStringLiteral("The last line, below the bottom of the flap and far too wide for it"));
        FDocument->SetFlapLines(TInsertDocument::FrontFlap, lines);
        const TInsertFit fit = TInsertFit::Check(*FDocument, Page(QPageSize::Letter), Dpi);
        // The test rests on this: the wide ninth line must really lie below the last one that
        // fits. The single problem left is then the number of lines, with no word about width.
        QVERIFY(fit.Fitting(TInsertPrinter::FrontFlapSection) < 9);
        QCOMPARE(fit.TooWideLines(TInsertPrinter::FrontFlapSection), QStringList());
        QCOMPARE(fit.Problems().size(), 1);
    }

    // The side's heading is printed in bold and is measured so.
    void boldHeadingIsMeasuredBold()
    {
        KORV_REQUIRE_ARIAL(TInsertDocument::DefaultFont());
        FillSides(1, QStringLiteral("Song %1"));
        FDocument->SetPrintSideTotals(true);
        FDocument->SetLayout(InsertArrangement::iaHCassetteUp);
        // A font whose regular heading just fits the 2-inch side while its bold one does not.
        TInsertPrinter printer;
        // Font metrics depend on the device, so the probe gets the resolution passed to the check,
        // 1200 dots per inch or 47244 per metre. Otherwise the widths found here could not be
        // compared with the check's.
        QImage probe(1, 1, QImage::Format_RGB32);
        probe.setDotsPerMeterX(qRound(Dpi / 0.0254));
        probe.setDotsPerMeterY(qRound(Dpi / 0.0254));
        // The arguments match side 1 as filled above: one song, 60 seconds.
        const QString heading = TInsertPrinter::SideHeading(1, 60);
        // The width left for text is 2400 pixels for the 2 inches, less 2, less 30 on either side:
        // 2338.
        const int inner = 20 * Dpi / 10 - 2 - 2 * (Dpi / 40);
        QFont font = TInsertDocument::DefaultFont();
        bool found = false;
        // The size is set at the start of the body and found is tested before the next round, so
        // when the loop ends with found true, font still holds the matching size.
        for (int px = 13; px < 200 && !found; ++px) {
            font.setPixelSize(px);
            QFont regular(TInsertPrinter::PointFont(font, FDocument->ScreenDpi()), &probe);
            QFont bold = regular;
            bold.setBold(true);
            // A size where both weights fit, or both overrun, could not tell the two ways of
            // measuring apart.
            found = QFontMetrics(regular, &probe).horizontalAdvance(heading) <= inner
                && QFontMetrics(bold, &probe).horizontalAdvance(heading) > inner;
        }
        if (!found)
            QSKIP("No size of the font has a bold heading just wider than its regular one fits");
        FDocument->SetSideFont(TInsertDocument::Side1, font);
        const TInsertFit fit = TInsertFit::Check(*FDocument, Page(QPageSize::Letter), Dpi);
        // Measured in the regular weight, the heading would fit and this list would be empty. The
        // song's own title must not appear in it.
        QCOMPARE(fit.TooWideLines(TInsertPrinter::Side1Section), QStringList { heading });
    }
};

QTEST_MAIN(TInsertFitTest)
#include "insertfit_test.moc"
