// SPDX-License-Identifier: GPL-3.0-or-later
// Album editing as the user drives it: new, edit, checks in their order with the focus on
// the offending field or cell, storing, cancelling, song rows, deleting and the insert.
#include "editorform.h"

#include "exceptions.h"
#include "scriptedresponder.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSet>
#include <QTest>

namespace {
// Fails while storing the second song, as a full library would.
class TFailingEditor : public TAlbumEditor {
public:
    using TAlbumEditor::TAlbumEditor;

protected:
    // The first song goes through to the real StoreSong and the second throws, so the failure
    // comes when the album already exists in part. That is the state the editor has to undo.
    void StoreSong(const TKorvanderAlbum& album, const TAlbumEntries::Song& song, const QString& albumArtist,
                   int track) override
    {
        if (track == 2)
            throw Exception(QStringLiteral("Unable to add artist"));
        TAlbumEditor::StoreSong(album, song, albumArtist, track);
    }
};

}

// One song row as the user would type it. Time is text and not a number, so that entries such as
// "3:5" can reach the checks; a member left out is an empty cell.
struct TRow {
    QString Title, Artist, Time;
};
// Makes the list known to Qt's meta-type system, through which test data columns are stored and
// fetched. It has to stand at global scope, after TRow is complete.
Q_DECLARE_METATYPE(QList<TRow>)

class TAlbumEditorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TViewFixture> F;
    // Works on the database owned by F, so it is created after F and must be destroyed before it.
    std::unique_ptr<TEditorForm> Form;
    // Takes the place of the user at message boxes: the tests read the texts, kinds and buttons it
    // recorded and put the replies into MessageAnswers beforehand.
    std::unique_ptr<TScriptedResponder> Answers;

    // Adds two albums with three songs in all; the counts in several tests rest on these numbers.
    // The albums go in directly, so Resequence and the deLoaded event follow to bring order and
    // views up to date.
    void AddBlue()
    {
        F->AddAlbum(QStringLiteral("Blue"), QStringLiteral("Joni Mitchell"),
                    {{QStringLiteral("All I Want"), 214, {}}, {QStringLiteral("River"), 244, {}}});
        F->AddAlbum(QStringLiteral("Harvest"), QStringLiteral("Neil Young"), {{QStringLiteral("Old Man"), 203, {}}});
        F->Resequence();
        F->DB->Notify(deLoaded);
    }
    // The window must be active and not just visible, because the tests ask QApplication for the
    // focus widget. QVERIFY returns from this helper alone, so a failure here is recorded while
    // the calling test runs on.
    void Show()
    {
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        Form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    }
    // Shows the album of that title as a selector would.
    void ShowAlbum(const QString& title)
    {
        TKorvanderSelector* albums = Form->Book->Selector(0);
        for (int r = 0; r < albums->RowCount(); ++r)
            if (albums->Cells(0, r) == title) {
                albums->TakeOver();
                albums->SetRow(r);
            }
        // With no current album an empty string is compared, so a title that was not found shows
        // up as a readable mismatch and no null pointer is followed.
        QCOMPARE(F->DB->CurrentAlbum() ? F->DB->CurrentAlbum()->GetTitle() : QString(), title);
    }
    // Fields 0, 1 and 2 are title, artist and media. Songs count from 1, hence i + 1, and the time
    // goes in as raw cell text so that bad times get through. Rows beyond the given ones are left
    // as they are.
    void Fill(const QString& title, const QString& artist, int media, const QList<TRow>& rows)
    {
        Form->Fields.at(0)->SetText(title);
        Form->Fields.at(1)->SetText(artist);
        Form->Fields.at(2)->SetItemIndex(media);
        for (int i = 0; i < rows.size(); ++i) {
            Form->Grid->SetSongTitle(i + 1, rows.at(i).Title);
            Form->Grid->SetSongArtist(i + 1, rows.at(i).Artist);
            Form->Grid->SetCells(TSongsGrid::ColTime, i + 1, rows.at(i).Time);
        }
    }
    // Gives the titles in the album's own order, or an empty list when there is no album of that
    // title.
    QStringList SongTitles(const QString& album) const
    {
        QStringList t;
        if (auto a = F->FindAlbum(album))
            for (const TKorvanderSong* s : a->GetSongs())
                t.append(s->GetTitle());
        return t;
    }

private Q_SLOTS:
    // Runs before every test function and every data row, so each starts with an empty library and
    // no recorded messages. The form comes last because it takes the database pointer.
    void init()
    {
        F = std::make_unique<TViewFixture>();
        Answers = std::make_unique<TScriptedResponder>();
        Form = std::make_unique<TEditorForm>(F->DB.get());
    }
    // Undoes init in an order that keeps the database alive until the form that uses it is gone.
    void cleanup()
    {
        Form.reset();
        Answers.reset();
        F.reset();
    }

    // Each row has an error for one check, or for two to fix their order, and names the one
    // message expected and the place where the focus must land. A cell is written as column and
    // row, with 1 the title and 3 the time.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<int>("media");
        QTest::addColumn<QList<TRow>>("rows");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus"); // "title", "artist" or "col,row"
        const QList<TRow> two = {{QStringLiteral("One"), {}, QStringLiteral("3:00")}, {QStringLiteral("Two"), {}, {}}};
        QTest::newRow("no title, first medium") << QString() << QStringLiteral("A") << 0 << two
                                                << QStringLiteral("Please enter an album title.") << QStringLiteral("title");
        QTest::newRow("no songs") << QStringLiteral("T") << QStringLiteral("A") << 0 << QList<TRow>{}
                                  << QStringLiteral("Please enter at least one song.") << QStringLiteral("1,1");
        // Song 3 is blank and song 4 has a time but no title, so this row breaks two rules at the
        // same cell. The message about the missing title must win over the one about the gap.
        QTest::newRow("time rule before the gap")
            << QStringLiteral("T") << QStringLiteral("A") << 0
            << (two + QList<TRow>{{}, {QString(), QString(), QStringLiteral("2:00")}})
            << QStringLiteral("Please enter a title for the song.") << QStringLiteral("1,4");
        // The focus goes to the song after the gap, in row 4, and not to the empty row 3.
        QTest::newRow("gap") << QStringLiteral("T") << QStringLiteral("A") << 0
                             << (two + QList<TRow>{{}, {QStringLiteral("Four"), {}, {}}})
                             << QStringLiteral("There is a gap in the songs.") << QStringLiteral("1,4");
        QTest::newRow("no artist anywhere") << QStringLiteral("T") << QString() << 0 << two
                                            << QStringLiteral("Please enter an artist for the album.") << QStringLiteral("artist");
        QTest::newRow("artist without title")
            << QStringLiteral("T") << QStringLiteral("A") << 0
            << QList<TRow>{{QStringLiteral("One"), {}, {}}, {QString(), QStringLiteral("Guest"), {}}}
            << QStringLiteral("Please enter a song title.") << QStringLiteral("1,2");
        QTest::newRow("one digit of seconds")
            << QStringLiteral("T") << QStringLiteral("A") << 0 << QList<TRow>{{QStringLiteral("One"), {}, QStringLiteral("3:5")}}
            << QStringLiteral("Please enter a valid time for the song, in the format MM:SS.") << QStringLiteral("3,1");
        // 600 * 60 is 36000, above the 32767 a song time can hold. The text is well formed, so it
        // is the range alone that fails.
        QTest::newRow("time too long for 16 bits")
            << QStringLiteral("T") << QStringLiteral("A") << 0
            << QList<TRow>{{QStringLiteral("One"), {}, {}}, {QStringLiteral("Two"), {}, QStringLiteral("600:00")}}
            << QStringLiteral("Please enter a valid time for the song, in the format MM:SS.") << QStringLiteral("3,2");
    }
    // A failed check must return false, show exactly one error box with an OK button, keep the
    // edit open and store nothing. The typed entries are then looked at again.
    void checksInOrder()
    {
        QFETCH(QString, title);
        QFETCH(QString, artist);
        QFETCH(int, media);
        QFETCH(QList<TRow>, rows);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        AddBlue();
        Show();
        Form->Editor->NewAlbum();
        Fill(title, artist, media, rows);
        const QStringList before = F->AlbumTitles();
        QVERIFY(!Form->Editor->SaveChangesClick());
        QCOMPARE(Answers->Texts(), QStringList{message});
        QCOMPARE(Answers->Messages.at(0).Kind, TMsgKind::Error);
        QCOMPARE(Answers->Messages.at(0).Buttons, TMsgButtons::Ok);
        QVERIFY(F->DB->Editing());
        QCOMPARE(F->AlbumTitles(), before);
        QWidget* focused = QApplication::focusWidget();
        if (focus == QStringLiteral("title")) {
            QCOMPARE(focused, Form->Fields.at(0)->TextBox());
        } else if (focus == QStringLiteral("artist")) {
            QCOMPARE(focused, Form->Fields.at(1)->TextBox());
        } else {
            const QStringList cell = focus.split(u',');
            QCOMPARE(Form->Grid->Col(), cell.at(0).toInt());
            QCOMPARE(Form->Grid->Row(), cell.at(1).toInt());
            // The focus may be on the grid itself or on a cell editor opened inside it; both count
            // as being at the cell.
            QVERIFY(focused == Form->Grid || Form->Grid->isAncestorOf(focused));
            // A cell reached by the check must replace the earlier selection and not add to it.
            QCOMPARE(Form->Grid->selectionModel()->selectedIndexes().size(), 1);
        }
        // Nothing typed was lost by the failed check.
        QCOMPARE(Form->Fields.at(1)->Text(), artist);
        if (!rows.isEmpty())
            QCOMPARE(Form->Grid->SongTitle(1), rows.at(0).Title);
    }

    // Media 4 and 5 may go without a title and then take the name of the medium in brackets.
    // Medium 0 in checksInOrder gets an error for the same omission.
    void emptyTitleOfSmallMediaTakesTheMediaName_data()
    {
        QTest::addColumn<int>("media");
        QTest::addColumn<QString>("stored");
        QTest::newRow("45") << 4 << QStringLiteral("[45]");
        QTest::newRow("3-inch CD") << 5 << QStringLiteral("[3\" CD]");
    }
    void emptyTitleOfSmallMediaTakesTheMediaName()
    {
        QFETCH(int, media);
        QFETCH(QString, stored);
        Show();
        Form->Editor->NewAlbum();
        // The entries carry spare blanks on purpose: a title of blanks alone counts as empty,
        // "Penny Lane " is stored without its last blank, and " 3:00 " is read as 180 seconds. The
        // time 0:00 is valid and stored as 0.
        Fill(QStringLiteral("  "), QStringLiteral("The Beatles"), media,
             {{QStringLiteral("Penny Lane "), {}, QStringLiteral(" 3:00 ")}, {QStringLiteral("Strawberry Fields"), {}, QStringLiteral("0:00")}});
        QVERIFY(Form->Editor->SaveChangesClick());
        QVERIFY(Answers->Messages.isEmpty());
        QVERIFY(!F->DB->Editing());
        QCOMPARE(F->AlbumTitles(), QStringList{stored});
        auto album = F->FindAlbum(stored);
        QCOMPARE(album->GetFieldItemIndex(2), static_cast<qint16>(media));
        TOwnerList<TKorvanderSong> songs = album->GetSongs();
        QCOMPARE(songs.Count(), 2);
        QCOMPARE(songs[0]->GetTitle(), QStringLiteral("Penny Lane"));
        QCOMPARE(songs[0]->GetTime(), qint16(180));
        QCOMPARE(songs[1]->GetTime(), qint16(0));
    }

    void storingHoldsNotificationsAndDeliversEachOnce()
    {
        AddBlue();
        Show();
        ShowAlbum(QStringLiteral("Blue"));
        Form->Editor->EditAlbum();
        QVERIFY(F->DB->Editing());
        // While editing, the grid offers a hundred rows although the album has two songs, so that
        // more can be typed in.
        QCOMPARE(Form->Grid->SongCount(), 100);
        QCOMPARE(Form->Grid->SongTitle(2), QStringLiteral("River"));
        Form->Fields.at(0)->SetText(QStringLiteral("Blue (Remastered)"));
        // Made after EditAlbum, so the events of starting the edit are not in the list that is
        // compared below.
        TEventRecorder events(F->DB.get());
        QVERIFY(Form->Editor->SaveChangesClick());
        // The held events once each, then the stored album becomes the one shown.
        QCOMPARE(events.Events, (QList<TKorvanderDBEvent>{deAlbumChanging, deAlbumChanged, deAlbumDeleted, deSongMarkChanged,
                                                         deRecordsAdded, deEditingChanged, deAlbumChanging, deAlbumChanged,
                                                         deEditingChanged}));
        QCOMPARE(F->DB->CurrentAlbum()->GetTitle(), QStringLiteral("Blue (Remastered)"));
        QVERIFY(!F->DB->HoldNotifications());
        // Storing replaces the album: the one under the old title is gone, as the deAlbumDeleted
        // among the events shows.
        QVERIFY(!F->AlbumTitles().contains(QStringLiteral("Blue")));
        QCOMPARE(SongTitles(QStringLiteral("Blue (Remastered)")), (QStringList{QStringLiteral("All I Want"), QStringLiteral("River")}));
        // The lists were rebuilt once, with the new album in them.
        QTRY_VERIFY(Form->Book->Selector(0)->RowCount() == 2);
        QStringList listed;
        for (int r = 0; r < 2; ++r)
            listed.append(Form->Book->Selector(0)->Cells(0, r));
        QVERIFY(listed.contains(QStringLiteral("Blue (Remastered)")));
    }


    // The two flags are equal in both rows, and the index sums of the test rely on it: either two
    // user fields are in use or all four.
    void userFieldValuesReachTheirOwnFields_data()
    {
        QTest::addColumn<bool>("choice1");
        QTest::addColumn<bool>("text1");
        QTest::newRow("second fields alone") << false << false;
        QTest::newRow("all four fields") << true << true;
    }
    void userFieldValuesReachTheirOwnFields()
    {
        QFETCH(bool, choice1);
        QFETCH(bool, text1);
        // Each choice field gets its items just before its name: every definition call
        // clears the first item of a field that has no name yet.
        for (qint16 field : {qint16(1), qint16(2)}) {
            F->DB->SetUserChoiceFieldItem(field, 0, QStringLiteral("First"));
            F->DB->SetUserChoiceFieldItem(field, 1, QStringLiteral("Second"));
            F->DB->SetUserChoiceFieldItem(field, 2, QStringLiteral("Third"));
            // Field 1 gets its items in both cases but a name only when it is wanted. Without a
            // name it is not in use and has no control on the form.
            if (field == 2 || choice1)
                F->DB->SetUserChoiceFieldInfo(field, field == 1 ? QStringLiteral("Grade") : QStringLiteral("Colour"), 3);
        }
        F->DB->SetUserTextFieldInfo(1, QStringLiteral("Label"), text1);
        F->DB->SetUserTextFieldInfo(2, QStringLiteral("Notes"), true);
        Show();
        Form->Editor->NewAlbum();
        Fill(QStringLiteral("T"), QStringLiteral("A"), 0, {{QStringLiteral("One"), {}, {}}});
        // The controls after the media, in the library's order of the fields in use.
        QList<TKorvanderFieldCtrl*> user = Form->Fields.mid(3, choice1 ? 4 : 2);
        if (choice1)
            user.at(0)->SetItemIndex(1);
        // The controls close up when a field is not in use: the second choice field is at 1 with
        // all four fields and at 0 without the first ones.
        user.at(choice1 ? 1 : 0)->SetItemIndex(2);
        if (text1)
            user.at(2)->SetText(QStringLiteral("EMI"));
        user.last()->SetText(QStringLiteral("first pressing"));
        QVERIFY(Form->Editor->SaveChangesClick());
        auto album = F->FindAlbum(QStringLiteral("T"));
        // User fields follow title, artist and media, so they start at 3. With all four in use the
        // choices are 3 and 4 and the texts 5 and 6; with the second ones alone the choice is 3
        // and the text 4. A value stored by its fixed number and not by its place would land in
        // the wrong field.
        const qint16 base = 3;
        if (choice1)
            QCOMPARE(album->GetFieldItemIndex(base), qint16(1));
        QCOMPARE(album->GetFieldItemIndex(base + (choice1 ? 1 : 0)), qint16(2));
        if (text1)
            QCOMPARE(album->GetFieldText(base + 2), QStringLiteral("EMI"));
        QCOMPARE(album->GetFieldText(base + (choice1 ? 3 : 1)), QStringLiteral("first pressing"));
    }

    // A song with an empty artist cell takes the album's artist, so "One" is stored under Frank
    // Sinatra, while "Two" keeps Tony Bennett. The tape mark is set on the second song alone to
    // show that marks stay with their own song.
    void songArtistsAndMarksAreStored()
    {
        Form->Grid->SetMarkSongsUsedOnTape(true);
        Show();
        Form->Editor->NewAlbum();
        Fill(QStringLiteral("Duets"), QStringLiteral("Frank Sinatra"), 0,
             {{QStringLiteral("One"), {}, QStringLiteral("3:00")}, {QStringLiteral("Two"), QStringLiteral("Tony Bennett"), {}}});
        Form->Grid->SetSongOnTape(2, true);
        QVERIFY(Form->Editor->SaveChangesClick());
        auto album = F->FindAlbum(QStringLiteral("Duets"));
        TOwnerList<TKorvanderSong> songs = album->GetSongs();
        QCOMPARE(songs[0]->GetArtist()->GetTitle(), QStringLiteral("Frank Sinatra"));
        QCOMPARE(songs[1]->GetArtist()->GetTitle(), QStringLiteral("Tony Bennett"));
        QVERIFY(!songs[0]->GetUsedOnTape());
        QVERIFY(songs[1]->GetUsedOnTape());
    }

    // The album has 120 songs against the hundred rows of a new edit. It is saved without any
    // change, so a song lost at the end could come only from the editor's own handling of rows.
    void moreThanHundredSongsSurviveAnEdit()
    {
        QList<TSongSpec> many;
        for (int i = 1; i <= 120; ++i)
            many.append({QStringLiteral("Track %1").arg(i), i, {}});
        F->AddAlbum(QStringLiteral("Box"), QStringLiteral("Various"), many);
        F->Resequence();
        F->DB->Notify(deLoaded);
        Show();
        ShowAlbum(QStringLiteral("Box"));
        Form->Editor->EditAlbum();
        QVERIFY(Form->Editor->SaveChangesClick());
        const QStringList titles = SongTitles(QStringLiteral("Box"));
        QCOMPARE(titles.size(), 120);
        QCOMPARE(titles.last(), QStringLiteral("Track 120"));
    }

    // Files and merges bring albums the editor's hundred rows and the 16-bit tables of the
    // system were never sized for; every song and artist must come through.
    void bigAlbumsSurviveEditingListingAndDeleting_data()
    {
        QTest::addColumn<int>("songs");
        QTest::addColumn<int>("artists");
        QTest::newRow("150 songs, 101 artists") << 150 << 101;
        QTest::newRow("250 songs, 250 artists") << 250 << 250;
        QTest::newRow("1000 songs, 150 artists") << 1000 << 150;
    }
    void bigAlbumsSurviveEditingListingAndDeleting()
    {
        QFETCH(int, songs);
        QFETCH(int, artists);
        QList<TSongSpec> many;
        // The remainder spreads the songs over the artists: with 101 artists, songs 1 to 150 give
        // the names 0 to 100, each at least once. This needs at least as many songs as artists.
        // Times run from 30 to 629 seconds.
        for (int i = 1; i <= songs; ++i)
            many.append({QStringLiteral("Track %1").arg(i), 30 + i % 600, QStringLiteral("Artist %1").arg(i % artists)});
        F->AddAlbum(QStringLiteral("Box"), QStringLiteral("Various"), many);
        // The deLoaded event and the resequencing inside AddBlue cover the Box album too, so it
        // must be added before this call.
        AddBlue();
        Show();
        ShowAlbum(QStringLiteral("Box"));
        QCOMPARE(Form->Grid->SongCount(), songs);
        QCOMPARE(Form->Grid->SongArtist(songs), QStringLiteral("Artist %1").arg(songs % artists));
        Form->Editor->EditAlbum();
        TSongsGrid* g = Form->Grid;
        // Each album here has more than a hundred songs, so starting the edit adds no spare rows
        // and the last song sits in the last row.
        QCOMPARE(g->SongCount(), songs);
        g->SetSongTitle(songs, QStringLiteral("Last one"));
        // A song put in front pushes every row down, the last one into a row of its own.
        g->FocusCell(TSongsGrid::ColTitle, g->SongRow(1));
        Form->Editor->InsertSongClick();
        QCOMPARE(g->SongCount(), songs + 1);
        g->SetSongTitle(1, QStringLiteral("Opening"));
        g->SetSongArtist(1, QStringLiteral("Opening Act"));
        // 546:07 is 32767 seconds, so the largest song time goes through the grid and the store as
        // well.
        g->SetCells(TSongsGrid::ColTime, g->SongRow(1), QStringLiteral("546:07"));
        // The result is kept and the message texts are compared first, so that a refused save
        // shows the reason in the test output and not just a false.
        const bool saved = Form->Editor->SaveChangesClick();
        QCOMPARE(Answers->Texts(), QStringList());
        QVERIFY(saved);
        auto box = F->FindAlbum(QStringLiteral("Box"));
        QVERIFY(box);
        const TOwnerList<TKorvanderSong> stored = box->GetSongs();
        QCOMPARE(int(stored.Count()), songs + 1);
        QCOMPARE(stored[0]->GetTitle(), QStringLiteral("Opening"));
        QCOMPARE(stored[0]->GetTime(), qint16(32767));
        QCOMPARE(stored[1]->GetTitle(), QStringLiteral("Track 1"));
        // stored counts from 0 and the inserted song took the first place, so index songs is the
        // old last song. Its new title and its old time must have moved down together.
        QCOMPARE(stored[songs]->GetTitle(), QStringLiteral("Last one"));
        QCOMPARE(stored[songs]->GetTime(), qint16(30 + songs % 600));
        QSet<QString> artistNames;
        for (const TKorvanderSong* s : stored)
            artistNames.insert(s->GetArtist()->GetTitle());
        // The one extra artist is the Opening Act of the inserted song.
        QCOMPARE(int(artistNames.size()), artists + 1);
        // Box now has songs + 1 songs and AddBlue brought three more, hence songs + 4. A higher
        // number would mean that the replaced album left songs behind.
        QCOMPARE(int(F->DB->GetAllSongs().Count()), songs + 4);

        // Deleting works on the current album, so Box is chosen by its title first. Afterwards
        // just the three songs of the other two albums may be left.
        ShowAlbum(QStringLiteral("Box"));
        Form->Editor->DeleteAlbumMenuClick();
        QVERIFY(Answers->Messages.isEmpty());
        QCOMPARE(F->AlbumTitles(), (QStringList{QStringLiteral("Blue"), QStringLiteral("Harvest")}));
        QCOMPARE(int(F->DB->GetAllSongs().Count()), 3);
    }

    // Insert opens an empty row at the focused song and moves the rest down with all their cells:
    // "Two" goes to row 3 with its artist and its 120 seconds. Delete does the reverse and leaves
    // an empty row at the end.
    void insertAndDeleteSongRows()
    {
        Show();
        Form->Editor->NewAlbum();
        TSongsGrid* g = Form->Grid;
        Fill(QStringLiteral("T"), QStringLiteral("A"), 0,
             {{QStringLiteral("One"), {}, QStringLiteral("1:00")}, {QStringLiteral("Two"), QStringLiteral("B"), QStringLiteral("2:00")}});
        g->FocusCell(TSongsGrid::ColTitle, 1);
        Form->Editor->InsertSongClick();
        QCOMPARE(g->SongTitle(1), QString());
        QCOMPARE(g->SongTitle(2), QStringLiteral("One"));
        QCOMPARE(g->SongArtist(3), QStringLiteral("B"));
        QCOMPARE(g->SongTime(3), 120);
        // Column 0 holds the row number, which belongs to the place and must not move with the
        // song.
        QCOMPARE(g->Cells(0, 3), QStringLiteral("3"));
        Form->Editor->DeleteSongClick();
        QCOMPARE(g->SongTitle(1), QStringLiteral("One"));
        QCOMPARE(g->SongTitle(2), QStringLiteral("Two"));
        QCOMPARE(g->SongTitle(3), QString());
        // At the last row: Insert empties it, Delete empties it.
        const int last = g->SongCount();
        g->SetSongTitle(last, QStringLiteral("Last"));
        g->FocusCell(TSongsGrid::ColTitle, g->SongRow(last));
        Form->Editor->DeleteSongClick();
        QCOMPARE(g->SongTitle(last), QString());
        QCOMPARE(g->SongCount(), last);
        Form->Editor->InsertSongClick();
        QCOMPARE(g->SongTitle(last), QString());
        QCOMPARE(g->SongCount(), last);
        // A filled last row moves down into a new row rather than being lost.
        g->SetSongTitle(last, QStringLiteral("Hundredth"));
        // The row count grows only when the last row holds something. Row 50 is used here to show
        // that the insert need not be near the end for the last song to be pushed out.
        g->FocusCell(TSongsGrid::ColTitle, g->SongRow(50));
        Form->Editor->InsertSongClick();
        QCOMPARE(g->SongCount(), last + 1);
        QCOMPARE(g->SongTitle(last + 1), QStringLiteral("Hundredth"));
        QCOMPARE(g->Cells(0, g->SongRow(last + 1)), QString::number(last + 1));
    }

    // Cancelling has to restore both the database state and the controls: the typed title goes,
    // and the grid shrinks from its editing rows to the album's two songs.
    void cancelShowsTheSavedAlbumAgain()
    {
        AddBlue();
        Show();
        ShowAlbum(QStringLiteral("Blue"));
        Form->Editor->EditAlbum();
        Form->Fields.at(0)->SetText(QStringLiteral("typed"));
        Form->Grid->SetSongTitle(5, QStringLiteral("typed"));
        Form->Editor->CancelEditing();
        QVERIFY(!F->DB->Editing());
        QCOMPARE(F->DB->CurrentAlbum()->GetTitle(), QStringLiteral("Blue"));
        QCOMPARE(Form->Fields.at(0)->Text(), QStringLiteral("Blue"));
        QCOMPARE(Form->Grid->SongCount(), 2);
        // A new album cancelled goes back to what was shown before.
        Form->Editor->NewAlbum();
        // A new album has no record in the library until it is stored, so there is no current
        // album meanwhile. The editor has to remember the earlier one to put it back on cancel.
        QVERIFY(!F->DB->CurrentAlbum());
        Form->Editor->CancelEditing();
        QCOMPARE(F->DB->CurrentAlbum()->GetTitle(), QStringLiteral("Blue"));
        // The album put back can be edited and deleted like any other.
        Form->Editor->EditAlbum();
        QVERIFY(F->DB->Editing());
        Form->Editor->CancelEditing();
        Form->Editor->DeleteAlbumMenuClick();
        QCOMPARE(F->AlbumTitles(), QStringList{QStringLiteral("Harvest")});
        // Looked at right after the delete, before any event is processed. The test of deleting
        // without a question waits with QTRY_VERIFY for the next album to become current.
        QVERIFY(!F->DB->CurrentAlbum());
    }

    // Covers both ways of losing songs from the insert, editing and deleting, each with both
    // answers, since the same question guards them.
    void songsOnTheInsertAreAskedAbout_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<bool>("yes");
        QTest::newRow("edit, no") << false << false;
        QTest::newRow("edit, yes") << false << true;
        QTest::newRow("delete, no") << true << false;
        QTest::newRow("delete, yes") << true << true;
    }
    // The editor asks the installed function whether the insert holds songs of the album. On true
    // it shows the warning, and after a Yes it emits InsertRemovalConfirmed before going on. A No
    // must leave the album, the insert and the editing state as they were.
    void songsOnTheInsertAreAskedAbout()
    {
        QFETCH(bool, deleting);
        QFETCH(bool, yes);
        AddBlue();
        Show();
        ShowAlbum(QStringLiteral("Blue"));
        quint32 asked = 0;
        quint32 removed = 0;
        // What the album still was when its songs were taken off the insert.
        QString removedWhileShown;
        // Owns the question and is the context of the connection below. It is declared after the
        // variables the two functions capture, so it is destroyed first and the connection ends
        // while they still exist.
        QObject insert;
        Form->Editor->SetInsertHasMusic(&insert, [&](const TKorvanderAlbum* a) {
            asked = a->Handle();
            return true;
        });
        connect(Form->Editor, &TAlbumEditor::InsertRemovalConfirmed, &insert, [&](const TKorvanderAlbum* a) {
            removed = a->Handle();
            // The title is kept only if the album is still in the library and no edit has begun;
            // otherwise the string is empty. This turns the moment of the signal into something
            // that can be compared later.
            removedWhileShown = F->AlbumTitles().contains(a->GetTitle()) && !F->DB->Editing() ? a->GetTitle() : QString();
        });
        // The handle is read before the command, because the album may be gone afterwards.
        const quint32 blue = F->DB->CurrentAlbum()->Handle();
        // The answer must be in place before the click, since the box is answered during the call.
        Answers->MessageAnswers = {yes ? TMsgResult::Yes : TMsgResult::No};
        if (deleting)
            Form->Editor->DeleteAlbumMenuClick();
        else
            Form->Editor->EditAlbum();
        QCOMPARE(Answers->Texts(),
                 QStringList{QStringLiteral("Some songs on this album are also on the cassette insert. If you proceed, "
                                            "they will be removed from the insert.  Do you want to proceed?")});
        QCOMPARE(Answers->Messages.at(0).Kind, TMsgKind::Warning);
        QCOMPARE(Answers->Messages.at(0).Buttons, TMsgButtons::YesNo);
        QCOMPARE(asked, blue);
        QCOMPARE(removed, yes ? blue : 0u);
        // The songs leave the insert before the album is edited or deleted.
        QCOMPARE(removedWhileShown, yes ? QStringLiteral("Blue") : QString());
        // Just one of the four cases starts an edit and just one removes the album: the Yes for
        // each command.
        QCOMPARE(F->DB->Editing(), !deleting && yes);
        QCOMPARE(F->AlbumTitles().contains(QStringLiteral("Blue")), !(deleting && yes));
    }

    // The question belongs to the insert's owner: once that is gone, the insert counts as
    // holding nothing, and nothing is asked or taken off it.
    void anInsertQuestionOutlivedByTheEditorAsksNothing()
    {
        AddBlue();
        Show();
        ShowAlbum(QStringLiteral("Blue"));
        int removals = 0;
        // The form is the context here and not the owner, so the connection outlasts the owner and
        // a removal after its end would be counted.
        connect(Form->Editor, &TAlbumEditor::InsertRemovalConfirmed, Form.get(), [&] { ++removals; });
        auto owner = std::make_unique<QObject>();
        Form->Editor->SetInsertHasMusic(owner.get(), [](const TKorvanderAlbum*) { return true; });
        // The function given above would still answer true if it were called, so a question asked
        // after this point would show up as a message.
        owner.reset();
        Form->Editor->EditAlbum();
        QVERIFY(Answers->Messages.isEmpty());
        QCOMPARE(removals, 0);
        QVERIFY(F->DB->Editing());
    }

    void deleteWithNothingOnTheInsertAsksNothing()
    {
        AddBlue();
        Show();
        // No question has been installed at all in this test, which must count as an insert
        // without songs.
        ShowAlbum(QStringLiteral("Harvest"));
        Form->Editor->DeleteAlbumMenuClick();
        QVERIFY(Answers->Messages.isEmpty());
        QCOMPARE(F->AlbumTitles(), QStringList{QStringLiteral("Blue")});
        // While editing, Delete Album does nothing.
        QTRY_VERIFY(F->DB->CurrentAlbum());
        Form->Editor->EditAlbum();
        Form->Editor->DeleteAlbumMenuClick();
        QCOMPARE(F->AlbumTitles(), QStringList{QStringLiteral("Blue")});
    }

    void commandsFollowTheState()
    {
        AddBlue();
        Show();
        // Gives one digit for each command in the order of the list, 1 for enabled, so a whole
        // state is compared at once. In "11100000" New, Edit and Delete Album are enabled and the
        // five editing commands are not.
        auto state = [&] {
            QString s;
            for (QAction* a : {Form->NewAlbum, Form->EditAlbum, Form->DeleteAlbum, Form->SaveChanges, Form->CancelEditing,
                               Form->InsertSong, Form->DeleteSong, Form->ReadTimes})
                s += a->isEnabled() ? u'1' : u'0';
            return s;
        };
        // Without a current album there is nothing to edit or delete, so New Album alone is
        // enabled.
        F->DB->SetCurrentAlbum(nullptr);
        QCOMPARE(state(), QStringLiteral("10000000"));
        ShowAlbum(QStringLiteral("Blue"));
        QCOMPARE(state(), QStringLiteral("11100000"));
        Form->Editor->EditAlbum();
        QCOMPARE(state(), QStringLiteral("00011110"));
        // A disc told of enables Read Times at once.
        Form->Editor->SetDiscReady(true);
        QCOMPARE(state(), QStringLiteral("00011111"));
        Form->Editor->SetDiscReady(false);
        QCOMPARE(state(), QStringLiteral("00011110"));
        // The disc is still there when the edit is cancelled, yet Read Times goes off with the
        // other editing commands: it needs both a disc and an edit.
        Form->Editor->SetDiscReady(true);
        Form->Editor->CancelEditing();
        QCOMPARE(state(), QStringLiteral("11100000"));
    }


    void menuKeysWinOverTheEntryBoxes()
    {
        Show();
        Form->InsertSong->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
        Form->DeleteSong->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
        // A shortcut works only if its action belongs to a widget of the window, so the actions
        // are added to the form here.
        Form->addAction(Form->InsertSong);
        Form->addAction(Form->DeleteSong);
        connect(Form->InsertSong, &QAction::triggered, Form->Editor, &TAlbumEditor::InsertSongClick);
        connect(Form->DeleteSong, &QAction::triggered, Form->Editor, &TAlbumEditor::DeleteSongClick);
        Form->Editor->NewAlbum();
        TSongsGrid* g = Form->Grid;
        g->SelectCell(TSongsGrid::ColTitle, 1);
        // The first key opens the cell editor, which takes the focus. That is why the focus widget
        // is asked for again before the next keys are sent.
        QTest::keyClick(QApplication::focusWidget(), 'O');
        QVERIFY(g->IsEditorOpen());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ne"));
        // Copy and delete-word of the cell editor give way to Insert Song and Delete Song.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ControlModifier);
        // "One" had not been committed when the shortcut came. That it now stands in row 2 shows
        // that Insert Song takes over the open text before it moves the rows.
        QCOMPARE(g->SongTitle(1), QString());
        QCOMPARE(g->SongTitle(2), QStringLiteral("One"));
        // The cell editor shows the emptied row, so committing it brings nothing back.
        g->CommitEditor();
        QCOMPARE(g->SongTitle(1), QString());
        // The grid remembers its row while the title box has the focus, so Ctrl+Delete removes the
        // empty first song from there and "One" moves up again.
        Form->Fields.at(0)->TextBox()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), Form->Fields.at(0)->TextBox());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(g->SongTitle(1), QStringLiteral("One"));
        // Keys of no enabled command stay with the box.
        Form->Fields.at(0)->SetText(QStringLiteral("abc def"));
        // With the cursor at the start there is a word after it to delete, so the text must change
        // if the key reaches the box.
        Form->Fields.at(0)->TextBox()->setCursorPosition(0);
        Form->DeleteSong->setEnabled(false);
        Form->Fields.at(0)->TextBox()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), Form->Fields.at(0)->TextBox());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(g->SongTitle(1), QStringLiteral("One"));
        QVERIFY(Form->Fields.at(0)->Text() != QStringLiteral("abc def"));
    }

    // Everything of an album that Undo Delete Album must bring back.
    static QStringList AlbumWhole(const TKorvanderAlbum* album)
    {
        QStringList whole;
        // Takes both the text and the item index of the first five fields, so a choice that came
        // back under the wrong index is noticed as well as a lost text.
        for (qint16 field = 0; field < 5; ++field)
            whole.append(album->GetFieldText(field) + QLatin1Char('#') + QString::number(album->GetFieldItemIndex(field)));
        for (const TKorvanderSong* song : album->GetSongs())
            whole.append(song->GetTitle() + QLatin1Char('|') + song->GetArtist()->GetTitle() + QLatin1Char('|')
                         + QString::number(song->GetTime()) + QLatin1Char('|') + QString::number(song->GetUsedOnTape()));
        return whole;
    }
    // The demo catalogue (its own fields, albums of several artists), from a copy of its file.
    void LoadDemo()
    {
        // The copy lies in the fixture's own directory, so saving in a test does not touch the
        // example file. When the source directory variable is not set, the copy fails and so does
        // the check around it.
        const QString demo = F->Config.filePath(QStringLiteral("demo.mus"));
        QVERIFY(QFile::copy(qEnvironmentVariable("KORVANDER_TEST_SOURCE_DIR") + QStringLiteral("/examples/demo.mus"),
                            demo));
        // QFile::copy takes over the permissions of the source, which may be read-only, and a
        // later test saves to this file.
        QFile::setPermissions(demo, QFile::ReadOwner | QFile::WriteOwner);
        F->DB->SetFileName(demo);
        QVERIFY(F->DB->LoadDB());
        Show();
        // The current album is chosen once events have been processed after loading, so it is
        // waited for.
        QTRY_VERIFY(F->DB->CurrentAlbum());
    }

    void undoDeleteAlbumBringsTheAlbumBackWhole()
    {
        LoadDemo();
        TKorvanderDB* db = F->DB.get();
        QAction* undo = Form->UndoDelete;
        QVERIFY(!undo->isEnabled());
        // An album with a genre, a year and songs by more than one artist, one of them on tape.
        TOwnerList<TKorvanderAlbum> albums = db->GetAllAlbums();
        TKorvanderAlbum* chosen = nullptr;
        for (TKorvanderAlbum* a : albums) {
            QSet<QString> artists;
            for (const TKorvanderSong* song : a->GetSongs())
                artists.insert(song->GetArtist()->GetTitle());
            // Takes the first album with a choice in field 3 and a text in field 4, then replaces
            // it by each later one that also has songs by more than one artist. The result is the
            // last such album, or the first plain one if there is none.
            if (a->GetFieldItemIndex(3) >= 0 && !a->GetFieldText(4).isEmpty() && (!chosen || artists.size() > 1))
                chosen = a;
        }
        QVERIFY(chosen);
        // Marks the second song, so the chosen album must have at least two. It is done before the
        // description is taken and before the delete, since marking a song afterwards would end
        // the undo.
        chosen->GetSongs()[1]->SetUsedOnTape(true);
        const QStringList whole = AlbumWhole(chosen);
        // The title and the description are copies, because chosen must not be used once its album
        // is deleted.
        const QString title = chosen->GetTitle();
        db->SetCurrentAlbum(chosen);
        Form->Editor->DeleteAlbumMenuClick();
        QCOMPARE(db->GetAllAlbums().Count(), 34);
        QVERIFY(undo->isEnabled());
        QVERIFY(Form->Editor->CanUndoDelete());

        Form->Editor->UndoDeleteAlbum();
        QCOMPARE(db->GetAllAlbums().Count(), 35);
        QVERIFY(!undo->isEnabled());
        QVERIFY(db->CurrentAlbum());
        QCOMPARE(db->CurrentAlbum()->GetTitle(), title);
        QCOMPARE(AlbumWhole(db->CurrentAlbum()), whole);
        QCOMPARE(Form->Fields.at(0)->Text(), title);
        // Counts the albums of that title, as adding a bool adds 0 or 1. Exactly one shows that
        // the undo put the album back once.
        int found = 0;
        for (const TKorvanderAlbum* a : db->GetAllAlbums())
            found += a->GetTitle() == title;
        QCOMPARE(found, 1);
    }

    // Each row is a different kind of change to the database, from a single song mark to a wholly
    // new database. Each one must end the chance to undo.
    void undoDeleteAlbumEndsWithTheNextChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("album added") << QStringLiteral("add");
        QTest::newRow("song marked") << QStringLiteral("mark");
        QTest::newRow("fields changed") << QStringLiteral("fields");
        QTest::newRow("new database") << QStringLiteral("new");
    }
    void undoDeleteAlbumEndsWithTheNextChange()
    {
        QFETCH(QString, change);
        LoadDemo();
        TKorvanderDB* db = F->DB.get();
        Form->Editor->DeleteAlbumMenuClick();
        QAction* undo = Form->UndoDelete;
        QVERIFY(undo->isEnabled());
        // Saving is no change of the database.
        QVERIFY(db->SaveDB());
        QVERIFY(undo->isEnabled());
        if (change == QStringLiteral("add"))
            TKorvanderAlbum::CreateNew(db, QStringLiteral("Fresh Album"), QString(), QString(), 1, 0, 0);
        else if (change == QStringLiteral("mark"))
            db->GetAllSongs()[0]->SetUsedOnTape(true);
        else if (change == QStringLiteral("fields"))
            db->SetUserTextFieldInfo(2, QStringLiteral("Label"), true);
        else
            db->NewDatabase();
        QVERIFY(!undo->isEnabled());
        const qsizetype albums = db->GetAllAlbums().Count();
        // Called directly although the action is disabled, to show that the editor itself refuses
        // and does not rely on the menu. The count is taken after the change, so it holds for the
        // new database too.
        Form->Editor->UndoDeleteAlbum();
        QCOMPARE(db->GetAllAlbums().Count(), albums);
    }

    // The second song fails after the first has been stored. The editor must then show the message
    // of the exception, release the held notifications, restore the cursor, take back the partial
    // album and stay in the edit.
    void failedStoreLosesNothing()
    {
        AddBlue();
        Show();
        ShowAlbum(QStringLiteral("Blue"));
        // Works on the same database, fields and grid as the form's own editor, so what is typed
        // is shared by both.
        TFailingEditor editor(F->DB.get(), Form->Fields, Form->Grid, Form.get());
        editor.EditAlbum();
        Form->Fields.at(0)->SetText(QStringLiteral("Blue 2"));
        QVERIFY(!editor.SaveChangesClick());
        QCOMPARE(Answers->Texts(), QStringList{QStringLiteral("Unable to add artist")});
        QVERIFY(!F->DB->HoldNotifications());
        // A null pointer means that no override cursor is left, so a wait cursor set for storing
        // must be taken off on the failing path too.
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // No half-stored album; everything typed is still there to store again.
        QVERIFY(!F->AlbumTitles().contains(QStringLiteral("Blue 2")));
        QVERIFY(F->DB->Editing());
        QCOMPARE(Form->Fields.at(0)->Text(), QStringLiteral("Blue 2"));
        QCOMPARE(Form->Fields.at(1)->Text(), QStringLiteral("Joni Mitchell"));
        QCOMPARE(Form->Grid->SongTitle(2), QStringLiteral("River"));
        // The list is rebuilt after events have run, hence the wait. Equal counts show that it
        // holds no row for the album that was taken back.
        QTRY_COMPARE(Form->Book->Selector(0)->RowCount(), F->DB->GetAllAlbums().Count());
        // The editor that works stores the same entries.
        QVERIFY(Form->Editor->SaveChangesClick());
        QCOMPARE(SongTitles(QStringLiteral("Blue 2")), (QStringList{QStringLiteral("All I Want"), QStringLiteral("River")}));
    }
};

// Widgets need the application object that this main() creates before init() builds the first
// form.
QTEST_MAIN(TAlbumEditorTest)
#include "albumeditor_test.moc"
