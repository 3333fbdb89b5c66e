// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvanderalbum.h"

#include "exceptions.h"
#include "korvanderdb.h"
#include "korvlibentries.h"
#include "resolve.h"
#include "win1252.h"

#include <QCoreApplication>

namespace {

// Wraps one album record of the database library, addressed by a handle, and calls the library
// through function pointers kept in the TKorvanderDB. Constructing an album, or creating one,
// first makes sure those pointers are resolved, and the other methods then use them without
// looking them up again. Text goes out and comes back through TWin1252. Songs are added in a
// bracket of BeginAddSong, AddSong calls and FinishAddSong.
constexpr int TextBuffer = 255;

// The group is stored only when every export was found, so a failed lookup is tried
// again in full at the next construction.
void LookUp(TKorvanderDB* db)
{
    // GetAlbumTitle stands for the whole group: once it is set, the other six pointers are set
    // too, because the group is assigned in one go.
    if (!db || db->Entries().Album.GetAlbumTitle)
        return;
    decltype(TKorvlibEntries::Album) group;
    ResolveInto(*db, group.GetAlbumTitle, "GETALBUMTITLE");
    ResolveInto(*db, group.GetAlbumFieldText, "GETALBUMFIELDTEXT");
    ResolveInto(*db, group.GetAlbumFieldItemIndex, "GETALBUMFIELDITEMINDEX");
    ResolveInto(*db, group.AddAlbum, "ADDALBUM");
    ResolveInto(*db, group.BeginAddSong, "BEGINADDSONG");
    ResolveInto(*db, group.AddSong, "ADDSONG");
    ResolveInto(*db, group.FinishAddSong, "FINISHADDSONG");
    db->Entries().Album = group;
}

} // namespace

TKorvanderAlbum::TKorvanderAlbum(TKorvanderDB* db, quint32 handle)
    : TKorvanderRecord(db, handle)
{
    LookUp(db);
}

TKorvanderAlbum::~TKorvanderAlbum()
{
    TKorvanderDB::ForgetAlbum(this);
}

std::unique_ptr<TKorvanderAlbum> TKorvanderAlbum::CreateNew(TKorvanderDB* db, const QString& title,
                                                            const QString& userText1, const QString& userText2,
                                                            qint16 media, qint16 userChoice1, qint16 userChoice2)
{
    if (!db)
        throw Exception(QCoreApplication::translate("TKorvanderAlbum", "Unable to add album"));
    // No album object need exist yet, so the constructor's lookup cannot be relied on here.
    LookUp(db);
    // The converted strings are temporaries that live until this call returns; the pointers must
    // not be kept beyond it.
    const quint32 handle = db->Entries().Album.AddAlbum(
        TWin1252::FromQString(title, 255).constData(), TWin1252::FromQString(userText1, 255).constData(),
        TWin1252::FromQString(userText2, 255).constData(), media, userChoice1, userChoice2);
    auto album = std::make_unique<TKorvanderAlbum>(db, handle);
    // Handle 0 means nothing was added. The wrapper already exists and is destroyed by the throw,
    // and listeners are not notified.
    if (!handle)
        throw Exception(QCoreApplication::translate("TKorvanderAlbum", "Unable to add album"));
    db->Notify(deRecordsAdded);
    return album;
}

QString TKorvanderAlbum::GetTitle() const
{
    if (!DB() || !Handle())
        return QString();
    // Zeroed, so the buffer holds an empty string if the call writes nothing.
    char buffer[TextBuffer] = {};
    DB()->Entries().Album.GetAlbumTitle(Handle(), buffer, TextBuffer);
    return TWin1252::ToQString(buffer);
}

TOwnerList<TKorvanderAlbum> TKorvanderAlbum::GetAlbums() const
{
    TOwnerList<TKorvanderAlbum> list(1);
    // A second wrapper for the same record, so the list does not hold this object itself.
    list.Add(new TKorvanderAlbum(DB(), Handle()));
    return list;
}

TOwnerList<TKorvanderSong> TKorvanderAlbum::GetSongs() const
{
    if (!DB())
        return {};
    return DB()->GetSongsOnAlbum(this);
}

QString TKorvanderAlbum::GetFieldText(qint16 field) const
{
    if (!DB() || !Handle())
        return QString();
    char buffer[TextBuffer] = {};
    DB()->Entries().Album.GetAlbumFieldText(Handle(), field, buffer, TextBuffer);
    return TWin1252::ToQString(buffer);
}

qint16 TKorvanderAlbum::GetFieldItemIndex(qint16 field) const
{
    if (!DB() || !Handle())
        return -1;
    // Shifts the library's index down by one: 1 becomes 0, and 0 becomes -1, the same answer as
    // without a record.
    return static_cast<qint16>(DB()->Entries().Album.GetAlbumFieldItemIndex(Handle(), field) - 1);
}

void TKorvanderAlbum::BeginAddSong() const
{
    if (DB())
        DB()->Entries().Album.BeginAddSong();
}

std::unique_ptr<TKorvanderSong> TKorvanderAlbum::AddSong(const QString& title, qint16 time,
                                                         const TKorvanderArtist* artist, qint16 track) const
{
    if (!DB())
        return std::make_unique<TKorvanderSong>(nullptr, 0);
    // No artist is passed as handle 0. Unlike CreateNew, a returned 0 does not throw but ends up
    // in the song object.
    const quint32 handle = DB()->Entries().Album.AddSong(TWin1252::FromQString(title, 255).constData(), time,
                                                         artist ? artist->Handle() : 0, Handle(), track);
    return std::make_unique<TKorvanderSong>(DB(), handle);
}

void TKorvanderAlbum::FinishAddSong() const
{
    if (!DB())
        return;
    DB()->Entries().Album.FinishAddSong();
    // AddSong sends no notification itself, so a whole batch is announced once, here.
    DB()->Notify(deRecordsAdded);
}
