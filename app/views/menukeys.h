#pragma once

class QWidget;

// On the desktop this program was designed for, the shortcut keys of a menu reach their
// command even while an entry box has the focus. Qt lets a line edit claim keys such as
// Ctrl+Ins (copy) and Ctrl+Del (delete word) first; boxes passed here give a key back
// whenever an enabled command of their window has it as its shortcut.
void GiveMenuKeysFirst(QWidget* box);
