// SPDX-License-Identifier: GPL-3.0-or-later
// The printed insert drawn on a 300 dpi picture and checked in pixels.
#include "insertprinter.h"

#include "arialcheck.h"
#include "insertdocument.h"
#include "musicalstaff.h"
#include "pdfpages.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

namespace {
constexpr int Dpi = 300;
constexpr int BandPix = 780; // 2.6 inches
// Integer division turns the 7.5 pixels of 1/40 inch at 300 dpi into 7. With the one-pixel frame,
// text therefore starts 8 pixels in from a section's edge.
constexpr int Margin = Dpi / 40;

// The resolution has to be set on the picture, because fonts and section sizes are worked out from
// the paint device's dpi. 300 / 0.0254 rounds to 11811 dots a metre. At the default width, a 4
// inch insert takes 1200 pixels and leaves 100 white ones on the right to catch overdraw.
QImage Page(int w = 1300, int h = 2200)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(qRound(Dpi / 0.0254));
    img.setDotsPerMeterY(qRound(Dpi / 0.0254));
    return img;
}

// qGray weighs red, green and blue 11:16:5, so a pure red pixel (87) or a pure blue one (39)
// counts as dark just as black does. The position must lie inside the picture.
bool Dark(const QImage& img, int x, int y)
{
    return qGray(img.pixel(x, y)) < 128;
}

// QRect::right() and bottom() are the last column and row inside the rectangle, hence the <= in
// both loops. An empty rectangle gives false, and the rectangle must not reach outside the
// picture.
bool AnyDark(const QImage& img, const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Dark(img, x, y))
                return true;
    return false;
}

// Numbering starts at 1, so a title's number is also its line number in a side without a heading;
// 0 gives an empty list.
QStringList Titles(int n)
{
    QStringList t;
    for (int i = 1; i <= n; ++i)
        t.append(QStringLiteral("Song %1").arg(i));
    return t;
}

// A pixel-sized font whose "A" is exactly h pixels high on the page. Liberation Sans has
// no size of exactly 50 pixels at 300 dpi; 49 gives the same 15 lines a band.
QFont FontOfHeight(int h)
{
    QImage probe = Page(10, 10);
    // The search compares the whole line height, ascent plus descent, and the smallest matching
    // pixel size wins. If no size from 10 to 199 matches, a default QFont comes back, which some
    // callers detect by testing pixelSize() > 0.
    for (int px = 10; px < 200; ++px) {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(px);
        if (QFontMetrics(f, &probe).height() == h)
            return f;
    }
    return QFont();
}

// The text as it must appear at (x, top of line) in an otherwise empty picture.
QImage Reference(const QFont& font, const QString& text, int x, int top, const QRect& clip)
{
    QImage img = Page();
    QPainter p(&img);
    p.setClipRect(clip);
    // Binding the font to the picture makes a point size resolve at the picture's 300 dpi, so 14
    // points become about 58 pixels, rather than at the resolution of the screen.
    p.setFont(QFont(font, &img));
    const QFontMetrics fm(p.font(), &img);
    // drawText takes the baseline, so the ascent is added to the top of the line. The picture has
    // the default page size, which lets it be compared with the printed one at the same
    // coordinates.
    p.drawText(QPoint(x, top + fm.ascent()), text);
    return img;
}

// The comparison is exact, antialiased edge pixels included, so a shift of one pixel or a
// different weight of the font shows up. Both pictures must contain the rectangle.
bool SameIn(const QImage& a, const QImage& b, const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}
} // namespace

// Each test slot builds its own printer and shares no state with the others. The pixel tests go
// through one order: choose the layout and fill the sections, call LayOut so that the sections get
// their places, call Print, then look at the picture. A slot named with _data supplies the rows
// for the slot of the same name without it.
class TInsertPrinterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layOutSizes_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("lines1");
        QTest::addColumn<int>("lines2");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<int>>("tops"); // front, edge, side 1, side 2 in tenths
        // Sizes are in tenths of an inch. Stacked from the top: front flap 0 to 7, edge flap 7 to
        // 12, side 1 from 12 to 38, side 2 from 38 to 64. An empty side still takes one band of
        // 26.
        QTest::newRow("0 empty") << 0 << 0 << 0 << QSize(40, 64) << QList<int>{0, 7, 12, 38};
        // The same parts in reverse: side 1 at 0, side 2 at 26, edge flap at 52 and front flap at
        // 57, again ending at 64.
        QTest::newRow("1 empty") << 1 << 0 << 0 << QSize(40, 64) << QList<int>{57, 52, 0, 26};
        QTest::newRow("2 empty") << 2 << 0 << 0 << QSize(40, 38) << QList<int>{0, 7, 12, 12};
        QTest::newRow("3 empty") << 3 << 0 << 0 << QSize(40, 38) << QList<int>{31, 26, 0, 0};
        // 20 lines at 15 a band need two bands, so side 1 is 52 high, side 2 moves to 12 + 52 = 64
        // and the insert ends at 64 + 26 = 90.
        QTest::newRow("0 two bands on side 1") << 0 << 20 << 1 << QSize(40, 90) << QList<int>{0, 7, 12, 64};
        QTest::newRow("2 both as high as the larger") << 2 << 20 << 1 << QSize(40, 64) << QList<int>{0, 7, 12, 12};
        // 31 lines are one more than two bands hold, so side 2 is 3 * 26 = 78 high. Side 1 is
        // stretched to match, the edge flap follows at 78 and the front flap at 83.
        QTest::newRow("3 side 2 three bands") << 3 << 2 << 31 << QSize(40, 90) << QList<int>{83, 78, 0, 0};
    }
    void layOutSizes()
    {
        QFETCH(int, layout);
        QFETCH(int, lines1);
        QFETCH(int, lines2);
        QFETCH(QSize, size);
        QFETCH(QList<int>, tops);
        QImage img = Page();
        QPainter p(&img);
        TInsertPrinter printer;
        printer.SetLayout(InsertArrangement(layout));
        const QFont f = FontOfHeight(49);
        KORV_REQUIRE_ARIAL(f);
        // Both sides need the known font, since the number of lines in a band, and so the height
        // of a side, follows from the font's height.
        printer.Section(TInsertPrinter::Side1Section).Font = f;
        printer.Section(TInsertPrinter::Side2Section).Font = f;
        printer.Section(TInsertPrinter::Side1Section).Lines = Titles(lines1);
        printer.Section(TInsertPrinter::Side2Section).Lines = Titles(lines2);
        QCOMPARE(printer.LayOut(p, 0, 0), size);
        // The index runs over the section numbers, so the expected tops must stay in the order
        // front, edge, side 1, side 2.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(int(printer.Section(i).Top), tops.at(i));
        // Layouts 2 and 3 split the 4 inch width into two halves of 20 tenths; layouts 0 and 1
        // give each side the full 40.
        const bool sideBySide = layout >= 2;
        QCOMPARE(int(printer.Section(TInsertPrinter::Side2Section).Left), sideBySide ? 20 : 0);
        QCOMPARE(int(printer.Section(TInsertPrinter::Side1Section).Width), sideBySide ? 20 : 40);
        if (sideBySide)
            QCOMPARE(printer.Section(TInsertPrinter::Side1Section).Height,
                     printer.Section(TInsertPrinter::Side2Section).Height);
    }

    // Sides of thousands of one-second songs: each side is held to 16 bits, and so must be
    // the stacked insert, or the flaps below the sides would wrap to the top of the page.
    void hugeSidesKeepEverySectionInPlace_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("lines");
        for (int layout = 0; layout < 4; ++layout) {
            // At 15 lines a band, 10000 lines take 667 bands, or 17342 tenths. One such side fits
            // in 16 bits, but two stacked ones make 34684, more than 32767, so this row tests the
            // limit on the whole insert and not just on a side.
            QTest::addRow("layout %d, 10000 lines a side", layout) << layout << 10000;
            QTest::addRow("layout %d, 16383 lines a side", layout) << layout << 16383;
        }
    }
    void hugeSidesKeepEverySectionInPlace()
    {
        QFETCH(int, layout);
        QFETCH(int, lines);
        // The test only measures and never prints, so the picture matters for its resolution alone
        // and may be far smaller than the insert.
        QImage img = Page(10, 10);
        QPainter p(&img);
        TInsertPrinter printer;
        printer.SetLayout(InsertArrangement(layout));
        const QFont f = FontOfHeight(49);
        KORV_REQUIRE_ARIAL(f);
        for (int side : {TInsertPrinter::Side1Section, TInsertPrinter::Side2Section}) {
            printer.Section(side).Font = f;
            printer.Section(side).Lines = Titles(lines);
        }
        const QSize size = printer.LayOut(p, 0, 0);
        const TInsertSection& front = printer.Section(TInsertPrinter::FrontFlapSection);
        const TInsertSection& edge = printer.Section(TInsertPrinter::EdgeFlapSection);
        const TInsertSection& side1 = printer.Section(TInsertPrinter::Side1Section);
        const TInsertSection& side2 = printer.Section(TInsertPrinter::Side2Section);
        for (const TInsertSection* s : {&front, &edge, &side1, &side2}) {
            // A negative top is what a position that wrapped around 16 bits would look like.
            QVERIFY(s->Top >= 0);
            QVERIFY(s->Height > 0);
            // The sum is formed as int, so an end beyond 32767 is seen as such instead of wrapping
            // in the check itself.
            QVERIFY(int(s->Top) + s->Height <= 32767);
            QVERIFY(int(s->Top) + s->Height <= size.height());
        }
        // A side held to the limit must still be a whole number of 2.6 inch bands, because the
        // fold lines and the flaps next to it depend on that.
        QCOMPARE(side1.Height % 26, 0);
        QCOMPARE(side2.Height % 26, 0);
        // Each section starts where the one above it in this layout ends.
        switch (layout) {
        case 0:
            QCOMPARE(int(edge.Top), front.Top + front.Height);
            QCOMPARE(int(side1.Top), edge.Top + edge.Height);
            QCOMPARE(int(side2.Top), side1.Top + side1.Height);
            break;
        case 1:
            QCOMPARE(int(side2.Top), side1.Top + side1.Height);
            QCOMPARE(int(edge.Top), side2.Top + side2.Height);
            QCOMPARE(int(front.Top), edge.Top + edge.Height);
            break;
        case 2:
            // The sides stand next to each other here, so they share one top below the edge flap
            // instead of following one another.
            QCOMPARE(int(side1.Top), edge.Top + edge.Height);
            QCOMPARE(side2.Top, side1.Top);
            break;
        default:
            QCOMPARE(int(edge.Top), side1.Top + side1.Height);
            QCOMPARE(int(front.Top), edge.Top + edge.Height);
            break;
        }
    }

    // 20 titles in a font 49 pixels high: (780 - 1) div 49 = 15 a band, two bands, the 16th
    // title 8 pixels below the fold line (margin 7 plus the frame).
    void bandsAndFoldLines()
    {
        const QFont f = FontOfHeight(49);
        KORV_REQUIRE_ARIAL(f);
        QVERIFY(f.pixelSize() > 0);
        QImage img = Page();
        QPainter p(&img);
        TInsertPrinter printer;
        printer.SetLayout(InsertArrangement::iaVCassetteUp);
        // This is a reference into the printer, so what is set through it is what LayOut reads,
        // and the height LayOut computes can be read back from it.
        TInsertSection& side1 = printer.Section(TInsertPrinter::Side1Section);
        side1.Font = f;
        side1.Lines = Titles(20);
        printer.Section(TInsertPrinter::Side2Section).Font = f;
        printer.LayOut(p, 0, 0);
        QCOMPARE(side1.LinesPerBand(p), 15);
        QCOMPARE(int(side1.Height), 52);
        // A null picture leaves the background white, which the exact comparisons with text on
        // white below rely on.
        printer.Print(p, QImage(), TPictureLayout::Tile);
        p.end();

        const int top = 12 * Dpi / 10; // below both flaps
        const int fold = top + BandPix;
        const int bottom = top + 2 * BandPix; // side 2 starts here
        // The whole insert is 4 inches wide: frame at 0 and 1199, nothing at 1200.
        for (int y : {top + 3, fold + 3, bottom - 3}) {
            QVERIFY(Dark(img, 0, y));
            QVERIFY(Dark(img, 1199, y));
            QVERIFY(!Dark(img, 1200, y));
        }
        // Fold line across the side, and a frame line where side 2 begins.
        for (int x : {5, 600, 1195}) {
            QVERIFY2(Dark(img, x, fold), "fold line");
            QVERIFY(Dark(img, x, top));
            QVERIFY(Dark(img, x, bottom));
        }
        // The rows directly below the fold line must be white: they belong to the margin that the
        // second band keeps above its first title.
        QVERIFY(!AnyDark(img, QRect(1, fold + 1, 1198, 6)));

        // The text area is the side less one frame pixel and 7 margin pixels on each edge: it
        // starts at x 8, 8 pixels below the side's top, and is 1184 by 1544 pixels.
        const QRect inner(1 + Margin, top + 1 + Margin, 1200 - 2 - 2 * Margin, 2 * BandPix - 2 - 2 * Margin);
        const QImage first = Reference(f, QStringLiteral("Song 1"), inner.left(), top + Margin + 1, inner);
        QVERIFY(SameIn(img, first, QRect(1, top + 1, 1198, 50)));
        // The 15th title starts 8 + 14 * 49 = 694 pixels below the side's top and ends at 743, so
        // it still lies wholly in the first band of 780.
        const QImage fifteenth = Reference(f, QStringLiteral("Song 15"), inner.left(), top + 8 + 14 * 49, inner);
        QVERIFY(SameIn(img, fifteenth, QRect(1, top + 8 + 14 * 49, 1198, 49)));
        // The checked rows start right below the fold line, so the 7 white margin rows are
        // compared along with the title itself.
        const QImage sixteenth = Reference(f, QStringLiteral("Song 16"), inner.left(), fold + 8, inner);
        QVERIFY2(SameIn(img, sixteenth, QRect(1, fold + 1, 1198, 57)), "16th title 8 pixels below the fold");
        // Nothing below the last title in the second band but its frame.
        QVERIFY(!AnyDark(img, QRect(1, fold + 8 + 5 * 49, 1198, bottom - (fold + 8 + 5 * 49) - 1)));
    }

    // A side's heading is its first line in the bold form of the side's font, on the same
    // baseline a title would have; the titles follow one line height apart as without it.
    void headingIsDrawnBold()
    {
        const QFont f = FontOfHeight(49);
        KORV_REQUIRE_ARIAL(f);
        QImage img = Page();
        QPainter p(&img);
        TInsertPrinter printer;
        printer.SetLayout(InsertArrangement::iaHCassetteUp);
        TInsertSection& side1 = printer.Section(TInsertPrinter::Side1Section);
        side1.Font = f;
        // 2670 seconds are 44 * 60 + 30, which the heading must show as 44:30. The heading is an
        // ordinary entry in Lines, and HeadingLines tells how many entries from the start are
        // drawn bold.
        side1.Lines = {TInsertPrinter::SideHeading(1, 2670), QStringLiteral("Song 1")};
        side1.HeadingLines = 1;
        printer.LayOut(p, 0, 0);
        // The heading counts as a line like the title: both fit in one band, so the side needs no
        // more than 26 tenths.
        QCOMPARE(side1.RequiredHeight(p), qint16(26));
        QCOMPARE(side1.LinesThatFit(p), 2);
        printer.Print(p, QImage(), TPictureLayout::Tile);
        p.end();
        QCOMPARE(side1.Lines.first(), QStringLiteral("Side 1 (44:30)"));

        const int top = 12 * Dpi / 10;
        const QRect inner(1 + Margin, top + 1 + Margin, 600 - 2 - 2 * Margin, BandPix - 2 - 2 * Margin);
        // The expected heading is drawn by hand because Reference uses the plain font. The block
        // ends the painter before the picture is compared.
        QImage bold = Page();
        {
            QPainter r(&bold);
            r.setClipRect(inner);
            QFont b(QFont(f, &bold));
            b.setBold(true);
            r.setFont(b);
            // The ascent comes from the plain font, not the bold one, so that the heading sits on
            // the baseline a title would have even if the two ascents differ.
            r.drawText(QPoint(inner.left(), inner.top() + QFontMetrics(QFont(f, &bold), &bold).ascent()),
                       side1.Lines.first());
        }
        const QRect headingRow(1, inner.top(), 598, 49);
        QVERIFY(SameIn(img, bold, headingRow));
        // The plain form must differ from what was printed; without this the check above would
        // prove nothing if the bold face were drawn like the plain one.
        QVERIFY(!SameIn(img, Reference(f, side1.Lines.first(), inner.left(), inner.top(), inner), headingRow));
        QVERIFY(SameIn(img, Reference(f, QStringLiteral("Song 1"), inner.left(), inner.top() + 49, inner),
                       QRect(1, inner.top() + 49, 598, 49)));
    }

    // From a document: the heading comes first on each side only while side totals are on.
    void documentSideTotalsMakeTheHeadings()
    {
        TInsertDocument doc;
        TInsertPrinter printer;
        printer.LoadFromDocument(doc);
        for (int s : {int(TInsertPrinter::Side1Section), int(TInsertPrinter::Side2Section)}) {
            QVERIFY(printer.Section(s).Lines.isEmpty());
            QCOMPARE(printer.Section(s).HeadingLines, 0);
        }
        doc.SetPrintSideTotals(true);
        // Loading a second time into the same printer must replace the lines and not add to them,
        // so exactly one line is expected on each side. With no songs in the document the total is
        // 0:00.
        printer.LoadFromDocument(doc);
        QCOMPARE(printer.Section(TInsertPrinter::Side1Section).Lines, QStringList{QStringLiteral("Side 1 (0:00)")});
        QCOMPARE(printer.Section(TInsertPrinter::Side2Section).Lines, QStringList{QStringLiteral("Side 2 (0:00)")});
        QCOMPARE(printer.Section(TInsertPrinter::Side1Section).HeadingLines, 1);
        QCOMPARE(printer.Section(TInsertPrinter::FrontFlapSection).HeadingLines, 0);
        doc.SetPrintSideTotals(false);
        // Turning the totals off has to reset HeadingLines too, or the first title of a side would
        // later be drawn as a heading.
        printer.LoadFromDocument(doc);
        QVERIFY(printer.Section(TInsertPrinter::Side2Section).Lines.isEmpty());
        QCOMPARE(printer.Section(TInsertPrinter::Side2Section).HeadingLines, 0);
    }

    // At 51 pixels (780 - 1) div 51 would promise 15 lines a band, but the 15th would pass
    // the band's margin and be pushed into a second band that the layout never made.
    void layoutNeverCutsOffALine()
    {
        const QFont f = FontOfHeight(51);
        KORV_REQUIRE_ARIAL(f);
        QVERIFY(f.pixelSize() > 0);
        QImage img = Page();
        QPainter p(&img);
        TInsertPrinter printer;
        printer.SetLayout(InsertArrangement::iaVCassetteUp);
        TInsertSection& side1 = printer.Section(TInsertPrinter::Side1Section);
        side1.Font = f;
        side1.Lines = Titles(15);
        printer.LayOut(p, 0, 0);
        // 15 lines would take pixel rows 8 to 772 of the band and leave 7 rows, one fewer than the
        // margin and the line need together. So 14 fit, and 15 titles make two bands.
        QCOMPARE(side1.LinesPerBand(p), 14);
        QCOMPARE(int(side1.Height), 52);
        printer.Print(p, QImage(), TPictureLayout::Tile);
        p.end();
        const int top = 360;
        const QRect inner(1 + Margin, top + 1 + Margin, 1200 - 2 - 2 * Margin, 2 * BandPix - 2 - 2 * Margin);
        // The 15th title is the first of the second band, 8 pixels below the fold at 360 + 780.
        // Had LayOut counted on 15 lines a band, that band would be missing.
        const QImage last = Reference(f, QStringLiteral("Song 15"), inner.left(), top + BandPix + 8, inner);
        QVERIFY(SameIn(img, last, QRect(1, top + BandPix + 1, 1198, 60)));
    }

    void flapAlignment_data()
    {
        QTest::addColumn<TAlignment>("alignment");
        QTest::newRow("left") << TAlignment::Left;
        QTest::newRow("right") << TAlignment::Right;
        QTest::newRow("centre") << TAlignment::Center;
    }
    void flapAlignment()
    {
        QFETCH(TAlignment, alignment);
        QImage img = Page();
        QPainter p(&img);
        TInsertPrinter printer;
        TInsertSection& front = printer.Section(TInsertPrinter::FrontFlapSection);
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(14);
        KORV_REQUIRE_ARIAL(f);
        front.Font = f;
        front.Lines = {QStringLiteral("Summer Tape"), QStringLiteral("1994")};
        front.Alignment = alignment;
        printer.SetLayout(InsertArrangement::iaHCassetteUp);
        printer.LayOut(p, 0, 0);
        printer.Print(p, QImage(), TPictureLayout::Tile);
        p.end();
        const QRect inner(1 + Margin, 1 + Margin, 1200 - 2 - 2 * Margin, 210 - 2 - 2 * Margin);
        // The font is bound to the picture before measuring, since a width taken at screen
        // resolution would put the right-aligned and centred lines in the wrong place.
        const QFontMetrics fm(QFont(f, &img), &img);
        const int lh = fm.height();
        for (int i = 0; i < 2; ++i) {
            const QString line = front.Lines.at(i);
            const int tw = fm.horizontalAdvance(line);
            const int x = alignment == TAlignment::Left    ? inner.left()
                          : alignment == TAlignment::Right ? inner.left() + inner.width() - tw
                                                                    : (2 * inner.left() + inner.width() - tw) / 2;
            const QImage ref = Reference(f, line, x, inner.top() + i * lh, inner);
            QVERIFY2(SameIn(img, ref, QRect(1, inner.top() + i * lh, 1198, lh)), qPrintable(line));
        }
        // Right-aligned text keeps the 1/40 inch margin inside the frame.
        QVERIFY(!AnyDark(img, QRect(inner.right() + 1, 1, 1198 - inner.right() - 1, 200)));
    }

    void longLinesAreCutAtTheSection()
    {
        QImage img = Page();
        QPainter p(&img);
        TInsertPrinter printer;
        printer.SetLayout(InsertArrangement::iaHCassetteUp);
        TInsertSection& side1 = printer.Section(TInsertPrinter::Side1Section);
        side1.Font = FontOfHeight(49);
        KORV_REQUIRE_ARIAL(FontOfHeight(49));
        // 80 wide letters run far beyond the 600 pixels of side 1, so without clipping they would
        // go across side 2.
        side1.Lines = {QString(80, QLatin1Char('W'))};
        printer.LayOut(p, 0, 0);
        printer.Print(p, QImage(), TPictureLayout::Tile);
        p.end();
        // Side 1 ends at x 600; side 2 (empty) begins there. Its interior stays white.
        QVERIFY(Dark(img, 600, 400));
        QVERIFY(!AnyDark(img, QRect(602, 362, 590, 200)));
        // Text must be found close to the right end of side 1; this shows that side 2 is white
        // because the line was cut and not because nothing was drawn.
        QVERIFY(AnyDark(img, QRect(500, 362, 90, 60)));
    }

    // A flap line that the bottom of its frame would cut through is left out, not drawn in
    // half; the lines above it are drawn and counted as fitting.
    void halfCutFlapLineIsNotDrawn()
    {
        const int innerTop = 1 + Margin;
        const int innerHeight = 210 - 2 - 2 * Margin;
        // A font whose last line would show most of itself above the bottom of the flap.
        QFont f;
        int lh = 0;
        QImage probe = Page(10, 10);
        for (int px = 20; px < 90 && lh == 0; ++px) {
            QFont candidate(QStringLiteral("Arial"));
            candidate.setPixelSize(px);
            const int h = QFontMetrics(candidate, &probe).height();
            // The remainder is the part of the next line that would still show. With a height of
            // 40, 194 pixels hold 4 whole lines and leave 34, which is at least 24, so such a font
            // would be taken.
            if (innerHeight % h >= h * 6 / 10) {
                f = candidate;
                lh = h;
            }
        }
        QVERIFY(lh > 0);
        KORV_REQUIRE_ARIAL(f);
        const int whole = innerHeight / lh;
        QImage img = Page();
        QPainter p(&img);
        TInsertPrinter printer;
        printer.SetLayout(InsertArrangement::iaHCassetteUp);
        TInsertSection& front = printer.Section(TInsertPrinter::FrontFlapSection);
        front.Font = f;
        // The loop adds two lines more than fit, so there is a line that the bottom of the flap
        // would cut and another wholly beyond it.
        for (int i = 0; i <= whole + 1; ++i)
            front.Lines.append(QStringLiteral("HHHH HHHH %1").arg(i + 1));
        printer.LayOut(p, 0, 0);
        QCOMPARE(front.LinesThatFit(p), whole);
        printer.Print(p, QImage(), TPictureLayout::Tile);
        p.end();
        // The last whole line must be there, so that the empty strip checked next cannot come from
        // dropping one line too many.
        QVERIFY(AnyDark(img, QRect(innerTop, innerTop + (whole - 1) * lh, 600, lh)));
        QVERIFY(!AnyDark(img, QRect(innerTop, innerTop + whole * lh, 1180, innerTop + innerHeight - (innerTop + whole * lh))));
    }

    // Frame and fold lines are at least 1/300 inch wide whatever the resolution.
    void linesAreAtLeastA300thOfAnInch_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("width");
        QTest::newRow("300") << 300 << 1;
        // The width is dpi / 300 rounded up: 360 / 300 is 1.2, and a line of one pixel would be
        // thinner than 1/300 inch, so two are needed.
        QTest::newRow("360") << 360 << 2;
        QTest::newRow("600") << 600 << 2;
        QTest::newRow("1200") << 1200 << 4;
    }
    void linesAreAtLeastA300thOfAnInch()
    {
        QFETCH(int, dpi);
        QFETCH(int, width);
        // The picture is 1.6 by 4 inches, smaller than the insert, but it contains the three
        // places that are measured: the top and left frame and the fold 3.8 inches down.
        QImage img(dpi * 16 / 10, dpi * 40 / 10, QImage::Format_RGB32);
        img.fill(Qt::white);
        img.setDotsPerMeterX(qRound(dpi / 0.0254));
        img.setDotsPerMeterY(qRound(dpi / 0.0254));
        QPainter p(&img);
        TInsertPrinter printer;
        printer.SetLayout(InsertArrangement::iaHCassetteUp);
        // A fold line appears only between two bands, so there must be enough titles for a second
        // one; the height of at least 52 checked below confirms it.
        printer.Section(TInsertPrinter::Side1Section).Lines = Titles(40);
        printer.LayOut(p, 0, 0);
        QVERIFY(printer.Section(TInsertPrinter::Side1Section).Height >= 52);
        printer.Print(p, QImage(), TPictureLayout::Tile);
        p.end();
        // Counts dark pixels from a starting point in one direction, up to the first light pixel
        // or the edge of the picture. Starting on the first pixel of a line and going across it
        // gives the line's width.
        const auto run = [&img](int x, int y, int dx, int dy) {
            int n = 0;
            while (x >= 0 && y >= 0 && x < img.width() && y < img.height() && Dark(img, x, y)) {
                ++n;
                x += dx;
                y += dy;
            }
            return n;
        };
        const int x = dpi * 15 / 10;
        QCOMPARE(run(x, 0, 0, 1), width);            // top of the front flap
        QCOMPARE(run(0, dpi * 3 / 10, 1, 0), width); // its left edge
        // The fold of side 1, 2.6 inches below its top: the dark run across it.
        const int fold = TInsertSection::ToPixels(12 + 26, dpi);
        QVERIFY(Dark(img, x, fold));
        // The line may begin above the computed fold position, so the start of the dark run is
        // looked for first; counting from the fold itself could miss part of the width.
        int first = fold;
        while (Dark(img, x, first - 1))
            --first;
        QCOMPARE(run(x, first, 0, 1), width);
        // This checks the table and not the printer: an expected width below 1/300 inch in a new
        // row fails here.
        QVERIFY(width * 300 >= dpi);
    }

    // On a PDF the tiles start at the top left of the sides' area as they do on the screen,
    // not at the page's origin, and pictures go in without JPEG compression.
    void backgroundInAPdf()
    {
        KORV_REQUIRE_PDFTOPPM();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("background.pdf"));
        // Black in its top left quarter only; 50 pixels a tile at 300 dpi for a 96 dpi screen.
        QImage quarter(16, 16, QImage::Format_RGB32);
        quarter.fill(Qt::white);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                quarter.setPixel(x, y, qRgb(0, 0, 0));
        QPoint origin;
        {
            QPdfWriter writer(path);
            writer.setResolution(Dpi);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(7, 9, 7, 9),
                                             QPageLayout::Millimeter));
            // The painter's origin is the corner inside the page margins, but the rendered page
            // includes the margins, so this offset is added when the pixels are looked up.
            origin = writer.pageLayout().paintRectPixels(Dpi).topLeft();
            QPainter p(&writer);
            TInsertPrinter printer;
            printer.SetScreenDpi(96);
            printer.SetLayout(InsertArrangement::iaHCassetteUp);
            printer.LayOut(p, 0, 0);
            // Only the background is drawn, without Print, so no frame line can darken the sample
            // points or the pixels next to the area.
            printer.DrawBackground(p, quarter, TPictureLayout::Tile);
            writer.newPage();
            printer.DrawBackground(p, MusicalStaffPicture(), TPictureLayout::Stretch);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains("/Image"));
        // DCTDecode is the name of the JPEG filter in a PDF; pictures stored without loss do not
        // carry it.
        QVERIFY(!bytes.contains("/DCTDecode"));

        const QList<QImage> pages = PdfPages::Render(path, Dpi);
        QCOMPARE(pages.size(), 2);
        const QImage& page = pages.first();
        const int left = origin.x();
        const int top = origin.y() + 12 * Dpi / 10;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                const int x = left + col * 50;
                const int y = top + row * 50;
                for (const QPoint d : {QPoint(5, 5), QPoint(20, 20), QPoint(5, 20), QPoint(20, 5)})
                    QVERIFY2(Dark(page, x + d.x(), y + d.y()), qPrintable(QStringLiteral("tile %1,%2").arg(col).arg(row)));
                for (const QPoint d : {QPoint(30, 30), QPoint(45, 45), QPoint(30, 5), QPoint(5, 30), QPoint(45, 20)})
                    QVERIFY2(!Dark(page, x + d.x(), y + d.y()), qPrintable(QStringLiteral("tile %1,%2").arg(col).arg(row)));
            }
        }
        // Nothing above or left of the area.
        QVERIFY(!Dark(page, left + 5, top - 3));
        QVERIFY(!Dark(page, left - 3, top + 5));
    }

    void hugeFontTakesOneLineABand()
    {
        // Three bands below the flaps reach down to 360 + 3 * 780 = 2700 pixels, more than the
        // default page height.
        QImage img = Page(1300, 3000);
        QPainter p(&img);
        TInsertPrinter printer;
        printer.SetLayout(InsertArrangement::iaVCassetteUp);
        TInsertSection& side1 = printer.Section(TInsertPrinter::Side1Section);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(900);
        KORV_REQUIRE_ARIAL(f);
        side1.Font = f;
        side1.Lines = Titles(3);
        printer.LayOut(p, 0, 0);
        // 779 div 900 is 0, yet a band must hold at least one line, or no number of bands would be
        // enough for the titles.
        QCOMPARE(side1.LinesPerBand(p), 1);
        QCOMPARE(int(side1.Height), 78);
        printer.Print(p, QImage(), TPictureLayout::Tile);
        // The first line starts in the first band, not pushed into the second.
        QVERIFY(AnyDark(img, QRect(10, 370, 1180, 770)));
    }

    void background_data()
    {
        QTest::addColumn<TPictureLayout>("pictureLayout");
        QTest::newRow("tile") << TPictureLayout::Tile;
        QTest::newRow("centre") << TPictureLayout::Center;
        QTest::newRow("stretch") << TPictureLayout::Stretch;
    }
    // Layout 2 with one band: the area is 4 x 2.6 inches from 1.2 inches down.
    void background()
    {
        QFETCH(TPictureLayout, pictureLayout);
        QImage img = Page();
        QPainter p(&img);
        TInsertPrinter printer;
        printer.SetScreenDpi(96);
        printer.SetLayout(InsertArrangement::iaHCassetteUp);
        // Left half red, right half blue, 100 x 50 pixels.
        QImage pic(100, 50, QImage::Format_RGB32);
        pic.fill(Qt::red);
        QPainter pp(&pic);
        pp.fillRect(50, 0, 50, 50, Qt::blue);
        // The painter on the small picture is ended before the printer uses the picture as a
        // source.
        pp.end();
        printer.LayOut(p, 0, 0);
        printer.Print(p, pic, pictureLayout);
        p.end();
        const QRgb red = qRgb(255, 0, 0);
        const QRgb blue = qRgb(0, 0, 255);
        const int top = 360;
        const int bottom = 1140;
        // The flaps get no picture.
        QCOMPARE(img.pixel(300, 100), qRgb(255, 255, 255));
        QCOMPARE(img.pixel(300, 300), qRgb(255, 255, 255));
        // Nothing below the sides either.
        QCOMPARE(img.pixel(300, bottom + 5), qRgb(255, 255, 255));
        switch (pictureLayout) {
        case TPictureLayout::Tile: {
            // Screen size: 100 x 50 at 96 dpi is 312 x 156 at 300 dpi.
            QCOMPARE(img.pixel(50, top + 50), red);
            QCOMPARE(img.pixel(200, top + 50), blue);
            QCOMPARE(img.pixel(320, top + 50), red);
            QCOMPARE(img.pixel(50, top + 160), red);
            // The two points are three tiles of 312 pixels apart, at 1195 and 259, so they show
            // the same column of the picture. The fourth tile starts at 936 and is cut at the
            // insert's edge.
            QCOMPARE(img.pixel(1195, top + 5), img.pixel(1195 - 4 * 312 + 312, top + 5));
            break;
        }
        case TPictureLayout::Center: {
            // s = min(1200 div 100, 780 div 50) = 12: 1200 x 600, centred in the band.
            const int t = top + (780 - 600) / 2;
            QCOMPARE(img.pixel(300, t + 2), red);
            QCOMPARE(img.pixel(900, t + 2), blue);
            QCOMPARE(img.pixel(300, t + 597), red);
            QCOMPARE(img.pixel(300, t - 2), qRgb(255, 255, 255));
            QCOMPARE(img.pixel(300, t + 602), qRgb(255, 255, 255));
            // The colours meet at x 600, where the frame of side 2 also runs, so the samples are
            // taken 2 pixels to either side.
            QCOMPARE(img.pixel(598, t + 300), red);
            QCOMPARE(img.pixel(602, t + 300), blue);
            break;
        }
        case TPictureLayout::Stretch:
            // The picture fills all 1200 x 780 pixels, so colour is expected 5 pixels from the top
            // and bottom, where the centred one leaves white.
            QCOMPARE(img.pixel(300, top + 5), red);
            QCOMPARE(img.pixel(900, bottom - 5), blue);
            QCOMPARE(img.pixel(598, top + 390), red);
            QCOMPARE(img.pixel(603, top + 390) == blue || Dark(img, 603, top + 390), true);
            break;
        }
        // The frames are drawn over the picture.
        QVERIFY(Dark(img, 0, top + 300));
        QVERIFY(Dark(img, 1199, top + 300));
    }

    void centredPictureRepeatsInEveryBand()
    {
        QImage img = Page();
        QPainter p(&img);
        TInsertPrinter printer;
        printer.SetLayout(InsertArrangement::iaHCassetteUp);
        printer.Section(TInsertPrinter::Side1Section).Font = FontOfHeight(49);
        KORV_REQUIRE_ARIAL(FontOfHeight(49));
        printer.Section(TInsertPrinter::Side1Section).Lines = Titles(20);
        QImage pic(10, 10, QImage::Format_RGB32);
        pic.fill(Qt::green);
        printer.LayOut(p, 0, 0);
        printer.Print(p, pic, TPictureLayout::Center);
        p.end();
        // Area 1200 x 1560: s = min(120, 156) = 120, a 1200 x 1200 picture centred in each band (cut at it).
        QCOMPARE(img.pixel(1100, 400), qRgb(0, 255, 0));
        QCOMPARE(img.pixel(1100, 400 + 780), qRgb(0, 255, 0));
        // This row lies 10 pixels below the end of the second band, where the oversized picture
        // would show if it were not cut.
        QCOMPARE(img.pixel(1100, 1140 + 780 + 10), qRgb(255, 255, 255));
    }

    void tinyPictureOnCoarseDeviceStillFinishes()
    {
        // At 72 dpi the insert is 288 pixels wide and, with two stacked sides of one band, about
        // 461 high, so it fits in this picture.
        QImage img(400, 700, QImage::Format_RGB32);
        img.fill(Qt::white);
        img.setDotsPerMeterX(qRound(72 / 0.0254));
        img.setDotsPerMeterY(qRound(72 / 0.0254));
        QPainter p(&img);
        TInsertPrinter printer;
        printer.SetScreenDpi(600); // a 1 x 1 picture becomes 0 x 0 pixels at 72 dpi
        printer.SetLayout(InsertArrangement::iaVCassetteUp);
        QImage pic(1, 1, QImage::Format_RGB32);
        pic.fill(Qt::blue);
        printer.LayOut(p, 0, 0);
        printer.Print(p, pic, TPictureLayout::Tile);
        p.end();
        // Reaching this line shows that tiling ended although the scaled tile has no size, since a
        // step of 0 would never advance; the blue pixel shows that the area was still filled.
        QCOMPARE(img.pixel(100, 12 * 72 / 10 + 20), qRgb(0, 0, 255));
    }

    void cancelledPrintDrawsNothing()
    {
        QImage img = Page();
        QPainter p(&img);
        TInsertPrinter printer;
        printer.Section(TInsertPrinter::FrontFlapSection).Lines = {QStringLiteral("X")};
        printer.LayOut(p, 0, 0);
        // The print is cancelled after LayOut and before Print, so Print has to stop before its
        // first stroke: not only the text but also the frames must be missing.
        printer.Cancel();
        printer.Print(p, QImage(), TPictureLayout::Tile);
        p.end();
        QVERIFY(!AnyDark(img, QRect(0, 0, 1300, 1200)));
        printer.ResetCancelled();
        QVERIFY(!printer.Cancelled());
    }
};

// QTEST_MAIN supplies main and the application object that Qt needs for fonts. The moc file is
// included afterwards because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TInsertPrinterTest)
#include "insertprinter_test.moc"
