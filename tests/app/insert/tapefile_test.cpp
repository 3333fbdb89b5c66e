// The tape file format: what is written is read back the same, and damaged or foreign
// files are refused whole, naming the fault.
#include "tapefile.h"

#include "songarrangement.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
TTape FullTape()
{
    TTape t;
    t.Layout = InsertArrangement::iaVCassetteDown;
    t.TapeLength = 3600;
    t.PerSongDelta = -3;
    t.BackgroundSelection = TBackgroundSelection::PictureFile;
    t.BackgroundFile = QStringLiteral("/pictures/tab\there=and\\back.png");
    t.BackgroundLayout = TPictureLayout::Tile;
    t.PrintSideTotals = true;
    t.Flaps[0].Lines = {QStringLiteral("Summer=1994"), QString(), QStringLiteral("tab\there")};
    t.Flaps[0].Alignment = TAlignment::Center;
    t.Flaps[0].Font = QFont(QStringLiteral("Liberation Serif"), 14, QFont::Bold);
    t.Flaps[1].Lines = {QStringLiteral("Side A \\ Side B")};
    t.Flaps[1].Alignment = TAlignment::Right;
    t.Flaps[1].Font = TInsertDocument::DefaultFont();
    t.SideFonts[0] = QFont(QStringLiteral("Liberation Mono"), 9);
    t.SideFonts[1] = TInsertDocument::DefaultFont();
    t.Songs = {{QStringLiteral("Blue"), QStringLiteral("Joni Mitchell"), QStringLiteral("River"), 3, 244},
               {QStringLiteral("Mix\ttape"), QString(), QStringLiteral("Größe \\n"), 1, 32767}};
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
        QVERIFY(text.startsWith("Korvander Tape 1\n"));
        TTape back;
        QString error;
        QVERIFY2(TapeFile::Read(text, &back, &error), qPrintable(error));
        QCOMPARE(back.Songs, tape.Songs);
        QCOMPARE(back.Flaps[0].Lines, tape.Flaps[0].Lines);
        QCOMPARE(back.Flaps[0].Font, tape.Flaps[0].Font);
        QCOMPARE(back.SideFonts[0], tape.SideFonts[0]);
        QVERIFY(back == tape);
        // Written again, byte for byte the same.
        QCOMPARE(TapeFile::Write(back), text);
    }

    void savedFileReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("summer.tape"));
        QString error;
        QVERIFY(TapeFile::Save(path, FullTape(), &error));
        TTape back;
        QVERIFY2(TapeFile::Load(path, &back, &error), qPrintable(error));
        QVERIFY(back == FullTape());
        QVERIFY(!TapeFile::Save(dir.filePath(QStringLiteral("no/such/folder/x.tape")), FullTape(), &error));
        QVERIFY(!error.isEmpty());
    }

    // A tape as the first Korvander to write tapes wrote it: every stored number names the
    // same choice it did then, and the document writes the same numbers back.
    void earlierTapeKeepsItsChoices()
    {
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
        QCOMPARE(t.Flaps[0].Alignment, TAlignment::Center);
        QCOMPARE(t.Flaps[1].Alignment, TAlignment::Right);

        TInsertDocument doc;
        TapeFile::ApplyToDocument(t, doc, nullptr);
        QCOMPARE(doc.Layout(), InsertArrangement::iaVCassetteDown);
        QCOMPARE(doc.BackgroundSelection(), TBackgroundSelection::MusicalStaff);
        QVERIFY(!doc.Background().isNull());
        QCOMPARE(doc.BackgroundLayout(), TPictureLayout::Stretch);
        QCOMPARE(doc.Flap(TInsertDocument::FrontFlap).Alignment, TAlignment::Center);
        QCOMPARE(doc.Flap(TInsertDocument::FrontFlap).Lines, (QStringList{QStringLiteral("Summer"), QStringLiteral("1994")}));
        QCOMPARE(doc.Flap(TInsertDocument::EdgeFlap).Alignment, TAlignment::Right);
        QVERIFY(doc.PrintSideTotals());
        QCOMPARE(int(doc.SongArrangement()->TapeLength()), 3600);
        QCOMPARE(int(doc.SongArrangement()->PerSongDelta()), -3);

        // Written from the document, the lines of the earlier tape come back as they were
        // (the fonts it did not state are added).
        const QList<QByteArray> again = TapeFile::Write(TapeFile::FromDocument(doc)).split('\n');
        QList<QByteArray> stated = earlier.split('\n');
        stated.removeAll(QByteArray());
        QList<QByteArray> kept;
        for (const QByteArray& l : again)
            if (!l.contains("Font="))
                kept.append(l);
        kept.removeAll(QByteArray());
        QCOMPARE(kept, stated);
    }

    void unknownKeysAndCarriageReturnsAreSkipped()
    {
        TTape t;
        QString error;
        QVERIFY2(TapeFile::Read("Korvander Tape 1\r\nLayout=3\r\nLaterKey=anything\r\n\r\nSong=A\tB\tC\t2\t100\r\n", &t,
                                &error),
                 qPrintable(error));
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
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        QTest::newRow("unstated keeps on") << QByteArray() << true << true;
        QTest::newRow("unstated keeps off") << QByteArray() << false << false;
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
        if (!line.isEmpty()) {
            QVERIFY(t.PrintSideTotals.has_value());
            QCOMPARE(TapeFile::Write(t).count(line), 1);
        }
        TInsertDocument doc;
        doc.SetPrintSideTotals(before);
        TapeFile::ApplyToDocument(t, doc, nullptr);
        QCOMPARE(doc.PrintSideTotals(), after);
        QCOMPARE(TapeFile::FromDocument(doc).PrintSideTotals, std::optional<bool>(after));
    }

    void damagedFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        const QString line2 = QStringLiteral("line 2 is damaged.");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("it is not a tape file.");
        QTest::newRow("music file") << QByteArray("KORV\x01\x02", 6) << QStringLiteral("it is not a tape file.");
        QTest::newRow("no version") << QByteArray("Korvander Tape x\n") << QStringLiteral("it is not a tape file.");
        QTest::newRow("newer version") << QByteArray("Korvander Tape 2\nLayout=1\n")
                                       << QStringLiteral("it was written by a newer version of Korvander.");
        QTest::newRow("no equals") << QByteArray("Korvander Tape 1\nLayout\n") << line2;
        QTest::newRow("layout 4") << QByteArray("Korvander Tape 1\nLayout=4\n") << line2;
        QTest::newRow("layout -1") << QByteArray("Korvander Tape 1\nLayout=-1\n") << line2;
        QTest::newRow("picture layout 3") << QByteArray("Korvander Tape 1\nBackgroundLayout=3\n") << line2;
        QTest::newRow("tape length beyond 16 bits") << QByteArray("Korvander Tape 1\nTapeLength=40000\n") << line2;
        QTest::newRow("adjustment 10") << QByteArray("Korvander Tape 1\nPerSongDelta=10\n") << line2;
        QTest::newRow("alignment 3") << QByteArray("Korvander Tape 1\nFrontFlapAlignment=3\n") << line2;
        QTest::newRow("bad escape") << QByteArray("Korvander Tape 1\nFrontFlapLine=a\\qb\n") << line2;
        QTest::newRow("escape at the end") << QByteArray("Korvander Tape 1\nEdgeFlapLine=a\\\n") << line2;
        QTest::newRow("song with four fields") << QByteArray("Korvander Tape 1\nSong=A\tB\tC\t1\n") << line2;
        QTest::newRow("song of no time") << QByteArray("Korvander Tape 1\nSong=A\tB\tC\t1\t0\n") << line2;
        QTest::newRow("song at track 0") << QByteArray("Korvander Tape 1\nSong=A\tB\tC\t0\t10\n") << line2;
        QTest::newRow("bad font") << QByteArray("Korvander Tape 1\nSide1Font=\n") << line2;
        QTest::newRow("side totals 2") << QByteArray("Korvander Tape 1\nSideTotals=2\n") << line2;
        QTest::newRow("third line") << QByteArray("Korvander Tape 1\nLayout=1\nBackground=7\n")
                                    << QStringLiteral("line 3 is damaged.");
    }
    void damagedFilesAreRefused()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        TTape t;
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
        QVERIFY(f.resize(TapeFile::MaxFileSize + 1));
        f.close();
        TTape t;
        QString error;
        QVERIFY(!TapeFile::Load(path, &t, &error));
        QCOMPARE(error, QStringLiteral("it is too large to be a tape file."));
    }
};

QTEST_MAIN(TTapeFileTest)
#include "tapefile_test.moc"
