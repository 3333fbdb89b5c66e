// SPDX-License-Identifier: GPL-3.0-or-later
#include "readcd.h"

#include "audiofiles.h"
#include "cdaudiodevice.h"
#include "cdplayer.h"
#include "cuesheet.h"
#include "dialogs.h"
#include "exceptions.h"
#include "songsfill.h"
#include "songsgrid.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <exception>

namespace {
// Sectors (75 a second) to milliseconds, to the nearest, as the recording counts a disc.
qint64 MsOfSector(qint64 sector)
{
    // Doubling both sides keeps the half in whole numbers: a sector is 2000/150 ms, and adding 75,
    // half the divisor, rounds to the nearest. Sector 1 gives 2075/150 = 13 (13.33) and sector 2
    // gives 4075/150 = 27 (26.67). The rounding holds for sectors from 0 up, as the division cuts
    // toward zero.
    return (sector * 2000 + 75) / 150;
}
} // namespace

QVector<TAudioSource> DiscImageSources(const TCDAudioDevice& device)
{
    // Starts with one empty source per track, so an early return or a skipped data track still
    // leaves the list at full length.
    QVector<TAudioSource> sources(device.TrackCount());
    const QFileInfo image(device.DeviceName());
    if (device.DeviceName().isEmpty() || !image.isFile())
        return sources; // a drive: its sound is on no file
    const QString path = image.absoluteFilePath();
    // A cue sheet of audio files: each track's stretch of its own file.
    if (TCueSheet::IsCueSheetName(path)) {
        TCueSheet sheet;
        // The counts must agree, or t - 1 could run past the end of sources. A sheet that fails
        // here goes on to the loop below.
        if (sheet.Load(path) && sheet.Tracks() == sources.size()) {
            for (int t = 1; t <= sheet.Tracks(); ++t)
                sources[t - 1] = CueTrackSource(sheet, path, t);
            return sources;
        }
    }
    for (int t = 1; t <= sources.size(); ++t) {
        // A track ends where the next one starts, so the last track asks for the start of track
        // count + 1. Both ends are rounded alike, so neighbouring stretches meet without a gap.
        if (device.IsAudioTrack(t))
            sources[t - 1] = {path, MsOfSector(device.TrackStartSector(t)),
                              MsOfSector(device.TrackStartSector(t + 1))};
    }
    return sources;
}

TTrackList CDTrackList(const TCDPlayer& player)
{
    TTrackList list;
    const TCDText text = player.DiscText();
    list.AlbumTitle = text.AlbumTitle;
    list.AlbumArtist = text.AlbumArtist;
    const int n = player.TrackCount();
    const QVector<TAudioSource> sources =
        player.Device() ? DiscImageSources(*player.Device()) : QVector<TAudioSource>();
    list.Tracks.reserve(n);
    // Tracks count from 1 and the lists from 0. value() gives an empty entry where a list is
    // shorter than the disc.
    for (int i = 1; i <= n; ++i)
        list.Tracks.append({text.Titles.value(i - 1), text.Artists.value(i - 1), player.TrackSeconds(i),
                            sources.value(i - 1)});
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
        // Asked only after the reread, so the answer is about the disc that is in now.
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
