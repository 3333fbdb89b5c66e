// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvanderartist.h"

#include "exceptions.h"
#include "korvanderdb.h"
#include "korvlibentries.h"
#include "resolve.h"
#include "win1252.h"

#include <QCoreApplication>

namespace {

// Wraps one artist record: names go through exports kept in the component's Entries(), while album
// and song lists come from the component's own queries. LookUp fills those entries before either
// export is called.
constexpr int TextBuffer = 255;

void LookUp(TKorvanderDB* db)
{
    // GetArtistName doubles as the mark that both exports are resolved.
    if (!db || db->Entries().Artist.GetArtistName)
        return;
    // Resolved into a local first, so a throw on the second export leaves the shared entries unset
    // and the next call tries again.
    decltype(TKorvlibEntries::Artist) group;
    ResolveInto(*db, group.GetArtistName, "GETARTISTNAME");
    ResolveInto(*db, group.AddArtist, "ADDARTIST");
    db->Entries().Artist = group;
}

} // namespace

TKorvanderArtist::TKorvanderArtist(TKorvanderDB* db, quint32 handle)
    : TKorvanderRecord(db, handle)
{
    LookUp(db);
}

std::unique_ptr<TKorvanderArtist> TKorvanderArtist::CreateNew(TKorvanderDB* db, const QString& name)
{
    if (!db)
        throw Exception(QCoreApplication::translate("TKorvanderArtist", "Unable to add artist"));
    // Needed here because no artist object may exist yet to have resolved AddArtist.
    LookUp(db);
    const quint32 handle = db->Entries().Artist.AddArtist(TWin1252::FromQString(name, 255).constData());
    auto artist = std::make_unique<TKorvanderArtist>(db, handle);
    if (!handle)
        throw Exception(QCoreApplication::translate("TKorvanderArtist", "Unable to add artist"));
    // Raised even when the artist already existed; handlers run before the caller gets the object.
    db->Notify(deRecordsAdded);
    return artist;
}

QString TKorvanderArtist::GetTitle() const
{
    if (!DB() || !Handle())
        return QString();
    char buffer[TextBuffer] = {};
    DB()->Entries().Artist.GetArtistName(Handle(), buffer, TextBuffer);
    return TWin1252::ToQString(buffer);
}

TOwnerList<TKorvanderAlbum> TKorvanderArtist::GetAlbums() const
{
    // A 0 handle gives an empty list there.
    return DB() ? DB()->GetAlbumsByArtist(this) : TOwnerList<TKorvanderAlbum>();
}

TOwnerList<TKorvanderSong> TKorvanderArtist::GetSongs() const
{
    return DB() ? DB()->GetSongsByArtist(this) : TOwnerList<TKorvanderSong>();
}
