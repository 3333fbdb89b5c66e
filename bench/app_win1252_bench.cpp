// SPDX-License-Identifier: GPL-3.0-or-later
// The binding's text conversion over the texts of a full database (15,000 titles): plain
// texts, which take no transliteration, against Qt's own Latin-1 conversion of the same
// texts, and texts in other scripts, which go through ICU.
#include "win1252.h"

#include "benchratio.h"

#include <QString>
#include <QVector>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Both the length of each title list and the divisor for the time per title in main, so the two
// stay in step.
constexpr int Records = 15000;

QVector<QString> Titles(const QString& stem)
{
    QVector<QString> titles;
    titles.reserve(Records);
    // The number makes each title different: the stem followed by 0 up to 14999.
    for (int i = 0; i < Records; ++i)
        titles.append(stem + QString::number(i));
    return titles;
}

const QVector<QString>& Plain()
{
    // Built on the first call and kept, so later passes walk the same list and pay only for the
    // conversion.
    static const QVector<QString> t = Titles(QStringLiteral("Motörhead – Ace of Spades € "));
    return t;
}

const QVector<QString>& Foreign()
{
    static const QVector<QString> t = Titles(QStringLiteral("Катюша 東京 Night "));
    return t;
}

void Latin1Baseline(benchmark::State& state)
{
    // One iteration converts the whole list, so the reported time is for 15,000 titles, not one.
    for (auto _ : state)
        for (const QString& t : Plain())
            benchmark::DoNotOptimize(t.toLatin1());
}

void PlainToLibrary(benchmark::State& state)
{
    for (auto _ : state)
        for (const QString& t : Plain())
            benchmark::DoNotOptimize(TWin1252::FromQString(t, 255));
}

void PlainFromLibrary(benchmark::State& state)
{
    // Converted ahead of the timed loop, so that only the way back to QString is measured.
    // ToQString gets a bare pointer without a length; QByteArray keeps a zero byte after its data.
    QVector<QByteArray> bytes;
    for (const QString& t : Plain())
        bytes.append(TWin1252::FromQString(t));
    for (auto _ : state)
        for (const QByteArray& b : bytes)
            benchmark::DoNotOptimize(TWin1252::ToQString(b.constData()));
}

void ForeignToLibrary(benchmark::State& state)
{
    for (auto _ : state)
        for (const QString& t : Foreign())
            benchmark::DoNotOptimize(TWin1252::FromQString(t, 255));
}

BENCHMARK(Latin1Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainToLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainFromLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(ForeignToLibrary)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double base = reporter.SecondsOf("Latin1Baseline");
    // SecondsOf gives 0 if the baseline was filtered out or failed; the ratios would then divide
    // by zero.
    if (base > 0) {
        std::printf("\n%d titles; QString::toLatin1 of the plain ones: %.3f ms\n", Records, base * 1e3);
        for (const char* name : {"PlainToLibrary", "PlainFromLibrary", "ForeignToLibrary"}) {
            // A command-line filter can leave a benchmark out, and its row is then skipped. For
            // example, 0.003 s for the list prints as 3.000 ms and 0.20 us a title.
            if (reporter.Seconds.count(name))
                std::printf("  %-18s %8.3f ms  %7.2f x toLatin1  %6.2f us a title\n", name,
                            reporter.SecondsOf(name) * 1e3, reporter.SecondsOf(name) / base,
                            reporter.SecondsOf(name) * 1e6 / Records);
        }
    }
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
