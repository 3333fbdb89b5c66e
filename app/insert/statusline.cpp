// SPDX-License-Identifier: GPL-3.0-or-later
#include "statusline.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {
// Blank space between the end of the text and the first panel.
constexpr int PanelGap = 4;
}

TStatusLine::TStatusLine(QWidget* parent) : QLabel(parent) {}

// A child counts unless it was explicitly hidden, so the room is already right before the window
// is first shown. Edges are inclusive: a panel at x 200 sets the right edge to 195, which leaves
// pixels 196 to 199 blank.
QRect TStatusLine::TextRect() const
{
    QRect r = contentsRect();
    // QLabel reports an unset indent as -1, which must not move the text left of the contents.
    r.setLeft(r.left() + std::max(0, indent()));
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            r.setRight(std::min(r.right(), child->x() - PanelGap - 1));
    return r;
}

QString TStatusLine::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, TextRect().width()));
}

void TStatusLine::FitTexts(const QStringList& texts)
{
    const int room = TextRect().width();
    // Each call starts again at full width, so a font narrowed earlier can widen when the room
    // grows.
    for (const int stretch : {100, 94, 88, 82}) {
        QFont f = font();
        f.setStretch(stretch);
        const QFontMetrics metrics(f);
        const bool fits = std::all_of(texts.cbegin(), texts.cend(),
                                      [&](const QString& t) { return metrics.horizontalAdvance(t) <= room; });
        if (fits || stretch == 82) {
            setFont(f);
            return;
        }
    }
}

void TStatusLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    const QRect r = TextRect();
    if (r.width() <= 0)
        return;
    style()->drawItemText(&p, r, static_cast<int>(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          ShownText(), foregroundRole());
}
