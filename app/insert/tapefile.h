// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "insertdocument.h"
#include "tapesong.h"
#include "tapesongfinder.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class TKorvanderDB;
class TKorvanderSong;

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
// The newest version this reader knows; a tape is written as version 1 while none of its
// songs has a source, so that earlier readers still open it.
constexpr int Version = 2;
constexpr int SourcesVersion = 2;
// Tape files are small; anything larger is not one.
constexpr qint64 MaxFileSize = 16 * 1024 * 1024;
// A font's size on a tape, in points or pixels, is from 1 to this.
constexpr int MaxFontSize = 512;

// Where a song of the database has its sound; an empty source when that is not known.
using TSourceLookup = std::function<TAudioSource(const TKorvanderSong&)>;

// The version the tape is written as.
int VersionOf(const TTape& tape);
QByteArray Write(const TTape& tape);
// False with the reason (naming the line, and there the key) when the text is not a tape
// this version reads; the tape is then left as it was.
bool Read(const QByteArray& text, TTape* tape, QString* error);

// Writes through a temporary file, so that a failed save leaves the old tape whole.
bool Save(const QString& path, const TTape& tape, QString* error);
bool Load(const QString& path, TTape* tape, QString* error);

// The tape a document holds. Each song's source is lookup's answer, or, when it has none, the
// source the tape gave the song when it was opened; a song the database did not hold is the
// tape's song as it was read.
TTape FromDocument(const TInsertDocument& document, const TSourceLookup& lookup = {});
// Puts the tape into the document, its songs looked up in db (which may be null: then no
// song is found). A song that is not found stays on the tape as a TMissingSong. Returns how
// each song was found, in the tape's order. A picture file that cannot be loaded leaves no
// background, with the reason in backgroundError.
QList<TTapeSongMatch> ApplyToDocument(const TTape& tape, TInsertDocument& document, TKorvanderDB* db,
                                      QString* backgroundError = nullptr);
} // namespace TapeFile
