// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "korvanderrecord.h"

#include <memory>

class TKorvanderArtist;

class TKorvanderSong : public TKorvanderRecord {
public:
    // Looks up the song exports on first use; EMissingMethod when one is missing.
    TKorvanderSong(TKorvanderDB* db, quint32 handle);

    QString GetTitle() const override;
    // Seconds; 0 when no time was entered.
    qint16 GetTime() const;
    // A list holding the song's album.
    TOwnerList<TKorvanderAlbum> GetAlbums() const override;
    // A list holding one new object for this song.
    TOwnerList<TKorvanderSong> GetSongs() const override;
    // The song's artist; the caller owns it.
    std::unique_ptr<TKorvanderArtist> GetArtist() const;
    bool GetUsedOnTape() const;
    // Raises deSongMarkChanged, also when the mark does not change.
    void SetUsedOnTape(bool used) const;
};
