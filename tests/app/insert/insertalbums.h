// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The albums the insert's tests put on tapes, made from short tables.
#include "korvanderalbum.h"
#include "korvanderartist.h"
#include "korvanderdb.h"

#include <QString>

#include <initializer_list>
#include <memory>

namespace InsertAlbums {

struct TSongTime {
    const char* Title;
    int Seconds;
};

// An album of the artist with these songs, tracks 1, 2, ... in the table's order.
inline std::unique_ptr<TKorvanderAlbum> Make(TKorvanderDB* db, TKorvanderArtist* artist, const QString& title,
                                             std::initializer_list<TSongTime> songs)
{
    auto album = TKorvanderAlbum::CreateNew(db, title, QString(), QString(), 0, 0, 0);
    album->BeginAddSong();
    qint16 track = 0;
    for (const TSongTime& s : songs)
        album->AddSong(QString::fromUtf8(s.Title), qint16(s.Seconds), artist, ++track);
    album->FinishAddSong();
    return album;
}

// An album of count songs of the same length, titled pattern with the track for %1.
inline std::unique_ptr<TKorvanderAlbum> MakeEven(TKorvanderDB* db, TKorvanderArtist* artist, const QString& title,
                                                 const QString& pattern, int count, int seconds)
{
    auto album = TKorvanderAlbum::CreateNew(db, title, QString(), QString(), 0, 0, 0);
    album->BeginAddSong();
    for (int i = 1; i <= count; ++i)
        album->AddSong(pattern.arg(i), qint16(seconds), artist, qint16(i));
    album->FinishAddSong();
    return album;
}

// "Blue": All I Want 3:34, California 3:51, River 4:04.
inline std::unique_ptr<TKorvanderAlbum> Blue(TKorvanderDB* db, TKorvanderArtist* artist)
{
    return Make(db, artist, QStringLiteral("Blue"), {{"All I Want", 214}, {"California", 231}, {"River", 244}});
}

// "Mix": A 1:40, B 5:00, C 0:50.
inline std::unique_ptr<TKorvanderAlbum> Mix(TKorvanderDB* db, TKorvanderArtist* artist)
{
    return Make(db, artist, QStringLiteral("Mix"), {{"A", 100}, {"B", 300}, {"C", 50}});
}

} // namespace InsertAlbums
