// SPDX-License-Identifier: GPL-3.0-or-later
// Add to Side 1 and Add to Side 2 take the music chosen where the keyboard is, as a drag
// from there would carry it.
#include "editorform.h"

#include "exlistbox.h"
#include "korvanderartist.h"
#include "korvandersong.h"
#include "sidecommands.h"

#include <QAction>
#include <QTabBar>
#include <QTest>

namespace {
// What a command added: "album Blue", "artist Joni", "song River", and the side.
struct TAdded {
    // Kind and title together, so an album and a song of the same title remain distinct.
    QString Music;
    int Side = 0;
    // QCOMPARE needs this to compare whole lists of requests.
    bool operator==(const TAdded& other) const { return Music == other.Music && Side == other.Side; }
};

// Turns a record into text at the moment of the request, so the later comparison needs no pointer
// to a record that may be gone by then.
QString Describe(const TKorvanderRecord* record)
{
    if (!record)
        return QStringLiteral("nothing");
    // The casts go by the record's real class; "record" is left for a type that is none of the
    // three.
    const char* kind = dynamic_cast<const TKorvanderAlbum*>(record)    ? "album"
                       : dynamic_cast<const TKorvanderArtist*>(record) ? "artist"
                       : dynamic_cast<const TKorvanderSong*>(record)   ? "song"
                                                                       : "record";
    return QLatin1String(kind) + QLatin1Char(' ') + record->GetTitle();
}

// Where the keyboard is when the command runs.
enum TFocus { SelectorFocus, SubListFocus, SongsGridFocus, ArtistFieldFocus, TabBarFocus };
} // namespace

// Lets TFocus be a column type in the data tables and be read back by QFETCH; it has to stand
// before the first such use.
Q_DECLARE_METATYPE(TFocus)

class TSideCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TViewFixture> F;
    std::unique_ptr<TEditorForm> Form;
    std::unique_ptr<TSideCommands> Commands;
    // Both actions belong to Form and are deleted with it, so these pointers are valid only from
    // init() to cleanup().
    QAction* Side1 = nullptr;
    QAction* Side2 = nullptr;
    // Filled by the slot connected in init(), in the order the requests arrive.
    QList<TAdded> Added;

    // Shows the page, chooses the row of its list, and puts the keyboard where focus says.
    void Choose(int page, int row, TFocus focus, int subListIndex = 0, int songRow = 1)
    {
        Form->Book->SetPageIndex(page);
        TKorvanderSelector* list = Form->Book->Selector(page);
        // The page change may take effect only after events have run, so this waits until the list
        // of the page is the active one. A failed check here leaves only Choose(), not the test
        // that called it.
        QTRY_COMPARE(TKorvanderSelector::ActiveSelector(), list);
        // FixedCols() is the first column after the fixed ones, the first that can hold the cell
        // cursor.
        QVERIFY(list->FocusCell(list->FixedCols(), row));
        list->TakeOver();
        TExListBox* albums = Form->Book->SubList(page);
        // Only a page that shows a sub-list can be used with this focus; for other focuses albums
        // is not touched.
        if (focus == SubListFocus) {
            QVERIFY(albums->isVisible());
            albums->SetItemIndex(subListIndex);
        }
        if (focus == SongsGridFocus)
            QVERIFY(Form->Grid->FocusCell(Form->Grid->FixedCols(), songRow));
        // Focus comes last, since the steps before it may move it.
        PutFocus(page, focus);
    }
    void PutFocus(int page, TFocus focus)
    {
        // The casts give the branches one common type, which the conditional operator needs.
        QWidget* target = focus == SelectorFocus      ? static_cast<QWidget*>(Form->Book->Selector(page))
                          : focus == SubListFocus     ? static_cast<QWidget*>(Form->Book->SubList(page))
                          : focus == SongsGridFocus   ? static_cast<QWidget*>(Form->Grid)
                          : focus == ArtistFieldFocus ? Form->Fields.at(1)->ActiveControl()
                                                      : static_cast<QWidget*>(Form->Book->tabBar());
        target->setFocus(Qt::OtherFocusReason);
        // Waits for the form to report the focus, because the commands depend on where it is.
        QTRY_COMPARE(Form->focusWidget(), target);
    }

private Q_SLOTS:
    void init()
    {
        F = std::make_unique<TViewFixture>();
        F->AddAlbum(QStringLiteral("Blue"), QStringLiteral("Joni"),
                    {{QStringLiteral("All I Want"), 214, {}}, {QStringLiteral("My Old Man"), 200, {}},
                     {QStringLiteral("River"), 240, {}}});
        F->AddAlbum(QStringLiteral("Court and Spark"), QStringLiteral("Joni"),
                    {{QStringLiteral("Help Me"), 200, {}}, {QStringLiteral("Free Man"), 180, {}}});
        F->AddAlbum(QStringLiteral("Nevermind"), QStringLiteral("Nirvana"),
                    {{QStringLiteral("Lithium"), 257, {}}, {QStringLiteral("Polly"), 177, {}}});
        // Runs after all albums are in and before the form is built on them.
        F->Resequence();
        Form = std::make_unique<TEditorForm>(F->DB.get());
        Side1 = new QAction(Form.get());
        Side2 = new QAction(Form.get());
        Commands = std::make_unique<TSideCommands>(Form.get(), Form->Book, Form->Grid, Form->Fields);
        // Stands in for whatever would insert the music: the request is only noted down, with its
        // side.
        connect(Commands.get(), &TSideCommands::AddRequested, this,
                [this](const TKorvanderRecord* music, int side) { Added.append({Describe(music), side}); });
        Commands->SetHasInsert(true);
        Commands->SetCommands(Side1, Side2);
        Form->show();
        Form->activateWindow();
        // Focus moves reliably only in an active window, and each test depends on focus.
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
        // Tells the form that the database is loaded, so its lists show the three albums. The
        // clear after it leaves only the requests a test makes itself.
        F->DB->Notify(deLoaded);
        Added.clear();
    }
    void cleanup()
    {
        // Reverse order of creation: Commands works with the book, grid, fields and actions of
        // Form, and Form uses the database of F.
        Commands.reset();
        Form.reset();
        F.reset();
    }

    void addsWhatIsChosenWhereTheFocusIs_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("row");
        QTest::addColumn<TFocus>("focus");
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("music");
        // Rows of the album list count from 0 without a header: Blue, Court and Spark, Nevermind.
        QTest::newRow("album list") << 0 << 1 << SelectorFocus << 1 << QStringLiteral("album Court and Spark");
        QTest::newRow("artist list") << 1 << 0 << SelectorFocus << 2 << QStringLiteral("artist Joni");
        // The artist is Joni, and index 1 of her albums, after Blue, is Court and Spark.
        QTest::newRow("album of the artist") << 1 << 0 << SubListFocus << 1 << QStringLiteral("album Court and Spark");
        // Songs by title, below the header row.
        QTest::newRow("song list") << 2 << 4 << SelectorFocus << 2 << QStringLiteral("song Lithium");
        // The grid has a header row as well, so song row 3 is the third song of Blue.
        QTest::newRow("songs of the album shown") << 0 << 0 << SongsGridFocus << 1 << QStringLiteral("song River");
        QTest::newRow("a field of the album shown") << 0 << 2 << ArtistFieldFocus << 2
                                                    << QStringLiteral("album Nevermind");
        // The tabs hold no music themselves, so the choice in the list of the page shown counts.
        QTest::newRow("the page tabs: their list") << 0 << 2 << TabBarFocus << 1 << QStringLiteral("album Nevermind");
    }
    void addsWhatIsChosenWhereTheFocusIs()
    {
        QFETCH(int, page);
        QFETCH(int, row);
        QFETCH(TFocus, focus);
        QFETCH(int, side);
        QFETCH(QString, music);
        // Index 1 and song row 3 are passed for each row of the table but matter only when the
        // focus is in the sub-list or the songs grid.
        Choose(page, row, focus, 1, 3);
        QAction* command = side == 1 ? Side1 : Side2;
        QVERIFY(command->isEnabled());
        command->trigger();
        // Compares the whole list, so a second request or a wrong side fails too.
        QCOMPARE(Added, (QList<TAdded>{{music, side}}));
    }

    // While an album is edited the lists, the songs and the fields keep still and drag
    // nothing; only the album list of an artist does, and so it adds.
    void whileEditingOnlyTheSubListAdds_data()
    {
        QTest::addColumn<TFocus>("focus");
        QTest::addColumn<QString>("music");
        // An empty text means that nothing may be added from there.
        QTest::newRow("artist list") << SelectorFocus << QString();
        QTest::newRow("album of the artist") << SubListFocus << QStringLiteral("album Court and Spark");
        QTest::newRow("songs") << SongsGridFocus << QString();
        QTest::newRow("a field") << ArtistFieldFocus << QString();
        QTest::newRow("the page tabs") << TabBarFocus << QString();
    }
    void whileEditingOnlyTheSubListAdds()
    {
        QFETCH(TFocus, focus);
        QFETCH(QString, music);
        Choose(1, 0, focus, 1);
        // Starting to edit opens the songs grid's cell editor; the user then moves on.
        F->DB->SetEditing(true);
        PutFocus(1, focus);
        QCOMPARE(Side1->isEnabled(), !music.isEmpty());
        // Called directly, because triggering a disabled action does nothing and would not show
        // that the command itself refuses.
        QCOMPARE(Commands->AddToSide(1), !music.isEmpty());
        const QList<TAdded> expected = music.isEmpty() ? QList<TAdded>() : QList<TAdded>{{music, 1}};
        QCOMPARE(Added, expected);
    }

    // The commands follow the list the focus stays in as it is emptied and filled again.
    void enablingFollowsTheListsContents()
    {
        Choose(0, 1, SelectorFocus);
        QVERIFY(Side1->isEnabled());
        F->DB->NewDatabase();
        // The focus has not moved, so the new state must come from the change in the list and not
        // from a focus event.
        QCOMPARE(Form->focusWidget(), Form->Book->Selector(0));
        QVERIFY(!Side1->isEnabled());
        F->AddAlbum(QStringLiteral("Hejira"), QStringLiteral("Joni"), {{QStringLiteral("Coyote"), 301, {}}});
        F->Resequence();
        // Announces the added album; the commands have to be enabled again without a new choice by
        // the user.
        F->DB->Notify(deRecordsAdded);
        QVERIFY(Side1->isEnabled());
        Side1->trigger();
        QCOMPARE(Added, (QList<TAdded>{{QStringLiteral("album Hejira"), 1}}));
    }

    void nothingToAddOrNowhereToAddItDisablesBoth()
    {
        Choose(0, 0, SelectorFocus);
        QVERIFY(Side1->isEnabled() && Side2->isEnabled());
        // A row is still chosen, so the missing place to insert is the only reason for both
        // commands to go off.
        Commands->SetHasInsert(false);
        QVERIFY(!Side1->isEnabled() && !Side2->isEnabled());
        QVERIFY(!Commands->AddToSide(1));
        QVERIFY(Added.isEmpty());
        // An empty database: no row stands for music.
        Commands->SetHasInsert(true);
        // Allowing inserts again is enough; neither the focus nor the choice is touched.
        QVERIFY(Side1->isEnabled());
        F->DB->NewDatabase();
        QVERIFY(!Side1->isEnabled());
        // Triggering the other command must have no effect either, as there is no record to pass
        // on.
        Side2->trigger();
        QVERIFY(Added.isEmpty());
    }
};

QTEST_MAIN(TSideCommandsTest)
#include "sidecommands_test.moc"
