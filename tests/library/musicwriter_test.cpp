// SPDX-License-Identifier: GPL-3.0-or-later
// SAVEDB: the version 4 layout byte for byte, and saving that never harms the old file:
// failed and short writes, a full disk, killed saves and their leftovers, locks, concurrent
// saves, read-only and foreign targets, owners and permissions, and databases a file cannot
// hold.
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

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

using namespace fixture;

namespace {

const char kMsgCannotWrite[] = "Unable to write to the file.";
const char kMsgCannotReplace[] = "Unable to save your data to this file.";
const char kMsgNoTempFile[] = "Unable to create a temporary file in the folder of the music file.";
const char kMsgNoWorkFile[] = "Unable to use a work file in the temporary folder.";
const char kMsgTooManyRecords[] = "The database is too big to be saved: a music file holds at most 15,000 "
                                  "artists, 15,000 albums and 15,000 songs.";
const char kMsgTooManyStrings[]
    = "The database is too big to be saved: a music file holds at most 65,535 names and titles "
      "(one per artist and song, three per album).";

class MusicWriterTest : public FileTest {
protected:
    void TearDown() override
    {
        DisarmIoFaults();
        FileTest::TearDown();
    }
};

TEST_F(MusicWriterTest, SmallDatabaseIsWrittenByteForByte)
{
    BuildSmallDatabase();
    const Bytes saved = SavedBytes();
    EXPECT_EQ(saved, SmallDatabaseFile());
    EXPECT_EQ(GETDBCHANGED(), 0);
    EXPECT_EQ(TempFilesIn(dir_.Path()), std::vector<std::string> {});
}

TEST_F(MusicWriterTest, EmptyDatabaseIsFourHundredTwoBytesAndLoadsBackWithItsDefinitions)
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

TEST_F(MusicWriterTest, UnchangedDatabaseSavesWithoutTouchingAnyFile)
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

TEST_F(MusicWriterTest, AFailedWriteAtAnyPointLeavesTheOldFileExactlyAsItWas)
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

TEST_F(MusicWriterTest, ShortWritesAreContinuedAndTheFileIsFlushedToDisk)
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
class SaveDurabilityTest : public MusicWriterTest, public ::testing::WithParamInterface<bool> { };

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

TEST_F(MusicWriterTest, AFullDiskNeverHarmsTheOldFile)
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

TEST_F(MusicWriterTest, OnlyStaleLeftoversOfKilledSavesAreRemovedAndNoLinkIsFollowed)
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
TEST_F(MusicWriterTest, ALeftoverInsideTheFiveSecondMarginSurvivesASave)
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

class LeftoverLockTest : public MusicWriterTest, public ::testing::WithParamInterface<LeftoverLockCase> { };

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

TEST_F(MusicWriterTest, AMusicFileNamedLikeATemporaryFileIsNeverRemovedAsOne)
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
class ConcurrentSaveTest : public MusicWriterTest, public ::testing::WithParamInterface<bool> { };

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

class ReadOnlyTargetTest : public MusicWriterTest, public ::testing::WithParamInterface<ReadOnlyCase> { };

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

TEST_F(MusicWriterTest, SaveKeepsPermissionsAndSavesThroughALinkToTheRealFile)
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

class SaveOwnerTest : public MusicWriterTest, public ::testing::WithParamInterface<OwnerCase> { };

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
TEST_F(MusicWriterTest, ASaveBySuperuserKeepsTheOwnerOfAnotherUsersFile)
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

TEST_F(MusicWriterTest, TargetsThatCannotBeWrittenFailWithTheirMessage)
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

TEST_F(MusicWriterTest, ReadOnlyFolderLeavesTheOldFile)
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

TEST_F(MusicWriterTest, DatabasesAFileCannotHoldAreNotSaved)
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
