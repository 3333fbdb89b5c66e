// SPDX-License-Identifier: GPL-3.0-or-later
#include "sourceindexfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

namespace {
// Every field of both kinds of line, with texts that need escapes and a whole file whose name
// looks like a stretch.
TSourceIndexData Sample()
{
    // The order of these entries is the order of the lines in SampleBytes(), so a change here
    // needs the same change there.
    TSourceIndexData d;
    // A stretch from 0 to -1 is the whole file and is written as the bare path with nothing after
    // it.
    d.Songs.append(TSourceSongEntry{{QStringLiteral("Kind of Blue"), QStringLiteral("Miles Davis"), 1, QStringLiteral("So What")},
                    {QStringLiteral("/music/kob/01 So What.flac"), 0, -1}});
    // The tab, backslash and line break become two-character escapes, the empty artist leaves two
    // tabs side by side, and the stretch follows the path as #183000-421573.
    d.Songs.append(TSourceSongEntry{{QStringLiteral("Tab\tand\\slash"), QString(), 12, QStringLiteral("Line\nbreak")},
                    {QStringLiteral("/images/disc.cue"), 183000, 421573}});
    // The path itself ends like a stretch from 1 to 2. The writer therefore adds an explicit #0-
    // for the whole file; without it the name would read back as /music/take with a stretch. 32767
    // is also the highest track number accepted, as 32768 is refused below.
    d.Songs.append(TSourceSongEntry{{QStringLiteral("Live"), QStringLiteral("Band"), 32767, QStringLiteral("Encore")},
                    {QStringLiteral("/music/take#1-2"), 0, -1}});
    // An end of -1 after a start other than 0 leaves the part behind the dash empty: #5000-.
    d.Songs.append(TSourceSongEntry{{QStringLiteral("Live"), QStringLiteral("Band"), 2, QStringLiteral("Tail")},
                    {QStringLiteral("/music/live.flac"), 5000, -1}});
    // The two values have no more than two and six decimals, so they survive writing unrounded and
    // can be compared for equality after reading.
    d.Loudness.append(TSourceLoudnessEntry{{QStringLiteral("/music/kob/01 So What.flac"), 0, -1}, 31415926, 1700000000123,
                       {-17.25, 0.891251}});
    // Minus infinity is a legal loudness and is written as -inf. The size may be 0, and the number
    // after it may be negative.
    d.Loudness.append(TSourceLoudnessEntry{{QStringLiteral("/images/disc.cue"), 183000, 421573}, 0, -5,
                       {-std::numeric_limits<double>::infinity(), 0}});
    return d;
}

// The bytes of Sample(), written out by hand.
QByteArray SampleBytes()
{
    // In these literals \t is a real tab between two fields, while \\t is the escaped tab inside a
    // text.
    return QByteArrayLiteral("Korvander Sources 1\n"
                             "Song=Kind of Blue\tMiles Davis\t1\tSo What\t/music/kob/01 So What.flac\n"
                             "Song=Tab\\tand\\\\slash\t\t12\tLine\\nbreak\t/images/disc.cue#183000-421573\n"
                             "Song=Live\tBand\t32767\tEncore\t/music/take#1-2#0-\n"
                             "Song=Live\tBand\t2\tTail\t/music/live.flac#5000-\n"
                             "Loudness=/music/kob/01 So What.flac\t31415926\t1700000000123\t-17.25\t0.891251\n"
                             "Loudness=/images/disc.cue#183000-421573\t0\t-5\t-inf\t0.000000\n");
}
} // namespace

// Qt Test runs each private slot as a test of its own; a slot ending in _data only supplies the
// rows for the slot named without that ending.
class TSourceIndexFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesEveryFieldAsDescribed()
    {
        QCOMPARE(SourceIndexFile::Write(Sample()), SampleBytes());
    }

    void readsBackByteForByte()
    {
        TSourceIndexData read;
        QString error;
        QVERIFY2(SourceIndexFile::Read(SampleBytes(), &read, &error), qPrintable(error));
        QCOMPARE(read.Songs, Sample().Songs);
        QCOMPARE(read.Loudness.size(), 2);
        QCOMPARE(read.Loudness.at(0), Sample().Loudness.at(0));
        // isinf is true of both infinities, so the sign is checked separately on the next line.
        QVERIFY(std::isinf(read.Loudness.at(1).Loudness.IntegratedLufs));
        QVERIFY(read.Loudness.at(1).Loudness.IntegratedLufs < 0);
        // Writing the result again also covers what the checks above leave out, such as the
        // source, size and time of the second loudness entry.
        QCOMPARE(SourceIndexFile::Write(read), SampleBytes());
    }

    void namedAfterTheWholeMusicFileName_data()
    {
        QTest::addColumn<QString>("music");
        QTest::addColumn<QString>("index");
        QTest::newRow("suffix") << QStringLiteral("/a/demo.mus") << QStringLiteral("/a/demo.mus.sources");
        QTest::newRow("no suffix") << QStringLiteral("/a/demo") << QStringLiteral("/a/demo.sources");
        // Neither the dot in the folder nor the first dot in the name may cut anything off: the
        // ending is appended to the full path.
        QTest::newRow("dots") << QStringLiteral("/a.b/x.y.mus") << QStringLiteral("/a.b/x.y.mus.sources");
        // No music file gives no index name, rather than a bare ".sources".
        QTest::newRow("none") << QString() << QString();
    }
    void namedAfterTheWholeMusicFileName()
    {
        QFETCH(QString, music);
        QFETCH(QString, index);
        QCOMPARE(SourceIndexFile::PathFor(music), index);
    }

    void unknownKeysFieldsAndCarriageReturnsAreSkipped()
    {
        // Line ends are mixed on purpose. The unknown key carries \q in its value and must still
        // pass, and the blank line counts as nothing. Fields after the known ones are dropped, so
        // a later version can append some.
        const QByteArray text = QByteArrayLiteral("Korvander Sources 1\r\n"
                                                  "Comment=anything at all \\q\r\n"
                                                  "\r\n"
                                                  "Song=A\tB\t3\tC\t/x/c.ogg\tlater field\tand another\r\n"
                                                  "Loudness=/x/c.ogg\t10\t20\t-9.50\t0.500000\tlater\n");
        TSourceIndexData read;
        QString error;
        QVERIFY2(SourceIndexFile::Read(text, &read, &error), qPrintable(error));
        QCOMPARE(read.Songs.size(), 1);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(read.Songs.at(0).Song, (TSourceSongKey{QStringLiteral("A"), QStringLiteral("B"), 3, QStringLiteral("C")}));
        QCOMPARE(read.Songs.at(0).Source.Path, QStringLiteral("/x/c.ogg"));
        QCOMPARE(read.Loudness.size(), 1);
        QCOMPARE(read.Loudness.at(0).Loudness, (TSourceLoudness{-9.5, 0.5}));
    }

    void damagedFilesAreRefusedNamingTheLine_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        const QByteArray head = QByteArrayLiteral("Korvander Sources 1\nSong=A\tB\t1\tC\t/x/c.ogg\n");
        const QString line3 = QStringLiteral("line 3 is damaged.");
        QTest::newRow("no header") << QByteArrayLiteral("Song=A\tB\t1\tC\t/x.ogg\n")
                                   << QStringLiteral("it is not an audio-source index.");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("it is not an audio-source index.");
        QTest::newRow("tape file") << QByteArrayLiteral("Korvander Tape 1\n")
                                   << QStringLiteral("it is not an audio-source index.");
        QTest::newRow("bad version") << QByteArrayLiteral("Korvander Sources x\n")
                                     << QStringLiteral("it is not an audio-source index.");
        QTest::newRow("version 0") << QByteArrayLiteral("Korvander Sources 0\n")
                                   << QStringLiteral("it is not an audio-source index.");
        // A well-formed but higher version gets its own message, unlike version 0 or one that is
        // no number.
        QTest::newRow("newer") << QByteArrayLiteral("Korvander Sources 2\nSong=A\tB\t1\tC\t/x/c.ogg\n")
                               << QStringLiteral("it was written by a newer version of Korvander.");
        QTest::newRow("no equals") << head + "Song\n" << line3;
        QTest::newRow("empty key") << head + "=A\tB\t1\tC\t/x.ogg\n" << line3;
        QTest::newRow("four fields") << head + "Song=A\tB\t1\tC\n" << line3;
        QTest::newRow("track 0") << head + "Song=A\tB\t0\tC\t/x.ogg\n" << line3;
        // One more than the highest track number in Sample().
        QTest::newRow("track too big") << head + "Song=A\tB\t32768\tC\t/x.ogg\n" << line3;
        // Qt's own number conversion accepts a leading plus sign, so this row holds the reader to
        // plain digits.
        QTest::newRow("track signed") << head + "Song=A\tB\t+1\tC\t/x.ogg\n" << line3;
        QTest::newRow("track text") << head + "Song=A\tB\tone\tC\t/x.ogg\n" << line3;
        QTest::newRow("relative path") << head + "Song=A\tB\t1\tC\tmusic/x.ogg\n" << line3;
        QTest::newRow("empty source") << head + "Song=A\tB\t1\tC\t\n" << line3;
        QTest::newRow("backward stretch") << head + "Song=A\tB\t1\tC\t/x.ogg#500-400\n" << line3;
        QTest::newRow("bad escape") << head + "Song=A\\x\tB\t1\tC\t/x.ogg\n" << line3;
        // The literal ends in one backslash and a real line break, so the escape has no second
        // character.
        QTest::newRow("escape at end") << head + "Song=A\tB\t1\tC\t/x.ogg\\\n" << line3;
        QTest::newRow("loudness short") << head + "Loudness=/x/c.ogg\t1\t2\t-9.00\n" << line3;
        QTest::newRow("negative size") << head + "Loudness=/x/c.ogg\t-1\t2\t-9.00\t0.5\n" << line3;
        QTest::newRow("lufs text") << head + "Loudness=/x/c.ogg\t1\t2\tloud\t0.5\n" << line3;
        // Qt's conversion to double accepts "nan" and "inf", so both need a refusal of their own;
        // of the infinities only -inf is legal.
        QTest::newRow("lufs nan") << head + "Loudness=/x/c.ogg\t1\t2\tnan\t0.5\n" << line3;
        QTest::newRow("lufs +inf") << head + "Loudness=/x/c.ogg\t1\t2\tinf\t0.5\n" << line3;
        // As a double this would be a reasonable -10, but exponents are not part of the format.
        QTest::newRow("lufs exponent") << head + "Loudness=/x/c.ogg\t1\t2\t-1e1\t0.5\n" << line3;
        QTest::newRow("peak negative") << head + "Loudness=/x/c.ogg\t1\t2\t-9.00\t-0.5\n" << line3;
        QTest::newRow("peak huge") << head + "Loudness=/x/c.ogg\t1\t2\t-9.00\t1000000\n" << line3;
        QTest::newRow("loudness bad source") << head + "Loudness=c.ogg\t1\t2\t-9.00\t0.5\n" << line3;
        QTest::newRow("later line") << head + "\nUnknown=1\nSong=A\tB\t1\n"
                                    << QStringLiteral("line 5 is damaged.");
    }
    void damagedFilesAreRefusedNamingTheLine()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        TSourceIndexData read;
        // The target starts with one entry, so the comparison at the end notices if a failed Read
        // cleared it, replaced it or added to it.
        read.Songs.append(TSourceSongEntry{});
        const TSourceIndexData before = read;
        QString why;
        QVERIFY(!SourceIndexFile::Read(text, &read, &why));
        QCOMPARE(why, error);
        // Nothing of a refused file is taken.
        QCOMPARE(read, before);
    }

    void loudnessIsKeptAsWritten_data()
    {
        QTest::addColumn<double>("lufs");
        QTest::addColumn<double>("peak");
        QTest::addColumn<QByteArray>("fields");
        // Loudness is kept to two decimals and the peak to six: -14.236 becomes -14.24, and
        // 0.98765449 becomes 0.987654.
        QTest::newRow("rounded") << -14.236 << 0.98765449 << QByteArray("-14.24\t0.987654");
        QTest::newRow("past half") << -14.235001 << 1.0 << QByteArray("-14.24\t1.000000");
        // -0.001 rounds to zero, and plain formatting would keep its sign as -0.00.
        QTest::newRow("no minus zero") << -0.001 << 0.0 << QByteArray("0.00\t0.000000");
        // A peak above 1.0 is kept and not cut down to full scale.
        QTest::newRow("float peak") << -3.0 << 1.5 << QByteArray("-3.00\t1.500000");
    }
    void loudnessIsKeptAsWritten()
    {
        QFETCH(double, lufs);
        QFETCH(double, peak);
        QFETCH(QByteArray, fields);
        TSourceIndexData d;
        // The size 1 and the time 2 are the fields the check below expects just before the
        // loudness.
        d.Loudness.append(TSourceLoudnessEntry{{QStringLiteral("/a.flac"), 0, -1}, 1, 2, {lufs, peak}});
        const QByteArray bytes = SourceIndexFile::Write(d);
        QVERIFY2(bytes.endsWith("\t1\t2\t" + fields + "\n"), bytes.constData());
        TSourceIndexData read;
        // The error text is optional: a null pointer is passed for it.
        QVERIFY(SourceIndexFile::Read(bytes, &read, nullptr));
        // What is read back is what Rounded keeps in memory, so a measurement is the same
        // before and after a save.
        QCOMPARE(read.Loudness.at(0).Loudness, SourceIndexFile::Rounded({lufs, peak}));
        // Rounding a rounded value changes nothing, so repeated saves give the same bytes.
        QCOMPARE(SourceIndexFile::Write(read), bytes);
    }

    void savesThroughATemporaryFileAndRefusesHugeFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("demo.mus.sources"));
        QString error;
        QVERIFY2(SourceIndexFile::Save(path, Sample(), &error, int(QFile::ReadOwner | QFile::WriteOwner)),
                 qPrintable(error));
        // The mask takes in group and others, whose bits must all be off, so the permissions
        // passed to Save hold for the finished file.
        QCOMPARE(QFile::permissions(path) & (QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), QFile::ReadUser | QFile::WriteUser);
        TSourceIndexData loaded;
        QVERIFY2(SourceIndexFile::Load(path, &loaded, &error), qPrintable(error));
        QCOMPARE(loaded.Songs, Sample().Songs);
        // The index is the only file left in the folder, so no temporary file stays behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("demo.mus.sources")});

        // A folder that is not there: a clean refusal with the reason.
        QVERIFY(!SourceIndexFile::Save(dir.filePath(QStringLiteral("gone/demo.mus.sources")), Sample(), &error));
        QVERIFY(!error.isEmpty());

        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly));
        // With a valid header in place, the refusal can only come from the size.
        big.write("Korvander Sources 1\n");
        // Resizing takes the file one byte past the limit without writing out all that content.
        QVERIFY(big.resize(SourceIndexFile::MaxFileSize + 1));
        big.close();
        QVERIFY(!SourceIndexFile::Load(path, &loaded, &error));
        QCOMPARE(error, QStringLiteral("it is too large to be an audio-source index."));
    }
};

// The tests run with a QCoreApplication and need no display. The .moc include below is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TSourceIndexFileTest)
#include "sourceindexfile_test.moc"
