// SPDX-License-Identifier: GPL-3.0-or-later
#include "insertglyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
// Draws each toolbar picture on a transparent 20 by 20 pixel pixmap and wraps it in an icon. Icon
// picks the drawing by glyph; the four layout glyphs share DrawLayout, which differs only by two
// flags, and the tick goes through DrawMark, so that it can be painted twice in different colours.
// Coordinates are plain pixels on this grid, so changing the size alone would not scale the
// drawings.
constexpr int Size = 20;

// Insert layouts as little cards: flap bands dark, side lists light.
void DrawLayout(QPainter& p, bool flapsOnTop, bool sideBySide)
{
    // The card covers x 3 to 16 and y 1 to 18. The flap band takes 5 of its 18 rows and the sides
    // the other 13, so the two rectangles must be changed together.
    const QColor flap(70, 70, 120);
    const QColor side(255, 255, 255);
    p.setPen(QPen(Qt::black, 1));
    const QRect card(3, 1, 14, 18);
    const QRect flaps = flapsOnTop ? QRect(3, 1, 14, 5) : QRect(3, 14, 14, 5);
    const QRect sides = flapsOnTop ? QRect(3, 6, 14, 13) : QRect(3, 1, 14, 13);
    p.fillRect(card, side);
    p.fillRect(flaps, flap);
    // An outline with a one pixel pen comes out one pixel larger than its rectangle, so it is
    // shrunk to end on the filled card's last row and column.
    p.drawRect(card.adjusted(0, 0, -1, -1));
    if (sideBySide) {
        p.drawLine(10, sides.top(), 10, sides.bottom());
    } else {
        const int mid = sides.top() + sides.height() / 2;
        p.drawLine(sides.left(), mid, sides.right(), mid);
    }
    p.setPen(QPen(QColor(120, 120, 120), 1));
    // The rows stand for song lines. With the flaps on top the sides start at y 6, so rows fall on
    // 8, 10, 12, 14 and 16; for stacked sides, row 12 is left out because the dividing line is
    // already there (6 + 13 / 2).
    for (int y = sides.top() + 2; y < sides.bottom() - 1; y += 2) {
        if (sideBySide) {
            p.drawLine(5, y, 8, y);
            p.drawLine(12, y, 15, y);
        } else if (y != sides.top() + sides.height() / 2) {
            p.drawLine(5, y, 14, y);
        }
    }
}
void DrawMark(QPainter& p, const QColor& colour)
{
    // Round caps reach 1.5 pixels past the end points, which still lies within the pixmap.
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(3, 10), QPointF(8, 15), QPointF(17, 4)}));
}
} // namespace

QIcon InsertGlyphs::Icon(TGlyph glyph)
{
    QPixmap pm(Size, Size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // Curves and slanted strokes need smoothing; the other glyphs keep one pixel lines crisp
    // without it.
    p.setRenderHint(QPainter::Antialiasing, glyph == Optimize || glyph == Randomize || glyph == Mark);
    switch (glyph) {
    case Optimize: {
        // A cassette with a filled gauge.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(230, 200, 120));
        p.drawRoundedRect(QRectF(1.5, 4.5, 17, 11), 2, 2);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(6, 9), 2, 2);
        p.drawEllipse(QPointF(14, 9), 2, 2);
        p.fillRect(QRectF(3, 13, 14, 2), QColor(30, 140, 30));
        break;
    }
    case Randomize: {
        p.setPen(QPen(QColor(30, 60, 160), 2));
        QPainterPath a;
        a.moveTo(2, 5);
        a.cubicTo(9, 5, 10, 15, 16, 15);
        QPainterPath b;
        b.moveTo(2, 15);
        b.cubicTo(9, 15, 10, 5, 16, 5);
        p.drawPath(a);
        p.drawPath(b);
        p.setBrush(QColor(30, 60, 160));
        p.setPen(Qt::NoPen);
        // The arrowheads start at x 15, one pixel before the curves end, so no gap shows between
        // them.
        p.drawPolygon(QPolygonF({QPointF(15, 2), QPointF(19, 5), QPointF(15, 8)}));
        p.drawPolygon(QPolygonF({QPointF(15, 12), QPointF(19, 15), QPointF(15, 18)}));
        break;
    }
    case Print:
        p.setPen(QPen(Qt::black, 1));
        p.fillRect(QRect(5, 2, 10, 6), Qt::white);
        p.drawRect(QRect(5, 2, 9, 6));
        p.fillRect(QRect(2, 8, 16, 7), QColor(180, 180, 180));
        p.drawRect(QRect(2, 8, 15, 7));
        // Painted after the body, so the printed sheet appears to come out in front of it.
        p.fillRect(QRect(5, 13, 10, 6), Qt::white);
        p.drawRect(QRect(5, 13, 9, 5));
        p.fillRect(QRect(14, 10, 2, 2), QColor(40, 170, 40));
        break;
    case LayoutVUp: DrawLayout(p, true, false); break;
    case LayoutVDown: DrawLayout(p, false, false); break;
    case LayoutHUp: DrawLayout(p, true, true); break;
    case LayoutHDown: DrawLayout(p, false, true); break;
    case Background: {
        p.setPen(QPen(Qt::black, 1));
        p.fillRect(QRect(2, 3, 16, 14), QColor(160, 210, 250));
        p.setBrush(QColor(60, 150, 60));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygon({QPoint(2, 17), QPoint(8, 8), QPoint(13, 14), QPoint(15, 11), QPoint(18, 17)}));
        p.setBrush(QColor(250, 210, 40));
        p.drawEllipse(QPoint(14, 6), 2, 2);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        // The frame comes last, as the hills reach the picture's edge and would cover it.
        p.drawRect(QRect(2, 3, 15, 13));
        break;
    }
    case Mark:
        DrawMark(p, QColor(20, 120, 20));
        break;
    }
    // Painting has to end before the pixmap is handed to the icon.
    p.end();
    QIcon icon(pm);
    if (glyph == Mark) {
        // The button carries its own picture for the disabled state, as its design has two.
        QPixmap disabled(Size, Size);
        disabled.fill(Qt::transparent);
        QPainter d(&disabled);
        d.setRenderHint(QPainter::Antialiasing, true);
        DrawMark(d, QColor(128, 128, 128));
        d.end();
        icon.addPixmap(disabled, QIcon::Disabled);
    }
    return icon;
}
