// SPDX-License-Identifier: GPL-3.0-or-later
// Building a full database (15,000 artists, albums and songs) through the exports, the way
// the program adds albums: one album with its songs per batch, renumbered after each. The
// baseline is the work no implementation can skip: each of the same 45,000 texts transformed
// once with the locale's collation, and the keys sorted. Everything runs once under C.UTF-8
// and once under en_US.UTF-8; the ratios are printed at the end of each, beside the plain
// copy-and-sort of the texts for information.
#include "benchratio.h"
#include "korvlib.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 15000;

struct Texts {
    std::vector<std::string> artists, albums, songs;
};

const Texts& MakeTexts()
{
    static const Texts texts = [] {
        Texts t;
        std::mt19937 rng(1234);
        const char* words[]
            = { "Blue", "Night", "love", "Train", "river", "Moon", "Heart", "the", "Road", "fire" };
        auto text = [&](const char* prefix) {
            std::string s = prefix;
            for (int w = 0; w < 3; ++w) {
                s += ' ';
                s += words[rng() % 10];
            }
            return s + ' ' + std::to_string(rng() % 1000000);
        };
        for (int i = 0; i < kRecords; ++i) {
            t.artists.push_back(text("Artist"));
            t.albums.push_back(text("Album"));
            t.songs.push_back(text("Song"));
        }
        return t;
    }();
    return texts;
}

void Build(const Texts& t)
{
    for (int i = 0; i < kRecords; ++i) {
        const HALBUM album = ADDALBUM(t.albums[i].c_str(), nullptr, nullptr, 1, 0, 0);
        BEGINADDSONG();
        const HARTIST artist = ADDARTIST(t.artists[i].c_str());
        ADDSONG(t.songs[i].c_str(), static_cast<int16_t>(60 + i % 500), artist, album, 1);
        FINISHADDSONG();
        RESEQUENCESONGS();
    }
}

void BM_BaselineCopyAndSort(benchmark::State& state)
{
    const Texts& t = MakeTexts();
    for (auto _ : state) {
        std::vector<std::string> all;
        all.reserve(3 * kRecords);
        all.insert(all.end(), t.artists.begin(), t.artists.end());
        all.insert(all.end(), t.albums.begin(), t.albums.end());
        all.insert(all.end(), t.songs.begin(), t.songs.end());
        std::sort(all.begin(), all.end());
        benchmark::DoNotOptimize(all.data());
    }
}
BENCHMARK(BM_BaselineCopyAndSort)->Unit(benchmark::kMillisecond);

void BM_BaselineCollatedSort(benchmark::State& state)
{
    const Texts& t = MakeTexts();
    for (auto _ : state) {
        std::vector<std::wstring> keys;
        keys.reserve(3 * kRecords);
        for (const auto* list : { &t.artists, &t.albums, &t.songs })
            for (const std::string& text : *list)
                keys.push_back(CollatedKey(text.data(), text.size()));
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_BaselineCollatedSort)->Unit(benchmark::kMillisecond);

void BM_BuildDatabase(benchmark::State& state)
{
    const Texts& t = MakeTexts();
    for (auto _ : state) {
        CLEANUPDB();
        Build(t);
        benchmark::DoNotOptimize(GETSONGCOUNT());
        state.PauseTiming();
        if (GETALBUMCOUNT() != kRecords || GETSONGCOUNT() != kRecords)
            state.SkipWithError("records were lost");
        CLEANUPDB();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildDatabase)->Unit(benchmark::kMillisecond);

// Reading the built database as the views do: every list, the time order and each album's songs.
void BM_QueryDatabase(benchmark::State& state)
{
    CLEANUPDB();
    Build(MakeTexts());
    BigArray* list = BIGARRAYALLOC(kRecords);
    BigArray* one = BIGARRAYALLOC(16);
    for (auto _ : state) {
        GETALLALBUMS(list);
        GETALLARTISTS(list);
        SETSORTBYTIME(1);
        GETALLSONGS(list);
        SETSORTBYTIME(0);
        GETALLALBUMS(list);
        for (int32_t i = 0; i < kRecords; ++i)
            GETSONGSONALBUM(one, BAGET(list, i));
        benchmark::DoNotOptimize(BAGET(list, 0));
    }
    BIGARRAYFREE(one);
    BIGARRAYFREE(list);
    CLEANUPDB();
}
BENCHMARK(BM_QueryDatabase)->Unit(benchmark::kMillisecond);

// Editing in a full database as the program stores an edited album: delete it, add it again
// with its songs, renumber; 1,000 albums per iteration.
void BM_EditAlbums(benchmark::State& state)
{
    const Texts& t = MakeTexts();
    CLEANUPDB();
    Build(t);
    BigArray* list = BIGARRAYALLOC(kRecords);
    std::vector<HALBUM> albums(kRecords);
    GETALLALBUMS(list);
    for (int i = 0; i < kRecords; ++i)
        albums[i] = BAGET(list, i);
    BIGARRAYFREE(list);
    int next = 0;
    for (auto _ : state) {
        for (int k = 0; k < 1000; ++k, next = (next + 7919) % kRecords) {
            char title[64];
            GETALBUMTITLE(albums[next], title, sizeof title);
            DELETEALBUM(albums[next]);
            albums[next] = ADDALBUM(title, nullptr, nullptr, 1, 0, 0);
            BEGINADDSONG();
            ADDSONG(t.songs[next].c_str(), 100, ADDARTIST(t.artists[next].c_str()), albums[next], 1);
            FINISHADDSONG();
            RESEQUENCEARTISTS();
            RESEQUENCESONGS();
        }
    }
    CLEANUPDB();
}
BENCHMARK(BM_EditAlbums)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunRatioBenchmarks(argc, argv, [](const TRatioReporter& reporter) {
        const double collated = reporter.SecondsOf("BM_BaselineCollatedSort");
        const double copy = reporter.SecondsOf("BM_BaselineCopyAndSort");
        if (collated <= 0 || copy <= 0)
            return;
        std::printf("\n%-24s %10s %16s %14s\n", "operation", "time (ms)", "x collated sort", "x plain sort");
        for (const auto& entry : reporter.Seconds) {
            const std::string& name = entry.first;
            const double s = reporter.SecondsOf(name);
            if (name.rfind("BM_Baseline", 0) != 0)
                std::printf("%-24s %10.3f %15.2fx %13.2fx\n", name.c_str(), s * 1e3, s / collated, s / copy);
        }
        std::printf("goal: BM_BuildDatabase <= 3x the collated sort (%.3f ms)\n", collated * 1e3);
    });
}
