// Music file reader and writer, and the merge.
//
// A music file is the user's data: the writer replaces the old file only by renaming a
// complete, flushed copy over it, and the reader checks the whole layout of a file against
// its counts before it trusts any offset, index or length in it.
#include "bigarray.h"
#include "fields.h"
#include "filewriter.h"
#include "internal.h"
#include "records.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korv {
namespace {

constexpr char kModule[] = "DB2";

constexpr int32_t kMaxRecords = 15000;
constexpr int32_t kMaxStrings = 65535;
constexpr int kHeaderSize = 1 + kFieldBlockSize + 6; // version, block, three counts
constexpr int kOldHeaderExtra = 4; // versions 2 and 3
constexpr int kBatch = 100; // song records per read
constexpr int32_t kStringRun = 2048; // strings are read in runs below this
constexpr int32_t kRegistrationGrowth = 512;

constexpr char kMsgSaveFirst[] = "Save the currently loaded database before loading a new one.";
constexpr char kMsgCannotOpen[] = "Could not open database file.  Check file name.";
constexpr char kMsgCannotRead[] = "Could not read database file.";
constexpr char kMsgNewer[] = "You need a newer version of Korvander to read the data file.";
constexpr char kMsgTooBig[] = "The database is too big to be loaded into memory.";
constexpr char kMsgRepaired[]
    = "Your music file was corrupt.  It has been fixed.  See the file MUSERROR.TXT for details.";
constexpr char kMsgCannotWrite[] = "Unable to write to the file.";
constexpr char kMsgCannotReplace[] = "Unable to save your data to this file.";
constexpr char kMsgCombinedTooBig[] = "The combined database would be too big.";
// Cases the file format leaves open.
constexpr char kMsgDamaged[] = "The music file is damaged and cannot be read.";
constexpr char kMsgNoTempFile[]
    = "Unable to create the temporary file kvx.kv9 in the folder of the music file.";
constexpr char kMsgNoWorkFile[] = "Unable to use a work file in the temporary folder.";
constexpr char kMsgTooManyRecordsToSave[] = "The database is too big to be saved: a music file holds at most "
                                            "15,000 artists, 15,000 albums and 15,000 songs.";
constexpr char kMsgTooManyStringsToSave[]
    = "The database is too big to be saved: a music file holds at most 65,535 names and titles "
      "(one per artist and song, three per album).";

// What a registration of the string table refers to.
enum class StringOf : uint32_t { ArtistName, AlbumTitle, AlbumText1, AlbumText2, SongTitle };

struct Registration {
    uint32_t handle;
    uint32_t what;
};
static_assert(sizeof(Registration) == 8);

struct PagedDeleter {
    void operator()(PagedFileArray* a) const { Free(a); }
};
using PagedPtr = std::unique_ptr<PagedFileArray, PagedDeleter>;
struct WordDeleter {
    void operator()(WordArray* a) const { Free(a); }
};
using WordPtr = std::unique_ptr<WordArray, WordDeleter>;
struct ByteDeleter {
    void operator()(ByteArray* a) const { Free(a); }
};
using BytePtr = std::unique_ptr<ByteArray, ByteDeleter>;

WordPtr MustWords(int32_t n)
{
    WordArray* a = WordArray::Create(n);
    if (!a)
        OutOfMemory();
    return WordPtr(a);
}

BytePtr MustBytes(int32_t n)
{
    ByteArray* a = ByteArray::Create(n);
    if (!a)
        OutOfMemory();
    return BytePtr(a);
}

void PutI16(unsigned char* p, int32_t v)
{
    const auto u = static_cast<uint16_t>(v);
    p[0] = static_cast<unsigned char>(u & 0xFF);
    p[1] = static_cast<unsigned char>(u >> 8);
}

int16_t GetI16(const unsigned char* p)
{
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}
uint16_t GetU16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// ---------------------------------------------------------------------------------------
// Writing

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

// ---------------------------------------------------------------------------------------
// Reading

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for reading; null when it cannot (a folder, a pipe or a device is
// not a music file, and opening a pipe must not block).
FilePtr OpenForReading(const char* fileName, int64_t& size)
{
    const int fd = ::open(fileName, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return nullptr;
    }
    size = st.st_size;
    return FilePtr(f);
}

bool ReadExact(std::FILE* f, void* dest, size_t n)
{
    return std::fread(dest, 1, n, f) == n;
}

bool SeekTo(std::FILE* f, int64_t offset)
{
    return offset >= 0 && offset <= LONG_MAX && std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0;
}

// How a load ended.
enum class Load { Ok, Damaged, TooBig, WorkFile };

void ReportLoadFailure(Load result)
{
    switch (result) {
    case Load::Ok:
        return;
    case Load::Damaged:
        SetLastError(kMsgDamaged);
        return;
    case Load::TooBig:
        SetLastError(kMsgTooBig);
        return;
    case Load::WorkFile:
        SetLastError(kMsgNoWorkFile);
        return;
    }
}

// Values no program could have stored (a negative count, more than ten items) would let
// later readers index outside the item tables; they are brought into range.
void SanitizeFields(FieldBlock& block)
{
    for (int16_t& count : block.choiceCount)
        count = count < 0 ? int16_t { 0 } : count > kChoiceItems ? int16_t { kChoiceItems } : count;
}

int16_t SanitizeChoice(int16_t v)
{
    return v < 0 ? int16_t { 0 } : v;
}
int16_t SanitizeMedia(int16_t v)
{
    return v < 0 || v > kMediaItems ? int16_t { 0 } : v;
}

// The version 2-4 reader. The whole layout is checked against the file's size and counts
// before any record is created: the strings must end exactly where the length bytes begin,
// the length bytes where the string count begins, and the fixed part where the strings begin.
Load ReadVersion2To4(std::FILE* f, int64_t size, int headerExtra)
{
    const int64_t fixedStart = 1 + headerExtra;
    if (size < fixedStart + kFieldBlockSize + 6 + 2)
        return Load::Damaged;

    // Open the string table: count, then its length bytes, then the total length.
    unsigned char two[2];
    if (!SeekTo(f, size - 2) || !ReadExact(f, two, 2))
        return Load::Damaged;
    const int32_t stringCount = GetU16(two);
    const int64_t lengthsAt = size - 2 - (stringCount == 0 ? 1 : stringCount);
    if (lengthsAt < fixedStart + kFieldBlockSize + 6)
        return Load::Damaged;
    BytePtr lengths = MustBytes(stringCount);
    if (!SeekTo(f, lengthsAt)
        || !lengths->ReadAll([f](void* dest, size_t n) { return ReadExact(f, dest, n); }))
        return Load::Damaged;
    int64_t total = 0;
    for (int32_t i = 0; i < stringCount; ++i) {
        if (lengths->Get(i) == 0)
            return Load::Damaged;
        total += lengths->Get(i);
    }
    if (stringCount == 0 && lengths->Get(0) != 0)
        return Load::Damaged;
    const int64_t stringsAt = lengthsAt - total;

    unsigned char header[kFieldBlockSize + 6];
    if (!SeekTo(f, fixedStart) || !ReadExact(f, header, sizeof header))
        return Load::Damaged;
    const int16_t artistCnt = GetI16(header + kFieldBlockSize);
    const int16_t albumCnt = GetI16(header + kFieldBlockSize + 2);
    const int16_t songCnt = GetI16(header + kFieldBlockSize + 4);
    if (artistCnt < 0 || albumCnt < 0 || songCnt < 0)
        return Load::Damaged;
    const bool tooBig = artistCnt > kMaxRecords || albumCnt > kMaxRecords || songCnt > kMaxRecords;
    const int64_t fixedEnd
        = fixedStart + kFieldBlockSize + 6 + 6 * int64_t { albumCnt } + 8 * int64_t { songCnt };
    const int64_t expectedStrings = int64_t { artistCnt } + 3 * int64_t { albumCnt } + songCnt;
    if (!tooBig && (stringsAt != fixedEnd || stringCount != expectedStrings))
        return Load::Damaged;

    FieldBlockFromBytes(Fields(), header);
    SanitizeFields(Fields());
    CleanUpFieldDefinitions();
    // An empty file keeps only its field definitions.
    if (artistCnt == 0 || albumCnt == 0 || songCnt == 0)
        return Load::Ok;
    if (tooBig)
        return Load::TooBig;

    PagedPtr registrations(PagedFileArray::Create(stringCount, sizeof(Registration)));
    if (!registrations)
        return Load::WorkFile;
    int32_t registered = 0;
    auto reg = [&](uint32_t handle, StringOf what) {
        const Registration r { handle, static_cast<uint32_t>(what) };
        return registrations->Set(registered++, &r);
    };

    std::vector<Artist*> artists(static_cast<size_t>(artistCnt));
    for (int32_t i = 0; i < artistCnt; ++i) {
        artists[i] = AppendNewArtist("");
        if (!reg(artists[i]->handle, StringOf::ArtistName))
            return Load::WorkFile;
    }

    WordPtr media = MustWords(albumCnt), choice1 = MustWords(albumCnt), choice2 = MustWords(albumCnt);
    auto readWords = [f](void* dest, size_t n) { return ReadExact(f, dest, n); };
    if (!SeekTo(f, fixedStart + kFieldBlockSize + 6) || !media->ReadAll(readWords)
        || !choice1->ReadAll(readWords) || !choice2->ReadAll(readWords))
        return Load::Damaged;
    std::vector<Album*> albums(static_cast<size_t>(albumCnt));
    for (int32_t i = 0; i < albumCnt; ++i) {
        albums[i] = AppendNewAlbum("", "", "", SanitizeMedia(media->Get(i)), SanitizeChoice(choice1->Get(i)),
            SanitizeChoice(choice2->Get(i)));
        if (!reg(albums[i]->handle, StringOf::AlbumTitle) || !reg(albums[i]->handle, StringOf::AlbumText1)
            || !reg(albums[i]->handle, StringOf::AlbumText2))
            return Load::WorkFile;
    }
    media.reset();
    choice1.reset();
    choice2.reset();

    unsigned char batch[kBatch * 8];
    for (int32_t j = 0; j < songCnt; j += kBatch) {
        const int32_t n = std::min<int32_t>(kBatch, songCnt - j);
        if (!ReadExact(f, batch, 8 * static_cast<size_t>(n)))
            return Load::Damaged;
        for (int32_t k = 0; k < n; ++k) {
            const unsigned char* r = batch + 8 * k;
            const int16_t artistIndex = GetI16(r + 2), albumIndex = GetI16(r + 4);
            if (artistIndex < 0 || artistIndex >= artistCnt || albumIndex < 0 || albumIndex >= albumCnt)
                return Load::Damaged;
            const uint16_t word = GetU16(r + 6);
            Song* s = AppendNewSong("", GetI16(r), artists[artistIndex], albums[albumIndex],
                (word & 0x8000) ? 1 : 0, static_cast<int16_t>(word & 0x7FFF));
            if (!reg(s->handle, StringOf::SongTitle))
                return Load::WorkFile;
        }
    }

    // The strings, in runs of whole strings below 2048 bytes, each handed to its setter.
    if (!SeekTo(f, stringsAt))
        return Load::Damaged;
    std::vector<char> run(kStringRun);
    for (int32_t i = 0; i < registered;) {
        int32_t runBytes = 0, end = i;
        while (end < registered && runBytes + lengths->Get(end) < kStringRun)
            runBytes += lengths->Get(end++);
        if (!ReadExact(f, run.data(), static_cast<size_t>(runBytes)))
            return Load::Damaged;
        const char* p = run.data();
        for (; i < end; ++i) {
            const int len = lengths->Get(i);
            if (p[len - 1] != '\0')
                return Load::Damaged;
            Registration r {};
            if (!registrations->Get(i, &r))
                return Load::WorkFile;
            switch (static_cast<StringOf>(r.what)) {
            case StringOf::ArtistName:
                SetArtistName(KORV_ARTIST(r.handle), p);
                break;
            case StringOf::AlbumTitle:
                SetAlbumTitle(KORV_ALBUM(r.handle), p);
                break;
            case StringOf::AlbumText1:
                SetAlbumText1(KORV_ALBUM(r.handle), p);
                break;
            case StringOf::AlbumText2:
                SetAlbumText2(KORV_ALBUM(r.handle), p);
                break;
            case StringOf::SongTitle:
                SetSongTitle(KORV_SONG(r.handle), p);
                break;
            }
            p += len;
        }
    }
    registrations.reset();
    CheckAlbumsAgainstFields();
    return Load::Ok;
}

// Reads one length-prefixed version 1 text (the length counts the NUL).
bool ReadV1Text(std::FILE* f, char (&text)[256])
{
    unsigned char len = 0;
    if (!ReadExact(f, &len, 1) || !ReadExact(f, text, len))
        return false;
    text[len] = '\0';
    return true;
}

bool ReadV1Count(std::FILE* f, int16_t& count)
{
    unsigned char two[2];
    if (!ReadExact(f, two, 2))
        return false;
    count = GetI16(two);
    return true;
}

// Albums of a version 1 file that held two songs with one track number, in file order.
struct V1Damage {
    std::vector<Album*> albums;
    std::vector<bool> lost;
    bool any = false;
};

Load ReadVersion1(std::FILE* f, V1Damage& damage)
{
    char text[256];
    int16_t artistCnt = 0, albumCnt = 0, songCnt = 0;
    if (!ReadV1Count(f, artistCnt))
        return Load::Damaged;
    if (artistCnt < 0)
        return Load::Damaged;
    if (artistCnt > kMaxRecords)
        return Load::TooBig;
    std::vector<Artist*> artists;
    artists.reserve(static_cast<size_t>(artistCnt));
    for (int32_t i = 0; i < artistCnt; ++i) {
        if (!ReadV1Text(f, text))
            return Load::Damaged;
        artists.push_back(AppendNewArtist(text));
    }
    if (!ReadV1Count(f, albumCnt))
        return Load::Damaged;
    if (albumCnt < 0)
        return Load::Damaged;
    if (albumCnt > kMaxRecords)
        return Load::TooBig;
    damage.albums.reserve(static_cast<size_t>(albumCnt));
    damage.lost.assign(static_cast<size_t>(albumCnt), false);
    for (int32_t i = 0; i < albumCnt; ++i) {
        unsigned char two[2];
        if (!ReadExact(f, two, 2) || !ReadV1Text(f, text))
            return Load::Damaged;
        damage.albums.push_back(AppendNewAlbum(text, "", "", SanitizeMedia(GetI16(two)), 1, 1));
    }
    if (!ReadV1Count(f, songCnt))
        return Load::Damaged;
    if (songCnt < 0)
        return Load::Damaged;
    if (songCnt > kMaxRecords)
        return Load::TooBig;
    for (int32_t i = 0; i < songCnt; ++i) {
        unsigned char r[8];
        if (!ReadExact(f, r, sizeof r) || !ReadV1Text(f, text))
            return Load::Damaged;
        const int16_t artistIndex = GetI16(r + 2), albumIndex = GetI16(r + 4), track = GetI16(r + 6);
        // A negative track is outside what a track can be (and would not survive a save).
        if (artistIndex < 0 || artistIndex >= artistCnt || albumIndex < 0 || albumIndex >= albumCnt
            || track < 0)
            return Load::Damaged;
        Album* album = damage.albums[albumIndex];
        if (album->lastSong && track <= album->lastSong->track && AlbumHasTrack(album, track)) {
            damage.lost[albumIndex] = true;
            damage.any = true;
            continue;
        }
        AppendNewSong(text, GetI16(r), artists[artistIndex], album, 0, track);
    }
    return Load::Ok;
}

// Deletes the damaged albums of a version 1 file and reports them in "muserror.txt".
void RepairVersion1(const char* fileName, const V1Damage& damage)
{
    std::FILE* report = std::fopen("muserror.txt", "a");
    if (report) {
        std::fputs("\nThe music file ", report);
        std::fputs(fileName, report);
        std::fputs(" was corrupted due to a bug in a\n", report);
        std::fputs("previous version of Korvander.  It has been fixed, but\n", report);
        std::fputs("some data has been lost:\n\n", report);
    }
    for (size_t i = 0; i < damage.albums.size(); ++i) {
        if (!damage.lost[i])
            continue;
        if (report) {
            std::fputs("All albums with the title \"", report);
            std::fputs(damage.albums[i]->title, report);
            std::fputs("\" have been lost.\n", report);
        }
        DeleteAlbum(damage.albums[i]);
    }
    if (report)
        std::fclose(report);
}

// Null, with the error set, when the file cannot be opened or its version byte read.
FilePtr OpenMusicFile(const char* fileName, int64_t& size, unsigned char& version)
{
    FilePtr f = OpenForReading(fileName, size);
    if (!f) {
        SetLastError(kMsgCannotOpen);
        return nullptr;
    }
    if (!ReadExact(f.get(), &version, 1)) {
        SetLastError(kMsgCannotRead);
        return nullptr;
    }
    return f;
}

bool LoadDb(const char* fileName)
{
    if (Changed()) {
        SetLastError(kMsgSaveFirst);
        return false;
    }
    int64_t size = 0;
    unsigned char version = 0;
    FilePtr f = OpenMusicFile(fileName, size, version);
    if (!f)
        return false;
    if (version == 0 || version > 4) {
        SetLastError(kMsgNewer);
        return false;
    }
    // A load replaces whatever the (saved) database held.
    CleanUpDb();

    V1Damage damage;
    const Load result = version == 1 ? ReadVersion1(f.get(), damage)
                                     : ReadVersion2To4(f.get(), size, version == 4 ? 0 : kOldHeaderExtra);
    f.reset();
    if (result != Load::Ok) {
        // Nothing of a refused file stays but, for a file that is too big, its definitions.
        FieldBlock kept = Fields();
        CleanUpDb();
        if (result == Load::TooBig)
            Fields() = kept;
        ReportLoadFailure(result);
        return false;
    }
    if (damage.any)
        RepairVersion1(fileName, damage);
    RemoveArtistsWithoutSongs();
    SetChanged(false);
    if (damage.any) {
        SetCurrentFileName(fileName);
        SetChanged(true);
        // A name longer than the current file name can hold would be saved under its cut
        // form, a different file; the repaired database then waits for the user's save.
        if (std::strlen(fileName) < static_cast<size_t>(kFileNameSize))
            SaveDb();
        SetLastError(kMsgRepaired);
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Merging

struct Counts {
    int32_t artists = 0, albums = 0, songs = 0;
};

// The three counts of a music file without loading it.
bool ReadCounts(const char* fileName, Counts& counts)
{
    int64_t size = 0;
    unsigned char version = 0;
    FilePtr f = OpenMusicFile(fileName, size, version);
    if (!f)
        return false;
    auto damaged = [] {
        SetLastError(kMsgDamaged);
        return false;
    };
    if (version == 1) {
        int16_t n = 0;
        char text[256];
        if (!ReadV1Count(f.get(), n) || n < 0)
            return damaged();
        counts.artists = n;
        for (int32_t i = 0; i < counts.artists; ++i)
            if (!ReadV1Text(f.get(), text))
                return damaged();
        if (!ReadV1Count(f.get(), n) || n < 0)
            return damaged();
        counts.albums = n;
        for (int32_t i = 0; i < counts.albums; ++i) {
            unsigned char two[2];
            if (!ReadExact(f.get(), two, 2) || !ReadV1Text(f.get(), text))
                return damaged();
        }
        if (!ReadV1Count(f.get(), n) || n < 0)
            return damaged();
        counts.songs = n;
        return true;
    }
    if (version >= 2 && version <= 4) {
        unsigned char three[6];
        if (!SeekTo(f.get(), 1 + (version == 4 ? 0 : kOldHeaderExtra) + kFieldBlockSize)
            || !ReadExact(f.get(), three, sizeof three))
            return damaged();
        counts.artists = GetI16(three);
        counts.albums = GetI16(three + 2);
        counts.songs = GetI16(three + 4);
        return true;
    }
    SetLastError(kMsgNewer);
    return false;
}

bool MergeDb(const char* fileName)
{
    // The load frees the songs of an unfinished batch, which the set-aside albums still hold.
    const Song* addSongList = PendingSongs().First();
    KORV_ASSERT_TEXT(!addSongList, "!XVerify(addSongList)");
    Counts other;
    if (!ReadCounts(fileName, other))
        return false;
    Lists& db = DbLists();
    if (db.albums.Count() + other.albums > kMaxRecords || db.songs.Count() + other.songs > kMaxRecords
        || db.artists.Count() + other.artists > kMaxRecords) {
        SetLastError(kMsgCombinedTooBig);
        return false;
    }

    // Set the open database aside; the file is loaded as the base of the new one.
    Lists aside = db;
    db = Lists();
    const FieldBlock asideFields = Fields();
    const bool asideChanged = Changed();
    // A version 1 file is re-saved under its own name while it loads; the open database
    // keeps its file.
    const std::string asideFileName = CurrentFileName();
    Fields() = FieldBlock {};
    SetChanged(false);

    if (!LoadDb(fileName)) {
        FreeLists(db);
        db = aside;
        Fields() = asideFields;
        SetChanged(asideChanged);
        SetCurrentFileName(asideFileName.c_str());
        return false;
    }
    SetCurrentFileName(asideFileName.c_str());

    for (Album* a = aside.albums.First(); a; a = a->next) {
        Album* copy = AddAlbum(a->title, a->text1, a->text2, a->media, a->choice1, a->choice2);
        BeginAddSong();
        for (Song* s = a->firstSong; s; s = s->nextOnAlbum)
            AddSong(s->title, s->time, AddArtist(s->artist->name), copy, s->track);
        FinishAddSong();
    }
    FreeLists(aside);
    Fields() = asideFields;
    CleanUpFieldDefinitions();
    SetChanged(true);
    return true;
}

} // namespace
} // namespace korv

KBOOL SAVEDB(void)
{
    return korv::Guard([] { return static_cast<KBOOL>(korv::SaveDb() ? 1 : 0); });
}

KBOOL LOADDB(const char* fileName)
{
    return korv::Guard([fileName] {
        static constexpr char kModule[] = "DB2";
        KORV_ASSERT(fileName);
        return static_cast<KBOOL>(korv::LoadDb(fileName) ? 1 : 0);
    });
}

KBOOL MERGEDB(const char* fileName)
{
    return korv::Guard([fileName] {
        static constexpr char kModule[] = "DB2";
        KORV_ASSERT(fileName);
        return static_cast<KBOOL>(korv::MergeDb(fileName) ? 1 : 0);
    });
}
