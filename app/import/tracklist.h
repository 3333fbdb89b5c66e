#pragma once

#include <QString>
#include <QVector>

// One track as a source knows it. An empty title or artist means the source does not
// know it; an artist is empty also where it is the album's own.
struct TTrack {
    QString Title;
    QString Artist;
    int Seconds = 0;
};

// What a disc, a cue sheet or a set of audio files says about an album, in track order.
// Every source (the CD's table of contents, CD-Text, tags, cue sheets) fills this one type
// and the songs grid is filled from it by one rule.
struct TTrackList {
    QString AlbumTitle;
    QString AlbumArtist;
    QVector<TTrack> Tracks;

    // Titles and artists are held to what the database stores: 49 Windows-1252 characters.
    static constexpr int FieldLength = 49;
    static QString FitText(const QString& text);
    // Fits every text and empties the track artists that equal the album artist.
    void Normalize();
};
