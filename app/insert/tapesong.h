// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audiosource.h"

#include <QString>

// One song of a tape, named so that it is found again in a music file that has been saved,
// reloaded or merged since: by its album and its place there, not by a record handle.
struct TTapeSong {
    QString Album;
    QString AlbumArtist;
    QString Title;
    int Track = 0; // 1 for the album's first song
    qint16 Time = 0;
    // Where its sound was when the tape was saved; empty when that was not known.
    TAudioSource Source;

    bool operator==(const TTapeSong&) const = default;
};
