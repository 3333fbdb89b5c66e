// SPDX-License-Identifier: GPL-3.0-or-later
// Record texts: the cuts to the record fields and to the caller's buffer, and the handle
// checks of the readers.
#include "librarytest.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace libtest;

namespace {

// Stores texts through the C interface and reads them back, to pin where names are cut and which
// arguments end the process. Each test builds what it needs in the database that LibraryTest
// empties before and after it. The contract checks run their statement in a child process, so the
// test goes on after each fatal exit.
class RecordsTest : public LibraryTest { };

TEST_F(RecordsTest, TextsAreCutToTheFieldAndTheBuffer)
{
    const std::string long60 = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWX";
    ASSERT_EQ(long60.size(), 60u);
    const HALBUM album = ADDALBUM(long60.c_str(), nullptr, nullptr, 0, 0, 0);
    BEGINADDSONG();
    const HARTIST artist = ADDARTIST(long60.c_str());
    const HSONG song = ADDSONG(long60.c_str(), 1, artist, album, 1);
    FINISHADDSONG();
    RESEQUENCESONGS();

    using Reader = std::function<void(char*, int16_t)>;
    const std::vector<std::pair<const char*, Reader>> readers = {
        { "artist", [&](char* b, int16_t n) { GETARTISTNAME(artist, b, n); } },
        { "album", [&](char* b, int16_t n) { GETALBUMTITLE(album, b, n); } },
        { "song", [&](char* b, int16_t n) { GETSONGTITLE(song, b, n); } },
    };
    for (const auto& [what, read] : readers) {
        // The sizes lie on both sides of the 49-character field: 10 yields "012345678", 50 yields
        // 49 characters, and 51 and 100 yield no more.
        for (int16_t bufSize : { 1, 2, 10, 49, 50, 51, 100 }) {
            char buf[128];
            // The fill makes a stray write visible; buf[bufSize] exists even for size 100, as the
            // array has 128 bytes.
            std::memset(buf, '#', sizeof buf);
            read(buf, bufSize);
            const size_t expected = std::min<size_t>(49, static_cast<size_t>(bufSize - 1));
            EXPECT_EQ(std::string(buf), long60.substr(0, expected)) << what << " " << bufSize;
            EXPECT_EQ(buf[bufSize], '#') << what << " wrote past its buffer of " << bufSize;
        }
    }
}

TEST_F(RecordsTest, ArtistZeroHasAnEmptyName)
{
    // Filled beforehand, so a reader that leaves the buffer untouched fails.
    char buf[8] = "junk";
    GETARTISTNAME(0, buf, sizeof buf);
    EXPECT_STREQ(buf, "");
}

TEST_F(RecordsTest, WindowsTextsAreStoredAsBytes)
{
    // These bytes are not valid UTF-8, so any conversion on the way in or out would change them.
    const char* title = "Caf\xE9 \x80 \x93quoted\x94 \x81";
    const HALBUM album = ADDALBUM(title, nullptr, nullptr, 0, 0, 0);
    EXPECT_EQ(AlbumTitle(album), title);
}

TEST_F(RecordsTest, ReaderContractViolations)
{
    char buf[64];
    const HALBUM album = ADDALBUM("A", nullptr, nullptr, 0, 0, 0);
    const HARTIST artist = ADDARTIST("B");
    EXPECT_CONTRACT_VIOLATION(GETALBUMTITLE(0, buf, sizeof buf), "XVerify(album)", "ALBUM");
    EXPECT_CONTRACT_VIOLATION(GETSONGTITLE(0, buf, sizeof buf), "XVerify(song)", "SONG");
    // A nonzero handle of the wrong kind must be refused just like zero.
    EXPECT_CONTRACT_VIOLATION(GETSONGTITLE(album, buf, sizeof buf), "XVerify(song)", "SONG");
    EXPECT_CONTRACT_VIOLATION(GETARTISTNAME(album, buf, sizeof buf), "XVerify(artist)", "ARTIST");
    EXPECT_CONTRACT_VIOLATION(GETALBUMTITLE(artist + 1, buf, sizeof buf), "XVerify(album)", "ALBUM");
    // The handle is valid here, so the buffer check is what must fire.
    EXPECT_CONTRACT_VIOLATION(GETALBUMTITLE(album, buf, 0), "bufSize > 0", "KORVLIB");
    EXPECT_CONTRACT_VIOLATION(GETARTISTNAME(artist, nullptr, 10), "buf", "KORVLIB");
}

} // namespace
