// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapesongfinder.h"

#include "korvanderalbum.h"
#include "korvanderdb.h"
#include "korvandersong.h"
#include "timetext.h"

#include <QHash>
#include <QSet>

#include <optional>
#include <utility>
#include <vector>

namespace {

struct TSongInfo {
    quint32 Handle = 0;
    QString Title;
    qint16 Time = 0;
};

// The database's albums as the rules ask for them: by title and by artist, each album's
// artist and songs read from the library once, when first needed.
class TAlbumShelf {
public:
    explicit TAlbumShelf(TKorvanderDB* db)
    {
        if (db)
            FAlbums = db->GetAllAlbums();
        FArtists.resize(std::size_t(FAlbums.Count()));
        FSongs.resize(std::size_t(FAlbums.Count()));
        for (qsizetype i = 0; i < FAlbums.Count(); ++i)
            FByTitle[FAlbums[i]->GetTitle()].append(i);
    }

    // In the database's order.
    QList<qsizetype> Titled(const QString& title) const { return FByTitle.value(title); }
    QList<qsizetype> By(const QString& artist)
    {
        if (!FByArtistBuilt) {
            for (qsizetype i = 0; i < FAlbums.Count(); ++i)
                FByArtist[Artist(i)].append(i);
            FByArtistBuilt = true;
        }
        return FByArtist.value(artist);
    }
    QString Title(qsizetype album) const { return FAlbums[album]->GetTitle(); }
    const QString& Artist(qsizetype album)
    {
        std::optional<QString>& a = FArtists.at(std::size_t(album));
        if (!a)
            a = FAlbums[album]->GetFieldText(1);
        return *a;
    }
    const QList<TSongInfo>& Songs(qsizetype album)
    {
        std::optional<QList<TSongInfo>>& s = FSongs.at(std::size_t(album));
        if (!s) {
            s.emplace();
            for (const TKorvanderSong* song : FAlbums[album]->GetSongs())
                s->append({ song->Handle(), song->GetTitle(), song->GetTime() });
        }
        return *s;
    }
    // The song at a track (1 for the first), nullptr when the album has no such track.
    const TSongInfo* AtTrack(qsizetype album, int track)
    {
        const QList<TSongInfo>& songs = Songs(album);
        return track >= 1 && track <= songs.size() ? &songs.at(track - 1) : nullptr;
    }

private:
    TOwnerList<TKorvanderAlbum> FAlbums;
    QHash<QString, QList<qsizetype>> FByTitle;
    QHash<QString, QList<qsizetype>> FByArtist;
    bool FByArtistBuilt = false;
    std::vector<std::optional<QString>> FArtists;
    std::vector<std::optional<QList<TSongInfo>>> FSongs;
};

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString TimeNote(qint16 now, qint16 tape)
{
    return TTapeSongFinder::tr("its time is now %1, the tape had %2").arg(TimeToText(now), TimeToText(tape));
}

TTapeSongMatch Found(quint32 handle)
{
    return { TTapeMatch::Exact, handle, QString() };
}

// The strict rules: the album of that title and artist at that track with that title and time;
// anywhere on such an album with that title and time; anywhere on any album of that title.
std::optional<TTapeSongMatch> FindExact(TAlbumShelf& shelf, const TTapeSong& s)
{
    const QList<qsizetype> titled = shelf.Titled(s.Album);
    for (const qsizetype album : titled) {
        const TSongInfo* at = shelf.Artist(album) == s.AlbumArtist ? shelf.AtTrack(album, s.Track) : nullptr;
        if (at && at->Title == s.Title && at->Time == s.Time)
            return Found(at->Handle);
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (const qsizetype album : titled) {
            if (pass == 0 && shelf.Artist(album) != s.AlbumArtist)
                continue;
            for (const TSongInfo& song : shelf.Songs(album))
                if (song.Title == s.Title && song.Time == s.Time)
                    return Found(song.Handle);
        }
    }
    return std::nullopt;
}

// Its time corrected: the album of that title and artist, failing that any album of that
// title (as the strict rules allow), has the title at that track.
std::optional<TTapeSongMatch> FindRetimed(TAlbumShelf& shelf, const TTapeSong& s)
{
    const QList<qsizetype> titled = shelf.Titled(s.Album);
    for (int pass = 0; pass < 2; ++pass) {
        for (const qsizetype album : titled) {
            if (pass == 0 && shelf.Artist(album) != s.AlbumArtist)
                continue;
            const TSongInfo* at = shelf.AtTrack(album, s.Track);
            if (at && at->Title == s.Title)
                return TTapeSongMatch { TTapeMatch::Loose, at->Handle, TimeNote(at->Time, s.Time) };
        }
    }
    return std::nullopt;
}

// Why a song that no rule found is not there, as true as the database can say.
QString MissingReason(TAlbumShelf& shelf, const TTapeSong& s)
{
    const QList<qsizetype> titled = shelf.Titled(s.Album);
    if (titled.isEmpty())
        return TTapeSongFinder::tr("there is no album of that title");
    qsizetype own = -1;
    for (const qsizetype album : titled) {
        if (shelf.Artist(album) == s.AlbumArtist) {
            own = album;
            break;
        }
    }
    if (own < 0) {
        return titled.size() == 1
            ? TTapeSongFinder::tr("the album of that title is by another artist and does not hold the song")
            : TTapeSongFinder::tr("the albums of that title are by other artists and do not hold the song");
    }
    const TSongInfo* at = shelf.AtTrack(own, s.Track);
    QString why = at ? TTapeSongFinder::tr("track %1 of the album is %2").arg(s.Track).arg(Quoted(at->Title))
                     : TTapeSongFinder::tr("the album has no track %1").arg(s.Track);
    const QList<TSongInfo>& songs = shelf.Songs(own);
    for (qsizetype i = 0; i < songs.size(); ++i) {
        if (songs.at(i).Title == s.Title) {
            why += TTapeSongFinder::tr("; it has the title at track %1, taking %2, where the tape had %3")
                       .arg(i + 1)
                       .arg(TimeToText(songs.at(i).Time), TimeToText(s.Time));
            break;
        }
    }
    return why;
}

} // namespace

QList<TTapeSongMatch> TTapeSongFinder::Find(TKorvanderDB* db, const QList<TTapeSong>& songs)
{
    TAlbumShelf shelf(db);
    QList<TTapeSongMatch> matches(songs.size());
    // The songs no rule for one song finds, by the album the tape names.
    QHash<std::pair<QString, QString>, QList<qsizetype>> lost;
    QList<std::pair<QString, QString>> lostOrder;
    for (qsizetype i = 0; i < songs.size(); ++i) {
        const TTapeSong& s = songs.at(i);
        std::optional<TTapeSongMatch> m = FindExact(shelf, s);
        if (!m)
            m = FindRetimed(shelf, s);
        if (m) {
            matches[i] = *m;
            continue;
        }
        const std::pair<QString, QString> album(s.Album, s.AlbumArtist);
        if (!lost.contains(album))
            lostOrder.append(album);
        lost[album].append(i);
    }

    // The album renamed: another album of the same artist holds every lost song of the old
    // title at its track under its title; a single song must have its time as well, since one
    // title at one track says little. Only one album may fit.
    for (const std::pair<QString, QString>& album : lostOrder) {
        const QList<qsizetype>& lostSongs = lost.value(album);
        QSet<std::pair<int, QString>> distinct;
        for (const qsizetype i : lostSongs)
            distinct.insert({ songs.at(i).Track, songs.at(i).Title });
        const bool single = distinct.size() == 1;
        QList<qsizetype> fits;
        for (const qsizetype candidate : shelf.By(album.second)) {
            if (shelf.Title(candidate) == album.first)
                continue;
            bool all = true;
            for (const qsizetype i : lostSongs) {
                const TTapeSong& s = songs.at(i);
                const TSongInfo* at = shelf.AtTrack(candidate, s.Track);
                all = at && at->Title == s.Title && (!single || at->Time == s.Time);
                if (!all)
                    break;
            }
            if (all)
                fits.append(candidate);
        }
        for (const qsizetype i : lostSongs) {
            const TTapeSong& s = songs.at(i);
            if (fits.size() == 1) {
                const TSongInfo* at = shelf.AtTrack(fits.first(), s.Track);
                QString why = tr("found on the album %1").arg(Quoted(shelf.Title(fits.first())));
                if (at->Time != s.Time)
                    why += QStringLiteral("; ") + TimeNote(at->Time, s.Time);
                matches[i] = { TTapeMatch::Loose, at->Handle, why };
            } else if (fits.size() > 1) {
                QStringList titles;
                for (const qsizetype f : fits.mid(0, 3))
                    titles.append(Quoted(shelf.Title(f)));
                if (fits.size() > 3)
                    titles.append(QStringLiteral("..."));
                matches[i] = { TTapeMatch::Missing, 0,
                    tr("%1 by the same artist could each be its album renamed")
                        .arg(titles.join(QStringLiteral(", "))) };
            } else {
                matches[i] = { TTapeMatch::Missing, 0, MissingReason(shelf, s) };
            }
        }
    }
    return matches;
}

QString TTapeSongFinder::Describe(const TTapeSong& song, const TTapeSongMatch& match)
{
    const QString name = song.Album.isEmpty() ? song.Title : tr("%1 (%2)").arg(song.Title, song.Album);
    return tr("%1: %2").arg(name, match.Why);
}
