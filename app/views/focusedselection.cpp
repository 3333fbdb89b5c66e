// SPDX-License-Identifier: GPL-3.0-or-later
#include "focusedselection.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPalette>

namespace {
QColor Mix(const QColor& a, const QColor& b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}
} // namespace

void TFocusedSelectionDelegate::ShowAsUnfocused(QStyleOptionViewItem* option)
{
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        QPalette& p = option->palette;
        p.setColor(group, QPalette::Highlight, Mix(p.color(group, QPalette::Highlight), p.color(group, QPalette::Base)));
        p.setColor(group, QPalette::HighlightedText, p.color(group, QPalette::Text));
    }
}

void TFocusedSelectionDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The view's cell editor counts as the view; so does a menu opened over its window, whose
    // commands act on what the view has chosen.
    const QWidget* view = option->widget;
    const QWidget* focus = view ? view->window()->focusWidget() : nullptr;
    const QWidget* popup = QApplication::activePopupWidget();
    const bool active = view && (view->window()->isActiveWindow()
                                 || (popup && popup->parentWidget() && popup->parentWidget()->window() == view->window()));
    const bool focused = active && focus && (focus == view || view->isAncestorOf(focus));
    if (!focused)
        ShowAsUnfocused(option);
}
