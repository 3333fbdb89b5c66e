// SPDX-License-Identifier: GPL-3.0-or-later
// The music file module's shared pieces: the file's constants and messages, the string
// table's registrations, little-endian fields and checked reads. The writer, the version 2-4
// reader, the version 1 reader with its repair and the merge each live in a file of their own.
#pragma once

#include "bigarray.h"
#include "fields.h"
#include "internal.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace korv {
struct Album;
struct Song;
}

namespace korv::musicfile {

// Every part of the module names itself "DB2" in its contract checks.
inline constexpr char kModule[] = "DB2";

inline constexpr int32_t kMaxRecords = 15000;
inline constexpr int32_t kMaxStrings = 65535;
inline constexpr int kHeaderSize = 1 + kFieldBlockSize + 6; // version, block, three counts
inline constexpr int kOldHeaderExtra = 4; // versions 2 and 3
inline constexpr int kBatch = 100; // song records per read
inline constexpr int32_t kStringRun = 2048; // strings are read in runs below this
inline constexpr int32_t kRegistrationGrowth = 512;

inline constexpr char kMsgSaveFirst[] = "Save the currently loaded database before loading a new one.";
inline constexpr char kMsgCannotOpen[] = "Could not open database file.  Check file name.";
inline constexpr char kMsgCannotRead[] = "Could not read database file.";
inline constexpr char kMsgNewer[] = "You need a newer version of Korvander to read the data file.";
inline constexpr char kMsgTooBig[] = "The database is too big to be loaded into memory.";
inline constexpr char kMsgRepaired[]
    = "Your music file was corrupt.  It has been fixed.  See the file MUSERROR.TXT for details.";
inline constexpr char kMsgCannotWrite[] = "Unable to write to the file.";
inline constexpr char kMsgCannotReplace[] = "Unable to save your data to this file.";
inline constexpr char kMsgCombinedTooBig[] = "The combined database would be too big.";
// Cases the file format leaves open.
inline constexpr char kMsgDamaged[] = "The music file is damaged and cannot be read.";
inline constexpr char kMsgNoTempFile[] = "Unable to create a temporary file in the folder of the music file.";
// printf format: the music file's name.
inline constexpr char kMsgReadOnly[] = "The music file %s is read-only and cannot be replaced.";
inline constexpr char kMsgNoWorkFile[] = "Unable to use a work file in the temporary folder.";
inline constexpr char kMsgTooManyRecordsToSave[] = "The database is too big to be saved: a music file holds at most "
                                            "15,000 artists, 15,000 albums and 15,000 songs.";
inline constexpr char kMsgTooManyStringsToSave[]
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

// A work array, or the library's "Out of memory" exit.
WordPtr MustWords(int32_t n);
BytePtr MustBytes(int32_t n);

inline void PutI16(unsigned char* p, int32_t v)
{
    const auto u = static_cast<uint16_t>(v);
    p[0] = static_cast<unsigned char>(u & 0xFF);
    p[1] = static_cast<unsigned char>(u >> 8);
}

inline int16_t GetI16(const unsigned char* p)
{
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}
inline uint16_t GetU16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for reading; null when it cannot (a folder, a pipe or a device is
// not a music file, and opening a pipe must not block).
FilePtr OpenForReading(const char* fileName, int64_t& size);
bool ReadExact(std::FILE* f, void* dest, size_t n);
bool SeekTo(std::FILE* f, int64_t offset);
// Null, with the error set, when the file cannot be opened or its version byte read.
FilePtr OpenMusicFile(const char* fileName, int64_t& size, unsigned char& version);

// How a load ended.
enum class Load { Ok, Damaged, TooBig, WorkFile };

inline int16_t SanitizeMedia(int16_t v)
{
    return v < 0 || v > kMediaItems ? int16_t { 0 } : v;
}

// Reads one length-prefixed version 1 text (the length counts the NUL).
bool ReadV1Text(std::FILE* f, char (&text)[256]);
bool ReadV1Count(std::FILE* f, int16_t& count);

// Albums of a version 1 file that held two songs with one track number, in file order.
struct V1Damage {
    std::vector<Album*> albums;
    std::vector<bool> lost;
    bool any = false;
    // Songs whose track is negative: loaded as they are and reported.
    std::vector<Song*> negativeTracks;
};

// The version 1 reader; the damaged albums stay in the database for the repair.
Load ReadVersion1(std::FILE* f, V1Damage& damage);
// Reports negative tracks and the damaged albums of a version 1 file in "muserror.txt" and
// deletes those albums.
void RepairVersion1(const char* fileName, const V1Damage& damage);

// SAVEDB and LOADDB; the merge loads its file through LoadDb.
bool SaveDb();
bool LoadDb(const char* fileName);

} // namespace korv::musicfile
