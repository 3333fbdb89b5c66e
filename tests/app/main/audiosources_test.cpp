// SPDX-License-Identifier: GPL-3.0-or-later
#include "albumeditor.h"
#include "association.h"
#include "documentcommands.h"
#include "korvanderalbum.h"
#include "korvanderartist.h"
#include "korvanderdb.h"
#include "korvanderfieldctrl.h"
#include "korvanderform.h"
#include "korvanderselectionnotebook.h"
#include "korvandersong.h"
#include "locateaudio.h"
#include "readsongs.h"
#include "scriptedresponder.h"
#include "songselector.h"
#include "songsgrid.h"
#include "sourceindex.h"
#include "sourceindexfile.h"
#include "startuploader.h"

#include "formparts.h"

#include "../import/audiofixtures.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace FormParts;

namespace {
// The three finders are templates because the tests hand them the std::unique_ptr that MakeForm
// returned, not a plain form pointer. Each asks for its part by type and object name together.
template <class Form> TSourceIndex* Sources(const Form& form) { return Find<TSourceIndex>(form, "SourceIndex"); }
template <class Form> TLocateAudio* Locate(const Form& form) { return Find<TLocateAudio>(form, "LocateAudio"); }
template <class Form> TReadSongs* ReadSongs(const Form& form) { return Find<TReadSongs>(form, "ReadSongs"); }

// Compared as a whole, so the two spaces between the sentences count. CloseQuery asks this; New
// has a question of its own, checked in locatedSourceIsNeverLostByClosing.
const QString ModifiedQuestion = QStringLiteral("You have modified your database.  Do you want to save the changes?");

// A file that cannot be opened reads as empty. A test that expects a path not to be in an index
// therefore passes whether the index lacks it or was never written, and two absent files would
// compare equal, so check the contents of one before comparing two.
QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces what the file held and writes the bytes unchanged, as the file is not opened in text
// mode. A short write counts as failure, just as a failed open does.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
} // namespace

// The songs' sources in the program: recorded by Read Songs and stored with the album, kept
// by Save, Save As, Open and Merge in the index beside the music file, set with Locate Audio
// File and by a drop, asked about when closing, and named when their file has gone.
class TAudioSourcesTest : public QObject {
    Q_OBJECT
private:
    // Each test and each data row gets a new folder from init. All paths a test uses are made from
    // it with Path, so nothing is left from one test to the next.
    std::unique_ptr<QTemporaryDir> FDir;
    // The album that Show makes current. The database is given a plain pointer, so the album must
    // live on after Show returns. The tests that call Show set the current album to null as their
    // last step.
    std::unique_ptr<TKorvanderAlbum> FShown;

    QString Path(const QString& name) const { return FDir->filePath(name); }

    // Makes a form, on a music file if one is named, and runs it as far as its first idle. The
    // replacements for ExecModal and DisplayDepth have to be in place before show. The result is
    // null when the window never appears, so each caller checks it before using any part.
    std::unique_ptr<TKorvanderForm> MakeForm(const QString& file = QString())
    {
        auto form = std::make_unique<TKorvanderForm>(file);
        // Answers at once for any dialog run through this hook, so the test does not stop in a
        // modal loop with nobody to close it.
        form->ExecModal = [](QDialog*) { return int(QDialog::Accepted); };
        form->DisplayDepth = [] { return 8; };
        form->show();
        Startup(form)->Idle();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return nullptr;
        return form;
    }
    // A mono WAV file of that many milliseconds.
    QString Wav(const QString& name, int ms, const TestAudio::TTags& tags = {})
    {
        const QString path = Path(name);
        // An empty string tells the caller that the file could not be written.
        return TestAudio::WriteWav(path, ms, tags) ? path : QString();
    }
    // An album stored as the album editor stores it: songs of 61, 62, ... seconds.
    static void AddAlbum(TKorvanderDB* db, const QString& title, const QStringList& songs)
    {
        // Works on the database directly, without the editor or its grid, so the new songs have no
        // source until a test sets one.
        auto album = TKorvanderAlbum::CreateNew(db, title, QString(), QString(), 1, 0, 0);
        const auto artist = TKorvanderArtist::CreateNew(db, QStringLiteral("Band"));
        // The songs are added between BeginAddSong and FinishAddSong, and the lists are
        // resequenced only after the album is complete.
        album->BeginAddSong();
        // Song i gets i + 61 seconds and track i + 1: the first is 61 s on track 1, the second 62
        // s on track 2. Tests rely on this when they pick a WAV length, since a file too far from
        // the song's time would raise a question.
        for (int i = 0; i < songs.size(); ++i)
            album->AddSong(songs[i], qint16(61 + i), artist.get(), qint16(i + 1));
        album->FinishAddSong();
        db->ResequenceArtists();
        db->ResequenceAlbums();
        db->ResequenceSongs();
    }
    // Makes the fixture's own album object from the handle of the album with that title. The loop
    // does not stop at a match, so of several albums with one title the last is shown.
    void Show(TKorvanderDB* db, const QString& title)
    {
        for (const TKorvanderAlbum* album : db->GetAllAlbums())
            if (album->GetTitle() == title)
                FShown = std::make_unique<TKorvanderAlbum>(db, album->Handle());
        QVERIFY(FShown);
        db->SetCurrentAlbum(FShown.get());
    }
    // Finds the stored handle by title, or 0 if there is none. The title is compared first, so
    // seen counts matches only: with "B1" in two albums, copy 1 passes the first match (seen goes
    // from 0 to 1) and returns the second. Call it again after an album is stored, merged or
    // restored instead of keeping an old handle.
    static quint32 Song(TKorvanderDB* db, const QString& title, int copy = 0)
    {
        int seen = 0;
        for (const TKorvanderAlbum* album : db->GetAllAlbums())
            for (const TKorvanderSong* song : album->GetSongs())
                if (song->GetTitle() == title && seen++ == copy)
                    return song->Handle();
        return 0;
    }
    // The centre of song n's title cell in the songs grid's viewport.
    static QPoint RowPoint(TSongsGrid* grid, int n)
    {
        // Scrolled into view first, because the rectangle of a row outside the view lies outside
        // the viewport too. Songs count from 1 and model rows from 0, hence n - 1.
        grid->scrollTo(grid->Model()->index(n - 1, 0));
        return grid->visualRect(grid->Model()->index(n - 1, 0)).center();
    }
    // The caller owns the result; Drop puts it in a unique_ptr.
    static QMimeData* FileDrag(const QStringList& paths)
    {
        auto* mime = new QMimeData;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls.append(QUrl::fromLocalFile(p));
        mime->setUrls(urls);
        return mime;
    }
    // A drag over and a drop at a point of a view's viewport; whether the drop was taken.
    static bool Drop(QAbstractItemView* view, const QPoint& at, const QStringList& paths, bool* overAccepted = nullptr)
    {
        // The events keep only a pointer to the data, so it has to outlive all three of them.
        std::unique_ptr<QMimeData> mime(FileDrag(paths));
        QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        // Sent to the viewport, where Qt delivers the drag events of a scrolling view. Enter, move
        // and drop follow each other as in a real drag, but the drop is sent even if the move was
        // refused, so a view must turn down a bad drop by itself as well.
        QCoreApplication::sendEvent(view->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &move);
        if (overAccepted)
            *overAccepted = move.isAccepted();
        QDropEvent drop(QPointF(at), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &drop);
        const bool taken = drop.isAccepted();
        // The drop's questions come after it.
        QCoreApplication::processEvents();
        return taken;
    }

private Q_SLOTS:
    // A static switch, so once before the first test is enough for every form made later.
    void initTestCase() { TAssociation::SetUpdateMimeCache(false); }
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        // Both variables are set before any form exists and point into the temporary folder, so
        // what is found through them starts out empty for each test and goes when the folder does.
        qputenv("KORVANDER_CONFIG_DIR", Path(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", Path(QStringLiteral("data")).toLocal8Bit());
    }
    // Qt Test runs this after every test and data row, also after a failed one. The test's own
    // form, a local variable, is already gone by then.
    void cleanup()
    {
        FShown.reset();
        FDir.reset();
    }

    // Read an album from a folder, store it, save, open again: the songs still know their files.
    void readFromAFolderSavedAndOpenedAgain()
    {
        const QDir music(Path(QStringLiteral("music")));
        QVERIFY(music.mkpath(QStringLiteral(".")));
        const QString one = Wav(QStringLiteral("music/01.wav"), 3000, {QStringLiteral("One"), QStringLiteral("Band"), QStringLiteral("Live"), 1});
        const QString two = Wav(QStringLiteral("music/02.wav"), 4000, {QStringLiteral("Two"), QStringLiteral("Band"), QStringLiteral("Live"), 2});
        auto form = MakeForm();
        QVERIFY(form);
        TKorvanderDB* db = DB(form);
        // The editor must be open before the files are read, as the songs go into the rows of the
        // album being edited.
        AlbumEditor(form)->NewAlbum();
        // The spy is made before reading starts. If the signal came while ReadFiles was still
        // running, a later wait alone would miss it and run out its 20 seconds.
        QSignalSpy finished(ReadSongs(form), &TReadSongs::ReadFinished);
        QVERIFY(ReadSongs(form)->ReadFiles({music.path()}));
        // The read may end inside the drop, where its progress window lets events through.
        QVERIFY(!finished.isEmpty() || finished.wait(20000));
        QCOMPARE(finished.first().first().toInt(), 2);
        TSongsGrid* grid = SongsGrid(form);
        QCOMPARE(grid->SongSource(1).Path, one);
        QCOMPARE(grid->SongSource(2).Path, two);
        // Until now only the grid's rows knew the files. Storing the album gives the songs
        // handles, and the index then holds one entry for each of the two.
        QVERIFY(AlbumEditor(form)->SaveChangesClick());
        QCOMPARE(Sources(form)->Count(), 2);

        TScriptedResponder answers;
        answers.FileAnswers = {Path(QStringLiteral("live.mus"))};
        QVERIFY(Documents(form)->FileSaveAs());
        QVERIFY(answers.Messages.isEmpty());
        const QByteArray index = Bytes(Path(QStringLiteral("live.mus.sources")));
        // An index line has tab-separated fields, with track, title and path in that order. The
        // path ends the line here because no loudness has been measured;
        // measurementsAreKeptWhenClosingAnUnchangedFile shows the two fields that then follow it.
        QVERIFY2(index.contains((QStringLiteral("\t1\tOne\t") + one + u'\n').toUtf8()), index.constData());
        QVERIFY(index.contains((QStringLiteral("\t2\tTwo\t") + two + u'\n').toUtf8()));

        // Save As carries the index to the new name; the old one stays with its file.
        answers.FileAnswers = {Path(QStringLiteral("copy.mus"))};
        QVERIFY(Documents(form)->FileSaveAs());
        // The two indexes are equal byte for byte, so nothing in an index may depend on the name
        // of its music file.
        QCOMPARE(Bytes(Path(QStringLiteral("copy.mus.sources"))), index);
        QCOMPARE(Bytes(Path(QStringLiteral("live.mus.sources"))), index);

        QVERIFY(Documents(form)->OpenFile(Path(QStringLiteral("live.mus"))));
        // A warning about an index can come after the file is open, as in
        // damagedIndexIsNamedOnceAndTheFileOpens, so pending events run before the check that
        // there was none.
        QCoreApplication::processEvents();
        QVERIFY(answers.Messages.isEmpty());
        QCOMPARE(Sources(form)->Count(), 2);
        Show(db, QStringLiteral("Live"));
        QCOMPARE(grid->SongSource(1).Path, one);
        QCOMPARE(grid->SongSource(2).Path, two);

        // The row names its file, and says so when the file has gone.
        const int row = grid->SongRow(1);
        // SongRow counts from 1 and the model from 0. With row at 1, model row 0 is "One" and
        // model row 1, asked for below as plain row, is "Two", whose file is still there.
        QVERIFY(grid->Model()->data(grid->Model()->index(row - 1, 0), Qt::StatusTipRole).toString().contains(one));
        QVERIFY(QFile::remove(one));
        // Nothing is reloaded between removing the file and asking, so the tip has to look at the
        // disk when it is asked for.
        const QString gone = grid->Model()->data(grid->Model()->index(row - 1, 0), Qt::ToolTipRole).toString();
        QVERIFY2(gone.contains(one) && gone.contains(QStringLiteral("(the file is no longer there)")), qPrintable(gone));
        QVERIFY(!grid->Model()->data(grid->Model()->index(row, 0), Qt::ToolTipRole).toString().contains(
            QStringLiteral("no longer")));
        // The form goes at the end of this function, but the album lives in the fixture until
        // cleanup, so the database lets go of it here.
        db->SetCurrentAlbum(nullptr);
    }

    // Read Songs and Locate Audio File open where audio was chosen last; a song that has a
    // file opens the dialog on it.
    void audioDialogsOpenWhereAudioWasChosenLast()
    {
        const QDir music(Path(QStringLiteral("music")));
        QVERIFY(music.mkpath(QStringLiteral(".")));
        const QString song = Wav(QStringLiteral("music/a.wav"), 2000);
        auto form = MakeForm();
        QVERIFY(form);
        AlbumEditor(form)->NewAlbum();
        TScriptedResponder answers;
        answers.FileAnswers = {music.path()};
        QSignalSpy finished(ReadSongs(form), &TReadSongs::ReadFinished);
        ReadSongs(form)->ReadFolderClick();
        // The read may end inside the drop, where its progress window lets events through.
        QVERIFY(!finished.isEmpty() || finished.wait(20000));
        QCOMPARE(answers.FileRequests.last().Kind, TFileKind::Audio);
        // Row 2 has a title but no file, so its dialog falls back to the folder chosen last. Row 1
        // got its file from the folder read above and opens on that.
        SongsGrid(form)->SetSongTitle(2, QStringLiteral("Typed"));
        // No new answer is set for these two dialogs, so nothing is located and the calls return
        // false. What matters is the starting path in the request each one leaves behind.
        QVERIFY(!Locate(form)->LocateGridSong(2));
        QCOMPARE(answers.FileRequests.last().InitialPath, music.path());
        QVERIFY(!Locate(form)->LocateGridSong(1));
        QCOMPARE(answers.FileRequests.last().InitialPath, song);
    }

    // Without an index beside it, a music file opens silently, and saving it must not leave an
    // empty index behind.
    void musicFileWithoutIndexOpensAndSavesAsBefore()
    {
        const QString demo = Path(QStringLiteral("demo.mus"));
        QVERIFY(QFile::copy(qEnvironmentVariable("KORVANDER_TEST_SOURCE_DIR") + QStringLiteral("/examples/demo.mus"), demo));
        // The copy takes over the permissions of the source file. From a read-only source tree it
        // would be read-only too, and the save below would fail.
        QFile::setPermissions(demo, QFile::ReadOwner | QFile::WriteOwner);
        // Made before the form, as loading the file may already bring up a message.
        TScriptedResponder answers;
        auto form = MakeForm(demo);
        QVERIFY(form);
        QCoreApplication::processEvents();
        QVERIFY(answers.Messages.isEmpty());
        // Shows that the example was really loaded. An empty database would also have no sources
        // and ask nothing on closing.
        QVERIFY(DB(form)->GetAllAlbums().Count() > 10);
        QCOMPARE(Sources(form)->Count(), 0);
        QVERIFY(Documents(form)->CloseQuery());
        QVERIFY(Documents(form)->FileSave());
        QVERIFY(answers.Messages.isEmpty());
        // Only files are listed, so the folders that init names in the environment do not matter
        // if they have been made.
        QCOMPARE(QDir(FDir->path()).entryList(QDir::Files), QStringList{QStringLiteral("demo.mus")});
    }

    // The index that cannot be read costs the user neither the music file nor the index itself:
    // the albums load, one warning names the place, and a later save leaves the damaged bytes as
    // they were.
    void damagedIndexIsNamedOnceAndTheFileOpens()
    {
        const QString demo = Path(QStringLiteral("demo.mus"));
        QVERIFY(QFile::copy(qEnvironmentVariable("KORVANDER_TEST_SOURCE_DIR") + QStringLiteral("/examples/demo.mus"), demo));
        QFile::setPermissions(demo, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray damaged = "Korvander Sources 1\nSong=no tabs here\n";
        QVERIFY(WriteFile(demo + QStringLiteral(".sources"), damaged));
        TScriptedResponder answers;
        auto form = MakeForm(demo);
        QVERIFY(form);
        // Retries while events run, since the warning may come after MakeForm has returned.
        QTRY_COMPARE(answers.Messages.size(), 1);
        QCOMPARE(answers.Messages[0].Kind, TMsgKind::Warning);
        QVERIFY2(answers.Messages[0].Text.contains(QDir::toNativeSeparators(demo + QStringLiteral(".sources")))
                     && answers.Messages[0].Text.contains(QStringLiteral("line 2 is damaged.")),
                 qPrintable(answers.Messages[0].Text));
        QVERIFY(DB(form)->GetAllAlbums().Count() > 10);
        QCOMPARE(DB(form)->FileName(), demo);
        // Nothing to ask about, and nothing of it lost by a save.
        QVERIFY(Documents(form)->CloseQuery());
        QVERIFY(Documents(form)->FileSave());
        QCOMPARE(Bytes(demo + QStringLiteral(".sources")), damaged);
        // Gives a second warning the chance to appear, so the count covers opening, the closing
        // question and the save together.
        QCoreApplication::processEvents();
        QCOMPARE(answers.Messages.size(), 1);
    }

    // A located file is a change that Save keeps and closing asks about.
    void locatedSourceIsNeverLostByClosing_data()
    {
        // For each answer to the closing question, closes is what CloseQuery returns, and written
        // tells whether the index on disk then names the located file. Only "save" has both; "drop
        // it" closes and leaves the disk as it was.
        QTest::addColumn<TMsgResult>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("written");
        QTest::newRow("save") << TMsgResult::Yes << true << true;
        QTest::newRow("stay") << TMsgResult::Cancel << false << false;
        QTest::newRow("drop it") << TMsgResult::No << true << false;
    }
    void locatedSourceIsNeverLostByClosing()
    {
        QFETCH(TMsgResult, answer);
        QFETCH(bool, closes);
        QFETCH(bool, written);
        auto form = MakeForm();
        QVERIFY(form);
        TKorvanderDB* db = DB(form);
        AddAlbum(db, QStringLiteral("Blue"), {QStringLiteral("River")});
        TScriptedResponder answers;
        answers.FileAnswers = {Path(QStringLiteral("blue.mus"))};
        // Saved first, so that the located file is the only change left when closing asks.
        QVERIFY(Documents(form)->FileSaveAs());
        QVERIFY(!db->GetChanged());

        // Exactly the 61 seconds AddAlbum gives a first song, so the length check has nothing to
        // ask.
        const QString river = Wav(QStringLiteral("river.wav"), 61000);
        answers.FileAnswers = {river};
        QVERIFY(Locate(form)->LocateSong(Song(db, QStringLiteral("River"))));
        QCOMPARE(answers.FileRequests.last().Kind, TFileKind::Audio);
        QCOMPARE(answers.FileRequests.last().Title, QStringLiteral("Locate Audio File"));
        QVERIFY(answers.Messages.isEmpty());
        // A new source does not mark the database as changed. The index keeps its own unsaved
        // state, and CloseQuery has to look at both.
        QVERIFY(!db->GetChanged());
        answers.MessageAnswers = {answer};
        QCOMPARE(Documents(form)->CloseQuery(), closes);
        QCOMPARE(answers.Texts(), QStringList{ModifiedQuestion});
        QCOMPARE(Bytes(Path(QStringLiteral("blue.mus.sources"))).contains(river.toUtf8()), written);
        // New asks the same.
        if (answer == TMsgResult::Cancel) {
            answers.MessageAnswers = {TMsgResult::Cancel};
            Documents(form)->FileNew();
            QCOMPARE(answers.Texts().last(), QStringLiteral("The current database has changed. Do you want to save it?"));
            // The cancelled New leaves the index as it was, with the located source still in it.
            QCOMPARE(Sources(form)->Count(), 1);
        }
    }

    // A file more than two seconds from the song's time is taken only when the user says so.
    void lengthIsCheckedAgainstTheSongsTime_data()
    {
        QTest::addColumn<int>("fileMs");
        QTest::addColumn<int>("songSeconds");
        QTest::addColumn<TMsgResult>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("taken");
        // The limit is 2000 ms either way: 62900 and 59100 are 1900 ms from 61 s and pass, 63500
        // and 58500 are 2500 ms away and ask. Rows that expect no question have the answer No, so
        // a question asked by mistake would also lose the file and fail the row. A song time of 0
        // means there is nothing to compare with, so a 5 s file is taken.
        QTest::newRow("same") << 61000 << 61 << TMsgResult::No << false << true;
        QTest::newRow("1.9 s longer") << 62900 << 61 << TMsgResult::No << false << true;
        QTest::newRow("1.9 s shorter") << 59100 << 61 << TMsgResult::No << false << true;
        QTest::newRow("2.5 s longer, no") << 63500 << 61 << TMsgResult::No << true << false;
        QTest::newRow("2.5 s shorter, yes") << 58500 << 61 << TMsgResult::Yes << true << true;
        QTest::newRow("no time typed") << 5000 << 0 << TMsgResult::No << false << true;
    }
    void lengthIsCheckedAgainstTheSongsTime()
    {
        QFETCH(int, fileMs);
        QFETCH(int, songSeconds);
        QFETCH(TMsgResult, answer);
        QFETCH(bool, asked);
        QFETCH(bool, taken);
        auto form = MakeForm();
        QVERIFY(form);
        AlbumEditor(form)->NewAlbum();
        TSongsGrid* grid = SongsGrid(form);
        grid->SetSongTitle(1, QStringLiteral("Typed"));
        grid->SetSongTime(1, songSeconds);
        const QString file = Wav(QStringLiteral("typed.wav"), fileMs);
        TScriptedResponder answers;
        answers.FileAnswers = {file};
        answers.MessageAnswers = {answer};
        QCOMPARE(Locate(form)->LocateGridSong(1), taken);
        QCOMPARE(grid->SongSource(1).Path, taken ? file : QString());
        QCOMPARE(answers.Messages.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(answers.Messages[0].Kind, TMsgKind::Question);
            QCOMPARE(answers.Messages[0].Buttons, TMsgButtons::YesNo);
            QCOMPARE(answers.Messages[0].Text,
                     QStringLiteral("The audio file \"typed.wav\" plays %1, but the song \"Typed\" is 1:01 long.\n"
                                    "Take this file for the song anyway?")
                         .arg(fileMs > 61000 ? QStringLiteral("1:04") : QStringLiteral("0:59")));
        }
        // The row's file is the album's once it is stored.
        QVERIFY(FieldCtrl(form, 0));
        FieldCtrl(form, 0)->SetText(QStringLiteral("Typed Album"));
        FieldCtrl(form, 1)->SetText(QStringLiteral("Band"));
        QVERIFY(AlbumEditor(form)->SaveChangesClick());
        // The index goes by the handles of stored songs, which a row does not have while it is
        // edited, so the song is looked up only after storing. A song without a source gives an
        // empty path.
        const quint32 song = Song(DB(form), QStringLiteral("Typed"));
        QCOMPARE(Sources(form)->Source(song).Path, taken ? file : QString());
    }

    void aFileThatIsNoAudioIsRefusedWithItsReason()
    {
        auto form = MakeForm();
        QVERIFY(form);
        AlbumEditor(form)->NewAlbum();
        SongsGrid(form)->SetSongTitle(1, QStringLiteral("Typed"));
        const QString junk = Path(QStringLiteral("junk.mp3"));
        // The name says audio but the contents do not, so the refusal has to come from reading the
        // file and not from its extension.
        QVERIFY(WriteFile(junk, QByteArray(4096, 'x')));
        TScriptedResponder answers;
        answers.FileAnswers = {junk};
        QVERIFY(!Locate(form)->LocateGridSong(1));
        QCOMPARE(answers.Messages.size(), 1);
        QCOMPARE(answers.Messages[0].Kind, TMsgKind::Warning);
        // Only the start is compared; the reason after the colon is left open.
        QVERIFY2(answers.Messages[0].Text.startsWith(QStringLiteral("\"%1\" cannot be used as the song's sound: ")
                                                         .arg(QDir::toNativeSeparators(junk))),
                 qPrintable(answers.Messages[0].Text));
        QVERIFY(SongsGrid(form)->SongSource(1).IsEmpty());
    }

    // One audio file dropped on a song row is that song's sound; anything else dropped while
    // editing is read as songs, as before.
    void dropOnASongRow()
    {
        auto form = MakeForm();
        QVERIFY(form);
        TKorvanderDB* db = DB(form);
        TSongsGrid* grid = SongsGrid(form);
        // Tagged with a title other than the typed one, so a drop that read the tags into the row
        // would show. At 61 s it matches the time set below and raises no length question.
        const QString file = Wav(QStringLiteral("song.wav"), 61000, {QStringLiteral("From File"), QString(), QString()});
        AlbumEditor(form)->NewAlbum();
        grid->SetSongTitle(1, QStringLiteral("Typed"));
        grid->SetSongTime(1, 61);
        TScriptedResponder answers;
        // Starts with the opposite of the expected value, so it passes only if Drop really reports
        // the move as accepted.
        bool over = false;
        QVERIFY(Drop(grid, RowPoint(grid, 1), {file}, &over));
        QVERIFY(over);
        QCOMPARE(grid->SongSource(1).Path, file);
        QCOMPARE(grid->SongTitle(1), QStringLiteral("Typed"));
        QVERIFY(!ReadSongs(form)->IsReading());
        QVERIFY(answers.Messages.isEmpty());

        // On a row without a song, or two files at once: Read Songs reads them.
        QSignalSpy finished(ReadSongs(form), &TReadSongs::ReadFinished);
        // The same file on row 3, which has no title, is read as a song instead. Afterwards row 1
        // keeps its title and source, and row 2 stays empty.
        QVERIFY(Drop(grid, RowPoint(grid, 3), {file}));
        // The read may end inside the drop, where its progress window lets events through.
        QVERIFY(!finished.isEmpty() || finished.wait(20000));
        QCOMPARE(grid->SongTitle(1), QStringLiteral("Typed"));
        QCOMPARE(grid->SongTitle(2), QString());
        QCOMPARE(grid->SongSource(1).Path, file);
        AlbumEditor(form)->CancelEditing();

        // While browsing: a song of the list, or of the album shown.
        AddAlbum(db, QStringLiteral("Blue"), {QStringLiteral("River"), QStringLiteral("Case")});
        Show(db, QStringLiteral("Blue"));
        // Not editing now, so the source goes straight into the index under the song's handle, and
        // the grid shows it too. "Case" is the second song, 62 s long, and the 61 s file is within
        // the two seconds allowed.
        QVERIFY(Drop(grid, RowPoint(grid, 2), {file}));
        QCOMPARE(answers.Messages.size(), 0);
        QCOMPARE(Sources(form)->Source(Song(db, QStringLiteral("Case"))).Path, file);
        QCOMPARE(grid->SongSource(2).Path, file);

        TSongSelector* songs = NoteBook(form)->SongSelector();
        NoteBook(form)->SetPageIndex(2);
        // The album was put into the database directly, so the list is filled again before its
        // rows are searched.
        songs->Reload();
        int riverRow = -1;
        for (int r = songs->FixedRows(); r < songs->RowCount(); ++r)
            if (songs->Cells(0, r) == QStringLiteral("River"))
                riverRow = r;
        QVERIFY(riverRow > 0);
        // The selector's row numbers include the fixed rows and the model's do not: with one fixed
        // row, row 1 is model row 0.
        const QPoint at = songs->visualRect(songs->Model()->index(riverRow - songs->FixedRows(), 0)).center();
        // The file is already the source of "Case"; that does not keep "River" from taking it as
        // well.
        QVERIFY(Drop(songs, at, {file}));
        QCOMPARE(Sources(form)->Source(Song(db, QStringLiteral("River"))).Path, file);
        // A folder is no song's sound.
        bool folderOver = true;
        QVERIFY(!Drop(songs, at, {FDir->path()}, &folderOver));
        QVERIFY(!folderOver);
        db->SetCurrentAlbum(nullptr);
    }

    // The command acts on the row whose menu was opened, and only on a song.
    void popUpMenusOfferTheCommandForSongs()
    {
        auto form = MakeForm();
        QVERIFY(form);
        TSongsGrid* grid = SongsGrid(form);
        QAction* locate = Locate(form)->Command();
        QVERIFY(grid->PopupMenu()->actions().contains(locate));
        QVERIFY(NoteBook(form)->SongSelector()->PopupMenu()->actions().contains(locate));
        QCOMPARE(locate->text(), QStringLiteral("&Locate Audio File..."));
        AlbumEditor(form)->NewAlbum();
        grid->SetSongTitle(2, QStringLiteral("Typed"));
        // Opens the menu on row n as a right click would. The event is handled before sendEvent
        // returns, so the command's state can be checked right after, and the menu is hidden so
        // that it does not stay open over the next step.
        const auto ask = [grid](int n) {
            const QPoint at = RowPoint(grid, n);
            QContextMenuEvent e(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(grid->viewport(), &e);
            grid->PopupMenu()->hide();
        };
        ask(1);
        QVERIFY(!locate->isEnabled());
        ask(2);
        QVERIFY(locate->isEnabled());
        TScriptedResponder answers;
        answers.FileAnswers = {Wav(QStringLiteral("typed.wav"), 1000)};
        // trigger names no row; the command uses the one whose menu was opened last, row 2. That
        // row has no time, so the 1 s file is taken without a question.
        locate->trigger();
        QCOMPARE(grid->SongSource(2).Path, Path(QStringLiteral("typed.wav")));
        QVERIFY(grid->SongSource(1).IsEmpty());
    }

    // While editing, each row's file moves with the row, Cancel drops what was changed, and
    // storing gives the new songs their files.
    void editingKeepsEachSourceWithItsRow()
    {
        auto form = MakeForm();
        QVERIFY(form);
        TKorvanderDB* db = DB(form);
        TSourceIndex* index = Sources(form);
        TSongsGrid* grid = SongsGrid(form);
        AddAlbum(db, QStringLiteral("Blue"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        const TAudioSource a{Path(QStringLiteral("a.wav")), 0, -1};
        // Differs from the first source in its last field as well as in its path, so comparing
        // whole sources shows that all of a source moves with its row.
        const TAudioSource c{Path(QStringLiteral("c.wav")), 0, 5000};
        index->SetSource(Song(db, QStringLiteral("A")), a);
        index->SetSource(Song(db, QStringLiteral("C")), c);
        Show(db, QStringLiteral("Blue"));
        // From here on the sources are edited in the grid's rows. The index keeps the stored ones
        // until the changes are saved.
        AlbumEditor(form)->EditAlbum();
        QVERIFY(db->Editing());
        QCOMPARE(grid->SongSource(1), a);
        QCOMPARE(grid->SongSource(3), c);

        grid->FocusCell(TSongsGrid::ColTitle, grid->SongRow(1));
        // Puts an empty row at the focused one: A, B, C move from rows 1, 2, 3 to 2, 3, 4, and the
        // sources have to move with them.
        AlbumEditor(form)->InsertSongClick();
        QVERIFY(grid->SongSource(1).IsEmpty());
        QCOMPARE(grid->SongSource(2), a);
        QCOMPARE(grid->SongSource(4), c);
        // Takes the empty row out again, which puts A, B and C back on rows 1 to 3 before the
        // focus goes to B.
        AlbumEditor(form)->DeleteSongClick();
        grid->FocusCell(TSongsGrid::ColTitle, grid->SongRow(2));
        AlbumEditor(form)->DeleteSongClick(); // "B" goes
        QCOMPARE(grid->SongTitle(2), QStringLiteral("C"));
        QCOMPARE(grid->SongSource(2), c);
        QVERIFY(grid->SongSource(3).IsEmpty());

        // Cancel: the stored songs keep what they had.
        AlbumEditor(form)->CancelEditing();
        // In the grid B was gone and C had moved up, yet the index still has both sources, with
        // C's unchanged.
        QCOMPARE(index->Count(), 2);
        QCOMPARE(index->Source(Song(db, QStringLiteral("C"))), c);

        Show(db, QStringLiteral("Blue"));
        AlbumEditor(form)->EditAlbum();
        grid->FocusCell(TSongsGrid::ColTitle, grid->SongRow(1));
        AlbumEditor(form)->DeleteSongClick(); // "A" goes
        QVERIFY(AlbumEditor(form)->SaveChangesClick());
        // Storing drops the entry of the deleted song. B never had a source, so C's is the only
        // one left.
        QCOMPARE(index->Count(), 1);
        QCOMPARE(index->Source(Song(db, QStringLiteral("C"))), c);
        QVERIFY(index->Source(Song(db, QStringLiteral("B"))).IsEmpty());
        // With A gone, B is track 1 and C track 2, and the entry has to follow the new number.
        QCOMPARE(index->Entries().first().Song.Track, 2);

        // Undo Delete Album brings the files back with the songs.
        Show(db, QStringLiteral("Blue"));
        AlbumEditor(form)->DeleteAlbumMenuClick();
        QCOMPARE(index->Count(), 0);
        AlbumEditor(form)->UndoDeleteAlbum();
        // Compared as a whole source, so the undo must restore every field and not only the path.
        QCOMPARE(index->Source(Song(db, QStringLiteral("C"))), c);
        db->SetCurrentAlbum(nullptr);
    }

    // First builds other.mus with its index from "Theirs" and "Both", then empties the form and
    // builds another database that also has "Both", here without a source. Merging has to add the
    // other file's sources without touching the ones already set.
    void mergeReadsTheOtherFilesIndex()
    {
        auto form = MakeForm();
        QVERIFY(form);
        TKorvanderDB* db = DB(form);
        TSourceIndex* index = Sources(form);
        AddAlbum(db, QStringLiteral("Theirs"), {QStringLiteral("T1")});
        AddAlbum(db, QStringLiteral("Both"), {QStringLiteral("B1")});
        index->SetSource(Song(db, QStringLiteral("T1")), {Path(QStringLiteral("t1.wav")), 0, -1});
        index->SetSource(Song(db, QStringLiteral("B1")), {Path(QStringLiteral("theirs.wav")), 0, -1});
        TScriptedResponder answers;
        answers.FileAnswers = {Path(QStringLiteral("other.mus"))};
        QVERIFY(Documents(form)->FileSaveAs());
        // Ready in case New asks; the count below shows that it really cleared the index along
        // with the database.
        answers.MessageAnswers = {TMsgResult::No};
        Documents(form)->FileNew();
        QCOMPARE(index->Count(), 0);

        AddAlbum(db, QStringLiteral("Both"), {QStringLiteral("B1")});
        AddAlbum(db, QStringLiteral("Mine"), {QStringLiteral("M1")});
        index->SetSource(Song(db, QStringLiteral("M1")), {Path(QStringLiteral("m1.wav")), 0, -1});
        answers.FileAnswers = {Path(QStringLiteral("other.mus"))};
        Documents(form)->FileMerge();
        // Two songs here and two from the other file: the merge keeps both copies of "B1" and does
        // not join them.
        QCOMPARE(db->GetAllSongs().Count(), 4);
        QCOMPARE(index->Source(Song(db, QStringLiteral("M1"))).Path, Path(QStringLiteral("m1.wav")));
        QCOMPARE(index->Source(Song(db, QStringLiteral("T1"))).Path, Path(QStringLiteral("t1.wav")));
        // The album in both: one copy has the other file's source, the other none.
        QStringList both = {index->Source(Song(db, QStringLiteral("B1"), 0)).Path,
                            index->Source(Song(db, QStringLiteral("B1"), 1)).Path};
        // Which copy comes first is not part of the test. Sorting puts the empty path in front, so
        // one comparison serves for either order.
        both.sort();
        QCOMPARE(both, (QStringList{QString(), Path(QStringLiteral("theirs.wav"))}));
        QVERIFY(db->GetChanged());
    }

    void indexThatCannotBeWrittenIsToldAndTheMusicFileIsSaved()
    {
        auto form = MakeForm();
        QVERIFY(form);
        TKorvanderDB* db = DB(form);
        AddAlbum(db, QStringLiteral("Blue"), {QStringLiteral("River")});
        Sources(form)->SetSource(Song(db, QStringLiteral("River")), {Path(QStringLiteral("r.wav")), 0, -1});
        // A folder where the index would go: no file can replace it.
        QVERIFY(QDir(FDir->path()).mkdir(QStringLiteral("blue.mus.sources")));
        TScriptedResponder answers;
        answers.FileAnswers = {Path(QStringLiteral("blue.mus"))};
        // Succeeds although the index cannot be written: the music file counts as saved, and the
        // failure is told in a single warning.
        QVERIFY(Documents(form)->FileSaveAs());
        QVERIFY(QFileInfo(Path(QStringLiteral("blue.mus"))).isFile());
        QVERIFY(!db->GetChanged());
        QCOMPARE(answers.Messages.size(), 1);
        QCOMPARE(answers.Messages[0].Kind, TMsgKind::Warning);
        QVERIFY2(answers.Messages[0].Text.startsWith(
                     QStringLiteral("The music file was saved, but its audio-source index could not be written to \"%1\": ")
                         .arg(QDir::toNativeSeparators(Path(QStringLiteral("blue.mus.sources"))))),
                 qPrintable(answers.Messages[0].Text));
        // Still unsaved: closing asks.
        answers.MessageAnswers = {TMsgResult::Cancel};
        QVERIFY(!Documents(form)->CloseQuery());
        QCOMPARE(answers.Texts().last(), ModifiedQuestion);
    }

    // Measurements are kept beside an unchanged music file without a question.
    void measurementsAreKeptWhenClosingAnUnchangedFile()
    {
        auto form = MakeForm();
        QVERIFY(form);
        TKorvanderDB* db = DB(form);
        AddAlbum(db, QStringLiteral("Blue"), {QStringLiteral("River")});
        const QString river = Wav(QStringLiteral("river.wav"), 61000);
        // Set before the first save, so the index on disk already has this source and only the
        // measurement is new afterwards.
        Sources(form)->SetSource(Song(db, QStringLiteral("River")), {river, 0, -1});
        TScriptedResponder answers;
        answers.FileAnswers = {Path(QStringLiteral("blue.mus"))};
        QVERIFY(Documents(form)->FileSaveAs());
        // Loudness is stored by source, not by song, so the source given here must equal the one
        // set above.
        Sources(form)->StoreLoudness({river, 0, -1}, {-16.5, 0.75});
        // No save is called after the measurement, so CloseQuery itself has to write it, and
        // without asking.
        QVERIFY(Documents(form)->CloseQuery());
        QVERIFY(answers.Messages.isEmpty());
        // The values are written with fixed decimals, two for the first and six for the second:
        // -16.5 becomes -16.50 and 0.75 becomes 0.750000.
        QVERIFY(Bytes(Path(QStringLiteral("blue.mus.sources"))).endsWith("\t-16.50\t0.750000\n"));
    }
};

// Supplies main and the application object the widgets need. The .moc include has to follow the
// class, since Q_OBJECT is used in a source file here and not in a header.
QTEST_MAIN(TAudioSourcesTest)
#include "audiosources_test.moc"
