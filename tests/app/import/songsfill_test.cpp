// SPDX-License-Identifier: GPL-3.0-or-later
#include "songsfill.h"

#include "exceptions.h"
#include "korvanderfieldctrl.h"
#include "scriptedresponder.h"
#include "songsgrid.h"

#include "../views/viewfixture.h"

#include <QApplication>
#include <QTest>

#include <memory>

// Filling the songs grid and the album fields from a track list, on a real editing grid.
class TSongsFillTest : public QObject {
    Q_OBJECT
private:
    // The grid is given a pointer to the fixture's DB as its data source, so the fixture has to
    // outlive it. Declaring it first also has it destroyed last.
    std::unique_ptr<TViewFixture> FFix;
    std::unique_ptr<TSongsGrid> FGrid;
    std::unique_ptr<TKorvanderFieldCtrl> FTitle;
    std::unique_ptr<TKorvanderFieldCtrl> FArtist;

    // A default Row, written as {}, stands for an emptied song row: no title, no artist and time
    // 0. A null QString compares equal to an empty one, so Expect(n, {}) accepts either.
    struct Row {
        QString Title;
        QString Artist;
        int Time = 0;
    };
    // Song numbers start at 1. Title, artist and time are all overwritten, so Put(n, {}) clears
    // these three, but the row's audio source is not touched.
    void Put(int n, const Row& r)
    {
        FGrid->SetSongTitle(n, r.Title);
        FGrid->SetSongArtist(n, r.Artist);
        FGrid->SetSongTime(n, r.Time);
    }
    // A failing QCOMPARE returns from this helper and not from the test that called it, so the
    // test is marked as failed but its later lines still run.
    void Expect(int n, const Row& r)
    {
        QCOMPARE(FGrid->SongTitle(n), r.Title);
        QCOMPARE(FGrid->SongArtist(n), r.Artist);
        QCOMPARE(FGrid->SongTime(n), r.Time);
    }
    void Fill(const TTrackList& list) { FillAlbum(list, *FGrid, FTitle.get(), FArtist.get(), nullptr); }

private Q_SLOTS:
    // Runs before every test function and every data row, so no typed text or field content
    // carries over from one case to the next.
    void init()
    {
        FFix = std::make_unique<TViewFixture>();
        FGrid = std::make_unique<TSongsGrid>();
        FGrid->SetDataSource(FFix->DB.get());
        FFix->DB->SetEditing(true);
        // The tests write to rows as far down as 100, which needs the full set of rows the grid
        // offers while its data source is being edited.
        QCOMPARE(FGrid->SongCount(), int(TSongsGrid::EditingRows));
        FTitle = std::make_unique<TKorvanderFieldCtrl>();
        FArtist = std::make_unique<TKorvanderFieldCtrl>();
    }
    void cleanup()
    {
        // The order matters for the last two: the grid still points at the fixture's DB, so it
        // goes before the fixture.
        FArtist.reset();
        FTitle.reset();
        FGrid.reset();
        FFix.reset();
    }

    // Song row 1 and the album artist field before, what the source says of its album and of
    // track 1, and row 1 and the album artist field after.
    void typedTextStays_data()
    {
        QTest::addColumn<QString>("rowTitle");
        QTest::addColumn<QString>("rowArtist");
        QTest::addColumn<QString>("albumArtist");
        QTest::addColumn<QString>("listArtist");
        QTest::addColumn<QString>("trackTitle");
        QTest::addColumn<QString>("trackArtist");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("albumArtistAfter");
        const QString none;
        const QString band = QStringLiteral("Band");
        const QString mine = QStringLiteral("Mine");
        const QString typed = QStringLiteral("Typed Artist");
        const QString song = QStringLiteral("Song");
        const QString guest = QStringLiteral("Guest");
        const QString various = QStringLiteral("Various Artists");
        QTest::newRow("an empty row takes the source's texts")
            << none << none << none << none << song << guest << song << guest << none;
        QTest::newRow("typed title and artist stay") << mine << typed << none << none << song << guest << mine << typed << none;
        QTest::newRow("typed title stays, the empty artist is filled")
            << mine << none << none << none << song << guest << mine << guest << none;
        QTest::newRow("typed artist stays, the empty title is filled")
            << none << typed << none << none << song << guest << song << typed << none;
        // With no title in the row or the source, the song number is written as text, so row 1
        // gets "1".
        QTest::newRow("no title anywhere: the track number") << none << none << none << none << none << none
                                                              << QStringLiteral("1") << none << none;
        // A title equal to the row's own number counts as a filler and not as typed text. Row 1
        // holding "1" therefore takes "Song", while a typed title such as "Mine" would stay.
        QTest::newRow("the number an earlier read left gives way")
            << QStringLiteral("1") << none << none << none << song << none << song << none << none;
        // The empty album field takes "Band", and the track's artist is the same "Band", so the
        // row's artist stays empty instead of repeating it.
        QTest::newRow("the source's own album artist is left to the album")
            << none << none << none << band << song << band << song << none << band;
        // The field keeps "Various Artists", so the source's "Band" never reaches the album. The
        // row has to hold "Band" itself, or the track's artist would be lost.
        QTest::newRow("a typed album artist keeps the songs' own")
            << none << none << various << band << song << band << song << band << various;
        QTest::newRow("a typed album artist that is the source's")
            << none << none << band << band << song << band << song << none << band;
        // Matching the field is not enough to leave the row empty. The source names no album
        // artist here, so the track's "Band" is written although the field says "Band" too.
        QTest::newRow("a source without album artist keeps the track's")
            << none << none << band << none << song << band << song << band << band;
        QTest::newRow("a guest beside the album artist")
            << none << none << none << band << song << guest << song << guest << band;
        QTest::newRow("source texts in other scripts") << none << none << none << QStringLiteral("Кино")
                                                       << QStringLiteral("Катюша") << QStringLiteral("東京")
                                                       << QStringLiteral("Katju\u0161a") << QStringLiteral("dong jing")
                                                       << QStringLiteral("Kino");
        // The artists are compared as they would be written: the album's "Кино" becomes "Kino",
        // which equals the track's "Kino", so the row stays empty. Comparing the raw texts would
        // put "Kino" in the row as well.
        QTest::newRow("the source's album artist in other letters is the album's")
            << none << none << none << QStringLiteral("Кино") << song << QStringLiteral("Kino") << song << none
            << QStringLiteral("Kino");
        // Typed text is transliterated when the album is stored, not here.
        QTest::newRow("typed text in other scripts stays as typed")
            << QStringLiteral("Катюша") << none << none << none << song << none << QStringLiteral("Катюша") << none
            << none;
    }
    void typedTextStays()
    {
        QFETCH(QString, rowTitle);
        QFETCH(QString, rowArtist);
        QFETCH(QString, albumArtist);
        QFETCH(QString, listArtist);
        QFETCH(QString, trackTitle);
        QFETCH(QString, trackArtist);
        QFETCH(QString, title);
        QFETCH(QString, artist);
        QFETCH(QString, albumArtistAfter);
        // The time of 5 is there to be replaced. Typed texts win over the source, but the time
        // comes from the track, so each case expects 61 afterwards.
        Put(1, {rowTitle, rowArtist, 5});
        FArtist->SetText(albumArtist);
        TTrackList list;
        list.AlbumArtist = listArtist;
        list.Tracks = {{trackTitle, trackArtist, 61}};
        // It has to exist before the fill, because the cases with texts in other scripts raise a
        // message, which it receives.
        TScriptedResponder answers;
        Fill(list);
        Expect(1, {title, artist, 61});
        QCOMPARE(FArtist->Text(), albumArtistAfter);
        // The list has one track, so row 2 must stay empty, without even a number as its title.
        Expect(2, {});
    }

    // The command comes from a button or a drop while the user is still typing in a cell.
    void aCellBeingTypedCountsAsTyped()
    {
        // The key clicks go to the widget that has the focus, and there is one only once the
        // window is shown and active.
        FGrid->show();
        QVERIFY(QTest::qWaitForWindowActive(FGrid.get()));
        FGrid->SelectCell(TSongsGrid::ColArtist, FGrid->SongRow(1));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Typed Artist"));
        // The typed text must still be in an open editor at this point. If it were already
        // committed, the case would be no different from a row filled beforehand.
        QVERIFY(FGrid->IsEditorOpen());
        TTrackList list;
        list.Tracks = {{QStringLiteral("Song"), QStringLiteral("Guest"), 61}};
        Fill(list);
        Expect(1, {QStringLiteral("Song"), QStringLiteral("Typed Artist"), 61});
        // Committing the editor after the fill must not bring back an older text or the source's
        // "Guest".
        FGrid->CommitEditor();
        QCOMPARE(FGrid->SongArtist(1), QStringLiteral("Typed Artist"));
    }

    void rowsAfterTheListAreEmptied()
    {
        // Row 1 lies within the list and keeps its texts; rows 4 and 100 lie behind its three
        // tracks and must lose everything. Row 100 is the last one, so the clearing has to reach
        // the end of the grid.
        Put(1, {QStringLiteral("Typed"), QStringLiteral("Guest"), 5});
        Put(4, {QStringLiteral("Old"), QStringLiteral("Old Artist"), 99});
        Put(100, {QStringLiteral("Last"), QStringLiteral("Last Artist"), 1});
        TTrackList list;
        list.Tracks = {{QString(), QString(), 61}, {QStringLiteral("From Source"), QString(), 0},
                       {QString(), QString(), 600}};
        for (int pass = 0; pass < 2; ++pass) { // reading twice gives the same grid
            Fill(list);
            Expect(1, {QStringLiteral("Typed"), QStringLiteral("Guest"), 61});
            Expect(2, {QStringLiteral("From Source"), QString(), 0});
            // The first pass writes "3" because neither side has a title. The second pass finds
            // "3" in row 3, takes it for the number and writes it again.
            Expect(3, {QStringLiteral("3"), QString(), 600});
            Expect(4, {});
            Expect(100, {});
        }
    }

    // A track's file goes with its row; a track without one (a disc in a drive) leaves the
    // file the user located, and rows after the list lose theirs.
    void sourcesGoWithTheirTracks()
    {
        const TAudioSource located{QStringLiteral("/music/located.flac"), 0, -1};
        const TAudioSource image{QStringLiteral("/images/disc.cue"), 0, 61000};
        Put(1, {QStringLiteral("One"), QString(), 60});
        // All three rows start with the same file, so what differs afterwards comes from the list
        // alone: track 1 has no source, track 2 brings its own, and there is no track 3.
        FGrid->SetSongSource(1, located);
        FGrid->SetSongSource(2, located);
        FGrid->SetSongSource(3, located);
        TTrackList list;
        list.Tracks = {{QString(), QString(), 61}, {QString(), QString(), 62, image}};
        Fill(list);
        QCOMPARE(FGrid->SongSource(1), located);
        QCOMPARE(FGrid->SongSource(2), image);
        QVERIFY(FGrid->SongSource(3).IsEmpty());
        QCOMPARE(FGrid->SongTime(1), 61);
    }

    void moreTracksThanRowsThrowsAfterWritingTheRowsItHas()
    {
        TTrackList list;
        // One track more than the grid has rows, 101 for 100. The exception must come after the
        // rows that exist are written, not before the first one.
        for (int i = 0; i < TSongsGrid::EditingRows + 1; ++i)
            list.Tracks.append({QStringLiteral("T%1").arg(i + 1), QString(), 10 + i});
        // One title that needs transliteration gives the message something to name, even though
        // the fill ends in an exception.
        list.Tracks[0].Title = QStringLiteral("Кино");
        TScriptedResponder answers;
        QVERIFY_THROWS_EXCEPTION(ERangeError, Fill(list));
        QCOMPARE(FGrid->SongTitle(TSongsGrid::EditingRows), QStringLiteral("T100"));
        // The last row holds the track with i = 99: title "T100" and time 10 + 99 = 109.
        QCOMPARE(FGrid->SongTime(TSongsGrid::EditingRows), 109);
        // What was written is still named.
        QCOMPARE(answers.Messages.size(), 1);
        QVERIFY(answers.Messages[0].Text.endsWith(QStringLiteral("\nКино \u2192 Kino")));
    }

    void albumFieldsAreFilledOnlyWhereEmpty()
    {
        TTrackList list;
        // 55 characters are more than the field is given: the title arrives cut to 49.
        list.AlbumTitle = QString(55, u'T');
        list.AlbumArtist = QStringLiteral("Band");
        FArtist->SetText(QStringLiteral("Typed Band"));
        Fill(list);
        QCOMPARE(FTitle->Text(), QString(49, u'T'));
        QCOMPARE(FArtist->Text(), QStringLiteral("Typed Band"));
        TTrackList empty;
        // With the title field emptied, an empty list has to leave it empty and not put in some
        // substitute.
        FTitle->SetText(QString());
        Fill(empty);
        QCOMPARE(FTitle->Text(), QString());
        // Without field controls only the rows are filled.
        list.Tracks = {{QStringLiteral("A"), QStringLiteral("Band"), 1}};
        // The track's artist equals the list's album artist, yet the row gets "Band": without an
        // artist field there is no place for the album's artist, so it must not be dropped from
        // the song.
        FillAlbum(list, *FGrid, nullptr, nullptr, nullptr);
        Expect(1, {QStringLiteral("A"), QStringLiteral("Band"), 1});
    }

    // One message for the whole import, naming each text it wrote otherwise once; nothing
    // about texts it did not write.
    void changedTextsAreNamedOnce()
    {
        // The typed title keeps the source's "Ελληνικά" from being written, so that text must be
        // missing from the message.
        Put(3, {QStringLiteral("Typed"), QString(), 0});
        TTrackList list;
        list.AlbumTitle = QStringLiteral("東京");
        list.AlbumArtist = QStringLiteral("Band");
        list.Tracks = {{QStringLiteral("Катюша"), QStringLiteral("Кино"), 1},
                       {QStringLiteral("Plain"), QStringLiteral("Кино"), 2},
                       {QStringLiteral("Ελληνικά"), QStringLiteral("Band"), 3}};
        TScriptedResponder answers;
        Fill(list);
        QCOMPARE(answers.Messages.size(), 1);
        QCOMPARE(answers.Messages[0].Kind, TMsgKind::Information);
        QCOMPARE(answers.Messages[0].Buttons, TMsgButtons::Ok);
        // The texts follow the order of writing, the album title first and then the tracks. "Кино"
        // is the artist of two tracks but has one line.
        QCOMPARE(answers.Messages[0].Text,
                 QStringLiteral("Some texts hold characters that the music database cannot store. They were written "
                                "in the nearest Latin letters:\n"
                                "東京 \u2192 dong jing\nКатюша \u2192 Katju\u0161a\nКино \u2192 Kino"));
        // The time is still taken from track 3, and its artist "Band" is left to the album field.
        Expect(3, {QStringLiteral("Typed"), QString(), 3});

        // The same list into rows and fields that have their texts: nothing to say.
        Fill(list);
        QCOMPARE(answers.Messages.size(), 1);
        TTrackList plain;
        // The accented letter, the dash and the curly quotes all exist in Windows-1252, so they
        // are stored as they are and raise no message.
        plain.Tracks = {{QStringLiteral("Caf\u00e9 \u2013 \u201cLive\u201d"), QString(), 1}};
        // Row 1 still has its title from the first fill. Without emptying it the plain title would
        // not be written, and the silence would prove nothing.
        Put(1, {});
        Fill(plain);
        QCOMPARE(answers.Messages.size(), 1);
    }

    void aLongListOfChangedTextsIsCounted()
    {
        TTrackList list;
        // The number makes each title a different text; equal titles would be named once and never
        // reach the limit.
        for (int i = 1; i <= 20; ++i)
            list.Tracks.append({QStringLiteral("Песня %1").arg(i), QString(), i});
        TScriptedResponder answers;
        Fill(list);
        QCOMPARE(answers.Messages.size(), 1);
        const QStringList lines = answers.Messages[0].Text.split(u'\n');
        // One heading line, 15 named texts and one closing line for the rest: 20 - 15 = 5 more.
        QCOMPARE(lines.size(), 1 + 15 + 1);
        QCOMPARE(lines[1], QStringLiteral("Песня 1 \u2192 Pesnja 1"));
        QCOMPARE(lines.last(), QStringLiteral("... and 5 more"));
    }
};

// The grid and the field controls are widgets and need the application object this macro creates.
// The moc file is included below because the Q_OBJECT class is defined in a source file and not in
// a header.
QTEST_MAIN(TSongsFillTest)
#include "songsfill_test.moc"
