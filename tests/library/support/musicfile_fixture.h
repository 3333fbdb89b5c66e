// SPDX-License-Identifier: GPL-3.0-or-later
// Music files built byte by byte for the tests, a reader of version 4 files that is
// independent of the library, and a snapshot of the loaded database taken through the C
// interface. Nothing here calls the library's own file code.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace fixture {

using Bytes = std::vector<uint8_t>;

// Little-endian byte builder.
class ByteWriter {
public:
    ByteWriter& U8(uint8_t v);
    ByteWriter& I16(int16_t v);
    ByteWriter& U16(uint16_t v);
    ByteWriter& U32(uint32_t v);
    ByteWriter& Raw(const Bytes& b);
    ByteWriter& Raw(const void* data, size_t size);
    // The text and its NUL.
    ByteWriter& Text(const std::string& s);
    // The text in a field of `size` bytes, zero-padded (cut to size - 1).
    ByteWriter& Fixed(const std::string& s, size_t size);
    ByteWriter& Zeros(size_t n);
    Bytes bytes;
};

struct FieldDefs {
    std::string choiceName[2];
    std::string textName[2];
    int16_t choiceCount[2] = { 0, 0 };
    int16_t textInUse[2] = { 0, 0 };
    std::string items[2][10];
    bool operator==(const FieldDefs&) const = default;
};

struct Album {
    std::string title, text1, text2;
    int16_t media = 0, choice1 = 0, choice2 = 0;
    bool operator==(const Album&) const = default;
};

struct Song {
    std::string title;
    int16_t time = 0;
    int16_t artist = 0; // index into MusicFile::artists
    int16_t album = 0; // index into MusicFile::albums
    uint16_t track = 0; // bits 0-14 in version 4; the whole int16 in version 1
    bool used = false;
    bool operator==(const Song&) const = default;
};

// The contents of one music file in file order.
struct MusicFile {
    FieldDefs defs;
    std::vector<std::string> artists;
    std::vector<Album> albums;
    std::vector<Song> songs;
    bool operator==(const MusicFile&) const = default;
};

// The 392-byte field-definition block.
Bytes FieldBlock(const FieldDefs& defs);
// A version 2, 3 or 4 file; versions 2 and 3 get 4 filler bytes after the version byte.
Bytes BuildV4(const MusicFile& file, uint8_t version = 4);
// A version 1 file (no field definitions, album texts, choices or marks).
Bytes BuildV1(const MusicFile& file);
// Reads a version 4 file strictly; false with a reason when it is not well formed.
bool ParseV4(const Bytes& bytes, MusicFile* out, std::string* why);

Bytes ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const Bytes& bytes);
bool FileExists(const std::string& path);

// A fresh folder under $TMPDIR, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The temporary files of saves, as IoFaults and TempFilesIn match them.
inline constexpr char kTempFiles[] = "/kvx??????.kv9";
// The names of the folder's temporary save files, sorted.
std::vector<std::string> TempFilesIn(const std::string& folder);

// The small database of the byte-exact tests (a choice field and a text field in use, two
// albums, a song marked used on tape with track 12), built into the empty database, and its
// version 4 file written out by hand.
void BuildSmallDatabase();
Bytes SmallDatabaseFile();

// Empties the library's database whatever its state (CLEANUPDB, then DBINIT).
void ResetDatabase();
// Fills the (empty) database through the building operations: definitions, then every
// album with its songs in file order. Tracks and marks are taken from the songs.
void BuildDatabase(const MusicFile& file);

// The whole database as the C interface shows it.
struct SnapSong {
    std::string title;
    int16_t time = 0;
    int16_t used = 0;
    std::string artist;
    std::string album;
    bool operator==(const SnapSong&) const = default;
};
struct SnapAlbum {
    Album fields;
    std::vector<SnapSong> songs; // track order
    bool operator==(const SnapAlbum&) const = default;
};
struct Snapshot {
    int counts[3] = { 0, 0, 0 }; // GETARTISTCOUNT, GETALBUMCOUNT, GETSONGCOUNT
    FieldDefs defs;
    std::vector<std::string> artists;
    std::vector<SnapAlbum> albums;
    std::vector<SnapSong> songs; // song list order
    bool operator==(const Snapshot&) const = default;
};
Snapshot TakeSnapshot();

// A deterministic database with every kind of value: all four user fields, titles that
// compare equal or differ only in case, bracketed titles, marks, gaps in track numbers.
// Artist names are distinct without regard to case, tracks distinct within each album.
MusicFile RandomMusicFile(uint32_t seed, int artists, int albums, int songs);

// The model as it should load back: artists without songs dropped and indexes adjusted.
MusicFile WithoutUnusedArtists(const MusicFile& file);

std::ostream& operator<<(std::ostream& os, const FieldDefs& d);
std::ostream& operator<<(std::ostream& os, const Album& a);
std::ostream& operator<<(std::ostream& os, const Song& s);
std::ostream& operator<<(std::ostream& os, const MusicFile& f);
std::ostream& operator<<(std::ostream& os, const SnapSong& s);
std::ostream& operator<<(std::ostream& os, const SnapAlbum& a);
std::ostream& operator<<(std::ostream& os, const Snapshot& s);

} // namespace fixture
