// SPDX-License-Identifier: GPL-3.0-or-later
// Artist records: table, accessors and the artist's song chain.
#include "records.h"
#include "recordtable.h"

#include <utility>

namespace korv {
namespace {

// Keeps artist records in one shared table and maintains each artist's songs as a doubly linked
// chain headed by firstSong. A song joins at the head, one at a time or in bulk during a load, so
// the chain runs from the latest linked to the earliest. Name and sort key are set together, since
// the ordered artist list is searched by key.
static constexpr char kModule[] = "ARTIST";

RecordTable<Artist, 1>& Table()
{
    static LastingTable<RecordTable<Artist, 1>> table;
    return table.Get();
}

Song* IGetSongNextSongByArtist(const Song* song)
{
    return song->nextByArtist;
}
bool XVerify(const void* p)
{
    return p != nullptr;
}

} // namespace

void ReleaseArtistTable()
{
    Table().Release();
}

Artist* NewArtist(const char* name)
{
    Artist* a = Table().New();
    SetArtistName(a, name);
    return a;
}

// The key must be the collation key of the name as stored, after any cut to kNameSize. AddArtist
// has already computed it for its search, so passing it in avoids a second collation.
Artist* NewArtist(const char* name, SortKey key)
{
    Artist* a = Table().New();
    StoreText(a->name, kNameSize, name);
    a->key = std::move(key);
    return a;
}

void FreeArtist(Artist* a)
{
    Table().Free(a);
}

Artist* FindArtist(HARTIST h)
{
    return Table().Find(h);
}

Artist* CheckedArtist(HARTIST h, const char* condition, const char* module, int line)
{
    Artist* a = Table().Find(h);
    if (!a)
        AssertFailed(condition, module, line);
    return a;
}

void SetArtistName(Artist* a, const char* name)
{
    KORV_ASSERT(XVerify(a));
    StoreText(a->name, kNameSize, name);
    // Made from the stored copy, not the argument, so the artist sorts by the text that was kept.
    SortKey key = CollationKey(a->name);
    if (a->tree.maxRec) // in a list: keep its index current
        DbLists().artists.ChangeKey(a, std::move(key));
    else
        a->key = std::move(key);
}

int32_t ArtistSeq(Artist* a)
{
    KORV_ASSERT(XVerify(a));
    return DbLists().artists.Seq(a);
}

void LinkSongToArtist(Song* song)
{
    KORV_ASSERT(XVerify(song));
    KORV_ASSERT(!XVerify(IGetSongNextSongByArtist(song)));
    Artist* artist = song->artist;
    KORV_ASSERT(XVerify(artist));
    // The new song takes over the old head before firstSong is overwritten below; otherwise the
    // rest of the chain would be lost.
    song->nextByArtist = artist->firstSong;
    song->prevByArtist = nullptr;
    if (artist->firstSong)
        artist->firstSong->prevByArtist = song;
    artist->firstSong = song;
}

// Gives the same chains as calling LinkSongToArtist on the songs in order. artistOf[i] is the
// index in artists of song i's artist. With artistOf 0, 1, 0, artist 0 gets song 2 as head,
// followed by song 0.
void LinkSongsToArtists(
    const std::vector<Song*>& songs, const std::vector<int16_t>& artistOf, const std::vector<Artist*>& artists)
{
    KORV_ASSERT(songs.size() == artistOf.size());
    // Forwards: each song's next is the one linked before it by the same artist.
    std::vector<Song*> last(artists.size(), nullptr);
    for (size_t i = 0; i < songs.size(); ++i) {
        Song* s = songs[i];
        KORV_ASSERT(!XVerify(IGetSongNextSongByArtist(s)));
        // A reference, so storing the song below updates the artist's slot for the next one.
        Song*& before = last[static_cast<size_t>(artistOf[i])];
        s->nextByArtist = before;
        before = s;
    }
    // Backwards: each song's previous is the one linked after it.
    std::vector<Song*> after(artists.size(), nullptr);
    for (size_t i = songs.size(); i-- > 0;) {
        Song*& later = after[static_cast<size_t>(artistOf[i])];
        songs[i]->prevByArtist = later;
        later = songs[i];
    }
    // The artists of a load have no songs of their own yet.
    for (size_t a = 0; a < artists.size(); ++a) {
        KORV_ASSERT(!XVerify(artists[a]->firstSong));
        artists[a]->firstSong = last[a];
    }
}

void UnlinkSongFromArtist(Song* song)
{
    KORV_ASSERT(XVerify(song));
    Artist* artist = song->artist;
    KORV_ASSERT(XVerify(artist));
    // A null prevByArtist means either the head or a song that is not linked; comparing with
    // firstSong tells them apart.
    if (song->prevByArtist)
        song->prevByArtist->nextByArtist = song->nextByArtist;
    else if (artist->firstSong == song)
        artist->firstSong = song->nextByArtist;
    else
        return; // not in the chain
    if (song->nextByArtist)
        song->nextByArtist->prevByArtist = song->prevByArtist;
    // Cleared so that the song passes the assertion in LinkSongToArtist if linked again.
    song->nextByArtist = song->prevByArtist = nullptr;
}

} // namespace korv

using namespace korv;

void GETARTISTNAME(HARTIST artist, char* buf, int16_t bufSize)
{
    Guard([&] {
        if (!artist) {
            CopyOut(buf, bufSize, "");
            return;
        }
        CopyOut(buf, bufSize, KORV_ARTIST(artist)->name);
    });
}
