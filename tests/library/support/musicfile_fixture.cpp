// SPDX-License-Identifier: GPL-3.0-or-later
#include "musicfile_fixture.h"

#include "korvlib.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include <fnmatch.h>

namespace fixture {

// Builds and parses music files without the library's own reader and writer, and carries the same
// content into and out of the library through its C interface. BuildV4 and BuildV1 turn a
// MusicFile into bytes with ByteWriter, and ParseV4 turns version 4 bytes back while checking
// their layout. BuildDatabase loads a MusicFile by calls, and TakeSnapshot reads the database into
// plain values that can be compared. The database is shared by the whole process, so ResetDatabase
// has to come before a build that should start empty.
ByteWriter& ByteWriter::U8(uint8_t v)
{
    bytes.push_back(v);
    return *this;
}

ByteWriter& ByteWriter::I16(int16_t v)
{
    return U16(static_cast<uint16_t>(v));
}

// Low byte first, whatever the host's byte order: 0x1234 becomes 34 12. I16 comes through here
// too, so -1 becomes FF FF.
ByteWriter& ByteWriter::U16(uint16_t v)
{
    bytes.push_back(static_cast<uint8_t>(v & 0xFF));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
    return *this;
}

// The low half goes first, so 0x11223344 becomes 44 33 22 11.
ByteWriter& ByteWriter::U32(uint32_t v)
{
    U16(static_cast<uint16_t>(v & 0xFFFF));
    return U16(static_cast<uint16_t>(v >> 16));
}

ByteWriter& ByteWriter::Raw(const Bytes& b)
{
    bytes.insert(bytes.end(), b.begin(), b.end());
    return *this;
}

ByteWriter& ByteWriter::Raw(const void* data, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
    return *this;
}

// Writes the text and its NUL without a length. A NUL inside the text would end it early for a
// reader.
ByteWriter& ByteWriter::Text(const std::string& s)
{
    Raw(s.data(), s.size());
    return U8(0);
}

// Appends exactly size bytes, the last of them zero: "Mood" in 21 bytes is 4 characters and 17
// zeros, and a longer text is cut to 20. The size must be at least 1, because size - 1 is
// unsigned.
ByteWriter& ByteWriter::Fixed(const std::string& s, size_t size)
{
    const size_t n = std::min(s.size(), size - 1);
    Raw(s.data(), n);
    return Zeros(size - n);
}

ByteWriter& ByteWriter::Zeros(size_t n)
{
    bytes.insert(bytes.end(), n, 0);
    return *this;
}

// The block is 392 bytes: four names of 21 (84), four 16-bit numbers (8) and twenty items of 15
// (300). ParseV4 counts on that total.
Bytes FieldBlock(const FieldDefs& d)
{
    ByteWriter w;
    w.Fixed(d.choiceName[0], 21).Fixed(d.choiceName[1], 21).Fixed(d.textName[0], 21).Fixed(d.textName[1], 21);
    w.I16(d.choiceCount[0]).I16(d.choiceCount[1]).I16(d.textInUse[0]).I16(d.textInUse[1]);
    for (const auto& field : d.items)
        for (const auto& item : field)
            w.Fixed(item, 15);
    return w.bytes;
}

// Writes the header, album columns, song records, strings, string lengths and string count, in
// that order. Indexes and sizes are not checked, so a test can build damaged files as well.
Bytes BuildV4(const MusicFile& f, uint8_t version)
{
    ByteWriter w;
    w.U8(version);
    // In versions 2 and 3 four more bytes stand between the version and the field block.
    if (version == 2 || version == 3)
        w.U8(0xDE).U8(0xAD).U8(0xBE).U8(0xEF);
    w.Raw(FieldBlock(f.defs));
    // Counts are signed 16-bit: 40000 entries would be written as -25536, which ParseV4 rejects as
    // negative.
    w.I16(static_cast<int16_t>(f.artists.size()))
        .I16(static_cast<int16_t>(f.albums.size()))
        .I16(static_cast<int16_t>(f.songs.size()));
    // Albums are stored by column: the media of all albums, then every first choice, then every
    // second one. Songs follow record by record.
    for (const auto& a : f.albums)
        w.I16(a.media);
    for (const auto& a : f.albums)
        w.I16(a.choice1);
    for (const auto& a : f.albums)
        w.I16(a.choice2);
    // Track and tape flag share one word: track 12 on tape is 0x800C. A track above 32767 loses
    // its top bit.
    for (const auto& s : f.songs)
        w.I16(s.time).I16(s.artist).I16(s.album).U16(
            static_cast<uint16_t>((s.track & 0x7FFF) | (s.used ? 0x8000 : 0)));
    // This order is the only link between a string and its owner; ParseV4 hands the strings out in
    // the same order.
    std::vector<std::string> strings;
    for (const auto& a : f.artists)
        strings.push_back(a);
    for (const auto& a : f.albums) {
        strings.push_back(a.title);
        strings.push_back(a.text1);
        strings.push_back(a.text2);
    }
    for (const auto& s : f.songs)
        strings.push_back(s.title);
    for (const auto& s : strings)
        w.Text(s);
    // The length counts the NUL, so "Bob" gives 4 and an empty text 1. Beyond 254 characters the
    // byte wraps and no longer matches.
    for (const auto& s : strings)
        w.U8(static_cast<uint8_t>(s.size() + 1));
    // Without strings the length array still takes one zero byte.
    if (strings.empty())
        w.U8(0);
    w.U16(static_cast<uint16_t>(strings.size()));
    return w.bytes;
}

// Here each count stands directly before its records, and each text follows its own length byte:
// "Bob" is 4, B, o, b, 0. Field definitions, choices, album texts and the tape flag have no place
// in this layout and are dropped.
Bytes BuildV1(const MusicFile& f)
{
    ByteWriter w;
    w.U8(1);
    w.I16(static_cast<int16_t>(f.artists.size()));
    for (const auto& a : f.artists)
        w.U8(static_cast<uint8_t>(a.size() + 1)).Text(a);
    w.I16(static_cast<int16_t>(f.albums.size()));
    for (const auto& a : f.albums)
        w.I16(a.media).U8(static_cast<uint8_t>(a.title.size() + 1)).Text(a.title);
    w.I16(static_cast<int16_t>(f.songs.size()));
    // The track takes the whole word, with no flag in the top bit.
    for (const auto& s : f.songs)
        w.I16(s.time)
            .I16(s.artist)
            .I16(s.album)
            .U16(s.track)
            .U8(static_cast<uint8_t>(s.title.size() + 1))
            .Text(s.title);
    return w.bytes;
}

namespace {

// Reads forward through a byte vector it does not own, so the vector must outlive it. Callers ask
// Has first; a U8 past the end throws from at().
class ByteReader {
public:
    explicit ByteReader(const Bytes& b)
        : b_(b)
    {
    }
    bool Has(size_t n) const { return pos_ + n <= b_.size(); }
    uint8_t U8() { return b_.at(pos_++); }
    // The low byte is read in a statement of its own, since the operands of | have no fixed
    // evaluation order.
    uint16_t U16()
    {
        const uint16_t lo = U8();
        return static_cast<uint16_t>(lo | (U8() << 8));
    }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    // Takes size bytes but returns the text up to the first NUL, or all of them if there is none.
    // Only the first byte is range-checked, so the caller must have made sure of the rest.
    std::string Fixed(size_t size)
    {
        std::string s(reinterpret_cast<const char*>(&b_.at(pos_)), size);
        pos_ += size;
        return s.substr(0, s.find('\0'));
    }
    // Public so that ParseV4 can tell whether bytes are left over.
    size_t pos_ = 0;

private:
    const Bytes& b_;
};

} // namespace

// Accepts only a complete version 4 file with nothing after it. On failure it sets *why and leaves
// *out alone; on success it does the reverse. Neither pointer may be null.
bool ParseV4(const Bytes& bytes, MusicFile* out, std::string* why)
{
    auto fail = [&](const std::string& text) {
        *why = text;
        return false;
    };
    ByteReader r(bytes);
    // Version byte, field block and three counts make 399 bytes, so the reads down to the counts
    // need no further checks.
    if (!r.Has(1 + 392 + 6))
        return fail("too short for the header");
    if (r.U8() != 4)
        return fail("version is not 4");
    MusicFile f;
    for (auto& n : f.defs.choiceName)
        n = r.Fixed(21);
    for (auto& n : f.defs.textName)
        n = r.Fixed(21);
    for (auto& c : f.defs.choiceCount)
        c = r.I16();
    for (auto& c : f.defs.textInUse)
        c = r.I16();
    for (auto& field : f.defs.items)
        for (auto& item : field)
            item = r.Fixed(15);
    // Declarators in one declaration are evaluated left to right, so the three reads happen in
    // file order.
    const int16_t artists = r.I16(), albums = r.I16(), songs = r.I16();
    // Must come before the size arithmetic and resize, where a negative count would turn into a
    // huge unsigned one.
    if (artists < 0 || albums < 0 || songs < 0)
        return fail("negative count");
    // Three words per album and four per song: 2 albums and 3 songs need 12 + 24 = 36 bytes.
    if (!r.Has(6u * albums + 8u * songs))
        return fail("too short for the records");
    f.artists.resize(artists);
    f.albums.resize(albums);
    f.songs.resize(songs);
    for (auto& a : f.albums)
        a.media = r.I16();
    for (auto& a : f.albums)
        a.choice1 = r.I16();
    for (auto& a : f.albums)
        a.choice2 = r.I16();
    for (auto& s : f.songs) {
        s.time = r.I16();
        s.artist = r.I16();
        s.album = r.I16();
        // 0x800C splits into track 12 and the tape flag.
        const uint16_t word = r.U16();
        s.track = word & 0x7FFF;
        s.used = (word & 0x8000) != 0;
        // Indexes start at 0. Checking them here lets users of the result index artists and albums
        // directly.
        if (s.artist < 0 || s.artist >= artists || s.album < 0 || s.album >= albums)
            return fail("song index out of range");
    }
    // One name per artist, three texts per album and one title per song: 2 + 3 * 2 + 3 = 11.
    const size_t n = static_cast<size_t>(artists) + 3u * albums + songs;
    std::vector<std::string> strings;
    for (size_t i = 0; i < n; ++i) {
        std::string s;
        // The strings are delimited by their NUL alone; the lengths come after the last string and
        // are compared in the next loop.
        for (;;) {
            if (!r.Has(1))
                return fail("string table runs past the end");
            const uint8_t c = r.U8();
            if (c == 0)
                break;
            s.push_back(static_cast<char>(c));
        }
        strings.push_back(s);
    }
    for (size_t i = 0; i < n; ++i) {
        if (!r.Has(1))
            return fail("length array runs past the end");
        // Compared as a full number, so a string of 255 characters or more cannot match its byte.
        if (r.U8() != strings[i].size() + 1)
            return fail("length byte " + std::to_string(i) + " is wrong");
    }
    if (n == 0) {
        if (!r.Has(1) || r.U8() != 0)
            return fail("missing zero byte of an empty length array");
    }
    if (!r.Has(2))
        return fail("no string count");
    // The count has 16 bits; a file with more than 65535 strings fails here.
    if (r.U16() != n)
        return fail("string count is wrong");
    if (r.pos_ != bytes.size())
        return fail("bytes after the string count");
    // One running index deals out the strings: artists, then title and both texts of each album,
    // then songs.
    size_t k = 0;
    for (auto& a : f.artists)
        a = strings[k++];
    for (auto& a : f.albums) {
        a.title = strings[k++];
        a.text1 = strings[k++];
        a.text2 = strings[k++];
    }
    for (auto& s : f.songs)
        s.title = strings[k++];
    *out = std::move(f);
    return true;
}

// Throws when the file cannot be opened, so a missing file is not mistaken for an empty one.
Bytes ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces an existing file. A failed open also leaves the stream in a failed state, so the one
// check after the write covers both.
void WriteFileBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// Looks at the link itself, so a dangling symbolic link counts as existing. A path that cannot be
// examined counts as absent.
bool FileExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

// Creates a new folder under $TMPDIR, or under /tmp when that is unset or empty.
TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/korvtest-XXXXXX";
    // mkdtemp replaces the X's in place, so it gets a writable copy ending in NUL.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = buf.data();
}

// Errors go to ec and are ignored, since a destructor must not throw. Only the top folder gets its
// permissions back, not folders inside it.
TempDir::~TempDir()
{
    std::error_code ec;
    // A test may leave a folder read-only; make it writable so it can be removed.
    std::filesystem::permissions(
        path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

void ResetDatabase()
{
    CLEANUPDB();
    DBINIT();
}

// Enters the content the way a user of the C interface would. Artists are added only through their
// songs, so one without songs never arrives; WithoutUnusedArtists gives the matching expectation.
// The database is not emptied first.
void BuildDatabase(const MusicFile& f)
{
    for (int which = 1; which <= 2; ++which) {
        for (int i = 0; i < 10; ++i)
            SETUSERCHOICEFIELDITEM(
                static_cast<int16_t>(which), static_cast<int16_t>(i), f.defs.items[which - 1][i].c_str());
        SETUSERCHOICEFIELDINFO(
            static_cast<int16_t>(which), f.defs.choiceName[which - 1].c_str(), f.defs.choiceCount[which - 1]);
        SETUSERTEXTFIELDINFO(
            static_cast<int16_t>(which), f.defs.textName[which - 1].c_str(), f.defs.textInUse[which - 1]);
    }
    std::vector<HALBUM> albums;
    for (const auto& a : f.albums)
        albums.push_back(
            ADDALBUM(a.title.c_str(), a.text1.c_str(), a.text2.c_str(), a.media, a.choice1, a.choice2));
    // Handles are kept at the song's position in the file, not in the order of adding, so the tape
    // pass below can pair them.
    std::vector<HSONG> songs(f.songs.size());
    // Each album gets a batch of its own, even if it has no songs. All songs are scanned per
    // album, so their relative order within an album is kept.
    for (size_t al = 0; al < f.albums.size(); ++al) {
        BEGINADDSONG();
        for (size_t i = 0; i < f.songs.size(); ++i) {
            const Song& s = f.songs[i];
            if (static_cast<size_t>(s.album) != al)
                continue;
            // An artist index out of range throws here. ADDARTIST is called again for every song,
            // also when several share an artist.
            const HARTIST artist = ADDARTIST(f.artists.at(s.artist).c_str());
            songs[i] = ADDSONG(s.title.c_str(), s.time, artist, albums[al], static_cast<int16_t>(s.track));
        }
        FINISHADDSONG();
    }
    RESEQUENCESONGS();
    // ADDSONG takes no tape flag, so it is set afterwards through the kept handles.
    for (size_t i = 0; i < f.songs.size(); ++i)
        if (f.songs[i].used)
            SETSONGUSEDONTAPE(songs[i], 1);
}

namespace {

struct ListDeleter {
    void operator()(BigArray* list) const { BIGARRAYFREE(list); }
};
using List = std::unique_ptr<BigArray, ListDeleter>;

// Asks for at least one item, so an empty database still gets a list to query. The returned owner
// frees it.
List Alloc(int n)
{
    return List(BIGARRAYALLOC(n > 0 ? n : 1));
}

std::string ArtistName(HARTIST h)
{
    char buf[64];
    GETARTISTNAME(h, buf, sizeof buf);
    return buf;
}

std::string AlbumTitle(HALBUM h)
{
    char buf[64];
    GETALBUMTITLE(h, buf, sizeof buf);
    return buf;
}

// Resolves artist and album to their names, since handles of two databases need not agree while
// names can be compared.
SnapSong SongOf(HSONG h)
{
    SnapSong s;
    char buf[64];
    GETSONGTITLE(h, buf, sizeof buf);
    s.title = buf;
    s.time = GETSONGTIME(h);
    s.used = GETSONGUSEDONTAPE(h);
    // The interface returns artist and album through a list; one item is enough, and the second
    // query overwrites the first.
    List one = Alloc(1);
    GETARTISTOFSONG(one.get(), h);
    s.artist = ArtistName(BAGET(one.get(), 0));
    GETALBUMOFSONG(one.get(), h);
    s.album = AlbumTitle(BAGET(one.get(), 0));
    return s;
}

} // namespace

// Reads everything through the public getters. It leaves the database in title order, whatever
// order was set before.
Snapshot TakeSnapshot()
{
    Snapshot snap;
    char buf[64];
    for (int which = 1; which <= 2; ++which) {
        int16_t count = 0, inUse = 0;
        GETUSERCHOICEFIELDINFO(static_cast<int16_t>(which), buf, sizeof buf, &count);
        snap.defs.choiceName[which - 1] = buf;
        snap.defs.choiceCount[which - 1] = count;
        for (int i = 0; i < 10; ++i) {
            GETUSERCHOICEFIELDITEM(static_cast<int16_t>(which), static_cast<int16_t>(i), buf, sizeof buf);
            snap.defs.items[which - 1][i] = buf;
        }
        GETUSERTEXTFIELDINFO(static_cast<int16_t>(which), buf, sizeof buf, &inUse);
        snap.defs.textName[which - 1] = buf;
        snap.defs.textInUse[which - 1] = inUse;
    }
    const int artistCount = GETARTISTCOUNT(), albumCount = GETALBUMCOUNT(), songCount = GETSONGCOUNT();
    // The counts are kept apart from the lists, so a count that disagrees with its list shows up
    // in a comparison.
    snap.counts[0] = artistCount;
    snap.counts[1] = albumCount;
    snap.counts[2] = songCount;
    List list = Alloc(artistCount);
    const int na = GETALLARTISTS(list.get());
    for (int i = 0; i < na; ++i)
        snap.artists.push_back(ArtistName(BAGET(list.get(), i)));

    // The assignment frees the artist list.
    list = Alloc(albumCount);
    // Sized for all songs, so it serves every album in turn and the full song list at the end.
    List songs = Alloc(songCount);
    const int nb = GETALLALBUMS(list.get());
    for (int i = 0; i < nb; ++i) {
        const HALBUM h = BAGET(list.get(), i);
        SnapAlbum a;
        a.fields.title = AlbumTitle(h);
        a.fields.media = GETALBUMFIELDITEMINDEX(h, 2);
        // Columns after media are numbered from 3, and unused fields take no number. With choice 1
        // and text 1 in use, these are 3 and 4; with only choice 2 in use, it is 3. Unused fields
        // keep their defaults in the snapshot.
        int16_t field = 3;
        if (snap.defs.choiceCount[0])
            a.fields.choice1 = GETALBUMFIELDITEMINDEX(h, field++);
        if (snap.defs.choiceCount[1])
            a.fields.choice2 = GETALBUMFIELDITEMINDEX(h, field++);
        char text[64];
        if (snap.defs.textInUse[0]) {
            GETALBUMFIELDTEXT(h, field++, text, sizeof text);
            a.fields.text1 = text;
        }
        if (snap.defs.textInUse[1]) {
            GETALBUMFIELDTEXT(h, field++, text, sizeof text);
            a.fields.text2 = text;
        }
        const int ns = GETSONGSONALBUM(songs.get(), h);
        for (int k = 0; k < ns; ++k)
            a.songs.push_back(SongOf(BAGET(songs.get(), k)));
        snap.albums.push_back(a);
    }
    // The song list depends on the sort setting; fixing it makes two snapshots comparable.
    SETSORTBYTIME(0);
    const int ns = GETALLSONGS(songs.get());
    for (int i = 0; i < ns; ++i)
        snap.songs.push_back(SongOf(BAGET(songs.get(), i)));
    return snap;
}

// The same arguments give the same sequence of numbers, so a failing seed can be repeated. When
// songs are asked for, artists and albums must both be at least 1, or the song indexes would point
// at nothing.
MusicFile RandomMusicFile(uint32_t seed, int artists, int albums, int songs)
{
    // Adding 1 gives seed 0 a nonzero state; from zero the shifts below would yield nothing but
    // zeros.
    uint32_t state = seed * 2654435761u + 1;
    // Returns a number from 0 to n - 1, and 0 for n = 0, but advances the state either way.
    auto next = [&state](uint32_t n) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return n ? state % n : 0;
    };
    // Pairs that differ only in case, and bytes above 0x7F, put the sort order to the test.
    static const char* const words[] = { "Blue", "blue", "Red", "Night", "night", "Zoo", "Abbey", "Road",
        "\xC9t\xE9", "etude", "Alpha", "alpha", "Omega", "Sky", "sky", "Rain", "Sun", "Moon" };
    auto word = [&]() { return std::string(words[next(std::size(words))]); };
    MusicFile f;
    f.defs.choiceName[0] = "Mood of the year";
    f.defs.choiceName[1] = "Rating";
    f.defs.textName[0] = "Label";
    f.defs.textName[1] = "Notes";
    f.defs.choiceCount[0] = 3;
    f.defs.choiceCount[1] = 10;
    f.defs.textInUse[0] = 1;
    f.defs.textInUse[1] = 1;
    for (int i = 0; i < 10; ++i) {
        // Only the three items that choiceCount announces get a name; the second field uses all
        // ten, from one star to ten.
        f.defs.items[0][i] = i < 3 ? "Mood " + std::to_string(i + 1) : "";
        f.defs.items[1][i] = std::string(static_cast<size_t>(i + 1), '*');
    }
    // The appended index keeps artist names distinct even when the word repeats.
    for (int i = 0; i < artists; ++i)
        f.artists.push_back(word() + " " + std::to_string(i));
    for (int i = 0; i < albums; ++i) {
        Album a;
        // One value in eight gives a bracketed title and one a single word, which easily repeats;
        // the other six give two words and a number.
        const uint32_t kind = next(8);
        a.title = kind == 0 ? "[" + word() + "]"
            : kind == 1     ? word()
                            : word() + " " + word() + " " + std::to_string(next(50));
        a.text1 = next(2) ? word() : "";
        a.text2 = next(2) ? word() + " " + word() : "";
        a.media = static_cast<int16_t>(next(7));
        // One more value than the field has items: 0 to 3 here and 0 to 10 for the second choice.
        a.choice1 = static_cast<int16_t>(next(4));
        a.choice2 = static_cast<int16_t>(next(11));
        f.albums.push_back(a);
    }
    std::vector<uint16_t> nextTrack(static_cast<size_t>(albums), 0);
    for (int i = 0; i < songs; ++i) {
        Song s;
        s.title = next(3) ? word() : word() + " " + word();
        // One branch in four forces the time to 0, so songs without a time are common; the others
        // stay below 1200.
        s.time = static_cast<int16_t>(next(4) == 0 ? 0 : next(1200));
        s.artist = static_cast<int16_t>(next(static_cast<uint32_t>(artists)));
        s.album = static_cast<int16_t>(next(static_cast<uint32_t>(albums)));
        // Tracks rise by 1 to 3 within an album, so they are unique there but have gaps: steps of
        // 2, 1 and 3 give 2, 3 and 6.
        nextTrack[s.album] = static_cast<uint16_t>(nextTrack[s.album] + 1 + next(3));
        s.track = nextTrack[s.album];
        s.used = next(3) == 0;
        f.songs.push_back(s);
    }
    return f;
}

// Drops artists no song refers to and renumbers the rest in their old order. If songs use 0 and 2
// of three artists, the new indexes are 0, -1 and 1.
MusicFile WithoutUnusedArtists(const MusicFile& f)
{
    MusicFile out = f;
    std::vector<int> newIndex(f.artists.size(), -1);
    std::vector<bool> used(f.artists.size(), false);
    for (const auto& s : f.songs)
        used.at(s.artist) = true;
    out.artists.clear();
    for (size_t i = 0; i < f.artists.size(); ++i)
        if (used[i]) {
            newIndex[i] = static_cast<int>(out.artists.size());
            out.artists.push_back(f.artists[i]);
        }
    // Each artist reached here was marked by a song, so the -1 entries are never looked up.
    for (auto& s : out.songs)
        s.artist = static_cast<int16_t>(newIndex[s.artist]);
    return out;
}

// The stream operators from here on let GoogleTest print readable values when a comparison fails.
std::ostream& operator<<(std::ostream& os, const FieldDefs& d)
{
    os << "{choice1 '" << d.choiceName[0] << "' x" << d.choiceCount[0] << ", choice2 '" << d.choiceName[1]
       << "' x" << d.choiceCount[1] << ", text1 '" << d.textName[0] << "' " << d.textInUse[0] << ", text2 '"
       << d.textName[1] << "' " << d.textInUse[1] << ", items";
    for (const auto& field : d.items) {
        os << " [";
        for (const auto& item : field)
            os << "'" << item << "'";
        os << "]";
    }
    return os << "}";
}

std::ostream& operator<<(std::ostream& os, const Album& a)
{
    return os << "{'" << a.title << "' '" << a.text1 << "' '" << a.text2 << "' m" << a.media << " c"
              << a.choice1 << " c" << a.choice2 << "}";
}

// A song reads like {'Alpha' 61s ar0 al1 #12 used}, with artist and album as indexes.
std::ostream& operator<<(std::ostream& os, const Song& s)
{
    return os << "{'" << s.title << "' " << s.time << "s ar" << s.artist << " al" << s.album << " #"
              << s.track << (s.used ? " used" : "") << "}";
}

std::ostream& operator<<(std::ostream& os, const MusicFile& f)
{
    os << "defs " << f.defs << "\nartists:";
    for (const auto& a : f.artists)
        os << " '" << a << "'";
    os << "\nalbums:";
    for (const auto& a : f.albums)
        os << " " << a;
    os << "\nsongs:";
    for (const auto& s : f.songs)
        os << " " << s;
    return os << "\n";
}

std::ostream& operator<<(std::ostream& os, const SnapSong& s)
{
    return os << "{'" << s.title << "' " << s.time << "s used " << s.used << " by '" << s.artist << "' on '"
              << s.album << "'}";
}

std::ostream& operator<<(std::ostream& os, const SnapAlbum& a)
{
    os << a.fields << " songs:";
    for (const auto& s : a.songs)
        os << " " << s;
    return os;
}

// Starts with the artist, album and song counts, such as 2/2/3, and gives each album a line of its
// own.
std::ostream& operator<<(std::ostream& os, const Snapshot& s)
{
    os << "counts " << s.counts[0] << "/" << s.counts[1] << "/" << s.counts[2] << " defs " << s.defs
       << "\nartists:";
    for (const auto& a : s.artists)
        os << " '" << a << "'";
    os << "\nalbums:";
    for (const auto& a : s.albums)
        os << "\n  " << a;
    os << "\nsongs:";
    for (const auto& x : s.songs)
        os << " " << x;
    return os << "\n";
}

// The names come back sorted, because the directory has no defined order.
std::vector<std::string> TempFilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The pattern is applied from its second character on, to the bare name without its
        // folder.
        if (fnmatch(kTempFiles + 1, name.c_str(), 0) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Enters the content that SmallDatabaseFile spells out as bytes. Zoo goes in before Abbey Road and
// track 2 before track 1, so a match depends on the library's ordering and not on the order of
// entry.
void BuildSmallDatabase()
{
    SETUSERCHOICEFIELDITEM(1, 0, "Calm");
    SETUSERCHOICEFIELDITEM(1, 1, "Wild");
    SETUSERCHOICEFIELDINFO(1, "Mood", 2);
    SETUSERTEXTFIELDINFO(1, "Label", 1);
    const HALBUM zoo = ADDALBUM("Zoo", "EMI", nullptr, 2, 2, 0);
    const HALBUM abbey = ADDALBUM("Abbey Road", "Apple", nullptr, 1, 1, 0);
    BEGINADDSONG();
    const HARTIST beatles = ADDARTIST("The Beatles");
    ADDSONG("Something", 182, beatles, abbey, 2);
    ADDSONG("Come Together", 259, beatles, abbey, 1);
    FINISHADDSONG();
    BEGINADDSONG();
    const HSONG alpha = ADDSONG("Alpha", 61, ADDARTIST("Bob"), zoo, 12);
    FINISHADDSONG();
    RESEQUENCESONGS();
    SETSONGUSEDONTAPE(alpha, 1);
}

// Written out by hand without BuildV4 or FieldBlock, so a mistake in those cannot hide here.
// Artists, albums and songs stand in name order, which makes Bob and Abbey Road index 0, and The
// Beatles and Zoo index 1.
Bytes SmallDatabaseFile()
{
    ByteWriter w;
    w.U8(4);
    // Field-definition block.
    w.Fixed("Mood", 21).Fixed("", 21).Fixed("Label", 21).Fixed("", 21);
    // Two items in the first choice field, none in the second; the first text field is in use, the
    // second is not.
    w.I16(2).I16(0).I16(1).I16(0);
    // Two named items and eight empty ones for the first field, ten empty ones for the second: 300
    // bytes.
    w.Fixed("Calm", 15).Fixed("Wild", 15).Zeros(8 * 15).Zeros(10 * 15);
    // Counts: artists, albums, songs.
    w.I16(2).I16(2).I16(3);
    // Media, choice 1, choice 2 of Abbey Road and Zoo.
    w.I16(1).I16(2).I16(1).I16(2).I16(0).I16(0);
    // Songs: time, artist, album, track with the used-on-tape bit.
    w.I16(61).I16(0).I16(1).U16(0x800C); // Alpha, Bob, Zoo, track 12, on tape
    w.I16(259).I16(1).I16(0).U16(1); // Come Together, The Beatles, Abbey Road
    w.I16(182).I16(1).I16(0).U16(2); // Something
    // Strings, then their lengths with the NUL, then their number.
    for (const char* s : { "Bob", "The Beatles", "Abbey Road", "Apple", "", "Zoo", "EMI", "", "Alpha",
             "Come Together", "Something" })
        w.Text(s);
    // In the order of the strings above: "Bob" is 3 + 1 = 4, and each empty text is 1.
    for (int len : { 4, 12, 11, 6, 1, 4, 4, 1, 6, 14, 10 })
        w.U8(static_cast<uint8_t>(len));
    // Two artists, three texts for each of two albums, and three songs.
    w.U16(11);
    return w.bytes;
}

} // namespace fixture
