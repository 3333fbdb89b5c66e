#pragma once

#include "tracklist.h"

#include <QString>
#include <QStringList>

// What an audio file's tags and stream say. Seconds is the real length, remainder dropped.
struct TAudioFileInfo {
    QString Path;
    QString Title;
    QString Artist;
    QString Album;
    QString AlbumArtist;
    int Track = 0; // 0: no track number
    int Seconds = 0;
};

// Reads tags and length through TagLib (FLAC, MP3, Ogg Vorbis, Opus, WAV, AIFF, MP4/M4A and
// whatever else it knows). False when the file is not an audio file TagLib can read.
bool ReadAudioFile(const QString& path, TAudioFileInfo& info);

// The file names an audio file may have.
QStringList AudioFileSuffixes();

// The result of reading a set of files: the album they make, and the files that could not
// be read (with their paths).
struct TAudioFilesRead {
    TTrackList List;
    QStringList Unreadable;
};

// A cue sheet's album: its TITLE and PERFORMER lines and one track per TRACK, each as long
// as its data (whole seconds, remainder dropped). False when the sheet cannot be read.
bool ReadCueSheetTracks(const QString& path, TTrackList& list);

// Cue sheets first, each with its tracks (the audio files a sheet names are not read again
// as songs of their own); then files as named, and the audio files within folders (and their subfolders), as one album:
// in track order (track number tag, then file name; files without a number after those with
// one), titles from the tags or else the file names, the album title from the tags, the
// album artist from the album artist tag or else the artist all files share.
TAudioFilesRead ReadAudioFiles(const QStringList& paths);
