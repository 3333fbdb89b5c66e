// SPDX-License-Identifier: GPL-3.0-or-later
// The list queries, the time order of the song list and the used-on-tape mark.
#include "librarytest.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace libtest;
using Strings = std::vector<std::string>;
using Handles = std::vector<uint32_t>;

namespace {

// The comma expression runs setenv during static initialization, before main starts a test, and
// leaves 0 in the constant. The orders expected below depend on the collation, and the library
// reads the locale once, so setting it inside a test could come too late.
const int kPinnedLocale = (setenv("LC_ALL", "C.UTF-8", 1), 0);

class QueryTest : public LibraryTest { };

TEST_F(QueryTest, AlbumsByArtistAreDistinctAndInAlbumOrder)
{
    // Added so that the artist's chain meets the albums in another order than the list.
    const HALBUM c = AddAlbumWithSongs("C", { { "c1", "Artist", 1, 1 }, { "c2", "Artist", 1, 2 } });
    const HALBUM a = AddAlbumWithSongs("A", { { "a1", "Artist", 1, 1 }, { "a2", "Other", 1, 2 } });
    const HALBUM b = AddAlbumWithSongs("B", { { "b1", "Other", 1, 1 } });
    const HARTIST artist = ADDARTIST("Artist");
    // With a null list the result is one per song of the artist, here c1, c2 and a1, so 3. The two
    // distinct albums appear only in the filled list, so this number is an upper bound for its
    // size.
    EXPECT_EQ(GETALBUMSBYARTIST(nullptr, artist), 3);
    EXPECT_EQ(AlbumsByArtist(artist), (Handles { a, c }));
    EXPECT_EQ(AlbumsByArtist(ADDARTIST("Other")), (Handles { a, b }));

    // Deleting the album takes its songs a1 and a2 along, so each artist loses A from the result
    // and keeps the one other album.
    DELETEALBUM(a);
    EXPECT_EQ(AlbumsByArtist(ADDARTIST("Other")), (Handles { b }));
    EXPECT_EQ(AlbumsByArtist(artist), (Handles { c }));
}

TEST_F(QueryTest, SongsByArtistAreInSongOrder)
{
    std::vector<HSONG> one, two;
    AddAlbumWithSongs("One", { { "Moon", "X", 1, 1 }, { "Alpha", "X", 1, 2 }, { "Kilo", "Y", 1, 3 } }, &one);
    AddAlbumWithSongs("Two", { { "Beta", "X", 1, 1 }, { "Zulu", "X", 1, 2 } }, &two);
    // The lower-case "x" finds the artist stored as "X" instead of adding a new one. Titles decide
    // the order across both albums: Alpha, Beta, Moon, Zulu.
    EXPECT_EQ(SongsByArtist(ADDARTIST("x")), (Handles { one[1], two[0], one[0], two[1] }));
    EXPECT_EQ(SongsByArtist(ADDARTIST("Y")), (Handles { one[2] }));
}

TEST_F(QueryTest, SongOfAndAlbumOf)
{
    std::vector<HSONG> songs;
    const HALBUM album = AddAlbumWithSongs("Album", { { "Song", "Artist", 1, 1 } }, &songs);
    BigArray* list = BIGARRAYALLOC(1);
    EXPECT_EQ(GETARTISTOFSONG(list, songs[0]), 1);
    // Adding a name that already exists returns the existing handle, so this compares handles
    // without keeping the first one.
    EXPECT_EQ(BAGET(list, 0), ADDARTIST("Artist"));
    EXPECT_EQ(GETALBUMOFSONG(list, songs[0]), 1);
    EXPECT_EQ(BAGET(list, 0), album);
    BIGARRAYFREE(list);
}

TEST_F(QueryTest, SongsOnAlbumZeroStoresNothing)
{
    std::vector<HSONG> songs;
    AddAlbumWithSongs("Album", { { "Song", "Artist", 1, 1 } }, &songs);
    BigArray* list = BIGARRAYALLOC(1);
    // Fills item 0 with a known handle first, so that a store by the next call would show.
    ASSERT_EQ(GETALLSONGS(list), 1);
    EXPECT_EQ(GETSONGSONALBUM(list, 0), 0);
    EXPECT_EQ(BAGET(list, 0), songs[0]);
    BIGARRAYFREE(list);
}

TEST_F(QueryTest, TimeOrderPutsEqualTimesInTitleOrder)
{
    AddAlbumWithSongs("A",
        { { "Charlie", "x", 180, 1 }, { "Bravo", "x", 95, 2 }, { "Alpha", "x", 180, 3 },
            { "Zero", "x", 0, 4 } });
    // Any change of order must show in the same list: the two songs of 180 come out as Alpha,
    // Charlie although Charlie was added first. The argument 7 is reported back as 1.
    EXPECT_EQ(SETSORTBYTIME(7), 1);
    EXPECT_EQ(SongTitles(), (Strings { "Zero", "Bravo", "Alpha", "Charlie" }));
    EXPECT_EQ(SETSORTBYTIME(0), 0);
    EXPECT_EQ(SongTitles(), (Strings { "Alpha", "Bravo", "Charlie", "Zero" }));
}

TEST_F(QueryTest, TimeOrderOfExtremeTimes)
{
    // Differences of these times do not fit 16 bits.
    AddAlbumWithSongs("A",
        { { "max", "x", 32767, 1 }, { "neg", "x", -32768, 2 }, { "one", "x", 1, 3 },
            { "big", "x", 30000, 4 } });
    // For example, 32767 minus -32768 is 65535, which reads as -1 in a signed 16-bit value and
    // would place "max" before "neg".
    SETSORTBYTIME(1);
    EXPECT_EQ(SongTitles(), (Strings { "neg", "one", "big", "max" }));
}

TEST_F(QueryTest, TimeOrderOfManyChunks)
{
    // Enough songs for several 1024-item chunks of the sort, with many equal times.
    for (int count : { 1024, 1025, 2500 }) {
        CLEANUPDB();
        // The previous round leaves the time order on, and the expected list below has to start
        // from title order.
        SETSORTBYTIME(0);
        uint32_t rng = 12345;
        const auto next = [&rng] { return rng = rng * 1103515245u + 12345u; };
        // Albums hold up to 100 songs each; for 1025 songs that makes eleven, the last with 25.
        for (int a = 0; a * 100 < count; ++a) {
            std::vector<SongSpec> songs;
            for (int i = a * 100; i < std::min(count, a * 100 + 100); ++i)
                songs.push_back({ "t" + std::to_string(next() % 100000), "x",
                    static_cast<int16_t>((next() >> 8) % 400), static_cast<int16_t>(i + 1) });
            AddAlbumWithSongs("album " + std::to_string(a), songs);
        }
        ASSERT_EQ(GETSONGCOUNT(), count);
        // Taken in title order and then sorted stably, so songs of equal time keep their title
        // order. With only 400 possible times, even 1024 songs must contain ties.
        Handles expected = AllSongs();
        std::stable_sort(expected.begin(), expected.end(),
            [](uint32_t x, uint32_t y) { return GETSONGTIME(x) < GETSONGTIME(y); });
        SETSORTBYTIME(1);
        EXPECT_EQ(AllSongs(), expected) << count;
    }
}

TEST_F(QueryTest, UsedOnTapeMark)
{
    std::vector<HSONG> songs;
    AddAlbumWithSongs("A", { { "s", "x", 1, 1 } }, &songs);
    EXPECT_EQ(GETSONGUSEDONTAPE(songs[0]), 0);
    // A nonzero argument is stored as a plain mark: 7 reads back as 1.
    EXPECT_EQ(SETSONGUSEDONTAPE(songs[0], 7), 1);
    EXPECT_EQ(GETSONGUSEDONTAPE(songs[0]), 1);
    EXPECT_EQ(SETSONGUSEDONTAPE(songs[0], 0), 0);
    EXPECT_EQ(GETSONGUSEDONTAPE(songs[0]), 0);
}

TEST_F(QueryTest, QueryContractViolations)
{
    std::vector<HSONG> songs;
    AddAlbumWithSongs("A", { { "s1", "x", 1, 1 }, { "s2", "x", 1, 2 } }, &songs);
    const HARTIST lonely = ADDARTIST("No songs");
    const HARTIST x = ADDARTIST("x");
    BigArray* one = BIGARRAYALLOC(1);
    // The artist x has two songs, so the second store, at index 1, falls outside the list of one
    // item.
    EXPECT_CONTRACT_VIOLATION(GETSONGSBYARTIST(one, x), "index < ba->itemCnt", "BIGARRAY");
    EXPECT_CONTRACT_VIOLATION(GETALLSONGS(one), "index < ba->itemCnt", "BIGARRAY");
    // An artist without songs breaks the contract here, with a list or without one, instead of
    // giving a count of 0.
    EXPECT_CONTRACT_VIOLATION(GETALBUMSBYARTIST(one, lonely), "i", "QUERY");
    EXPECT_CONTRACT_VIOLATION(GETALBUMSBYARTIST(nullptr, lonely), "i", "QUERY");
    EXPECT_CONTRACT_VIOLATION(GETSONGSBYARTIST(one, 0), "XVerify(artist)", "QUERY");
    EXPECT_CONTRACT_VIOLATION(GETARTISTOFSONG(one, 0), "XVerify(song)", "QUERY");
    // The handle is valid but belongs to an artist, so a nonzero value alone does not pass as a
    // song.
    EXPECT_CONTRACT_VIOLATION(GETALBUMOFSONG(one, x), "XVerify(song)", "QUERY");
    EXPECT_CONTRACT_VIOLATION(GETSONGTIME(0), "XVerify(song)", "SONG");
    EXPECT_CONTRACT_VIOLATION(SETSONGUSEDONTAPE(0, 1), "XVerify(song)", "SONG");
    BIGARRAYFREE(one);
    // The time sort works on the whole list, so it must have exactly songCnt items.
    SETSORTBYTIME(1);
    // One item more than the two songs is already refused in time order, although both would fit.
    BigArray* three = BIGARRAYALLOC(3);
    EXPECT_CONTRACT_VIOLATION(GETALLSONGS(three), "dest->itemCnt >= ba->itemCnt", "BIGARRAY");
    BIGARRAYFREE(three);
}

} // namespace
