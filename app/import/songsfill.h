// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tracklist.h"

class QWidget;
class TKorvanderFieldCtrl;
class TSongsGrid;

// Brings a track list into the edited album without overwriting what the user typed:
// - the album title and artist fields (either may be null) get the list's where empty;
// - song row i gets track i's title where the row's title is empty or just its number (what
//   a disc without texts leaves), and the track number where neither has a title;
// - its artist where the row has none, except the album's own: the artist the list gives
//   its album, while the album artist field holds just that;
// - its time, always, and the track's source where it has one;
// - the rows after the last track are emptied, sources and all.
// Texts go in as the database stores them (TTrackList::FitText); those written otherwise
// than the source spelled them are named in one message to parent. Throws ERangeError when
// the grid has fewer song rows than the list has tracks; the rows written before stay.
void FillAlbum(const TTrackList& list, TSongsGrid& grid, TKorvanderFieldCtrl* title, TKorvanderFieldCtrl* artist,
               QWidget* parent);
