// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sideplan.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

// What is asked before a side plays or is written: which songs have no sound, and whether the
// side runs longer than the tape's side.
class TSideCheck {
    Q_DECLARE_TR_FUNCTIONS(TSideCheck)
public:
    // The songs (indexes into plan.Songs) without a source, or whose file is no longer there.
    static QList<int> MissingSongs(const TSidePlan& plan);
    // Names those songs, each with what is missing; empty for none.
    static QString MissingText(const TSidePlan& plan, const QList<int>& missing);

    // Says by how much the side runs past SideCapacitySeconds, or nothing when it fits or the
    // capacity is unknown (0). Counted without the lead-in, which plays while the tape's
    // leader passes: as planned, or from the stream's true count of frames when one is given.
    static QString OverrunText(const TSidePlan& plan, qint64 streamFrames = -1);

    // "m:ss", or "h:mm:ss" from an hour on.
    static QString TimeText(qint64 seconds);
};
