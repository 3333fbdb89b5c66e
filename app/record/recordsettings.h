// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sideplan.h"

#include <QString>

// Section, keys, defaults and ranges of "Korvand.ini" that recording a side reads and writes.
namespace RecordSettings {
inline QString Section()
{
    return QStringLiteral("RecordSide");
}
// Seconds of silence before the first song while the deck's leader passes.
inline QString LeadInKey()
{
    return QStringLiteral("LeadIn");
}
// The loudness every song is brought to, in LUFS (a number such as -18 or -16.5).
inline QString LoudnessKey()
{
    return QStringLiteral("Loudness");
}
// The sound output the side was last played on (Qt's device id); empty for the system's default.
inline QString OutputDeviceKey()
{
    return QStringLiteral("OutputDevice");
}

constexpr int DefaultLeadInSeconds = DeckLeadInSeconds;
constexpr int MinLeadInSeconds = 0;
constexpr int MaxLeadInSeconds = 60;
constexpr double DefaultLoudness = -18.0;
// Quieter than -40 LUFS drowns in a cassette's hiss; louder than -6 only the peak limit decides.
constexpr double MinLoudness = -40.0;
constexpr double MaxLoudness = -6.0;
} // namespace RecordSettings
