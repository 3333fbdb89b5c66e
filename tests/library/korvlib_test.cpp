// SPDX-License-Identifier: GPL-3.0-or-later
// The library frame: entry and exit, the last-error text and the rules of the changed flag.
#include "librarytest.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace libtest;

namespace {

// Exercises the calls that frame the library's work: start and end, error reporting, saving, and
// the flag that tells whether the database has changed. Most of the flag checks first call Save,
// which writes to a temporary folder owned by the fixture and leaves the flag at 0, and then run
// one operation and look at it again. DBINIT refuses to work while the flag is set, so a test must
// save or call CLEANUPDB before it. The memory test runs in a child process because it uses up the
// address space.
class KorvlibTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        const char* tmp = std::getenv("TMPDIR");
        // mkdtemp replaces the six X characters in place, so the path has to be a writable string
        // and is read back from templ afterwards. An empty TMPDIR counts as unset.
        std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/korvlibXXXXXX";
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override
    {
        LibraryTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    // Saves to a file of the test's folder, which clears the changed flag.
    void Save()
    {
        // Setting the name also marks the database as changed, so SAVEDB really writes here even
        // if nothing else was altered.
        SETFILENAME((dir + "/saved.mus").c_str());
        ASSERT_EQ(SAVEDB(), 1) << GETERRORTEXT();
        ASSERT_EQ(GETDBCHANGED(), 0);
    }
    std::string dir;
};

TEST(KorvlibFrame, EntryAndExitDoNothing)
{
    EXPECT_EQ(LIBMAIN(1, 2, 3, "cmd"), 1);
    EXPECT_EQ(WEP(0), 1);
    EXPECT_EQ(GETALBUMCOUNT(), 0);
}

TEST(KorvlibFrame, ErrorTextIsEmptyBeforeAnyError)
{
    // A fresh process: other tests of this program may have reported errors already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the program anew for the child, whereas a plain fork would
    // inherit an error text set earlier.
    EXPECT_EXIT(std::exit(GETERRORTEXT()[0] == '\0' ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(KorvlibTest, ErrorTextOutlivesLaterSuccesses)
{
    ADDALBUM("A", nullptr, nullptr, 0, 0, 0);
    // The added album is not saved, so DBINIT refuses and leaves the error text that the rest of
    // the test watches.
    ASSERT_EQ(DBINIT(), 0);
    const std::string message = "Save the currently loaded database before wiping it out.";
    EXPECT_EQ(GETERRORTEXT(), message);
    CLEANUPDB();
    EXPECT_EQ(DBINIT(), 1);
    ADDALBUM("B", nullptr, nullptr, 0, 0, 0);
    Save();
    // Four successful steps later the text is unchanged: success does not clear it, so callers
    // must look at the result of a call and not at the text.
    EXPECT_EQ(GETERRORTEXT(), message);
}

TEST_F(KorvlibTest, SaveOfAnUnchangedDatabaseWritesNothing)
{
    SETFILENAME((dir + "/never.mus").c_str());
    CLEANUPDB(); // clears the flag that SETFILENAME set
    // Success is reported although no file appears, as the next check shows.
    EXPECT_EQ(SAVEDB(), 1);
    struct stat st;
    EXPECT_NE(stat((dir + "/never.mus").c_str(), &st), 0);
    // SETFILENAME alone marks the database changed, so the next save writes.
    SETFILENAME((dir + "/never.mus").c_str());
    EXPECT_EQ(GETDBCHANGED(), 1);
    EXPECT_EQ(SAVEDB(), 1);
    EXPECT_EQ(stat((dir + "/never.mus").c_str(), &st), 0);
}

TEST_F(KorvlibTest, ChangedFlagRules)
{
    struct Case {
        const char* what;
        std::function<void()> op;
        int16_t changed;
    };
    // The operations capture these by reference because the table is built before any album
    // exists. The loop assigns fresh handles before it runs each one.
    HALBUM album = 0;
    HSONG song = 0;
    const Case cases[] = {
        { "SETFILENAME", [&] { SETFILENAME((dir + "/other.mus").c_str()); }, 1 },
        { "SETSONGUSEDONTAPE", [&] { SETSONGUSEDONTAPE(song, 1); }, 1 },
        { "SETSONGUSEDONTAPE 0", [&] { SETSONGUSEDONTAPE(song, 0); }, 1 },
        { "SETUSERTEXTFIELDINFO", [] { SETUSERTEXTFIELDINFO(1, "Notes", 1); }, 1 },
        { "SETUSERCHOICEFIELDINFO", [] { SETUSERCHOICEFIELDINFO(1, "Genre", 0); }, 1 },
        { "SETUSERCHOICEFIELDITEM", [] { SETUSERCHOICEFIELDITEM(2, 3, "x"); }, 1 },
        { "ADDARTIST new", [] { ADDARTIST("Newcomer"); }, 1 },
        { "ADDARTIST existing", [] { ADDARTIST("ARTIST"); }, 0 },
        { "ADDALBUM", [] { ADDALBUM("Other", nullptr, nullptr, 0, 0, 0); }, 1 },
        { "ADDSONG without FINISHADDSONG",
            [&] {
                // Songs wait in a batch: ADDSONG leaves the flag at 0, and FINISHADDSONG sets it.
                // The artist must exist already, since a new one would set the flag by itself.
                BEGINADDSONG();
                ADDSONG("Pending", 1, ADDARTIST("Artist"), album, 9);
                EXPECT_EQ(GETDBCHANGED(), 0);
                FINISHADDSONG();
            },
            1 },
        { "FINISHADDSONG of an empty batch",
            [] {
                // Even a batch without songs marks the database as changed.
                BEGINADDSONG();
                FINISHADDSONG();
            },
            1 },
        { "DELETEALBUM", [&] { DELETEALBUM(album); }, 1 },
        { "RESEQUENCE", [] { RESEQUENCEARTISTS(), RESEQUENCEALBUMS(), RESEQUENCESONGS(); }, 0 },
        { "SETSORTBYTIME", [] { SETSORTBYTIME(1); }, 0 },
        { "queries", [&] { AllAlbums(), AllArtists(), AllSongs(), SongsOnAlbum(album), GETSONGTIME(song); },
            0 },
        { "readers",
            [&] {
                char buf[50];
                GETALBUMFIELDTEXT(album, 1, buf, sizeof buf);
                GETUSERCHOICEFIELDITEM(1, 0, buf, 15);
            },
            0 },
    };
    for (const Case& c : cases) {
        // Every case starts from a new, saved database, so a flag or handle from the case before
        // cannot affect the result.
        CLEANUPDB();
        std::vector<HSONG> songs;
        album
            = AddAlbumWithSongs("Album", { { "One", "Artist", 10, 1 }, { "Two", "Artist", 20, 2 } }, &songs);
        song = songs[0];
        Save();
        c.op();
        EXPECT_EQ(GETDBCHANGED(), c.changed) << c.what;
    }
}

TEST_F(KorvlibTest, DbInitAndCleanUpClearTheFlag)
{
    ADDALBUM("A", nullptr, nullptr, 0, 0, 0);
    CLEANUPDB();
    EXPECT_EQ(GETDBCHANGED(), 0);
    ADDALBUM("A", nullptr, nullptr, 0, 0, 0);
    // Saving clears the flag, without which DBINIT would return 0 and keep the album.
    Save();
    EXPECT_EQ(DBINIT(), 1);
    EXPECT_EQ(GETDBCHANGED(), 0);
    EXPECT_EQ(GETALBUMCOUNT(), 0);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// Leaves the process `headroom` bytes of address space beyond what it uses now.
void LimitAddressSpace(size_t headroom)
{
    // The first number in statm is the size of the whole address space in pages. If it cannot be
    // read, pages stays 0 and the limit is the headroom alone.
    long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(f);
    }
    const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + headroom;
    // Sets the soft and the hard limit alike, so an ordinary process cannot raise it again. This
    // is why the caller applies it only in a child.
    const rlimit rl { limit, limit };
    setrlimit(RLIMIT_AS, &rl);
}

// The child gets 64 MiB to spare. It exits with 1 if the list of thirty million entries is
// granted, and otherwise adds albums without end, so the expected status can only come from the
// library stopping the process.
TEST(KorvlibMemory, ExhaustedMemory)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
    // A list that does not fit is reported with null; records that do not fit end the process.
    EXPECT_EXIT(
        {
            LimitAddressSpace(64u << 20);
            if (BIGARRAYALLOC(30000000) != nullptr)
                std::exit(1);
            const std::string title(49, 't');
            for (;;)
                ADDALBUM(title.c_str(), "text one", "text two", 1, 0, 0);
        },
        ::testing::ExitedWithCode(kFatalStatus), "^Out of memory");
}

} // namespace
