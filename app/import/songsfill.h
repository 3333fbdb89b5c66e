#pragma once

#include "tracklist.h"

class TKorvanderFieldCtrl;
class TSongsGrid;

// How a track list meets what the grid already holds.
enum class TSongsFill {
    // Read Times from CD: a row keeps its title unless the source names the track (an untitled
    // row gets the track number) and keeps its artist unless the source names one.
    Merge,
    // The rows become the source's tracks: titles, artists and times as the source gives them
    // (an untitled track gets the track number).
    Replace,
};

// Writes one song row per track and empties every row after the last track. Throws
// ERangeError when the grid has fewer song rows than the list has tracks; the rows written
// before stay.
void FillSongsGrid(const TTrackList& list, TSongsGrid& grid, TSongsFill how);

// Puts the list's album title and artist into the two field controls where they are empty.
void FillAlbumFields(const TTrackList& list, TKorvanderFieldCtrl* title, TKorvanderFieldCtrl* artist);
