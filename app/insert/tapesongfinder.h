// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tapesong.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class TKorvanderDB;

// How a song of a tape was found again in the music database.
enum class TTapeMatch {
    Exact, // as it was saved, or moved to another track, or on another artist's album of the title
    Loose, // its album renamed or its time corrected since: Why says which
    Missing, // not found: Why says why
};

struct TTapeSongMatch {
    TTapeMatch Match = TTapeMatch::Missing;
    quint32 Handle = 0; // the database's song; 0 when missing
    QString Why; // for the user; empty for an exact match

    bool operator==(const TTapeSongMatch&) const = default;
};

// Finds the songs of a tape in a database by their album's title and artist, their track,
// title and time; the rules, from the strictest to the loosest, are in tapefile.md.
class TTapeSongFinder {
    Q_DECLARE_TR_FUNCTIONS(TTapeSongFinder)
public:
    // One match for each song, in the same order; db may be null, and then none is found.
    static QList<TTapeSongMatch> Find(TKorvanderDB* db, const QList<TTapeSong>& songs);
    // "Title (Album): why", the line that names a song found loosely or not at all.
    static QString Describe(const TTapeSong& song, const TTapeSongMatch& match);
};
