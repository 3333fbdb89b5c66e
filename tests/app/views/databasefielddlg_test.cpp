// SPDX-License-Identifier: GPL-3.0-or-later
// The user-field dialog: what it loads, what OK writes back and what it leaves alone.
#include "databasefielddlg.h"

#include "autoheightpanel.h"
#include "korvanderfieldctrl.h"
#include "viewfixture.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWindow>
#include <QTest>

namespace {
// A QTableWidget has no item for a cell that was never filled, so a missing item reads as empty
// text here.
QString Cell(QTableWidget* grid, int row)
{
    return grid->item(row, 0) ? grid->item(row, 0)->text() : QString();
}
// Creates the missing item first; setItem hands it to the table, which then owns it. Setting the
// text makes the table emit its change signals, as typing would.
void SetCell(QTableWidget* grid, int row, const QString& text)
{
    if (!grid->item(row, 0))
        grid->setItem(row, 0, new QTableWidgetItem);
    grid->item(row, 0)->setText(text);
}
}

class TDatabaseFieldDlgTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TViewFixture> F;
    std::unique_ptr<TDatabaseFieldDlg> Dlg;

    // Showing the dialog is what loads the stored values, so a test prepares the library first. A
    // failed QVERIFY returns from this helper, not from the test that called it.
    void Open()
    {
        Dlg->show();
        QVERIFY(Dlg->isVisible());
    }
    // Counts what the recorder has seen since it was created, so later checks on the same recorder
    // are cumulative. The cast gives QCOMPARE the same type as its int literals.
    int FieldEvents(const TEventRecorder& r) const { return static_cast<int>(r.Events.count(deFieldsChanged)); }

private Q_SLOTS:
    void init()
    {
        F = std::make_unique<TViewFixture>();
        Dlg = std::make_unique<TDatabaseFieldDlg>();
        Dlg->SetDataSource(F->DB.get());
    }
    // The dialog was given a plain pointer to the fixture's library, so it has to go before the
    // fixture.
    void cleanup()
    {
        Dlg.reset();
        F.reset();
    }

    void looksAsDesigned()
    {
        QCOMPARE(Dlg->windowTitle(), QStringLiteral("Database Fields"));
        QVERIFY(!Dlg->isModal());
        QCOMPARE(Dlg->size(), QSize(490, 303));
        QCOMPARE(Dlg->TF1Name->maxLength(), 20);
        QCOMPARE(Dlg->CF1Choices->rowCount(), 10);
        QCOMPARE(Dlg->CF2Choices->columnCount(), 1);
        // Rows one and a half character heights high: 16 for the 8-point font at 96 dpi.
        const int charHeight = QFontInfo(Dlg->font()).pixelSize();
        // An 8-point font at 96 dpi is 8 * 96 / 72 = 10.67, about 11 pixels, and 11 * 3 / 2 in
        // whole numbers is 16. Multiplying first matters, as 3 / 2 alone would be 1.
        QCOMPARE(Dlg->CF1Choices->rowHeight(9), charHeight * 3 / 2);
        QCOMPARE(Dlg->CF2Choices->rowHeight(0), charHeight * 3 / 2);
    }

    void choiceListsShowWholeRows()
    {
        Open();
        QVERIFY(QTest::qWaitForWindowExposed(Dlg.get()));
        for (QTableWidget* grid : {Dlg->CF1Choices, Dlg->CF2Choices}) {
            const QRect shown = grid->viewport()->rect();
            // partly counts the rows that touch the visible area and whole those entirely inside
            // it; they are equal when no row is cut. With rows 16 high, a view of 80 gives 5 and
            // 5, while one of 88 gives 6 and 5.
            int partly = 0;
            int whole = 0;
            for (int r = 0; r < grid->rowCount(); ++r) {
                const QRect row = grid->visualRect(grid->model()->index(r, 0));
                partly += shown.intersects(row) ? 1 : 0;
                whole += shown.contains(row) ? 1 : 0;
            }
            // Keeps the comparison below from passing with no rows in view, where both counts
            // would be 0.
            QVERIFY(whole >= 4);
            QCOMPARE(partly, whole);
            // The list ends with its last row: no strip of a further row below it.
            QCOMPARE(shown.height() % grid->rowHeight(0), 0);
            // It stays inside its group box.
            QVERIFY(grid->geometry().bottom() < grid->parentWidget()->height());
        }
    }

    void textFieldEnabledAndName_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<bool>("storedOn");
        QTest::newRow("on with a name") << true << QStringLiteral("Label") << QStringLiteral("Label") << true;
        // Switching a field off drops its name as well, and a field without a name is stored as
        // off even when its box is ticked.
        QTest::newRow("unchecked") << false << QStringLiteral("Label") << QString() << false;
        QTest::newRow("checked without name") << true << QString() << QString() << false;
    }
    void textFieldEnabledAndName()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, name);
        QFETCH(QString, storedName);
        QFETCH(bool, storedOn);
        F->DB->SetUserTextFieldInfo(1, QStringLiteral("Old"), true);
        Open();
        QCOMPARE(Dlg->TF1Name->text(), QStringLiteral("Old"));
        QVERIFY(Dlg->TF1Enabled->isChecked());
        // Filling the controls from the library must not count as an edit by the user.
        QVERIFY(!Dlg->TF1Modified);
        Dlg->TF1Name->setText(name);
        // click() toggles, so it is used when the box differs from the wanted state; unlike
        // setChecked it also emits clicked.
        if (Dlg->TF1Enabled->isChecked() != enabled)
            Dlg->TF1Enabled->click();
        Dlg->OK->click();
        QVERIFY(!Dlg->isVisible());
        // Starts as the opposite of the expected value, so a call that left it untouched would
        // fail the comparison.
        bool on = !storedOn;
        QCOMPARE(F->DB->GetUserTextFieldInfo(1, &on), storedName);
        QCOMPARE(on, storedOn);
        Open();
        QCOMPARE(Dlg->TF1Name->text(), storedName);
        QCOMPARE(Dlg->TF1Enabled->isChecked(), storedOn);
    }

    void choicesAreWrittenRowByRow()
    {
        TAutoHeightPanel panel;
        // The album controls are created while the field is still undefined, so what they show at
        // the end has to reach them through the library's change, not through their construction.
        const QList<TKorvanderFieldCtrl*> fields = TKorvanderFieldCtrl::CreateAlbumFields(&panel, F->DB.get());
        Open();
        QVERIFY(!Dlg->CF1Enabled->isChecked());
        Dlg->CF1Enabled->click();
        Dlg->CF1Name->setText(QStringLiteral("Condition"));
        SetCell(Dlg->CF1Choices, 0, QStringLiteral("Mint"));
        SetCell(Dlg->CF1Choices, 1, QStringLiteral("Good"));
        // Twenty characters go in and the first 14 are stored. Row 2 is left empty to make a gap
        // before this one.
        SetCell(Dlg->CF1Choices, 3, QStringLiteral("Twenty characters!!!"));
        Dlg->OK->click();
        qint16 count = 0;
        QCOMPARE(F->DB->GetUserChoiceFieldInfo(1, &count), QStringLiteral("Condition"));
        // Three rows hold text, so the count is 3 although the last of them is row 3. Items keep
        // their row number: slot 2 stays empty and the long text is in slot 3.
        QCOMPARE(count, qint16(3));
        QCOMPARE(F->DB->GetUserChoiceFieldItem(1, 2), QString());
        QCOMPARE(F->DB->GetUserChoiceFieldItem(1, 3), QStringLiteral("Twenty charact"));
        // The album's list offers the choices up to the first empty one.
        QCOMPARE(fields.at(3)->Items(), (QStringList{QStringLiteral("Mint"), QStringLiteral("Good")}));
        QVERIFY(!fields.at(3)->isHidden());
        Open();
        QCOMPARE(Cell(Dlg->CF1Choices, 0), QStringLiteral("Mint"));
        QCOMPARE(Cell(Dlg->CF1Choices, 1), QStringLiteral("Good"));
        QCOMPARE(Cell(Dlg->CF1Choices, 2), QString());
        QCOMPARE(Cell(Dlg->CF1Choices, 3), QString()); // only count rows are read back
        QVERIFY(Dlg->CF1Enabled->isChecked());
    }

    void clearingTheChoiceNameSwitchesTheFieldOff()
    {
        F->DB->SetUserChoiceFieldItem(2, 0, QStringLiteral("Red"));
        F->DB->SetUserChoiceFieldItem(2, 1, QStringLiteral("Blue"));
        F->DB->SetUserChoiceFieldInfo(2, QStringLiteral("Colour"), 2);
        Open();
        QCOMPARE(Cell(Dlg->CF2Choices, 1), QStringLiteral("Blue"));
        // The check box stays ticked; the missing name alone has to switch the field off.
        Dlg->CF2Name->clear();
        Dlg->OK->click();
        // Starts at -1 so that the 0 expected below must really have been written.
        qint16 count = -1;
        QCOMPARE(F->DB->GetUserChoiceFieldInfo(2, &count), QString());
        QCOMPARE(count, qint16(0));
        // All ten slots must be blank, not just the two that were filled.
        for (qint16 i = 0; i < 10; ++i)
            QCOMPARE(F->DB->GetUserChoiceFieldItem(2, i), QString());
        Open();
        QVERIFY(!Dlg->CF2Enabled->isChecked());
        QCOMPARE(Cell(Dlg->CF2Choices, 0), QString());
    }


    void restoringFromMinimizedKeepsWhatWasTyped()
    {
        Open();
        QVERIFY(QTest::qWaitForWindowExposed(Dlg.get()));
        Dlg->TF1Name->setText(QStringLiteral("Typed"));
        Dlg->setWindowState(Qt::WindowMinimized);
        QTRY_COMPARE(Dlg->windowHandle()->windowStates(), Qt::WindowMinimized);
        // Restoring a window can bring another show event. If that loaded the stored values as
        // opening does, the typed text and its modified mark would be lost.
        Dlg->setWindowState(Qt::WindowNoState);
        QTRY_COMPARE(Dlg->windowHandle()->windowStates(), Qt::WindowNoState);
        QVERIFY(Dlg->isVisible());
        QCOMPARE(Dlg->TF1Name->text(), QStringLiteral("Typed"));
        QVERIFY(Dlg->TF1Modified);
    }

    void untouchedGroupsAndCancelWriteNothing()
    {
        F->DB->SetUserTextFieldInfo(2, QStringLiteral("Keep"), true);
        Open();
        // Created after the setup, so the event for the field defined above is not counted.
        TEventRecorder events(F->DB.get());
        Dlg->OK->click();
        QCOMPARE(FieldEvents(events), 0);
        Open();
        Dlg->TF2Name->setText(QStringLiteral("Typed"));
        SetCell(Dlg->CF1Choices, 0, QStringLiteral("x"));
        Dlg->Cancel->click();
        QVERIFY(!Dlg->isVisible());
        // Read while the dialog is hidden: the stored values must be back by the time it closes,
        // without waiting for the next Open.
        QCOMPARE(Dlg->TF2Name->text(), QStringLiteral("Keep"));
        QCOMPARE(Cell(Dlg->CF1Choices, 0), QString());
        QCOMPARE(FieldEvents(events), 0);
        // One touched choice group: ten items and the name, each announced.
        Open();
        SetCell(Dlg->CF1Choices, 0, QStringLiteral("x"));
        Dlg->CF1Name->setText(QStringLiteral("Grade"));
        Dlg->CF1Enabled->click();
        Dlg->OK->click();
        QCOMPARE(FieldEvents(events), 11);
    }
};

QTEST_MAIN(TDatabaseFieldDlgTest)
#include "databasefielddlg_test.moc"
