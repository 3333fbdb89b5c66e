// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sideplan.h"

#include <QList>

#include <functional>

class TKorvanderSong;
class TSongArrangement;

// Makes the plan of a side from the insert's songs. Where a song's sound is comes from the
// source question, which the program hands in (the audio-source index, a tape's own sources);
// a question that is not given, or answers an empty source, leaves the song without sound.
// The loudness cache goes with the builder to whatever prepares the plan; it may be null.
class TSidePlanBuilder {
public:
    using TSourceQuestion = std::function<TAudioSource(const TKorvanderSong&)>;

    TSidePlanBuilder() = default;
    TSidePlanBuilder(TSourceQuestion sources, TLoudnessCache* cache);

    TLoudnessCache* Cache() const { return FCache; }
    TAudioSource SourceOf(const TKorvanderSong& song) const;

    // The songs in tape order, with the seconds between songs (the insert's extra seconds per
    // song; none when they are less than 0) and what the side holds (0 when unknown). The
    // lead-in and the loudness are the caller's to set.
    TSidePlan Build(
        int side, const QList<TKorvanderSong*>& songs, int pauseSeconds, int capacitySeconds) const;
    // Side 1 or 2 of the arrangement as its last redistribution left it; a side of half the
    // tape's length. A song without a source from the question takes the one its tape gave
    // it, and a song of the tape that the music file lacks the time the tape gave it.
    TSidePlan Build(const TSongArrangement& arrangement, int side) const;

private:
    TSidePlan Build(int side, const QList<TKorvanderSong*>& songs, int pauseSeconds, int capacitySeconds,
        const TSongArrangement* arrangement) const;

    TSourceQuestion FSources;
    TLoudnessCache* FCache = nullptr;
};
