// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvanderrecord.h"

// Stores the component and handle exactly as given, without checking either.
TKorvanderRecord::TKorvanderRecord(TKorvanderDB* db, quint32 handle)
    : FDB(db), FHandle(handle)
{
}

TKorvanderRecord::~TKorvanderRecord() = default;
