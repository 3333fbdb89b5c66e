// SPDX-License-Identifier: GPL-3.0-or-later
// A program that unloads the library without CLEANUPDB first must not be left holding the
// library's records: a fresh copy of the library is loaded, filled and unloaded, and the
// memory in use afterwards is what it was before.
#include "korvlib.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include <dlfcn.h>
#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator keeps its own count (not every compiler ships its header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

size_t BytesInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// The library's own file, copied so that loading it gives a second, separate instance.
std::string CopyOfTheLibrary()
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<void*>(&SAVEDB), &info) == 0 || !info.dli_fname)
        return {};
    const char* tmp = std::getenv("TMPDIR");
    const std::string copy = std::string(tmp && *tmp ? tmp : "/tmp") + "/korvlib-unload-" + std::to_string(getpid()) + ".so";
    std::filesystem::copy_file(info.dli_fname, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

template <class F> F Symbol(void* lib, const char* name)
{
    return reinterpret_cast<F>(dlsym(lib, name));
}

// Loads the copy, builds albums * songs songs through its exports and unloads it.
void FillAndUnload(const std::string& path, int albums, int songs)
{
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto addArtist = Symbol<HARTIST (*)(const char*)>(lib, "ADDARTIST");
    auto addAlbum = Symbol<HALBUM (*)(const char*, const char*, const char*, int16_t, int16_t, int16_t)>(lib, "ADDALBUM");
    auto begin = Symbol<void (*)()>(lib, "BEGINADDSONG");
    auto addSong = Symbol<HSONG (*)(const char*, int16_t, HARTIST, HALBUM, int16_t)>(lib, "ADDSONG");
    auto finish = Symbol<void (*)()>(lib, "FINISHADDSONG");
    auto songCount = Symbol<int16_t (*)()>(lib, "GETSONGCOUNT");
    ASSERT_TRUE(addArtist && addAlbum && begin && addSong && finish && songCount);
    for (int a = 0; a < albums; ++a) {
        const std::string title = "Album " + std::to_string(a);
        const HALBUM album = addAlbum(title.c_str(), "a label", "a note", 1, 0, 0);
        begin();
        const HARTIST artist = addArtist(("Artist " + std::to_string(a % 40)).c_str());
        for (int s = 0; s < songs; ++s)
            addSong(("Song " + std::to_string(a) + "/" + std::to_string(s)).c_str(), 200, artist, album,
                static_cast<int16_t>(s + 1));
        finish();
    }
    EXPECT_EQ(songCount(), albums * songs);
    ASSERT_EQ(dlclose(lib), 0) << dlerror();
    EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "the library stayed loaded";
}

TEST(Unload, TheRecordsGoWithTheLibrary)
{
    const std::string copy = CopyOfTheLibrary();
    ASSERT_FALSE(copy.empty());
    // Once first, so that what the C library keeps for good (locale data) is in the baseline.
    FillAndUnload(copy, 1, 1);
    const size_t before = BytesInUse();
    FillAndUnload(copy, 200, 15);
    const size_t after = BytesInUse();
    std::filesystem::remove(copy);
    // 3,000 songs, 200 albums and 40 artists hold far more than this.
    EXPECT_LT(after, before + 16 * 1024) << "before " << before << ", after " << after;
}

} // namespace
