/*
 * Copies a track list into the songs grid and the album fields; in the grid the list has the last
 * word on times and on any text it knows, while an album field that already holds text keeps it.
 */
#include "songsfill.h"

#include "korvanderfieldctrl.h"
#include "songsgrid.h"

void FillSongsGrid(const TTrackList& list, TSongsGrid& grid, TSongsFill how)
{
    const int n = int(list.Tracks.size());
    for (int i = 1; i <= n; ++i) {
        const TTrack& track = list.Tracks[i - 1];
        // Take an untitled third track: Merge leaves a row titled "Intro" alone and puts "3" into
        // an empty one, while Replace writes "3" in either case.
        if (!track.Title.isEmpty())
            grid.SetSongTitle(i, track.Title);
        else if (how == TSongsFill::Replace || grid.SongTitle(i).isEmpty())
            grid.SetSongTitle(i, QString::number(i));
        if (how == TSongsFill::Replace || !track.Artist.isEmpty())
            grid.SetSongArtist(i, track.Artist);
        // Written in both modes, so a track of 0 seconds overwrites the row's old time.
        grid.SetSongTime(i, track.Seconds);
    }
    for (int i = n + 1; i <= grid.SongCount(); ++i) {
        grid.SetSongTitle(i, QString());
        grid.SetSongArtist(i, QString());
        grid.SetSongTime(i, 0);
    }
}

void FillAlbumFields(const TTrackList& list, TKorvanderFieldCtrl* title, TKorvanderFieldCtrl* artist)
{
    if (title && title->Text().trimmed().isEmpty() && !list.AlbumTitle.isEmpty())
        title->SetText(list.AlbumTitle);
    if (artist && artist->Text().trimmed().isEmpty() && !list.AlbumArtist.isEmpty())
        artist->SetText(list.AlbumArtist);
}
