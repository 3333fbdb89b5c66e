// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class TKorvandIni;

// What the user chose for recording a side, kept in "Korvand.ini" [RecordSide]. A stored
// value that is no number, or is out of its range, gives the default.
struct TRecordChoices {
    int LeadInSeconds = 0;
    double Loudness = 0;
    QByteArray OutputDevice; // empty: the system's default output

    TRecordChoices();

    static TRecordChoices Read(const TKorvandIni& ini);
    // False when the settings file cannot be written.
    bool Write(TKorvandIni& ini) const;

    static bool LeadInFits(int seconds);
    static bool LoudnessFits(double lufs);
};
