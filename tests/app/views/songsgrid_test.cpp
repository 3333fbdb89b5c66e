// SPDX-License-Identifier: GPL-3.0-or-later
// The album songs grid: time cells, song accessors, browsing and editing states, widths.
#include "songsgrid.h"

#include "exceptions.h"
#include "korvandini.h"
#include "viewfixture.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QStyle>
#include <QTest>

#include <functional>

// Drives a TSongsGrid through Qt Test, mostly with a real music database behind it. F holds the
// database: MakeGrid binds a grid to it, ShowAlbum picks the current album, and the tests then
// switch editing on and off on the database and read the outcome from the grid. A function ending
// in _data supplies the rows for the test of the same name. The width and row height tests pass
// values through the settings, so whatever they store has to be written before the grid lays
// itself out.
class TSongsGridTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TViewFixture> F;

    // The caller owns the grid. Held in a local variable, it is destroyed when the test function
    // returns, which is before cleanup takes the database away.
    std::unique_ptr<TSongsGrid> MakeGrid()
    {
        auto g = std::make_unique<TSongsGrid>();
        g->SetDataSource(F->DB.get());
        g->SetReadOnly(true);
        return g;
    }
    // The database is given a bare pointer, so the album object lives in the caller's keep. A
    // failed QVERIFY returns from this helper alone, before the current album is changed.
    void ShowAlbum(const QString& title, std::unique_ptr<TKorvanderAlbum>& keep)
    {
        keep = F->FindAlbum(title);
        QVERIFY(keep);
        F->DB->SetCurrentAlbum(keep.get());
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so no row sees
    // albums or settings left by the one before.
    void init() { F = std::make_unique<TViewFixture>(); }
    // Destroying the fixture empties the database first, then releases it, and removes the
    // temporary settings folder last.
    void cleanup() { F.reset(); }

    // A time is optional minutes, a colon and exactly two digits, with blanks or tabs allowed
    // around it. A blank cell counts as 0 seconds, and -1 marks text that can't be read, so the
    // two stay distinct.
    void parsesTimeCells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seconds");
        QTest::newRow("plain") << QStringLiteral("3:25") << 205;
        QTest::newRow("blanks and tabs") << QStringLiteral(" \t3:25\t ") << 205;
        QTest::newRow("no minutes") << QStringLiteral(":45") << 45;
        // Seconds aren't limited to 59: 1 * 60 + 75 = 135.
        QTest::newRow("seconds past 59") << QStringLiteral("1:75") << 135;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("only blanks") << QStringLiteral("  \t") << 0;
        QTest::newRow("zero") << QStringLiteral("0:00") << 0;
        QTest::newRow("no colon") << QStringLiteral("12") << -1;
        QTest::newRow("one digit after colon") << QStringLiteral("3:5") << -1;
        QTest::newRow("three digits after colon") << QStringLiteral("3:555") << -1;
        QTest::newRow("dot") << QStringLiteral("3.25") << -1;
        QTest::newRow("letters") << QStringLiteral("3:2a") << -1;
        QTest::newRow("blank inside") << QStringLiteral("3 :25") << -1;
        // 546 * 60 + 7 = 32767, the largest value a qint16 holds. One second more must be refused,
        // not wrapped to a negative time.
        QTest::newRow("largest 16-bit") << QStringLiteral("546:07") << 32767;
        QTest::newRow("one past 16 bits") << QStringLiteral("546:08") << -1;
        // Twenty digits overflow even a 64-bit integer, so the minutes have to be rejected during
        // conversion, before any multiplication by 60.
        QTest::newRow("huge minutes") << QStringLiteral("99999999999999999999:00") << -1;
        QTest::newRow("sign") << QStringLiteral("-1:00") << -1;
    }
    void parsesTimeCells()
    {
        QFETCH(QString, text);
        QFETCH(int, seconds);
        QCOMPARE(TSongsGrid::ParseTime(text), seconds);
    }

    // No time is written as an empty cell, not as 0:00. Seconds are padded to two digits, and
    // minutes run on past 99 without turning into hours.
    void writesTimesAndReadsThemBack_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("65") << 65 << QStringLiteral("1:05");
        QTest::newRow("600") << 600 << QStringLiteral("10:00");
        QTest::newRow("100 minutes") << 6000 << QStringLiteral("100:00");
    }
    // The time is kept as the cell's text, so the getter has to parse what the setter wrote: 65
    // becomes 1:05 and reads back as 65. No database is needed for this.
    void writesTimesAndReadsThemBack()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        TSongsGrid g;
        g.SetSongTime(1, seconds);
        QCOMPARE(g.Cells(TSongsGrid::ColTime, 1), text);
        QCOMPARE(g.SongTime(1), seconds);
    }

    // The number in "which" is an index into the calls array of the test below, so both lists must
    // keep the same order: even numbers read, odd numbers write.
    void accessorsOutOfRangeRaise_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("message");
        QTest::newRow("title read") << 0 << QStringLiteral("Getting the song title can not be used to create a new song");
        QTest::newRow("title write") << 1 << QStringLiteral("Setting the song title can not be used to create a new song");
        QTest::newRow("artist read") << 2 << QStringLiteral("Getting the song artist can not be used to create a new song");
        QTest::newRow("artist write") << 3 << QStringLiteral("Setting the song artist can not be used to create a new song");
        QTest::newRow("time read") << 4 << QStringLiteral("Getting the song time can not be used to create a new song");
        QTest::newRow("time write") << 5 << QStringLiteral("Setting the song time can not be used to create a new song");
        QTest::newRow("on tape read") << 6 << QStringLiteral("Getting the song on tape flag can not be used to create a new song");
        QTest::newRow("on tape write") << 7 << QStringLiteral("Setting the song on tape flag can not be used to create a new song");
        QTest::newRow("source read") << 8 << QStringLiteral("Getting the song source can not be used to create a new song");
        QTest::newRow("source write") << 9 << QStringLiteral("Setting the song source can not be used to create a new song");
    }
    void accessorsOutOfRangeRaise()
    {
        QFETCH(int, which);
        QFETCH(QString, message);
        TSongsGrid g;
        // Gives the on-tape calls a column to reach, so that the row is the only thing out of
        // range.
        g.SetMarkSongsUsedOnTape(true);
        g.SetRowCount(4); // songs 1 to 3
        // The row count includes the heading row, so 4 rows give 3 songs and n is 4, the first
        // number past the end.
        const int n = g.SongCount() + 1;
        const std::function<void()> calls[] = {
            [&] { (void)g.SongTitle(n); },          [&] { g.SetSongTitle(n, QStringLiteral("x")); },
            [&] { (void)g.SongArtist(n); },         [&] { g.SetSongArtist(n, QStringLiteral("x")); },
            [&] { (void)g.SongTime(n); },           [&] { g.SetSongTime(n, 5); },
            [&] { (void)g.SongOnTape(n); },         [&] { g.SetSongOnTape(n, true); },
            [&] { (void)g.SongSource(n); },         [&] { g.SetSongSource(n, {QStringLiteral("/a.flac"), 0, -1}); },
        };
        // The exception is caught by hand because its message is compared as well as its type.
        // QFAIL returns from the test when nothing was thrown.
        try {
            calls[which]();
            QFAIL("no ERangeError");
        } catch (const ERangeError& e) {
            QCOMPARE(e.Message(), message);
        }
        // A refused write must not have added the row it asked for.
        QCOMPARE(g.RowCount(), 4);
        // Song 0 has no row either; the header must not be written.
        QVERIFY_THROWS_EXCEPTION(ERangeError, g.SetSongTitle(0, QStringLiteral("x")));
        QCOMPARE(g.Cells(TSongsGrid::ColTitle, 0), QStringLiteral("Title"));
    }

    // Without column 4 a write to the flag is dropped and the flag reads as false; nothing is
    // raised. Turning the marks on adds the column with its heading, and from then on the flag is
    // kept in the cell as the text Y.
    void onTapeNeedsTheColumn()
    {
        TSongsGrid g;
        g.SetCells(4, 1, QStringLiteral("Y")); // no column 4 yet: ignored
        g.SetSongOnTape(1, true);
        QVERIFY(!g.SongOnTape(1));
        QCOMPARE(g.ColCount(), 4);
        g.SetMarkSongsUsedOnTape(true);
        QCOMPARE(g.ColCount(), 5);
        QCOMPARE(g.Cells(4, 0), QStringLiteral("On Tape"));
        QCOMPARE(g.ColumnKind(4), qint16(1));
        g.SetSongOnTape(1, true);
        QVERIFY(g.SongOnTape(1));
        QCOMPARE(g.Cells(4, 1), QStringLiteral("Y"));
    }

    void artistColumnOnlyWhenArtistsDiffer_data()
    {
        QTest::addColumn<QString>("secondArtist");
        QTest::addColumn<bool>("shown");
        QTest::newRow("same artist") << QStringLiteral("Joni Mitchell") << false;
        QTest::newRow("other artist") << QStringLiteral("David Crosby") << true;
    }
    // The column is filled for all songs or for none. One song by somebody else is enough to show
    // a name on song 1 too, although that one is by the album's artist.
    void artistColumnOnlyWhenArtistsDiffer()
    {
        QFETCH(QString, secondArtist);
        QFETCH(bool, shown);
        F->AddAlbum(QStringLiteral("Blue"), QStringLiteral("Joni Mitchell"),
                    {{QStringLiteral("All I Want"), 214, {}}, {QStringLiteral("My Old Man"), 0, secondArtist}});
        F->Resequence();
        auto g = MakeGrid();
        std::unique_ptr<TKorvanderAlbum> album;
        ShowAlbum(QStringLiteral("Blue"), album);
        QCOMPARE(g->SongCount(), 2);
        QCOMPARE(g->SongTitle(1), QStringLiteral("All I Want"));
        // 214 seconds are 3 * 60 + 34. The second song has a stored time of 0 and so shows an
        // empty cell.
        QCOMPARE(g->Cells(TSongsGrid::ColTime, 1), QStringLiteral("3:34"));
        QCOMPARE(g->Cells(TSongsGrid::ColTime, 2), QString());
        QCOMPARE(g->SongArtist(1), shown ? QStringLiteral("Joni Mitchell") : QString());
        QCOMPARE(g->SongArtist(2), shown ? secondArtist : QString());
        // Column 0 holds the song's number as text.
        QCOMPARE(g->Cells(0, 2), QStringLiteral("2"));
    }

    // A grid without an album keeps one numbered, empty row, so the song count here is 1, not 0.
    void browsingWithoutAlbumShowsOneEmptyRow()
    {
        auto g = MakeGrid();
        // The tester watches the model's signals while rows come and go, so it has to be attached
        // before the album changes. In this mode a broken model rule counts as a test failure.
        QAbstractItemModelTester tester(g->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        F->DB->SetCurrentAlbum(nullptr);
        QCOMPARE(g->SongCount(), 1);
        QCOMPARE(g->Cells(0, 1), QStringLiteral("1"));
        QCOMPARE(g->SongTitle(1), QString());
        QVERIFY(g->ReadOnly());
    }

    // Entering the editing state pads the grid to 100 rows and turns row selection into cell
    // editing. Leaving it cuts the grid at the first row below row 1 that has no title.
    void editingOffersHundredRowsAndTrimsWhenLeft()
    {
        auto g = MakeGrid();
        F->DB->SetCurrentAlbum(nullptr);
        F->DB->SetEditing(true);
        QVERIFY(!g->ReadOnly());
        QCOMPARE(g->SongCount(), 100);
        QCOMPARE(g->Cells(0, 100), QStringLiteral("100"));
        QVERIFY(g->Options() & goEditing);
        QVERIFY(!(g->Options() & goRowSelect));
        // The gap after 3 is deliberate: the search for the end stops at row 4, so the title typed
        // in row 7 is dropped along with the empty rows and 3 songs remain.
        for (int n : {1, 2, 3, 7})
            g->SetSongTitle(n, QStringLiteral("song %1").arg(n));
        F->DB->SetEditing(false);
        QCOMPARE(g->SongCount(), 3);
        QVERIFY(g->Options() & goRowSelect);
        // The first row always stays, even empty; the search for the end starts below it.
        F->DB->SetEditing(true);
        // Editing again keeps the rows that survived and adds empty ones below them.
        QCOMPARE(g->SongTitle(3), QStringLiteral("song 3"));
        QCOMPARE(g->SongTitle(4), QString());
        g->SetSongTitle(1, QString());
        F->DB->SetEditing(false);
        // Row 1 is now empty but isn't examined; rows 2 and 3 still have titles, so the count
        // stays 3.
        QCOMPARE(g->SongCount(), 3);
        QCOMPARE(g->SongTitle(1), QString());
        // Choosing no album clears the rows typed so far. Editing and leaving again without typing
        // then trims 100 rows down to the one that stays.
        F->DB->SetCurrentAlbum(nullptr);
        F->DB->SetEditing(true);
        F->DB->SetEditing(false);
        QCOMPARE(g->SongCount(), 1);
    }

    // A row's source lasts as long as the row: browsing shows the stored songs' (and names a
    // file that has gone), rows dropped when editing ends come back without one.
    void sourcesBelongToTheirRows()
    {
        F->AddAlbum(QStringLiteral("Two"), QStringLiteral("Band"), {{QStringLiteral("A"), 10, QString()}, {QStringLiteral("B"), 20, QString()}});
        auto g = MakeGrid();
        // Stands in for the store of sources, keyed by song handle. A handle that isn't in it
        // yields a default source, which is how song 1 comes out empty.
        QHash<quint32, TAudioSource> stored;
        QObject owner;
        // The first function finds the source for a song's handle, the second turns a source into
        // the tool tip of its row. The lookup holds a reference to "stored", so entries added
        // later are seen by the next query.
        g->SetSourceLookup(&owner, [&stored](quint32 song) { return stored.value(song); },
                           [](const TAudioSource& s) { return QStringLiteral("hint ") + s.Path; });
        std::unique_ptr<TKorvanderAlbum> album;
        ShowAlbum(QStringLiteral("Two"), album);
        const TAudioSource b{QStringLiteral("/music/b.flac"), 0, -1};
        // The handle is taken from the row on display, so the source can be stored only after the
        // album is shown. RefreshSources then makes the grid ask again.
        stored.insert(g->RecordAt(g->SongRow(2))->Handle(), b);
        g->RefreshSources();
        QVERIFY(g->SongSource(1).IsEmpty());
        QCOMPARE(g->SongSource(2), b);
        // Model indexes start at 0 and leave out the heading row and the number column, so index
        // (1, 2) is the time cell of song 2. Row 0 is song 1, which has no source and therefore no
        // tool tip.
        QCOMPARE(g->Model()->data(g->Model()->index(1, 2), Qt::ToolTipRole).toString(), QStringLiteral("hint /music/b.flac"));
        QVERIFY(g->Model()->data(g->Model()->index(0, 0), Qt::ToolTipRole).isNull());

        F->DB->SetEditing(true);
        QCOMPARE(g->SongSource(2), b);
        // Row 5 gets a source but no title, so it is cut when editing ends. If the source were
        // kept by row number, the new row 5 made by the next edit would inherit it.
        g->SetSongSource(5, b);
        g->SetSongTitle(5, QString());
        F->DB->SetEditing(false); // rows 3 on go
        QCOMPARE(g->SongCount(), 2);
        F->DB->SetEditing(true);
        QVERIFY(g->SongSource(5).IsEmpty());
        F->DB->SetEditing(false);
        // Without its owner the grid asks nothing and names nothing.
        ShowAlbum(QStringLiteral("Two"), album);
        // Showing the album again fetches the source anew from the lookup, which is still
        // registered at this point.
        QCOMPARE(g->SongSource(2), b);
        g->SetSourceLookup(nullptr, {}, {});
        QVERIFY(g->SongSource(2).IsEmpty());
        F->DB->SetCurrentAlbum(nullptr);
    }

    // The 100 rows offered for editing are a minimum, not a limit: an album of 130 songs keeps 130
    // rows.
    void editingAnAlbumOfMoreThanHundredSongsKeepsThemAll()
    {
        QList<TSongSpec> songs;
        for (int i = 1; i <= 130; ++i)
            songs.append({QStringLiteral("Track %1").arg(i), 60 + i, {}});
        F->AddAlbum(QStringLiteral("Box Set"), QStringLiteral("Various"), songs);
        F->Resequence();
        auto g = MakeGrid();
        std::unique_ptr<TKorvanderAlbum> album;
        ShowAlbum(QStringLiteral("Box Set"), album);
        QCOMPARE(g->SongCount(), 130);
        F->DB->SetEditing(true);
        QCOMPARE(g->SongCount(), 130);
        QCOMPARE(g->SongTitle(130), QStringLiteral("Track 130"));
        // Track i lasts 60 + i seconds, so the last one has 60 + 130 = 190. Checking the last row
        // shows that its data was kept, not just its number.
        QCOMPARE(g->SongTime(130), 190);
        QCOMPARE(g->Cells(0, 130), QStringLiteral("130"));
    }

    // A change to a song's flag in the database reaches a browsing grid without any call to it.
    // During editing the same change must not reload the rows, since that would overwrite what has
    // been typed.
    void songMarksReloadOnlyWhileBrowsing()
    {
        F->AddAlbum(QStringLiteral("Blue"), QStringLiteral("Joni Mitchell"), {{QStringLiteral("River"), 244, {}}});
        F->Resequence();
        auto g = MakeGrid();
        g->SetMarkSongsUsedOnTape(true);
        std::unique_ptr<TKorvanderAlbum> album;
        ShowAlbum(QStringLiteral("Blue"), album);
        QVERIFY(!g->SongOnTape(1));
        // These song objects are obtained from the album, not from the grid, so the grid can learn
        // of the change only through the database.
        TOwnerList<TKorvanderSong> songs = album->GetSongs();
        songs[0]->SetUsedOnTape(true);
        QVERIFY(g->SongOnTape(1));
        F->DB->SetEditing(true);
        g->SetSongTitle(1, QStringLiteral("typed"));
        songs[0]->SetUsedOnTape(false);
        // A reload would have put River back here and left one row in place of 100.
        QCOMPARE(g->SongTitle(1), QStringLiteral("typed"));
        QCOMPARE(g->SongCount(), 100);
    }

    // The space key flips the flag in place, without opening a cell editor, and does nothing while
    // browsing.
    void onTapeTogglesOnlyWhileEditing()
    {
        auto g = MakeGrid();
        g->SetMarkSongsUsedOnTape(true);
        g->resize(500, 300);
        g->show();
        // Focus and key events need a window that is really on screen, so the test waits for it
        // before going on.
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        F->DB->SetCurrentAlbum(nullptr);
        QVERIFY(g->FocusCell(TSongsGrid::ColOnTape, 1));
        QTest::keyClick(g.get(), Qt::Key_Space);
        QVERIFY(!g->SongOnTape(1));
        F->DB->SetEditing(true);
        // The cell is focused again because the switch to editing has rebuilt the rows.
        QVERIFY(g->FocusCell(TSongsGrid::ColOnTape, 1));
        QTest::keyClick(g.get(), Qt::Key_Space);
        QVERIFY(g->SongOnTape(1));
        QVERIFY(!g->IsEditorOpen());
        QTest::keyClick(g.get(), Qt::Key_Space);
        QVERIFY(!g->SongOnTape(1));
    }

    // Checks the rule twice: through ShowsCheckBox, and in the pixels painted, so that the drawing
    // can't drift away from the answer.
    void onTapeBoxOnlyOnRowsWithASongWhileBrowsing()
    {
        F->AddAlbum(QStringLiteral("Blue"), QStringLiteral("Joni Mitchell"),
                    {{QStringLiteral("All I Want"), 214, {}}, {QStringLiteral("River"), 244, {}}});
        F->Resequence();
        auto g = MakeGrid();
        g->SetMarkSongsUsedOnTape(true);
        g->resize(500, 300);
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        // Whether anything but the cell's background is drawn in the middle of an "On Tape" cell.
        auto boxDrawn = [&](int row) {
            // The grid counts rows and columns from 1 after its headings, the model from 0, hence
            // the two subtractions.
            const QRect cell = g->visualRect(g->Model()->index(row - 1, TSongsGrid::ColOnTape - 1));
            // The sampled square stays a little smaller than the box and the cell. With an
            // indicator of 16 and a cell height of 20 it is 14 pixels wide and starts 7 pixels
            // left of and above the centre.
            const int side = qMin(g->style()->pixelMetric(QStyle::PM_IndicatorWidth), cell.height()) - 2;
            const QImage image = g->viewport()->grab(QRect(cell.center() - QPoint(side / 2, side / 2), QSize(side, side)))
                                     .toImage();
            // The corner pixel serves as the background colour. An empty cell is uniform, so a
            // single differing pixel means that a box was drawn.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != image.pixel(0, 0))
                        return true;
            return false;
        };
        F->DB->SetCurrentAlbum(nullptr);
        QCOMPARE(g->SongCount(), 1);
        QVERIFY(!g->ShowsCheckBox(TSongsGrid::ColOnTape, 1));
        QVERIFY(!boxDrawn(1));
        std::unique_ptr<TKorvanderAlbum> album;
        ShowAlbum(QStringLiteral("Blue"), album);
        QVERIFY(g->ShowsCheckBox(TSongsGrid::ColOnTape, 1));
        QVERIFY(g->ShowsCheckBox(TSongsGrid::ColOnTape, 2));
        QVERIFY(boxDrawn(1));
        QVERIFY(boxDrawn(2));
        // The entry form offers a box on every row, a song typed there or not yet.
        F->DB->SetEditing(true);
        // The album has two songs, so row 3 is one of the empty rows added for editing.
        QVERIFY(g->ShowsCheckBox(TSongsGrid::ColOnTape, 3));
        QVERIFY(boxDrawn(3));
        F->DB->SetEditing(false);
        F->DB->SetCurrentAlbum(nullptr);
        QVERIFY(!boxDrawn(1));
    }

    // Widths at which a plain third of the free space may or may not be enough for the artist
    // heading.
    void defaultArtistWidthFitsItsHeading_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrowest main window") << 312;
        QTest::newRow("first start") << 390;
        QTest::newRow("wide") << 700;
    }
    void defaultArtistWidthFitsItsHeading()
    {
        QFETCH(int, width);
        auto g = MakeGrid();
        // The object name is the section under which the grid keeps its widths, and ColNWidth is
        // the key for column N. Both names must be set before LayoutColumns for stored widths to
        // be found.
        g->setObjectName(QStringLiteral("SongsGrid"));
        g->SetIniFileName(QStringLiteral("Korvand.ini"));
        // The fifth column takes space from the others, which makes the narrow widths harder to
        // satisfy.
        g->SetMarkSongsUsedOnTape(true);
        QFont font = g->font();
        font.setPointSize(8);
        font.setBold(true);
        g->setFont(font);
        g->resize(width, 300);
        g->LayoutColumns();
        // The heading is drawn bold between a margin on either side.
        QFont heading = g->horizontalHeader()->font();
        heading.setBold(true);
        const int margin = g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g->horizontalHeader());
        const int needed = QFontMetrics(heading).horizontalAdvance(QStringLiteral("Artist (if different)")) + 2 * margin;
        QVERIFY2(g->ColWidths(TSongsGrid::ColArtist) >= needed,
                 qPrintable(QStringLiteral("%1 < %2").arg(g->ColWidths(TSongsGrid::ColArtist)).arg(needed)));
        // Widening the artist column to its heading must not squeeze the title out: the title
        // keeps at least a third of the artist's width.
        QVERIFY(g->ColWidths(TSongsGrid::ColTitle) >= g->ColWidths(TSongsGrid::ColArtist) / 3);
        // A stored width still wins, narrower than the heading or not.
        TKorvandIni().WriteInteger(QStringLiteral("SongsGrid"), QStringLiteral("Col2Width"), 40);
        g->LayoutColumns();
        QCOMPARE(g->ColWidths(TSongsGrid::ColArtist), 40);
    }

    // Only the end of a cell is trimmed. Leading blanks stay, a cell holding just a tab becomes
    // empty, and the heading row is untouched.
    void trimCellsDropsTrailingBlanksAndTabs()
    {
        TSongsGrid g;
        g.SetRowCount(3);
        g.SetSongTitle(1, QStringLiteral("  Song \t "));
        g.SetSongArtist(2, QStringLiteral("\t"));
        g.TrimCells();
        QCOMPARE(g.SongTitle(1), QStringLiteral("  Song"));
        QCOMPARE(g.SongArtist(2), QString());
        QCOMPARE(g.Cells(TSongsGrid::ColTitle, 0), QStringLiteral("Title"));
    }

    void columnWidthsFromAndToSettings()
    {
        const int scroll = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        {
            // The inner block matters: the grid writes its widths when it is destroyed, and the
            // settings are read right after it.
            auto g = MakeGrid();
            g->setObjectName(QStringLiteral("SongsGrid"));
            g->SetIniFileName(QStringLiteral("Korvand.ini"));
            g->resize(600, 300);
            g->LayoutColumns();
            // No widths stored: the artist column takes a third of what is left, the title the rest.
            const int remaining = 600 - g->ColWidths(0) - g->ColWidths(3) - 4 - scroll;
            // The division rounds down and the title gets the remainder: 500 free pixels would
            // give the artist 166 and the title 334. The 4 taken off above is one grid line for
            // each of the four columns.
            QCOMPARE(g->ColWidths(2), remaining / 3);
            QCOMPARE(g->ColWidths(1), remaining - remaining / 3);
            QVERIFY(g->ColWidths(3) >= g->fontMetrics().horizontalAdvance(QStringLiteral(" 88:88")));
            // Set after the layout, so the value found in the settings is the width at closing and
            // not the computed one.
            g->SetColWidths(1, 111);
        }
        TKorvandIni ini;
        QCOMPARE(ini.ReadInteger(QStringLiteral("SongsGrid"), QStringLiteral("Col1Width"), 0), 111);
        // The on-tape column was never turned on in that grid, so no width may be stored for it.
        QVERIFY(!ini.ValueExists(QStringLiteral("SongsGrid"), QStringLiteral("Col4Width")));
        ini.WriteInteger(QStringLiteral("SongsGrid"), QStringLiteral("Col2Width"), 90);
        ini.WriteInteger(QStringLiteral("SongsGrid"), QStringLiteral("Col4Width"), 44);
        // 99999 is above 32767, the 16-bit limit, so this entry must be ignored when the widths
        // are read.
        ini.WriteString(QStringLiteral("SongsGrid"), QStringLiteral("Col3Width"), QStringLiteral("99999"));
        auto g = MakeGrid();
        g->setObjectName(QStringLiteral("SongsGrid"));
        g->SetIniFileName(QStringLiteral("Korvand.ini"));
        // Turned on before the layout so that the stored Col4Width applies. The expected title
        // width below then also gives up 44 pixels for this column and 1 for its grid line.
        g->SetMarkSongsUsedOnTape(true);
        g->resize(700, 300);
        g->LayoutColumns();
        // The title takes the free width, whatever it was when the program last closed.
        QCOMPARE(g->ColWidths(1), 700 - g->ColWidths(0) - g->ColWidths(3) - 4 - scroll - 44 - 1 - 90);
        QCOMPARE(g->ColWidths(2), 90);
        QCOMPARE(g->ColWidths(4), 44);
        // A width that does not fit 16 bits falls back to the default.
        QVERIFY(g->ColWidths(3) < 200);
    }

    void titleTakesTheFreeWidthWhenTheWindowGrows_data()
    {
        QTest::addColumn<bool>("stored"); // widths kept from the last run
        QTest::addColumn<bool>("onTape");
        QTest::newRow("first start") << false << false;
        QTest::newRow("widths from the last run") << true << false;
        QTest::newRow("widths from the last run, On Tape column") << true << true;
    }
    // The columns must fill the window exactly before and after it grows. Only the share of the
    // growth that goes to the title depends on whether widths were stored.
    void titleTakesTheFreeWidthWhenTheWindowGrows()
    {
        QFETCH(bool, stored);
        QFETCH(bool, onTape);
        if (stored) {
            TKorvandIni ini;
            // Widths for columns 0 to 3 only, so the on-tape column gets its default width even in
            // the row that shows it.
            const int widths[4] = {30, 150, 120, 50};
            for (int c = 0; c < 4; ++c)
                ini.WriteInteger(QStringLiteral("SongsGrid"), QStringLiteral("Col%1Width").arg(c), widths[c]);
        }
        auto g = MakeGrid();
        g->setObjectName(QStringLiteral("SongsGrid"));
        g->SetIniFileName(QStringLiteral("Korvand.ini"));
        g->SetMarkSongsUsedOnTape(onTape);
        const int scroll = g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g.get());
        // Adds up what the grid occupies: each column with its one-pixel grid line, plus room for
        // the vertical scroll bar.
        auto used = [&]() {
            int sum = 0;
            for (int c = 0; c < g->ColCount(); ++c)
                sum += g->ColWidths(c) + 1;
            return sum + scroll;
        };
        g->resize(450, 300);
        g->LayoutColumns();
        const int title = g->ColWidths(TSongsGrid::ColTitle);
        const int artist = g->ColWidths(TSongsGrid::ColArtist);
        QCOMPARE(used(), 450);
        g->resize(900, 300);
        g->LayoutColumns();
        QCOMPARE(used(), 900);
        // Of the 450 new pixels the title gets at least two thirds, 300. That is its share when
        // the artist column takes a third; with stored widths the artist stays fixed and the title
        // gets all 450.
        QVERIFY(g->ColWidths(TSongsGrid::ColTitle) >= title + 450 * 2 / 3);
        if (stored) {
            QCOMPARE(g->ColWidths(TSongsGrid::ColTitle), title + 450);
            QCOMPARE(g->ColWidths(TSongsGrid::ColArtist), artist);
        }
    }

    // A time of -1 stands for one typed into the cell instead of stored. The text in storedWidth
    // is only tested for being empty; the actual width comes from an earlier grid.
    void timeColumnFitsLongTimes_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("storedWidth"); // Col3Width from the last run, or none
        QTest::newRow("100 minutes") << 6000 << QString();
        QTest::newRow("longest 16-bit time") << 32767 << QString();
        QTest::newRow("100 minutes, stored width for 88:88") << 6000 << QStringLiteral("stored");
        QTest::newRow("999 minutes typed") << -1 << QString();
    }
    void timeColumnFitsLongTimes()
    {
        QFETCH(int, seconds);
        QFETCH(QString, storedWidth);
        QFont font;
        font.setPointSize(8);
        font.setBold(true);
        if (!storedWidth.isEmpty()) {
            // What a grid wrote on closing before, a width for " 88:88" only.
            TSongsGrid before;
            before.setFont(font);
            before.setObjectName(QStringLiteral("SongsGrid"));
            before.SetIniFileName(QStringLiteral("Korvand.ini"));
            before.resize(500, 300);
            before.LayoutColumns();
        }
        // Makes sure the earlier grid really left a time width behind; otherwise the stored case
        // would pass without testing anything.
        QVERIFY(TKorvandIni().ReadInteger(QStringLiteral("SongsGrid"), QStringLiteral("Col3Width"), 0) > 0
                || storedWidth.isEmpty());
        // The typed case passes -1, which is no valid length, so its song is stored with 0 and the
        // time is entered later.
        F->AddAlbum(QStringLiteral("Long"), QStringLiteral("Artist"),
                    {{QStringLiteral("Short"), 125, {}}, {QStringLiteral("Long"), std::max(seconds, 0), {}}});
        F->Resequence();
        auto g = MakeGrid();
        g->setFont(font);
        g->setObjectName(QStringLiteral("SongsGrid"));
        g->SetIniFileName(QStringLiteral("Korvand.ini"));
        g->resize(500, 300);
        // The layout is done before the album is shown and isn't repeated, so the column has to
        // widen by itself when a long time arrives.
        g->LayoutColumns();
        std::unique_ptr<TKorvanderAlbum> album;
        ShowAlbum(QStringLiteral("Long"), album);
        if (seconds < 0) {
            F->DB->SetEditing(true);
            // 999:59 is 59999 seconds, too many for 16 bits, so it can only appear as typed text.
            // It is written directly to the cell, without going through SetSongTime.
            g->SetCells(TSongsGrid::ColTime, g->SongRow(2), QStringLiteral("999:59"));
        }
        const QString text = g->Cells(TSongsGrid::ColTime, g->SongRow(2));
        // Six characters or more, as in 100:00, which is longer than the 88:88 that the default
        // width is made for.
        QVERIFY(text.size() >= 6);
        // The cell draws its text between a margin on either side and its grid line.
        const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g.get()) + 1;
        const int needed = g->fontMetrics().horizontalAdvance(text) + 2 * margin + 1;
        QVERIFY2(g->ColWidths(TSongsGrid::ColTime) >= needed,
                 qPrintable(QStringLiteral("%1 < %2 for %3").arg(g->ColWidths(TSongsGrid::ColTime)).arg(needed).arg(text)));
        // The time took its room from the title, not from beyond the window.
        int sum = 0;
        // Each column counts with its grid line. A time column that grew without the title
        // shrinking would push the sum past the 500 pixels of the window.
        for (int c = 0; c < g->ColCount(); ++c)
            sum += g->ColWidths(c) + 1;
        QVERIFY(sum + g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g.get()) <= 500);
    }

    // Only a positive height that fits 16 bits is taken from the settings; the other values fall
    // back to the automatic height.
    void rowHeightFromSettings_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("automatic");
        QTest::newRow("absent") << QString() << true;
        QTest::newRow("zero") << QStringLiteral("0") << true;
        QTest::newRow("25") << QStringLiteral("25") << false;
        QTest::newRow("beyond 16 bits") << QStringLiteral("70000") << true;
        QTest::newRow("negative") << QStringLiteral("-5") << true;
    }
    // An empty value means that no entry is written at all, which is the absent case. The entry
    // has to exist before the grid is created.
    void rowHeightFromSettings()
    {
        QFETCH(QString, value);
        QFETCH(bool, automatic);
        if (!value.isEmpty())
            TKorvandIni().WriteString(QStringLiteral("Grids"), QStringLiteral("RowHeight"), value);
        TSongsGrid g;
        QFont font = g.font();
        // A size in pixels, not points, keeps the automatic height of 17 independent of the
        // screen's resolution.
        font.setPixelSize(11);
        g.setFont(font);
        g.resize(300, 200);
        QCOMPARE(g.DefaultRowHeight(), automatic ? 17 : 25);
        // The row really shown must have the height that the grid reports as its default.
        QCOMPARE(g.verticalHeader()->sectionSize(0), automatic ? 17 : 25);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output is included below, where the class
// is already complete.
QTEST_MAIN(TSongsGridTest)
#include "songsgrid_test.moc"
