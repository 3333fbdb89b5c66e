// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Sections and keys of "Korvand.ini" that the main window reads and writes; the window's
// placement keys are those of every window (programsettings.h).
namespace MainSettings {
inline QString KorvanderFormSection() { return QStringLiteral("KorvanderForm"); }
inline QString FeaturesSection() { return QStringLiteral("Features"); }
inline QString MarkSongsOnTapeKey() { return QStringLiteral("MarkSongsOnTape"); }

// File > Open Recent: the music files opened or saved last, "File1" the most recent.
inline QString RecentFilesSection() { return QStringLiteral("RecentFiles"); }
inline QString RecentFileKey(int number) { return QStringLiteral("File%1").arg(number); }
constexpr int RecentFileCount = 10;
} // namespace MainSettings
