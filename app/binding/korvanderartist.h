// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "korvanderrecord.h"

#include <memory>

class TKorvanderArtist : public TKorvanderRecord {
public:
    // Looks up the artist exports on first use; EMissingMethod when one is missing.
    TKorvanderArtist(TKorvanderDB* db, quint32 handle);

    // Finds (without regard to case) or adds the artist and raises deRecordsAdded.
    // Exception "Unable to add artist" when the library refuses it.
    static std::unique_ptr<TKorvanderArtist> CreateNew(TKorvanderDB* db, const QString& name);

    QString GetTitle() const override;
    TOwnerList<TKorvanderAlbum> GetAlbums() const override;
    TOwnerList<TKorvanderSong> GetSongs() const override;
};
