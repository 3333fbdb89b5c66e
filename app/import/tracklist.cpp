/*
 * Brings the texts of a track list to the length and characters the database stores.
 */
#include "tracklist.h"

#include "win1252.h"

QString TTrackList::FitText(const QString& text)
{
    return TWin1252::ToQString(TWin1252::FromQString(text.trimmed(), FieldLength)).trimmed();
}

void TTrackList::Normalize()
{
    // Fitted before the tracks, so the comparison below sees both artists cut alike.
    AlbumTitle = FitText(AlbumTitle);
    AlbumArtist = FitText(AlbumArtist);
    for (TTrack& t : Tracks) {
        t.Title = FitText(t.Title);
        t.Artist = FitText(t.Artist);
        if (t.Artist == AlbumArtist)
            t.Artist.clear();
    }
}
