// SPDX-License-Identifier: GPL-3.0-or-later
// Song records: table, accessors and the song readers of the interface.
#include "records.h"
#include "recordtable.h"

namespace korv {
namespace {

// Keeps the song records in a slot table and serves the exports that read or set a song's fields.
// A handle is turned into a record by the table's Find, with CheckedSong adding the assertion that
// KORV_SONG relies on.
static constexpr char kModule[] = "SONG";

// Built on first use. The 3 is the kind stored in the top two bits of each song handle, so it must
// differ from the other tables' kinds.
RecordTable<Song, 3>& Table()
{
    static LastingTable<RecordTable<Song, 3>> table;
    return table.Get();
}

bool XVerify(const void* p)
{
    return p != nullptr;
}

} // namespace

void ReleaseSongTable()
{
    Table().Release();
}

// Only stores the artist and album pointers; linking the song into their chains is left to the
// caller.
Song* NewSong(const char* title, int16_t time, Artist* artist, Album* album, int16_t track)
{
    KORV_ASSERT(XVerify(artist));
    KORV_ASSERT(XVerify(album));
    Song* s = Table().New();
    SetSongTitle(s, title);
    s->time = time;
    s->artist = artist;
    s->album = album;
    s->track = track;
    return s;
}

void FreeSong(Song* s)
{
    Table().Free(s);
}

Song* FindSong(HSONG h)
{
    return Table().Find(h);
}

Song* CheckedSong(HSONG h, const char* condition, const char* module, int line)
{
    Song* s = Table().Find(h);
    if (!s)
        AssertFailed(condition, module, line);
    return s;
}

void SetSongTitle(Song* s, const char* title)
{
    KORV_ASSERT(XVerify(s));
    StoreText(s->title, kNameSize, title);
    // The key is made from the stored, possibly cut title, so that order and visible text agree.
    SortKey key = CollationKey(s->title);
    if (s->tree.maxRec) // in a list: keep its index current
        (s->pending ? PendingSongs() : DbLists().songs).ChangeKey(s, std::move(key));
    else
        s->key = std::move(key);
}

int16_t SetSongUsedOnTape(Song* s, int flag)
{
    KORV_ASSERT(XVerify(s));
    s->usedOnTape = flag ? 1 : 0;
    return s->usedOnTape;
}

// Meaningful only for a song in the database list, not for a pending one.
int32_t SongSeq(Song* s)
{
    KORV_ASSERT(XVerify(s));
    return DbLists().songs.Seq(s);
}

} // namespace korv

using namespace korv;

void GETSONGTITLE(HSONG song, char* buf, int16_t bufSize)
{
    Guard([&] { CopyOut(buf, bufSize, KORV_SONG(song)->title); });
}

int16_t GETSONGTIME(HSONG song)
{
    return Guard([&] { return KORV_SONG(song)->time; });
}

int16_t GETSONGUSEDONTAPE(HSONG song)
{
    return Guard([&] { return KORV_SONG(song)->usedOnTape; });
}

int16_t SETSONGUSEDONTAPE(HSONG song, int16_t flag)
{
    return Guard([&] {
        const int16_t stored = SetSongUsedOnTape(KORV_SONG(song), flag);
        // Set even when the flag already had this value.
        SetChanged(true);
        return stored;
    });
}
