// SPDX-License-Identifier: GPL-3.0-or-later
#include "songsfill.h"

#include "dialogs.h"
#include "korvanderfieldctrl.h"
#include "songsgrid.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>

namespace {

// The texts an import writes, as stored, and the ones among them it had to change.
class TWrittenTexts {
public:
    QString operator()(const QString& source)
    {
        bool changed = false;
        const QString stored = TTrackList::FitText(source, &changed);
        const QString original = source.trimmed();
        if (changed && !FSeen.contains(original)) {
            FSeen.insert(original);
            FLines.append(QStringLiteral("%1 \u2192 %2").arg(original, stored));
        }
        return stored;
    }

    void Report(QWidget* parent) const
    {
        if (FLines.isEmpty())
            return;
        constexpr int Shown = 15; // a screenful; the rest is counted
        QStringList lines = FLines.mid(0, Shown);
        if (FLines.size() > Shown)
            lines.append(QCoreApplication::translate("SongsFill", "... and %1 more").arg(FLines.size() - Shown));
        TDialogs::Message(parent, TMsgKind::Information,
                          QCoreApplication::translate("SongsFill",
                                                      "Some texts hold characters that the music database cannot "
                                                      "store. They were written in the nearest Latin letters:\n%1")
                              .arg(lines.join(u'\n')));
    }

private:
    QSet<QString> FSeen;
    QStringList FLines;
};

void FillAlbumFields(const TTrackList& list, TKorvanderFieldCtrl* title, TKorvanderFieldCtrl* artist,
                     TWrittenTexts& write)
{
    if (title && title->Text().trimmed().isEmpty() && !list.AlbumTitle.trimmed().isEmpty())
        title->SetText(write(list.AlbumTitle));
    if (artist && artist->Text().trimmed().isEmpty() && !list.AlbumArtist.trimmed().isEmpty())
        artist->SetText(write(list.AlbumArtist));
}

void FillRows(const TTrackList& list, TSongsGrid& grid, bool albumArtistIsTheLists, TWrittenTexts& write)
{
    const QString listArtist = TTrackList::FitText(list.AlbumArtist);
    const int n = int(list.Tracks.size());
    for (int i = 1; i <= n; ++i) {
        const TTrack& track = list.Tracks[i - 1];
        const QString number = QString::number(i);
        const QString title = grid.SongTitle(i).trimmed();
        if (title.isEmpty() || title == number) {
            const QString stored = write(track.Title);
            grid.SetSongTitle(i, stored.isEmpty() ? number : stored);
        }
        if (grid.SongArtist(i).trimmed().isEmpty()) {
            const bool albums = albumArtistIsTheLists && TTrackList::FitText(track.Artist) == listArtist;
            grid.SetSongArtist(i, albums ? QString() : write(track.Artist));
        }
        grid.SetSongTime(i, track.Seconds);
        // A track without a file (a disc in a drive) leaves a sound the user located.
        if (!track.Source.IsEmpty())
            grid.SetSongSource(i, track.Source);
    }
    for (int i = n + 1; i <= grid.SongCount(); ++i) {
        grid.SetSongTitle(i, QString());
        grid.SetSongArtist(i, QString());
        grid.SetSongTime(i, 0);
        grid.SetSongSource(i, TAudioSource());
    }
}

} // namespace

void FillAlbum(const TTrackList& list, TSongsGrid& grid, TKorvanderFieldCtrl* title, TKorvanderFieldCtrl* artist,
               QWidget* parent)
{
    // A cell still being typed counts as typed.
    grid.CommitEditor();
    TWrittenTexts write;
    FillAlbumFields(list, title, artist, write);
    // A track's artist is left to the album only where it is the artist the source gives its
    // album and the album artist field holds that one: an album artist the user typed, such as
    // "Various Artists", never takes the songs' own.
    const QString listArtist = TTrackList::FitText(list.AlbumArtist);
    const bool albumArtistIsTheLists =
        artist && !listArtist.isEmpty() && TTrackList::FitText(artist->Text()) == listArtist;
    try {
        FillRows(list, grid, albumArtistIsTheLists, write);
    } catch (...) {
        write.Report(parent);
        throw;
    }
    write.Report(parent);
}
