// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a side of a tape file without a window, as "korvandr --record-side" does: the side
// written as planned (its length, every song at the loudness asked for, silent pauses), the
// music file taken from the settings when none is named, and every way it fails naming the
// cause and leaving nothing at the output.
#include "sidefilecommand.h"

#include "autofile.h"
#include "loudnessmeter.h"
#include "recordfixtures.h"
#include "tapefile.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

using namespace TestRecord;

namespace {

// The songs of each side of the fixture's tape, in order.
const QStringList SideTitles[2] = {
    { QStringLiteral("Whisper"), QStringLiteral("Shout") },
    { QStringLiteral("Murmur"), QStringLiteral("Roar") },
};

// The planned length comes from the fixture's song table, not from the written file, so that the
// test has its own measure. An unknown title gives 0.
int SecondsOf(const QString& title)
{
    for (const TSongFile& s : Songs)
        if (title == QLatin1String(s.Title))
            return s.Seconds;
    return 0;
}

// Reads a whole file as interleaved 16-bit samples, left and right in turn. The file must have two
// channels, because the buffer holds two samples for each frame. A file that cannot be opened
// gives an empty vector.
std::vector<qint16> ReadPcm(const QString& path)
{
    SF_INFO info {};
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!f)
        return {};
    std::vector<qint16> pcm(size_t(info.frames) * 2);
    // This call counts in frames, not in samples, so its result is compared with the frame count
    // and not with the size of the vector.
    const sf_count_t n = sf_readf_short(f, pcm.data(), info.frames);
    sf_close(f);
    if (n != info.frames)
        return {};
    return pcm;
}

// Position and length are in frames and are doubled to index the stereo samples; the range must
// lie inside the vector. A new meter for each call keeps one song's loudness out of the next
// one's.
double Lufs(const std::vector<qint16>& pcm, qint64 first, qint64 frames)
{
    std::vector<float> samples(size_t(frames) * 2);
    // The meter is fed floats of full scale 1: dividing by 32768 turns -32768 into -1.0 and 16384
    // into 0.5.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(pcm[size_t(first) * 2 + i]) / 32768.0f;
    TLoudnessMeter meter;
    meter.Add(samples.data(), frames);
    return meter.Result().IntegratedLufs;
}

} // namespace

// Each test row starts from a new folder with the songs, the music file and the tape file that
// init() writes. A test takes the matching request, changes what its row is about, runs the
// command and judges the exit code, the two texts and the output folder.
class TSideFileCommandTest : public QObject {
    Q_OBJECT
private:
    // Owns the folder that all the other paths point into. Replacing or resetting it deletes the
    // folder with its contents.
    std::unique_ptr<QTemporaryDir> FDir;
    QString FMusic;
    QString FTape;

    // Written sides go to a subfolder of their own, so that listing it shows what the command left
    // and none of the fixture's files. An empty name gives the folder itself.
    QString Output(const QString& name) const { return FDir->filePath(QStringLiteral("out/") + name); }
    // Finds the sound of a song by its title alone: "Shout" is looked for as Shout.wav in the
    // test's folder. That is why removing or damaging that one file hits exactly that song.
    TSidePlanBuilder Builder() const
    {
        const QDir folder(FDir->path());
        // The folder is captured by value, because the builder is handed back and calls this
        // function after the local variable is gone.
        return TSidePlanBuilder(
            [folder](const TKorvanderSong& song) {
                return TAudioSource { folder.filePath(song.GetTitle() + QStringLiteral(".wav")) };
            },
            nullptr);
    }
    // A request that should succeed as it stands. Lead-in and loudness keep the command's own
    // defaults unless the test sets them.
    TSideFileCommand::TRequest Request(int side, const QString& output) const
    {
        TSideFileCommand::TRequest request;
        request.Side = side;
        request.TapeFile = FTape;
        request.OutputFile = output;
        request.MusicFile = FMusic;
        return request;
    }

private Q_SLOTS:
    void initTestCase() { TKorvanderDB::SetLibraryPath(QString()); }
    // Runs before every test function and every data row, so a row may damage songs or tape
    // without harming the next.
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        // The value names this row's folder, so it has to be set again each time the folder is
        // replaced, and before the test body touches the settings.
        qputenv("KORVANDER_CONFIG_DIR", FDir->path().toLocal8Bit());
        QVERIFY(QDir(FDir->path()).mkdir(QStringLiteral("out")));
        FMusic = FDir->filePath(QStringLiteral("music.mus"));
        FTape = FDir->filePath(QStringLiteral("dynamics.tape"));
        // The database goes before the command loads its own copy: the library holds one.
        TTestTape tape(FDir->path());
        // The order matters: the database gets its file name before it is saved, since the command
        // loads the music file from that path later.
        QVERIFY(tape.WriteSongs());
        tape.DB->SetFileName(FMusic);
        QVERIFY(tape.DB->SaveDB());
        QString why;
        QVERIFY2(TapeFile::Save(FTape, TapeFile::FromDocument(tape.Document), &why), qPrintable(why));
    }
    // Deletes the folder between rows, also after a failed check.
    void cleanup() { FDir.reset(); }

    // The side is as long as planned, from the files' own lengths; every song comes out at the
    // loudness asked for however loud its file; lead-in and pauses are silent.
    void writesTheSideAsPlanned_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("leadIn");
        QTest::addColumn<double>("lufs");
        QTest::addColumn<QString>("name");
        QTest::newRow("side 1, FLAC") << 1 << 0 << -18.0 << QStringLiteral("one.flac");
        QTest::newRow("side 2 with a lead-in, WAV") << 2 << 3 << -23.0 << QStringLiteral("two.wav");
    }
    // Walks through the written side with a position in frames, moving it over lead-in, songs and
    // pauses as they were planned. Each stretch is checked where the plan puts it, so a song that
    // starts late or early shows up as sound in a pause or as a wrong loudness.
    void writesTheSideAsPlanned()
    {
        QFETCH(int, side);
        QFETCH(int, leadIn);
        QFETCH(double, lufs);
        QFETCH(QString, name);
        TSideFileCommand::TRequest request = Request(side, Output(name));
        request.LeadInSeconds = leadIn;
        request.Loudness = lufs;
        // The command hands its database to this callback, which ignores it and returns the
        // builder for the test's own sound files.
        const TSideFileCommand::TResult result = TSideFileCommand::Run(request, [this](TKorvanderDB*) { return Builder(); });
        QVERIFY2(result.ExitCode == 0, qPrintable(result.Errors));
        QVERIFY(result.Errors.isEmpty());
        QVERIFY2(result.Output.contains(QStringLiteral("was written to")), qPrintable(result.Output));

        const std::vector<qint16> pcm = ReadPcm(Output(name));
        const QStringList& titles = SideTitles[side - 1];
        qint64 at = qint64(leadIn) * TestSide::Rate;
        // Looks for samples of exactly 0, not just quiet ones. Offsets are doubled because every
        // frame is two samples; an empty range counts as silent, which lets the row without a
        // lead-in pass.
        const auto silent = [&pcm](qint64 from, qint64 frames) {
            return std::all_of(
                pcm.begin() + from * 2, pcm.begin() + (from + frames) * 2, [](qint16 v) { return v == 0; });
        };
        QVERIFY(silent(0, at));
        for (int i = 0; i < titles.size(); ++i) {
            // A pause stands only between songs: there is none before the first, where the lead-in
            // ends, and none after the last.
            if (i > 0) {
                QVERIFY2(silent(at, ExtraSeconds * TestSide::Rate), qPrintable(titles[i]));
                at += ExtraSeconds * TestSide::Rate;
            }
            const qint64 frames = qint64(SecondsOf(titles[i])) * TestSide::Rate;
            const double measured = Lufs(pcm, at, frames);
            // Less than 1 LU off the loudness asked for. At -18 a song may measure from just above
            // -19 to just below -17.
            QVERIFY2(std::abs(measured - lufs) < 1.0,
                qPrintable(QStringLiteral("%1: %2").arg(titles[i]).arg(measured)));
            at += frames;
        }
        // The position now stands behind the last song. Equality rules out a cut end as well as
        // anything added after it.
        QCOMPARE(qint64(pcm.size()) / 2, at);
    }

    // Without a music file named, the one Korvander opened last is used, and said; without
    // one of those either, the command asks for it.
    void musicFileFromTheSettings_data()
    {
        QTest::addColumn<bool>("remembered");
        QTest::newRow("remembered") << true;
        QTest::newRow("none") << false;
    }
    void musicFileFromTheSettings()
    {
        QFETCH(bool, remembered);
        TAutoFile autoFile;
        autoFile.SetIniFileName(QStringLiteral("Korvand.ini"));
        // Both rows write the setting, so that the second one does not depend on what a missing
        // entry would give.
        QVERIFY(autoFile.SetAutoLoad(remembered ? FMusic : QString()));
        TSideFileCommand::TRequest request = Request(1, Output(QStringLiteral("side.flac")));
        request.MusicFile.clear();
        const TSideFileCommand::TResult result = TSideFileCommand::Run(request, [this](TKorvanderDB*) { return Builder(); });
        if (remembered) {
            QVERIFY2(result.ExitCode == 0, qPrintable(result.Errors));
            // The note has to be the first thing in the output, ahead of the message about the
            // written file.
            QVERIFY2(result.Output.startsWith(
                         QStringLiteral("The songs are looked up in %1, the music file Korvander "
                                        "opened last.\n")
                             .arg(QDir::toNativeSeparators(FMusic))),
                qPrintable(result.Output));
            QVERIFY(QFileInfo::exists(Output(QStringLiteral("side.flac"))));
        } else {
            QCOMPARE(result.ExitCode, 1);
            QVERIFY2(result.Errors.startsWith(QStringLiteral("No music file was named")),
                qPrintable(result.Errors));
            QVERIFY(Entries(QDir(Output(QString()))).isEmpty());
        }
    }

    // Every failure ends with 1 and the reason, naming the song or file at fault, and leaves
    // nothing new at the output; a file already there stays as it was.
    void failsNamingTheCause_data()
    {
        // The fault column selects the damage done before the run. Rows without one fail through
        // their output name alone. The reason is only a part of the error text, enough to show
        // that the right cause was named.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a song not in the music file")
            << QStringLiteral("song gone") << QStringLiteral("side.flac")
            << QStringLiteral("Gone (Loud and Quiet)");
        QTest::newRow("a song without its file") << QStringLiteral("file gone") << QStringLiteral("side.flac")
                                                 << QStringLiteral("\"Shout\" by The Dynamics: its file");
        QTest::newRow("a file that cannot be decoded")
            << QStringLiteral("damaged") << QStringLiteral("side.flac")
            << QStringLiteral("\"Shout\" by The Dynamics cannot be recorded");
        QTest::newRow("over a file already there")
            << QStringLiteral("damaged") << QStringLiteral("existing.flac")
            << QStringLiteral("\"Shout\" by The Dynamics cannot be recorded");
        QTest::newRow("an output in no folder")
            << QString() << QStringLiteral("nowhere/side.flac") << QStringLiteral("does not exist");
        QTest::newRow("an output of another kind")
            << QString() << QStringLiteral("side.mp3")
            << QStringLiteral("a side is written as a .wav or a .flac file");
        QTest::newRow("an empty side") << QStringLiteral("long tape") << QStringLiteral("side.flac")
                                       << QStringLiteral("Side 2 of the tape");
        QTest::newRow("a tape that is not there")
            << QStringLiteral("no tape") << QStringLiteral("side.flac") << QStringLiteral("cannot be opened");
        QTest::newRow("a music file that is not there")
            << QStringLiteral("no music") << QStringLiteral("side.flac") << QStringLiteral("was not found");
    }
    void failsNamingTheCause()
    {
        QFETCH(QString, fault);
        QFETCH(QString, output);
        QFETCH(QString, reason);
        // Side 2 is the default here. The faults done to "Shout" switch to side 1, because the
        // song is on that side and would otherwise not be needed.
        TSideFileCommand::TRequest request = Request(2, Output(output));
        const QByteArray before("an earlier side");
        if (output == QLatin1String("existing.flac")) {
            QFile f(Output(output));
            // The file object is closed at the end of this block, so the bytes are on disk before
            // the command runs.
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(before) == before.size());
        }
        const QString shout = FDir->filePath(QStringLiteral("Shout.wav"));
        if (fault == QLatin1String("song gone") || fault == QLatin1String("long tape")) {
            TTape tape;
            // The tape file is loaded, changed and saved over itself, so that everything but the
            // one changed field still matches the music file.
            QVERIFY(TapeFile::Load(FTape, &tape, nullptr));
            // A longer tape puts every song on side 1; another title at the song's track is no
            // song of the file.
            if (fault == QLatin1String("long tape"))
                tape.TapeLength = 60;
            else
                tape.Songs.last().Title = QStringLiteral("Gone");
            QVERIFY(TapeFile::Save(FTape, tape, nullptr));
        } else if (fault == QLatin1String("file gone")) {
            request.Side = 1;
            QVERIFY(QFile::remove(shout));
        } else if (fault == QLatin1String("damaged")) {
            request.Side = 1;
            QFile f(shout);
            // The file stays in place but holds 4000 letters and no WAV header. It is therefore
            // found, and the failure comes from decoding it, unlike the row where the file is
            // removed.
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(4000, 'x'));
        } else if (fault == QLatin1String("no tape")) {
            request.TapeFile = FDir->filePath(QStringLiteral("none.tape"));
        } else if (fault == QLatin1String("no music")) {
            request.MusicFile = FDir->filePath(QStringLiteral("none.mus"));
        }
        const TSideFileCommand::TResult result = TSideFileCommand::Run(request, [this](TKorvanderDB*) { return Builder(); });
        QCOMPARE(result.ExitCode, 1);
        QVERIFY2(result.Errors.contains(reason), qPrintable(result.Errors));
        QVERIFY(result.Errors.endsWith(u'\n'));
        QVERIFY(!result.Output.contains(QStringLiteral("was written")));
        // Listed after the run, so a half-written or temporary file shows up here as well as a
        // finished one.
        const QStringList left = Entries(QDir(Output(QString())));
        if (output == QLatin1String("existing.flac")) {
            // The old file must be the only entry, and its bytes are compared next: the name alone
            // would not show that it had been overwritten.
            QCOMPARE(left, QStringList { output });
            QFile f(Output(output));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        } else {
            QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
        }
    }
};

QTEST_MAIN(TSideFileCommandTest)
#include "sidefilecommand_test.moc"
