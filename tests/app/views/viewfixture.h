// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A real music database for the view and editing tests, with its own settings folder,
// and a recorder of the component's notifications.
#include "korvanderdb.h"
#include "notifylink.h"
#include "testdatabase.h"

#include <QList>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>
#include <memory>

struct TSongSpec {
    QString Title;
    int Time = 0;
    QString Artist; // empty: the album's artist
};

class TViewFixture {
public:
    TViewFixture()
    {
        qputenv("KORVANDER_CONFIG_DIR", Config.path().toLocal8Bit());
        TKorvanderDB::SetLibraryPath(QString());
        DB = NewTestDatabase(QStringLiteral("KorvanderDB"));
    }
    ~TViewFixture()
    {
        if (DB)
            DB->NewDatabase();
    }

    // Adds an album of songs in track order; media is the stored value (item index + 1).
    void AddAlbum(const QString& title, const QString& artist, std::initializer_list<TSongSpec> songs,
                  qint16 media = 0)
    {
        AddAlbum(title, artist, QList<TSongSpec>(songs), media);
    }
    void AddAlbum(const QString& title, const QString& artist, const QList<TSongSpec>& songs, qint16 media = 0)
    {
        auto album = TKorvanderAlbum::CreateNew(DB.get(), title, QString(), QString(), media, 0, 0);
        album->BeginAddSong();
        qint16 track = 1;
        for (const TSongSpec& s : songs) {
            auto a = TKorvanderArtist::CreateNew(DB.get(), s.Artist.isEmpty() ? artist : s.Artist);
            album->AddSong(s.Title, static_cast<qint16>(s.Time), a.get(), track++);
        }
        album->FinishAddSong();
    }
    void Resequence()
    {
        DB->ResequenceArtists();
        DB->ResequenceAlbums();
        DB->ResequenceSongs();
    }
    // The album of that title as a new object, or nullptr.
    std::unique_ptr<TKorvanderAlbum> FindAlbum(const QString& title) const
    {
        TOwnerList<TKorvanderAlbum> all = DB->GetAllAlbums();
        for (qsizetype i = 0; i < all.Count(); ++i)
            if (all[i]->GetTitle() == title)
                return all.Take(i);
        return nullptr;
    }
    QStringList AlbumTitles() const
    {
        QStringList t;
        for (const TKorvanderAlbum* a : DB->GetAllAlbums())
            t.append(a->GetTitle());
        return t;
    }

    QTemporaryDir Config;
    std::unique_ptr<TKorvanderDB> DB;
};

// Records every event the component delivers, in order.
class TEventRecorder {
public:
    explicit TEventRecorder(TKorvanderDB* db)
    {
        Link.OnNotify = [this](TKorvanderDB*, TKorvanderDBEventInfo* info) { Events.append(info->Event); };
        Link.SetDataSource(db);
    }
    TNotifyLink Link;
    QList<TKorvanderDBEvent> Events;
};
