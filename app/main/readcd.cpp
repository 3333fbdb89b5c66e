#include "readcd.h"

#include "cdplayer.h"
#include "dialogs.h"
#include "exceptions.h"
#include "songsfill.h"
#include "songsgrid.h"

#include <exception>

TTrackList CDTrackList(const TCDPlayer& player)
{
    TTrackList list;
    const int n = player.TrackCount();
    list.Tracks.reserve(n);
    for (int i = 1; i <= n; ++i)
        list.Tracks.append({QString(), QString(), player.TrackSeconds(i)});
    return list;
}

void ReadCD(TCDPlayer& player, TSongsGrid& grid, bool editing, QWidget* parent)
{
    try {
        if (!editing)
            return;
        // The disc may have changed while the player's window was closed and not looking.
        player.RereadDisc();
        if (!player.IsCDReady())
            return;
        FillSongsGrid(CDTrackList(player), grid, TSongsFill::Merge);
        grid.setFocus();
    } catch (const std::exception&) {
        TDialogs::Message(parent, TMsgKind::Warning,
                          QStringLiteral("Unable to read CD. Please chack that there is a CD in the drive and "
                                         "that no other application is using it."));
    }
}
