// SPDX-License-Identifier: GPL-3.0-or-later
// Artist, album and song records, their lists, the handle <-> record mapping and the
// internal building interface used by the exports, the music-file reader/writer, the merge
// and the export.
//
// Inside the library records are handled by pointer; handles appear only at the C
// interface. A handle is a 32-bit id: bits 31-30 the kind (1 artist, 2 album, 3 song),
// bits 29-20 a generation and bits 19-0 a slot of the kind's record table. Freeing a record
// bumps its slot's generation, so a handle of a freed record is caught as a contract
// violation and never read as another record; a slot whose generation would wrap is retired
// for good, so no handle value is ever issued twice.
#pragma once

#include "fields.h"
#include "internal.h"
#include "orderedlist.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace korv {

struct Song;

struct Artist {
    uint32_t handle = 0;
    char name[kNameSize] = {};
    Song* firstSong = nullptr; // chain through Song::nextByArtist, most recently added first
    Artist* prev = nullptr;
    Artist* next = nullptr;
    int32_t seq = 0; // read through ArtistSeq()
    TreeLinks<Artist> tree;
    SortKey key; // collation key of name
};

struct Album {
    uint32_t handle = 0;
    char title[kNameSize] = {};
    int16_t media = 0; // 0 none, 1-6 media item + 1
    int16_t choice1 = 0; // 0 none, else item index + 1
    int16_t choice2 = 0;
    char text1[kAlbumTextSize] = {};
    char text2[kAlbumTextSize] = {};
    Song* firstSong = nullptr; // chain through Song::nextOnAlbum, ascending track
    Song* lastSong = nullptr; // end of that chain (appending in track order stays O(1))
    // The first and last song of each track number in the chain, so that a song arriving
    // out of track order finds its place without walking the chain. Empty while the songs
    // have come in rising track order (most albums): they are only appended.
    struct TrackGroup {
        Song* first;
        Song* last;
    };
    std::map<int16_t, TrackGroup> tracks;
    Album* prev = nullptr;
    Album* next = nullptr;
    int32_t seq = 0; // read through AlbumSeq()
    TreeLinks<Album> tree;
    SortKey key; // collation key of title
};

struct Song {
    uint32_t handle = 0;
    char title[kNameSize] = {};
    int16_t time = 0; // seconds, 0 = none
    Artist* artist = nullptr;
    Album* album = nullptr;
    int16_t usedOnTape = 0; // 0/1
    int16_t track = 0;
    Song* nextOnAlbum = nullptr;
    Song* nextByArtist = nullptr;
    Song* prevByArtist = nullptr; // so that a song leaves its artist's chain without a walk
    Song* prev = nullptr; // song list, or the pending list during a batch
    Song* next = nullptr;
    bool pending = false; // in the pending list (between ADDSONG and FINISHADDSONG)
    int32_t seq = 0; // read through SongSeq()
    TreeLinks<Song> tree;
    SortKey key; // collation key of title
};

// The three record lists. A Lists holds only heads, counts and index roots: copying one and
// resetting the original (`Lists aside = DbLists(); DbLists() = Lists();`) sets the open
// database aside, assigning it back restores it, and FreeLists(aside) frees its records.
// Sequence numbers (ArtistSeq, ...) are those of the database lists only.
struct Lists {
    OrderedList<Artist> artists;
    OrderedList<Album> albums;
    OrderedList<Song> songs;
};

// --- Global state (zero at load time) ---
Lists& DbLists();
// Songs added since BeginAddSong(), ascending title order; empty outside a batch.
OrderedList<Song>& PendingSongs();
bool SortByTime();
void SetSortByTime(bool on);
const char* CurrentFileName();
void SetCurrentFileName(const char* name); // cut to 254 characters; does not touch the changed flag

// --- Handles ---
// Checked lookups: a 0, freed or wrong-kind handle ends the process with
// "Assertion failed: <condition>, ...". Use the macros so the message names the caller.
Artist* CheckedArtist(HARTIST h, const char* condition, const char* module, int line);
Album* CheckedAlbum(HALBUM h, const char* condition, const char* module, int line);
Song* CheckedSong(HSONG h, const char* condition, const char* module, int line);
#define KORV_ARTIST(h) ::korv::CheckedArtist((h), "XVerify(" #h ")", kModule, __LINE__)
#define KORV_ALBUM(h) ::korv::CheckedAlbum((h), "XVerify(" #h ")", kModule, __LINE__)
#define KORV_SONG(h) ::korv::CheckedSong((h), "XVerify(" #h ")", kModule, __LINE__)
// Null for 0 or an invalid handle (no check).
Artist* FindArtist(HARTIST h);
Album* FindAlbum(HALBUM h);
Song* FindSong(HSONG h);

// --- Record lifetime ---
// New records are zeroed and carry a fresh handle; they belong to no list yet.
Artist* NewArtist(const char* name);
// The same with the collation key of the (cut) name already made.
Artist* NewArtist(const char* name, SortKey key);
Album* NewAlbum(
    const char* title, const char* text1, const char* text2, int16_t media, int16_t choice1, int16_t choice2);
Song* NewSong(const char* title, int16_t time, Artist* artist, Album* album, int16_t track);
// Releases the record and invalidates its handle; unlinks nothing.
void FreeArtist(Artist* a);
void FreeAlbum(Album* a);
void FreeSong(Song* s);
// The tables' own memory, given back when no record is left (at unload).
void ReleaseArtistTable();
void ReleaseAlbumTable();
void ReleaseSongTable();
// Frees every record of the lists (songs, albums, artists) and empties them.
void FreeLists(Lists& lists);

// --- Accessors (texts are cut to their fields; setters keep the list index current) ---
void SetArtistName(Artist* a, const char* name); // 49 characters
void SetAlbumTitle(Album* a, const char* title); // 49 characters
void SetAlbumText1(Album* a, const char* text); // 25 characters
void SetAlbumText2(Album* a, const char* text); // 25 characters
void SetSongTitle(Song* s, const char* title); // 49 characters
int16_t SetSongUsedOnTape(Song* s, int flag); // stores and returns 1 for any non-zero flag
// Sequence numbers (0-based list positions) of records in the database lists.
int32_t ArtistSeq(Artist* a);
int32_t AlbumSeq(Album* a);
int32_t SongSeq(Song* s);

// --- Links ---
// Head of the artist's chain; checks "!XVerify(IGetSongNextSongByArtist(song))".
void LinkSongToArtist(Song* song);
void UnlinkSongFromArtist(Song* song);
// Links the songs of a load, in file order, into the chains of its artists (which have no
// songs yet) exactly as LinkSongToArtist would one by one; artistOf[i] is songs[i]'s index in
// artists. Two walks of
// the songs replace a visit to each song's artist and its previous song.
void LinkSongsToArtists(
    const std::vector<Song*>& songs, const std::vector<int16_t>& artistOf, const std::vector<Artist*>& artists);
// Before the first song of the album whose track is >= the song's track.
void LinkSongToAlbum(Song* song);
// Whether the album's chain holds a song with this track (the version 1 repair).
bool AlbumHasTrack(Album* album, int16_t track);

// --- Building (the exports and the merge go through these) ---
// Empties the database: frees all records (pending songs too), clears the field block and
// the changed flag; the sort-by-time flag stays.
void CleanUpDb();
// ADDARTIST: finds the artist by name without regard to case (storing the new spelling)
// or inserts a new one in order; sets the changed flag only when it creates one.
Artist* AddArtist(const char* name);
// ADDALBUM: inserts before the first album whose title is >= the new one; bracketed titles
// ("[...]") go to the end. Sets the changed flag.
Album* AddAlbum(
    const char* title, const char* text1, const char* text2, int16_t media, int16_t choice1, int16_t choice2);
// BEGINADDSONG / ADDSONG / FINISHADDSONG. AddSong links the song into its artist's and
// album's chains and the pending list; FinishAddSong merges the pending list into the song
// list and sets the changed flag.
void BeginAddSong();
Song* AddSong(const char* title, int16_t time, Artist* artist, Album* album, int16_t track);
void FinishAddSong();
// DELETEALBUM: the album, its songs and the artists left without songs; sets changed.
void DeleteAlbum(Album* album);
// After a load: frees every artist without songs.
void RemoveArtistsWithoutSongs();
// After a load: a file written under another collation is brought into this one's order
// (a stable sort of each list; bracketed album titles stay at the end). Lists already in
// order are left exactly as they are.
void SortListsByCollation();

// --- Appending in file order (the music-file reader) ---
// Create the record and append it at the end of its database list; its sequence number is
// its position. AppendNewSong links the song into the artist's chain (head) and the
// album's chain (by track) as well. None of them touches the changed flag. The lists are
// left unindexed (a record's text is then set without index work): IndexAppendedLists must
// follow before the lists are searched or changed in any other way.
Artist* AppendNewArtist(const char* name);
Album* AppendNewAlbum(
    const char* title, const char* text1, const char* text2, int16_t media, int16_t choice1, int16_t choice2);
Song* AppendNewSong(
    const char* title, int16_t time, Artist* artist, Album* album, int16_t usedOnTape, int16_t track);
// The same without the artist's chain, for LinkSongsToArtists.
Song* AppendNewSongOnAlbum(
    const char* title, int16_t time, Artist* artist, Album* album, int16_t usedOnTape, int16_t track);
void IndexAppendedLists();

// Counts as the int16 of the interface (saturated; the lists never hold more in practice).
int16_t Count16(int32_t n);

} // namespace korv
