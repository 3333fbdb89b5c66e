// The music file writer (always version 4).
//
// A music file is the user's data: the writer replaces the old file only by renaming a
// complete, flushed copy over it.
#include "filewriter.h"
#include "musicfile.h"
#include "records.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korv::musicfile {
namespace {


// The folder of a file name with its slash; empty for a bare name.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The strings of the database in file order, through the registration list.
class StringTableWriter {
public:
    bool Open()
    {
        list_.reset(PagedFileArray::Create(kRegistrationGrowth, sizeof(Registration)));
        return list_ != nullptr;
    }
    bool Register(uint32_t handle, StringOf what)
    {
        if (count_ == list_->ItemCount() && !list_->Resize(count_ + kRegistrationGrowth))
            return false;
        const Registration r { handle, static_cast<uint32_t>(what) };
        if (!list_->Set(count_, &r))
            return false;
        ++count_;
        return true;
    }
    int32_t Count() const { return count_; }
    // Writes every registered text with its NUL, the length bytes and the count. workOk
    // tells a failure of the work file from a failed write of the music file.
    bool WriteAll(FileWriter& out, bool& workOk)
    {
        workOk = true;
        BytePtr lengths = MustBytes(count_);
        char text[100];
        for (int32_t i = 0; i < count_; ++i) {
            Registration r {};
            if (!list_->Get(i, &r)) {
                workOk = false;
                return false;
            }
            Fetch(r, text, sizeof text);
            const size_t len = std::strlen(text) + 1;
            lengths->Set(i, static_cast<uint8_t>(len));
            if (!out.Write(text, len))
                return false;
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
    static void Fetch(const Registration& r, char* buf, int bufSize)
    {
        switch (static_cast<StringOf>(r.what)) {
        case StringOf::ArtistName:
            CopyOut(buf, bufSize, KORV_ARTIST(r.handle)->name);
            return;
        case StringOf::AlbumTitle:
            CopyOut(buf, bufSize, KORV_ALBUM(r.handle)->title);
            return;
        case StringOf::AlbumText1:
            CopyOut(buf, bufSize, KORV_ALBUM(r.handle)->text1);
            return;
        case StringOf::AlbumText2:
            CopyOut(buf, bufSize, KORV_ALBUM(r.handle)->text2);
            return;
        case StringOf::SongTitle:
            CopyOut(buf, bufSize, KORV_SONG(r.handle)->title);
            return;
        }
        buf[0] = '\0';
    }

    PagedPtr list_;
    int32_t count_ = 0;
};

enum class WriteResult { Ok, WriteFailed, WorkFileFailed };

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

    for (Artist* a = db.artists.First(); a; a = a->next)
        if (!strings.Register(a->handle, StringOf::ArtistName))
            return fail();

    // The writer buffers, so each value and record goes to it as it comes.
    for (int value = 0; value < 3; ++value) {
        for (Album* a = db.albums.First(); a; a = a->next) {
            unsigned char v[2];
            PutI16(v, value == 0 ? a->media : value == 1 ? a->choice1 : a->choice2);
            if (!out.Write(v, sizeof v))
                return fail();
        }
    }
    for (Album* a = db.albums.First(); a; a = a->next)
        if (!strings.Register(a->handle, StringOf::AlbumTitle)
            || !strings.Register(a->handle, StringOf::AlbumText1)
            || !strings.Register(a->handle, StringOf::AlbumText2))
            return fail();

    for (Song* s = db.songs.First(); s; s = s->next) {
        unsigned char r[8];
        PutI16(r, s->time);
        PutI16(r + 2, ArtistSeq(s->artist));
        PutI16(r + 4, AlbumSeq(s->album));
        PutI16(r + 6, (s->track & 0x7FFF) | (s->usedOnTape ? 0x8000 : 0));
        if (!out.Write(r, sizeof r))
            return fail();
    }
    for (Song* s = db.songs.First(); s; s = s->next)
        if (!strings.Register(s->handle, StringOf::SongTitle))
            return fail();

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
    std::string target = CurrentFileName();
    if (target.empty()) {
        SetLastError(kMsgCannotReplace);
        return false;
    }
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
    // A music file that itself bears the temporary name must not be removed as a stale one.
    std::string temp = FolderOf(target) + "kvx.kv9";
    if (temp == target)
        temp += ".new";

    // A stale temporary file (or a link planted under its name) is removed, never followed.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        SetLastError(kMsgNoTempFile);
        return false;
    }
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        SetLastError(kMsgNoTempFile);
        return false;
    }
    if (oldExists && S_ISREG(old.st_mode))
        (void)::fchmod(fd, old.st_mode & 07777);

    auto writer = std::make_unique<FileWriter>(fd);
    const WriteResult written = WriteVersion4(*writer);
    bool ok = written == WriteResult::Ok && ::fsync(fd) == 0;
    if (::close(fd) != 0)
        ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        SetLastError(written == WriteResult::WorkFileFailed ? kMsgNoWorkFile : kMsgCannotWrite);
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        SetLastError(kMsgCannotReplace);
        return false;
    }
    // Make the rename itself durable; the data is already on disk.
    const std::string folder = FolderOf(target);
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

