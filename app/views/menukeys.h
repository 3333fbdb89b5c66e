// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// The shortcut keys of the menus must reach their command even while an entry box has
// the focus, but Qt lets a line edit claim keys such as Ctrl+Ins (copy) and Ctrl+Del
// (delete word) first. Boxes passed here give a key back whenever an enabled command of
// their window has it as its shortcut.
void GiveMenuKeysFirst(QWidget* box);
