// SPDX-License-Identifier: GPL-3.0-or-later
#include "artistselector.h"

#include "korvanderdb.h"

// Sets up a single wide column without a fixed row and fills it with all artists; without a data
// source LoadItems leaves the records alone.
TArtistSelector::TArtistSelector(QWidget* parent) : TKorvanderSelector(parent)
{
    SetColCount(1);
    SetFixedRows(0);
    SetDefaultColWidth(1024);
    setAccessibleName(tr("Artists"));
}

void TArtistSelector::LoadItems()
{
    if (!DataSource())
        return;
    SetRecords(std::make_unique<TOwnerList<TKorvanderRecord>>(ToRecordList(DataSource()->GetAllArtists())));
}
