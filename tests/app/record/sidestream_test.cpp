// SPDX-License-Identifier: GPL-3.0-or-later
#include "sidestream.h"

#include "loudnessmeter.h"
#include "sidecheck.h"
#include "sourcereader.h"

#include "sidefixtures.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

using namespace TestSide;

namespace {

// Collects the whole stream as interleaved samples. A failed read returns an empty vector, just as
// a stream with no frames does, so a caller that cares asks Read again or looks at ErrorText. The
// default chunk of 3001 frames does not divide a second's 44100, so blocks straddle the joins
// between songs and pauses.
std::vector<qint16> ReadAll(TSideStream& stream, qint64 chunk = 3001)
{
    std::vector<qint16> all;
    std::vector<qint16> block(size_t(chunk) * 2);
    for (;;) {
        const qint64 n = stream.Read(block.data(), chunk);
        // What was read before the failure is dropped here; failures() counts on getting nothing
        // back.
        if (n < 0)
            return {};
        if (n == 0)
            return all;
        // Only the n frames returned are taken: a short read leaves samples of the previous block
        // behind them.
        all.insert(all.end(), block.begin(), block.begin() + n * 2);
    }
}

// The stream as runs of silent and sounding frames.
struct TRun {
    bool Silent = true;
    qint64 Frames = 0;
    // QCOMPARE needs this to compare two lists of runs.
    bool operator==(const TRun&) const = default;
};

// Splits the samples into the longest possible runs, so neighbours in the result always differ in
// kind. Frames of (0,0), (5,5), (5,5) give one silent frame and then two sounding ones. It suits
// square waves and the disc image, which have no zero frames; a sine would fall apart at its zero
// crossings.
std::vector<TRun> Runs(const std::vector<qint16>& pcm)
{
    std::vector<TRun> runs;
    for (size_t f = 0; f * 2 < pcm.size(); ++f) {
        // One sounding channel is enough to make the frame sound.
        const bool silent = pcm[f * 2] == 0 && pcm[f * 2 + 1] == 0;
        if (runs.empty() || runs.back().Silent != silent)
            runs.push_back({ silent, 0 });
        ++runs.back().Frames;
    }
    return runs;
}

// Builds the expected list in the form Runs produces: neighbours of one kind are joined, so a
// pause beside a song without sound makes a single silent run.
void AddRun(std::vector<TRun>& runs, bool silent, qint64 frames)
{
    // A lead-in or pause of no length must leave no entry, since Runs never yields a run of zero
    // frames.
    if (frames <= 0)
        return;
    if (!runs.empty() && runs.back().Silent == silent)
        runs.back().Frames += frames;
    else
        runs.push_back({ silent, frames });
}

// Writes silent runs with '-' and sounding ones with '+', such as "-44100 +88201 ". The text is
// allocated with qstrdup because QTest frees what toString returns with delete[].
char* RunsText(const std::vector<TRun>& runs)
{
    QString text;
    for (const TRun& r : runs)
        text += QStringLiteral("%1%2 ").arg(r.Silent ? u'-' : u'+').arg(r.Frames);
    return qstrdup(qPrintable(text));
}

// The loudness of a stretch of the stream, as our meter hears it.
TLoudness Measured(const std::vector<qint16>& pcm, qint64 start, qint64 frames)
{
    // The meter is new for each call, so one song's loudness cannot leak into another's. Start and
    // length count frames; the sample indexes are twice that.
    TLoudnessMeter meter;
    std::vector<float> block(size_t(frames) * 2);
    for (qint64 i = 0; i < frames * 2; ++i)
        block[size_t(i)] = pcm[size_t(start * 2 + i)] / 32768.0f;
    meter.Add(block.data(), frames);
    return meter.Result();
}

// Skipping empty parts makes "" an empty list, which the row with a lead-in alone needs; a plain
// split would give one song with an empty kind.
QStringList Kinds(const char* kinds)
{
    return QString::fromLatin1(kinds).split(u' ', Qt::SkipEmptyParts);
}

// Decibels of an amplitude, not of a power: 0.5 gives about -6.02. It serves for peaks and for
// gains alike.
double Db(double linear)
{
    return 20 * std::log10(linear);
}

// A cache in memory that counts what is asked of it.
class TTestCache : public TLoudnessCache {
public:
    std::map<QString, TLoudness> Kept;
    int Finds = 0;
    int Stores = 0;
    std::optional<TLoudness> Find(const TAudioSource& s) override
    {
        ++Finds;
        const auto it = Kept.find(s.ToText());
        return it == Kept.end() ? std::nullopt : std::optional<TLoudness>(it->second);
    }
    // Stores counts the calls, not the entries: storing the same source again replaces its entry
    // but still adds one.
    void Store(const TAudioSource& s, const TLoudness& l) override
    {
        ++Stores;
        Kept[s.ToText()] = l;
    }
};

} // namespace

namespace QTest {
// QCOMPARE uses this to print both lists when they differ.
template <> char* toString(const std::vector<TRun>& runs)
{
    return RunsText(runs);
}
} // namespace QTest

// The side as one stream: its lead-in, songs and pauses to the frame, every song at the
// plan's loudness under the ceiling, missing songs, the cache, and where it is.
class TSideStreamTest : public QObject {
    Q_OBJECT
private:
    // Made anew by init() before each test function and each data row, so no song file or disc
    // image carries over from one row to the next.
    std::unique_ptr<QTemporaryDir> FDir;
    QString Path(const QString& name) const { return FDir->filePath(name); }

    // A song of a kind: "wav:FRAMES", "flac:FRAMES", "range:START-END" (ms of a 3 s WAV),
    // "image:TRACK" (of a three-track image), "missing:SECONDS" or "gone:SECONDS"; its
    // expected frames in *frames.
    bool MakeSong(const QString& kind, int index, TSideSong& song, qint64& frames)
    {
        const QStringList parts = kind.split(u':');
        const QString what = parts[0];
        const QString arg = parts.value(1);
        song.Title = QStringLiteral("Song %1").arg(index + 1);
        song.Artist = QStringLiteral("Band");
        const QString base = Path(QStringLiteral("song%1").arg(index + 1));
        if (what == QLatin1String("wav") || what == QLatin1String("flac")) {
            frames = arg.toLongLong();
            song.Source.Path = base + u'.' + what;
            // Each song its own level, so that a gain given to the wrong song shows.
            const TSignal signal = Square(0.05 * (index + 1));
            if (what == QLatin1String("flac") && !WriteFlac(song.Source.Path, frames, signal))
                return false;
            if (what == QLatin1String("wav") && !WriteWav(song.Source.Path, frames, signal))
                return false;
        } else if (what == QLatin1String("range")) {
            // The file is 3 s long whatever the range, so a stream that ignored the range would
            // give too many frames.
            const QStringList ms = arg.split(u'-');
            song.Source = { base + QStringLiteral(".wav"), ms[0].toLongLong(), ms[1].toLongLong() };
            // There are 44.1 frames to a millisecond. Multiplying before dividing keeps this in
            // whole numbers: 500-1700 is 1200 ms, 1200 * 441 / 10 = 52920 frames.
            frames = (song.Source.EndMs - song.Source.StartMs) * 441 / 10;
            if (!WriteWav(song.Source.Path, 3 * Rate, Square(0.2)))
                return false;
        } else if (what == QLatin1String("image")) {
            const QVector<int> sectors = { 80, 151, 99 };
            const QString image = Path(QStringLiteral("disc.cue"));
            // The image is written by the first song that asks for a track of it; later songs of
            // the same row find it there and share it.
            if (!QFile::exists(image)
                && WriteLoudImage(FDir->path(), QStringLiteral("disc"), sectors).isEmpty())
                return false;
            const int track = arg.toInt();
            const std::optional<TAudioSource> source = TSourceReader::DiscTrack(image, track);
            if (!source)
                return false;
            song.Source = *source;
            // A CD sector holds 2352 bytes, which is 588 stereo frames of 16 bits. Track 2 with
            // its 151 sectors is therefore 88788 frames.
            frames = qint64(sectors[track - 1]) * 588;
        } else {
            // Without sound there is no file to take a length from, so the planned seconds alone
            // set the length of the silence.
            song.PlannedSeconds = arg.toInt();
            frames = qint64(song.PlannedSeconds) * Rate;
            // A "gone" song has a path where no file was written; a "missing" one keeps its path
            // empty.
            if (what == QLatin1String("gone"))
                song.Source.Path = base + QStringLiteral(".flac");
            return true;
        }
        // Rounded to the nearest second: 70001 frames become 2 s, and a single frame becomes 0 s.
        // Each song is thus off by half a second at most, which is the tolerance exactCounts()
        // allows per song.
        song.PlannedSeconds = int((frames + Rate / 2) / Rate);
        return true;
    }

    // Two songs with a one-second pause. The planned time stays at 4 s whatever the number of
    // frames. If a file cannot be written the plan comes back without songs, so callers check for
    // that first.
    TSidePlan TwoSongs(const TSignal& first, const TSignal& second, qint64 frames = 4 * Rate)
    {
        TSidePlan plan;
        plan.Songs = { { QStringLiteral("First"), QStringLiteral("A"), {}, 4,
                           { Path(QStringLiteral("1.wav")) } },
            { QStringLiteral("Second"), QStringLiteral("B"), {}, 4, { Path(QStringLiteral("2.wav")) } } };
        plan.PauseSeconds = 1;
        if (!WriteWav(plan.Songs[0].Source.Path, frames, first)
            || !WriteWav(plan.Songs[1].Source.Path, frames, second))
            plan.Songs.clear();
        return plan;
    }

private Q_SLOTS:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        qputenv("KORVANDER_CONFIG_DIR", FDir->path().toLocal8Bit());
    }
    // Removes the directory with its files. The streams are locals of the tests, so they are
    // already gone by then.
    void cleanup() { FDir.reset(); }

    // The lead-in, every song and every pause at their exact counts of frames, in order.
    void exactCounts_data()
    {
        QTest::addColumn<int>("leadIn");
        QTest::addColumn<int>("pause");
        QTest::addColumn<QStringList>("songs");
        // One frame more than two seconds, so a length rounded to whole seconds would show.
        QTest::newRow("one song, nothing else") << 0 << 0 << Kinds("wav:88201");
        QTest::newRow("lead-in and pauses between three songs")
            << 5 << 3 << Kinds("wav:44099 wav:70001 wav:1");
        // With no pause between them the two songs merge into one sounding run of 60000 frames.
        QTest::newRow("a negative pause is none") << 2 << -4 << Kinds("wav:30000 wav:30000");
        QTest::newRow("FLAC and a stretch of a file") << 1 << 2 << Kinds("flac:66150 range:500-1700");
        // The tracks are out of their order on the disc and have a file between them, so each must
        // be found by its own place in the image.
        QTest::newRow("tracks of a disc image between files")
            << 0 << 1 << Kinds("image:2 wav:12345 image:1 image:3");
        // The silences join: pause 2, missing 3, pause 2, gone 2, pause 2 make one run of 11 s,
        // 485100 frames.
        QTest::newRow("songs without sound as silence")
            << 1 << 2 << Kinds("wav:20000 missing:3 gone:2 wav:5000");
        QTest::newRow("lead-in alone") << 3 << 2 << Kinds("");
    }
    void exactCounts()
    {
        QFETCH(int, leadIn);
        QFETCH(int, pause);
        QFETCH(QStringList, songs);
        // This has to come before the songs are made, or MakeSong would fail on the missing
        // encoder instead of the test being skipped.
        if (songs.filter(QStringLiteral("flac:")).size()
            && TestAudio::Encoder(QStringLiteral("flac")).isEmpty())
            QSKIP("the flac encoder is not installed");
        TSidePlan plan;
        plan.LeadInSeconds = leadIn;
        plan.PauseSeconds = pause;
        std::vector<TRun> expected;
        AddRun(expected, true, qint64(leadIn) * Rate);
        qint64 total = qint64(leadIn) * Rate;
        for (int i = 0; i < songs.size(); ++i) {
            TSideSong song;
            qint64 frames = 0;
            QVERIFY2(MakeSong(songs[i], i, song, frames), qPrintable(songs[i]));
            plan.Songs.append(song);
            // Pauses stand only between songs: none before the first and none after the last.
            if (i > 0) {
                AddRun(expected, true, qint64(std::max(pause, 0)) * Rate);
                total += qint64(std::max(pause, 0)) * Rate;
            }
            AddRun(expected,
                songs[i].startsWith(QLatin1String("missing")) || songs[i].startsWith(QLatin1String("gone")),
                frames);
            total += frames;
        }
        // Silence for missing songs is asked for before Prepare, which otherwise refuses a plan
        // with such songs, as missingSongs() shows.
        TSideStream stream(plan);
        stream.SetSilenceForMissing(true);
        QVERIFY2(stream.Prepare(), qPrintable(stream.ErrorText()));
        QCOMPARE(stream.TotalFrames(), total);
        // The plan's time, within the rounding of each song's time to the second.
        QVERIFY(
            std::abs(stream.TotalFrames() - plan.PlannedSeconds() * Rate) <= qint64(songs.size()) * Rate / 2);
        const std::vector<qint16> pcm = ReadAll(stream);
        QCOMPARE(qint64(pcm.size()), total * 2);
        QCOMPARE(Runs(pcm), expected);
        QCOMPARE(stream.Position(), total);
        // Reading on past the end keeps giving 0, not an error.
        QCOMPARE(stream.Read(std::vector<qint16>(2).data(), 1), qint64(0));
    }

    // A loud song and a quiet one end up at the target; a quiet one with loud clicks gets
    // only the gain that takes its clicks to the ceiling.
    void loudness_data()
    {
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("ceiling");
        QTest::newRow("-18 LUFS under -1 dBFS") << -18.0 << -1.0;
        QTest::newRow("-23 LUFS under -3 dBFS") << -23.0 << -3.0;
    }
    void loudness()
    {
        QFETCH(double, target);
        QFETCH(double, ceiling);
        TSidePlan plan = TwoSongs(Square(0.7), Sine(0.01, 1000));
        QVERIFY(!plan.Songs.isEmpty());
        plan.Songs.append({ QStringLiteral("Clicks"), {}, {}, 4, { Path(QStringLiteral("3.wav")) } });
        // The clicks peak at 0.2, about -14 dBFS. A ceiling of -1 dBFS leaves them some 13 dB of
        // gain, which lifts the tone from -40 to only about -27 dBFS, well short of the target.
        QVERIFY(WriteWav(plan.Songs[2].Source.Path, 4 * Rate, QuietWithClicks(0.01, 0.2)));
        plan.TargetLufs = target;
        plan.PeakCeilingDbfs = ceiling;
        TSideStream stream(plan);
        QVERIFY2(stream.Prepare(), qPrintable(stream.ErrorText()));
        const std::vector<qint16> pcm = ReadAll(stream);
        QCOMPARE(qint64(pcm.size()), stream.TotalFrames() * 2);
        const QList<TSideStream::TSongPlay>& songs = stream.Songs();
        for (int i = 0; i < 2; ++i) {
            const TLoudness out = Measured(pcm, songs[i].StartFrame, songs[i].Frames);
            QVERIFY2(std::abs(out.IntegratedLufs - target) <= 0.5,
                qPrintable(QString::number(out.IntegratedLufs)));
            QVERIFY(Db(out.SamplePeak) <= ceiling + 0.001);
        }
        QVERIFY(songs[0].Gain < 1.0);
        // A 1 kHz tone in both channels reads about its peak level in LUFS, here near -40, so the
        // two targets ask for roughly 22 and 17 dB.
        QVERIFY(Db(songs[1].Gain) > 15.0);
        // The clicks reach the ceiling (to the nearest sample step) and no further, and the
        // song stays below the target.
        const TLoudness clicks = Measured(pcm, songs[2].StartFrame, songs[2].Frames);
        QVERIFY2(std::abs(Db(clicks.SamplePeak) - ceiling) < 0.01,
            qPrintable(QString::number(Db(clicks.SamplePeak))));
        QVERIFY2(clicks.IntegratedLufs < target - 3, qPrintable(QString::number(clicks.IntegratedLufs)));
        QVERIFY(songs[2].Gain > 1.0);
    }

    // A measurement in the cache is used instead of measuring again; new ones are kept.
    void cache()
    {
        TSidePlan plan = TwoSongs(Square(0.3), Square(0.1));
        QVERIFY(!plan.Songs.isEmpty());
        TTestCache cache;
        int measured = 0;
        {
            TSideStream first(plan, &cache);
            // The callback reports progress while a song is measured, so its count tells whether
            // any measuring took place.
            QVERIFY(first.Prepare(nullptr, [&measured](int, qint64, qint64) { ++measured; }));
            QCOMPARE(cache.Stores, 2);
            QVERIFY(measured > 0);
            const TLoudness kept = cache.Kept[plan.Songs[0].Source.ToText()];
            QVERIFY(std::abs(kept.SamplePeak - 0.3) < 0.001);
            QVERIFY(std::abs(first.Songs()[0].Loudness.IntegratedLufs - kept.IntegratedLufs) < 1e-9);
        }
        // Claim the first song is 12 LU quieter than the target: its gain follows the claim.
        cache.Kept[plan.Songs[0].Source.ToText()] = { plan.TargetLufs - 12.0, 0.01 };
        // The claimed peak of 0.01 matters too: at -40 dBFS it leaves room for the full 12 dB,
        // where the true peak of 0.3 would have let the ceiling cut the gain.
        measured = 0;
        TSideStream second(plan, &cache);
        QVERIFY(second.Prepare(nullptr, [&measured](int, qint64, qint64) { ++measured; }));
        QCOMPARE(measured, 0);
        QCOMPARE(cache.Stores, 2);
        QVERIFY(std::abs(Db(second.Songs()[0].Gain) - 12.0) < 1e-9);
        std::vector<qint16> block(2);
        QCOMPARE(second.Read(block.data(), 1), qint64(1));
        // The gain of 12 dB is about 3.98, so 0.3 becomes 1.19 and ToSample clamps it to 32767.
        // The stream is held to clip in the same way, not to wrap round to a negative sample.
        QCOMPARE(block[0], ToSample(0.3 * std::pow(10.0, 12.0 / 20)));
    }

    // Songs without sound are named before anything plays; told to go on, each is silence
    // of its planned length.
    void missingSongs()
    {
        TSidePlan plan = TwoSongs(Square(0.3), Square(0.1));
        QVERIFY(!plan.Songs.isEmpty());
        plan.Side = 2;
        // Inserted in the middle, so "Second" moves to index 2; the indexes below count from 0
        // after this insertion.
        plan.Songs.insert(1, { QStringLiteral("No File"), QStringLiteral("C"), {}, 3, {} });
        QVERIFY(QFile::remove(plan.Songs[2].Source.Path));
        QCOMPARE(TSideCheck::MissingSongs(plan), (QList<int> { 1, 2 }));
        const QString text = TSideCheck::MissingText(plan, { 1, 2 });
        QCOMPARE(text,
            QStringLiteral("2 songs of side 2 have no sound to record:\n"
                           "\"No File\" by C: no sound file is known for it.\n"
                           "\"Second\" by B: its file %1 was not found.")
                .arg(plan.Songs[2].Source.Path));

        TSideStream refused(plan);
        QVERIFY(!refused.Prepare());
        QCOMPARE(refused.ErrorText(), text);
        std::vector<qint16> block(2);
        // A stream whose Prepare failed answers a read with an error, not with an end of 0 frames.
        QCOMPARE(refused.Read(block.data(), 1), qint64(-1));

        TSideStream stream(plan);
        stream.SetSilenceForMissing(true);
        QVERIFY2(stream.Prepare(), qPrintable(stream.ErrorText()));
        QVERIFY(stream.Songs()[1].Silent && stream.Songs()[2].Silent);
        QCOMPARE(stream.Songs()[1].Frames, qint64(3) * Rate);
        QCOMPARE(stream.Songs()[2].Frames, qint64(4) * Rate);
        const std::vector<qint16> pcm = ReadAll(stream);
        // Pause, missing song, pause and missing song are one silence of 9 s.
        QCOMPARE(Runs(pcm), (std::vector<TRun> { { false, 4 * Rate }, { true, (1 + 3 + 1 + 4) * Rate } }));
    }

    // What the window shows while the side plays: the part, the song, the times; the meter.
    void place()
    {
        // The files hold 2 s each though the plan says 4 s: the total checked below shows that a
        // song with sound takes its length from its file.
        TSidePlan plan = TwoSongs(Square(0.5), Square(0.25), 2 * Rate);
        QVERIFY(!plan.Songs.isEmpty());
        plan.LeadInSeconds = 3;
        TSideStream stream(plan);
        QVERIFY(stream.Prepare());
        QCOMPARE(stream.TotalFrames(), qint64(3 + 2 + 1 + 2) * Rate);
        using P = TSideStream::TPart;
        struct TCase {
            qint64 Frame;
            P Part;
            int Song;
            qint64 Elapsed;
            qint64 Remaining;
        };
        // A boundary frame belongs to the part it begins. The lead-in and a pause name the song
        // that follows them, and the end names none, as -1.
        const TCase cases[] = {
            { 0, P::LeadIn, 0, 0, 3 * Rate },
            { 3 * Rate - 1, P::LeadIn, 0, 3 * Rate - 1, 1 },
            { 3 * Rate, P::Song, 0, 0, 2 * Rate },
            { 5 * Rate, P::Pause, 1, 0, Rate },
            { 6 * Rate + 7, P::Song, 1, 7, 2 * Rate - 7 },
            { 8 * Rate, P::End, -1, 0, 0 },
        };
        for (const TCase& c : cases) {
            const TSideStream::TPlace p = stream.PlaceAt(c.Frame);
            QCOMPARE(p.Part, c.Part);
            QCOMPARE(p.Song, c.Song);
            QCOMPARE(p.PartElapsed, c.Elapsed);
            QCOMPARE(p.PartRemaining, c.Remaining);
            QCOMPARE(p.SideElapsed, c.Frame);
            QCOMPARE(p.SideRemaining, stream.TotalFrames() - c.Frame);
        }
        // Into the first song: the place follows the reading, the level is the last block's.
        std::vector<qint16> block(size_t(4 * Rate) * 2);
        // Asking PlaceAt about later frames has not moved the stream, so this read still begins at
        // the side's first frame. It crosses the lead-in and ends 100 frames into the song.
        QCOMPARE(stream.Read(block.data(), 3 * Rate + 100), 3 * Rate + 100);
        QCOMPARE(stream.Place().Part, P::Song);
        QCOMPARE(stream.Place().PartElapsed, qint64(100));
        // The left sample of the song's first frame. A square wave has the same size throughout,
        // so this one sample is the peak of the block.
        const float peak = float(std::abs(block[size_t(3 * Rate * 2)])) / 32768.0f;
        QVERIFY2(peak > 0.05f, qPrintable(QString::number(peak)));
        QCOMPARE(stream.LastLevel().Left, peak);
        QCOMPARE(stream.LastLevel().Right, peak);
        // The rest of the song and half the pause.
        QCOMPARE(stream.Read(block.data(), 2 * Rate - 100 + Rate / 2), qint64(2 * Rate - 100 + Rate / 2));
        // The block ended in half a second of silence, yet its level is that of the song: the
        // level is the peak of the whole block read, not of its end.
        QCOMPARE(stream.LastLevel().Left, peak);
        // These ten frames lie wholly within the pause, so nothing of the song is left in the
        // level.
        QCOMPARE(stream.Read(block.data(), 10), qint64(10));
        QCOMPARE(stream.LastLevel().Left, 0.0f);
    }

    // Cancelling the measurements ends Prepare at once, keeping what was measured before.
    void cancelPrepare()
    {
        TSidePlan plan = TwoSongs(Square(0.3), Square(0.1), 20 * Rate);
        QVERIFY(!plan.Songs.isEmpty());
        TTestCache cache;
        std::atomic_bool cancel { false };
        int callsAfter = 0;
        TSideStream stream(plan, &cache);
        // Cancels at the first report for the second song, when the first is already measured. The
        // flag is tested before it is set, so the cancelling call does not count itself, but any
        // report after it would.
        const bool prepared = stream.Prepare(&cancel, [&](int song, qint64, qint64) {
            if (cancel)
                ++callsAfter;
            if (song == 1)
                cancel = true;
        });
        QVERIFY(!prepared);
        QVERIFY(stream.WasCancelled());
        QVERIFY(!stream.IsPrepared());
        QCOMPARE(cache.Stores, 1);
        QVERIFY(cache.Kept.count(plan.Songs[0].Source.ToText()));
        QCOMPARE(callsAfter, 0);
    }

    // Failures name the song and its file.
    void failures_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("named");
        QTest::newRow("a file that is no audio") << "garbage"
                                                 << "\"Second\" by B";
        QTest::newRow("a file rewritten after Prepare") << "rewritten"
                                                        << "\"Second\" by B";
        QTest::newRow("a file gone after Prepare") << "gone"
                                                   << "\"Second\" by B";
        QTest::newRow("a target above 0 LUFS") << "target"
                                               << "5 LUFS";
        QTest::newRow("a ceiling above full scale") << "ceiling"
                                                    << "3 dBFS";
    }
    void failures()
    {
        QFETCH(QString, fault);
        QFETCH(QString, named);
        TSidePlan plan = TwoSongs(Square(0.3), Square(0.1));
        QVERIFY(!plan.Songs.isEmpty());
        const QString second = plan.Songs[1].Source.Path;
        if (fault == QLatin1String("garbage")) {
            QFile f(second);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(10000, '\x7f'));
        }
        if (fault == QLatin1String("target"))
            plan.TargetLufs = 5;
        if (fault == QLatin1String("ceiling"))
            plan.PeakCeilingDbfs = 3;
        TSideStream stream(plan);
        const bool prepared = stream.Prepare();
        if (fault == QLatin1String("rewritten") || fault == QLatin1String("gone")) {
            QVERIFY(prepared);
            // The file changes only after it has been measured, so the fault can show up only
            // while reading, once the first song has been played.
            QVERIFY(QFile::remove(second));
            // The new file is sound audio but 3 s long instead of the 4 s measured, so its frames
            // no longer fit the place the side has for it.
            if (fault == QLatin1String("rewritten"))
                QVERIFY(WriteWav(second, 3 * Rate, Square(0.1)));
            QCOMPARE(qint64(ReadAll(stream).size()), qint64(0));
            // The failure lasts: another read gives the error again instead of going on with the
            // next frames.
            QCOMPARE(stream.Read(std::vector<qint16>(2).data(), 1), qint64(-1));
        } else {
            QVERIFY(!prepared);
        }
        QVERIFY2(stream.ErrorText().contains(named), qPrintable(stream.ErrorText()));
        // A wrong target or ceiling belongs to the plan, not to a song, so there is no file for
        // the text to name.
        if (fault != QLatin1String("target") && fault != QLatin1String("ceiling"))
            QVERIFY2(
                stream.ErrorText().contains(QFileInfo(second).fileName()), qPrintable(stream.ErrorText()));
    }
};

QTEST_GUILESS_MAIN(TSideStreamTest)
#include "sidestream_test.moc"
