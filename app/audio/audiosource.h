// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// Where a song's sound is: an audio file, or a stretch of one (a track of the file a cue sheet
// names, or of a disc image). Written as the path alone, or as "path#start-end" in
// milliseconds, an empty end meaning the file's end.
struct TAudioSource {
    QString Path; // absolute
    qint64 StartMs = 0;
    qint64 EndMs = -1; // -1: to the end of the file

    bool IsEmpty() const { return Path.isEmpty(); }
    bool IsRange() const { return StartMs > 0 || EndMs >= 0; }
    // -1 when the source runs to the end of its file.
    qint64 LengthMs() const { return EndMs < 0 ? -1 : EndMs - StartMs; }

    QString ToText() const;
    // Nothing for a text that is no source: empty, a relative path, a stretch that ends
    // before it starts or has numbers that are no numbers.
    static std::optional<TAudioSource> FromText(const QString& text);

    bool operator==(const TAudioSource&) const = default;
};
