// SPDX-License-Identifier: GPL-3.0-or-later
// The tape commands over an insert document and the real music database library: save,
// save as, open, reopening the last tape, and the question before a changed tape is dropped.
#include "tapecommands.h"

#include "cassettelist.h"
#include "dialogs.h"
#include "insertalbums.h"
#include "insertdocument.h"
#include "korvanderdb.h"
#include "korvandini.h"
#include "musicalstaff.h"
#include "scriptedresponder.h"
#include "songarrangement.h"
#include "songlistprinter.h"
#include "tapefile.h"
#include "testdatabase.h"
#include "timetext.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

// Each data row runs against a new temporary configuration folder and a small database with two
// albums by one artist. A test usually writes a tape as plain text or builds an insert from the
// albums, drives the commands on it, then compares titles, file contents and the texts the
// commands would have shown. Dialogs never open: the scripted responder supplies the answers
// queued beforehand and records the requests, so answers must be set before the command that asks.
// Songs point into the database, so it has to outlive the albums and artist taken from it.
Q_DECLARE_METATYPE(TMsgResult)

namespace {
// The titles come back in list order, so comparing them checks the sequence of the songs as well
// as their presence. The list must hold no null pointer, as each entry is used unchecked.
QStringList Titles(const QList<TKorvanderSong*>& songs)
{
    QStringList t;
    for (const TKorvanderSong* s : songs)
        t.append(s->GetTitle());
    return t;
}

// An insert as the window holds it: a document, its side lists and the commands.
struct TTapeInsert {
    // Members are built in the order they are declared. Window and Document stand before Commands
    // because its initializer takes their addresses, and the side lists go before Document on
    // destruction.
    QWidget Window;
    TInsertDocument Document;
    TCassetteList Side1, Side2, Excess;
    TTapeCommands* Commands;

    // The database is borrowed, so it must outlive the insert.
    explicit TTapeInsert(TKorvanderDB* db)
        : Commands(new TTapeCommands(&Document, &Window))
    {
        TSongArrangement* songs = Document.SongArrangement();
        songs->SetSide1Ctrl(&Side1);
        songs->SetSide2Ctrl(&Side2);
        songs->SetExcessSongs(&Excess);
        songs->SetDataSource(db);
        // This comes after the lists and the database are attached, so that the wired but empty
        // insert is the state later changes are measured against. The "unchanged" row of the
        // question test relies on it: there QuerySave must return true without asking.
        Commands->MarkUnchanged();
    }
    TSongArrangement* Songs() const { return Document.SongArrangement(); }
    QStringList Side1Titles() const { return Titles(Songs()->SongsOnSide(TSongArrangement::Side1)); }
};
} // namespace

class TTapeCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FConfig;
    // The artist and the albums below are created from this database by raw pointer, so they are
    // declared after it and would also be destroyed before it if cleanup did not run.
    std::unique_ptr<TKorvanderDB> FDB;
    std::unique_ptr<TKorvanderArtist> FArtist;
    std::unique_ptr<TKorvanderAlbum> FBlue;
    std::unique_ptr<TKorvanderAlbum> FMix;

    // Returns the full path inside the temporary folder, or an empty string when the file cannot
    // be opened or fewer bytes than asked were written. QVERIFY needs a void function, so the
    // callers check the result for emptiness themselves. The file is closed when f goes out of
    // scope, before a command reads it.
    QString WriteFile(const QString& name, const QByteArray& text)
    {
        const QString path = FConfig->filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            return QString();
        return path;
    }

private Q_SLOTS:
    void initTestCase() { TKorvanderDB::SetLibraryPath(QString()); }
    // Qt Test calls this before every data row too, so rows cannot see each other's files, songs
    // or remembered tape.
    void init()
    {
        FConfig = std::make_unique<QTemporaryDir>();
        // The settings folder is redirected before the database and any commands exist, which
        // keeps the last tape remembered by one test away from the next one and from the user's
        // own settings.
        qputenv("KORVANDER_CONFIG_DIR", FConfig->path().toLocal8Bit());
        FDB = NewTestDatabase();
        FArtist = TKorvanderArtist::CreateNew(FDB.get(), QStringLiteral("Joni Mitchell"));
        FBlue = InsertAlbums::Blue(FDB.get(), FArtist.get());
        FMix = InsertAlbums::Mix(FDB.get(), FArtist.get());
    }
    // The albums go first, then the artist they were made with, then the database that all of them
    // were created from. Reversing this would leave them pointing at a destroyed database.
    void cleanup()
    {
        FBlue.reset();
        FMix.reset();
        FArtist.reset();
        // The library keeps its records until the database is emptied.
        if (FDB)
            FDB->NewDatabase();
        FDB.reset();
    }

    // Save As asks for a name (".tape" added), Save then writes there without asking, and
    // the next start reopens it: every field of the tape comes back.
    void savedTapeIsReopened()
    {
        TScriptedResponder responder;
        // The name has no extension on purpose: "summer" must become "summer.tape" both in
        // FileName and in the signal.
        const QString path = FConfig->filePath(QStringLiteral("summer"));
        TTape saved;
        {
            // This insert lives in its own block, so it is gone before the next one is made. What
            // the second insert shows can then have come through the file and the settings alone.
            TTapeInsert insert(FDB.get());
            TInsertDocument& doc = insert.Document;
            QSignalSpy named(insert.Commands, &TTapeCommands::FileNameChanged);
            insert.Songs()->SetTapeLength(700);
            insert.Songs()->SetPerSongDelta(-1);
            insert.Songs()->AddMusic(FBlue.get());
            insert.Songs()->AddMusic(FMix.get());
            // The first song of side 1, "All I Want", goes to the end of the excess list. The
            // saved order must then start with "California" and finish with "All I Want", which
            // shows that the tape keeps the user's order across the lists and not the albums'
            // order.
            insert.Songs()->MoveSongToEnd(&insert.Excess, insert.Side1.SongAt(0));
            doc.SetFlapLines(
                TInsertDocument::FrontFlap, { QStringLiteral("Summer"), QStringLiteral("1994") });
            doc.SetFlapAlignment(TInsertDocument::FrontFlap, TAlignment::Center);
            // The edge text contains a tab, the character that separates the fields of a Song
            // line, so the round trip also checks that a tab inside flap text survives.
            doc.SetFlapLines(TInsertDocument::EdgeFlap, { QStringLiteral("Summer \t 94") });
            QFont serif(QStringLiteral("Liberation Serif"));
            serif.setPixelSize(15);
            doc.SetFlapFont(TInsertDocument::EdgeFlap, serif);
            doc.SetSideFont(TInsertDocument::Side2, serif);
            doc.SetLayout(InsertArrangement::iaVCassetteDown);
            doc.SetBackground(
                MusicalStaffPicture(), TPictureLayout::Tile, TBackgroundSelection::MusicalStaff);
            QVERIFY(insert.Commands->IsModified());
            responder.FileAnswers = { path };
            QVERIFY(insert.Commands->SaveAs());
            QCOMPARE(responder.FileRequests.size(), 1);
            QCOMPARE(responder.FileRequests[0].Mode, TFileRequest::Save);
            QCOMPARE(insert.Commands->FileName(), path + QStringLiteral(".tape"));
            QCOMPARE(named.size(), 1);
            QCOMPARE(named.first().at(0).toString(), path + QStringLiteral(".tape"));
            QVERIFY(!insert.Commands->IsModified());
            // This snapshot is taken from the document, not read from the file. Here it serves the
            // checks on song order and count.
            saved = TapeFile::FromDocument(doc);
            QCOMPARE(saved.Songs.size(), 6);
            QCOMPARE(saved.Songs.last().Title, QStringLiteral("All I Want"));
            QCOMPARE(saved.Songs.last().Track, 1);
            QCOMPARE(saved.Songs.first().Title, QStringLiteral("California"));
            QCOMPARE(saved.Songs.first().Track, 2);
            // Without a name, saving asks for one; with it, not again.
            doc.SetFlapLines(
                TInsertDocument::FrontFlap, { QStringLiteral("Summer"), QStringLiteral("1995") });
            QVERIFY(insert.Commands->IsModified());
            QVERIFY(insert.Commands->Save());
            // The count is still 1 from the earlier Save As, so Save used the known name without a
            // second request.
            QCOMPARE(responder.FileRequests.size(), 1);
            QVERIFY(!insert.Commands->IsModified());
            // The snapshot is taken again after the change from 1995's line, so the comparison
            // after reopening fails if Save did not write and the file still held "1994".
            saved = TapeFile::FromDocument(doc);
        }
        QVERIFY(responder.Messages.isEmpty());
        TTapeInsert next(FDB.get());
        QSignalSpy opened(next.Commands, &TTapeCommands::Opened);
        // Building the commands does not open anything by itself. The last tape comes back when
        // ReopenLast is called.
        QVERIFY(next.Commands->FileName().isEmpty());
        next.Commands->ReopenLast();
        QVERIFY(responder.Messages.isEmpty());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(next.Commands->FileName(), path + QStringLiteral(".tape"));
        QVERIFY(TapeFile::FromDocument(next.Document) == saved);
        QVERIFY(!next.Commands->IsModified());
        QCOMPARE(next.Side1Titles(), QStringList { QStringLiteral("California") });
        QCOMPARE(next.Document.BackgroundLayout(), TPictureLayout::Tile);
        QCOMPARE(next.Document.Background(), MusicalStaffPicture());
    }

    // A tape moved or deleted since it was remembered is left alone, without a word.
    void goneTapeIsNotReopened()
    {
        TScriptedResponder responder;
        // The path lies in a folder created for this test where no such file was written. Section
        // and key must be the ones ReopenLast reads, because with other names nothing would be
        // reopened either and the test would prove nothing.
        TKorvandIni().WriteString(QStringLiteral("CassetteInsert"), QStringLiteral("LastTape"),
            FConfig->filePath(QStringLiteral("gone.tape")));
        TTapeInsert insert(FDB.get());
        QSignalSpy opened(insert.Commands, &TTapeCommands::Opened);
        insert.Commands->ReopenLast();
        QCOMPARE(opened.size(), 0);
        QVERIFY(responder.Messages.isEmpty());
        QVERIFY(insert.Commands->FileName().isEmpty());
    }

    // The music file saved and loaded again, or merged into a new database, holds other
    // records; the tape still finds its songs.
    void tapeFindsItsSongsAfterReloadAndMerge_data()
    {
        QTest::addColumn<bool>("merge");
        QTest::newRow("saved and reloaded") << false;
        QTest::newRow("merged into a new database") << true;
    }
    void tapeFindsItsSongsAfterReloadAndMerge()
    {
        QFETCH(bool, merge);
        TScriptedResponder responder;
        const QString tape = FConfig->filePath(QStringLiteral("t.tape"));
        const QString music = FConfig->filePath(QStringLiteral("music.mus"));
        TTapeInsert insert(FDB.get());
        insert.Songs()->AddMusic(FMix.get());
        insert.Songs()->AddMusic(FBlue.get());
        // Moves the song at index 4 to index 0, so the order is no longer that of the albums. With
        // three Mix songs ahead of Blue, index 4 is "California". Without the move, a tape that
        // merely listed albums in order would pass.
        insert.Songs()->MoveSong(&insert.Side1, 0, insert.Side1.SongAt(4));
        const QStringList order = insert.Side1Titles();
        QVERIFY(insert.Commands->SaveTo(tape));
        FDB->SetFileName(music);
        QVERIFY(FDB->SaveDB());
        // The albums and the artist belong to the records about to be replaced, so they are
        // released after the music file is saved and before the database is emptied or loaded.
        FBlue.reset();
        FMix.reset();
        FArtist.reset();
        // Merging needs an emptied database, so that the songs found afterwards come from the
        // music file. LoadDB takes no argument and reads the file name set above.
        if (merge) {
            FDB->NewDatabase();
            QVERIFY(FDB->MergeDB(music));
        } else {
            QVERIFY(FDB->LoadDB());
        }
        // The insert is no longer that tape: its songs went with the old records.
        QCOMPARE(insert.Songs()->SongCount(), 0);
        // Losing the name matters as much as losing the songs: a later Save then has to ask for a
        // file and cannot write the emptied insert over the tape.
        QVERIFY(insert.Commands->FileName().isEmpty());
        QVERIFY(insert.Commands->OpenFile(tape));
        QVERIFY(responder.Messages.isEmpty());
        QCOMPARE(insert.Side1Titles(), order);
        QCOMPARE(insert.Songs()->SongCount(), 6);
    }

    // One message after opening names the songs not found, each with its reason, and those
    // found by a looser match; the songs not found keep their places.
    void missingSongsAreNamedInOneMessage()
    {
        TScriptedResponder responder;
        // The fields are album, artist, title, track and seconds, and an empty artist is accepted.
        // The first River matches exactly and goes unmentioned. Amelia has no album, and the
        // second River is one second off. B is given track 9 but is found by title without remark,
        // and the last song asks for a track 10 that Blue lacks.
        const QString tape = WriteFile(QStringLiteral("missing.tape"),
            "Korvander Tape 1\n"
            "Song=Blue\t\tRiver\t3\t244\n"
            "Song=Hejira\t\tAmelia\t3\t361\n"
            "Song=Blue\t\tRiver\t3\t245\n"
            "Song=Mix\t\tB\t9\t300\n"
            "Song=Blue\tJoni Mitchell\tThe Last Time I Saw Richard\t10\t255\n");
        QVERIFY(!tape.isEmpty());
        TTapeInsert insert(FDB.get());
        QVERIFY(insert.Commands->OpenFile(tape));
        QCOMPARE(responder.Messages.size(), 1);
        QCOMPARE(responder.Messages[0].Kind, TMsgKind::Warning);
        QCOMPARE(responder.Messages[0].Text,
            QStringLiteral("These songs of the tape are not in the music database. They stay on the tape, greyed, "
                           "and are saved with it as they are:\n\n"
                           "Amelia (Hejira): there is no album of that title\n"
                           "The Last Time I Saw Richard (Blue): the album has no track 10\n\n"
                           "These songs of the tape were found by a looser match:\n\n"
                           "River (Blue): its time is now %1, the tape had %2")
                .arg(TimeToText(244), TimeToText(245)));
        // A song at another track than stored is still found on its album; those not found
        // stand where the tape has them.
        QCOMPARE(insert.Side1Titles(),
            (QStringList { QStringLiteral("River"), QStringLiteral("Amelia"), QStringLiteral("River"),
                QStringLiteral("B"), QStringLiteral("The Last Time I Saw Richard") }));
        // Songs that were found count with their database time and the others with the time stored
        // on the tape. The second River therefore adds 244 and not 245, which gives 244 + 361 +
        // 244 + 300 + 255 = 1404. The cast is there because QCOMPARE wants both sides of one type.
        QCOMPARE(insert.Songs()->Side1Time(), qint64(244 + 361 + 244 + 300 + 255));
        // The song list prints them as the tape names them.
        const QList<TSongListRow> rows = TSongListPrinter::RowsOf(insert.Songs()->SongsOnSide(TSongArrangement::Side1));
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[1].Song, QStringLiteral("Amelia"));
        QCOMPARE(rows[1].Album, QStringLiteral("Hejira"));
        QCOMPARE(rows[1].Time, qint16(361));
        QCOMPARE(rows[0].Album, QStringLiteral("Blue"));
        QCOMPARE(insert.Commands->FileName(), tape);
        // Opening alone is no change to save.
        QVERIFY(!insert.Commands->IsModified());
    }

    // Only songs found by a looser match: an information, not a warning.
    void looseMatchesAloneAreInformation()
    {
        TScriptedResponder responder;
        // No album is called "Blew", so both songs have to be found on "Blue" by the rest of the
        // line. All I Want has the right time, 214, and gets the album note alone. River has 240
        // against 244 and gets the time note as well.
        const QString tape = WriteFile(QStringLiteral("renamed.tape"),
            "Korvander Tape 1\n"
            "Song=Blew\tJoni Mitchell\tAll I Want\t1\t214\n"
            "Song=Blew\tJoni Mitchell\tRiver\t3\t240\n");
        QVERIFY(!tape.isEmpty());
        TTapeInsert insert(FDB.get());
        QVERIFY(insert.Commands->OpenFile(tape));
        QCOMPARE(responder.Messages.size(), 1);
        QCOMPARE(responder.Messages[0].Kind, TMsgKind::Information);
        QCOMPARE(responder.Messages[0].Text,
            QStringLiteral("These songs of the tape were found by a looser match:\n\n"
                           "All I Want (Blew): found on the album \"Blue\"\n"
                           "River (Blew): found on the album \"Blue\"; its time is now %1, the tape had %2")
                .arg(TimeToText(244), TimeToText(240)));
        QCOMPARE(insert.Side1Titles(), (QStringList { QStringLiteral("All I Want"), QStringLiteral("River") }));
        // Saved, the tape names them as the database does now, and finds them as saved.
        QVERIFY(insert.Commands->SaveTo(tape));
        TTape saved;
        QString error;
        QVERIFY2(TapeFile::Load(tape, &saved, &error), qPrintable(error));
        // value(1) yields a default song if the list is too short, so the comparison fails instead
        // of reading past the end. The expected album and time are the database's "Blue" and 244,
        // no longer the "Blew" and 240 of the opened file.
        QCOMPARE(saved.Songs.value(1),
            (TTapeSong { QStringLiteral("Blue"), QStringLiteral("Joni Mitchell"), QStringLiteral("River"), 3, 244, {} }));
        // The responder keeps adding to its list, so the message from the first opening must be
        // dropped before the absence of a new one can be checked.
        responder.Messages.clear();
        QVERIFY(insert.Commands->OpenFile(tape));
        QVERIFY(responder.Messages.isEmpty());
    }

    // A tape opened beside a music file that lacks some of its songs loses none of them: saved
    // again, it is the same file byte for byte, in version 1 as in version 2 with sources.
    void songsNotFoundAreWrittenBackOnSave_data()
    {
        QTest::addColumn<QByteArray>("fixture");
        // The saved file is compared byte for byte, so these lines must have the order and the
        // spelling the writer uses. A setting added to the tape format or moved within it needs
        // the same change here.
        const QByteArray head = "Layout=2\n"
                                "TapeLength=5400\n"
                                "PerSongDelta=0\n"
                                "Background=0\n"
                                "BackgroundLayout=1\n"
                                "SideTotals=0\n"
                                "FrontFlapFont=Arial,-1,13,0,400,0,0,0,0,0,0,0,0,0,0,1\n"
                                "FrontFlapAlignment=0\n"
                                "EdgeFlapFont=Arial,-1,13,0,400,0,0,0,0,0,0,0,0,0,0,1\n"
                                "EdgeFlapAlignment=0\n"
                                "Side1Font=Arial,-1,13,0,400,0,0,0,0,0,0,0,0,0,0,1\n"
                                "Side2Font=Arial,-1,13,0,400,0,0,0,0,0,0,0,0,0,0,1\n";
        QTest::newRow("version 1") << QByteArray("Korvander Tape 1\n" + head +
                                                 "Song=Hejira\tJoni Mitchell\tAmelia\t3\t361\n"
                                                 "Song=Blue\tJoni Mitchell\tRiver\t3\t244\n"
                                                 "Song=Blue\tJoni Mitchell\tTin Angel\t2\t250\n");
        // In version 2 each Song line has a sixth field, the source. A part of a file is written
        // as path#start-end: 716000 - 472000 = 244000, a thousand times River's 244 seconds. Tin
        // Angel has no source, yet its line keeps the closing tab.
        QTest::newRow("version 2") << QByteArray("Korvander Tape 2\n" + head +
                                                 "Song=Hejira\tJoni Mitchell\tAmelia\t3\t361\t/music/Hejira/03 Amelia.flac\n"
                                                 "Song=Blue\tJoni Mitchell\tRiver\t3\t244\t/music/Blue.flac#472000-716000\n"
                                                 "Song=Blue\tJoni Mitchell\tTin Angel\t2\t250\t\n");
    }
    void songsNotFoundAreWrittenBackOnSave()
    {
        QFETCH(QByteArray, fixture);
        TScriptedResponder responder;
        const QString tape = WriteFile(QStringLiteral("kept.tape"), fixture);
        QVERIFY(!tape.isEmpty());
        TTapeInsert insert(FDB.get());
        QVERIFY(insert.Commands->OpenFile(tape));
        QCOMPARE(insert.Side1Titles(),
            (QStringList { QStringLiteral("Amelia"), QStringLiteral("River"), QStringLiteral("Tin Angel") }));
        QVERIFY(!insert.Commands->IsModified());
        // Moving the found song between the two kept ones, and back, is a change and none.
        insert.Songs()->MoveSongToEnd(&insert.Side1, insert.Side1.SongAt(1));
        QVERIFY(insert.Commands->IsModified());
        insert.Songs()->MoveSong(&insert.Side1, 1, insert.Side1.SongAt(2));
        QVERIFY(!insert.Commands->IsModified());
        QVERIFY(insert.Commands->Save());
        QFile f(tape);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), fixture);
    }

    // Saving asks the source lookup for every song: a tape with sources is version 2, the
    // songs it knows nothing of keep what the tape gave them; without an owner, or once the
    // owner is gone, no lookup is asked.
    void sourcesComeFromTheLookup()
    {
        TScriptedResponder responder;
        const QString tape = WriteFile(QStringLiteral("sources.tape"),
            "Korvander Tape 2\n"
            "Song=Blue\tJoni Mitchell\tAll I Want\t1\t214\t/old/all.flac\n"
            "Song=Blue\tJoni Mitchell\tRiver\t3\t244\t/old/river.flac\n"
            "Song=Hejira\tJoni Mitchell\tAmelia\t3\t361\t/old/amelia.flac\n");
        QVERIFY(!tape.isEmpty());
        TTapeInsert insert(FDB.get());
        QVERIFY(insert.Commands->OpenFile(tape));
        auto owner = std::make_unique<QObject>();
        QStringList asked;
        // The lambda writes to asked by reference, so that list has to live as long as the lookup
        // may be called. It answers for River alone, and the empty source returned for any other
        // song means nothing is known of it.
        insert.Commands->SetSourceLookup(owner.get(), [&asked](const TKorvanderSong& song) {
            asked.append(song.GetTitle());
            return song.GetTitle() == QStringLiteral("River")
                ? TAudioSource { QStringLiteral("/new/Blue.flac"), 472000, 716000 }
                : TAudioSource {};
        });
        // The index's answers are no change of the insert.
        QVERIFY(!insert.Commands->IsModified());
        const QString copy = FConfig->filePath(QStringLiteral("copy.tape"));
        QVERIFY(insert.Commands->SaveTo(copy));
        // The list was not cleared after the IsModified check, so it also shows that the check
        // asked nothing. Amelia is missing because it has no database record to ask about, and the
        // two found songs are asked about once, in tape order.
        QCOMPARE(asked, (QStringList { QStringLiteral("All I Want"), QStringLiteral("River") }));
        TTape saved;
        QString error;
        QVERIFY2(TapeFile::Load(copy, &saved, &error), qPrintable(error));
        QCOMPARE(saved.Songs.size(), 3);
        // The three songs cover the three cases: an empty answer keeps the tape's own source, a
        // real answer replaces it, and a song outside the database keeps its source unasked.
        QCOMPARE(saved.Songs[0].Source.Path, QStringLiteral("/old/all.flac"));
        QCOMPARE(saved.Songs[1].Source, (TAudioSource { QStringLiteral("/new/Blue.flac"), 472000, 716000 }));
        QCOMPARE(saved.Songs[2].Source.Path, QStringLiteral("/old/amelia.flac"));
        // What was saved is what the entries now hold.
        QCOMPARE(insert.Songs()->TapeSource(insert.Songs()->Songs()[1]).Path, QStringLiteral("/new/Blue.flac"));
        QVERIFY(!insert.Commands->IsModified());

        // Destroying the owner must switch the lookup off. The list is cleared so that the names
        // from the first save cannot be taken for new calls.
        owner.reset();
        asked.clear();
        QVERIFY(insert.Commands->SaveTo(copy));
        QVERIFY(asked.isEmpty());

        // A tape of songs the lookup knows nothing of, and that has none of its own, stays
        // version 1.
        TTapeInsert plain(FDB.get());
        QObject keeper;
        // The owner is alive here, so the lookup is in force and its empty answers are what keeps
        // the file at version 1.
        plain.Commands->SetSourceLookup(&keeper, [](const TKorvanderSong&) { return TAudioSource {}; });
        plain.Songs()->AddMusic(FBlue.get());
        const QString fresh = FConfig->filePath(QStringLiteral("fresh.tape"));
        QVERIFY(plain.Commands->SaveTo(fresh));
        QFile f(fresh);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("Korvander Tape 1\n"));
    }

    // The picture a tape names and that cannot be had: the message names the tape and the
    // picture file, and the tape opens without it.
    void lostPictureIsNamed_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("why");
        QTest::newRow("missing file") << QByteArray("BackgroundFile=/no/such/picture.png\n")
                                      << QStringLiteral("Unable to load /no/such/picture.png.  Please check that it is a "
                                                        "PNG, JPEG, BMP or GIF picture and that it is not damaged.");
        QTest::newRow("no file named") << QByteArray() << QStringLiteral("The tape names no picture file.");
    }
    void lostPictureIsNamed()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, why);
        TScriptedResponder responder;
        // Both rows select a picture with Background=2 and differ in the line appended after it:
        // one names a file that does not exist, the other adds nothing, so the tape has a picture
        // choice without a file.
        const QString tape = WriteFile(QStringLiteral("picture.tape"), "Korvander Tape 1\nBackground=2\n" + line);
        QVERIFY(!tape.isEmpty());
        TTapeInsert insert(FDB.get());
        QVERIFY(insert.Commands->OpenFile(tape));
        // Comparing the complete list of texts also proves that exactly one message was shown.
        QCOMPARE(responder.Texts(),
            QStringList { QStringLiteral("The tape %1 opens without its background picture.\n\n%2").arg(tape, why) });
        QCOMPARE(insert.Document.BackgroundSelection(), TBackgroundSelection::NoPicture);
    }

    void damagedTapeIsRefusedAndChangesNothing()
    {
        TScriptedResponder responder;
        const QString tape
            = WriteFile(QStringLiteral("bad.tape"), "Korvander Tape 1\nFrontFlapLine=kept?\nLayout=9\n");
        QVERIFY(!tape.isEmpty());
        TTapeInsert insert(FDB.get());
        QSignalSpy opened(insert.Commands, &TTapeCommands::Opened);
        insert.Document.SetFlapLines(TInsertDocument::FrontFlap, { QStringLiteral("mine") });
        QVERIFY(!insert.Commands->OpenFile(tape));
        QCOMPARE(responder.Texts(),
            QStringList { QStringLiteral("The tape %1 could not be opened: line 3 is damaged: Layout is '9', not a "
                                         "number from 0 to 3.")
                    .arg(tape) });
        QCOMPARE(
            insert.Document.Flap(TInsertDocument::FrontFlap).Lines, QStringList { QStringLiteral("mine") });
        QVERIFY(insert.Commands->FileName().isEmpty());
        QCOMPARE(opened.size(), 0);
    }

    void questionBeforeDroppingAChangedTape_data()
    {
        // The column is an int and not a TMsgResult so that it can hold -1, which is no answer at
        // all.
        QTest::addColumn<int>("answer"); // -1: the tape is unchanged, nothing is asked
        QTest::addColumn<bool>("saveFails");
        QTest::addColumn<bool>("result");
        QTest::newRow("unchanged") << -1 << false << true;
        QTest::newRow("yes saves") << int(TMsgResult::Yes) << false << true;
        QTest::newRow("yes but the save fails") << int(TMsgResult::Yes) << true << false;
        QTest::newRow("no drops it") << int(TMsgResult::No) << false << true;
        QTest::newRow("cancel") << int(TMsgResult::Cancel) << false << false;
    }
    void questionBeforeDroppingAChangedTape()
    {
        QFETCH(int, answer);
        QFETCH(bool, saveFails);
        QFETCH(bool, result);
        TScriptedResponder responder;
        // No folder "gone" exists in the temporary folder, so the file cannot be created there and
        // the save fails whatever the user's rights are. Both names already end in ".tape", and
        // the file is later looked for under exactly that name.
        const QString tape = saveFails ? FConfig->filePath(QStringLiteral("gone/q.tape"))
                                       : FConfig->filePath(QStringLiteral("q.tape"));
        TTapeInsert insert(FDB.get());
        if (answer >= 0) {
            insert.Songs()->AddMusic(FBlue.get());
            responder.MessageAnswers = { TMsgResult(answer) };
            responder.FileAnswers = { tape };
        }
        QCOMPARE(insert.Commands->QuerySave(), result);
        if (answer < 0) {
            QVERIFY(responder.Messages.isEmpty());
            return;
        }
        QCOMPARE(responder.Messages[0].Buttons, TMsgButtons::YesNoCancel);
        QCOMPARE(responder.Messages[0].Text,
            QStringLiteral("The cassette insert has changed. Do you want to save the tape?"));
        // After No, QuerySave returns true but the insert is still modified: the method merely
        // tells the caller it may go on, and does not reset anything.
        const bool saved = answer == int(TMsgResult::Yes) && !saveFails;
        QCOMPARE(QFile::exists(tape), saved);
        QCOMPARE(insert.Commands->IsModified(), !saved);
        if (saveFails)
            QVERIFY(
                responder.Messages.last().Text.startsWith(QStringLiteral("The tape could not be saved to ")));
    }

    // Open asks about a changed tape first: cancelled, no file is asked for; otherwise the
    // chosen tape replaces the insert.
    void openAsksBeforeDroppingAChangedTape_data()
    {
        // Qt Test can carry this enum in a column because of the metatype declaration at the top.
        QTest::addColumn<TMsgResult>("answer");
        QTest::addColumn<bool>("opened");
        QTest::newRow("cancel keeps the insert") << TMsgResult::Cancel << false;
        QTest::newRow("no opens the other tape") << TMsgResult::No << true;
    }
    void openAsksBeforeDroppingAChangedTape()
    {
        QFETCH(TMsgResult, answer);
        QFETCH(bool, opened);
        TScriptedResponder responder;
        // The song has to match the database exactly, as a looser match would add a second message
        // and break the count of one below.
        const QString other
            = WriteFile(QStringLiteral("other.tape"), "Korvander Tape 1\nSong=Mix\t\tC\t3\t50\n");
        QVERIFY(!other.isEmpty());
        TTapeInsert insert(FDB.get());
        insert.Songs()->AddMusic(FBlue.get());
        responder.MessageAnswers = { answer };
        // The file answer is queued for the cancel row as well. That no request was recorded there
        // then shows that Open stopped at the question.
        responder.FileAnswers = { other };
        QCOMPARE(insert.Commands->Open(), opened);
        QCOMPARE(responder.Messages.size(), 1);
        QCOMPARE(responder.FileRequests.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(responder.FileRequests[0].Mode, TFileRequest::Open);
        QCOMPARE(insert.Side1Titles(),
            opened ? QStringList { QStringLiteral("C") }
                   : (QStringList { QStringLiteral("All I Want"), QStringLiteral("California"),
                       QStringLiteral("River") }));
        QCOMPARE(insert.Commands->FileName(), opened ? other : QString());
        // An unchanged tape is not asked about.
        responder.Messages.clear();
        // With no file answer left, the second Open gets no file and returns false. The empty
        // message list shows that it went straight to the file request without the question.
        responder.FileAnswers.clear();
        if (opened) {
            QVERIFY(!insert.Commands->Open());
            QVERIFY(responder.Messages.isEmpty());
        }
    }
};

// The insert contains widgets, which need an application object, and this macro creates one before
// running the tests.
QTEST_MAIN(TTapeCommandsTest)
#include "tapecommands_test.moc"
