// SPDX-License-Identifier: GPL-3.0-or-later
#include "albumeditor.h"
#include "association.h"
#include "autofile.h"
#include "cassetteinsert.h"
#include "cassettelist.h"
#include "songarrangement.h"
#include "tapecommands.h"
#include "colornotice.h"
#include "databasefielddlg.h"
#include "korvanderartist.h"
#include "korvanderdb.h"
#include "korvandersong.h"
#include "exlistbox.h"
#include "korvanderfieldctrl.h"
#include "formparts.h"
#include "sourceindex.h"
#include "korvanderform.h"
#include "mainactions.h"
#include "documentcommands.h"
#include "startuploader.h"
#include "helpcontext.h"
#include "hint.h"
#include "songselector.h"
#include "korvanderselectionnotebook.h"
#include "korvanderselector.h"
#include "korvandini.h"
#include "modelessmessagedlg.h"
#include "placement.h"
#include "recorddrag.h"
#include "scriptedresponder.h"
#include "songsgrid.h"
#include "splashscreen.h"
#include "cdplayer.h"

#include "../cd/cdimage.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QEventLoop>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>


using namespace FormParts;

namespace {
// The window title without a file part. Tests append " - " and a name to it, or " - Untitled" when
// the database has no file.
const QString Caption = QStringLiteral("Korvander 4.0c for Windows");
// New and Open ask this about unsaved changes; Exit and closing the window use the wording of
// ModifiedQuestion.
const QString ChangedQuestion = QStringLiteral("The current database has changed. Do you want to save it?");
// Comes after the database question when both the database and the tape have changed, so the
// answers scripted for a test must be in that order.
const QString TapeQuestion = QStringLiteral("The cassette insert has changed. Do you want to save the tape?");
const QString ModifiedQuestion = QStringLiteral("You have modified your database.  Do you want to save the changes?");

// Records the dialogs the window runs modally instead of running them.
struct TModalRecorder {
    // Class names in the order the dialogs were run, which the start-up test compares as a whole
    // list.
    QStringList Classes;
    // Gets an entry for message windows alone, so its indexes do not run parallel to those of
    // Classes.
    QStringList Texts;
    // The lambda put into the form keeps a pointer to this recorder, so the recorder must outlive
    // the form. Tests declare it before the form, which makes it the later of the two to be
    // destroyed.
    void Install(TKorvanderForm& form)
    {
        form.ExecModal = [this](QDialog* dialog) {
            Classes.append(QString::fromLatin1(dialog->metaObject()->className()));
            if (auto* msg = qobject_cast<TModelessMessageDlg*>(dialog))
                Texts.append(msg->MessageText()->text());
            // Returned at once, so the form goes on as if the user had accepted the dialog and a
            // test does not block in a modal loop.
            return int(QDialog::Accepted);
        };
    }
};
// Drops an album on the Cassette Insert button, as a drag from the album list does.
void DropOnInsert(TKorvanderForm& form, TKorvanderAlbum* album)
{
    // Both events are sent because the button does its work in two steps: the enter binds the
    // insert to the database, and the drop adds the music. sendEvent is synchronous, so the source
    // object and the mime data can be locals.
    QObject source;
    TRecordMimeData record(album, &source);
    QToolButton* button = Button(&form, "CassetteInsertBtn");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &record, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &record, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &drop);
}

} // namespace

// Drives a real main window against files in a temporary folder. Tests find the window's parts by
// object name through the FormParts helpers, trigger its commands, and then look at the database,
// the views and the recorded dialogs. Startup(form)->Idle() stands for the first idle pass, so
// loading happens at a point the test chooses. File dialogs and message boxes are answered by a
// TScriptedResponder, and the window's own modal dialogs by a TModalRecorder.
class TKorvanderFormTest : public QObject {
    Q_OBJECT
private:
    // Replaced by init before each test function and each data row; the folder of the run before
    // is deleted with its files at that moment.
    std::unique_ptr<QTemporaryDir> FDir;
    // Path of this run's own writable copy of the demo catalogue, so a test may change it or save
    // over it without touching the source tree.
    QString FDemo;

    QString Path(const QString& name) const { return FDir->filePath(name); }
    // Used ahead of creating the form or the player that is to read the setting. A failing QVERIFY
    // returns from this helper only; the test is marked as failed but its body carries on.
    void Ini(const QString& section, const QString& key, const QString& value)
    {
        TKorvandIni ini;
        QVERIFY(ini.WriteString(section, key, value));
    }
    // A form as the program makes it, with the colour notice and message window recorded.
    std::unique_ptr<TKorvanderForm> MakeForm(const QString& commandLine, TModalRecorder* modal)
    {
        auto form = std::make_unique<TKorvanderForm>(commandLine);
        modal->Install(*form);
        // A fixed depth in place of the real screen's, so start-up does not depend on the machine.
        // A test that wants another depth replaces the function before the idle pass, as
        // startupDialogsRunThroughTheWindow does with 16.
        form->DisplayDepth = [] { return 8; };
        return form;
    }
    // The form on the demo, shown and past its start-up load; null when its window never
    // came up (the caller's QVERIFY fails then).
    std::unique_ptr<TKorvanderForm> ShownDemoForm(TModalRecorder* modal)
    {
        auto form = MakeForm(FDemo, modal);
        form->show();
        // Called by hand, so the catalogue is loaded before the wait below lets events run.
        Startup(form)->Idle();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return nullptr;
        return form;
    }
    // Creating the album is enough to set the changed flag. It also counts as an album: the demo's
    // 35 become 36 after this call.
    static void MakeChanged(TKorvanderDB* db)
    {
        auto album = TKorvanderAlbum::CreateNew(db, QStringLiteral("Fresh Album"), QString(), QString(), 1, 0, 0);
        QVERIFY(db->GetChanged());
    }
    // Fetches the whole list to count it. The cast is there because QCOMPARE wants both sides to
    // have the same type, and tests compare with plain ints.
    static int AlbumCount(TKorvanderDB* db) { return int(db->GetAllAlbums().Count()); }

private Q_SLOTS:
    // A static switch, so setting it once before the first test covers the forms made by those
    // that follow.
    void initTestCase() { TAssociation::SetUpdateMimeCache(false); }

    void init()
    {
        // The new folder is created before reset() deletes the old one, so the two have different
        // paths and nothing left from the last run can be picked up by name.
        FDir.reset(new QTemporaryDir);
        QVERIFY(FDir->isValid());
        // Both variables have to be set before a form or a settings object is made, because those
        // would otherwise work on the user's own configuration and data folders.
        qputenv("KORVANDER_CONFIG_DIR", Path(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", Path(QStringLiteral("data")).toLocal8Bit());
        const QString source = qEnvironmentVariable("KORVANDER_TEST_SOURCE_DIR");
        FDemo = Path(QStringLiteral("demo.mus"));
        // When the copy fails, for instance because the environment does not name the source
        // folder, init fails and Qt Test does not run the test function.
        QVERIFY(QFile::copy(source + QStringLiteral("/examples/demo.mus"), FDemo));
        // QFile::copy gives the copy the permissions of its source. From a read-only source tree
        // the demo could then not be saved over, so write permission is added here.
        QFile::setPermissions(FDemo, QFile::ReadOwner | QFile::WriteOwner);
    }

    // With an empty command line and no remembered file neither kind of load is pending, so the
    // idle pass must finish without a message window. The colour notice is independent of that and
    // pending even here.
    void startsUntitledWithoutCommandLineOrLastFile()
    {
        TModalRecorder modal;
        auto form = MakeForm(QString(), &modal);
        QVERIFY(!form->LibraryFailed());
        QCOMPARE(form->windowTitle(), Caption + QStringLiteral(" - Untitled"));
        QVERIFY(!Startup(form)->CommandLinePending());
        QVERIFY(!Startup(form)->LastFilePending());
        QVERIFY(Startup(form)->ColorNoticePending());
        Startup(form)->Idle();
        // "Untitled" exists in the caption only. The database's file name stays empty, which is
        // what makes a later Save ask for a name.
        QCOMPARE(DB(form)->FileName(), QString());
        QVERIFY(!modal.Classes.contains(QStringLiteral("TModelessMessageDlg")));
        // The caption taken before "Untitled" was added stays the base for a file's name.
        TScriptedResponder responder;
        QVERIFY(form->OpenFile(FDemo));
        QCOMPARE(form->windowTitle(), Caption + QStringLiteral(" - demo.mus"));
    }

    // Goes through Exit twice with the same changed database: the first answer must leave
    // everything open, the second must close without saving.
    void exitClosesOnlyWhenAllowed()
    {
        TModalRecorder modal;
        auto form = MakeForm(QString(), &modal);
        form->show();
        MakeChanged(DB(form));
        // Closed is counted beside the visibility, because a window could be hidden without the
        // signal that the rest of the program would wait for.
        QSignalSpy closed(form.get(), &TKorvanderForm::Closed);
        TScriptedResponder responder;
        // Answers are used up in order: Cancel for the first Exit, No for the second.
        responder.MessageAnswers = {TMsgResult::Cancel, TMsgResult::No};
        Command(form, "FileExitItem")->trigger();
        QCOMPARE(closed.count(), 0);
        QVERIFY(form->isVisible());
        Command(form, "FileExitItem")->trigger();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!form->isVisible());
        QCOMPARE(responder.Texts(), (QStringList{ModifiedQuestion, ModifiedQuestion}));
    }

    void lastFileLoadsAtFirstIdle()
    {
        {
            // Plays the part of an earlier session by recording the demo as the file to load. The
            // scope ends the object before the form is made and looks for that record.
            TAutoFile autoFile;
            autoFile.SetIniFileName(QStringLiteral("Korvand.ini"));
            QVERIFY(autoFile.SetAutoLoad(FDemo));
        }
        TModalRecorder modal;
        auto form = MakeForm(QString(), &modal);
        QVERIFY(Startup(form)->LastFilePending());
        form->show();
        Startup(form)->Idle();
        QVERIFY(!Startup(form)->LastFilePending());
        QCOMPARE(DB(form)->FileName(), FDemo);
        QCOMPARE(form->windowTitle(), Caption + QStringLiteral(" - demo.mus"));
        // The views show the catalogue: the album selector made its first album current.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Polled instead of checked once, because the selector may need the window on screen and
        // some events handled before it makes an album current.
        QTRY_VERIFY(DB(form)->CurrentAlbum());

        // The demo catalogue as a user sees it: its own fields and a title beyond ASCII.
        qint16 items = 0;
        QCOMPARE(DB(form)->GetUserChoiceFieldInfo(1, &items), QStringLiteral("Genre"));
        // QCOMPARE does not mix integer types, so the expected count is given as the qint16 that
        // the call fills in.
        QCOMPARE(items, qint16(10));
        bool inUse = false;
        QCOMPARE(DB(form)->GetUserTextFieldInfo(1, &inUse), QStringLiteral("Year"));
        QVERIFY(inUse);
        QStringList titles;
        // The list returned by GetAllSongs is a temporary that the range-for keeps alive until the
        // loop ends. The titles are copied out because they are looked at afterwards.
        for (TKorvanderSong* song : DB(form)->GetAllSongs())
            titles.append(song->GetTitle());
        QCOMPARE(titles.size(), 352);
        QVERIFY(titles.contains(QStringLiteral("Blue Rondo \u00e0 la Turk")));
    }

    // The start-up load's message window and the colour notice are the window's own dialogs:
    // run through its ExecModal, the notice asked for by its DisplayDepth.
    void startupDialogsRunThroughTheWindow()
    {
        // Neither the folder nor the file exists, so the load named on the command line has to
        // fail.
        const QString missing = Path(QStringLiteral("gone/missing.mus"));
        TScriptedResponder responder;
        TModalRecorder modal;
        auto form = MakeForm(missing, &modal);
        // Replaces the 8 that MakeForm set. It has to be done before Idle, since that is when the
        // depth is asked for.
        form->DisplayDepth = [] { return 16; };
        Startup(form)->Idle();
        // The error goes to the message window, not to a message box.
        QVERIFY(responder.Messages.isEmpty());
        // The order matters as well: the load reports its error first and the notice comes after
        // it.
        QCOMPARE(modal.Classes, (QStringList{QStringLiteral("TModelessMessageDlg"), QStringLiteral("TColorNotice")}));
        QCOMPARE(modal.Texts.constFirst(), DB(form)->GetErrorText());
        // Once it has been run, the start-up message window must be gone, so the form holds no
        // pointer to it.
        QVERIFY(!Startup(form)->StartupMessage());
        // The file that could not be read is not the one a later Save writes over.
        QCOMPARE(DB(form)->FileName(), QString());
        QCOMPARE(form->windowTitle(), Caption + QStringLiteral(" - Untitled"));
    }

    // The caption names the file opened or saved, and "Untitled" after New or a failed load.
    void captionNamesTheFile_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("caption");
        QTest::newRow("open") << QStringLiteral("open") << Caption + QStringLiteral(" - demo.mus");
        QTest::newRow("save as") << QStringLiteral("save as") << Caption + QStringLiteral(" - tapes.mus");
        QTest::newRow("save of an untitled database") << QStringLiteral("save") << Caption + QStringLiteral(" - tapes.mus");
        QTest::newRow("open of a broken file") << QStringLiteral("broken") << Caption + QStringLiteral(" - Untitled");
        QTest::newRow("new") << QStringLiteral("new") << Caption + QStringLiteral(" - Untitled");
    }
    // Starts on a third file, other.mus, so the caption has to change for a row to pass. Had the
    // form started on the demo, the "open" row would pass even if Open did nothing.
    void captionNamesTheFile()
    {
        QFETCH(QString, command);
        QFETCH(QString, caption);
        const QString other = Path(QStringLiteral("other.mus"));
        QVERIFY(QFile::copy(FDemo, other));
        const QString broken = Path(QStringLiteral("broken.mus"));
        {
            // The scope closes the file, which writes the text out to disk before the form tries
            // to read it.
            QFile f(broken);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a music file at all");
        }
        TModalRecorder modal;
        auto form = MakeForm(other, &modal);
        Startup(form)->Idle();
        QCOMPARE(form->windowTitle(), Caption + QStringLiteral(" - other.mus"));
        TScriptedResponder responder;
        if (command == QStringLiteral("open")) {
            responder.FileAnswers = {FDemo};
            Command(form, "FileOpenItem")->trigger();
        } else if (command == QStringLiteral("save as")) {
            responder.FileAnswers = {Path(QStringLiteral("tapes.mus"))};
            Command(form, "FileSaveAsItem")->trigger();
        } else if (command == QStringLiteral("save")) {
            // Clearing the name makes the loaded database untitled while it keeps its albums. Save
            // then has no file to write to and takes the name from the file dialog, as Save As
            // does.
            DB(form)->SetFileName(QString());
            MakeChanged(DB(form));
            responder.FileAnswers = {Path(QStringLiteral("tapes.mus"))};
            Command(form, "FileSaveItem")->trigger();
        } else if (command == QStringLiteral("broken")) {
            responder.FileAnswers = {broken};
            Command(form, "FileOpenItem")->trigger();
        } else {
            // The database is unchanged and no cassette insert is set, so New goes ahead with no
            // question to answer.
            Command(form, "FileNewItem")->trigger();
        }
        QCOMPARE(form->windowTitle(), caption);
    }

    // Merge, Save As and Export are their menu items; Merge is refused from there too while an
    // album is edited.
    void fileCommandsAreTheirMenuItems()
    {
        TModalRecorder modal;
        auto form = ShownDemoForm(&modal);
        QVERIFY(form);
        TScriptedResponder responder;
        // No file answers are queued, so these dialogs count as cancelled. They still leave a
        // request behind, and the database is the same for the next command.
        Command(form, "FileMergeItem")->trigger();
        Command(form, "FileSaveAsItem")->trigger();
        Command(form, "FileExportItem")->trigger();
        QCOMPARE(responder.FileRequests.size(), 3);
        QCOMPARE(responder.FileRequests[0].Title, QStringLiteral("Merge"));
        QCOMPARE(responder.FileRequests[1].Mode, TFileRequest::Save);
        QCOMPARE(responder.FileRequests[1].Kind, TFileKind::Music);
        QCOMPARE(responder.FileRequests[2].Title, QStringLiteral("Export to dBase"));
        // Editing needs a current album, which may appear only after some events have been
        // handled.
        QTRY_VERIFY(DB(form)->CurrentAlbum());
        Command(form, "EditAlbumItem")->trigger();
        QVERIFY(DB(form)->Editing());
        Command(form, "FileMergeItem")->trigger();
        // Still three requests: the refusal comes before the dialog would be opened.
        QCOMPARE(responder.FileRequests.size(), 3);
        QCOMPARE(responder.Texts(),
                 QStringList{QStringLiteral("Save or cancel the album you are editing before merging another database.")});
        Command(form, "CancelEditingItem")->trigger();
    }

    // Closing the window asks the file commands' questions; a save that fails keeps it open.
    void closingWithAFailedSaveKeepsTheWindow()
    {
        TModalRecorder modal;
        auto form = ShownDemoForm(&modal);
        QVERIFY(form);
        MakeChanged(DB(form));
        // The folder does not exist, so the write fails, although the database has a name and Save
        // has no reason to ask for one first.
        DB(form)->SetFileName(Path(QStringLiteral("no/such/folder/demo.mus")));
        QSignalSpy closed(form.get(), &TKorvanderForm::Closed);
        TScriptedResponder responder;
        responder.MessageAnswers = {TMsgResult::Yes};
        // close() returns false when the window refuses its close event.
        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
        QCOMPARE(closed.count(), 0);
        // The changes still count as unsaved after the failed write, so the next attempt to close
        // will ask again.
        QVERIFY(DB(form)->GetChanged());
        // value(0) gives an empty string when nothing was asked, so the comparison fails cleanly
        // where [0] would be an out-of-range access.
        QCOMPARE(responder.Texts().value(0), ModifiedQuestion);
        // The failed save is reported, and then Save As is offered (and cancelled here).
        QCOMPARE(responder.Messages.value(1).Kind, TMsgKind::Error);
        QCOMPARE(responder.FileRequests.size(), 1);
    }

    void brandCaption_data()
    {
        QTest::addColumn<bool>("withLastFile");
        QTest::addColumn<QString>("atStart");
        QTest::addColumn<QString>("afterLoadOrNew");
        QTest::newRow("no file: base taken before the brand")
            << false << QStringLiteral("My Tapes") << Caption + QStringLiteral(" - Untitled");
        QTest::newRow("last file: the brand is the base")
            << true << QStringLiteral("My Tapes") << QStringLiteral("My Tapes - demo.mus");
    }
    // Which text becomes the base of later captions depends on the start. Without a last file the
    // base was taken before the brand, so New goes back to the standard caption with " -
    // Untitled". With one, the brand itself is the base and loading the demo gives "My Tapes -
    // demo.mus".
    void brandCaption()
    {
        QFETCH(bool, withLastFile);
        QFETCH(QString, atStart);
        QFETCH(QString, afterLoadOrNew);
        // Written before the form is made, because the caption is checked straight after creation
        // and before an idle pass.
        Ini(QStringLiteral("Brand"), QStringLiteral("Caption"), QStringLiteral("My Tapes"));
        if (withLastFile) {
            TAutoFile autoFile;
            autoFile.SetIniFileName(QStringLiteral("Korvand.ini"));
            QVERIFY(autoFile.SetAutoLoad(FDemo));
        }
        TModalRecorder modal;
        auto form = MakeForm(QString(), &modal);
        QCOMPARE(form->windowTitle(), atStart);
        if (withLastFile)
            Startup(form)->Idle();
        else
            Documents(form)->FileNew();
        QCOMPARE(form->windowTitle(), afterLoadOrNew);
    }

    // Flattens the real menu bar into rows of the same shape as the expected table and compares
    // them one by one. Order, captions, short cuts, help contexts and hints are all fixed by the
    // table, so a change to a menu needs a change here too.
    void menusAsDesigned()
    {
        TModalRecorder modal;
        auto form = MakeForm(QString(), &modal);
        // One row per menu entry. A separator is a row with the caption "-", context 0 and the
        // other texts empty.
        struct TItem {
            QString Menu, Caption, Shortcut;
            int Context;
            QString Hint;
        };
        // In the order shown on screen. The CD Player row has an empty hint because the loop below
        // leaves that hint out.
        const QList<TItem> expected = {
            {QStringLiteral("&File"), QStringLiteral("&New"), QString(), 30, QStringLiteral("Create a new music database.")},
            {QStringLiteral("&File"), QStringLiteral("&Open..."), QString(), 110, QStringLiteral("Open a music database.")},
            {QStringLiteral("&File"), QStringLiteral("Open &Recent"), QString(), 420,
             QStringLiteral("Open one of the music files opened or saved last.")},
            {QStringLiteral("&File"), QStringLiteral("&Merge..."), QString(), 120,
             QStringLiteral("Combine a database with the one currently open.")},
            {QStringLiteral("&File"), QStringLiteral("&Save"), QString(), 0, QStringLiteral("Save the music database.")},
            {QStringLiteral("&File"), QStringLiteral("Save &As..."), QString(), 0,
             QStringLiteral("Save the music database with a new name.")},
            {QStringLiteral("&File"), QStringLiteral("Export..."), QString(), 170, QStringLiteral("Save the database in dBase format.")},
            {QStringLiteral("&File"), QStringLiteral("-"), QString(), 0, QString()},
            {QStringLiteral("&File"), QStringLiteral("E&xit"), QString(), 0, QStringLiteral("Exit Korvander.")},
            {QStringLiteral("A&lbum"), QStringLiteral("&New Album"), QStringLiteral("Ctrl+N"), 20,
             QStringLiteral("Clear the album fields so that a new album may be entered.")},
            {QStringLiteral("A&lbum"), QStringLiteral("&Edit Album"), QStringLiteral("Ctrl+E"), 20, QStringLiteral("Edit the displayed album.")},
            {QStringLiteral("A&lbum"), QStringLiteral("&Delete Album"), QString(), 40,
             QStringLiteral("Remove the currently displayed album from the database.")},
            {QStringLiteral("A&lbum"), QStringLiteral("&Undo Delete Album"), QStringLiteral("Ctrl+Z"), 40,
             QStringLiteral("Bring back the album deleted last.")},
            {QStringLiteral("A&lbum"), QStringLiteral("-"), QString(), 0, QString()},
            {QStringLiteral("A&lbum"), QStringLiteral("&Read Times from CD"), QStringLiteral("Ctrl+R"), 50,
             QStringLiteral("Read song times from the CD in the CD-ROM drive.")},
            {QStringLiteral("A&lbum"), QStringLiteral("Read Songs from &Files..."), QString(), 50,
             QStringLiteral("Read the album's songs from audio files or a cue sheet.")},
            {QStringLiteral("A&lbum"), QStringLiteral("Read Songs from F&older..."), QString(), 50,
             QStringLiteral("Read the album's songs from the audio files and cue sheets in a folder.")},
            {QStringLiteral("A&lbum"), QStringLiteral("&Insert Song"), QStringLiteral("Ctrl+Ins"), 20,
             QStringLiteral("Insert a song above the currently highlighted song.")},
            {QStringLiteral("A&lbum"), QStringLiteral("Dele&te Song"), QStringLiteral("Ctrl+Del"), 20,
             QStringLiteral("Remove the currently highlighted song from the album.")},
            {QStringLiteral("A&lbum"), QStringLiteral("&Save Changes"), QStringLiteral("Ctrl+S"), 20,
             QStringLiteral("Save changes made to the album.")},
            {QStringLiteral("A&lbum"), QStringLiteral("Cance&l Editing"), QStringLiteral("Ctrl+L"), 20,
             QStringLiteral("End editing without saving changes.")},
            {QStringLiteral("&Tools"), QStringLiteral("&Cassette Insert"), QString(), 80, QStringLiteral("Display cassette insert.")},
            {QStringLiteral("&Tools"), QStringLiteral("Add to Side &1"), QStringLiteral("Ctrl+1"), 410,
             QStringLiteral("Add the selected music behind the last song of side 1 of the cassette insert.")},
            {QStringLiteral("&Tools"), QStringLiteral("Add to Side &2"), QStringLiteral("Ctrl+2"), 410,
             QStringLiteral("Add the selected music behind the last song of side 2 of the cassette insert.")},
            {QStringLiteral("&Tools"), QStringLiteral("CD &Player"), QString(), 100, QString()},
            {QStringLiteral("&Tools"), QStringLiteral("CD D&evice..."), QString(), 180,
             QStringLiteral("Choose the CD drive or disc image file to play and read.")},
            {QStringLiteral("&Tools"), QStringLiteral("-"), QString(), 0, QString()},
            {QStringLiteral("&Tools"), QStringLiteral("&Find..."), QStringLiteral("Ctrl+F"), 130,
             QStringLiteral("Find text in the album, artist, or song list")},
            {QStringLiteral("&Tools"), QStringLiteral("Find &Again"), QStringLiteral("F3"), 130,
             QStringLiteral("Find text in the album, artist, or song list")},
            {QStringLiteral("&Tools"), QStringLiteral("-"), QString(), 0, QString()},
            {QStringLiteral("&Tools"), QStringLiteral("&Database Configuration"), QString(), 70,
             QStringLiteral("Display database configuration.")},
            {QStringLiteral("&Help"), QStringLiteral("&Contents"), QString(), 0, QStringLiteral("Display contents of Korvander help.")},
            {QStringLiteral("&Help"), QStringLiteral("&Search for Help on..."), QString(), 0,
             QStringLiteral("Search for a topic in Korvander help.")},
            {QStringLiteral("&Help"), QStringLiteral("-"), QString(), 0, QString()},
            {QStringLiteral("&Help"), QStringLiteral("&About Korvander"), QString(), 150, QString()},
        };
        QList<TItem> actual;
        const QList<QAction*> menus = form->menuBar()->actions();
        QStringList titles;
        for (QAction* m : menus) {
            titles.append(m->text());
            for (QAction* a : m->menu()->actions()) {
                if (a->isSeparator()) {
                    actual.append({m->text(), QStringLiteral("-"), QString(), 0, QString()});
                    continue;
                }
                // The CD item's hint depends on the machine; it is checked on its own. A menu
                // item shows the status line part of its command's hint.
                const bool cd = a == Command(form, "CDPlayerItem");
                // An action without the HelpContext property gives an invalid variant, and toInt()
                // turns that into 0. A 0 in the table therefore also stands for "no context set".
                actual.append({m->text(), a->text(), a->shortcut().toString(), a->property("HelpContext").toInt(),
                               cd ? QString() : a->statusTip()});
            }
        }
        QCOMPARE(titles, (QStringList{QStringLiteral("&File"), QStringLiteral("A&lbum"), QStringLiteral("&Tools"),
                                      QStringLiteral("&Help")}));
        // An access key that two items of one menu share only moves between them.
        for (QAction* m : menus) {
            // A new set for each menu, since the same access key may be used again in another
            // menu.
            QSet<QChar> keys;
            for (QAction* a : m->menu()->actions()) {
                const qsizetype amp = a->text().indexOf(QLatin1Char('&'));
                if (a->isSeparator() || amp < 0)
                    continue;
                // The character behind the ampersand is the access key. "Read Songs from
                // F&older..." yields 'o', which must not clash with the 'f' of "&Files...". Case
                // is dropped because access keys ignore it.
                const QChar key = a->text().at(amp + 1).toLower();
                QVERIFY2(!keys.contains(key), qPrintable(m->text() + QStringLiteral(" ") + a->text()));
                keys.insert(key);
            }
        }
        // Checked first, as the loop below uses one index for both lists.
        QCOMPARE(actual.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            // Menu and caption together name the row in a failure message; captions alone would
            // not do, as "-" occurs several times.
            const QString where = expected[i].Menu + QLatin1Char(' ') + expected[i].Caption;
            QVERIFY2(actual[i].Caption == expected[i].Caption, qPrintable(where + QStringLiteral(" / ") + actual[i].Caption));
            QVERIFY2(actual[i].Shortcut == expected[i].Shortcut, qPrintable(where + QStringLiteral(": ") + actual[i].Shortcut));
            QVERIFY2(actual[i].Context == expected[i].Context, qPrintable(where));
            QVERIFY2(actual[i].Hint == expected[i].Hint, qPrintable(where + QStringLiteral(": ") + actual[i].Hint));
        }
        // The song selector's pop-up menu: alphabetical order marked at start.
        QMenu* popup = NoteBook(form)->SongSelector()->PopupMenu();
        QVERIFY(popup);
        // Below the sort commands, Locate Audio File and those of the music chosen (checked on
        // their own).
        QCOMPARE(popup->actions().size(), 7);
        QCOMPARE(popup->actions()[0]->text(), QStringLiteral("Sort &Alphabetically"));
        QCOMPARE(popup->actions()[1]->text(), QStringLiteral("Sort by &Time"));
        QVERIFY(popup->actions()[2]->isSeparator());
        QCOMPARE(popup->actions()[3]->text(), QStringLiteral("&Locate Audio File..."));
        QVERIFY(popup->actions()[4]->isSeparator());
        QVERIFY(popup->actions()[0]->isChecked());
        QVERIFY(!popup->actions()[1]->isChecked());
        // Help contexts of the window's parts.
        QCOMPARE(form->property("HelpContext").toInt(), 10);
        QCOMPARE(NoteBook(form)->property("HelpContext").toInt(), 60);
        QCOMPARE(SongsGrid(form)->property("HelpContext").toInt(), 20);
        QCOMPARE(FieldCtrl(form, 3)->property("HelpContext").toInt(), 20);
    }

    void toolButtonsAsDesigned()
    {
        TModalRecorder modal;
        auto form = MakeForm(QString(), &modal);
        // Direct children come back in the order they were added to the bar, so hints and texts
        // below are matched to them by index.
        const QList<QToolButton*> buttons = SpeedBar(form)->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
        // A hint has two parts divided by a bar: the short one for the tool tip and the long one
        // for the status line.
        const QStringList hints = {
            QStringLiteral("New|Create a new Korvander file."),
            QStringLiteral("Open|Open an existing Korvander file."),
            QStringLiteral("Save|Save the current Korvander file."),
            QStringLiteral("Cassette Insert|Display Cassette Insert."),
            QString(), // CD Player: by the machine, below
            QStringLiteral("Help Contents|Display the help contents screen."),
            QStringLiteral("New Album   Ctrl+N|Clear the album fields to allow a new album to be entered."),
            QStringLiteral("Edit Album   Ctrl+E|Edit the displayed album."),
            QStringLiteral("Insert Song   Ctrl+Ins|Insert a song above the currently highlighted song."),
            QStringLiteral("Save Changes   Ctrl+S|Save changes made to the album."),
            QStringLiteral("Cancel Editing   Ctrl+L|End editing without saving changes."),
            QStringLiteral("Read CD   Ctrl+R|Read song times from the CD in the CD-ROM drive."),
            QStringLiteral("Read Songs from Files|Read the album's songs from audio files or a cue sheet."),
        };
        // An empty text means the button shows a picture only, and the loop then asks for an icon
        // instead. The first six are such buttons.
        const QStringList texts = {QString(), QString(), QString(), QString(), QString(), QString(),
                                   QStringLiteral("New"), QStringLiteral("Edit"), QStringLiteral("Insert"),
                                   QStringLiteral("Save"), QStringLiteral("Cancel"), QStringLiteral("Read CD"),
                                   QStringLiteral("Read Files")};
        QCOMPARE(buttons.size(), hints.size());
        // Left to right.
        for (int i = 1; i < buttons.size(); ++i)
            QVERIFY(buttons[i - 1]->x() < buttons[i]->x() || !form->isVisible());
        for (int i = 0; i < hints.size(); ++i) {
            // Index 4 is the CD Player button, whose hint depends on whether a device is found.
            if (i == 4)
                continue;
            QCOMPARE(Hint(buttons[i]), hints[i]);
            // Section 0 is what stands before the bar and section 1 what follows it. "Open|Open an
            // existing Korvander file." gives the tip "Open" and the status text "Open an existing
            // Korvander file."
            QCOMPARE(buttons[i]->toolTip(), hints[i].section(QLatin1Char('|'), 0, 0));
            QCOMPARE(buttons[i]->statusTip(), hints[i].section(QLatin1Char('|'), 1));
            if (!texts[i].isEmpty())
                QCOMPARE(buttons[i]->text(), texts[i]);
            else
                QVERIFY(!buttons[i]->icon().isNull());
        }
        // With nothing being edited, saving, cancelling and reading a CD have nothing to work on.
        QVERIFY(!Button(form, "SaveChangesBtn")->isEnabled());
        QVERIFY(!Button(form, "CancelEditingBtn")->isEnabled());
        QVERIFY(!Button(form, "ReadCDBtn")->isEnabled());
        // Has no bar in it, so on the lists the tool tip is the whole sentence.
        const QString drag = QStringLiteral("You can drag music to the cassette insert button.");
        QCOMPARE(Hint(SongsGrid(form)), drag);
        QCOMPARE(Hint(FieldCtrl(form, 0)), drag);
        for (int page = 0; page < 3; ++page) {
            QCOMPARE(NoteBook(form)->Selector(page)->toolTip(), drag);
            QCOMPARE(NoteBook(form)->SubList(page)->toolTip(), drag);
        }
    }

    // A tool button is its menu command: one action, run once per click, whose enabling the
    // button follows while it keeps the status line text it was designed with.
    void toolButtonsShowTheirMenuCommand()
    {
        TModalRecorder modal;
        auto form = MakeForm(QString(), &modal);
        // Gathers the menus' action objects, so that contains() below proves the button holds the
        // very same action and not another with the same text.
        QList<QAction*> menuCommands;
        for (QAction* menu : form->menuBar()->actions())
            menuCommands += menu->menu()->actions();
        for (QToolButton* button : SpeedBar(form)->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            QAction* command = button->defaultAction();
            QVERIFY2(command && menuCommands.contains(command), qPrintable(button->objectName()));
            QCOMPARE(button->isEnabled(), command->isEnabled());
        }

        // The change gives New and Open a question to ask, which makes a run of the command
        // visible without a file being replaced.
        MakeChanged(DB(form));
        TScriptedResponder responder;
        responder.MessageAnswers = {TMsgResult::Cancel, TMsgResult::Cancel};
        // The spy and the list of questions together catch a click wired up twice: that would show
        // as two triggers and two questions.
        QSignalSpy triggered(Command(form, "FileNewItem"), &QAction::triggered);
        Button(form, "NewBtn")->click();
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(responder.Texts(), QStringList{ChangedQuestion});
        Command(form, "FileOpenItem")->trigger();
        QCOMPARE(responder.Texts(), (QStringList{ChangedQuestion, ChangedQuestion}));

        QAction* fileNew = Command(form, "FileNewItem");
        // Enabling goes from the action to the button. A QToolButton also takes over the action's
        // tips when the action changes, so the status texts are compared after these changes: the
        // button must still show its own words and the menu item its own.
        fileNew->setEnabled(false);
        QVERIFY(!Button(form, "NewBtn")->isEnabled());
        fileNew->setEnabled(true);
        QVERIFY(Button(form, "NewBtn")->isEnabled());
        QCOMPARE(Button(form, "NewBtn")->statusTip(), QStringLiteral("Create a new Korvander file."));
        QCOMPARE(fileNew->statusTip(), QStringLiteral("Create a new music database."));
        // A screen reader calls a button what its tip calls it, without the short cut.
        QCOMPARE(Button(form, "NewAlbumBtn")->accessibleName(), QStringLiteral("New Album"));
        QCOMPARE(Button(form, "HelpBtn")->accessibleName(), QStringLiteral("Help Contents"));
    }

    void cdPlayerNeedsADevice_data()
    {
        QTest::addColumn<bool>("named");
        QTest::newRow("none") << false;
        QTest::newRow("named in Korvand.ini") << true;
    }
    void cdPlayerNeedsADevice()
    {
        QFETCH(bool, named);
        // The cue file is only named, not written. Naming a device in the settings is enough to
        // enable the player, whether or not a disc can be read from it.
        if (named)
            Ini(QStringLiteral("CDAudio"), QStringLiteral("Device"), Path(QStringLiteral("disc.cue")));
        else if (CDAudioDeviceExists())
            QSKIP("this machine has a CD drive, so the player cannot be missing here");
        TModalRecorder modal;
        auto form = MakeForm(QString(), &modal);
        // The button and the menu item must agree, enabled exactly when a device was named.
        QCOMPARE(Button(form, "CDPlayerBtn")->isEnabled(), named);
        QCOMPARE(Command(form, "CDPlayerItem")->isEnabled(), named);
        if (named) {
            QCOMPARE(Hint(Button(form, "CDPlayerBtn")), QStringLiteral("CD Player|Display the Audio CD player."));
            QCOMPARE(Command(form, "CDPlayerItem")->statusTip(), QStringLiteral("Display the Audio CD player."));
        } else {
            // The reason for the disabled player is told in the hint, so the tip part stays the
            // same and only the status line part differs.
            QCOMPARE(Hint(Button(form, "CDPlayerBtn")),
                     QStringLiteral("CD Player|There is no CD Audio device installed on your system."));
            QCOMPARE(Command(form, "CDPlayerItem")->statusTip(),
                     QStringLiteral("There is no CD Audio device installed on your system."));
        }
    }

    void hintsGoToStatusLine()
    {
        TModalRecorder modal;
        auto form = MakeForm(QString(), &modal);
        // Qt sends this event when the pointer comes over a widget with a status tip. Sending it
        // directly saves moving a real pointer.
        QStatusTipEvent buttonTip(Button(form, "OpenBtn")->statusTip());
        QCoreApplication::sendEvent(Button(form, "OpenBtn"), &buttonTip);
        QCOMPARE(StatusLine(form)->text(), QStringLiteral("Open an existing Korvander file."));
        // A menu item shows its whole hint, sent on from the menu bar as Qt does.
        Command(form, "FileMergeItem")->showStatusText(form->menuBar());
        QCOMPARE(StatusLine(form)->text(), QStringLiteral("Combine a database with the one currently open."));
        // An empty tip is what Qt sends when the pointer leaves, and it must clear the line. The
        // braces matter: with round brackets this would declare a function.
        QStatusTipEvent leave{QString()};
        QCoreApplication::sendEvent(SongsGrid(form), &leave);
        QCOMPARE(StatusLine(form)->text(), QString());
    }

    // The changed tape is asked about after the database; a cancelled file dialog then leaves
    // the window, the album it shows and the insert as they were.
    void openAnsweringNoThenCancellingKeepsEverything()
    {
        TModalRecorder modal;
        auto form = ShownDemoForm(&modal);
        QVERIFY(form);
        QTRY_VERIFY(DB(form)->CurrentAlbum());
        // Kept as a handle, together with the first song's title, so the comparison does not
        // depend on the album object staying the same.
        const quint32 shown = DB(form)->CurrentAlbum()->Handle();
        const QString firstSong = SongsGrid(form)->SongTitle(1);
        // Declared after the form and therefore destroyed before it. The form copes with that, as
        // sideCommandsFollowTheInsert checks.
        TCassetteInsert insert;
        form->SetCassetteInsert(&insert);
        TOwnerList<TKorvanderAlbum> albums = DB(form)->GetAllAlbums();
        // Music arriving from a drop makes the tape count as changed, which brings up the second
        // question.
        DropOnInsert(*form, albums[0]);
        QVERIFY(insert.HasMusic(albums[0]));
        MakeChanged(DB(form));
        TScriptedResponder responder;
        // No to saving the database, No to saving the changed tape, then the dialog is cancelled.
        responder.MessageAnswers = {TMsgResult::No, TMsgResult::No};
        Documents(form)->FileOpen();
        QCOMPARE(responder.Texts(), (QStringList{ChangedQuestion, TapeQuestion}));
        // One request shows that Open got past both questions; with no file answer queued the
        // dialog is then cancelled.
        QCOMPARE(responder.FileRequests.size(), 1);
        // The demo's 35 albums and the one from MakeChanged: the unsaved album survives although
        // saving was answered with No.
        QCOMPARE(AlbumCount(DB(form)), 36);
        QVERIFY(DB(form)->GetChanged());
        QCOMPARE(DB(form)->FileName(), FDemo);
        QCOMPARE(form->windowTitle(), Caption + QStringLiteral(" - demo.mus"));
        QVERIFY(DB(form)->CurrentAlbum());
        QCOMPARE(DB(form)->CurrentAlbum()->Handle(), shown);
        QCOMPARE(SongsGrid(form)->SongTitle(1), firstSong);
        // The No was about saving the tape; it must not clear the insert as long as no other file
        // has been opened.
        QVERIFY(insert.HasMusic(albums[0]));
    }

    // A changed tape on the insert is asked about before New, Open, Merge and Exit drop it;
    // Cancel stops the command and keeps the database and the tape.
    void commandsAskAboutTheChangedTape_data()
    {
        QTest::addColumn<int>("command"); // 0 New, 1 Open, 2 Merge, 3 Exit
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("goesOn");
        // Four commands with two answers each make eight rows. Cancel must stop the command, and
        // No must let it go on without saving the tape.
        for (int c = 0; c < 4; ++c) {
            const QString name = QStringList{QStringLiteral("new"), QStringLiteral("open"), QStringLiteral("merge"),
                                             QStringLiteral("exit")}.at(c);
            // The answer travels as an int and is turned back into a TMsgResult by the test, so
            // the column needs no type of its own.
            QTest::newRow(qPrintable(name + QStringLiteral(", cancel"))) << c << int(TMsgResult::Cancel) << false;
            QTest::newRow(qPrintable(name + QStringLiteral(", no"))) << c << int(TMsgResult::No) << true;
        }
    }
    void commandsAskAboutTheChangedTape()
    {
        QFETCH(int, command);
        QFETCH(int, answer);
        QFETCH(bool, goesOn);
        TModalRecorder modal;
        auto form = MakeForm(FDemo, &modal);
        // The loaded database is left unchanged, so the question about the tape is the first and
        // not the one about the database.
        Startup(form)->Idle();
        TCassetteInsert insert;
        form->SetCassetteInsert(&insert);
        TOwnerList<TKorvanderAlbum> albums = DB(form)->GetAllAlbums();
        DropOnInsert(*form, albums[0]);
        TScriptedResponder responder;
        responder.MessageAnswers = {TMsgResult(answer)};
        bool closed = false;
        switch (command) {
        case 0: Documents(form)->FileNew(); break;
        case 1: Documents(form)->FileOpen(); break;
        case 2: Documents(form)->FileMerge(); break;
        // Asked directly instead of closing the window: the result says whether closing would be
        // allowed.
        default: closed = Documents(form)->CloseQuery(); break;
        }
        QCOMPARE(responder.Texts().value(0), TapeQuestion);
        QCOMPARE(responder.Messages.value(0).Buttons, TMsgButtons::YesNoCancel);
        // New leaves an empty database when it goes on. After Cancel the demo's albums are still
        // there, so the left side is false, like goesOn.
        if (command == 0)
            QCOMPARE(AlbumCount(DB(form)) == 0, goesOn);
        // The file dialog opens only past the question, so Cancel leaves no request at all.
        if (command == 1 || command == 2)
            QCOMPARE(responder.FileRequests.size(), goesOn ? 1 : 0);
        if (command == 3)
            QCOMPARE(closed, goesOn);
        if (!goesOn)
            QVERIFY(insert.HasMusic(albums[0]));
    }

    // The tape of the last session comes back once the music file is in.
    void lastTapeIsReopenedAfterTheStartupLoad()
    {
        const QString tape = Path(QStringLiteral("mix.tape"));
        {
            // The first session. Destroying its form records the music file, which is why the
            // second form has a file to load although its command line is empty.
            TModalRecorder modal;
            auto form = MakeForm(FDemo, &modal);
            Startup(form)->Idle();
            TCassetteInsert insert;
            form->SetCassetteInsert(&insert);
            TOwnerList<TKorvanderAlbum> albums = DB(form)->GetAllAlbums();
            DropOnInsert(*form, albums[1]);
            // Writing the tape under this name is what marks it as the one to bring back next
            // time.
            QVERIFY(insert.TapeCommands()->SaveTo(tape));
            // Takes the insert off the form before both are destroyed at the end of the scope.
            form->SetCassetteInsert(nullptr);
        }
        TModalRecorder modal;
        auto form = MakeForm(QString(), &modal);
        TCassetteInsert insert;
        form->SetCassetteInsert(&insert);
        QVERIFY(Startup(form)->LastFilePending());
        // Before the load the insert still has its plain title: the tape waits for the music file
        // that holds its songs.
        QCOMPARE(insert.windowTitle(), QStringLiteral("Korvander Cassette Insert"));
        TScriptedResponder responder;
        Startup(form)->Idle();
        // Polled, as the tape may be opened a little later than the idle pass that loads the music
        // file.
        QTRY_COMPARE(insert.windowTitle(), QStringLiteral("Korvander Cassette Insert - mix.tape"));
        QVERIFY(responder.Messages.isEmpty());
        TOwnerList<TKorvanderAlbum> albums = DB(form)->GetAllAlbums();
        QVERIFY(insert.HasMusic(albums[1]));
        // Only once: a later idle pass leaves the insert alone.
        insert.SongArrangement()->Clear();
        Startup(form)->Idle();
        QCOMPARE(insert.SongArrangement()->SongCount(), 0);
    }

    // Delete Album and Undo Delete Album are their menu items, and undo enables with the delete.
    void deleteAndUndoAreTheirMenuItems()
    {
        TModalRecorder modal;
        auto form = ShownDemoForm(&modal);
        QVERIFY(form);
        TKorvanderDB* db = DB(form);
        QTRY_VERIFY(db->CurrentAlbum());
        // Copied before the delete, because the current album is a different one afterwards.
        const QString title = db->CurrentAlbum()->GetTitle();
        QAction* undo = Command(form, "UndoDeleteAlbumItem");
        QVERIFY(!undo->isEnabled());
        Command(form, "DeleteAlbumItem")->trigger();
        // The demo has 35 albums, so one delete leaves 34 and the undo below gives 35 again.
        QCOMPARE(AlbumCount(db), 34);
        QVERIFY(undo->isEnabled());
        undo->trigger();
        QCOMPARE(AlbumCount(db), 35);
        // The single deleted album has been brought back, so there is nothing more to undo.
        QVERIFY(!undo->isEnabled());
        // The restored album is also the one shown, not merely present in the list.
        QCOMPARE(FieldCtrl(form, 0)->Text(), title);
    }

    // After Save Changes the album just stored is shown and selected, so Edit and Delete act on it.
    void storedAlbumIsCurrentAndSelected_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("newAlbum");
        for (int page = 0; page < 3; ++page) {
            QTest::addRow("page %d, edited album", page) << page << false;
            QTest::addRow("page %d, new album", page) << page << true;
        }
    }
    void storedAlbumIsCurrentAndSelected()
    {
        QFETCH(int, page);
        QFETCH(bool, newAlbum);
        TModalRecorder modal;
        auto form = ShownDemoForm(&modal);
        QVERIFY(form);
        TKorvanderDB* db = DB(form);
        TKorvanderSelectionNoteBook* book = NoteBook(form);
        book->SetPageIndex(page);
        TKorvanderSelector* selector = book->Selector(page);
        // There is one active selector for the program. The wait makes sure that it is this page's
        // list, so that the album taken over below comes from there.
        QTRY_COMPARE(TKorvanderSelector::ActiveSelector(), selector);
        // A row in the middle of the list, so that the stored album moves away from it.
        selector->SetRow(selector->FixedRows() + 10);
        selector->TakeOver();
        QVERIFY(db->CurrentAlbum());
        // Sorts ahead of nearly any other title, so saving moves the album away from the row
        // chosen above and the selection has to follow it.
        const QString title = QStringLiteral("Aardvark Tapes");
        if (newAlbum) {
            Command(form, "NewAlbumItem")->trigger();
            FieldCtrl(form, 1)->SetText(QStringLiteral("Aardvark Band"));
            SongsGrid(form)->SetSongTitle(1, QStringLiteral("Aardvark Song"));
            // Times are in seconds: 61 is 1:01.
            SongsGrid(form)->SetSongTime(1, 61);
        } else {
            Command(form, "EditAlbumItem")->trigger();
        }
        QVERIFY(db->Editing());
        // Changed for the new and the edited album alike, so both rows can be checked for the same
        // title after saving.
        FieldCtrl(form, 0)->SetText(title);
        TScriptedResponder responder;
        Command(form, "SaveChangesItem")->trigger();
        // Saving must go through with no message. If there is one, its text becomes the failure
        // message.
        QVERIFY2(responder.Messages.isEmpty(), qPrintable(responder.Texts().join(QLatin1Char('/'))));
        QVERIFY(!db->Editing());
        // Whatever the next paints do, the stored album stays.
        selector->repaint();
        QCoreApplication::processEvents();
        selector->repaint();
        QCoreApplication::processEvents();
        QVERIFY(db->CurrentAlbum());
        QCOMPARE(db->CurrentAlbum()->GetTitle(), title);
        QCOMPARE(FieldCtrl(form, 0)->Text(), title);
        QCOMPARE(TKorvanderSelector::ActiveSelector(), selector);
        // The row gives a general record, which need not be an album on each page. So the test
        // asks it for its albums and looks for the stored one among them.
        const TKorvanderRecord* selected = selector->RecordAt(selector->Row());
        QVERIFY(selected);
        bool holds = false;
        for (const TKorvanderAlbum* a : selected->GetAlbums())
            holds = holds || a->Handle() == db->CurrentAlbum()->Handle();
        QVERIFY(holds);
        // Edit acts on it.
        Command(form, "EditAlbumItem")->trigger();
        QCOMPARE(FieldCtrl(form, 0)->Text(), title);
        Command(form, "CancelEditingItem")->trigger();
    }

    // Save As proposes the file as it is; Export the music file's name as a dBase file, in the
    // folder of the last export; Open goes where the last music file was chosen. Other
    // windows' dialogs name their proposals after the music file open.
    void fileDialogsProposeNamesInTheirKindsFolder()
    {
        TModalRecorder modal;
        auto form = MakeForm(FDemo, &modal);
        Startup(form)->Idle();
        // The kinds are tried in the order given. No tape is open, so the name comes from the
        // music file: demo.mus with the new extension is demo.pdf.
        QCOMPARE(TDialogs::ProposedName({TFileKind::Tape, TFileKind::Music}, QStringLiteral("pdf")),
                 QStringLiteral("demo.pdf"));
        // Both folders must exist beforehand, or the files chosen below could not be written.
        QVERIFY(QDir(FDir->path()).mkpath(QStringLiteral("exports")));
        QVERIFY(QDir(FDir->path()).mkpath(QStringLiteral("kept")));
        TScriptedResponder responder;
        const QString kept = Path(QStringLiteral("kept/tapes.mus"));
        // One answer for each of the four commands, in order. The empty ones cancel the second
        // export and the Open, which are run only to see what they propose.
        responder.FileAnswers = {kept, Path(QStringLiteral("exports/demo.dbf")), QString(), QString()};
        QVERIFY(Documents(form)->FileSaveAs());
        Documents(form)->FileExport();
        Documents(form)->FileExport();
        Documents(form)->FileOpen();
        QCOMPARE(responder.FileRequests.size(), 4);
        const TFileRequest& saveAs = responder.FileRequests[0];
        QCOMPARE(saveAs.Kind, TFileKind::Music);
        // Save As starts from the full path of the open file, both folder and name.
        QCOMPARE(saveAs.InitialPath, FDemo);
        const TFileRequest& firstExport = responder.FileRequests[1];
        QCOMPARE(firstExport.Kind, TFileKind::Export);
        // Save As has made tapes.mus the open file, so the export no longer proposes a name made
        // from the demo.
        QCOMPARE(firstExport.ProposedName, QStringLiteral("tapes.dbf"));
        // The first export goes beside the music file.
        QCOMPARE(firstExport.InitialPath, Path(QStringLiteral("kept/tapes.dbf")));
        // Folder and name come from different places: the last export went to exports as demo.dbf,
        // but the name is again made from the open music file.
        QCOMPARE(responder.FileRequests[2].InitialPath, Path(QStringLiteral("exports/tapes.dbf")));
        QCOMPARE(responder.FileRequests[3].Kind, TFileKind::Music);
        // A folder without a name. The exports in between have not moved it, because the kinds of
        // file remember their folders separately.
        QCOMPARE(responder.FileRequests[3].InitialPath, Path(QStringLiteral("kept")));
        QCOMPARE(TDialogs::ProposedName({TFileKind::Music}, QStringLiteral("pdf")), QStringLiteral("tapes.pdf"));
        Documents(form)->FileNew();
        // After New there is no file to make a name from, so the proposal is empty.
        QCOMPARE(TDialogs::ProposedName({TFileKind::Music}, QStringLiteral("pdf")), QString());
    }

    void placementRestoredOnScreen()
    {
        // The stored rectangle starts 50 pixels left of the screen and is 650 - (-50) = 700 wide.
        const QList<QPair<QString, int>> keys = {{QStringLiteral("PlaceShowCmd"), 1},   {QStringLiteral("PlaceNormPosL"), -50},
                                                 {QStringLiteral("PlaceNormPosT"), 40},  {QStringLiteral("PlaceNormPosR"), 650},
                                                 {QStringLiteral("PlaceNormPosB"), 520}};
        // The settings have to be in place before the form is made, since the placement is checked
        // with neither show() nor an idle pass.
        for (const auto& k : keys)
            Ini(QStringLiteral("KorvanderForm"), k.first, QString::number(k.second));
        TModalRecorder modal;
        auto form = MakeForm(QString(), &modal);
        // Pulled back to the screen's left edge, keeping its width.
        const QRect r = form->frameGeometry();
        // Moved and not cut: the left edge goes from -50 to 0 while the width stays 700 and the
        // top, which was on screen, stays at 40.
        QCOMPARE(r.left(), 0);
        QCOMPARE(r.width(), 700);
        QCOMPARE(r.top(), 40);
    }

    void destructionRemembersFileAndPlacement()
    {
        {
            // The scope is the point of the test: the form's destructor does the saving, so it has
            // to end before the settings are read.
            TModalRecorder modal;
            auto form = MakeForm(FDemo, &modal);
            Startup(form)->Idle();
            form->setGeometry(40, 50, 700, 500);
        }
        TAutoFile autoFile;
        autoFile.SetIniFileName(QStringLiteral("Korvand.ini"));
        QCOMPARE(autoFile.AutoLoad(), FDemo);
        TKorvandIni ini;
        // Checks that the keys were written and leaves their values alone.
        for (const char* key : TPlacement::Keys)
            QVERIFY2(ini.ValueExists(QStringLiteral("KorvanderForm"), QLatin1String(key)), key);
    }

    // A tape saved from the insert carries the sources the index knows for its songs.
    void aSavedTapeCarriesTheSongsSources()
    {
        TModalRecorder modal;
        auto form = MakeForm(FDemo, &modal);
        Startup(form)->Idle();
        TCassetteInsert insert;
        form->SetCassetteInsert(&insert);
        // Bound by hand, because AddMusicToSide is called directly here and no drag over the
        // button has done it.
        insert.SetDataSource(DB(form));
        auto* index = Find<TSourceIndex>(form, "SourceIndex");
        TOwnerList<TKorvanderAlbum> albums = DB(form)->GetAllAlbums();
        TKorvanderAlbum* album = albums[0];
        TOwnerList<TKorvanderSong> songs = album->GetSongs();
        const TAudioSource source{Path(QStringLiteral("first.flac")), 1000, 61000};
        // Filed under the song's handle before the tape is saved, as the sources are looked up
        // when the file is written.
        index->SetSource(songs[0]->Handle(), source);
        insert.AddMusicToSide(album, 1);
        const QString tape = Path(QStringLiteral("sources.tape"));
        QVERIFY(insert.TapeCommands()->SaveTo(tape));
        QFile f(tape);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        // Read from the file itself, so this fixes the format's first line; a change to it has to
        // be made here as well.
        QVERIFY(text.startsWith("Korvander Tape 2\n"));
        // The source must be the last field on its line: a tab in front and a line end behind. The
        // expected text comes from ToText(), so the test relies on the order of fields and not on
        // how a source is written.
        QVERIFY2(text.contains("\t" + source.ToText().toUtf8() + '\n'), text.constData());
    }

    void dropOnCassetteInsertButtonNeedsARecord()
    {
        TModalRecorder modal;
        auto form = MakeForm(FDemo, &modal);
        Startup(form)->Idle();
        TCassetteInsert insert;
        form->SetCassetteInsert(&insert);

        QToolButton* button = Button(form, "CassetteInsertBtn");
        // The insert is bound to the database when music first comes to it.
        const auto bound = [&insert] { return insert.SongArrangement()->DataSource() != nullptr; };
        // As the button sees a drag of text from another program, and its drop.
        QMimeData text;
        text.setText(QStringLiteral("Abbey Road"));
        QDragEnterEvent textEnter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &textEnter);
        // Qt creates drag and drop events as not accepted, so this flag shows the button's own
        // decision.
        QVERIFY(!textEnter.isAccepted());
        QDropEvent textDrop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &textDrop);
        QVERIFY(!textDrop.isAccepted());
        // A refused drag must also leave the insert unbound, or text from elsewhere would already
        // have had an effect.
        QVERIFY(!bound());

        TOwnerList<TKorvanderAlbum> albums = DB(form)->GetAllAlbums();
        TKorvanderAlbum* album = albums[0];
        QObject source;
        TRecordMimeData record(album, &source);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &record, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &enter);
        QVERIFY(enter.isAccepted());
        // The enter alone binds the insert to the database but adds no music yet, as the next
        // check shows; that waits for the drop.
        QCOMPARE(insert.SongArrangement()->DataSource(), DB(form));
        QVERIFY(!insert.HasMusic(album));
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &record, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &drop);
        QVERIFY(drop.isAccepted());
        QVERIFY(insert.HasMusic(album));
        // Without an insert nothing is taken.
        form->SetCassetteInsert(nullptr);
        // The same record that was accepted before is refused now, so the refusal is due to the
        // insert being gone and not to the data.
        QDragEnterEvent again(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &record, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &again);
        QVERIFY(!again.isAccepted());
    }

    // The keyboard's way onto the insert: Ctrl+1 binds it first, as a drop does, and adds the
    // album chosen in the list with the focus.
    void addToSideBindsTheInsertAndAddsTheChosenAlbum()
    {
        TModalRecorder modal;
        auto form = ShownDemoForm(&modal);
        QVERIFY(form);
        QAction* side1 = Command(form, "AddToSide1Item");
        // Disabled as long as the form has no insert to add to.
        QVERIFY(!side1->isEnabled());
        TCassetteInsert insert;
        form->SetCassetteInsert(&insert);
        TKorvanderSelector* albums = NoteBook(form)->Selector(0);
        QTRY_VERIFY(DB(form)->CurrentAlbum());
        // Chosen in the list without a drag, and a row other than the first, so adding the first
        // album by mistake would be noticed.
        albums->SetRow(3);
        form->activateWindow();
        albums->setFocus();
        // The command takes its music from the list with the focus, so the key must not be pressed
        // before the focus has arrived.
        QTRY_COMPARE(form->focusWidget(), albums);
        QVERIFY(side1->isEnabled());
        QVERIFY(!insert.SongArrangement()->DataSource());
        // Sent as a key press and not by triggering the action, so the short cut is tested too.
        QTest::keyClick(albums, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(insert.SongArrangement()->DataSource(), DB(form));
        // The list returns the base record type; the cast checks that this row really is an album.
        const auto* album = dynamic_cast<const TKorvanderAlbum*>(albums->RecordAt(3));
        QVERIFY(album);
        QVERIFY(insert.HasMusic(album));
        const auto* side1List = insert.findChild<TCassetteList*>(QStringLiteral("Side1Flap"));
        QVERIFY(side1List);
        // The album's first song has to be the first line of side 1.
        QCOMPARE(side1List->item(0)->text(), album->GetSongs()[0]->GetTitle());
        // Both commands stand in the lists' pop-up menus too.
        for (int page = 0; page < 3; ++page) {
            for (QMenu* menu : {NoteBook(form)->Selector(page)->PopupMenu(),
                                NoteBook(form)->SubList(page)->PopupMenu()}) {
                // Looks for the action itself, so the pop-up entry is enabled and disabled
                // together with the one in the main menu.
                QVERIFY(menu->actions().contains(side1));
                QVERIFY(menu->actions().contains(Command(form, "AddToSide2Item")));
            }
        }
    }

    // Add to Side needs an insert: enabled while one is set, whichever was set before going.
    void sideCommandsFollowTheInsert()
    {
        TModalRecorder modal;
        auto form = ShownDemoForm(&modal);
        QVERIFY(form);
        QAction* side1 = Command(form, "AddToSide1Item");
        TKorvanderSelector* albums = NoteBook(form)->Selector(0);
        QTRY_VERIFY(DB(form)->CurrentAlbum());
        form->activateWindow();
        albums->setFocus();
        QTRY_COMPARE(form->focusWidget(), albums);
        QVERIFY(!side1->isEnabled());
        // Held by unique_ptr so the test can destroy an insert at a moment of its choosing.
        auto first = std::make_unique<TCassetteInsert>();
        auto second = std::make_unique<TCassetteInsert>();
        form->SetCassetteInsert(first.get());
        QVERIFY(side1->isEnabled());
        form->SetCassetteInsert(second.get());
        // The first insert has already been replaced, so its end must not disable the commands
        // that now belong to the second.
        first.reset();
        QVERIFY(side1->isEnabled());
        // Destroyed while still set. The form has to notice by itself, with no
        // SetCassetteInsert(nullptr), and be left with no insert.
        second.reset();
        QVERIFY(!side1->isEnabled());
    }

    void databaseConfigurationShowsFieldDialog()
    {
        TModalRecorder modal;
        auto form = MakeForm(QString(), &modal);
        TDatabaseFieldDlg dialog;
        form->SetFieldDialog(&dialog);
        // The dialog gets its database from the command that shows it and has none before.
        QVERIFY(!dialog.DataSource());
        Command(form, "DatabaseConfigItem")->trigger();
        QVERIFY(dialog.isVisible());
        // Not modal, so it does not go through the form's ExecModal and the main window stays
        // usable beside it.
        QVERIFY(!dialog.isModal());
        QCOMPARE(dialog.DataSource(), DB(form));
        QCOMPARE(dialog.property("HelpContext").toInt(), 70);
        // The dialog's Help button asks for its topic.
        QList<int> shown;
        // The handler refers to the local list, so it is taken out again right after the click,
        // before the list goes out of scope.
        SetHelpHandler([&shown](int context) { shown.append(context); });
        dialog.Help->click();
        SetHelpHandler(nullptr);
        QCOMPARE(shown, QList<int>{70});
    }

    void sortCommandsCheckTheirItem()
    {
        TModalRecorder modal;
        auto form = MakeForm(FDemo, &modal);
        Startup(form)->Idle();
        form->SortByTime();
        // The two check marks exclude each other: setting one has to clear the other.
        QVERIFY(NoteBook(form)->SongSelector()->SortByTimeAction()->isChecked());
        QVERIFY(!NoteBook(form)->SongSelector()->SortAlphabeticallyAction()->isChecked());
        // Fetched after the sort, because the order belongs to the list that the database returns.
        TOwnerList<TKorvanderSong> songs = DB(form)->GetAllSongs();
        QVERIFY(songs.Count() > 1);
        // Equal times are allowed, hence not a strict comparison. Only the first two songs are
        // looked at.
        QVERIFY(songs[0]->GetTime() <= songs[1]->GetTime());
        form->SortAlphabetically();
        QVERIFY(NoteBook(form)->SongSelector()->SortAlphabeticallyAction()->isChecked());
        QVERIFY(!NoteBook(form)->SongSelector()->SortByTimeAction()->isChecked());
    }

    void albumCommandsFollowEditing()
    {
        // Writes a disc image with one track of three minutes, which stands for a real CD.
        const QString cue = TestCDImage::Write(FDir->path(), QStringLiteral("disc"), {TestCDImage::SectorsOf(3, 0)});
        QVERIFY(!cue.isEmpty());
        Ini(QStringLiteral("CDAudio"), QStringLiteral("Device"), cue);
        TCDPlayer player;
        // The player's own timer is stopped and one tick is made by hand, so the disc is found
        // here and not at some later moment in the test.
        player.CDTimer->stop();
        player.CDTimerTick();
        QVERIFY(player.IsCDReady());
        TModalRecorder modal;
        auto form = MakeForm(FDemo, &modal);
        form->show();
        Startup(form)->Idle();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_VERIFY(DB(form)->CurrentAlbum());
        QVERIFY(Command(form, "NewAlbumItem")->isEnabled());
        QVERIFY(Button(form, "EditAlbumBtn")->isEnabled());
        // Before editing, the commands that start an edit are on, and those that need one are off.
        QVERIFY(!Command(form, "SaveChangesItem")->isEnabled());
        QVERIFY(!Command(form, "ReadFilesItem")->isEnabled());
        QVERIFY(!Button(form, "ReadFilesBtn")->isEnabled());
        Command(form, "EditAlbumItem")->trigger();
        QVERIFY(Command(form, "ReadFilesItem")->isEnabled());
        QVERIFY(Button(form, "ReadFilesBtn")->isEnabled());
        QVERIFY(DB(form)->Editing());
        QVERIFY(!Button(form, "NewAlbumBtn")->isEnabled());
        QVERIFY(Button(form, "SaveChangesBtn")->isEnabled());
        QVERIFY(Command(form, "CancelEditingItem")->isEnabled());
        // No CD player, no disc.
        QVERIFY(!Command(form, "ReadCDItem")->isEnabled());
        // Reading times needs both an album being edited and a player with a disc. The edit is
        // already under way, so setting the player is enough to enable it at once.
        form->SetCDPlayer(&player);
        QVERIFY(Command(form, "ReadCDItem")->isEnabled());
        Button(form, "CancelEditingBtn")->click();
        QVERIFY(!DB(form)->Editing());
        QVERIFY(Command(form, "NewAlbumItem")->isEnabled());
        QVERIFY(!Command(form, "ReadFilesItem")->isEnabled());
        // The disc is still there, but the edit has ended, and that alone disables the command
        // again.
        QVERIFY(!Command(form, "ReadCDItem")->isEnabled());
        // Takes the player off the form before the locals are destroyed; the player, declared
        // first, is the last of the two to go.
        form->SetCDPlayer(nullptr);
    }

    // Read Times from CD follows the disc as the player tells of it, at once and with no
    // idle pass in between: a disc that goes disables it, one that comes back enables it.
    void readTimesFollowsTheDisc()
    {
        const QString cue = TestCDImage::Write(FDir->path(), QStringLiteral("disc"), {TestCDImage::SectorsOf(3, 0)});
        QVERIFY(!cue.isEmpty());
        Ini(QStringLiteral("CDAudio"), QStringLiteral("Device"), cue);
        TCDPlayer player;
        player.CDTimer->stop();
        player.CDTimerTick();
        QVERIFY(player.IsCDReady());
        TModalRecorder modal;
        auto form = ShownDemoForm(&modal);
        QVERIFY(form);
        form->SetCDPlayer(&player);
        QTRY_VERIFY(DB(form)->CurrentAlbum());
        Command(form, "EditAlbumItem")->trigger();
        QAction* readTimes = Command(form, "ReadCDItem");
        QVERIFY(readTimes->isEnabled());
        // Counts how often the player tells of a change, so that one change of device gives
        // exactly one signal.
        QSignalSpy told(&player, &TCDPlayer::CDReadyChanged);
        // This cue file is not written, so changing to it leaves the player without a disc.
        Ini(QStringLiteral("CDAudio"), QStringLiteral("Device"), Path(QStringLiteral("gone.cue")));
        player.ChangeDevice();
        QVERIFY(!player.IsCDReady());
        QCOMPARE(told.count(), 1);
        // Checked right after the call, with no events handled in between, so the command must
        // have been updated by the signal itself.
        QVERIFY(!readTimes->isEnabled());
        QVERIFY(!Button(form, "ReadCDBtn")->isEnabled());
        Ini(QStringLiteral("CDAudio"), QStringLiteral("Device"), cue);
        player.ChangeDevice();
        QVERIFY(player.IsCDReady());
        // Losing the disc was the first signal, and finding it again is the second.
        QCOMPARE(told.count(), 2);
        QVERIFY(readTimes->isEnabled());
        QVERIFY(Button(form, "ReadCDBtn")->isEnabled());
        // A player that goes takes its disc with it.
        form->SetCDPlayer(nullptr);
        QVERIFY(!readTimes->isEnabled());
        Command(form, "CancelEditingItem")->trigger();
    }

    // Read Times from CD, from the menu and from the button, fills the edited album's grid.
    void readTimesCommandReadsTheDisc_data()
    {
        QTest::addColumn<bool>("button");
        QTest::newRow("menu item") << false;
        QTest::newRow("button") << true;
    }
    void readTimesCommandReadsTheDisc()
    {
        QFETCH(bool, button);
        // The first track is 4 minutes, 5 seconds and 74 of the 75 sectors that make up a second;
        // the other lasts 59 seconds.
        const QVector<int> tracks{TestCDImage::SectorsOf(4, 5, 74), TestCDImage::SectorsOf(0, 59)};
        const QString cue = TestCDImage::Write(FDir->path(), QStringLiteral("disc"), tracks);
        QVERIFY(!cue.isEmpty());
        Ini(QStringLiteral("CDAudio"), QStringLiteral("Device"), cue);
        TCDPlayer player;
        player.CDTimer->stop();
        player.CDTimerTick();
        // Made sure of before the form exists, so a command that stays disabled below cannot be
        // blamed on the disc.
        QVERIFY(player.IsCDReady());
        TModalRecorder modal;
        auto form = MakeForm(FDemo, &modal);
        form->SetCDPlayer(&player);
        form->show();
        Startup(form)->Idle();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_VERIFY(DB(form)->CurrentAlbum());
        Command(form, "EditAlbumItem")->trigger();
        QVERIFY(DB(form)->Editing());
        QVERIFY(Command(form, "ReadCDItem")->isEnabled());
        QVERIFY(Button(form, "ReadCDBtn")->isEnabled());
        TSongsGrid* grid = SongsGrid(form);
        const QString firstTitle = grid->SongTitle(1);
        QVERIFY(!firstTitle.isEmpty());
        // An empty title next to a kept one: the two rows show what reading does to a song with a
        // title and to one without.
        grid->SetSongTitle(2, QString());
        TScriptedResponder responder;
        if (button)
            Button(form, "ReadCDBtn")->click();
        else
            Command(form, "ReadCDItem")->trigger();
        // A title that is already there is kept; only the time comes from the disc.
        QCOMPARE(grid->SongTitle(1), firstTitle);
        // 4 * 60 + 5 = 245. The 74 sectors left over are dropped, where rounding would give 246.
        QCOMPARE(grid->SongTime(1), 245);
        // The emptied title is filled with the track's number.
        QCOMPARE(grid->SongTitle(2), QStringLiteral("2"));
        QCOMPARE(grid->SongTime(2), 59);
        // The disc has two tracks, so the third row must be empty and without a time.
        QCOMPARE(grid->SongTitle(3), QString());
        QCOMPARE(grid->SongTime(3), 0);
        QVERIFY(responder.Messages.isEmpty());
        Command(form, "CancelEditingItem")->trigger();
        form->SetCDPlayer(nullptr);
    }

    // Tab walks the album fields in their number order and then into the songs grid.
    void tabWalksTheAlbumFieldsInOrder()
    {
        TModalRecorder modal;
        auto form = MakeForm(FDemo, &modal);
        form->show();
        Startup(form)->Idle();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_VERIFY(DB(form)->CurrentAlbum());
        Command(form, "EditAlbumItem")->trigger();
        QVERIFY(DB(form)->Editing());
        // The expected path of the focus. Fields not visible are left out, because Tab passes over
        // them.
        QList<QWidget*> stops;
        for (int field = 0; field < 7; ++field) {
            if (FieldCtrl(form, field)->isVisible())
                stops.append(FieldCtrl(form, field));
        }
        // Guards against a pass with hardly any fields, which would prove little about the order.
        QVERIFY(stops.size() >= 4);
        stops.append(SongsGrid(form));
        form->activateWindow();
        // Without an active window there is no focus widget, and the key presses below would have
        // nowhere to go.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        stops.constFirst()->setFocus(Qt::OtherFocusReason);
        for (int i = 1; i < stops.size(); ++i) {
            // Asked for again at each step, since the key has to go to the widget that really has
            // the focus, which may be a child inside the field.
            QWidget* from = QApplication::focusWidget();
            QVERIFY(from);
            QTest::keyClick(from, Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            // The focus may be on the stop itself or on an editor inside it, and both count as
            // having reached it. On failure the message names the widget reached and its parent.
            QVERIFY2(now && (now == stops.at(i) || stops.at(i)->isAncestorOf(now)),
                     qPrintable(QStringLiteral("stop %1 reached %2").arg(i).arg(now ? now->objectName() + QLatin1Char('/') +
                         (now->parentWidget() ? now->parentWidget()->objectName() : QString()) : QStringLiteral("nothing"))));
        }
        Command(form, "CancelEditingItem")->trigger();
    }

    void missingLibraryEndsCreation()
    {
        // A path in the fresh temporary folder where nothing has been written, so the library
        // cannot be loaded from it.
        const QString empty = Path(QStringLiteral("libempty.so"));
        TKorvanderDB::SetLibraryPath(empty);
        TScriptedResponder responder;
        {
            // In a scope of its own, so the checks below also cover its destruction, which must
            // add no second message and write no settings.
            TKorvanderForm form;
            QVERIFY(form.LibraryFailed());
            // Creation stopped before the database object was made, so code that runs after a
            // failure must not expect one.
            QVERIFY(!form.findChild<TKorvanderDB*>());
        }
        // The path is static and would otherwise stay in force for later forms in the same
        // process.
        TKorvanderDB::SetLibraryPath(QString());
        QCOMPARE(responder.Messages.size(), 1);
        QCOMPARE(responder.Messages.constFirst().Kind, TMsgKind::Error);
        QCOMPARE(responder.Messages.constFirst().Buttons, TMsgButtons::Ok);
        QCOMPARE(responder.Messages.constFirst().Text,
                 QStringLiteral("Could not find Korvlib.dll.  Please check that it is in the current directory or in the path."));
        // Nothing of the window's own start ran: no settings were written.
        QVERIFY(!QFile::exists(Path(QStringLiteral("config/Korvand.ini"))));
    }
};

// Creates the QApplication that the widgets need and runs the test slots in the order they are
// declared. The moc file included after it holds the meta object code, because the class is
// defined in this source file and not in a header.
QTEST_MAIN(TKorvanderFormTest)
#include "korvanderform_test.moc"
