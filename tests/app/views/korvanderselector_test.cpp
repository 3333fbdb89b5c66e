// SPDX-License-Identifier: GPL-3.0-or-later
// The selectors in their notebook: lists, sub-lists, taking over the current album,
// drags, the song order and the text search over a list.
#include "albumselector.h"
#include "artistselector.h"
#include "exlistbox.h"
#include "korvanderselectionnotebook.h"
#include "songselector.h"
#include "viewdrag.h"
#include "korvandini.h"
#include "viewfixture.h"

#include <climits>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QWindow>

// Runs the notebook of selectors against a small in-memory setup that is rebuilt for every test
// function and every data row. A typical test fills the fixture's database, sends deLoaded so that
// the lists take up the records, shows the window where painting, focus or mouse positions matter,
// and then compares the lists with the database's current album. Page 0 holds the albums, page 1
// the artists and page 2 the songs. QTRY checks stand where the change comes through the event
// loop, plain QCOMPARE where it must have happened by the time the call returns.
class TKorvanderSelectorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TViewFixture> F;
    // Works on F's database through a raw pointer, so it must go before F does. The declaration
    // order gives that on destruction, and cleanup() keeps the same order.
    std::unique_ptr<TKorvanderSelectionNoteBook> Book;
    // One entry per drag that was started: the widget it came from and the title of the record it
    // carried.
    QList<QPair<QWidget*, QString>> Drags;

    // Four albums by two artists, five songs in all. The albums go in out of title order, so a
    // sorted list cannot be mistaken for one that merely kept the order of insertion. The lists
    // are brought up to date by the deLoaded that each caller sends afterwards.
    void AddCatalogue()
    {
        const QString joni = QStringLiteral("Joni Mitchell");
        F->AddAlbum(QStringLiteral("Hejira"), joni, {{QStringLiteral("Coyote"), 301, {}}});
        F->AddAlbum(QStringLiteral("Blue"), joni,
                    {{QStringLiteral("All I Want"), 214, {}}, {QStringLiteral("River"), 125, {}}});
        F->AddAlbum(QStringLiteral("Court and Spark"), joni, {{QStringLiteral("Help Me"), 0, {}}});
        F->AddAlbum(QStringLiteral("Harvest"), QStringLiteral("Neil Young"),
                    {{QStringLiteral("Heart of Gold"), 6000, {}}});
        F->Resequence();
    }
    // A failing QVERIFY or QTRY_COMPARE in here returns from this helper alone: the failure is
    // recorded, but the calling test runs on. Look at the first reported failure when several
    // appear.
    void ShowBook()
    {
        // The size decides what the mouse tests can reach: four rows have to leave blank space at
        // the bottom of the list, which dragsCarryTheRowRecord presses on.
        Book->resize(300, 500);
        Book->show();
        QVERIFY(QTest::qWaitForWindowExposed(Book.get()));
        // The shown page's selector takes over when it is first painted; while editing none does.
        if (!F->DB->Editing())
            QTRY_COMPARE(TKorvanderSelector::ActiveSelector(), Book->Selector(Book->PageIndex()));
    }
    // With no current album this gives a null string, which QCOMPARE treats as equal to an empty
    // one.
    QString CurrentTitle() const
    {
        return F->DB->CurrentAlbum() ? F->DB->CurrentAlbum()->GetTitle() : QString();
    }
    // Takes rows as Row() and Cells() count them, header included, and turns them into model rows,
    // which leave the header out. With one fixed row, song row 3 is model row 2. The point is in
    // viewport coordinates, so events have to go to the viewport and not to the list.
    static QPoint RowCenter(TKorvanderSelector* s, int row)
    {
        return s->visualRect(s->Model()->index(row - s->FixedRows(), 0)).center();
    }
    // Press, move and release in the viewport. The 30 pixels down are well beyond Qt's usual drag
    // start distance of 10, so one move is enough to start a drag.
    static void DragFrom(QWidget* viewport, const QPoint& pos)
    {
        QTest::mousePress(viewport, Qt::LeftButton, {}, pos);
        // Built by hand so that the event states the left button as held while no button changes,
        // which is what a move during a drag looks like.
        QMouseEvent move(QEvent::MouseMove, QPointF(pos + QPoint(0, 30)), viewport->mapToGlobal(QPointF(pos + QPoint(0, 30))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once, so the drag has been started, or refused, before the release
        // below arrives.
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, pos + QPoint(0, 30));
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each row of its data, so no rows,
    // current album or recorded drags carry over.
    void init()
    {
        F = std::make_unique<TViewFixture>();
        Book = std::make_unique<TKorvanderSelectionNoteBook>();
        Book->SetDataSource(F->DB.get());
        Drags.clear();
        // Stands in for the real drag: it notes the source and title and reports a finished move,
        // so the tests need no drop target. The lambda holds this object and the starter is set
        // outside it, hence the reset in cleanup().
        SetViewDragStarter([this](QWidget* source, TKorvanderRecord* record) {
            Drags.append({source, record->GetTitle()});
            return Qt::MoveAction;
        });
    }
    // Runs after a failed test too, so the next one still starts afresh.
    void cleanup()
    {
        // Drop the recording lambda first, then the notebook, and the database it points to last.
        SetViewDragStarter({});
        Book.reset();
        F.reset();
    }

    // Minutes are padded to three places: 125 is 2 * 60 + 5 and gives "  2:05" with two blanks,
    // while 6000 fills all three as "100:00". Zero has a text of its own.
    void songTimeText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("125") << 125 << QStringLiteral("  2:05");
        QTest::newRow("none") << 0 << QStringLiteral("??:??");
        QTest::newRow("100 minutes") << 6000 << QStringLiteral("100:00");
    }
    void songTimeText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(TSongSelector::TimeText(seconds), text);
    }

    // Holds TimeText to the plain printf result at each change of width and at the limits of int.
    // INT_MAX gives "35791394:07". Division truncates towards zero, so -61 splits into -1 and -1
    // and gives " -1:-1". Zero is left out because its text does not follow this pattern.
    void songTimeTextOfEveryWidth()
    {
        for (int seconds : {1, 59, 60, 599, 600, 5999, 59999, 60000, 599999, 32767, 65535, INT_MAX, -1, -61, INT_MIN})
            QCOMPARE(TSongSelector::TimeText(seconds), QString::asprintf("%3d:%02d", seconds / 60, seconds % 60));
    }

    // The step from 5999 to 6000 is where the minutes gain a third digit; 32767 is 546:07.
    void timeColumnFitsTheLongestTime_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::newRow("99:59") << 5999;
        QTest::newRow("100 minutes") << 6000;
        QTest::newRow("longest 16-bit time") << 32767;
    }
    // Loads two short songs and one long one, checks that the time column holds the long text,
    // then deletes the long album and checks that the column shrinks again. A width that could
    // only grow would pass the first half and fail the second.
    void timeColumnFitsTheLongestTime()
    {
        QFETCH(int, seconds);
        F->AddAlbum(QStringLiteral("Singles"), QStringLiteral("Someone"),
                    {{QStringLiteral("Short"), 125, {}}, {QStringLiteral("Shorter"), 65, {}}});
        F->AddAlbum(QStringLiteral("Long Player"), QStringLiteral("Someone"), {{QStringLiteral("Suite"), seconds, {}}});
        F->Resequence();
        Book->SetPageIndex(2);
        ShowBook();
        F->DB->Notify(deLoaded);
        TSongSelector* songs = Book->SongSelector();
        const QString text = TSongSelector::TimeText(seconds);
        // Looks the song up by its time text, since its row depends on the sort order. The other
        // two songs show 2:05 and 1:05, so at most one row matches.
        int row = -1;
        for (int r = songs->FixedRows(); r < songs->RowCount(); ++r)
            if (songs->Cells(1, r) == text)
                row = r;
        // Row 0 is the header, so a found song is above 0 and a failed search leaves -1.
        QVERIFY(row > 0);
        // The cell draws its text between a margin on either side.
        const int margin = songs->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, songs) + 1;
        // The padding blanks are trimmed off: they may be cut without losing any of the time.
        const int needed = songs->fontMetrics().horizontalAdvance(text.trimmed()) + 2 * margin;
        QVERIFY2(songs->ColWidths(1) >= needed, qPrintable(QStringLiteral("%1 < %2").arg(songs->ColWidths(1)).arg(needed)));
        // The titles take the rest of the row and nothing runs past the list.
        QCOMPARE(songs->ColWidths(0) + songs->ColWidths(1), songs->viewport()->width());
        // Back to short times: the column is as narrow as before.
        F->DB->DeleteAlbum(F->FindAlbum(QStringLiteral("Long Player")).get());
        // The list has to load again before its column can be measured against the two songs that
        // are left.
        F->DB->Notify(deLoaded);
        // The narrow width is that of a two-digit time with its leading blank, plus 8 pixels. It
        // does not follow the actual 2:05 and 1:05, so it is a lower limit and not a tight fit.
        QCOMPARE(songs->ColWidths(1), songs->fontMetrics().horizontalAdvance(QStringLiteral(" 88:88")) + 8);
    }

    // First checks the lists as loaded, before any window exists, then how the visible page takes
    // charge of the current album.
    void loadingListsEveryRecordAndTakesOver()
    {
        AddCatalogue();
        // Attached before the load so that it watches the model while the rows change, and reports
        // a broken model as a failure of this test.
        QAbstractItemModelTester tester(Book->SongSelector()->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        F->DB->Notify(deLoaded);
        TAlbumSelector* albums = Book->AlbumSelector();
        QCOMPARE(albums->RowCount(), 4);
        // Cells() takes the column first, then the row.
        QCOMPARE(albums->Cells(0, 0), F->AlbumTitles().at(0));
        QCOMPARE(Book->ArtistSelector()->RowCount(), 2);
        TSongSelector* songs = Book->SongSelector();
        // One header row plus the five songs; the album and artist lists have no header.
        QCOMPARE(songs->RowCount(), 1 + 5);
        QCOMPARE(songs->Cells(0, 0), QStringLiteral("Title"));
        // Each list starts on its first record: row 0 for albums and artists, row 1 for songs,
        // below the header. The cast gives the braced list one common pointer type.
        for (TKorvanderSelector* s : {static_cast<TKorvanderSelector*>(albums), Book->Selector(1), Book->Selector(2)})
            QCOMPARE(s->Row(), s->FixedRows());
        ShowBook();
        // The visible selector made its first row's album current.
        QTRY_COMPARE(CurrentTitle(), albums->Cells(0, 0));
        QCOMPARE(TKorvanderSelector::ActiveSelector(), albums);
        // In the active list a new row changes the current album before SetRow returns, so no
        // waiting is needed.
        albums->SetRow(2);
        QCOMPARE(CurrentTitle(), albums->Cells(0, 2));
        // Showing the songs page makes the album of its current song current.
        Book->SetPageIndex(2);
        QTRY_COMPARE(TKorvanderSelector::ActiveSelector(), Book->Selector(2));
        // A song row stands for the album that contains it, so the expected title is looked up
        // from the song's record.
        auto songAlbum = F->DB->GetAlbumOfSong(songs->RecordAt(songs->Row()));
        QTRY_COMPARE(CurrentTitle(), songAlbum->GetTitle());
        // isHidden() asks whether the widget itself was hidden, whereas !isVisible() would also
        // hold if just a parent was not shown.
        QVERIFY(Book->SubList(2)->isHidden());
    }

    // Joni Mitchell has three albums and gets a sub-list in title order; Neil Young has one and
    // gets none.
    void artistSubList()
    {
        AddCatalogue();
        F->DB->Notify(deLoaded);
        Book->SetPageIndex(1);
        ShowBook();
        TArtistSelector* artists = Book->ArtistSelector();
        TExListBox* sub = Book->SubList(1);
        QCOMPARE(artists->Cells(0, 0), QStringLiteral("Joni Mitchell"));
        QTRY_VERIFY(sub->isVisible());
        QCOMPARE(sub->count(), 3);
        QCOMPARE(sub->item(0)->text(), QStringLiteral("Blue"));
        QCOMPARE(sub->item(1)->text(), QStringLiteral("Court and Spark"));
        QCOMPARE(sub->item(2)->text(), QStringLiteral("Hejira"));
        QCOMPARE(sub->ItemIndex(), 0);
        // The album shown is the entry shown as selected.
        QTRY_COMPARE(CurrentTitle(), QStringLiteral("Blue"));
        // Item rectangles are relative to the viewport, so the click goes there.
        QTest::mouseClick(sub->viewport(), Qt::LeftButton, {}, sub->visualItemRect(sub->item(2)).center());
        QCOMPARE(CurrentTitle(), QStringLiteral("Hejira"));
        // One album: the sub-list goes away and that album is shown.
        artists->SetRow(1);
        QVERIFY(sub->isHidden());
        QCOMPARE(CurrentTitle(), QStringLiteral("Harvest"));
    }

    // Without records the album list keeps one blank row, and that row must yield neither a
    // current album nor a sub-list.
    void emptyDatabaseRefusesRows()
    {
        F->DB->Notify(deLoaded);
        ShowBook();
        TAlbumSelector* albums = Book->AlbumSelector();
        QCOMPARE(albums->RowCount(), 1);
        QCOMPARE(albums->Cells(0, 0), QString());
        QVERIFY(!F->DB->CurrentAlbum());
        QVERIFY(!albums->SubList());
    }

    // A drag has to carry the record of the row pressed, which here is row 1 while row 0 was the
    // current one.
    void dragsCarryTheRowRecord()
    {
        AddCatalogue();
        F->DB->Notify(deLoaded);
        ShowBook();
        TAlbumSelector* albums = Book->AlbumSelector();
        DragFrom(albums->viewport(), RowCenter(albums, 1));
        QCOMPARE(Drags.size(), 1);
        // The source reported is the list, although the events went to its viewport.
        QCOMPARE(Drags.at(0).first, albums);
        QCOMPARE(Drags.at(0).second, albums->Cells(0, 1));
        // Tag() gives the record being dragged, and it can still be read after the drag has ended.
        QCOMPARE(albums->Tag()->GetTitle(), albums->Cells(0, 1));
        // A press below the last row starts nothing.
        DragFrom(albums->viewport(), QPoint(10, albums->viewport()->height() - 3));
        QCOMPARE(Drags.size(), 1);
        // Nor does a press on the song list's header row.
        Book->SetPageIndex(2);
        TSongSelector* songs = Book->SongSelector();
        QTRY_COMPARE(TKorvanderSelector::ActiveSelector(), Book->Selector(2));
        // The header is a widget beside the viewport, so its centre is taken in the list's own
        // coordinates and the press is sent to the list.
        const QPoint header = songs->horizontalHeader()->geometry().center();
        QTest::mousePress(songs, Qt::LeftButton, {}, header);
        QTest::mouseRelease(songs, Qt::LeftButton, {}, header);
        QCOMPARE(Drags.size(), 1);
    }

    // During an edit the artist list is frozen, but its sub-list can still start drags, without
    // changing the album being edited or its own selected entry.
    void whileEditingRowsNeitherDragNorMove()
    {
        AddCatalogue();
        F->DB->Notify(deLoaded);
        Book->SetPageIndex(1);
        ShowBook();
        TArtistSelector* artists = Book->ArtistSelector();
        QTRY_COMPARE(CurrentTitle(), QStringLiteral("Blue"));
        // Editing starts after the page has taken over and Blue is current; ShowBook() does not
        // wait for an active selector while an edit is on.
        F->DB->SetEditing(true);
        DragFrom(artists->viewport(), RowCenter(artists, 0));
        QCOMPARE(Drags.size(), 0);
        // Picking another row would drop what is being typed: refused.
        artists->SetRow(1);
        QCOMPARE(artists->Row(), 0);
        QVERIFY(F->DB->Editing());
        QCOMPARE(CurrentTitle(), QStringLiteral("Blue"));
        // The sub-list still lends its albums to the insert.
        TExListBox* sub = Book->SubList(1);
        // Entry 1 is dragged while entry 0 is selected. The press must not select it, as choosing
        // an entry changes the current album.
        DragFrom(sub->viewport(), sub->visualItemRect(sub->item(1)).center());
        QCOMPARE(Drags.size(), 1);
        QCOMPARE(Drags.at(0).second, QStringLiteral("Court and Spark"));
        QVERIFY(F->DB->Editing());
        QCOMPARE(CurrentTitle(), QStringLiteral("Blue"));
        QCOMPARE(sub->ItemIndex(), 0);
    }

    // A load replaces the records, so it has to return to row 0 even though an ordinary SetRow is
    // refused during an edit. Row 3 is chosen beforehand so that the reset can be seen.
    void loadingWhileEditingStillStartsAtTheTop()
    {
        AddCatalogue();
        F->DB->Notify(deLoaded);
        TAlbumSelector* albums = Book->AlbumSelector();
        albums->SetRow(3);
        F->DB->SetEditing(true);
        F->DB->Notify(deLoaded);
        QCOMPARE(albums->Row(), 0);
        // The sub-list must follow the row back to the top and not keep the album of the old row
        // 3.
        QCOMPARE(albums->SubList()->First()->GetTitle(), albums->Cells(0, 0));
    }

    void subListsKeepTheLibrarysOrder_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("caseFolded"); // these keep this order in any language
        QTest::newRow("mixed case and an umlaut")
            << QStringList{QStringLiteral("abc"), QStringLiteral("Bcd"), QStringLiteral("Abd"), QStringLiteral("\u00C4rger")}
            << QStringList{QStringLiteral("abc"), QStringLiteral("Abd"), QStringLiteral("Bcd")};
        QTest::newRow("capitals after small letters")
            << QStringList{QStringLiteral("zoo"), QStringLiteral("Yes"), QStringLiteral("apple"), QStringLiteral("BANANA")}
            << QStringList{QStringLiteral("apple"), QStringLiteral("BANANA"), QStringLiteral("Yes"), QStringLiteral("zoo")};
        QTest::newRow("accented first letters")
            << QStringList{QStringLiteral("\u00C9t\u00E9"), QStringLiteral("Echo"), QStringLiteral("\u00FCber"),
                           QStringLiteral("Ufo"), QStringLiteral("edge"), QStringLiteral("Zero")}
            << QStringList{QStringLiteral("Echo"), QStringLiteral("edge"), QStringLiteral("Ufo"), QStringLiteral("Zero")};
    }
    // Takes the album list's order as the reference, checks the part of it that holds in any
    // language, and then demands the very same order from the artist's sub-list.
    void subListsKeepTheLibrarysOrder()
    {
        QFETCH(QStringList, titles);
        QFETCH(QStringList, caseFolded);
        for (const QString& t : titles)
            F->AddAlbum(t, QStringLiteral("Mixed"), {{t + QStringLiteral(" song"), 100, {}}});
        // A second artist, sorted after "Mixed". Its album must not turn up in the sub-list and is
        // taken out of the reference order below.
        F->AddAlbum(QStringLiteral("Alone"), QStringLiteral("Single"), {{QStringLiteral("One"), 100, {}}});
        F->Resequence();
        F->DB->Notify(deLoaded);
        // The library's album order, as the album list shows it.
        QStringList library = F->AlbumTitles();
        library.removeAll(QStringLiteral("Alone"));
        QCOMPARE(library.size(), titles.size());
        QStringList folded = library;
        // Goes backwards so that removing an entry does not shift those still to be visited. The
        // index is signed, so the loop also ends properly at -1.
        for (qsizetype i = folded.size() - 1; i >= 0; --i)
            if (!caseFolded.contains(folded.at(i)))
                folded.removeAt(i);
        QCOMPARE(folded, caseFolded);

        Book->SetPageIndex(1);
        ShowBook();
        TArtistSelector* artists = Book->ArtistSelector();
        TExListBox* sub = Book->SubList(1);
        QCOMPARE(artists->Cells(0, 0), QStringLiteral("Mixed"));
        QTRY_VERIFY(sub->isVisible());
        QStringList shown;
        for (int i = 0; i < sub->count(); ++i)
            shown.append(sub->item(i)->text());
        QCOMPARE(shown, library);
        // The album shown is the first entry, and each entry chooses its own album.
        QTRY_COMPARE(CurrentTitle(), library.first());
        const int last = sub->count() - 1;
        // The last entry is clicked as well as the first being checked, since a sub-list sorted
        // differently from the records behind it would show one title and choose another album.
        QTest::mouseClick(sub->viewport(), Qt::LeftButton, {}, sub->visualItemRect(sub->item(last)).center());
        QCOMPARE(CurrentTitle(), library.last());
    }

    // Selecting with the right button would change the current album just by asking for a menu.
    // Each list is therefore clicked away from its current row and must stay where it was.
    void rightClickOnlyOpensTheMenu()
    {
        AddCatalogue();
        F->DB->Notify(deLoaded);
        Book->SetPageIndex(1);
        ShowBook();
        // Events sent to the window pass through Qt's own dispatch, which produces the context
        // menu event from a right press. Events sent straight to a widget skip that step, and no
        // menu would open.
        QWindow* window = Book->windowHandle();
        auto rightClick = [window](QWidget* w, QPoint pos) {
            QTest::mouseClick(window, Qt::RightButton, {}, w->mapTo(w->window(), pos));
        };
        // Rows are wider than the list: press near their left end.
        auto rowPoint = [](TKorvanderSelector* s, int row) { return QPoint(20, RowCenter(s, row).y()); };
        // In the artist list and its sub-list the current row and album stay.
        TArtistSelector* artists = Book->ArtistSelector();
        TExListBox* sub = Book->SubList(1);
        QTRY_COMPARE(CurrentTitle(), QStringLiteral("Blue"));
        rightClick(artists->viewport(), rowPoint(artists, 1));
        rightClick(sub->viewport(), sub->visualItemRect(sub->item(2)).center());
        QCOMPARE(artists->Row(), 0);
        QCOMPARE(sub->ItemIndex(), 0);
        QVERIFY(sub->isVisible());
        QCOMPARE(CurrentTitle(), QStringLiteral("Blue"));
        // Nor does a right-button drag move them.
        QTest::mousePress(window, Qt::RightButton, {}, artists->viewport()->mapTo(Book.get(), rowPoint(artists, 0)));
        // The move from row 0 to row 1 with the button held would drag the selection along if the
        // list treated it like a left-button drag.
        QTest::mouseMove(window, artists->viewport()->mapTo(Book.get(), rowPoint(artists, 1)));
        QTest::mouseRelease(window, Qt::RightButton, {}, artists->viewport()->mapTo(Book.get(), rowPoint(artists, 1)));
        QCOMPARE(artists->Row(), 0);
        QCOMPARE(CurrentTitle(), QStringLiteral("Blue"));
        // The album list: the same.
        Book->SetPageIndex(0);
        TAlbumSelector* albums = Book->AlbumSelector();
        QTRY_COMPARE(TKorvanderSelector::ActiveSelector(), albums);
        QTRY_COMPARE(CurrentTitle(), albums->Cells(0, 0));
        rightClick(albums->viewport(), rowPoint(albums, 2));
        QCOMPARE(albums->Row(), 0);
        QCOMPARE(CurrentTitle(), albums->Cells(0, 0));
        // The song list opens its menu, and only that.
        Book->SetPageIndex(2);
        TSongSelector* songs = Book->SongSelector();
        QTRY_COMPARE(TKorvanderSelector::ActiveSelector(), songs);
        // Kept for comparison, as the current album now depends on which song sorts first.
        const QString shown = CurrentTitle();
        rightClick(songs->viewport(), rowPoint(songs, 3));
        QTRY_VERIFY(songs->PopupMenu()->isVisible());
        // An open popup grabs mouse and keyboard, so it is closed before going on.
        songs->PopupMenu()->close();
        QCOMPARE(songs->Row(), 1);
        QCOMPARE(CurrentTitle(), shown);
    }

    // Commands given to the notebook stand in every list's menu, which the keyboard opens
    // under the current row; a list whose menu is empty opens none.
    void popupMenusFromTheKeyboard()
    {
        AddCatalogue();
        F->DB->Notify(deLoaded);
        ShowBook();
        TAlbumSelector* albums = Book->AlbumSelector();
        TExListBox* sub = Book->SubList(0);
        // No commands have been added yet, so the album list's menu is empty and must not open.
        QTest::keyClick(albums, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(!albums->PopupMenu()->isVisible());
        // Lives on the stack while the menus hold pointers to it. A QAction takes itself out of
        // its menus when it is destroyed, so leaving the test is enough to remove it.
        QAction command(QStringLiteral("Add"));
        Book->AddPopupCommands({&command});
        for (int page = 0; page < 3; ++page) {
            QCOMPARE(Book->Selector(page)->PopupMenu()->actions().constLast(), &command);
            // A sub-list has no commands of its own, so its menu holds exactly the one that was
            // added.
            QCOMPARE(Book->SubList(page)->PopupMenu()->actions(), QList<QAction*>{&command});
        }
        // The song list keeps its own commands first.
        QCOMPARE(Book->SongSelector()->PopupMenu()->actions().constFirst(), Book->SongSelector()->SortAlphabeticallyAction());
        // Moves off row 0 so that a menu opened at the top of the list would fail the position
        // check below.
        albums->SetRow(2);
        QTest::keyClick(albums, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(albums->PopupMenu()->isVisible());
        const QRect row = albums->visualRect(albums->currentIndex());
        // The menu's top edge must meet the bottom of the current row in screen coordinates, give
        // or take 2 pixels.
        QVERIFY(qAbs(albums->PopupMenu()->geometry().top() - albums->viewport()->mapToGlobal(row.bottomLeft()).y()) <= 2);
        albums->PopupMenu()->close();
        QCOMPARE(albums->Row(), 2);
        QTest::keyClick(sub, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(sub->PopupMenu()->isVisible());
        sub->PopupMenu()->close();
    }

    // In a list, Ctrl+Tab and Ctrl+Shift+Tab are the notebook's: they change the page.
    void ctrlTabInAListChangesThePage()
    {
        AddCatalogue();
        F->DB->Notify(deLoaded);
        ShowBook();
        // Item views use Tab to move between cells, so the row is checked along with the page: the
        // key must reach the notebook without moving the selection first.
        QTest::keyClick(Book->AlbumSelector(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(Book->PageIndex(), 1);
        QCOMPARE(Book->AlbumSelector()->Row(), 0);
        // Qt reports Tab with Shift as Key_Backtab, so that is the key the list has to pass on.
        QTest::keyClick(Book->ArtistSelector(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Book->PageIndex(), 0);
    }

    // Only the list with the keyboard shows its row in the highlight colour; the others show
    // theirs paler, but still apart from the ground.
    void theSelectionShowsWhereTheKeyboardIs()
    {
        AddCatalogue();
        F->DB->Notify(deLoaded);
        ShowBook();
        Book->activateWindow();
        // A widget gets keyboard focus only in an active window, so without this wait the
        // hasFocus() checks could not succeed.
        QVERIFY(QTest::qWaitForWindowActive(Book.get()));
        TAlbumSelector* albums = Book->AlbumSelector();
        // Paints the viewport into an image and reads one pixel of the current row. Pending events
        // run first so that a focus change has taken effect.
        const auto rowColour = [albums] {
            QCoreApplication::processEvents();
            // Far right in the row, clear of its text, which is drawn from the left.
            QWidget* viewport = albums->viewport();
            return viewport->grab().toImage().pixelColor(
                QPoint(viewport->width() - 4, RowCenter(albums, albums->Row()).y()));
        };
        albums->setFocus();
        QTRY_VERIFY(albums->hasFocus());
        // The style may shade its highlight a little.
        const auto near = [](const QColor& a, const QColor& b) {
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <= 12;
        };
        const QPalette p = albums->palette();
        QVERIFY(near(rowColour(), p.color(QPalette::Active, QPalette::Highlight)));
        // Focus moves within the window, which stays active, so what is tested is the list losing
        // the keyboard and not the window going to the background.
        Book->tabBar()->setFocus();
        QTRY_VERIFY(!albums->hasFocus());
        const QColor unfocused = rowColour();
        QVERIFY(!near(unfocused, p.color(QPalette::Active, QPalette::Highlight)));
        QVERIFY(!near(unfocused, p.color(QPalette::Active, QPalette::Base)));
    }

    // Sorting by time has to compare numbers, switch the check mark, and return to the first row.
    // Alphabetical order must come back the same way.
    void sortByTimeFromThePopup()
    {
        AddCatalogue();
        F->DB->Notify(deLoaded);
        TSongSelector* songs = Book->SongSelector();
        QCOMPARE(songs->Cells(0, 1), QStringLiteral("All I Want"));
        QVERIFY(songs->SortAlphabeticallyAction()->isChecked());
        // Away from the first row, so that the return to row 1 after sorting can be seen.
        songs->SetRow(3);
        songs->SortByTimeAction()->trigger();
        QVERIFY(songs->SortByTimeAction()->isChecked());
        QVERIFY(!songs->SortAlphabeticallyAction()->isChecked());
        QCOMPARE(songs->Row(), 1);
        QList<int> times;
        // Times are read from the records and not from the cells, starting below the header. The
        // expected order is 0, 125, 214, 301, 6000, so the unknown time comes first.
        for (int r = 1; r < songs->RowCount(); ++r)
            times.append(static_cast<TKorvanderSong*>(songs->RecordAt(r))->GetTime());
        QVERIFY(std::is_sorted(times.begin(), times.end()));
        QCOMPARE(songs->Cells(1, 1), TSongSelector::TimeText(times.first()));
        songs->SortAlphabeticallyAction()->trigger();
        QCOMPARE(songs->Cells(0, 1), QStringLiteral("All I Want"));
    }

    // Each setting is written before a new selector is made, so that the selector starts out with
    // it. A value of 25 is used as it stands; with 0 the height follows the font.
    void rowHeightFollowsSettings()
    {
        TKorvandIni().WriteInteger(QStringLiteral("Grids"), QStringLiteral("RowHeight"), 25);
        TAlbumSelector fixed;
        QCOMPARE(fixed.RowHeight(), qint16(25));
        QCOMPARE(fixed.DefaultRowHeight(), 25);
        TKorvandIni().WriteInteger(QStringLiteral("Grids"), QStringLiteral("RowHeight"), 0);
        TAlbumSelector automatic;
        QFont f = automatic.font();
        // A fixed pixel size keeps the result independent of the platform's default font: 13
        // pixels give rows of 19.
        f.setPixelSize(13);
        automatic.setFont(f);
        QCOMPARE(automatic.DefaultRowHeight(), 19);
    }

    // A whole word must not have an ASCII letter or digit on either side. A rejected hit does not
    // end the search: in "lovely love" the one at 0 is followed by "l", but the one at 7 ends the
    // title and counts. In "aa" each "a" touches the other, so neither does. Titles and texts are
    // in small letters throughout, so nothing here covers differences in case.
    void textMatches_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("match");
        QTest::newRow("inside a word") << QStringLiteral("heartbeat") << QStringLiteral("art") << false << true;
        QTest::newRow("whole word at start") << QStringLiteral("love me do") << QStringLiteral("love") << true << true;
        QTest::newRow("whole word at end") << QStringLiteral("all you need is love") << QStringLiteral("love") << true << true;
        QTest::newRow("whole word between blanks") << QStringLiteral("i love you") << QStringLiteral("love") << true << true;
        QTest::newRow("beginning of longer word") << QStringLiteral("lovely rita") << QStringLiteral("love") << true << false;
        QTest::newRow("later whole occurrence") << QStringLiteral("lovely love") << QStringLiteral("love") << true << true;
        QTest::newRow("punctuation separates") << QStringLiteral("(love)") << QStringLiteral("love") << true << true;
        QTest::newRow("digits are word characters") << QStringLiteral("love2love") << QStringLiteral("love") << true << false;
        QTest::newRow("repeated letter is no word") << QStringLiteral("aa") << QStringLiteral("a") << true << false;
        QTest::newRow("accented letter separates") << QStringLiteral("caf\u00e9") << QStringLiteral("caf") << true << true;
        QTest::newRow("absent") << QStringLiteral("yesterday") << QStringLiteral("love") << false << false;
    }
    void textMatches()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, wholeWord);
        QFETCH(bool, match);
        QCOMPARE(TKorvanderSelector::TextMatches(title, text, wholeWord), match);
    }

    void asciiLowerLeavesOtherLetters()
    {
        QCOMPARE(TKorvanderSelector::AsciiLower(QStringLiteral("ABC \u00c9x")), QStringLiteral("abc \u00c9x"));
    }
};

// Supplies main() with an application object, which the widgets need. The .moc file is included
// below because a Q_OBJECT class defined in a .cpp file has its generated code compiled with it.
QTEST_MAIN(TKorvanderSelectorTest)
#include "korvanderselector_test.moc"
