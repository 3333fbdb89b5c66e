// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a screen reader and a user with a dark desktop theme meet it.
#include "association.h"
#include "databasefielddlg.h"
#include "finder.h"
#include "korvanderdb.h"
#include "korvanderfieldctrl.h"
#include "formparts.h"
#include "korvanderform.h"
#include "exlistbox.h"
#include "korvanderselectionnotebook.h"
#include "korvanderselector.h"
#include "songsgrid.h"
#include "startuploader.h"
#include "widgetaudit.h"

#include <QAccessible>
#include <QApplication>
#include <QTabBar>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace FormParts;

// Runs the real main window on a private copy of the demo database and checks what assistive tools
// and theme changes depend on: names, keyboard order, colours and fonts. init() must have run
// before ShownDemoForm(), because the form opens the path that init() leaves in FDemo.
// OnEveryPage() turns the notebook's pages and gathers an audit's findings as text. The tests
// compare the joined findings with an empty string, so a failure prints the offending controls
// instead of a bare false.
class TMainWindowAccessTest : public QObject {
    Q_OBJECT
private:
    // Holds the settings, the data and the demo copy of the running test; replacing it in init()
    // deletes the folder of the test before.
    std::unique_ptr<QTemporaryDir> FDir;
    QString FDemo;

    // The window on the demo, shown and loaded, on the artist with the most albums, so that
    // the list of that artist's albums shows too.
    std::unique_ptr<TKorvanderForm> ShownDemoForm()
    {
        auto form = std::make_unique<TKorvanderForm>(FDemo);
        // Answers a modal dialog at once, since one that really opened would block the test.
        form->ExecModal = [](QDialog*) { return int(QDialog::Accepted); };
        form->DisplayDepth = [] { return 8; };
        form->show();
        // Served by hand, so the loading is done when this returns and the rows below exist.
        Startup(form)->Idle();
        // Null stands for a window that never appeared. QVERIFY cannot be used in a function that
        // returns a value, so each caller verifies the pointer before using it.
        if (!QTest::qWaitForWindowExposed(form.get()))
            return nullptr;
        TKorvanderSelector* artists = NoteBook(form)->Selector(1);
        int most = 0;
        for (int row = artists->FixedRows(); row < artists->RowCount(); ++row) {
            const int albums = int(artists->RecordAt(row)->GetAlbums().Count());
            // The comparison is strict, so the first of several equal artists stays selected: with
            // album counts 3, 1, 5, 5 the selection goes to the first row, then the third, and
            // remains there.
            if (albums > most) {
                most = albums;
                artists->SetRow(row);
            }
        }
        return form;
    }
    // What check finds on each page of the notebook, with the page's name.
    static QStringList OnEveryPage(TKorvanderForm* form, const std::function<QStringList(QWidget*)>& check)
    {
        QStringList found;
        TKorvanderSelectionNoteBook* book = NoteBook(form);
        for (int page = 0; page < book->count(); ++page) {
            book->SetPageIndex(page);
            // Lets the events posted by the page change be handled, so that the check sees the new
            // page laid out and not the one before.
            QCoreApplication::processEvents();
            // The check gets the whole form and not just the page, so a fault outside the notebook
            // can be listed under several page names.
            for (const QString& f : check(form))
                found.append(book->tabText(page) + QStringLiteral(": ") + f);
        }
        return found;
    }

    static QString AccessibleName(QWidget* w)
    {
        // A widget without an accessible interface counts as unnamed, which fails the comparison
        // with a real caption instead of crashing.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        return iface ? iface->text(QAccessible::Name) : QString();
    }

private Q_SLOTS:
    void initTestCase() { TAssociation::SetUpdateMimeCache(false); }

    void init()
    {
        FDir.reset(new QTemporaryDir);
        QVERIFY(FDir->isValid());
        // The environment belongs to the whole process, so it is set again for each new folder and
        // before a form is made; the old values would name a deleted folder.
        qputenv("KORVANDER_CONFIG_DIR", FDir->filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", FDir->filePath(QStringLiteral("data")).toLocal8Bit());
        FDemo = FDir->filePath(QStringLiteral("demo.mus"));
        QVERIFY(QFile::copy(qEnvironmentVariable("KORVANDER_TEST_SOURCE_DIR") + QStringLiteral("/examples/demo.mus"),
                            FDemo));
        // QFile::copy carries the permissions over, so a demo from a read-only source tree would
        // otherwise stay read-only.
        QFile::setPermissions(FDemo, QFile::ReadOwner | QFile::WriteOwner);
    }

    void everyControlHasAName_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("browsing") << false;
        QTest::newRow("editing") << true;
    }
    void everyControlHasAName()
    {
        QFETCH(bool, editing);
        auto form = ShownDemoForm();
        QVERIFY(form);
        if (editing)
            DB(form)->SetEditing(true);
        // Guards the audit below: were the artist's album list hidden, its controls could be
        // passed over and the test would succeed without having looked at them.
        QVERIFY(!NoteBook(form)->SubList(1)->isHidden());
        QCOMPARE(OnEveryPage(form.get(), WidgetAudit::UnnamedControls).join(QStringLiteral(", ")), QString());
    }

    void everyDialogControlHasAName()
    {
        auto form = ShownDemoForm();
        QVERIFY(form);
        TDatabaseFieldDlg fields(form.get());
        fields.SetDataSource(DB(form));
        // Opened with show() and not run modally, so the test keeps control and can inspect the
        // controls.
        fields.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fields));
        QCOMPARE(WidgetAudit::UnnamedControls(&fields).join(QStringLiteral(", ")), QString());
        Finder(form)->FindMenuClick();
        QVERIFY(QTest::qWaitForWindowExposed(Finder(form)->FindDialog()));
        QCOMPARE(WidgetAudit::UnnamedControls(Finder(form)->FindDialog()).join(QStringLiteral(", ")), QString());
    }

    // Tab goes round the window, Shift+Tab the other way: the page tabs, the list, the albums
    // of the artist, the album fields that can take the keyboard, the songs, and round again.
    void tabGoesRoundTheWindow()
    {
        auto form = ShownDemoForm();
        QVERIFY(form);
        form->activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, and the
        // key clicks below are sent to it.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        TKorvanderSelectionNoteBook* book = NoteBook(form);
        book->SetPageIndex(1);
        QTRY_VERIFY(book->SubList(1)->isVisible());
        QList<QWidget*> expected = {book->tabBar(), book->Selector(1), book->SubList(1)};
        // Tab skips hidden and disabled widgets, so the expected round is built from the state the
        // fields are in now.
        for (int field = 0; field < 7; ++field) {
            QWidget* box = FieldCtrl(form, field)->ActiveControl();
            if (box->isVisibleTo(form.get()) && box->isEnabled())
                expected.append(box);
        }
        expected.append(SongsGrid(form));
        for (bool forward : {true, false}) {
            book->tabBar()->setFocus(Qt::OtherFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(book->tabBar()));
            QList<QWidget*> visited = {book->tabBar()};
            // The limit stops a round that never comes back to the tab bar. With eleven expected
            // stops it gives up after 22 keys, and the visited list is then too long to match.
            for (int step = 0; step < 2 * expected.size(); ++step) {
                // The key goes to whichever widget has the focus now, as the key before has moved
                // it.
                QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                                forward ? Qt::NoModifier : Qt::ShiftModifier);
                if (QApplication::focusWidget() == book->tabBar())
                    break;
                visited.append(QApplication::focusWidget());
            }
            QList<QWidget*> order = expected;
            // Both rounds begin at the tab bar, so only what follows it is turned about: tabs, A,
            // B, C becomes tabs, C, B, A.
            if (!forward)
                std::reverse(order.begin() + 1, order.end());
            QCOMPARE(visited, order);
        }
    }

    // The first keys after the start act on the list of the page shown, not on nothing.
    void theListHasTheKeyboardFromTheStart()
    {
        auto form = ShownDemoForm();
        QVERIFY(form);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        TKorvanderSelector* albums = NoteBook(form)->Selector(0);
        QCOMPARE(form->focusWidget(), static_cast<QWidget*>(albums));
        const int row = albums->Row();
        QTest::keyClick(albums, Qt::Key_Down);
        QCOMPARE(albums->Row(), row + 1);
    }

    // A choice field is named by its caption; its value is what it holds, not what it is.
    void choiceFieldsAreNamedByTheirField()
    {
        auto form = ShownDemoForm();
        QVERIFY(form);
        // The current album may be set only once the event loop has run, so this retries instead
        // of looking once.
        QTRY_VERIFY(DB(form)->CurrentAlbum());
        for (int field = 0; field < 7; ++field) {
            TKorvanderFieldCtrl* ctrl = FieldCtrl(form, field);
            if (ctrl->isHidden())
                continue;
            // The ampersand only marks the shortcut letter and is no part of the name: "&Title"
            // must be read out as "Title".
            const QString caption = QString(ctrl->LabelText()).remove(QLatin1Char('&'));
            QCOMPARE(AccessibleName(ctrl->ActiveControl()), caption);
        }
        // A fixed word as well, because the loop above would also accept an empty name beside an
        // empty caption.
        QCOMPARE(AccessibleName(FieldCtrl(form, 2)->ActiveControl()), QStringLiteral("Media"));
    }

    // A desktop switched to a dark theme while the window is open: what is read-only takes the
    // new theme's button colour, what is typed into the new window colour.
    void followsAThemeChangedWhileOpen_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("browsing") << false;
        QTest::newRow("editing") << true;
    }
    void followsAThemeChangedWhileOpen()
    {
        QFETCH(bool, editing);
        auto form = ShownDemoForm();
        QVERIFY(form);
        DB(form)->SetEditing(editing);
        // Made after the form is on screen, which is the case under test; readableInADarkTheme()
        // makes it before the form.
        WidgetAudit::TDarkPalette dark;
        QCoreApplication::processEvents();
        // The application colour that a field's own Base must equal: Button while browsing, Base
        // while editing.
        const QPalette::ColorRole ground = editing ? QPalette::Base : QPalette::Button;
        QWidget* title = FieldCtrl(form, 0)->ActiveControl();
        QWidget* media = FieldCtrl(form, 2)->ActiveControl();
        for (QWidget* w : {title, media}) {
            // A palette keeps separate colours for disabled widgets, so both sides are read from
            // the group the widget is drawn with.
            const QPalette::ColorGroup group = w->isEnabled() ? QPalette::Active : QPalette::Disabled;
            QCOMPARE(w->palette().color(group, QPalette::Base), QApplication::palette().color(group, ground));
            QCOMPARE(w->palette().color(group, QPalette::Text), QApplication::palette().color(group, QPalette::Text));
        }
        // The songs grid's cells stand on its viewport.
        QWidget* songs = SongsGrid(form)->viewport();
        QCOMPARE(songs->palette().color(songs->backgroundRole()), QApplication::palette().color(ground));
        QCOMPARE(OnEveryPage(form.get(), [](QWidget* w) { return WidgetAudit::LowContrastTexts(w); })
                     .join(QStringLiteral(", ")),
                 QString());
    }

    // Whatever family the desktop's font is, the whole window draws in it (at the sizes and
    // weights it was designed with).
    void oneFontFamilyThroughout()
    {
        const QFont before = QApplication::font();
        QString other;
        for (const QString& family : QFontDatabase::families()) {
            // QFontInfo gives the family really in use, which may differ from the one asked for;
            // comparing with it keeps the current font from being picked as the other one.
            if (family != QFontInfo(before).family() && !QFontDatabase::isFixedPitch(family)
                && QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin)) {
                other = family;
                break;
            }
        }
        QVERIFY2(!other.isEmpty(), "the machine has a second proportional font");
        QFont desktop = before;
        desktop.setFamilies({other});
        QApplication::setFont(desktop);
        const QString expected = QFontInfo(desktop).family();
        QStringList others;
        {
            auto form = ShownDemoForm();
            QVERIFY(form);
            others = OnEveryPage(form.get(), [&expected](QWidget* window) {
                QStringList found;
                for (QWidget* w : window->findChildren<QWidget*>())
                    if (w->isVisibleTo(window) && QFontInfo(w->font()).family() != expected)
                        found.append(WidgetAudit::Describe(w) + QStringLiteral(": ") + QFontInfo(w->font()).family());
                return found;
            });
        }
        // Restored before the comparison, since a failing QCOMPARE returns at once and would leave
        // the other font set for later tests. The form is already gone by then.
        QApplication::setFont(before);
        QCOMPARE(others.join(QStringLiteral(", ")), QString());
    }

    void readableInADarkTheme()
    {
        WidgetAudit::TDarkPalette dark;
        for (bool editing : {false, true}) {
            auto form = ShownDemoForm();
            QVERIFY(form);
            DB(form)->SetEditing(editing);
            QCoreApplication::processEvents();
            QCOMPARE(OnEveryPage(form.get(), [](QWidget* w) { return WidgetAudit::LowContrastTexts(w); })
                         .join(QStringLiteral(", ")),
                     QString());
        }
        // The loop's forms were destroyed with each turn, so the dialogs get a form of their own,
        // under the same dark palette.
        auto form = ShownDemoForm();
        QVERIFY(form);
        TDatabaseFieldDlg fields(form.get());
        fields.SetDataSource(DB(form));
        fields.show();
        Finder(form)->FindMenuClick();
        QVERIFY(QTest::qWaitForWindowExposed(&fields));
        QVERIFY(QTest::qWaitForWindowExposed(Finder(form)->FindDialog()));
        QCOMPARE(WidgetAudit::LowContrastTexts(&fields).join(QStringLiteral(", ")), QString());
        QCOMPARE(WidgetAudit::LowContrastTexts(Finder(form)->FindDialog()).join(QStringLiteral(", ")), QString());
    }
};

QTEST_MAIN(TMainWindowAccessTest)
#include "mainwindowaccess_test.moc"
