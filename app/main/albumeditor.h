// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audiosource.h"
#include "sourceindex.h"
#include "ownerquery.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;
class TKorvanderAlbum;
class TKorvanderDB;
class TKorvanderDBEventInfo;
class TKorvanderFieldCtrl;
class TNotifyLink;
class TSongsGrid;

// The menu items and buttons whose enabling follows the editing state. Each entry is a
// QAction or a QWidget (a button); entries may be null.
struct TAlbumEditorCommands {
    QList<QObject*> NewAlbum;
    QList<QObject*> EditAlbum;
    QList<QObject*> DeleteAlbum;
    QList<QObject*> SaveChanges;
    QList<QObject*> CancelEditing;
    QList<QObject*> InsertSong;
    QList<QObject*> DeleteSong;
    QList<QObject*> ReadTimes;
    QList<QObject*> ReadFiles;
    QList<QObject*> UndoDelete;
};

// What Undo Delete Album needs to bring an album back whole: the values as the library
// takes them (choices as item index + 1, 0 = none) and every song in track order.
struct TDeletedAlbum {
    struct Song {
        QString Title;
        QString Artist;
        qint16 Time = 0;
        bool OnTape = false;
        TAudioSource Source;
    };
    QString Title;
    QString UserText[2];
    qint16 Media = 0;
    qint16 UserChoice[2] = {0, 0};
    QList<Song> Songs;
};

// What an album editor reads from the album area: the field controls 0 to 6 and the
// songs grid. Kept so that a failed store can put every entry back.
struct TAlbumEntries {
    struct Field {
        bool Shown = false;
        bool IsChoice = false;
        QString Text;
        int ItemIndex = -1;
    };
    struct Song {
        QString Title;
        QString Artist;
        int Time = 0;
        bool OnTape = false;
        TAudioSource Source;
    };
    QList<Field> Fields;
    QList<Song> Songs; // every song row, empty ones included
};

// Album editing in the main window's album area: New, Edit, Insert and Delete Song, Save
// Changes with its checks, Cancel and Delete Album, and the enabling of those commands.
// The main window owns it and wires its menu items and buttons to the handlers.
class TAlbumEditor : public QObject {
    Q_OBJECT
public:
    // fields: the seven field controls by field number (0 title, 1 artist, 2 media, 3-6 user
    // fields); dialogParent parents the message boxes.
    TAlbumEditor(TKorvanderDB* db, const QList<TKorvanderFieldCtrl*>& fields, TSongsGrid* grid,
                 QWidget* dialogParent, QObject* owner = nullptr);
    ~TAlbumEditor() override;

    void SetCommands(const TAlbumEditorCommands& commands);
    // Where the stored songs' sources go (the songs grid's rows hold them while editing).
    void SetSourceIndex(TSourceIndex* sources) { FSources = sources; }

    // Asked before Edit and Delete Album: does the cassette insert hold songs of the album.
    // Answered by owner while it lives; unset, the insert counts as holding nothing.
    void SetInsertHasMusic(const QObject* owner, std::function<bool(const TKorvanderAlbum* album)> hasMusic);
    // Whether the CD player reports a disc ready, as its CDReadyChanged tells (Read Times
    // from CD is enabled by it); false at first.
    void SetDiscReady(bool ready);
    bool DiscReady() const { return FDiscReady; }

    void NewAlbum();
    void EditAlbum();
    // True when the album was stored.
    bool SaveChangesClick();
    void CancelEditing();
    void InsertSongClick();
    void DeleteSongClick();
    void DeleteAlbumMenuClick();
    // Brings back the album deleted last, as long as the database has not changed since.
    void UndoDeleteAlbum();
    bool CanUndoDelete() const { return FDeleted != nullptr; }

    // Recomputes which commands are enabled (also on every deEditingChanged).
    void UpdateCommands();

    // Checks the entries as Save Changes does (after trimming); reports the first problem
    // and focuses its field or cell.
    bool CheckEntries();
    // The album that was shown when editing began (a copy the editor owns), or nullptr.
    TKorvanderAlbum* SavedAlbum() const { return FSavedAlbum.get(); }

    TAlbumEntries ReadEntries() const;
    void WriteEntries(const TAlbumEntries& entries);

Q_SIGNALS:
    // The user agreed that the songs of album leave the cassette insert before it is edited
    // or deleted; the owner takes them off the insert before this returns.
    void InsertRemovalConfirmed(const TKorvanderAlbum* album);
    // Save Changes stored the album (shown now as the current album); the window selects it
    // in its lists.
    void AlbumStored(quint32 handle);

protected:
    // Stores one song of the album being saved (artist found or added by name).
    virtual void StoreSong(const TKorvanderAlbum& album, const TAlbumEntries::Song& song, const QString& albumArtist,
                           int track);

private:
    bool ConfirmInsertRemoval();
    void SetSavedAlbum(TKorvanderAlbum* album);
    // Returns the new album's handle.
    quint32 StoreAlbum(const TAlbumEntries& entries);
    void HandleEvent(TKorvanderDBEventInfo* info);
    void FocusTitle();
    void ShowError(const QString& text);
    bool SongRowActive() const;
    TDeletedAlbum KeepForUndo(const TKorvanderAlbum& album) const;

    TKorvanderDB* FDB;
    QList<QPointer<TKorvanderFieldCtrl>> FFields;
    QPointer<TSongsGrid> FGrid;
    QPointer<QWidget> FDialogParent;
    TNotifyLink* FLink;
    QPointer<TSourceIndex> FSources;
    TAlbumEditorCommands FCommands;
    std::unique_ptr<TKorvanderAlbum> FSavedAlbum;
    // The album that Cancel put back on display; kept while the component may point at it.
    std::unique_ptr<TKorvanderAlbum> FShownAlbum;
    std::unique_ptr<TDeletedAlbum> FDeleted;
    // Set while this editor's own delete or undo changes the database.
    bool FUndoChange = false;
    bool FStoring = false;
    bool FDiscReady = false;
    TOwnerQuery<bool(const TKorvanderAlbum*)> FInsertHasMusic{false};
};
