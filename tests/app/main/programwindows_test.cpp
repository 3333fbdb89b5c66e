#include "association.h"
#include "cassetteinsert.h"
#include "cdplayer.h"
#include "helpwindow.h"
#include "korvanderalbum.h"
#include "formparts.h"
#include "korvanderform.h"
#include "mainactions.h"
#include "programwindows.h"
#include "scriptedresponder.h"
#include "singleinstance.h"
#include "startuploader.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace FormParts;

// The program's end: File > Exit ends the event loop whatever windows are open.
class TProgramWindowsTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FDir;

    // Runs the event loop until it ends or a watchdog ends it with 99.
    static int RunLoop(int watchdogMs)
    {
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(watchdogMs);
        return QCoreApplication::exec();
    }

    // Shows the main window and serves its start-up, without the colour notice.
    static void Start(TProgramWindows& windows)
    {
        windows.Form()->DisplayDepth = [] { return 8; };
        windows.Show();
        QVERIFY(QTest::qWaitForWindowExposed(windows.Form()));
        Startup(windows.Form())->Idle();
    }

private Q_SLOTS:
    void initTestCase() { TAssociation::SetUpdateMimeCache(false); }

    void init()
    {
        FDir.reset(new QTemporaryDir);
        QVERIFY(FDir->isValid());
        qputenv("KORVANDER_CONFIG_DIR", FDir->filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", FDir->filePath(QStringLiteral("data")).toLocal8Bit());
    }

    void exitEndsTheProgramWithEveryWindowOpen_data()
    {
        QTest::addColumn<bool>("insert");
        QTest::addColumn<bool>("player");
        QTest::addColumn<bool>("help");
        QTest::newRow("main window alone") << false << false << false;
        QTest::newRow("insert") << true << false << false;
        QTest::newRow("insert and CD player") << true << true << false;
        QTest::newRow("insert and help") << true << false << true;
        QTest::newRow("every window") << true << true << true;
    }
    void exitEndsTheProgramWithEveryWindowOpen()
    {
        QFETCH(bool, insert);
        QFETCH(bool, player);
        QFETCH(bool, help);
        TScriptedResponder responder;
        TSingleInstance instance(FDir->filePath(QStringLiteral("socket")));
        QVERIFY(!instance.AnotherInstanceRunning());
        QVERIFY(instance.IsListening());

        TProgramWindows windows(QString(), false);
        QVERIFY(!windows.Failed());
        windows.AttachInstance(&instance);
        Start(windows);
        if (insert)
            windows.Form()->ShowCassetteInsert();
        if (player)
            windows.CDPlayer()->show();
        if (help)
            THelpWindow::Instance()->ShowContents();
        QCOMPARE(windows.Insert()->isVisible(), insert);

        QTimer::singleShot(0, Command(windows.Form(), "FileExitItem"), &QAction::trigger);
        QCOMPARE(RunLoop(10000), 0);
        QVERIFY(!windows.Form()->isVisible());
        QVERIFY(!windows.Insert()->isVisible());
        QVERIFY(!windows.CDPlayer()->isVisible());
        QVERIFY(!THelpWindow::Instance()->isVisible());
        // A start after this one must not hand its file to a copy that is on its way out.
        QVERIFY(!instance.IsListening());
        QVERIFY(responder.Messages.isEmpty());
    }

    void exitRefusedKeepsTheLoopRunning()
    {
        TScriptedResponder responder;
        TProgramWindows windows(QString(), false);
        Start(windows);
        windows.Form()->ShowCassetteInsert();
        // Unsaved changes, and Cancel to the question: the program goes on.
        auto album = TKorvanderAlbum::CreateNew(DB(windows.Form()), QStringLiteral("Fresh"), QString(),
                                                QString(), 1, 0, 0);
        responder.MessageAnswers = {TMsgResult::Cancel};
        QTimer::singleShot(0, Command(windows.Form(), "FileExitItem"), &QAction::trigger);
        QCOMPARE(RunLoop(500), 99);
        QVERIFY(windows.Form()->isVisible());
        QVERIFY(windows.Insert()->isVisible());
        QCOMPARE(responder.Messages.size(), 1);
        // No, and the program ends.
        responder.MessageAnswers = {TMsgResult::No};
        QTimer::singleShot(0, Command(windows.Form(), "FileExitItem"), &QAction::trigger);
        QCOMPARE(RunLoop(10000), 0);
    }
};

QTEST_MAIN(TProgramWindowsTest)
#include "programwindows_test.moc"
