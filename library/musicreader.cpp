// SPDX-License-Identifier: GPL-3.0-or-later
// The music file reader for versions 2 to 4, and LOADDB for every version.
//
// The reader checks the whole layout of a file against its counts before it trusts any
// offset, index or length in it.
#include "musicfile.h"
#include "records.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace korv::musicfile {
namespace {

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
    // Choices beyond their field's items and texts of fields not in use are dropped as the
    // albums are made, so no second walk over them is needed.
    const FieldBlock& fields = Fields();
    auto choice = [](int16_t v, int16_t items) { return v > items ? int16_t { 0 } : SanitizeChoice(v); };
    std::vector<Album*> albums(static_cast<size_t>(albumCnt));
    for (int32_t i = 0; i < albumCnt; ++i) {
        albums[i] = AppendNewAlbum("", "", "", SanitizeMedia(media->Get(i)),
            choice(choice1->Get(i), fields.choiceCount[0]), choice(choice2->Get(i), fields.choiceCount[1]));
        if (!reg(albums[i]->handle, StringOf::AlbumTitle) || !reg(albums[i]->handle, StringOf::AlbumText1)
            || !reg(albums[i]->handle, StringOf::AlbumText2))
            return Load::WorkFile;
    }
    media.reset();
    choice1.reset();
    choice2.reset();

    std::vector<Song*> songs;
    std::vector<int16_t> artistOf;
    songs.reserve(static_cast<size_t>(songCnt));
    artistOf.reserve(static_cast<size_t>(songCnt));
    unsigned char batch[kBatch * 8];
    for (int32_t j = 0; j < songCnt; j += kBatch) {
        const int32_t n = std::min<int32_t>(kBatch, songCnt - j);
        if (!ReadExact(f, batch, 8 * static_cast<size_t>(n)))
            return Load::Damaged;
        // A song's album lies anywhere in memory: ask for the album of a song a few ahead.
        constexpr int32_t kAhead = 8;
        for (int32_t k = 0; k < n; ++k) {
            if (k + kAhead < n) {
                const int16_t ahead = GetI16(batch + 8 * (k + kAhead) + 4);
                if (ahead >= 0 && ahead < albumCnt)
                    __builtin_prefetch(&albums[static_cast<size_t>(ahead)]->lastSong, 1);
            }
            const unsigned char* r = batch + 8 * k;
            const int16_t artistIndex = GetI16(r + 2), albumIndex = GetI16(r + 4);
            if (artistIndex < 0 || artistIndex >= artistCnt || albumIndex < 0 || albumIndex >= albumCnt)
                return Load::Damaged;
            const uint16_t word = GetU16(r + 6);
            Song* s = AppendNewSongOnAlbum("", GetI16(r), artists[artistIndex], albums[albumIndex],
                (word & 0x8000) ? 1 : 0, static_cast<int16_t>(word & 0x7FFF));
            songs.push_back(s);
            artistOf.push_back(artistIndex);
            if (!reg(s->handle, StringOf::SongTitle))
                return Load::WorkFile;
        }
    }
    LinkSongsToArtists(songs, artistOf, artists);
    songs = {};
    artistOf = {};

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
                if (fields.textInUse[0])
                    SetAlbumText1(KORV_ALBUM(r.handle), p);
                break;
            case StringOf::AlbumText2:
                if (fields.textInUse[1])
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
    return Load::Ok;
}

} // namespace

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
    IndexAppendedLists();
    if (damage.any || !damage.negativeTracks.empty())
        RepairVersion1(fileName, damage);
    RemoveArtistsWithoutSongs();
    SortListsByCollation();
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
} // namespace korv::musicfile

KBOOL LOADDB(const char* fileName)
{
    return korv::Guard([fileName] {
        static constexpr char kModule[] = "DB2";
        KORV_ASSERT(fileName);
        return static_cast<KBOOL>(korv::musicfile::LoadDb(fileName) ? 1 : 0);
    });
}

