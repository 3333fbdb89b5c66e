#pragma once

#include <QString>

class QAction;
class QObject;

// The hint of a control or menu item, kept in its "Hint" property. A control's hint is
// "tip|status line text": the part before the bar is its tool tip, the part after it goes
// to the status line (the whole text when there is no bar). A menu item shows its whole
// hint in the status line.
QString Hint(const QObject* object);
void SetHint(QObject* object, const QString& hint);
// The hint of a command that a menu item and a tool button share through one action: the
// part before the bar is the action's tool tip (the button's), the part after it its status
// tip (shown for both); without a bar the whole hint is the status tip and the tool tip stays.
void SetCommandHint(QAction* action, const QString& hint);
