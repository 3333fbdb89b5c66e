// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Sections, keys and defaults of "Korvand.ini" that the cassette insert reads and writes.
namespace InsertSettings {
inline QString IniFileName() { return QStringLiteral("Korvand.ini"); }

inline QString CassetteSection() { return QStringLiteral("CassetteInsert"); }
inline QString LayoutKey() { return QStringLiteral("Layout"); }
inline QString TapeLengthKey() { return QStringLiteral("TapeLength"); }
inline QString PerSongDeltaKey() { return QStringLiteral("PerSongDelta"); }
// The tape last saved or opened, reopened at the next start.
inline QString LastTapeKey() { return QStringLiteral("LastTape"); }
// Print each side's total time in its heading on the insert (0 or 1).
inline QString SideTotalsKey() { return QStringLiteral("PrintSideTotals"); }
constexpr int DefaultTapeLength = 5400;
constexpr int DefaultPerSongDelta = 0;
constexpr int MinPerSongDelta = -9;
constexpr int MaxPerSongDelta = 9;

inline QString FeaturesSection() { return QStringLiteral("Features"); }
inline QString MarkSongsOnTapeKey() { return QStringLiteral("MarkSongsOnTape"); }

inline QString BackgroundSection() { return QStringLiteral("BackgroundBitmap"); }
inline QString FileNameKey() { return QStringLiteral("FileName"); }
inline QString SelectionKey() { return QStringLiteral("Selection"); }
inline QString BackgroundLayoutKey() { return QStringLiteral("Layout"); }
constexpr int DefaultSelection = 0;
constexpr int DefaultBackgroundLayout = 1;
} // namespace InsertSettings
