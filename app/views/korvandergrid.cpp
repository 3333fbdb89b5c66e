// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvandergrid.h"

#include "korvanderdb.h"
#include "korvandini.h"
#include "notifylink.h"
#include "viewsettings.h"
#include "viewdrag.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontInfo>
#include <QMouseEvent>

#include <algorithm>

// Keeps the list of records that the rows show and turns events of the database component into
// virtual methods for derived grids to override. Events reach HandleEvent through the link; those
// that replace or change the set of records end in Reload, which does nothing here. A left press
// remembers the record under the mouse, and a move past the drag threshold starts the drag. The
// remembered records are plain pointers into the owned list, so SetRecords drops them before it
// replaces the list.
TKorvanderGrid::TKorvanderGrid(QWidget* parent) : TControlGrid(parent), FLink(new TNotifyLink(this))
{
    SetFixedCols(0);
    SetGridLineWidth(0);
    SetOptions(goTabs | goRowSelect | goThumbTracking);
    FLink->OnNotify = [this](TKorvanderDB*, TKorvanderDBEventInfo* info) { HandleEvent(info); };
    // Values that do not fit 16 bits, and negative ones, mean automatic.
    const int height = TKorvandIni().ReadInt16(ViewSettings::GridsSection(), ViewSettings::RowHeightKey(), 0);
    FRowHeight = static_cast<qint16>(height > 0 ? height : 0);
    ApplyRowHeight();
}

TKorvanderGrid::~TKorvanderGrid() = default;

int TKorvanderGrid::TimeTextWidth(const QFontMetrics& metrics, const QString& longest)
{
    // "100:05" is measured as "888:88", so the column keeps its width whichever digits appear. An
    // empty text falls back to the width of " 88:88".
    QString pattern = longest;
    for (QChar& c : pattern)
        if (c.isDigit())
            c = u'8';
    return std::max(metrics.horizontalAdvance(QStringLiteral(" 88:88")), metrics.horizontalAdvance(pattern));
}

void TKorvanderGrid::SetDataSource(TKorvanderDB* db)
{
    FDataSource = db;
    FLink->SetDataSource(db);
}

TKorvanderRecord* TKorvanderGrid::RecordAt(int row) const
{
    // With one fixed row and three records, row 0 gives -1 and row 4 gives 3, both outside the
    // list; rows 1 to 3 give records 0 to 2.
    const int index = row - FixedRows();
    if (!FRecords || index < 0 || index >= FRecords->Count())
        return nullptr;
    return FRecords->Items(index);
}

void TKorvanderGrid::SetRecords(std::unique_ptr<TOwnerList<TKorvanderRecord>> records)
{
    // A drag in flight keeps its record only as long as the list holds it.
    FTag = nullptr;
    FPendingDrag = nullptr;
    // The assignment destroys the old list, so it has to come after both pointers are cleared.
    FRecords = std::move(records);
}

void TKorvanderGrid::HandleEvent(TKorvanderDBEventInfo* info)
{
    switch (info->Event) {
    case deCleared: DatabaseCleared(); break;
    case deLoaded: DatabaseLoaded(); break;
    case deAlbumDeleted: AlbumDeleted(); break;
    case deRecordsAdded: RecordsAdded(); break;
    case deAlbumChanged: AlbumChanged(); break;
    case deSortChanged: SortChanged(); break;
    case deEditingChanged: EditingChanged(); break;
    case deSongMarkChanged: SongMarkChanged(); break;
    case deSaved:
    case deFieldsChanged:
    case deAlbumChanging: break;
    }
}

// A derived grid that overrides only Reload is served by all four of these events.
void TKorvanderGrid::DatabaseCleared() { Reload(); }
void TKorvanderGrid::DatabaseLoaded() { Reload(); }
void TKorvanderGrid::AlbumDeleted() { Reload(); }
void TKorvanderGrid::RecordsAdded() { Reload(); }
void TKorvanderGrid::Reload() {}
void TKorvanderGrid::AlbumChanged() {}
void TKorvanderGrid::SortChanged() {}
void TKorvanderGrid::EditingChanged() {}
void TKorvanderGrid::SongMarkChanged() {}

void TKorvanderGrid::ApplyRowHeight()
{
    // A font of 12 pixels gives rows of 18. A height from the settings is used as it is and does
    // not follow the font.
    if (FRowHeight != 0)
        SetDefaultRowHeight(FRowHeight);
    else
        SetDefaultRowHeight(QFontInfo(font()).pixelSize() + 6);
}

void TKorvanderGrid::resizeEvent(QResizeEvent* event)
{
    TControlGrid::resizeEvent(event);
    ApplyRowHeight();
}

void TKorvanderGrid::changeEvent(QEvent* event)
{
    TControlGrid::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        ApplyRowHeight();
}

void TKorvanderGrid::mousePressEvent(QMouseEvent* event)
{
    // Forgets a record left from an earlier press, also when this press is of another button or
    // misses the rows.
    FPendingDrag = nullptr;
    TControlGrid::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !FRecords || (FDataSource && FDataSource->Editing()))
        return;
    int row = -1;
    if (!CellAt(event->position().toPoint(), nullptr, &row))
        return;
    if (TKorvanderRecord* record = RecordAt(row)) {
        FTag = record;
        // The drag begins only once the mouse has moved past the drag threshold.
        FPendingDrag = record;
        FPressPos = event->position().toPoint();
    }
}

void TKorvanderGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (FPendingDrag && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - FPressPos).manhattanLength() >= QApplication::startDragDistance()) {
        TKorvanderRecord* record = FPendingDrag;
        // Cleared before the drag starts, so one press starts at most one drag. The base class
        // does not see this move.
        FPendingDrag = nullptr;
        StartViewDrag(this, record);
        return;
    }
    TControlGrid::mouseMoveEvent(event);
}

void TKorvanderGrid::mouseReleaseEvent(QMouseEvent* event)
{
    FPendingDrag = nullptr;
    TControlGrid::mouseReleaseEvent(event);
}
