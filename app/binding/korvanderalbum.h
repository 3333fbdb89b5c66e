// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "korvanderrecord.h"

#include <memory>

class TKorvanderArtist;

class TKorvanderAlbum : public TKorvanderRecord {
public:
    // Looks up the album exports on first use; EMissingMethod when one is missing.
    TKorvanderAlbum(TKorvanderDB* db, quint32 handle);
    ~TKorvanderAlbum() override;

    // Adds an album to the library (values passed through unchanged: choices are item
    // index + 1, 0 = none) and raises deRecordsAdded. Exception "Unable to add album"
    // when the library refuses it.
    static std::unique_ptr<TKorvanderAlbum> CreateNew(TKorvanderDB* db, const QString& title,
                                                      const QString& userText1, const QString& userText2,
                                                      qint16 media, qint16 userChoice1, qint16 userChoice2);

    QString GetTitle() const override;
    // One new album object for the same record.
    TOwnerList<TKorvanderAlbum> GetAlbums() const override;
    // Every song of the album in track order.
    TOwnerList<TKorvanderSong> GetSongs() const override;

    // Album field numbers: 0 title, 1 artist, 2 media, then the user fields in use.
    // The text of a text field; a choice field's value comes from GetFieldItemIndex.
    QString GetFieldText(qint16 field) const;
    // The chosen item's index, -1 when none is chosen.
    qint16 GetFieldItemIndex(qint16 field) const;

    // Songs are added as one run: BeginAddSong, AddSong per song in track order,
    // FinishAddSong (which files the run and raises deRecordsAdded).
    void BeginAddSong() const;
    std::unique_ptr<TKorvanderSong> AddSong(const QString& title, qint16 time, const TKorvanderArtist* artist,
                                            qint16 track) const;
    void FinishAddSong() const;
};
