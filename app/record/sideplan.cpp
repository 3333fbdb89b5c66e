// SPDX-License-Identifier: GPL-3.0-or-later
#include "sideplan.h"

#include <algorithm>

qint64 TSidePlan::PausesSeconds() const
{
    // Three songs with pauses of 4 seconds give 8. An empty side is kept from counting -1 pauses,
    // and a negative pause counts as 0.
    return Songs.size() > 1 ? qint64(std::max(PauseSeconds, 0)) * (Songs.size() - 1) : 0;
}

qint64 TSidePlan::TapeSeconds() const
{
    qint64 seconds = PausesSeconds();
    for (const TSideSong& song : Songs)
        seconds += std::max(song.PlannedSeconds, 0);
    return seconds;
}

qint64 TSidePlan::PlannedSeconds() const
{
    return qint64(std::max(LeadInSeconds, 0)) + TapeSeconds();
}
