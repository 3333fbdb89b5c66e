// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "sidefilecommand.h"
#include "sourceindex.h"
#include "sourceindexfile.h"
#include "tapefile.h"
#include "insertdocument.h"
#include "songarrangement.h"
#include "korvanderartist.h"
#include "korvandersong.h"
#include "testdatabase.h"
#include "../import/audiofixtures.h"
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
    // One folder for each data row, so no settings, socket or music file of one run is met by the
    // next.
    std::unique_ptr<QTemporaryDir> FDir;

    // Runs the event loop until it ends or a watchdog ends it with 99.
    static int RunLoop(int watchdogMs)
    {
        // The timer is local and dies with this call, so a loop that ended in time leaves nothing
        // behind that could end the next one. The exit code tells the two endings apart: 0 from
        // File > Exit, 99 from the watchdog.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(watchdogMs);
        return QCoreApplication::exec();
    }

    // Shows the main window and serves its start-up, without the colour notice.
    static void Start(TProgramWindows& windows)
    {
        // Replaced before the window shows, so that the whole start-up sees the fixed value.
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
        // Declared before the windows, so it is there for a message from their construction and is
        // destroyed after them.
        TScriptedResponder responder;
        // The socket lies in the test's own folder, so a copy of the program running on the same
        // desktop is not found, and this instance becomes the listening one.
        TSingleInstance instance(FDir->filePath(QStringLiteral("socket")));
        QVERIFY(!instance.AnotherInstanceRunning());
        QVERIFY(instance.IsListening());

        TProgramWindows windows(QString(), false);
        QVERIFY(!windows.Failed());
        // Ties the socket to the windows, so that the exit can stop the listening that is checked
        // at the end.
        windows.AttachInstance(&instance);
        Start(windows);
        if (insert)
            windows.Form()->ShowCassetteInsert();
        if (player)
            windows.CDPlayer()->show();
        if (help)
            THelpWindow::Instance()->ShowContents();
        QCOMPARE(windows.Insert()->isVisible(), insert);

        // Queued before the loop starts and fired inside it. Triggered directly, the exit would
        // come while no loop was running for it to end.
        QTimer::singleShot(0, Command(windows.Form(), "FileExitItem"), &QAction::trigger);
        QCOMPARE(RunLoop(10000), 0);
        QVERIFY(!windows.Form()->isVisible());
        QVERIFY(!windows.Insert()->isVisible());
        QVERIFY(!windows.CDPlayer()->isVisible());
        QVERIFY(!THelpWindow::Instance()->isVisible());
        // A start after this one must not hand its file to a copy that is on its way out.
        QVERIFY(!instance.IsListening());
        // Nothing was changed, so the exit has no reason to ask about saving.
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
        // One scripted answer for the one question expected; the count of messages below confirms
        // that it was asked once.
        responder.MessageAnswers = {TMsgResult::Cancel};
        QTimer::singleShot(0, Command(windows.Form(), "FileExitItem"), &QAction::trigger);
        // Here 99 is the wanted result: the refused exit left the loop running until the watchdog
        // came. That ends just the loop and not the windows, so a second exit can be tried on
        // them.
        QCOMPARE(RunLoop(500), 99);
        QVERIFY(windows.Form()->isVisible());
        QVERIFY(windows.Insert()->isVisible());
        QCOMPARE(responder.Messages.size(), 1);
        // No, and the program ends.
        responder.MessageAnswers = {TMsgResult::No};
        QTimer::singleShot(0, Command(windows.Form(), "FileExitItem"), &QAction::trigger);
        QCOMPARE(RunLoop(10000), 0);
    }

    // The command line finds each song's sound in the index beside the music file, or else
    // in the tape itself, and keeps what it measured of the index's sounds beside the music
    // file for the next run.
    void theCommandLineFindsTheSoundsAndKeepsTheMeasurements_data()
    {
        QTest::addColumn<bool>("inIndex");
        QTest::newRow("sources in the index") << true;
        QTest::newRow("sources in the tape") << false;
    }
    void theCommandLineFindsTheSoundsAndKeepsTheMeasurements()
    {
        QFETCH(bool, inIndex);
        const QDir dir(FDir->path());
        const QString music = dir.filePath(QStringLiteral("music.mus"));
        const QString tapePath = dir.filePath(QStringLiteral("side.tape"));
        {
            // The block writes the files the command needs and then lets go of the objects, so
            // that what the command finds comes from disk.
            auto db = NewTestDatabase();
            auto artist = TKorvanderArtist::CreateNew(db.get(), QStringLiteral("Band"));
            auto album = TKorvanderAlbum::CreateNew(db.get(), QStringLiteral("Album"), QString(), QString(), 0, 0, 0);
            // The songs are added between the begin and finish calls, with times of 2 and 3
            // seconds on which the wave files and the size check below rest.
            album->BeginAddSong();
            album->AddSong(QStringLiteral("One"), 2, artist.get(), 1);
            album->AddSong(QStringLiteral("Two"), 3, artist.get(), 2);
            album->FinishAddSong();
            db->SetFileName(music);
            QVERIFY(db->SaveDB());
            TSourceIndex index(db.get());
            const auto sourceOf = [&dir](const TKorvanderSong& song) {
                return TAudioSource{dir.filePath(song.GetTitle() + QStringLiteral(".wav"))};
            };
            TOwnerList<TKorvanderSong> songs = album->GetSongs();
            for (TKorvanderSong* song : songs) {
                // Each wave lasts as long as its song: 2 becomes 2000 ms and 3 becomes 3000 ms.
                QVERIFY(TestAudio::WriteWav(sourceOf(*song).Path, 1000 * song->GetTime(), {}, 44100));
                if (inIndex)
                    index.SetSource(song->Handle(), sourceOf(*song));
            }
            QString why;
            // Saved in the first data row only; in the second there is no index file, which the
            // last check relies on.
            if (inIndex)
                QVERIFY2(index.Save(music, &why), qPrintable(why));
            TInsertDocument document;
            document.SongArrangement()->SetDataSource(db.get());
            document.SongArrangement()->AddMusic(album.get());
            // With the index in use the tape gets an empty lookup and carries no sources, so the
            // command has to go to the index. Otherwise the lookup puts them into the tape.
            TTape tape = TapeFile::FromDocument(document, inIndex ? TapeFile::TSourceLookup() : TapeFile::TSourceLookup(sourceOf));
            QVERIFY2(TapeFile::Save(tapePath, tape, &why), qPrintable(why));
            // Both are released while the database still has its records, before NewDatabase()
            // empties it.
            album.reset();
            artist.reset();
            // The library holds one database: the command loads its own.
            db->NewDatabase();
        }
        TSideFileCommand::TRequest request;
        request.Side = 1;
        request.TapeFile = tapePath;
        request.OutputFile = dir.filePath(QStringLiteral("side.wav"));
        request.MusicFile = music;
        const TSideFileCommand::TResult result = TSideFileCommand::Run(request, &TProgramWindows::RecordingSourcesFor);
        QVERIFY2(result.ExitCode == 0, qPrintable(result.Errors));
        // Five seconds of 44,100 frames at four bytes each, as in 16-bit stereo, are 882,000
        // bytes; a file with its header and both songs in full must be larger.
        QVERIFY(QFileInfo(request.OutputFile).size() > 44100 * 4 * 5);
        // Measurements are kept with the sources the index holds; a tape's own are its own.
        QFile kept(SourceIndexFile::PathFor(music));
        QCOMPARE(kept.exists(), inIndex);
        if (inIndex) {
            QVERIFY(kept.open(QIODevice::ReadOnly));
            // The leading line break counts the key only at the start of a line. Two songs in the
            // index give two measurements.
            QCOMPARE(kept.readAll().count("\nLoudness="), 2);
        }
    }
};

QTEST_MAIN(TProgramWindowsTest)
#include "programwindows_test.moc"
