// SPDX-License-Identifier: GPL-3.0-or-later
#include "musicalstaff.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// Paints a 128 by 64 pixel picture in memory: the staff lines first, then the clef, the notes and
// a bar line over them. Heights are derived from the staff's top and line gap, while horizontal
// places are fixed numbers.
constexpr int PictureWidth = 128;
constexpr int PictureHeight = 64;
constexpr int StaffTop = 16;
constexpr int LineGap = 7;

// The head is an ellipse tilted by turning the painter; the stem is drawn after restore, so it
// stays upright. Pen and brush are the caller's, which is how the half note gets a white head.
void Note(QPainter& p, qreal x, qreal y, bool stemUp)
{
    p.save();
    p.translate(x, y);
    p.rotate(-20);
    p.drawEllipse(QRectF(-4.2, -2.8, 8.4, 5.6));
    p.restore();
    if (stemUp)
        p.drawLine(QPointF(x + 3.6, y - 1), QPointF(x + 3.6, y - 22));
    else
        p.drawLine(QPointF(x - 3.6, y + 1), QPointF(x - 3.6, y + 22));
}
} // namespace

QImage MusicalStaffPicture()
{
    QImage img(PictureWidth, PictureHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink(170, 180, 205);
    p.setPen(QPen(ink, 1.0));
    // The half pixel centres the 1 pixel pen on a pixel row, at 16.5, 23.5 and so on to 44.5, so
    // that smoothing does not spread a line over two rows.
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(0, StaffTop + i * LineGap + 0.5), QPointF(PictureWidth, StaffTop + i * LineGap + 0.5));

    // A treble clef drawn as one stroke: the spiral round the G line, the loop above
    // the staff and the tail below it.
    const qreal g = StaffTop + 3 * LineGap; // the G line
    QPainterPath clef;
    clef.moveTo(15, g + 1);
    clef.cubicTo(9, g + 1, 9, g - 8, 15, g - 9);
    clef.cubicTo(23, g - 10, 24, g + 6, 15, g + 7);
    clef.cubicTo(5, g + 8, 4, g - 9, 13, g - 17);
    clef.cubicTo(19, g - 23, 21, g - 31, 17, g - 34);
    clef.cubicTo(13, g - 31, 12, g - 22, 14, g - 12);
    clef.lineTo(18, g + 14);
    clef.cubicTo(19, g + 20, 11, g + 21, 11, g + 16);
    p.setPen(QPen(ink.darker(110), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(clef);

    p.setPen(QPen(ink, 1.4));
    p.setBrush(ink);
    // Two beamed eighths, a quarter and a half note.
    const qreal e1 = StaffTop + 2.5 * LineGap;
    const qreal e2 = StaffTop + 1.5 * LineGap;
    Note(p, 42, e1, true);
    Note(p, 56, e2, true);
    // The beam joins the stem tops: 42 + 3.6 = 45.6 and 56 + 3.6 = 59.6, each 22 above its head.
    p.drawPolygon(QPolygonF({QPointF(45.6, e1 - 22), QPointF(59.6, e2 - 22), QPointF(59.6, e2 - 19),
                             QPointF(45.6, e1 - 19)}));
    Note(p, 76, StaffTop + 3 * LineGap, true);
    Note(p, 96, StaffTop + 1 * LineGap, false);
    p.setBrush(Qt::white);
    Note(p, 114, StaffTop + 2 * LineGap, true);
    // A bar line.
    p.setPen(QPen(ink, 1.0));
    p.drawLine(QPointF(126.5, StaffTop), QPointF(126.5, StaffTop + 4 * LineGap));
    p.end();
    return img;
}
