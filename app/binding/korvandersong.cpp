// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvandersong.h"

#include "exceptions.h"
#include "korvanderdb.h"
#include "korvlibentries.h"
#include "resolve.h"
#include "win1252.h"

namespace {

// Reads and changes one song by passing the record's handle to the library's exported functions.
// Constructing a song with a component first makes sure that component's Song group is filled, so
// the getters call through its pointers and test only for a null component or a zero handle. Album
// and artist lookups go back to the component, and writing the tape mark also notifies the links.
constexpr int TextBuffer = 255;

void LookUp(TKorvanderDB* db)
{
    // GetSongTitle stands for the entire group: once it is set, the other three are set as well.
    if (!db || db->Entries().Song.GetSongTitle)
        return;
    // Filled as a local copy and assigned whole at the end. If an export is missing, the exception
    // leaves the component's group empty, so the next song looks it up again instead of finding it
    // half filled.
    decltype(TKorvlibEntries::Song) group;
    ResolveInto(*db, group.GetSongTitle, "GETSONGTITLE");
    ResolveInto(*db, group.GetSongTime, "GETSONGTIME");
    ResolveInto(*db, group.GetSongUsedOnTape, "GETSONGUSEDONTAPE");
    ResolveInto(*db, group.SetSongUsedOnTape, "SETSONGUSEDONTAPE");
    db->Entries().Song = group;
}

} // namespace

TKorvanderSong::TKorvanderSong(TKorvanderDB* db, quint32 handle)
    : TKorvanderRecord(db, handle)
{
    LookUp(db);
}

QString TKorvanderSong::GetTitle() const
{
    if (!DB() || !Handle())
        return QString();
    // Zeroed, so the title reads as empty if the call writes nothing.
    char buffer[TextBuffer] = {};
    DB()->Entries().Song.GetSongTitle(Handle(), buffer, TextBuffer);
    return TWin1252::ToQString(buffer);
}

qint16 TKorvanderSong::GetTime() const
{
    if (!DB() || !Handle())
        return 0;
    return DB()->Entries().Song.GetSongTime(Handle());
}

TOwnerList<TKorvanderAlbum> TKorvanderSong::GetAlbums() const
{
    TOwnerList<TKorvanderAlbum> list(1);
    if (DB())
        list.Add(DB()->GetAlbumOfSong(this));
    return list;
}

TOwnerList<TKorvanderSong> TKorvanderSong::GetSongs() const
{
    TOwnerList<TKorvanderSong> list(1);
    // A second object with the same handle, because the list destroys its items and must not own
    // this one.
    list.Add(new TKorvanderSong(DB(), Handle()));
    return list;
}

std::unique_ptr<TKorvanderArtist> TKorvanderSong::GetArtist() const
{
    // Without a component the caller still gets an object, with handle 0, not a null pointer.
    if (!DB())
        return std::make_unique<TKorvanderArtist>(nullptr, 0);
    return DB()->GetArtistOfSong(this);
}

bool TKorvanderSong::GetUsedOnTape() const
{
    if (!DB() || !Handle())
        return false;
    return DB()->Entries().Song.GetSongUsedOnTape(Handle()) != 0;
}

void TKorvanderSong::SetUsedOnTape(bool used) const
{
    if (!DB() || !Handle())
        return;
    DB()->Entries().Song.SetSongUsedOnTape(Handle(), used ? 1 : 0);
    DB()->Notify(deSongMarkChanged);
}
