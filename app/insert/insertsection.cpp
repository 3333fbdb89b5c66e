// SPDX-License-Identifier: GPL-3.0-or-later
#include "insertsection.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

// Turns a section given in tenths of an inch into device pixels, spreads its lines over bands and
// draws frame and text. PixelRect converts edges instead of lengths, so neighbouring sections
// share the same pixel edge. PlaceLines is the one place where lines get their positions; Print
// draws from it and LinesThatFit and CutLines count from it, so a check agrees with the printout.
// RequiredHeight has to be asked before Height is set, and uses the same band rule as PlaceLines.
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
    // Ties the font to the device, so that its point size is resolved at the device's resolution
    // and not the screen's.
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
    // One is taken off because the rule is a strict "less than". A band of 1560 pixels at 600 dpi
    // leaves 1560 - 16 - 15 - 1 = 1528: lines of 100 pixels fit 15 times, but lines of 764 only
    // once, as two would fill the room exactly.
    const int n = room > 0 ? (room - 1) / h : 0;
    // A font too tall for the band still counts one line, which also keeps RequiredHeight from
    // dividing by zero.
    return std::max(1, n);
}

qint16 TInsertSection::RequiredHeight(QPainter& painter) const
{
    if (BandHeight <= 0)
        return Height;
    const int perBand = LinesPerBand(painter);
    const int count = int(Lines.size());
    // Rounded up to whole bands: 31 lines at 15 to a band need 3. An empty section still gets one.
    const int bands = std::max(1, count / perBand + (count % perBand ? 1 : 0));
    // Clamped so a huge list cannot wrap the 16-bit layout lengths.
    return qint16(std::min<qint64>(qint64(bands) * BandHeight, 32000 - 32000 % BandHeight));
}

QRect TInsertSection::InnerRect(int dpiX, int dpiY) const
{
    const QRect r = PixelRect(dpiX, dpiY);
    // The margin is a fortieth of an inch on each side, 15 pixels at 600 dpi. In a very small
    // section the result can have no width or height left, so PlaceLines and Print test for that.
    const int mx = dpiX / 40;
    const int my = dpiY / 40;
    const int frame = Border ? 1 : 0;
    return QRect(r.x() + frame + mx, r.y() + frame + my, r.width() - 2 * frame - 2 * mx,
                 r.height() - 2 * frame - 2 * my);
}

QList<TInsertSection::TLinePlace> TInsertSection::PlaceLines(QPainter& painter) const
{
    QList<TLinePlace> places;
    const int dpiX = painter.device()->logicalDpiX();
    const int dpiY = painter.device()->logicalDpiY();
    const QRect inner = InnerRect(dpiX, dpiY);
    if (inner.width() <= 0 || inner.height() <= 0)
        return places;
    const QFont font = DeviceFont(painter);
    const QFontMetrics fm(font, painter.device());
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics headingMetrics(bold, painter.device());
    const int my = dpiY / 40;
    const int frame = Border ? 1 : 0;
    const int innerBottom = inner.y() + inner.height();

    int band = 0;
    // offset counts from the top of the current band and decides when the band is full; y is the
    // position on the device. Both move on by the same line height and are reset together when a
    // band starts.
    int offset = my + frame;
    const int top0 = PixelRect(dpiX, dpiY).y();
    const int bandPix = ToPixels(BandHeight, dpiY);
    int y = inner.y();
    bool bandUsed = false;
    for (const QString& line : Lines) {
        const int lh = fm.height();
        // A heading is drawn in bold, and is as wide as that.
        const int tw = (places.size() < HeadingLines ? headingMetrics : fm).horizontalAdvance(line);
        // A band that holds nothing yet keeps its line even when the font is taller than it.
        if (bandPix != 0 && bandUsed && offset <= bandPix && offset + lh + my + 1 >= bandPix) {
            ++band;
            // Counted from the section's top, not from the last line, so leftover room in a band
            // is skipped. With bands of 1560 pixels and a section at 0, the second band's first
            // line starts at 1560 + 15 + 1 = 1576.
            y = band * bandPix + top0 + my + frame;
            offset = my + frame;
        }
        TLinePlace place;
        // A line wider than the inner area is not wrapped. Aligned left it loses its end, aligned
        // right its beginning, and centred a part on both sides.
        place.X = inner.x();
        if (Alignment == TAlignment::Right)
            place.X = inner.x() + inner.width() - tw;
        else if (Alignment == TAlignment::Center)
            place.X = (inner.x() + inner.x() + inner.width() - tw) / 2;
        place.Top = y;
        // A line that would cross the lower margin is kept in the list but marked, and Print
        // leaves it out instead of showing half of it.
        place.Whole = y + lh <= innerBottom;
        place.Width = tw;
        places.append(place);
        bandUsed = true;
        y += lh;
        offset += lh;
        // Anything further would start below the area, so the list can be shorter than Lines. An
        // index in it still matches the same index in Lines.
        if (y > innerBottom)
            break;
    }
    return places;
}

int TInsertSection::LinesThatFit(QPainter& painter) const
{
    const QList<TLinePlace> places = PlaceLines(painter);
    return int(std::count_if(places.cbegin(), places.cend(), [](const TLinePlace& p) { return p.Whole; }));
}

QList<int> TInsertSection::CutLines(QPainter& painter) const
{
    QList<int> cut;
    const int width = InnerRect(painter.device()->logicalDpiX(), painter.device()->logicalDpiY()).width();
    const QList<TLinePlace> places = PlaceLines(painter);
    // Gives indexes into Lines. Lines that do not fit in height are passed over, since they are
    // not printed at all and LinesThatFit accounts for them.
    for (qsizetype i = 0; i < places.size(); ++i)
        if (places.at(i).Whole && places.at(i).Width > width)
            cut.append(int(i));
    return cut;
}

void TInsertSection::Print(QPainter& painter)
{
    LogPixelsX = qint16(painter.device()->logicalDpiX());
    LogPixelsY = qint16(painter.device()->logicalDpiY());
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setBackgroundMode(Qt::TransparentMode);
    // The bars are meant to cover whole device pixels with hard edges.
    painter.setRenderHint(QPainter::Antialiasing, false);

    const QRect r = PixelRect(LogPixelsX, LogPixelsY);
    const int right = r.x() + r.width();
    const int bottom = r.y() + r.height();
    if (Border && r.width() > 0 && r.height() > 0) {
        // Filled bars inside the rectangle, so a wide line keeps to the section's own area.
        const int wx = std::min(LineWidth(LogPixelsX), r.width());
        const int wy = std::min(LineWidth(LogPixelsY), r.height());
        painter.fillRect(QRect(r.x(), r.y(), r.width(), wy), Qt::black);
        painter.fillRect(QRect(r.x(), bottom - wy, r.width(), wy), Qt::black);
        painter.fillRect(QRect(r.x(), r.y(), wx, r.height()), Qt::black);
        painter.fillRect(QRect(right - wx, r.y(), wx, r.height()), Qt::black);
        if (BandHeight > 0) {
            // Dividers fall between bands only. With a height of 78 and bands of 26 they are at 26
            // and 52; 78 is the bottom edge, which the frame has already drawn.
            for (int k = 1; Top + k * BandHeight < Top + Height; ++k) {
                const int y = ToPixels(Top + k * BandHeight, LogPixelsY);
                // Centred on the boundary, so a thick line takes equally from the bands above and
                // below.
                painter.fillRect(QRect(r.x(), y - wy / 2, r.width(), wy), Qt::black);
            }
        }
    }

    const QRect inner = InnerRect(LogPixelsX, LogPixelsY);
    if (inner.width() <= 0 || inner.height() <= 0) {
        // The painter's state has to be given back here too, since the caller goes on to the next
        // section with the same painter. The frame is drawn by now; only the text is dropped.
        painter.restore();
        return;
    }
    const QList<TLinePlace> places = PlaceLines(painter);
    // Set after the frame, which lies outside this area, and before the text, whose overlong lines
    // it cuts at the margins.
    painter.setClipRect(inner);
    const QFont font = DeviceFont(painter);
    QFont heading = font;
    heading.setBold(true);
    painter.setPen(Qt::black);
    // Every line keeps the regular font's baseline, so a heading takes no more room than a line.
    const int ascent = QFontMetrics(font, painter.device()).ascent();
    for (qsizetype i = 0; i < places.size(); ++i) {
        if (!places.at(i).Whole)
            continue;
        painter.setFont(i < HeadingLines ? heading : font);
        // Text is drawn from its baseline, while a place holds the top of the line, hence the
        // ascent.
        painter.drawText(QPoint(places.at(i).X, places.at(i).Top + ascent), Lines.at(i));
    }
    painter.restore();
}
