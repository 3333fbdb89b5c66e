// SPDX-License-Identifier: GPL-3.0-or-later
// EXPORTTODBASE: the dBase III table byte for byte, its columns and renderings, large
// albums, and failures to create or write the file.
#include "failing_io.h"
#include "filetest.h"
#include "korvlib.h"
#include "musicfile_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace fixture;

namespace {

// Builds song databases, runs the export on them and compares the resulting bytes, columns or
// error texts with what is expected. One test writes a whole expected table by hand with
// ByteWriter, while several others parse the export with ReadTable, which relies on the table's
// own header and so copes with any set of columns. Songs added through the library go in between
// BEGINADDSONG and FINISHADDSONG, and RESEQUENCESONGS follows before the export. The last tests
// replace the plain file with failing writes and with named pipes.
const char kMsgCannotCreate[] = "Could not open file for writing.";
const char kMsgCannotWrite[] = "Unable to write to file";

class ExportTest : public FileTest {
protected:
    void TearDown() override
    {
        // Faults are disarmed before the base class tears down, so that one left armed by a test
        // cannot disturb the clean-up of its files.
        DisarmIoFaults();
        FileTest::TearDown();
    }
    // Exports to the same out.dbf on each call and returns the bytes read back, so a second call
    // in one test replaces the first file. The check is an EXPECT because an ASSERT cannot be used
    // in a function that returns a value.
    Bytes Exported()
    {
        const std::string path = dir_.File("out.dbf");
        EXPECT_EQ(EXPORTTODBASE(path.c_str()), 1) << GETERRORTEXT();
        return ReadFileBytes(path);
    }
};

uint16_t U16At(const Bytes& b, size_t at)
{
    // Low byte first: 0x41 0x01 gives 0x0141, which is 321. The checked at() turns a file that is
    // too short into a thrown exception, and so a failed test, instead of a read past the end.
    return static_cast<uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}
uint32_t U32At(const Bytes& b, size_t at)
{
    return U16At(b, at) | (static_cast<uint32_t>(U16At(b, at + 2)) << 16);
}

std::string Pad(const std::string& s, size_t width)
{
    // The text must not be longer than the width: the subtraction is unsigned and would wrap to a
    // huge count, which std::string refuses by throwing.
    return s + std::string(width - s.size(), ' ');
}

// One field descriptor: name, type, length.
void Descriptor(ByteWriter& w, const std::string& name, char type, int length)
{
    // The parts add up to the 32 bytes of a descriptor: 11 for the name, 1 for the type, 4 zeros,
    // 1 for the length and 15 zeros. The length therefore sits at offset 16, where ReadTable looks
    // for it.
    w.Fixed(name, 11).U8(static_cast<uint8_t>(type)).Zeros(4).U8(static_cast<uint8_t>(length)).Zeros(15);
}

// The names, widths and cells of a row share one index, so rows[i][4] belongs to names[4]. Which
// column that is depends on the user fields in use.
struct Table {
    uint16_t headerLength = 0, recordLength = 0;
    uint32_t records = 0;
    std::vector<std::string> names;
    std::vector<int> widths;
    std::vector<std::vector<std::string>> rows; // column texts with their spaces
    bool endByte = false;
};

// Reads an exported table back by its own header.
Table ReadTable(const Bytes& b)
{
    Table t;
    t.records = U32At(b, 4);
    t.headerLength = U16At(b, 8);
    t.recordLength = U16At(b, 10);
    // Descriptors start after the 32 fixed bytes, and the header ends with a single 0x0D. With a
    // header of 257 bytes the loop takes offsets 32 to 224, seven columns, and stops at 256
    // because 256 + 1 is not below 257.
    for (size_t d = 32; d + 1 < t.headerLength; d += 32) {
        std::string name(reinterpret_cast<const char*>(&b.at(d)), 11);
        t.names.push_back(name.substr(0, name.find('\0')));
        t.widths.push_back(b.at(d + 16));
    }
    size_t at = t.headerLength;
    // Stops at the announced count or at the last record that fits, whichever comes first. A
    // truncated file thus gives fewer rows than t.records, which is why tests check rows.size() as
    // well.
    for (uint32_t r = 0; r < t.records && at + t.recordLength <= b.size(); ++r, at += t.recordLength) {
        std::vector<std::string> row;
        // Skips the one-byte deletion mark that opens each dBase record.
        size_t col = at + 1;
        for (int w : t.widths) {
            row.emplace_back(reinterpret_cast<const char*>(&b.at(col)), static_cast<size_t>(w));
            col += static_cast<size_t>(w);
        }
        t.rows.push_back(row);
    }
    // True only if exactly one byte follows the last record read and it is 0x1A, so both missing
    // and surplus data make it false.
    t.endByte = at + 1 == b.size() && b.back() == 0x1A;
    return t;
}

void BuildExportDatabase()
{
    // Items go in before SETUSERCHOICEFIELDINFO, because that call switches off a choice field
    // that has no first item.
    SETUSERCHOICEFIELDITEM(1, 0, "Calm");
    SETUSERCHOICEFIELDITEM(1, 1, "Wild");
    SETUSERCHOICEFIELDINFO(1, "Mood of the year", 2);
    SETUSERTEXTFIELDINFO(2, "Notes", 1);
    // The last three numbers are the medium and the two choice values, counted from 1 with 0 for
    // none. Here 1 is "CD" and 2 is the second item, "Wild", although that item was stored at
    // index 1.
    const HALBUM abbey = ADDALBUM("Abbey Road", nullptr, "remastered", 1, 2, 0);
    const HALBUM zoo = ADDALBUM("Zoo", nullptr, nullptr, 0, 0, 0);
    BEGINADDSONG();
    const HARTIST beatles = ADDARTIST("The Beatles");
    // The songs are added with track 5 before track 1, so the expected rows prove that the export
    // follows the track order and not the order of adding.
    ADDSONG("Something", 185, beatles, abbey, 5);
    ADDSONG("Come Together", 259, beatles, abbey, 1);
    ADDSONG("Alpha", 0, ADDARTIST("Bob"), zoo, 12);
    FINISHADDSONG();
    RESEQUENCESONGS();
}

TEST_F(ExportTest, SmallTableIsWrittenByteForByte)
{
    BuildExportDatabase();
    Bytes got;
    std::tm day {};
    // Retry across midnight, so that the expected date is the export's.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::time_t before = std::time(nullptr);
        got = Exported();
        const std::time_t after = std::time(nullptr);
        std::tm a {}, b {};
        localtime_r(&before, &a);
        localtime_r(&after, &b);
        day = a;
        // The same day before and after means that the export ran on that day. If midnight fell
        // between them, the second attempt runs entirely on the new day.
        if (a.tm_mday == b.tm_mday)
            break;
    }
    ByteWriter w;
    // tm_year already counts from 1900 and goes in unchanged, while tm_mon counts from 0 and needs
    // the added 1.
    w.U8(3).U8(static_cast<uint8_t>(day.tm_year)).U8(static_cast<uint8_t>(day.tm_mon + 1));
    w.U8(static_cast<uint8_t>(day.tm_mday));
    // Three records follow. The header takes 32 + 9 * 32 + 1 = 321 bytes, and a record takes 1 + 6
    // + 50 + 50 + 8 + 14 + 26 + 2 + 50 + 6 = 213.
    w.U32(3).U16(321).U16(213).Zeros(20);
    Descriptor(w, "ALBUMNUM", 'N', 6);
    Descriptor(w, "ALBUMTITLE", 'C', 50);
    Descriptor(w, "ARTIST", 'C', 50);
    Descriptor(w, "MEDIA", 'C', 8);
    // "Mood of the year" in capitals, cut after ten characters. User columns stand between MEDIA
    // and SONGTRACK, choice fields before text fields.
    Descriptor(w, "MOOD OF TH", 'C', 14);
    Descriptor(w, "NOTES", 'C', 26);
    Descriptor(w, "SONGTRACK", 'N', 2);
    Descriptor(w, "SONGTITLE", 'C', 50);
    Descriptor(w, "SONGTIME", 'C', 6);
    w.U8(0x0D);
    auto record = [&w](const std::string& num, const std::string& album, const std::string& artist,
                      const std::string& media, const std::string& mood, const std::string& notes,
                      const std::string& track, const std::string& title, const std::string& time) {
        // The leading space marks a record that is not deleted. The number and the track are
        // passed already right-aligned to 6 and 2 characters, whereas the texts are padded on the
        // right.
        const std::string r = " " + num + Pad(album, 50) + Pad(artist, 50) + Pad(media, 8) + Pad(mood, 14)
            + Pad(notes, 26) + track + Pad(title, 50) + Pad(time, 6);
        ASSERT_EQ(r.size(), 213u);
        w.Raw(r.data(), r.size());
    };
    // 259 seconds are 4 * 60 + 19, shown as 4:19 with the minutes right-aligned to two places.
    record("     1", "Abbey Road", "The Beatles", "CD", "Wild", "remastered", " 1", "Come Together", " 4:19");
    record("     1", "Abbey Road", "The Beatles", "CD", "Wild", "remastered", " 2", "Something", " 3:05");
    // The song was stored with track 12, but it is the only one on its album and so gets position
    // 1.
    record("     2", "Zoo", "Bob", "", "", "", " 1", "Alpha", " 0:00");
    w.U8(0x1A);
    EXPECT_EQ(got, w.bytes);
}

TEST_F(ExportTest, HeaderAndRecordLengthsFollowTheFieldsInUse)
{
    struct Case {
        const char* what;
        bool choice1, choice2, text1, text2;
        uint16_t header, record;
    };
    // Without user fields there are seven columns: 32 + 7 * 32 + 1 = 257 and a record of 173. Each
    // user field adds 32 to the header, and a choice adds 14 or a text 26 to the record, so all
    // four give 385 and 173 + 28 + 52 = 253.
    const Case cases[] = {
        { "no user fields", false, false, false, false, 257, 173 },
        { "all four", true, true, true, true, 385, 253 },
        { "choice 2 only", false, true, false, false, 289, 187 },
        { "text 1 only", false, false, true, false, 289, 199 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetDatabase();
        for (int16_t which = 1; which <= 2; ++which) {
            // Both choice fields get a name and a first item in every case, so only the count of 1
            // or 0 decides whether the field is in use.
            SETUSERCHOICEFIELDITEM(which, 0, "item");
            SETUSERCHOICEFIELDINFO(
                which, which == 1 ? "First" : "Second", (which == 1 ? c.choice1 : c.choice2) ? 1 : 0);
        }
        SETUSERTEXTFIELDINFO(1, "Third", c.text1);
        SETUSERTEXTFIELDINFO(2, "Fourth", c.text2);
        const HALBUM album = ADDALBUM("A", nullptr, nullptr, 0, 1, 1);
        BEGINADDSONG();
        ADDSONG("s", 1, ADDARTIST("x"), album, 1);
        ADDSONG("t", 1, ADDARTIST("x"), album, 2);
        FINISHADDSONG();
        RESEQUENCESONGS();
        const Bytes b = Exported();
        const Table t = ReadTable(b);
        EXPECT_EQ(t.headerLength, c.header);
        EXPECT_EQ(t.recordLength, c.record);
        // For the first case that is 257 + 2 * 173 + 1 = 604 bytes, the last one being the end
        // byte.
        EXPECT_EQ(b.size(), c.header + 2u * c.record + 1);
        EXPECT_EQ(b.at(c.header - 1u), 0x0D);
        EXPECT_TRUE(t.endByte);
        std::vector<std::string> names = { "ALBUMNUM", "ALBUMTITLE", "ARTIST", "MEDIA" };
        if (c.choice1)
            names.push_back("FIRST");
        if (c.choice2)
            names.push_back("SECOND");
        if (c.text1)
            names.push_back("THIRD");
        if (c.text2)
            names.push_back("FOURTH");
        for (const char* n : { "SONGTRACK", "SONGTITLE", "SONGTIME" })
            names.push_back(n);
        EXPECT_EQ(t.names, names);
    }
}

TEST_F(ExportTest, ColumnNamesAreUpperCasedInWindows1252AndCutToTen)
{
    SETUSERTEXTFIELDINFO(1, "\xE9t\xE9 \xFF-1", 1); // "été ÿ-1"
    SETUSERCHOICEFIELDITEM(2, 0, "x");
    SETUSERCHOICEFIELDINFO(2, "abcdefghijklmnop", 1);
    const Table t = ReadTable(Exported());
    ASSERT_EQ(t.names.size(), 9u);
    // The choice column comes first although the text field was defined before it.
    EXPECT_EQ(t.names[4], "ABCDEFGHIJ");
    // In Windows-1252 the capital of 0xE9 is 0xC9, but that of 0xFF is 0x9F, so subtracting 0x20
    // from each letter would not do. The space, the hyphen and the digit stay as they are.
    EXPECT_EQ(t.names[5], "\xC9T\xC9 \x9F-1");
}

TEST_F(ExportTest, AlbumNumbersAndPositionsNotStoredTracks)
{
    // Album B is created first, yet A's songs must come first and carry number 1: numbers follow
    // the title order, not the order of creation.
    const HALBUM b = ADDALBUM("B", nullptr, nullptr, 6, 0, 0);
    const HALBUM a = ADDALBUM("A", nullptr, nullptr, 3, 0, 0);
    BEGINADDSONG();
    const HARTIST x = ADDARTIST("X");
    for (int16_t track : { 9, 3, 40 })
        ADDSONG(("a" + std::to_string(track)).c_str(), track, x, a, track);
    for (int16_t track : { 2, 7 })
        ADDSONG(("b" + std::to_string(track)).c_str(), track, x, b, track);
    FINISHADDSONG();
    RESEQUENCESONGS();
    const Table t = ReadTable(Exported());
    ASSERT_EQ(t.rows.size(), 5u);
    const std::vector<std::string> nums = { "     1", "     1", "     1", "     2", "     2" };
    // Stored tracks 3, 9 and 40 become positions 1, 2 and 3, and counting starts again at 1 for
    // the next album.
    const std::vector<std::string> tracks = { " 1", " 2", " 3", " 1", " 2" };
    const std::vector<std::string> titles = { "a3", "a9", "a40", "b2", "b7" };
    const std::vector<std::string> media = { "Cassette", "Cassette", "Cassette", "3\" CD", "3\" CD" };
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(t.rows[i][0], nums[i]);
        EXPECT_EQ(t.rows[i][4], tracks[i]);
        EXPECT_EQ(t.rows[i][5], Pad(titles[i], 50));
        EXPECT_EQ(t.rows[i][3], Pad(media[i], 8));
    }
}

TEST_F(ExportTest, EmptyDatabaseGivesTheHeaderAndTheEndByte)
{
    const Bytes b = Exported();
    // The 257 bytes of a header without user fields plus the end byte.
    ASSERT_EQ(b.size(), 258u);
    EXPECT_EQ(U32At(b, 4), 0u);
    EXPECT_EQ(U16At(b, 8), 257);
    EXPECT_EQ(b[256], 0x0D);
    EXPECT_EQ(b[257], 0x1A);
}

// Readers of dBase files (GDAL, dbview) add the year byte to 1900.
TEST_F(ExportTest, TheHeaderYearCountsYearsSince1900)
{
    const std::time_t before = std::time(nullptr);
    const Bytes b = Exported();
    const std::time_t after = std::time(nullptr);
    std::tm a {}, z {};
    localtime_r(&before, &a);
    localtime_r(&after, &z);
    ASSERT_GE(b.size(), 4u);
    const int year = 1900 + b[1];
    // The year may change during the export, so the year before and the year after are both
    // accepted.
    EXPECT_TRUE(year == 1900 + a.tm_year || year == 1900 + z.tm_year) << "year byte " << int { b[1] };
    // Catches a two-digit year: a byte of 24 would read as 1924, whereas 2024 needs 124.
    EXPECT_GE(year, 2024);
}

TEST_F(ExportTest, AnAlbumWithMoreThanAHundredSongsIsExportedWhole)
{
    const HALBUM album = ADDALBUM("Box Set", nullptr, nullptr, 1, 0, 0);
    BEGINADDSONG();
    for (int i = 1; i <= 150; ++i)
        ADDSONG(("Song " + std::to_string(i)).c_str(), static_cast<int16_t>(i),
            ADDARTIST(("Artist " + std::to_string(i)).c_str()), album, static_cast<int16_t>(i));
    FINISHADDSONG();
    RESEQUENCESONGS();
    const Bytes b = Exported();
    const Table t = ReadTable(b);
    EXPECT_EQ(t.records, 150u);
    ASSERT_EQ(t.rows.size(), 150u);
    EXPECT_TRUE(t.endByte);
    for (int i = 1; i <= 150; ++i) {
        SCOPED_TRACE(i);
        const auto& row = t.rows[static_cast<size_t>(i - 1)];
        char track[8];
        std::snprintf(track, sizeof track, "%2d", i);
        // A position wider than its two digits is shown as asterisks and never spills over.
        EXPECT_EQ(row[4], i < 100 ? std::string(track) : std::string("**"));
        EXPECT_EQ(row[5], Pad("Song " + std::to_string(i), 50));
        EXPECT_EQ(row[2], Pad("Artist " + std::to_string(i), 50));
    }
    // No record holds a NUL byte.
    for (size_t at = t.headerLength; at + 1 < b.size(); ++at)
        ASSERT_NE(b[at], 0) << at;
}

TEST_F(ExportTest, TimesOfEveryRangeStayInTheirColumn)
{
    // Times a file may carry, beyond what the time entry allows.
    MusicFile f;
    // The database is loaded from a file image built in memory, which can hold times that are
    // negative or very long.
    f.artists = { "A" };
    f.albums = { { "T", "", "", 0, 0, 0 } };
    // The column holds six characters. 6000 seconds fill it exactly as 100:00, and 32767 is 546 *
    // 60 + 7. For -32768 the full text -546:08 has seven characters, so its last digit is cut.
    const std::vector<std::pair<int16_t, std::string>> times
        = { { 0, " 0:00 " }, { 59, " 0:59 " }, { 185, " 3:05 " }, { 5999, "99:59 " }, { 6000, "100:00" },
              { 32767, "546:07" }, { -185, "-3:05 " }, { -32768, "-546:0" } };
    for (size_t i = 0; i < times.size(); ++i)
        f.songs.push_back(
            { "s" + std::to_string(i), times[i].first, 0, 0, static_cast<uint16_t>(i + 1), false });
    ASSERT_EQ(LoadBytes(BuildV4(f)), 1) << GETERRORTEXT();
    const Table t = ReadTable(Exported());
    ASSERT_EQ(t.rows.size(), times.size());
    for (size_t i = 0; i < times.size(); ++i) {
        EXPECT_EQ(t.rows[i][6], times[i].second) << times[i].first;
        // The time is the last column, so a text that ran over would shift the rows after it,
        // which shows in their titles.
        EXPECT_EQ(t.rows[i][5], Pad("s" + std::to_string(i), 50));
    }
}

TEST_F(ExportTest, FilesThatCannotBeCreatedOrWrittenAreReported)
{
    BuildDatabase(RandomMusicFile(51, 50, 200, 1500));
    EXPECT_EQ(EXPORTTODBASE(dir_.File("missing/out.dbf").c_str()), 0);
    EXPECT_STREQ(GETERRORTEXT(), kMsgCannotCreate);
    EXPECT_FALSE(FileExists(dir_.File("missing/out.dbf")));

    const Bytes whole = Exported();
    int writes = 0;
    {
        // Arming faults with only a name pattern makes nothing fail. It just counts the writes
        // that a complete export needs, and the loop below then fails each of them in turn.
        IoFaultsScope count(IoFaults { ".dbf" });
        ASSERT_EQ(EXPORTTODBASE(dir_.File("count.dbf").c_str()), 1);
        writes = ioFaults().writes;
    }
    ASSERT_GE(writes, 3);
    for (int k = 1; k <= writes; ++k) {
        SCOPED_TRACE(k);
        IoFaults faults { ".dbf" };
        faults.failWriteAt = k;
        IoFaultsScope scope(faults);
        EXPECT_EQ(EXPORTTODBASE(dir_.File("fail.dbf").c_str()), 0);
        EXPECT_STREQ(GETERRORTEXT(), kMsgCannotWrite);
        // Nothing is written after the failure: the file holds at most the writes before it.
        EXPECT_LT(ReadFileBytes(dir_.File("fail.dbf")).size(), whole.size());
        // The count stops at the failing write, so the export gave up at once and did not try
        // again.
        EXPECT_EQ(ioFaults().writes, k);
    }
    {
        IoFaults faults { ".dbf" };
        // Writes that take only part of their data are no error: the export must go on with the
        // rest and end with the same bytes.
        faults.shortWrites = true;
        IoFaultsScope scope(faults);
        ASSERT_EQ(EXPORTTODBASE(dir_.File("short.dbf").c_str()), 1);
    }
    EXPECT_EQ(ReadFileBytes(dir_.File("short.dbf")), whole);
}

// A pipe nobody reads must not hang the export.
TEST_F(ExportTest, APipeWithoutAReaderIsRefusedNotWaitedFor)
{
    const std::string fifo = dir_.File("pipe.dbf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Runs in a child process, since a plain open of a pipe for writing waits until somebody reads
    // it. Status 0 needs both the result 0 and the right error text.
    EXPECT_EXIT(
        {
            alarm(10); // a hang ends the child with a signal instead of passing
            const bool refused
                = EXPORTTODBASE(fifo.c_str()) == 0 && std::strcmp(GETERRORTEXT(), kMsgCannotCreate) == 0;
            std::exit(refused ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A pipe cannot be written twice at one place: its reader gets the records' count from a
// count made first, and the same bytes as a file.
TEST_F(ExportTest, APipeWithAReaderGetsTheSameTableAsAFile)
{
    BuildDatabase(RandomMusicFile(52, 40, 150, 1200));
    const Bytes file = Exported();
    ASSERT_GT(file.size(), 65536u) << "more than a pipe holds at once";
    const std::string fifo = dir_.File("pipe.dbf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening the reading end would otherwise wait for a writer, and there is none yet. The flag
    // is removed afterwards so that read waits for data instead of returning an error, which would
    // end the draining loop early.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(fcntl(reader, F_SETFL, fcntl(reader, F_GETFL) & ~O_NONBLOCK), 0);
    // A writer of the test's own keeps the reader waiting, not ended, until the export is done.
    const int keepOpen = open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(keepOpen, 0);
    Bytes piped;
    // The table is larger than the pipe's buffer, so without a second thread emptying it the
    // export would block forever.
    std::thread drain([&] {
        unsigned char buf[4096];
        for (ssize_t n; (n = read(reader, buf, sizeof buf)) > 0;)
            piped.insert(piped.end(), buf, buf + n);
    });
    const int exported = EXPORTTODBASE(fifo.c_str());
    // The order matters: read reports the end only when no writer is left, so this end must be
    // closed before the join, and the reader may be closed only after it.
    close(keepOpen);
    drain.join();
    close(reader);
    // Checked after the join because a failed ASSERT leaves the function, and destroying a thread
    // that is still joinable ends the program.
    ASSERT_EQ(exported, 1) << GETERRORTEXT();
    EXPECT_EQ(piped, file);
    EXPECT_EQ(ReadTable(piped).records, 1200u);
}

} // namespace
