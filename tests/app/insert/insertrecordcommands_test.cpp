// SPDX-License-Identifier: GPL-3.0-or-later
// The insert window's commands for recording a side: where they are (the Insert menu, each
// side's pop-up menu), when they can be used, and what they ask the recording to do.
#include "cassetteinsert.h"

#include "cassettelist.h"
#include "insertwindow.h"
#include "korvanderdb.h"
#include "songarrangement.h"
#include "testdatabase.h"

#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Builds an insert window over a fresh test database for each test and works the recording
// commands through their action names. init makes an album of two 200-second songs. Two of the
// tests put it on side 1 and then shorten the tape, which moves the second song to side 2 and so
// decides which commands are enabled. Triggered commands are judged by the signal the window sends
// and the side number it carries.
class TInsertRecordCommandsTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FConfig;
    std::unique_ptr<TKorvanderDB> FDB;
    std::unique_ptr<TKorvanderArtist> FArtist;
    std::unique_ptr<TKorvanderAlbum> FAlbum;

    // A tape of 1000 seconds gives 500 a side, so both songs fit on side 1 until a test shortens
    // it. The window lives inside the test function and is gone before cleanup takes the database
    // away.
    TInsertWindow Window() const
    {
        TInsertWindow w(std::make_unique<TCassetteInsert>());
        w->SetDataSource(FDB.get());
        w->SongArrangement()->SetTapeLength(1000);
        return w;
    }
    // Actions without an object name are left out, and the menu's order is kept, which the exact
    // comparisons of the pop-up menus rely on.
    static QStringList Names(const QList<QAction*>& actions)
    {
        QStringList names;
        for (const QAction* a : actions)
            if (!a->objectName().isEmpty())
                names.append(a->objectName());
        return names;
    }

private Q_SLOTS:
    void initTestCase() { TKorvanderDB::SetLibraryPath(QString()); }
    void init()
    {
        FConfig = std::make_unique<QTemporaryDir>();
        // Set before the database is made, so that whatever reads the variable from here on finds
        // this test's own folder.
        qputenv("KORVANDER_CONFIG_DIR", FConfig->path().toLocal8Bit());
        FDB = NewTestDatabase();
        FArtist = TKorvanderArtist::CreateNew(FDB.get(), QStringLiteral("Band"));
        FAlbum = TKorvanderAlbum::CreateNew(FDB.get(), QStringLiteral("Album"), QString(), QString(), 0, 0, 0);
        FAlbum->BeginAddSong();
        FAlbum->AddSong(QStringLiteral("One"), 200, FArtist.get(), 1);
        FAlbum->AddSong(QStringLiteral("Two"), 200, FArtist.get(), 2);
        FAlbum->FinishAddSong();
    }
    void cleanup()
    {
        // The album and the artist go before the database they were created in, and the folder
        // goes last.
        FAlbum.reset();
        FArtist.reset();
        FDB->NewDatabase();
        FDB.reset();
        FConfig.reset();
    }

    // The Insert menu holds all three; each side's pop-up menu its own two; the excess list none.
    void commandsAreInTheirMenus()
    {
        const TInsertWindow w = Window();
        // Relies on Insert being the first menu of the bar; another menu put before it would be
        // searched instead.
        QMenu* insert = w->menuBar()->actions().first()->menu();
        QVERIFY(insert);
        const QStringList menu = Names(insert->actions());
        for (const char* name : { "RecordSide1Action", "RecordSide2Action", "SaveSideAudioAction" })
            QVERIFY2(menu.contains(QString::fromLatin1(name)), name);
        QCOMPARE(w.Action("SaveSideAudioAction")->text(), QStringLiteral("Save Side as A&udio File..."));
        // The filter drops the pop-up's other commands, so new ones do not disturb this test
        // unless their names contain "Side". Comparing the whole list also shows that the other
        // side's commands are absent.
        QCOMPARE(Names(w.Side1Flap->PopupMenu()->actions()).filter(QStringLiteral("Side")),
            (QStringList { QStringLiteral("RecordSide1Action"), QStringLiteral("SaveSide1AudioAction") }));
        QCOMPARE(Names(w.Side2Flap->PopupMenu()->actions()).filter(QStringLiteral("Side")),
            (QStringList { QStringLiteral("RecordSide2Action"), QStringLiteral("SaveSide2AudioAction") }));
        QVERIFY(Names(w.ExcessSongs->PopupMenu()->actions()).filter(QStringLiteral("Side")).isEmpty());
    }

    // A side without songs has nothing to record; the commands follow the songs.
    void commandsFollowTheSongs()
    {
        const TInsertWindow w = Window();
        const auto enabled = [&w](const char* name) { return w.Action(name)->isEnabled(); };
        for (const char* name :
            { "RecordSide1Action", "RecordSide2Action", "SaveSideAudioAction", "SaveSide1AudioAction", "SaveSide2AudioAction" })
            QVERIFY2(!enabled(name), name);
        w->AddMusicToSide(FAlbum.get(), 1);
        QVERIFY(enabled("RecordSide1Action") && enabled("SaveSide1AudioAction") && enabled("SaveSideAudioAction"));
        QVERIFY(!enabled("RecordSide2Action") && !enabled("SaveSide2AudioAction"));
        // A tape too short for both songs on side 1 puts the second on side 2.
        w->SongArrangement()->SetTapeLength(600);
        // Each side now has 300 seconds and the two songs need at least 400, so side 2 has
        // something to record.
        QVERIFY(enabled("RecordSide2Action") && enabled("SaveSide2AudioAction"));
        w->ClearClick();
        QVERIFY(!enabled("RecordSide1Action") && !enabled("SaveSideAudioAction"));
    }

    // Each command asks for its side; the menu's Save Side leaves the side to be chosen.
    void commandsAskForTheirSide_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("record");
        QTest::addColumn<int>("side");
        QTest::newRow("record side 1") << QStringLiteral("RecordSide1Action") << true << 1;
        QTest::newRow("record side 2") << QStringLiteral("RecordSide2Action") << true << 2;
        QTest::newRow("save side 1") << QStringLiteral("SaveSide1AudioAction") << false << 1;
        QTest::newRow("save side 2") << QStringLiteral("SaveSide2AudioAction") << false << 2;
        // Side 0 means that no side has been chosen yet.
        QTest::newRow("save a side") << QStringLiteral("SaveSideAudioAction") << false << 0;
    }
    void commandsAskForTheirSide()
    {
        QFETCH(QString, action);
        QFETCH(bool, record);
        QFETCH(int, side);
        const TInsertWindow w = Window();
        w->AddMusicToSide(FAlbum.get(), 1);
        // Puts a song on each side, because a disabled action ignores trigger() and the side 2
        // rows would then see no signal.
        w->SongArrangement()->SetTapeLength(600);
        // Both signals are watched in each row, so that a command sending the wrong one, or both,
        // is caught.
        QSignalSpy recording(w.get(), &TCassetteInsert::RecordSideRequested);
        QSignalSpy saving(w.get(), &TCassetteInsert::SaveSideAudioRequested);
        w.Action(action.toLatin1().constData())->trigger();
        QSignalSpy& asked = record ? recording : saving;
        // Checked before the argument is read, since first() needs a non-empty list.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().first().toInt(), side);
        QCOMPARE((record ? saving : recording).size(), 0);
    }
};

QTEST_MAIN(TInsertRecordCommandsTest)
#include "insertrecordcommands_test.moc"
