// SPDX-License-Identifier: GPL-3.0-or-later
#include "sideplanbuilder.h"

#include "korvanderalbum.h"
#include "korvanderartist.h"
#include "korvandersong.h"
#include "songarrangement.h"

#include <algorithm>

TSidePlanBuilder::TSidePlanBuilder(TSourceQuestion sources, TLoudnessCache* cache)
    : FSources(std::move(sources))
    , FCache(cache)
{
}

TAudioSource TSidePlanBuilder::SourceOf(const TKorvanderSong& song) const
{
    return FSources ? FSources(song) : TAudioSource();
}

TSidePlan TSidePlanBuilder::Build(
    int side, const QList<TKorvanderSong*>& songs, int pauseSeconds, int capacitySeconds) const
{
    // A null arrangement means that songs keep their own time and that no tape source stands in
    // for a missing one.
    return Build(side, songs, pauseSeconds, capacitySeconds, nullptr);
}

TSidePlan TSidePlanBuilder::Build(const TSongArrangement& arrangement, int side) const
{
    // Any number but 2 is taken as side 1, and the plan's Side says which one was used: asking for
    // 3 gives a plan for side 1.
    const TSongArrangement::TSide which = side == 2 ? TSongArrangement::Side2 : TSongArrangement::Side1;
    return Build(which == TSongArrangement::Side2 ? 2 : 1, arrangement.SongsOnSide(which),
        arrangement.PerSongDelta(), arrangement.TapeLength() / 2, &arrangement);
}

TSidePlan TSidePlanBuilder::Build(int side, const QList<TKorvanderSong*>& songs, int pauseSeconds,
    int capacitySeconds, const TSongArrangement* arrangement) const
{
    TSidePlan plan;
    plan.Side = side;
    plan.PauseSeconds = std::max(pauseSeconds, 0);
    plan.SideCapacitySeconds = std::max(capacitySeconds, 0);
    for (const TKorvanderSong* song : songs) {
        // A null entry is dropped, so an index into the plan's Songs need not match the index in
        // the list passed in.
        if (!song)
            continue;
        TSideSong s;
        s.Title = song->GetTitle();
        // The artist comes as an object owned here and may be null, which leaves the name empty.
        if (const std::unique_ptr<TKorvanderArtist> artist = song->GetArtist())
            s.Artist = artist->GetTitle();
        const TOwnerList<TKorvanderAlbum> albums = song->GetAlbums();
        // Only the first album is named, even when the song is on several.
        if (albums.Count() > 0)
            s.Album = albums[0]->GetTitle();
        // A song of a tape that is not in the music file keeps the time the tape gave it.
        s.PlannedSeconds = std::max<int>(arrangement ? TSongArrangement::TimeOf(song) : song->GetTime(), 0);
        // May still be empty after both tries; the song stays in the plan all the same, and
        // whoever uses the plan decides whether that is an error or silence.
        s.Source = SourceOf(*song);
        // What the program knows of a song comes first; the tape's own source stands in.
        if (s.Source.IsEmpty() && arrangement)
            s.Source = arrangement->TapeSource(song);
        plan.Songs.append(s);
    }
    return plan;
}
