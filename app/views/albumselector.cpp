// SPDX-License-Identifier: GPL-3.0-or-later
#include "albumselector.h"

#include "korvanderdb.h"

// Sets up a single wide column without a fixed row and fills it with all albums; without a data
// source LoadItems changes nothing.
TAlbumSelector::TAlbumSelector(QWidget* parent) : TKorvanderSelector(parent)
{
    SetColCount(1);
    SetFixedRows(0);
    SetDefaultColWidth(1024);
    setAccessibleName(tr("Albums"));
}

void TAlbumSelector::LoadItems()
{
    if (!DataSource())
        return;
    SetRecords(std::make_unique<TOwnerList<TKorvanderRecord>>(ToRecordList(DataSource()->GetAllAlbums())));
}
