// SPDX-License-Identifier: GPL-3.0-or-later
#include "levelmeter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

// Draws two horizontal level bars on a scale from FloorDb up to 0 dB. SetLevel() stores linear
// levels limited to 0..1 and asks for a repaint only when one of them has changed; paintEvent()
// turns them into decibels with Decibels() and those into positions across the bars. The widget
// declares that it paints its whole area itself, so paintEvent() has to fill the full rectangle
// before it draws anything else.
TLevelMeter::TLevelMeter(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TLevelMeter::SetLevel(float left, float right)
{
    // NaN would pass through std::clamp and never equals itself, so the comparison below would ask
    // for a repaint at each call. Infinity also becomes 0, not full scale.
    left = std::clamp(std::isfinite(left) ? left : 0.0f, 0.0f, 1.0f);
    right = std::clamp(std::isfinite(right) ? right : 0.0f, 0.0f, 1.0f);
    if (left == FLeft && right == FRight)
        return;
    FLeft = left;
    FRight = right;
    update();
}

double TLevelMeter::Decibels(float level)
{
    // Written as a negation so that NaN ends here too; log10 of 0 would be minus infinity.
    if (!(level > 0))
        return FloorDb;
    // 0.5 gives about -6 dB; 0.001 gives -60 dB, which the clamp lifts to -48.
    return std::clamp(20.0 * std::log10(double(level)), FloorDb, 0.0);
}

QSize TLevelMeter::sizeHint() const
{
    return { 320, 2 * fontMetrics().height() + 12 };
}

QSize TLevelMeter::minimumSizeHint() const
{
    return { 120, 2 * fontMetrics().height() + 12 };
}

void TLevelMeter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    const int label = std::max(fontMetrics().horizontalAdvance(tr("L", "the left channel")),
                          fontMetrics().horizontalAdvance(tr("R", "the right channel")))
        + 6;
    const QRect bars = rect().adjusted(label, 3, -3, -3);
    // The two bars share the height left by the 3 pixel gap between them, and keep 2 pixels each
    // however flat the widget is squeezed.
    const int barHeight = std::max(2, (bars.height() - 3) / 2);
    // Where a level of db lies across the bars.
    const auto x = [&bars](double db) { return bars.left() + int((db - FloorDb) / -FloorDb * bars.width()); };
    const float levels[2] = { FLeft, FRight };
    const QString names[2] = { tr("L", "the left channel"), tr("R", "the right channel") };
    for (int c = 0; c < 2; ++c) {
        const QRect bar(bars.left(), bars.top() + c * (barHeight + 3), bars.width(), barHeight);
        p.fillRect(bar, palette().color(QPalette::Window).darker(110));
        const int end = x(Decibels(levels[c]));
        // On bars 200 pixels wide, -12 dB lies at 36/48 of the width, 150 pixels from the left,
        // and -3 dB at 187.
        const int yellow = x(-12.0);
        const int red = x(-3.0);
        // Both corner points belong to a QRect, so each colour ends one pixel before the next
        // begins. Silence puts end at bar.left(), which makes the rectangle empty.
        p.fillRect(QRect(QPoint(bar.left(), bar.top()), QPoint(std::min(end, yellow) - 1, bar.bottom())),
            QColor(0x2e, 0xa0, 0x43));
        if (end > yellow)
            p.fillRect(QRect(QPoint(yellow, bar.top()), QPoint(std::min(end, red) - 1, bar.bottom())),
                QColor(0xe0, 0xc0, 0x20));
        if (end > red)
            p.fillRect(
                QRect(QPoint(red, bar.top()), QPoint(end - 1, bar.bottom())), QColor(0xd0, 0x30, 0x30));
        p.setPen(palette().color(QPalette::Text));
        p.drawText(QRect(0, bar.top(), label, bar.height()), Qt::AlignCenter, names[c]);
    }
    // Marks every 6 dB, so that the deck's meters can be compared with it.
    p.setPen(palette().color(QPalette::Mid));
    // Multiples of 6 are exact in a double, so the loop does reach 0.0 and draws nine marks.
    for (double db = FloorDb; db <= 0.0; db += 6.0)
        p.drawLine(x(db), bars.top(), x(db), bars.bottom());
}
