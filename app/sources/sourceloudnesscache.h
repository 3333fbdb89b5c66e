// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sideplan.h"

#include <QPointer>

class TSourceIndex;

// The recording's loudness cache on the source index: a measurement holds while its file has
// the size and modification time it had when measured, and is written beside the music file
// with the songs' sources. Safe on the thread that prepares the stream; the index must outlive
// a stream being prepared with it (a cache left over afterwards finds and keeps nothing).
class TSourceLoudnessCache : public TLoudnessCache {
public:
    explicit TSourceLoudnessCache(TSourceIndex* index);

    std::optional<TLoudness> Find(const TAudioSource& source) override;
    void Store(const TAudioSource& source, const TLoudness& loudness) override;

private:
    QPointer<TSourceIndex> FIndex;
};
