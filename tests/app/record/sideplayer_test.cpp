// SPDX-License-Identifier: GPL-3.0-or-later
// The player that plays a side to a deck, on test outputs: the countdown, the whole side
// played exactly, pause and stop where the output is heard, and the ways it fails.
#include "sideplayer.h"

#include "sidefixtures.h"
#include "testoutputs.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace TestSide;

Q_DECLARE_METATYPE(TSidePlayer::TState)

namespace {

constexpr qint64 FrameBytes = 4;

// Knows nothing, and holds the measuring at its first question until told to go on.
class TGateCache : public TLoudnessCache {
public:
    QSemaphore Asked;
    QSemaphore Go;
    std::optional<TLoudness> Find(const TAudioSource&) override
    {
        Asked.release();
        Go.acquire();
        return std::nullopt;
    }
    void Store(const TAudioSource&, const TLoudness&) override { }
};

} // namespace

class TSidePlayerTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TTestOutputs> FOutputs;
    std::unique_ptr<TSidePlayer> FPlayer;
    TSidePlan FPlan;

    // Songs of the given seconds, each a square wave of a level of its own.
    void MakePlan(const QList<double>& seconds, int leadIn = 1, int pause = 1)
    {
        FPlan = {};
        FPlan.LeadInSeconds = leadIn;
        FPlan.PauseSeconds = pause;
        for (int i = 0; i < seconds.size(); ++i) {
            TSideSong song { QStringLiteral("Song %1").arg(i + 1), QStringLiteral("Band"), QString(),
                int(seconds[i]), { FDir->filePath(QStringLiteral("%1.wav").arg(i)) } };
            QVERIFY(WriteWav(song.Source.Path, qint64(seconds[i] * Rate), Square(0.05 * (i + 1))));
            FPlan.Songs.append(song);
        }
    }
    bool Prepared()
    {
        QSignalSpy prepared(FPlayer.get(), &TSidePlayer::Prepared);
        if (!FPlayer->Prepare(FPlan, nullptr, false) || !prepared.wait(20000))
            return false;
        return prepared.first().first().toBool();
    }
    // Prepared and playing on the default output, without a countdown.
    bool Playing()
    {
        return Prepared() && FPlayer->Start(QByteArray(), 0)
            && FPlayer->State() == TSidePlayer::TState::Playing;
    }

private Q_SLOTS:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        FOutputs = std::make_unique<TTestOutputs>();
        FPlayer = std::make_unique<TSidePlayer>(FOutputs.get());
        FPlayer->SetTiming(5, 5);
    }
    void cleanup()
    {
        FPlayer.reset();
        FOutputs.reset();
        FDir.reset();
    }

    // Nothing reaches the output before the countdown has run down; then the side plays on
    // the device chosen, frame for frame as the stream makes it, and ends when all is heard.
    void countsDownThenPlaysTheWholeSide()
    {
        MakePlan({ 1.5, 2 });
        const QByteArray expected = SidePcm(FPlan);
        QVERIFY(!expected.isEmpty());
        QVERIFY(Prepared());
        QCOMPARE(FPlayer->State(), TSidePlayer::TState::Ready);
        QSignalSpy counted(FPlayer.get(), &TSidePlayer::CountdownChanged);
        QVERIFY(FPlayer->Start("test-b", 3));
        QCOMPARE(FPlayer->State(), TSidePlayer::TState::Countdown);
        QCOMPARE(FOutputs->State->Starts, 0);
        QTRY_COMPARE(FPlayer->State(), TSidePlayer::TState::Playing);
        QList<int> steps;
        for (const QList<QVariant>& c : counted)
            steps.append(c.first().toInt());
        QCOMPARE(steps, (QList<int> { 3, 2, 1, 0 }));
        QCOMPARE(FOutputs->Created, QByteArrayList { "test-b" });
        QCOMPARE(FOutputs->State->Starts, 1);

        const QByteArray heard = FOutputs->Pull(expected.size() / FrameBytes + 1000);
        QCOMPARE(heard.size(), expected.size());
        QVERIFY(heard == expected);
        QTRY_COMPARE(FPlayer->State(), TSidePlayer::TState::Finished);
        QCOMPARE(FPlayer->HeardFrame(), FPlayer->TotalFrames());
        QCOMPARE(FOutputs->State->Stops, 1);
    }

    // A pause holds the side at the frame heard: what the output had taken but not played is
    // played again after the pause, so nothing is lost and nothing repeats on the tape.
    void pausePlaysOnFromTheFrameHeard_data()
    {
        QTest::addColumn<qint64>("lagUSecs");
        QTest::newRow("no delay") << qint64(0);
        QTest::newRow("a quarter second in the output") << qint64(250000);
        QTest::newRow("three seconds in the output") << qint64(3000000);
    }
    void pausePlaysOnFromTheFrameHeard()
    {
        QFETCH(qint64, lagUSecs);
        MakePlan({ 3, 3 });
        const QByteArray expected = SidePcm(FPlan);
        QVERIFY(Playing());
        FOutputs->State->LagUSecs = lagUSecs;
        const qint64 pulled = 4 * Rate;
        QCOMPARE(FOutputs->Pull(pulled).size(), pulled * FrameBytes);
        const qint64 heard = FPlayer->HeardFrame();
        QCOMPARE(heard, pulled - lagUSecs * Rate / 1000000);

        FPlayer->Pause();
        QCOMPARE(FPlayer->State(), TSidePlayer::TState::Paused);
        QCOMPARE(FOutputs->State->Stops, 1);
        QCOMPARE(FPlayer->HeardFrame(), heard);
        QTest::qWait(30);
        QCOMPARE(FPlayer->HeardFrame(), heard);
        // A pause that comes to nothing changes nothing.
        FPlayer->Pause();
        QCOMPARE(FOutputs->State->Stops, 1);

        FOutputs->State->LagUSecs = 0;
        FPlayer->Resume();
        QCOMPARE(FPlayer->State(), TSidePlayer::TState::Playing);
        QCOMPARE(FOutputs->State->Starts, 2);
        const QByteArray rest = FOutputs->Pull(expected.size() / FrameBytes);
        QCOMPARE(heard * FrameBytes + rest.size(), qint64(expected.size()));
        QVERIFY(rest == expected.mid(heard * FrameBytes));
        QTRY_COMPARE(FPlayer->State(), TSidePlayer::TState::Finished);
    }

    // Stop ends at once wherever the side is: the output is closed and takes nothing more.
    void stopEndsAtOnce_data()
    {
        QTest::addColumn<int>("when"); // 0 counting down, 1 playing, 2 paused
        QTest::newRow("counting down") << 0;
        QTest::newRow("playing") << 1;
        QTest::newRow("paused") << 2;
    }
    void stopEndsAtOnce()
    {
        QFETCH(int, when);
        MakePlan({ 3 });
        QVERIFY(Prepared());
        FPlayer->SetTiming(60000, 5);
        QVERIFY(FPlayer->Start(QByteArray(), when == 0 ? 3 : 0));
        qint64 heard = 0;
        if (when > 0) {
            heard = FOutputs->Pull(Rate).size() / FrameBytes;
            QCOMPARE(heard, qint64(Rate));
        }
        if (when == 2)
            FPlayer->Pause();
        FPlayer->Stop();
        QCOMPARE(FPlayer->State(), TSidePlayer::TState::Stopped);
        QCOMPARE(FPlayer->HeardFrame(), heard);
        QCOMPARE(FOutputs->State->Starts, when == 0 ? 0 : 1);
        QCOMPARE(FOutputs->State->Stops, FOutputs->State->Starts);
        QVERIFY(!FOutputs->State->Source);
        QVERIFY(FOutputs->State->Pull(FrameBytes * 100).isEmpty());
        QTest::qWait(30);
        QCOMPARE(FPlayer->State(), TSidePlayer::TState::Stopped);
    }

    // Without an output to play on the side ends, saying so, instead of playing to nothing.
    void noOutputFails_data()
    {
        QTest::addColumn<bool>("noDevices");
        QTest::newRow("no device at all") << true;
        QTest::newRow("the device does not start") << false;
    }
    void noOutputFails()
    {
        QFETCH(bool, noDevices);
        MakePlan({ 1 });
        if (noDevices)
            FOutputs->List.clear();
        else
            FOutputs->State->Available = false;
        QVERIFY(Playing() == false);
        QCOMPARE(FPlayer->State(), TSidePlayer::TState::Failed);
        QVERIFY2(FPlayer->ErrorText().contains(QStringLiteral("no sound output")),
            qPrintable(FPlayer->ErrorText()));
    }

    // An output that fails, or a song that can no longer be read, ends the playing with the
    // reason, and nothing more is handed out.
    void failureWhilePlayingEndsIt_data()
    {
        QTest::addColumn<bool>("outputFails");
        QTest::addColumn<QString>("reason");
        QTest::newRow("the output fails") << true << QStringLiteral("The sound output stopped");
        QTest::newRow("a song's file changed") << false << QStringLiteral("\"Song 2\" by Band");
    }
    void failureWhilePlayingEndsIt()
    {
        QFETCH(bool, outputFails);
        QFETCH(QString, reason);
        // The first song longer than the feed reads ahead, so the second opens only later.
        MakePlan({ 6, 2 }, 0, 0);
        QVERIFY(Playing());
        if (outputFails) {
            QCOMPARE(FOutputs->Pull(Rate).size(), Rate * FrameBytes);
            FOutputs->State->Failed = true;
        } else {
            QVERIFY(WriteWav(FPlan.Songs[1].Source.Path, 3 * Rate, Square(0.3)));
            FOutputs->Pull(8 * Rate);
        }
        QTRY_COMPARE(FPlayer->State(), TSidePlayer::TState::Failed);
        QVERIFY2(FPlayer->ErrorText().contains(reason), qPrintable(FPlayer->ErrorText()));
        QVERIFY(!FOutputs->State->Source);
    }

    // The place and the level are those of the frame heard: silence in the lead-in, the song
    // and its level once it is heard, though the feed is seconds ahead.
    void placeAndLevelFollowWhatIsHeard()
    {
        MakePlan({ 3 }, 2, 0);
        QVERIFY(Playing());
        QCOMPARE(FOutputs->Pull(Rate).size(), Rate * FrameBytes);
        QTRY_VERIFY(FPlayer->HeardFrame() == Rate);
        QCOMPARE(FPlayer->Place().Part, TSideStream::TPart::LeadIn);
        QCOMPARE(FPlayer->Place().PartRemaining, qint64(Rate));
        QCOMPARE(FPlayer->Level().Left, 0.0f);

        FOutputs->Pull(2 * Rate);
        const TSideStream::TPlace place = FPlayer->Place();
        QCOMPARE(place.Part, TSideStream::TPart::Song);
        QCOMPARE(place.Song, 0);
        QCOMPARE(place.PartElapsed, qint64(Rate));
        QCOMPARE(place.SideRemaining, qint64(2 * Rate));
        // The square wave's peak at the song's gain.
        const float peak = float(0.05 * FPlayer->Songs().at(0).Gain);
        const TSideStream::TLevel level = FPlayer->Level();
        QVERIFY2(std::abs(level.Left - peak) < 0.001f && std::abs(level.Right - peak) < 0.001f,
            qPrintable(QStringLiteral("%1 %2 %3").arg(level.Left).arg(level.Right).arg(peak)));
    }

    // Stop while the loudness is measured ends the measuring: the player is idle at once,
    // nothing is announced as prepared, and it prepares anew afterwards.
    void stopWhileMeasuring()
    {
        MakePlan({ 2 });
        TGateCache gate;
        QSignalSpy prepared(FPlayer.get(), &TSidePlayer::Prepared);
        QVERIFY(FPlayer->Prepare(FPlan, &gate, false));
        QVERIFY(!FPlayer->Prepare(FPlan, &gate, false));
        QVERIFY(gate.Asked.tryAcquire(1, 10000));
        gate.Go.release();
        FPlayer->Stop();
        QCOMPARE(FPlayer->State(), TSidePlayer::TState::Idle);
        QTest::qWait(50);
        QCOMPARE(prepared.size(), 0);
        QVERIFY(Prepared());
    }
};

QTEST_GUILESS_MAIN(TSidePlayerTest)
#include "sideplayer_test.moc"
