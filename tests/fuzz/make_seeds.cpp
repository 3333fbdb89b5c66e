// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus of the fuzz target: valid music files of every version, built
// byte by byte, and one written by SAVEDB itself.
#include "korvlib.h"
#include "musicfile_fixture.h"

#include <cstdio>
#include <filesystem>
#include <string>

using namespace fixture;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir);
    auto put
        = [&dir](const std::string& name, const Bytes& bytes) { WriteFileBytes(dir + "/" + name, bytes); };

    const MusicFile small = RandomMusicFile(1, 3, 3, 8);
    const MusicFile medium = RandomMusicFile(2, 8, 10, 30);
    for (int version = 2; version <= 4; ++version) {
        put("v" + std::to_string(version) + "-small.mus", BuildV4(small, static_cast<uint8_t>(version)));
        put("v" + std::to_string(version) + "-medium.mus", BuildV4(medium, static_cast<uint8_t>(version)));
    }
    put("v4-empty.mus", BuildV4(MusicFile {}));
    MusicFile noSongs = small;
    noSongs.songs.clear();
    put("v4-albums-without-songs.mus", BuildV4(noSongs));
    put("v1-small.mus", BuildV1(small));
    put("v1-medium.mus", BuildV1(medium));
    MusicFile damaged = small;
    damaged.songs.push_back(damaged.songs.front()); // the same track twice: the repair
    put("v1-duplicate-track.mus", BuildV1(damaged));

    // And one the library writes itself.
    CLEANUPDB();
    BuildDatabase(medium);
    const std::string saved = dir + "/v4-saved.mus";
    SETFILENAME(saved.c_str());
    if (!SAVEDB()) {
        std::fprintf(stderr, "SAVEDB failed: %s\n", GETERRORTEXT());
        return 1;
    }
    CLEANUPDB();
    return 0;
}
