// SPDX-License-Identifier: GPL-3.0-or-later
// Building and maintaining the database: the record lists, adding artists, albums and
// songs in order, deleting albums, renumbering and freeing everything.
#include "records.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <utility>
#include <vector>

namespace korv {
namespace {

static constexpr char kModule[] = "DB";

Lists gLists;
OrderedList<Song> gPending;

// A program may unload the library (or end) without CLEANUPDB: the records go with it.
struct FreeAtUnload {
    FreeAtUnload() = default;
    FreeAtUnload(const FreeAtUnload&) = delete;
    FreeAtUnload& operator=(const FreeAtUnload&) = delete;
    ~FreeAtUnload()
    {
        CleanUpDb();
        ReleaseSongTable();
        ReleaseAlbumTable();
        ReleaseArtistTable();
    }
} gFreeAtUnload;

bool XVerify(const void* p)
{
    return p != nullptr;
}

bool IsBracketed(const char* title)
{
    const size_t len = std::strlen(title);
    return len > 0 && title[0] == '[' && title[len - 1] == ']';
}

} // namespace

Lists& DbLists()
{
    return gLists;
}
OrderedList<Song>& PendingSongs()
{
    return gPending;
}

void FreeLists(Lists& lists)
{
    for (Song* s = lists.songs.First(); s;) {
        Song* next = s->next;
        FreeSong(s);
        s = next;
    }
    for (Album* a = lists.albums.First(); a;) {
        Album* next = a->next;
        FreeAlbum(a);
        a = next;
    }
    for (Artist* a = lists.artists.First(); a;) {
        Artist* next = a->next;
        FreeArtist(a);
        a = next;
    }
    lists.songs.Reset();
    lists.albums.Reset();
    lists.artists.Reset();
}

void CleanUpDb()
{
    // Songs of an unfinished batch belong to albums freed here; free them too.
    for (Song* s = gPending.First(); s;) {
        Song* next = s->next;
        FreeSong(s);
        s = next;
    }
    gPending.Reset();
    FreeLists(gLists);
    std::memset(&Fields(), 0, sizeof(FieldBlock));
    SetChanged(false);
}

Artist* AddArtist(const char* name)
{
    char cut[kNameSize];
    StoreText(cut, kNameSize, name);
    SortKey key = CollationKey(cut);
    Artist* at = gLists.artists.FirstAtLeast(key);
    if (at && at->key.compare(key) == 0) {
        // The same bytes are the same spelling; only a different one needs the collation.
        if (std::strcmp(at->name, cut) != 0 && CompareCase(at->name, cut) != 0)
            SetArtistName(at, cut);
        return at;
    }
    Artist* a = NewArtist(cut, std::move(key));
    gLists.artists.InsertBefore(at, a);
    SetChanged(true);
    return a;
}

Album* AddAlbum(
    const char* title, const char* text1, const char* text2, int16_t media, int16_t choice1, int16_t choice2)
{
    if (!title)
        title = "";
    Album* a = NewAlbum(title, text1, text2, media, choice1, choice2);
    if (gLists.albums.Empty() || IsBracketed(title))
        gLists.albums.Append(a); // a bracketed title never stops the walk
    else
        gLists.albums.InsertBefore(gLists.albums.FirstAtLeast(a->key), a);
    SetChanged(true);
    return a;
}

void BeginAddSong()
{
    Song* addSongList = gPending.First();
    KORV_ASSERT(!XVerify(addSongList));
}

Song* AddSong(const char* title, int16_t time, Artist* artist, Album* album, int16_t track)
{
    Song* s = NewSong(title, time, artist, album, track);
    LinkSongToArtist(s);
    gPending.InsertBefore(gPending.FirstAtLeast(s->key), s);
    s->pending = true;
    LinkSongToAlbum(s);
    return s;
}

void FinishAddSong()
{
    // Both lists are in title order, so each pending song is searched from the place of the
    // one before it; a pending song goes before existing songs with an equal title.
    Song* cursor = gLists.songs.First();
    while (Song* s = gPending.First()) {
        gPending.Remove(s);
        s->pending = false;
        gLists.songs.InsertBefore(gLists.songs.FirstAtLeast(s->key, cursor), s);
        cursor = s;
    }
    SetChanged(true);
}

void DeleteAlbum(Album* album)
{
    KORV_ASSERT(XVerify(album));
    // The distinct artists of the album's songs (growable, however many there are).
    std::vector<Artist*> artists;
    std::unordered_set<Artist*> seen;
    for (Song* s = album->firstSong; s; s = s->nextOnAlbum)
        if (seen.insert(s->artist).second)
            artists.push_back(s->artist);
    std::vector<Song*> listed;
    for (Song* s = album->firstSong; s; s = s->nextOnAlbum) {
        UnlinkSongFromArtist(s);
        if (s->pending)
            gPending.Remove(s);
        else
            listed.push_back(s);
    }
    // Many songs at once leave the list in one walk of it; a few, one by one.
    if (listed.size() >= 64 && listed.size() * 8 >= static_cast<size_t>(gLists.songs.Count()))
        gLists.songs.RemoveAll(listed);
    else
        for (Song* s : listed)
            gLists.songs.Remove(s);
    for (Song* s = album->firstSong; s;) {
        Song* next = s->nextOnAlbum;
        FreeSong(s);
        s = next;
    }
    gLists.albums.Remove(album);
    FreeAlbum(album);
    for (Artist* artist : artists)
        if (!artist->firstSong) {
            gLists.artists.Remove(artist);
            FreeArtist(artist);
        }
    SetChanged(true);
}

void RemoveArtistsWithoutSongs()
{
    if (gLists.artists.Empty())
        return;
    for (Artist* a = gLists.artists.First(); a;) {
        Artist* next = a->next;
        if (!a->firstSong) {
            gLists.artists.Remove(a);
            FreeArtist(a);
        }
        a = next;
    }
}

namespace {

template <class Rec> bool KeysAscend(const std::vector<Rec*>& recs)
{
    for (size_t i = 1; i < recs.size(); ++i)
        if (recs[i - 1]->key.compare(recs[i]->key) > 0)
            return false;
    return true;
}

template <class Rec> void StableSortByKey(std::vector<Rec*>& recs)
{
    std::stable_sort(
        recs.begin(), recs.end(), [](const Rec* a, const Rec* b) { return a->key.compare(b->key) < 0; });
}

template <class Rec> std::vector<Rec*> InListOrder(const OrderedList<Rec>& list)
{
    std::vector<Rec*> recs;
    recs.reserve(static_cast<size_t>(list.Count()));
    for (Rec* r = list.First(); r; r = r->next)
        recs.push_back(r);
    return recs;
}

template <class Rec> void Relist(OrderedList<Rec>& list, const std::vector<Rec*>& recs)
{
    list.Reset();
    for (Rec* r : recs)
        list.Append(r);
}

// The album and artist chains keep songs of equal track (and an artist's songs) in the
// order they were linked, which for a loaded file is the file's order. A save writes the
// songs in list order, so after the song list is re-sorted the chains are linked again in
// that order: the database then equals what loading its own save gives.
void RelinkChains(const std::vector<Song*>& songs)
{
    for (Song* s : songs) {
        s->album->firstSong = s->album->lastSong = nullptr;
        s->album->tracks.clear();
        s->artist->firstSong = nullptr;
        s->nextOnAlbum = s->nextByArtist = s->prevByArtist = nullptr;
    }
    for (Song* s : songs) {
        LinkSongToArtist(s);
        LinkSongToAlbum(s);
    }
}

} // namespace

void SortListsByCollation()
{
    // The lists count their descending neighbours: a file written under this collation (the
    // common case) is seen to be in order without a walk.
    if (!gLists.artists.Ascending()) {
        std::vector<Artist*> artists = InListOrder(gLists.artists);
        StableSortByKey(artists);
        Relist(gLists.artists, artists);
    }
    if (!gLists.songs.Ascending()) {
        std::vector<Song*> songs = InListOrder(gLists.songs);
        StableSortByKey(songs);
        Relist(gLists.songs, songs);
        RelinkChains(songs);
    }
    if (gLists.albums.Ascending())
        return;
    // Bracketed titles are never placed by their text: they stay behind the others, in
    // their order.
    std::vector<Album*> albums = InListOrder(gLists.albums), placed, bracketed;
    for (Album* a : albums)
        (IsBracketed(a->title) ? bracketed : placed).push_back(a);
    if (!KeysAscend(placed)) {
        StableSortByKey(placed);
        placed.insert(placed.end(), bracketed.begin(), bracketed.end());
        Relist(gLists.albums, placed);
    }
}

Artist* AppendNewArtist(const char* name)
{
    Artist* a = NewArtist(name);
    gLists.artists.AppendUnindexed(a);
    return a;
}

Album* AppendNewAlbum(
    const char* title, const char* text1, const char* text2, int16_t media, int16_t choice1, int16_t choice2)
{
    Album* a = NewAlbum(title, text1, text2, media, choice1, choice2);
    gLists.albums.AppendUnindexed(a);
    return a;
}

void IndexAppendedLists()
{
    gLists.artists.IndexAll();
    gLists.albums.IndexAll();
    gLists.songs.IndexAll();
}

Song* AppendNewSongOnAlbum(
    const char* title, int16_t time, Artist* artist, Album* album, int16_t usedOnTape, int16_t track)
{
    Song* s = NewSong(title, time, artist, album, track);
    s->usedOnTape = usedOnTape ? 1 : 0;
    LinkSongToAlbum(s);
    gLists.songs.AppendUnindexed(s);
    return s;
}

Song* AppendNewSong(
    const char* title, int16_t time, Artist* artist, Album* album, int16_t usedOnTape, int16_t track)
{
    Song* s = AppendNewSongOnAlbum(title, time, artist, album, usedOnTape, track);
    LinkSongToArtist(s);
    return s;
}

} // namespace korv

using namespace korv;

KBOOL DBINIT(void)
{
    return Guard([]() -> KBOOL {
        if (Changed()) {
            SetLastError("Save the currently loaded database before wiping it out.");
            return 0;
        }
        CleanUpDb();
        return 1;
    });
}

void CLEANUPDB(void)
{
    Guard([] { CleanUpDb(); });
}

// Sequence numbers follow list positions and are renumbered on the first read after a
// change (see orderedlist.h), so these only confirm that list and count agree; a walk here
// would make building a database quadratic.
void RESEQUENCEARTISTS(void)
{
    Guard([] {
        const int32_t i = gLists.artists.IndexedCount();
        const int32_t artistCnt = gLists.artists.Count();
        KORV_ASSERT(i == artistCnt);
    });
}

void RESEQUENCEALBUMS(void)
{
    Guard([] {
        const int32_t i = gLists.albums.IndexedCount();
        const int32_t albumCnt = gLists.albums.Count();
        KORV_ASSERT(i == albumCnt);
    });
}

void RESEQUENCESONGS(void)
{
    Guard([] {
        const int32_t i = gLists.songs.IndexedCount();
        const int32_t songCnt = gLists.songs.Count();
        KORV_ASSERT(i == songCnt);
    });
}

HARTIST ADDARTIST(const char* name)
{
    return Guard([&] { return AddArtist(name)->handle; });
}

HALBUM ADDALBUM(
    const char* title, const char* text1, const char* text2, int16_t media, int16_t choice1, int16_t choice2)
{
    return Guard([&] { return AddAlbum(title, text1, text2, media, choice1, choice2)->handle; });
}

void BEGINADDSONG(void)
{
    Guard([] { BeginAddSong(); });
}

HSONG ADDSONG(const char* title, int16_t time, HARTIST artist, HALBUM album, int16_t track)
{
    return Guard([&] { return AddSong(title, time, KORV_ARTIST(artist), KORV_ALBUM(album), track)->handle; });
}

void FINISHADDSONG(void)
{
    Guard([] { FinishAddSong(); });
}

void DELETEALBUM(HALBUM album)
{
    Guard([&] { DeleteAlbum(KORV_ALBUM(album)); });
}
