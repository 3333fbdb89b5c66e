// SPDX-License-Identifier: GPL-3.0-or-later
// Building the database through the exports: list orders and tie-breaks, the song batch,
// deleting albums, and the contract checks of the building functions.
#include "librarytest.h"

#include <algorithm>
#include <cstdlib>
#include <strings.h>
#include <string>
#include <vector>

using namespace libtest;
using Strings = std::vector<std::string>;
using Handles = std::vector<uint32_t>;

namespace {

// Codepoint collation, so that orders involving punctuation are the same on every machine.
const int kPinnedLocale = (setenv("LC_ALL", "C.UTF-8", 1), 0);

// Adds nothing to LibraryTest and only gives the suite its name. The tests compare absolute
// counts, such as one artist after the first two adds, so they rely on starting with an empty
// database.
class DbTest : public LibraryTest { };

// The second add finds the record of the first, returns its handle and overwrites the stored name,
// so the last spelling wins while the count stays at one.
TEST_F(DbTest, ArtistsAreUniqueWithoutRegardToCaseAndKeepTheNewSpelling)
{
    const HARTIST first = ADDARTIST("the beatles");
    const HARTIST second = ADDARTIST("The Beatles");
    EXPECT_EQ(first, second);
    EXPECT_EQ(GETARTISTCOUNT(), 1);
    EXPECT_EQ(ArtistName(first), "The Beatles");

    // Windows-1252 accented letters fold as well.
    const HARTIST upper = ADDARTIST("\xC9LAN");
    // \xC9 and \xE9 are the upper and lower case e with acute in Windows-1252. Folding that
    // covered only ASCII would make two artists here.
    EXPECT_EQ(ADDARTIST("\xE9lan"), upper);
    EXPECT_EQ(ArtistName(upper), "\xE9lan");
    EXPECT_EQ(GETARTISTCOUNT(), 2);
}

TEST_F(DbTest, ArtistsAreKeptInCaseInsensitiveOrder)
{
    for (const char* name : { "gamma", "Beta", "alpha", "Delta", "ALPHA", "epsilon", "beta" })
        ADDARTIST(name);
    // Seven adds leave five artists, because "ALPHA" and "beta" respell "alpha" and "Beta" where
    // they stand. A byte-wise order would put "Delta" before "beta".
    EXPECT_EQ(ArtistNames(), (Strings { "ALPHA", "beta", "Delta", "epsilon", "gamma" }));
}

TEST_F(DbTest, ArtistNamesCutTo49CharactersBeforeMatching)
{
    const std::string base(49, 'x');
    // The 52 characters are cut to the 49 of base before the lookup. The name ending in "two" is
    // cut to the same text, so it finds the same artist instead of adding a second one with an
    // identical name.
    const HARTIST a = ADDARTIST((base + "one").c_str());
    EXPECT_EQ(ArtistName(a), base);
    EXPECT_EQ(ADDARTIST((base + "two").c_str()), a);
    EXPECT_EQ(GETARTISTCOUNT(), 1);
}

TEST_F(DbTest, AlbumOrderTable)
{
    struct Case {
        std::vector<std::string> added;
        std::vector<std::string> expected;
    };
    // The expected lists depend on the order of adding. In the third row "[Misc]" goes to the end
    // behind "Mango", then "Zebra" walks past both since '[' sorts before 'z'. "Apple" and
    // "Banana" stop at the front, and "Nut" passes "[Misc]" and stops at "Zebra", which leaves the
    // bracketed title in the middle.
    const Case cases[] = {
        { { "Zoo", "[Various]", "Abbey Road" }, { "Abbey Road", "Zoo", "[Various]" } },
        // Codepoint order puts the bracket before letters, and an unbracketed title is
        // compared with bracketed ones too.
        { { "[Various]", "Zoo" }, { "[Various]", "Zoo" } },
        { { "Mango", "[Misc]", "Zebra", "Apple", "Banana", "Nut" },
            { "Apple", "Banana", "Mango", "[Misc]", "Nut", "Zebra" } },
        // A bracketed title goes to the end even when the list is then out of order; the
        // next title stops at the first album that is not less, wherever it stands.
        { { "[x]", "5", "[a]", "[b" }, { "5", "[b", "[x]", "[a]" } },
        { { "b", "[]", "a", "[", "]" }, { "[", "]", "a", "b", "[]" } },
    };
    for (const Case& c : cases) {
        // Each row needs an empty list, because albums of an earlier row would change where the
        // walk stops.
        CLEANUPDB();
        for (const std::string& title : c.added)
            ADDALBUM(title.c_str(), nullptr, nullptr, 0, 0, 0);
        EXPECT_EQ(AlbumTitles(), c.expected) << ::testing::PrintToString(c.added);
        EXPECT_EQ(GETALBUMCOUNT(), static_cast<int16_t>(c.added.size()));
    }
}

// The album list goes in and out of order as bracketed titles come and go; every album
// still lands where the walk from the front puts it: before the first title that is not
// smaller, bracketed ones at the end as they came.
TEST_F(DbTest, AlbumsLandInTheirPlaceAsTheListGoesInAndOutOfOrder)
{
    // The fixed seed repeats the same steps on each run with the same C library, so a reported
    // step number can be reached again.
    std::srand(2024);
    const char* letters[] = { "a", "b", "A", "B" };
    auto title = [&] {
        std::string t;
        for (int n = 1 + std::rand() % 3; n > 0; --n)
            t += letters[std::rand() % 4];
        return t;
    };
    // Titles consist of ASCII letters and brackets, so strcasecmp gives the same order as the
    // pinned codepoint collation.
    auto less = [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; };
    // "zzzz" stays, so a walk always stops before the bracketed titles.
    Strings placed = { "zzzz" }, bracketed;
    ADDALBUM("zzzz", nullptr, nullptr, 0, 0, 0);
    for (int step = 0; step < 3000; ++step) {
        // Half of the steps add a plain title and a fifth add a bracketed one. The rest delete, as
        // do the bracketed steps once three such titles are present.
        const int what = std::rand() % 10;
        if (what < 5) {
            const std::string t = title();
            ADDALBUM(t.c_str(), nullptr, nullptr, 0, 0, 0);
            // The first title that is not less is also the first equal one, so a duplicate goes in
            // front of its equals: "A" added to { "a", "zzzz" } gives { "A", "a", "zzzz" }.
            placed.insert(std::find_if(placed.begin(), placed.end(), [&](const std::string& p) { return !less(p, t); }), t);
        } else if (what < 7 && bracketed.size() < 3) {
            const std::string t = "[" + title() + "]";
            ADDALBUM(t.c_str(), nullptr, nullptr, 0, 0, 0);
            bracketed.push_back(t);
        } else {
            // The position in the library's list picks the victim, not the title, because titles
            // repeat and only the position tells which copy leaves the model.
            const Handles albums = AllAlbums();
            const size_t i = static_cast<size_t>(std::rand()) % albums.size();
            const std::string t = AlbumTitle(albums[i]);
            if (t == "zzzz")
                continue;
            DELETEALBUM(albums[i]);
            // The library lists the placed titles first and the bracketed ones after them, so one
            // index serves both vectors. With four placed titles, i = 5 means bracketed[1].
            if (i < placed.size())
                placed.erase(placed.begin() + static_cast<std::ptrdiff_t>(i));
            else
                bracketed.erase(bracketed.begin() + static_cast<std::ptrdiff_t>(i - placed.size()));
        }
        Strings expected = placed;
        expected.insert(expected.end(), bracketed.begin(), bracketed.end());
        ASSERT_EQ(AlbumTitles(), expected) << "step " << step;
    }
}

TEST_F(DbTest, EqualAlbumTitlesAreKeptAndTheLaterOneComesFirst)
{
    const HALBUM a = ADDALBUM("Live", nullptr, nullptr, 0, 0, 0);
    const HALBUM b = ADDALBUM("Alive", nullptr, nullptr, 0, 0, 0);
    const HALBUM c = ADDALBUM("LIVE", nullptr, nullptr, 0, 0, 0);
    const HALBUM d = ADDALBUM("live", nullptr, nullptr, 0, 0, 0);
    // "Alive" goes before "Live", then "LIVE" stops at its equal "Live" and "live" stops at
    // "LIVE". The three equal titles therefore stand in reverse order of adding: d, c, a.
    EXPECT_EQ(AllAlbums(), (Handles { b, d, c, a }));
}

TEST_F(DbTest, SongBatchMergesIntoTheSongList)
{
    AddAlbumWithSongs("First", { { "AB", "x", 10, 1 }, { "D", "x", 10, 2 } });
    // The batch arrives unsorted and its songs fall before, between and after those of the first
    // album: "A" before "AB", "B" and "C" between "AB" and "D". Appending the batch as a block
    // would fail.
    AddAlbumWithSongs("Second", { { "B", "y", 10, 1 }, { "A", "y", 10, 2 }, { "C", "y", 10, 3 } });
    EXPECT_EQ(SongTitles(), (Strings { "A", "AB", "B", "C", "D" }));
    EXPECT_EQ(GETSONGCOUNT(), 5);
}

TEST_F(DbTest, EqualSongTitlesInABatchKeepTheirOrderAndGoBeforeExistingOnes)
{
    std::vector<HSONG> old, batch;
    AddAlbumWithSongs("One", { { "Song", "x", 1, 1 } }, &old);
    AddAlbumWithSongs(
        "Two", { { "song", "x", 1, 1 }, { "SONG", "x", 1, 2 }, { "Other", "x", 1, 3 } }, &batch);
    // Unlike equal album titles, equal titles within one batch keep the order of adding, so "song"
    // precedes "SONG". Both still go before the "Song" that was already listed.
    EXPECT_EQ(AllSongs(), (Handles { batch[2], batch[0], batch[1], old[0] }));
}

TEST_F(DbTest, PendingSongsAreSeenByAlbumAndArtistBeforeFinish)
{
    const HALBUM album = ADDALBUM("Album", nullptr, nullptr, 0, 0, 0);
    // An open batch still allows ADDARTIST. The new song is linked to its album and artist at
    // once, but it is neither counted nor listed until the batch is finished.
    BEGINADDSONG();
    const HARTIST artist = ADDARTIST("Artist");
    const HSONG s = ADDSONG("Song", 100, artist, album, 1);
    EXPECT_EQ(SongsOnAlbum(album), (Handles { s }));
    EXPECT_EQ(GETALBUMSBYARTIST(nullptr, artist), 1);
    EXPECT_EQ(GETSONGCOUNT(), 0);
    FINISHADDSONG();
    RESEQUENCESONGS();
    EXPECT_EQ(GETSONGCOUNT(), 1);
    EXPECT_EQ(AllSongs(), (Handles { s }));
}

TEST_F(DbTest, AlbumSongsAreInTrackOrder)
{
    std::vector<HSONG> songs;
    const HALBUM album = AddAlbumWithSongs("A",
        { { "three", "x", 1, 3 }, { "one", "x", 1, 1 }, { "two", "x", 1, 2 }, { "ten", "x", 1, 10 } },
        &songs);
    // Track numbers decide, not titles or the order of adding, and they compare as numbers: the
    // added tracks 3, 1, 2, 10 come out as 1, 2, 3, 10.
    EXPECT_EQ(SongsOnAlbum(album), (Handles { songs[1], songs[2], songs[0], songs[3] }));
}

TEST_F(DbTest, DeleteAlbumRemovesItsSongsAndArtistsLeftWithout)
{
    std::vector<HSONG> first, second;
    const HALBUM a = AddAlbumWithSongs(
        "A", { { "s1", "Alone", 1, 1 }, { "s2", "Shared", 1, 2 }, { "s3", "Alone", 1, 3 } }, &first);
    const HALBUM b = AddAlbumWithSongs("B", { { "t1", "Shared", 1, 1 }, { "t2", "Zed", 1, 2 } }, &second);
    const HALBUM c = ADDALBUM("C", nullptr, nullptr, 0, 0, 0);
    EXPECT_EQ(ArtistNames(), (Strings { "Alone", "Shared", "Zed" }));

    // "Alone" has songs only on A and goes with it, while "Shared" keeps "t1" on B. Album C has no
    // songs and must survive, since only the named album is deleted.
    DELETEALBUM(a);
    EXPECT_EQ(GETALBUMCOUNT(), 2);
    EXPECT_EQ(GETSONGCOUNT(), 2);
    EXPECT_EQ(GETARTISTCOUNT(), 2);
    EXPECT_EQ(AllAlbums(), (Handles { b, c }));
    EXPECT_EQ(SongTitles(), (Strings { "t1", "t2" }));
    EXPECT_EQ(ArtistNames(), (Strings { "Shared", "Zed" }));
    // Adding a name that exists serves as a lookup here: it returns the handle of the present
    // artist and leaves the count alone.
    const HARTIST shared = ADDARTIST("Shared");
    EXPECT_EQ(SongsByArtist(shared), (Handles { second[0] }));
    EXPECT_EQ(AlbumsByArtist(shared), (Handles { b }));
    EXPECT_EQ(GETDBCHANGED(), 1);
}

TEST_F(DbTest, DeleteAlbumWithManySongsAndArtists)
{
    // More than the 100 distinct artists and 200 songs of the old fixed tables.
    std::vector<SongSpec> songs;
    // Songs i and i + 150 share an artist, so 300 songs give 150 artists with two songs each. The
    // tracks run from 1 to 300 without a repeat.
    for (int i = 0; i < 300; ++i)
        songs.push_back({ "song " + std::to_string(i), "artist " + std::to_string(i % 150), 60,
            static_cast<int16_t>(i + 1) });
    const HALBUM big = AddAlbumWithSongs("Big", songs);
    AddAlbumWithSongs("Small", { { "other", "artist 7", 1, 1 } });
    EXPECT_EQ(SongsOnAlbum(big, 300).size(), 300u);
    ASSERT_EQ(GETARTISTCOUNT(), 150);
    DELETEALBUM(big);
    EXPECT_EQ(GETSONGCOUNT(), 1);
    // Of the 150 artists only "artist 7" has a song outside the big album, so the deletion must
    // drop the other 149 and keep this one.
    EXPECT_EQ(ArtistNames(), (Strings { "artist 7" }));
}

TEST_F(DbTest, HandlesOfFreedRecordsAreContractViolations)
{
    std::vector<HSONG> songs;
    const HALBUM album = AddAlbumWithSongs("Gone", { { "Song", "Artist", 1, 1 } }, &songs);
    const HARTIST artist = ADDARTIST("Artist");
    // This frees all three kinds of record: the album, its only song, and the artist, who has no
    // other song left.
    DELETEALBUM(album);
    // New records never take over the old handles.
    std::vector<HSONG> fresh;
    const HALBUM again = AddAlbumWithSongs("Gone", { { "Song", "Artist", 1, 1 } }, &fresh);
    EXPECT_NE(again, album);
    EXPECT_NE(fresh[0], songs[0]);
    EXPECT_NE(ADDARTIST("Artist"), artist);

    EXPECT_CONTRACT_VIOLATION(AlbumTitle(album), "XVerify(album)", "ALBUM");
    EXPECT_CONTRACT_VIOLATION(SongTitle(songs[0]), "XVerify(song)", "SONG");
    EXPECT_CONTRACT_VIOLATION(ArtistName(artist), "XVerify(artist)", "ARTIST");
    EXPECT_CONTRACT_VIOLATION(DELETEALBUM(album), "XVerify(album)", "DB");

    CLEANUPDB();
    // Emptying the whole database ends the life of handles just as deleting a single album does.
    EXPECT_CONTRACT_VIOLATION(AlbumTitle(again), "XVerify(album)", "ALBUM");
}

TEST_F(DbTest, BuildingContractViolations)
{
    const HALBUM album = ADDALBUM("A", nullptr, nullptr, 0, 0, 0);
    const HARTIST artist = ADDARTIST("B");
    // The artist and the album are checked separately, so each call passes one valid handle and
    // one bad one to show which check stops it.
    EXPECT_CONTRACT_VIOLATION(ADDSONG("s", 1, 0, album, 1), "XVerify(artist)", "DB");
    EXPECT_CONTRACT_VIOLATION(ADDSONG("s", 1, artist, 0, 1), "XVerify(album)", "DB");
    // A handle of another kind is no album.
    EXPECT_CONTRACT_VIOLATION(ADDSONG("s", 1, artist, artist, 1), "XVerify(album)", "DB");
    EXPECT_CONTRACT_VIOLATION(DELETEALBUM(0), "XVerify(album)", "DB");
    // A batch must be finished before the next begins. The second BEGINADDSONG comes while the
    // first batch still holds a pending song.
    EXPECT_CONTRACT_VIOLATION(
        {
            BEGINADDSONG();
            ADDSONG("s", 1, artist, album, 1);
            BEGINADDSONG();
        },
        "!XVerify(addSongList)", "DB");
}

TEST_F(DbTest, DbInitRefusesUnsavedChanges)
{
    ADDALBUM("A", nullptr, nullptr, 0, 0, 0);
    // A refusal returns 0, sets the error text and leaves the album in place. CLEANUPDB, in
    // contrast, empties the database without regard to unsaved changes, after which DBINIT
    // succeeds.
    EXPECT_EQ(DBINIT(), 0);
    EXPECT_STREQ(GETERRORTEXT(), "Save the currently loaded database before wiping it out.");
    EXPECT_EQ(GETALBUMCOUNT(), 1);

    CLEANUPDB();
    EXPECT_EQ(GETDBCHANGED(), 0);
    EXPECT_EQ(DBINIT(), 1);
    // Setting a file name is enough to make DBINIT refuse, even though no record has been added.
    SETFILENAME("x.mus");
    EXPECT_EQ(DBINIT(), 0);
}

TEST_F(DbTest, CleanUpKeepsTheSortFlagAndClearsTheFields)
{
    SETSORTBYTIME(1);
    SETUSERCHOICEFIELDITEM(1, 0, "Rock");
    SETUSERCHOICEFIELDINFO(1, "Genre", 1);
    // Describing the choice field raises the count from three to four. The cleanup must bring it
    // back to three and also empty the item text.
    ASSERT_EQ(GETALBUMFIELDCOUNT(), 4);
    AddAlbumWithSongs("A", { { "b", "x", 200, 1 }, { "a", "x", 100, 2 } });
    CLEANUPDB();
    EXPECT_EQ(GETALBUMFIELDCOUNT(), 3);
    EXPECT_EQ(GETALBUMCOUNT(), 0);
    EXPECT_EQ(GETSONGCOUNT(), 0);
    EXPECT_EQ(GETARTISTCOUNT(), 0);
    char buf[21];
    GETUSERCHOICEFIELDITEM(1, 0, buf, 15);
    EXPECT_STREQ(buf, "");
    // Still in time order.
    AddAlbumWithSongs("A", { { "a", "x", 200, 1 }, { "b", "x", 100, 2 } });
    // "b" lasts 100 and "a" 200, so "b" comes first only in time order. By title the result would
    // be "a", "b".
    EXPECT_EQ(SongTitles(), (Strings { "b", "a" }));
}

TEST_F(DbTest, ResequencingAfterChangesKeepsCounts)
{
    // Titles and artist names both repeat, seven and five different ones over 50 rounds. Albums
    // with equal titles stay separate while equal artists merge, hence 50 albums and 5 artists
    // after resequencing.
    for (int i = 0; i < 50; ++i)
        AddAlbumWithSongs("Album " + std::to_string(i % 7),
            { { "song " + std::to_string(i), "a" + std::to_string(i % 5), 1, 1 } });
    RESEQUENCEARTISTS();
    RESEQUENCEALBUMS();
    RESEQUENCESONGS();
    EXPECT_EQ(AllAlbums().size(), 50u);
    EXPECT_EQ(GETARTISTCOUNT(), 5);
}

} // namespace
