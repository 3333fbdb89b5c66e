// SPDX-License-Identifier: GPL-3.0-or-later
#include "listpopup.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

// Opens a list's pop-up menu at a point that suits how it was asked for, and turns Shift+F10 into
// the same request. HandlePopupKey sends the view a keyboard context menu event, so the view's own
// handler chooses the menu; a handler that calls ShowListPopup then gets it placed by the current
// entry.
void ShowListPopup(QAbstractItemView* view, QMenu* menu, QContextMenuEvent* event)
{
    event->accept();
    if (!menu || menu->actions().isEmpty())
        return;
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const QRect current = view->visualRect(view->currentIndex());
        // With no current entry, or one scrolled out of sight, this is not a valid rectangle, and
        // the menu opens at the viewport's top left corner.
        const QRect shown = current.intersected(view->viewport()->rect());
        at = view->viewport()->mapToGlobal(shown.isValid() ? QPoint(shown.left() + 8, shown.bottom())
                                                           : view->viewport()->rect().topLeft());
    }
    menu->popup(at);
}

bool HandlePopupKey(QAbstractItemView* view, QKeyEvent* event)
{
    if (event->key() != Qt::Key_F10 || event->modifiers() != Qt::ShiftModifier)
        return false;
    const QPoint at = view->viewport()->rect().center();
    QContextMenuEvent ask(QContextMenuEvent::Keyboard, at, view->viewport()->mapToGlobal(at), Qt::NoModifier);
    QCoreApplication::sendEvent(view, &ask);
    event->accept();
    return true;
}
