// SPDX-License-Identifier: GPL-3.0-or-later
#include "sourceloudnesscache.h"

#include "sourceindex.h"

// Passes loudness lookups and stores on to the source index, converting between the two loudness
// structs. The index is held by a QPointer, so once it is destroyed Find returns nothing and Store
// does nothing.
TSourceLoudnessCache::TSourceLoudnessCache(TSourceIndex* index) : FIndex(index) {}

std::optional<TLoudness> TSourceLoudnessCache::Find(const TAudioSource& source)
{
    const TSourceIndex* index = FIndex.data();
    if (!index)
        return std::nullopt;
    const std::optional<TSourceLoudness> found = index->FindLoudness(source);
    if (!found)
        return std::nullopt;
    return TLoudness{found->IntegratedLufs, found->SamplePeak};
}

void TSourceLoudnessCache::Store(const TAudioSource& source, const TLoudness& loudness)
{
    if (TSourceIndex* index = FIndex.data())
        index->StoreLoudness(source, {loudness.IntegratedLufs, loudness.SamplePeak});
}
