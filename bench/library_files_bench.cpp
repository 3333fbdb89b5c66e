// Loading, saving, merging and exporting a full database, each beside the time to copy the
// same file (read it, write it, flush it to disk) measured in the same run.
//
// A music file holds at most 65,535 texts, so the fullest file with 15,000 albums and 15,000
// songs has 5,535 artists; the export has no such limit and writes 15,000 of each. The merge
// joins two files of 7,500 artists, albums and songs; the same at half the size shows that
// its time grows with the records, not with their square.
#include "benchratio.h"
#include "korvlib.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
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
void Build(int artists, int albums, int songs, const std::string& tag)
{
    CLEANUPDB();
    std::vector<HALBUM> albumHandles;
    std::vector<HARTIST> artistHandles;
    BEGINADDSONG();
    for (int i = 0; i < artists; ++i)
        artistHandles.push_back(
            ADDARTIST(("Artist " + tag + " " + std::to_string(i * 7919 % 100003)).c_str()));
    for (int i = 0; i < albums; ++i)
        albumHandles.push_back(ADDALBUM(("Album " + tag + " " + std::to_string(i * 104729 % 1000003)).c_str(),
            "Label", nullptr, static_cast<int16_t>(1 + i % 6), 0, 0));
    for (int i = 0; i < songs; ++i)
        ADDSONG(("Song title " + tag + " " + std::to_string(i * 15485863 % 10000019)).c_str(),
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

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    struct Pair {
        const char* label;
        const char* op;
        const char* copy;
    };
    const Pair pairs[] = {
        { "load 15,000 albums and songs", "BM_Load/manual_time", "BM_CopyMusicFile/manual_time" },
        { "save 15,000 albums and songs", "BM_Save/manual_time", "BM_CopyMusicFile/manual_time" },
        { "merge 3,750 + 3,750", "BM_Merge/3750/manual_time", "BM_CopyMergeFile/3750/manual_time" },
        { "merge 7,500 + 7,500", "BM_Merge/7500/manual_time", "BM_CopyMergeFile/7500/manual_time" },
        { "export 15,000 songs", "BM_Export/manual_time", "BM_CopyDbaseFile/manual_time" },
    };
    std::printf("\n%-30s %12s %14s %10s\n", "operation", "time (ms)", "file copy (ms)", "ratio");
    for (const Pair& p : pairs) {
        const auto op = reporter.Seconds.find(p.op), copy = reporter.Seconds.find(p.copy);
        if (op == reporter.Seconds.end() || copy == reporter.Seconds.end() || copy->second <= 0)
            continue;
        std::printf("%-30s %12.3f %14.3f %9.1fx\n", p.label, op->second * 1e3, copy->second * 1e3,
            op->second / copy->second);
    }
    const auto m1 = reporter.Seconds.find("BM_Merge/3750/manual_time"),
               m2 = reporter.Seconds.find("BM_Merge/7500/manual_time");
    if (m1 != reporter.Seconds.end() && m2 != reporter.Seconds.end() && m1->second > 0)
        std::printf(
            "merge time at twice the records: %.2fx (2x is linear, 4x quadratic)\n", m2->second / m1->second);
    benchmark::Shutdown();
    return 0;
}
