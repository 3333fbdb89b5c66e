#include "insertsection.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

QRect TInsertSection::PixelRect(int dpiX, int dpiY) const
{
    const int l = ToPixels(Left, dpiX);
    const int t = ToPixels(Top, dpiY);
    const int r = ToPixels(Left + Width, dpiX);
    const int b = ToPixels(Top + Height, dpiY);
    return QRect(l, t, r - l, b - t);
}

QFont TInsertSection::DeviceFont(QPainter& painter) const
{
    return QFont(Font, painter.device());
}

int TInsertSection::LinesPerBand(QPainter& painter) const
{
    const int dpiY = painter.device()->logicalDpiY();
    const int h = std::max(1, QFontMetrics(DeviceFont(painter), painter.device()).height());
    const int bandPix = ToPixels(BandHeight, dpiY);
    const int my = dpiY / 40;
    const int frame = Border ? 1 : 0;
    // The same rule as the print loop below: a line stays in its band while
    // offset + h + my + 1 < bandPix, with offset starting at my + frame. Counting it
    // this way keeps the layout from promising room for a line that would then be cut off.
    const int room = bandPix - (my + frame) - my - 1;
    const int n = room > 0 ? (room - 1) / h : 0;
    return std::max(1, n);
}

qint16 TInsertSection::RequiredHeight(QPainter& painter) const
{
    if (BandHeight <= 0)
        return Height;
    const int perBand = LinesPerBand(painter);
    const int count = int(Lines.size());
    const int bands = std::max(1, count / perBand + (count % perBand ? 1 : 0));
    // Clamped so a huge list cannot wrap the 16-bit layout lengths.
    return qint16(std::min<qint64>(qint64(bands) * BandHeight, 32000 - 32000 % BandHeight));
}

void TInsertSection::Print(QPainter& painter)
{
    LogPixelsX = qint16(painter.device()->logicalDpiX());
    LogPixelsY = qint16(painter.device()->logicalDpiY());
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setRenderHint(QPainter::Antialiasing, false);

    const QRect r = PixelRect(LogPixelsX, LogPixelsY);
    const int right = r.x() + r.width();
    const int bottom = r.y() + r.height();
    if (Border && r.width() > 0 && r.height() > 0) {
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // Corners exclusive on the right and at the bottom, as the rectangle is measured.
        painter.drawLine(r.x(), r.y(), right - 1, r.y());
        painter.drawLine(r.x(), bottom - 1, right - 1, bottom - 1);
        painter.drawLine(r.x(), r.y(), r.x(), bottom - 1);
        painter.drawLine(right - 1, r.y(), right - 1, bottom - 1);
        if (BandHeight > 0) {
            for (int k = 1; Top + k * BandHeight < Top + Height; ++k) {
                const int y = ToPixels(Top + k * BandHeight, LogPixelsY);
                painter.drawLine(r.x(), y, right - 1, y);
            }
        }
    }

    const int mx = LogPixelsX / 40;
    const int my = LogPixelsY / 40;
    const int frame = Border ? 1 : 0;
    QRect inner(r.x() + frame + mx, r.y() + frame + my, r.width() - 2 * frame - 2 * mx,
                r.height() - 2 * frame - 2 * my);
    if (inner.width() <= 0 || inner.height() <= 0) {
        painter.restore();
        return;
    }
    painter.setClipRect(inner);
    painter.setFont(DeviceFont(painter));
    painter.setPen(Qt::black);
    const QFontMetrics fm(painter.font(), painter.device());

    int band = 0;
    int offset = my + frame;
    const int top0 = r.y();
    const int bandPix = ToPixels(BandHeight, LogPixelsY);
    int y = inner.y();
    bool bandUsed = false;
    for (const QString& line : Lines) {
        const int lh = fm.height();
        const int tw = fm.horizontalAdvance(line);
        // A band that holds nothing yet keeps its line even when the font is taller than it.
        if (bandPix != 0 && bandUsed && offset <= bandPix && offset + lh + my + 1 >= bandPix) {
            ++band;
            y = band * bandPix + top0 + my + frame;
            offset = my + frame;
        }
        int x = inner.x();
        if (Alignment == AlignRight)
            x = inner.x() + inner.width() - tw;
        else if (Alignment == AlignCenter)
            x = (inner.x() + inner.x() + inner.width() - tw) / 2;
        painter.drawText(QPoint(x, y + fm.ascent()), line);
        bandUsed = true;
        y += lh;
        offset += lh;
        if (y > bottom)
            break;
    }
    painter.restore();
}
