// SPDX-License-Identifier: GPL-3.0-or-later
#include "sidefilewriter.h"

#include "sidestream.h"

#include "sidefixtures.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sndfile.h>

#include <csignal>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace TestSide;

namespace {

// What libsndfile reads back from a written side.
struct TReadBack {
    // The container and the sample format together, as libsndfile combines them in one number. A
    // comparison thus checks both at once.
    int Format = 0;
    int Rate = 0;
    int Channels = 0;
    // Interleaved samples, so the size is frames times channels.
    std::vector<qint16> Pcm;
};

// Fills the result from the file's own header, so that a wrong rate or channel count is seen and
// not assumed away. It gives false if the file cannot be opened or ends before the frames its
// header promises.
bool ReadBack(const QString& path, TReadBack& out)
{
    SF_INFO info {};
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!f)
        return false;
    out.Format = info.format;
    out.Rate = info.samplerate;
    out.Channels = info.channels;
    out.Pcm.resize(size_t(info.frames) * size_t(info.channels));
    const sf_count_t n = sf_readf_short(f, out.Pcm.data(), info.frames);
    sf_close(f);
    return n == info.frames;
}

// Renders the plan through a stream of its own, because the one given to the writer has already
// been read to its end. This is the reference for the written file, so the same plan must always
// give the same samples. An empty vector means that the stream could not be prepared or fell
// short.
std::vector<qint16> StreamPcm(const TSidePlan& plan)
{
    TSideStream stream(plan);
    if (!stream.Prepare())
        return {};
    std::vector<qint16> pcm(size_t(stream.TotalFrames()) * 2);
    return stream.Read(pcm.data(), stream.TotalFrames()) == stream.TotalFrames() ? pcm
                                                                                 : std::vector<qint16>();
}

// Every file in a folder, hidden ones too.
QStringList Entries(const QString& dir)
{
    // Hidden files count too, as a temporary file may have a name starting with a dot. The listing
    // is sorted by name, so two of them can be compared directly.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A file that cannot be opened gives an empty array, which fails a comparison with known contents
// instead of passing unnoticed.
QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Integrated loudness and sample peak of frames [start, end) of a file, as the ffmpeg
// program's ebur128 filter measures them.
bool FfmpegLoudness(const QString& path, qint64 start, qint64 end, double& lufs, double& peakDbfs)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    QProcess p;
    // The filter chain first cuts the song out, with the end sample no longer included, and then
    // measures it. The null output discards the sound; only the log is wanted.
    p.start(ffmpeg,
        { QStringLiteral("-nostats"), QStringLiteral("-hide_banner"), QStringLiteral("-i"), path,
            QStringLiteral("-af"),
            QStringLiteral("atrim=start_sample=%1:end_sample=%2,ebur128=peak=sample").arg(start).arg(end),
            QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-") });
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return false;
    const QString log = QString::fromUtf8(p.readAllStandardError());
    // The filter also logs running values while it works, and these contain the same labels.
    // Searching from the last summary on takes the final figures.
    const qsizetype summary = log.lastIndexOf(QStringLiteral("Summary:"));
    const QRegularExpression i(QStringLiteral("I:\\s+(-?[0-9.]+) LUFS"));
    const QRegularExpression peak(QStringLiteral("Peak:\\s+(-?[0-9.]+|-inf) dBFS"));
    const QRegularExpressionMatch im = i.match(log, summary);
    const QRegularExpressionMatch pm = peak.match(log, summary);
    // The matches above are tried even when no summary was found, so its position has to be
    // checked here before any captured number is used.
    if (summary < 0 || !im.hasMatch() || !pm.hasMatch())
        return false;
    lufs = im.captured(1).toDouble();
    // Digital silence is reported as -inf. A very low number stands in for it, so that the callers
    // can compare as usual.
    peakDbfs = pm.captured(1) == QLatin1String("-inf") ? -1000 : pm.captured(1).toDouble();
    return true;
}

} // namespace

// Writing a side to a file: exactly the stream in WAV or FLAC, and nothing at the target
// unless the whole side was written.
class TSideFileWriterTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FDir;
    QString FOut;
    QString Path(const QString& name) const { return FDir->filePath(name); }

    // Three songs of very different loudness, 2 s lead-in, 2 s pauses.
    TSidePlan ThreeSongs()
    {
        // Five seconds each: a loud square wave, a very faint sine, and a quiet sound with clicks
        // whose peaks leave little room for gain. The side lasts 2 + 5 + 2 + 5 + 2 + 5 = 21
        // seconds. If a song cannot be written the plan comes back empty, which callers have to
        // check first.
        TSidePlan plan;
        plan.LeadInSeconds = 2;
        plan.PauseSeconds = 2;
        const TSignal signals[] = { Square(0.8), Sine(0.003, 440), QuietWithClicks(0.01, 0.3) };
        for (int i = 0; i < 3; ++i) {
            TSideSong song { QStringLiteral("Song %1").arg(i + 1), QStringLiteral("Band"), {}, 5,
                { Path(QStringLiteral("song%1.wav").arg(i + 1)) } };
            if (!WriteWav(song.Source.Path, 5 * Rate, signals[i]))
                return {};
            plan.Songs.append(song);
        }
        return plan;
    }

private Q_SLOTS:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        qputenv("KORVANDER_CONFIG_DIR", FDir->path().toLocal8Bit());
        // Sides are written apart from the source songs, so that a listing of this folder shows
        // only what the writer left.
        FOut = Path(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(FOut));
    }
    void cleanup() { FDir.reset(); }

    // The file holds the stream, sample for sample, in the format its name asks for.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("format");
        QTest::newRow("WAV") << "Side 1.wav" << (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        QTest::newRow("FLAC, suffix in capitals") << "Side 1.FLAC" << (SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    }
    // Writes the side once, checks the progress reports, then compares the file with a second
    // rendering of the same plan.
    void roundTrip()
    {
        QFETCH(QString, name);
        QFETCH(int, format);
        const TSidePlan plan = ThreeSongs();
        QVERIFY(!plan.Songs.isEmpty());
        TSideStream stream(plan);
        QVERIFY(stream.Prepare());
        TSideFileWriter writer;
        qint64 lastDone = 0;
        qint64 calls = 0;
        const QString target = QDir(FOut).filePath(name);
        QVERIFY2(writer.Write(stream, target, nullptr,
                     [&](qint64 done, qint64 total) {
                         // A failed check in here only leaves this callback. The writer runs on,
                         // but the test is still marked as failed.
                         QCOMPARE(total, stream.TotalFrames());
                         // Reports must grow strictly from above 0: neither a repeated nor an
                         // empty step is allowed.
                         QVERIFY(done > lastDone);
                         lastDone = done;
                         ++calls;
                     }),
            qPrintable(writer.ErrorText()));
        QCOMPARE(lastDone, stream.TotalFrames());
        // More than one call shows that progress comes while the file is being written and not
        // just at its end.
        QVERIFY(calls > 1);
        // The one entry must carry the name exactly as given, capitals included, and no temporary
        // file may be beside it.
        QCOMPARE(Entries(FOut), QStringList { name });
        TReadBack back;
        QVERIFY(ReadBack(target, back));
        QCOMPARE(back.Format, format);
        QCOMPARE(back.Rate, 44100);
        QCOMPARE(back.Channels, 2);
        QCOMPARE(qint64(back.Pcm.size()), stream.TotalFrames() * 2);
        QVERIFY(back.Pcm == StreamPcm(plan));
        // A second write of the same stream would start in its middle.
        QVERIFY(!writer.Write(stream, target));
    }

    // Measured by another tool: each song at the target within 0.5 LU, or held below it
    // by the ceiling, never above it; the lead-in and pauses digital silence.
    void measuredByFfmpeg()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
            QSKIP("the ffmpeg program is not installed");
        const TSidePlan plan = ThreeSongs();
        QVERIFY(!plan.Songs.isEmpty());
        TSideStream stream(plan);
        QVERIFY(stream.Prepare());
        const QString target = QDir(FOut).filePath(QStringLiteral("side.flac"));
        TSideFileWriter writer;
        QVERIFY2(writer.Write(stream, target), qPrintable(writer.ErrorText()));
        for (int i = 0; i < 3; ++i) {
            const TSideStream::TSongPlay& song = stream.Songs()[i];
            double lufs = 0;
            double peak = 0;
            QVERIFY(FfmpegLoudness(target, song.StartFrame, song.StartFrame + song.Frames, lufs, peak));
            const QString seen
                = QStringLiteral("song %1: %2 LUFS, peak %3 dBFS").arg(i + 1).arg(lufs).arg(peak);
            // The ceiling is -1 dBFS. The extra 0.05 allows for the rounding of the printed
            // figure: -1.0 passes, -0.9 does not.
            QVERIFY2(peak <= -1.0 + 0.05, qPrintable(seen));
            // The first two songs can reach the target. The third is stopped by its clicks: it has
            // to stay more than 3 LU below the target while its peak lies above -1.1, which shows
            // that the ceiling held it back and not too small a gain.
            if (i < 2)
                QVERIFY2(std::abs(lufs - plan.TargetLufs) <= 0.5, qPrintable(seen));
            else
                QVERIFY2(lufs < plan.TargetLufs - 3 && peak > -1.1, qPrintable(seen));
        }
        TReadBack back;
        QVERIFY(ReadBack(target, back));
        // Takes a range of frames whose end is not included, so the start of the next song can be
        // passed as it is.
        auto silent = [&back](qint64 from, qint64 to) {
            return std::all_of(
                back.Pcm.begin() + from * 2, back.Pcm.begin() + to * 2, [](qint16 v) { return v == 0; });
        };
        QVERIFY(silent(0, 2 * Rate));
        QVERIFY(
            silent(stream.Songs()[0].StartFrame + stream.Songs()[0].Frames, stream.Songs()[1].StartFrame));
        QCOMPARE(stream.Songs()[1].StartFrame - stream.Songs()[0].StartFrame - stream.Songs()[0].Frames,
            qint64(2 * Rate));
        // Two pauses for three songs: nothing is added after the last one.
        QCOMPARE(stream.TotalFrames(), qint64(2 + 5 + 2 + 5 + 2 + 5) * Rate);
    }

    // A cancelled or failed write leaves nothing at the target, or the file that was there
    // as it was, and no temporary file.
    void nothingLeft_data()
    {
        // The last column is a part of the error text, the file, folder or song that the message
        // must name.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("named");
        QTest::newRow("cancelled") << "cancel" << false << "side.wav";
        QTest::newRow("cancelled over an existing file") << "cancel" << true << "side.wav";
        QTest::newRow("a song's file gone while writing") << "gone" << true << "song2.wav";
        QTest::newRow("the disk full in the middle") << "full" << false << "side.wav";
        QTest::newRow("the disk full over an existing file") << "full" << true << "side.wav";
        QTest::newRow("no such folder") << "folder" << false << "nowhere";
        QTest::newRow("the target is a folder") << "isFolder" << false << "side.wav";
        QTest::newRow("neither WAV nor FLAC") << "suffix" << false << "side.mp3";
        QTest::newRow("the target is a song of the side") << "song" << false << "Song 2";
    }
    // Sets up one fault, lets the write fail and compares the output folder with its state before.
    // The stream is prepared while all songs are still there, so that faults strike during the
    // write and not earlier.
    void nothingLeft()
    {
        QFETCH(QString, fault);
        QFETCH(bool, existing);
        QFETCH(QString, named);
        const TSidePlan plan = ThreeSongs();
        QVERIFY(!plan.Songs.isEmpty());
        QString target = QDir(FOut).filePath(QStringLiteral("side.wav"));
        if (fault == QLatin1String("folder"))
            target = Path(QStringLiteral("nowhere/side.wav"));
        // A folder with the target's name is in the way.
        if (fault == QLatin1String("isFolder"))
            QVERIFY(QDir().mkpath(target));
        // The target is one of the files the side is read from. Writing it would destroy the song,
        // so it has to be refused and the song left whole.
        if (fault == QLatin1String("song"))
            target = plan.Songs[1].Source.Path;
        if (fault == QLatin1String("suffix"))
            target = QDir(FOut).filePath(QStringLiteral("side.mp3"));
        const QByteArray old("the side as it was");
        if (existing) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        // Taken after the old file or folder was put in place, so these belong to the expected
        // state.
        const QStringList before = Entries(FOut);
        TSideStream stream(plan);
        QVERIFY(stream.Prepare());
        std::atomic_bool cancel { false };
        // The first song ends 7 seconds in, after 2 of lead-in and 5 of sound, so a cancel past 8
        // seconds comes with sound written and most of the 21 seconds still to go.
        TSideFileWriter::TProgress progress = [&](qint64 done, qint64) {
            // Into the second song: the file has been written in part.
            if (done > 8 * Rate && fault == QLatin1String("cancel"))
                cancel = true;
        };
        // Removed only after Prepare() has succeeded, so the loss is noticed while the side is
        // being written.
        if (fault == QLatin1String("gone"))
            QVERIFY(QFile::remove(plan.Songs[1].Source.Path));
        rlimit limit {};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &limit) == 0);
        // The limit holds for the whole process, so the old value is kept to be put back.
        const rlimit saved = limit;
        if (fault == QLatin1String("full")) {
            // A file may grow to 300 kB: the write fails as on a full disk, not with a signal.
            std::signal(SIGXFSZ, SIG_IGN);
            // Only the soft limit is lowered, which may be raised again afterwards. At 4 bytes a
            // frame and 44100 frames a second, 300000 bytes are used up after about 1.7 seconds of
            // WAV. The source songs are larger but were written before.
            limit.rlim_cur = 300000;
            QVERIFY(setrlimit(RLIMIT_FSIZE, &limit) == 0);
        }
        TSideFileWriter writer;
        const bool written = writer.Write(stream, target, &cancel, progress);
        // Put back before the result is checked, because a failing check returns at once and would
        // leave the limit in force for the following rows.
        QVERIFY(setrlimit(RLIMIT_FSIZE, &saved) == 0);
        QVERIFY(!written);
        // An error must not pass for a cancel, nor a cancel for an error.
        QCOMPARE(writer.WasCancelled(), fault == QLatin1String("cancel"));
        QVERIFY2(writer.ErrorText().contains(named), qPrintable(writer.ErrorText()));
        QCOMPARE(Entries(FOut), before);
        // An old file must be unchanged byte for byte. The song used as target must still have its
        // 44 bytes of header and 5 seconds at 4 bytes a frame. In the other cases nothing may
        // exist at the target, except for the folder placed there.
        if (existing)
            QCOMPARE(Contents(target), old);
        else if (fault == QLatin1String("song"))
            QCOMPARE(Contents(target).size(), qsizetype(44 + 5 * Rate * 4));
        else if (fault != QLatin1String("isFolder"))
            QVERIFY(!QFileInfo::exists(target));
    }

    // A replaced file keeps its permissions; a new one gets those of any new file.
    void permissions()
    {
        // One second of lead-in and no songs is enough for a side that can be written, and needs
        // no sound files.
        TSidePlan plan;
        plan.LeadInSeconds = 1;
        const QString kept = QDir(FOut).filePath(QStringLiteral("kept.wav"));
        QVERIFY(QFile(kept).open(QIODevice::WriteOnly));
        // 0604 is a mode that no new file would get under the mask set below, so finding it later
        // proves that it was carried over.
        QVERIFY(::chmod(QFile::encodeName(kept).constData(), 0604) == 0);
        const mode_t mask = ::umask(027);
        const QString fresh = QDir(FOut).filePath(QStringLiteral("new.flac"));
        // Results are gathered here and checked after the loop, so that the process's old mask is
        // restored even when a write fails.
        bool ok = true;
        for (const QString& target : { kept, fresh }) {
            TSideStream stream(plan);
            TSideFileWriter writer;
            ok = ok && stream.Prepare() && writer.Write(stream, target);
        }
        ::umask(mask);
        QVERIFY(ok);
        struct stat st { };
        QVERIFY(::stat(QFile::encodeName(kept).constData(), &st) == 0);
        QCOMPARE(int(st.st_mode & 0777), 0604);
        // The file was empty before. More than 44100 * 4 = 176400 bytes, a second of sound and its
        // header, shows that it was really replaced.
        QVERIFY(QFileInfo(kept).size() > 44100 * 4);
        QVERIFY(::stat(QFile::encodeName(fresh).constData(), &st) == 0);
        // A new file starts from 0666, and the mask 027 takes away the group's write bit and
        // everything from others, which leaves 0640.
        QCOMPARE(int(st.st_mode & 0777), 0640);
    }
};

QTEST_GUILESS_MAIN(TSideFileWriterTest)
#include "sidefilewriter_test.moc"
