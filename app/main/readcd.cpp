#include "readcd.h"

#include "cdplayer.h"
#include "dialogs.h"
#include "exceptions.h"
#include "songsfill.h"
#include "songsgrid.h"

#include <QCoreApplication>

#include <exception>

TTrackList CDTrackList(const TCDPlayer& player)
{
    TTrackList list;
    const TCDText text = player.DiscText();
    list.AlbumTitle = text.AlbumTitle;
    list.AlbumArtist = text.AlbumArtist;
    const int n = player.TrackCount();
    list.Tracks.reserve(n);
    for (int i = 1; i <= n; ++i)
        list.Tracks.append({text.Titles.value(i - 1), text.Artists.value(i - 1), player.TrackSeconds(i)});
    list.Normalize();
    return list;
}

void ReadCD(TCDPlayer& player, TSongsGrid& grid, bool editing, QWidget* parent, TKorvanderFieldCtrl* albumTitle,
            TKorvanderFieldCtrl* albumArtist)
{
    try {
        if (!editing)
            return;
        // The disc may have changed while the player's window was closed and not looking.
        player.RereadDisc();
        if (!player.IsCDReady())
            return;
        FillAlbum(CDTrackList(player), grid, albumTitle, albumArtist, parent);
        grid.setFocus();
    } catch (const std::exception&) {
        TDialogs::Message(parent, TMsgKind::Warning,
                          QCoreApplication::translate("ReadCD", "Unable to read CD. Please chack that there is a CD "
                                                                "in the drive and that no other application is using "
                                                                "it."));
    }
}
