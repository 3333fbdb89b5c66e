#pragma once

#include <QString>

// Sections and keys of "Korvand.ini" that the main window reads and writes; the window's
// placement keys are those of every window (programsettings.h).
namespace MainSettings {
inline QString KorvanderFormSection() { return QStringLiteral("KorvanderForm"); }
inline QString FeaturesSection() { return QStringLiteral("Features"); }
inline QString MarkSongsOnTapeKey() { return QStringLiteral("MarkSongsOnTape"); }
} // namespace MainSettings
