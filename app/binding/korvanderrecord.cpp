/*
 * Keeps the component pointer and handle as given, without checking or fetching anything.
 */
#include "korvanderrecord.h"

TKorvanderRecord::TKorvanderRecord(TKorvanderDB* db, quint32 handle)
    : FDB(db), FHandle(handle)
{
}

TKorvanderRecord::~TKorvanderRecord() = default;
