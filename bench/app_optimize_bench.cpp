// SPDX-License-Identifier: GPL-3.0-or-later
// Optimize on a full tape with no exact fill: the fast search on 200 songs beside the
// plain depth-first search (each song first on the side, then without it) on the
// largest pool it gets through in a few seconds.
#include "benchratio.h"
#include "optimize.h"
#include "plainsearch.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr qint16 TapeLength = 7202; // 120 minutes and 2 seconds: side 1 holds an odd 3601 s
constexpr int FastSongs = 200;
constexpr int PlainSongs = 29;

// Even song times never add up to the odd side, so every search fails after trying
// everything, the worst case of the plain search.
std::vector<qint16> EvenTimes(int count)
{
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> half(90, 150);
    std::vector<qint16> times;
    for (int i = 0; i < count; ++i)
        times.push_back(qint16(2 * half(rng)));
    return times;
}

void Fast(benchmark::State& state)
{
    const std::vector<qint16> times = EvenTimes(int(state.range(0)));
    for (auto _ : state) {
        std::vector<qsizetype> order = OptimizeOrder(times, 0, TapeLength, nullptr);
        benchmark::DoNotOptimize(order.data());
    }
}

// Song-like times with an adjustment: both sides get filled, with retries when needed.
void FastFilled(benchmark::State& state)
{
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> seconds(120, 420);
    std::vector<qint16> times;
    for (int i = 0; i < int(state.range(0)); ++i)
        times.push_back(qint16(seconds(rng)));
    QRandomGenerator generator(7);
    for (auto _ : state) {
        std::vector<qsizetype> order =
            OptimizeOrder(times, 3, 7200, [&generator](std::vector<qsizetype>& o) { ScrambleOrder(o, generator); });
        benchmark::DoNotOptimize(order.data());
    }
}

// Optimize with no exact fill of side 1 comes down to one failed search of side 1.
void Plain(benchmark::State& state)
{
    const std::vector<qint16> times = EvenTimes(int(state.range(0)));
    for (auto _ : state) {
        TPlainSearch search{times, 0};
        std::deque<qsizetype> pool;
        for (qsizetype i = 0; i < qsizetype(times.size()); ++i)
            pool.push_back(i);
        std::vector<qsizetype> side;
        qint64 shortfall = 0;
        search.FillSide(TapeLength / 2, pool, side, shortfall);
        benchmark::DoNotOptimize(shortfall);
    }
}

BENCHMARK(Fast)->Name("OptimizeFast/songs")->Arg(PlainSongs)->Arg(FastSongs)->Unit(benchmark::kMillisecond);
BENCHMARK(FastFilled)->Name("OptimizeFastFilled/songs")->Arg(FastSongs)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain)->Name("OptimizePlain/songs")->Arg(PlainSongs)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string plain = "OptimizePlain/songs/" + std::to_string(PlainSongs) + "/iterations:1";
    const std::string fastSame = "OptimizeFast/songs/" + std::to_string(PlainSongs);
    const std::string fastBig = "OptimizeFast/songs/" + std::to_string(FastSongs);
    if (reporter.Seconds.count(plain) && reporter.Seconds.count(fastBig)) {
        std::printf("\nNo exact fill, %d-second tape:\n", int(TapeLength));
        std::printf("  plain search, %d songs: %.3f s\n", PlainSongs, reporter.SecondsOf(plain));
        if (reporter.Seconds.count(fastSame))
            std::printf("  fast search, %d songs: %.3f ms (%.0f times faster)\n", PlainSongs,
                        reporter.SecondsOf(fastSame) * 1e3, reporter.SecondsOf(plain) / reporter.SecondsOf(fastSame));
        std::printf("  fast search, %d songs: %.3f ms, %.0f times faster than the plain search on %d songs\n",
                    FastSongs, reporter.SecondsOf(fastBig) * 1e3, reporter.SecondsOf(plain) / reporter.SecondsOf(fastBig),
                    PlainSongs);
    }
    benchmark::Shutdown();
    return 0;
}
