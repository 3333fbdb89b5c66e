// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tracklist.h"

class QWidget;
class TCDAudioDevice;
class TCDPlayer;
class TKorvanderFieldCtrl;
class TSongsGrid;

// Where each track of the device's disc has its sound when the disc is an image file: the
// image and the track's stretch of it, counted from the start of the first track (a cue sheet
// of audio files: the stretch of the track's own file). Empty sources for a drive and for
// data tracks; one per track.
QVector<TAudioSource> DiscImageSources(const TCDAudioDevice& device);

// The disc the player has ready as a track list, with its CD-Text and, for an image, its
// sources (no tracks when none is ready).
TTrackList CDTrackList(const TCDPlayer& player);

// Read Times from CD: while an album is edited, reads the disc's table of contents again,
// writes the length of each of its tracks into the songs grid and empties the rows after the
// last track. What the user typed stays: a row without a title gets the disc's CD-Text title
// or else the track number, a row without an artist the track's CD-Text artist (unless it is
// the album's), and the album title and artist fields the disc's where they are empty
// (FillAlbum). Any failure on the way, a disc with more tracks than the grid has rows among
// them, is reported with a warning; the rows written so far stay. Does nothing when no disc is
// ready or nothing is edited.
void ReadCD(TCDPlayer& player, TSongsGrid& grid, bool editing, QWidget* parent,
            TKorvanderFieldCtrl* albumTitle = nullptr, TKorvanderFieldCtrl* albumArtist = nullptr);
