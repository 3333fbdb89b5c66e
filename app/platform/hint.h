// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QAction;
class QObject;

// The hint of a control, menu item or command, kept in its "Hint" property. A hint is
// "tip|status line text": the part before the bar is the tool tip, the part after it goes
// to the status line. Without a bar, a control shows the whole hint as both, and a command
// (a QAction) shows it on the status line only, as a menu item does.
//
// A command's hint is set once, on its QAction; its menu items and its tool button
// (TCommandButton) show it from there.
QString Hint(const QObject* object);
void SetHint(QObject* object, const QString& hint);

// The parts of a hint: the tool tip (empty when there is no bar) and the status line text
// (the whole hint when there is no bar).
QString HintTip(const QString& hint);
QString HintStatus(const QString& hint);
// What a control showing the hint is called: its tip without the short cut that the tip
// names after three blanks ("New Album   Ctrl+N" is "New Album").
QString HintName(const QString& hint);
