// SPDX-License-Identifier: GPL-3.0-or-later
#include "sessionloudnesscache.h"

#include <QFileInfo>

// A hit needs the file's size and modification time to equal those kept at Store; a stale entry
// stays until the next Store overwrites it under the same ToText key.
std::optional<TLoudness> TSessionLoudnessCache::Find(const TAudioSource& source)
{
    const QFileInfo file(source.Path);
    std::lock_guard lock(FLock);
    const auto it = FEntries.constFind(source.ToText());
    if (it == FEntries.cend() || it->Size != file.size() || it->Modified != file.lastModified())
        return std::nullopt;
    return it->Loudness;
}

void TSessionLoudnessCache::Store(const TAudioSource& source, const TLoudness& loudness)
{
    const QFileInfo file(source.Path);
    std::lock_guard lock(FLock);
    FEntries.insert(source.ToText(), { file.size(), file.lastModified(), loudness });
}
