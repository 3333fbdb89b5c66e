// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Sections and keys of "Korvand.ini" that the grids read and write.
namespace ViewSettings {
// Row height of every grid; 0 or missing means the font's height plus 6.
inline QString GridsSection() { return QStringLiteral("Grids"); }
inline QString RowHeightKey() { return QStringLiteral("RowHeight"); }

// The songs grid keeps its column widths in the section named after the grid
// (the main window's is "SongsGrid"), one key per column from 0 to 4.
inline QString SongsGridSection() { return QStringLiteral("SongsGrid"); }
inline QString ColWidthKey(int col) { return QStringLiteral("Col%1Width").arg(col); }
} // namespace ViewSettings
