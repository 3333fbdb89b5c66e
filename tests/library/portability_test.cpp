// SPDX-License-Identifier: GPL-3.0-or-later
// Music files that travel between collations: a file saved under one locale and opened under
// another is brought into the new locale's order, so adding, finding and merging never make
// a second record that compares equal to an existing one; a file opened in the locale that
// wrote it stays exactly as it was. Each step runs in a fresh process, because the library
// reads the locale once.
#include "librarytest.h"
#include "locales.h"
#include "musicfile_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace libtest;
using fixture::Bytes;
using Strings = std::vector<std::string>;

namespace {

// A folder shared by a test and the processes it starts: those run the test again from
// its start, so they take the folder that the first one made from the environment.
std::string SharedFolder()
{
    if (const char* dir = std::getenv("KORV_PORTABILITY_DIR")) {
        std::filesystem::create_directories(dir);
        return dir;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/korvportable-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return std::string();
    setenv("KORV_PORTABILITY_DIR", pattern.c_str(), 1);
    return pattern;
}

// Runs body in a fresh process under LC_ALL=locale; the test fails unless it returns true.
void RunUnder(const char* locale, const std::function<bool()>& body)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("LC_ALL", locale, 1);
    EXPECT_EXIT(std::exit(body() ? 0 : 1), ::testing::ExitedWithCode(0), "") << "under " << locale;
}

bool Check(bool ok, const char* what, const Strings& got = {}, const Strings& expected = {})
{
    if (!ok) {
        std::fprintf(stderr, "%s:", what);
        for (const std::string& s : got)
            std::fprintf(stderr, " [%s]", s.c_str());
        std::fprintf(stderr, " expected");
        for (const std::string& s : expected)
            std::fprintf(stderr, " [%s]", s.c_str());
        std::fprintf(stderr, "\n");
    }
    return ok;
}

// Each name is an artist, an album title and a song title, so all three lists are sorted.
void Build(const Strings& names)
{
    for (const std::string& name : names)
        AddAlbumWithSongs(name, { { name, name, 100, 1 } });
}

bool Save(const std::string& path)
{
    SETFILENAME(path.c_str());
    return Check(SAVEDB() == 1, "save");
}

struct Orders {
    Strings artists, albums, songs;
    bool operator==(const Orders&) const = default;
};

Orders Current()
{
    return { ArtistNames(), AlbumTitles(), SongTitles() };
}

bool SameOrders(const Orders& got, const Orders& expected)
{
    return Check(got.artists == expected.artists, "artists", got.artists, expected.artists)
        && Check(got.albums == expected.albums, "albums", got.albums, expected.albums)
        && Check(got.songs == expected.songs, "songs", got.songs, expected.songs);
}

// The orders of the same records built afresh in this process's locale.
Orders Fresh(const Strings& names)
{
    CLEANUPDB();
    Build(names);
    const Orders orders = Current();
    CLEANUPDB();
    return orders;
}

struct Journey {
    const char* name;
    const char* savedUnder;
    const char* openedUnder;
    Strings names;
    std::string again; // an artist added once more after the load
};

void PrintTo(const Journey& j, std::ostream* os)
{
    *os << j.name;
}

class Portability : public ::testing::TestWithParam<Journey> {
protected:
    void SetUp() override { dir_ = SharedFolder(); }
    void TearDown() override
    {
        for (const char* name : { "travelled.mus", "fresh.mus", "resaved.mus" })
            std::filesystem::remove(dir_ + "/" + name);
    }
    std::string File(const std::string& name) const { return dir_ + "/" + name; }
    std::string dir_;
};

TEST_P(Portability, AFileOpenedUnderAnotherCollationTakesItsOrder)
{
    const Journey& j = GetParam();
    if (!ProvideEnglishLocale())
        GTEST_SKIP() << "en_US.UTF-8 cannot be provided on this machine (no locale-gen/localedef)";
    const std::string file = File("travelled.mus");
    RunUnder(j.savedUnder, [&] {
        CLEANUPDB();
        Build(j.names);
        return Save(file);
    });
    ASSERT_TRUE(fixture::FileExists(file));

    // Loaded: the orders of a fresh build; a save writes what a fresh build saves.
    RunUnder(j.openedUnder, [&] {
        const Orders fresh = Fresh(j.names);
        Build(j.names);
        if (!Save(File("fresh.mus")))
            return false;
        CLEANUPDB();
        if (!Check(LOADDB(file.c_str()) == 1, "load") || !SameOrders(Current(), fresh)
            || !Save(File("resaved.mus")))
            return false;
        return Check(fixture::ReadFileBytes(File("resaved.mus")) == fixture::ReadFileBytes(File("fresh.mus")),
            "resaved file equals a fresh build's");
    });

    // Adding and finding the artist again makes no second one.
    RunUnder(j.openedUnder, [&] {
        const Strings freshArtists = Fresh(j.names).artists;
        if (!Check(LOADDB(file.c_str()) == 1, "load"))
            return false;
        const HARTIST found = ADDARTIST(j.again.c_str());
        AddAlbumWithSongs("Again", { { "Again", j.again, 60, 1 } });
        const Strings got = ArtistNames();
        return Check(got == freshArtists, "artists after adding", got, freshArtists)
            && Check(ArtistName(found) == j.again, "found artist");
    });

    // Merging the file into the same records built here joins every artist.
    RunUnder(j.openedUnder, [&] {
        const Orders fresh = Fresh(j.names);
        Build(j.names);
        if (!Check(MERGEDB(file.c_str()) == 1, "merge"))
            return false;
        const Orders got = Current();
        Strings twice;
        for (const std::string& s : fresh.songs) {
            twice.push_back(s);
            twice.push_back(s);
        }
        return Check(got.artists == fresh.artists, "merged artists", got.artists, fresh.artists)
            && Check(got.songs == twice, "merged songs", got.songs, twice)
            && Check(GETALBUMCOUNT() == static_cast<int16_t>(2 * j.names.size()), "merged albums", got.albums);
    });
}

INSTANTIATE_TEST_SUITE_P(Locales, Portability,
    ::testing::Values(Journey { "FromCToEnglish", "C.UTF-8", "en_US.UTF-8", { "'Til Tuesday", "ABBA", "Beck" }, "ABBA" },
        Journey { "FromEnglishToC", "en_US.UTF-8", "C.UTF-8", { "\xC5sa", "Bob", "Zed" }, "Bob" }),
    [](const ::testing::TestParamInfo<Journey>& param) { return std::string(param.param.name); });

// A file opened under the collation that wrote it keeps its exact order and bytes, the
// bracketed album titles where they were.
TEST(Portability, AFileOpenedInItsOwnCollationStaysExactlyAsItIs)
{
    if (!ProvideEnglishLocale())
        GTEST_SKIP() << "en_US.UTF-8 cannot be provided on this machine (no locale-gen/localedef)";
    const std::string dir = SharedFolder();
    const std::string file = dir + "/home.mus";
    for (const char* locale : { "C.UTF-8", "en_US.UTF-8" }) {
        SCOPED_TRACE(locale);
        RunUnder(locale, [&] {
            CLEANUPDB();
            // Bracketed titles go to the end as they come, not to their sorted place.
            Build({ "[Live]", "Zoo", "'Til Tuesday", "\xC5sa", "abba", "[Demo]", "Beck", "ABBA Gold" });
            if (!Save(file))
                return false;
            const Orders built = Current();
            CLEANUPDB();
            if (!Check(LOADDB(file.c_str()) == 1, "load") || !SameOrders(Current(), built)
                || !Save((dir + "/again.mus")))
                return false;
            return Check(fixture::ReadFileBytes((dir + "/again.mus")) == fixture::ReadFileBytes(file), "same bytes");
        });
    }
}

// The demo file, built in C.UTF-8, opens in English order: its lists are what adding the
// same albums afresh under en_US gives.
TEST(Portability, TheDemoFileOpensInTheUsersOrder)
{
    if (!ProvideEnglishLocale())
        GTEST_SKIP() << "en_US.UTF-8 cannot be provided on this machine (no locale-gen/localedef)";
    const std::string demo = std::string(KORV_SOURCE_DIR) + "/examples/demo.mus";
    ASSERT_TRUE(fixture::FileExists(demo)) << demo;
    RunUnder("en_US.UTF-8", [&] {
        CLEANUPDB();
        if (!Check(LOADDB(demo.c_str()) == 1, "load demo"))
            return false;
        const Orders loaded = Current();
        // Every album with its songs, as the program would add them.
        struct Entry {
            std::string title;
            std::vector<SongSpec> songs;
        };
        std::vector<Entry> entries;
        for (uint32_t album : AllAlbums()) {
            Entry e { AlbumTitle(album), {} };
            for (uint32_t song : SongsOnAlbum(album, GETSONGCOUNT())) {
                const std::vector<uint32_t> artist = List(1, [song](BigArray* l) { return GETARTISTOFSONG(l, song); });
                e.songs.push_back({ SongTitle(song), ArtistName(artist.at(0)), GETSONGTIME(song),
                    static_cast<int16_t>(e.songs.size() + 1) });
            }
            entries.push_back(e);
        }
        CLEANUPDB();
        for (const Entry& e : entries)
            AddAlbumWithSongs(e.title, e.songs);
        const Orders fresh = Current();
        return Check(loaded.artists == fresh.artists, "artists", loaded.artists, fresh.artists)
            && Check(loaded.songs == fresh.songs, "songs", loaded.songs, fresh.songs);
    });
}

} // namespace
