// SPDX-License-Identifier: GPL-3.0-or-later
// dBase III export: one record per song, with its album, artist and album field values.
#include "fields.h"
#include "filewriter.h"
#include "internal.h"
#include "records.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korv {
namespace {

constexpr char kMsgCannotCreate[] = "Could not open file for writing.";
constexpr char kMsgCannotWrite[] = "Unable to write to file";

struct Column {
    char name[11];
    char type;
    int width;
    int offset; // within the record, after the deletion flag
};

// The user field columns hold the field's name in upper case, cut to 10 characters.
Column UserColumn(const char* fieldName, int width)
{
    Column c {};
    for (int i = 0; i < 10 && i < kFieldNameSize && fieldName[i]; ++i)
        c.name[i] = static_cast<char>(AnsiUpper(static_cast<unsigned char>(fieldName[i])));
    c.type = 'C';
    c.width = width;
    return c;
}

Column FixedColumn(const char* name, char type, int width)
{
    Column c {};
    std::memcpy(c.name, name, strnlen(name, 10));
    c.type = type;
    c.width = width;
    return c;
}

// Indexes into the column table; user columns are optional.
struct Layout {
    std::vector<Column> columns;
    int albumNum = -1, albumTitle = -1, artist = -1, media = -1, choice[2] = { -1, -1 }, text[2] = { -1, -1 },
        songTrack = -1, songTitle = -1, songTime = -1;
    int recordLength = 1;
};

Layout MakeLayout()
{
    const FieldBlock& fields = Fields();
    Layout l;
    auto add = [&l](const Column& c) {
        l.columns.push_back(c);
        l.columns.back().offset = l.recordLength;
        l.recordLength += c.width;
        return static_cast<int>(l.columns.size() - 1);
    };
    l.albumNum = add(FixedColumn("ALBUMNUM", 'N', 6));
    l.albumTitle = add(FixedColumn("ALBUMTITLE", 'C', 50));
    l.artist = add(FixedColumn("ARTIST", 'C', 50));
    l.media = add(FixedColumn("MEDIA", 'C', 8));
    for (int i = 0; i < 2; ++i)
        if (fields.choiceCount[i] != 0)
            l.choice[i] = add(UserColumn(fields.choiceName[i], 14));
    for (int i = 0; i < 2; ++i)
        if (fields.textInUse[i] != 0)
            l.text[i] = add(UserColumn(fields.textName[i], 26));
    l.songTrack = add(FixedColumn("SONGTRACK", 'N', 2));
    l.songTitle = add(FixedColumn("SONGTITLE", 'C', 50));
    l.songTime = add(FixedColumn("SONGTIME", 'C', 6));
    return l;
}

// Copies a text into its column without the terminator; the column keeps its spaces.
void Put(char* record, const Column& c, const char* text)
{
    const size_t n = strnlen(text, static_cast<size_t>(c.width));
    std::memcpy(record + c.offset, text, n);
}

// The decimal digits of a magnitude, last digit first; returns their number.
int DigitsBackwards(uint32_t magnitude, char* digits)
{
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    return n;
}

// Right-aligned in its column, as printf's "%*d" gives it.
void PutNumber(char* record, const Column& c, int32_t value)
{
    char digits[12];
    int n = DigitsBackwards(value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value), digits);
    if (value < 0)
        digits[n++] = '-';
    char* field = record + c.offset;
    // A number wider than its column is shown as asterisks, as dBase does.
    if (n > c.width) {
        std::memset(field, '*', static_cast<size_t>(c.width));
        return;
    }
    std::memset(field, ' ', static_cast<size_t>(c.width - n));
    for (int i = 0; i < n; ++i)
        field[c.width - 1 - i] = digits[i];
}

// "m:ss" with the minutes at least two wide ("%2d:%02d"), or "-m:ss"; cut to the column.
void PutTime(char* record, const Column& c, int16_t time)
{
    const int32_t magnitude = time < 0 ? -int32_t { time } : time;
    const int32_t minutes = magnitude / 60, seconds = magnitude % 60;
    char text[16];
    int n = 0;
    if (time < 0)
        text[n++] = '-';
    else if (minutes < 10)
        text[n++] = ' ';
    char digits[12];
    for (int d = DigitsBackwards(static_cast<uint32_t>(minutes), digits); d > 0; --d)
        text[n++] = digits[d - 1];
    text[n++] = ':';
    text[n++] = static_cast<char>('0' + seconds / 10);
    text[n++] = static_cast<char>('0' + seconds % 10);
    text[n] = '\0';
    Put(record, c, text);
}

void PutU16(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v & 0xFF);
    p[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

bool WriteHeader(FileWriter& out, const Layout& l, uint32_t recordCount)
{
    unsigned char header[32] = {};
    header[0] = 3;
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    if (localtime_r(&now, &local)) {
        // dBase counts years since 1900 (126 for 2026); readers take 26 for 1926.
        header[1] = static_cast<unsigned char>(local.tm_year < 0 ? 0 : local.tm_year > 255 ? 255 : local.tm_year);
        header[2] = static_cast<unsigned char>(local.tm_mon + 1);
        header[3] = static_cast<unsigned char>(local.tm_mday);
    }
    PutU16(header + 4, recordCount & 0xFFFF);
    PutU16(header + 6, recordCount >> 16);
    PutU16(header + 8, static_cast<uint32_t>(32 + 32 * l.columns.size() + 1));
    PutU16(header + 10, static_cast<uint32_t>(l.recordLength));
    if (!out.Write(header, sizeof header))
        return false;
    for (const Column& c : l.columns) {
        unsigned char d[32] = {};
        std::memcpy(d, c.name, 11);
        d[11] = static_cast<unsigned char>(c.type);
        d[16] = static_cast<unsigned char>(c.width);
        if (!out.Write(d, sizeof d))
            return false;
    }
    return out.Byte(0x0D);
}

// Albums, their songs and the songs' artists lie anywhere in memory. While one album is
// written, those a few places ahead are asked for in stages: the album itself, then (once
// it has arrived) its first song, then that song's artist, so that each is at hand when its
// turn comes instead of being waited for one after the other.
class AlbumLookahead {
public:
    explicit AlbumLookahead(Album* first)
        : album_(first)
        , song_(first)
        , artist_(first)
    {
        for (int k = 0; k < kAlbumAhead && album_; ++k)
            Step(album_);
        for (int k = 0; k < kSongAhead && song_; ++k)
            song_ = song_->next;
        for (int k = 0; k < kArtistAhead && artist_; ++k)
            artist_ = artist_->next;
    }
    // Called once per album, in list order.
    void Advance()
    {
        if (album_)
            Step(album_);
        if (song_) {
            if (const Song* s = song_->firstSong) {
                __builtin_prefetch(s);
                __builtin_prefetch(&s->nextOnAlbum);
            }
            song_ = song_->next;
        }
        if (artist_) {
            if (const Song* s = artist_->firstSong)
                __builtin_prefetch(s->artist->name);
            artist_ = artist_->next;
        }
    }

private:
    static constexpr int kAlbumAhead = 8, kSongAhead = 4, kArtistAhead = 2;
    static void Step(Album*& a)
    {
        a = a->next;
        if (a) {
            __builtin_prefetch(a->title);
            __builtin_prefetch(&a->firstSong);
        }
    }
    Album* album_;
    Album* song_; // the album whose first song is asked for
    Album* artist_; // the album whose first song's artist is asked for
};

// Writes every song of every album; written counts the records.
bool WriteRecords(FileWriter& out, const Layout& l, uint32_t& written)
{
    std::vector<char> blank(static_cast<size_t>(l.recordLength) + 1, ' ');
    std::vector<char> albumPart(blank);
    std::vector<char> record(blank);
    written = 0;
    // The album's number is its position in the list, counted here rather than looked up.
    int32_t albumNumber = 0;
    AlbumLookahead lookahead(DbLists().albums.First());
    for (Album* album = DbLists().albums.First(); album; album = album->next) {
        lookahead.Advance();
        // The album's columns are filled once; each song starts from a copy of them.
        albumPart = blank;
        char* a = albumPart.data();
        PutNumber(a, l.columns[l.albumNum], ++albumNumber);
        Put(a, l.columns[l.albumTitle], album->title);
        if (const char* media = album->media > 0 ? MediaItemText(album->media - 1) : nullptr)
            Put(a, l.columns[l.media], media);
        const int16_t values[2] = { album->choice1, album->choice2 };
        for (int i = 0; i < 2; ++i) {
            if (l.choice[i] < 0 || values[i] <= 0)
                continue;
            char item[kChoiceItemSize];
            ChoiceItemText(i + 1, values[i] - 1, item, sizeof item);
            Put(a, l.columns[l.choice[i]], item);
        }
        if (l.text[0] >= 0)
            Put(a, l.columns[l.text[0]], album->text1);
        if (l.text[1] >= 0)
            Put(a, l.columns[l.text[1]], album->text2);

        int32_t position = 0;
        for (Song* song = album->firstSong; song; song = song->nextOnAlbum) {
            record = albumPart;
            char* r = record.data();
            Put(r, l.columns[l.artist], song->artist->name);
            PutNumber(r, l.columns[l.songTrack], ++position);
            Put(r, l.columns[l.songTitle], song->title);
            PutTime(r, l.columns[l.songTime], song->time);
            if (!out.Write(r, static_cast<size_t>(l.recordLength)))
                return false;
            ++written;
        }
    }
    return true;
}

// The header's record count, once the records are written.
bool PutRecordCount(int fd, uint32_t recordCount)
{
    unsigned char count[4];
    PutU16(count, recordCount & 0xFFFF);
    PutU16(count + 2, recordCount >> 16);
    for (;;) {
        const ssize_t n = ::pwrite(fd, count, sizeof count, 4);
        if (n == static_cast<ssize_t>(sizeof count))
            return true;
        if (n >= 0 || errno != EINTR)
            return false;
    }
}

bool ExportToDbase(const char* fileName)
{
    // Not blocking while opening: a pipe nobody reads would hang the program.
    const int fd = ::open(fileName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        SetLastError(kMsgCannotCreate);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // The header holds the number of records actually written: the songs on the albums. A
    // file gets the records' count written in at the end (until then it holds the number of
    // songs in the lists, the same in a sound database); a pipe or a device, which cannot be
    // written twice at one place, gets it from a count made before.
    struct stat st { };
    const bool countAfter = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    uint32_t recordCount = 0;
    if (countAfter)
        recordCount = static_cast<uint32_t>(DbLists().songs.Count() + PendingSongs().Count());
    else
        for (Album* album = DbLists().albums.First(); album; album = album->next)
            for (Song* song = album->firstSong; song; song = song->nextOnAlbum)
                ++recordCount;

    const Layout layout = MakeLayout();
    auto out = std::make_unique<FileWriter>(fd);
    uint32_t written = 0;
    bool ok = WriteHeader(*out, layout, recordCount) && WriteRecords(*out, layout, written) && out->Byte(0x1A)
        && out->Flush() && (!countAfter || PutRecordCount(fd, written));
    if (::close(fd) != 0)
        ok = false;
    if (!ok) {
        SetLastError(kMsgCannotWrite);
        return false;
    }
    return true;
}

} // namespace
} // namespace korv

KBOOL EXPORTTODBASE(const char* fileName)
{
    return korv::Guard([fileName] {
        static constexpr char kModule[] = "EXPORT";
        KORV_ASSERT(fileName);
        return static_cast<KBOOL>(korv::ExportToDbase(fileName) ? 1 : 0);
    });
}
