// SPDX-License-Identifier: GPL-3.0-or-later
// The string-grid layer: cells over a table model, check-box columns, refused moves.
#include "controlgrid.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

namespace {
// Refuses to make row RefusedRow current, as a selector does over an empty list.
class TRefusingGrid : public TControlGrid {
public:
    // No grid row has this number, so a new grid accepts moves until a test names a row to refuse.
    int RefusedRow = -1;
    int Asked = 0;

protected:
    // The answer goes back through canSelect, which is written on each call, so whatever the
    // caller had put there is lost. The column is ignored: a refused row is refused in all its
    // columns.
    void SelectRow(int, int row, bool& canSelect) override
    {
        ++Asked;
        canSelect = row != RefusedRow;
    }
};

// Takes grid coordinates, which count the fixed row and column, while the model starts after them.
// With one of each, cell (2, 1) is model index (row 0, column 1). The point is in viewport
// coordinates, so clicks that use it must go to g.viewport(), not to the grid.
QPoint CellCenter(TControlGrid& g, int col, int row)
{
    return g.visualRect(g.Model()->index(row - g.FixedRows(), col - g.FixedCols())).center();
}
}

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills a table first,
// and the slot of the same name without the ending then runs once per row and picks its values up
// with QFETCH.
class TControlGridTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Kinds can be set without setting a column count first. Naming column 3 leaves column 2 at
    // kind 0, and reading a negative column or one past the end gives 0 too.
    void columnKindsGrowWithKindZero()
    {
        TControlGrid g;
        QCOMPARE(g.ColumnKind(0), qint16(0));
        QCOMPARE(g.ColumnKind(-1), qint16(0));
        g.SetColumnKind(3, 1);
        QCOMPARE(g.ColumnKind(3), qint16(1));
        QCOMPARE(g.ColumnKind(2), qint16(0));
        QCOMPARE(g.ColumnKind(9), qint16(0));
    }

    void cellsMapToModelAndHeaders()
    {
        TControlGrid g;
        // Stays attached for the rest of the test and checks the model's signals against its
        // contents at each change. It has to exist before the first resize to see it, and is
        // declared after the grid so that it goes first.
        QAbstractItemModelTester tester(g.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Both counts include the fixed part: 3 columns and 4 rows leave a model of 2 columns and
        // 3 rows.
        g.SetColCount(3);
        g.SetRowCount(4);
        QCOMPARE(g.Model()->rowCount(), 3);
        QCOMPARE(g.Model()->columnCount(), 2);
        // Grid row 0 feeds the horizontal header and grid column 0 the vertical one. Cell (1, 0)
        // is therefore header section 0, cell (0, 2) is row section 1, and cell (2, 3) is model
        // index (2, 1).
        g.SetCells(1, 0, QStringLiteral("Title"));
        g.SetCells(0, 2, QStringLiteral("2"));
        g.SetCells(2, 3, QStringLiteral("last"));
        QCOMPARE(g.Model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Title"));
        QCOMPARE(g.Model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));
        QCOMPARE(g.Model()->index(2, 1).data().toString(), QStringLiteral("last"));
        // Shrinking drops rows; growing brings them back empty.
        g.SetRowCount(2);
        g.SetRowCount(4);
        QCOMPARE(g.Cells(2, 3), QString());
        // The bulk fill runs between BeginUpdate and EndUpdate, and the model is read after the
        // pair is closed. 20000 grid rows less the fixed one make 19999 model rows, so the last
        // index, 19998, holds the text of grid row 19999.
        g.BeginUpdate();
        g.SetRowCount(20000);
        for (int r = 1; r < 20000; ++r)
            g.SetCells(1, r, QString::number(r));
        g.EndUpdate();
        QCOMPARE(g.Model()->rowCount(), 19999);
        QCOMPARE(g.Model()->index(19998, 0).data().toString(), QStringLiteral("19999"));
        // Out-of-range cells read empty and ignore writes.
        g.SetCells(7, 1, QStringLiteral("x"));
        QCOMPARE(g.Cells(7, 1), QString());
    }

    void checkBoxCellToggles_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("useMouse");
        // A ticked box is stored as the text Y and an unticked one as an empty cell, so the
        // read-only rows expect the empty text the cell started with.
        QTest::addColumn<QString>("expected");
        QTest::newRow("space, editing") << true << false << QStringLiteral("Y");
        QTest::newRow("click, editing") << true << true << QStringLiteral("Y");
        QTest::newRow("space, read-only") << false << false << QString();
        QTest::newRow("click, read-only") << false << true << QString();
    }
    void checkBoxCellToggles()
    {
        QFETCH(bool, editing);
        QFETCH(bool, useMouse);
        QFETCH(QString, expected);
        TControlGrid g;
        g.SetColCount(3);
        g.SetRowCount(3);
        g.SetColumnKind(2, 1);
        // With goAlwaysShowEditor a text cell gets its editor as soon as it becomes current.
        // Setting it here gives the later check that no editor is open something to prove.
        g.SetOptions(editing ? (goEditing | goAlwaysShowEditor | goTabs) : goTabs);
        g.resize(300, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // The cell is made current before the key or click, so the space bar has a target and the
        // click lands on a cell that is already current.
        QVERIFY(g.FocusCell(2, 1));
        if (useMouse)
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, CellCenter(g, 2, 1));
        else
            QTest::keyClick(&g, Qt::Key_Space);
        QCOMPARE(g.Cells(2, 1), expected);
        // A screen reader hears what the box shows.
        QCOMPARE(g.currentIndex().data(Qt::AccessibleTextRole).toString(),
                 expected.isEmpty() ? QStringLiteral("not checked") : QStringLiteral("checked"));
        // The in-place editor never opens over a check-box column.
        QVERIFY(!g.IsEditorOpen());
        // Even with goEditing the cell is not flagged editable: the toggle has its own path and
        // does not pass through an item editor.
        QVERIFY(!(g.Model()->flags(g.currentIndex()) & Qt::ItemIsEditable));
        // A second space must bring back the empty text, not some other mark for unticked.
        if (editing) {
            QTest::keyClick(&g, Qt::Key_Space);
            QCOMPARE(g.Cells(2, 1), QString());
        }
    }

    void textCellsAreEditableOnlyWithEditing()
    {
        TControlGrid g;
        g.SetColCount(3);
        g.SetRowCount(3);
        // Model index (0, 0) is grid cell (1, 1). The same index is asked before and after
        // SetOptions, so the flag has to follow the options now in force.
        const QModelIndex cell = g.Model()->index(0, 0);
        QVERIFY(!(g.Model()->flags(cell) & Qt::ItemIsEditable));
        g.SetOptions(goEditing);
        QVERIFY(g.Model()->flags(cell) & Qt::ItemIsEditable);
        QVERIFY(g.Model()->setData(cell, QStringLiteral("typed")));
        QCOMPARE(g.Cells(1, 1), QStringLiteral("typed"));
    }

    void clickOnTheCurrentCellThenTypingKeepsEveryKey_data()
    {
        QTest::addColumn<bool>("editorWasOpen");
        QTest::newRow("editor closed") << false;
        QTest::newRow("editor open") << true;
    }
    // Typing one character at a time shows up an editor that is reopened, or whose text is
    // selected again, between keys: the next letter would then replace the ones before it.
    void clickOnTheCurrentCellThenTypingKeepsEveryKey()
    {
        QFETCH(bool, editorWasOpen);
        TControlGrid g;
        g.SetColCount(3);
        g.SetRowCount(3);
        g.SetOptions(goEditing | goAlwaysShowEditor | goTabs);
        g.resize(300, 200);
        // A hidden grid opens no editor when its current cell moves; a shown one opens it at once.
        if (!editorWasOpen)
            QVERIFY(g.FocusCell(2, 1));
        g.show();
        QVERIFY(QTest::qWaitForWindowActive(&g));
        g.setFocus();
        if (editorWasOpen)
            QVERIFY(g.FocusCell(2, 1));
        QCOMPARE(g.IsEditorOpen(), editorWasOpen);
        // QTest hands the event to the widget it is given and does not look for a child on top. An
        // open editor covers the cell, so it has to be clicked itself.
        QTest::mouseClick(editorWasOpen ? g.indexWidget(g.currentIndex()) : g.viewport(), Qt::LeftButton, {},
                          editorWasOpen ? QPoint(5, 5) : CellCenter(g, 2, 1));
        // The click itself shows the editor of the current cell.
        QVERIFY(g.IsEditorOpen());
        // Keys go where the application sends them: to whatever has the focus now.
        for (const QChar c : QStringLiteral("First Song")) {
            QWidget* target = QApplication::focusWidget();
            QVERIFY(target);
            QTest::keyClicks(target, QString(c));
        }
        // The cast gives null if the editor closed during typing, and the check below then ends
        // the test before the pointer is used.
        auto* editor = qobject_cast<QLineEdit*>(g.indexWidget(g.currentIndex()));
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("First Song"));
        // Until this call the text is compared in the editor; the cell is compared after the
        // commit.
        g.CommitEditor();
        QCOMPARE(g.Cells(2, 1), QStringLiteral("First Song"));
    }

    void refusedMoveKeepsCurrentCellAndSelection()
    {
        TRefusingGrid g;
        g.SetColCount(2);
        g.SetRowCount(6);
        g.SetOptions(goRowSelect);
        g.resize(300, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QVERIFY(g.FocusCell(1, 2));
        // Set after the first FocusCell, so that row 2 is reached freely. Row 3 is then tried by
        // code, by mouse and by the Down key.
        g.RefusedRow = 3;
        g.SetRow(3);
        QCOMPARE(g.Row(), 2);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, CellCenter(g, 1, 3));
        QCOMPARE(g.Row(), 2);
        // The selection is checked apart from the current row, since an item view can move one
        // without the other. Grid row 2 is model row 1.
        QCOMPARE(g.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(g.selectionModel()->selectedRows().first().row(), 1);
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(g.Row(), 2);
        // A refusal must not stick: row 4 is accepted afterwards, and the selection follows to
        // model row 3.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, CellCenter(g, 1, 4));
        QCOMPARE(g.Row(), 4);
        QCOMPARE(g.selectionModel()->selectedRows().first().row(), 3);
    }

    void columnWidthsSurviveRowChanges()
    {
        TControlGrid g;
        g.SetColCount(3);
        // Column 0 is the fixed column, so its width is that of the vertical header. Grid column 2
        // is section 1 of the horizontal header.
        g.SetColWidths(0, 33);
        g.SetColWidths(2, 77);
        g.SetRowCount(50);
        QCOMPARE(g.ColWidths(2), 77);
        QCOMPARE(g.horizontalHeader()->sectionSize(1), 77);
        QCOMPARE(g.verticalHeader()->width(), 33);
    }

    // Tab never traps the keyboard in a grid: a list of rows hands it straight on, a grid of
    // cells goes cell by cell and hands it on past the last cell, and Ctrl+Tab from any cell.
    void tabLeavesTheGrid_data()
    {
        QTest::addColumn<bool>("rows");
        QTest::addColumn<bool>("editor");
        QTest::addColumn<int>("startRow"); // the current cell: (startCol, startRow)
        QTest::addColumn<int>("startCol");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("cellRow"); // where the keyboard is after the key; -1: out
        QTest::addColumn<int>("cellCol");
        // The modifiers are kept as int to fit the table's column and are turned back into
        // KeyboardModifiers when the key is sent.
        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
        QTest::newRow("list of rows") << true << false << 1 << 1 << none << -1 << -1;
        QTest::newRow("cells: to the next cell") << false << false << 1 << 1 << none << 1 << 2;
        // The grid is 3 by 3 with one fixed row and column, so the cells run from 1 to 2. Tab from
        // row 1, column 2 goes to row 2, column 1, stepping over fixed column 0.
        QTest::newRow("cells: to the next row") << false << false << 1 << 2 << none << 2 << 1;
        QTest::newRow("cells: past the last cell") << false << false << 2 << 2 << none << -1 << -1;
        QTest::newRow("cells: back before the first") << false << false << 1 << 1 << shift << -1 << -1;
        QTest::newRow("cells: ctrl from the middle") << false << false << 1 << 1 << ctrl << -1 << -1;
        // In the typing rows the in-place editor has the focus, so it receives Tab before the grid
        // does, yet the outcome must match the rows without an editor.
        QTest::newRow("typing: to the next cell") << false << true << 1 << 1 << none << 1 << 2;
        QTest::newRow("typing: past the last cell") << false << true << 2 << 2 << none << -1 << -1;
        QTest::newRow("typing: ctrl from the middle") << false << true << 1 << 1 << ctrl << -1 << -1;
    }
    void tabLeavesTheGrid()
    {
        QFETCH(bool, rows);
        QFETCH(bool, editor);
        QFETCH(int, startRow);
        QFETCH(int, startCol);
        QFETCH(int, modifiers);
        QFETCH(int, cellRow);
        QFETCH(int, cellCol);
        QWidget window;
        // Qt's default tab order follows the order of creation, so the grid must be created
        // between the two line edits for them to be its neighbours.
        auto* before = new QLineEdit(&window);
        auto* g = new TControlGrid(&window);
        auto* after = new QLineEdit(&window);
        before->setGeometry(0, 0, 100, 20);
        g->setGeometry(0, 30, 300, 150);
        after->setGeometry(0, 190, 100, 20);
        g->SetColCount(3);
        g->SetRowCount(3);
        g->SetOptions(goTabs | (rows ? TGridOptions(goRowSelect) : goEditing | (editor ? TGridOptions(goAlwaysShowEditor) : TGridOptions(0))));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(g->FocusCell(startCol, startRow));
        g->FocusCurrentCell();
        QCOMPARE(g->IsEditorOpen(), editor);
        const bool back = modifiers & Qt::ShiftModifier;
        // Qt reports Shift+Tab as Key_Backtab, so the key has to change along with the modifier.
        QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                        Qt::KeyboardModifiers(modifiers));
        if (cellRow < 0) {
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(back ? before : after));
        } else {
            // The focus may be on the grid itself or on an editor inside it; both count as still
            // in the grid.
            QVERIFY(g->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == g);
            QCOMPARE(g->Row(), cellRow);
            QCOMPARE(g->Col(), cellCol);
        }
    }
};

// QTEST_MAIN supplies main with a QApplication. The .moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TControlGridTest)
#include "controlgrid_test.moc"
