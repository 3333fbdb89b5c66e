// SPDX-License-Identifier: GPL-3.0-or-later
// A side's plan made from the insert's songs: the sides as the insert spreads them, the
// pauses from the extra seconds per song, the capacity from the tape, the sources from the
// question handed in.
#include "sideplanbuilder.h"

#include "recordfixtures.h"
#include "sidecheck.h"

#include <QTemporaryDir>
#include <QTest>

using namespace TestRecord;

class TSidePlanBuilderTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir FDir;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        qputenv("KORVANDER_CONFIG_DIR", FDir.path().toLocal8Bit());
        TKorvanderDB::SetLibraryPath(QString());
    }

    void sidesAsTheInsertSpreadsThem_data()
    {
        QTest::addColumn<int>("tape");
        QTest::addColumn<int>("extra");
        QTest::addColumn<QStringList>("side1");
        QTest::addColumn<int>("pause");
        QTest::newRow("one extra second")
            << 16 << 1 << QStringList { QStringLiteral("Whisper"), QStringLiteral("Shout") } << 1;
        QTest::newRow("an odd tape length")
            << 21 << 2 << QStringList { QStringLiteral("Whisper"), QStringLiteral("Shout") } << 2;
        // Songs that overlap by their extra seconds are played whole, one after another.
        QTest::newRow("fewer seconds per song")
            << 10 << -2
            << QStringList { QStringLiteral("Whisper"), QStringLiteral("Shout"), QStringLiteral("Murmur") }
            << 0;
        QTest::newRow("all on side 1") << 40 << 0
                                       << QStringList { QStringLiteral("Whisper"), QStringLiteral("Shout"),
                                              QStringLiteral("Murmur"), QStringLiteral("Roar") }
                                       << 0;
    }
    void sidesAsTheInsertSpreadsThem()
    {
        QFETCH(int, tape);
        QFETCH(int, extra);
        QFETCH(QStringList, side1);
        QFETCH(int, pause);
        TTestTape t(FDir.path());
        t.Arrangement().SetTapeLength(qint16(tape));
        t.Arrangement().SetPerSongDelta(extra);
        int asked = 0;
        const TSidePlanBuilder::TSourceQuestion sources = t.Sources();
        const TSidePlanBuilder builder(
            [&asked, &sources](const TKorvanderSong& song) {
                ++asked;
                return sources(song);
            },
            nullptr);
        QStringList all;
        for (int side = 1; side <= 2; ++side) {
            const TSidePlan plan = builder.Build(t.Arrangement(), side);
            QCOMPARE(plan.Side, side);
            QCOMPARE(plan.PauseSeconds, pause);
            QCOMPARE(plan.SideCapacitySeconds, tape / 2);
            const QList<TKorvanderSong*> entries
                = t.Arrangement().SongsOnSide(side == 1 ? TSongArrangement::Side1 : TSongArrangement::Side2);
            QCOMPARE(plan.Songs.size(), entries.size());
            QStringList titles;
            for (int i = 0; i < plan.Songs.size(); ++i) {
                const TSideSong& s = plan.Songs[i];
                titles.append(s.Title);
                QCOMPARE(s.Title, entries[i]->GetTitle());
                QCOMPARE(s.Artist, QStringLiteral("The Dynamics"));
                QCOMPARE(s.Album, QStringLiteral("Loud and Quiet"));
                QCOMPARE(s.PlannedSeconds, int(entries[i]->GetTime()));
                QCOMPARE(s.Source.Path, t.FileOf(s.Title));
            }
            if (side == 1)
                QCOMPARE(titles, side1);
            all += titles;
            // The plan is as long as the insert says the side is, whenever songs do not overlap.
            if (extra >= 0)
                QCOMPARE(plan.TapeSeconds(),
                    side == 1 ? t.Arrangement().Side1Time() : t.Arrangement().Side2Time());
        }
        QCOMPARE(all.size() + t.Arrangement().SongsOnSide(TSongArrangement::Excess).size(), qsizetype(4));
        QCOMPARE(asked, all.size());
    }

    // Without a question no song has sound, and each is named as such.
    void withoutSourcesNoSongHasSound()
    {
        TTestTape t(FDir.path());
        const TSidePlan plan = TSidePlanBuilder().Build(t.Arrangement(), 2);
        QCOMPARE(plan.Songs.size(), 2);
        QCOMPARE(TSideCheck::MissingSongs(plan), (QList<int> { 0, 1 }));
        QVERIFY(
            TSideCheck::MissingText(plan, { 0, 1 }).contains(QStringLiteral("\"Murmur\" by The Dynamics")));
    }

    // What the program knows of a song comes first; a tape's own source stands in, and a song
    // of the tape the music file lacks keeps the tape's time and source.
    void aTapesOwnSourcesStandIn()
    {
        TTestTape t(FDir.path());
        TSongArrangement& songs = t.Arrangement();
        songs.SetTapeLength(600);
        const QList<TKorvanderSong*> entries = songs.SongsOnSide(TSongArrangement::Side1);
        QVERIFY(entries.size() >= 2);
        const TAudioSource known{FDir.filePath(QStringLiteral("known.wav"))};
        const TAudioSource fromTape{FDir.filePath(QStringLiteral("tape.wav"))};
        songs.SetTapeSource(entries[0], fromTape);
        songs.SetTapeSource(entries[1], fromTape);
        const QString second = entries[1]->GetTitle();
        const TSidePlanBuilder builder(
            [&known, &second](const TKorvanderSong& song) {
                return song.GetTitle() == second ? known : TAudioSource();
            },
            nullptr);
        TSidePlan plan = builder.Build(songs, 1);
        QCOMPARE(plan.Songs[0].Source, fromTape);
        QCOMPARE(plan.Songs[1].Source, known);

        // A song the music file does not hold: the tape's time and sound.
        QList<TSongArrangement::TTapeEntry> tape;
        TSongArrangement::TTapeEntry missing;
        missing.Song.Title = QStringLiteral("Lost");
        missing.Song.Album = QStringLiteral("Elsewhere");
        missing.Song.Time = 42;
        missing.Song.Source = fromTape;
        missing.Missing = QStringLiteral("no album of that title");
        tape.append(missing);
        songs.SetTapeSongs(t.DB.get(), tape);
        plan = builder.Build(songs, 1);
        QCOMPARE(plan.Songs.size(), 1);
        QCOMPARE(plan.Songs[0].Title, QStringLiteral("Lost"));
        QCOMPARE(plan.Songs[0].PlannedSeconds, 42);
        QCOMPARE(plan.Songs[0].Source, fromTape);
    }
};

QTEST_MAIN(TSidePlanBuilderTest)
#include "sideplanbuilder_test.moc"
