#pragma once

// Remembers each benchmark's time per iteration, so that main can print the figures
// beside a baseline measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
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
                Seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
        }
        ConsoleReporter::ReportRuns(reports);
    }
    // 0 for a benchmark that did not run or failed.
    double SecondsOf(const std::string& name) const
    {
        const auto it = Seconds.find(name);
        return it == Seconds.end() ? 0 : it->second;
    }
    std::map<std::string, double> Seconds;
};
