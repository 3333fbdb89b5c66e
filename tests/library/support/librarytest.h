// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the library tests: a fixture that starts from an empty database, readers
// that turn the C interface's lists and buffers into std types, and the exact text of a
// contract-violation message as a death-test pattern.
#pragma once

#include "korvlib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace libtest {

// The fatal exits end the process with this status.
inline constexpr int kFatalStatus = 3;

// Pattern for "Assertion failed: <condition>, file <module>, line <n>" (POSIX extended regex).
inline std::string AssertionPattern(const std::string& condition, const std::string& module)
{
    std::string escaped;
    for (char c : condition) {
        if (std::string(".[]{}()*+?^$|\\").find(c) != std::string::npos)
            escaped += '\\';
        escaped += c;
    }
    return "Assertion failed: " + escaped + ", file " + module + ", line [0-9]+";
}

#define EXPECT_CONTRACT_VIOLATION(statement, condition, module)                                              \
    EXPECT_EXIT(statement, ::testing::ExitedWithCode(::libtest::kFatalStatus),                               \
        ::libtest::AssertionPattern(condition, module))

inline std::string ArtistName(HARTIST h)
{
    char buf[64];
    GETARTISTNAME(h, buf, sizeof buf);
    return buf;
}
inline std::string AlbumTitle(HALBUM h)
{
    char buf[64];
    GETALBUMTITLE(h, buf, sizeof buf);
    return buf;
}
inline std::string SongTitle(HSONG h)
{
    char buf[64];
    GETSONGTITLE(h, buf, sizeof buf);
    return buf;
}

// Runs a list query on a fresh BigArray of `size` items and returns the stored handles
// (the returned count of them).
template <class Query> std::vector<uint32_t> List(int32_t size, Query query)
{
    BigArray* list = BIGARRAYALLOC(size);
    EXPECT_NE(list, nullptr);
    const int16_t n = query(list);
    std::vector<uint32_t> out;
    for (int32_t i = 0; i < n; ++i)
        out.push_back(BAGET(list, i));
    BIGARRAYFREE(list);
    return out;
}

inline std::vector<uint32_t> AllAlbums()
{
    return List(GETALBUMCOUNT(), [](BigArray* l) { return GETALLALBUMS(l); });
}
inline std::vector<uint32_t> AllArtists()
{
    return List(GETARTISTCOUNT(), [](BigArray* l) { return GETALLARTISTS(l); });
}
inline std::vector<uint32_t> AllSongs()
{
    return List(GETSONGCOUNT(), [](BigArray* l) { return GETALLSONGS(l); });
}
inline std::vector<uint32_t> SongsOnAlbum(HALBUM album, int32_t room = 256)
{
    return List(room, [album](BigArray* l) { return GETSONGSONALBUM(l, album); });
}
inline std::vector<uint32_t> SongsByArtist(HARTIST artist)
{
    const int16_t room = GETALBUMSBYARTIST(nullptr, artist);
    return List(room, [artist](BigArray* l) { return GETSONGSBYARTIST(l, artist); });
}
inline std::vector<uint32_t> AlbumsByArtist(HARTIST artist)
{
    const int16_t room = GETALBUMSBYARTIST(nullptr, artist);
    return List(room, [artist](BigArray* l) { return GETALBUMSBYARTIST(l, artist); });
}

template <class Reader> std::vector<std::string> Texts(const std::vector<uint32_t>& handles, Reader reader)
{
    std::vector<std::string> out;
    for (uint32_t h : handles)
        out.push_back(reader(h));
    return out;
}
inline std::vector<std::string> AlbumTitles()
{
    return Texts(AllAlbums(), AlbumTitle);
}
inline std::vector<std::string> ArtistNames()
{
    return Texts(AllArtists(), ArtistName);
}
inline std::vector<std::string> SongTitles()
{
    return Texts(AllSongs(), SongTitle);
}

struct SongSpec {
    std::string title;
    std::string artist;
    int16_t time = 0;
    int16_t track = 0;
};

// Adds an album with its songs the way the program does: ADDALBUM, one batch of
// ADDARTIST/ADDSONG, FINISHADDSONG, RESEQUENCESONGS.
inline HALBUM AddAlbumWithSongs(
    const std::string& title, const std::vector<SongSpec>& songs, std::vector<HSONG>* added = nullptr)
{
    const HALBUM album = ADDALBUM(title.c_str(), nullptr, nullptr, 0, 0, 0);
    BEGINADDSONG();
    for (const SongSpec& s : songs) {
        const HARTIST artist = ADDARTIST(s.artist.c_str());
        const HSONG song = ADDSONG(s.title.c_str(), s.time, artist, album, s.track);
        if (added)
            added->push_back(song);
    }
    FINISHADDSONG();
    RESEQUENCESONGS();
    return album;
}

// Every test starts from an empty database in title order. CLEANUPDB also clears the
// changed flag; the last-error text is the process's and is never cleared.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLEANUPDB();
        SETSORTBYTIME(0);
    }
    void TearDown() override { CLEANUPDB(); }
};

} // namespace libtest
