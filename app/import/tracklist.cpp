// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracklist.h"

#include "win1252.h"

// Trims a track list's texts and fits single ones to Windows-1252.
QString TTrackList::FitText(const QString& text, bool* changed)
{
    // Trimmed again because the cut can leave a space at the end.
    return TWin1252::ToQString(TWin1252::FromQString(text.trimmed(), FieldLength, changed)).trimmed();
}

void TTrackList::Normalize()
{
    AlbumTitle = AlbumTitle.trimmed();
    AlbumArtist = AlbumArtist.trimmed();
    for (TTrack& t : Tracks) {
        t.Title = t.Title.trimmed();
        t.Artist = t.Artist.trimmed();
    }
}
