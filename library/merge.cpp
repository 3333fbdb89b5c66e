// SPDX-License-Identifier: GPL-3.0-or-later
// MERGEDB: a music file merged into the open database.
#include "musicfile.h"
#include "records.h"

#include <string>

namespace korv::musicfile {
namespace {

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
} // namespace korv::musicfile

KBOOL MERGEDB(const char* fileName)
{
    return korv::Guard([fileName] {
        static constexpr char kModule[] = "DB2";
        KORV_ASSERT(fileName);
        return static_cast<KBOOL>(korv::musicfile::MergeDb(fileName) ? 1 : 0);
    });
}
