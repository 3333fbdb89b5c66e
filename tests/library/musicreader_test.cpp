// SPDX-License-Identifier: GPL-3.0-or-later
// LOADDB: versions 1 to 4 built byte by byte, the checks of albums against the field
// definitions, hostile and damaged files refused cleanly with their messages, counts too big
// to load, and the version 1 repair with its report.
#include "failing_io.h"
#include "filetest.h"
#include "korvlib.h"
#include "musicfile_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace fixture;

namespace {

// Compared character by character with GETERRORTEXT, double spaces included. Which text comes back
// also shows which check refused the file, and several tests rely on that to pin the order of the
// checks.
const char kMsgSaveFirst[] = "Save the currently loaded database before loading a new one.";
const char kMsgCannotOpen[] = "Could not open database file.  Check file name.";
const char kMsgCannotRead[] = "Could not read database file.";
const char kMsgNewer[] = "You need a newer version of Korvander to read the data file.";
const char kMsgTooBig[] = "The database is too big to be loaded into memory.";
const char kMsgRepaired[]
    = "Your music file was corrupt.  It has been fixed.  See the file MUSERROR.TXT for details.";
const char kMsgDamaged[] = "The music file is damaged and cannot be read.";
const char kMsgNoWorkFile[] = "Unable to use a work file in the temporary folder.";

// Fixture of the load tests. A test makes file bytes with BuildV4, BuildV1 or a ByteWriter,
// damages them if needed, loads them, and looks at the result through a snapshot or by saving and
// parsing again.
class MusicReaderTest : public FileTest {
protected:
    void TearDown() override
    {
        // Faults are disarmed before the base class cleans up, so that its own file work cannot
        // hit one and none carries over to the next test.
        DisarmIoFaults();
        FileTest::TearDown();
    }
};

TEST_F(MusicReaderTest, VersionsTwoAndThreeLoadLikeVersionFour)
{
    const MusicFile model = RandomMusicFile(7, 10, 12, 40);
    ASSERT_EQ(LoadBytes(BuildV4(model, 4)), 1) << GETERRORTEXT();
    const Snapshot expected = TakeSnapshot();
    EXPECT_EQ(expected.counts[2], 40);
    for (uint8_t version : { 2, 3 }) {
        SCOPED_TRACE(int { version });
        const Bytes file = BuildV4(model, version);
        // Versions 2 and 3 have four more bytes than version 4, right after the version byte. They
        // shift all later offsets by 4 and must not affect what is loaded.
        ASSERT_EQ(file.size(), BuildV4(model, 4).size() + 4);
        ASSERT_EQ(LoadBytes(file), 1) << GETERRORTEXT();
        EXPECT_EQ(GETDBCHANGED(), 0);
        EXPECT_EQ(TakeSnapshot(), expected);
    }
}

TEST_F(MusicReaderTest, VersionTwoAndThreeFilesBuiltByHand)
{
    for (uint8_t version : { 2, 3 }) {
        SCOPED_TRACE(int { version });
        ByteWriter w;
        w.U8(version).U32(0x12345678);
        // The field block: four names of 21 bytes (choice 1, choice 2, text 1, text 2), the two
        // choice counts, the two text flags, and 300 bytes for 2 times 10 items of 15 bytes. Here
        // only text 1, "Label", is in use.
        w.Fixed("", 21).Fixed("", 21).Fixed("Label", 21).Fixed("", 21).I16(0).I16(0).I16(1).I16(0).Zeros(300);
        // Counts of artists, albums and songs, in that order.
        w.I16(1).I16(1).I16(2);
        w.I16(3).I16(0).I16(0); // Cassette
        w.I16(100).I16(0).I16(0).U16(1); // "one", track 1
        // The top bit of the track word is the used mark and the lower 15 bits are the track, so
        // 0x8002 gives track 2 and mark 1.
        w.I16(200).I16(0).I16(0).U16(0x8002); // "Two", track 2, on tape
        // Strings follow in the order of the records: artists, then title, text 1 and text 2 of
        // each album, then song titles. An empty text still takes its place as a string.
        for (const char* s : { "Nina", "Tape", "Home", "", "one", "Two" })
            w.Text(s);
        // Each length counts the terminator, so "Nina" has 5 and the empty text has 1.
        for (int len : { 5, 5, 5, 1, 4, 4 })
            w.U8(static_cast<uint8_t>(len));
        // The file ends with the number of strings: 1 artist, 3 for the album and 2 songs make 6.
        w.U16(6);
        ASSERT_EQ(LoadBytes(w.bytes), 1) << GETERRORTEXT();
        const Snapshot s = TakeSnapshot();
        ASSERT_EQ(s.albums.size(), 1u);
        EXPECT_EQ(s.albums[0].fields.title, "Tape");
        EXPECT_EQ(s.albums[0].fields.media, 3);
        EXPECT_EQ(s.albums[0].fields.text1, "Home");
        ASSERT_EQ(s.albums[0].songs.size(), 2u);
        EXPECT_EQ(s.albums[0].songs[0], (SnapSong { "one", 100, 0, "Nina", "Tape" }));
        EXPECT_EQ(s.albums[0].songs[1], (SnapSong { "Two", 200, 1, "Nina", "Tape" }));
    }
}

TEST_F(MusicReaderTest, VersionOneFileBuiltByHand)
{
    ByteWriter w;
    w.U8(1);
    w.I16(3); // artists, in file order (not sorted)
    // Version 1 has no field block and no string table: each name stands in its record, after a
    // length byte that includes the terminator.
    w.U8(5).Text("Zeta").U8(6).Text("Alpha").U8(7).Text("Unused");
    w.I16(2); // albums: media, title
    w.I16(2).U8(6).Text("Vinyl");
    w.I16(0).U8(8).Text("Nothing");
    w.I16(1); // songs: time, artist, album, track, title
    // Artist 1 is "Alpha" and album 0 is "Vinyl", by position in this file. Loading sorts the
    // albums and drops two artists, so both links have to be carried over to the new positions.
    w.I16(95).I16(1).I16(0).I16(3).U8(5).Text("Song");
    ASSERT_EQ(LoadBytes(w.bytes), 1) << GETERRORTEXT();
    EXPECT_EQ(GETDBCHANGED(), 0);
    const Snapshot s = TakeSnapshot();
    // Artists without songs are gone.
    EXPECT_EQ(s.artists, std::vector<std::string> { "Alpha" });
    // Albums out of order in the file are brought into title order.
    ASSERT_EQ(s.albums.size(), 2u);
    EXPECT_EQ(s.albums[0].fields.title, "Nothing");
    EXPECT_EQ(s.albums[1].fields.title, "Vinyl");
    EXPECT_EQ(s.albums[1].fields.media, 2);
    ASSERT_EQ(s.songs.size(), 1u);
    EXPECT_EQ(s.songs[0], (SnapSong { "Song", 95, 0, "Alpha", "Vinyl" }));

    // Version 1 albums come with choice values 1 and a track of its own; saving writes them.
    MusicFile parsed;
    std::string why;
    ASSERT_TRUE(ParseV4(SavedBytes(), &parsed, &why)) << why;
    EXPECT_EQ(parsed.albums[1], (Album { "Vinyl", "", "", 2, 1, 1 }));
    // The track stays 3 although it is the album's only song: loading and saving alone do not
    // renumber.
    EXPECT_EQ(parsed.songs[0].track, 3);
}

TEST_F(MusicReaderTest, AlbumsWithoutSongsLoadBackEmptyKeepingDefinitions)
{
    SETUSERCHOICEFIELDITEM(2, 0, "Gold");
    SETUSERCHOICEFIELDINFO(2, "Award", 1);
    ADDALBUM("Lonely", "x", "y", 1, 0, 1);
    ADDARTIST("Nobody");
    const Bytes saved = SavedBytes();
    // The saved file is checked first, to show that it does hold the album and the artist. Their
    // absence afterwards is then the work of the load.
    MusicFile parsed;
    std::string why;
    ASSERT_TRUE(ParseV4(saved, &parsed, &why)) << why;
    EXPECT_EQ(parsed.albums.size(), 1u);
    EXPECT_EQ(parsed.artists.size(), 1u);

    ASSERT_EQ(LoadBytes(saved), 1) << GETERRORTEXT();
    // With no songs in the file nothing is left of the records, but the field definitions are
    // still taken over, as the checks below show.
    ExpectEmptyDatabase();
    char name[32];
    int16_t count = 0;
    EXPECT_EQ(GETUSERCHOICEFIELDINFO(2, name, sizeof name, &count), 1);
    EXPECT_STREQ(name, "Award");
}

TEST_F(MusicReaderTest, LoadChecksAlbumsAgainstTheDefinitions)
{
    MusicFile f;
    f.defs.choiceName[0] = "Mood";
    f.defs.choiceCount[0] = 2;
    f.defs.items[0][0] = "a";
    f.defs.items[0][1] = "b";
    // The field has a name but its flag stays 0. The flag decides, so the text "t2" below must be
    // cleared.
    f.defs.textName[1] = "Off"; // not in use
    f.artists = { "A" };
    // Album "One" has choice 3 where two items exist and choice 4 in a field with none, so both
    // become 0. "Two" has choice 2, exactly the item count, and keeps it.
    f.albums = { { "One", "t1", "t2", 1, 3, 4 }, { "Two", "", "", 6, 2, 0 } };
    f.songs = { { "s", 1, 0, 0, 1, false }, { "t", 1, 0, 1, 1, false } };
    ASSERT_EQ(LoadBytes(BuildV4(f)), 1) << GETERRORTEXT();
    MusicFile parsed;
    std::string why;
    ASSERT_TRUE(ParseV4(SavedBytes(), &parsed, &why)) << why;
    // Above the item count, and choice 2 / texts of fields not in use, become 0 / empty.
    EXPECT_EQ(parsed.albums[0], (Album { "One", "", "", 1, 0, 0 }));
    EXPECT_EQ(parsed.albums[1], (Album { "Two", "", "", 6, 2, 0 }));
}

TEST_F(MusicReaderTest, HostileFieldBlockAndValuesAreBroughtIntoRange)
{
    MusicFile f;
    f.artists = { "A" };
    // Media and choices lie below and above their ranges on purpose, to see both ends corrected.
    f.albums = { { "One", "", "", 9, -4, -1 }, { "Two", "", "", -2, 12, 1 } };
    f.songs = { { "s", 1, 0, 0, 1, false }, { "t", 1, 0, 1, 1, false } };
    Bytes file = BuildV4(f);
    // Names and items without terminators, an item count of 99 and one of -3.
    std::memset(&file[1], 'N', 84);
    std::memset(&file[1 + 92], 'I', 300);
    // The two choice counts, low byte first: 99, then 0xFFFD, which is -3 as an int16.
    file[1 + 84] = 99;
    file[1 + 85] = 0;
    file[1 + 86] = 0xFD;
    file[1 + 87] = 0xFF;
    // Values out of range in the definitions do not make the file damaged. It loads, and the
    // values are brought into range.
    ASSERT_EQ(LoadBytes(file), 1) << GETERRORTEXT();
    char name[64];
    int16_t count = 0;
    GETUSERCHOICEFIELDINFO(1, name, sizeof name, &count);
    // A name field is 21 bytes wide, so 20 characters and a terminator are the most it can give.
    // The items below have 15 bytes and so at most 14 characters.
    EXPECT_LE(strlen(name), 20u);
    EXPECT_GE(count, 0);
    EXPECT_LE(count, 10);
    GETUSERCHOICEFIELDINFO(2, name, sizeof name, &count);
    EXPECT_EQ(count, 0);
    for (int i = 0; i < 10; ++i) {
        GETUSERCHOICEFIELDITEM(1, static_cast<int16_t>(i), name, 15);
        EXPECT_LE(strlen(name), 14u);
    }
    MusicFile parsed;
    std::string why;
    ASSERT_TRUE(ParseV4(SavedBytes(), &parsed, &why)) << why;
    // Checked on the saved file, so that what would be written out again is in range too. Choice 2
    // must be 0 because its item count of -3 became 0.
    for (const Album& a : parsed.albums) {
        EXPECT_GE(a.media, 0);
        EXPECT_LE(a.media, 6);
        EXPECT_GE(a.choice1, 0);
        EXPECT_LE(a.choice1, parsed.defs.choiceCount[0]);
        EXPECT_EQ(a.choice2, 0);
    }
}

TEST_F(MusicReaderTest, ArtistsWithoutSongsAreDroppedAndTheRestRenumbered)
{
    MusicFile f;
    f.artists = { "First", "Second", "Third", "Fourth" };
    f.albums = { { "A", "", "", 0, 0, 0 } };
    // Only artists 1 and 3, "Second" and "Fourth", have songs; the other two must disappear.
    f.songs = { { "x", 1, 1, 0, 1, false }, { "y", 2, 3, 0, 2, false } };
    ASSERT_EQ(LoadBytes(BuildV4(f)), 1) << GETERRORTEXT();
    EXPECT_EQ(GETARTISTCOUNT(), 2);
    MusicFile parsed;
    std::string why;
    ASSERT_TRUE(ParseV4(SavedBytes(), &parsed, &why)) << why;
    // The file's artists were not in name order; the two left are sorted and numbered 0, 1.
    EXPECT_EQ(parsed.artists, (std::vector<std::string> { "Fourth", "Second" }));
    // Sorted, "Fourth" is 0 and "Second" is 1, so the order of the two is reversed: song "x" goes
    // from artist 1 to 1 and song "y" from 3 to 0.
    EXPECT_EQ(parsed.songs[0].artist, 1);
    EXPECT_EQ(parsed.songs[1].artist, 0);
}

TEST_F(MusicReaderTest, LoadRefusesWhileChangedAndReplacesASavedDatabase)
{
    BuildSmallDatabase();
    const Snapshot small = TakeSnapshot();
    // The other file is valid, so the unsaved changes are the only reason for the refusal.
    WriteFileBytes(dir_.File("other.mus"), BuildV4(RandomMusicFile(3, 5, 5, 10)));
    EXPECT_EQ(LOADDB(dir_.File("other.mus").c_str()), 0);
    EXPECT_STREQ(GETERRORTEXT(), kMsgSaveFirst);
    EXPECT_EQ(TakeSnapshot(), small);
    EXPECT_EQ(GETDBCHANGED(), 1);

    // Once saved, a load replaces the records.
    ASSERT_EQ(SaveAs(dir_.File("small.mus")), 1);
    ASSERT_EQ(LOADDB(dir_.File("other.mus").c_str()), 1) << GETERRORTEXT();
    EXPECT_EQ(GETSONGCOUNT(), 10);
}

TEST_F(MusicReaderTest, FilesThatCannotBeReadAreRefusedWithTheirMessage)
{
    Bytes valid = BuildV4(RandomMusicFile(5, 3, 3, 6));
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
    };
    std::vector<Case> cases = {
        { "empty file", {}, kMsgCannotRead },
        { "version 0", valid, kMsgNewer },
        { "version 5", valid, kMsgNewer },
        { "version 255", valid, kMsgNewer },
    };
    // Only the version byte differs from a valid file, so nothing else can cause the refusal.
    // Version 0 gets the same message as versions above 4.
    cases[1].bytes[0] = 0;
    cases[2].bytes[0] = 5;
    cases[3].bytes[0] = 255;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadBytes(c.bytes), 0);
        EXPECT_STREQ(GETERRORTEXT(), c.message);
        ExpectEmptyDatabase();
    }
    ResetDatabase();
    EXPECT_EQ(LOADDB(dir_.File("missing.mus").c_str()), 0);
    EXPECT_STREQ(GETERRORTEXT(), kMsgCannotOpen);
    EXPECT_EQ(LOADDB(dir_.Path().c_str()), 0); // a folder is not a music file
    EXPECT_STREQ(GETERRORTEXT(), kMsgCannotOpen);
}

// Byte offsets of a version 4 file built from `model`.
struct V4Layout {
    // Start of each part, in file order; n is the position of the string count in the last two
    // bytes.
    size_t counts, albumValues, songs, strings, lengths, n;
};

V4Layout LayoutOf(const MusicFile& m)
{
    V4Layout l {};
    // The version byte and the 392 bytes of the field block put the counts at 393, and three int16
    // counts put the album values at 399. An album takes 6 bytes and a song 8. With 3 albums and 6
    // songs, the songs start at 417 and the strings at 465.
    l.counts = 393;
    l.albumValues = 399;
    l.songs = l.albumValues + 6 * m.albums.size();
    l.strings = l.songs + 8 * m.songs.size();
    // n is the number of strings, one length byte each: 4 artists, 3 albums and 6 songs give 4 + 9
    // + 6 = 19. The totals add one terminator per string, hence 3 for an album.
    size_t total = 0, n = m.artists.size() + 3 * m.albums.size() + m.songs.size();
    for (const auto& a : m.artists)
        total += a.size() + 1;
    for (const auto& a : m.albums)
        total += a.title.size() + a.text1.size() + a.text2.size() + 3;
    for (const auto& s : m.songs)
        total += s.title.size() + 1;
    l.lengths = l.strings + total;
    l.n = l.lengths + n;
    return l;
}

void PutI16At(Bytes& b, size_t at, int16_t v)
{
    // Low byte first. The cast to uint16 makes the shift well defined for negative values: -3 is
    // written as FD FF.
    b[at] = static_cast<uint8_t>(static_cast<uint16_t>(v) & 0xFF);
    b[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
}

TEST_F(MusicReaderTest, DamagedVersionFourFilesAreRefusedLeavingAnEmptyDatabase)
{
    const MusicFile model = RandomMusicFile(11, 4, 3, 6);
    const Bytes valid = BuildV4(model);
    const V4Layout at = LayoutOf(model);
    // Ties the computed offsets to the real file: after the string count at n, exactly two bytes
    // remain. If the layout were off, the cases below would damage other bytes than their names
    // say.
    ASSERT_EQ(at.n + 2, valid.size());

    std::vector<std::pair<std::string, Bytes>> cases;
    // Each case starts from a fresh copy of the valid file and changes one thing, so cases do not
    // add up.
    auto mutate = [&](const std::string& what, auto change) {
        Bytes b = valid;
        change(b);
        cases.emplace_back(what, b);
    };
    // Within a song the artist index is at +2 and the album index at +4. With 4 artists the
    // highest valid index is 3, so 4 is the first value out of range.
    mutate("artist index at its count", [&](Bytes& b) { PutI16At(b, at.songs + 2, 4); });
    mutate("album index at its count", [&](Bytes& b) { PutI16At(b, at.songs + 8 + 4, 3); });
    mutate("negative artist index", [&](Bytes& b) { PutI16At(b, at.songs + 2, -1); });
    mutate("negative album count", [&](Bytes& b) { PutI16At(b, at.counts + 2, -3); });
    // The first length byte is removed and the string count lowered from 19 to 18, so the end of
    // the file agrees with itself and only the record counts contradict it. The count is found
    // from b.size() because the file is now one byte shorter.
    mutate("one string fewer than the counts need", [&](Bytes& b) {
        b.erase(b.begin() + static_cast<long>(at.lengths));
        PutI16At(b, b.size() - 2, static_cast<int16_t>(valid[at.n] - 1));
    });
    // Read as unsigned, -1 is 65,535 strings, more than the file has bytes.
    mutate("a string count above the file size", [&](Bytes& b) { PutI16At(b, at.n, -1); });
    mutate("a length byte running past the end", [&](Bytes& b) { b[at.lengths] = 255; });
    // An empty string has length 1 for its terminator, so 0 is not a valid length.
    mutate("a length byte of 0", [&](Bytes& b) { b[at.lengths + 1] = 0; });
    mutate("lengths longer than the strings",
        [&](Bytes& b) { b[at.lengths] = static_cast<uint8_t>(b[at.lengths] + 1); });
    // The first length gives the size of the first string with its terminator, so this position is
    // that terminator.
    mutate("a string without its terminator", [&](Bytes& b) { b[at.strings + valid[at.lengths] - 1] = 'x'; });
    mutate("N of 0 with records", [&](Bytes& b) { PutI16At(b, at.n, 0); });
    // Lengths and counts still agree with each other, but the strings no longer begin where the
    // songs end.
    mutate("a byte between the songs and the strings",
        [&](Bytes& b) { b.insert(b.begin() + static_cast<long>(at.strings), 'x'); });
    mutate("a song count above the records in the file", [&](Bytes& b) { PutI16At(b, at.counts + 4, 200); });
    // Truncated at every offset past the version byte.
    for (size_t len = 1; len < valid.size(); ++len)
        cases.emplace_back("truncated to " + std::to_string(len),
            Bytes(valid.begin(), valid.begin() + static_cast<long>(len)));

    // The folder is listed before the first load so that any report or work file left in it shows
    // up as a difference.
    const auto before = Listing();
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(LoadBytes(bytes), 0);
        EXPECT_STREQ(GETERRORTEXT(), kMsgDamaged);
        ExpectEmptyDatabase();
        // A damaged file leaves no definitions behind either, whereas a file refused for its size
        // keeps them.
        EXPECT_EQ(TakeSnapshot().defs, FieldDefs {});
    }
    // Nothing was written beside the files given to LOADDB.
    auto after = Listing();
    after.erase(std::remove(after.begin(), after.end(), "in.mus"), after.end());
    EXPECT_EQ(after, before);
}

TEST_F(MusicReaderTest, CountsAboveFifteenThousandAreTooBigKeepingDefinitions)
{
    MusicFile m = RandomMusicFile(12, 2, 2, 3);
    const Bytes valid = BuildV4(m);
    for (int field = 0; field < 3; ++field) {
        SCOPED_TRACE(field);
        Bytes b = valid;
        // The three counts are at 393, 395 and 397. The file is much too short for 15,001 records,
        // so the message shows that the limit is checked before the length.
        PutI16At(b, 393 + 2 * field, 15001);
        EXPECT_EQ(LoadBytes(b), 0);
        EXPECT_STREQ(GETERRORTEXT(), kMsgTooBig);
        ExpectEmptyDatabase();
        EXPECT_EQ(TakeSnapshot().defs, m.defs);
    }
    for (int field = 0; field < 3; ++field) {
        SCOPED_TRACE(field);
        MusicFile v1 = m;
        Bytes b = BuildV1(v1);
        // Counts of a version 1 file sit before each part.
        size_t artistsAt = 1, albumsAt = artistsAt + 2, songsAt = 0;
        for (const auto& a : v1.artists)
            albumsAt += 1 + a.size() + 1;
        songsAt = albumsAt + 2;
        for (const auto& a : v1.albums)
            songsAt += 2 + 1 + a.title.size() + 1;
        PutI16At(b, field == 0 ? artistsAt : field == 1 ? albumsAt : songsAt, 15001);
        EXPECT_EQ(LoadBytes(b), 0);
        EXPECT_STREQ(GETERRORTEXT(), kMsgTooBig);
        ExpectEmptyDatabase();
    }
}

MusicFile VersionOneModel()
{
    MusicFile m;
    m.artists = { "Bob", "Ann", "Cid" };
    m.albums = { { "Fine", "", "", 1, 0, 0 }, { "Broken", "", "", 2, 0, 0 } };
    // "Broken" has two songs on track 2, "c" and "d", which marks it for the repair. "Fine" has
    // tracks 1 and 2 once each. Bob appears only on "Fine", Ann and Cid only on "Broken".
    m.songs = { { "a", 10, 0, 0, 1, false }, { "b", 20, 1, 1, 1, false }, { "c", 30, 2, 1, 2, false },
        { "d", 40, 1, 1, 2, false }, { "e", 50, 0, 0, 2, false } };
    return m;
}

TEST_F(MusicReaderTest, DamagedVersionOneFilesAreRefused)
{
    const MusicFile m = VersionOneModel();
    std::vector<std::pair<std::string, Bytes>> cases;
    // The model also contains the repeated track that calls for a repair. An index out of range or
    // a missing end must take precedence, and the file must be refused instead of repaired.
    MusicFile bad = m;
    bad.songs[0].artist = 3;
    cases.emplace_back("artist index at its count", BuildV1(bad));
    bad = m;
    bad.songs[2].album = 2;
    cases.emplace_back("album index at its count", BuildV1(bad));
    bad = m;
    bad.songs[1].album = -1;
    cases.emplace_back("negative album index", BuildV1(bad));
    const Bytes valid = BuildV1(m);
    for (size_t len = 1; len < valid.size(); ++len)
        cases.emplace_back("truncated to " + std::to_string(len),
            Bytes(valid.begin(), valid.begin() + static_cast<long>(len)));
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(LoadBytes(bytes), 0);
        EXPECT_STREQ(GETERRORTEXT(), kMsgDamaged);
        ExpectEmptyDatabase();
    }
    // A damaged file is never "repaired" or reported.
    EXPECT_FALSE(FileExists(dir_.File("muserror.txt")));
}

// A version 1 track is a whole int16: a negative one keeps the song, in front of the album,
// and is reported; nothing is lost, so the file is not rewritten.
TEST_F(MusicReaderTest, VersionOneNegativeTracksAreLoadedInPlaceAndReported)
{
    MusicFile m;
    m.artists = { "Bob", "Ann" };
    m.albums = { { "Fine", "", "", 1, 0, 0 } };
    // Read as int16, 0x8001 is -32767 and 0xFFFF is -1. In later versions the top bit would be the
    // used mark; here it belongs to the track.
    m.songs = { { "a", 10, 0, 0, 2, false }, { "b", 20, 1, 0, 0x8001, false }, { "c", 30, 0, 0, 1, false },
        { "d", 40, 1, 0, 0xFFFF, false } };
    const std::string path = dir_.File("old.mus");
    const Bytes file = BuildV1(m);
    WriteFileBytes(path, file);
    ResetDatabase();
    ASSERT_EQ(LOADDB(path.c_str()), 1) << GETERRORTEXT();
    EXPECT_EQ(GETDBCHANGED(), 0);
    const Snapshot s = TakeSnapshot();
    ASSERT_EQ(s.albums.size(), 1u);
    std::vector<std::string> order;
    for (const SnapSong& song : s.albums[0].songs)
        order.push_back(song.title);
    EXPECT_EQ(order, (std::vector<std::string> { "b", "d", "c", "a" })); // -32767, -1, 1, 2
    EXPECT_EQ(s.songs.size(), 4u);
    // The file keeps its bytes, unlike after a repair that drops albums.
    EXPECT_EQ(ReadFileBytes(path), file);
    // Saved and loaded again, the album keeps its order (and is left alone from then on).
    const std::string saved = dir_.File("new.mus");
    // Saving under a new name leaves the version 1 file as it is and lets the saved copy be loaded
    // separately.
    SETFILENAME(saved.c_str());
    ASSERT_EQ(SAVEDB(), 1) << GETERRORTEXT();
    ResetDatabase();
    ASSERT_EQ(LOADDB(saved.c_str()), 1) << GETERRORTEXT();
    // Comparing whole snapshots also shows that no negative track came back as a used mark, which
    // shares the top bit of the track word in the saved file.
    EXPECT_EQ(TakeSnapshot(), s);

    // The whole report is compared, so this also proves that loading the saved copy added nothing
    // to it.
    const Bytes report = ReadFileBytes(dir_.File("muserror.txt"));
    const std::string expected = "\nThe music file " + path
        + " holds songs with a negative track number.\n"
          "They have been loaded in their place on the album, whose songs are numbered again\n"
          "from 0 in their order, since a saved music file holds no negative track:\n\n"
          "The song \"b\" on the album \"Fine\" has the track number -32767.\n"
          "The song \"d\" on the album \"Fine\" has the track number -1.\n";
    EXPECT_EQ(std::string(report.begin(), report.end()), expected);
}

TEST_F(MusicReaderTest, VersionOneRepairDeletesDamagedAlbumsReportsThemAndResavesTheFile)
{
    // A report that already exists must be kept, with the new text added after it.
    WriteFileBytes(dir_.File("muserror.txt"), Bytes { 'o', 'l', 'd', '\n' });
    const std::string path = dir_.File("old.mus");
    WriteFileBytes(path, BuildV1(VersionOneModel()));
    ResetDatabase();
    ASSERT_EQ(LOADDB(path.c_str()), 1);
    EXPECT_STREQ(GETERRORTEXT(), kMsgRepaired);
    // The repaired contents were written back at once, so nothing is left to save.
    EXPECT_EQ(GETDBCHANGED(), 0);

    const Snapshot s = TakeSnapshot();
    ASSERT_EQ(s.albums.size(), 1u);
    EXPECT_EQ(s.albums[0].fields.title, "Fine");
    EXPECT_EQ(s.artists, std::vector<std::string> { "Bob" }); // Ann and Cid were only on Broken
    // The songs "a" and "e" of "Fine" remain; the three songs of "Broken" go with their album,
    // including "b", whose track was not repeated.
    EXPECT_EQ(s.songs.size(), 2u);

    const Bytes report = ReadFileBytes(dir_.File("muserror.txt"));
    const std::string expected = "old\n\nThe music file " + path
        + " was corrupted due to a bug in a\n"
          "previous version of Korvander.  It has been fixed, but\n"
          "some data has been lost:\n\n"
          "All albums with the title \"Broken\" have been lost.\n";
    EXPECT_EQ(std::string(report.begin(), report.end()), expected);

    // The file itself is now version 4 with the repaired contents.
    MusicFile parsed;
    std::string why;
    ASSERT_TRUE(ParseV4(ReadFileBytes(path), &parsed, &why)) << why;
    EXPECT_EQ(parsed.albums.size(), 1u);
    EXPECT_EQ(parsed.songs.size(), 2u);
    // Rewriting the file in place must not leave a temporary file beside it.
    EXPECT_EQ(TempFilesIn(dir_.Path()), std::vector<std::string> {});
}

TEST_F(MusicReaderTest, LoadWithoutAWorkFileFailsCleanly)
{
    const std::string path = Put("db.mus", BuildV4(RandomMusicFile(61, 5, 5, 10)));
    ResetDatabase();
    const char* oldTmp = std::getenv("TMPDIR");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string keep = oldTmp ? oldTmp : "";
    setenv("TMPDIR", dir_.File("no-such-folder").c_str(), 1);
    const int loaded = LOADDB(path.c_str());
    // The result and the message are stored and checked only after TMPDIR is restored, so later
    // tests in this process find their temporary folder again.
    const std::string message = GETERRORTEXT();
    // A variable that was not set is removed again, since setting it to an empty text would be a
    // different state.
    if (oldTmp)
        setenv("TMPDIR", keep.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(message, kMsgNoWorkFile);
    ExpectEmptyDatabase();
}

} // namespace
