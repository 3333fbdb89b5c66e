// SPDX-License-Identifier: GPL-3.0-or-later
// SAVEDB and LOADDB together: what a database saved and loaded again keeps, byte for byte
// and in every order the queries give, also for a file whose songs were not in title order.
#include "failing_io.h"
#include "filetest.h"
#include "korvlib.h"
#include "librarytest.h"
#include "musicfile_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace fixture;

namespace {

class MusicFileTest : public FileTest {
protected:
    void TearDown() override
    {
        DisarmIoFaults();
        FileTest::TearDown();
    }
};

TEST_F(MusicFileTest, RoundTripKeepsEveryFieldMarkTrackAndDefinition)
{
    for (uint32_t seed : { 1u, 2u, 3u }) {
        SCOPED_TRACE(seed);
        ResetDatabase();
        const MusicFile model = RandomMusicFile(seed, 40, 60, 400);
        BuildDatabase(model);
        const Snapshot before = TakeSnapshot();
        const Bytes saved = SavedBytes();

        // The file holds exactly what the database holds, in list order.
        MusicFile parsed;
        std::string why;
        ASSERT_TRUE(ParseV4(saved, &parsed, &why)) << why;
        EXPECT_EQ(parsed.defs, before.defs);
        EXPECT_EQ(parsed.artists, before.artists);
        ASSERT_EQ(parsed.albums.size(), before.albums.size());
        for (size_t i = 0; i < parsed.albums.size(); ++i)
            EXPECT_EQ(parsed.albums[i], before.albums[i].fields);
        ASSERT_EQ(parsed.songs.size(), model.songs.size());
        // Tracks and marks are only visible in the file: every (album title, track, song)
        // triple of the model is there.
        std::multiset<std::tuple<std::string, uint16_t, std::string, bool, int16_t>> want, got;
        for (const Song& s : model.songs)
            want.emplace(model.albums[s.album].title, s.track, s.title, s.used, s.time);
        for (const Song& s : parsed.songs)
            got.emplace(parsed.albums[s.album].title, s.track, s.title, s.used, s.time);
        EXPECT_EQ(got, want);

        ASSERT_EQ(LoadBytes(saved), 1) << GETERRORTEXT();
        EXPECT_EQ(GETDBCHANGED(), 0);
        EXPECT_EQ(TakeSnapshot(), before);
        // Saving the loaded database gives the same bytes again.
        EXPECT_EQ(SavedBytes(), saved);
    }
}

// One album of thousands of songs that arrive out of track order (the file holds them in
// title order): loading its file gives the orders that building it did, and deleting it
// leaves nothing behind.
TEST_F(MusicFileTest, OneBigAlbumOutOfTrackOrderLoadsAsItWasBuilt)
{
    MusicFile m;
    for (int i = 0; i < 40; ++i)
        m.artists.push_back("Artist " + std::to_string(i));
    m.albums = { { "Everything", "", "", 1, 0, 0 }, { "Small", "", "", 2, 0, 0 } };
    for (int i = 0; i < 6000; ++i)
        m.songs.push_back({ "Song " + std::to_string(i * 7919 % 6007), static_cast<int16_t>(1 + i % 500),
            static_cast<int16_t>(i % 40), static_cast<int16_t>(i % 97 == 0 ? 1 : 0),
            static_cast<uint16_t>(i * 4999 % 6007), false });
    BuildDatabase(m);
    const Snapshot built = TakeSnapshot();
    ASSERT_EQ(built.albums.size(), 2u);
    const Bytes file = SavedBytes();
    ASSERT_EQ(LoadBytes(file), 1) << GETERRORTEXT();
    EXPECT_EQ(TakeSnapshot(), built);

    for (uint32_t album : libtest::AllAlbums())
        DELETEALBUM(album);
    EXPECT_EQ(GETALBUMCOUNT(), 0);
    EXPECT_EQ(GETARTISTCOUNT(), 0);
    EXPECT_EQ(GETSONGCOUNT(), 0);
}

// Every album's songs and every artist's songs as the queries give them: what a round trip
// must keep besides the snapshot.
std::vector<std::vector<std::string>> ChainsOfEveryAlbumAndArtist()
{
    std::vector<std::vector<std::string>> chains;
    for (uint32_t album : libtest::AllAlbums())
        chains.push_back(libtest::Texts(libtest::SongsOnAlbum(album, GETSONGCOUNT()), libtest::SongTitle));
    for (uint32_t artist : libtest::AllArtists())
        chains.push_back(libtest::Texts(libtest::SongsByArtist(artist), libtest::SongTitle));
    return chains;
}

struct OutOfOrderCase {
    const char* name;
    MusicFile file;
};

void PrintTo(const OutOfOrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class OutOfOrderFileTest : public MusicFileTest, public ::testing::WithParamInterface<OutOfOrderCase> { };

// A file whose songs are not in title order (written under another collation, or by hand)
// is sorted as it loads; its songs of equal track, and an artist's songs of equal title,
// must then come back from its own save in the order the load gave them.
TEST_P(OutOfOrderFileTest, LoadsBackFromItsOwnSaveExactlyAsLoaded)
{
    for (uint8_t version : { 2, 4 }) {
        SCOPED_TRACE(int { version });
        ASSERT_EQ(LoadBytes(BuildV4(GetParam().file, version)), 1) << GETERRORTEXT();
        const Snapshot loaded = TakeSnapshot();
        const auto chains = ChainsOfEveryAlbumAndArtist();
        const Bytes saved = SavedBytes();
        // The load did sort the songs (the file would otherwise be saved as it was).
        ASSERT_NE(saved, BuildV4(GetParam().file, 4));
        ASSERT_EQ(LoadBytes(saved), 1) << GETERRORTEXT();
        EXPECT_EQ(TakeSnapshot(), loaded);
        EXPECT_EQ(ChainsOfEveryAlbumAndArtist(), chains);
        EXPECT_EQ(SavedBytes(), saved);
    }
}

MusicFile OutOfOrder(std::vector<std::string> artists, std::vector<Song> songs)
{
    MusicFile m;
    m.defs.textName[0] = "Notes";
    m.defs.textInUse[0] = 1;
    m.artists = std::move(artists);
    m.albums = { { "Blue", "", "", 3, 0, 0 }, { "Sky", "a", "", 1, 0, 0 }, { "[Mix]", "", "", 0, 0, 0 } };
    m.songs = std::move(songs);
    return m;
}

INSTANTIATE_TEST_SUITE_P(SongsOutOfTitleOrder, OutOfOrderFileTest,
    ::testing::Values(
        OutOfOrderCase { "EqualTracksOnOneAlbum",
            OutOfOrder({ "Nina" },
                { { "sky", 10, 0, 0, 1, false }, { "Blue etude", 20, 0, 0, 1, true }, { "Rain", 30, 0, 0, 1, false },
                    { "amber", 40, 0, 0, 2, false }, { "Able", 50, 0, 0, 1, false } }) },
        OutOfOrderCase { "EqualTitlesOfOneArtistOnSeveralAlbums",
            OutOfOrder({ "Nina", "Otto" },
                { { "sky", 10, 0, 1, 3, false }, { "Sky", 20, 0, 0, 1, false }, { "blue", 30, 1, 2, 1, false },
                    { "SKY", 40, 0, 2, 2, false }, { "Blue", 50, 0, 1, 3, false }, { "alpha", 60, 1, 0, 1, false } }) },
        OutOfOrderCase { "EqualTracksAndTitlesEverywhere",
            OutOfOrder({ "Nina", "Otto" },
                { { "zed", 1, 1, 1, 0, false }, { "Zed", 2, 0, 1, 0, false }, { "mid", 3, 1, 1, 0, true },
                    { "ZED", 4, 1, 0, 5, false }, { "Mid", 5, 0, 1, 0, false }, { "a", 6, 0, 0, 5, false },
                    { "zed", 7, 1, 1, 0, false } }) }),
    [](const ::testing::TestParamInfo<OutOfOrderCase>& param) { return std::string(param.param.name); });

} // namespace
