// SPDX-License-Identifier: GPL-3.0-or-later
#include "readsongs.h"

#include "audiofiles.h"
#include "korvanderfieldctrl.h"
#include "scriptedresponder.h"
#include "songsgrid.h"

#include "audiofixtures.h"
#include "../views/viewfixture.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

using namespace TestAudio;

// Filling an edited album from audio files: the menu command's reading, and drops of files
// and folders onto the songs grid.
class TReadSongsTest : public QObject {
    Q_OBJECT
private:
    // cleanup() releases these one by one rather than leaving it to the member order, because
    // FRead is built from raw pointers to the grid, the two fields and the window.
    std::unique_ptr<TViewFixture> FFix;
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TSongsGrid> FGrid;
    std::unique_ptr<TKorvanderFieldCtrl> FTitle;
    std::unique_ptr<TKorvanderFieldCtrl> FArtist;
    std::unique_ptr<TReadSongs> FRead;
    // The widget handed to FRead as its window; the progress dialog is later looked up among its
    // children.
    std::unique_ptr<QWidget> FWindow;

    QString Path(const QString& name) const { return FDir->filePath(name); }

    // Waits for the read that was started to end; the song rows it wrote.
    int WaitForRead(QSignalSpy& finished)
    {
        // The spy is asked first because the signal may already have come; waiting then would sit
        // for a second one until the minute is over. A timeout gives -1, which keeps it apart from
        // 0, a read that ended without writing a row.
        if (finished.isEmpty() && !finished.wait(60000))
            return -1;
        // Taking the entry out leaves the spy empty, so one spy can serve several reads in a row.
        return finished.takeFirst().at(0).toInt();
    }

    // Reads these paths as the menu command does, and waits for the end.
    int Read(const QStringList& paths)
    {
        // The spy has to exist before the read starts, or a signal sent early would be lost.
        QSignalSpy finished(FRead.get(), &TReadSongs::ReadFinished);
        // A refused read gives 0, just like a read that wrote nothing. Tests that must tell the
        // two apart call ReadFiles themselves.
        if (!FRead->ReadFiles(paths))
            return 0;
        return WaitForRead(finished);
    }

    // Sends a drop of these paths onto the grid and waits for the read it starts; returns
    // whether it was accepted.
    bool Drop(const QStringList& paths)
    {
        QSignalSpy finished(FRead.get(), &TReadSongs::ReadFinished);
        if (!Offer(paths))
            return false;
        // Any read that ends counts as accepted, even with 0 rows; after an accepted offer only a
        // timeout makes this false.
        return WaitForRead(finished) >= 0;
    }

    // The drop alone.
    bool Offer(const QStringList& paths)
    {
        // The events keep just a pointer to the mime data, so it has to outlive both of them.
        // sendEvent delivers before it returns, which makes a local object enough.
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls.append(QUrl::fromLocalFile(p));
        mime.setUrls(urls);
        // A scroll area gets its mouse and drop events through its viewport, so the events go
        // there and not to the grid itself.
        QWidget* target = FGrid->viewport();
        const QPointF at(10, 10);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // As in a real drag, a refused enter event means that no drop follows.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }

    // Four tagged WAV files in a folder, written out of order, one without tags.
    QString AlbumFolder()
    {
        // The folder ends up with five songs: tracks 1 to 3 with tags, track 3 in a subfolder, and
        // two untagged files. The names "untagged 10" and "untagged 9" tell numeric order from
        // plain text order, which would put 10 first.
        const QString folder = Path(QStringLiteral("album"));
        QDir().mkpath(folder + QStringLiteral("/cd2"));
        const QString album = QStringLiteral("Caf\u00e9 Tapes");
        // The chain stops at the first file that fails. The lengths of 2500 and 61900 ms are there
        // to show rounding: they come in as 3 and 62 seconds.
        const bool ok = WriteWav(folder + QStringLiteral("/b.wav"), 2500, {QStringLiteral("Second"), QStringLiteral("Band"), album, 2})
            && WriteWav(folder + QStringLiteral("/a.wav"), 61900, {QStringLiteral("First \u2013 Song"), QStringLiteral("Band"), album, 1})
            && WriteWav(folder + QStringLiteral("/cd2/c.wav"), 3000, {QStringLiteral("Third"), QStringLiteral("Guest \u65e5"), album, 3})
            && WriteWav(folder + QStringLiteral("/untagged 10.wav"), 1000)
            && WriteWav(folder + QStringLiteral("/untagged 9.wav"), 1000);
        // An empty name reports a failed write; callers check it before they use the folder.
        return ok ? folder : QString();
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so no test sees rows, files
    // or fields left by another.
    void init()
    {
        FFix = std::make_unique<TViewFixture>();
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        FGrid = std::make_unique<TSongsGrid>();
        FGrid->SetDataSource(FFix->DB.get());
        FTitle = std::make_unique<TKorvanderFieldCtrl>();
        FArtist = std::make_unique<TKorvanderFieldCtrl>();
        FWindow = std::make_unique<QWidget>();
        // Built after the grid, the fields and the window, since it takes pointers to all four.
        FRead = std::make_unique<TReadSongs>(FGrid.get(), FTitle.get(), FArtist.get(), FWindow.get());
        // Reads and drops are refused unless the album is being edited, so every test starts in
        // that state; nothingHappensUnlessAnAlbumIsEdited switches it off for itself.
        FFix->DB->SetEditing(true);
    }
    void cleanup()
    {
        // The reverse of init(): the reader goes before the widgets it points to, and the database
        // goes last because the grid uses it as its data source.
        FRead.reset();
        FWindow.reset();
        FArtist.reset();
        FTitle.reset();
        FGrid.reset();
        FDir.reset();
        FFix.reset();
    }

    void droppedFolderFillsTheAlbumInTrackOrder()
    {
        const QString folder = AlbumFolder();
        QVERIFY(!folder.isEmpty());
        // Row 7 lies beyond the five songs of the folder, so this title must be gone after the
        // read. The artist typed in row 1 must stay, although the file has one of its own.
        FGrid->SetSongTitle(7, QStringLiteral("Old"));
        FGrid->SetSongArtist(1, QStringLiteral("Old Artist"));
        TScriptedResponder answers;
        QVERIFY(Drop({folder}));
        QCOMPARE(answers.Messages.size(), 1);
        // The message names each text that had to be written otherwise, old and new: the character
        // U+65E5 comes in as "ri".
        QVERIFY(answers.Messages[0].Text.endsWith(QStringLiteral(":\nGuest \u65e5 \u2192 Guest ri")));
        QCOMPARE(FTitle->Text(), QStringLiteral("Caf\u00e9 Tapes"));
        // The files do not share one artist and carry no album artist tag.
        QCOMPARE(FArtist->Text(), QString());
        // Tagged files come first by track number, whatever their folder, then the untagged ones
        // under their file names, with 9 before 10.
        const QStringList titles = {QStringLiteral("First \u2013 Song"), QStringLiteral("Second"), QStringLiteral("Third"),
                                    QStringLiteral("untagged 9"), QStringLiteral("untagged 10")};
        // Row 1's typed artist stays.
        const QStringList artists = {QStringLiteral("Old Artist"), QStringLiteral("Band"), QStringLiteral("Guest ri"), QString(), QString()};
        // Seconds are rounded, not cut: 61900 ms gives 62 and 2500 ms gives 3.
        const QList<int> times = {62, 3, 3, 1, 1};
        for (int i = 0; i < titles.size(); ++i) {
            QCOMPARE(FGrid->SongTitle(i + 1), titles[i]);
            QCOMPARE(FGrid->SongArtist(i + 1), artists[i]);
            QCOMPARE(FGrid->SongTime(i + 1), times[i]);
        }
        // The rows after the last song are emptied, among them the old title in row 7.
        QCOMPARE(FGrid->SongTitle(6), QString());
        QCOMPARE(FGrid->SongTitle(7), QString());
    }

    // A ripped disc as a cue sheet and its files: the sheet's tracks, not the files, are the
    // songs; a file the sheet does not name is a song of its own after them.
    void cueSheetsGiveTheirTracks()
    {
        const QString folder = Path(QStringLiteral("rip"));
        QVERIFY(QDir().mkpath(folder));
        // These tags differ from the sheet on purpose; if one of them showed up in the grid or the
        // album fields, the sheet would not have won.
        QVERIFY(WriteWav(folder + QStringLiteral("/01.wav"), 61900, {QStringLiteral("Tag Title"), QStringLiteral("Tag Band"), QStringLiteral("Tag Album"), 1}));
        QVERIFY(WriteWav(folder + QStringLiteral("/02.wav"), 2500));
        QVERIFY(WriteWav(folder + QStringLiteral("/bonus.wav"), 3000, {QStringLiteral("Bonus"), QStringLiteral("The Band"), {}, 0}));
        QFile cue(folder + QStringLiteral("/album.cue"));
        QVERIFY(cue.open(QIODevice::WriteOnly));
        // Index times are minutes, seconds and frames. Track 2 starts at 00:20:00 within the 61.9
        // second file, so track 1 lasts 20 seconds and track 2 the other 41.9, shown as 42. Track
        // 3 has neither title nor performer, to show what stands in for them.
        cue.write("PERFORMER \"The Band\"\nTITLE \"Caf\xc3\xa9 Live\"\n"
                  "FILE \"01.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"Opening\"\n    PERFORMER \"The Band\"\n"
                  "    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    TITLE \"Duet\"\n    PERFORMER \"A Guest\"\n"
                  "    INDEX 01 00:20:00\n"
                  "FILE \"02.wav\" WAVE\n  TRACK 03 AUDIO\n    INDEX 01 00:00:00\n");
        // Closing writes out the buffered text; the sheet could otherwise look empty or cut short
        // to the read.
        cue.close();
        TScriptedResponder answers;
        QVERIFY(Drop({folder}));
        QVERIFY2(answers.Messages.isEmpty(), qPrintable(answers.Texts().join(u'\n')));
        QCOMPARE(FTitle->Text(), QStringLiteral("Caf\u00e9 Live"));
        QCOMPARE(FArtist->Text(), QStringLiteral("The Band"));
        // A track without a title gets its number, here "3". The bonus file keeps the title of its
        // tag.
        const QStringList titles = {QStringLiteral("Opening"), QStringLiteral("Duet"), QStringLiteral("3"), QStringLiteral("Bonus")};
        // A song's artist stays blank where it equals the album's, so only the guest is written.
        const QStringList artists = {QString(), QStringLiteral("A Guest"), QString(), QString()};
        const QList<int> times = {20, 42, 3, 3};
        for (int i = 0; i < titles.size(); ++i) {
            QCOMPARE(FGrid->SongTitle(i + 1), titles[i]);
            QCOMPARE(FGrid->SongArtist(i + 1), artists[i]);
            QCOMPARE(FGrid->SongTime(i + 1), times[i]);
        }
        QCOMPARE(FGrid->SongTitle(5), QString());

        // The sheet alone, as the file dialog hands it over; a broken sheet is named.
        FTitle->SetText(QString());
        // The sheet names two files with three tracks between them. The bonus file is not part of
        // it, so row 4, filled by the drop before, is emptied.
        QCOMPARE(Read({cue.fileName()}), 3);
        QCOMPARE(FGrid->SongTitle(4), QString());
        // With one of its files gone the whole sheet fails: no row is written, not even for the
        // tracks of 01.wav, which is still there.
        QVERIFY(QFile::remove(folder + QStringLiteral("/02.wav")));
        QCOMPARE(Read({cue.fileName()}), 0);
        QCOMPARE(answers.Messages.size(), 1);
        QVERIFY(answers.Messages.back().Text.contains(QStringLiteral("album.cue")));
        QVERIFY(TReadSongs::FileFilter().contains(QLatin1String("*.cue")));
    }

    void folderChosenInTheDialogFillsTheAlbum()
    {
        const QString folder = AlbumFolder();
        QVERIFY(!folder.isEmpty());
        TScriptedResponder answers;
        answers.FileAnswers = {folder};
        // The click returns nothing to tell how the read went, so the test follows it by the
        // signal alone.
        QSignalSpy finished(FRead.get(), &TReadSongs::ReadFinished);
        FRead->ReadFolderClick();
        QCOMPARE(WaitForRead(finished), 5);
        QCOMPARE(answers.FileRequests.size(), 1);
        QCOMPARE(answers.FileRequests[0].Mode, TFileRequest::Folder);
        QCOMPARE(FGrid->SongTitle(1), QStringLiteral("First \u2013 Song"));
        QCOMPARE(FGrid->SongTitle(5), QStringLiteral("untagged 10"));
        // The one scripted answer went to the first click, so this dialog gets none.
        FRead->ReadFolderClick(); // cancelled: nothing changes
        QCOMPARE(FGrid->SongTitle(5), QStringLiteral("untagged 10"));
    }

    void albumArtistComesFromTheSharedArtistAndTypedFieldsStay()
    {
        QVERIFY(WriteWav(Path(QStringLiteral("1.wav")), 1000, {QStringLiteral("A"), QStringLiteral("Band"), QStringLiteral("LP"), 1}));
        QVERIFY(WriteWav(Path(QStringLiteral("2.wav")), 1000, {QStringLiteral("B"), QStringLiteral("Band"), QStringLiteral("LP"), 2}));
        FTitle->SetText(QStringLiteral("Typed"));
        // The paths are handed over in reverse to show that the track tags set the order.
        QCOMPARE(Read({Path(QStringLiteral("2.wav")), Path(QStringLiteral("1.wav"))}), 2);
        QCOMPARE(FTitle->Text(), QStringLiteral("Typed"));
        // Both files name the same artist, so it moves to the album and the songs' own artist
        // fields stay blank.
        QCOMPARE(FArtist->Text(), QStringLiteral("Band"));
        QCOMPARE(FGrid->SongTitle(1), QStringLiteral("A"));
        QCOMPARE(FGrid->SongArtist(1), QString());
    }

    void unreadableFilesAreSkippedAndNamedOnce()
    {
        QVERIFY(WriteWav(Path(QStringLiteral("good.wav")), 2000, {QStringLiteral("Good"), {}, {}, 0}));
        // Three ways to be unreadable are tried: an audio suffix without audio in it, a text file,
        // and gone.flac, which is never created.
        QFile fake(Path(QStringLiteral("fake.mp3")));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write("this is no audio");
        fake.close();
        QFile notes(Path(QStringLiteral("notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("Side A");
        notes.close();
        TScriptedResponder answers;
        QCOMPARE(Read({Path(QStringLiteral("fake.mp3")), Path(QStringLiteral("good.wav")), Path(QStringLiteral("notes.txt")),
                       Path(QStringLiteral("gone.flac"))}),
                 1);
        QCOMPARE(FGrid->SongTitle(1), QStringLiteral("Good"));
        QCOMPARE(answers.Messages.size(), 1);
        QCOMPARE(answers.Messages[0].Kind, TMsgKind::Warning);
        const QString text = answers.Messages[0].Text;
        QVERIFY(text.startsWith(QStringLiteral("These files could not be read as audio files and were left out:\n")));
        QVERIFY(text.contains(Path(QStringLiteral("fake.mp3"))));
        QVERIFY(text.contains(Path(QStringLiteral("notes.txt"))));
        QVERIFY(text.contains(Path(QStringLiteral("gone.flac"))));
        QVERIFY(!text.contains(Path(QStringLiteral("good.wav"))));

        // Nothing readable at all: the grid stays as it was.
        QCOMPARE(Read({Path(QStringLiteral("notes.txt"))}), 0);
        // The rows are cleared only when there is something to write, so the song of the read
        // before is still there.
        QCOMPARE(FGrid->SongTitle(1), QStringLiteral("Good"));
        // The responder keeps all messages, so the count goes on from the read before.
        QCOMPARE(answers.Messages.size(), 2);
        QVERIFY(answers.Messages[1].Text.startsWith(QStringLiteral("None of these files could be read")));
    }

    void filesBeyondTheRowsAreNamed()
    {
        // The grid has 100 editing rows, as the texts below show, so 102 files leave two over.
        const int count = TSongsGrid::EditingRows + 2;
        QStringList files;
        for (int i = 1; i <= count; ++i) {
            files.append(Path(QStringLiteral("t%1.wav").arg(i)));
            // The track number follows the loop, which makes songs 101 and 102 the ones that find
            // no row.
            QVERIFY(WriteWav(files.last(), 1000, {QStringLiteral("Song %1").arg(i), {}, {}, i}));
        }
        TScriptedResponder answers;
        QCOMPARE(Read(files), int(TSongsGrid::EditingRows));
        QCOMPARE(FGrid->SongTitle(TSongsGrid::EditingRows), QStringLiteral("Song 100"));
        QCOMPARE(answers.Messages.size(), 1);
        QCOMPARE(answers.Messages[0].Text,
                 QStringLiteral("An album can hold no more than 100 songs. These 2 songs were not read:\nSong 101\nSong 102"));
    }

    void nothingHappensUnlessAnAlbumIsEdited()
    {
        QVERIFY(WriteWav(Path(QStringLiteral("x.wav")), 1000, {QStringLiteral("X"), {}, {}, 0}));
        FFix->DB->SetEditing(false);
        TScriptedResponder answers;
        // The answer lies ready, so a dialog shown by mistake would take it and the count below
        // would drop to 0.
        answers.FileAnswers << Path(QStringLiteral("x.wav"));
        FRead->ReadSongsClick();
        QCOMPARE(answers.FileAnswers.size(), 1); // no dialog was shown
        // Drop returns as soon as the offer is refused, so no time is lost waiting for a read that
        // never starts.
        QVERIFY(!Drop({Path(QStringLiteral("x.wav"))}));
        QVERIFY(!FRead->ReadFiles({Path(QStringLiteral("x.wav"))}));
        QVERIFY(!FRead->IsReading());
        QCOMPARE(FGrid->SongTitle(1), QString());
        FFix->DB->SetEditing(true);
        QSignalSpy finished(FRead.get(), &TReadSongs::ReadFinished);
        // The same click with the same waiting answer now works, which shows that the editing
        // state alone made the difference.
        FRead->ReadSongsClick();
        QCOMPARE(WaitForRead(finished), 1);
        QVERIFY(answers.FileAnswers.isEmpty());
        QCOMPARE(FGrid->SongTitle(1), QStringLiteral("X"));
        QVERIFY(answers.Messages.isEmpty());
    }

    // The files are read elsewhere: the call returns at once and the grid stays as it is
    // until the read ends; Cancel in the progress dialog leaves it so.
    void readingRunsAsideAndCancelLeavesTheGrid()
    {
        const QString folder = Path(QStringLiteral("many"));
        QVERIFY(QDir().mkpath(folder));
        for (int i = 1; i <= 40; ++i)
            QVERIFY(WriteWav(folder + QStringLiteral("/%1.wav").arg(i), 1000, {QStringLiteral("Song %1").arg(i), {}, {}, i}));
        FGrid->SetSongTitle(1, QStringLiteral("Typed"));
        FGrid->SetSongTime(1, 75);
        TScriptedResponder answers;
        QSignalSpy finished(FRead.get(), &TReadSongs::ReadFinished);
        QVERIFY(FRead->ReadFiles({folder}));
        QVERIFY(FRead->IsReading());
        QCOMPARE(FGrid->SongTitle(1), QStringLiteral("Typed"));
        // One read at a time.
        QVERIFY(!FRead->ReadFiles({folder}));
        QVERIFY(!Offer({folder}));
        // The guarded pointer turns null when the dialog is deleted; the check after the cancelled
        // read relies on that.
        QPointer<QProgressDialog> progress = FWindow->findChild<QProgressDialog*>(QStringLiteral("ReadSongsProgress"));
        QVERIFY(progress);
        QCOMPARE(progress->windowModality(), Qt::WindowModal);
        auto* cancel = progress->findChild<QPushButton*>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        cancel->click();
        // A cancelled read still sends ReadFinished, with 0 rows, so whoever waits for the end is
        // not left hanging.
        QCOMPARE(WaitForRead(finished), 0);
        QVERIFY(!FRead->IsReading());
        QCOMPARE(FGrid->SongTitle(1), QStringLiteral("Typed"));
        QCOMPARE(FGrid->SongTime(1), 75);
        QCOMPARE(FGrid->SongTitle(2), QString());
        QVERIFY2(answers.Messages.isEmpty(), qPrintable(answers.Texts().join(u'\n')));
        // The dialog may be deleted only once the event loop runs again, so this check is repeated
        // for a while instead of being made once.
        QTRY_VERIFY(!progress);

        // Left to run, the dialog counts the files read of the files found.
        QVERIFY(FRead->ReadFiles({folder, folder + QStringLiteral("/7.wav")}));
        progress = FWindow->findChild<QProgressDialog*>(QStringLiteral("ReadSongsProgress"));
        QVERIFY(progress);
        auto* bar = progress->findChild<QProgressBar*>();
        QVERIFY(bar);
        QList<QPair<int, int>> shown;
        // The bar is also the context object, so the connection ends with it. Each change is kept
        // as value and maximum together, as the total may change too.
        connect(bar, &QProgressBar::valueChanged, bar, [bar, &shown] { shown.append({bar->value(), bar->maximum()}); });
        // 7.wav is given twice, within the folder and by itself, but is read once: 40 songs, not
        // 41.
        QCOMPARE(WaitForRead(finished), 40);
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.back(), qMakePair(40, 40));
        // Row 1 keeps its typed title; the rest are the files'.
        QCOMPARE(FGrid->SongTitle(2), QStringLiteral("Song 2"));
        QCOMPARE(FGrid->SongTitle(40), QStringLiteral("Song 40"));
        QVERIFY(answers.Messages.isEmpty());
    }

    // The messages after a read stand alone: the progress dialog does not come up over them
    // while they wait for the user, however quick the read was.
    void noProgressDialogOverTheMessages()
    {
        // Answers like the scripted responder, but only after a while, as a person would.
        class TSlowResponder : public TScriptedResponder {
        public:
            // Once true it stays true, so a dialog seen during any one message is not forgotten by
            // the next.
            bool ProgressShown = false;
            TMsgResult Message(const TMessageRequest& request) override
            {
                // A loop of its own, as a message box runs (QTest::qWait would delete what
                // waits for deletion).
                QEventLoop loop;
                // A progress dialog shows itself by a timer after a delay; running events for 700
                // ms gives such a timer the chance to fire while the message is open.
                QTimer::singleShot(700, &loop, &QEventLoop::quit);
                loop.exec();
                for (QWidget* w : QApplication::topLevelWidgets())
                    ProgressShown = ProgressShown || (qobject_cast<QProgressDialog*>(w) && w->isVisible());
                // The base class records the message, which the count below depends on.
                return TScriptedResponder::Message(request);
            }
        };
        QVERIFY(WriteWav(Path(QStringLiteral("good.wav")), 1000, {QStringLiteral("Good"), {}, {}, 0}));
        // The unreadable file is what brings up a message at all.
        QFile fake(Path(QStringLiteral("fake.mp3")));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write("no audio");
        fake.close();
        TSlowResponder answers;
        QCOMPARE(Read({FDir->path()}), 1);
        QCOMPARE(answers.Messages.size(), 1);
        QVERIFY(!answers.ProgressShown);
    }

    // A file longer than a song time holds is named and left out.
    void filesTooLongForASongAreNamed()
    {
        const QString tenHours = Path(QStringLiteral("ten hours.wav"));
        // At 100 Hz with 8 bits, ten hours take only 3.6 million bytes; WriteWav's 8000 Hz and 16
        // bits would need 576 million. The length of 36000 seconds is above the limit of 546:07,
        // which is 32767 seconds.
        QVERIFY(WriteWavFrames(tenHours, qint64(36000) * 100, 100, 1, TSignal::Square, {}, 8));
        QVERIFY(WriteWav(Path(QStringLiteral("short.wav")), 2000, {QStringLiteral("Short"), {}, {}, 0}));
        const QString message = QStringLiteral("These files are longer than a song can be (546:07) and were left out:\n")
            + QDir::toNativeSeparators(tenHours);
        TScriptedResponder answers;
        QCOMPARE(Read({FDir->path()}), 1);
        QCOMPARE(FGrid->SongTitle(1), QStringLiteral("Short"));
        QCOMPARE(FGrid->SongTime(1), 2);
        // Comparing the whole list also proves that no other message came.
        QCOMPARE(answers.Texts(), QStringList {message});
        // Alone, it leaves the grid as it was.
        QCOMPARE(Read({tenHours}), 0);
        QCOMPARE(answers.Texts(), QStringList({message, message}));
        QCOMPARE(FGrid->SongTitle(1), QStringLiteral("Short"));
    }

    // The album the whole reading of files is for: a WAV from a Windows tool, a FLAC titled in
    // Cyrillic and a VBR MP3 without a Xing frame come in with the seconds their audio plays,
    // rounded, and with their texts as the database can hold them.
    void anAlbumOfThreeKindsComesInAsItPlays()
    {
        // Both encoders are needed for the one album, so the test is skipped if either is missing.
        if (Encoder(QStringLiteral("flac")).isEmpty() || Encoder(QStringLiteral("mp3")).isEmpty())
            QSKIP("the flac and lame encoders are not installed");
        const QString folder = Path(QStringLiteral("three"));
        QVERIFY(QDir().mkpath(folder));
        TTags wav {QStringLiteral("Caf\u00e9 \u2013 \u201cD\u00e9j\u00e0 vu\u201d"), QStringLiteral("Zo\u00eb"),
                   QStringLiteral("Three"), 1};
        // The dash and the curly quotes become the single bytes 0x96, 0x93 and 0x94, which are not
        // valid UTF-8, so the reader has to recognise the character set.
        wav.Win1252 = true;
        // 36800 frames at 8000 Hz are 4.6 seconds, so 5 is expected.
        QVERIFY(WriteWavFrames(folder + QStringLiteral("/1.wav"), 36800, 8000, 1, TSignal::Square, wav));
        // This is 44 frames short of 60 seconds at 44.1 kHz, about a millisecond; cutting off the
        // fraction would give 59.
        QVERIFY(WriteEncodedFrames(folder + QStringLiteral("/2.flac"), QStringLiteral("flac"), 2645956,
                                   {QStringLiteral("\u041a\u0430\u0442\u044e\u0448\u0430"), QStringLiteral("Zo\u00eb"),
                                    QStringLiteral("Three"), 2}));
        TEncoding vbr;
        // Without a Xing frame no header tells the number of frames, and with a variable bit rate
        // the file size and one frame's rate do not give the length.
        vbr.Extra = {QStringLiteral("-V"), QStringLiteral("2"), QStringLiteral("-t")};
        QVERIFY(WriteEncodedFrames(folder + QStringLiteral("/3.mp3"), QStringLiteral("mp3"), 2646000,
                                   {QStringLiteral("Third"), QStringLiteral("Zo\u00eb"), QStringLiteral("Three"), 3}, vbr));
        TScriptedResponder answers;
        QCOMPARE(Read({folder}), 3);
        const QStringList titles = {QStringLiteral("Caf\u00e9 \u2013 \u201cD\u00e9j\u00e0 vu\u201d"),
                                    QStringLiteral("Katju\u0161a"), QStringLiteral("Third")};
        const QList<int> seconds = {5, 60, 60};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(FGrid->SongTitle(i + 1), titles[i]);
            QCOMPARE(FGrid->SongTime(i + 1), seconds[i]);
        }
        // The one text written otherwise is named.
        QCOMPARE(answers.Messages.size(), 1);
        // The French and the typographic characters of the first title are held as they are; only
        // the Cyrillic one is transliterated.
        QVERIFY(answers.Messages[0].Text.contains(QStringLiteral("Katju\u0161a")));
    }

    void encodedFormats_data()
    {
        // The column name has to match the one QFETCH asks for. The suffix picks the encoder and
        // names the file.
        QTest::addColumn<QString>("suffix");
        QTest::newRow("FLAC") << QStringLiteral("flac");
        QTest::newRow("Ogg Vorbis") << QStringLiteral("ogg");
        QTest::newRow("MP3") << QStringLiteral("mp3");
    }
    void encodedFormats()
    {
        QFETCH(QString, suffix);
        if (Encoder(suffix).isEmpty())
            QSKIP("the encoder for this format is not installed (Debian flac, vorbis-tools, lame)");
        const QString file = Path(QStringLiteral("song.") + suffix);
        // 3600 ms are 158760 frames at 44.1 kHz. The 3.6 seconds must come out as 4 both from the
        // reader and in the grid.
        QVERIFY(WriteEncoded(file, suffix, 3600, {QStringLiteral("Caf\u00e9"), QStringLiteral("Band"), QStringLiteral("LP"), 4}));
        TAudioFileInfo info;
        // The reader is checked on its own first, so a failure here points to the file's tags or
        // length and not to the drop or the grid.
        QVERIFY(ReadAudioFile(file, info));
        QCOMPARE(info.Title, QStringLiteral("Caf\u00e9"));
        QCOMPARE(info.Artist, QStringLiteral("Band"));
        QCOMPARE(info.Album, QStringLiteral("LP"));
        QCOMPARE(info.Track, 4);
        QCOMPARE(info.Seconds, 4);
        QVERIFY(Drop({file}));
        QCOMPARE(FGrid->SongTitle(1), QStringLiteral("Caf\u00e9"));
        QCOMPARE(FGrid->SongTime(1), 4);
        QCOMPARE(FTitle->Text(), QStringLiteral("LP"));
        // With a single file its artist counts as shared, so it becomes the album's.
        QCOMPARE(FArtist->Text(), QStringLiteral("Band"));
    }
};

// Supplies main() with the application object that the widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TReadSongsTest)
#include "readsongs_test.moc"
