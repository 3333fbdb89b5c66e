// SPDX-License-Identifier: GPL-3.0-or-later
#include "missingsong.h"

// Stands in for a tape song that has no record: the tape's data and the reason are kept, and
// GetSongs hands out a new copy, not itself.
TMissingSong::TMissingSong(const TTapeSong& song, const QString& why)
    : TKorvanderSong(nullptr, 0)
    , FSong(song)
    , FReason(why)
{
}

QString TMissingSong::GetTitle() const
{
    return FSong.Title;
}

TOwnerList<TKorvanderSong> TMissingSong::GetSongs() const
{
    TOwnerList<TKorvanderSong> list(1);
    list.Add(new TMissingSong(FSong, FReason));
    return list;
}

const TMissingSong* TMissingSong::Of(const TKorvanderRecord* entry)
{
    return dynamic_cast<const TMissingSong*>(entry);
}
