// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledlabel.h"

#include <QAccessible>
#include <QImage>
#include <QTest>

namespace {

// Drives the LED display widget through its public setters and checks four outputs: widget size,
// the cell grid from Layout(), the text given to screen readers, and painted pixels. Pixel tests
// go through Setup for known colours and text, Render for an image, then At or direct coordinates
// for the colour at a segment. Layout tests go through Grid, which turns the cells into a string
// that can be compared. Each test builds its own widget, so no state passes between tests. The
// three colours differ from one another, so a sampled pixel tells lit, unlit and undrawn apart.
const QColor Back(Qt::black);
const QColor Unlit(0, 64, 0);
const QColor Lit(0, 255, 0);

// A point well inside each segment, in cell units: segments 1 to 16, then the colon dots.
const QPointF SegmentCentre[19] = {
    {},
    {7, 2}, {2, 8}, {4.5, 8.5}, {7, 8}, {9.5, 8.5}, {12, 8}, {4.5, 14}, {9.5, 14},
    {2, 20}, {4.5, 19.5}, {7, 20}, {9.5, 19.5}, {12, 20}, {7, 26}, {15, 26}, {14.5, 28}, {7, 11}, {7, 17},
};

// grab() paints the widget without showing it. The fixed RGB32 format lets whole images be
// compared with each other and single pixels with the opaque colours above.
QImage Render(TLEDLabel& label)
{
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Colour at a segment of the cell in the given column (polygon drawing).
QColor At(const QImage& img, const TLEDLabel& label, int column, int segment, int row = 0)
{
    // The polygon drawing scales by the segment size less one. At size 1 the unit would be 0 and
    // every segment would land on the cell's corner, so this helper needs size 2 or more.
    const int unit = label.SegmentSize() - 1;
    const QPointF c = SegmentCentre[segment];
    // With size 4 the unit is 3, so segment 4 at (7, 8) is sampled 21 pixels right and 24 down
    // from its cell's corner. Half units are cut: 4.5 gives 13.
    const int x = label.FirstCellLeft() + column * label.CellWidth() + int(c.x() * unit);
    const int y = row * label.CellHeight() + int(c.y() * unit);
    return img.pixelColor(x, y);
}

// Writes the layout as text: four hex digits for a cell's pattern, ":" for a colon cell, blanks
// between cells and "|" between rows. In a pattern segment n is bit 16 - n, so "1" with segments 4
// and 11 is 1020.
QString Grid(const TLEDLabel& label)
{
    QStringList rows;
    QStringList cells;
    int row = 0;
    for (const TLEDLabel::TCell& c : label.Layout()) {
        // A row is closed when the row number changes, so the cells must come row by row. The last
        // row has no change after it and is added behind the loop.
        if (c.Row != row) {
            rows << cells.join(QLatin1Char(' '));
            cells.clear();
            row = c.Row;
        }
        cells << (c.Colon ? QStringLiteral(":") : QString::asprintf("%04X", c.Pattern));
    }
    rows << cells.join(QLatin1Char(' '));
    return rows.join(QLatin1Char('|'));
}

// The row count is left at its default of 1. A test that needs more rows, another draw mode or
// another unlit colour sets it after this call, so the widget has to follow changes made once the
// caption is in place.
void Setup(TLEDLabel& label, const QString& text, int columns, int segmentSize = 4)
{
    label.SetColumns(columns);
    label.SetSegmentSize(segmentSize);
    label.SetBackColor(Back);
    label.SetUnlitColor(Unlit);
    label.SetLitColor(Lit);
    label.SetCaption(text);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TLEDLabelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaults()
    {
        TLEDGadget gadget;
        QCOMPARE(gadget.size(), QSize(75, 31));
        QCOMPARE(gadget.BackColor(), QColor(Qt::black));
        QCOMPARE(gadget.UnlitColor(), QColor(0, 64, 0));
        QCOMPARE(gadget.LitColor(), QColor(0, 255, 0));
        QCOMPARE(gadget.SegmentSize(), 2);
        QCOMPARE(gadget.DrawMode(), dmPolygon);
        TLEDLabel label;
        QCOMPARE(label.Columns(), 4);
        QCOMPARE(label.Rows(), 1);
        // Sizes out of range are pulled to the nearest limit and not refused: 40 becomes 16 and 0
        // becomes 1.
        gadget.SetSegmentSize(40);
        QCOMPARE(gadget.SegmentSize(), 16);
        gadget.SetSegmentSize(0);
        QCOMPARE(gadget.SegmentSize(), 1);
    }

    void size_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("segment");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QSize>("expected");
        // Polygon cells here are 17 by 30 units of the segment size less one: 10 columns at size 2
        // give 170 by 30.
        QTest::newRow("player display") << int(dmPolygon) << 2 << 10 << 1 << QSize(170, 30);
        // The unit is 3, so 3 columns give 3 * 17 * 3 = 153 and 2 rows give 2 * 30 * 3 = 180.
        QTest::newRow("polygon 4, two rows") << int(dmPolygon) << 4 << 3 << 2 << QSize(153, 180);
        QTest::newRow("line 2") << int(dmLine) << 2 << 10 << 1 << QSize(166, 40);
        QTest::newRow("line 3") << int(dmLine) << 3 << 4 << 1 << QSize(87, 60);
        // At size 1 the polygon unit would be 0, so the line measure holds: 20 pixels a row, and
        // the same width of 45 as the line row below.
        QTest::newRow("size 1 polygon") << int(dmPolygon) << 1 << 5 << 2 << QSize(45, 40);
        QTest::newRow("size 1 line") << int(dmLine) << 1 << 5 << 1 << QSize(45, 20);
    }
    void size()
    {
        QFETCH(int, mode);
        QFETCH(int, segment);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QSize, expected);
        TLEDLabel label;
        label.SetDrawMode(TLEDDrawMode(mode));
        label.SetSegmentSize(segment);
        label.SetColumns(columns);
        label.SetRows(rows);
        QCOMPARE(label.size(), expected);
    }

    // Bit 15 is segment 1 and bit 0 is segment 16, so 0xCCCC for "0" lights segments 1, 2, 5, 6,
    // 9, 10, 13 and 14. Small letters share the pattern of the capitals.
    void patterns()
    {
        QCOMPARE(TLEDGadget::CharPattern(QLatin1Char('0')), quint16(0xCCCC));
        QCOMPARE(TLEDGadget::CharPattern(QLatin1Char('Q')), quint16(0xC49E));
        QCOMPARE(TLEDGadget::CharPattern(QLatin1Char('q')), quint16(0xC49E));
        QCOMPARE(TLEDGadget::CharPattern(QLatin1Char('\\')), quint16(0x2010));
        QCOMPARE(TLEDGadget::CharPattern(QLatin1Char('*')), quint16(0x3B70));
        // A pattern of 0 alone does not tell an unknown sign from a blank, so the flag does. It
        // starts as true to show that the call clears it.
        bool known = true;
        QCOMPARE(TLEDGadget::CharPattern(QLatin1Char('='), &known), quint16(0));
        QVERIFY(!known);
        QCOMPARE(TLEDGadget::CharPattern(QChar(0x00E9), &known), quint16(0));
        QVERIFY(!known);
    }

    // The cells a caption is laid out in, and the text a screen reader reads from them.
    void layout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("shown");
        // Ten characters fill ten cells. In the shown text the outer blanks go and the run of four
        // shrinks to one.
        QTest::newRow("player start") << QStringLiteral(" 0    0:00") << 10 << 1
                                      << QStringLiteral("0000 CCCC 0000 0000 0000 0000 CCCC : CCCC CCCC")
                                      << QStringLiteral("0 0:00");
        QTest::newRow("point joins the digit before") << QStringLiteral("1.5") << 4 << 1
                                                      << QStringLiteral("1022 C30C 0000 0000") << QStringLiteral("1.5");
        QTest::newRow("comma joins too") << QStringLiteral("1,2") << 3 << 1 << QStringLiteral("1021 8784 0000")
                                         << QStringLiteral("1,2");
        QTest::newRow("leading point gets a blank") << QStringLiteral(".5") << 3 << 1
                                                    << QStringLiteral("0002 C30C 0000") << QStringLiteral(".5");
        QTest::newRow("second point has its own cell") << QStringLiteral("1..2") << 5 << 1
                                                       << QStringLiteral("1022 0002 8784 0000 0000")
                                                       << QStringLiteral("1..2");
        // The point is added to the last cell of the full row, 8784 with bit 1 set giving 8786. It
        // must not wrap and use up a cell in the second row.
        QTest::newRow("point after a full row") << QStringLiteral("12.") << 2 << 2
                                                << QStringLiteral("1020 8786|0000 0000") << QStringLiteral("12.");
        // In the shown text the row break reads as a blank, so the rows do not run together as one
        // word.
        QTest::newRow("wraps") << QStringLiteral("ABCDEF") << 4 << 2
                               << QStringLiteral("C788 952C C084 942C|C384 C380 0000 0000") << QStringLiteral("ABCD EF");
        QTest::newRow("stops after the last row") << QStringLiteral("ABCDEFGHIJ") << 4 << 2
                                                  << QStringLiteral("C788 952C C084 942C|C384 C380 C18C 4788")
                                                  << QStringLiteral("ABCD EFGH");
        QTest::newRow("carriage return, line feed ignored") << QStringLiteral("A\r\nB") << 3 << 2
                                                            << QStringLiteral("C788 0000 0000|952C 0000 0000")
                                                            << QStringLiteral("A B");
        // The return leads to a row that does not exist, so everything after it is dropped.
        QTest::newRow("return past the last row") << QStringLiteral("A\rB") << 2 << 1 << QStringLiteral("C788 0000")
                                                  << QStringLiteral("A");
        // The digit before belongs to another row, so the point does not join it and gets a blank
        // cell of its own.
        QTest::newRow("point at a row start") << QStringLiteral("A\r.") << 2 << 2
                                              << QStringLiteral("C788 0000|0002 0000") << QStringLiteral("A .");
        // An unknown sign still takes a cell, left blank, which keeps the signs after it in their
        // columns. Here it is the last sign, so the shown text loses it.
        QTest::newRow("small letters, unknown signs") << QStringLiteral("ab=") << 4 << 1
                                                      << QStringLiteral("C788 952C 0000 0000") << QStringLiteral("ab");
        QTest::newRow("unknown sign between") << QStringLiteral("3#4") << 3 << 1 << QStringLiteral("870C 0000 4708")
                                              << QStringLiteral("3 4");
        // The layout holds columns times rows cells whatever the text length, so the unused cells
        // are there to be drawn unlit.
        QTest::newRow("short text fills all rows") << QStringLiteral("Z") << 2 << 3
                                                   << QStringLiteral("8844 0000|0000 0000|0000 0000")
                                                   << QStringLiteral("Z");
        QTest::newRow("empty") << QString() << 2 << 1 << QStringLiteral("0000 0000") << QString();
    }
    void layout()
    {
        QFETCH(QString, text);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QString, grid);
        QFETCH(QString, shown);
        TLEDLabel label;
        label.SetColumns(columns);
        label.SetRows(rows);
        label.SetCaption(text);
        QCOMPARE(Grid(label), grid);
        QCOMPARE(label.ShownText(), shown);
    }

    // A screen reader reads the lit text as the display's name and value, and again after a
    // change; a name the owner gives is kept, and the text stays the value.
    void screenReadersReadTheShownText()
    {
        TLEDLabel label;
        label.SetColumns(10);
        label.SetCaption(QStringLiteral("12   47:03"));
        // The accessibility cache owns the interface, so it is not deleted here. It is fetched
        // once and read after each change, so its answers must follow the label.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&label);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::StaticText);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("12 47:03"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("12 47:03"));
        // The name follows the caption as long as no accessible name has been set.
        label.SetCaption(QStringLiteral(" 3    1:00"));
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("3 1:00"));
        label.SetColumns(4); // the time no longer fits
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("3"));

        label.setAccessibleName(QStringLiteral("Display"));
        label.setAccessibleDescription(QStringLiteral("Track"));
        // Widening the display brings the cut time back, so the full caption is kept while only
        // part of it fits.
        label.SetColumns(10);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Display"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("3 1:00"));
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Track"));
    }

    void captionIsCut()
    {
        TLEDLabel label;
        // 300 characters go in and 255 stay.
        label.SetCaption(QString(300, QLatin1Char('8')));
        QCOMPARE(label.Caption().size(), 255);
    }

    void drawsSegmentsOfCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("lit");
        // The numbers are the set bits of the character's pattern counted from the top, so this
        // row must agree with 0xCCCC in patterns().
        QTest::newRow("0") << QStringLiteral("0") << QList<int>{1, 2, 5, 6, 9, 10, 13, 14};
        QTest::newRow("1") << QStringLiteral("1") << QList<int>{4, 11};
        QTest::newRow("A") << QStringLiteral("A") << QList<int>{1, 2, 6, 7, 8, 9, 13};
        QTest::newRow("X") << QStringLiteral("X") << QList<int>{3, 5, 10, 12};
        QTest::newRow("blank") << QStringLiteral(" ") << QList<int>{};
    }
    void drawsSegmentsOfCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, lit);
        TLEDLabel label;
        Setup(label, text, 1);
        const QImage img = Render(label);
        // All fourteen bars are checked, so a bar lit by mistake fails as well as one left dark.
        // The message names the segment, which a failure inside a loop would not show.
        for (int seg = 1; seg <= 14; ++seg) {
            const QColor want = lit.contains(seg) ? Lit : Unlit;
            QVERIFY2(At(img, label, 0, seg) == want, qPrintable(QStringLiteral("segment %1").arg(seg)));
        }
        // Clear point and comma are not drawn at all; neither are the colon's dots.
        QCOMPARE(At(img, label, 0, 15), Back);
        QCOMPARE(At(img, label, 0, 16), Back);
    }

    void pointLightsInThePreviousCell()
    {
        TLEDLabel label;
        Setup(label, QStringLiteral("1.5"), 4);
        // Three characters take two cells here, so the 5 is looked for in column 1 and columns 2
        // and 3 stay blank.
        const QImage img = Render(label);
        QCOMPARE(At(img, label, 0, 4), Lit);  // the 1...
        QCOMPARE(At(img, label, 0, 15), Lit); // ...with its point
        QCOMPARE(At(img, label, 1, 1), Lit);  // the 5 in the second cell
        QCOMPARE(At(img, label, 1, 4), Unlit);
        QCOMPARE(At(img, label, 1, 15), Back);
        // Blank cells still show their unlit bars, but no unlit point.
        for (int col = 2; col < 4; ++col) {
            QCOMPARE(At(img, label, col, 1), Unlit);
            QCOMPARE(At(img, label, col, 15), Back);
        }
    }

    void colonCellDrawsOnlyItsDots()
    {
        TLEDLabel label;
        Setup(label, QStringLiteral("1:2"), 3);
        const QImage img = Render(label);
        QCOMPARE(At(img, label, 1, 17), Lit);
        QCOMPARE(At(img, label, 1, 18), Lit);
        // The bars of a colon cell keep the background colour, not the unlit one as in a blank
        // cell.
        for (int seg = 1; seg <= 14; ++seg)
            QCOMPARE(At(img, label, 1, seg), Back);
    }

    void unlitLikeBackgroundIsNotDrawn()
    {
        TLEDLabel label;
        Setup(label, QStringLiteral("1"), 1);
        // Set after Setup, which gives the unlit colour its usual value.
        label.SetUnlitColor(Back);
        const QImage img = Render(label);
        QCOMPARE(At(img, label, 0, 4), Lit);
        QCOMPARE(At(img, label, 0, 1), Back);
        QCOMPARE(At(img, label, 0, 7), Back);
    }

    void secondRowDrawsBelowTheFirst()
    {
        TLEDLabel label;
        Setup(label, QStringLiteral("1\r1"), 2);
        // Setup laid the caption out for one row, where the text after the return is lost. The new
        // row count must lay it out again from the kept caption.
        label.SetRows(2);
        const QImage img = Render(label);
        QCOMPARE(At(img, label, 0, 4, 1), Lit);
        QCOMPARE(At(img, label, 1, 4, 1), Unlit);
        QCOMPARE(At(img, label, 0, 1, 1), Unlit);
    }

    void lineDrawing()
    {
        TLEDLabel label;
        Setup(label, QStringLiteral("1"), 4, 3);
        label.SetDrawMode(dmLine);
        const QImage img = Render(label);
        // At() fits only the polygon drawing, so the positions are worked out here. The left edge
        // is read after the change of draw mode, which also changes the widget's size.
        const int left = label.FirstCellLeft();
        // Segment 4, the upper middle bar: (4,3)-(4,7) in units of 3 pixels; segment 1: (2,2)-(6,2).
        QCOMPARE(img.pixelColor(left + 12, 15), Lit);
        // Segment 1 runs along y = 2 units, so its pixel row is 2 * 3 = 6; the 12 is x = 4 units.
        QCOMPARE(img.pixelColor(left + 12, 6), Unlit);
        QCOMPARE(img.pixelColor(left + 12, 33), Lit); // segment 11, (4,9)-(4,13)
        QCOMPARE(img.pixelColor(left + 21, 42), Back); // clear point (7,14) is not drawn
    }

    // Two labels differ only in draw mode and must give the same image. The text covers a
    // character with its point, a colon and a blank cell.
    void segmentSizeOneAlwaysDrawsLines()
    {
        TLEDLabel poly;
        Setup(poly, QStringLiteral("8.:"), 3, 1);
        TLEDLabel line;
        Setup(line, QStringLiteral("8.:"), 3, 1);
        line.SetDrawMode(dmLine);
        const QImage a = Render(poly);
        QCOMPARE(a, Render(line));
        int lit = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                lit += a.pixelColor(x, y) == Lit;
        // Two empty images would also be equal, so the count proves that something was drawn.
        QVERIFY(lit > 20);
    }

    void offScreenAndDirectPaintingAgree()
    {
        TLEDLabel label;
        Setup(label, QStringLiteral("12  47:03"), 10, 2);
        const QImage buffered = Render(label);
        label.SetDrawOnScreen(true);
        // The same label is painted twice with only the painting way switched, so any differing
        // pixel comes from that switch.
        QCOMPARE(Render(label), buffered);
        QCOMPARE(buffered.pixelColor(0, 0), Back);
    }
};

// Widgets need an application object with a GUI, which this main supplies.
QTEST_MAIN(TLEDLabelTest)
#include "ledlabel_test.moc"
