// SPDX-License-Identifier: GPL-3.0-or-later
#include "cdaudiodevice.h"
#include "korvandini.h"

#include "cdimage.h"
#include "testaudiosink.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

using namespace TestCDImage;

namespace {

// 4:05.74 (245,986 ms), 0:04, 3:30 and 10 seconds.
const QVector<int> FourTracks = {SectorsOf(4, 5, 74), SectorsOf(0, 4), SectorsOf(3, 30), SectorsOf(0, 10)};

// Reads one 16-bit sample in the byte order of the host. The offset counts bytes, not samples, and
// may be odd, which is why the value is copied with memcpy and not read through a cast pointer.
// There is no range check: the caller must keep byte at or below the size minus 2.
qint16 SampleAt(const QByteArray& pcm, int byte)
{
    qint16 v = 0;
    std::memcpy(&v, pcm.constData() + byte, 2);
    return v;
}

} // namespace

// Runs the CD device on disc images written to a temporary folder, without a drive, a sound card
// or real waiting. A test plays by pulling bytes from the sink and lets time pass by raising FNow.
// No event loop runs between such a step and the next question, so the device has to work out its
// state inside calls such as Mode() and Position().
class TCDAudioDeviceTest : public QObject {
    Q_OBJECT
private:
    // Held by pointer so that init() can replace it; the folder that is let go is deleted together
    // with its files.
    std::unique_ptr<QTemporaryDir> FDir;
    // Shared with the sink the device plays through. A test sets Available, Failed or LagUSecs to
    // steer the output and reads Starts and Stops to see how the device used it.
    std::shared_ptr<TTestSinkState> FSink;
    // The device's clock in milliseconds. It stands still unless a test adds to it.
    qint64 FNow = 0;

    // A device on a fresh four-track image, with the test sink and a hand-driven clock.
    std::unique_ptr<TCDAudioDevice> OpenImage(const QVector<int>& tracks = FourTracks)
    {
        // An empty path means the image could not be written. QVERIFY returns without a value and
        // so cannot be used in this function; failures come back as nullptr, and the callers check
        // for that.
        const QString cue = Write(FDir->path(), QStringLiteral("disc"), tracks);
        if (cue.isEmpty())
            return nullptr;
        auto d = std::make_unique<TCDAudioDevice>();
        d->SetAudioOutputFactory(TestSinkFactory(FSink));
        // The lambda reads FNow at the moment of the call, so later additions are seen. It holds a
        // pointer to the test object, which must outlive the device.
        d->SetClock([this] { return FNow; });
        d->SetDeviceName(cue);
        if (!d->Open())
            return nullptr;
        return d;
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so images,
    // settings, sink counters and clock start afresh.
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        // Sends the settings to the fresh folder. Without it deviceNamedInTheSettings could meet a
        // device left by the user or by another test.
        qputenv("KORVANDER_CONFIG_DIR", FDir->path().toLocal8Bit());
        FSink = std::make_shared<TTestSinkState>();
        FNow = 100000;
    }

    void readsTracksAndLengths()
    {
        auto d = OpenImage();
        QVERIFY(d);
        QVERIFY(d->IsOpen());
        QCOMPARE(d->Mode(), TCDMode::Stopped);
        QCOMPARE(d->TrackCount(), 4);
        // Sectors are 1/75 s: 18,449 sectors are 245,986 ms, which is 4:05, not 4:06.
        QCOMPARE(d->TrackLengthMs(1), qint64(245986));
        QCOMPARE(d->TrackLengthMs(1) / 1000, qint64(245));
        QCOMPARE(d->TrackLengthMs(2), qint64(4000));
        QCOMPARE(d->TrackLengthMs(3), qint64(210000));
        QCOMPARE(d->TrackLengthMs(4), qint64(10000));
        // Track numbers count from 1. Those on either side of the disc's 1 to 4 give a length of
        // 0.
        QCOMPARE(d->TrackLengthMs(0), qint64(0));
        QCOMPARE(d->TrackLengthMs(5), qint64(0));
        // The disc length comes from the sum of sectors: 18,449 + 300 + 15,750 + 750 = 35,249,
        // which gives 469,986 ms after rounding down.
        QCOMPARE(d->LengthMs(), qint64(SectorsOf(7, 49, 74)) * 1000 / 75);
        QVERIFY(d->IsAudioTrack(1));
        QCOMPARE(d->Position(), MakeTmsf(1, 0, 0, 0));
    }

    void positions_data()
    {
        QTest::addColumn<uint>("set");
        QTest::addColumn<uint>("expected");
        QTest::newRow("inside track 1") << uint(MakeTmsf(1, 2, 3, 4)) << uint(MakeTmsf(1, 2, 3, 4));
        QTest::newRow("start of track 3") << uint(MakeTmsf(3, 0, 0, 0)) << uint(MakeTmsf(3, 0, 0, 0));
        // Track 2 lasts 4 seconds, so 5 seconds into it is 1 second into track 3.
        QTest::newRow("past track 2 runs into 3") << uint(MakeTmsf(2, 0, 5, 0)) << uint(MakeTmsf(3, 0, 1, 0));
        // The end of the disc is expressed in the last track, as its full length of 10 seconds,
        // one sector past the last one that can be played.
        QTest::newRow("track beyond the last: end") << uint(MakeTmsf(5, 0, 0, 0)) << uint(MakeTmsf(4, 0, 10, 0));
        QTest::newRow("time beyond the end: end") << uint(MakeTmsf(4, 1, 0, 0)) << uint(MakeTmsf(4, 0, 10, 0));
        QTest::newRow("track 0 is track 1") << uint(MakeTmsf(0, 0, 7, 0)) << uint(MakeTmsf(1, 0, 7, 0));
    }
    void positions()
    {
        QFETCH(uint, set);
        QFETCH(uint, expected);
        auto d = OpenImage();
        QVERIFY(d);
        QVERIFY(d->SetPosition(set));
        QCOMPARE(d->Position(), TTmsf(expected));
        QCOMPARE(d->Mode(), TCDMode::Stopped);
    }

    void playSendsTheTracksAudioAndKeepsTime()
    {
        auto d = OpenImage();
        QVERIFY(d);
        QVERIFY(d->SetPosition(MakeTmsf(3, 0, 0, 0)));
        QVERIFY(d->Play());
        QCOMPARE(d->Mode(), TCDMode::Playing);
        QCOMPARE(FSink->Starts, 1);
        QVERIFY(!d->IsSilent());
        // Half a second of track 3's tone, then the position is half a second on.
        const QByteArray pcm = FSink->Pull(88200);
        QCOMPARE(pcm.size(), 88200);
        QCOMPARE(SampleAt(pcm, 0), TrackSample(3));
        QCOMPARE(SampleAt(pcm, 88198), TrackSample(3));
        // A second is 176,400 bytes or 75 sectors, so 88,200 bytes are 37.5 sectors; the half is
        // rounded down to frame 37.
        QCOMPARE(d->Position(), MakeTmsf(3, 0, 0, 37));
        // Odd-sized reads keep the stream whole across sector boundaries.
        const QByteArray more = FSink->Pull(1001);
        // 1,001 bytes end in the middle of a sample, and the pull before ended in the middle of a
        // sector. The device must remember both offsets for the next read.
        QCOMPARE(more.size(), 1001);
        const QByteArray rest = FSink->Pull(88200 - 1001);
        // The rest has an odd size as well, but the total is now 176,400 bytes, so the last two
        // bytes form a whole sample again. Reading from the front of this block would mix halves
        // of two samples.
        QCOMPARE(SampleAt(rest, rest.size() - 2), TrackSample(3));
        // After the tone (the first second), silence.
        QCOMPARE(SampleAt(FSink->Pull(4), 0), qint16(0));
    }

    void playCrossesIntoTheNextTrack()
    {
        auto d = OpenImage();
        QVERIFY(d);
        QVERIFY(d->SetPosition(MakeTmsf(2, 0, 3, 74))); // the last sector of track 2
        QVERIFY(d->Play());
        // Track 2 has 300 sectors, and 3 seconds and 74 frames is number 299 counted from 0. This
        // pull uses it up exactly, so the next one begins with track 3.
        FSink->Pull(SectorBytes);
        const QByteArray next = FSink->Pull(SectorBytes);
        QCOMPARE(SampleAt(next, 0), TrackSample(3));
        QCOMPARE(d->Position(), MakeTmsf(3, 0, 0, 1));
    }

    void pauseHoldsThePositionAndPlayGoesOn()
    {
        auto d = OpenImage();
        QVERIFY(d);
        QVERIFY(d->Play());
        FSink->Pull(176400); // one second
        QVERIFY(d->Pause());
        QCOMPARE(d->Mode(), TCDMode::Paused);
        // Pausing stops the sink, so the device itself must keep the position from which Resume
        // starts again.
        QCOMPARE(FSink->Stops, 1);
        QCOMPARE(d->Position(), MakeTmsf(1, 0, 1, 0));
        QVERIFY(d->Resume());
        QCOMPARE(d->Mode(), TCDMode::Playing);
        QCOMPARE(d->Position(), MakeTmsf(1, 0, 1, 0));
        FSink->Pull(176400);
        QCOMPARE(d->Position(), MakeTmsf(1, 0, 2, 0));
        QVERIFY(d->Stop());
        QCOMPARE(d->Mode(), TCDMode::Stopped);
        // Stop keeps the position too; it does not go back to the start of the disc.
        QCOMPARE(d->Position(), MakeTmsf(1, 0, 2, 0));
    }

    void playingToTheEndStops()
    {
        auto d = OpenImage();
        QVERIFY(d);
        QVERIFY(d->SetPosition(MakeTmsf(4, 0, 9, 0)));
        QVERIFY(d->Play());
        const QByteArray last = FSink->Pull(10 * 176400);
        // Ten seconds were asked for. The stream ends with the disc and is not filled up with
        // silence.
        QCOMPARE(last.size(), 176400); // one second was left on the disc
        QCOMPARE(d->Mode(), TCDMode::Stopped);
        QCOMPARE(d->Position(), MakeTmsf(4, 0, 10, 0));
        // Play at the very end starts the disc again.
        QVERIFY(d->Play());
        QCOMPARE(d->Position(), MakeTmsf(1, 0, 0, 0));
        QCOMPARE(SampleAt(FSink->Pull(4), 0), TrackSample(1));
    }

    void outputThatNeverReportsTheEndStillStops()
    {
        auto d = OpenImage();
        QVERIFY(d);
        // 40,000 microseconds are three sectors of 1/75 s. The sink's report stays that far behind
        // what was pulled, so waiting for it to reach the end would go on without limit.
        FSink->LagUSecs = 40000; // three frames short, for ever
        QVERIFY(d->SetPosition(MakeTmsf(4, 0, 9, 0)));
        QVERIFY(d->Play());
        FSink->Pull(10 * 176400);
        QCOMPARE(d->Mode(), TCDMode::Playing);
        // With the data used up, the clock takes over. After 4 seconds the device still waits for
        // the output, after 6 it gives up, so the limit lies between the two.
        FNow += 4000;
        QCOMPARE(d->Mode(), TCDMode::Playing);
        FNow += 2000;
        QCOMPARE(d->Mode(), TCDMode::Stopped);
        // The position is the true end, not the three frames less that the output last reported.
        QCOMPARE(d->Position(), MakeTmsf(4, 0, 10, 0));
    }

    void seekingWhilePlayingPlaysOnFromThere()
    {
        auto d = OpenImage();
        QVERIFY(d);
        QVERIFY(d->Play());
        FSink->Pull(1000);
        QVERIFY(d->SetPosition(MakeTmsf(4, 0, 0, 0)));
        QCOMPARE(d->Mode(), TCDMode::Playing);
        // The first sample pulled after the jump already belongs to track 4; nothing of the 1,000
        // bytes begun in track 1 follows.
        QCOMPARE(SampleAt(FSink->Pull(4), 0), TrackSample(4));
        // A track beyond the last means the end of the disc, and arriving there stops playback.
        QVERIFY(d->SetPosition(MakeTmsf(9, 0, 0, 0)));
        QCOMPARE(d->Mode(), TCDMode::Stopped);
    }

    void withoutAudioOutputTheClockPlaysAndTellsOnce()
    {
        FSink->Available = false;
        auto d = OpenImage();
        QVERIFY(d);
        QSignalSpy told(d.get(), &TCDAudioDevice::NoAudioOutput);
        QVERIFY(d->Play());
        QCOMPARE(d->Mode(), TCDMode::Playing);
        QVERIFY(d->IsSilent());
        // The signal came from within Play(). The second Play() further down must leave the count
        // at 1, so the user isn't told again.
        QCOMPARE(told.count(), 1);
        FNow += 2500;
        // 2,500 ms are 187.5 sectors, rounded down to 187: 2 seconds and 37 frames.
        QCOMPARE(d->Position(), MakeTmsf(1, 0, 2, 37));
        QVERIFY(d->Stop());
        FNow += 5000;
        // Time that passes while stopped does not count.
        QCOMPARE(d->Position(), MakeTmsf(1, 0, 2, 37));
        QVERIFY(d->Play());
        QCOMPARE(told.count(), 1);
        // The clock runs the disc to its end like the audio would.
        FNow += 10 * 60 * 1000;
        QCOMPARE(d->Mode(), TCDMode::Stopped);
        QCOMPARE(d->Position(), MakeTmsf(4, 0, 10, 0));
    }

    void failingOutputFallsBackToTheClock()
    {
        auto d = OpenImage();
        QVERIFY(d);
        QSignalSpy told(d.get(), &TCDAudioDevice::NoAudioOutput);
        QVERIFY(d->Play());
        FSink->Pull(176400);
        FSink->Failed = true;
        // The failure is noticed in this call. The device stays in Playing and swaps its source of
        // time from the sink to the clock.
        QCOMPARE(d->Mode(), TCDMode::Playing);
        QVERIFY(d->IsSilent());
        QCOMPARE(told.count(), 1);
        FNow += 1000;
        // One second came from the sink and one from the clock, so the change keeps the time
        // already played and adds nothing to it.
        QCOMPARE(d->Position(), MakeTmsf(1, 0, 2, 0));
    }

    void nextAndPrevious()
    {
        auto d = OpenImage();
        QVERIFY(d);
        QVERIFY(d->Next());
        QCOMPARE(d->Position(), MakeTmsf(2, 0, 0, 0));
        QVERIFY(d->SetPosition(MakeTmsf(3, 1, 0, 0)));
        QVERIFY(d->Previous()); // well into track 3: its start
        QCOMPARE(d->Position(), MakeTmsf(3, 0, 0, 0));
        QVERIFY(d->Previous()); // at its start: the track before
        QCOMPARE(d->Position(), MakeTmsf(2, 0, 0, 0));
        QVERIFY(d->SetPosition(MakeTmsf(1, 0, 1, 0)));
        // Track 1 has no track before it, so going back leads to its own start.
        QVERIFY(d->Previous());
        QCOMPARE(d->Position(), MakeTmsf(1, 0, 0, 0));
        QVERIFY(d->SetPosition(MakeTmsf(4, 0, 0, 0)));
        QVERIFY(d->Next()); // after the last track: the end of the disc
        QCOMPARE(d->Position(), MakeTmsf(4, 0, 10, 0));
        QCOMPARE(d->Mode(), TCDMode::Stopped);
    }

    void ejectOpensAndClosesTheDoor()
    {
        auto d = OpenImage();
        QVERIFY(d);
        QVERIFY(d->Play());
        QVERIFY(d->Eject());
        QCOMPARE(d->Mode(), TCDMode::Open);
        // With the door open the device reports no tracks, and playback that was running has
        // stopped the sink.
        QCOMPARE(d->TrackCount(), 0);
        QCOMPARE(FSink->Stops, 1);
        // A new disc while the door is open is what the device finds when it closes.
        QVERIFY(!Write(FDir->path(), QStringLiteral("disc"), {SectorsOf(1, 0), SectorsOf(2, 0)}).isEmpty());
        // The new image was written under the same name, so the device name set earlier still
        // fits. Closing the door must read the sheet again, or the four old tracks would remain.
        QVERIFY(d->Eject());
        QCOMPARE(d->Mode(), TCDMode::Stopped);
        QCOMPARE(d->TrackCount(), 2);
        QCOMPARE(d->TrackLengthMs(2), qint64(120000));
        // Play closes an open door first.
        QVERIFY(d->Eject());
        QVERIFY(d->Play());
        QCOMPARE(d->Mode(), TCDMode::Playing);
    }

    void refusesMissingAndBrokenImages_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("missing") << QStringLiteral("missing");
        QTest::newRow("not a cue sheet") << QStringLiteral("garbage");
        QTest::newRow("bin file missing") << QStringLiteral("nobin");
        QTest::newRow("a folder") << QStringLiteral("folder");
        QTest::newRow("bin cut short") << QStringLiteral("short");
        QTest::newRow("empty cue sheet") << QStringLiteral("empty");
    }
    void refusesMissingAndBrokenImages()
    {
        QFETCH(QString, fault);
        // Starts from a good image and spoils one thing, so a refusal is due to the fault named in
        // the row.
        QString cue = Write(FDir->path(), QStringLiteral("disc"), FourTracks);
        QVERIFY(!cue.isEmpty());
        if (fault == QLatin1String("missing")) {
            cue = FDir->filePath(QStringLiteral("nothing.cue"));
        } else if (fault == QLatin1String("garbage")) {
            // The file object ends with its branch, which closes it, so the spoiled sheet is on
            // disk before the device opens it.
            QFile f(cue);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("this is not a cue sheet\n\x01\x02\x03");
        } else if (fault == QLatin1String("nobin")) {
            QVERIFY(QFile::remove(FDir->filePath(QStringLiteral("disc.bin"))));
        } else if (fault == QLatin1String("folder")) {
            cue = FDir->path();
        } else if (fault == QLatin1String("short")) {
            // 1,000 bytes are less than one sector of 2,352.
            QVERIFY(QFile::resize(FDir->filePath(QStringLiteral("disc.bin")), 1000));
        } else {
            // Opening with Truncate and writing nothing leaves a sheet of zero bytes.
            QFile f(cue);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        TCDAudioDevice d;
        d.SetAudioOutputFactory(TestSinkFactory(FSink));
        d.SetDeviceName(cue);
        QVERIFY(!d.Open());
        QVERIFY(!d.IsOpen());
        QVERIFY(!d.ErrorText().isEmpty());
        QCOMPARE(d.Mode(), TCDMode::NotReady);
        QCOMPARE(d.TrackCount(), 0);
        QVERIFY(!d.Play());
    }

    // Sheets and images a user may name by mistake or find damaged: each is refused with a
    // message, never read past its end.
    void refusesHostileImages_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<int>("binBytes"); // -1: the four-track .bin stays as written
        // A valid sheet for the first two tracks; track 2 starts at 4:05.74, where track 1 ends.
        // The rows that use it are faulty in some other way, by a cut or by the size of the .bin.
        const QByteArray good = "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                "  TRACK 02 AUDIO\n    INDEX 01 04:05:74\n";
        // Dropping the last 6 bytes takes away "05:74" and the line end, so the last line stops at
        // "INDEX 01 04:".
        QTest::newRow("cue cut in a line") << QStringLiteral("disc.cue") << good.left(good.size() - 6) << -1;
        QTest::newRow("cue cut in the file name") << QStringLiteral("disc.cue") << QByteArray("FILE \"disc.b") << -1;
        // The .bin holds 7:49.74, so a track starting at 99:59.74 has no data at all.
        QTest::newRow("index past the end of the bin")
            << QStringLiteral("disc.cue")
            << QByteArray("FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                          "  TRACK 02 AUDIO\n    INDEX 01 99:59:74\n")
            << -1;
        // Track 1 starts at 3:00 and track 2 at 0:01, which would give track 1 a negative length.
        QTest::newRow("tracks out of order")
            << QStringLiteral("disc.cue")
            << QByteArray("FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 03:00:00\n"
                          "  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n")
            << -1;
        // 1,176 bytes are half of 2,352, so not even one whole sector can be read.
        QTest::newRow("bin of half a sector") << QStringLiteral("disc.cue") << good << 1176;
        QTest::newRow("empty bin") << QStringLiteral("disc.cue") << good << 0;
        QTest::newRow("text file") << QStringLiteral("notes.txt") << QByteArray("Side A: 46 minutes\n") << -1;
        QTest::newRow("garbage toc") << QStringLiteral("disc.toc") << QByteArray("CD_DA\nTRACK AUDIO\nFILE \"") << -1;
        QTest::newRow("garbage nrg") << QStringLiteral("disc.nrg") << QByteArray(300, char(0xff)) << -1;
        QTest::newRow("bin alone of half a sector") << QStringLiteral("disc.bin") << QByteArray() << 1176;
        // Opening a pipe for reading normally blocks until someone writes to it. Nobody does here,
        // so a device that simply opened the path would hang the test.
        QTest::newRow("a pipe") << QStringLiteral("pipe") << QByteArray() << -1;
        QTest::newRow("a cue sheet that is a pipe") << QStringLiteral("pipe.cue") << QByteArray() << -1;
        QTest::newRow("a bin that is a pipe") << QStringLiteral("pipe.bin") << QByteArray() << -1;
        QTest::newRow("a folder named like a cue sheet") << QStringLiteral("folder.cue") << QByteArray() << -1;
    }
    void refusesHostileImages()
    {
        QFETCH(QString, device);
        QFETCH(QByteArray, sheet);
        QFETCH(int, binBytes);
        QVERIFY(!Write(FDir->path(), QStringLiteral("disc"), FourTracks).isEmpty());
        // 0 is a real size, the empty .bin; only a negative number leaves the file alone.
        if (binBytes >= 0)
            QVERIFY(QFile::resize(FDir->filePath(QStringLiteral("disc.bin")), binBytes));
        const QString path = FDir->filePath(device);
        // The order of the branches matters: "pipe.bin" must become a pipe before the .bin ending
        // is looked at. "disc.bin" matches none of them and uses the file just resized.
        if (device.startsWith(QLatin1String("pipe"))) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (device.startsWith(QLatin1String("folder"))) {
            QVERIFY(QDir(FDir->path()).mkdir(device));
        } else if (!device.endsWith(QLatin1String(".bin"))) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(sheet), sheet.size());
        }
        TCDAudioDevice d;
        d.SetAudioOutputFactory(TestSinkFactory(FSink));
        d.SetDeviceName(path);
        QVERIFY(!d.Open());
        QVERIFY(!d.IsOpen());
        QVERIFY(!d.ErrorText().isEmpty());
        QCOMPARE(d.Mode(), TCDMode::NotReady);
        QCOMPARE(d.TrackCount(), 0);
        QVERIFY(!d.Play());
    }

    void findsTheBinBesideItsCueFromAnyFolder()
    {
        const QString cue = Write(FDir->path(), QStringLiteral("disc"), FourTracks);
        const QString old = QDir::currentPath();
        QDir::setCurrent(QDir::rootPath());
        TCDAudioDevice d;
        d.SetDeviceName(cue);
        // The result is kept for later because a failing QVERIFY returns at once and would leave
        // the whole process, and so the tests after this one, in the root folder.
        const bool opened = d.Open();
        QDir::setCurrent(old);
        QVERIFY(opened);
        QCOMPARE(d.TrackCount(), 4);
    }

    void opensCdrdaoTocSheets()
    {
        // Writes the disc.bin that the TOC sheet written next refers to, so this step comes first.
        QVERIFY(!Write(FDir->path(), QStringLiteral("disc"), FourTracks).isEmpty());
        const QString toc = WriteToc(FDir->path(), QStringLiteral("disc"), FourTracks);
        QVERIFY(!toc.isEmpty());
        TCDAudioDevice d;
        d.SetAudioOutputFactory(TestSinkFactory(FSink));
        d.SetDeviceName(toc);
        QVERIFY2(d.Open(), qPrintable(d.ErrorText()));
        QCOMPARE(d.TrackCount(), 4);
        QCOMPARE(d.TrackLengthMs(1), qint64(245986));
        QCOMPARE(d.TrackLengthMs(3), qint64(210000));
        QVERIFY(d.SetPosition(MakeTmsf(4, 0, 0, 0)));
        QVERIFY(d.Play());
        QCOMPARE(SampleAt(FSink->Pull(4), 0), TrackSample(4));
    }

    // cdrdao writes its CD-Text over many lines (LANGUAGE_MAP, binary SIZE_INFO): the album
    // and track texts come in as the one-line form gives them, and the disc plays.
    void cdrdaoCdTextInEitherForm_data()
    {
        QTest::addColumn<bool>("multiLine");
        QTest::newRow("one line") << false;
        QTest::newRow("cdrdao's own form") << true;
    }
    void cdrdaoCdTextInEitherForm()
    {
        QFETCH(bool, multiLine);
        QVERIFY(!Write(FDir->path(), QStringLiteral("disc"), FourTracks).isEmpty());
        TTocText text;
        text.MultiLine = multiLine;
        // The doubled backslash puts the four characters \351 into the sheet. Octal 351 is 233 or
        // 0xE9, which is é in Latin-1.
        text.Disc = QStringLiteral("    TITLE \"Caf\\351 Album\"\n    PERFORMER \"The Band\"\n");
        text.Tracks = {QStringLiteral("    TITLE \"One\"\n"), QString(),
                       QStringLiteral("    TITLE \"Three\"\n    PERFORMER \"A Guest\"\n")};
        const QString toc = WriteToc(FDir->path(), QStringLiteral("disc"), FourTracks, {}, text);
        TCDAudioDevice d;
        d.SetAudioOutputFactory(TestSinkFactory(FSink));
        d.SetDeviceName(toc);
        QVERIFY2(d.Open(), qPrintable(d.ErrorText()));
        QCOMPARE(d.Mode(), TCDMode::Stopped);
        QCOMPARE(d.TrackCount(), 4);
        QCOMPARE(d.TrackLengthMs(1), qint64(245986));
        const TCDText t = d.Text();
        QCOMPARE(t.AlbumTitle, QStringLiteral("Caf\u00e9 Album"));
        QCOMPARE(t.AlbumArtist, QStringLiteral("The Band"));
        // The lists have one entry per track, at the track number minus 1. A track without text,
        // and the fourth, for which none was given, get empty strings so that the others keep
        // their places.
        QCOMPARE(t.Titles, QVector<QString>({QStringLiteral("One"), QString(), QStringLiteral("Three"), QString()}));
        // The album's performer is not copied to tracks that name none.
        QCOMPARE(t.Artists, QVector<QString>({QString(), QString(), QStringLiteral("A Guest"), QString()}));
        QVERIFY(d.SetPosition(MakeTmsf(3, 0, 0, 0)));
        QVERIFY(d.Play());
        QCOMPARE(SampleAt(FSink->Pull(4), 0), TrackSample(3));
    }

    // A sheet whose .bin holds big-endian samples (MOTOROLA) plays them the right way round.
    void motorolaImagesPlayInTheirByteOrder()
    {
        const QString cue = Write(FDir->path(), QStringLiteral("disc"), {SectorsOf(0, 3), SectorsOf(0, 3)});
        QVERIFY(!cue.isEmpty());
        QVERIFY(MakeMotorola(cue));
        TCDAudioDevice d;
        d.SetAudioOutputFactory(TestSinkFactory(FSink));
        d.SetDeviceName(cue);
        QVERIFY2(d.Open(), qPrintable(d.ErrorText()));
        QVERIFY(d.SetPosition(MakeTmsf(2, 0, 0, 0)));
        QVERIFY(d.Play());
        // Eight bytes are two stereo frames. Offset 0 is the first sample of the first frame and
        // offset 6 the second sample of the second, so both channels are looked at.
        const QByteArray pcm = FSink->Pull(8);
        QCOMPARE(SampleAt(pcm, 0), TrackSample(2));
        QCOMPARE(SampleAt(pcm, 6), TrackSample(2));
    }

    // When the data file of an open image goes, the first look says which file went.
    void aVanishedDataFileIsNamedAtOnce_data()
    {
        QTest::addColumn<bool>("toc");
        QTest::newRow("cue sheet") << false;
        QTest::newRow("cdrdao sheet") << true;
    }
    void aVanishedDataFileIsNamedAtOnce()
    {
        QFETCH(bool, toc);
        QString sheet = Write(FDir->path(), QStringLiteral("disc"), {SectorsOf(0, 3), SectorsOf(0, 3)});
        if (toc)
            sheet = WriteToc(FDir->path(), QStringLiteral("disc"), {SectorsOf(0, 3), SectorsOf(0, 3)});
        TCDAudioDevice d;
        d.SetAudioOutputFactory(TestSinkFactory(FSink));
        d.SetDeviceName(sheet);
        QVERIFY2(d.Open(), qPrintable(d.ErrorText()));
        QVERIFY(QFile::remove(FDir->filePath(QStringLiteral("disc.bin"))));
        // This is the first call after the file was removed, so Mode() itself has to check that
        // the data file is still there.
        QCOMPARE(d.Mode(), TCDMode::NotReady);
        QVERIFY2(d.ErrorText().contains(QStringLiteral("disc.bin")), qPrintable(d.ErrorText()));
        QVERIFY2(d.ErrorText().contains(QStringLiteral("was not found")), qPrintable(d.ErrorText()));
        // And opening again gives the same reason.
        QVERIFY(!d.Open());
        QVERIFY2(d.ErrorText().contains(QStringLiteral("disc.bin")), qPrintable(d.ErrorText()));
    }

    // A START line puts the head of a track's FILE into the track before; the disc still
    // ends where the data ends, wherever the START lines are.
    void cdrdaoStartLinesKeepTheLengthsOfTheData_data()
    {
        QTest::addColumn<QVector<int>>("startSectors");
        QTest::addColumn<QVector<int>>("lengths"); // sectors
        const int t1 = FourTracks[0];
        const int t2 = FourTracks[1];
        const int t3 = FourTracks[2];
        const int t4 = FourTracks[3];
        // 150 sectors are 2 seconds: track 3 grows from 15,750 to 15,900 sectors and track 4
        // shrinks from 750 to 600. The sum does not change.
        QTest::newRow("on the last track") << QVector<int>{0, 0, 0, 150} << QVector<int>{t1, t2, t3 + 150, t4 - 150};
        QTest::newRow("on a middle track") << QVector<int>{0, 0, 75, 0} << QVector<int>{t1, t2 + 75, t3 - 75, t4};
        // Tracks 2 and 3 each give 75 sectors to the track before and take 75 from the one after,
        // so their lengths stay the same; only the first and last differ.
        QTest::newRow("on every track after the first")
            << QVector<int>{0, 75, 75, 75} << QVector<int>{t1 + 75, t2, t3, t4 - 75};
    }
    void cdrdaoStartLinesKeepTheLengthsOfTheData()
    {
        QFETCH(QVector<int>, startSectors);
        QFETCH(QVector<int>, lengths);
        QVERIFY(!Write(FDir->path(), QStringLiteral("disc"), FourTracks).isEmpty());
        const QString toc = WriteToc(FDir->path(), QStringLiteral("disc"), FourTracks, startSectors);
        TCDAudioDevice d;
        d.SetAudioOutputFactory(TestSinkFactory(FSink));
        d.SetDeviceName(toc);
        QVERIFY2(d.Open(), qPrintable(d.ErrorText()));
        QCOMPARE(d.TrackCount(), 4);
        qint64 total = 0;
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(d.TrackLengthMs(i + 1), qint64(lengths[i]) * 1000 / 75);
            total += lengths[i];
        }
        // Converted from the sum of sectors, because adding up lengths already rounded to
        // milliseconds could fall short.
        QCOMPARE(d.LengthMs(), total * 1000 / 75);
        // The last FILE's data plays from where the table puts it: its head at the end of
        // track 3 when it has a START.
        const int head = lengths[2] - startSectors[3];
        // A minute has 4,500 sectors. In the first row head is 15,900 - 150 = 15,750, which is
        // 3:30.00 in track 3. In the second, head equals the length of track 3, so the position
        // runs over into the start of track 4.
        QVERIFY(d.SetPosition(MakeTmsf(3, head / 4500, head / 75 % 60, head % 75)));
        QVERIFY(d.Play());
        QCOMPARE(SampleAt(FSink->Pull(4), 0), TrackSample(4));
    }

    // Sheets are written in UTF-8 or in Windows-1252; both read as written.
    void cueSheetTextsInEitherCharacterSet_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8") << QByteArray("Caf\xc3\xa9 \xe2\x80\x93 \xc5\x81\xc3\xb3" "d\xc5\xba");
        // Ł and ź have no byte in Windows-1252, so the sheet itself holds a "?" for each.
        QTest::newRow("Windows-1252") << QByteArray("Caf\xe9 \x96 ?\xf3" "d?");
    }
    void cueSheetTextsInEitherCharacterSet()
    {
        QFETCH(QByteArray, bytes);
        const QString cue = Write(FDir->path(), QStringLiteral("text"), {SectorsOf(1, 0), SectorsOf(1, 0)}, false,
                                  "PERFORMER \"" + bytes + "\"\n", {"    TITLE \"" + bytes + "\"\n"});
        TCDAudioDevice d;
        d.SetDeviceName(cue);
        QVERIFY2(d.Open(), qPrintable(d.ErrorText()));
        const TCDText text = d.Text();
        QVERIFY(!text.IsEmpty());
        // Qt puts U+FFFD where bytes are not valid UTF-8. 0xE9 followed by a space is such a
        // place, so this tells the two rows apart without another column.
        const QString expected = QString::fromUtf8(bytes).contains(QChar(0xFFFD))
            ? QStringLiteral("Caf\u00e9 \u2013 ?\u00f3d?")
            : QStringLiteral("Caf\u00e9 \u2013 \u0141\u00f3d\u017a");
        QCOMPARE(text.AlbumArtist, expected);
        // The sheet's head has only a PERFORMER line, and the title of track 1 must not be taken
        // for the album's.
        QCOMPARE(text.AlbumTitle, QString());
        QCOMPARE(text.Titles, QVector<QString>({expected, QString()}));
        QCOMPARE(text.Artists, QVector<QString>({QString(), QString()}));
        QVERIFY(d.Eject());
        QVERIFY(d.Text().IsEmpty()); // the door is open: no disc
    }

    // A sheet of one WAVE file per track plays each track from its own file; one whose files
    // cannot be sent as CD audio shows its times and refuses Play with a reason.
    void cueSheetsOfWaveFiles()
    {
        // Lengths are in sectors: 300 are 4 seconds and 450 are 6.
        QVERIFY(WriteWave(FDir->filePath(QStringLiteral("01.wav")), 1, 300));
        QVERIFY(WriteWave(FDir->filePath(QStringLiteral("02.wav")), 2, 450));
        const QString cue = FDir->filePath(QStringLiteral("waves.cue"));
        QFile f(cue);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("TITLE \"Waves\"\nFILE \"01.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                "FILE \"02.wav\" WAVE\n  TRACK 02 AUDIO\n    TITLE \"Two\"\n    INDEX 01 00:00:00\n");
        // Closed before Open() so that buffered text has reached the disk.
        f.close();
        TCDAudioDevice d;
        d.SetAudioOutputFactory(TestSinkFactory(FSink));
        d.SetDeviceName(cue);
        QVERIFY2(d.Open(), qPrintable(d.ErrorText()));
        QCOMPARE(d.TrackCount(), 2);
        QCOMPARE(d.TrackLengthMs(1), qint64(4000));
        QCOMPARE(d.TrackLengthMs(2), qint64(6000));
        QCOMPARE(d.Text().AlbumTitle, QStringLiteral("Waves"));
        QCOMPARE(d.Text().Titles, QVector<QString>({QString(), QStringLiteral("Two")}));
        QVERIFY(d.CanPlayAudio());
        QVERIFY(d.SetPosition(MakeTmsf(2, 0, 1, 0)));
        QVERIFY(d.Play());
        // One second into track 2 is sector 75 of the second file, counted from the start of that
        // file and not from the start of the disc.
        QCOMPARE(SampleAt(FSink->Pull(4), 0), FileSample(2, 75));
        QVERIFY(d.Stop());

        // The second file removed: the image is gone, as when its sheet goes.
        QVERIFY(QFile::remove(FDir->filePath(QStringLiteral("02.wav"))));
        QCOMPARE(d.Mode(), TCDMode::NotReady);
        QVERIFY(!d.IsOpen());
        QVERIFY(!d.ErrorText().isEmpty());

        // Back at 48 kHz: times, but no sound.
        QVERIFY(WriteWave(FDir->filePath(QStringLiteral("02.wav")), 2, 450, 48000));
        // The same object opens again after it had gone to NotReady, without its name being set
        // anew.
        QVERIFY(d.Open());
        QCOMPARE(d.TrackLengthMs(2), qint64(6000));
        QVERIFY(!d.CanPlayAudio());
        // Refused because CD audio runs at 44,100 Hz. The disc stays open and Stopped, unlike a
        // broken image, which ends in NotReady.
        QVERIFY(!d.Play());
        QVERIFY(d.ErrorText().contains(QLatin1String("cannot be played")));
        QCOMPARE(d.Mode(), TCDMode::Stopped);
        // The one start is from the first Play(); the refused one must not have touched the
        // output.
        QCOMPARE(FSink->Starts, 1);
    }

    void deviceNamedInTheSettings()
    {
        QCOMPARE(CDAudioDeviceName(), QString());
        TKorvandIni ini;
        QVERIFY(ini.WriteString(QStringLiteral("CDAudio"), QStringLiteral("Device"), QStringLiteral(" /tmp/x.cue ")));
        // The spaces around the stored name are removed.
        QCOMPARE(CDAudioDeviceName(), QStringLiteral("/tmp/x.cue"));
        // The test creates no file of that name, so having a device named in the settings must be
        // enough.
        QVERIFY(CDAudioDeviceExists());
    }

    void tmsfPacking()
    {
        const TTmsf p = MakeTmsf(12, 47, 3, 74);
        // Track is the lowest byte, then minutes, seconds and frames, so this value is 0x4A032F0C.
        // With the frames on top, comparing two packed values by size does not put them in order
        // of time.
        QCOMPARE(p, TTmsf(12 | (47 << 8) | (3 << 16) | (74u << 24)));
        QCOMPARE(TmsfTrack(p), 12);
        QCOMPARE(TmsfMinutes(p), 47);
        QCOMPARE(TmsfSeconds(p), 3);
        QCOMPARE(TmsfFrames(p), 74);
    }
};

QTEST_MAIN(TCDAudioDeviceTest)
#include "cdaudiodevice_test.moc"
