/*
 * Checks that a disc image chosen in the device dialog is written to the settings and opened by a
 * running player straight away. The dialog starts from the stored name, takes a new one through
 * the file dialog or SetChoice(), and passes it on only in Apply(). A scripted responder stands in
 * for the user at the file dialog and records requests and messages. Settings and images live in a
 * temporary folder made anew for each test.
 */
#include "cddevicedialog.h"

#include "cdaudiodevice.h"
#include "cdplayer.h"
#include "korvandini.h"
#include "scriptedresponder.h"

#include "cdimage.h"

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
    std::unique_ptr<QTemporaryDir> FDir;

private Q_SLOTS:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        qputenv("KORVANDER_CONFIG_DIR", FDir->path().toLocal8Bit());
    }

    void chosenImagesOpenOneAfterTheOther()
    {
        const QString first = Write(FDir->path(), QStringLiteral("first"), {SectorsOf(1, 0), SectorsOf(2, 0)});
        const QString second = Write(FDir->path(), QStringLiteral("second"),
                                     {SectorsOf(0, 30), SectorsOf(0, 40), SectorsOf(0, 50)});
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        // Stored before the player and the dialog are created, since both start from this setting.
        QVERIFY(TKorvandIni().WriteString(QStringLiteral("CDAudio"), QStringLiteral("Device"), first));
        TCDPlayer player;
        // With the timer stopped, the player looks at the device only when the test calls
        // CDTimerTick() or Apply().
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
        QCOMPARE(changed.size(), 1);
        // No tick has been run since Apply(), so the player must have opened the new image within
        // that call.
        QVERIFY(player.IsCDReady());
        QCOMPARE(player.TrackCount(), 3);
        QCOMPARE(player.TrackSeconds(3), 50);

        // Back to the first, and then to a file that is no image: not ready, and saying why.
        TCDDeviceDialog again;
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
        // and the failure shows in the player's state and reason, not in a message box.
        QVERIFY(again.Apply(&player));
        QCOMPARE(CDAudioDeviceName(), notes);
        QVERIFY(!player.IsCDReady());
        QCOMPARE(player.TrackCount(), 0);
        QVERIFY(!player.NotReadyReason().isEmpty());
        QVERIFY(!ready.isEmpty());
        QCOMPARE(ready.back().at(0).toBool(), false);
        QVERIFY(answers.Messages.isEmpty());
    }

    void cancelledFileDialogKeepsTheChoice()
    {
        TScriptedResponder answers;
        TCDDeviceDialog dialog;
        QCOMPARE(dialog.Choice(), QString()); // nothing stored: the system's drive
        QVERIFY(dialog.Devices->count() >= 1);
        // The responder has been given no file answer, which counts as cancelling, so the first
        // row, the system's drive, stays selected.
        dialog.ChooseImageFile();
        QCOMPARE(dialog.Choice(), QString());
        QCOMPARE(dialog.Devices->currentRow(), 0);
    }
};

QTEST_MAIN(TCDDeviceDialogTest)
#include "cddevicedialog_test.moc"
