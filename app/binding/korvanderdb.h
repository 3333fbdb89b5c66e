// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "korvanderalbum.h"
#include "korvanderartist.h"
#include "korvanderdbevent.h"
#include "korvanderrecord.h"
#include "korvandersong.h"
#include "notifylink.h"
#include "ownerlist.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

struct TKorvlibEntries;

// The one database component: loads the library, wraps its functions, keeps the file
// name, the album on display and the editing flag, and tells the links (TNotifyLink)
// what has changed. Library failures are not raised: the operation returns false and
// GetErrorText() has the library's message.
class TKorvanderDB : public QObject {
    Q_OBJECT
public:
    // Loads the library and resolves its functions; EMissingMethod when the library or a
    // function is missing. The library is looked for in the program's own folder, then
    // through the system's library search, never in the current directory.
    explicit TKorvanderDB(QObject* owner = nullptr);
    ~TKorvanderDB() override;

    // Tests name another library file here (an absolute path); empty restores the
    // normal search. Affects components created afterwards.
    static void SetLibraryPath(const QString& path);
    static QString LibraryPath();
    // Where the library is looked for without such a path, in order; every one absolute:
    // the program's folder, the install's private folder, the absolute LD_LIBRARY_PATH
    // entries other than the current folder, the system's library folders.
    static QStringList LibraryCandidates();
    // The file name looked for: this platform's "KORVLIB.DLL".
    static QString LibraryFileName();

    // The file the library was loaded from (empty when the system does not say).
    QString LibraryFile() const;

    // The component's name; links match it exactly (QObject::objectName).
    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }

    // The address of a named export; EMissingMethod when the library lacks it.
    void* ResolveEntryPoint(const char* exportName) const;
    // How many exports have been looked up so far (creation and record classes).
    int ResolveCount() const { return FResolveCount; }

    // Path of the music file (at most 255 characters). Set it before LoadDB and SaveDB.
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& fileName);

    // The album on display (not owned; forgotten when that object is destroyed).
    TKorvanderAlbum* CurrentAlbum() const { return FCurrentAlbum; }
    // deAlbumChanging, assign, deAlbumChanged, then SetEditing(false).
    void SetCurrentAlbum(TKorvanderAlbum* album);
    bool Editing() const { return FEditing; }
    // Assigns and raises deEditingChanged, also when the value does not change.
    void SetEditing(bool editing);

    // While held, events are queued (each kind once, in the order of its last raising)
    // and delivered when the hold is released.
    void SetHoldNotifications(bool hold);
    bool HoldNotifications() const { return FHold; }
    // Delivers (or queues) an event to every link bound to this component's Name.
    void Notify(TKorvanderDBEvent event);

    QString GetErrorText() const;
    // Empties the database and the file name; deCleared.
    void NewDatabase();
    // Loads FileName; deLoaded on success.
    bool LoadDB();
    // Saves under FileName; deSaved on success.
    bool SaveDB();
    // deRecordsAdded on success.
    bool MergeDB(const QString& path);
    bool ExportToDBase(const QString& path);
    // Unsaved changes?
    bool GetChanged() const;

    // EInvalidCast unless album is a TKorvanderAlbum. The object stays the caller's.
    void DeleteAlbum(const TKorvanderRecord* album);

    TOwnerList<TKorvanderAlbum> GetAllAlbums() const;
    TOwnerList<TKorvanderArtist> GetAllArtists() const;
    // In the current song order (title or time, SetSortByTime).
    TOwnerList<TKorvanderSong> GetAllSongs() const;
    // EInvalidCast unless artist is a TKorvanderArtist.
    TOwnerList<TKorvanderAlbum> GetAlbumsByArtist(const TKorvanderRecord* artist) const;
    TOwnerList<TKorvanderSong> GetSongsByArtist(const TKorvanderRecord* artist) const;
    // All songs of the album in track order, however many.
    TOwnerList<TKorvanderSong> GetSongsOnAlbum(const TKorvanderRecord* album) const;
    // EInvalidCast unless song is a TKorvanderSong. The caller owns the result.
    std::unique_ptr<TKorvanderAlbum> GetAlbumOfSong(const TKorvanderRecord* song) const;
    std::unique_ptr<TKorvanderArtist> GetArtistOfSong(const TKorvanderRecord* song) const;

    // deSortChanged.
    void SetSortByTime(bool byTime);

    // User text fields 1 and 2: label and in-use flag.
    QString GetUserTextFieldInfo(qint16 field, bool* inUse = nullptr) const;
    // Label cut to 20 characters; deFieldsChanged.
    void SetUserTextFieldInfo(qint16 field, const QString& label, bool inUse);
    // User choice fields 1 and 2: label and item count (0 = not in use).
    QString GetUserChoiceFieldInfo(qint16 field, qint16* itemCount = nullptr) const;
    // Label cut to 20 characters; deFieldsChanged.
    void SetUserChoiceFieldInfo(qint16 field, const QString& label, qint16 itemCount);
    // Items 0 to 9.
    QString GetUserChoiceFieldItem(qint16 field, qint16 item) const;
    // Text cut to 14 characters; deFieldsChanged.
    void SetUserChoiceFieldItem(qint16 field, qint16 item, const QString& text);

    void ResequenceAlbums();
    void ResequenceArtists();
    void ResequenceSongs();

    // The library's functions, for the record classes.
    const TKorvlibEntries& Entries() const { return *FEntries; }
    TKorvlibEntries& Entries() { return *FEntries; }

private:
    friend class TKorvanderAlbum;
    void Deliver(TKorvanderDBEvent event);
    // False (with a message for GetErrorText) for a path the library cannot hold.
    bool PathFits(const QByteArray& path);
    // Called when the current album object is destroyed behind the component's back.
    static void ForgetAlbum(const TKorvanderAlbum* album);

    void* FLibrary = nullptr;
    std::unique_ptr<TKorvlibEntries> FEntries;
    QString FFileName;
    // The binding's own message for a refusal before the library was called.
    QString FLocalError;
    TKorvanderAlbum* FCurrentAlbum = nullptr;
    bool FEditing = false;
    bool FHold = false;
    QList<TKorvanderDBEvent> FPending;
    mutable int FResolveCount = 0;
};
