// SPDX-License-Identifier: GPL-3.0-or-later
// List queries: fill a caller's BigArray with handles in the documented orders.
#include "bigarray.h"
#include "records.h"

#include <unordered_set>

namespace korv {
namespace {

// Fills a caller's BigArray with record handles by walking the chains that link the database
// records, then returns how many were stored through Count16. The order comes either from the
// chain itself or from a sort whose compare functions turn handles back into records and compare
// their list positions or times. Every export runs its body inside Guard, and handles passed in go
// through the checked lookups of records.h, so a stale one ends the process instead of yielding a
// wrong record.
static constexpr char kModule[] = "QUERY";

bool XVerify(const void* p)
{
    return p != nullptr;
}

// The elements are handles, so each is looked up again. Comparing positions in the database list
// gives title order without comparing any text.
int16_t AlbumOrder(const void* a, const void* b)
{
    Album* x = CheckedAlbum(*static_cast<const uint32_t*>(a), "XVerify(album)", kModule, __LINE__);
    Album* y = CheckedAlbum(*static_cast<const uint32_t*>(b), "XVerify(album)", kModule, __LINE__);
    return Sign(AlbumSeq(x), AlbumSeq(y));
}

int16_t SongOrder(const void* a, const void* b)
{
    Song* x = CheckedSong(*static_cast<const uint32_t*>(a), "XVerify(song)", kModule, __LINE__);
    Song* y = CheckedSong(*static_cast<const uint32_t*>(b), "XVerify(song)", kModule, __LINE__);
    return Sign(SongSeq(x), SongSeq(y));
}

// Songs of equal time fall back to their list position, so two songs of 180 seconds keep their
// title order whatever the sort does with ties.
int16_t TimeOrder(const void* a, const void* b)
{
    Song* x = CheckedSong(*static_cast<const uint32_t*>(a), "XVerify(song)", kModule, __LINE__);
    Song* y = CheckedSong(*static_cast<const uint32_t*>(b), "XVerify(song)", kModule, __LINE__);
    if (x->time != y->time)
        return Sign(x->time, y->time);
    return Sign(SongSeq(x), SongSeq(y));
}

// Sorts elements 0 .. count - 1 of list by compare, through a temporary array.
void SortFront(BigArray* list, int32_t count, BaCompare compare)
{
    // BASORT writes into its first argument from its second, so the unsorted handles must first be
    // moved out of list.
    BigArray* temp = MustCreateBigArray(count);
    for (int32_t k = 0; k < count; ++k)
        BASET(temp, k, BAGet(list, k));
    BASORT(list, temp, compare);
    Free(temp);
}

} // namespace
} // namespace korv

using namespace korv;

int16_t GETALLALBUMS(BigArray* list)
{
    return Guard([&] {
        KORV_ASSERT(list);
        int32_t i = 0;
        for (Album* a = DbLists().albums.First(); a; a = a->next)
            BASET(list, i++, a->handle);
        return Count16(i);
    });
}

int16_t GETALLARTISTS(BigArray* list)
{
    return Guard([&] {
        KORV_ASSERT(list);
        int32_t i = 0;
        for (Artist* a = DbLists().artists.First(); a; a = a->next)
            BASET(list, i++, a->handle);
        return Count16(i);
    });
}

int16_t GETSONGSONALBUM(BigArray* list, HALBUM album)
{
    return Guard([&]() -> int16_t {
        // A zero album is an empty result, answered before list is checked; any other invalid
        // handle fails the assertion.
        if (!album)
            return 0;
        const Album* a = KORV_ALBUM(album);
        KORV_ASSERT(list);
        int32_t i = 0;
        for (Song* s = a->firstSong; s; s = s->nextOnAlbum)
            BASET(list, i++, s->handle);
        return Count16(i);
    });
}

int16_t GETALBUMSBYARTIST(BigArray* list, HARTIST artist)
{
    return Guard([&] {
        const Artist* a = KORV_ARTIST(artist);
        int32_t i = 0;
        // An artist's albums are usually few, but a set keeps huge ones linear.
        std::unordered_set<const Album*> seen;
        // The chain visits an album once per song, hence the set. Without a list the count is of
        // songs: three songs on two albums give 3, but 2 with a list.
        for (Song* s = a->firstSong; s; s = s->nextByArtist) {
            const Album* songAlbum = s->album;
            KORV_ASSERT(XVerify(songAlbum));
            if (!list)
                ++i;
            else if (seen.insert(songAlbum).second)
                BASET(list, i++, songAlbum->handle);
        }
        KORV_ASSERT(i);
        if (list)
            SortFront(list, i, AlbumOrder);
        return Count16(i);
    });
}

int16_t GETSONGSBYARTIST(BigArray* list, HARTIST artist)
{
    return Guard([&] {
        const Artist* a = KORV_ARTIST(artist);
        KORV_ASSERT(list);
        int32_t i = 0;
        for (Song* s = a->firstSong; s; s = s->nextByArtist)
            BASET(list, i++, s->handle);
        KORV_ASSERT(i);
        // The artist's chain runs from the most recently added song back, so it has to be sorted
        // into list order.
        SortFront(list, i, SongOrder);
        return Count16(i);
    });
}

int16_t GETALLSONGS(BigArray* list)
{
    return Guard([&] {
        KORV_ASSERT(list);
        int32_t i = 0;
        for (Song* s = DbLists().songs.First(); s; s = s->next)
            BASET(list, i++, s->handle);
        const int32_t songCnt = DbLists().songs.Count();
        if (SortByTime() && songCnt > 0) {
            BigArray* temp = BigArray::Create(songCnt);
            // If the temporary array cannot be made, the handles already stored stay in list order
            // and the count is still returned; only the error text tells of it.
            if (!temp) {
                SetLastError("There is not enough memory available to sort the songs");
            } else {
                BASORT(temp, list, TimeOrder);
                for (int32_t k = 0; k < songCnt; ++k)
                    BASET(list, k, BAGet(temp, k));
                Free(temp);
            }
        }
        return Count16(songCnt);
    });
}

int16_t GETARTISTOFSONG(BigArray* list, HSONG song)
{
    return Guard([&]() -> int16_t {
        const Song* s = KORV_SONG(song);
        BASET(list, 0, s->artist->handle);
        return 1;
    });
}

int16_t GETALBUMOFSONG(BigArray* list, HSONG song)
{
    return Guard([&]() -> int16_t {
        const Song* s = KORV_SONG(song);
        BASET(list, 0, s->album->handle);
        return 1;
    });
}
