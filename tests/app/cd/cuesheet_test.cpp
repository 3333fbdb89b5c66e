/*
 * Checks how a cue sheet and the sound files it names become one run of disc sectors with track
 * starts, texts and readable audio. Each test writes small files whose samples tell which file and
 * sector they came from, writes a sheet beside them and loads it. SampleOf then reads single
 * sectors back, so a track mapped to the wrong file or offset shows up as a wrong number. Sheets
 * that cannot be used must fail to load and leave no tracks behind.
 */
#include "cuesheet.h"

#include "cdimage.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace TestCDImage;

namespace {

// "name|kind|file number|sectors"; kind bin, wav (CD audio) or wav48 (48 kHz).
bool MakeFiles(const QString& dir, const QStringList& files)
{
    // The file number goes into the samples, so two files of equal length still sound different. A
    // sector count of 0 makes a file without sound, which the refusal tests need.
    for (const QString& entry : files) {
        const QStringList p = entry.split(u'|');
        const QString path = QDir(dir).filePath(p[0]);
        // Names may contain a folder, such as sub/Two.bin, and that folder has to exist before the
        // file can be written.
        QDir().mkpath(QFileInfo(path).absolutePath());
        const int file = p[2].toInt();
        const int sectors = p[3].toInt();
        const bool ok = p[1] == QLatin1String("bin") ? WriteRaw(path, file, sectors)
            : p[1] == QLatin1String("wav")           ? WriteWave(path, file, sectors)
                                                     : WriteWave(path, file, sectors, 48000);
        if (!ok)
            return false;
    }
    return true;
}

// Takes raw bytes, so a byte order mark, CRLF line ends and Windows-1252 characters reach the file
// unchanged. The file is closed on return, before the caller loads it. A failed or short write
// gives an empty path.
QString WriteSheet(const QString& dir, const QByteArray& sheet)
{
    const QString path = QDir(dir).filePath(QStringLiteral("disc.cue"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(sheet) != sheet.size())
        return {};
    return path;
}

qint16 SampleOf(const TCueSheet& sheet, int lsn)
{
    // The filling is neither silence nor -1, so a read that claims success without writing the
    // sector cannot pass for either.
    QByteArray sector(SectorBytes, '\x55');
    if (!sheet.Read(sector.data(), lsn, 1))
        return qint16(-1);
    qint16 v = 0;
    // The last two bytes of the sector are taken, so a sector filled only in part is noticed. -1
    // stands for a failed read and is used in that sense in the shapes table.
    std::memcpy(&v, sector.constData() + SectorBytes - 2, 2);
    return v;
}

} // namespace

class TCueSheetTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FDir;

private Q_SLOTS:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
    }

    // Every common shape of sheet: track lengths from the indexes, the last track of each
    // file as long as the file, and each track's first sector from the right file and place.
    void shapes_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QVector<int>>("lengths");
        QTest::addColumn<QVector<int>>("firstSamples"); // FileSample of each track's INDEX 01
        QTest::addColumn<bool>("canPlay");

        QTest::newRow("a .bin for each track")
            << QStringList{QStringLiteral("a.bin|bin|1|300"), QStringLiteral("b.bin|bin|2|450")}
            << QByteArray("FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                          "FILE \"b.bin\" BINARY\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n")
            << QVector<int>{300, 450} << QVector<int>{FileSample(1, 0), FileSample(2, 0)} << true;
        // Index times count 75 sectors to the second: 00:04:00 is 300 and 00:08:50 is 650. The
        // lengths are therefore 300, 350 and, up to the end of the 1,000 sectors, 350.
        QTest::newRow("one .bin named unlike the sheet")
            << QStringList{QStringLiteral("Some Album (2001).bin|bin|1|1000")}
            << QByteArray("FILE \"Some Album (2001).bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                          "  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n  TRACK 03 AUDIO\n    INDEX 01 00:08:50\n")
            << QVector<int>{300, 350, 350} << QVector<int>{FileSample(1, 0), FileSample(1, 300), FileSample(1, 650)}
            << true;
        // The gap before INDEX 01 of track 2 is two seconds, or 150 sectors, at the head of
        // 02.wav. It counts towards track 1, giving 400 + 150 = 550 and leaving 500 - 150 = 350.
        QTest::newRow("a WAVE file for each track, the gap at the head of the next")
            << QStringList{QStringLiteral("01.wav|wav|1|400"), QStringLiteral("02.wav|wav|2|500")}
            << QByteArray("FILE \"01.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                          "FILE \"02.wav\" WAVE\n  TRACK 02 AUDIO\n    INDEX 00 00:00:00\n    INDEX 01 00:02:00\n")
            << QVector<int>{550, 350} << QVector<int>{FileSample(1, 0), FileSample(2, 150)} << true;
        // The PREGAP is 75 sectors that exist on the disc but not in the file. Track 1 becomes 450
        // + 75 = 525 long, and the disc has 975 sectors although the file has 900.
        QTest::newRow("one WAVE file, a PREGAP of silence")
            << QStringList{QStringLiteral("all.wav|wav|1|900")}
            << QByteArray("FILE \"all.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                          "  TRACK 02 AUDIO\n    PREGAP 00:01:00\n    INDEX 01 00:06:00\n")
            << QVector<int>{525, 450} << QVector<int>{FileSample(1, 0), FileSample(1, 450)} << true;
        // The sheet has a byte order mark, CRLF line ends, a different letter case and a backslash
        // in a path, and must still find both files. The literal is split after \xBF because the F
        // of FILE would otherwise be read as part of the hex escape.
        QTest::newRow("names written on another system")
            << QStringList{QStringLiteral("Disc One.BIN|bin|1|200"), QStringLiteral("sub/Two.bin|bin|2|100")}
            << QByteArray("\xEF\xBB\xBF" "FILE \"DISC ONE.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n"
                          "FILE \"sub\\Two.bin\" BINARY\r\n  TRACK 02 AUDIO\r\n    INDEX 01 00:00:00\r\n")
            << QVector<int>{200, 100} << QVector<int>{FileSample(1, 0), FileSample(2, 0)} << true;
        // The length of the 48 kHz file comes from its playing time: ten seconds are 750 sectors.
        // Reading track 2 fails, while track 1 can still be read although CanPlay is false for the
        // whole sheet.
        QTest::newRow("a WAVE file not in CD audio gives times only")
            << QStringList{QStringLiteral("a.wav|wav|1|300"), QStringLiteral("hi.wav|wav48|2|750")}
            << QByteArray("FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                          "FILE \"hi.wav\" WAVE\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n")
            << QVector<int>{300, 750} << QVector<int>{FileSample(1, 0), -1} << false;
    }
    void shapes()
    {
        QFETCH(QStringList, files);
        QFETCH(QByteArray, sheet);
        QFETCH(QVector<int>, lengths);
        QFETCH(QVector<int>, firstSamples);
        QFETCH(bool, canPlay);
        QVERIFY(MakeFiles(FDir->path(), files));
        const QString path = WriteSheet(FDir->path(), sheet);
        TCueSheet cue;
        QVERIFY2(cue.Load(path), qPrintable(cue.ErrorText()));
        QCOMPARE(cue.Tracks(), lengths.size());
        const QVector<int> starts = cue.Starts();
        // There is one start more than there are tracks. The last entry is the end of the disc,
        // which gives the final track its length and is also the first sector that can no longer
        // be read.
        QCOMPARE(starts.size(), lengths.size() + 1);
        for (int i = 0; i < lengths.size(); ++i) {
            QCOMPARE(starts[i + 1] - starts[i], lengths[i]);
            QCOMPARE(SampleOf(cue, starts[i]), qint16(firstSamples[i]));
            QVERIFY(cue.IsAudio(i + 1));
        }
        QCOMPARE(cue.CanPlay(), canPlay);
        QCOMPARE(cue.FilePaths().size(), files.size());
        QVERIFY(!cue.Read(QByteArray(SectorBytes, '\0').data(), starts.back(), 1)); // past the end
    }

    void pregapSilenceReadsAsSilence()
    {
        QVERIFY(MakeFiles(FDir->path(), {QStringLiteral("all.wav|wav|1|900")}));
        TCueSheet cue;
        QVERIFY(cue.Load(WriteSheet(FDir->path(),
                                    "FILE \"all.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                    "  TRACK 02 AUDIO\n    PREGAP 00:01:00\n    INDEX 01 00:06:00\n")));
        QCOMPARE(SampleOf(cue, 449), FileSample(1, 449));
        QCOMPARE(SampleOf(cue, 450), qint16(0));
        QCOMPARE(SampleOf(cue, 524), qint16(0));
        // After the gap the disc runs 75 sectors ahead of the file, so disc sector 525 is file
        // sector 450.
        QCOMPARE(SampleOf(cue, 525), FileSample(1, 450));
        // A read across the gap gives each sector from its own place.
        QByteArray run(3 * SectorBytes, '\x55');
        // Sector 449 comes from the file and 450 from the silence. The buffer was filled with
        // another value, so the zero found below must have been written by the read.
        QVERIFY(cue.Read(run.data(), 449, 3));
        qint16 v = 0;
        std::memcpy(&v, run.constData(), 2);
        QCOMPARE(v, FileSample(1, 449));
        std::memcpy(&v, run.constData() + SectorBytes, 2);
        QCOMPARE(v, qint16(0));
    }

    void titlesAndPerformers()
    {
        QVERIFY(MakeFiles(FDir->path(), {QStringLiteral("01.wav|wav|1|100"), QStringLiteral("02.wav|wav|2|100")}));
        TCueSheet cue;
        QVERIFY(cue.Load(WriteSheet(FDir->path(),
                                    "PERFORMER \"The Band\"\nTITLE \"Caf\xc3\xa9 Songs\"\n"
                                    "FILE \"01.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"First\"\n"
                                    "    INDEX 01 00:00:00\n"
                                    "FILE \"02.wav\" WAVE\n  TRACK 02 AUDIO\n    TITLE \"Second \x96 Live\"\n"
                                    "    PERFORMER \"A Guest\"\n    INDEX 01 00:00:00\n")));
        // The album title is in UTF-8 while the title of track 2 has a single Windows-1252 byte
        // that is not valid UTF-8. Both must come out right, so one encoding for the whole sheet
        // would not do.
        QCOMPARE(cue.AlbumTitle(), QStringLiteral("Caf\u00e9 Songs"));
        QCOMPARE(cue.AlbumArtist(), QStringLiteral("The Band"));
        QCOMPARE(cue.Title(1), QStringLiteral("First"));
        // A track without a PERFORMER of its own gives an empty artist; the album's artist is not
        // filled in.
        QCOMPARE(cue.Artist(1), QString());
        QCOMPARE(cue.Title(2), QStringLiteral("Second \u2013 Live")); // Windows-1252
        QCOMPARE(cue.Artist(2), QStringLiteral("A Guest"));
    }

    // FLAC files give their real lengths through TagLib, but no sound.
    void flacFilesGiveTimesOnly()
    {
        const QString flac = QStandardPaths::findExecutable(QStringLiteral("flac"));
        if (flac.isEmpty())
            QSKIP("the flac encoder is not installed (Debian package flac)");
        QVERIFY(MakeFiles(FDir->path(), {QStringLiteral("src.wav|wav|1|1000")}));
        QProcess p;
        p.start(flac, {QStringLiteral("--silent"), QStringLiteral("-f"), QStringLiteral("-o"),
                       FDir->filePath(QStringLiteral("album.flac")), FDir->filePath(QStringLiteral("src.wav"))});
        QVERIFY(p.waitForFinished(60000) && p.exitCode() == 0);
        TCueSheet cue;
        QVERIFY2(cue.Load(WriteSheet(FDir->path(),
                                     "FILE \"album.flac\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                     "  TRACK 02 AUDIO\n    INDEX 01 00:07:00\n")),
                 qPrintable(cue.ErrorText()));
        // The second index is at seven seconds, 525 sectors, and the end at 1000 can come only
        // from the length of the FLAC file, as the sheet does not state it.
        QCOMPARE(cue.Starts(), QVector<int>({0, 525, 1000}));
        QVERIFY(!cue.CanPlay());
        QVERIFY(!cue.Read(QByteArray(SectorBytes, '\0').data(), 0, 1));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QByteArray>("sheet");
        const QByteArray two = "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                               "FILE \"b.bin\" BINARY\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n";
        QTest::newRow("the second file missing") << QStringList{QStringLiteral("a.bin|bin|1|300")} << two;
        QTest::newRow("an empty second file")
            << QStringList{QStringLiteral("a.bin|bin|1|300"), QStringLiteral("b.bin|bin|2|0")} << two;
        // The first file has 300 sectors, and five seconds are 375. That would fit the 600 sectors
        // of both files together, so the index must be checked against its own file.
        QTest::newRow("an index past the end of its own file")
            << QStringList{QStringLiteral("a.bin|bin|1|300"), QStringLiteral("b.bin|bin|2|300")}
            << QByteArray("FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                          "  TRACK 02 AUDIO\n    INDEX 01 00:05:00\n"
                          "FILE \"b.bin\" BINARY\n  TRACK 03 AUDIO\n    INDEX 01 00:00:00\n");
        // Both tracks start at sector 75, which would leave track 1 with no length at all.
        QTest::newRow("two tracks at one index")
            << QStringList{QStringLiteral("a.bin|bin|1|300")}
            << QByteArray("FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:01:00\n"
                          "  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n");
        QTest::newRow("no tracks") << QStringList{QStringLiteral("a.bin|bin|1|300")}
                                   << QByteArray("FILE \"a.bin\" BINARY\n");
        QTest::newRow("a WAVE file without data")
            << QStringList{QStringLiteral("a.wav|wav|1|0")}
            << QByteArray("FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    }
    void refusals()
    {
        QFETCH(QStringList, files);
        QFETCH(QByteArray, sheet);
        QVERIFY(MakeFiles(FDir->path(), files));
        TCueSheet cue;
        QVERIFY(!cue.Load(WriteSheet(FDir->path(), sheet)));
        QVERIFY(!cue.ErrorText().isEmpty());
        // A failed load must leave the object empty. Starts has no entry at all then, not even the
        // one for the end of the disc.
        QCOMPARE(cue.Tracks(), 0);
        QVERIFY(cue.Starts().isEmpty());
    }
};

QTEST_MAIN(TCueSheetTest)
#include "cuesheet_test.moc"
