// SPDX-License-Identifier: GPL-3.0-or-later
// The tape file format: what is written is read back the same, and damaged or foreign
// files are refused whole, naming the fault.
#include "tapefile.h"

#include "songarrangement.h"

#include <QTemporaryDir>
#include <QTest>

// Checks the tape text format from both ends: tapes built in memory or given as literal bytes go
// through TapeFile::Read and TapeFile::Write and must come out the same, and faulty texts must be
// refused with an exact message. Where a test has a twin ending in _data, the twin fills a table
// of rows and the test runs once for each row, fetching the columns by name. The metatype
// declarations let songs and sources travel in those columns. Each test builds its own tapes and
// documents, so none depends on the order in which they run.
Q_DECLARE_METATYPE(TTapeSong)
Q_DECLARE_METATYPE(TAudioSource)

namespace {
// Builds a tape whose texts hold the characters the format itself uses (tab, '=', backslash), so a
// round trip fails if one is escaped or split wrongly. A field added to TTape needs a value other
// than its default here, or the round trip cannot show that it was lost.
TTape FullTape()
{
    TTape t;
    t.Layout = InsertArrangement::iaVCassetteDown;
    t.TapeLength = 3600;
    // Negative, so the sign has to survive; Read takes -9 to 9 here.
    t.PerSongDelta = -3;
    t.BackgroundSelection = TBackgroundSelection::PictureFile;
    // The path holds a real tab, an equals sign and one backslash. Only the first '=' of a written
    // line may end the key, or the path would be cut at "here".
    t.BackgroundFile = QStringLiteral("/pictures/tab\there=and\\back.png");
    t.BackgroundLayout = TPictureLayout::Tile;
    t.PrintSideTotals = true;
    // The empty middle line must come back as a line of its own, not be dropped: three lines in,
    // three lines out.
    t.Flaps[0].Lines = {QStringLiteral("Summer=1994"), QString(), QStringLiteral("tab\there")};
    t.Flaps[0].Alignment = TAlignment::Center;
    t.Flaps[0].Font = QFont(QStringLiteral("Liberation Serif"), 14, QFont::Bold);
    // A single backslash followed by a blank. Written unescaped it would be read as the start of
    // an unknown escape and the whole tape refused.
    t.Flaps[1].Lines = {QStringLiteral("Side A \\ Side B")};
    t.Flaps[1].Alignment = TAlignment::Right;
    t.Flaps[1].Font = TInsertDocument::DefaultFont();
    t.SideFonts[0] = QFont(QStringLiteral("Liberation Mono"), 9);
    t.SideFonts[1] = TInsertDocument::DefaultFont();
    // The fields are album, artist, title, track, time and source. The second song puts a tab,
    // which separates fields in the file, inside its album, has no artist, and ends its title in a
    // backslash and the letter n, which must not come back as a line break. Its time of 32767 is
    // the largest Read accepts.
    t.Songs = {{QStringLiteral("Blue"), QStringLiteral("Joni Mitchell"), QStringLiteral("River"), 3, 244, {}},
               {QStringLiteral("Mix\ttape"), QString(), QStringLiteral("Größe \\n"), 1, 32767, {}}};
    return t;
}
} // namespace

class TTapeFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTripKeepsEveryField()
    {
        const TTape tape = FullTape();
        const QByteArray text = TapeFile::Write(tape);
        // No song has a source: the tape is the version 1 tapes have always been.
        QVERIFY(text.startsWith("Korvander Tape 1\n"));
        TTape back;
        QString error;
        QVERIFY2(TapeFile::Read(text, &back, &error), qPrintable(error));
        // The parts are compared one by one before the whole tape, so that a failure points to the
        // part that differs; the comparison of the whole can only say that something does.
        QCOMPARE(back.Songs, tape.Songs);
        QCOMPARE(back.Flaps[0].Lines, tape.Flaps[0].Lines);
        QCOMPARE(back.Flaps[0].Font, tape.Flaps[0].Font);
        QCOMPARE(back.SideFonts[0], tape.SideFonts[0]);
        QVERIFY(back == tape);
        // Written again, byte for byte the same.
        QCOMPARE(TapeFile::Write(back), text);
    }

    // Tapes as the writer lays them out, byte by byte: read, they give these songs, and
    // written again, the very same bytes. Without a source anywhere the tape is version 1 as
    // tapes always were; with one, version 2, whose every song has a sixth field.
    void fixturesReadAndWriteBackByteForByte_data()
    {
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<QList<TTapeSong>>("songs");
        // The lines stand in the order Write puts them out, since the result is compared byte for
        // byte. What has nothing to say has no line: there is no SideTotals while it is unstated,
        // and no EdgeFlapLine for a flap without text. The fonts give -1 for points and so are
        // sized by the next number, 13 pixels.
        const QByteArray head = "Layout=2\n"
                                "TapeLength=5400\n"
                                "PerSongDelta=0\n"
                                "Background=0\n"
                                "BackgroundLayout=1\n"
                                "FrontFlapFont=Arial,-1,13,0,400,0,0,0,0,0,0,0,0,0,0,1\n"
                                "FrontFlapAlignment=0\n"
                                "FrontFlapLine=Summer\n"
                                "EdgeFlapFont=Arial,-1,13,0,400,0,0,0,0,0,0,0,0,0,0,1\n"
                                "EdgeFlapAlignment=0\n"
                                "Side1Font=Arial,-1,13,0,400,0,0,0,0,0,0,0,0,0,0,1\n"
                                "Side2Font=Arial,-1,13,0,400,0,0,0,0,0,0,0,0,0,0,1\n";
        const TTapeSong river{QStringLiteral("Blue"), QStringLiteral("Joni Mitchell"), QStringLiteral("River"), 3, 244, {}};
        TTapeSong file = river;
        // A start of 0 with an end of -1 means the whole file, and is written as the bare path.
        file.Source = {QStringLiteral("/music/Blue/03 River.flac"), 0, -1};
        // From 61000 to 241000 milliseconds, which is the song's 180 seconds. The tab in the path
        // is written as a backslash and a t, so it cannot be taken for a field separator.
        TTapeSong stretch{QStringLiteral("Live"), QString(), QStringLiteral("Two"), 2, 180,
                          {QStringLiteral("/music/live\there.wav"), 61000, 241000}};
        // An end of -1 after a start other than 0 means up to the end of the file, and is written
        // with nothing after the dash: "#241000-".
        TTapeSong toTheEnd{QStringLiteral("Live"), QString(), QStringLiteral("Last"), 9, 300,
                           {QStringLiteral("/music/live.wav"), 241000, -1}};
        // A whole file whose own name ends like a stretch.
        TTapeSong oddName{QStringLiteral("Odd"), QString(), QStringLiteral("Odd"), 1, 10,
                          {QStringLiteral("/music/take#1-2"), 0, -1}};
        QTest::newRow("version 1") << QByteArray("Korvander Tape 1\n" + head + "Song=Blue\tJoni Mitchell\tRiver\t3\t244\n")
                                   << QList<TTapeSong>{river};
        // The expected songs follow the order of the Song lines. A song without a source still
        // ends in a tab, as its sixth field is there but empty. The odd name gets "#0-" added
        // although it is a whole file: without that, "/music/take#1-2" would read as milliseconds
        // 1 to 2 of "/music/take".
        QTest::newRow("version 2")
            << QByteArray("Korvander Tape 2\n" + head +
                          "Song=Blue\tJoni Mitchell\tRiver\t3\t244\t/music/Blue/03 River.flac\n"
                          "Song=Blue\tJoni Mitchell\tRiver\t3\t244\t\n"
                          "Song=Live\t\tTwo\t2\t180\t/music/live\\there.wav#61000-241000\n"
                          "Song=Live\t\tLast\t9\t300\t/music/live.wav#241000-\n"
                          "Song=Odd\t\tOdd\t1\t10\t/music/take#1-2#0-\n")
            << QList<TTapeSong>{file, river, stretch, toTheEnd, oddName};
    }
    // Reads the fixture, compares the songs with the expected ones, then writes the tape and
    // compares it with the fixture. The first half catches a reader's mistake that the writer
    // would undo, the second a change in layout that the reader would forgive.
    void fixturesReadAndWriteBackByteForByte()
    {
        QFETCH(QByteArray, fixture);
        QFETCH(QList<TTapeSong>, songs);
        TTape t;
        QString error;
        QVERIFY2(TapeFile::Read(fixture, &t, &error), qPrintable(error));
        QCOMPARE(t.Songs, songs);
        QCOMPARE(t.Flaps[0].Lines, QStringList{QStringLiteral("Summer")});
        QCOMPARE(TapeFile::Write(t), fixture);
    }

    // The version is 2 exactly when a song has a source that reads back; a source that would
    // not (a relative path) is not written at all, so the tape written always reads.
    void versionFollowsTheSources_data()
    {
        QTest::addColumn<QList<TAudioSource>>("sources");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("written"); // songs written with a source
        const TAudioSource none;
        const TAudioSource file{QStringLiteral("/music/a.flac"), 0, -1};
        const TAudioSource relative{QStringLiteral("music/a.flac"), 0, -1};
        // The path is good, but the stretch ends at 4000 before it starts at 5000, which Read
        // would refuse.
        const TAudioSource backwards{QStringLiteral("/music/a.flac"), 5000, 4000};
        QTest::newRow("no songs") << QList<TAudioSource>{} << 1 << 0;
        QTest::newRow("no sources") << QList<TAudioSource>{none, none} << 1 << 0;
        // One source in the last song is enough, so the version cannot be settled by looking at
        // the first songs alone.
        QTest::newRow("the last song's") << QList<TAudioSource>{none, none, file} << 2 << 1;
        QTest::newRow("only a relative one") << QList<TAudioSource>{relative, none} << 1 << 0;
        // The good source makes the tape version 2, while the backwards one becomes an empty sixth
        // field. That leaves one song written with a source, not two.
        QTest::newRow("a stretch backwards beside one") << QList<TAudioSource>{backwards, file} << 2 << 1;
    }
    // Builds a tape with one song for each source of the row, then checks that VersionOf, the
    // header Write puts out and what Read gives back all agree.
    void versionFollowsTheSources()
    {
        QFETCH(QList<TAudioSource>, sources);
        QFETCH(int, version);
        QFETCH(int, written);
        TTape tape = FullTape();
        tape.Songs.clear();
        // Tracks count from 1, as Read refuses a track 0.
        for (qsizetype i = 0; i < sources.size(); ++i)
            tape.Songs.append({QStringLiteral("A"), QString(), QStringLiteral("S%1").arg(i), int(i + 1), 60, sources[i]});
        QCOMPARE(TapeFile::VersionOf(tape), version);
        const QByteArray text = TapeFile::Write(tape);
        QVERIFY(text.startsWith(QByteArray("Korvander Tape ") + QByteArray::number(version) + '\n'));
        TTape back;
        QString error;
        QVERIFY2(TapeFile::Read(text, &back, &error), qPrintable(error));
        // A song whose source cannot be written loses only the source; the song itself must still
        // be in the tape.
        QCOMPARE(back.Songs.size(), sources.size());
        int withSource = 0;
        for (const TTapeSong& s : back.Songs)
            withSource += s.Source.IsEmpty() ? 0 : 1;
        QCOMPARE(withSource, written);
        // The tape read back no longer has the sources left out the first time, so writing it
        // again must change nothing more.
        QCOMPARE(TapeFile::Write(back), text);
    }

    // The same round trip through a real file. The temporary folder is removed when the test ends,
    // also when a check fails and returns early.
    void savedFileReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("summer.tape"));
        QString error;
        QVERIFY(TapeFile::Save(path, FullTape(), &error));
        TTape back;
        QVERIFY2(TapeFile::Load(path, &back, &error), qPrintable(error));
        QVERIFY(back == FullTape());
        // The folders in this path do not exist, and Save must fail and give a reason rather than
        // make them.
        QVERIFY(!TapeFile::Save(dir.filePath(QStringLiteral("no/such/folder/x.tape")), FullTape(), &error));
        QVERIFY(!error.isEmpty());
    }

    // A tape as the first Korvander to write tapes wrote it: every stored number names the
    // same choice it did then, and the document writes the same numbers back.
    void earlierTapeKeepsItsChoices()
    {
        // The numbers are written out by hand on purpose. Were they made from today's enumerators,
        // a changed numbering would alter both sides alike and go unnoticed.
        const QByteArray earlier = "Korvander Tape 1\n"
                                   "Layout=1\n"
                                   "TapeLength=3600\n"
                                   "PerSongDelta=-3\n"
                                   "Background=1\n"
                                   "BackgroundLayout=2\n"
                                   "SideTotals=1\n"
                                   "FrontFlapAlignment=2\n"
                                   "FrontFlapLine=Summer\n"
                                   "FrontFlapLine=1994\n"
                                   "EdgeFlapAlignment=1\n"
                                   "EdgeFlapLine=Side A\n";
        TTape t;
        QString error;
        QVERIFY2(TapeFile::Read(earlier, &t, &error), qPrintable(error));
        QCOMPARE(t.Layout, InsertArrangement::iaVCassetteDown);
        QCOMPARE(t.BackgroundSelection, TBackgroundSelection::MusicalStaff);
        QCOMPARE(t.BackgroundLayout, TPictureLayout::Stretch);
        // In the file 2 stands for the centre and 1 for the right. Putting these numbers in
        // another order would turn the flap texts of tapes already saved.
        QCOMPARE(t.Flaps[0].Alignment, TAlignment::Center);
        QCOMPARE(t.Flaps[1].Alignment, TAlignment::Right);

        TInsertDocument doc;
        // Applies the tape to a fresh document, so that what the checks below find there comes
        // from the tape or from the document's own defaults.
        TapeFile::ApplyToDocument(t, doc, nullptr);
        QCOMPARE(doc.Layout(), InsertArrangement::iaVCassetteDown);
        QCOMPARE(doc.BackgroundSelection(), TBackgroundSelection::MusicalStaff);
        // The tape only names the choice, with no picture file; applying it must also give the
        // document a picture to draw.
        QVERIFY(!doc.Background().isNull());
        QCOMPARE(doc.BackgroundLayout(), TPictureLayout::Stretch);
        QCOMPARE(doc.Flap(TInsertDocument::FrontFlap).Alignment, TAlignment::Center);
        QCOMPARE(doc.Flap(TInsertDocument::FrontFlap).Lines, (QStringList{QStringLiteral("Summer"), QStringLiteral("1994")}));
        QCOMPARE(doc.Flap(TInsertDocument::EdgeFlap).Alignment, TAlignment::Right);
        QVERIFY(doc.PrintSideTotals());
        // QCOMPARE needs the same type on both sides, hence the casts to int.
        QCOMPARE(int(doc.SongArrangement()->TapeLength()), 3600);
        QCOMPARE(int(doc.SongArrangement()->PerSongDelta()), -3);

        // Written from the document, the lines of the earlier tape come back as they were
        // (the fonts it did not state are added).
        const QList<QByteArray> again = TapeFile::Write(TapeFile::FromDocument(doc)).split('\n');
        // Splitting at '\n' leaves an empty piece after the last line break; it is taken out of
        // both lists before they are compared.
        QList<QByteArray> stated = earlier.split('\n');
        stated.removeAll(QByteArray());
        QList<QByteArray> kept;
        for (const QByteArray& l : again)
            if (!l.contains("Font="))
                kept.append(l);
        kept.removeAll(QByteArray());
        // The lists are compared in order, so the keys must come back in the order of the earlier
        // tape too, not just with the same values.
        QCOMPARE(kept, stated);
    }

    // Covers files from a system with other line ends, and files that hold a key this reader does
    // not know. An unknown key is passed over; it is not a fault.
    void unknownKeysAndCarriageReturnsAreSkipped()
    {
        TTape t;
        QString error;
        QVERIFY2(TapeFile::Read("Korvander Tape 1\r\nLayout=3\r\nLaterKey=anything\r\n\r\nSong=A\tB\tC\t2\t100\r\n", &t,
                                &error),
                 qPrintable(error));
        // The carriage return must be gone before the value is judged, or "3\r" would be refused
        // as not being a number. The same goes for the 100 that ends the Song line.
        QCOMPARE(t.Layout, InsertArrangement::iaHCassetteDown);
        QCOMPARE(t.Songs.size(), 1);
        QCOMPARE(t.Songs[0].Track, 2);
        // What is not stated keeps the defaults.
        QCOMPARE(int(t.TapeLength), 5400);
        QCOMPARE(t.Flaps[0].Font, TInsertDocument::DefaultFont());
        // A tape from before side totals were kept says nothing about them.
        QVERIFY(!t.PrintSideTotals.has_value());
    }

    // Side totals off are written and read back as off, not as unstated; a tape that states
    // nothing leaves the document's choice alone, one that states it sets it.
    void sideTotalsChoice_data()
    {
        // The row's line goes into the tape text; before and after are the document's choice ahead
        // of applying the tape and once it is applied.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        QTest::newRow("unstated keeps on") << QByteArray() << true << true;
        QTest::newRow("unstated keeps off") << QByteArray() << false << false;
        // For a stated value, before is the opposite of after, so a tape that was not applied at
        // all would fail. The two unstated rows need both starting values for the same reason:
        // either one alone could pass by matching a default.
        QTest::newRow("on") << QByteArray("SideTotals=1\n") << false << true;
        QTest::newRow("off") << QByteArray("SideTotals=0\n") << true << false;
    }
    void sideTotalsChoice()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, before);
        QFETCH(bool, after);
        TTape t;
        QString error;
        QVERIFY2(TapeFile::Read("Korvander Tape 1\nLayout=0\n" + line, &t, &error), qPrintable(error));
        // Only a stated choice can be looked for in the written text, where it must stand exactly
        // once. An empty line has nothing to count.
        if (!line.isEmpty()) {
            QVERIFY(t.PrintSideTotals.has_value());
            QCOMPARE(TapeFile::Write(t).count(line), 1);
        }
        TInsertDocument doc;
        // Has to come before the tape is applied, or it would overwrite what the tape set.
        doc.SetPrintSideTotals(before);
        TapeFile::ApplyToDocument(t, doc, nullptr);
        QCOMPARE(doc.PrintSideTotals(), after);
        // A tape made from a document states the choice in every row, off as well as on, even
        // where the tape read before it said nothing.
        QCOMPARE(TapeFile::FromDocument(doc).PrintSideTotals, std::optional<bool>(after));
    }

    // Every refusal names the line and there the key and what is wrong with it.
    void damagedFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        const QString line2 = QStringLiteral("line 2 is damaged: ");
        const QByteArray v1 = "Korvander Tape 1\n";
        const QByteArray v2 = "Korvander Tape 2\n";
        QTest::newRow("empty") << QByteArray() << QStringLiteral("it is not a tape file.");
        // The length is given because these bytes are no ordinary text; the rows that hold a NUL
        // need it, as the array would otherwise end there.
        QTest::newRow("music file") << QByteArray("KORV\x01\x02", 6) << QStringLiteral("it is not a tape file.");
        // Without the blank and something after it the header is not recognised at all. Once both
        // are there, as in the rows that follow, the fault lies in the version and the message
        // quotes it.
        QTest::newRow("no version") << QByteArray("Korvander Tape \n") << QStringLiteral("it is not a tape file.");
        QTest::newRow("no blank") << QByteArray("Korvander Tape1\n") << QStringLiteral("it is not a tape file.");
        QTest::newRow("version x") << QByteArray("Korvander Tape x\n")
                                   << QStringLiteral("its version 'x' is not a version number.");
        QTest::newRow("version 1.5") << QByteArray("Korvander Tape 1.5\n")
                                     << QStringLiteral("its version '1.5' is not a version number.");
        // Only plain digits count as a version. A usual number conversion would let a leading plus
        // sign pass.
        QTest::newRow("version +1") << QByteArray("Korvander Tape +1\n")
                                    << QStringLiteral("its version '+1' is not a version number.");
        QTest::newRow("version 0") << QByteArray("Korvander Tape 0\n")
                                   << QStringLiteral("its version '0' is not a version number.");
        // The blank is not trimmed; the quotes in the message make it visible.
        QTest::newRow("blank after the version") << QByteArray("Korvander Tape 1 \nLayout=1\n")
                                                 << QStringLiteral("its version '1 ' is not a version number.");
        // A quoted value is cut after 40 characters and ends in "...", so 60 letters give 40 and
        // the dots. A damaged file cannot fill the message with a line of any length.
        QTest::newRow("long version cut") << QByteArray("Korvander Tape " + QByteArray(60, 'v') + "\n")
                                          << QStringLiteral("its version '%1...' is not a version number.")
                                                 .arg(QString(40, QLatin1Char('v')));
        QTest::newRow("newer version") << QByteArray("Korvander Tape 3\nLayout=1\n")
                                       << QStringLiteral("it was written by a newer version of Korvander.");
        // All digits, but too large for an integer type. It must count as newer than version 2, so
        // a failed conversion may not be reported as "not a version number".
        QTest::newRow("version beyond any number") << QByteArray("Korvander Tape 99999999999999999999999\n")
                                                   << QStringLiteral("it was written by a newer version of Korvander.");
        // 16 characters of header, the NUL and the line break make 18 bytes.
        QTest::newRow("NUL in the header") << QByteArray("Korvander Tape 1\0\n", 18)
                                           << QStringLiteral("line 1 holds a NUL byte.");
        // 9 bytes for the Layout line and 18 for the next, its NUL and line break included, make
        // 27.
        QTest::newRow("NUL in a value") << v1 + QByteArray("Layout=1\nFrontFlapLine=a\0b\n", 27)
                                        << QStringLiteral("line 3 holds a NUL byte.");
        QTest::newRow("Latin-1 text") << v1 + "Layout=1\n\nFrontFlapLine=Gr\xf6\xdf" "e\n"
                                      << QStringLiteral("line 4 is not UTF-8 text.");
        // The first two bytes of a three-byte character, with no line break after them: the last
        // line is checked even when nothing ends it.
        QTest::newRow("UTF-8 cut in the middle") << v1 + "EdgeFlapLine=\xe2\x82"
                                                 << QStringLiteral("line 2 is not UTF-8 text.");
        // A two-byte spelling of '/', which UTF-8 forbids since the character fits in one byte.
        QTest::newRow("overlong UTF-8") << v1 + "EdgeFlapLine=\xc0\xaf\n" << QStringLiteral("line 2 is not UTF-8 text.");
        // These bytes hold NULs and are not UTF-8 either, but the header is judged first, so the
        // message says that it is no tape at all.
        QTest::newRow("UTF-16") << QByteArray("\xff\xfeK\0o\0", 6) << QStringLiteral("it is not a tape file.");
        QTest::newRow("no equals") << v1 + "Layout\n" << line2 + QStringLiteral("it is not of the form Key=Value.");
        QTest::newRow("no key") << v1 + "=1\n" << line2 + QStringLiteral("it is not of the form Key=Value.");
        QTest::newRow("layout 4") << v1 + "Layout=4\n" << line2 + QStringLiteral("Layout is '4', not a number from 0 to 3.");
        QTest::newRow("layout -1") << v1 + "Layout=-1\n" << line2 + QStringLiteral("Layout is '-1', not a number from 0 to 3.");
        // The value looks like a marker of QString::arg. It must reach the message unchanged and
        // not be filled in by a later argument.
        QTest::newRow("layout as a place marker") << v1 + "Layout=%1\n"
                                                  << line2 + QStringLiteral("Layout is '%1', not a number from 0 to 3.");
        QTest::newRow("layout as a word") << v1 + "Layout=two\n"
                                          << line2 + QStringLiteral("Layout is 'two', not a number from 0 to 3.");
        QTest::newRow("picture layout 3") << v1 + "BackgroundLayout=3\n"
                                          << line2 + QStringLiteral("BackgroundLayout is '3', not a number from 0 to 2.");
        QTest::newRow("background 7") << v1 + "Background=7\n"
                                      << line2 + QStringLiteral("Background is '7', not a number from 0 to 2.");
        // 32767 is the largest value of a signed 16-bit number; 40000 has to be refused, not
        // wrapped round to a negative length.
        QTest::newRow("tape length beyond 16 bits") << v1 + "TapeLength=40000\n"
                                                    << line2 + QStringLiteral("TapeLength is '40000', not a number from 0 to 32767.");
        QTest::newRow("long value cut") << v1 + "TapeLength=" + QByteArray(50, '7') + "\n"
                                        << line2 + QStringLiteral("TapeLength is '%1...', not a number from 0 to 32767.")
                                                       .arg(QString(40, QLatin1Char('7')));
        QTest::newRow("adjustment 10") << v1 + "PerSongDelta=10\n"
                                       << line2 + QStringLiteral("PerSongDelta is '10', not a number from -9 to 9.");
        QTest::newRow("alignment 3") << v1 + "FrontFlapAlignment=3\n"
                                     << line2 + QStringLiteral("FrontFlapAlignment is '3', not a number from 0 to 2.");
        QTest::newRow("side totals 2") << v1 + "SideTotals=2\n"
                                       << line2 + QStringLiteral("SideTotals is '2', not a number from 0 to 1.");
        // In the file this is a single backslash and a q.
        QTest::newRow("bad escape") << v1 + "FrontFlapLine=a\\qb\n"
                                    << line2 + QStringLiteral("FrontFlapLine holds the unknown escape '\\q'.");
        QTest::newRow("escape at the end") << v1 + "EdgeFlapLine=a\\\n"
                                           << line2 + QStringLiteral("EdgeFlapLine ends in a backslash that starts no escape.");
        QTest::newRow("bad font") << v1 + "Side1Font=\n" << line2 + QStringLiteral("Side1Font is '', which is not a font.");
        // The second field of a font is its size in points, the third its size in pixels. 1e30 is
        // a valid number, so only the check of the range can refuse it.
        QTest::newRow("font of 1e30 points") << v1 + "Side1Font=Arial,1e30,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\n"
                                             << line2 + QStringLiteral("Side1Font has a size of 1e+30 points, not one from 1 to 512.");
        QTest::newRow("font of half a point") << v1 + "EdgeFlapFont=Arial,0.5,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\n"
                                              << line2 + QStringLiteral("EdgeFlapFont has a size of 0.5 points, not one from 1 to 512.");
        // With -1 for points the pixel size counts, and it is held to the same range of 1 to 512.
        QTest::newRow("font of 2000000000 pixels")
            << v1 + "FrontFlapFont=Arial,-1,2000000000,5,400,0,0,0,0,0,0,0,0,0,0,1\n"
            << line2 + QStringLiteral("FrontFlapFont has a size of 2000000000 pixels, not one from 1 to 512.");
        QTest::newRow("font of 513 pixels") << v1 + "Side2Font=Arial,-1,513,5,400,0,0,0,0,0,0,0,0,0,0,1\n"
                                            << line2 + QStringLiteral("Side2Font has a size of 513 pixels, not one from 1 to 512.");
        QTest::newRow("song with four fields") << v1 + "Song=A\tB\tC\t1\n"
                                               << line2 + QStringLiteral("Song needs 5 fields separated by tabs.");
        // The sixth field would be a good source in version 2. The header decides how many fields
        // a song has, not the song line.
        QTest::newRow("version 1 song with a source") << v1 + "Song=A\tB\tC\t1\t10\t/music/c.flac\n"
                                                      << line2 + QStringLiteral("Song needs 5 fields separated by tabs.");
        QTest::newRow("version 2 song without one") << v2 + "Song=A\tB\tC\t1\t10\n"
                                                    << line2 + QStringLiteral("Song needs 6 fields separated by tabs.");
        QTest::newRow("song of no time") << v1 + "Song=A\tB\tC\t1\t0\n"
                                         << line2 + QStringLiteral("Song has the time '0', not a number of seconds from 1 to 32767.");
        QTest::newRow("song at track 0") << v1 + "Song=A\tB\tC\t0\t10\n"
                                         << line2 + QStringLiteral("Song has the track '0', not a number from 1 to 32767.");
        QTest::newRow("bad escape in a song") << v2 + "Song=A\tB\tC\t1\t10\t/a\\xb\n"
                                              << line2 + QStringLiteral("Song holds the unknown escape '\\x'.");
        // The source is quoted as it stands in the file, so each row fills in its own text for the
        // marker.
        const QString source =
            QStringLiteral("Song has the source '%1', which is not an absolute path, or one followed by #start-end in milliseconds.");
        QTest::newRow("relative source") << v2 + "Song=A\tB\tC\t1\t10\tmusic/c.flac\n" << line2 + source.arg(QStringLiteral("music/c.flac"));
        QTest::newRow("stretch ending before it starts") << v2 + "Song=A\tB\tC\t1\t10\t/c.flac#5000-4000\n"
                                                         << line2 + source.arg(QStringLiteral("/c.flac#5000-4000"));
        // A stretch with no path before it leaves nothing to play.
        QTest::newRow("stretch alone") << v2 + "Song=A\tB\tC\t1\t10\t#0-4000\n" << line2 + source.arg(QStringLiteral("#0-4000"));
        QTest::newRow("third line") << v1 + "Layout=1\nBackground=7\n"
                                    << QStringLiteral("line 3 is damaged: Background is '7', not a number from 0 to 2.");
        QTest::newRow("first fault first") << v1 + "Layout=1\nLayout=5\nFrontFlapLine=\xff\n"
                                           << QStringLiteral("line 3 is damaged: Layout is '5', not a number from 0 to 3.");
    }
    // Expects Read to fail with exactly the row's message and to leave the tape it was given
    // alone.
    void damagedFilesAreRefused()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        TTape t;
        // Some rows hold a good "Layout=1" ahead of the fault. Were values stored while reading,
        // that would replace this layout.
        t.Layout = InsertArrangement::iaVCassetteUp;
        QString got;
        QVERIFY(!TapeFile::Read(text, &t, &got));
        QCOMPARE(got, error);
        // Nothing of a refused file is taken.
        QCOMPARE(t.Layout, InsertArrangement::iaVCassetteUp);
    }

    void oversizedFileIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("big.tape"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One byte over the limit is the smallest size refused. Resizing gives the file its length
        // without the test writing the content.
        QVERIFY(f.resize(TapeFile::MaxFileSize + 1));
        f.close();
        TTape t;
        QString error;
        QVERIFY(!TapeFile::Load(path, &t, &error));
        // The content is no tape either, so this message shows that the size is judged before the
        // header.
        QCOMPARE(error, QStringLiteral("it is too large to be a tape file."));
    }
};

// The application object this macro makes is needed for the fonts and the background picture. The
// class is declared in a .cpp, so its moc file has to be included after it.
QTEST_MAIN(TTapeFileTest)
#include "tapefile_test.moc"
