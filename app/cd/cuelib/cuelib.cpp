// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuelib.h"

// Types and constants only: no function of libcue is linked.
#include <libcue.h>

#include <dlfcn.h>

#include <memory>
#include <mutex>

namespace {

// Pointers to the libcue functions that Parse and Text call. The signatures repeat libcue.h by
// hand and dlsym checks none of them, so a wrong one would still compile. Loaded is true only when
// all twelve were found; with it false some pointers may be null, so it has to be tested before
// any call.
struct TCueApi {
    Cd* (*ParseString)(const char*) = nullptr;
    void (*Delete)(Cd*) = nullptr;
    int (*TrackCount)(const Cd*) = nullptr;
    Track* (*GetTrack)(const Cd*, int) = nullptr;
    Cdtext* (*DiscText)(const Cd*) = nullptr;
    Cdtext* (*TrackText)(const Track*) = nullptr;
    const char* (*TextGet)(enum Pti, const Cdtext*) = nullptr;
    const char* (*FileName)(const Track*) = nullptr;
    long (*Index)(const Track*, int) = nullptr;
    long (*ZeroPre)(const Track*) = nullptr;
    long (*ZeroPost)(const Track*) = nullptr;
    enum TrackMode (*Mode)(const Track*) = nullptr;
    bool Loaded = false;
};

template <typename T>
bool Resolve(void* handle, const char* name, T& fn)
{
    // T is deduced from the member that receives the pointer, so the cast always agrees with that
    // member's declared type.
    fn = reinterpret_cast<T>(dlsym(handle, name));
    return fn != nullptr;
}

const TCueApi& Api()
{
    // A function-local static is set up once, even when several threads arrive together. A failed
    // load is kept as well: later calls see Loaded false and do not try dlopen again.
    static const TCueApi api = [] {
        TCueApi a;
        // RTLD_LOCAL: libcue's names stay out of the program's symbol table, and dlsym on
        // this handle searches libcue (and what it needs) alone.
        void* handle = dlopen(KORV_LIBCUE_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return a;
        // The chain stops at the first name that is not found and leaves the pointers after it
        // null.
        a.Loaded = Resolve(handle, "cue_parse_string", a.ParseString) && Resolve(handle, "cd_delete", a.Delete)
            && Resolve(handle, "cd_get_ntrack", a.TrackCount) && Resolve(handle, "cd_get_track", a.GetTrack)
            && Resolve(handle, "cd_get_cdtext", a.DiscText) && Resolve(handle, "track_get_cdtext", a.TrackText)
            && Resolve(handle, "cdtext_get", a.TextGet) && Resolve(handle, "track_get_filename", a.FileName)
            && Resolve(handle, "track_get_index", a.Index) && Resolve(handle, "track_get_zero_pre", a.ZeroPre)
            && Resolve(handle, "track_get_zero_post", a.ZeroPost) && Resolve(handle, "track_get_mode", a.Mode);
        // The handle stays open for the life of the program: the functions live in it.
        return a;
    }();
    return api;
}

// libcue's parser keeps its state in globals: one sheet at a time, whatever thread asks.
std::mutex& ParseLock()
{
    static std::mutex lock;
    return lock;
}

// Copies the text, because libcue's own string must not be used after Parse deletes the sheet. No
// CD-Text and no such entry both give an empty string.
std::string Text(const TCueApi& api, enum Pti pti, const Cdtext* text)
{
    const char* s = text ? api.TextGet(pti, text) : nullptr;
    return s ? std::string(s) : std::string();
}

int BlockBytesOf(enum TrackMode mode)
{
    // TCueSheet::Measure divides a raw file's size by this to count its sectors. Audio and the
    // modes not listed take the full 2352 bytes.
    switch (mode) {
    case MODE_MODE1:
    case MODE_MODE2_FORM1: return 2048;
    case MODE_MODE2: return 2336;
    case MODE_MODE2_FORM2: return 2324;
    case MODE_MODE2_FORM_MIX: return 2332;
    default: return 2352;
    }
}

struct TCdDeleter {
    void (*Delete)(Cd*);
    void operator()(Cd* cd) const { Delete(cd); }
};

} // namespace

bool TCueLib::Available()
{
    return Api().Loaded;
}

bool TCueLib::Parse(const std::string& sheet, TCueLibDisc& disc)
{
    disc = {};
    const TCueApi& api = Api();
    if (!api.Loaded)
        return false;
    // Taken before cd is created, so that cd is destroyed first and Delete still runs under the
    // lock.
    std::lock_guard<std::mutex> guard(ParseLock());
    const std::unique_ptr<Cd, TCdDeleter> cd(api.ParseString(sheet.c_str()), TCdDeleter{api.Delete});
    if (!cd)
        return false;
    disc.Title = Text(api, PTI_TITLE, api.DiscText(cd.get()));
    disc.Performer = Text(api, PTI_PERFORMER, api.DiscText(cd.get()));
    const int n = api.TrackCount(cd.get());
    // libcue numbers tracks from 1.
    for (int i = 1; i <= n; ++i) {
        const Track* t = api.GetTrack(cd.get(), i);
        if (!t) {
            disc = {};
            return false;
        }
        TCueLibTrack track;
        if (const char* name = api.FileName(t))
            track.File = name;
        const enum TrackMode mode = api.Mode(t);
        track.Audio = mode == MODE_AUDIO;
        track.BlockBytes = BlockBytesOf(mode);
        track.Index0 = api.Index(t, 0);
        track.Index1 = api.Index(t, 1);
        track.Pregap = api.ZeroPre(t);
        track.Postgap = api.ZeroPost(t);
        track.Title = Text(api, PTI_TITLE, api.TrackText(t));
        track.Performer = Text(api, PTI_PERFORMER, api.TrackText(t));
        disc.Tracks.push_back(std::move(track));
    }
    return true;
}
