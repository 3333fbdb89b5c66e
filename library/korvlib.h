// SPDX-License-Identifier: GPL-3.0-or-later
// KORVLIB: the music database library's C interface.
//
// Texts crossing this interface are NUL-terminated Windows-1252 bytes. Input texts
// stay the caller's (the library copies them); output texts go into caller-owned
// buffers of bufSize bytes and are cut to bufSize - 1 characters. Functions that can
// fail for a user-visible reason return 0 and leave a message for GETERRORTEXT.
// A broken caller contract (0 handle, small buffer, bad index) ends the process with
// "Assertion failed: ..." on standard error. No C++ exception crosses this interface.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(KORVLIB_BUILD)
#define KORVLIB_API __attribute__((visibility("default")))
#else
#define KORVLIB_API
#endif

typedef uint32_t HARTIST; // 0 means none
typedef uint32_t HALBUM; // 0 means none
typedef uint32_t HSONG; // 0 means none
typedef int16_t KBOOL; // 1 success, 0 failure
typedef struct BigArray BigArray;

// Library exit; does nothing. Returns 1.
KORVLIB_API int16_t WEP(int16_t exitKind);
// Writes every song as a dBase III table. 0 on failure (message set).
KORVLIB_API KBOOL EXPORTTODBASE(const char* fileName);
// Library entry; does nothing. Returns 1.
KORVLIB_API int16_t LIBMAIN(uint16_t instance, uint16_t dataSeg, uint16_t heapSize, const char* cmdLine);
// The last reported error; owned by the library, valid until the next error. Never null.
KORVLIB_API const char* GETERRORTEXT(void);
// Stores the current file name (cut to 254 characters) and sets the changed flag.
KORVLIB_API void SETFILENAME(const char* fileName);
// Chooses title (0) or time (non-zero) order for GETALLSONGS. Returns the stored 0/1.
KORVLIB_API int16_t SETSORTBYTIME(int16_t flag);
// Number of albums, artists and songs in the lists (songs of an unfinished batch not counted).
KORVLIB_API int16_t GETALBUMCOUNT(void);
KORVLIB_API int16_t GETARTISTCOUNT(void);
KORVLIB_API int16_t GETSONGCOUNT(void);
// Number of album fields in use: 3 to 7.
KORVLIB_API int16_t GETALBUMFIELDCOUNT(void);
// Label of an album field; *isChoice is written only for a field in use. bufSize >= 21.
KORVLIB_API void GETALBUMFIELDINFO(int16_t fieldIndex, char* buf, int16_t bufSize, int16_t* isChoice);
// Name and in-use flag of user text field 1 or 2. Returns inUse. bufSize >= 21.
KORVLIB_API int16_t GETUSERTEXTFIELDINFO(int16_t which, char* buf, int16_t bufSize, int16_t* inUse);
// Sets name (cut to 20 characters) and in-use value, cleans up the definitions and albums, sets changed.
KORVLIB_API void SETUSERTEXTFIELDINFO(int16_t which, const char* name, int16_t inUse);
// Name and item count of user choice field 1 or 2. Returns itemCount. bufSize >= 21.
KORVLIB_API int16_t GETUSERCHOICEFIELDINFO(int16_t which, char* buf, int16_t bufSize, int16_t* itemCount);
// Sets name (cut to 20) and item count (taken as 0-10), cleans up the definitions and albums, sets changed.
KORVLIB_API void SETUSERCHOICEFIELDINFO(int16_t which, const char* name, int16_t itemCount);
// Text of choice item index (0-9) of user choice field 1 or 2. bufSize >= 15.
KORVLIB_API void GETUSERCHOICEFIELDITEM(int16_t which, int16_t index, char* buf, int16_t bufSize);
// Sets one choice item (index 0-9), cut to 14 characters; sets changed, no clean-up.
KORVLIB_API void SETUSERCHOICEFIELDITEM(int16_t which, int16_t index, const char* text);
// Item text of the choice field at fieldIndex; empty when there is none. bufSize >= 15.
KORVLIB_API void GETALBUMCHOICEFIELDITEM(int16_t fieldIndex, int16_t itemIndex, char* buf, int16_t bufSize);
// The album's stored value of a choice field (item index + 1, 0 = none); 0 for other fields.
KORVLIB_API int16_t GETALBUMFIELDITEMINDEX(HALBUM album, int16_t fieldIndex);
// The album's value of one field; choice fields as an int16 in buf[0..1]. bufSize >= 50.
KORVLIB_API void GETALBUMFIELDTEXT(HALBUM album, int16_t fieldIndex, char* buf, int16_t bufSize);
// Artist name; empty for artist 0.
KORVLIB_API void GETARTISTNAME(HARTIST artist, char* buf, int16_t bufSize);
// Album title, song title. The handle must be a live record of that kind.
KORVLIB_API void GETALBUMTITLE(HALBUM album, char* buf, int16_t bufSize);
KORVLIB_API void GETSONGTITLE(HSONG song, char* buf, int16_t bufSize);
// The changed flag, 0 or 1.
KORVLIB_API int16_t GETDBCHANGED(void);
// List queries: store handles at elements 0, 1, ... of a caller's list (which must be large
// enough: the counts above give the sizes) and return how many were stored.
// GETALLALBUMS / GETALLARTISTS: list order (by title / name, case-insensitive).
KORVLIB_API int16_t GETALLALBUMS(BigArray* list);
// The album's songs in track order; 0 (nothing stored) for album 0.
KORVLIB_API int16_t GETSONGSONALBUM(BigArray* list, HALBUM album);
KORVLIB_API int16_t GETALLARTISTS(BigArray* list);
// The albums holding songs of the artist, once each, in album order. With list null, stores
// nothing and returns the artist's song count (room enough). The artist must have songs.
KORVLIB_API int16_t GETALBUMSBYARTIST(BigArray* list, HARTIST artist);
// The artist's songs in song (title) order. The artist must have songs.
KORVLIB_API int16_t GETSONGSBYARTIST(BigArray* list, HARTIST artist);
// Title order, or time order (equal times by title) after SETSORTBYTIME(1); then the list must
// have exactly GETSONGCOUNT items. When memory is short for the time sort, the list stays in
// title order and the error text is set; the count is returned either way.
KORVLIB_API int16_t GETALLSONGS(BigArray* list);
// Element 0 := the song's artist / album; return 1.
KORVLIB_API int16_t GETARTISTOFSONG(BigArray* list, HSONG song);
KORVLIB_API int16_t GETALBUMOFSONG(BigArray* list, HSONG song);
// Playing time in seconds (0 = none); used-on-tape mark 0/1.
KORVLIB_API int16_t GETSONGTIME(HSONG song);
KORVLIB_API int16_t GETSONGUSEDONTAPE(HSONG song);
// Sets the used-on-tape mark (1 for any non-zero flag) and the changed flag. Returns the stored 0/1.
KORVLIB_API int16_t SETSONGUSEDONTAPE(HSONG song, int16_t flag);
// Writes the database to the current file; 1 without writing while unchanged. A database that
// a music file cannot hold (more than 15,000 of a kind, 65,535 texts) is refused.
KORVLIB_API KBOOL SAVEDB(void);
// Loads another music file and adds this database's albums and songs to it; keeps this
// database's field definitions and current file. Not while a song batch is pending.
KORVLIB_API KBOOL MERGEDB(const char* fileName);
// Empties the database (records and field definitions); 0 while it has unsaved changes.
KORVLIB_API KBOOL DBINIT(void);
// Loads a music file in place of the database; 0 while it has unsaved changes. A file that
// cannot be opened, is empty or is of a newer version leaves the database as it was; one refused
// after that leaves it empty (only a too big file's field definitions stay).
KORVLIB_API KBOOL LOADDB(const char* fileName);
// Frees all records and field definitions and clears the changed flag (the sort flag stays).
// Every handle becomes invalid.
KORVLIB_API void CLEANUPDB(void);
// Renumber a list by position (numbers are kept current; these check list and count agree).
KORVLIB_API void RESEQUENCEARTISTS(void);
KORVLIB_API void RESEQUENCEALBUMS(void);
KORVLIB_API void RESEQUENCESONGS(void);
// Finds the artist by name without regard to case (storing the new spelling) or creates it in
// name order; the name is cut to 49 characters. Sets changed only when it creates one.
KORVLIB_API HARTIST ADDARTIST(const char* name);
// Creates an album in title order ("[...]" titles at the end); title cut to 49, text1 and
// text2 (null = empty) to 25 characters. Sets changed.
KORVLIB_API HALBUM ADDALBUM(
    const char* title, const char* text1, const char* text2, int16_t media, int16_t choice1, int16_t choice2);
// A batch: BEGINADDSONG (no batch may be pending), ADDSONG per song (title cut to 49; the track
// must be new on the album), FINISHADDSONG (merges the songs into the song list, sets changed).
KORVLIB_API void BEGINADDSONG(void);
KORVLIB_API HSONG ADDSONG(const char* title, int16_t time, HARTIST artist, HALBUM album, int16_t track);
KORVLIB_API void FINISHADDSONG(void);
// Deletes the album, its songs and the artists left without songs.
KORVLIB_API void DELETEALBUM(HALBUM album);
// A zeroed array of itemCount (0 taken as 1) 32-bit items; null when memory is short or the
// count is negative or above 32767 * 1024.
// The caller frees it with BIGARRAYFREE.
KORVLIB_API BigArray* BIGARRAYALLOC(int32_t itemCount);
// Frees a list of BIGARRAYALLOC (null allowed).
KORVLIB_API void BIGARRAYFREE(BigArray* list);
// Element index (0 <= index < the allocated count, else a contract violation).
KORVLIB_API uint32_t BAGET(BigArray* list, int32_t index);

#ifdef __cplusplus
}
#endif
