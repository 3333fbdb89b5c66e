// SPDX-License-Identifier: GPL-3.0-or-later
#include "audiodecoder.h"

#include "../import/audiofixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

using namespace TestAudio;

namespace {

// Checks TAudioDecoder against audio files that the tests write into a temporary folder, comparing
// lengths, frame counts and samples with values known from how the files were made. Most tests
// take the same path: a fixture writes the file, Measure or Length reports its length, Open starts
// decoding and ReadAll drains the decoder. Slots ending in _data supply rows, and the slot of the
// same name runs once for each of them. A test or row whose encoder is not installed is skipped
// rather than failed.
QStringList Args(const char* line)
{
    return QString::fromLatin1(line).split(u' ');
}

} // namespace

// The decoder on files made by the tests: exact lengths, frames at 44.1 kHz stereo, ranges,
// and clean refusals.
class TAudioDecoderTest : public QObject {
    Q_OBJECT
private:
    // Replaced by init before each test and each data row, so no file is left over from an earlier
    // one.
    std::unique_ptr<QTemporaryDir> FDir;

    QString Path(const QString& name) const { return FDir->filePath(name); }

    // Makes a file of `frames` frames: WAV by hand, the rest through the encoders.
    bool Make(const QString& path, const QString& suffix, qint64 frames, const TEncoding& how)
    {
        // WAV needs no outside program, so its rows run even where no encoder is installed. The
        // extra encoder arguments in how are not used for it.
        if (suffix == QLatin1String("wav"))
            return WriteWavFrames(path, frames, how.Rate, how.Channels, how.Signal);
        return WriteEncodedFrames(path, suffix, frames, {}, how);
    }

    // Every frame the decoder gives, in chunks of an odd size.
    static std::vector<qint16> ReadAll(TAudioDecoder& decoder)
    {
        std::vector<qint16> all;
        // Read counts frames while the buffer counts samples, hence the factor Channels.
        std::vector<qint16> chunk(size_t(1237) * TAudioDecoder::Channels);
        for (;;) {
            const qint64 n = decoder.Read(chunk.data(), 1237);
            if (n <= 0) {
                // A failed read empties the result, so the callers' size checks fail instead of
                // accepting the part decoded before the error. Zero is the normal end and keeps
                // everything.
                if (n < 0)
                    all.clear();
                return all;
            }
            // The last chunk is usually short, so only the n frames just read are appended, not
            // the whole buffer.
            all.insert(all.end(), chunk.begin(), chunk.begin() + n * TAudioDecoder::Channels);
        }
    }

private Q_SLOTS:
    // QVERIFY returns from the slot on failure, and a test whose init failed is not run.
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
    }
    void cleanup() { FDir.reset(); }

    // Lengths of files of known frame counts. Where a format keeps the count (PCM, FLAC,
    // Vorbis, an MP3 whose LAME header holds the encoder's delay and padding) it is exact;
    // an MP3 without that header and ADTS AAC carry the encoder's added frames, so there the
    // length is what the ffmpeg program decodes, within a few frames of the source.
    void lengths_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<bool>("exact");
        const QStringList none;
        // The odd count is deliberate: 110251 is one frame more than 2.5 seconds at 44100, so a
        // length rounded to milliseconds or whole blocks would not match.
        QTest::newRow("WAV 44.1 kHz stereo") << "wav" << qint64(110251) << 44100 << 2 << none << true;
        QTest::newRow("WAV mono 48 kHz") << "wav" << qint64(72007) << 48000 << 1 << none << true;
        QTest::newRow("WAV mono 8 kHz") << "wav" << qint64(36800) << 8000 << 1 << none << true;
        QTest::newRow("FLAC") << "flac" << qint64(132301) << 44100 << 2 << none << true;
        QTest::newRow("FLAC mono 48 kHz") << "flac" << qint64(96007) << 48000 << 1 << none << true;
        QTest::newRow("Ogg Vorbis") << "ogg" << qint64(154350) << 44100 << 2 << none << true;
        QTest::newRow("Ogg Opus") << "opus" << qint64(144007) << 48000 << 2 << none << true;
        QTest::newRow("MP3 with a Xing header") << "mp3" << qint64(220500) << 44100 << 2 << Args("-V 2") << true;
        // The option -t makes lame leave out its header, and with it the delay and padding, so
        // exact is false here and in the next row.
        QTest::newRow("MP3 VBR without a Xing header")
            << "mp3" << qint64(441000) << 44100 << 2 << Args("-V 2 -t") << false;
        QTest::newRow("MP3 CBR without a Xing header")
            << "mp3" << qint64(220500) << 44100 << 2 << Args("-b 128 -t") << false;
        QTest::newRow("ADTS AAC") << "aac" << qint64(220500) << 44100 << 2 << none << false;
        QTest::newRow("ADTS AAC mono 48 kHz") << "aac" << qint64(144000) << 48000 << 1 << none << false;
        QTest::newRow("AAC in M4A") << "m4a" << qint64(220500) << 44100 << 2 << none << true;
        QTest::newRow("WMA") << "wma" << qint64(220500) << 44100 << 2 << none << false;
    }
    void lengths()
    {
        QFETCH(QString, suffix);
        QFETCH(qint64, frames);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(QStringList, extra);
        QFETCH(bool, exact);
        // WAV is let through first because Make writes it without an encoder.
        if (suffix != QLatin1String("wav") && Encoder(suffix).isEmpty())
            QSKIP("the encoder for this format is not installed (Debian flac, vorbis-tools, lame, ffmpeg)");
        const QString file = Path(QStringLiteral("song.") + suffix);
        QVERIFY(Make(file, suffix, frames, {rate, channels, TSignal::QuietStart, extra}));

        TAudioDecoder::TLength length;
        QString error;
        QVERIFY2(TAudioDecoder::Measure(file, length, &error), qPrintable(error));
        QCOMPARE(length.Rate, rate);
        if (exact) {
            QCOMPARE(length.Frames, frames);
        } else {
            // The reference count comes from a separate decoder, since the source count no longer
            // applies exactly. A negative value means that the program could not be used.
            const qint64 decoded = DecodedFrames(file, channels);
            if (decoded < 0)
                QSKIP("the ffmpeg program is not installed");
            QCOMPARE(length.Frames, decoded);
            // The encoder's added frames must stay under a twentieth of a second, which is 2205
            // frames at 44100.
            QVERIFY2(std::abs(length.Frames - frames) < rate / 20, qPrintable(QString::number(length.Frames)));
        }
        // Length is in milliseconds, rounded to the nearest by adding half the rate before
        // dividing: 110251 frames at 44100 give 2500.
        QCOMPARE(TAudioDecoder::Length(file), (length.Frames * 1000 + rate / 2) / rate);

        // Decoding gives the same length at 44.1 kHz, in stereo.
        TAudioDecoder decoder;
        QVERIFY2(decoder.Open(file), qPrintable(decoder.ErrorText()));
        // The same rounding converts the count to the output rate: 72007 frames at 48000 become
        // 66156 frames at 44100.
        const qint64 expected = (length.Frames * 44100 + rate / 2) / rate;
        QCOMPARE(decoder.FrameCount(), expected);
        const std::vector<qint16> all = ReadAll(decoder);
        // Two samples per frame even for mono sources, because the output is stereo.
        QCOMPARE(qint64(all.size()), expected * 2);
        QCOMPARE(decoder.FramesRead(), expected);
        qint16 dummy[2];
        // Reading on after the end gives 0, not an error; ReadAll's loop depends on telling the
        // two apart.
        QCOMPARE(decoder.Read(dummy, 1), qint64(0));
        // The sound is there: the second half is not silent.
        qint64 loud = 0;
        for (size_t i = all.size() / 2; i < all.size(); ++i)
            loud += std::abs(all[i]) > 1000;
        // An eighth of all samples is a quarter of the half examined, so a few stray peaks are not
        // enough to pass.
        QVERIFY(loud > qint64(all.size() / 8));
    }

    // Lossless files give back their very samples, whole or from a range, and a range that
    // runs past the end stops there.
    void losslessSamplesAndRanges_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<qint64>("startMs");
        QTest::addColumn<qint64>("lengthMs");
        QTest::addColumn<qint64>("firstFrame");
        QTest::addColumn<qint64>("count");
        const qint64 total = 441000; // 10 s
        for (const char* suffix : {"wav", "flac"}) {
            const QString s = QString::fromLatin1(suffix);
            // A length of -1 means up to the end of the file.
            QTest::addRow("%s whole", suffix) << s << qint64(0) << qint64(-1) << qint64(0) << total;
            QTest::addRow("%s from 1 s for 0.5 s", suffix) << s << qint64(1000) << qint64(500) << qint64(44100) << qint64(22050);
            // 7300 ms times 44.1 frames is exactly 321930, so this start needs no rounding.
            QTest::addRow("%s from 7.3 s to the end", suffix) << s << qint64(7300) << qint64(-1) << qint64(321930) << total - 321930;
            // 60 seconds are asked for, but only one is left after 396900 frames, so 44100 frames
            // are expected.
            QTest::addRow("%s past the end is cut", suffix) << s << qint64(9000) << qint64(60000) << qint64(396900) << total - 396900;
            // Neither value falls on a whole frame: 3333 ms is 146985.3 frames and 1 ms is 44.1,
            // which give 146985 and 44.
            QTest::addRow("%s odd milliseconds", suffix) << s << qint64(3333) << qint64(1) << qint64(146985) << qint64(44);
        }
    }
    void losslessSamplesAndRanges()
    {
        QFETCH(QString, suffix);
        QFETCH(qint64, startMs);
        QFETCH(qint64, lengthMs);
        QFETCH(qint64, firstFrame);
        QFETCH(qint64, count);
        if (suffix != QLatin1String("wav") && Encoder(suffix).isEmpty())
            QSKIP("the flac encoder is not installed");
        const QString file = Path(QStringLiteral("pattern.") + suffix);
        // Each sample of this signal can be computed again from its frame number and channel, so
        // the test can tell which part of the file a range came from.
        QVERIFY(Make(file, suffix, 441000, {44100, 2, TSignal::Pattern, {}}));
        TAudioDecoder decoder;
        QVERIFY2(decoder.Open(file, startMs, lengthMs), qPrintable(decoder.ErrorText()));
        QCOMPARE(decoder.FrameCount(), count);
        const std::vector<qint16> all = ReadAll(decoder);
        QCOMPARE(qint64(all.size()), count * 2);
        // Frame f of the range is frame firstFrame + f of the file. QFAIL leaves the slot, so only
        // the first mismatch is reported.
        for (qint64 f = 0; f < count; ++f)
            for (int c = 0; c < 2; ++c)
                if (all[size_t(f * 2 + c)] != PatternSample(firstFrame + f, c))
                    QFAIL(qPrintable(QStringLiteral("frame %1, channel %2: %3 instead of %4")
                                         .arg(f)
                                         .arg(c)
                                         .arg(all[size_t(f * 2 + c)])
                                         .arg(PatternSample(firstFrame + f, c))));
    }

    // Float frames are the same samples scaled to [-1, 1); mono comes out on both sides at
    // its own level, resampled to 44.1 kHz.
    void floatFramesAndMono()
    {
        const QString stereo = Path(QStringLiteral("stereo.wav"));
        QVERIFY(WriteWavFrames(stereo, 4410, 44100, 2, TSignal::Pattern));
        TAudioDecoder decoder;
        QVERIFY(decoder.Open(stereo, 0, -1, TAudioDecoder::TSampleFormat::Float));
        std::vector<float> frames(size_t(4410) * 2);
        QCOMPARE(decoder.Read(frames.data(), 4410), qint64(4410));
        // Multiplying by 32768 undoes the scaling to [-1, 1). Every 97th frame is checked, on the
        // second channel only.
        for (qint64 f = 0; f < 4410; f += 97)
            QCOMPARE(qRound(frames[size_t(f * 2 + 1)] * 32768.0f), int(PatternSample(f, 1)));
        qint16 wrong[2];
        // The buffer type must match the format given to Open; a mismatch gives -1 and sets the
        // error text.
        QCOMPARE(decoder.Read(wrong, 1), qint64(-1)); // opened for floats
        QVERIFY(!decoder.ErrorText().isEmpty());

        const QString mono = Path(QStringLiteral("mono.wav"));
        QVERIFY(WriteWavFrames(mono, 48000, 48000, 1, TSignal::Square));
        // The same decoder is opened again, which must replace the stereo file and go back to
        // 16-bit samples, the format used when none is named.
        QVERIFY(decoder.Open(mono));
        // One second at 48000 becomes one second at 44100, so 48000 source frames give 44100.
        QCOMPARE(decoder.FrameCount(), qint64(44100));
        const std::vector<qint16> all = ReadAll(decoder);
        QCOMPARE(all.size(), size_t(88200));
        double sum = 0;
        for (size_t i = 0; i < all.size(); i += 2) {
            QCOMPARE(all[i], all[i + 1]);
            // The two channels have just been found equal, so summing the first is enough; the
            // divisor below is therefore the number of frames, not of samples.
            sum += double(all[i]) * all[i];
        }
        // The square wave's level is 4096; 3 dB down would be about 2900.
        const double rms = std::sqrt(sum / double(all.size() / 2));
        // The root mean square of a square wave equals its level. The bounds leave some room for
        // resampling at the edges but exclude a level lowered by 3 dB.
        QVERIFY2(rms > 3700 && rms < 4300, qPrintable(QString::number(rms)));
    }

    // A range inside a lossy file has its exact count as well.
    void rangeOfALossyFile()
    {
        if (Encoder(QStringLiteral("mp3")).isEmpty())
            QSKIP("lame is not installed");
        const QString file = Path(QStringLiteral("song.mp3"));
        // Ten seconds of variable bit rate without the lame header, so the file carries no stored
        // frame count that the range could rely on.
        QVERIFY(WriteEncodedFrames(file, QStringLiteral("mp3"), 441000, {}, {44100, 2, TSignal::Square, Args("-V 2 -t")}));
        TAudioDecoder decoder;
        QVERIFY(decoder.Open(file, 4000, 2500));
        // 2500 ms at 44100 frames a second is 110250 frames.
        QCOMPARE(decoder.FrameCount(), qint64(110250));
        QCOMPARE(qint64(ReadAll(decoder).size()), qint64(110250 * 2));
    }

    // Damaged files still decode to their count: a cut file as far as it goes (a FLAC file's
    // header keeps its length, and silence makes up the rest), garbage inside skipped.
    void damagedFiles_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("shorter");
        for (const char* suffix : {"mp3", "flac", "ogg", "aac"}) {
            // Only FLAC is not expected to get shorter. Comparing with a QByteArray compares the
            // text; two plain char pointers would compare addresses.
            QTest::addRow("%s cut in half", suffix) << QString::fromLatin1(suffix) << "cut" << (suffix != QByteArray("flac"));
            QTest::addRow("%s with garbage inside", suffix) << QString::fromLatin1(suffix) << "garbage" << false;
        }
    }
    void damagedFiles()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, damage);
        QFETCH(bool, shorter);
        if (Encoder(suffix).isEmpty())
            QSKIP("the encoder for this format is not installed");
        const QString file = Path(QStringLiteral("song.") + suffix);
        QVERIFY(WriteEncodedFrames(file, suffix, 441000, {}, {44100, 2, TSignal::Square, {}}));
        const qint64 whole = TAudioDecoder::Length(file);
        // The source is 10 seconds long, so this makes sure that the undamaged file measures
        // properly before it serves as the yardstick.
        QVERIFY(whole > 9000);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        if (damage == QLatin1String("cut")) {
            QVERIFY(f.resize(size / 2));
        } else {
            QByteArray junk(8192, '\0');
            // The junk is computed rather than random, so every run damages the file in the same
            // way.
            for (int i = 0; i < junk.size(); ++i)
                junk[i] = char((i * 7919) ^ (i >> 3));
            // The junk overwrites bytes from the middle on instead of being inserted, so the start
            // of the file stays intact.
            QVERIFY(f.seek(size / 2));
            QCOMPARE(f.write(junk), qint64(junk.size()));
        }
        // Closing writes out what QFile still buffers; the decoder opens the file by its path and
        // must see the damage.
        f.close();
        const qint64 length = TAudioDecoder::Length(file);
        QVERIFY2(length > 0, qPrintable(QString::number(length)));
        // Half the bytes need not be exactly half the time, so anything under three quarters is
        // accepted: less than 7500 ms for a file of 10000 ms.
        if (shorter)
            QVERIFY2(length < whole * 3 / 4, qPrintable(QStringLiteral("%1 of %2").arg(length).arg(whole)));
        TAudioDecoder decoder;
        QVERIFY2(decoder.Open(file), qPrintable(decoder.ErrorText()));
        // The announced count and the frames delivered must agree despite the damage. A read error
        // would empty the result and fail here as well.
        QCOMPARE(qint64(ReadAll(decoder).size()), decoder.FrameCount() * 2);
    }

    // Files that cannot be decoded are refused with a text naming them.
    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << "gone.flac" << QByteArray();
        QTest::newRow("text named as MP3") << "notes.mp3" << QByteArray("this is no audio, only a note about side A\n");
        QTest::newRow("empty FLAC") << "empty.flac" << QByteArray("");
        // The length is passed explicitly because the content holds zero bytes, at the first of
        // which a plain string constructor would stop. The next row does the same.
        QTest::newRow("FLAC signature only") << "cut.flac" << QByteArray("fLaC\0\0\0\x22", 8);
        QByteArray noData("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0data\0\0\0\0", 44);
        QTest::newRow("WAV without samples") << "silent.wav" << noData;
        QTest::newRow("folder") << "folder.wav" << QByteArray();
    }
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        const QString file = Path(name);
        // Two names are special: folder.wav becomes a directory and gone.flac is never created.
        // The other rows get a file with their content, which may be empty.
        if (name == QLatin1String("folder.wav"))
            QVERIFY(QDir().mkdir(file));
        else if (name != QLatin1String("gone.flac")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        QString error;
        QCOMPARE(TAudioDecoder::Length(file, &error), qint64(-1));
        // The message shows the path with the platform's own separators, so the expected text is
        // converted before searching.
        QVERIFY2(error.contains(QDir::toNativeSeparators(file)), qPrintable(error));
        TAudioDecoder decoder;
        // Open must refuse by itself, since a caller may not have measured the file first.
        QVERIFY(!decoder.Open(file));
        QVERIFY(decoder.ErrorText().contains(QDir::toNativeSeparators(file)));
        QVERIFY(!decoder.IsOpen());
        qint16 frame[2];
        // Without an open file Read gives -1 rather than 0, so a refused file cannot be taken for
        // one that has ended.
        QCOMPARE(decoder.Read(frame, 1), qint64(-1));
    }

    void rangeStartingPastTheEndIsRefused()
    {
        const QString file = Path(QStringLiteral("short.wav"));
        QVERIFY(WriteWavFrames(file, 44100, 44100, 2));
        TAudioDecoder decoder;
        // 1000 ms is frame 44100, while the last frame of this one-second file is 44099, so
        // nothing is left to read.
        QVERIFY(!decoder.Open(file, 1000, 500));
        QVERIFY(decoder.ErrorText().contains(QDir::toNativeSeparators(file)));
        // A refused Open leaves the decoder usable for another attempt.
        QVERIFY(decoder.Open(file, 999, 500));
        // 999 ms is 44055.9 frames. Rounded to 44056 it leaves 44 of the 44100; cutting off the
        // fraction would leave 45.
        QCOMPARE(decoder.FrameCount(), qint64(44));
    }

    // A set cancel flag ends a measurement.
    void cancelledMeasurement()
    {
        const QString file = Path(QStringLiteral("a.wav"));
        QVERIFY(WriteWavFrames(file, 44100, 44100, 2));
        // The flag is set before the call, so the outcome does not depend on timing.
        std::atomic_bool cancel {true};
        TAudioDecoder::TLength length;
        QString error;
        QVERIFY(!TAudioDecoder::Measure(file, length, &error, &cancel));
        QVERIFY(error.contains(QDir::toNativeSeparators(file)));
        // Clearing the flag and repeating the same call shows that the flag alone caused the
        // failure.
        cancel = false;
        QVERIFY(TAudioDecoder::Measure(file, length, &error, &cancel));
        QCOMPARE(length.Frames, qint64(44100));
    }

    // Rounding of a length to whole seconds: to the nearest, half up.
    void seconds_data()
    {
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<int>("rate");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<qint64>("ms");
        // 2645956 frames are 44 short of a full minute, almost exactly one millisecond, so the
        // seconds round up to 60 while the milliseconds stay at 59999.
        QTest::newRow("59.999 s") << qint64(2645956) << 44100 << qint64(60) << qint64(59999);
        QTest::newRow("4.6 s") << qint64(36800) << 8000 << qint64(5) << qint64(4600);
        QTest::newRow("0.4 s") << qint64(3200) << 8000 << qint64(0) << qint64(400);
        // Exactly half a second goes up to 3; the next row is 48 frames, or 1 ms, shorter and goes
        // down to 2.
        QTest::newRow("2.5 s") << qint64(120000) << 48000 << qint64(3) << qint64(2500);
        QTest::newRow("2.499 s") << qint64(119952) << 48000 << qint64(2) << qint64(2499);
    }
    void seconds()
    {
        QFETCH(qint64, frames);
        QFETCH(int, rate);
        QFETCH(qint64, seconds);
        QFETCH(qint64, ms);
        // Built directly from the row's numbers, so only the arithmetic is tested and no file is
        // needed.
        const TAudioDecoder::TLength length {frames, rate};
        QCOMPARE(length.Seconds(), seconds);
        QCOMPARE(length.Milliseconds(), ms);
    }
};

// Provides a main with a QCoreApplication, so the tests run without a display. The moc include
// below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TAudioDecoderTest)
#include "audiodecoder_test.moc"
