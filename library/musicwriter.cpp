// SPDX-License-Identifier: GPL-3.0-or-later
// The music file writer (always version 4).
//
// A music file is the user's data: the writer replaces the old file only by renaming a
// complete, flushed copy over it.
#include "filewriter.h"
#include "musicfile.h"
#include "records.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace korv::musicfile {
namespace {

// The folder of a file name with its slash; empty for a bare name.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Temporary files are "kvx", six letters or digits and ".kv9": unique to one save, and
// recognisable as a save's leftover.
constexpr char kTempPrefix[] = "kvx";
constexpr char kTempSuffix[] = ".kv9";
constexpr size_t kTempRandom = 6;
constexpr char kTempLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool IsTempName(const char* name)
{
    const size_t prefix = sizeof kTempPrefix - 1, suffix = sizeof kTempSuffix - 1;
    if (std::strlen(name) != prefix + kTempRandom + suffix || std::strncmp(name, kTempPrefix, prefix) != 0
        || std::strcmp(name + prefix + kTempRandom, kTempSuffix) != 0)
        return false;
    for (size_t i = prefix; i < prefix + kTempRandom; ++i)
        if (!std::strchr(kTempLetters, name[i]) || name[i] == '\0')
            return false;
    return true;
}

// The clock file times are taken from, so that a file made after this moment never looks older.
timespec SaveStart()
{
    timespec now { };
    if (::clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0)
        ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

constexpr time_t kStaleSeconds = 5;

bool Before(const timespec& a, const timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Creates a new temporary file in the folder, never through a link nor over an existing
// file, and locks it for as long as it is open: a locked one belongs to a save in progress.
int CreateTempFile(const std::string& folder, std::string& path)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[kTempRandom];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
            for (unsigned char& r : random)
                r = static_cast<unsigned char>(std::rand());
        std::string name = kTempPrefix;
        for (unsigned char r : random)
            name += kTempLetters[r % (sizeof kTempLetters - 1)];
        name += kTempSuffix;
        path = folder + name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return -1;
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) { }
        // Until the lock was ours another save could take the new file for a leftover and
        // remove it: keep it only while the name still leads to it.
        struct stat own { }, named { };
        if (::fstat(fd, &own) == 0 && ::lstat(path.c_str(), &named) == 0 && own.st_dev == named.st_dev
            && own.st_ino == named.st_ino)
            return fd;
        ::close(fd);
    }
    return -1;
}

// True when no process holds a lock of any kind on the open file, and then keeps others from
// taking one until fd is closed. flock and the POSIX record locks of fcntl and lockf never see
// each other, so both are asked. The record lock is taken and queried per open file: that
// also sees the record locks of this very process, which a plain F_GETLK takes for its own.
bool HeldByNoOne(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    struct flock lock { };
    lock.l_whence = SEEK_SET; // from the start, l_len 0: the whole file
    // A read lock is all a read-only descriptor may take; it already keeps out every writer.
    lock.l_type = F_RDLCK;
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0)
        return false;
    // What a read lock lets in: another reader.
    lock = {};
    lock.l_whence = SEEK_SET;
    lock.l_type = F_WRLCK;
    return ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type == F_UNLCK;
}

// Removes what killed saves left in the folder: only our own kind of name, only regular
// files of this user that are older than this save and that nobody holds locked.
void RemoveStaleTempFiles(const std::string& folder, const std::string& own, const std::string& target,
    const timespec& start)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    // A live save's file is unlocked for the instant between its creation and its lock; only
    // a file that has stood unchanged for some seconds before this save can be a dead one.
    timespec staleBefore = start;
    staleBefore.tv_sec -= kStaleSeconds;
    const std::string ownName = own.substr(folder.size());
    const std::string targetName = target.substr(FolderOf(target).size());
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (!IsTempName(name) || name == ownName || name == targetName)
            continue;
        const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st { }, now { };
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
            && Before(st.st_mtim, staleBefore) && HeldByNoOne(fd)
            && ::fstatat(dirFd, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev
            && now.st_ino == st.st_ino)
            (void)::unlinkat(dirFd, name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// The new file takes the old one's owner, group and mode: a save by the superuser must not
// leave a user's file owned by root. Who may not give a file away still keeps its group where
// that is one of theirs. The owner comes first, as a change of owner clears the set-id bits.
void KeepOwnerAndMode(int fd, const struct stat& old)
{
    struct stat now { };
    if (::fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)
        && ::fchown(fd, old.st_uid, old.st_gid) != 0 && now.st_gid != old.st_gid) {
        // A group that is not ours either leaves the file with the group it has.
        if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) { }
    }
    (void)::fchmod(fd, old.st_mode & 07777);
}

// The strings of the database in file order, through the registration list. A registration
// is the address of the text in its record: nothing changes a record while the file is
// written, and the table is written from the addresses without a look-up by handle. The
// registrations go to the list and come back from it a run at a time.
class StringTableWriter {
public:
    bool Open()
    {
        list_.reset(PagedFileArray::Create(kRegistrationGrowth, sizeof(const char*)));
        return list_ != nullptr;
    }
    template <size_t N> bool Register(const char (&field)[N])
    {
        static_assert(N <= kNameSize, "a text of the string table fits its length byte");
        run_[inRun_++] = field;
        return inRun_ < kRun || StoreRun();
    }
    // Writes every registered text with its NUL, the length bytes and the count. workOk
    // tells a failure of the work file from a failed write of the music file.
    bool WriteAll(FileWriter& out, bool& workOk)
    {
        workOk = StoreRun();
        if (!workOk)
            return false;
        BytePtr lengths = MustBytes(count_);
        // The texts lie scattered in memory: each run of them is asked for while the run
        // before it is copied, so that they arrive side by side instead of one by one.
        const char* runs[2][kRun];
        auto ask = [this](int32_t start, const char** texts) {
            const int32_t n = std::min(kRun, count_ - start);
            if (!list_->GetRun(start, texts, n))
                return false;
            for (int32_t k = 0; k < n; ++k)
                __builtin_prefetch(texts[k]);
            return true;
        };
        if (!ask(0, runs[0])) {
            workOk = false;
            return false;
        }
        for (int32_t start = 0, run = 0; start < count_; start += kRun, run ^= 1) {
            if (start + kRun < count_ && !ask(start + kRun, runs[run ^ 1])) {
                workOk = false;
                return false;
            }
            const char* const* texts = runs[run];
            const int32_t n = std::min(kRun, count_ - start);
            for (int32_t k = 0; k < n; ++k) {
                // Every field holds its terminator within kNameSize bytes.
                const size_t length = strnlen(texts[k], kNameSize - 1);
                lengths->Set(start + k, static_cast<uint8_t>(length + 1));
                if (!out.Write(texts[k], length) || !out.Byte(0))
                    return false;
            }
        }
        // An empty table still has its one (zero) length byte: the array holds at least one item.
        if (!lengths->WriteAll([&out](const void* src, size_t n) { return out.Write(src, n); }))
            return false;
        unsigned char n[2];
        PutI16(n, count_);
        list_.reset();
        return out.Write(n, 2);
    }

private:
    static constexpr int32_t kRun = 32;

    // The list grows by its step whenever the run does not fit.
    bool StoreRun()
    {
        while (count_ + inRun_ > list_->ItemCount())
            if (!list_->Resize(list_->ItemCount() + kRegistrationGrowth))
                return false;
        if (!list_->SetRun(count_, run_, inRun_))
            return false;
        count_ += inRun_;
        inRun_ = 0;
        return true;
    }

    PagedPtr list_;
    int32_t count_ = 0; // registrations in the list
    const char* run_[kRun] = {};
    int32_t inRun_ = 0; // registrations waiting in run_
};

enum class WriteResult { Ok, WriteFailed, WorkFileFailed };

// Each list is walked once: the records of a database built by adding lie scattered in
// memory, so every further walk would cost a cache miss per record.
WriteResult WriteVersion4(FileWriter& out)
{
    Lists& db = DbLists();
    StringTableWriter strings;
    if (!strings.Open())
        return WriteResult::WorkFileFailed;
    auto fail = [&out]() { return out.Failed() ? WriteResult::WriteFailed : WriteResult::WorkFileFailed; };

    unsigned char header[kHeaderSize];
    header[0] = 4;
    FieldBlockToBytes(Fields(), header + 1);
    PutI16(header + 1 + kFieldBlockSize, db.artists.Count());
    PutI16(header + 3 + kFieldBlockSize, db.albums.Count());
    PutI16(header + 5 + kFieldBlockSize, db.songs.Count());
    if (!out.Write(header, sizeof header))
        return fail();

    // The records of a database lie scattered in memory, and a list walk waits for each
    // record in turn; the walks below ask for the records a few places ahead early.
    constexpr int kAhead = 8;

    // The walks number the records as ArtistSeq and AlbumSeq would, for the song records.
    int32_t seq = 0;
    for (Artist* a = db.artists.First(); a; a = a->next) {
        a->seq = seq++;
        if (!strings.Register(a->name))
            return fail();
    }

    // The media values go out as the albums come; the choice values, which follow all of
    // them in the file, wait in memory (four bytes an album).
    const size_t albumCnt = static_cast<size_t>(db.albums.Count());
    std::vector<unsigned char> choices(4 * albumCnt);
    unsigned char* choice1 = choices.data();
    unsigned char* choice2 = choice1 + 2 * albumCnt;
    // As with the songs below: the albums a few places ahead are asked for early.
    Album* albumAhead = db.albums.First();
    for (int k = 0; k < kAhead && albumAhead; ++k)
        albumAhead = albumAhead->next;
    seq = 0;
    for (Album* a = db.albums.First(); a; a = a->next, ++seq) {
        if (albumAhead) {
            __builtin_prefetch(&albumAhead->media);
            __builtin_prefetch(&albumAhead->seq, 1);
            albumAhead = albumAhead->next;
        }
        a->seq = seq;
        unsigned char media[2];
        PutI16(media, a->media);
        PutI16(choice1 + 2 * seq, a->choice1);
        PutI16(choice2 + 2 * seq, a->choice2);
        if (!out.Write(media, sizeof media) || !strings.Register(a->title)
            || !strings.Register(a->text1) || !strings.Register(a->text2))
            return fail();
    }
    if (!out.Write(choices.data(), choices.size()))
        return fail();

    // Each song points at an artist and an album anywhere in memory: they are asked for a
    // few songs ahead, so that their numbers have arrived when the song's turn comes.
    Song* ahead = db.songs.First();
    for (int k = 0; k < kAhead && ahead; ++k)
        ahead = ahead->next;
    for (Song* s = db.songs.First(); s; s = s->next) {
        if (ahead) {
            __builtin_prefetch(&ahead->time);
            __builtin_prefetch(&ahead->artist->seq);
            __builtin_prefetch(&ahead->album->seq);
            ahead = ahead->next;
        }
        unsigned char r[8];
        PutI16(r, s->time);
        PutI16(r + 2, s->artist->seq);
        PutI16(r + 4, s->album->seq);
        PutI16(r + 6, (s->track & 0x7FFF) | (s->usedOnTape ? 0x8000 : 0));
        if (!out.Write(r, sizeof r) || !strings.Register(s->title))
            return fail();
    }

    bool workOk = true;
    if (!strings.WriteAll(out, workOk))
        return workOk ? WriteResult::WriteFailed : WriteResult::WorkFileFailed;
    return out.Flush() ? WriteResult::Ok : WriteResult::WriteFailed;
}

} // namespace

// The music file is replaced only by renaming a complete copy over it, so a failure at any
// point leaves the old file exactly as it was.
bool SaveDb()
{
    if (!Changed())
        return true;
    Lists& db = DbLists();
    if (db.artists.Count() > kMaxRecords || db.albums.Count() > kMaxRecords
        || db.songs.Count() > kMaxRecords) {
        SetLastError(kMsgTooManyRecordsToSave);
        return false;
    }
    if (int64_t { db.artists.Count() } + 3 * int64_t { db.albums.Count() } + db.songs.Count() > kMaxStrings) {
        SetLastError(kMsgTooManyStringsToSave);
        return false;
    }
    const std::string given = CurrentFileName();
    std::string target = given;
    if (target.empty()) {
        SetLastError(kMsgCannotReplace);
        return false;
    }
    // Temporary files left by a save that was killed are told from live ones by this time.
    const timespec start = SaveStart();
    // Saving through a symbolic link replaces the file it points to, not the link.
    struct stat old { };
    bool oldExists = false;
    if (::lstat(target.c_str(), &old) == 0) {
        if (S_ISLNK(old.st_mode)) {
            if (char* real = ::realpath(target.c_str(), nullptr)) {
                target = real;
                std::free(real);
            }
        }
        oldExists = ::stat(target.c_str(), &old) == 0;
    }
    // The rename needs only the folder's permission; the file's own must be honoured too.
    if (oldExists && S_ISREG(old.st_mode) && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0
        && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        char text[kErrorTextSize];
        std::snprintf(text, sizeof text, kMsgReadOnly, given.c_str());
        SetLastError(text);
        return false;
    }

    const std::string folder = FolderOf(target);
    std::string temp;
    const int fd = CreateTempFile(folder, temp);
    if (fd < 0) {
        SetLastError(kMsgNoTempFile);
        return false;
    }
    RemoveStaleTempFiles(folder, temp, target, start);
    if (oldExists && S_ISREG(old.st_mode))
        KeepOwnerAndMode(fd, old);

    auto writer = std::make_unique<FileWriter>(fd);
    const WriteResult written = WriteVersion4(*writer);
    const bool ok = written == WriteResult::Ok && ::fsync(fd) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        ::close(fd);
        SetLastError(written == WriteResult::WorkFileFailed ? kMsgNoWorkFile : kMsgCannotWrite);
        return false;
    }
    // The file stays open, and so locked, until it has its final name.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        ::close(fd);
        SetLastError(kMsgCannotReplace);
        return false;
    }
    ::close(fd);
    // Make the rename itself durable; the data is already on disk.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    SetChanged(false);
    return true;
}

} // namespace korv::musicfile

KBOOL SAVEDB(void)
{
    return korv::Guard([] { return static_cast<KBOOL>(korv::musicfile::SaveDb() ? 1 : 0); });
}

