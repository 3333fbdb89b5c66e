// SPDX-License-Identifier: GPL-3.0-or-later
// What happens once the program is up, on its own: the file of the command line or else the
// last file is loaded at the first idle moment, a failed load shows the message window and
// is not saved over, and the colour notice waits for the splash. The loader works on a real
// database with the file commands over a small editing form; the windows it runs modally are
// recorded instead of shown.
#include "startuploader.h"

#include "autofile.h"
#include "documentcommands.h"
#include "editorform.h"
#include "korvandini.h"
#include "modelessmessagedlg.h"
#include "scriptedresponder.h"
#include "splashscreen.h"
#include "testdatabase.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

class TStartupLoaderTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FDir;
    QString FDemo;
    std::unique_ptr<TKorvanderDB> FDB;
    std::unique_ptr<TAutoFile> FAutoFile;
    std::unique_ptr<TEditorForm> FWindow;
    std::unique_ptr<TDocumentCommands> FDocs;
    // Owned by the window, as the main window owns it.
    TStartupLoader* FLoader = nullptr;
    // What the loader ran modally: class names, and the message window's text.
    QStringList FModal;
    QStringList FTexts;
    int FDepth = 8;

    QString Path(const QString& name) const { return FDir->filePath(name); }
    void Remember(const QString& path)
    {
        TAutoFile autoFile;
        autoFile.SetIniFileName(QStringLiteral("Korvand.ini"));
        QVERIFY(autoFile.SetAutoLoad(path));
    }
    QString Remembered() const
    {
        TAutoFile autoFile;
        autoFile.SetIniFileName(QStringLiteral("Korvand.ini"));
        return autoFile.AutoLoad();
    }
    // The loader as the main window makes it, for this command line.
    void MakeLoader(const QString& commandLine)
    {
        FDB = NewTestDatabase(QStringLiteral("KorvanderDB"));
        FAutoFile = std::make_unique<TAutoFile>();
        FAutoFile->SetIniFileName(QStringLiteral("Korvand.ini"));
        FWindow = std::make_unique<TEditorForm>(FDB.get());
        FDocs = std::make_unique<TDocumentCommands>(FDB.get(), FAutoFile.get(), FWindow->Editor, FWindow.get());
        FLoader = new TStartupLoader(
            FDB.get(), FAutoFile.get(), FDocs.get(), commandLine, FWindow.get(),
            [this](QDialog* dialog) {
                FModal.append(QString::fromLatin1(dialog->metaObject()->className()));
                if (auto* message = qobject_cast<TModelessMessageDlg*>(dialog))
                    FTexts.append(message->MessageText()->text());
                return int(QDialog::Accepted);
            },
            [this] { return FDepth; });
    }
    int AlbumCount() const { return int(FDB->GetAllAlbums().Count()); }

private Q_SLOTS:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        qputenv("KORVANDER_CONFIG_DIR", Path(QStringLiteral("config")).toLocal8Bit());
        FDemo = Path(QStringLiteral("demo.mus"));
        QVERIFY(QFile::copy(qEnvironmentVariable("KORVANDER_TEST_SOURCE_DIR") + QStringLiteral("/examples/demo.mus"),
                            FDemo));
        QFile::setPermissions(FDemo, QFile::ReadOwner | QFile::WriteOwner);
        TKorvanderDB::SetLibraryPath(QString());
        FModal.clear();
        FTexts.clear();
        FDepth = 8;
    }
    void cleanup()
    {
        FWindow.reset();
        FLoader = nullptr;
        FDocs.reset();
        FAutoFile.reset();
        FDB.reset();
        FDir.reset();
    }

    void withNeitherFileTheDatabaseIsUntitledAtOnce()
    {
        MakeLoader(QString());
        FDB->SetFileName(FDemo);
        FLoader->Start();
        QVERIFY(!FLoader->CommandLinePending());
        QVERIFY(!FLoader->LastFilePending());
        QVERIFY(FLoader->ColorNoticePending());
        // New, not a load: the database has no file before any idle moment.
        QCOMPARE(FDB->FileName(), QString());
        FLoader->Idle();
        QCOMPARE(FDB->FileName(), QString());
        QVERIFY(FModal.isEmpty());
    }

    void commandLineWinsOverLastFile()
    {
        const QString other = Path(QStringLiteral("other.mus"));
        QVERIFY(QFile::copy(FDemo, other));
        Remember(other);
        MakeLoader(FDemo);
        FLoader->Start();
        QVERIFY(FLoader->CommandLinePending());
        QVERIFY(!FLoader->LastFilePending());
        // Nothing is loaded before the first idle moment.
        QCOMPARE(FDB->FileName(), QString());
        QCOMPARE(AlbumCount(), 0);
        FLoader->Idle();
        QVERIFY(!FLoader->CommandLinePending());
        QCOMPARE(FDB->FileName(), FDemo);
        QCOMPARE(AlbumCount(), 35);
        QVERIFY(FTexts.isEmpty());
        // Loaded once: a later pass leaves the database alone.
        FDB->NewDatabase();
        FLoader->Idle();
        QCOMPARE(AlbumCount(), 0);
    }

    void lastFileLoadsAtFirstIdle()
    {
        Remember(FDemo);
        MakeLoader(QString());
        FLoader->Start();
        QVERIFY(FLoader->LastFilePending());
        QVERIFY(!FLoader->CommandLinePending());
        FLoader->Idle();
        QVERIFY(!FLoader->LastFilePending());
        QCOMPARE(FDB->FileName(), FDemo);
        QCOMPARE(AlbumCount(), 35);
        QCOMPARE(FDocs->FileToRemember(), FDemo);
    }

    void aRelativeCommandLineIsMadeAbsolute()
    {
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(FDir->path()));
        MakeLoader(QStringLiteral("demo.mus"));
        QVERIFY(QDir::setCurrent(before));
        FLoader->Start();
        FLoader->Idle();
        QVERIFY(FTexts.isEmpty());
        QCOMPARE(FDB->FileName(), FDemo);
        QCOMPARE(FDocs->FileToRemember(), FDemo);
    }

    // No direct call: the load waits for the message queue to run empty, as in the program.
    void theEventLoopRunsTheIdleWork()
    {
        MakeLoader(FDemo);
        FLoader->Start();
        QSignalSpy passes(FLoader, &TStartupLoader::IdleDone);
        QEventLoop loop;
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec();
        QCOMPARE(FDB->FileName(), FDemo);
        QVERIFY(!FLoader->CommandLinePending());
        QVERIFY(!FLoader->ColorNoticePending());
        // Once the work is done, the loop sleeps.
        QCOMPARE(passes.count(), 1);
    }

    void aFailedLoadShowsTheMessageWindow_data()
    {
        QTest::addColumn<bool>("fromCommandLine");
        QTest::newRow("command line") << true;
        QTest::newRow("last file") << false;
    }
    void aFailedLoadShowsTheMessageWindow()
    {
        QFETCH(bool, fromCommandLine);
        const QString broken = Path(QStringLiteral("broken.mus"));
        {
            QFile f(broken);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a music file at all");
        }
        if (!fromCommandLine)
            Remember(broken);
        TScriptedResponder responder;
        MakeLoader(fromCommandLine ? broken : QString());
        FLoader->Start();
        FLoader->Idle();
        // The error goes to the message window, not to a message box (the display's depth
        // calls for no colour notice here).
        QVERIFY(responder.Messages.isEmpty());
        QCOMPARE(FModal, QStringList{QStringLiteral("TModelessMessageDlg")});
        QVERIFY(!FTexts.constFirst().isEmpty());
        QCOMPARE(FTexts.constFirst(), FDB->GetErrorText());
        QVERIFY(!FLoader->StartupMessage());
        // The file that could not be read is not the one a later Save writes over, nor the
        // one to start with next time: it is there, and it is broken.
        QCOMPARE(FDB->FileName(), QString());
        QCOMPARE(AlbumCount(), 0);
        QCOMPARE(FDocs->FileToRemember(), QString());
    }

    // A file missing at start (a drive not there yet) is not saved over, but the next start
    // tries the remembered file again.
    void aFileMissingAtStartIsKeptForTheNextStart_data()
    {
        QTest::addColumn<bool>("fromCommandLine");
        QTest::newRow("command line") << true;
        QTest::newRow("last file") << false;
    }
    void aFileMissingAtStartIsKeptForTheNextStart()
    {
        QFETCH(bool, fromCommandLine);
        const QString missing = Path(QStringLiteral("gone/missing.mus"));
        const QString remembered = fromCommandLine ? FDemo : missing;
        Remember(remembered);
        MakeLoader(fromCommandLine ? missing : QString());
        FLoader->Start();
        FLoader->Idle();
        QCOMPARE(FModal, QStringList{QStringLiteral("TModelessMessageDlg")});
        QCOMPARE(FDB->FileName(), QString());
        QCOMPARE(FDocs->FileToRemember(), remembered);
        QCOMPARE(Remembered(), remembered);
        // Once the user chose New, the missing file is no longer the one to start with.
        FDocs->FileNew();
        QCOMPARE(FDocs->FileToRemember(), QString());
        QCOMPARE(Remembered(), QString());
    }

    void colorNoticeOfferedOnceAfterSplash_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("doNotDisplay");
        QTest::addColumn<bool>("shown");
        QTest::newRow("16 bits") << 16 << QString() << true;
        QTest::newRow("256 colours") << 8 << QString() << false;
        QTest::newRow("asked not to") << 24 << QStringLiteral("1") << false;
    }
    void colorNoticeOfferedOnceAfterSplash()
    {
        QFETCH(int, depth);
        QFETCH(QString, doNotDisplay);
        QFETCH(bool, shown);
        if (!doNotDisplay.isEmpty())
            QVERIFY(TKorvandIni().WriteString(QStringLiteral("ColorNotice"), QStringLiteral("DoNotDisplay"), doNotDisplay));
        FDepth = depth;
        TSplashScreen splash;
        MakeLoader(QString());
        FLoader->SetSplashScreen(&splash);
        splash.SetMainWindow(FWindow.get());
        FLoader->Start();
        FLoader->Idle();
        // Not while the splash is up.
        QVERIFY(FModal.isEmpty());
        QVERIFY(FLoader->ColorNoticePending());
        splash.FormClick();
        QVERIFY(splash.Done());
        FLoader->Idle();
        FLoader->Idle();
        QCOMPARE(FModal.count(QStringLiteral("TColorNotice")), shown ? 1 : 0);
        QVERIFY(!FLoader->ColorNoticePending());
    }

    void splashWaitsWithoutWakingTheLoop()
    {
        TSplashScreen splash;
        MakeLoader(FDemo);
        FLoader->SetSplashScreen(&splash);
        splash.SetMainWindow(FWindow.get());
        FLoader->Start();
        QSignalSpy passes(FLoader, &TStartupLoader::IdleDone);
        // The load runs at the first idle moment; then, while the splash is up, nothing is left
        // to do and the loop sleeps instead of running the idle work again and again.
        QEventLoop loop;
        QTimer::singleShot(400, &loop, &QEventLoop::quit);
        loop.exec();
        QCOMPARE(FDB->FileName(), FDemo);
        QCOMPARE(passes.count(), 1);
        QVERIFY(FLoader->ColorNoticePending());
        // The splash going away wakes the loop once more, for the colour notice.
        splash.FormClick();
        QTimer::singleShot(200, &loop, &QEventLoop::quit);
        loop.exec();
        QVERIFY(!FLoader->ColorNoticePending());
        QCOMPARE(passes.count(), 2);
    }
};

QTEST_MAIN(TStartupLoaderTest)
#include "startuploader_test.moc"
