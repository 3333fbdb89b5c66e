// SPDX-License-Identifier: GPL-3.0-or-later
#include "calibrationpage.h"

#include "insertdocument.h"
#include "insertprinter.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// One ruler along +x from (0, 0): count steps of unit pixels, a long tick every major steps and
// a middle one every half of it, the ticks rising (towards -y), the numbers under the base
// line and the caption behind its end.
struct TRuler {
    double Unit = 0;
    int Count = 0;
    int Major = 10;
    int Dpi = 0;
    QString Caption;

    int Length() const { return int(std::lround(Unit * Count)); }
    int TickHeight(int i) const
    {
        if (i % Major == 0)
            return Dpi / 4;
        if (Major % 2 == 0 && i % (Major / 2) == 0)
            return Dpi * 18 / 100;
        return Dpi / 10;
    }

    // What it covers, in its own coordinates: the "0" half before the start, the caption
    // behind the end, the long ticks above and the numbers below.
    QRect Bounds(const QFontMetrics& fm) const
    {
        const int w = TInsertSection::LineWidth(Dpi);
        const int before = fm.horizontalAdvance(QStringLiteral("0")) / 2 + 1;
        const int after = Length() + Dpi / 8 + fm.horizontalAdvance(Caption);
        return QRect(QPoint(-before, -Dpi / 4), QPoint(after, w + fm.height()));
    }

    void Draw(QPainter& p) const
    {
        const int w = TInsertSection::LineWidth(Dpi);
        const QFontMetrics fm(p.font(), p.device());
        p.fillRect(QRect(0, 0, Length() + w, w), Qt::black);
        for (int i = 0; i <= Count; ++i) {
            const int x = int(std::lround(Unit * i));
            const int h = TickHeight(i);
            p.fillRect(QRect(x, -h, w, h), Qt::black);
            if (i % Major == 0) {
                const QString n = QString::number(i / Major);
                p.drawText(QPoint(x - fm.horizontalAdvance(n) / 2, w + fm.ascent()), n);
            }
        }
        p.drawText(QPoint(Length() + Dpi / 8, w + fm.ascent()), Caption);
    }
};

// The ruler drawn with its start at at, along +x, or turned to run down the page.
void DrawAt(QPainter& p, const TRuler& ruler, const QPoint& at, bool down)
{
    p.save();
    p.translate(at);
    if (down)
        p.rotate(90);
    ruler.Draw(p);
    p.restore();
}

// Where a ruler turned down the page covers, from its start.
QRect TurnedDown(const QRect& along)
{
    // (u, v) becomes (-v, u).
    return QRect(QPoint(-along.bottom(), along.left()), QPoint(-along.top(), along.right()));
}
} // namespace

TCalibrationPage::TPlaces TCalibrationPage::Paint(QPainter& painter, const TInsertDocument& document, QSize page)
{
    TPlaces places;
    const int dpiX = painter.device()->logicalDpiX();
    const int dpiY = painter.device()->logicalDpiY();
    if (page.isEmpty())
        page = QSize(painter.device()->width(), painter.device()->height());
    const QRect area(QPoint(0, 0), page);

    // The outline at the insert's own place and size, without its texts.
    TInsertPrinter insert;
    insert.LoadFromDocument(document);
    const QSize size = insert.LayOut(painter, 0, 0);
    for (int s = 0; s < 4; ++s) {
        insert.Section(s).Lines.clear();
        insert.Section(s).Print(painter);
    }

    painter.save();
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    painter.setFont(QFont(font, painter.device()));
    painter.setPen(Qt::black);
    const QFontMetrics fm(painter.font(), painter.device());

    const int insertRight = TInsertSection::ToPixels(size.width(), dpiX);
    const int insertBottom = TInsertSection::ToPixels(size.height(), dpiY);
    const QString inches = tr("4 inches");
    const QString centimetres = tr("10 cm");
    const TRuler inchAcross{dpiX / 10.0, 40, 10, dpiX, inches};
    const TRuler cmAcross{dpiX / 25.4, 100, 10, dpiX, centimetres};
    const TRuler inchDown{dpiY / 10.0, 40, 10, dpiY, inches};
    const TRuler cmDown{dpiY / 25.4, 100, 10, dpiY, centimetres};

    // Down the page in the column right of the insert, from just below the top.
    const int column = insertRight + dpiX / 2;
    const QRect inchDownBox = TurnedDown(inchDown.Bounds(fm));
    const QRect cmDownBox = TurnedDown(cmDown.Bounds(fm));
    const int downTop = std::max(dpiY / 8, -inchDownBox.top());
    places.InchDown = QPoint(column - inchDownBox.left(), downTop);
    places.CmDown = QPoint(places.InchDown.x() + inchDownBox.right() + dpiX / 2 - cmDownBox.left(), downTop);
    const QRect down = inchDownBox.translated(places.InchDown).united(cmDownBox.translated(places.CmDown));
    places.Down = area.contains(down);

    QStringList notes{
        tr("Korvander calibration page: measured with a ruler, the rulers must be exactly 4 inches and 10 cm long."),
        tr("If they are shorter or longer, turn off \"fit to page\" or any scaling before printing the insert.")};
    const auto notesHeight = [&](int width) {
        return fm.boundingRect(QRect(0, 0, width, page.height()), Qt::TextWordWrap, notes.join(QLatin1Char('\n')))
            .height();
    };

    // Across the page, one under the other, from left and top; the notes follow under them.
    const QRect inchAcrossBox = inchAcross.Bounds(fm);
    const QRect cmAcrossBox = cmAcross.Bounds(fm);
    const auto acrossFrom = [&](int left, int top) {
        places.InchAcross = QPoint(left - inchAcrossBox.left(), top - inchAcrossBox.top());
        places.CmAcross = QPoint(left - cmAcrossBox.left(),
                                 places.InchAcross.y() + inchAcrossBox.bottom() + dpiY / 2 - cmAcrossBox.top());
        return inchAcrossBox.translated(places.InchAcross).united(cmAcrossBox.translated(places.CmAcross));
    };
    const auto fits = [&](const QRect& rulers, int notesWidth) {
        return area.contains(rulers.adjusted(0, 0, 0, fm.height() + notesHeight(notesWidth)));
    };
    // Under the insert, and under the rulers down the page where they would meet them.
    const QRect downClear = down.adjusted(-dpiX / 4, 0, 0, dpiY / 4);
    QRect across = acrossFrom(0, insertBottom + dpiY / 2);
    if (places.Down && across.intersects(downClear))
        across = acrossFrom(0, std::max(insertBottom, down.bottom()) + dpiY / 2);
    int notesLeft = 0;
    places.Across = fits(across, page.width());
    if (!places.Across && places.Down) {
        // Beside a tall insert: in the column, under the rulers down the page.
        across = acrossFrom(column, down.bottom() + dpiY / 2);
        places.Across = fits(across, page.width() - column);
        notesLeft = column;
    }

    int notesTop = 0;
    if (places.Across) {
        DrawAt(painter, inchAcross, places.InchAcross, false);
        DrawAt(painter, cmAcross, places.CmAcross, false);
        notesTop = across.bottom() + 1;
    } else {
        // In the column under the rulers down the page, or else under the insert.
        notesLeft = places.Down ? column : 0;
        notesTop = places.Down ? 0 : insertBottom;
        notes.append(tr("This page has no room for the rulers across it: measure the outline of the insert, 4 "
                        "inches wide, or print the page with fewer songs on the insert or in another layout."));
    }
    if (places.Down) {
        DrawAt(painter, inchDown, places.InchDown, true);
        DrawAt(painter, cmDown, places.CmDown, true);
        // Notes in the column, or reaching into it, stay clear of these rulers.
        notesTop = std::max(notesTop, down.bottom() + 1);
    } else {
        notes.append(tr("This page has no room for the rulers down it beside the insert: measure the outline of "
                        "the insert, or print the page with the sides side by side."));
    }
    // Notes that do not fit are cut at the page's bottom rather than printed past it.
    const QRect room = QRect(QPoint(notesLeft, notesTop + fm.height()), area.bottomRight()).intersected(area);
    if (!room.isEmpty())
        painter.drawText(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, notes.join(QLatin1Char('\n')),
                         &places.Notes);
    painter.restore();
    return places;
}
