// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ownerlist.h"

#include <QString>
#include <QtGlobal>

class TKorvanderDB;
class TKorvanderAlbum;
class TKorvanderSong;

// One record of the library: the database component it came from and the library's
// handle. Every property is fetched from the library when asked for. Two objects with
// equal handles stand for the same record; destroying an object never touches the record.
class TKorvanderRecord {
public:
    TKorvanderRecord(TKorvanderDB* db, quint32 handle);
    virtual ~TKorvanderRecord();
    TKorvanderRecord(const TKorvanderRecord&) = delete;
    TKorvanderRecord& operator=(const TKorvanderRecord&) = delete;

    TKorvanderDB* DB() const { return FDB; }
    // 0 means no record.
    quint32 Handle() const { return FHandle; }

    // Album title, artist name or song title.
    virtual QString GetTitle() const = 0;
    // The albums and songs this record stands for, in new lists the caller owns.
    virtual TOwnerList<TKorvanderAlbum> GetAlbums() const = 0;
    virtual TOwnerList<TKorvanderSong> GetSongs() const = 0;

protected:
    void SetHandle(quint32 handle) { FHandle = handle; }

private:
    TKorvanderDB* FDB;
    quint32 FHandle;
};
