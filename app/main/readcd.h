#pragma once

#include "tracklist.h"

class QWidget;
class TCDPlayer;
class TKorvanderFieldCtrl;
class TSongsGrid;

// The disc the player has ready as a track list, with its CD-Text (no tracks when none is
// ready).
TTrackList CDTrackList(const TCDPlayer& player);

// Read Times from CD: while an album is edited, reads the disc's table of contents again
// and writes the track lengths of the disc in the drive into the songs grid (a track number as the title of an untitled row) and
// empties the rows after the last track. Any failure on the way, a disc with more tracks
// than the grid has rows among them, is reported with a warning; the rows written so far
// stay. Does nothing when no disc is ready or nothing is edited.
// A disc with CD-Text also names the songs (and their artists where they are not the
// album's) and fills the album title and artist fields that are empty.
void ReadCD(TCDPlayer& player, TSongsGrid& grid, bool editing, QWidget* parent,
            TKorvanderFieldCtrl* albumTitle = nullptr, TKorvanderFieldCtrl* albumArtist = nullptr);
