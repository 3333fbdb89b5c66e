// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audiosource.h"

#include <QString>
#include <QVector>

// One track as a source knows it. An empty title or artist means the source does not
// know it; an empty Source, that its sound is in no file (a disc in a drive).
struct TTrack {
    // Also as {title, artist, seconds}: a track of a disc in a drive has no source.
    TTrack(QString title = {}, QString artist = {}, int seconds = 0, TAudioSource source = {})
        : Title(std::move(title)), Artist(std::move(artist)), Seconds(seconds), Source(std::move(source))
    {
    }

    QString Title;
    QString Artist;
    int Seconds = 0;
    TAudioSource Source;
};

// What a disc, a cue sheet or a set of audio files says about an album, in track order and
// in the source's own spelling. Every source (the CD's table of contents, CD-Text, tags, cue
// sheets) fills this one type and the songs grid is filled from it by one rule (FillAlbum).
struct TTrackList {
    QString AlbumTitle;
    QString AlbumArtist;
    QVector<TTrack> Tracks;

    // Titles and artists are held to what the database stores: 49 Windows-1252 characters.
    static constexpr int FieldLength = 49;
    // The text as the database stores it: trimmed, characters outside Windows-1252 in the
    // nearest Windows-1252 letters, cut to FieldLength. changed, when given, tells whether
    // characters had to be written otherwise.
    static QString FitText(const QString& text, bool* changed = nullptr);
    // Trims every text. Every track keeps its artist, also one equal to the album artist:
    // whether it is the album's own depends on the album the list is read into.
    void Normalize();
};
