// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuesheet.h"
#include "../import/audiofixtures.h"

#include "cdimage.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

using namespace TestCDImage;

namespace {

// "name|kind|file number|sectors"; kind bin, be (big-endian raw), wav (CD audio) or wav48
// (48 kHz).
bool MakeFiles(const QString& dir, const QStringList& files)
{
    // Entries are made in order and the first failure ends the loop, so files written before it
    // stay on disk. Tests wrap the call in QVERIFY, which stops them there, before a sheet is
    // loaded over half a set.
    for (const QString& entry : files) {
        const QStringList p = entry.split(u'|');
        const QString path = QDir(dir).filePath(p[0]);
        // A name may hold a subdirectory, as "sub/Two.bin" does in one row, and opening a file for
        // writing does not create its parent.
        QDir().mkpath(QFileInfo(path).absolutePath());
        const int file = p[2].toInt();
        const int sectors = p[3].toInt();
        bool ok = p[1] == QLatin1String("bin") || p[1] == QLatin1String("be") ? WriteRaw(path, file, sectors)
            : p[1] == QLatin1String("wav")                                     ? WriteWave(path, file, sectors)
                                                                               : WriteWave(path, file, sectors, 48000);
        if (ok && p[1] == QLatin1String("be")) {
            // The same samples, big-endian.
            QFile f(path);
            // ReadWrite without Truncate keeps the samples WriteRaw has just put there, ready to
            // be read back and swapped.
            ok = f.open(QIODevice::ReadWrite);
            QByteArray data = f.readAll();
            // Swaps the two bytes of a 16-bit sample in place: 12 34 becomes 34 12. The bound k +
            // 1 keeps the pair inside the array, also when it is empty or of odd length.
            for (qsizetype k = 0; k + 1 < data.size(); k += 2)
                std::swap(data[k], data[k + 1]);
            // readAll() leaves the position at the end, so without the seek the swapped copy would
            // be appended. The length is unchanged, so writing from 0 replaces the old bytes
            // completely.
            ok = ok && f.seek(0) && f.write(data) == data.size();
        }
        if (!ok)
            return false;
    }
    return true;
}

// Writes the bytes as they are, with no text mode, so that CRLF line ends, byte order marks and
// invalid UTF-8 reach the parser untouched. The name is fixed and lies in the same directory as
// the sound files, which is what relative FILE names are resolved against. An empty path means the
// write failed.
QString WriteSheet(const QString& dir, const QByteArray& sheet)
{
    const QString path = QDir(dir).filePath(QStringLiteral("disc.cue"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(sheet) != sheet.size())
        return {};
    return path;
}

// Reads one sector and returns its last 16-bit sample, to be compared with FileSample(file,
// sector). A failed Read gives -1, which the shapes() rows use as the expected value for a track
// without readable sound.
qint16 SampleOf(const TCueSheet& sheet, int lsn)
{
    // The filler is neither silence nor -1: a Read that reports success but leaves the end of the
    // sector alone yields 0x5555 and does not pass for a silent gap.
    QByteArray sector(SectorBytes, '\x55');
    if (!sheet.Read(sector.data(), lsn, 1))
        return qint16(-1);
    qint16 v = 0;
    // Taking the last two bytes means that the whole sector has to be delivered, not just its
    // head. memcpy avoids reading a qint16 through a char pointer; the value is taken in the byte
    // order of the host.
    std::memcpy(&v, sector.constData() + SectorBytes - 2, 2);
    return v;
}

// Encodes UTF-8 text as UTF-16 with a byte order mark in front. It works on code units, so a
// character outside the basic plane would come out as its two surrogates. For example U+00E9
// becomes E9 00 in little-endian and 00 E9 in big-endian order.
QByteArray Utf16(const QByteArray& utf8, bool bigEndian)
{
    const QString text = QString::fromUtf8(utf8);
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (QChar c : text) {
        const char hi = char(c.unicode() >> 8);
        const char lo = char(c.unicode() & 0xFF);
        out.append(bigEndian ? hi : lo);
        out.append(bigEndian ? lo : hi);
    }
    return out;
}

// A sheet of n tracks in one raw file of sectorsEach sectors a track.
QByteArray ManyTracks(int n, int sectorsEach)
{
    QByteArray sheet = "FILE \"a.bin\" BINARY\n";
    // Track i begins at sector i * sectorsEach of the file. The printed number stops at 99, so a
    // hundredth track repeats "99" and keeps two digits; what is wrong with such a sheet is then
    // how many tracks it has, not a three-digit number.
    for (int i = 0; i < n; ++i)
        sheet += QStringLiteral("  TRACK %1 AUDIO\n    INDEX 01 %2\n")
                     .arg(qMin(i + 1, 99), 2, 10, QLatin1Char('0'))
                     .arg(Msf(i * sectorsEach))
                     .toUtf8();
    return sheet;
}

// What the process writes on standard error meanwhile.
class TStderrCapture {
public:
    // Redirects descriptor 2 itself, not a stream object, so output of C libraries in this process
    // is caught as well. Take() is what puts standard error back, and there is no destructor to do
    // it, so nothing that can leave the function may stand between the two.
    explicit TStderrCapture(const QString& file)
        : FFile(file)
    {
        // Text still buffered from before belongs to the old target; unflushed, it would turn up
        // in the capture.
        std::fflush(stderr);
        // Keeps a second descriptor for the original target, since dup2 below closes the one
        // numbered 2.
        FSaved = dup(2);
        const int fd = open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 2);
        // Descriptor 2 now refers to the open file on its own, so this one is no longer needed.
        close(fd);
    }
    // Ends the capture and returns what was written. It closes the saved descriptor, so it may be
    // called once per object.
    QByteArray Take()
    {
        // Must come before dup2, or buffered text would go to the restored target and be missed in
        // the file.
        std::fflush(stderr);
        dup2(FSaved, 2);
        close(FSaved);
        QFile f(FFile);
        // The text for an unreadable file is not empty on purpose: a caller that expects no output
        // then fails instead of passing without evidence.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no capture)");
    }

private:
    QString FFile;
    int FSaved = -1;
};

} // namespace

// Tests TCueSheet from outside: a test writes small sound files whose samples tell file and
// sector, writes a sheet beside them, loads it and compares start sectors, texts, samples or the
// error message. Qt Test pairs a slot with the slot of the same name ending in _data and runs it
// once per row. Times in sheets are minutes:seconds:frames with 75 frames, that is sectors, to the
// second.
class TCueSheetTest : public QObject {
    Q_OBJECT
private:
    // Holds the files of the current test or row. Replacing the pointer deletes the former
    // directory with its contents.
    std::unique_ptr<QTemporaryDir> FDir;

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so no row can
    // find files left by another one.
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
        // In sectors, measured from one track's start to the next, so a gap before a track counts
        // towards the track in front of it.
        QTest::addColumn<QVector<int>>("lengths");
        QTest::addColumn<QVector<int>>("firstSamples"); // FileSample of each track's INDEX 01
        // Speaks for the sheet as a whole: one file without usable CD audio makes it false, even
        // if other tracks can still be read.
        QTest::addColumn<bool>("canPlay");

        QTest::newRow("a .bin for each track")
            << QStringList{QStringLiteral("a.bin|bin|1|300"), QStringLiteral("b.bin|bin|2|450")}
            << QByteArray("FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                          "FILE \"b.bin\" BINARY\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n")
            << QVector<int>{300, 450} << QVector<int>{FileSample(1, 0), FileSample(2, 0)} << true;
        // 00:04:00 is 4 * 75 = 300 and 00:08:50 is 8 * 75 + 50 = 650, which gives lengths of 300,
        // 350 and, up to the end of the file, 1000 - 650 = 350.
        QTest::newRow("one .bin named unlike the sheet")
            << QStringList{QStringLiteral("Some Album (2001).bin|bin|1|1000")}
            << QByteArray("FILE \"Some Album (2001).bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                          "  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n  TRACK 03 AUDIO\n    INDEX 01 00:08:50\n")
            << QVector<int>{300, 350, 350} << QVector<int>{FileSample(1, 0), FileSample(1, 300), FileSample(1, 650)}
            << true;
        // Track 2 starts at its INDEX 01, 150 sectors into the second file. The part from INDEX 00
        // to there goes to track 1: 400 + 150 = 550, leaving 500 - 150 = 350 for track 2.
        QTest::newRow("a WAVE file for each track, the gap at the head of the next")
            << QStringList{QStringLiteral("01.wav|wav|1|400"), QStringLiteral("02.wav|wav|2|500")}
            << QByteArray("FILE \"01.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                          "FILE \"02.wav\" WAVE\n  TRACK 02 AUDIO\n    INDEX 00 00:00:00\n    INDEX 01 00:02:00\n")
            << QVector<int>{550, 350} << QVector<int>{FileSample(1, 0), FileSample(2, 150)} << true;
        // PREGAP adds 75 sectors that are in no file. Track 1 gets 450 from the file plus these,
        // 525; track 2 starts at disc sector 525 but file sector 450. The disc is thus 975 sectors
        // long, the file 900.
        QTest::newRow("one WAVE file, a PREGAP of silence")
            << QStringList{QStringLiteral("all.wav|wav|1|900")}
            << QByteArray("FILE \"all.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                          "  TRACK 02 AUDIO\n    PREGAP 00:01:00\n    INDEX 01 00:06:00\n")
            << QVector<int>{525, 450} << QVector<int>{FileSample(1, 0), FileSample(1, 450)} << true;
        // Combines a UTF-8 byte order mark, CRLF, a backslash as separator and names that differ
        // in case from those on disk. The literal is split after \xBF because the F of FILE is a
        // hex digit and would be taken into the escape.
        QTest::newRow("names written on another system")
            << QStringList{QStringLiteral("Disc One.BIN|bin|1|200"), QStringLiteral("sub/Two.bin|bin|2|100")}
            << QByteArray("\xEF\xBB\xBF" "FILE \"DISC ONE.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n"
                          "FILE \"sub\\Two.bin\" BINARY\r\n  TRACK 02 AUDIO\r\n    INDEX 01 00:00:00\r\n")
            << QVector<int>{200, 100} << QVector<int>{FileSample(1, 0), FileSample(2, 0)} << true;
        // The directory in the path does not exist here, so the file has to be found by its last
        // component, and with case ignored.
        QTest::newRow("a Windows path, the file beside the sheet")
            << QStringList{QStringLiteral("Album.bin|bin|1|300")}
            << QByteArray("FILE \"C:\\Rips\\Some Album\\album.BIN\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                          "  TRACK 02 AUDIO\n    INDEX 01 00:02:00\n")
            << QVector<int>{150, 150} << QVector<int>{FileSample(1, 0), FileSample(1, 150)} << true;
        QTest::newRow("a Unix path from another machine")
            << QStringList{QStringLiteral("x.bin|bin|1|100")}
            << QByteArray("FILE \"/home/someone/rips/x.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n")
            << QVector<int>{100} << QVector<int>{FileSample(1, 0)} << true;
        // The second FILE line starts again at sector 0 of the same file, so 300 sectors on disk
        // make a disc of 600. FilePaths() must still list the file once, as shapes() compares its
        // size with the number of files made.
        QTest::newRow("the same file named twice in a row")
            << QStringList{QStringLiteral("a.bin|bin|1|300")}
            << QByteArray("FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                          "FILE \"a.bin\" BINARY\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n")
            << QVector<int>{300, 300} << QVector<int>{FileSample(1, 0), FileSample(1, 0)} << true;
        // The expected samples are the ordinary FileSample values, so Read has to turn the bytes
        // round for such a file.
        QTest::newRow("a MOTOROLA file, big-endian samples")
            << QStringList{QStringLiteral("be.bin|be|3|300")}
            << QByteArray("FILE \"be.bin\" MOTOROLA\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                          "  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n")
            << QVector<int>{75, 225} << QVector<int>{FileSample(3, 0), FileSample(3, 75)} << true;
        const QByteArray utf16 = "TITLE \"Caf\xc3\xa9\"\r\nFILE \"a.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n"
                                 "    INDEX 01 00:00:00\r\n  TRACK 02 AUDIO\r\n    INDEX 01 00:01:00\r\n";
        QTest::newRow("UTF-16, little-endian") << QStringList{QStringLiteral("a.bin|bin|1|300")} << Utf16(utf16, false)
                                               << QVector<int>{75, 225}
                                               << QVector<int>{FileSample(1, 0), FileSample(1, 75)} << true;
        QTest::newRow("UTF-16, big-endian") << QStringList{QStringLiteral("a.bin|bin|1|300")} << Utf16(utf16, true)
                                            << QVector<int>{75, 225}
                                            << QVector<int>{FileSample(1, 0), FileSample(1, 75)} << true;
        // 99 tracks of 3 sectors fill the 297 sectors of the file exactly.
        QVector<int> lengths99(99, 3);
        QVector<int> samples99;
        for (int i = 0; i < 99; ++i)
            samples99.append(FileSample(1, 3 * i));
        QTest::newRow("99 tracks, the most a disc holds")
            << QStringList{QStringLiteral("a.bin|bin|1|297")} << ManyTracks(99, 3) << lengths99 << samples99 << true;
        // The second track has a length but no readable samples, hence -1, while the first can
        // still be read although CanPlay() is false.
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
        // On failure the loader's own message is printed, which tells more than a bare "false".
        QVERIFY2(cue.Load(path), qPrintable(cue.ErrorText()));
        QCOMPARE(cue.Tracks(), lengths.size());
        const QVector<int> starts = cue.Starts();
        // Starts() has one entry more than there are tracks: the end of the disc, which also gives
        // the last track its length.
        QCOMPARE(starts.size(), lengths.size() + 1);
        for (int i = 0; i < lengths.size(); ++i) {
            QCOMPARE(starts[i + 1] - starts[i], lengths[i]);
            // For a track without sound both sides are -1, so this line then checks that Read
            // refuses it.
            QCOMPARE(SampleOf(cue, starts[i]), qint16(firstSamples[i]));
            // Tracks are numbered from 1, the entries of starts from 0.
            QVERIFY(cue.IsAudio(i + 1));
        }
        QCOMPARE(cue.CanPlay(), canPlay);
        QCOMPARE(cue.FilePaths().size(), files.size());
        // starts.back() is the first sector after the last track. The temporary buffer lives until
        // the end of the full expression, so its pointer is valid during the call.
        QVERIFY(!cue.Read(QByteArray(SectorBytes, '\0').data(), starts.back(), 1)); // past the end
    }

    void pregapSilenceReadsAsSilence()
    {
        QVERIFY(MakeFiles(FDir->path(), {QStringLiteral("all.wav|wav|1|900")}));
        TCueSheet cue;
        QVERIFY(cue.Load(WriteSheet(FDir->path(),
                                    "FILE \"all.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                    "  TRACK 02 AUDIO\n    PREGAP 00:01:00\n    INDEX 01 00:06:00\n")));
        // The gap covers disc sectors 450 to 524. The sectors on both sides of its two edges are
        // checked, and 525 has to carry on with file sector 450, so nothing of the file is lost or
        // repeated.
        QCOMPARE(SampleOf(cue, 449), FileSample(1, 449));
        QCOMPARE(SampleOf(cue, 450), qint16(0));
        QCOMPARE(SampleOf(cue, 524), qint16(0));
        QCOMPARE(SampleOf(cue, 525), FileSample(1, 450));
        // A read across the gap gives each sector from its own place.
        QByteArray run(3 * SectorBytes, '\x55');
        // Sector 449 comes from the file, 450 and 451 from the gap. The 0x55 filler shows whether
        // the silence was really written into the buffer.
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
        // The sheet mixes encodings: the album title is UTF-8, while the lone byte \x96 in track 2
        // is not valid UTF-8. Both must come out right, so one bad text may not change how the
        // others are decoded.
        QVERIFY(cue.Load(WriteSheet(FDir->path(),
                                    "PERFORMER \"The Band\"\nTITLE \"Caf\xc3\xa9 Songs\"\n"
                                    "FILE \"01.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"First\"\n"
                                    "    INDEX 01 00:00:00\n"
                                    "FILE \"02.wav\" WAVE\n  TRACK 02 AUDIO\n    TITLE \"Second \x96 Live\"\n"
                                    "    PERFORMER \"A Guest\"\n    INDEX 01 00:00:00\n")));
        QCOMPARE(cue.AlbumTitle(), QStringLiteral("Caf\u00e9 Songs"));
        QCOMPARE(cue.AlbumArtist(), QStringLiteral("The Band"));
        QCOMPARE(cue.Title(1), QStringLiteral("First"));
        // A track without its own PERFORMER gives an empty artist; the album's artist is not
        // filled in for it.
        QCOMPARE(cue.Artist(1), QString());
        QCOMPARE(cue.Title(2), QStringLiteral("Second \u2013 Live")); // Windows-1252
        QCOMPARE(cue.Artist(2), QStringLiteral("A Guest"));
    }

    // Texts as players read them: \" is a quote, the line's last quote always closes, an
    // unquoted text runs to the end of its line; any byte order.
    void texts_data()
    {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QString>("album");
        QTest::addColumn<QString>("title");
        // The arguments bring their own quotation marks, so that a row can also pass unquoted text
        // or odd quoting.
        const auto sheet = [](const QByteArray& album, const QByteArray& title) {
            return "TITLE " + album + "\nFILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    TITLE " + title
                + "\n    INDEX 01 00:00:00\n";
        };
        QTest::newRow("an escaped quote") << sheet("\"12\\\" Singles\"", "\"Say \\\"Hi\\\" Twice\"")
                                          << QStringLiteral("12\" Singles") << QStringLiteral("Say \"Hi\" Twice");
        // Here \" would look like an escaped quote, but it is the last one on the line and so
        // closes the text, and the backslash stays. The backslash in C:\Music is likewise kept, as
        // no quote follows it.
        QTest::newRow("a backslash before the closing quote")
            << sheet("\"Back\\\"", "\"C:\\Music\\\"") << QStringLiteral("Back\\") << QStringLiteral("C:\\Music\\");
        QTest::newRow("unquoted words") << sheet("Live at Home", "Side A") << QStringLiteral("Live at Home")
                                        << QStringLiteral("Side A");
        QTest::newRow("lower-case keywords")
            << QByteArray("title \"Low\"\nfile \"a.bin\" binary\n  track 01 audio\n    title \"Key\"\n"
                          "    index 01 00:00:00\n")
            << QStringLiteral("Low") << QStringLiteral("Key");
        // The curly quotes are part of the title and must not be taken for delimiters. The first
        // literal is split before "d" because that is a hex digit too.
        QTest::newRow("UTF-16 with a byte order mark")
            << Utf16(sheet("\"\xc5\x81\xc3\xb3" "d\xc5\xba\"", "\"\xe2\x80\x9cQuoted\xe2\x80\x9d\""), false)
            << QStringLiteral("\u0141\u00f3d\u017a") << QStringLiteral("\u201cQuoted\u201d");
    }
    void texts()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(QString, album);
        QFETCH(QString, title);
        QVERIFY(MakeFiles(FDir->path(), {QStringLiteral("a.bin|bin|1|100")}));
        TCueSheet cue;
        QVERIFY2(cue.Load(WriteSheet(FDir->path(), sheet)), qPrintable(cue.ErrorText()));
        QCOMPARE(cue.AlbumTitle(), album);
        QCOMPARE(cue.Title(1), title);
        // The sole track covers the whole file of 100 sectors, so a misread title line has not
        // upset the lines after it.
        QCOMPARE(cue.Starts(), QVector<int>({0, 100}));
    }

    // FLAC files give their real lengths through TagLib, but no sound.
    void flacFilesGiveTimesOnly()
    {
        // The encoder is an outside program, so the test is skipped without it, not failed.
        const QString flac = QStandardPaths::findExecutable(QStringLiteral("flac"));
        if (flac.isEmpty())
            QSKIP("the flac encoder is not installed (Debian package flac)");
        QVERIFY(MakeFiles(FDir->path(), {QStringLiteral("src.wav|wav|1|1000")}));
        QProcess p;
        p.start(flac, {QStringLiteral("--silent"), QStringLiteral("-f"), QStringLiteral("-o"),
                       FDir->filePath(QStringLiteral("album.flac")), FDir->filePath(QStringLiteral("src.wav"))});
        // waitForFinished also returns false if the program could not start or takes over a
        // minute; the exit code is looked at only after it has finished.
        QVERIFY(p.waitForFinished(60000) && p.exitCode() == 0);
        TCueSheet cue;
        QVERIFY2(cue.Load(WriteSheet(FDir->path(),
                                     "FILE \"album.flac\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                     "  TRACK 02 AUDIO\n    INDEX 01 00:07:00\n")),
                 qPrintable(cue.ErrorText()));
        // 00:07:00 is 7 * 75 = 525, and the end is the 1000 sectors of the source, unchanged by
        // lossless coding.
        QCOMPARE(cue.Starts(), QVector<int>({0, 525, 1000}));
        QVERIFY(!cue.CanPlay());
        // Sector 0 is inside the disc, so the refusal is due to the kind of file and not to the
        // range.
        QVERIFY(!cue.Read(QByteArray(SectorBytes, '\0').data(), 0, 1));
    }

    // A VBR MP3 without a Xing frame: its header says a fraction of its length, its decoded
    // audio the truth, so a track a minute in is inside the file.
    void mp3WithoutXingIsMeasuredByItsAudio()
    {
        using namespace TestAudio;
        if (Encoder(QStringLiteral("mp3")).isEmpty())
            QSKIP("lame is not installed");
        TEncoding vbr;
        // -V 2 asks for a variable bit rate, and -t keeps lame from writing the Xing frame that
        // would state the length.
        vbr.Extra = {QStringLiteral("-V"), QStringLiteral("2"), QStringLiteral("-t")};
        // One minute at 44100 Hz, which is 60 * 75 = 4500 sectors.
        QVERIFY(WriteEncodedFrames(FDir->filePath(QStringLiteral("album.mp3")), QStringLiteral("mp3"), 44100 * 60, {},
                                   vbr));
        TCueSheet cue;
        QVERIFY2(cue.Load(WriteSheet(FDir->path(),
                                     "FILE \"album.mp3\" MP3\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                     "  TRACK 02 AUDIO\n    INDEX 01 00:40:00\n")),
                 qPrintable(cue.ErrorText()));
        // The encoder's padding, which no Xing frame names, plays as part of the file.
        QCOMPARE(cue.Starts().size(), 3);
        // This start comes from the index, 40 * 75 = 3000, and does not depend on the measured
        // length, so it is exact.
        QCOMPARE(cue.Starts()[1], 3000);
        // The end may be off by 4 sectors of 588 samples, 2352 in all, which leaves room for two
        // MP3 frames of 1152.
        QVERIFY2(std::abs(cue.Starts()[2] - 4500) <= 4, qPrintable(QString::number(cue.Starts()[2])));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QString>("reason"); // a part of the message that names the fault
        // Shared by the two rows below, which differ in what is wrong with b.bin: it does not
        // exist, or it is empty.
        const QByteArray two = "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                               "FILE \"b.bin\" BINARY\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n";
        QTest::newRow("the second file missing") << QStringList{QStringLiteral("a.bin|bin|1|300")} << two
                                                 << QStringLiteral("\"b.bin\" named in the cue sheet");
        QTest::newRow("an empty second file")
            << QStringList{QStringLiteral("a.bin|bin|1|300"), QStringLiteral("b.bin|bin|2|0")} << two
            << QStringLiteral("b.bin\" named in the cue sheet");
        // 00:05:00 is sector 375, past the 300 of a.bin but within the 600 of both files together,
        // so a check against the total alone would let it through.
        QTest::newRow("an index past the end of its own file")
            << QStringList{QStringLiteral("a.bin|bin|1|300"), QStringLiteral("b.bin|bin|2|300")}
            << QByteArray("FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                          "  TRACK 02 AUDIO\n    INDEX 01 00:05:00\n"
                          "FILE \"b.bin\" BINARY\n  TRACK 03 AUDIO\n    INDEX 01 00:00:00\n")
            << QStringLiteral("Track 2 of the cue sheet");
        // Both tracks start at sector 75, which would leave track 1 with no length.
        QTest::newRow("two tracks at one index")
            << QStringList{QStringLiteral("a.bin|bin|1|300")}
            << QByteArray("FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:01:00\n"
                          "  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n")
            << QStringLiteral("not after track 1");
        QTest::newRow("no tracks") << QStringList{QStringLiteral("a.bin|bin|1|300")}
                                   << QByteArray("FILE \"a.bin\" BINARY\n") << QStringLiteral("no tracks");
        QTest::newRow("a WAVE file without data")
            << QStringList{QStringLiteral("a.wav|wav|1|0")}
            << QByteArray("FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n")
            << QStringLiteral("a.wav\" named in the cue sheet");
        const QStringList a{QStringLiteral("a.bin|bin|1|300")};
        // 100 tracks of 2 sectors need 200 of the 300 in the file, so the count of tracks is the
        // one thing to refuse.
        QTest::newRow("100 tracks") << QStringList{QStringLiteral("a.bin|bin|1|300")} << ManyTracks(100, 2)
                                    << QStringLiteral("line 200: the sheet has more than 99 tracks");
        QTest::newRow("a PREGAP longer than a disc")
            << a << QByteArray("FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    PREGAP 9000:00:00\n    INDEX 01 00:00:00\n")
            << QStringLiteral("line 3: the gap of 9000:00:00 is longer than a CD holds");
        // A gap of 99:59:74 is 5999 * 75 + 74 = 449999 sectors. Twenty make 8999980, while 24
        // hours are 86400 * 75 = 6480000, so it is the sum that is refused here, not a single gap.
        // The indexes rise by one sector a track to stay valid.
        QByteArray gaps = "FILE \"a.bin\" BINARY\n";
        for (int i = 0; i < 20; ++i)
            gaps += QStringLiteral("  TRACK %1 AUDIO\n    PREGAP 99:59:74\n    INDEX 01 %2\n")
                        .arg(i + 1, 2, 10, QLatin1Char('0'))
                        .arg(Msf(i))
                        .toUtf8();
        QTest::newRow("gaps that add up to more than a day")
            << a << gaps << QStringLiteral("more than 24 hours of sound");
        QTest::newRow("an open quote")
            << a << QByteArray("FILE \"a.bin BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n")
            << QStringLiteral("line 1: a quotation mark is not closed");
        // The seconds part runs from 0 to 59, so 61 is refused and not carried over into the
        // minutes.
        QTest::newRow("a time that is no time")
            << a << QByteArray("FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:61:00\n")
            << QStringLiteral("line 3: \"00:61:00\" is not a time");
        QTest::newRow("a track mode libcue does not know")
            << a << QByteArray("FILE \"a.bin\" BINARY\n  TRACK 01 CDG\n    INDEX 01 00:00:00\n")
            << QStringLiteral("line 2: the track mode \"CDG\" is not known");
        QTest::newRow("a track without INDEX 01")
            << a << QByteArray("FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 00 00:00:00\n")
            << QStringLiteral("track 1 has no INDEX 01");
        QTest::newRow("a track before any file")
            << a << QByteArray("  TRACK 01 AUDIO\n    INDEX 01 00:00:00\nFILE \"a.bin\" BINARY\n")
            << QStringLiteral("line 1: TRACK comes before any FILE line");
        // The length is given because the literal contains a NUL, at which the constructor would
        // otherwise stop: 20 bytes for the FILE line and 3 binary ones.
        QTest::newRow("binary bytes") << a << QByteArray("FILE \"a.bin\" BINARY\n\0\x01\x02", 23)
                                      << QStringLiteral("it is not a text file");
    }
    void refusals()
    {
        QFETCH(QStringList, files);
        QFETCH(QByteArray, sheet);
        QFETCH(QString, reason);
        QVERIFY(MakeFiles(FDir->path(), files));
        const QString path = WriteSheet(FDir->path(), sheet);
        TCueSheet cue;
        // libcue's own diagnostics never reach the terminal: the message says what is wrong.
        TStderrCapture capture(FDir->filePath(QStringLiteral("stderr.txt")));
        // The result is kept and checked later, because a failing check here would leave the
        // function with standard error still redirected.
        const bool loaded = cue.Load(path);
        // Take() runs before the comparison, so a failure is reported on the restored standard
        // error.
        QCOMPARE(capture.Take(), QByteArray());
        QVERIFY(!loaded);
        QVERIFY2(cue.ErrorText().contains(reason), qPrintable(cue.ErrorText()));
        // The message has to name the sheet as well as the fault.
        QVERIFY2(cue.ErrorText().contains(path), qPrintable(cue.ErrorText()));
        // A refused sheet leaves the object empty, with no tracks from the part that was read
        // before the fault.
        QCOMPARE(cue.Tracks(), 0);
        QVERIFY(cue.Starts().isEmpty());
    }
};

// Supplies main() and runs the slots. The .moc file has to be included after it because a class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TCueSheetTest)
#include "cuesheet_test.moc"
