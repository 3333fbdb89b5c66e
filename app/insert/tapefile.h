#pragma once

#include "insertdocument.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class TKorvanderDB;

// One song of a tape, named so that it is found again in a music file that has been saved,
// reloaded or merged since: by its album and its place there, not by a record handle.
struct TTapeSong {
    QString Album;
    QString AlbumArtist;
    QString Title;
    int Track = 0; // 1 for the album's first song
    qint16 Time = 0;

    bool operator==(const TTapeSong&) const = default;
};

// Everything a tape file holds (the format is described in tapefile.md).
struct TTape {
    QList<TTapeSong> Songs; // side 1, side 2, then the excess songs, in tape order
    std::array<TInsertDocument::TFlapText, 2> Flaps;
    std::array<QFont, 2> SideFonts;
    InsertArrangement Layout = InsertArrangement::iaHCassetteUp;
    qint16 TapeLength = 5400;
    qint16 PerSongDelta = 0;
    TBackgroundSelection BackgroundSelection = TBackgroundSelection::NoPicture;
    QString BackgroundFile;
    TPictureLayout BackgroundLayout = TPictureLayout::Center;
    // Side totals in the sides' headings; unset for a tape written before it was kept, which
    // then leaves the insert's choice as it is.
    std::optional<bool> PrintSideTotals;

    bool operator==(const TTape&) const = default;
};

namespace TapeFile {
constexpr int Version = 1;
// Tape files are small; anything larger is not one.
constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

QByteArray Write(const TTape& tape);
// False with the reason (naming the line) when the text is not a tape this version reads.
bool Read(const QByteArray& text, TTape* tape, QString* error);

// Writes through a temporary file, so that a failed save leaves the old tape whole.
bool Save(const QString& path, const TTape& tape, QString* error);
bool Load(const QString& path, TTape* tape, QString* error);

// The tape a document holds.
TTape FromDocument(const TInsertDocument& document);
// Puts the tape into the document, its songs looked up in db (which may be null: then no
// song is found); returns the songs that were not found, as "title (album)". A picture file
// that cannot be loaded leaves no background, with the reason in backgroundError.
QStringList ApplyToDocument(const TTape& tape, TInsertDocument& document, TKorvanderDB* db,
                            QString* backgroundError = nullptr);
} // namespace TapeFile
