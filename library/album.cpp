// SPDX-License-Identifier: GPL-3.0-or-later
// Album records and the album field model: the fixed fields, the user-defined fields and
// their clean-up.
#include "records.h"
#include "recordtable.h"

#include <cstring>
#include <iterator>

namespace korv {
namespace {

static constexpr char kModule[] = "ALBUM";

// The table is made on the first call, so its construction does not depend on the order in which
// other files set up their globals.
RecordTable<Album, 2>& Table()
{
    static LastingTable<RecordTable<Album, 2>> table;
    return table.Get();
}

// The one set of field definitions, shared by everything below. Fields() gives out a reference to
// it, and a change made that way does not run CleanUpFieldDefinitions by itself.
FieldBlock gFields;

constexpr const char* kMediaTexts[kMediaItems] = { "CD", "LP", "Cassette", "DAT", "45", "3\" CD" };

// Tests only for null. It cannot tell a live record from one that has been freed.
bool XVerify(const void* p)
{
    return p != nullptr;
}

// Field texts of a block read from a file may lack their terminator: read at most
// fieldSize - 1 characters.
void CopyField(char* buf, int bufSize, const char* field, int fieldSize)
{
    // Sized for the larger of the two kinds of field, so fieldSize must not exceed either of these
    // constants.
    char text[kChoiceItemSize > kFieldNameSize ? kChoiceItemSize : kFieldNameSize];
    // A field with no terminator gives fieldSize - 1 characters, which leaves room for the one
    // added below.
    const size_t n = strnlen(field, static_cast<size_t>(fieldSize - 1));
    std::memcpy(text, field, n);
    text[n] = '\0';
    CopyOut(buf, bufSize, text);
}

enum class FieldKind { None, Title, Artist, Media, Choice1, Choice2, Text1, Text2 };

// Turns a caller's field index into a field. 0 to 2 are fixed; from 3 on, only user fields in use
// are counted, without gaps, so the index of a user field moves when an earlier one is switched on
// or off. With only Choice2 and Text1 in use, 3 is Choice2, 4 is Text1 and 5 is None.
FieldKind FieldAt(int fieldIndex)
{
    switch (fieldIndex) {
    case 0:
        return FieldKind::Title;
    case 1:
        return FieldKind::Artist;
    case 2:
        return FieldKind::Media;
    default:
        break;
    }
    // Negative indexes end here.
    if (fieldIndex < 3)
        return FieldKind::None;
    int d = fieldIndex - 3;
    const FieldBlock& f = gFields;
    const struct {
        bool inUse;
        FieldKind kind;
    } order[4]
        = { { f.choiceCount[0] != 0, FieldKind::Choice1 }, { f.choiceCount[1] != 0, FieldKind::Choice2 },
              { f.textInUse[0] != 0, FieldKind::Text1 }, { f.textInUse[1] != 0, FieldKind::Text2 } };
    // d is the number of used fields still to pass. The order of the array is therefore the order
    // in which callers see the user fields.
    for (const auto& field : order) {
        if (!field.inUse)
            continue;
        if (d == 0)
            return field.kind;
        --d;
    }
    return FieldKind::None;
}

// Writes the two raw bytes of the number in the machine's own order, not digits, and then a
// terminator. The buffer needs at least three bytes.
void StoreInt16(char* buf, int16_t value)
{
    std::memcpy(buf, &value, sizeof value);
    buf[2] = '\0';
}

// The low byte goes first on every machine. The unsigned copy keeps the shift well defined for
// negative values: -2 is 0xFFFE and is written as FE FF.
void PutInt16LE(unsigned char* p, int16_t v)
{
    const uint16_t u = static_cast<uint16_t>(v);
    p[0] = static_cast<unsigned char>(u & 0xFF);
    p[1] = static_cast<unsigned char>(u >> 8);
}

// The reverse of PutInt16LE: FE FF gives 65534, which the cast turns back into -2.
int16_t GetInt16LE(const unsigned char* p)
{
    return static_cast<int16_t>(p[0] | (p[1] << 8));
}

} // namespace

void ReleaseAlbumTable()
{
    Table().Release();
}

// --- Records ---

Album* NewAlbum(
    const char* title, const char* text1, const char* text2, int16_t media, int16_t choice1, int16_t choice2)
{
    Album* a = Table().New();
    // The title goes through its setter because that also makes the sort key; media and the
    // choices are stored as given.
    SetAlbumTitle(a, title);
    SetAlbumText1(a, text1);
    SetAlbumText2(a, text2);
    a->media = media;
    a->choice1 = choice1;
    a->choice2 = choice2;
    return a;
}

void FreeAlbum(Album* a)
{
    Table().Free(a);
}

Album* FindAlbum(HALBUM h)
{
    return Table().Find(h);
}

// For a handle with no album, the report carries the condition, module and line passed in, so it
// points to the caller rather than to this function.
Album* CheckedAlbum(HALBUM h, const char* condition, const char* module, int line)
{
    Album* a = Table().Find(h);
    if (!a)
        AssertFailed(condition, module, line);
    return a;
}

void SetAlbumTitle(Album* a, const char* title)
{
    KORV_ASSERT(XVerify(a));
    StoreText(a->title, kNameSize, title);
    // The key is made from the stored title, not from the argument, so it matches the text the
    // album really keeps.
    SortKey key = CollationKey(a->title);
    // A listed album is indexed under its old key, so the list itself has to make the change.
    // Writing a->key directly would leave the index out of step with the record.
    if (a->tree.maxRec) // in a list: keep its index current
        DbLists().albums.ChangeKey(a, std::move(key));
    else
        a->key = std::move(key);
}

void SetAlbumText1(Album* a, const char* text)
{
    KORV_ASSERT(XVerify(a));
    StoreText(a->text1, kAlbumTextSize, text);
}

void SetAlbumText2(Album* a, const char* text)
{
    KORV_ASSERT(XVerify(a));
    StoreText(a->text2, kAlbumTextSize, text);
}

int32_t AlbumSeq(Album* a)
{
    KORV_ASSERT(XVerify(a));
    return DbLists().albums.Seq(a);
}

namespace {

// Makes the per-track index of an album whose songs have so far come in rising track order
// (the index is left empty until a song arrives out of that order).
void IndexTracks(Album* album)
{
    // Until now every song came after the last track, so each track has one song.
    for (Song* s = album->firstSong; s; s = s->nextOnAlbum)
        album->tracks.emplace_hint(album->tracks.end(), s->track, Album::TrackGroup { s, s });
}

} // namespace

// Puts a song into the album's chain, which is kept in track order. Its album and track must be
// set before the call. Among songs with the same track, the one linked last comes first.
void LinkSongToAlbum(Song* song)
{
    KORV_ASSERT(XVerify(song));
    Album* album = song->album;
    KORV_ASSERT(XVerify(album));
    const int16_t t = song->track;
    // An empty index means that the album has no songs or that their tracks rise strictly, so
    // comparing with the last song is enough.
    if (album->tracks.empty()) {
        // A song after every track of the album goes to the end; no index is needed yet.
        if (!album->lastSong || album->lastSong->track < t) {
            if (album->lastSong)
                album->lastSong->nextOnAlbum = song;
            else
                album->firstSong = song;
            song->nextOnAlbum = nullptr;
            album->lastSong = song;
            return;
        }
        // The album has at least one song here, so the index is no longer empty afterwards and
        // later songs take the path below.
        IndexTracks(album);
    }
    // The song goes in front of the songs with its track, behind those with a lower one.
    auto group = album->tracks.lower_bound(t);
    // With tracks 1, 2 and 4 and a new track 3, lower_bound finds group 4. prev is then the last
    // song of track 2 and next the first of track 4. No lower group means that the song starts the
    // chain.
    Song* prev = group == album->tracks.begin() ? nullptr : std::prev(group)->second.last;
    Song* next = group == album->tracks.end() ? nullptr : group->second.first;
    // With the track already present, only the front of its group moves: if A has track 2 and B
    // arrives with 2, the chain reads B, A and the group becomes first B, last A.
    if (group != album->tracks.end() && group->first == t)
        group->second.first = song;
    else
        album->tracks.emplace_hint(group, t, Album::TrackGroup { song, song });
    if (prev)
        prev->nextOnAlbum = song;
    else
        album->firstSong = song;
    song->nextOnAlbum = next;
    // Nothing follows only when the track is higher than all others, so lastSong changes only
    // then.
    if (!next)
        album->lastSong = song;
}

// The question builds the index if there is none, so it changes the album: later songs are then
// linked through the index. An album without songs keeps an empty index and gives false.
bool AlbumHasTrack(Album* album, int16_t track)
{
    if (album->tracks.empty())
        IndexTracks(album);
    return album->tracks.count(track) != 0;
}

// --- Field definitions ---

FieldBlock& Fields()
{
    return gFields;
}

// The offsets and byte order are written out, so the result does not depend on how the compiler
// lays out the struct. Choice names start at 0, text names at 42, the four numbers at 84 and the
// items at 92.
void FieldBlockToBytes(const FieldBlock& block, unsigned char out[kFieldBlockSize])
{
    std::memcpy(out + 0, block.choiceName, sizeof block.choiceName);
    std::memcpy(out + 42, block.textName, sizeof block.textName);
    PutInt16LE(out + 84, block.choiceCount[0]);
    PutInt16LE(out + 86, block.choiceCount[1]);
    PutInt16LE(out + 88, block.textInUse[0]);
    PutInt16LE(out + 90, block.textInUse[1]);
    std::memcpy(out + 92, block.choiceItem, sizeof block.choiceItem);
}

// Must use the same offsets as FieldBlockToBytes. Texts are copied whole, terminated or not, which
// is why they are later read through CopyField.
void FieldBlockFromBytes(FieldBlock& block, const unsigned char in[kFieldBlockSize])
{
    std::memcpy(block.choiceName, in + 0, sizeof block.choiceName);
    std::memcpy(block.textName, in + 42, sizeof block.textName);
    block.choiceCount[0] = GetInt16LE(in + 84);
    block.choiceCount[1] = GetInt16LE(in + 86);
    block.textInUse[0] = GetInt16LE(in + 88);
    block.textInUse[1] = GetInt16LE(in + 90);
    std::memcpy(block.choiceItem, in + 92, sizeof block.choiceItem);
}

// Makes every album fit the current definitions. A choice counts from 1 with 0 for none, so with
// four items a 5 becomes 0 and a 4 stays. What is cleared is gone: raising the count or switching
// the field on again does not bring it back.
void CheckAlbumsAgainstFields()
{
    const FieldBlock& f = gFields;
    for (Album* a = DbLists().albums.First(); a; a = a->next) {
        if (a->choice1 > f.choiceCount[0])
            a->choice1 = 0;
        if (a->choice2 > f.choiceCount[1])
            a->choice2 = 0;
        if (!f.textInUse[0])
            StoreText(a->text1, kAlbumTextSize, "");
        if (!f.textInUse[1])
            StoreText(a->text2, kAlbumTextSize, "");
    }
}

void CleanUpFieldDefinitions()
{
    FieldBlock& f = gFields;
    for (int k = 0; k < 2; ++k) {
        // A choice field needs a name, a count and a text in its first item. If one is missing the
        // field is dropped, so the first item must be filled before the name and count are set.
        if (!f.choiceName[k][0] || f.choiceCount[k] == 0 || !f.choiceItem[k][0][0]) {
            std::memset(f.choiceName[k], 0, kFieldNameSize);
            f.choiceCount[k] = 0;
            std::memset(f.choiceItem[k][0], 0, kChoiceItemSize);
        }
        if (!f.textName[k][0] || f.textInUse[k] == 0) {
            std::memset(f.textName[k], 0, kFieldNameSize);
            f.textInUse[k] = 0;
        }
    }
    // Comes after the loop, so that albums also lose their values for fields that were dropped
    // just now.
    CheckAlbumsAgainstFields();
}

// Items count from 0 here. An index outside the list gives null, which callers must test for.
const char* MediaItemText(int itemIndex)
{
    return itemIndex >= 0 && itemIndex < kMediaItems ? kMediaTexts[itemIndex] : nullptr;
}

// which counts from 1 but itemIndex from 0. The limit is the room for items, not the field's
// count, so an item beyond the count gives whatever text is stored there.
void ChoiceItemText(int which, int itemIndex, char* buf, int bufSize)
{
    if (which < 1 || which > 2 || itemIndex < 0 || itemIndex >= kChoiceItems) {
        CopyOut(buf, bufSize, "");
        return;
    }
    CopyField(buf, bufSize, gFields.choiceItem[which - 1][itemIndex], kChoiceItemSize);
}

// Uses the same four tests as FieldAt, so the field count and the valid indexes agree. The result
// is 0 to 4.
int UserFieldsInUse()
{
    const FieldBlock& f = gFields;
    return (f.choiceCount[0] != 0) + (f.choiceCount[1] != 0) + (f.textInUse[0] != 0) + (f.textInUse[1] != 0);
}

} // namespace korv

using namespace korv;

void GETALBUMTITLE(HALBUM album, char* buf, int16_t bufSize)
{
    Guard([&] {
        // bufSize must be at least 1, since the byte at bufSize - 1 is written below in any case.
        CopyOut(buf, bufSize, KORV_ALBUM(album)->title);
        buf[bufSize - 1] = '\0'; // callers rely on the last byte being a terminator
    });
}

int16_t GETALBUMFIELDCOUNT(void)
{
    return static_cast<int16_t>(3 + UserFieldsInUse());
}

void GETALBUMFIELDINFO(int16_t fieldIndex, char* buf, int16_t bufSize, int16_t* isChoice)
{
    Guard([&] {
        KORV_ASSERT(bufSize >= 21);
        const FieldBlock& f = gFields;
        // Stays -1 for an index with no field. The caller then gets an empty name and *isChoice is
        // left as it was.
        int16_t choice = -1;
        switch (FieldAt(fieldIndex)) {
        case FieldKind::Title:
            CopyOut(buf, bufSize, "&Album"), choice = 0;
            break;
        case FieldKind::Artist:
            CopyOut(buf, bufSize, "A&rtist"), choice = 0;
            break;
        case FieldKind::Media:
            CopyOut(buf, bufSize, "&Media"), choice = 1;
            break;
        case FieldKind::Choice1:
            CopyField(buf, bufSize, f.choiceName[0], kFieldNameSize), choice = 1;
            break;
        case FieldKind::Choice2:
            CopyField(buf, bufSize, f.choiceName[1], kFieldNameSize), choice = 1;
            break;
        case FieldKind::Text1:
            CopyField(buf, bufSize, f.textName[0], kFieldNameSize), choice = 0;
            break;
        case FieldKind::Text2:
            CopyField(buf, bufSize, f.textName[1], kFieldNameSize), choice = 0;
            break;
        case FieldKind::None:
            CopyOut(buf, bufSize, "");
            break;
        }
        if (choice >= 0 && isChoice)
            *isChoice = choice;
    });
}

int16_t GETUSERTEXTFIELDINFO(int16_t which, char* buf, int16_t bufSize, int16_t* inUse)
{
    return Guard([&] {
        const int i = which;
        KORV_ASSERT(i == 1 || i == 2);
        KORV_ASSERT(bufSize >= 21);
        CopyField(buf, bufSize, gFields.textName[i - 1], kFieldNameSize);
        const int16_t value = gFields.textInUse[i - 1];
        // The value is also the return value, so inUse may be null.
        if (inUse)
            *inUse = value;
        return value;
    });
}

void SETUSERTEXTFIELDINFO(int16_t which, const char* name, int16_t inUse)
{
    Guard([&] {
        const int i = which;
        KORV_ASSERT(i == 1 || i == 2);
        StoreText(gFields.textName[i - 1], kFieldNameSize, name);
        gFields.textInUse[i - 1] = inUse;
        // Runs once both name and flag are stored, since it judges them together. An empty name or
        // a flag of 0 clears the whole field, and with it that text in every album.
        CleanUpFieldDefinitions();
        SetChanged(true);
    });
}

int16_t GETUSERCHOICEFIELDINFO(int16_t which, char* buf, int16_t bufSize, int16_t* itemCount)
{
    return Guard([&] {
        const int i = which;
        KORV_ASSERT(i == 1 || i == 2);
        KORV_ASSERT(bufSize >= 21);
        CopyField(buf, bufSize, gFields.choiceName[i - 1], kFieldNameSize);
        const int16_t value = gFields.choiceCount[i - 1];
        if (itemCount)
            *itemCount = value;
        return value;
    });
}

void SETUSERCHOICEFIELDINFO(int16_t which, const char* name, int16_t itemCount)
{
    Guard([&] {
        const int i = which;
        KORV_ASSERT(i == 1 || i == 2);
        StoreText(gFields.choiceName[i - 1], kFieldNameSize, name);
        // A choice field has ten items; a count outside 0-10 would let albums point past them.
        gFields.choiceCount[i - 1] = static_cast<int16_t>(itemCount < 0 ? 0
                : itemCount > kChoiceItems                              ? kChoiceItems
                                                                        : itemCount);
        // The clean-up sees the limited count: 12 has become 10 and -1 has become 0, which drops
        // the field. A lower count also resets albums whose choice is now out of range.
        CleanUpFieldDefinitions();
        SetChanged(true);
    });
}

void GETUSERCHOICEFIELDITEM(int16_t which, int16_t index, char* buf, int16_t bufSize)
{
    Guard([&] {
        const int i = which;
        KORV_ASSERT(i == 1 || i == 2);
        KORV_ASSERT(index >= 0 && index < 10);
        KORV_ASSERT(bufSize >= 15);
        CopyField(buf, bufSize, gFields.choiceItem[i - 1][index], kChoiceItemSize);
    });
}

void SETUSERCHOICEFIELDITEM(int16_t which, int16_t index, const char* text)
{
    Guard([&] {
        const int i = which;
        KORV_ASSERT(i == 1 || i == 2);
        KORV_ASSERT(index >= 0 && index < 10);
        // No clean-up follows, so items can be stored while the field still has no name or count.
        // The next call that sets a field's name decides whether the field stays.
        StoreText(gFields.choiceItem[i - 1][index], kChoiceItemSize, text);
        SetChanged(true);
    });
}

void GETALBUMCHOICEFIELDITEM(int16_t fieldIndex, int16_t itemIndex, char* buf, int16_t bufSize)
{
    Guard([&] {
        KORV_ASSERT(bufSize >= 15);
        const char* text = "";
        switch (FieldAt(fieldIndex)) {
        case FieldKind::Media:
            // An index outside the media list leaves text empty, so the caller gets an empty
            // string.
            if (const char* item = MediaItemText(itemIndex))
                text = item;
            break;
        case FieldKind::Choice1:
            ChoiceItemText(1, itemIndex, buf, bufSize);
            // The buffer is already filled; going on to the CopyOut below would overwrite it with
            // the empty text.
            return;
        case FieldKind::Choice2:
            ChoiceItemText(2, itemIndex, buf, bufSize);
            return;
        default:
            break;
        }
        CopyOut(buf, bufSize, text);
    });
}

int16_t GETALBUMFIELDITEMINDEX(HALBUM album, int16_t fieldIndex)
{
    return Guard([&]() -> int16_t {
        const Album* a = KORV_ALBUM(album);
        switch (FieldAt(fieldIndex)) {
        case FieldKind::Media:
            // For this and the choices, the number counts from 1 and 0 means none, while
            // GETALBUMCHOICEFIELDITEM counts items from 0: a stored 2 belongs to item 1.
            return a->media;
        case FieldKind::Choice1:
            return a->choice1;
        case FieldKind::Choice2:
            return a->choice2;
        default:
            return 0;
        }
    });
}

// The buffer gets text for the title, artist and text fields, but a raw int16_t for media and
// choices. The isChoice result of GETALBUMFIELDINFO tells a caller which to expect.
void GETALBUMFIELDTEXT(HALBUM album, int16_t fieldIndex, char* buf, int16_t bufSize)
{
    Guard([&] {
        KORV_ASSERT(bufSize >= 50);
        const Album* a = KORV_ALBUM(album);
        switch (FieldAt(fieldIndex)) {
        case FieldKind::Title:
            CopyOut(buf, bufSize, a->title);
            break;
        case FieldKind::Artist: {
            // The one artist of all the album's songs; empty for none or several.
            const Artist* artist = a->firstSong ? a->firstSong->artist : nullptr;
            // The first song with another artist sets artist to null, which also ends the loop.
            // Records are compared, not names.
            for (const Song* s = a->firstSong; s && artist; s = s->nextOnAlbum)
                if (s->artist != artist)
                    artist = nullptr;
            CopyOut(buf, bufSize, artist ? artist->name : "");
            break;
        }
        case FieldKind::Media:
            StoreInt16(buf, a->media);
            break;
        case FieldKind::Choice1:
            StoreInt16(buf, a->choice1);
            break;
        case FieldKind::Choice2:
            StoreInt16(buf, a->choice2);
            break;
        case FieldKind::Text1:
            CopyOut(buf, bufSize, a->text1);
            break;
        case FieldKind::Text2:
            CopyOut(buf, bufSize, a->text2);
            break;
        case FieldKind::None:
            // Three zero bytes, which read as the number 0 and as an empty text alike.
            StoreInt16(buf, 0);
            break;
        }
    });
}
