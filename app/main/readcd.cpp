#include "readcd.h"

#include "cdplayer.h"
#include "dialogs.h"
#include "exceptions.h"
#include "songsgrid.h"

#include <exception>

void ReadCD(const TCDPlayer& player, TSongsGrid& grid, bool editing, QWidget* parent)
{
    try {
        if (!player.IsCDReady() || !editing)
            return;
        const int n = player.TrackCount();
        for (int i = 1; i <= n; ++i) {
            if (grid.SongTitle(i).isEmpty())
                grid.SetSongTitle(i, QString::number(i));
            grid.SetSongTime(i, player.TrackSeconds(i));
        }
        for (int i = n + 1; i <= grid.SongCount(); ++i) {
            grid.SetSongTitle(i, QString());
            grid.SetSongArtist(i, QString());
            grid.SetSongTime(i, 0);
        }
        grid.setFocus();
    } catch (const std::exception&) {
        TDialogs::Message(parent, TMsgKind::Warning,
                          QStringLiteral("Unable to read CD. Please chack that there is a CD in the drive and "
                                         "that no other application is using it."));
    }
}
