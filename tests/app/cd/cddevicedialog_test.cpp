// SPDX-License-Identifier: GPL-3.0-or-later
#include "cddevicedialog.h"

#include "cdaudiodevice.h"
#include "cdplayer.h"
#include "korvandini.h"
#include "scriptedresponder.h"

#include "cdimage.h"

#include <QApplication>
#include <QKeySequence>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <memory>

using namespace TestCDImage;

// Choosing the CD drive or disc image in the program: the choice is stored and the player
// opens it at once, without a restart.
class TCDDeviceDialogTest : public QObject {
    Q_OBJECT
private:
    // Holds both the configuration and the disc images of the running test. init() replaces it
    // before each test, which also deletes the directory of the test before.
    std::unique_ptr<QTemporaryDir> FDir;

private Q_SLOTS:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        // With a fresh configuration directory, a Device entry stored by one test is not found by
        // the next. cancelledFileDialogKeepsTheChoice depends on this when it expects an empty
        // choice.
        qputenv("KORVANDER_CONFIG_DIR", FDir->path().toLocal8Bit());
    }

    void chosenImagesOpenOneAfterTheOther()
    {
        // The two images differ in their number of tracks, two against three, so TrackCount()
        // tells which of them the player has open.
        const QString first = Write(FDir->path(), QStringLiteral("first"), {SectorsOf(1, 0), SectorsOf(2, 0)});
        const QString second = Write(FDir->path(), QStringLiteral("second"),
                                     {SectorsOf(0, 30), SectorsOf(0, 40), SectorsOf(0, 50)});
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        QVERIFY(TKorvandIni().WriteString(QStringLiteral("CDAudio"), QStringLiteral("Device"), first));
        TCDPlayer player;
        // With the timer stopped, the tick below is the one tick of this test. Whatever the player
        // shows after Apply() must therefore come from Apply() itself and not from a later poll.
        player.CDTimer->stop();
        player.CDTimerTick();
        QVERIFY(player.IsCDReady());
        QCOMPARE(player.TrackCount(), 2);

        QSignalSpy ready(&player, &TCDPlayer::CDReadyChanged);
        QSignalSpy changed(&player, &TCDPlayer::DeviceChanged);
        TScriptedResponder answers;
        answers.FileAnswers = {second};
        TCDDeviceDialog dialog;
        QCOMPARE(dialog.Choice(), first); // the stored choice is shown
        dialog.ChooseImageFile();
        QCOMPARE(answers.FileRequests.size(), 1);
        QVERIFY(answers.FileRequests[0].Filter.contains(QLatin1String("*.cue *.toc *.nrg *.bin")));
        QCOMPARE(dialog.Choice(), second);
        QVERIFY(dialog.Apply(&player));
        QCOMPARE(CDAudioDeviceName(), second);
        // Opening the new image must announce the device once, not once for storing and again for
        // opening.
        QCOMPARE(changed.size(), 1);
        QVERIFY(player.IsCDReady());
        QCOMPARE(player.TrackCount(), 3);
        QCOMPARE(player.TrackSeconds(3), 50);

        // Back to the first, and then to a file that is no image: not ready, and saying why.
        TCDDeviceDialog again;
        // A new dialog reads its choice from the configuration, so this also proves that the first
        // dialog stored it.
        QCOMPARE(again.Choice(), second);
        again.SetChoice(first);
        QVERIFY(again.Apply(&player));
        QCOMPARE(player.TrackCount(), 2);
        const QString notes = FDir->filePath(QStringLiteral("notes.txt"));
        QFile f(notes);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Side A\n");
        f.close();
        again.SetChoice(notes);
        // Apply() succeeds even though the file is no image: the choice is stored all the same,
        // and the failure shows in the player's state and NotReadyReason() instead.
        QVERIFY(again.Apply(&player));
        QCOMPARE(CDAudioDeviceName(), notes);
        QVERIFY(!player.IsCDReady());
        QCOMPARE(player.TrackCount(), 0);
        QVERIFY(!player.NotReadyReason().isEmpty());
        QVERIFY(!ready.isEmpty());
        // The last signal decides, because listeners go by it; how many came before is left open.
        QCOMPARE(ready.back().at(0).toBool(), false);
        QVERIFY(answers.Messages.isEmpty());
    }

    // The dialog from the keyboard: the arrows choose, Enter takes the choice, Escape leaves
    // it, Alt+I asks for an image.
    void keysChooseTheDevice_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("fileRequests");
        QTest::newRow("Enter takes the entry chosen") << QKeySequence(Qt::Key_Return) << int(QDialog::Accepted) << 0;
        QTest::newRow("Escape leaves it") << QKeySequence(Qt::Key_Escape) << int(QDialog::Rejected) << 0;
        // -1 lies outside QDialog's results (Rejected is 0, Accepted is 1) and means that the
        // dialog must still be open afterwards.
        QTest::newRow("Alt+I asks for an image") << QKeySequence(QStringLiteral("Alt+I")) << -1 << 1;
    }
    void keysChooseTheDevice()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(int, result);
        QFETCH(int, fileRequests);
        const QString image = Write(FDir->path(), QStringLiteral("disc"), {SectorsOf(1, 0)});
        QVERIFY(TKorvandIni().WriteString(QStringLiteral("CDAudio"), QStringLiteral("Device"), image));
        TScriptedResponder answers;
        TCDDeviceDialog dialog;
        dialog.show();
        // Qt delivers shortcuts and focus to the active window, so the keys below would go astray
        // without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // The list has the focus, on the stored choice; Home goes to the system's drive.
        QCOMPARE(QApplication::focusWidget(), dialog.Devices);
        QCOMPARE(dialog.Choice(), image);
        // Starting from the stored image, Home has to move the selection; an empty choice is the
        // first row.
        QTest::keyClick(dialog.Devices, Qt::Key_Home);
        QCOMPARE(dialog.Choice(), QString());
        QTest::keySequence(QApplication::focusWidget(), keys);
        // A shortcut may click its button with a short delay, so the request is waited for rather
        // than checked at once.
        QTRY_COMPARE(answers.FileRequests.size(), fileRequests);
        if (result >= 0) {
            QTRY_VERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), result);
        } else {
            QVERIFY(dialog.isVisible());
        }
    }

    void cancelledFileDialogKeepsTheChoice()
    {
        // No file answer is queued here, which stands for the user cancelling the file dialog.
        TScriptedResponder answers;
        TCDDeviceDialog dialog;
        QCOMPARE(dialog.Choice(), QString()); // nothing stored: the system's drive
        // Real drives of the machine may add rows, so the test asks for a minimum and not for an
        // exact count.
        QVERIFY(dialog.Devices->count() >= 1);
        dialog.ChooseImageFile();
        QCOMPARE(dialog.Choice(), QString());
        QCOMPARE(dialog.Devices->currentRow(), 0);
    }
};

QTEST_MAIN(TCDDeviceDialogTest)
#include "cddevicedialog_test.moc"
