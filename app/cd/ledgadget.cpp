// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledgadget.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace {

// Paints LED character cells from a fixed table of segment shapes, either as filled polygons or as
// thick lines. CharPattern turns a character into a 16-bit pattern, and DrawCell turns the bits
// into segments scaled by the segment size. Painting starts in paintEvent, which fills the
// background, lets the virtual PaintCells place the cells and puts the focus frame on top. A
// setter that changes the cell geometry calls the virtual NewSize before it asks for a repaint, so
// that a subclass can fit the widget to its grid.
struct TPt {
    double X, Y;
};

// Holds one segment on two separate grids: Poly has its corners, Count of them in use, on the
// polygon cell of 17 by 30 units, while From and To are the ends of its stroke on the line cell of
// 8 by 20 units. A change of shape has to be made in both.
struct TSegment {
    int Count;
    TPt Poly[6];
    TPt From, To;
};

// Cell units; the 16 pattern segments (bit 15 first), then the two colon dots.
const TSegment Segments[18] = {
    {6, {{2, 2}, {3, 1}, {11, 1}, {12, 2}, {11, 3}, {3, 3}}, {2, 2}, {6, 2}},
    {6, {{2, 3}, {3, 4}, {3, 12}, {2, 13}, {1, 12}, {1, 4}}, {2, 3}, {2, 7}},
    {4, {{3.5, 4}, {5.5, 9}, {5.5, 13}, {3.5, 8}}, {2, 3}, {3.5, 7}},
    {6, {{7, 3}, {8, 4}, {8, 12}, {7, 13}, {6, 12}, {6, 4}}, {4, 3}, {4, 7}},
    {4, {{10.5, 4}, {10.5, 8}, {8.5, 13}, {8.5, 9}}, {6, 3}, {4.5, 7}},
    {6, {{12, 3}, {13, 4}, {13, 12}, {12, 13}, {11, 12}, {11, 4}}, {6, 3}, {6, 7}},
    {6, {{2, 14}, {3, 13}, {6, 13}, {7, 14}, {6, 15}, {3, 15}}, {2, 8}, {4, 8}},
    {6, {{7, 14}, {8, 13}, {11, 13}, {12, 14}, {11, 15}, {8, 15}}, {4, 8}, {6, 8}},
    {6, {{2, 15}, {3, 16}, {3, 24}, {2, 25}, {1, 24}, {1, 16}}, {2, 9}, {2, 13}},
    {4, {{5.5, 15}, {5.5, 19}, {3.5, 24}, {3.5, 20}}, {3.5, 9}, {2, 13}},
    {6, {{7, 15}, {8, 16}, {8, 24}, {7, 25}, {6, 24}, {6, 16}}, {4, 9}, {4, 13}},
    {4, {{8.5, 15}, {10.5, 20}, {10.5, 24}, {8.5, 19}}, {4.5, 9}, {6, 13}},
    {6, {{12, 15}, {13, 16}, {13, 24}, {12, 25}, {11, 24}, {11, 16}}, {6, 9}, {6, 13}},
    {6, {{2, 26}, {3, 25}, {11, 25}, {12, 26}, {11, 27}, {3, 27}}, {2, 14}, {6, 14}},
    {4, {{14, 25}, {16, 25}, {16, 27}, {14, 27}}, {7, 14}, {7.5, 14}},
    {5, {{14, 25}, {16, 25}, {16, 27}, {13, 30}, {14, 27}}, {7, 14}, {6, 16}},
    {4, {{6, 10}, {8, 10}, {8, 12}, {6, 12}}, {4, 5}, {4, 6}},
    {4, {{6, 16}, {8, 16}, {8, 18}, {6, 18}}, {4, 9}, {4, 10}},
};

constexpr int DecimalPoint = 14; // segment indexes of the point and the comma
constexpr int Comma = 15;

// Halves go to the even neighbour (the default rounding mode).
int Scale(double v, int unit) { return int(std::nearbyint(v * unit)); }

} // namespace

TLEDGadget::TLEDGadget(QWidget* parent)
    : QWidget(parent)
    , FBackColor(Qt::black)
    , FUnlitColor(0, 64, 0)
    , FLitColor(0, 255, 0)
{
    // Everything is painted here, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(75, 31);
}

void TLEDGadget::SetBackColor(const QColor& c)
{
    if (c == FBackColor)
        return;
    FBackColor = c;
    update();
}

void TLEDGadget::SetDrawMode(TLEDDrawMode mode)
{
    if (mode == FDrawMode)
        return;
    FDrawMode = mode;
    NewSize();
    update();
}

void TLEDGadget::SetDrawOnScreen(bool on)
{
    FDrawOnScreen = on;
    update();
}

void TLEDGadget::SetUnlitColor(const QColor& c)
{
    if (c == FUnlitColor)
        return;
    FUnlitColor = c;
    update();
}

void TLEDGadget::SetLitColor(const QColor& c)
{
    if (c == FLitColor)
        return;
    FLitColor = c;
    update();
}

void TLEDGadget::SetSegmentSize(int size)
{
    // Clamped before the comparison, so asking for 40 when the size is already 16 counts as no
    // change.
    size = qBound(1, size, 16);
    if (size == FSegmentSize)
        return;
    FSegmentSize = size;
    NewSize();
    update();
}

void TLEDGadget::NewSize() {}

int TLEDGadget::CellWidth() const
{
    // Lines scale by the whole size and polygons by one less: at size 3 a cell is 24 pixels wide
    // in lines and 34 in polygons. At size 1 the polygon unit would be 0 and the cell would
    // vanish, hence the lines there.
    return DrawsLines() ? 8 * FSegmentSize : 17 * (FSegmentSize - 1);
}

int TLEDGadget::CellHeight() const
{
    return DrawsLines() ? 20 * FSegmentSize : 30 * (FSegmentSize - 1);
}

quint16 TLEDGadget::CharPattern(QChar c, bool* known)
{
    // Bit 15 stands for segment 0 and bit 0 for segment 15. The entry for 1 is 0x1020, bits 12 and
    // 5, which light segments 3 and 10: the upper and lower centre strokes.
    static const quint16 Digits[10] = {0xCCCC, 0x1020, 0x8784, 0x870C, 0x4708,
                                       0xC30C, 0xC38C, 0x8408, 0xC78C, 0xC70C};
    static const quint16 Letters[26] = {0xC788, 0x952C, 0xC084, 0x942C, 0xC384, 0xC380, 0xC18C,
                                        0x4788, 0x9024, 0x048C, 0x4A90, 0x4084, 0x6C88, 0x6498,
                                        0xC48C, 0xC780, 0xC49E, 0xC790, 0xC214, 0x9020, 0x448C,
                                        0x48C0, 0x44D8, 0x2850, 0x2820, 0x8844};
    bool found = true;
    quint16 p = 0;
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        p = Digits[u - u'0'];
    else if (u >= u'A' && u <= u'Z')
        p = Letters[u - u'A'];
    else if (u >= u'a' && u <= u'z')
        p = Letters[u - u'a'];
    else {
        switch (u) {
        case u'*': p = 0x3B70; break;
        case u'+': p = 0x1320; break;
        case u',': p = 0x0001; break;
        case u'-': p = 0x0300; break;
        case u'.': p = 0x0002; break;
        case u'/': p = 0x0840; break;
        case u'<': p = 0x0810; break;
        case u'>': p = 0x2040; break;
        case u'\\': p = 0x2010; break;
        case u':': break;
        // A space ends up here too: it reports as unknown with pattern 0, while the colon above
        // has pattern 0 but counts as known.
        default: found = false; break;
        }
    }
    if (known)
        *known = found;
    return p;
}

void TLEDGadget::paintEvent(QPaintEvent*)
{
    if (!FDrawOnScreen) {
        QPixmap picture(size());
        // A widget without area gives a null pixmap, and painting then falls through to the direct
        // way below.
        if (!picture.isNull()) {
            {
                // The inner scope ends this painter before the picture is copied to the screen.
                QPainter p(&picture);
                p.fillRect(picture.rect(), FBackColor);
                PaintCells(p);
                PaintFocus(p);
            }
            QPainter screen(this);
            screen.drawPixmap(0, 0, picture);
            return;
        }
    }
    QPainter p(this);
    p.fillRect(rect(), FBackColor);
    PaintCells(p);
    PaintFocus(p);
}

void TLEDGadget::PaintFocus(QPainter& painter)
{
    // As the styles do: shown once the keyboard moves the focus, not after a click.
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(FLitColor, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so both
    // shrink by one to keep the right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TLEDGadget::PaintCells(QPainter&) {}

void TLEDGadget::DrawCell(QPainter& painter, int x, int y, quint16 pattern, bool colon)
{
    const bool lines = DrawsLines();
    const int unit = lines ? FSegmentSize : FSegmentSize - 1;
    painter.setRenderHint(QPainter::Antialiasing, false);

    auto draw = [&](int index, const QColor& color) {
        // A segment in the background colour is left out, so an UnlitColor equal to BackColor
        // shows the lit segments alone.
        if (color == FBackColor)
            return;
        const TSegment& seg = Segments[index];
        if (lines) {
            QPen pen(color, FSegmentSize, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawLine(QPoint(x + Scale(seg.From.X, unit), y + Scale(seg.From.Y, unit)),
                             QPoint(x + Scale(seg.To.X, unit), y + Scale(seg.To.Y, unit)));
        } else {
            QPoint pts[6];
            // Rounding halves to even keeps mirrored strokes symmetric: at unit 1, 3.5 becomes 4
            // and 10.5 becomes 10, both 3 from the centre at 7. Rounding halves up would give 4
            // and 11.
            for (int i = 0; i < seg.Count; ++i)
                pts[i] = QPoint(x + Scale(seg.Poly[i].X, unit), y + Scale(seg.Poly[i].Y, unit));
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawPolygon(pts, seg.Count);
        }
    };

    if (colon) {
        draw(16, FLitColor);
        draw(17, FLitColor);
        // A point that follows a colon shares its cell; only lit segments show there.
        for (int i = 0; i < 16; ++i)
            if (pattern & (0x8000 >> i))
                draw(i, FLitColor);
        return;
    }
    for (int i = 0; i < 16; ++i) {
        const bool lit = pattern & (0x8000 >> i);
        // The comma's shape covers the point's square and is drawn after it, so an unlit comma
        // would paint over a lit point.
        if (!lit && (i == DecimalPoint || i == Comma))
            continue;
        draw(i, lit ? FLitColor : FUnlitColor);
    }
}
