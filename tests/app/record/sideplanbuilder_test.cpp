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
};

QTEST_MAIN(TSidePlanBuilderTest)
#include "sideplanbuilder_test.moc"
