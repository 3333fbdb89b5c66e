// SPDX-License-Identifier: GPL-3.0-or-later
// The file commands on their own: New, Open, Save, Save As, Merge and Export, the questions
// each asks first and in which order, what a failure leaves, and the file remembered for the
// next start. They work on a real database under a small editing form; every dialog is
// answered by a responder.
#include "documentcommands.h"

#include "autofile.h"
#include "editorform.h"
#include "korvandini.h"
#include "scriptedresponder.h"
#include "testdatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

namespace {
// Exact texts, compared with what the responder received. The same state has two wordings: New and
// Open ask ChangedQuestion about unsaved changes, CloseQuery() asks ModifiedQuestion.
const QString ChangedQuestion = QStringLiteral("The current database has changed. Do you want to save it?");
// Asked by CloseQuery() while an album is edited. New and Open use DiscardEditQuestion for the
// same state.
const QString EditingQuestion = QStringLiteral("You are editing an album.  Are you sure you want to exit Korvander?");
const QString ModifiedQuestion = QStringLiteral("You have modified your database.  Do you want to save the changes?");
const QString DiscardEditQuestion = QStringLiteral("You are editing an album.  Are you sure you want to discard it?");
// Shown when Save As could not write the chosen file. It comes with Ok and Cancel, and Ok opens
// the dialog again.
const QString RetrySave = QStringLiteral("Unable to save file under this name.  Please try another file name.");
const QString MergeWhileEditing
    = QStringLiteral("Save or cancel the album you are editing before merging another database.");

// Keeps the order in which messages and file dialogs came.
class TOrderedResponder : public TScriptedResponder {
public:
    // The base class keeps messages and file requests in two separate lists, which cannot tell
    // which came first. This one list holds both, each with a prefix for its kind.
    QStringList Log;
    // Notes the request, then lets the base class record and answer it, so the scripted answers
    // work as before.
    TMsgResult Message(const TMessageRequest& request) override
    {
        Log.append(QStringLiteral("message: ") + request.Text);
        return TScriptedResponder::Message(request);
    }
    QString FileName(const TFileRequest& request) override
    {
        // The Open dialog has no title, so its entry is just "file: " with nothing behind it.
        Log.append(QStringLiteral("file: ") + request.Title);
        return TScriptedResponder::FileName(request);
    }
};

// Tells whether a file was written: a save replaces the file (new inode) and its bytes.
struct TFileIdentity {
    quint64 Inode = 0;
    QByteArray Bytes;
    // A file that is missing or cannot be read leaves inode 0 and no bytes, so two looks at a
    // missing file compare equal.
    static TFileIdentity Of(const QString& path)
    {
        TFileIdentity id;
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) == 0)
            id.Inode = quint64(st.st_ino);
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            id.Bytes = f.readAll();
        return id;
    }
    // Both parts must match. A save that writes the very same bytes still shows, because the
    // replaced file has another inode.
    bool operator==(const TFileIdentity& other) const { return Inode == other.Inode && Bytes == other.Bytes; }
    bool operator!=(const TFileIdentity& other) const { return !(*this == other); }
};

// The commands a test runs, by name.
enum class TCommand { New, Open, Merge, Close };
} // namespace

// Lets TCommand be a column type in the test tables. The macro has to stand at global scope, after
// the type and before its first use in a table.
Q_DECLARE_METATYPE(TCommand)

class TDocumentCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FDir;
    // The private copy of the demo catalogue in the temporary folder; saves go there and leave the
    // source tree alone.
    QString FDemo;
    // The objects from here on are declared in the order they depend on each other: the form is
    // built on the database, and the commands get plain pointers to database, auto file, editor
    // and form. Those must outlive the commands.
    std::unique_ptr<TKorvanderDB> FDB;
    std::unique_ptr<TAutoFile> FAutoFile;
    std::unique_ptr<TEditorForm> FForm;
    std::unique_ptr<TDocumentCommands> FDocs;

    QString Path(const QString& name) const { return FDir->filePath(name); }
    TKorvanderDB* DB() const { return FDB.get(); }
    // The demo catalogue holds 35 albums. The tests count from there: 36 after MakeChanged(), 70
    // after merging a copy of it.
    int AlbumCount() const { return int(FDB->GetAllAlbums().Count()); }
    // The demo catalogue loaded as the start-up loader loads it, past the commands.
    void LoadDemo()
    {
        FDB->NewDatabase();
        // LoadDB() takes no path; it reads the file named here, so the name has to be set first.
        FDB->SetFileName(FDemo);
        // A failure here leaves only this helper. The test is marked as failed, but the slot that
        // called it goes on.
        QVERIFY(FDB->LoadDB());
    }
    // Loaded and shown, with the album selector's first album in the album area.
    void ShowDemo()
    {
        LoadDemo();
        FForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
        // Polled while the event loop runs, since an album need not be current the moment the
        // window is exposed. Tests that edit or read the current album start from here and not
        // from LoadDemo().
        QTRY_VERIFY(FDB->CurrentAlbum());
    }
    // Adds an album, which sets the changed flag and raises the count by one. The album stays in
    // the database after the local variable is gone.
    void MakeChanged()
    {
        auto album = TKorvanderAlbum::CreateNew(FDB.get(), QStringLiteral("Fresh Album"), QString(), QString(), 1, 0, 0);
        QVERIFY(FDB->GetChanged());
    }
    // The text is no music file, so opening or merging it must fail with an error message.
    QString BrokenFile()
    {
        const QString broken = Path(QStringLiteral("broken.mus"));
        QFile f(broken);
        if (f.open(QIODevice::WriteOnly))
            f.write("not a music file at all");
        return broken;
    }
    // Only Close has an answer of its own. The other commands return nothing, so true stands in
    // for them and callers look at the result for Close alone.
    bool Run(TCommand command)
    {
        switch (command) {
        case TCommand::New: FDocs->FileNew(); return true;
        case TCommand::Open: FDocs->FileOpen(); return true;
        case TCommand::Merge: FDocs->FileMerge(); return true;
        case TCommand::Close: return FDocs->CloseQuery();
        }
        // Reached only with a value outside the enumeration, as each enumerator returns in the
        // switch.
        return false;
    }

private Q_SLOTS:
    // Runs before each test and each row of a table, so every row starts with a fresh folder, an
    // empty database without a file name and a new set of commands.
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        // Set before the objects below are created, to keep the test's settings apart from the
        // user's.
        qputenv("KORVANDER_CONFIG_DIR", Path(QStringLiteral("config")).toLocal8Bit());
        FDemo = Path(QStringLiteral("demo.mus"));
        // The source folder comes from the environment. Without that variable the copy fails, and
        // the test ends here.
        QVERIFY(QFile::copy(qEnvironmentVariable("KORVANDER_TEST_SOURCE_DIR") + QStringLiteral("/examples/demo.mus"),
                            FDemo));
        // The copy takes over the permissions of its source. From a read-only source tree it could
        // not be written otherwise.
        QFile::setPermissions(FDemo, QFile::ReadOwner | QFile::WriteOwner);
        TKorvanderDB::SetLibraryPath(QString());
        FDB = NewTestDatabase(QStringLiteral("KorvanderDB"));
        FAutoFile = std::make_unique<TAutoFile>();
        FAutoFile->SetIniFileName(QStringLiteral("Korvand.ini"));
        FForm = std::make_unique<TEditorForm>(FDB.get());
        FDocs = std::make_unique<TDocumentCommands>(FDB.get(), FAutoFile.get(), FForm->Editor, FForm.get());
    }
    void cleanup()
    {
        // The reverse of the order in init(): the commands go before the objects they point to,
        // and the folder goes last.
        FDocs.reset();
        FForm.reset();
        FAutoFile.reset();
        FDB.reset();
        FDir.reset();
    }

    // Only a No, or a Yes that ends in a written file, may empty the database. Cancel at the
    // question or at Save As must leave it as it was.
    void fileNewAsksAboutChanges_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveAs"); // name given to Save As, empty: cancel
        QTest::addColumn<bool>("emptied");
        QTest::newRow("no") << int(TMsgResult::No) << QString() << true;
        QTest::newRow("cancel") << int(TMsgResult::Cancel) << QString() << false;
        QTest::newRow("yes, saved") << int(TMsgResult::Yes) << QStringLiteral("saved.mus") << true;
        QTest::newRow("yes, save cancelled") << int(TMsgResult::Yes) << QString() << false;
    }
    void fileNewAsksAboutChanges()
    {
        // The answer is stored as an int and turned back into a TMsgResult for the responder.
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, emptied);
        LoadDemo();
        // An untitled database: Save fails and falls through to Save As.
        FDB->SetFileName(QString());
        MakeChanged();
        TScriptedResponder responder;
        responder.MessageAnswers = {TMsgResult(answer)};
        if (!saveAs.isEmpty())
            responder.FileAnswers = {Path(saveAs)};
        FDocs->FileNew();
        // Only the first message is looked at. After a Yes, saving the untitled database brings an
        // error message of its own before Save As.
        QCOMPARE(responder.Messages.constFirst().Text, ChangedQuestion);
        QCOMPARE(responder.Messages.constFirst().Kind, TMsgKind::Question);
        QCOMPARE(responder.Messages.constFirst().Buttons, TMsgButtons::YesNoCancel);
        // Works both ways: the database must be empty if the row says so, and must still have
        // albums if not.
        QCOMPARE(AlbumCount() == 0, emptied);
        if (emptied)
            QCOMPARE(FDB->FileName(), QString());
        if (!saveAs.isEmpty())
            QVERIFY(QFile::exists(Path(saveAs)));
    }

    void fileNewOnUnchangedDatabaseAsksNothing()
    {
        LoadDemo();
        // Something has to be remembered first. Otherwise the empty AutoLoad() below would say
        // nothing about FileNew().
        QVERIFY(FAutoFile->SetAutoLoad(FDemo));
        TScriptedResponder responder;
        FDocs->FileNew();
        QVERIFY(responder.Messages.isEmpty());
        QCOMPARE(AlbumCount(), 0);
        QCOMPARE(FAutoFile->AutoLoad(), QString());
        QCOMPARE(FDocs->FileToRemember(), QString());
    }

    // New and Open ask about the album being edited, as closing does, before anything else.
    void newAndOpenAskAboutTheEditedAlbum_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("discard");
        QTest::newRow("new, no") << false << false;
        QTest::newRow("new, yes") << false << true;
        QTest::newRow("open, no") << true << false;
        QTest::newRow("open, yes") << true << true;
    }
    // One slot covers both commands, chosen by the open column; the question is the same for both.
    void newAndOpenAskAboutTheEditedAlbum()
    {
        QFETCH(bool, open);
        QFETCH(bool, discard);
        const QString other = Path(QStringLiteral("other.mus"));
        // A copy with the same 35 albums, so after Open it is the file name, not the count, that
        // tells which file is loaded.
        QVERIFY(QFile::copy(FDemo, other));
        ShowDemo();
        FForm->Editor->EditAlbum();
        QVERIFY(FDB->Editing());
        // Text typed but not yet stored. After a No it must still stand in the field, which shows
        // that the edit was not touched.
        FForm->Fields.at(0)->SetText(QStringLiteral("Typed Title"));
        TScriptedResponder responder;
        responder.MessageAnswers = {discard ? TMsgResult::Yes : TMsgResult::No};
        // Given in each row, even where no dialog may come, so that the number of requests below
        // depends on the command alone.
        responder.FileAnswers = {other};
        if (open)
            FDocs->FileOpen();
        else
            FDocs->FileNew();
        // Exactly one question: the text typed into the album does not bring up the one about a
        // changed database as well.
        QCOMPARE(responder.Texts(), QStringList{DiscardEditQuestion});
        QCOMPARE(responder.Messages.constFirst().Kind, TMsgKind::Question);
        QCOMPARE(responder.Messages.constFirst().Buttons, TMsgButtons::YesNo);
        // Only Open with a Yes gets as far as the dialog. After a No, and for New, no file is
        // asked for.
        QCOMPARE(responder.FileRequests.size(), open && discard ? 1 : 0);
        QCOMPARE(FDB->Editing(), !discard);
        if (!discard) {
            QCOMPARE(FForm->Fields.at(0)->Text(), QStringLiteral("Typed Title"));
            QCOMPARE(FDB->FileName(), FDemo);
            QCOMPARE(AlbumCount(), 35);
        } else {
            // Open takes over the other file's name and its 35 albums; New leaves no name and no
            // albums.
            QCOMPARE(FDB->FileName(), open ? other : QString());
            QCOMPARE(AlbumCount(), open ? 35 : 0);
        }
    }

    // Open asks first, but nothing is given up until a file is chosen.
    void openCancelledAtTheDialogKeepsEverything()
    {
        ShowDemo();
        // Handle and first song are kept to compare afterwards, so both the database and what the
        // form shows are covered.
        const quint32 shown = FDB->CurrentAlbum()->Handle();
        const QString firstSong = FForm->Grid->SongTitle(1);
        MakeChanged();
        TScriptedResponder responder;
        // The No gives up saving, not the changes themselves. No file answer is scripted, so the
        // dialog counts as cancelled.
        responder.MessageAnswers = {TMsgResult::No};
        FDocs->FileOpen();
        QCOMPARE(responder.Texts(), QStringList{ChangedQuestion});
        QCOMPARE(responder.FileRequests.size(), 1);
        const TFileRequest& open = responder.FileRequests.constFirst();
        QCOMPARE(open.Mode, TFileRequest::Open);
        QCOMPARE(open.Kind, TFileKind::Music);
        QCOMPARE(open.Filter, QStringLiteral("Korvander (*.mus);;All files (*)"));
        QCOMPARE(open.DefaultSuffix, QStringLiteral("mus"));
        QCOMPARE(open.Title, QString());
        // 35 from the file and the one from MakeChanged(): the unsaved album is still there, and
        // the changed flag with it.
        QCOMPARE(AlbumCount(), 36);
        QVERIFY(FDB->GetChanged());
        QCOMPARE(FDB->FileName(), FDemo);
        QVERIFY(FDB->CurrentAlbum());
        QCOMPARE(FDB->CurrentAlbum()->Handle(), shown);
        QCOMPARE(FForm->Grid->SongTitle(1), firstSong);
    }

    void openLoadsAndRemembers()
    {
        // The database is still empty and unchanged here, so Open has nothing to ask and goes
        // straight to the dialog.
        TScriptedResponder responder;
        responder.FileAnswers = {FDemo};
        FDocs->FileOpen();
        QVERIFY(responder.Messages.isEmpty());
        QCOMPARE(AlbumCount(), 35);
        QCOMPARE(FDB->FileName(), FDemo);
        QCOMPARE(FAutoFile->AutoLoad(), FDemo);
        QCOMPARE(FDocs->FileToRemember(), FDemo);
    }

    void openFailureShowsLibraryError()
    {
        const QString broken = BrokenFile();
        TScriptedResponder responder;
        responder.FileAnswers = {broken};
        FDocs->FileOpen();
        QCOMPARE(responder.Messages.size(), 1);
        QCOMPARE(responder.Messages.constFirst().Kind, TMsgKind::Error);
        QCOMPARE(responder.Messages.constFirst().Buttons, TMsgButtons::Ok);
        QVERIFY(!responder.Messages.constFirst().Text.isEmpty());
        // The error text must still be readable from the database after the message was shown, and
        // be the same.
        QCOMPARE(responder.Messages.constFirst().Text, FDB->GetErrorText());
        QCOMPARE(FAutoFile->AutoLoad(), QString());
        // The unread file is not kept as the one to save to.
        QCOMPARE(FDB->FileName(), QString());
        // OpenFile() skips the dialog and reports the failure to its caller by returning false.
        QVERIFY(!FDocs->OpenFile(broken));
    }

    void savingUntitledShowsErrorThenSaveAs()
    {
        // init() gave the database no file name, so it counts as untitled.
        MakeChanged();
        TOrderedResponder responder;
        const QString target = Path(QStringLiteral("tapes.mus"));
        responder.FileAnswers = {target};
        // True although the plain save failed, because the Save As that followed wrote the file.
        // The result speaks for the whole command.
        QVERIFY(FDocs->FileSave());
        QCOMPARE(responder.Log.size(), 2);
        QVERIFY(responder.Log[0].startsWith(QStringLiteral("message: ")));
        QVERIFY(responder.Log[1].startsWith(QStringLiteral("file: ")));
        QCOMPARE(responder.Messages.constFirst().Kind, TMsgKind::Error);
        // Save offers only music files, whereas Open also lists all files, and it asks before
        // overwriting.
        const TFileRequest& save = responder.FileRequests.constFirst();
        QCOMPARE(save.Mode, TFileRequest::Save);
        QCOMPARE(save.Filter, QStringLiteral("Korvander (*.mus)"));
        QCOMPARE(save.DefaultSuffix, QStringLiteral("mus"));
        QVERIFY(save.OverwritePrompt);
        QVERIFY(QFile::exists(target));
        // A successful Save As makes the new file the one for later saves and the next start, and
        // clears the changed flag.
        QCOMPARE(FAutoFile->AutoLoad(), target);
        QCOMPARE(FDB->FileName(), target);
        QVERIFY(!FDB->GetChanged());
    }

    void saveAsOffersAnotherTry_data()
    {
        QTest::addColumn<int>("retryAnswer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("ok, then a good name") << int(TMsgResult::Ok) << true;
        QTest::newRow("cancel") << int(TMsgResult::Cancel) << false;
    }
    void saveAsOffersAnotherTry()
    {
        QFETCH(int, retryAnswer);
        QFETCH(bool, saved);
        MakeChanged();
        TScriptedResponder responder;
        const QString good = Path(QStringLiteral("good.mus"));
        // The folder of the first name does not exist, so that save must fail. The second name is
        // used only if the user tries again.
        responder.FileAnswers = {Path(QStringLiteral("no/such/folder/bad.mus")), good};
        responder.MessageAnswers = {TMsgResult(retryAnswer)};
        QCOMPARE(FDocs->FileSaveAs(), saved);
        QCOMPARE(responder.Messages.constFirst().Text, RetrySave);
        QCOMPARE(responder.Messages.constFirst().Kind, TMsgKind::Error);
        QCOMPARE(responder.Messages.constFirst().Buttons, TMsgButtons::OkCancel);
        // One dialog for each try: two when Ok leads to the good name, one when Cancel ends it.
        QCOMPARE(responder.FileRequests.size(), saved ? 2 : 1);
        QCOMPARE(QFile::exists(good), saved);
        QCOMPARE(FAutoFile->AutoLoad(), saved ? good : QString());
    }

    void closingQuestions_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("changed");
        // The answers are used in the order the questions come. With two of them the first is for
        // the edited album, the second for the changes.
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("saveFails"); // the file cannot be written; Save As is then cancelled
        const int yes = int(TMsgResult::Yes), no = int(TMsgResult::No), cancel = int(TMsgResult::Cancel);
        QTest::newRow("nothing to ask") << false << false << QList<int>{} << QStringList{} << true << false << false;
        QTest::newRow("changed, no") << false << true << QList<int>{no} << QStringList{ModifiedQuestion} << true << false << false;
        QTest::newRow("changed, cancel") << false << true << QList<int>{cancel} << QStringList{ModifiedQuestion} << false
                                         << false << false;
        QTest::newRow("changed, yes") << false << true << QList<int>{yes} << QStringList{ModifiedQuestion} << true << true << false;
        QTest::newRow("editing, yes") << true << false << QList<int>{yes} << QStringList{EditingQuestion} << true << false << false;
        // This No means "do not exit", so closing is refused; a No to the question about changes
        // lets it go on.
        QTest::newRow("editing, no") << true << false << QList<int>{no} << QStringList{EditingQuestion} << false << false << false;
        // Both questions are asked before the result is settled. The first No keeps the window
        // open, yet the Yes to the second still writes the file.
        QTest::newRow("editing no still asks about changes, and a yes saves")
            << true << true << QList<int>{no, yes} << QStringList{EditingQuestion, ModifiedQuestion} << false << true << false;
        QTest::newRow("editing yes, changed no")
            << true << true << QList<int>{yes, no} << QStringList{EditingQuestion, ModifiedQuestion} << true << false << false;
        // A failed save must keep the window open, or the changes are lost.
        QTest::newRow("changed, yes, but the save fails")
            << false << true << QList<int>{yes} << QStringList{ModifiedQuestion} << false << false << true;
    }
    void closingQuestions()
    {
        QFETCH(bool, editing);
        QFETCH(bool, changed);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, asked);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        QFETCH(bool, saveFails);
        // Shown and not just loaded, because the rows with editing need a current album.
        ShowDemo();
        if (changed)
            MakeChanged();
        if (editing) {
            FForm->Editor->EditAlbum();
            QVERIFY(FDB->Editing());
        }
        // Names a folder that does not exist, so the Yes leads to a failed save. FDemo itself must
        // then stay untouched.
        if (saveFails)
            FDB->SetFileName(Path(QStringLiteral("no/such/folder/demo.mus")));
        // Taken after all preparation and right before CloseQuery(), so a difference later can
        // only come from the closing.
        const TFileIdentity before = TFileIdentity::Of(FDemo);
        TScriptedResponder responder;
        for (int a : answers)
            responder.MessageAnswers.append(TMsgResult(a));
        QCOMPARE(FDocs->CloseQuery(), closes);
        QStringList questions;
        int errors = 0;
        for (const TMessageRequest& m : std::as_const(responder.Messages)) {
            // The error about the failed save is counted apart, so that the list of questions can
            // be compared with the row as it is.
            if (saveFails && m.Kind == TMsgKind::Error) {
                ++errors;
                continue;
            }
            questions.append(m.Text);
            QCOMPARE(m.Kind, TMsgKind::Question);
            QCOMPARE(m.Buttons, m.Text == EditingQuestion ? TMsgButtons::YesNo : TMsgButtons::YesNoCancel);
        }
        QCOMPARE(questions, asked);
        // The failed save is reported, and then Save As is offered.
        QCOMPARE(errors, saveFails ? 1 : 0);
        QCOMPARE(responder.FileRequests.size(), saveFails ? 1 : 0);
        // The flag is clear if nothing was changed or the save worked. After a No it is still set:
        // closing alone does not clear it.
        QCOMPARE(!FDB->GetChanged(), !changed || saved);
        QCOMPARE(TFileIdentity::Of(FDemo) != before, saved);
        // The table has a row without answers, but it is not an editing row, so the first test
        // keeps constFirst() off an empty list. A Yes must end the editing before the window
        // closes.
        if (editing && answers.constFirst() == int(TMsgResult::Yes))
            QVERIFY(!FDB->Editing());
    }

    // The cassette insert's question about its changed tape comes after the database's own,
    // and a No there still lets the command go on, a Cancel stops it; a command cancelled
    // before does not ask it at all.
    void theTapeQuestionComesLastAndCanStop_data()
    {
        QTest::addColumn<TCommand>("command");
        QTest::addColumn<bool>("tapeAnswer");
        QTest::addColumn<bool>("goesOn");
        // The names are plain C strings because addRow() formats them with %s.
        const QList<std::pair<TCommand, const char*>> commands
            = {{TCommand::New, "new"}, {TCommand::Open, "open"}, {TCommand::Merge, "merge"}, {TCommand::Close, "close"}};
        // Four commands with two answers each make eight rows, and the command goes on exactly
        // when the tape's answer is true.
        for (const auto& [command, name] : commands) {
            QTest::addRow("%s, tape kept", name) << command << true << true;
            QTest::addRow("%s, tape question cancelled", name) << command << false << false;
        }
    }
    void theTapeQuestionComesLastAndCanStop()
    {
        QFETCH(TCommand, command);
        QFETCH(bool, tapeAnswer);
        QFETCH(bool, goesOn);
        LoadDemo();
        MakeChanged();
        TOrderedResponder responder;
        // Stands in for the cassette insert: it logs that it was asked and returns the row's
        // answer. It refers to locals of this slot, so no command may run after the slot returns.
        FDocs->SetQuerySaveTape([&] {
            responder.Log.append(QStringLiteral("tape"));
            return tapeAnswer;
        });
        // No to saving the database; the file dialogs are cancelled.
        responder.MessageAnswers = {TMsgResult::No};
        const bool closes = Run(command);
        QStringList expected;
        // Merge expects no question about changes, since the current albums stay in the database.
        if (command != TCommand::Merge)
            expected.append(QStringLiteral("message: ")
                            + (command == TCommand::Close ? ModifiedQuestion : ChangedQuestion));
        expected.append(QStringLiteral("tape"));
        // Added only if the tape's answer was true. For Open with the tape kept, the whole list is
        // the database question, "tape" and "file: ".
        if (goesOn && command == TCommand::Open)
            expected.append(QStringLiteral("file: "));
        if (goesOn && command == TCommand::Merge)
            expected.append(QStringLiteral("file: Merge"));
        QCOMPARE(responder.Log, expected);
        if (command == TCommand::New)
            QCOMPARE(AlbumCount() == 0, goesOn);
        if (command == TCommand::Close)
            QCOMPARE(closes, goesOn);
        // Whichever command was stopped, the 35 loaded albums and the added one must remain.
        if (!goesOn)
            QCOMPARE(AlbumCount(), 36);

        // Cancelling the database's question asks nothing of the tape.
        if (command == TCommand::Merge)
            return;
        // The first run may have emptied the database, so it is loaded and changed again for the
        // second part.
        LoadDemo();
        MakeChanged();
        responder.Log.clear();
        responder.MessageAnswers = {TMsgResult::Cancel};
        const bool result = Run(command);
        if (command == TCommand::Close)
            QVERIFY(!result);
        // Just the database's own question: after its Cancel neither the tape nor a file dialog
        // comes up.
        QCOMPARE(responder.Log.size(), 1);
        QVERIFY(!responder.Log.contains(QStringLiteral("tape")));
    }

    void mergeWhileEditingIsRefused()
    {
        ShowDemo();
        const quint32 shown = FDB->CurrentAlbum()->Handle();
        FForm->Editor->EditAlbum();
        FForm->Fields.at(0)->SetText(QStringLiteral("Typed Title"));
        TScriptedResponder responder;
        // Had the dialog opened, this file would have been merged and the count below would no
        // longer be 35.
        responder.FileAnswers = {FDemo};
        FDocs->FileMerge();
        QCOMPARE(responder.Texts(), QStringList{MergeWhileEditing});
        QCOMPARE(responder.Messages.constFirst().Kind, TMsgKind::Information);
        QVERIFY(responder.FileRequests.isEmpty());
        QVERIFY(FDB->Editing());
        QCOMPARE(FDB->CurrentAlbum()->Handle(), shown);
        QCOMPARE(FForm->Fields.at(0)->Text(), QStringLiteral("Typed Title"));
        QCOMPARE(AlbumCount(), 35);
    }

    // The message is the only effect allowed: count, changed flag, current album and the fields of
    // the form must all be as before.
    void failedMergeChangesNothing()
    {
        const QString broken = BrokenFile();
        ShowDemo();
        const quint32 shown = FDB->CurrentAlbum()->Handle();
        const QString title = FDB->CurrentAlbum()->GetTitle();
        const QString firstSong = FForm->Grid->SongTitle(1);
        // Without a song in the first row, the comparison at the end would hold for an empty grid
        // too.
        QVERIFY(!firstSong.isEmpty());
        TScriptedResponder responder;
        responder.FileAnswers = {broken};
        FDocs->FileMerge();
        QCOMPARE(responder.Messages.size(), 1);
        QCOMPARE(responder.Messages.constFirst().Kind, TMsgKind::Error);
        QCOMPARE(AlbumCount(), 35);
        QVERIFY(!FDB->GetChanged());
        QVERIFY(!FDB->Editing());
        QVERIFY(FDB->CurrentAlbum());
        QCOMPARE(FDB->CurrentAlbum()->Handle(), shown);
        QCOMPARE(FDB->CurrentAlbum()->GetTitle(), title);
        QCOMPARE(FForm->Fields.at(0)->Text(), title);
        QCOMPARE(FForm->Grid->SongTitle(1), firstSong);
    }

    void mergeAndExportDialogs()
    {
        LoadDemo();
        TScriptedResponder responder;
        const QString other = Path(QStringLiteral("other.mus"));
        QVERIFY(QFile::copy(FDemo, other));
        responder.FileAnswers = {other};
        FDocs->FileMerge();
        QCOMPARE(responder.FileRequests.constFirst().Title, QStringLiteral("Merge"));
        QCOMPARE(responder.FileRequests.constFirst().Mode, TFileRequest::Open);
        QVERIFY(responder.Messages.isEmpty());
        // 35 and 35: albums that are already there are added again, not dropped as duplicates.
        QCOMPARE(AlbumCount(), 70);

        responder.FileAnswers = {Path(QStringLiteral("missing.mus"))};
        FDocs->FileMerge();
        QCOMPARE(responder.Messages.size(), 1);
        QCOMPARE(responder.Messages.constFirst().Kind, TMsgKind::Error);
        QCOMPARE(responder.Messages.constFirst().Text, FDB->GetErrorText());
        // The failed merge leaves the result of the first one alone.
        QCOMPARE(AlbumCount(), 70);

        const QString dbf = Path(QStringLiteral("songs.dbf"));
        // One answer for each of the two exports below: the first can be written, the second names
        // a folder that does not exist.
        responder.FileAnswers = {dbf, Path(QStringLiteral("no/such/folder/songs.dbf"))};
        FDocs->FileExport();
        // A reference into the responder's list. It is read only before the next FileExport(),
        // whose request is added to the same list and may move its elements.
        const TFileRequest& exportRequest = responder.FileRequests.last();
        QCOMPARE(exportRequest.Title, QStringLiteral("Export to dBase"));
        QCOMPARE(exportRequest.Filter, QStringLiteral("dBase (*.dbf)"));
        QCOMPARE(exportRequest.Mode, TFileRequest::Save);
        QCOMPARE(exportRequest.Kind, TFileKind::Export);
        QVERIFY(exportRequest.OverwritePrompt);
        // Named after the music file.
        QCOMPARE(exportRequest.ProposedName, QStringLiteral("demo.dbf"));
        QVERIFY(QFile::exists(dbf));
        // Still the one message from the failed merge, so the good export showed none.
        QCOMPARE(responder.Messages.size(), 1);
        FDocs->FileExport();
        QCOMPARE(responder.Messages.size(), 2);
        QCOMPARE(responder.Messages.last().Kind, TMsgKind::Error);

        // The open dialog has no title again after a merge.
        responder.FileAnswers.clear();
        // The merge left the database changed, so Open asks first. No file answer is left, so the
        // dialog that follows is cancelled.
        responder.MessageAnswers = {TMsgResult::No};
        FDocs->FileOpen();
        QCOMPARE(responder.FileRequests.last().Title, QString());
    }

    // A file that could not be read at start is not the one a later Save writes over, but is
    // still the one to try at the next start, until another file is opened or saved.
    void aMissingLastFileIsRememberedButNotSavedOver_data()
    {
        QTest::addColumn<QString>("then"); // what the user does next
        QTest::addColumn<bool>("stillRemembered");
        QTest::newRow("nothing") << QString() << true;
        QTest::newRow("new") << QStringLiteral("new") << false;
        QTest::newRow("open") << QStringLiteral("open") << false;
        QTest::newRow("save as") << QStringLiteral("save as") << false;
    }
    void aMissingLastFileIsRememberedButNotSavedOver()
    {
        QFETCH(QString, then);
        QFETCH(bool, stillRemembered);
        // The folder "gone" does not exist either, so loading is bound to fail.
        const QString missing = Path(QStringLiteral("gone/missing.mus"));
        FDB->SetFileName(missing);
        QVERIFY(!FDB->LoadDB());
        // Goes through the steps of a start whose last file cannot be read. Forgetting clears the
        // name a Save would write to, and KeepLastFile() then holds the path only for the next
        // start.
        FDocs->ForgetUnreadFile();
        FDocs->KeepLastFile(missing);
        QCOMPARE(FDB->FileName(), QString());
        QCOMPARE(FDocs->FileToRemember(), missing);
        TScriptedResponder responder;
        if (then == QStringLiteral("new")) {
            FDocs->FileNew();
        } else if (then == QStringLiteral("open")) {
            // Opens the demo by path, without a dialog; its success replaces the remembered file.
            QVERIFY(FDocs->OpenFile(FDemo));
        } else if (then == QStringLiteral("save as")) {
            MakeChanged();
            responder.FileAnswers = {Path(QStringLiteral("saved.mus"))};
            QVERIFY(FDocs->FileSaveAs());
        }
        // Only the row where the user does nothing keeps the missing path. New, Open and Save As
        // each put something else, or nothing, in its place.
        QCOMPARE(FDocs->FileToRemember() == missing, stillRemembered);
        // None of the ways through may create the missing file.
        QVERIFY(!QFile::exists(missing));
    }
};

// The editing form is a window and is shown, so this test needs a full GUI application, unlike the
// other two.
QTEST_MAIN(TDocumentCommandsTest)
#include "documentcommands_test.moc"
