// SAVEDB and LOADDB: the version 4 layout byte for byte, versions 1 to 3, round trips, the
// version 1 repair, refusal of damaged and hostile files, and saving that never harms the
// old file.
#include "failing_io.h"
#include "fake_owner.h"
#include "filetest.h"
#include "fixed_clock.h"
#include "korvlib.h"
#include "librarytest.h"
#include "musicfile_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <fnmatch.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

using namespace fixture;

namespace {

const char kMsgSaveFirst[] = "Save the currently loaded database before loading a new one.";
const char kMsgCannotOpen[] = "Could not open database file.  Check file name.";
const char kMsgCannotRead[] = "Could not read database file.";
const char kMsgNewer[] = "You need a newer version of Korvander to read the data file.";
const char kMsgTooBig[] = "The database is too big to be loaded into memory.";
const char kMsgRepaired[]
    = "Your music file was corrupt.  It has been fixed.  See the file MUSERROR.TXT for details.";
const char kMsgCannotWrite[] = "Unable to write to the file.";
const char kMsgCannotReplace[] = "Unable to save your data to this file.";
const char kMsgDamaged[] = "The music file is damaged and cannot be read.";
const char kMsgNoTempFile[] = "Unable to create a temporary file in the folder of the music file.";
const char kMsgNoWorkFile[] = "Unable to use a work file in the temporary folder.";
const char kMsgTooManyRecords[] = "The database is too big to be saved: a music file holds at most 15,000 "
                                  "artists, 15,000 albums and 15,000 songs.";
const char kMsgTooManyStrings[]
    = "The database is too big to be saved: a music file holds at most 65,535 names and titles "
      "(one per artist and song, three per album).";

// The temporary files of saves, as IoFaults and TempFilesIn match them.
const char kTempFiles[] = "/kvx??????.kv9";

// The names of the folder's temporary save files, sorted.
std::vector<std::string> TempFilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (fnmatch(kTempFiles + 1, name.c_str(), 0) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class MusicFileTest : public FileTest {
protected:
    void TearDown() override
    {
        DisarmIoFaults();
        FileTest::TearDown();
    }
};

// The small database of the byte-exact test, and its file written out by hand.
void BuildSmallDatabase()
{
    SETUSERCHOICEFIELDITEM(1, 0, "Calm");
    SETUSERCHOICEFIELDITEM(1, 1, "Wild");
    SETUSERCHOICEFIELDINFO(1, "Mood", 2);
    SETUSERTEXTFIELDINFO(1, "Label", 1);
    const HALBUM zoo = ADDALBUM("Zoo", "EMI", nullptr, 2, 2, 0);
    const HALBUM abbey = ADDALBUM("Abbey Road", "Apple", nullptr, 1, 1, 0);
    BEGINADDSONG();
    const HARTIST beatles = ADDARTIST("The Beatles");
    ADDSONG("Something", 182, beatles, abbey, 2);
    ADDSONG("Come Together", 259, beatles, abbey, 1);
    FINISHADDSONG();
    BEGINADDSONG();
    const HSONG alpha = ADDSONG("Alpha", 61, ADDARTIST("Bob"), zoo, 12);
    FINISHADDSONG();
    RESEQUENCESONGS();
    SETSONGUSEDONTAPE(alpha, 1);
}

Bytes SmallDatabaseFile()
{
    ByteWriter w;
    w.U8(4);
    // Field-definition block.
    w.Fixed("Mood", 21).Fixed("", 21).Fixed("Label", 21).Fixed("", 21);
    w.I16(2).I16(0).I16(1).I16(0);
    w.Fixed("Calm", 15).Fixed("Wild", 15).Zeros(8 * 15).Zeros(10 * 15);
    // Counts: artists, albums, songs.
    w.I16(2).I16(2).I16(3);
    // Media, choice 1, choice 2 of Abbey Road and Zoo.
    w.I16(1).I16(2).I16(1).I16(2).I16(0).I16(0);
    // Songs: time, artist, album, track with the used-on-tape bit.
    w.I16(61).I16(0).I16(1).U16(0x800C); // Alpha, Bob, Zoo, track 12, on tape
    w.I16(259).I16(1).I16(0).U16(1); // Come Together, The Beatles, Abbey Road
    w.I16(182).I16(1).I16(0).U16(2); // Something
    // Strings, then their lengths with the NUL, then their number.
    for (const char* s : { "Bob", "The Beatles", "Abbey Road", "Apple", "", "Zoo", "EMI", "", "Alpha",
             "Come Together", "Something" })
        w.Text(s);
    for (int len : { 4, 12, 11, 6, 1, 4, 4, 1, 6, 14, 10 })
        w.U8(static_cast<uint8_t>(len));
    w.U16(11);
    return w.bytes;
}

TEST_F(MusicFileTest, SmallDatabaseIsWrittenByteForByte)
{
    BuildSmallDatabase();
    const Bytes saved = SavedBytes();
    EXPECT_EQ(saved, SmallDatabaseFile());
    EXPECT_EQ(GETDBCHANGED(), 0);
    EXPECT_EQ(TempFilesIn(dir_.Path()), std::vector<std::string> {});
}

TEST_F(MusicFileTest, EmptyDatabaseIsFourHundredTwoBytesAndLoadsBackWithItsDefinitions)
{
    SETUSERTEXTFIELDINFO(2, "Notes", 1);
    const Bytes saved = SavedBytes();
    ByteWriter w;
    FieldDefs defs;
    defs.textName[1] = "Notes";
    defs.textInUse[1] = 1;
    w.U8(4).Raw(FieldBlock(defs)).I16(0).I16(0).I16(0).U8(0).U16(0);
    ASSERT_EQ(saved.size(), 402u);
    EXPECT_EQ(saved, w.bytes);

    ASSERT_EQ(LoadBytes(saved), 1) << GETERRORTEXT();
    ExpectEmptyDatabase();
    EXPECT_EQ(TakeSnapshot().defs, defs);
}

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

TEST_F(MusicFileTest, VersionsTwoAndThreeLoadLikeVersionFour)
{
    const MusicFile model = RandomMusicFile(7, 10, 12, 40);
    ASSERT_EQ(LoadBytes(BuildV4(model, 4)), 1) << GETERRORTEXT();
    const Snapshot expected = TakeSnapshot();
    EXPECT_EQ(expected.counts[2], 40);
    for (uint8_t version : { 2, 3 }) {
        SCOPED_TRACE(int { version });
        const Bytes file = BuildV4(model, version);
        ASSERT_EQ(file.size(), BuildV4(model, 4).size() + 4);
        ASSERT_EQ(LoadBytes(file), 1) << GETERRORTEXT();
        EXPECT_EQ(GETDBCHANGED(), 0);
        EXPECT_EQ(TakeSnapshot(), expected);
    }
}

TEST_F(MusicFileTest, VersionTwoAndThreeFilesBuiltByHand)
{
    for (uint8_t version : { 2, 3 }) {
        SCOPED_TRACE(int { version });
        ByteWriter w;
        w.U8(version).U32(0x12345678);
        w.Fixed("", 21).Fixed("", 21).Fixed("Label", 21).Fixed("", 21).I16(0).I16(0).I16(1).I16(0).Zeros(300);
        w.I16(1).I16(1).I16(2);
        w.I16(3).I16(0).I16(0); // Cassette
        w.I16(100).I16(0).I16(0).U16(1); // "one", track 1
        w.I16(200).I16(0).I16(0).U16(0x8002); // "Two", track 2, on tape
        for (const char* s : { "Nina", "Tape", "Home", "", "one", "Two" })
            w.Text(s);
        for (int len : { 5, 5, 5, 1, 4, 4 })
            w.U8(static_cast<uint8_t>(len));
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

TEST_F(MusicFileTest, VersionOneFileBuiltByHand)
{
    ByteWriter w;
    w.U8(1);
    w.I16(3); // artists, in file order (not sorted)
    w.U8(5).Text("Zeta").U8(6).Text("Alpha").U8(7).Text("Unused");
    w.I16(2); // albums: media, title
    w.I16(2).U8(6).Text("Vinyl");
    w.I16(0).U8(8).Text("Nothing");
    w.I16(1); // songs: time, artist, album, track, title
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
    EXPECT_EQ(parsed.songs[0].track, 3);
}

TEST_F(MusicFileTest, AlbumsWithoutSongsLoadBackEmptyKeepingDefinitions)
{
    SETUSERCHOICEFIELDITEM(2, 0, "Gold");
    SETUSERCHOICEFIELDINFO(2, "Award", 1);
    ADDALBUM("Lonely", "x", "y", 1, 0, 1);
    ADDARTIST("Nobody");
    const Bytes saved = SavedBytes();
    MusicFile parsed;
    std::string why;
    ASSERT_TRUE(ParseV4(saved, &parsed, &why)) << why;
    EXPECT_EQ(parsed.albums.size(), 1u);
    EXPECT_EQ(parsed.artists.size(), 1u);

    ASSERT_EQ(LoadBytes(saved), 1) << GETERRORTEXT();
    ExpectEmptyDatabase();
    char name[32];
    int16_t count = 0;
    EXPECT_EQ(GETUSERCHOICEFIELDINFO(2, name, sizeof name, &count), 1);
    EXPECT_STREQ(name, "Award");
}

TEST_F(MusicFileTest, LoadChecksAlbumsAgainstTheDefinitions)
{
    MusicFile f;
    f.defs.choiceName[0] = "Mood";
    f.defs.choiceCount[0] = 2;
    f.defs.items[0][0] = "a";
    f.defs.items[0][1] = "b";
    f.defs.textName[1] = "Off"; // not in use
    f.artists = { "A" };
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

TEST_F(MusicFileTest, HostileFieldBlockAndValuesAreBroughtIntoRange)
{
    MusicFile f;
    f.artists = { "A" };
    f.albums = { { "One", "", "", 9, -4, -1 }, { "Two", "", "", -2, 12, 1 } };
    f.songs = { { "s", 1, 0, 0, 1, false }, { "t", 1, 0, 1, 1, false } };
    Bytes file = BuildV4(f);
    // Names and items without terminators, an item count of 99 and one of -3.
    std::memset(&file[1], 'N', 84);
    std::memset(&file[1 + 92], 'I', 300);
    file[1 + 84] = 99;
    file[1 + 85] = 0;
    file[1 + 86] = 0xFD;
    file[1 + 87] = 0xFF;
    ASSERT_EQ(LoadBytes(file), 1) << GETERRORTEXT();
    char name[64];
    int16_t count = 0;
    GETUSERCHOICEFIELDINFO(1, name, sizeof name, &count);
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
    for (const Album& a : parsed.albums) {
        EXPECT_GE(a.media, 0);
        EXPECT_LE(a.media, 6);
        EXPECT_GE(a.choice1, 0);
        EXPECT_LE(a.choice1, parsed.defs.choiceCount[0]);
        EXPECT_EQ(a.choice2, 0);
    }
}

TEST_F(MusicFileTest, ArtistsWithoutSongsAreDroppedAndTheRestRenumbered)
{
    MusicFile f;
    f.artists = { "First", "Second", "Third", "Fourth" };
    f.albums = { { "A", "", "", 0, 0, 0 } };
    f.songs = { { "x", 1, 1, 0, 1, false }, { "y", 2, 3, 0, 2, false } };
    ASSERT_EQ(LoadBytes(BuildV4(f)), 1) << GETERRORTEXT();
    EXPECT_EQ(GETARTISTCOUNT(), 2);
    MusicFile parsed;
    std::string why;
    ASSERT_TRUE(ParseV4(SavedBytes(), &parsed, &why)) << why;
    // The file's artists were not in name order; the two left are sorted and numbered 0, 1.
    EXPECT_EQ(parsed.artists, (std::vector<std::string> { "Fourth", "Second" }));
    EXPECT_EQ(parsed.songs[0].artist, 1);
    EXPECT_EQ(parsed.songs[1].artist, 0);
}

TEST_F(MusicFileTest, LoadRefusesWhileChangedAndReplacesASavedDatabase)
{
    BuildSmallDatabase();
    const Snapshot small = TakeSnapshot();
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

TEST_F(MusicFileTest, FilesThatCannotBeReadAreRefusedWithTheirMessage)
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
    size_t counts, albumValues, songs, strings, lengths, n;
};
V4Layout LayoutOf(const MusicFile& m)
{
    V4Layout l {};
    l.counts = 393;
    l.albumValues = 399;
    l.songs = l.albumValues + 6 * m.albums.size();
    l.strings = l.songs + 8 * m.songs.size();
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
    b[at] = static_cast<uint8_t>(static_cast<uint16_t>(v) & 0xFF);
    b[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
}

TEST_F(MusicFileTest, DamagedVersionFourFilesAreRefusedLeavingAnEmptyDatabase)
{
    const MusicFile model = RandomMusicFile(11, 4, 3, 6);
    const Bytes valid = BuildV4(model);
    const V4Layout at = LayoutOf(model);
    ASSERT_EQ(at.n + 2, valid.size());

    std::vector<std::pair<std::string, Bytes>> cases;
    auto mutate = [&](const std::string& what, auto change) {
        Bytes b = valid;
        change(b);
        cases.emplace_back(what, b);
    };
    mutate("artist index at its count", [&](Bytes& b) { PutI16At(b, at.songs + 2, 4); });
    mutate("album index at its count", [&](Bytes& b) { PutI16At(b, at.songs + 8 + 4, 3); });
    mutate("negative artist index", [&](Bytes& b) { PutI16At(b, at.songs + 2, -1); });
    mutate("negative album count", [&](Bytes& b) { PutI16At(b, at.counts + 2, -3); });
    mutate("one string fewer than the counts need", [&](Bytes& b) {
        b.erase(b.begin() + static_cast<long>(at.lengths));
        PutI16At(b, b.size() - 2, static_cast<int16_t>(valid[at.n] - 1));
    });
    mutate("a string count above the file size", [&](Bytes& b) { PutI16At(b, at.n, -1); });
    mutate("a length byte running past the end", [&](Bytes& b) { b[at.lengths] = 255; });
    mutate("a length byte of 0", [&](Bytes& b) { b[at.lengths + 1] = 0; });
    mutate("lengths longer than the strings",
        [&](Bytes& b) { b[at.lengths] = static_cast<uint8_t>(b[at.lengths] + 1); });
    mutate("a string without its terminator", [&](Bytes& b) { b[at.strings + valid[at.lengths] - 1] = 'x'; });
    mutate("N of 0 with records", [&](Bytes& b) { PutI16At(b, at.n, 0); });
    mutate("a byte between the songs and the strings",
        [&](Bytes& b) { b.insert(b.begin() + static_cast<long>(at.strings), 'x'); });
    mutate("a song count above the records in the file", [&](Bytes& b) { PutI16At(b, at.counts + 4, 200); });
    // Truncated at every offset past the version byte.
    for (size_t len = 1; len < valid.size(); ++len)
        cases.emplace_back("truncated to " + std::to_string(len),
            Bytes(valid.begin(), valid.begin() + static_cast<long>(len)));

    const auto before = Listing();
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(LoadBytes(bytes), 0);
        EXPECT_STREQ(GETERRORTEXT(), kMsgDamaged);
        ExpectEmptyDatabase();
        EXPECT_EQ(TakeSnapshot().defs, FieldDefs {});
    }
    // Nothing was written beside the files given to LOADDB.
    auto after = Listing();
    after.erase(std::remove(after.begin(), after.end(), "in.mus"), after.end());
    EXPECT_EQ(after, before);
}

TEST_F(MusicFileTest, CountsAboveFifteenThousandAreTooBigKeepingDefinitions)
{
    MusicFile m = RandomMusicFile(12, 2, 2, 3);
    const Bytes valid = BuildV4(m);
    for (int field = 0; field < 3; ++field) {
        SCOPED_TRACE(field);
        Bytes b = valid;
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
    m.songs = { { "a", 10, 0, 0, 1, false }, { "b", 20, 1, 1, 1, false }, { "c", 30, 2, 1, 2, false },
        { "d", 40, 1, 1, 2, false }, { "e", 50, 0, 0, 2, false } };
    return m;
}

TEST_F(MusicFileTest, DamagedVersionOneFilesAreRefused)
{
    const MusicFile m = VersionOneModel();
    std::vector<std::pair<std::string, Bytes>> cases;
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

// A version 1 track is a whole int16: a negative one keeps the song, in front of the album,
// and is reported; nothing is lost, so the file is not rewritten.
TEST_F(MusicFileTest, VersionOneNegativeTracksAreLoadedInPlaceAndReported)
{
    MusicFile m;
    m.artists = { "Bob", "Ann" };
    m.albums = { { "Fine", "", "", 1, 0, 0 } };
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
    EXPECT_EQ(ReadFileBytes(path), file);
    // Saved and loaded again, the album keeps its order (and is left alone from then on).
    const std::string saved = dir_.File("new.mus");
    SETFILENAME(saved.c_str());
    ASSERT_EQ(SAVEDB(), 1) << GETERRORTEXT();
    ResetDatabase();
    ASSERT_EQ(LOADDB(saved.c_str()), 1) << GETERRORTEXT();
    EXPECT_EQ(TakeSnapshot(), s);

    const Bytes report = ReadFileBytes(dir_.File("muserror.txt"));
    const std::string expected = "\nThe music file " + path
        + " holds songs with a negative track number.\n"
          "They have been loaded in their place on the album, whose songs are numbered again\n"
          "from 0 in their order, since a saved music file holds no negative track:\n\n"
          "The song \"b\" on the album \"Fine\" has the track number -32767.\n"
          "The song \"d\" on the album \"Fine\" has the track number -1.\n";
    EXPECT_EQ(std::string(report.begin(), report.end()), expected);
}

TEST_F(MusicFileTest, VersionOneRepairDeletesDamagedAlbumsReportsThemAndResavesTheFile)
{
    WriteFileBytes(dir_.File("muserror.txt"), Bytes { 'o', 'l', 'd', '\n' });
    const std::string path = dir_.File("old.mus");
    WriteFileBytes(path, BuildV1(VersionOneModel()));
    ResetDatabase();
    ASSERT_EQ(LOADDB(path.c_str()), 1);
    EXPECT_STREQ(GETERRORTEXT(), kMsgRepaired);
    EXPECT_EQ(GETDBCHANGED(), 0);

    const Snapshot s = TakeSnapshot();
    ASSERT_EQ(s.albums.size(), 1u);
    EXPECT_EQ(s.albums[0].fields.title, "Fine");
    EXPECT_EQ(s.artists, std::vector<std::string> { "Bob" }); // Ann and Cid were only on Broken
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
    EXPECT_EQ(TempFilesIn(dir_.Path()), std::vector<std::string> {});
}

TEST_F(MusicFileTest, UnchangedDatabaseSavesWithoutTouchingAnyFile)
{
    BuildSmallDatabase();
    const std::string path = dir_.File("db.mus");
    ASSERT_EQ(SaveAs(path), 1);
    struct stat before { };
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    ASSERT_EQ(unlink(path.c_str()), 0);
    EXPECT_EQ(SAVEDB(), 1);
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(TempFilesIn(dir_.Path()), std::vector<std::string> {});
}

// A database big enough for several buffered writes.
void BuildLargerDatabase()
{
    BuildDatabase(RandomMusicFile(21, 500, 1500, 6000));
}

TEST_F(MusicFileTest, AFailedWriteAtAnyPointLeavesTheOldFileExactlyAsItWas)
{
    const std::string path = dir_.File("db.mus");
    BuildLargerDatabase();
    ASSERT_EQ(SaveAs(path), 1);
    const Bytes old = ReadFileBytes(path);
    // Change the database, and count the writes a save makes.
    SETFILENAME(path.c_str());
    ADDALBUM("Changed", nullptr, nullptr, 1, 0, 0);
    int writes = 0;
    {
        IoFaultsScope count(IoFaults { kTempFiles });
        const std::string copy = dir_.File("copy.mus");
        SETFILENAME(copy.c_str());
        ASSERT_EQ(SAVEDB(), 1);
        writes = ioFaults().writes;
        unlink(copy.c_str());
    }
    ASSERT_GE(writes, 3);
    for (int k = 1; k <= writes; ++k) {
        SCOPED_TRACE(k);
        SETFILENAME(path.c_str());
        IoFaults faults { kTempFiles };
        faults.failWriteAt = k;
        IoFaultsScope scope(faults);
        EXPECT_EQ(SAVEDB(), 0);
        EXPECT_STREQ(GETERRORTEXT(), kMsgCannotWrite);
        EXPECT_EQ(GETDBCHANGED(), 1);
        EXPECT_EQ(ReadFileBytes(path), old);
        EXPECT_EQ(TempFilesIn(dir_.Path()), std::vector<std::string> {});
    }
    // A failing flush to disk is a failed write too.
    {
        IoFaults faults { kTempFiles };
        faults.failFsync = true;
        IoFaultsScope scope(faults);
        EXPECT_EQ(SAVEDB(), 0);
        EXPECT_STREQ(GETERRORTEXT(), kMsgCannotWrite);
        EXPECT_EQ(ReadFileBytes(path), old);
        EXPECT_EQ(TempFilesIn(dir_.Path()), std::vector<std::string> {});
    }
    // And with the disk working again the save goes through.
    EXPECT_EQ(SAVEDB(), 1);
    EXPECT_NE(ReadFileBytes(path), old);
    EXPECT_EQ(GETDBCHANGED(), 0);
}

TEST_F(MusicFileTest, ShortWritesAreContinuedAndTheFileIsFlushedToDisk)
{
    BuildLargerDatabase();
    const Bytes expected = SavedBytes();
    SETFILENAME(dir_.File("short.mus").c_str());
    IoFaults faults { kTempFiles };
    faults.shortWrites = true;
    IoFaultsScope scope(faults);
    ASSERT_EQ(SAVEDB(), 1) << GETERRORTEXT();
    EXPECT_EQ(ReadFileBytes(dir_.File("short.mus")), expected);
    EXPECT_GE(ioFaults().fsyncs, 1);
}

// A save is durable only when the new file's data reaches the disk before the rename, and
// the folder, which holds the rename, after it.
class SaveDurabilityTest : public MusicFileTest, public ::testing::WithParamInterface<bool> { };

TEST_P(SaveDurabilityTest, TheDataIsFlushedBeforeTheRenameAndTheFolderAfterIt)
{
    const bool bareName = GetParam();
    BuildLargerDatabase();
    const std::string name = bareName ? std::string("bare.mus") : dir_.File("db.mus");
    SETFILENAME(name.c_str());
    {
        IoLogScope record;
        ASSERT_EQ(SAVEDB(), 1) << GETERRORTEXT();
    }
    namespace fs = std::filesystem;
    auto canonical = [](const std::string& path) { return fs::weakly_canonical(fs::absolute(path)).string(); };
    const std::string target = canonical(name);
    const std::string folder = canonical(dir_.File("."));
    std::vector<std::string> renames;
    size_t renameAt = 0;
    std::string renamedFrom;
    for (size_t i = 0; i < ioLog().size(); ++i) {
        std::istringstream call(ioLog()[i]);
        std::string kind, from, to;
        call >> kind >> from >> to;
        if (kind == "rename") {
            renames.push_back(ioLog()[i]);
            renameAt = i;
            renamedFrom = canonical(from);
            EXPECT_EQ(canonical(to), target);
        }
    }
    ASSERT_EQ(renames.size(), 1u) << ::testing::PrintToString(ioLog());
    EXPECT_NE(renamedFrom, target);
    auto fsyncAt = [&](const std::string& path, size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            if (ioLog()[i] == "fsync " + path)
                return true;
        return false;
    };
    EXPECT_TRUE(fsyncAt(renamedFrom, 0, renameAt)) << ::testing::PrintToString(ioLog());
    EXPECT_TRUE(fsyncAt(folder, renameAt + 1, ioLog().size())) << ::testing::PrintToString(ioLog());
    EXPECT_EQ(GETDBCHANGED(), 0);
}

INSTANTIATE_TEST_SUITE_P(FullPathAndBareName, SaveDurabilityTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "BareName" : "FullPath"; });

// Runs in a death-test child: SAVEDB with files limited to `limit` bytes; exits 0 when the
// save failed cleanly.
[[noreturn]] void SaveUnderFileLimit(const std::string& path, const Bytes& old, rlim_t limit)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit rl { limit, limit };
    setrlimit(RLIMIT_FSIZE, &rl);
    const int result = SAVEDB();
    const bool messageOk = std::strcmp(GETERRORTEXT(), kMsgCannotWrite) == 0
        || std::strcmp(GETERRORTEXT(), kMsgNoWorkFile) == 0;
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    const bool intact = ReadFileBytes(path) == old && TempFilesIn(folder).empty();
    std::fprintf(stderr, "result %d message '%s' intact %d changed %d\n", result, GETERRORTEXT(), intact,
        GETDBCHANGED());
    std::_Exit(result == 0 && messageOk && intact && GETDBCHANGED() == 1 ? 0 : 1);
}

TEST_F(MusicFileTest, AFullDiskNeverHarmsTheOldFile)
{
    // RLIMIT_FSIZE stands in for a full disk; it is set in a child process only.
    const std::string path = dir_.File("db.mus");
    BuildLargerDatabase();
    ASSERT_EQ(SaveAs(path), 1);
    const Bytes old = ReadFileBytes(path);
    ADDALBUM("Changed", nullptr, nullptr, 1, 0, 0);
    SETFILENAME(path.c_str());
    for (rlim_t limit : { rlim_t { 10000 }, rlim_t { 40000 }, rlim_t { old.size() - 1 } }) {
        SCOPED_TRACE(limit);
        EXPECT_EXIT(SaveUnderFileLimit(path, old, limit), ::testing::ExitedWithCode(0), "result 0");
    }
}

// Sets a file's (or a link's own) modification time `seconds` from now.
void SetAge(const std::string& path, int seconds)
{
    timespec times[2] {};
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec += seconds;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Runs in a death-test child: a save killed by its second write.
[[noreturn]] void SaveKilledWhileWriting()
{
    IoFaults faults { kTempFiles };
    faults.killAtWrite = 2;
    ArmIoFaults(faults);
    SAVEDB();
    std::_Exit(0);
}

TEST_F(MusicFileTest, OnlyStaleLeftoversOfKilledSavesAreRemovedAndNoLinkIsFollowed)
{
    BuildLargerDatabase();
    const std::string path = dir_.File("db.mus");
    SETFILENAME(path.c_str());
    EXPECT_EXIT(SaveKilledWhileWriting(), ::testing::KilledBySignal(SIGKILL), "");
    const std::vector<std::string> killed = TempFilesIn(dir_.Path());
    ASSERT_EQ(killed.size(), 1u) << "the killed save left no temporary file";
    SetAge(dir_.File(killed[0]), -60);

    // What a save must leave alone: a save in progress (locked), a file made after this
    // save began, a planted link, a folder, and names that are not a save's.
    const std::string victim = dir_.File("victim.txt");
    WriteFileBytes(victim, Bytes { 'k', 'e', 'e', 'p' });
    WriteFileBytes(dir_.File("kvxLive01.kv9"), Bytes(10, 'l'));
    const int live = open(dir_.File("kvxLive01.kv9").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(live, 0);
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    SetAge(dir_.File("kvxLive01.kv9"), -60);
    WriteFileBytes(dir_.File("kvxNewer1.kv9"), Bytes(10, 'n'));
    SetAge(dir_.File("kvxNewer1.kv9"), 60);
    ASSERT_EQ(symlink(victim.c_str(), dir_.File("kvxLink01.kv9").c_str()), 0);
    SetAge(dir_.File("kvxLink01.kv9"), -60);
    std::filesystem::create_directory(dir_.File("kvxDir001.kv9"));
    SetAge(dir_.File("kvxDir001.kv9"), -60);
    for (const char* other : { "kvx.kv9", "kvxShort.kv9", "kvxOther1.tmp", "Xvx000000.kv9" }) {
        WriteFileBytes(dir_.File(other), Bytes(3, 'o'));
        SetAge(dir_.File(other), -60);
    }

    ASSERT_EQ(SAVEDB(), 1) << GETERRORTEXT();
    close(live);
    EXPECT_EQ(TempFilesIn(dir_.Path()),
        (std::vector<std::string> { "kvxDir001.kv9", "kvxLink01.kv9", "kvxLive01.kv9", "kvxNewer1.kv9" }));
    EXPECT_EQ(ReadFileBytes(victim), (Bytes { 'k', 'e', 'e', 'p' }));
    EXPECT_EQ(ReadFileBytes(dir_.File("kvxLive01.kv9")), Bytes(10, 'l'));
    for (const char* other : { "kvx.kv9", "kvxShort.kv9", "kvxOther1.tmp", "Xvx000000.kv9" })
        EXPECT_TRUE(FileExists(dir_.File(other))) << other;
    MusicFile parsed;
    std::string why;
    EXPECT_TRUE(ParseV4(ReadFileBytes(path), &parsed, &why)) << why;

    // Once the save that held it has ended, its file goes with the next save.
    ADDALBUM("Changed", nullptr, nullptr, 1, 0, 0);
    ASSERT_EQ(SAVEDB(), 1) << GETERRORTEXT();
    EXPECT_EQ(TempFilesIn(dir_.Path()), (std::vector<std::string> { "kvxDir001.kv9", "kvxLink01.kv9", "kvxNewer1.kv9" }));
}

// A live save's file is unlocked for the instant between its creation and its lock, so only a
// leftover that has stood unchanged for the margin before the save began counts as a dead
// save's. The clock is held still, so the ages are exact however slowly the test runs.
TEST_F(MusicFileTest, ALeftoverInsideTheFiveSecondMarginSurvivesASave)
{
    BuildSmallDatabase();
    SETFILENAME(dir_.File("db.mus").c_str());
    const FixedClockScope clock(SystemNow());
    for (const auto& [name, age] : std::vector<std::pair<std::string, int>> { { "kvxNow001.kv9", 0 },
             { "kvxFour01.kv9", -4 }, { "kvxSix001.kv9", -6 }, { "kvxHour01.kv9", -3600 } }) {
        WriteFileBytes(dir_.File(name), Bytes(4, 'x'));
        SetAge(dir_.File(name), age);
    }
    ASSERT_EQ(SAVEDB(), 1) << GETERRORTEXT();
    EXPECT_EQ(TempFilesIn(dir_.Path()), (std::vector<std::string> { "kvxFour01.kv9", "kvxNow001.kv9" }));
}

// Another program may lock a file with flock or with a POSIX record lock (fcntl, lockf, an
// open file's lock), in this process or in another one: each kind keeps a leftover in place
// for as long as it is held, and once it is let go the next save removes the file.
enum class LockKind { Flock, Lockf, FcntlRead, OpenFileWrite };

struct LeftoverLockCase {
    const char* name;
    LockKind kind;
    bool otherProcess;
};

void PrintTo(const LeftoverLockCase& c, std::ostream* os)
{
    *os << c.name;
}

bool TakeLock(int fd, LockKind kind)
{
    struct flock lock { };
    lock.l_whence = SEEK_SET;
    switch (kind) {
    case LockKind::Flock:
        return flock(fd, LOCK_EX) == 0;
    case LockKind::Lockf:
        return lockf(fd, F_LOCK, 0) == 0;
    case LockKind::FcntlRead:
        lock.l_type = F_RDLCK;
        return fcntl(fd, F_SETLK, &lock) == 0;
    case LockKind::OpenFileWrite:
        lock.l_type = F_WRLCK;
        return fcntl(fd, F_OFD_SETLK, &lock) == 0;
    }
    return false;
}

// Holds a lock of one kind on a file, in this process or in a child, until it is destroyed.
class LockHolder {
public:
    LockHolder(const std::string& path, const LeftoverLockCase& c)
    {
        const int flags = (c.kind == LockKind::FcntlRead ? O_RDONLY : O_RDWR) | O_CLOEXEC;
        if (!c.otherProcess) {
            fd_ = open(path.c_str(), flags);
            held_ = fd_ >= 0 && TakeLock(fd_, c.kind);
            return;
        }
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0)
            return;
        child_ = fork();
        if (child_ == 0) {
            close(ready[0]);
            close(release[1]);
            const int fd = open(path.c_str(), flags);
            const char ok = fd >= 0 && TakeLock(fd, c.kind) ? 'y' : 'n';
            (void)!write(ready[1], &ok, 1);
            char any;
            (void)!read(release[0], &any, 1); // until the parent's end closes
            std::_Exit(0);
        }
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        char ok = 'n';
        held_ = child_ > 0 && read(ready[0], &ok, 1) == 1 && ok == 'y';
        close(ready[0]);
    }
    ~LockHolder() { Release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool Held() const { return held_; }
    void Release()
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
        if (release_ >= 0)
            close(release_);
        release_ = -1;
        if (child_ > 0)
            waitpid(child_, nullptr, 0);
        child_ = -1;
    }

private:
    int fd_ = -1;
    int release_ = -1;
    pid_t child_ = -1;
    bool held_ = false;
};

class LeftoverLockTest : public MusicFileTest, public ::testing::WithParamInterface<LeftoverLockCase> { };

TEST_P(LeftoverLockTest, ALockedLeftoverIsNeverRemoved)
{
    BuildSmallDatabase();
    const std::string leftover = dir_.File("kvxHeld01.kv9");
    WriteFileBytes(leftover, Bytes(10, 'h'));
    SetAge(leftover, -60);
    LockHolder holder(leftover, GetParam());
    ASSERT_TRUE(holder.Held());
    ASSERT_EQ(SaveAs(dir_.File("db.mus")), 1) << GETERRORTEXT();
    EXPECT_EQ(TempFilesIn(dir_.Path()), std::vector<std::string> { "kvxHeld01.kv9" });
    EXPECT_EQ(ReadFileBytes(leftover), Bytes(10, 'h'));

    holder.Release();
    ADDALBUM("Changed", nullptr, nullptr, 1, 0, 0);
    ASSERT_EQ(SAVEDB(), 1) << GETERRORTEXT();
    EXPECT_EQ(TempFilesIn(dir_.Path()), std::vector<std::string> {});
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfLock, LeftoverLockTest,
    ::testing::Values(LeftoverLockCase { "FlockInAnotherProcess", LockKind::Flock, true },
        LeftoverLockCase { "LockfInThisProcess", LockKind::Lockf, false },
        LeftoverLockCase { "LockfInAnotherProcess", LockKind::Lockf, true },
        LeftoverLockCase { "FcntlReadLockInAnotherProcess", LockKind::FcntlRead, true },
        LeftoverLockCase { "OpenFileLockInThisProcess", LockKind::OpenFileWrite, false }),
    [](const ::testing::TestParamInfo<LeftoverLockCase>& param) { return param.param.name; });

TEST_F(MusicFileTest, AMusicFileNamedLikeATemporaryFileIsNeverRemovedAsOne)
{
    BuildSmallDatabase();
    const std::string path = dir_.File("kvxMusic1.kv9");
    ASSERT_EQ(SaveAs(path), 1) << GETERRORTEXT();
    SetAge(path, -60);
    const Bytes old = ReadFileBytes(path);
    ADDALBUM("More", nullptr, nullptr, 0, 0, 0);
    SETFILENAME(path.c_str());
    IoFaults faults { kTempFiles };
    faults.failWriteAt = 1;
    IoFaultsScope scope(faults);
    EXPECT_EQ(SAVEDB(), 0);
    EXPECT_EQ(ReadFileBytes(path), old);
    DisarmIoFaults();
    EXPECT_EQ(SAVEDB(), 1);
    EXPECT_NE(ReadFileBytes(path), old);
    EXPECT_EQ(Listing(), std::vector<std::string> { "kvxMusic1.kv9" });
}

// Two processes save at once, over and over: into two files of one folder, or into the same
// file. After every save that reports success the file holds one whole database, never a mix
// or a cut copy: its own, or (for one shared file) the other's.
class ConcurrentSaveTest : public MusicFileTest, public ::testing::WithParamInterface<bool> { };

TEST_P(ConcurrentSaveTest, EverySuccessfulSaveLeavesOneWholeDatabase)
{
    const bool sameFile = GetParam();
    constexpr int kSaves = 200;
    const MusicFile files[2] = { RandomMusicFile(71, 60, 200, 1500), RandomMusicFile(72, 70, 180, 1400) };
    Bytes expected[2];
    for (int i = 0; i < 2; ++i) {
        ResetDatabase();
        BuildDatabase(files[i]);
        expected[i] = SavedBytes();
    }
    ASSERT_NE(expected[0], expected[1]);
    ASSERT_EQ(unlink(dir_.File("saved.mus").c_str()), 0);
    const std::string paths[2] = { dir_.File("one.mus"), dir_.File(sameFile ? "one.mus" : "two.mus") };

    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        ResetDatabase();
        BuildDatabase(files[i]);
        children[i] = fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            int failed = 0, wrong = 0;
            for (int k = 0; k < kSaves; ++k) {
                SETFILENAME(paths[i].c_str());
                if (SAVEDB() != 1) {
                    if (++failed == 1)
                        std::fprintf(stderr, "saver %d: %s\n", i, GETERRORTEXT());
                    continue;
                }
                const Bytes now = ReadFileBytes(paths[i]);
                if (now != expected[i] && !(sameFile && now == expected[1 - i]))
                    ++wrong;
            }
            std::fprintf(stderr, "saver %d: %d failed, %d wrong\n", i, failed, wrong);
            std::_Exit(failed == 0 && wrong == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    const Bytes last = ReadFileBytes(paths[0]);
    if (sameFile) {
        EXPECT_TRUE(last == expected[0] || last == expected[1]);
    } else {
        EXPECT_EQ(last, expected[0]);
        EXPECT_EQ(ReadFileBytes(paths[1]), expected[1]);
    }
    EXPECT_EQ(TempFilesIn(dir_.Path()), std::vector<std::string> {});
}

INSTANTIATE_TEST_SUITE_P(TwoFilesAndOneFile, ConcurrentSaveTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "OneFile" : "TwoFilesInOneFolder"; });

// A music file the user may not write is not replaced, although its folder would allow it.
struct ReadOnlyCase {
    const char* name;
    mode_t mode;
    bool otherOwner; // owned by another user than the one saving
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadOnlyTargetTest : public MusicFileTest, public ::testing::WithParamInterface<ReadOnlyCase> { };

// Runs in a death-test child, as an ordinary user when started as the superuser.
[[noreturn]] void SaveOverReadOnlyFile(const std::string& name, const Bytes& old, bool dropToNobody)
{
    setenv("TMPDIR", "/tmp", 1);
    if (dropToNobody && (setgid(65534) != 0 || setuid(65534) != 0)) {
        std::fprintf(stderr, "cannot drop privileges\n");
        std::_Exit(2);
    }
    SETFILENAME(name.c_str());
    const int result = SAVEDB();
    const std::string expected = "The music file " + name + " is read-only and cannot be replaced.";
    const bool ok = result == 0 && GETERRORTEXT() == expected && ReadFileBytes(name) == old
        && GETDBCHANGED() == 1 && TempFilesIn(".").empty();
    std::fprintf(stderr, "result %d message '%s'\n", result, GETERRORTEXT());
    std::_Exit(ok ? 0 : 1);
}

TEST_P(ReadOnlyTargetTest, IsRefusedByNameAndLeftUntouched)
{
    const ReadOnlyCase& c = GetParam();
    const bool root = geteuid() == 0;
    if (c.otherOwner && !root)
        GTEST_SKIP() << "making a file owned by another user needs the superuser";
    BuildSmallDatabase();
    ASSERT_EQ(SaveAs(dir_.File("db.mus")), 1) << GETERRORTEXT();
    const Bytes old = ReadFileBytes(dir_.File("db.mus"));
    ADDALBUM("More", nullptr, nullptr, 0, 0, 0);
    ASSERT_EQ(chmod(dir_.File("db.mus").c_str(), c.mode), 0);
    if (root) {
        // The saving user (nobody) owns the folder, and the file unless another user does.
        ASSERT_EQ(chown(dir_.Path().c_str(), 65534, 65534), 0);
        ASSERT_EQ(chmod(dir_.Path().c_str(), 0755), 0);
        ASSERT_EQ(chown(dir_.File("db.mus").c_str(), c.otherOwner ? 0 : 65534, c.otherOwner ? 0 : 65534), 0);
    }
    // A relative name: the folders above the test's need not be open to that user.
    EXPECT_EXIT(SaveOverReadOnlyFile("db.mus", old, root), ::testing::ExitedWithCode(0), "result 0");
    struct stat st { };
    ASSERT_EQ(stat(dir_.File("db.mus").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    EXPECT_EQ(ReadFileBytes(dir_.File("db.mus")), old);
}

INSTANTIATE_TEST_SUITE_P(ModeAndOwner, ReadOnlyTargetTest,
    ::testing::Values(ReadOnlyCase { "ReadOnlyMode", 0444, false }, ReadOnlyCase { "ReadOnlyMode0400", 0400, false },
        ReadOnlyCase { "OtherUsersFile", 0644, true }),
    [](const ::testing::TestParamInfo<ReadOnlyCase>& param) { return param.param.name; });

TEST_F(MusicFileTest, SaveKeepsPermissionsAndSavesThroughALinkToTheRealFile)
{
    BuildSmallDatabase();
    std::filesystem::create_directory(dir_.File("real"));
    const std::string real = dir_.File("real/db.mus");
    WriteFileBytes(real, Bytes { 1, 2, 3 });
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    ASSERT_EQ(symlink(real.c_str(), dir_.File("link.mus").c_str()), 0);
    ASSERT_EQ(SaveAs(dir_.File("link.mus")), 1) << GETERRORTEXT();
    struct stat st { };
    ASSERT_EQ(lstat(dir_.File("link.mus").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFileBytes(real), SmallDatabaseFile());
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A save hands its new file to the old file's owner and group before the file takes the old
// one's name, then gives it the old mode (a change of owner clears the set-id bits). Who may
// not give a file away (an ordinary user saving a file of another user's that its group may
// write) still keeps the group. The old owner and the answers of fchown are faked, so this
// runs for any user.
struct OwnerCase {
    const char* name;
    bool mayGiveAway;
};

void PrintTo(const OwnerCase& c, std::ostream* os)
{
    *os << c.name;
}

class SaveOwnerTest : public MusicFileTest, public ::testing::WithParamInterface<OwnerCase> { };

TEST_P(SaveOwnerTest, TheNewFileTakesTheOldOwnerBeforeItsName)
{
    const OwnerCase& c = GetParam();
    BuildSmallDatabase();
    const std::string path = dir_.File("db.mus");
    WriteFileBytes(path, Bytes { 1, 2, 3 });
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    // Another user and group than the saving process's, whoever runs the test.
    const std::string owner = std::to_string(geteuid() + 1000), group = std::to_string(getegid() + 1000);
    {
        FakeOwnerScope fake(FakeOwner { path, geteuid() + 1000, getegid() + 1000, c.mayGiveAway });
        IoLogScope record;
        ASSERT_EQ(SaveAs(path), 1) << GETERRORTEXT();
    }
    EXPECT_EQ(ReadFileBytes(path), SmallDatabaseFile());

    std::vector<std::string> chowns;
    size_t lastChown = 0, modeAt = 0, renameAt = 0;
    std::string renamedFrom;
    for (size_t i = 0; i < ioLog().size(); ++i) {
        std::istringstream call(ioLog()[i]);
        std::string kind, file, a, b;
        call >> kind >> file >> a >> b;
        if (kind == "rename") {
            renameAt = i;
            renamedFrom = file;
        } else if (kind == "fchown"
            && fnmatch((std::string("*") + kTempFiles).c_str(), file.c_str(), 0) == 0) {
            chowns.push_back(a + " " + b);
            lastChown = i;
        } else if (kind == "fchmod") {
            EXPECT_EQ(a, "640");
            modeAt = i;
        }
    }
    std::vector<std::string> expected { owner + " " + group };
    if (!c.mayGiveAway)
        expected.push_back("-1 " + group);
    ASSERT_EQ(chowns, expected) << ::testing::PrintToString(ioLog());
    EXPECT_LT(lastChown, modeAt) << ::testing::PrintToString(ioLog());
    EXPECT_LT(modeAt, renameAt) << ::testing::PrintToString(ioLog());
    EXPECT_NE(renamedFrom, path);
}

INSTANTIATE_TEST_SUITE_P(WhoSaves, SaveOwnerTest,
    ::testing::Values(OwnerCase { "Superuser", true }, OwnerCase { "OrdinaryUserKeepsTheGroup", false }),
    [](const ::testing::TestParamInfo<OwnerCase>& param) { return param.param.name; });

// The same for real, where the test may give a file away.
TEST_F(MusicFileTest, ASaveBySuperuserKeepsTheOwnerOfAnotherUsersFile)
{
    if (geteuid() != 0)
        GTEST_SKIP()
            << "giving a file to another user needs the superuser; SaveOwnerTest covers the rule for "
               "everyone with a faked owner";
    BuildSmallDatabase();
    const std::string path = dir_.File("db.mus");
    WriteFileBytes(path, Bytes { 1, 2, 3 });
    ASSERT_EQ(chown(path.c_str(), 65534, 65533), 0);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(SaveAs(path), 1) << GETERRORTEXT();
    struct stat st { };
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65533u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFileBytes(path), SmallDatabaseFile());
}

TEST_F(MusicFileTest, TargetsThatCannotBeWrittenFailWithTheirMessage)
{
    BuildSmallDatabase();
    // The folder is a file.
    WriteFileBytes(dir_.File("blocked"), Bytes { 1 });
    EXPECT_EQ(SaveAs(dir_.File("blocked/db.mus")), 0);
    EXPECT_STREQ(GETERRORTEXT(), kMsgNoTempFile);
    EXPECT_EQ(GETDBCHANGED(), 1);
    EXPECT_FALSE(FileExists(dir_.File("blocked/db.mus")));

    // A folder of that name cannot be replaced by the file.
    std::filesystem::create_directories(dir_.File("folder.mus/x"));
    EXPECT_EQ(SaveAs(dir_.File("folder.mus")), 0);
    EXPECT_STREQ(GETERRORTEXT(), kMsgCannotReplace);
    EXPECT_EQ(GETDBCHANGED(), 1);
    EXPECT_EQ(TempFilesIn(dir_.Path()), std::vector<std::string> {});

    // A missing folder.
    EXPECT_EQ(SaveAs(dir_.File("missing/db.mus")), 0);
    EXPECT_STREQ(GETERRORTEXT(), kMsgNoTempFile);

    // No work file can be made.
    const char* oldTmp = std::getenv("TMPDIR");
    const std::string keep = oldTmp ? oldTmp : "";
    setenv("TMPDIR", dir_.File("no-such-folder").c_str(), 1);
    const int saved = SaveAs(dir_.File("db.mus"));
    const std::string message = GETERRORTEXT();
    if (oldTmp)
        setenv("TMPDIR", keep.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(message, kMsgNoWorkFile);
    EXPECT_FALSE(FileExists(dir_.File("db.mus")));
    EXPECT_EQ(TempFilesIn(dir_.Path()), std::vector<std::string> {});
}

// Runs in a death-test child as an ordinary user: SAVEDB into a folder it may not write.
[[noreturn]] void SaveAsOrdinaryUser(const std::string& path, const Bytes& old)
{
    // Work files go where anyone may write.
    setenv("TMPDIR", "/tmp", 1);
    if (setgid(65534) != 0 || setuid(65534) != 0) {
        std::fprintf(stderr, "cannot drop privileges\n");
        std::_Exit(2);
    }
    const int result = SAVEDB();
    const bool ok = result == 0 && std::strcmp(GETERRORTEXT(), kMsgNoTempFile) == 0
        && ReadFileBytes(path) == old && GETDBCHANGED() == 1;
    std::fprintf(stderr, "result %d message '%s'\n", result, GETERRORTEXT());
    std::_Exit(ok ? 0 : 1);
}

TEST_F(MusicFileTest, LoadWithoutAWorkFileFailsCleanly)
{
    const std::string path = Put("db.mus", BuildV4(RandomMusicFile(61, 5, 5, 10)));
    ResetDatabase();
    const char* oldTmp = std::getenv("TMPDIR");
    const std::string keep = oldTmp ? oldTmp : "";
    setenv("TMPDIR", dir_.File("no-such-folder").c_str(), 1);
    const int loaded = LOADDB(path.c_str());
    const std::string message = GETERRORTEXT();
    if (oldTmp)
        setenv("TMPDIR", keep.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(message, kMsgNoWorkFile);
    ExpectEmptyDatabase();
}

TEST_F(MusicFileTest, ReadOnlyFolderLeavesTheOldFile)
{
    BuildSmallDatabase();
    std::filesystem::create_directory(dir_.File("ro"));
    const std::string path = dir_.File("ro/db.mus");
    ASSERT_EQ(SaveAs(path), 1);
    const Bytes old = ReadFileBytes(path);
    ADDALBUM("More", nullptr, nullptr, 0, 0, 0);
    SETFILENAME(path.c_str());
    ASSERT_EQ(chmod(dir_.File("ro").c_str(), 0555), 0);
    if (geteuid() == 0) {
        // Permissions do not bind the superuser: drop to an ordinary user in a child.
        ASSERT_EQ(chmod(dir_.Path().c_str(), 0755), 0);
        // The file is that user's own: only the folder stands in the way.
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
        // The path is relative to the test's folder (the current one), so that the folders
        // above it need not be open to that user.
        SETFILENAME("ro/db.mus");
        EXPECT_EXIT(SaveAsOrdinaryUser("ro/db.mus", old), ::testing::ExitedWithCode(0), "result 0");
    } else {
        EXPECT_EQ(SAVEDB(), 0);
        EXPECT_STREQ(GETERRORTEXT(), kMsgNoTempFile);
        EXPECT_EQ(ReadFileBytes(path), old);
        EXPECT_EQ(GETDBCHANGED(), 1);
    }
    chmod(dir_.File("ro").c_str(), 0755);
}

TEST_F(MusicFileTest, DatabasesAFileCannotHoldAreNotSaved)
{
    // 15,000 albums and songs need 60,000 strings; artists (kept without songs until a load)
    // fill the table up to its 65,535.
    BEGINADDSONG();
    const HARTIST artist = ADDARTIST("Solo");
    std::vector<HALBUM> albums;
    for (int i = 0; i < 15000; ++i) {
        const std::string t = "Album " + std::to_string(i);
        albums.push_back(ADDALBUM(t.c_str(), nullptr, nullptr, 1, 0, 0));
    }
    FINISHADDSONG();
    BEGINADDSONG();
    for (int i = 0; i < 15000; ++i) {
        const std::string t = "Song " + std::to_string(i);
        ADDSONG(t.c_str(), 60, artist, albums[i], 1);
    }
    FINISHADDSONG();
    RESEQUENCESONGS();
    for (int i = 1; i < 5535; ++i)
        ADDARTIST(("Extra " + std::to_string(i)).c_str());
    ASSERT_EQ(GETARTISTCOUNT(), 5535);
    const std::string path = dir_.File("full.mus");
    ASSERT_EQ(SaveAs(path), 1) << GETERRORTEXT();
    const Bytes full = ReadFileBytes(path);
    EXPECT_EQ(full[full.size() - 2] | (full[full.size() - 1] << 8), 65535);

    ADDARTIST("One too many");
    EXPECT_EQ(SaveAs(path), 0);
    EXPECT_STREQ(GETERRORTEXT(), kMsgTooManyStrings);
    EXPECT_EQ(ReadFileBytes(path), full);
    EXPECT_EQ(GETDBCHANGED(), 1);

    // The file at the limit loads back (artists without songs are dropped).
    CLEANUPDB();
    ASSERT_EQ(LOADDB(path.c_str()), 1) << GETERRORTEXT();
    EXPECT_EQ(GETALBUMCOUNT(), 15000);
    EXPECT_EQ(GETSONGCOUNT(), 15000);
    EXPECT_EQ(GETARTISTCOUNT(), 1);

    // More than 15,000 records of a kind cannot be loaded, so they are not saved either.
    ResetDatabase();
    for (int i = 0; i <= 15000; ++i)
        ADDARTIST(("A" + std::to_string(i)).c_str());
    EXPECT_EQ(SaveAs(dir_.File("artists.mus")), 0);
    EXPECT_STREQ(GETERRORTEXT(), kMsgTooManyRecords);
    EXPECT_FALSE(FileExists(dir_.File("artists.mus")));
}

} // namespace
