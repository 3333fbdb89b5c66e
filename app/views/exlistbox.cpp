// SPDX-License-Identifier: GPL-3.0-or-later
#include "exlistbox.h"

#include "focusedselection.h"
#include "listpopup.h"
#include "viewdrag.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

// Reports selection changes by comparing the current row with FLastIndex, the last one seen. The
// mouse and key handlers let QListWidget act first and then call CheckChange; paintEvent does the
// same, so a row set by code is reported at the next repaint. Dragging runs beside this: a left
// press notes the record and position, and a move that goes far enough starts the drag.
TExListBox::TExListBox(QWidget* parent) : QListWidget(parent), FPopup(new QMenu(this))
{
    setItemDelegate(new TFocusedSelectionDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

void TExListBox::SetItemIndex(int index)
{
    setCurrentRow(index);
}

void TExListBox::SetItemIndexSilently(int index)
{
    setCurrentRow(index);
    // Reads the row back instead of storing index, so that the row the list really took is noted.
    FLastIndex = currentRow();
}

void TExListBox::SetSorted(bool sorted)
{
    setSortingEnabled(sorted);
    // Enabling sorting affects only later insertions, so present items are sorted here.
    if (sorted)
        sortItems();
}

void TExListBox::AddItem(const QString& text, TKorvanderRecord* object)
{
    auto* item = new QListWidgetItem(text);
    // Keeps only the record's address, so the record must outlive its item.
    item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
    addItem(item);
}

TKorvanderRecord* TExListBox::ItemObject(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? reinterpret_cast<TKorvanderRecord*>(it->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

void TExListBox::Change()
{
    // Updated before the signal, so a repaint caused by a slot does not report the same change
    // again. An override must do this too.
    FLastIndex = ItemIndex();
    Q_EMIT Changed();
}

void TExListBox::CheckChange()
{
    if (ItemIndex() != FLastIndex)
        Change();
}

void TExListBox::mousePressEvent(QMouseEvent* event)
{
    FDragPending = false;
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
    CheckChange();
    // The entry pressed is the one dragged, even when the selection could not follow it.
    const QListWidgetItem* pressed = itemAt(event->position().toPoint());
    // Looked up after CheckChange, whose slots may have refilled the list. Items without a record
    // cannot be dragged.
    if (event->button() == Qt::LeftButton && pressed) {
        FTag = ItemObject(row(pressed));
        FDragPending = FTag != nullptr;
        FPressPos = event->position().toPoint();
    }
}

void TExListBox::mouseMoveEvent(QMouseEvent* event)
{
    if (FDragPending && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - FPressPos).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared first, so one press starts at most one drag.
        FDragPending = false;
        StartViewDrag(this, FTag);
        return;
    }
    // Moving with only another button held would drag the selection along.
    if (event->buttons() != Qt::NoButton && !(event->buttons() & Qt::LeftButton))
        return;
    QListWidget::mouseMoveEvent(event);
}

void TExListBox::mouseReleaseEvent(QMouseEvent* event)
{
    FDragPending = false;
    if (event->button() != Qt::LeftButton)
        return;
    QListWidget::mouseReleaseEvent(event);
    CheckChange();
}

void TExListBox::keyPressEvent(QKeyEvent* event)
{
    if (HandlePopupKey(this, event))
        return;
    QListWidget::keyPressEvent(event);
    CheckChange();
}

void TExListBox::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    // The selection's colour says whether the list has the keyboard.
    viewport()->update();
}

void TExListBox::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    viewport()->update();
}

void TExListBox::contextMenuEvent(QContextMenuEvent* event)
{
    ShowListPopup(this, FPopup, event);
}

void TExListBox::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    // Runs after painting is done, since slots may alter the list.
    CheckChange();
}
