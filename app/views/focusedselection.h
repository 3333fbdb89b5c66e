// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

// The lists and grids show their selected row in the highlight colour only while they have
// the keyboard; without it, in a paler mix of the highlight and the ground, with the text in
// its usual colour. So the one list that the keys act on stands out, and every other one
// still shows what is chosen in it.
class TFocusedSelectionDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The selection colours of option for a view that does not have the focus.
    static void ShowAsUnfocused(QStyleOptionViewItem* option);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
