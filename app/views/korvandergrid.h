// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controlgrid.h"
#include "korvanderdbevent.h"
#include "korvanderrecord.h"
#include "ownerlist.h"

#include <QPoint>

#include <memory>

class TKorvanderDB;
class TNotifyLink;

// Moves the objects of a typed list into a list of records.
template <class T>
TOwnerList<TKorvanderRecord> ToRecordList(TOwnerList<T>&& list)
{
    TOwnerList<T> source = std::move(list);
    TOwnerList<TKorvanderRecord> result(source.Count());
    while (!source.IsEmpty())
        result.Add(source.Extract(0));
    return result;
}

// A grid bound to the database component: it owns the record objects its rows show
// (data row FixedRows + i shows Records[i]), hears the component's events and starts
// drags of the record under the mouse. No row drag starts while an album is edited.
class TKorvanderGrid : public TControlGrid {
    Q_OBJECT
public:
    explicit TKorvanderGrid(QWidget* parent = nullptr);
    ~TKorvanderGrid() override;

    TKorvanderDB* DataSource() const { return FDataSource; }
    void SetDataSource(TKorvanderDB* db);

    // nullptr when the grid has no list (before the first load, or after a failed one).
    TOwnerList<TKorvanderRecord>* Records() const { return FRecords.get(); }
    // Row height from [Grids] RowHeight; 0 means font height plus 6.
    qint16 RowHeight() const { return FRowHeight; }
    // The record of the last drag started here (the source control's tag).
    TKorvanderRecord* Tag() const { return FTag; }
    // The record a data row shows, or nullptr.
    TKorvanderRecord* RecordAt(int row) const;

    virtual void DatabaseCleared();
    virtual void DatabaseLoaded();
    virtual void AlbumDeleted();
    virtual void RecordsAdded();
    virtual void Reload();
    virtual void AlbumChanged();
    virtual void SortChanged();
    virtual void EditingChanged();
    virtual void SongMarkChanged();
    // Replaces Records with a fresh list from the database component.
    virtual void LoadItems() = 0;

    // The width a time column's text needs: " 88:88", or more for the given longest time text
    // (100 minutes and more), measured with its digits as the widest digit.
    static int TimeTextWidth(const QFontMetrics& metrics, const QString& longest);

protected:
    void SetRecords(std::unique_ptr<TOwnerList<TKorvanderRecord>> records);
    void ClearRecords() { FRecords.reset(); }
    void ApplyRowHeight();
    void HandleEvent(TKorvanderDBEventInfo* info);

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TKorvanderDB* FDataSource = nullptr;
    TNotifyLink* FLink;
    std::unique_ptr<TOwnerList<TKorvanderRecord>> FRecords;
    qint16 FRowHeight = 0;
    TKorvanderRecord* FTag = nullptr;
    TKorvanderRecord* FPendingDrag = nullptr;
    QPoint FPressPos;
};
