// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QTableView>

class TControlGrid;

// Options of a string grid; only those that change what the grid does are acted upon.
enum TGridOption : quint32 {
    goFixedVertLine = 1u << 0,
    goFixedHorzLine = 1u << 1,
    goVertLine = 1u << 2,
    goHorzLine = 1u << 3,
    goRangeSelect = 1u << 4,
    goColSizing = 1u << 5,
    goEditing = 1u << 6,
    goTabs = 1u << 7,
    goRowSelect = 1u << 8,
    goAlwaysShowEditor = 1u << 9,
    goThumbTracking = 1u << 10,
};
using TGridOptions = quint32;

// The cells of a TControlGrid. Fixed rows become the horizontal header and fixed columns
// the vertical header, so the model's rows and columns are the grid's data cells only.
class TControlGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TControlGridModel(TControlGrid* grid);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    friend class TControlGrid;
    TControlGrid* FGrid;
};

// A string grid (cells addressed by column and row, fixed rows and columns counted in)
// on a table model, so that lists of many thousand rows stay fast. Columns have kinds:
// kind 1 shows a check box in its data cells ("Y" checked, empty unchecked) and toggles
// it with a click or the space bar while goEditing is on; the cell editor never opens there.
class TControlGrid : public QTableView {
    Q_OBJECT
public:
    explicit TControlGrid(QWidget* parent = nullptr);
    ~TControlGrid() override;

    int ColCount() const { return FColCount; }
    void SetColCount(int count);
    int RowCount() const { return FCells.size(); }
    void SetRowCount(int count);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int count);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int count);

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    // Many cell changes as one model reset (a list of 15,000 rows is filled at once).
    void BeginUpdate();
    void EndUpdate();

    qint16 ColumnKind(int col) const;
    void SetColumnKind(int col, qint16 kind);

    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions options);

    // The current cell, in grid coordinates (fixed rows and columns counted in).
    int Row() const { return FRow; }
    int Col() const { return FCol; }
    // Moving the current cell asks SelectRow first; a refused move changes nothing.
    void SetRow(int row);
    void SetCol(int col);
    bool FocusCell(int col, int row);
    // Gives the keyboard to the current cell: its editor when the grid edits with the editor
    // always shown (opened over that cell, its text selected so typing replaces it), else
    // the grid itself. Focusing only the grid would leave an open editor without the keys,
    // which the grid then swallows.
    void FocusCurrentCell();

    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int height);
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int width);
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int width);
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool on);

    // Writes what an open cell editor holds into its cell.
    void CommitEditor();
    // Whether a cell editor is open.
    bool IsEditorOpen() const { return state() == QAbstractItemView::EditingState || indexWidget(currentIndex()); }
    // Flips a check-box cell between "Y" and empty.
    void ToggleCell(int col, int row);

    // Whether the check-box cell (col, row) draws its box; every one does unless a grid says otherwise.
    virtual bool ShowsCheckBox(int col, int row) const;
    // A cell's own tool tip and status line text; none unless a grid gives one.
    virtual QString CellHint(int col, int row) const;

    // Data cell of a view position, in grid coordinates; false outside every data cell.
    bool CellAt(const QPoint& viewportPos, int* col, int* row) const;
    TControlGridModel* Model() const { return FModel; }

protected:
    // Asked before the current cell moves to (col, row).
    virtual void SelectRow(int col, int row, bool& canSelect);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class TControlGridModel;
    friend class TGridSelectionModel;
    friend class TCheckBoxDelegate;
    bool AskMove(int col, int row);
    void ApplyCurrent();
    void ApplyOptions();
    QModelIndex IndexOf(int col, int row) const;
    void RestoreColumnWidths();
    // Whether the current cell is the last one (next) or the first one.
    bool AtEdge(bool next) const;
    // Gives the keyboard to the window's next (or previous) control after the grid.
    void LeaveGrid(bool next);

    TControlGridModel* FModel;
    QList<QStringList> FCells;
    int FColCount = 5;
    int FFixedRows = 1;
    int FFixedCols = 1;
    QList<qint16> FKinds;
    TGridOptions FOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    int FRow = 1;
    int FCol = 1;
    int FDefaultColWidth = 64;
    QList<int> FColWidths;
    int FGridLineWidth = 1;
    bool FDefaultDrawing = true;
    int FUpdating = 0;
    bool FApplying = false;
};
