// SPDX-License-Identifier: GPL-3.0-or-later
#include "programstyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

// Wraps the application's style in a proxy that adds a focus ring to flat tool buttons. The check
// on the current style keeps a second call from stacking another wrapper.
void TProgramStyle::Install()
{
    if (!qobject_cast<TProgramStyle*>(QApplication::style()))
        QApplication::setStyle(new TProgramStyle);
}

void TProgramStyle::PaintFocusRing(QPainter* painter, const QRect& rect, const QPalette& palette)
{
    painter->save();
    painter->setPen(QPen(palette.color(QPalette::Active, QPalette::Highlight), 2));
    painter->setBrush(Qt::NoBrush);
    // A pen two wide reaches one to each side of its path, so the inset of one keeps the ring
    // within rect.
    painter->drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
    painter->restore();
}

void TProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const
{
    // The button is drawn first, so that the ring lies on top.
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ToolButton && (option->state & State_HasFocus) && (option->state & State_AutoRaise))
        PaintFocusRing(painter, option->rect, option->palette);
}
