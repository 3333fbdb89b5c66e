// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "korvandersong.h"
#include "tapesong.h"

// A song of a tape that the music database does not hold. It keeps its place on the tape, is
// shown by the tape's title and counts with the tape's time (TSongArrangement::TimeOf), and is
// written back as the tape named it. It has no record (no database, handle 0), so nothing
// asked of it reaches the library: its GetTime is 0 and marking it changes nothing.
class TMissingSong : public TKorvanderSong {
public:
    // why: the reason it was not found, for the user.
    TMissingSong(const TTapeSong& song, const QString& why);

    QString GetTitle() const override;
    // A list holding a copy of it, so that a dropped placeholder is added as another.
    TOwnerList<TKorvanderSong> GetSongs() const override;

    const TTapeSong& TapeSong() const { return FSong; }
    const QString& Reason() const { return FReason; }

    // The placeholder an entry is, nullptr for a song of the database.
    static const TMissingSong* Of(const TKorvanderRecord* entry);

private:
    TTapeSong FSong;
    QString FReason;
};
