// SPDX-License-Identifier: GPL-3.0-or-later
// Recording a side: writing a 45-minute side from FLAC files (every song measured, or the
// measurements cached) against decoding the same files alone; the first block of a side
// whose measurements are cached; how soon the recording window's player plays once its
// countdown has ended; and the peak memory of writing a 15- and a 45-minute side, each in a
// process of its own.
#include "audiodecoder.h"
#include "benchratio.h"
#include "sidefilewriter.h"
#include "sideoutputs.h"
#include "sideplayer.h"
#include "sidestream.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QIODevice>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The song counts below rest on this length: 15 songs of 180 s are 2700 s, or 45 minutes.
constexpr int SongSeconds = 180;
constexpr int Songs45 = 15; // 45 minutes
constexpr int Songs15 = 5; // 15 minutes
constexpr int Rate = 44100;

// Tones and noise at a level of their own for each song, so that FLAC has real work.
bool WriteSong(const QString& path, int index)
{
    SF_INFO info {};
    info.samplerate = Rate;
    info.channels = 2;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!f)
        return false;
    // From -3 dB down in steps of 2.5 dB: song 0 has a factor of about 0.71, song 9 (-25.5 dB)
    // about 0.05, and song 10 starts over.
    const double level = std::pow(10.0, -(3.0 + 2.5 * (index % 10)) / 20.0);
    // 110 to 770 Hz, repeating after 7 songs while the level repeats after 10, so no two of the 15
    // songs share both.
    const double hz = 110.0 * (1 + index % 7);
    std::vector<short> block(size_t(Rate) * 2);
    // Seeded from the index, so each run makes the same songs.
    quint32 noise = 12345u + quint32(index);
    bool ok = true;
    for (int s = 0; s < SongSeconds && ok; ++s) {
        for (int i = 0; i < Rate; ++i) {
            // Time counts from the start of the song, not of the block, so the tones run on
            // without a jump between the one-second blocks.
            const double t = double(s * Rate + i) / Rate;
            // The unsigned product wraps at 32 bits, which the generator relies on.
            noise = noise * 1664525u + 1013904223u;
            // The upper 24 bits become a value from 0 up to 1, then from -0.1 up to 0.1.
            const double n = (double(noise >> 8) / double(1u << 24) - 0.5) * 0.2;
            // The parts add up to at most 0.9, and level stays below 1, so v * 32000 stays under
            // 28800 and fits a short.
            const double v
                = level * (0.6 * std::sin(2 * M_PI * hz * t) + 0.2 * std::sin(2 * M_PI * hz * 3.01 * t) + n);
            block[size_t(i) * 2] = short(std::lrint(v * 32000));
            block[size_t(i) * 2 + 1] = short(std::lrint(v * 0.8 * 32000));
        }
        // Counted in frames: one frame is a left and a right sample, so Rate frames use up the
        // whole block.
        ok = sf_writef_short(f, block.data(), Rate) == Rate;
    }
    // The close comes first in the condition so that it runs even after a failed write, and its
    // own failure counts too.
    return sf_close(f) == 0 && ok;
}

struct TSongFolder {
    QTemporaryDir Dir;
    QStringList Paths;
    QString Error;

    TSongFolder()
    {
        for (int i = 0; i < Songs45 && Error.isEmpty(); ++i) {
            // WriteInChild builds the same names (song01.flac and so on) from the directory alone,
            // so both places must change together.
            Paths.append(Dir.filePath(QStringLiteral("song%1.flac").arg(i + 1, 2, 10, QLatin1Char('0'))));
            if (!WriteSong(Paths.last(), i))
                Error = QStringLiteral("cannot write ") + Paths.last();
        }
    }
};

const TSongFolder& Folder()
{
    // Encoding the songs is slow, so it happens once, on the first call, outside the timed loops.
    static const TSongFolder folder;
    return folder;
}

TSidePlan Plan(const QStringList& paths, int songs)
{
    TSidePlan plan;
    // With no pauses, a side of 15 songs plays exactly 15 * 180 = 2700 s, the playing time that
    // main compares with.
    plan.PauseSeconds = 0;
    // The count must not be more than the paths given, since paths[i] is not checked here.
    for (int i = 0; i < songs; ++i)
        plan.Songs.append(
            { QStringLiteral("Song %1").arg(i + 1), QStringLiteral("Band"), {}, SongSeconds, { paths[i] } });
    return plan;
}

class TMemoryCache : public TLoudnessCache {
public:
    // Keyed by the text of the source; entries stay until the program ends.
    std::map<QString, TLoudness> Kept;
    std::optional<TLoudness> Find(const TAudioSource& s) override
    {
        const auto it = Kept.find(s.ToText());
        return it == Kept.end() ? std::nullopt : std::optional<TLoudness>(it->second);
    }
    void Store(const TAudioSource& s, const TLoudness& l) override { Kept[s.ToText()] = l; }
};

TMemoryCache& WarmCache()
{
    static TMemoryCache cache;
    // Preparing a side of all 15 songs fills the cache. Later calls find it filled and return at
    // once; if nothing was stored, the next call tries again. Callers check the folder's Error
    // first.
    if (cache.Kept.empty()) {
        TSideStream stream(Plan(Folder().Paths, Songs45), &cache);
        stream.Prepare();
    }
    return cache;
}

void DecodeAlone(benchmark::State& state)
{
    const TSongFolder& folder = Folder();
    if (!folder.Error.isEmpty()) {
        state.SkipWithError(qPrintable(folder.Error));
        return;
    }
    std::vector<qint16> block(size_t(Rate) * 2);
    for (auto _ : state) {
        qint64 frames = 0;
        for (int i = 0; i < int(state.range(0)); ++i) {
            TAudioDecoder decoder;
            if (!decoder.Open(folder.Paths[i])) {
                state.SkipWithError("a song cannot be decoded");
                return;
            }
            // Zero or a negative result ends the song, so the block is used again until the
            // decoder has no more to give.
            for (qint64 n; (n = decoder.Read(block.data(), Rate)) > 0;)
                frames += n;
        }
        benchmark::DoNotOptimize(frames);
    }
}

void WriteSide(benchmark::State& state, bool cached, const char* suffix)
{
    const TSongFolder& folder = Folder();
    if (!folder.Error.isEmpty()) {
        state.SkipWithError(qPrintable(folder.Error));
        return;
    }
    // The cache is warmed here, before the timed loop, so measuring the songs is not counted. With
    // a null cache each stream has to measure them anew.
    TMemoryCache* cache = cached ? &WarmCache() : nullptr;
    // The writer is given no format besides this name, so the suffix is what tells the FLAC and
    // WAV runs apart.
    const QString target = folder.Dir.filePath(QStringLiteral("side.") + QLatin1String(suffix));
    for (auto _ : state) {
        // A stream is read through once, so each iteration needs a new one. Prepare is part of the
        // time measured.
        TSideStream stream(Plan(folder.Paths, int(state.range(0))), cache);
        TSideFileWriter writer;
        if (!stream.Prepare() || !writer.Write(stream, target)) {
            state.SkipWithError("the side was not written");
            return;
        }
    }
    QFile::remove(target);
}

void WriteSideMeasured(benchmark::State& state)
{
    WriteSide(state, false, "flac");
}
void WriteSideCached(benchmark::State& state)
{
    WriteSide(state, true, "flac");
}
void WriteSideCachedWav(benchmark::State& state)
{
    WriteSide(state, true, "wav");
}

// From the call that starts the side to its first block in hand.
void FirstBlockCached(benchmark::State& state)
{
    const TSongFolder& folder = Folder();
    if (!folder.Error.isEmpty()) {
        state.SkipWithError(qPrintable(folder.Error));
        return;
    }
    TMemoryCache& cache = WarmCache();
    // 4096 stereo frames are 8192 samples.
    std::vector<qint16> block(4096 * 2);
    for (auto _ : state) {
        TSideStream stream(Plan(folder.Paths, Songs45), &cache);
        // Prepare has to succeed before Read; a short first block counts as a failure.
        if (!stream.Prepare() || stream.Read(block.data(), 4096) != 4096) {
            state.SkipWithError("the side did not start");
            return;
        }
    }
}

// An output that hands the bench whatever the player gives it, as a sound device pulls.
class TPullOutputs : public TSideOutputs {
public:
    // Set from Start until Stop, null otherwise. The device belongs to whoever started the output.
    QIODevice* Source = nullptr;
    QList<TDevice> Devices() const override { return { { "bench", QStringLiteral("Bench"), true } }; }
    std::unique_ptr<TAudioOutput> Create(const QByteArray&) override
    {
        // Each output keeps a plain pointer to this object, which therefore has to outlive it.
        struct TOutput : TAudioOutput {
            TPullOutputs* Owner;
            explicit TOutput(TPullOutputs* owner)
                : Owner(owner)
            {
            }
            bool Start(QIODevice* source) override
            {
                Owner->Source = source;
                return true;
            }
            void Stop() override { Owner->Source = nullptr; }
            // No progress is ever reported; the benchmark only needs the data that can be pulled.
            qint64 PlayedUSecs() const override { return 0; }
            bool Failed() const override { return false; }
        };
        return std::make_unique<TOutput>(this);
    }
};

// From the end of the countdown (the player told to play, its measurements cached and
// prepared before the countdown, which lasted range(0) ms) to the first block in the output's
// hands; timed by hand, the preparing and the countdown left out.
void PlayAfterCountdown(benchmark::State& state)
{
    const TSongFolder& folder = Folder();
    if (!folder.Error.isEmpty()) {
        state.SkipWithError(qPrintable(folder.Error));
        return;
    }
    TMemoryCache& cache = WarmCache();
    const TSidePlan plan = Plan(folder.Paths, Songs45);
    // 4096 frames of two 16-bit samples: 4096 * 4 = 16384 bytes.
    constexpr qint64 BlockBytes = 4096 * 4;
    std::vector<char> block(BlockBytes);
    for (auto _ : state) {
        // Declared before the player and so destroyed after it, because the player's output may
        // still write to it while stopping.
        TPullOutputs outputs;
        TSidePlayer player(&outputs);
        bool prepared = false;
        // Connected before Prepare is called, so the signal can't be missed. Its argument is
        // ignored, since the state is checked after the wait.
        QObject::connect(&player, &TSidePlayer::Prepared, [&prepared](bool) { prepared = true; });
        player.Prepare(plan, &cache, false);
        // Runs the event loop in short turns, so that queued signals arrive while the side is
        // being prepared.
        while (!prepared)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        if (player.State() != TSidePlayer::TState::Ready) {
            state.SkipWithError("the side was not prepared");
            return;
        }
        // Stands in for the countdown, before the timer starts.
        QThread::msleep(quint64(state.range(0)));
        QElapsedTimer timer;
        timer.start();
        player.Start(QByteArray(), 0);
        qint64 got = 0;
        // A read may return less than was asked, or nothing yet, so it is repeated until the block
        // is full. A negative result or a stopped output ends the loop.
        while (outputs.Source && got < BlockBytes) {
            const qint64 n = outputs.Source->read(block.data() + got, BlockBytes - got);
            if (n < 0)
                break;
            got += n;
        }
        // Given in seconds, and required in each iteration because the benchmark is registered
        // with UseManualTime.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (got < BlockBytes) {
            state.SkipWithError("the side did not play");
            return;
        }
    }
}

// Arg becomes part of the reported name, here "DecodeAlone/15", and main looks results up by that
// name.
BENCHMARK(DecodeAlone)->Arg(Songs45)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteSideMeasured)->Arg(Songs45)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteSideCached)->Arg(Songs45)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteSideCachedWav)->Arg(Songs45)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstBlockCached)->Unit(benchmark::kMillisecond);
// The countdown as the window runs it (3 s), and none at all.
BENCHMARK(PlayAfterCountdown)->Arg(3000)->Arg(0)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// In a child: writes a side of `songs` songs from the folder and ends.
int WriteInChild(const QString& dir, int songs)
{
    QStringList paths;
    for (int i = 0; i < songs; ++i)
        paths.append(QDir(dir).filePath(QStringLiteral("song%1.flac").arg(i + 1, 2, 10, QLatin1Char('0'))));
    // No cache is passed, so the child measures every song as well as writing the side.
    TSideStream stream(Plan(paths, songs));
    TSideFileWriter writer;
    const bool ok
        = stream.Prepare() && writer.Write(stream, QDir(dir).filePath(QStringLiteral("memory.flac")));
    QFile::remove(QDir(dir).filePath(QStringLiteral("memory.flac")));
    // Becomes the exit status of the child, which PeakMemoryKb takes as success only when it is 0.
    return ok ? 0 : 1;
}

// The peak resident memory, in kB, of a child that writes a side of `songs` songs; -1 when it failed.
long PeakMemoryKb(const char* self, const QString& dir, int songs)
{
    // The forked copy is replaced by a new run of the program, which lands in the "--side-memory"
    // branch of main.
    const pid_t child = fork();
    if (child == 0) {
        const std::string path = dir.toStdString();
        const std::string count = std::to_string(songs);
        execl(self, self, "--side-memory", path.c_str(), count.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl failed. Unlike exit, _exit runs no static destructors, so the
        // copy doesn't delete the song folder its parent still uses.
        _exit(127);
    }
    int status = 0;
    rusage usage {};
    // wait4 reports the usage of this one child, so the short side and the long side don't mix.
    // Linux gives ru_maxrss in kB.
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)
        || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    // Checked before anything else, so a child runs no benchmarks and makes no song folder of its
    // own; it gets the directory and song count as arguments.
    if (argc == 4 && std::string(argv[1]) == "--side-memory") {
        QCoreApplication app(argc, argv);
        return WriteInChild(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    }
    QCoreApplication app(argc, argv);
    InitializeRepeated(argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string arg = "/" + std::to_string(Songs45);
    const double decode = reporter.SecondsOf("DecodeAlone" + arg);
    const double measured = reporter.SecondsOf("WriteSideMeasured" + arg);
    const double cached = reporter.SecondsOf("WriteSideCached" + arg);
    const double wav = reporter.SecondsOf("WriteSideCachedWav" + arg);
    const double first = reporter.SecondsOf("FirstBlockCached");
    const double playing = double(Songs45) * SongSeconds;
    if (decode > 0) {
        std::printf("\nA side of %d minutes from %d FLAC files, on one core (medians):\n",
            Songs45 * SongSeconds / 60, Songs45);
        std::printf("  decoding the files alone:          %8.2f s\n", decode);
        // Skips a benchmark that has no time. For example, 27 s for a side of 2700 s prints as
        // 0.0100 of the playing time.
        auto line = [&](const char* what, double s) {
            if (s > 0)
                std::printf("  %-34s %8.2f s  %5.2f x decoding, %6.4f of the playing time (at most 0.1)\n",
                    what, s, s / decode, s / playing);
        };
        line("writing it, every song measured:", measured);
        line("writing it, measurements cached:", cached);
        line("the same as WAV:", wav);
    }
    if (first > 0)
        std::printf("  the first block, measurements cached: %6.1f ms (at most 500 ms)\n", first * 1e3);
    // The library adds the argument, the fixed iterations and the manual timing to the name, so a
    // change to the registration must be repeated here.
    const double afterCountdown = reporter.SecondsOf("PlayAfterCountdown/3000/iterations:3/manual_time");
    const double noCountdown = reporter.SecondsOf("PlayAfterCountdown/0/iterations:3/manual_time");
    // The last figure is the share of the 500 ms limit: 5 ms gives 0.01.
    if (afterCountdown > 0)
        std::printf("  playing after the countdown:          %6.3f ms (at most 500 ms; %.5f of it)\n",
            afterCountdown * 1e3, afterCountdown / 0.5);
    if (noCountdown > 0)
        std::printf("  playing with no countdown at all:     %6.3f ms (%.2f x after a countdown)\n",
            noCountdown * 1e3, afterCountdown > 0 ? noCountdown / afterCountdown : 0.0);
    // Folder() makes the songs here if no benchmark has done so, for instance when a filter left
    // them all out.
    if (Folder().Error.isEmpty()) {
        // The same work at 15 and 45 minutes shows whether memory grows with the length of the
        // side. In the child, /proc/self/exe leads to this same program.
        const long small = PeakMemoryKb("/proc/self/exe", Folder().Dir.path(), Songs15);
        const long large = PeakMemoryKb("/proc/self/exe", Folder().Dir.path(), Songs45);
        std::printf("Peak resident memory writing a side: %d minutes %ld kB, %d minutes %ld kB\n",
            Songs15 * SongSeconds / 60, small, Songs45 * SongSeconds / 60, large);
    }
    benchmark::Shutdown();
    return 0;
}
