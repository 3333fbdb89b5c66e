// SPDX-License-Identifier: GPL-3.0-or-later
// MERGEDB: the result of its order of building operations, the definitions it keeps, its
// limits and an open database left exactly as it was when the merge fails.
#include "filetest.h"
#include "librarytest.h"
#include "korvlib.h"
#include "musicfile_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fixture;

namespace {

// These texts are compared with GETERRORTEXT through EXPECT_STREQ, so wording, case and the double
// spaces after a full stop must match the library exactly.
const char kMsgCannotOpen[] = "Could not open database file.  Check file name.";
const char kMsgCannotRead[] = "Could not read database file.";
const char kMsgNewer[] = "You need a newer version of Korvander to read the data file.";
const char kMsgCombinedTooBig[] = "The combined database would be too big.";
const char kMsgDamaged[] = "The music file is damaged and cannot be read.";
// Unlike the other texts, this one goes with a return value of 1: the merge succeeds and the text
// tells that the other file was repaired on the way.
const char kMsgRepaired[]
    = "Your music file was corrupt.  It has been fixed.  See the file MUSERROR.TXT for details.";

// Fixture of the merge tests. A test builds the open database through the library calls, writes
// the other file as bytes, merges, and compares snapshots or the saved bytes read back as a
// MusicFile.
class MergeTest : public FileTest {
protected:
    // A file that does not parse is recorded as a failure with its reason, but the test goes on
    // with whatever was filled in. Callers that index into the result check its sizes with ASSERT
    // first.
    MusicFile Parsed(const Bytes& bytes)
    {
        MusicFile f;
        std::string why;
        EXPECT_TRUE(ParseV4(bytes, &f, &why)) << why;
        return f;
    }
};

// The merge as the building operations define it: load the other file, then add every
// album of the open database (given as its saved file) with ADDALBUM, ADDARTIST, ADDSONG.
// Definitions go back through the SETUSER* calls; all fields are switched on before the
// albums come in, so that no intermediate clean-up clears more than the final one would.
void ReferenceMerge(const MusicFile& open, const std::string& otherFile)
{
    // The library works on one database for the whole process, so this wipes the merge result
    // under test. Callers take their snapshot and bytes before calling.
    ResetDatabase();
    // A failing ASSERT leaves only this function, not the test that called it; the comparisons
    // that follow there still run.
    ASSERT_EQ(LOADDB(otherFile.c_str()), 1) << GETERRORTEXT();
    // With ten items and both texts in use, the choices 0 to 10 and both texts of the open
    // database's albums are all within the definitions while the albums are added. Field numbers
    // start at 1 in the calls and at 0 in the MusicFile arrays, hence the which - 1 further down.
    for (int16_t which = 1; which <= 2; ++which) {
        for (int16_t i = 0; i < 10; ++i)
            SETUSERCHOICEFIELDITEM(which, i, "x");
        SETUSERCHOICEFIELDINFO(which, "on", 10);
        SETUSERTEXTFIELDINFO(which, "on", 1);
    }
    // Albums are walked by index because a song names its album by position in this list.
    for (size_t al = 0; al < open.albums.size(); ++al) {
        const Album& a = open.albums[al];
        const HALBUM album
            = ADDALBUM(a.title.c_str(), a.text1.c_str(), a.text2.c_str(), a.media, a.choice1, a.choice2);
        // The album's songs in track order (a saved file's tracks are distinct per album).
        std::vector<const Song*> songs;
        for (const Song& s : open.songs)
            if (static_cast<size_t>(s.album) == al)
                songs.push_back(&s);
        std::stable_sort(
            songs.begin(), songs.end(), [](const Song* x, const Song* y) { return x->track < y->track; });
        BEGINADDSONG();
        // The used mark of a song is not handed on, so the reference gives the open database's
        // songs back unmarked, while songs that came in through LOADDB keep theirs. ADDARTIST is
        // called for each song and returns the existing artist when it meets the name, which is
        // how the spelling from the file's side or an earlier song is shared.
        for (const Song* s : songs)
            ADDSONG(s->title.c_str(), s->time, ADDARTIST(open.artists[s->artist].c_str()), album,
                static_cast<int16_t>(s->track));
        FINISHADDSONG();
    }
    RESEQUENCESONGS();
    // Restoring the open database's definitions is the step that clears what they do not allow. An
    // album loaded with choice 5 becomes 0 here if the open database has only 2 items.
    for (int16_t which = 1; which <= 2; ++which) {
        for (int16_t i = 0; i < 10; ++i)
            SETUSERCHOICEFIELDITEM(which, i, open.defs.items[which - 1][i].c_str());
    }
    for (int16_t which = 1; which <= 2; ++which) {
        SETUSERCHOICEFIELDINFO(
            which, open.defs.choiceName[which - 1].c_str(), open.defs.choiceCount[which - 1]);
        SETUSERTEXTFIELDINFO(which, open.defs.textName[which - 1].c_str(), open.defs.textInUse[which - 1]);
    }
}

// A version 4 file whose lists are not in this machine's order: what a file from another
// collation or another program may hold.
MusicFile UnsortedFile()
{
    MusicFile f;
    // One choice field of two items, so the choice values 2 and 1 of the first two albums are in
    // range for the file itself.
    f.defs.choiceName[0] = "Mood";
    f.defs.choiceCount[0] = 2;
    f.defs.items[0][0] = "a";
    f.defs.items[0][1] = "b";
    f.artists = { "zed", "Blue 1", "ALPHA 0", "mid" };
    f.albums = { { "Zulu", "", "", 1, 2, 0 }, { "[Live]", "", "", 2, 1, 0 }, { "Alpha", "", "", 0, 0, 0 },
        { "Night Sky 3", "", "", 3, 0, 0 } };
    // Fields are title, time, artist index, album index, track and used mark. The last two songs
    // share album 3 with track 2 listed before track 1, so track order is broken as well as title
    // order, and "Blue" occurs twice under different artists.
    f.songs = { { "Zz", 10, 0, 0, 1, true }, { "Blue", 20, 1, 1, 1, false }, { "alpha", 30, 2, 2, 1, true },
        { "Night", 40, 3, 3, 2, false }, { "Blue", 50, 3, 3, 1, false } };
    return f;
}

TEST_F(MergeTest, ResultEqualsTheBuildingOperationsInTheirOrder)
{
    struct Case {
        const char* what;
        MusicFile open, other;
    };
    // RandomMusicFile takes a seed and the numbers of artists, albums and songs. The second case
    // uses one seed for both sides, so names collide throughout; the last two cover an empty side
    // each way.
    std::vector<Case> cases = {
        { "random databases", RandomMusicFile(31, 30, 40, 200), RandomMusicFile(32, 25, 35, 150) },
        { "same contents", RandomMusicFile(33, 20, 20, 80), RandomMusicFile(33, 20, 20, 80) },
        { "unsorted file", RandomMusicFile(34, 10, 10, 40), UnsortedFile() },
        { "into an empty database", MusicFile {}, RandomMusicFile(35, 10, 10, 40) },
        { "empty file", RandomMusicFile(36, 10, 10, 40), MusicFile {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string other = Put("other.mus", BuildV4(c.other));
        // The previous case ends with the reference merge still loaded, so each case needs a fresh
        // start.
        ResetDatabase();
        BuildDatabase(c.open);
        // The reference starts from the database as saved, in its list order, and not from c.open,
        // whose order the building may have changed.
        const MusicFile openSaved = Parsed(SavedBytes());

        ASSERT_EQ(MERGEDB(other.c_str()), 1) << GETERRORTEXT();
        EXPECT_EQ(GETDBCHANGED(), 1);
        RESEQUENCESONGS();
        // Both results are taken now because ReferenceMerge builds its own in the same database.
        const Snapshot merged = TakeSnapshot();
        const Bytes mergedBytes = SavedBytes();

        ReferenceMerge(openSaved, other);
        // The snapshot compares what the queries show; the bytes add what only a saved file holds,
        // such as the track numbers.
        EXPECT_EQ(TakeSnapshot(), merged);
        EXPECT_EQ(SavedBytes(), mergedBytes);
    }
}

TEST_F(MergeTest, IntoAnEmptyDatabaseTheFileArrivesWithEmptyDefinitions)
{
    const MusicFile file = RandomMusicFile(41, 8, 12, 30);
    const std::string path = Put("other.mus", BuildV4(file));
    ASSERT_EQ(MERGEDB(path.c_str()), 1) << GETERRORTEXT();
    const MusicFile merged = Parsed(SavedBytes());
    EXPECT_EQ(merged.defs, FieldDefs {});
    // Only songs and albums are counted. Artists are left out because a load drops those without
    // songs, so their number may be lower than in the file.
    EXPECT_EQ(merged.songs.size(), file.songs.size());
    EXPECT_EQ(merged.albums.size(), file.albums.size());
    for (const Album& a : merged.albums) {
        EXPECT_EQ(a.choice1, 0);
        EXPECT_EQ(a.choice2, 0);
        EXPECT_EQ(a.text1, "");
        EXPECT_EQ(a.text2, "");
    }
    // Media is not a user field and survives.
    int withMedia = 0;
    // At least one nonzero media value shows that the zeros above come from the empty definitions
    // and not from albums that lost all their values.
    for (const Album& a : merged.albums)
        withMedia += a.media != 0;
    EXPECT_GT(withMedia, 0);
}

TEST_F(MergeTest, SpellingOfTheOpenDatabaseWinsAndMarksOfTheFileStay)
{
    MusicFile file;
    // The same artist as in the open database, differing only in case, so the two must become one
    // artist.
    file.artists = { "THE BEATLES" };
    file.albums = { { "Help", "", "", 1, 0, 0 } };
    file.songs = { { "Yesterday", 125, 0, 0, 1, true } };
    const std::string path = Put("other.mus", BuildV4(file));

    const HALBUM album = ADDALBUM("Abbey Road", nullptr, nullptr, 1, 0, 0);
    BEGINADDSONG();
    const HSONG song = ADDSONG("Something", 182, ADDARTIST("The Beatles"), album, 1);
    FINISHADDSONG();
    RESEQUENCESONGS();
    // The mark is set on the open database's song so that the test can see it go: "Something" has
    // 1 here and is expected with 0 after the merge, while "Yesterday" keeps the 1 it has in the
    // file.
    SETSONGUSEDONTAPE(song, 1);

    ASSERT_EQ(MERGEDB(path.c_str()), 1) << GETERRORTEXT();
    RESEQUENCESONGS();
    const Snapshot s = TakeSnapshot();
    EXPECT_EQ(s.artists, std::vector<std::string> { "The Beatles" });
    ASSERT_EQ(s.songs.size(), 2u);
    EXPECT_EQ(s.songs[0], (SnapSong { "Something", 182, 0, "The Beatles", "Abbey Road" }));
    EXPECT_EQ(s.songs[1], (SnapSong { "Yesterday", 125, 1, "The Beatles", "Help" }));
}

TEST_F(MergeTest, MergingTheSameFileTwiceDoublesAlbumsAndSongsButNotArtists)
{
    // A file saved here, so that its lists are in this machine's order (on a file in another
    // order the walk of ADDARTIST may not meet an equal name).
    BuildDatabase(RandomMusicFile(42, 6, 5, 20));
    const std::string path = dir_.File("other.mus");
    ASSERT_EQ(SaveAs(path), 1);
    // The counts before the first merge are the unit for all that follow: 5 albums and 20 songs
    // become 10 and 40, then 15 albums after the second merge, because the file on disk still
    // holds the single set.
    const int artists = GETARTISTCOUNT(), albums = GETALBUMCOUNT(), songs = GETSONGCOUNT();
    ASSERT_EQ(MERGEDB(path.c_str()), 1) << GETERRORTEXT();
    EXPECT_EQ(GETARTISTCOUNT(), artists);
    EXPECT_EQ(GETALBUMCOUNT(), 2 * albums);
    EXPECT_EQ(GETSONGCOUNT(), 2 * songs);
    ASSERT_EQ(MERGEDB(path.c_str()), 1) << GETERRORTEXT();
    EXPECT_EQ(GETARTISTCOUNT(), artists);
    EXPECT_EQ(GETALBUMCOUNT(), 3 * albums);
}

TEST_F(MergeTest, DefinitionsOfTheOpenDatabaseAreKeptAndLoadedAlbumsCheckedAgainstThem)
{
    // The file allows five choices and uses both texts, so its albums are valid on their own.
    // Whatever is cleared below is cleared by the open database's definitions.
    MusicFile file;
    file.defs.choiceName[0] = "Theirs";
    file.defs.choiceCount[0] = 5;
    for (int i = 0; i < 5; ++i)
        file.defs.items[0][i] = "t" + std::to_string(i);
    file.defs.textName[0] = "Label";
    file.defs.textInUse[0] = 1;
    file.defs.textName[1] = "Notes";
    file.defs.textInUse[1] = 1;
    file.artists = { "A" };
    file.albums = { { "High", "lab", "note", 1, 5, 0 }, { "Low", "lab2", "note2", 1, 2, 0 } };
    file.songs = { { "x", 1, 0, 0, 1, false }, { "y", 1, 0, 1, 1, false } };
    const std::string path = Put("other.mus", BuildV4(file));

    // The open database allows two choices in field 1 and uses only text 2, which makes it
    // stricter than the file for both the choice and text 1.
    SETUSERCHOICEFIELDITEM(1, 0, "Mine 1");
    SETUSERCHOICEFIELDITEM(1, 1, "Mine 2");
    SETUSERCHOICEFIELDINFO(1, "Mine", 2);
    SETUSERTEXTFIELDINFO(2, "Remarks", 1);
    ADDALBUM("Own", nullptr, "kept", 2, 2, 0);

    ASSERT_EQ(MERGEDB(path.c_str()), 1) << GETERRORTEXT();
    const MusicFile merged = Parsed(SavedBytes());
    FieldDefs mine;
    mine.choiceName[0] = "Mine";
    mine.choiceCount[0] = 2;
    mine.items[0][0] = "Mine 1";
    mine.items[0][1] = "Mine 2";
    mine.textName[1] = "Remarks";
    mine.textInUse[1] = 1;
    EXPECT_EQ(merged.defs, mine);
    // The size is asserted because the next lines index the albums. They are in title order: High,
    // Low, Own.
    ASSERT_EQ(merged.albums.size(), 3u);
    // Above the kept item count becomes 0; text 1 (not in use here) is cleared, text 2 kept.
    EXPECT_EQ(merged.albums[0], (Album { "High", "", "note", 1, 0, 0 }));
    // The item count is an inclusive bound: choice 2 with two items stays, where choice 5 on the
    // album before became 0.
    EXPECT_EQ(merged.albums[1], (Album { "Low", "", "note2", 1, 2, 0 }));
    EXPECT_EQ(merged.albums[2], (Album { "Own", "", "kept", 2, 2, 0 }));
}

TEST_F(MergeTest, CombinedCountsAboveFifteenThousandAreRefused)
{
    // 14,999 songs open plus a file of 2 songs.
    std::vector<HALBUM> albums;
    BEGINADDSONG();
    const HARTIST artist = ADDARTIST("Many");
    const HALBUM album = ADDALBUM("Big", nullptr, nullptr, 0, 0, 0);
    // All songs go into one batch on one album. Tracks run from 1 to 14,999, which fits the int16
    // parameter.
    for (int i = 0; i < 14999; ++i)
        ADDSONG(("Song " + std::to_string(i)).c_str(), 1, artist, album, static_cast<int16_t>(i + 1));
    FINISHADDSONG();
    RESEQUENCESONGS();
    MusicFile two;
    two.artists = { "Other" };
    two.albums = { { "Small", "", "", 0, 0, 0 } };
    two.songs = { { "a", 1, 0, 0, 1, false }, { "b", 1, 0, 0, 2, false } };
    const std::string path = Put("two.mus", BuildV4(two));
    const Snapshot before = TakeSnapshot();
    // 14,999 and 2 make 15,001, one above the limit, so the merge must be refused before it
    // touches the open database.
    EXPECT_EQ(MERGEDB(path.c_str()), 0);
    EXPECT_STREQ(GETERRORTEXT(), kMsgCombinedTooBig);
    EXPECT_EQ(TakeSnapshot(), before);
    // The flag was already set by building the songs, and the refusal must not clear it.
    EXPECT_EQ(GETDBCHANGED(), 1);

    // Artists in both databases are counted twice.
    ResetDatabase();
    MusicFile artists;
    artists.albums = { { "Al", "", "", 0, 0, 0 } };
    // Each artist gets a song because a load drops artists without one. The song count therefore
    // doubles to 15,002 as the artist count does.
    for (int i = 0; i < 7501; ++i) {
        artists.artists.push_back("Artist " + std::to_string(i));
        artists.songs.push_back({ "s", 1, static_cast<int16_t>(i), 0, static_cast<uint16_t>(i + 1), false });
    }
    const std::string many = Put("many.mus", BuildV4(artists));
    ASSERT_EQ(LOADDB(many.c_str()), 1) << GETERRORTEXT();
    // Merging the loaded file into itself would leave 7,501 distinct artists, but the check adds
    // the plain counts, 7,501 and 7,501, before any names are matched.
    EXPECT_EQ(MERGEDB(many.c_str()), 0);
    EXPECT_STREQ(GETERRORTEXT(), kMsgCombinedTooBig);
    EXPECT_EQ(GETARTISTCOUNT(), 7501);
}

TEST_F(MergeTest, AFailedMergeLeavesTheOpenDatabaseExactlyAsItWas)
{
    const MusicFile valid = RandomMusicFile(43, 5, 5, 12);
    Bytes truncated = BuildV4(valid);
    truncated.resize(truncated.size() - 7);
    Bytes tooBig = BuildV4(valid);
    // The artist count is a little-endian int16 at offset 393, so these two bytes make 0x3A99, or
    // 15,001. The file is far too short for that many records, yet the expected message is the one
    // about size, so the limit is checked before the file's length.
    tooBig[393] = 0x99; // 15,001 artists + ...: the combined check refuses it
    tooBig[394] = 0x3A;
    Bytes newer = BuildV4(valid);
    newer[0] = 5;
    Bytes badIndex = BuildV4(valid);
    // Album values start at 399 with 6 bytes each, then come the songs, whose first 2 bytes are
    // the time. With 5 albums this is offset 431, the low byte of the first song's artist index,
    // which becomes 127 where only 0 to 4 exist.
    badIndex[399 + 6 * valid.albums.size() + 2] = 0x7F;
    ByteWriter v1;
    v1.U8(1).I16(2).U8(3).Text("ab"); // second artist missing
    struct Case {
        const char* what;
        std::string path;
        const char* message;
    };
    const std::vector<Case> cases = {
        { "missing file", dir_.File("missing.mus"), kMsgCannotOpen },
        { "folder", dir_.Path(), kMsgCannotOpen },
        { "empty file", Put("empty.mus", {}), kMsgCannotRead },
        { "newer version", Put("newer.mus", newer), kMsgNewer },
        { "too short for its counts", Put("short.mus", Bytes(truncated.begin(), truncated.begin() + 300)),
            kMsgDamaged },
        { "version 1 cut short", Put("v1.mus", v1.bytes), kMsgDamaged },
        { "truncated", Put("truncated.mus", truncated), kMsgDamaged },
        { "index out of range", Put("index.mus", badIndex), kMsgDamaged },
        { "too big", Put("big.mus", tooBig), kMsgCombinedTooBig },
    };
    const MusicFile open = RandomMusicFile(44, 10, 10, 30);
    // Both states of the changed flag are run, since a failed merge must neither set nor clear it.
    for (bool changed : { true, false }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (changed ? ", changed" : ", saved"));
            ResetDatabase();
            BuildDatabase(open);
            // In the changed run the name is only set and nothing is written, so there are no
            // bytes to read back below.
            const std::string openPath = dir_.File("open.mus");
            if (!changed)
                ASSERT_EQ(SaveAs(openPath), 1);
            else
                SETFILENAME(openPath.c_str());
            const Snapshot before = TakeSnapshot();
            const Bytes beforeBytes = changed ? Bytes {} : ReadFileBytes(openPath);
            EXPECT_EQ(MERGEDB(c.path.c_str()), 0);
            EXPECT_STREQ(GETERRORTEXT(), c.message);
            EXPECT_EQ(GETDBCHANGED(), changed ? 1 : 0);
            EXPECT_EQ(TakeSnapshot(), before);
            // The current file is still the open database's.
            if (!changed) {
                // Changing and saving shows which file name is current: if the failed merge had
                // taken over the other file's name, open.mus would keep its old bytes.
                ADDALBUM("Later", nullptr, nullptr, 0, 0, 0);
                ASSERT_EQ(SAVEDB(), 1);
                EXPECT_NE(ReadFileBytes(openPath), beforeBytes);
            }
        }
    }
}

TEST_F(MergeTest, VersionOneFileIsRepairedUnderItsOwnNameAndTheOpenFileStaysCurrent)
{
    MusicFile v1;
    v1.artists = { "Ann", "Bob" };
    v1.albums = { { "Good", "", "", 1, 0, 0 }, { "Bad", "", "", 1, 0, 0 } };
    // The two songs on "Bad" share track 1, which is what makes the version 1 repair drop that
    // album. "Good" has one song and survives.
    v1.songs = { { "g", 10, 0, 0, 1, false }, { "b1", 10, 1, 1, 1, false }, { "b2", 10, 1, 1, 1, false } };
    const std::string other = Put("old.mus", BuildV1(v1));

    const std::string openPath = dir_.File("open.mus");
    const HALBUM album = ADDALBUM("Mine", nullptr, nullptr, 0, 0, 0);
    BEGINADDSONG();
    ADDSONG("m", 5, ADDARTIST("Me"), album, 1);
    FINISHADDSONG();
    RESEQUENCESONGS();
    ASSERT_EQ(SaveAs(openPath), 1);

    // The merge returns 1 although a repair took place, so the message is the only sign of it to
    // the caller.
    ASSERT_EQ(MERGEDB(other.c_str()), 1);
    EXPECT_STREQ(GETERRORTEXT(), kMsgRepaired);
    EXPECT_EQ(GETDBCHANGED(), 1);
    EXPECT_EQ(GETALBUMCOUNT(), 2); // Good and Mine
    EXPECT_TRUE(FileExists(dir_.File("muserror.txt")));
    // The repaired file holds only its own surviving album.
    const MusicFile repaired = Parsed(ReadFileBytes(other));
    ASSERT_EQ(repaired.albums.size(), 1u);
    EXPECT_EQ(repaired.albums[0].title, "Good");
    // Saving writes the merged database to the open file, not over the merged one.
    ASSERT_EQ(SAVEDB(), 1);
    EXPECT_EQ(Parsed(ReadFileBytes(openPath)).albums.size(), 2u);
    EXPECT_EQ(Parsed(ReadFileBytes(other)).albums.size(), 1u);
}

// The load frees the songs of an unfinished batch while the set-aside albums still hold
// them, so a merge inside a batch must stop at once.
TEST_F(MergeTest, MergeWhileABatchIsPendingIsAContractViolation)
{
    // The file is valid, so the pending batch is the only thing that can stop the merge.
    const std::string path = Put("other.mus", BuildV4(RandomMusicFile(47, 3, 3, 5)));
    const HALBUM album = ADDALBUM("Open", nullptr, nullptr, 0, 0, 0);
    EXPECT_CONTRACT_VIOLATION(
        {
            BEGINADDSONG();
            ADDSONG("Pending", 10, ADDARTIST("Someone"), album, 1);
            MERGEDB(path.c_str());
        },
        "!XVerify(addSongList)", "DB2");
}

TEST_F(MergeTest, MergedSongsCanBeRenumberedAndQueried)
{
    BuildDatabase(RandomMusicFile(45, 10, 10, 30));
    const std::string path = Put("other.mus", BuildV4(RandomMusicFile(46, 10, 10, 30)));
    ASSERT_EQ(MERGEDB(path.c_str()), 1) << GETERRORTEXT();
    RESEQUENCESONGS();
    BigArray* artists = BIGARRAYALLOC(GETARTISTCOUNT());
    // One artist could hold all the songs, so the array is sized for the whole database. From here
    // on only EXPECT is used, so the two frees at the end are reached even when a check fails.
    BigArray* songs = BIGARRAYALLOC(GETSONGCOUNT());
    const int na = GETALLARTISTS(artists);
    int total = 0;
    // Summing over the artists checks the links of the merged songs: a song missing from its
    // artist lowers the total, and one listed twice raises it.
    for (int i = 0; i < na; ++i)
        total += GETSONGSBYARTIST(songs, BAGET(artists, i));
    EXPECT_EQ(total, GETSONGCOUNT());
    EXPECT_EQ(GETSONGCOUNT(), 60);
    BIGARRAYFREE(artists);
    BIGARRAYFREE(songs);
}

} // namespace
