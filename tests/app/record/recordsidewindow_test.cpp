// SPDX-License-Identifier: GPL-3.0-or-later
// The recording window on test outputs: the countdown, what it shows while the side plays,
// Pause and Stop, the questions before anything plays (songs without sound, a side longer
// than the tape's), the choices it keeps, and closing it while a side plays.
#include "recordsidewindow.h"

#include "korvandini.h"
#include "levelmeter.h"
#include "recordsettings.h"
#include "scriptedresponder.h"
#include "sidecheck.h"
#include "sidefixtures.h"
#include "testoutputs.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>

using namespace TestSide;
using S = TSidePlayer::TState;

namespace {

// Knows nothing, counts the questions, and can hold the measuring at the first one.
class TCountingCache : public TLoudnessCache {
public:
    std::atomic_int Finds { 0 };
    bool Hold = false;
    QSemaphore Asked;
    QSemaphore Go;
    std::optional<TLoudness> Find(const TAudioSource&) override
    {
        ++Finds;
        if (Hold) {
            Asked.release();
            Go.acquire();
        }
        return std::nullopt;
    }
    void Store(const TAudioSource&, const TLoudness&) override { }
};

} // namespace

class TRecordSideWindowTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TTestOutputs> FOutputs;
    std::unique_ptr<TRecordSideWindow> FWindow;
    TSidePlan FPlan;
    TCountingCache FCache;

    // Songs of the given seconds in files of fileSeconds (the planned time when 0).
    void MakePlan(const QList<int>& seconds, int capacity = 0, int fileSeconds = 0)
    {
        FPlan = {};
        FPlan.Side = 1;
        FPlan.PauseSeconds = 1;
        FPlan.SideCapacitySeconds = capacity;
        for (int i = 0; i < seconds.size(); ++i) {
            TSideSong song { QStringLiteral("Song %1").arg(i + 1), QStringLiteral("Band"), QString(),
                seconds[i], { FDir->filePath(QStringLiteral("%1.wav").arg(i)) } };
            const int length = fileSeconds > 0 ? fileSeconds : seconds[i];
            QVERIFY(WriteWav(song.Source.Path, qint64(length) * Rate, Square(0.05 * (i + 1))));
            FPlan.Songs.append(song);
        }
    }
    void Open(int side = 1)
    {
        FWindow = std::make_unique<TRecordSideWindow>(FOutputs.get());
        QVERIFY(FWindow->SetSide(
            side, [this] { return FPlan; }, &FCache));
        Player()->SetTiming(10, 5);
    }
    template <class T> T* Find(const char* name) const
    {
        T* w = FWindow->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no %s", name);
        return w;
    }
    TSidePlayer* Player() const { return Find<TSidePlayer>("SidePlayer"); }
    QString Status() const { return Find<QLabel>("StatusText")->text(); }
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }

private Q_SLOTS:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        qputenv("KORVANDER_CONFIG_DIR", FDir->path().toLocal8Bit());
        FOutputs = std::make_unique<TTestOutputs>();
        FCache.Finds = 0;
        FCache.Hold = false;
    }
    void cleanup()
    {
        FWindow.reset();
        FOutputs.reset();
        FDir.reset();
    }

    // Start measures, counts down with the controls locked, then plays: the window shows the
    // song and the times heard; Pause becomes Resume and back; Stop ends it.
    void countsDownPlaysPausesAndStops()
    {
        MakePlan({ 2, 2 });
        Open();
        // The countdown holds until the test has looked at it.
        Player()->SetTiming(60000, 5);
        QCOMPARE(Find<QListWidget>("SongList")->count(), 2);
        QVERIFY(Find<QPushButton>("StartButton")->isEnabled());
        QVERIFY(!Find<QPushButton>("PauseButton")->isEnabled());
        Find<QSpinBox>("LeadIn")->setValue(1);
        Click("StartButton");
        QTRY_COMPARE(Player()->State(), S::Countdown);
        QVERIFY2(Status().contains(QStringLiteral("starts in 3")), qPrintable(Status()));
        for (const char* locked : { "StartButton", "PauseButton" })
            QVERIFY(!Find<QPushButton>(locked)->isEnabled());
        QVERIFY(!Find<QComboBox>("OutputDevice")->isEnabled());
        QVERIFY(!Find<QSpinBox>("LeadIn")->isEnabled());
        QVERIFY(!Find<QDoubleSpinBox>("Loudness")->isEnabled());
        QVERIFY(Find<QPushButton>("StopButton")->isEnabled());
        QCOMPARE(FOutputs->State->Starts, 0);

        Player()->SetTiming(10, 5);
        QTRY_COMPARE(Player()->State(), S::Playing);
        QCOMPARE(FOutputs->Created, QByteArrayList { "test-a" });
        QVERIFY2(Status().startsWith(QStringLiteral("Lead-in")), qPrintable(Status()));
        // One second of lead-in and one and a half of the first song heard.
        QCOMPARE(FOutputs->Pull(Rate * 5 / 2).size(), qint64(Rate) * 10);
        QTRY_COMPARE(Find<QLabel>("SongTime")->text(), QStringLiteral("Song: 0:01 played, 0:01 to go"));
        QCOMPARE(Status(), QStringLiteral("Song 1 of 2: \"Song 1\" by Band"));
        QCOMPARE(Find<QLabel>("SideTime")->text(), QStringLiteral("Side: 0:02 played, 0:04 to go"));
        QVERIFY(Find<TLevelMeter>("LevelMeter")->Left() > 0);
        QCOMPARE(Find<QListWidget>("SongList")->currentRow(), 0);

        QPushButton* pause = Find<QPushButton>("PauseButton");
        Click("PauseButton");
        QCOMPARE(Player()->State(), S::Paused);
        QCOMPARE(pause->text(), QStringLiteral("&Resume"));
        QVERIFY(Status().startsWith(QStringLiteral("Paused.")));
        QCOMPARE(Find<TLevelMeter>("LevelMeter")->Left(), 0.0f);
        Click("PauseButton");
        QCOMPARE(Player()->State(), S::Playing);
        QCOMPARE(pause->text(), QStringLiteral("&Pause"));

        Click("StopButton");
        QCOMPARE(Player()->State(), S::Stopped);
        QCOMPARE(Status(), QStringLiteral("Stopped."));
        QVERIFY(!FOutputs->State->Source);
        QVERIFY(Find<QPushButton>("StartButton")->isEnabled());
        QVERIFY(Find<QSpinBox>("LeadIn")->isEnabled());
    }

    // Songs without sound are named before anything plays or is measured; Cancel ends there,
    // Play Silence plays silence of each one's planned length in its place.
    void missingSongsAreAskedAbout_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("cancel") << false;
        QTest::newRow("play silence") << true;
    }
    void missingSongsAreAskedAbout()
    {
        QFETCH(bool, goOn);
        MakePlan({ 1, 2, 1 });
        FPlan.Songs[1].Source = {};
        Open();
        Find<QSpinBox>("LeadIn")->setValue(0);
        TScriptedResponder responder;
        responder.MessageAnswers = { goOn ? TMsgResult::Ok : TMsgResult::Cancel };
        Click("StartButton");
        QCOMPARE(responder.Messages.size(), 1);
        const TMessageRequest& asked = responder.Messages.first();
        QCOMPARE(asked.Kind, TMsgKind::Warning);
        QCOMPARE(asked.Buttons, TMsgButtons::OkCancel);
        QCOMPARE(asked.ButtonTexts.value(0), QStringLiteral("Play Silence"));
        QVERIFY(asked.Text.startsWith(TSideCheck::MissingText(FPlan, { 1 })));
        QVERIFY(asked.Text.endsWith(QStringLiteral("so that the side keeps its time?")));
        if (!goOn) {
            QTest::qWait(30);
            QCOMPARE(Player()->State(), S::Idle);
            QCOMPARE(FCache.Finds.load(), 0);
            QCOMPARE(FOutputs->State->Starts, 0);
            return;
        }
        QTRY_COMPARE(Player()->State(), S::Playing);
        const QByteArray heard = FOutputs->Pull(10 * Rate);
        // Song, pause, two seconds of silence for the missing song, pause, song.
        QCOMPARE(heard.size(), qint64(1 + 1 + 2 + 1 + 1) * Rate * 4);
        const QByteArray silence = heard.mid(qint64(Rate) * 4, qint64(4) * Rate * 4);
        QCOMPARE(silence.count('\0'), silence.size());
        QVERIFY(heard.left(Rate * 4).count('\0') < Rate);
        QCOMPARE(responder.Messages.size(), 1);
    }

    // A side longer than the tape's side is told before anything plays: by its planned times
    // before measuring, or, when only the files' true lengths run over, once measured.
    void overrunIsToldBeforePlaying_data()
    {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("fileSeconds");
        QTest::addColumn<bool>("beforeMeasuring");
        QTest::addColumn<bool>("goOn");
        QTest::newRow("planned over, cancel") << 3 << 0 << true << false;
        QTest::newRow("planned over, play") << 3 << 0 << true << true;
        QTest::newRow("files longer, cancel") << 5 << 3 << false << false;
        QTest::newRow("files longer, play") << 5 << 3 << false << true;
    }
    void overrunIsToldBeforePlaying()
    {
        QFETCH(int, capacity);
        QFETCH(int, fileSeconds);
        QFETCH(bool, beforeMeasuring);
        QFETCH(bool, goOn);
        MakePlan({ 2, 2 }, capacity, fileSeconds);
        Open();
        TScriptedResponder responder;
        responder.MessageAnswers = { goOn ? TMsgResult::Ok : TMsgResult::Cancel };
        Click("StartButton");
        if (beforeMeasuring) {
            QCOMPARE(responder.Messages.size(), 1);
            QCOMPARE(FCache.Finds.load(), 0);
        } else {
            QTRY_COMPARE(responder.Messages.size(), 1);
            QCOMPARE(FCache.Finds.load(), 2);
        }
        const TMessageRequest& told = responder.Messages.first();
        QCOMPARE(told.Kind, TMsgKind::Warning);
        QCOMPARE(told.Buttons, TMsgButtons::OkCancel);
        TSidePlan played = FPlan;
        played.LeadInSeconds = RecordSettings::DefaultLeadInSeconds;
        const QString overrun = beforeMeasuring
            ? TSideCheck::OverrunText(played)
            : TSideCheck::OverrunText(played, (qint64(played.LeadInSeconds) + 2 * fileSeconds + 1) * Rate);
        QVERIFY(!overrun.isEmpty());
        QVERIFY2(told.Text.startsWith(overrun), qPrintable(told.Text));
        if (goOn) {
            QTRY_COMPARE(Player()->State(), S::Playing);
        } else {
            QTest::qWait(50);
            QVERIFY(Player()->State() == S::Idle || Player()->State() == S::Stopped);
            QCOMPARE(FOutputs->State->Starts, 0);
        }
        QCOMPARE(responder.Messages.size(), 1);
    }

    // With no sound output there is nothing to choose and Start says so.
    void withoutOutputsStartSaysSo()
    {
        MakePlan({ 1 });
        FOutputs->List.clear();
        Open();
        QComboBox* output = Find<QComboBox>("OutputDevice");
        QCOMPARE(output->currentText(), QStringLiteral("No sound output"));
        QVERIFY(!output->isEnabled());
        TScriptedResponder responder;
        Click("StartButton");
        QCOMPARE(
            responder.Texts(), QStringList { QStringLiteral("There is no sound output to play side 1 on.") });
        QCOMPARE(Player()->State(), S::Idle);
    }

    // The output, the lead-in and the loudness chosen are the ones played with, and are
    // there again in the next window; the default output is marked.
    void choicesArePlayedAndKept()
    {
        MakePlan({ 1 });
        Open(2);
        QCOMPARE(FWindow->windowTitle(), QStringLiteral("Record Side 2"));
        QComboBox* output = Find<QComboBox>("OutputDevice");
        QCOMPARE(output->itemText(0), QStringLiteral("Test Output A (default)"));
        QCOMPARE(output->currentIndex(), 0);
        QCOMPARE(Find<QSpinBox>("LeadIn")->value(), RecordSettings::DefaultLeadInSeconds);
        QCOMPARE(Find<QDoubleSpinBox>("Loudness")->value(), RecordSettings::DefaultLoudness);
        output->setCurrentIndex(1);
        Find<QSpinBox>("LeadIn")->setValue(7);
        Find<QDoubleSpinBox>("Loudness")->setValue(-20.5);
        Click("StartButton");
        QTRY_COMPARE(Player()->State(), S::Playing);
        QCOMPARE(FOutputs->Created, QByteArrayList { "test-b" });
        QCOMPARE(Player()->Plan().Side, 2);
        QCOMPARE(Player()->Plan().LeadInSeconds, 7);
        QCOMPARE(Player()->Plan().TargetLufs, -20.5);
        QCOMPARE(Player()->TotalFrames(), qint64(8) * Rate);
        Click("StopButton");

        FWindow.reset();
        Open();
        QCOMPARE(Find<QComboBox>("OutputDevice")->currentData().toByteArray(), QByteArray("test-b"));
        QCOMPARE(Find<QSpinBox>("LeadIn")->value(), 7);
        QCOMPARE(Find<QDoubleSpinBox>("Loudness")->value(), -20.5);
        const TKorvandIni ini;
        QCOMPARE(ini.ReadString(RecordSettings::Section(), RecordSettings::LoudnessKey(), QString()),
            QStringLiteral("-20.5"));
    }

    // Closing the window while the side plays asks first: No plays on, Yes stops it. A
    // window busy with a side takes no other.
    void closingWhilePlayingAsks()
    {
        MakePlan({ 3 });
        Open();
        Find<QSpinBox>("LeadIn")->setValue(0);
        FWindow->show();
        Click("StartButton");
        QTRY_COMPARE(Player()->State(), S::Playing);
        QVERIFY(!FWindow->SetSide(
            2, [] { return TSidePlan(); }, nullptr));
        QCOMPARE(Find<QListWidget>("SongList")->count(), 1);
        TScriptedResponder responder;
        responder.MessageAnswers = { TMsgResult::No, TMsgResult::Yes };
        QVERIFY(!FWindow->close());
        QCOMPARE(responder.Texts(), QStringList { QStringLiteral("Side 1 is still playing. Stop it?") });
        QCOMPARE(responder.Messages.first().Buttons, TMsgButtons::YesNo);
        QVERIFY(FWindow->isVisible());
        QCOMPARE(Player()->State(), S::Playing);
        QVERIFY(FWindow->close());
        QCOMPARE(Player()->State(), S::Stopped);
        QVERIFY(!FOutputs->State->Source);
        QVERIFY(FWindow->SetSide(
            2, [] { return TSidePlan(); }, nullptr));
        QCOMPARE(Status(), QStringLiteral("There are no songs on side 2."));
        QVERIFY(!Find<QPushButton>("StartButton")->isEnabled());
    }

    // Cancel in the progress dialog while the loudness is measured: nothing plays, and the
    // window can start again.
    void cancelWhileMeasuring()
    {
        MakePlan({ 2 });
        Open();
        FCache.Hold = true;
        Click("StartButton");
        QVERIFY(FCache.Asked.tryAcquire(1, 10000));
        QProgressDialog* progress = Find<QProgressDialog>("PrepareProgress");
        QCOMPARE(Player()->State(), S::Preparing);
        FCache.Go.release();
        QPushButton* cancel = progress->findChild<QPushButton*>();
        QVERIFY(cancel);
        cancel->click();
        QCOMPARE(Player()->State(), S::Idle);
        QTRY_VERIFY(!FWindow->findChild<QProgressDialog*>(QStringLiteral("PrepareProgress")));
        QTest::qWait(30);
        QCOMPARE(FOutputs->State->Starts, 0);
        FCache.Hold = false;
        Player()->SetTiming(60000, 5);
        Click("StartButton");
        QTRY_COMPARE(Player()->State(), S::Countdown);
    }
};

QTEST_MAIN(TRecordSideWindowTest)
#include "recordsidewindow_test.moc"
