// SPDX-License-Identifier: GPL-3.0-or-later
#include "menukeys.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace {
// Lets the enabled shortcuts of a window win over the entry box that has the focus. One filter
// object, shared by the boxes given to GiveMenuKeysFirst, catches the ShortcutOverride event Qt
// sends ahead of a key press and compares the key with the actions found below the box's window.
class TMenuKeysFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        for (const QAction* action : window->findChildren<QAction*>()) {
            if (action->isEnabled() && action->shortcutContext() != Qt::WidgetShortcut
                && action->shortcuts().contains(pressed)) {
                // Unclaimed, the key goes on to the shortcut of that command.
                event->ignore();
                // Stopping the event here keeps the box from accepting it, which would turn the
                // key into ordinary input.
                return true;
            }
        }
        return false;
    }
};

TMenuKeysFilter* Filter()
{
    static TMenuKeysFilter filter;
    return &filter;
}
}

void GiveMenuKeysFirst(QWidget* box)
{
    if (box)
        box->installEventFilter(Filter());
}
