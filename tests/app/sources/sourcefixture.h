// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small databases for the source index tests: albums built as the album editor stores them.
#include "audiosource.h"
#include "korvanderalbum.h"
#include "korvanderartist.h"
#include "korvanderdb.h"
#include "korvandersong.h"

#include <QFile>
#include <QStringList>

#include <memory>

// Adds an album by one artist with songs of 100, 101, ... seconds; returns its handle.
inline quint32 AddAlbum(TKorvanderDB* db, const QString& title, const QString& artist, const QStringList& songs)
{
    auto album = TKorvanderAlbum::CreateNew(db, title, QString(), QString(), 1, 0, 0);
    const auto by = TKorvanderArtist::CreateNew(db, artist);
    album->BeginAddSong();
    for (int i = 0; i < songs.size(); ++i)
        album->AddSong(songs.at(i), qint16(100 + i), by.get(), qint16(i + 1));
    album->FinishAddSong();
    db->ResequenceArtists();
    db->ResequenceAlbums();
    db->ResequenceSongs();
    return album->Handle();
}

// The handles of the songs of that title, in the database's album order.
inline QList<quint32> SongsTitled(TKorvanderDB* db, const QString& title)
{
    QList<quint32> found;
    for (const TKorvanderAlbum* album : db->GetAllAlbums())
        for (const TKorvanderSong* song : album->GetSongs())
            if (song->GetTitle() == title)
                found.append(song->Handle());
    return found;
}

inline quint32 SongTitled(TKorvanderDB* db, const QString& title)
{
    const QList<quint32> all = SongsTitled(db, title);
    return all.size() == 1 ? all.first() : 0;
}

inline QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline TAudioSource FileSource(const QString& path, qint64 start = 0, qint64 end = -1)
{
    return TAudioSource{path, start, end};
}
