// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the music database library with every export of its interface and
// trivial, scriptable bodies. The binding's tests use it to watch which calls are made,
// how large the handed arrays are, and what happens when exports are missing
// (built several times with OMIT_<name> defined).
#include "korvlib.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Answers the library's calls from one shared state, S, which the STUB_ functions set and read.
// Most calls that matter to a test add their name to a log, and those that fill a list write
// consecutive handles into it. Access outside an array or an unusable text buffer is counted as a
// violation instead of crashing. The macro gives each function its plain C name and makes it
// visible, so it can be found by name at run time.
#define STUB_API extern "C" __attribute__((visibility("default")))

// Callers hold only a pointer to it. The vector has the size that was asked for, at least one,
// which is what lets Store and BAGET notice an index outside it.
struct BigArray {
    std::vector<uint32_t> items;
};

namespace {

// The initial values are also what STUB_RESET returns to: file calls succeed and every count is
// zero.
struct TStubState {
    int16_t albums = 0, artists = 0, songs = 0;
    int16_t albumSongs = 0;   // songs stored by GETSONGSONALBUM
    int16_t artistSongs = 0;  // GETALBUMSBYARTIST(null) and GETSONGSBYARTIST
    int16_t artistAlbums = 0; // albums stored by GETALBUMSBYARTIST
    int16_t fileResult = 1;   // LOADDB, SAVEDB, MERGEDB, EXPORTTODBASE
    int16_t usedOnTape = 0;
    int16_t fieldItemIndex = 0;
    int allocs = 0, frees = 0, violations = 0;
    // Stays -1 until the first BIGARRAYALLOC, then holds the size as requested.
    int32_t lastAlloc = -1;
    std::string log;
    std::string error = "stub error";
    std::string fileName;
};

TStubState S;

// Each name is followed by a space, so the log reads as the list of calls in their order.
void Log(const char* name)
{
    S.log += name;
    S.log += ' ';
}

// A bad index or a null list only raises the violation count, and the value is dropped. With three
// items, index 2 is stored and index 3 is a violation.
void Store(BigArray* list, int32_t index, uint32_t value)
{
    if (!list || index < 0 || index >= static_cast<int32_t>(list->items.size()))
        ++S.violations;
    else
        list->items[static_cast<size_t>(index)] = value;
}

// Writes first, first+1 and so on. A list that is too small costs one violation for each handle
// that does not fit: five handles into three items give two. A count of zero touches nothing, not
// even a null list.
void Fill(BigArray* list, int16_t count, uint32_t first)
{
    for (int16_t i = 0; i < count; ++i)
        Store(list, i, first + static_cast<uint32_t>(i));
}

void Text(char* buf, int16_t bufSize, const char* prefix, uint32_t handle)
{
    if (!buf || bufSize <= 0) {
        ++S.violations;
        return;
    }
    // Gives texts such as "Artist 7". snprintf cuts what does not fit and still ends the text with
    // a zero, so a buffer of 5 gets "Arti".
    std::snprintf(buf, static_cast<size_t>(bufSize), "%s %u", prefix, handle);
}

} // namespace

// Leaves a mark when the library is loaded, so a test can tell whether its code ever ran.
__attribute__((constructor)) static void MarkLoaded()
{
    // Nothing is written unless the variable names a file. Opening it for appending gives one line
    // per load, so loads can be counted.
    if (const char* marker = std::getenv("KORV_STUB_MARKER"))
        if (FILE* f = std::fopen(marker, "a")) {
            std::fputs("loaded\n", f);
            std::fclose(f);
        }
}

// Test controls.
STUB_API void STUB_RESET() { S = TStubState(); }
STUB_API void STUB_SETCOUNTS(int16_t albums, int16_t artists, int16_t songs)
{
    S.albums = albums;
    S.artists = artists;
    S.songs = songs;
}
STUB_API void STUB_SETALBUMSONGS(int16_t n) { S.albumSongs = n; }
STUB_API void STUB_SETARTIST(int16_t songs, int16_t albums)
{
    S.artistSongs = songs;
    S.artistAlbums = albums;
}
STUB_API void STUB_SETFILERESULT(int16_t result, const char* error)
{
    S.fileResult = result;
    // A std::string must not be assigned a null pointer, so null becomes an empty text.
    S.error = error ? error : "";
}
STUB_API void STUB_SETFIELDITEMINDEX(int16_t value) { S.fieldItemIndex = value; }
// The pointer is good only until the log next changes or is reset, so the caller has to copy the
// text at once.
STUB_API const char* STUB_LOG() { return S.log.c_str(); }
STUB_API const char* STUB_FILENAME() { return S.fileName.c_str(); }
STUB_API int STUB_ALLOCS() { return S.allocs; }
STUB_API int STUB_FREES() { return S.frees; }
STUB_API int STUB_VIOLATIONS() { return S.violations; }
STUB_API int32_t STUB_LASTALLOC() { return S.lastAlloc; }

STUB_API int16_t WEP(int16_t) { return 1; }
STUB_API int16_t LIBMAIN(uint16_t, uint16_t, uint16_t, const char*) { return 1; }
STUB_API KBOOL DBINIT(void) { Log("DBINIT"); return 1; }
STUB_API KBOOL LOADDB(const char* fileName) { Log("LOADDB"); S.fileName = fileName; return S.fileResult; }
STUB_API KBOOL SAVEDB(void) { Log("SAVEDB"); return S.fileResult; }
STUB_API KBOOL MERGEDB(const char* fileName) { Log("MERGEDB"); S.fileName = fileName; return S.fileResult; }
STUB_API void CLEANUPDB(void) { Log("CLEANUPDB"); }
STUB_API KBOOL EXPORTTODBASE(const char* fileName) { Log("EXPORTTODBASE"); S.fileName = fileName; return S.fileResult; }
STUB_API const char* GETERRORTEXT(void) { return S.error.c_str(); }
STUB_API int16_t GETDBCHANGED(void) { return 0; }
STUB_API void SETFILENAME(const char* fileName) { Log("SETFILENAME"); S.fileName = fileName; }
STUB_API int16_t GETALBUMCOUNT(void) { Log("GETALBUMCOUNT"); return S.albums; }
STUB_API int16_t GETALLALBUMS(BigArray* list) { Log("GETALLALBUMS"); Fill(list, S.albums, 1); return S.albums; }
STUB_API int16_t GETARTISTCOUNT(void) { Log("GETARTISTCOUNT"); return S.artists; }
STUB_API int16_t GETALLARTISTS(BigArray* list) { Log("GETALLARTISTS"); Fill(list, S.artists, 1); return S.artists; }
// With a null list it answers artistSongs, otherwise it stores and answers artistAlbums. After
// STUB_SETARTIST(5, 2) the question with null gives 5 and the filling call gives 2, so a test can
// tell which of the two numbers the caller used.
STUB_API int16_t GETALBUMSBYARTIST(BigArray* list, HARTIST)
{
    Log("GETALBUMSBYARTIST");
    if (!list)
        return S.artistSongs;
    Fill(list, S.artistAlbums, 1);
    return S.artistAlbums;
}
// The flag is part of the logged name, so a test can see sorting switched on and off around other
// calls. Any value but zero counts as 1.
STUB_API int16_t SETSORTBYTIME(int16_t flag) { Log(flag ? "SETSORTBYTIME(1)" : "SETSORTBYTIME(0)"); return flag != 0; }
STUB_API int16_t GETSONGSBYARTIST(BigArray* list, HARTIST)
{
    Log("GETSONGSBYARTIST");
    Fill(list, S.artistSongs, 1);
    return S.artistSongs;
}
#ifndef OMIT_GETSONGCOUNT
// Left out of the library when OMIT_GETSONGCOUNT is defined, so looking it up fails. The other
// OMIT_ blocks work the same way.
STUB_API int16_t GETSONGCOUNT(void) { Log("GETSONGCOUNT"); return S.songs; }
#endif
STUB_API int16_t GETALLSONGS(BigArray* list) { Log("GETALLSONGS"); Fill(list, S.songs, 1); return S.songs; }
// Always one album with handle 77, while GETARTISTOFSONG gives 88, so a mix-up of the two shows in
// the result.
STUB_API int16_t GETALBUMOFSONG(BigArray* list, HSONG) { Log("GETALBUMOFSONG"); Store(list, 0, 77); return 1; }
STUB_API int16_t GETARTISTOFSONG(BigArray* list, HSONG) { Log("GETARTISTOFSONG"); Store(list, 0, 88); return 1; }
STUB_API int16_t GETSONGSONALBUM(BigArray* list, HALBUM)
{
    Log("GETSONGSONALBUM");
    Fill(list, S.albumSongs, 1);
    return S.albumSongs;
}
STUB_API void DELETEALBUM(HALBUM) { Log("DELETEALBUM"); }
STUB_API void RESEQUENCEALBUMS(void) { Log("RESEQUENCEALBUMS"); }
STUB_API void RESEQUENCEARTISTS(void) { Log("RESEQUENCEARTISTS"); }
STUB_API void RESEQUENCESONGS(void) { Log("RESEQUENCESONGS"); }
STUB_API int16_t GETUSERTEXTFIELDINFO(int16_t, char* buf, int16_t bufSize, int16_t* inUse)
{
    Text(buf, bufSize, "Text", 1);
    *inUse = 1;
    return 1;
}
STUB_API void SETUSERTEXTFIELDINFO(int16_t, const char* name, int16_t)
{
    Log("SETUSERTEXTFIELDINFO");
    // Shares fileName with the file calls, so STUB_FILENAME returns whichever text was handed over
    // last. The pointer must not be null.
    S.fileName = name;
}
STUB_API int16_t GETUSERCHOICEFIELDINFO(int16_t, char* buf, int16_t bufSize, int16_t* itemCount)
{
    Text(buf, bufSize, "Choice", 1);
    *itemCount = 3;
    return 3;
}
STUB_API void SETUSERCHOICEFIELDINFO(int16_t, const char* name, int16_t)
{
    Log("SETUSERCHOICEFIELDINFO");
    S.fileName = name;
}
STUB_API void GETUSERCHOICEFIELDITEM(int16_t, int16_t index, char* buf, int16_t bufSize)
{
    Text(buf, bufSize, "Item", static_cast<uint32_t>(index));
}
STUB_API void SETUSERCHOICEFIELDITEM(int16_t, int16_t, const char* text)
{
    Log("SETUSERCHOICEFIELDITEM");
    S.fileName = text;
}
STUB_API BigArray* BIGARRAYALLOC(int32_t itemCount)
{
    ++S.allocs;
    S.lastAlloc = itemCount;
    auto* a = new BigArray;
    // A request of zero or less still gets one item, all items starting at zero. Index 0 is
    // therefore valid even in an array asked for with size 0, while lastAlloc keeps the original
    // request.
    a->items.assign(static_cast<size_t>(itemCount > 0 ? itemCount : 1), 0);
    return a;
}
STUB_API void BIGARRAYFREE(BigArray* list)
{
    // Counts a null list as well, though deleting it does nothing. Equal counts of allocations and
    // frees show that the arrays were given back.
    ++S.frees;
    delete list;
}
#ifndef OMIT_BAGET
// Applies the same bounds as Store. A bad read gives 0, which a caller cannot tell from an item
// never written, so the violation count is the real sign.
STUB_API uint32_t BAGET(BigArray* list, int32_t index)
{
    if (!list || index < 0 || index >= static_cast<int32_t>(list->items.size())) {
        ++S.violations;
        return 0;
    }
    return list->items[static_cast<size_t>(index)];
}
#endif

// Exports the record classes look up.
STUB_API int16_t GETALBUMFIELDCOUNT(void) { return 3; }
STUB_API void GETALBUMFIELDINFO(int16_t, char* buf, int16_t bufSize, int16_t* isChoice)
{
    Text(buf, bufSize, "Field", 0);
    *isChoice = 0;
}
STUB_API void GETALBUMCHOICEFIELDITEM(int16_t, int16_t, char* buf, int16_t bufSize) { Text(buf, bufSize, "Item", 0); }
STUB_API int16_t GETALBUMFIELDITEMINDEX(HALBUM, int16_t) { return S.fieldItemIndex; }
STUB_API void GETALBUMFIELDTEXT(HALBUM album, int16_t, char* buf, int16_t bufSize) { Text(buf, bufSize, "Field", album); }
STUB_API void GETARTISTNAME(HARTIST artist, char* buf, int16_t bufSize) { Text(buf, bufSize, "Artist", artist); }
STUB_API void GETALBUMTITLE(HALBUM album, char* buf, int16_t bufSize) { Text(buf, bufSize, "Album", album); }
STUB_API void GETSONGTITLE(HSONG song, char* buf, int16_t bufSize) { Text(buf, bufSize, "Song", song); }
#ifndef OMIT_GETSONGTIME
// Ten times the handle, so song 7 lasts 70 and each time can be traced to its song. Handles above
// 3276 no longer fit into 16 bits.
STUB_API int16_t GETSONGTIME(HSONG song) { return static_cast<int16_t>(song * 10); }
#endif
STUB_API int16_t GETSONGUSEDONTAPE(HSONG) { return S.usedOnTape; }
// One flag serves all songs: what is set for one is read back for every other.
STUB_API int16_t SETSONGUSEDONTAPE(HSONG, int16_t flag)
{
    Log("SETSONGUSEDONTAPE");
    S.usedOnTape = flag != 0;
    return S.usedOnTape;
}
#ifndef OMIT_ADDARTIST
// An empty name gives 0, the failing case, and any other name gives handle 500. The first
// character is read without a check, so name must not be null.
STUB_API HARTIST ADDARTIST(const char* name) { Log("ADDARTIST"); return *name ? 500 : 0; }
#endif
STUB_API HALBUM ADDALBUM(const char* title, const char*, const char*, int16_t, int16_t, int16_t)
{
    Log("ADDALBUM");
    return *title ? 600 : 0;
}
STUB_API void BEGINADDSONG(void) { Log("BEGINADDSONG"); }
// Succeeds whatever the title and the handles are. The log shows whether it was called between
// BEGINADDSONG and FINISHADDSONG, as the order is not enforced here.
STUB_API HSONG ADDSONG(const char*, int16_t, HARTIST, HALBUM, int16_t) { Log("ADDSONG"); return 700; }
STUB_API void FINISHADDSONG(void) { Log("FINISHADDSONG"); }
