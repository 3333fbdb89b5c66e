// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The library's functions as the binding calls them. Only app/binding sees these names.
#include "korvlib.h"

// Holds the library's functions as typed pointers that start out null and are filled by name at
// run time. Each type is taken with decltype from the declaration in korvlib.h, so a changed
// signature there shows up as a compile error at the calls, while naming a function in decltype
// does not call it or need it at link time. The direct members are filled together when the table
// is set up; the nested groups stay null until their class is first used, so nothing may call
// through them earlier.
struct TKorvlibEntries {
    // Resolved at creation, in this order.
    decltype(&DBINIT) DbInit = nullptr;
    decltype(&LOADDB) LoadDb = nullptr;
    decltype(&SAVEDB) SaveDb = nullptr;
    decltype(&MERGEDB) MergeDb = nullptr;
    decltype(&CLEANUPDB) CleanupDb = nullptr;
    decltype(&EXPORTTODBASE) ExportToDBase = nullptr;
    decltype(&GETERRORTEXT) GetErrorText = nullptr;
    decltype(&GETDBCHANGED) GetDbChanged = nullptr;
    decltype(&SETFILENAME) SetFileName = nullptr;
    decltype(&GETALBUMCOUNT) GetAlbumCount = nullptr;
    decltype(&GETALLALBUMS) GetAllAlbums = nullptr;
    decltype(&GETARTISTCOUNT) GetArtistCount = nullptr;
    decltype(&GETALLARTISTS) GetAllArtists = nullptr;
    decltype(&GETALBUMSBYARTIST) GetAlbumsByArtist = nullptr;
    decltype(&SETSORTBYTIME) SetSortByTime = nullptr;
    decltype(&GETSONGSBYARTIST) GetSongsByArtist = nullptr;
    decltype(&GETSONGCOUNT) GetSongCount = nullptr;
    decltype(&GETALLSONGS) GetAllSongs = nullptr;
    decltype(&GETALBUMOFSONG) GetAlbumOfSong = nullptr;
    decltype(&GETARTISTOFSONG) GetArtistOfSong = nullptr;
    decltype(&GETSONGSONALBUM) GetSongsOnAlbum = nullptr;
    decltype(&DELETEALBUM) DeleteAlbum = nullptr;
    decltype(&RESEQUENCEALBUMS) ResequenceAlbums = nullptr;
    decltype(&RESEQUENCEARTISTS) ResequenceArtists = nullptr;
    decltype(&RESEQUENCESONGS) ResequenceSongs = nullptr;
    decltype(&GETUSERTEXTFIELDINFO) GetUserTextFieldInfo = nullptr;
    decltype(&SETUSERTEXTFIELDINFO) SetUserTextFieldInfo = nullptr;
    decltype(&GETUSERCHOICEFIELDINFO) GetUserChoiceFieldInfo = nullptr;
    decltype(&SETUSERCHOICEFIELDINFO) SetUserChoiceFieldInfo = nullptr;
    decltype(&GETUSERCHOICEFIELDITEM) GetUserChoiceFieldItem = nullptr;
    decltype(&SETUSERCHOICEFIELDITEM) SetUserChoiceFieldItem = nullptr;
    decltype(&BIGARRAYALLOC) BigArrayAlloc = nullptr;
    decltype(&BIGARRAYFREE) BigArrayFree = nullptr;
    decltype(&BAGET) BaGet = nullptr;

    // Looked up when the first object of the class is made.
    struct {
        decltype(&GETALBUMTITLE) GetAlbumTitle = nullptr;
        decltype(&GETALBUMFIELDTEXT) GetAlbumFieldText = nullptr;
        decltype(&GETALBUMFIELDITEMINDEX) GetAlbumFieldItemIndex = nullptr;
        decltype(&ADDALBUM) AddAlbum = nullptr;
        decltype(&BEGINADDSONG) BeginAddSong = nullptr;
        decltype(&ADDSONG) AddSong = nullptr;
        decltype(&FINISHADDSONG) FinishAddSong = nullptr;
    } Album;
    // The struct type has no name; the song lookup gets at it with
    // decltype(TKorvlibEntries::Song), fills a separate copy and assigns that in one step.
    struct {
        // Also the sign that the group is filled: the song lookup does nothing once this is
        // non-null, so it must never be set without the three below.
        decltype(&GETSONGTITLE) GetSongTitle = nullptr;
        decltype(&GETSONGTIME) GetSongTime = nullptr;
        // A nonzero result means that the song is marked.
        decltype(&GETSONGUSEDONTAPE) GetSongUsedOnTape = nullptr;
        // Takes 1 to set the mark and 0 to clear it.
        decltype(&SETSONGUSEDONTAPE) SetSongUsedOnTape = nullptr;
    } Song;
    struct {
        decltype(&GETARTISTNAME) GetArtistName = nullptr;
        decltype(&ADDARTIST) AddArtist = nullptr;
    } Artist;
};
