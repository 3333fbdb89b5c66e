// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tracklist.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class TCueSheet;

// What an audio file's tags and decoded audio say.
struct TAudioFileInfo {
    QString Path;
    QString Title;
    QString Artist;
    QString Album;
    QString AlbumArtist;
    int Disc = 0;  // 0: no disc number
    int Track = 0; // 0: no track number
    qint64 Milliseconds = 0; // the decoded audio's length
    int Seconds = 0;         // that length to the nearest second, at least 1
};

// The longest song a song time holds (16-bit seconds, 546:07).
inline constexpr int MaxSongSeconds = 32767;

// A song's whole seconds for a length in CD frames (75 a second), as a cue sheet counts: the
// nearest second (half a second up), and never 0 for anything that plays.
int SongSecondsOfFrames(qint64 cdFrames);

// Makes TagLib read RIFF INFO and ID3v1 texts as UTF-8 where they are valid UTF-8, otherwise
// as Windows-1252. Its handlers are process-wide: ReadAudioFile sets them at its first call,
// and a reader on another thread sets them on the window's thread first.
void InstallTagTextHandlers();

// Reads the tags through TagLib (RIFF INFO and ID3v1 texts as UTF-8 where they are valid
// UTF-8, otherwise as Windows-1252) and the length from the decoded audio (TAudioDecoder).
// False, with the reason in *error, when the file's audio cannot be decoded; a file whose
// tags cannot be read is still read, its title from its name. Safe on any thread.
bool ReadAudioFile(const QString& path, TAudioFileInfo& info, QString* error = nullptr,
                   const std::atomic_bool* cancel = nullptr);

// The file names an audio file may have.
QStringList AudioFileSuffixes();

// The result of reading a set of files: the album they make, the files that could not be
// read, and the files (or cue sheet tracks) too long for a song time, all named as given.
struct TAudioFilesRead {
    TTrackList List;
    QStringList Unreadable;
    QStringList TooLong;
    bool Cancelled = false;
};

// How a long read reports and is stopped.
struct TReadProgress {
    // Files and cue sheets read so far, of those found; called on the reading thread.
    std::function<void(int done, int found)> Report;
    // Set from any thread to end the reading at the next file (or inside a long one).
    const std::atomic_bool* Cancel = nullptr;
};

// Where a track of a loaded cue sheet (1-based) has its sound: the stretch of the audio file
// that holds it, or, for a sheet of bare CD sectors (.bin), the stretch of the disc that the
// sheet is, counted from the start of its first track. Empty for a data track.
TAudioSource CueTrackSource(const TCueSheet& sheet, const QString& sheetPath, int track);

// A cue sheet's album: its TITLE and PERFORMER lines and one track per TRACK, each as long
// as its data, to the nearest second, with its source (CueTrackSource). Tracks longer than a song time holds are left out and
// named in *tooLong. False when the sheet cannot be read.
bool ReadCueSheetTracks(const QString& path, TTrackList& list, QStringList* tooLong = nullptr);

// Cue sheets first, each with its tracks (the audio files a sheet names are not read again
// as songs of their own); then files as named, and the audio files within folders (and their
// subfolders), as one album. Each file is read once, however often and by whatever path it
// was named. Rows go in disc order (no disc number counts as the first disc), then track
// order (files without a number after those with one), then by folder and file name in the
// user's collation with numbers in numeric order. Titles come from the tags or else the file
// names, the album title from the tags, the album artist from the album artist tag or else
// the artist all files share. Every track has its source: the file, or its stretch of the file
// a cue sheet names (CueTrackSource). Runs on any thread; a cancelled read returns Cancelled and no
// tracks.
TAudioFilesRead ReadAudioFiles(const QStringList& paths, const TReadProgress& progress = {});
