// SPDX-License-Identifier: GPL-3.0-or-later
// Loading, saving, merging and exporting a full database, each beside a baseline of the
// work no implementation can skip, measured in the same run and the same locale:
// - collated read: read the file's bytes and transform each of its texts once (loads);
// - durable write: write the same number of bytes and flush them to disk (save, export);
// - loading the two inputs one after the other (merge; the combined file cannot be saved).
// The plain file copy (read, write, fsync) is printed beside them for information. One
// album of n songs is loaded and deleted at three sizes to show n log n growth. Everything
// runs once under C.UTF-8 and once under en_US.UTF-8.
//
// A music file holds at most 65,535 texts, so the fullest file with 15,000 albums and 15,000
// songs has 5,535 artists; the export has no such limit and writes 15,000 of each. The merge
// joins two files of 7,500 artists, albums and songs; the same at half the size shows that
// its time grows with the records, not with their square.
#include "benchratio.h"
#include "korvlib.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string Folder()
{
    static const std::string dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/korvbench-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data()))
            std::abort();
        return std::string(buf.data());
    }();
    return dir;
}

std::string PathOf(const std::string& name)
{
    return Folder() + "/" + name;
}

// Builds a database of the given size: every song on an album and by an artist of its own
// while there are enough of them.
// A text of exactly 49 characters (the longest a name or title holds) when `full`.
std::string Sized(std::string text, bool full, size_t size = 49)
{
    if (full)
        text.resize(size, 'x');
    return text;
}

void Build(int artists, int albums, int songs, const std::string& tag, bool full = false)
{
    CLEANUPDB();
    if (full) {
        SETUSERTEXTFIELDINFO(1, "Label", 1);
        SETUSERTEXTFIELDINFO(2, "Notes", 1);
    }
    std::vector<HALBUM> albumHandles;
    std::vector<HARTIST> artistHandles;
    BEGINADDSONG();
    for (int i = 0; i < artists; ++i)
        artistHandles.push_back(
            ADDARTIST(Sized("Artist " + tag + " " + std::to_string(i * 7919 % 100003) + " ", full).c_str()));
    for (int i = 0; i < albums; ++i)
        albumHandles.push_back(ADDALBUM(Sized("Album " + tag + " " + std::to_string(i * 104729 % 1000003) + " ", full).c_str(),
            Sized("Label", full, 25).c_str(), Sized("", full, 25).c_str(), static_cast<int16_t>(1 + i % 6), 0, 0));
    for (int i = 0; i < songs; ++i)
        ADDSONG(Sized("Song title " + tag + " " + std::to_string(i * 15485863LL % 10000019) + " ", full).c_str(),
            static_cast<int16_t>(60 + i % 600), artistHandles[static_cast<size_t>(i % artists)],
            albumHandles[static_cast<size_t>(i % albums)], static_cast<int16_t>(1 + i / albums));
    FINISHADDSONG();
    RESEQUENCESONGS();
}

void Save(const std::string& path)
{
    SETFILENAME(path.c_str());
    if (!SAVEDB()) {
        std::fprintf(stderr, "SAVEDB: %s\n", GETERRORTEXT());
        std::abort();
    }
}

const std::string& FullFile()
{
    static const std::string path = [] {
        Build(5535, 15000, 15000, "f");
        Save(PathOf("full.mus"));
        CLEANUPDB();
        return PathOf("full.mus");
    }();
    return path;
}

// The same with every text at its full length (album texts 1 and 2 in use, so they are
// written at 25 characters too).
const std::string& LongFile()
{
    static const std::string path = [] {
        Build(5535, 15000, 15000, "l", true);
        Save(PathOf("long.mus"));
        CLEANUPDB();
        return PathOf("long.mus");
    }();
    return path;
}

// One album of `songs` songs in random track order, by 20 artists.
const std::string& BigAlbumFile(int songs)
{
    static std::map<int, std::string> files;
    auto it = files.find(songs);
    if (it == files.end()) {
        CLEANUPDB();
        const HALBUM album = ADDALBUM("Everything", nullptr, nullptr, 1, 0, 0);
        BEGINADDSONG();
        std::vector<HARTIST> artists;
        for (int i = 0; i < 20; ++i)
            artists.push_back(ADDARTIST(("Artist " + std::to_string(i)).c_str()));
        for (int i = 0; i < songs; ++i)
            ADDSONG(("Song " + std::to_string(i * 7919 % 100003)).c_str(), 100, artists[static_cast<size_t>(i % 20)],
                album, static_cast<int16_t>(1 + (i * 15485863LL) % 32000));
        FINISHADDSONG();
        const std::string path = PathOf("album-" + std::to_string(songs) + ".mus");
        Save(path);
        CLEANUPDB();
        it = files.emplace(songs, path).first;
    }
    return it->second;
}

const std::string& MergeFile(int records, char which)
{
    static std::map<std::string, std::string> files;
    const std::string key = std::to_string(records) + which;
    auto it = files.find(key);
    if (it == files.end()) {
        Build(records, records, records, std::string(1, which));
        Save(PathOf("merge-" + key + ".mus"));
        CLEANUPDB();
        it = files.emplace(key, PathOf("merge-" + key + ".mus")).first;
    }
    return it->second;
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// The baseline: the same bytes read, written to a new file and flushed to disk.
void CopyFile(const std::string& from, const std::string& to)
{
    const int in = open(from.c_str(), O_RDONLY);
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0)
        std::abort();
    std::vector<char> buf(1 << 16);
    for (;;) {
        const ssize_t n = read(in, buf.data(), buf.size());
        if (n <= 0)
            break;
        if (write(out, buf.data(), static_cast<size_t>(n)) != n)
            std::abort();
    }
    fsync(out);
    close(in);
    close(out);
}

// Read the file's bytes and transform each text of its string table once.
void CollatedRead(benchmark::State& state, const std::string& from)
{
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        std::FILE* f = std::fopen(from.c_str(), "rb");
        if (!f)
            std::abort();
        std::vector<char> bytes;
        char buf[1 << 16];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
            bytes.insert(bytes.end(), buf, buf + n);
        std::fclose(f);
        const size_t size = bytes.size();
        const size_t count = static_cast<unsigned char>(bytes[size - 2]) | (static_cast<unsigned char>(bytes[size - 1]) << 8);
        size_t total = 0;
        for (size_t i = 0; i < count; ++i)
            total += static_cast<unsigned char>(bytes[size - 2 - count + i]);
        const char* p = bytes.data() + size - 2 - count - total;
        std::vector<std::wstring> keys;
        keys.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            const size_t len = static_cast<unsigned char>(bytes[size - 2 - count + i]);
            keys.push_back(CollatedKey(p, len - 1));
            p += len;
        }
        benchmark::DoNotOptimize(keys.data());
        state.SetIterationTime(Seconds(t0, std::chrono::steady_clock::now()));
    }
}

// Write as many bytes as the file holds and flush them to disk.
void DurableWrite(benchmark::State& state, const std::string& like)
{
    const std::vector<char> bytes(static_cast<size_t>(std::filesystem::file_size(like)), 'x');
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const int out = open(PathOf("durable.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || write(out, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            std::abort();
        fsync(out);
        close(out);
        state.SetIterationTime(Seconds(t0, std::chrono::steady_clock::now()));
    }
}

void Copy(benchmark::State& state, const std::string& from)
{
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        CopyFile(from, PathOf("copy.bin"));
        state.SetIterationTime(Seconds(t0, std::chrono::steady_clock::now()));
    }
}

void BM_CopyMusicFile(benchmark::State& state)
{
    Copy(state, FullFile());
}
BENCHMARK(BM_CopyMusicFile)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CollatedReadFull(benchmark::State& state)
{
    CollatedRead(state, FullFile());
}
BENCHMARK(BM_CollatedReadFull)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CollatedReadLong(benchmark::State& state)
{
    CollatedRead(state, LongFile());
}
BENCHMARK(BM_CollatedReadLong)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DurableWriteFull(benchmark::State& state)
{
    DurableWrite(state, FullFile());
}
BENCHMARK(BM_DurableWriteFull)->UseManualTime()->Unit(benchmark::kMillisecond);

void LoadFile(benchmark::State& state, const std::string& file, int songs)
{
    for (auto _ : state) {
        CLEANUPDB();
        const auto t0 = std::chrono::steady_clock::now();
        const int ok = LOADDB(file.c_str());
        state.SetIterationTime(Seconds(t0, std::chrono::steady_clock::now()));
        if (!ok || GETSONGCOUNT() != songs)
            state.SkipWithError("load failed");
    }
    CLEANUPDB();
}

void BM_LoadLong(benchmark::State& state)
{
    LoadFile(state, LongFile(), 15000);
}
BENCHMARK(BM_LoadLong)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BigAlbumLoad(benchmark::State& state)
{
    const int songs = static_cast<int>(state.range(0));
    LoadFile(state, BigAlbumFile(songs), songs);
}
BENCHMARK(BM_BigAlbumLoad)->Arg(3750)->Arg(7500)->Arg(15000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BigAlbumDelete(benchmark::State& state)
{
    const int songs = static_cast<int>(state.range(0));
    const std::string& file = BigAlbumFile(songs);
    BigArray* list = BIGARRAYALLOC(1);
    for (auto _ : state) {
        CLEANUPDB();
        LOADDB(file.c_str());
        GETALLALBUMS(list);
        const auto t0 = std::chrono::steady_clock::now();
        DELETEALBUM(BAGET(list, 0));
        state.SetIterationTime(Seconds(t0, std::chrono::steady_clock::now()));
        if (GETSONGCOUNT() != 0)
            state.SkipWithError("delete failed");
    }
    BIGARRAYFREE(list);
    CLEANUPDB();
}
BENCHMARK(BM_BigAlbumDelete)->Arg(3750)->Arg(7500)->Arg(15000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state)
{
    const std::string& file = FullFile();
    for (auto _ : state) {
        CLEANUPDB();
        const auto t0 = std::chrono::steady_clock::now();
        const int ok = LOADDB(file.c_str());
        state.SetIterationTime(Seconds(t0, std::chrono::steady_clock::now()));
        if (!ok || GETSONGCOUNT() != 15000)
            state.SkipWithError("load failed");
    }
    CLEANUPDB();
}
BENCHMARK(BM_Load)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state)
{
    CLEANUPDB();
    LOADDB(FullFile().c_str());
    const std::string out = PathOf("saved.mus");
    for (auto _ : state) {
        SETFILENAME(out.c_str());
        const auto t0 = std::chrono::steady_clock::now();
        const int ok = SAVEDB();
        state.SetIterationTime(Seconds(t0, std::chrono::steady_clock::now()));
        if (!ok)
            state.SkipWithError("save failed");
    }
    CLEANUPDB();
}
BENCHMARK(BM_Save)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CopyMergeFile(benchmark::State& state)
{
    Copy(state, MergeFile(static_cast<int>(state.range(0)), 'b'));
}
BENCHMARK(BM_CopyMergeFile)->Arg(3750)->Arg(7500)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Merge(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const std::string& a = MergeFile(records, 'a');
    const std::string& b = MergeFile(records, 'b');
    for (auto _ : state) {
        CLEANUPDB();
        LOADDB(a.c_str());
        const auto t0 = std::chrono::steady_clock::now();
        const int ok = MERGEDB(b.c_str());
        state.SetIterationTime(Seconds(t0, std::chrono::steady_clock::now()));
        if (!ok || GETSONGCOUNT() != 2 * records)
            state.SkipWithError("merge failed");
    }
    CLEANUPDB();
}
BENCHMARK(BM_Merge)->Arg(3750)->Arg(7500)->UseManualTime()->Unit(benchmark::kMillisecond);

// The merge's baseline: its two inputs loaded one after the other.
void BM_LoadBothMergeFiles(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const std::string& a = MergeFile(records, 'a');
    const std::string& b = MergeFile(records, 'b');
    for (auto _ : state) {
        CLEANUPDB();
        const auto t0 = std::chrono::steady_clock::now();
        const int ok = LOADDB(a.c_str()) && (CLEANUPDB(), LOADDB(b.c_str()));
        state.SetIterationTime(Seconds(t0, std::chrono::steady_clock::now()));
        if (!ok)
            state.SkipWithError("load failed");
    }
    CLEANUPDB();
}
BENCHMARK(BM_LoadBothMergeFiles)->Arg(3750)->Arg(7500)->UseManualTime()->Unit(benchmark::kMillisecond);

const std::string& ExportFile()
{
    static const std::string path = [] {
        Build(15000, 15000, 15000, "e");
        if (!EXPORTTODBASE(PathOf("full.dbf").c_str()))
            std::abort();
        return PathOf("full.dbf");
    }();
    return path;
}

void BM_CopyDbaseFile(benchmark::State& state)
{
    Copy(state, ExportFile());
}
BENCHMARK(BM_CopyDbaseFile)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DurableWriteDbase(benchmark::State& state)
{
    DurableWrite(state, ExportFile());
}
BENCHMARK(BM_DurableWriteDbase)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Export(benchmark::State& state)
{
    ExportFile();
    Build(15000, 15000, 15000, "e");
    const std::string out = PathOf("export.dbf");
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const int ok = EXPORTTODBASE(out.c_str());
        state.SetIterationTime(Seconds(t0, std::chrono::steady_clock::now()));
        if (!ok)
            state.SkipWithError("export failed");
    }
    CLEANUPDB();
}
BENCHMARK(BM_Export)->UseManualTime()->Unit(benchmark::kMillisecond);


void PrintRatios(const TRatioReporter& r)
{
    struct Row {
        const char* label;
        const char* op;
        const char* base;
        const char* baseName;
        double goal;
        const char* copy;
    };
    const Row rows[] = {
        { "load 15,000 albums and songs", "BM_Load/manual_time", "BM_CollatedReadFull/manual_time", "collated read", 3,
            "BM_CopyMusicFile/manual_time" },
        { "load, every text full length", "BM_LoadLong/manual_time", "BM_CollatedReadLong/manual_time",
            "collated read", 3, "BM_CopyMusicFile/manual_time" },
        { "save 15,000 albums and songs", "BM_Save/manual_time", "BM_DurableWriteFull/manual_time", "durable write",
            3, "BM_CopyMusicFile/manual_time" },
        { "export 15,000 songs", "BM_Export/manual_time", "BM_DurableWriteDbase/manual_time", "durable write", 3,
            "BM_CopyDbaseFile/manual_time" },
        { "merge 3,750 + 3,750", "BM_Merge/3750/manual_time", "BM_LoadBothMergeFiles/3750/manual_time",
            "both loaded", 2, "BM_CopyMergeFile/3750/manual_time" },
        { "merge 7,500 + 7,500", "BM_Merge/7500/manual_time", "BM_LoadBothMergeFiles/7500/manual_time",
            "both loaded", 2, "BM_CopyMergeFile/7500/manual_time" },
    };
    std::printf("\n%-30s %10s %14s %8s %6s %12s\n", "operation", "time (ms)", "baseline", "ratio", "goal",
        "x file copy");
    for (const Row& row : rows) {
        const double op = r.SecondsOf(row.op), base = r.SecondsOf(row.base), copy = r.SecondsOf(row.copy);
        if (op <= 0 || base <= 0)
            continue;
        std::printf("%-30s %10.3f %14s %7.2fx %5.0fx %11.1fx%s\n", row.label, op * 1e3, row.baseName, op / base,
            row.goal, copy > 0 ? op / copy : 0.0, op / base > row.goal ? "  (over the goal)" : "");
    }
    // n log n growth: the time per n log2 n at each size should stay about the same.
    for (const char* what : { "BM_BigAlbumLoad", "BM_BigAlbumDelete" }) {
        const double first = r.SecondsOf(std::string(what) + "/3750/manual_time");
        for (int n : { 3750, 7500, 15000 }) {
            const double t = r.SecondsOf(std::string(what) + "/" + std::to_string(n) + "/manual_time");
            if (t <= 0 || first <= 0)
                continue;
            const double nlogn = n * std::log2(n) / (3750 * std::log2(3750));
            std::printf("%-22s %6d songs %10.3f ms  %5.2fx the 3,750 time (n log n: %.2fx, n^2: %.0fx)\n",
                what + 3, n, t * 1e3, t / first, nlogn, (n / 3750.0) * (n / 3750.0));
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunRatioBenchmarks(argc, argv, PrintRatios);
}
