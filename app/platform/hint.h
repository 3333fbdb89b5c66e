#pragma once

#include <QString>

class QObject;

// The hint of a control or menu item, kept in its "Hint" property. A control's hint is
// "tip|status line text": the part before the bar is its tool tip, the part after it goes
// to the status line (the whole text when there is no bar). A menu item shows its whole
// hint in the status line.
QString Hint(const QObject* object);
void SetHint(QObject* object, const QString& hint);
