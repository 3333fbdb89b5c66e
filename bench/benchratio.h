// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Remembers each benchmark's time per iteration, so that main can print the figures
// beside a baseline measured in the same run.
#include "../tests/library/support/locales.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <locale.h>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal.
    TRatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_None) {}
    void ReportRuns(const std::vector<Run>& reports) override
    {
        // With manual timing the accumulated real time is the manual one.
        for (const Run& run : reports) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                Seconds[run.benchmark_name()].push_back(run.real_accumulated_time / double(run.iterations));
        }
        ConsoleReporter::ReportRuns(reports);
    }
    // The median over the repetitions (see RunRatioBenchmarks), so that one repetition
    // disturbed by the rest of a shared machine does not decide a ratio; 0 for a benchmark
    // that did not run or failed.
    double SecondsOf(const std::string& name) const
    {
        const auto it = Seconds.find(name);
        if (it == Seconds.end() || it->second.empty())
            return 0;
        std::vector<double> times = it->second;
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }
    std::map<std::string, std::vector<double>> Seconds;
};

using libtest::ProvideLocale;

// Runs `run` once under C.UTF-8 and once under en_US.UTF-8, each in a child process: the
// library reads the collation once, at its first use. A locale that cannot be made is
// skipped with a message.
inline int RunInEachLocale(const std::function<void()>& run)
{
    struct Locale {
        const char* name;
        const char* source;
    };
    for (const Locale& l : { Locale { "C.UTF-8", nullptr }, Locale { "en_US.UTF-8", "en_US" } }) {
        if (l.source && !ProvideLocale(l.name, l.source)) {
            std::printf("\n=== %s: skipped, the locale cannot be made on this machine (localedef) ===\n", l.name);
            continue;
        }
        std::printf("\n=== under LC_ALL=%s ===\n", l.name);
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            setenv("LC_ALL", l.name, 1);
            run();
            std::fflush(stdout);
            std::_Exit(0);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return 1;
    }
    return 0;
}

// The environment's collation, as the library takes it (LC_COLLATE of the environment).
inline locale_t EnvironmentCollation()
{
    static locale_t loc = [] {
        locale_t l = newlocale(LC_COLLATE_MASK, "", static_cast<locale_t>(nullptr));
        return l ? l : newlocale(LC_COLLATE_MASK, "C", static_cast<locale_t>(nullptr));
    }();
    return loc;
}

// The work no implementation can skip for one text: its collation key, computed once.
inline std::wstring CollatedKey(const char* text, size_t len)
{
    static thread_local std::wstring w;
    static thread_local std::vector<wchar_t> key;
    w.resize(len);
    for (size_t i = 0; i < len; ++i)
        w[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    if (key.size() < len * 8 + 64)
        key.resize(len * 8 + 64);
    size_t n = wcsxfrm_l(key.data(), w.c_str(), key.size(), EnvironmentCollation());
    if (n >= key.size()) {
        key.resize(n + 1);
        n = wcsxfrm_l(key.data(), w.c_str(), key.size(), EnvironmentCollation());
    }
    return std::wstring(key.data(), n < key.size() ? n : 0);
}

// Hands the command line to Google Benchmark, asking for three repetitions of everything
// unless it says how many: the ratios use the medians.
inline void InitializeRepeated(int argc, char** argv)
{
    std::string repetitions = "--benchmark_repetitions=3";
    std::vector<char*> args(argv, argv + argc);
    bool given = false;
    for (int i = 1; i < argc; ++i)
        given = given || std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
    if (!given)
        args.push_back(repetitions.data());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
}

// The main of a library benchmark: everything three times (unless the command line says how
// often) under each locale, then `report` prints the ratios from the medians.
inline int RunRatioBenchmarks(int argc, char** argv, const std::function<void(const TRatioReporter&)>& report)
{
    InitializeRepeated(argc, argv);
    const int status = RunInEachLocale([&report] {
        TRatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        report(reporter);
    });
    benchmark::Shutdown();
    return status;
}
