// SPDX-License-Identifier: GPL-3.0-or-later
#include "controlgrid.h"

#include "focusedselection.h"
#include "listpopup.h"
#include "menukeys.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

// Keeps the selection equal to the current cell and lets the grid refuse a move before
// it happens, as a string grid asks its OnSelectCell.
class TGridSelectionModel : public QItemSelectionModel {
public:
    TGridSelectionModel(TControlGrid* grid, QAbstractItemModel* model) : QItemSelectionModel(model), FGrid(grid) {}

    // Every change of the current cell made through the selection model passes here. The caller's
    // command is ignored, because the selection follows from the options alone, and an invalid
    // index is dropped, so the view cannot clear the current cell this way.
    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        Q_UNUSED(command);
        if (!index.isValid())
            return;
        // Model indexes leave out the fixed column and row: with one fixed row, model row 0 is
        // grid row 1.
        const int col = index.column() + FGrid->FFixedCols;
        const int row = index.row() + FGrid->FFixedRows;
        // FApplying marks a position the grid sets itself, which has either been asked about
        // already or merely restores the cell after a reset. Staying on the same cell needs no
        // question, unless no cell is current yet.
        if (!FGrid->FApplying && (col != FGrid->FCol || row != FGrid->FRow || !currentIndex().isValid())) {
            if (!FGrid->AskMove(col, row))
                return;
        }
        // Stored before the base call, whose signals may lead listeners to read the grid's current
        // cell.
        FGrid->FCol = col;
        FGrid->FRow = row;
        SelectionFlags flags = ClearAndSelect;
        if (FGrid->FOptions & goRowSelect)
            flags |= Rows;
        // The base setCurrentIndex calls the virtual select() below, which drops anything not
        // marked as internal.
        FInternal = true;
        QItemSelectionModel::setCurrentIndex(index, flags);
        FInternal = false;
    }
    // Selections the view tries by itself, such as dragging or selecting all, are dropped, so that
    // no cell but the current one (or its row) can be selected.
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        if (FInternal || FGrid->FApplying)
            QItemSelectionModel::select(index, command);
    }
    // The base version for a single index calls this overload, so both need the same test.
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override
    {
        if (FInternal || FGrid->FApplying)
            QItemSelectionModel::select(selection, command);
    }

private:
    TControlGrid* FGrid;
    bool FInternal = false;
};

// Draws check-box columns: a checked or unchecked box centred in the cell.
class TCheckBoxDelegate : public TFocusedSelectionDelegate {
public:
    explicit TCheckBoxDelegate(TControlGrid* grid) : TFocusedSelectionDelegate(grid), FGrid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = TFocusedSelectionDelegate::createEditor(parent, option, index);
        GiveMenuKeysFirst(editor);
        // Framed, the cell being typed in shows that it has the keyboard even while empty.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setFrame(true);
        return editor;
    }

    // Tab in a cell goes to the next cell; past the last one (before the first), or with
    // Ctrl, it goes on to the next control of the window, so the grid is no trap.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Runs for the open cell editor, which gets the keys before the grid does. A Tab with
        // another cell to go to falls through to the base class.
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                // Going back arrives as Key_Backtab or as Tab with Shift, depending on the
                // platform; both give false.
                const bool next = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
                if ((key->modifiers() & Qt::ControlModifier) || FGrid->AtEdge(next)) {
                    // The order matters: closing with NoHint does not save the text, so it is
                    // committed first, and the focus moves on only when the editor is done with.
                    Q_EMIT commitData(editor);
                    Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
                    FGrid->LeaveGrid(next);
                    return true;
                }
            }
        }
        return TFocusedSelectionDelegate::eventFilter(object, event);
    }

    // Text columns (kind 0), and every column while default drawing is off, are left to the base
    // class. For the rest the style paints background and selection without text, and the box goes
    // on top.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int col = index.column() + FGrid->FFixedCols;
        if (FGrid->ColumnKind(col) == 0 || !FGrid->DefaultDrawing()) {
            TFocusedSelectionDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const int row = index.row() + FGrid->FFixedRows;
        // The cell keeps its background and selection but gets no box.
        if (!FGrid->ShowsCheckBox(col, row))
            return;
        const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, opt.widget);
        const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &opt, opt.widget);
        QStyleOptionButton box;
        // right() is the last pixel inside, hence the + 1. A cell from 100 to 149 with a box 16
        // wide gives (100 + 149 + 1 - 16) / 2 = 117, leaving 17 pixels on either side.
        box.rect = QRect((option.rect.left() + option.rect.right() + 1 - w) / 2,
                         (option.rect.top() + option.rect.bottom() + 1 - h) / 2, w, h);
        // Any text counts as checked, not just the "Y" that ToggleCell writes.
        const bool checked = !FGrid->Cells(col, row).isEmpty();
        box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, opt.widget);
    }

private:
    TControlGrid* FGrid;
};

TControlGridModel::TControlGridModel(TControlGrid* grid) : QAbstractTableModel(grid), FGrid(grid) {}

// Counts only the rows below the fixed one: 5 grid rows with 1 fixed give 4. A cell has no
// children, so a valid parent gives 0.
int TControlGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return std::max(0, FGrid->RowCount() - FGrid->FFixedRows);
}

int TControlGridModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return std::max(0, FGrid->FColCount - FGrid->FFixedCols);
}

QVariant TControlGridModel::data(const QModelIndex& index, int role) const
{
    // The index is compared with the present counts, so one kept from before the grid shrank
    // yields nothing.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int col = index.column() + FGrid->FFixedCols;
    const int row = index.row() + FGrid->FFixedRows;
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        // A check-box column shows no text, but EditRole still returns what the cell holds.
        if (FGrid->ColumnKind(col) != 0 && role == Qt::DisplayRole)
            return {};
        return FGrid->Cells(col, row);
    }
    // A check box is a picture; a screen reader says what it shows.
    if (role == Qt::AccessibleTextRole && FGrid->ColumnKind(col) != 0 && FGrid->ShowsCheckBox(col, row))
        return FGrid->Cells(col, row).isEmpty() ? tr("not checked") : tr("checked");
    if (role == Qt::ToolTipRole || role == Qt::StatusTipRole) {
        const QString hint = FGrid->CellHint(col, row);
        if (!hint.isEmpty())
            return hint;
    }
    return {};
}

// SetCells sends the change signal itself, and only when the text differs. This is where an
// editor's text enters the grid.
bool TControlGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    FGrid->SetCells(index.column() + FGrid->FFixedCols, index.row() + FGrid->FFixedRows, value.toString());
    return true;
}

Qt::ItemFlags TControlGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Check-box columns get no editor; ToggleCell changes them instead.
    if ((FGrid->FOptions & goEditing) && FGrid->ColumnKind(index.column() + FGrid->FFixedCols) == 0)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TControlGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Header captions are ordinary cells: grid row 0 supplies the column headers and grid column 0
    // the row headers, and with no fixed row or column there is no caption.
    if (orientation == Qt::Horizontal) {
        if (FGrid->FFixedRows == 0)
            return {};
        return FGrid->Cells(section + FGrid->FFixedCols, 0);
    }
    if (FGrid->FFixedCols == 0)
        return {};
    return FGrid->Cells(0, section + FGrid->FFixedRows);
}

TControlGrid::TControlGrid(QWidget* parent) : QTableView(parent), FModel(new TControlGridModel(this))
{
    // Every row must hold exactly FColCount strings, since Cells indexes a row after checking only
    // against FColCount. Each method that changes the size keeps this up.
    FCells.resize(5);
    for (QStringList& r : FCells)
        r.resize(FColCount);
    setModel(FModel);
    // setModel has created a default selection model, and setSelectionModel does not delete the
    // one it replaces, so that is done here.
    QItemSelectionModel* old = selectionModel();
    setSelectionModel(new TGridSelectionModel(this, FModel));
    delete old;
    setItemDelegate(new TCheckBoxDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    SetDefaultRowHeight(24);
    // Remembers a width the user dragged. Resizes made by RestoreColumnWidths are skipped, or
    // default widths would be stored as the columns' own. -1 marks a column without its own width.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int newSize) {
        if (FApplying)
            return;
        const int col = section + FFixedCols;
        if (FColWidths.size() <= col)
            FColWidths.resize(col + 1, -1);
        FColWidths[col] = newSize;
    });
    ApplyOptions();
    ApplyCurrent();
}

TControlGrid::~TControlGrid() = default;

// Keeps at least one column, and at least one that is not fixed: going down to 1 column drops a
// fixed one. Texts in removed columns are lost.
void TControlGrid::SetColCount(int count)
{
    count = std::max(1, count);
    if (count == FColCount)
        return;
    // Inside BeginUpdate the model reset is already open, and EndUpdate does the closing steps.
    if (!FUpdating)
        FModel->beginResetModel();
    FColCount = count;
    for (QStringList& r : FCells)
        r.resize(count);
    FFixedCols = std::min(FFixedCols, count - 1);
    if (!FUpdating) {
        FModel->endResetModel();
        // A reset makes the header rebuild its sections, so the widths are set again, and then the
        // current cell, which the reset has cleared.
        RestoreColumnWidths();
        ApplyCurrent();
    }
}

// At least one row stays below the fixed one, so with a fixed row a count of 0 becomes 2 - 1 + 1 =
// 2 rows.
void TControlGrid::SetRowCount(int count)
{
    count = std::max(count, FFixedRows + 1);
    if (count == RowCount())
        return;
    if (!FUpdating)
        FModel->beginResetModel();
    const int old = RowCount();
    FCells.resize(count);
    // New rows start without cells and must be brought to the column count before anything reads
    // them.
    for (int r = old; r < count; ++r)
        FCells[r].resize(FColCount);
    if (!FUpdating) {
        FModel->endResetModel();
        RestoreColumnWidths();
        ApplyCurrent();
    }
}

// Only 0 or 1 is possible, as the single horizontal header stands in for the fixed row. A row is
// added if none would be left below it.
void TControlGrid::SetFixedRows(int count)
{
    count = std::clamp(count, 0, 1);
    if (count == FFixedRows)
        return;
    if (!FUpdating)
        FModel->beginResetModel();
    FFixedRows = count;
    if (RowCount() < FFixedRows + 1) {
        FCells.resize(FFixedRows + 1);
        for (QStringList& r : FCells)
            r.resize(FColCount);
    }
    horizontalHeader()->setVisible(FFixedRows > 0);
    if (!FUpdating) {
        FModel->endResetModel();
        RestoreColumnWidths();
        ApplyCurrent();
    }
}

void TControlGrid::SetFixedCols(int count)
{
    // A grid with one column cannot have it fixed; the upper limit is then 0.
    count = std::clamp(count, 0, std::min(1, FColCount - 1));
    if (count == FFixedCols)
        return;
    if (!FUpdating)
        FModel->beginResetModel();
    FFixedCols = count;
    verticalHeader()->setVisible(FFixedCols > 0);
    if (!FUpdating) {
        FModel->endResetModel();
        RestoreColumnWidths();
        ApplyCurrent();
    }
}

// A position outside the grid reads as empty, so callers need no range check; SetCells ignores
// such a position likewise.
QString TControlGrid::Cells(int col, int row) const
{
    if (row < 0 || row >= FCells.size() || col < 0 || col >= FColCount)
        return {};
    return FCells.at(row).at(col);
}

void TControlGrid::SetCells(int col, int row, const QString& text)
{
    if (row < 0 || row >= FCells.size() || col < 0 || col >= FColCount)
        return;
    QString& cell = FCells[row][col];
    if (cell == text)
        return;
    cell = text;
    // The reset that EndUpdate closes makes the view read everything anew, so single signals are
    // not needed.
    if (FUpdating)
        return;
    // A fixed cell is shown by a header, so the header must be told and not the view. The corner
    // cell, fixed both ways, is shown by neither and sends nothing.
    if (row < FFixedRows) {
        if (col >= FFixedCols)
            Q_EMIT FModel->headerDataChanged(Qt::Horizontal, col - FFixedCols, col - FFixedCols);
    } else if (col < FFixedCols) {
        Q_EMIT FModel->headerDataChanged(Qt::Vertical, row - FFixedRows, row - FFixedRows);
    } else {
        const QModelIndex i = IndexOf(col, row);
        Q_EMIT FModel->dataChanged(i, i);
    }
}

// Calls may nest: only the outermost one opens the reset, and only its matching EndUpdate closes
// it. An EndUpdate without a BeginUpdate is ignored.
void TControlGrid::BeginUpdate()
{
    if (FUpdating++ == 0)
        FModel->beginResetModel();
}

void TControlGrid::EndUpdate()
{
    if (FUpdating == 0 || --FUpdating > 0)
        return;
    FModel->endResetModel();
    RestoreColumnWidths();
    ApplyCurrent();
}

// Indexed by grid column, the fixed one included; a column never given a kind is plain text, 0.
qint16 TControlGrid::ColumnKind(int col) const
{
    return col >= 0 && col < FKinds.size() ? FKinds.at(col) : 0;
}

void TControlGrid::SetColumnKind(int col, qint16 kind)
{
    if (col < 0)
        return;
    while (FKinds.size() <= col)
        FKinds.append(0);
    FKinds[col] = kind;
    viewport()->update();
}

void TControlGrid::SetOptions(TGridOptions options)
{
    if (options == FOptions)
        return;
    // Must come before ApplyOptions, which closes the open editor without saving its text.
    CommitEditor();
    FOptions = options;
    ApplyOptions();
}

void TControlGrid::ApplyOptions()
{
    closePersistentEditor(currentIndex());
    if (QWidget* editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    setSelectionBehavior((FOptions & goRowSelect) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setTabKeyNavigation(FOptions & goTabs);
    horizontalHeader()->setSectionResizeMode((FOptions & goColSizing) ? QHeaderView::Interactive : QHeaderView::Fixed);
    if (FOptions & goEditing) {
        QAbstractItemView::EditTriggers triggers =
            QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;
        // Not SelectedClicked: its delayed opening refuses every key typed before it fires;
        // mouseReleaseEvent opens the editor at once instead.
        if (FOptions & goAlwaysShowEditor)
            triggers |= QAbstractItemView::CurrentChanged;
        setEditTriggers(triggers);
    } else {
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // The table view has one switch for both directions, so either line option turns all grid
    // lines on.
    setShowGrid(FGridLineWidth > 0 && (FOptions & (goVertLine | goHorzLine)));
    // Editable flags depend on the options: let the views ask again.
    if (FModel->rowCount() > 0 && FModel->columnCount() > 0)
        Q_EMIT FModel->dataChanged(FModel->index(0, 0),
                                   FModel->index(FModel->rowCount() - 1, FModel->columnCount() - 1));
    ApplyCurrent();
}

// A cell in the fixed row or column gives a negative model position and so an invalid index, which
// callers test for.
QModelIndex TControlGrid::IndexOf(int col, int row) const
{
    return FModel->index(row - FFixedRows, col - FFixedCols);
}

void TControlGrid::ApplyCurrent()
{
    if (FUpdating)
        return;
    // Pulls the position back into the grid: with FRow 9 and only 4 rows left it becomes 3. The
    // inner max keeps the upper bound from falling below the lower, which std::clamp requires.
    FRow = std::clamp(FRow, FFixedRows, std::max(FFixedRows, RowCount() - 1));
    FCol = std::clamp(FCol, FFixedCols, std::max(FFixedCols, FColCount - 1));
    const QModelIndex i = IndexOf(FCol, FRow);
    if (!i.isValid())
        return;
    // Keeps the selection model from asking SelectRow, so a restored position cannot be refused.
    FApplying = true;
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    FApplying = false;
}

// The one place a move is put to SelectRow, which answers through its reference argument; the
// selection model and FocusCell both ask here.
bool TControlGrid::AskMove(int col, int row)
{
    bool can = true;
    SelectRow(col, row, can);
    return can;
}

void TControlGrid::SelectRow(int, int, bool& canSelect)
{
    canSelect = true;
}

// Moves the current cell from code. The question comes before anything is stored, so a refused or
// out-of-range move leaves the old position, and ApplyCurrent then sets the new one without asking
// twice.
bool TControlGrid::FocusCell(int col, int row)
{
    if (row < FFixedRows || row >= RowCount() || col < FFixedCols || col >= FColCount)
        return false;
    if (!AskMove(col, row))
        return false;
    FCol = col;
    FRow = row;
    ApplyCurrent();
    scrollTo(IndexOf(col, row));
    return true;
}

void TControlGrid::FocusCurrentCell()
{
    const QModelIndex current = IndexOf(FCol, FRow);
    setFocus(Qt::OtherFocusReason);
    // An editor is opened only when both options are on and the column holds text; otherwise focus
    // on the grid is enough.
    if ((FOptions & (goEditing | goAlwaysShowEditor)) != (goEditing | goAlwaysShowEditor) || ColumnKind(FCol) != 0
        || !current.isValid())
        return;
    if (state() != QAbstractItemView::EditingState || !indexWidget(current))
        edit(current, QAbstractItemView::AllEditTriggers, nullptr);
    if (QWidget* editor = indexWidget(current)) {
        // Focus set while the window is inactive (a message box just closed) is where the
        // keyboard goes once the window is active again.
        editor->setFocus(Qt::OtherFocusReason);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->selectAll();
    }
}

// A refused or impossible row is silently ignored; call FocusCell to learn the outcome.
void TControlGrid::SetRow(int row)
{
    FocusCell(FCol, row);
}

void TControlGrid::SetCol(int col)
{
    FocusCell(col, FRow);
}

int TControlGrid::DefaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void TControlGrid::SetDefaultRowHeight(int height)
{
    height = std::max(1, height);
    verticalHeader()->setDefaultSectionSize(height);
    // The header stands for the fixed row, so it takes the same height as the others.
    horizontalHeader()->setFixedHeight(height);
}

void TControlGrid::SetDefaultColWidth(int width)
{
    FDefaultColWidth = std::max(0, width);
    // A new default discards every width set or dragged before.
    FColWidths.clear();
    horizontalHeader()->setDefaultSectionSize(FDefaultColWidth);
    RestoreColumnWidths();
}

// A column's own width wins, 0 included; only -1 or a missing entry falls back to the default.
int TControlGrid::ColWidths(int col) const
{
    if (col < 0 || col >= FColCount)
        return 0;
    if (col < FColWidths.size() && FColWidths.at(col) >= 0)
        return FColWidths.at(col);
    return FDefaultColWidth;
}

void TControlGrid::SetColWidths(int col, int width)
{
    if (col < 0)
        return;
    if (FColWidths.size() <= col)
        FColWidths.resize(col + 1, -1);
    FColWidths[col] = std::max(0, width);
    RestoreColumnWidths();
}

// Brings the headers in line with ColWidths. FApplying stops the sectionResized handler from
// recording these widths as the user's. The fixed column is drawn by the vertical header, so its
// width goes there.
void TControlGrid::RestoreColumnWidths()
{
    FApplying = true;
    if (FFixedCols > 0)
        verticalHeader()->setFixedWidth(ColWidths(0));
    for (int c = FFixedCols; c < FColCount; ++c)
        horizontalHeader()->resizeSection(c - FFixedCols, ColWidths(c));
    FApplying = false;
}

void TControlGrid::SetGridLineWidth(int width)
{
    FGridLineWidth = std::max(0, width);
    setShowGrid(FGridLineWidth > 0 && (FOptions & (goVertLine | goHorzLine)));
}

void TControlGrid::SetDefaultDrawing(bool on)
{
    FDefaultDrawing = on;
    viewport()->update();
}

// Writes the editor's text into its cell through setData and leaves the editor open.
void TControlGrid::CommitEditor()
{
    if (QWidget* editor = indexWidget(currentIndex()))
        commitData(editor);
}

void TControlGrid::ToggleCell(int col, int row)
{
    const bool wasEditing = state() == QAbstractItemView::EditingState;
    if (wasEditing) {
        // Closed without saving, so that its text cannot later overwrite the toggled value.
        if (QWidget* editor = indexWidget(currentIndex()))
            closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    SetCells(col, row, Cells(col, row).isEmpty() ? QStringLiteral("Y") : QString());
    viewport()->update();
}

bool TControlGrid::ShowsCheckBox(int, int) const
{
    return true;
}

QString TControlGrid::CellHint(int, int) const
{
    return QString();
}

// Turns a viewport position into grid coordinates. Either output may be null, and neither is
// written when no cell lies there.
bool TControlGrid::CellAt(const QPoint& viewportPos, int* col, int* row) const
{
    const QModelIndex i = indexAt(viewportPos);
    if (!i.isValid())
        return false;
    if (col)
        *col = i.column() + FFixedCols;
    if (row)
        *row = i.row() + FFixedRows;
    return true;
}

void TControlGrid::mousePressEvent(QMouseEvent* event)
{
    // Only the left button moves the current cell; a right-click is for a pop-up menu.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !(FOptions & goEditing) || ColumnKind(FCol) != 1)
        return;
    int col = -1;
    int row = -1;
    // The base class may have been refused the move, so the box toggles only when the clicked cell
    // really is the current one.
    if (CellAt(event->position().toPoint(), &col, &row) && col == FCol && row == FRow)
        ToggleCell(FCol, FRow);
}

void TControlGrid::mouseMoveEvent(QMouseEvent* event)
{
    // Moving with only another button held would drag the current cell along.
    if (event->buttons() != Qt::NoButton && !(event->buttons() & Qt::LeftButton))
        return;
    QTableView::mouseMoveEvent(event);
}

void TControlGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Read before the base call, which may itself change the state.
    const bool wasEditing = state() == QAbstractItemView::EditingState;
    QTableView::mouseReleaseEvent(event);
    if (wasEditing || (FOptions & (goEditing | goAlwaysShowEditor))
                                                              != (goEditing | goAlwaysShowEditor))
        return;
    // The editor the click on the current cell asks for opens at once, so that keys typed
    // right after the click land in it.
    const QModelIndex i = indexAt(event->position().toPoint());
    if (i.isValid() && i == currentIndex() && state() != QAbstractItemView::EditingState)
        edit(i, QAbstractItemView::AllEditTriggers, nullptr);
}

// The last cell is the bottom right one, the first the top left one below and beside the fixed
// cells. In the middle of the last row there is still a next cell.
bool TControlGrid::AtEdge(bool next) const
{
    return next ? FRow >= RowCount() - 1 && FCol >= FColCount - 1 : FRow <= FFixedRows && FCol <= FFixedCols;
}

void TControlGrid::LeaveGrid(bool next)
{
    // Takes the focus from a cell editor first, so that the step to the next control starts at the
    // grid. The QWidget version is called by name because the grid's own would move between cells.
    setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    QWidget::focusNextPrevChild(next);
}

bool TControlGrid::focusNextPrevChild(bool next)
{
    // Tab moves between cells only where there are cells to move to: not in a list of rows,
    // and not past the last cell or before the first.
    if ((FOptions & goTabs) && !(FOptions & goRowSelect) && !AtEdge(next))
        return QTableView::focusNextPrevChild(next);
    return QWidget::focusNextPrevChild(next);
}

void TControlGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // The selection's colour says whether the grid has the keyboard.
    viewport()->update();
}

void TControlGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void TControlGrid::keyPressEvent(QKeyEvent* event)
{
    // Pop-up keys come first, so neither toggling nor the table view's own key handling sees a key
    // used there.
    if (HandlePopupKey(this, event))
        return;
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && (event->modifiers() & Qt::ControlModifier)) {
        // Ctrl+Tab leaves a grid of cells; in a list of rows it is for the notebook's pages.
        if (!(FOptions & goRowSelect))
            LeaveGrid(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        else
            event->ignore();
        return;
    }
    // Space works like a click on the box; without this it would go to the table view.
    if ((FOptions & goEditing) && ColumnKind(FCol) == 1 && event->key() == Qt::Key_Space) {
        ToggleCell(FCol, FRow);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
