// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to LOADDB and MERGEDB. Besides the sanitizers it checks that
// - a refused file leaves an empty database (LOADDB) or the open one untouched (MERGEDB);
// - the lists and counts of whatever was loaded agree;
// - a loaded database that SAVEDB accepts loads back exactly as it was.
#include "fuzztmp.h"
#include "korvlib.h"
#include "musicfile_fixture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::string gDir;
// The folder the fuzzer was started in: it reads and writes its corpus and artifacts there
// by the names it was given, so every input ends back in it.
int gStartFolder = -1;

std::string PathOf(const char* name)
{
    return gDir + "/" + name;
}

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "check failed: %s\n", what);
        if (gStartFolder >= 0)
            (void)fchdir(gStartFolder);
        fuzztmp::Remove();
        std::abort();
    }
}

void CheckConsistent()
{
    const fixture::Snapshot s = fixture::TakeSnapshot();
    Check(static_cast<int>(s.artists.size()) == s.counts[0], "artist count");
    Check(static_cast<int>(s.albums.size()) == s.counts[1], "album count");
    Check(static_cast<int>(s.songs.size()) == s.counts[2], "song count");
    size_t onAlbums = 0;
    for (const auto& a : s.albums)
        onAlbums += a.songs.size();
    Check(onAlbums == s.songs.size(), "songs on albums");
    int16_t count = 0;
    char name[32];
    for (int16_t which = 1; which <= 2; ++which) {
        GETUSERCHOICEFIELDINFO(which, name, sizeof name, &count);
        Check(count >= 0 && count <= 10, "choice item count");
    }
}

void BuildOpenDatabase()
{
    SETUSERCHOICEFIELDITEM(1, 0, "one");
    SETUSERCHOICEFIELDINFO(1, "Pick", 1);
    const HALBUM a = ADDALBUM("Open", "t", nullptr, 1, 1, 0);
    const HALBUM b = ADDALBUM("[Various]", nullptr, nullptr, 2, 0, 0);
    BEGINADDSONG();
    ADDSONG("x", 10, ADDARTIST("Me"), a, 1);
    ADDSONG("y", 20, ADDARTIST("You"), a, 2);
    ADDSONG("z", 30, ADDARTIST("me"), b, 1);
    FINISHADDSONG();
    RESEQUENCESONGS();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Removed again when the process ends: one folder per run would pile up.
    gDir = fuzztmp::Make("korvfuzz");
    gStartFolder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Check(gStartFolder >= 0, "open the current folder");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = PathOf("input.mus"), copy = PathOf("copy.mus");
    const fixture::Bytes bytes(data, data + size);
    // "muserror.txt" of a version 1 repair goes to the current folder.
    Check(chdir(gDir.c_str()) == 0, "chdir");

    // LOADDB into an empty database.
    CLEANUPDB();
    fixture::WriteFileBytes(input, bytes);
    const int loaded = LOADDB(input.c_str());
    CheckConsistent();
    if (!loaded) {
        Check(GETARTISTCOUNT() == 0 && GETALBUMCOUNT() == 0 && GETSONGCOUNT() == 0,
            "refused load left records");
    } else {
        const fixture::Snapshot first = fixture::TakeSnapshot();
        SETFILENAME(copy.c_str());
        const int saved = SAVEDB();
        // What a version 2-4 file held always fits a file again (a version 1 file has no
        // limit of 65,535 texts, so it may not).
        if (data[0] != 1)
            Check(saved == 1, "loaded database cannot be saved");
        if (saved) {
            CLEANUPDB();
            Check(LOADDB(copy.c_str()) == 1, "saved file does not load");
            const bool empty = first.counts[0] == 0 || first.counts[1] == 0 || first.counts[2] == 0;
            const fixture::Snapshot second = fixture::TakeSnapshot();
            if (empty)
                Check(second.counts[0] == 0 && second.counts[1] == 0 && second.counts[2] == 0,
                    "empty file loaded records");
            else
                Check(second == first, "round trip changed the database");
        }
    }

    // MERGEDB into a small open database (a repair may have rewritten the input).
    CLEANUPDB();
    BuildOpenDatabase();
    const fixture::Snapshot before = fixture::TakeSnapshot();
    fixture::WriteFileBytes(input, bytes);
    SETFILENAME(copy.c_str());
    if (MERGEDB(input.c_str())) {
        Check(GETDBCHANGED() == 1, "merge left the database unchanged");
        RESEQUENCESONGS();
        CheckConsistent();
    } else {
        Check(GETDBCHANGED() == 1, "failed merge lost the changed flag");
        Check(fixture::TakeSnapshot() == before, "failed merge changed the open database");
    }
    CLEANUPDB();
    unlink(PathOf("muserror.txt").c_str());
    Check(fchdir(gStartFolder) == 0, "back to the start folder");
    return 0;
}
