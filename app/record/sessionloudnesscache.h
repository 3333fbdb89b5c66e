// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sideplan.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <mutex>

// Measurements kept in memory while the program runs, for when no lasting cache is given: a
// side played a second time (once to set the deck's level, once to record) is measured once.
// A file that changed size or time since is measured anew. Any thread may ask.
class TSessionLoudnessCache : public TLoudnessCache {
public:
    std::optional<TLoudness> Find(const TAudioSource& source) override;
    void Store(const TAudioSource& source, const TLoudness& loudness) override;

private:
    struct TEntry {
        qint64 Size = -1;
        QDateTime Modified;
        TLoudness Loudness;
    };
    std::mutex FLock;
    QHash<QString, TEntry> FEntries;
};
