// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audiosource.h"

#include <QList>
#include <QString>

#include <optional>

// One song of a side as it is to be recorded.
struct TSideSong {
    QString Title;
    QString Artist;
    QString Album;
    int PlannedSeconds = 0;
    TAudioSource Source; // an empty Source: no sound known
};

// A song's EBU R128 integrated loudness and its highest sample.
struct TLoudness {
    double IntegratedLufs = 0;
    double SamplePeak = 0; // linear, 1.0 = full scale
};

// The lead-in that playing to a deck starts with: about the time a cassette's leader takes
// to pass the heads. A side file starts at once unless asked otherwise.
inline constexpr int DeckLeadInSeconds = 5;

// What goes on one side of a tape: an optional lead-in of silence while the tape's leader
// passes, the songs, and PauseSeconds of silence between songs (none after the last; none
// at all when it is 0 or less). Every song is brought to TargetLufs, with less gain where its
// peak would pass PeakCeilingDbfs. SideCapacitySeconds is what the side holds, 0 when unknown.
struct TSidePlan {
    int Side = 1;
    QList<TSideSong> Songs;
    int LeadInSeconds = 0;
    int PauseSeconds = 0;
    double TargetLufs = -18.0;
    double PeakCeilingDbfs = -1.0;
    int SideCapacitySeconds = 0;

    // The pauses between the songs, as planned: as many as there are songs after the first.
    qint64 PausesSeconds() const;
    // What lands on the tape as planned: the songs' planned times and the pauses (the lead-in
    // plays while the leader passes, which holds no sound).
    qint64 TapeSeconds() const;
    // The whole stream as planned: the lead-in and TapeSeconds.
    qint64 PlannedSeconds() const;
};

// Measurements kept from one recording to the next, so that a song is measured once. The
// source index implements it, keyed by the source and its file's size and modification time.
// Called on the thread that prepares the stream.
class TLoudnessCache {
public:
    virtual ~TLoudnessCache() = default;
    virtual std::optional<TLoudness> Find(const TAudioSource&) = 0;
    virtual void Store(const TAudioSource&, const TLoudness&) = 0;
};
