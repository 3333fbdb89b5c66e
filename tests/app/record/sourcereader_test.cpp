// SPDX-License-Identifier: GPL-3.0-or-later
#include "sourcereader.h"

#include "audiodecoder.h"

#include "sidefixtures.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace TestSide;

namespace {

// Every frame a reader gives, in chunks of an odd size; empty when a read fails.
std::vector<float> ReadAll(TSourceReader& reader)
{
    // Sound gathers here as interleaved stereo, left before right, so frame f of channel c sits at
    // index f * 2 + c.
    std::vector<float> all;
    std::vector<float> chunk(size_t(1001) * 2);
    for (;;) {
        const qint64 n = reader.Read(chunk.data(), 1001);
        // What was read before the failure is dropped, so a source that breaks off late cannot
        // pass for a shorter good one.
        if (n < 0)
            return {};
        // Only zero ends the loop. A read that gives fewer than 1001 frames is taken as it is and
        // followed by another.
        if (n == 0)
            return all;
        // n counts frames, so n * 2 samples are taken and the stale rest of the chunk is left out.
        // With full reads, 154350 frames are 154 chunks and a last one of 196.
        all.insert(all.end(), chunk.begin(), chunk.begin() + n * 2);
    }
}

} // namespace

// A song's sound from a file, a stretch of one, or a track of a CD image: exact counts and
// the samples the file holds.
class TSourceReaderTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FDir;
    QString Path(const QString& name) const { return FDir->filePath(name); }

private Q_SLOTS:
    void init()
    {
        // Qt Test calls init before each data row as well as each test, so song.wav or disc.bin of
        // one row is not there for the next.
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        qputenv("KORVANDER_CONFIG_DIR", FDir->path().toLocal8Bit());
    }
    void cleanup() { FDir.reset(); }

    // A file, and stretches of it, give what the decoder gives for them, to the frame.
    void fileAndRanges_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<qint64>("startMs");
        // -1 means no end: the stretch runs to the end of the file.
        QTest::addColumn<qint64>("endMs");
        QTest::addColumn<qint64>("frames");
        // 3.5 s of the pattern: its sample tells the frame, so an offset by one shows.
        QTest::newRow("whole WAV") << "wav" << qint64(0) << qint64(-1) << qint64(154350);
        // At 44100 frames a second, 1.25 s is 55125 frames, which are taken off the whole.
        QTest::newRow("WAV from 1.25 s to the end")
            << "wav" << qint64(1250) << qint64(-1) << qint64(154350 - 55125);
        QTest::newRow("WAV 0.5 s to 2 s") << "wav" << qint64(500) << qint64(2000) << qint64(66150);
        // 1001 ms is frame 44144.1, rounded to 44144, and 3200 ms is frame 141120; the difference
        // is 96976.
        QTest::newRow("FLAC 1.001 s to 3.2 s") << "flac" << qint64(1001) << qint64(3200) << qint64(96976);
        // 3 s is frame 132300, so 22050 frames are left although the range asks for 6 s. A range
        // running past the end is no error.
        QTest::newRow("a range past the end is cut there")
            << "flac" << qint64(3000) << qint64(9000) << qint64(154350 - 132300);
    }
    void fileAndRanges()
    {
        QFETCH(QString, suffix);
        QFETCH(qint64, startMs);
        QFETCH(qint64, endMs);
        QFETCH(qint64, frames);
        const QString path = Path(QStringLiteral("song.") + suffix);
        // Dividing by 32768 brings the 16-bit values to the range of -1 to 1; the check below
        // multiplies by the same power of two, which loses nothing.
        const TSignal pattern = [](qint64 f, int c) { return TestAudio::PatternSample(f, c) / 32768.0; };
        if (suffix == QLatin1String("flac")) {
            // The skip ends this row only; the WAV rows run without the encoder.
            if (TestAudio::Encoder(suffix).isEmpty())
                QSKIP("the flac encoder is not installed");
            QVERIFY(WriteFlac(path, 154350, pattern));
        } else {
            QVERIFY(WriteWav(path, 154350, pattern));
        }
        TSourceReader reader;
        QVERIFY2(reader.Open({ path, startMs, endMs }), qPrintable(reader.ErrorText()));
        QCOMPARE(reader.FrameCount(), frames);
        const std::vector<float> all = ReadAll(reader);
        QCOMPARE(qint64(all.size()), frames * 2);
        // A read after the end gives zero again, not an error.
        QCOMPARE(reader.Read(std::vector<float>(2).data(), 1), qint64(0));
        // A millisecond is 44.1 frames, and adding 5 before dividing by 10 rounds to the nearest:
        // 1001 gives 441446 / 10 = 44144.
        const qint64 first = (startMs * 441 + 5) / 10;
        // A step of 997 keeps the number of checks small: 155 frames for the whole file. QCOMPARE
        // allows floats a relative error of about 1 in 100000, still less than one step of a
        // 16-bit sample.
        for (qint64 f = 0; f < frames; f += 997)
            for (int c = 0; c < 2; ++c)
                QCOMPARE(all[size_t(f * 2 + c)] * 32768.0f, float(TestAudio::PatternSample(first + f, c)));
    }

    // A track of an image is its sectors exactly, whatever form the image has; its bounds
    // survive the round trip through milliseconds.
    void discTracks_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("cue and bin") << "cue";
        QTest::newRow("bin in MOTOROLA byte order") << "motorola";
        QTest::newRow("cdrdao toc") << "toc";
    }
    void discTracks()
    {
        QFETCH(QString, form);
        // Odd lengths, so that a track bound rounded the wrong way shows in the count.
        const QVector<int> tracks = { 1001, 77, 151 };
        QString image = WriteLoudImage(FDir->path(), QStringLiteral("disc"), tracks);
        QVERIFY(!image.isEmpty());
        if (form == QLatin1String("motorola"))
            QVERIFY(TestCDImage::MakeMotorola(image));
        if (form == QLatin1String("toc"))
            image = TestCDImage::WriteToc(FDir->path(), QStringLiteral("disc"), tracks);
        // Tracks count from 1, the list from 0, hence tracks[t - 1] below.
        for (int t = 1; t <= tracks.size(); ++t) {
            QString error;
            // The source carries the track's bounds in milliseconds, and Open must get the same
            // sectors back from them.
            const std::optional<TAudioSource> source = TSourceReader::DiscTrack(image, t, &error);
            QVERIFY2(source, qPrintable(error));
            QCOMPARE(source->Path, image);
            TSourceReader reader;
            QVERIFY2(reader.Open(*source), qPrintable(reader.ErrorText()));
            // A sector is 588 frames (44100 / 75), so track 1 has 1001 * 588 = 588588.
            QCOMPARE(reader.FrameCount(), qint64(tracks[t - 1]) * 588);
            const std::vector<float> all = ReadAll(reader);
            QCOMPARE(qint64(all.size()), qint64(tracks[t - 1]) * 588 * 2);
            const float expected = TestCDImage::TrackSample(t) / 32768.0f;
            // A track holds one value throughout, so a sample of any other value makes the count
            // fall short.
            QCOMPARE(std::count(all.begin(), all.end(), expected), qsizetype(all.size()));
        }
    }

    // A stretch across a track bound reads both tracks' samples, in order.
    void imageRangeAcrossTracks()
    {
        // Each track lasts two seconds, so the range from 1 s to 3 s takes the last 75 sectors of
        // the first and the first 75 of the second.
        const QString image = WriteLoudImage(FDir->path(), QStringLiteral("disc"), { 150, 150 });
        QVERIFY(!image.isEmpty());
        TSourceReader reader;
        QVERIFY2(reader.Open({ image, 1000, 3000 }), qPrintable(reader.ErrorText())); // sectors 75 to 225
        QCOMPARE(reader.FrameCount(), qint64(150) * 588);
        const std::vector<float> all = ReadAll(reader);
        QCOMPARE(all.front() * 32768.0f, float(TestCDImage::TrackSample(1)));
        // Index 88199 is the right sample of track 1's last frame, and 88200 the left sample of
        // track 2's first. An offset of a single frame would show in one of the two.
        QCOMPARE(all[size_t(75 * 588 * 2 - 1)] * 32768.0f, float(TestCDImage::TrackSample(1)));
        QCOMPARE(all[size_t(75 * 588 * 2)] * 32768.0f, float(TestCDImage::TrackSample(2)));
        QCOMPARE(all.back() * 32768.0f, float(TestCDImage::TrackSample(2)));
    }

    // Sources that cannot be read are refused with their file named.
    void refusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no such file") << "missing";
        QTest::newRow("not audio") << "garbage";
        QTest::newRow("range after the end") << "late";
        QTest::newRow("image range after the end") << "lateImage";
        QTest::newRow("image sheet naming a missing bin") << "noBin";
        QTest::newRow("folder") << "folder";
    }
    void refusals()
    {
        QFETCH(QString, kind);
        // The "missing" kind uses this as it stands: no branch below writes the file.
        TAudioSource source { Path(QStringLiteral("song.wav")) };
        if (kind == QLatin1String("garbage")) {
            // The file closes at the end of this branch, which puts its bytes on disk before the
            // reader opens it.
            QFile f(source.Path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(5000, 'x'));
        } else if (kind == QLatin1String("late")) {
            // The file is one second long, so a start of 1000 ms lies exactly at its end. That is
            // refused too, not opened as a source of no frames.
            QVERIFY(WriteWav(source.Path, Rate, Square(0.1)));
            source.StartMs = 1000;
        } else if (kind == QLatin1String("lateImage") || kind == QLatin1String("noBin")) {
            source.Path = WriteLoudImage(FDir->path(), QStringLiteral("disc"), { 75 });
            source.StartMs = 1000;
            if (kind == QLatin1String("noBin")) {
                // The start goes back to zero so that the missing bin is the only reason to
                // refuse.
                source.StartMs = 0;
                QVERIFY(QFile::remove(Path(QStringLiteral("disc.bin"))));
            }
        } else if (kind == QLatin1String("folder")) {
            source.Path = Path(QStringLiteral("folder.wav"));
            QVERIFY(QDir().mkpath(source.Path));
        }
        TSourceReader reader;
        QVERIFY(!reader.Open(source));
        QVERIFY(!reader.IsOpen());
        // For a missing bin the message may name either the sheet or the bin; "disc." matches
        // both.
        const QString named
            = kind == QLatin1String("noBin") ? QStringLiteral("disc.") : QFileInfo(source.Path).fileName();
        QVERIFY2(reader.ErrorText().contains(named), qPrintable(reader.ErrorText()));
    }

    void discTrackRefusals()
    {
        const QString image = WriteLoudImage(FDir->path(), QStringLiteral("disc"), { 75, 75 });
        QString error;
        // Track 3 is one past the last of the two.
        QVERIFY(!TSourceReader::DiscTrack(image, 3, &error));
        QVERIFY2(error.contains(QStringLiteral("3")) && error.contains(QStringLiteral("disc.cue")),
            qPrintable(error));
        // The same string is used again, so the second message has to replace the first.
        QVERIFY(!TSourceReader::DiscTrack(Path(QStringLiteral("none.cue")), 1, &error));
        QVERIFY(error.contains(QStringLiteral("none.cue")));
    }
};

QTEST_GUILESS_MAIN(TSourceReaderTest)
#include "sourcereader_test.moc"
