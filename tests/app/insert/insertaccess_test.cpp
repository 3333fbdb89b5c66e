// SPDX-License-Identifier: GPL-3.0-or-later
// The cassette insert window and its dialogs as a screen reader and a dark desktop meet them:
// names for every control, lists that say what they hold, one action behind each command,
// texts that stand out from their ground, and one family of fonts besides the printed ones.
#include "insertwindow.h"

#include "backgroundbitmapdlg.h"
#include "canceldialog.h"
#include "canceldlgwrapper.h"
#include "cassettelist.h"
#include "cassettesection.h"
#include "insertalbums.h"
#include "insertarranger.h"
#include "korvandini.h"
#include "korvanderdb.h"
#include "songarrangement.h"
#include "statusline.h"
#include "testdatabase.h"
#include "timeedit.h"
#include "timetext.h"
#include "widgetaudit.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {
// Finds a menu command by its exact text, ampersand included, so a test can compare the action
// behind it with a button's. Items inside a submenu are not searched, the first match wins, and
// null comes back when there is none.
QAction* MenuItem(QMainWindow* window, const QString& text)
{
    // An entry of the menu bar may be a plain action with no menu behind it; it is passed over,
    // since its menu pointer is null.
    for (QAction* menu : window->menuBar()->actions())
        if (menu->menu())
            for (QAction* item : menu->menu()->actions())
                if (item->text() == text)
                    return item;
    // A null result makes the comparison with a button's action fail, so a renamed menu item shows
    // up as a failed test.
    return nullptr;
}

// The parts of the printed card, which show the fonts they are printed in (their pop-up
// menus are not).
bool OnTheCard(const QWidget* w)
{
    // Climbs from the widget itself through its parents, so a viewport or scroll bar inside a flap
    // counts as part of the card. The climb ends at the first window: a pop-up menu is a window of
    // its own, so it is off the card even when a flap is its parent. ExcessSongs is of the same
    // class as the sides' lists and is told apart by its object name only.
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const TCassetteSection*>(w)
            || (qobject_cast<const TCassetteList*>(w) && w->objectName() != QStringLiteral("ExcessSongs")))
            return true;
    return false;
}
} // namespace

// Each test gets a fresh configuration folder, database, artist and album from init and builds its
// own window with FilledWindow. The window is a local of the test, so it is gone before cleanup
// frees the album and the database it was using.
class TInsertAccessTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FConfig;
    // The artist and album below are made from this database's pointer, so it has to outlive them.
    // Members are destroyed in reverse order of declaration, which agrees with the order cleanup
    // uses.
    std::unique_ptr<TKorvanderDB> FDB;
    std::unique_ptr<TKorvanderArtist> FArtist;
    std::unique_ptr<TKorvanderAlbum> FAlbum;

    // Shown, with the Mark button, songs on both sides and two that do not fit on 10:00.
    TInsertWindow FilledWindow()
    {
        // Written before the window is built, so the setting is already there whenever the window
        // comes to read it.
        TKorvandIni().WriteString(QStringLiteral("Features"), QStringLiteral("MarkSongsOnTape"), QStringLiteral("1"));
        TInsertWindow w(std::make_unique<TCassetteInsert>(nullptr, new TInsertArranger(nullptr, 96, 768)));
        w->SetDataSource(FDB.get());
        // 600 seconds is 10:00, which gives each side 300. Of the album's eight songs of 100
        // seconds, three fill side 1, three fill side 2 and two are left for the excess list. The
        // descriptions tested further down count on these numbers.
        w.TimeEdit->SetTime(600);
        w->TimeEditExit();
        w->SongArrangement()->AddMusic(FAlbum.get());
        w->show();
        // QVERIFY returns without a value and so cannot be used in a function that has to return a
        // window. A window that does not appear is reported as an empty one instead, which is why
        // the tests check the result before they use it.
        if (!QTest::qWaitForWindowExposed(w.get()))
            return TInsertWindow(nullptr);
        return w;
    }

private Q_SLOTS:
    // Runs once, ahead of the first init, so the library path is set before the first test
    // database is made.
    void initTestCase() { TKorvanderDB::SetLibraryPath(QString()); }
    // Qt Test calls this before each test function and, for a test with a data table, before each
    // row. Rows therefore share neither a window nor a database.
    void init()
    {
        // The new folder is made before the old one is dropped, and dropping a QTemporaryDir
        // deletes it from disk. The variable is then pointed at the new folder before the database
        // or a window is created.
        FConfig = std::make_unique<QTemporaryDir>();
        qputenv("KORVANDER_CONFIG_DIR", FConfig->path().toLocal8Bit());
        FDB = NewTestDatabase();
        FArtist = TKorvanderArtist::CreateNew(FDB.get(), QStringLiteral("Various"));
        FAlbum = InsertAlbums::MakeEven(FDB.get(), FArtist.get(), QStringLiteral("Eight"), QStringLiteral("Song %1"), 8, 100);
    }
    // Runs after a failed test as well, so what one test leaves in the database does not reach the
    // next.
    void cleanup()
    {
        // The order matters: album and artist go first, while the database they were made from
        // still exists; then the database is emptied, and last it is freed. The null check covers
        // an init that got no database.
        FAlbum.reset();
        FArtist.reset();
        if (FDB)
            FDB->NewDatabase();
        FDB.reset();
    }

    void everyControlHasAName()
    {
        auto w = FilledWindow();
        QVERIFY(w);
        // Makes sure that the window is in its fullest state before the audit: the excess list has
        // entries and the Mark button can be seen.
        QCOMPARE(w.ExcessSongs->count(), 2);
        QVERIFY(w.MarkButton->isVisible());
        QCOMPARE(WidgetAudit::UnnamedControls(w.get()), QStringList());

        // Shown with show rather than exec, so the test goes on running while the dialog is open.
        TBackgroundBitmapDlg background(w.get());
        background.show();
        QVERIFY(QTest::qWaitForWindowExposed(&background));
        QCOMPARE(WidgetAudit::UnnamedControls(&background), QStringList());

        TCancelDlgWrapper box(w.get());
        box.Show(QStringLiteral("Printing..."));
        // The wrapper hands out its dialog as a pointer, which is checked here before the audit
        // walks through it.
        QVERIFY(box.Dialog());
        QCOMPARE(WidgetAudit::UnnamedControls(box.Dialog()), QStringList());
        box.Hide();
    }

    // The parts of the card say which they are and, the lists, what they hold now.
    void flapsAndListsSayWhatTheyAre()
    {
        auto w = FilledWindow();
        QVERIFY(w);
        const auto name = [](QWidget* widget) { return widget->accessibleName(); };
        const QStringList names = {name(w.FrontFlap), name(w.EdgeFlap), name(w.Side1Flap),
                                   name(w.Side2Flap), name(w.ExcessSongs)};
        // The set drops duplicates, so two parts that share a name would leave four entries and
        // fail the comparison.
        QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), 5);
        for (QWidget* part : std::initializer_list<QWidget*>{w.FrontFlap, w.EdgeFlap})
            QVERIFY(!part->accessibleDescription().isEmpty());

        const QString half = TimeToText(300);
        // Three songs of 100 seconds fill the 300 of the side exactly, so a side that is just full
        // still holds its last song.
        QCOMPARE(w.Side1Flap->accessibleDescription(),
                 QStringLiteral("3 songs, %1 of %2").arg(TimeToText(300), half));
        QCOMPARE(w.ExcessSongs->accessibleDescription(), QStringLiteral("2 songs that do not fit on the tape"));
        // They follow every change.
        w.Side2Flap->setCurrentRow(0);
        // The remove command acts on the selected row, hence the selection just before. Side 2
        // drops to 200 seconds, the first excess song moves up into the gap, and the side is back
        // at three songs and 300 seconds.
        w.Side2Flap->RemoveAction()->trigger();
        QCOMPARE(w.Side2Flap->accessibleDescription(),
                 QStringLiteral("3 songs, %1 of %2").arg(TimeToText(300), half));
        // One song is left over, which also tests the singular wording.
        QCOMPARE(w.ExcessSongs->accessibleDescription(), QStringLiteral("1 song that does not fit on the tape"));
        // The extra time counts between songs and not after the last one. Three songs would now
        // need 100 + 9 + 100 + 9 + 100 = 318 seconds, more than 300, so side 1 keeps two: 100 + 9
        // + 100 = 209.
        w.ExtraSongTime->setValue(9);
        QCOMPARE(w.Side1Flap->accessibleDescription(),
                 QStringLiteral("2 songs, %1 of %2").arg(TimeToText(209), half));
        w->SongArrangement()->Clear();
        // An empty side still gives its count and total, while the empty excess list changes to a
        // sentence of its own.
        QCOMPARE(w.Side1Flap->accessibleDescription(), QStringLiteral("0 songs, %1 of %2").arg(TimeToText(0), half));
        QCOMPARE(w.ExcessSongs->accessibleDescription(), QStringLiteral("Every song fits on the tape."));
    }

    // Qt Test pairs this table with the test of the same name without the _data ending and runs
    // that test once for each row. The columns are fetched there by the names given here, so the
    // two must agree in name and type.
    void eachToolButtonIsItsMenuItem_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("item"); // empty: the command has no menu item
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QKeySequence>("key");
        const auto row = [](const char* button, const char* item, const char* tip, const char* status,
                            const QKeySequence& key = QKeySequence()) {
            // The button's object name is also the row's name, so a failure tells which button it
            // was. A row without a key gets an empty QKeySequence, which equals the shortcut of an
            // action that has none.
            QTest::newRow(button) << QString::fromLatin1(button) << QString::fromLatin1(item)
                                  << QString::fromLatin1(tip) << QString::fromLatin1(status) << key;
        };
        row("OptimizeButton", "&Optimize", "Optimize   Ctrl+O", "Try to arrange songs so the tape is perfectly filled",
            QKeySequence(Qt::CTRL | Qt::Key_O));
        row("RandomizeButton", "&Randomize", "Randomize   Ctrl+R", "Scramble the arrangement of songs.",
            QKeySequence(Qt::CTRL | Qt::Key_R));
        row("PrintButton", "Print &Insert...", "Print Insert   Ctrl+P", "Print the cassette insert",
            QKeySequence(Qt::CTRL | Qt::Key_P));
        row("HorizontalUpLayout", "&1. Flaps on Top, Songs Side-by-Side", "Cassette Layout",
            "Flaps on top; sides next to each other");
        row("HorizontalDownLayout", "&2. Flaps on Bottom, Songs Side-by-Side", "Cassette Layout",
            "Flaps on bottom; sides next to each other");
        row("VerticalUpLayout", "&3. Flaps on Top, Sides Stacked Vertically", "Cassette Layout",
            "Flaps on top; sides stacked vertically");
        row("VerticalDownLayout", "&4. Flaps on Bottom, Sides Stacked Vertically", "Cassette Layout",
            "Flaps on bottom; sides stacked vertically");
        row("BackgroundButton", "&Select Background Picture...", "Select Background Picture   Ctrl+B",
            "Choose a bitmap to print as the background of the insert.", QKeySequence(Qt::CTRL | Qt::Key_B));
        row("MarkButton", "", "Mark Songs on Tape", "Indicate in the database that these songs are on a tape.");
    }
    // Text, hints, shortcut, enabled state and name are the one action's, button and menu alike.
    void eachToolButtonIsItsMenuItem()
    {
        QFETCH(QString, button);
        QFETCH(QString, item);
        QFETCH(QString, tip);
        QFETCH(QString, status);
        QFETCH(QKeySequence, key);
        auto w = FilledWindow();
        QVERIFY(w);
        // The lookup goes by object name, so renaming a button in the window breaks its row here.
        auto* b = w->findChild<QToolButton*>(button);
        QVERIFY(b);
        // A QToolButton takes its text, hints and enabled state from its default action. Comparing
        // that action with the menu's by pointer shows that there is one command, not two that
        // happen to look alike.
        QAction* action = b->defaultAction();
        QVERIFY(action);
        if (!item.isEmpty())
            QCOMPARE(MenuItem(w.get(), item), action);
        QCOMPARE(b->toolTip(), tip);
        QCOMPARE(b->statusTip(), status);
        QCOMPARE(action->statusTip(), status);
        QCOMPARE(action->shortcut(), key);
        QCOMPARE(b->accessibleDescription(), status);
        // Its name is said, not the shared tip "Cassette Layout" of the four layouts.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
        QVERIFY(iface);
        const QString name = iface->text(QAccessible::Name);
        QVERIFY(!name.isEmpty());
        // The condition bites only for the four layout buttons: their name must differ from the
        // tip they share. For the other buttons the second half is true and the name may equal the
        // tip.
        QVERIFY(name != tip || !tip.startsWith(QStringLiteral("Cassette Layout")));
        // Only the action is switched, off and on again, and the button is what gets read. A
        // button with a state of its own would fail one of the two checks.
        action->setEnabled(false);
        QVERIFY(!b->isEnabled());
        action->setEnabled(true);
        QVERIFY(b->isEnabled());
    }

    void layoutButtonsHaveNamesOfTheirOwn()
    {
        auto w = FilledWindow();
        QVERIFY(w);
        QSet<QString> names;
        // Buttons and menu items are numbered alike, so button n must carry the very action of
        // layout item n. Four different names in the set afterwards mean that no two buttons sound
        // the same.
        for (int layout = 0; layout < 4; ++layout) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w.LayoutButton(layout));
            names.insert(iface->text(QAccessible::Name));
            QCOMPARE(w.LayoutButton(layout)->defaultAction(), w.LayoutMenuItem(layout));
        }
        QCOMPARE(names.size(), 4);
        QVERIFY(!names.contains(QStringLiteral("Cassette Layout")));
    }

    // The menus hold their items in order, with their shortcuts and what the status line says.
    void menus()
    {
        auto w = FilledWindow();
        QVERIFY(w);
        // An item with empty text stands for a separator, which also has no key and no status
        // text. Adding, moving or rewording a menu command in the window means changing the list
        // below with it.
        struct TItem {
            const char* Text;
            QKeySequence Key;
            const char* Status;
        };
        const QList<std::pair<const char*, QList<TItem>>> menus = {
            {"&Insert",
             {{"&Optimize", QKeySequence(Qt::CTRL | Qt::Key_O), "Try to arrange songs so the tape is perfectly filled"},
              {"&Randomize", QKeySequence(Qt::CTRL | Qt::Key_R), "Scramble the arrangement of songs."},
              {"C&lear", {}, "Remove all songs from the cassette insert."},
              {"", {}, ""},
              {"Open &Tape...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), "Open a tape saved before."},
              {"Save Tap&e", QKeySequence(Qt::CTRL | Qt::Key_S), "Save the songs and texts of this tape."},
              {"Save Tape &As...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
               "Save the songs and texts of this tape under a new name."},
              {"", {}, ""},
              {"Record Side &1...", {}, "Play side 1 to the cassette deck, every song at one loudness."},
              {"Record Side &2...", {}, "Play side 2 to the cassette deck, every song at one loudness."},
              {"Save Side as A&udio File...", {},
               "Write a side of the tape to a WAV or FLAC file, every song at one loudness."},
              {"", {}, ""},
              {"&Print Setup..", {}, "Change the printer and printer options."},
              {"Print &Insert...", QKeySequence(Qt::CTRL | Qt::Key_P), "Print the cassette insert"},
              {"Print &Song List...", QKeySequence(Qt::CTRL | Qt::Key_L),
               "Print details about the songs on the cassette insert."},
              {"Print Pre&view...", {}, "See the cassette insert as it will be printed."},
              {"Song List Previe&w...", {}, "See the song list as it will be printed."},
              {"Export Insert to P&DF...", {}, "Write the cassette insert to a PDF file."},
              {"Export Song List to PD&F...", {}, "Write the song list to a PDF file."},
              {"Print Calibration Pa&ge...", {},
               "Print rulers and the outline of the insert, to check that the printer does not scale."},
              {"", {}, ""},
              {"&Close", {}, "Close the cassette insert window."}}},
            {"&Layout",
             {{"&1. Flaps on Top, Songs Side-by-Side", {}, "Flaps on top; sides next to each other"},
              {"&2. Flaps on Bottom, Songs Side-by-Side", {}, "Flaps on bottom; sides next to each other"},
              {"&3. Flaps on Top, Sides Stacked Vertically", {}, "Flaps on top; sides stacked vertically"},
              {"&4. Flaps on Bottom, Sides Stacked Vertically", {}, "Flaps on bottom; sides stacked vertically"},
              {"", {}, ""},
              {"&Select Background Picture...", QKeySequence(Qt::CTRL | Qt::Key_B),
               "Choose a bitmap to print as the background of the insert."},
              {"Side &Totals in Headings", {}, "Print each side's total time in its heading on the insert."}}},
        };
        const QList<QAction*> bar = w->menuBar()->actions();
        // The sizes are compared before the entries, here and for each menu. A mismatch leaves the
        // test at once, so the indexes that follow stay within both lists.
        QCOMPARE(bar.size(), menus.size());
        for (qsizetype m = 0; m < menus.size(); ++m) {
            QCOMPARE(bar.at(m)->text(), QString::fromLatin1(menus.at(m).first));
            const QList<QAction*> items = bar.at(m)->menu()->actions();
            const QList<TItem>& want = menus.at(m).second;
            QCOMPARE(items.size(), want.size());
            for (qsizetype i = 0; i < want.size(); ++i) {
                QCOMPARE(items.at(i)->text(), QString::fromLatin1(want.at(i).Text));
                QCOMPARE(items.at(i)->isSeparator(), want.at(i).Text[0] == '\0');
                QCOMPARE(items.at(i)->shortcut(), want.at(i).Key);
                QCOMPARE(items.at(i)->statusTip(), QString::fromLatin1(want.at(i).Status));
            }
        }
    }

    void darkPaletteKeepsEveryTextReadable()
    {
        // Declared before the window and dialogs, so they are built while it exists and are
        // destroyed before it.
        const WidgetAudit::TDarkPalette dark;
        auto w = FilledWindow();
        QVERIFY(w);
        // Every label, button, field and the spin box of the window.
        QCOMPARE(WidgetAudit::LowContrastTexts(w.get()), QStringList());
        TBackgroundBitmapDlg background(w.get());
        background.show();
        QVERIFY(QTest::qWaitForWindowExposed(&background));
        QCOMPARE(WidgetAudit::LowContrastTexts(&background), QStringList());
        TCancelDlgWrapper box(w.get());
        box.Show(QStringLiteral("Printing..."));
        QCOMPARE(WidgetAudit::LowContrastTexts(box.Dialog()), QStringList());
        box.Hide();

        // The card stays paper: its ground is white as printed, under text dark enough for it;
        // the excess songs are drawn in the desktop's colours, also readable.
        w.FrontFlap->setPlainText(QStringLiteral("Summer"));
        // The flag tells paper from desktop: true for the four parts of the card, whose ground
        // must be white even under the dark palette, false for the excess songs.
        const QList<std::pair<QAbstractScrollArea*, bool>> parts = {
            {w.FrontFlap, true}, {w.EdgeFlap, true}, {w.Side1Flap, true},
            {w.Side2Flap, true}, {w.ExcessSongs, false}};
        for (const auto& [part, paper] : parts) {
            // The ground is taken from the pixels really drawn, as a style sheet or a paint
            // routine may not follow the palette. The text colour comes from the palette, so the
            // check also works for a list or flap with little text in it.
            const QRgb ground = WidgetAudit::GroundColour(part->viewport()->grab().toImage());
            const QRgb text = part->palette().color(QPalette::Active, QPalette::Text).rgb();
            QVERIFY2(WidgetAudit::Contrast(ground, text) >= 4.5, qPrintable(part->objectName()));
            if (paper)
                QCOMPARE(ground & 0xffffff, QColor(Qt::white).rgb() & 0xffffff);
            else
                QVERIFY2(ground != (QColor(Qt::white).rgb() & 0xffffff), "the excess songs are not on the card");
        }
    }

    // The window and its dialogs draw in the desktop's family at their designed sizes; only
    // the card shows the family it is printed in.
    void oneFamilyBesidesThePrintedFonts()
    {
        auto w = FilledWindow();
        QVERIFY(w);
        TBackgroundBitmapDlg background(w.get());
        TCancelDialog cancel(w.get());
        // QFontInfo gives the family that is really used, which may differ from the one asked for.
        // Both sides of the desktop comparison are resolved this way. The card is compared by the
        // family it asks for, so the test also passes where Arial is not installed and another
        // font stands in.
        const QString desktop = QFontInfo(QApplication::font()).family();
        for (QWidget* window : std::initializer_list<QWidget*>{w.get(), &background, &cancel}) {
            // findChildren goes down through all levels, so labels and viewports nested inside
            // other widgets are checked too.
            for (const QWidget* child : window->findChildren<QWidget*>()) {
                const QString family = QFontInfo(child->font()).family();
                if (OnTheCard(child))
                    QVERIFY2(child->font().family() == QStringLiteral("Arial"), qPrintable(child->objectName()));
                else
                    QVERIFY2(family == desktop,
                             qPrintable(WidgetAudit::Describe(child) + QStringLiteral(": ") + family));
            }
        }
        const QList<std::tuple<QWidget*, int, bool>> sizes = {
            {w.CassetteStatus, 12, false},
            {w.TimeEdit, 13, false},
            {w->findChild<QLabel*>(QStringLiteral("ExcessLabel")), 13, true},
            {background.OKBtn(), 11, true},
            {cancel.CancelBtn(), 11, true},
        };
        for (const auto& [widget, pixels, bold] : sizes) {
            QVERIFY(widget);
            // pixelSize returns -1 for a font whose size was set in points, so this also checks
            // that the size is given in pixels.
            QCOMPARE(widget->font().pixelSize(), pixels);
            QCOMPARE(widget->font().bold(), bold);
        }
    }
};

// Makes the QApplication that widgets need and runs the private slots as tests. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TInsertAccessTest)
#include "insertaccess_test.moc"
