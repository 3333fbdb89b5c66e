// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The main window's caption before a file name is added (" - " and the name follow). It is
// the program's name and version, the same in every language: a second start knows the
// running copy's window by it.
inline QString MainWindowCaption()
{
    return QStringLiteral("Korvander 4.0c for Windows");
}
