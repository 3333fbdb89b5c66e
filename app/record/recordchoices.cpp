// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordchoices.h"

#include "korvandini.h"
#include "recordsettings.h"

#include <cmath>

using namespace RecordSettings;

// Keeps the choices for recording a side, starting from the defaults. Read() replaces a default
// only with a stored value that passes LeadInFits() or LoudnessFits(); Write() stores the fields
// without checking them, so a value out of range would be written and then give way to the default
// at the next Read().
TRecordChoices::TRecordChoices()
    : LeadInSeconds(DefaultLeadInSeconds)
    , Loudness(DefaultLoudness)
{
}

bool TRecordChoices::LeadInFits(int seconds)
{
    return seconds >= MinLeadInSeconds && seconds <= MaxLeadInSeconds;
}

bool TRecordChoices::LoudnessFits(double lufs)
{
    return std::isfinite(lufs) && lufs >= MinLoudness && lufs <= MaxLoudness;
}

TRecordChoices TRecordChoices::Read(const TKorvandIni& ini)
{
    TRecordChoices choices;
    const int leadIn = ini.ReadInteger(Section(), LeadInKey(), DefaultLeadInSeconds);
    if (LeadInFits(leadIn))
        choices.LeadInSeconds = leadIn;
    bool ok = false;
    const double lufs = ini.ReadString(Section(), LoudnessKey(), QString()).trimmed().toDouble(&ok);
    if (ok && LoudnessFits(lufs))
        choices.Loudness = lufs;
    choices.OutputDevice = ini.ReadString(Section(), OutputDeviceKey(), QString()).toUtf8();
    return choices;
}

bool TRecordChoices::Write(TKorvandIni& ini) const
{
    // A tenth of a LU is finer than anyone hears; 'g' keeps "-18" as it is typed.
    const QString lufs = QString::number(std::round(Loudness * 10) / 10, 'g', 4);
    // The chain stops at the first write that fails, and the values after it are not attempted.
    return ini.WriteInteger(Section(), LeadInKey(), LeadInSeconds)
        && ini.WriteString(Section(), LoudnessKey(), lufs)
        && ini.WriteString(Section(), OutputDeviceKey(), QString::fromUtf8(OutputDevice));
}
