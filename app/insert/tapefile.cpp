#include "tapefile.h"

#include <QCoreApplication>
#include "backgroundbitmapdlg.h"
#include "korvanderalbum.h"
#include "korvanderdb.h"
#include "korvandersong.h"
#include "musicalstaff.h"
#include "songarrangement.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <unordered_map>

namespace {
const QString Header = QStringLiteral("Korvander Tape");
const QString FlapKeys[2] = {QStringLiteral("FrontFlap"), QStringLiteral("EdgeFlap")};
const QString SideFontKeys[2] = {QStringLiteral("Side1Font"), QStringLiteral("Side2Font")};

QString Escape(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

bool Unescape(const QString& value, QString* out)
{
    out->clear();
    out->reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\')) {
            *out += c;
            continue;
        }
        if (++i >= value.size())
            return false;
        switch (value.at(i).unicode()) {
        case '\\': *out += QLatin1Char('\\'); break;
        case 'n': *out += QLatin1Char('\n'); break;
        case 'r': *out += QLatin1Char('\r'); break;
        case 't': *out += QLatin1Char('\t'); break;
        default: return false;
        }
    }
    return true;
}

bool IntIn(const QString& text, int low, int high, int* value)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < low || v > high)
        return false;
    *value = v;
    return true;
}

// A choice by its number; false for a number that names none.
template <class E>
bool ChoiceIn(const QString& text, E* value)
{
    bool ok = false;
    const std::optional<E> choice = InsertValues::FromNumber<E>(text.toInt(&ok));
    if (!ok || !choice)
        return false;
    *value = *choice;
    return true;
}

template <class E>
QString Number(E value)
{
    return QString::number(InsertValues::ToNumber(value));
}

int TrackOf(const TKorvanderSong& song, const TKorvanderAlbum& album)
{
    const TOwnerList<TKorvanderSong> songs = album.GetSongs();
    for (qsizetype i = 0; i < songs.Count(); ++i)
        if (songs[i]->Handle() == song.Handle())
            return int(i + 1);
    return 0;
}
} // namespace

QByteArray TapeFile::Write(const TTape& tape)
{
    QString t = Header + QStringLiteral(" %1\n").arg(Version);
    const auto line = [&t](const QString& key, const QString& value) { t += key + QLatin1Char('=') + Escape(value) + QLatin1Char('\n'); };
    line(QStringLiteral("Layout"), Number(tape.Layout));
    line(QStringLiteral("TapeLength"), QString::number(tape.TapeLength));
    line(QStringLiteral("PerSongDelta"), QString::number(tape.PerSongDelta));
    line(QStringLiteral("Background"), Number(tape.BackgroundSelection));
    if (tape.BackgroundSelection == TBackgroundSelection::PictureFile)
        line(QStringLiteral("BackgroundFile"), tape.BackgroundFile);
    line(QStringLiteral("BackgroundLayout"), Number(tape.BackgroundLayout));
    if (tape.PrintSideTotals)
        line(QStringLiteral("SideTotals"), QString::number(*tape.PrintSideTotals ? 1 : 0));
    for (int f = 0; f < 2; ++f) {
        const TInsertDocument::TFlapText& flap = tape.Flaps.at(std::size_t(f));
        line(FlapKeys[f] + QStringLiteral("Font"), flap.Font.toString());
        line(FlapKeys[f] + QStringLiteral("Alignment"), Number(flap.Alignment));
        for (const QString& l : flap.Lines)
            line(FlapKeys[f] + QStringLiteral("Line"), l);
    }
    for (int s = 0; s < 2; ++s)
        line(SideFontKeys[s], tape.SideFonts.at(std::size_t(s)).toString());
    for (const TTapeSong& song : tape.Songs) {
        // Each field escaped on its own, so the tabs between them stay unambiguous.
        t += QStringLiteral("Song=") + Escape(song.Album) + QLatin1Char('\t') + Escape(song.AlbumArtist) +
             QLatin1Char('\t') + Escape(song.Title) + QLatin1Char('\t') + QString::number(song.Track) +
             QLatin1Char('\t') + QString::number(song.Time) + QLatin1Char('\n');
    }
    return t.toUtf8();
}

bool TapeFile::Read(const QByteArray& bytes, TTape* tape, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QString text = QString::fromUtf8(bytes);
    text.remove(QLatin1Char('\r'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QString first = lines.value(0);
    if (!first.startsWith(Header + QLatin1Char(' ')))
        return fail(QCoreApplication::translate("TapeFile", "it is not a tape file."));
    bool versionOk = false;
    const int version = first.mid(Header.size() + 1).toInt(&versionOk);
    if (!versionOk || version < 1)
        return fail(QCoreApplication::translate("TapeFile", "it is not a tape file."));
    if (version > Version)
        return fail(QCoreApplication::translate("TapeFile", "it was written by a newer version of Korvander."));

    TTape t;
    for (TInsertDocument::TFlapText& f : t.Flaps)
        f.Font = TInsertDocument::DefaultFont();
    for (QFont& f : t.SideFonts)
        f = TInsertDocument::DefaultFont();
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QString& l = lines.at(n);
        if (l.isEmpty())
            continue;
        const QString damaged = QCoreApplication::translate("TapeFile", "line %1 is damaged.").arg(n + 1);
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        if (eq <= 0)
            return fail(damaged);
        const QString key = l.left(eq);
        const QString raw = l.mid(eq + 1);
        int v = 0;
        if (key == QStringLiteral("Song")) {
            const QStringList fields = raw.split(QLatin1Char('\t'));
            TTapeSong song;
            int time = 0;
            if (fields.size() != 5 || !Unescape(fields[0], &song.Album) || !Unescape(fields[1], &song.AlbumArtist) ||
                !Unescape(fields[2], &song.Title) || !IntIn(fields[3], 1, 32767, &song.Track) ||
                !IntIn(fields[4], 1, 32767, &time))
                return fail(damaged);
            song.Time = qint16(time);
            t.Songs.append(song);
            continue;
        }
        QString value;
        if (!Unescape(raw, &value))
            return fail(damaged);
        bool ok = true;
        if (key == QStringLiteral("Layout"))
            ok = ChoiceIn(value, &t.Layout);
        else if (key == QStringLiteral("TapeLength"))
            ok = IntIn(value, 0, 32767, &v), t.TapeLength = qint16(v);
        else if (key == QStringLiteral("PerSongDelta"))
            ok = IntIn(value, -9, 9, &v), t.PerSongDelta = qint16(v);
        else if (key == QStringLiteral("Background"))
            ok = ChoiceIn(value, &t.BackgroundSelection);
        else if (key == QStringLiteral("BackgroundFile"))
            t.BackgroundFile = value;
        else if (key == QStringLiteral("BackgroundLayout"))
            ok = ChoiceIn(value, &t.BackgroundLayout);
        else if (key == QStringLiteral("SideTotals"))
            ok = IntIn(value, 0, 1, &v), t.PrintSideTotals = v != 0;
        else {
            bool known = false;
            for (int f = 0; f < 2 && !known; ++f) {
                TInsertDocument::TFlapText& flap = t.Flaps.at(std::size_t(f));
                if (key == FlapKeys[f] + QStringLiteral("Font"))
                    known = true, ok = flap.Font.fromString(value);
                else if (key == FlapKeys[f] + QStringLiteral("Alignment"))
                    known = true, ok = ChoiceIn(value, &flap.Alignment);
                else if (key == FlapKeys[f] + QStringLiteral("Line"))
                    known = true, flap.Lines.append(value);
            }
            for (int s = 0; s < 2 && !known; ++s) {
                if (key == SideFontKeys[s])
                    known = true, ok = t.SideFonts.at(std::size_t(s)).fromString(value);
            }
            // Unknown keys belong to later additions of this version; they are skipped.
        }
        if (!ok)
            return fail(damaged);
    }
    if (t.BackgroundSelection != TBackgroundSelection::PictureFile)
        t.BackgroundFile.clear();
    *tape = t;
    return true;
}

bool TapeFile::Save(const QString& path, const TTape& tape, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(Write(tape)) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool TapeFile::Load(const QString& path, TTape* tape, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.size() > MaxFileSize) {
        if (error)
            *error = QCoreApplication::translate("TapeFile", "it is too large to be a tape file.");
        return false;
    }
    return Read(file.read(MaxFileSize + 1), tape, error);
}

TTape TapeFile::FromDocument(const TInsertDocument& document)
{
    TTape t;
    for (int f = 0; f < 2; ++f)
        t.Flaps.at(std::size_t(f)) = document.Flap(f);
    for (int s = 0; s < 2; ++s)
        t.SideFonts.at(std::size_t(s)) = document.SideFont(s);
    t.Layout = document.Layout();
    const TSongArrangement* songs = document.SongArrangement();
    t.TapeLength = songs->TapeLength();
    t.PerSongDelta = songs->PerSongDelta();
    t.BackgroundSelection = document.BackgroundSelection();
    t.BackgroundFile = document.BackgroundFile();
    t.BackgroundLayout = document.BackgroundLayout();
    t.PrintSideTotals = document.PrintSideTotals();
    for (const TKorvanderSong* entry : songs->Songs()) {
        TTapeSong s;
        s.Title = entry->GetTitle();
        s.Time = entry->GetTime();
        const TOwnerList<TKorvanderAlbum> albums = entry->GetAlbums();
        if (const TKorvanderAlbum* album = albums.First()) {
            s.Album = album->GetTitle();
            s.AlbumArtist = album->GetFieldText(1);
            s.Track = TrackOf(*entry, *album);
        }
        t.Songs.append(s);
    }
    return t;
}

QStringList TapeFile::ApplyToDocument(const TTape& tape, TInsertDocument& document, TKorvanderDB* db,
                                      QString* backgroundError)
{
    for (int f = 0; f < 2; ++f) {
        const TInsertDocument::TFlapText& flap = tape.Flaps.at(std::size_t(f));
        document.SetFlapLines(f, flap.Lines);
        document.SetFlapFont(f, flap.Font);
        document.SetFlapAlignment(f, flap.Alignment);
    }
    for (int s = 0; s < 2; ++s)
        document.SetSideFont(s, tape.SideFonts.at(std::size_t(s)));
    document.SetLayout(tape.Layout);
    if (tape.PrintSideTotals)
        document.SetPrintSideTotals(*tape.PrintSideTotals);

    // Albums by title, their songs read once each.
    QMultiHash<QString, const TKorvanderAlbum*> byTitle;
    TOwnerList<TKorvanderAlbum> albums;
    if (db && !tape.Songs.isEmpty()) {
        albums = db->GetAllAlbums();
        for (const TKorvanderAlbum* album : albums)
            byTitle.insert(album->GetTitle(), album);
    }
    std::unordered_map<const TKorvanderAlbum*, TOwnerList<TKorvanderSong>> songsOf;
    const auto songsOn = [&songsOf](const TKorvanderAlbum* album) -> const TOwnerList<TKorvanderSong>& {
        auto it = songsOf.find(album);
        if (it == songsOf.end())
            it = songsOf.emplace(album, album->GetSongs()).first;
        return it->second;
    };
    QHash<const TKorvanderAlbum*, QString> artists;
    const auto artistOf = [&artists](const TKorvanderAlbum* album) {
        auto it = artists.find(album);
        if (it == artists.end())
            it = artists.insert(album, album->GetFieldText(1));
        return *it;
    };
    const auto find = [&](const TTapeSong& s) -> quint32 {
        const QList<const TKorvanderAlbum*> candidates = byTitle.values(s.Album);
        const auto same = [&s](const TKorvanderSong* song) { return song->GetTitle() == s.Title && song->GetTime() == s.Time; };
        // The album of that artist at that track, then anywhere on it, then any album of the title.
        for (int pass = 0; pass < 3; ++pass) {
            for (const TKorvanderAlbum* album : candidates) {
                if (pass < 2 && artistOf(album) != s.AlbumArtist)
                    continue;
                const TOwnerList<TKorvanderSong>& list = songsOn(album);
                if (pass == 0) {
                    if (s.Track >= 1 && s.Track <= list.Count() && same(list[s.Track - 1]))
                        return list[s.Track - 1]->Handle();
                    continue;
                }
                for (const TKorvanderSong* song : list)
                    if (same(song))
                        return song->Handle();
            }
        }
        return 0;
    };
    QList<quint32> found;
    QStringList missing;
    for (const TTapeSong& s : tape.Songs) {
        const quint32 handle = find(s);
        if (handle)
            found.append(handle);
        else
            missing.append(s.Album.isEmpty() ? s.Title : QStringLiteral("%1 (%2)").arg(s.Title, s.Album));
    }
    TSongArrangement* songs = document.SongArrangement();
    songs->SetPerSongDelta(tape.PerSongDelta);
    songs->SetTapeLength(tape.TapeLength);
    songs->SetSongs(db, found);

    QImage picture;
    TBackgroundSelection selection = tape.BackgroundSelection;
    if (selection == TBackgroundSelection::MusicalStaff) {
        picture = MusicalStaffPicture();
    } else if (selection == TBackgroundSelection::PictureFile) {
        QString why;
        if (!TBackgroundBitmapDlg::LoadPicture(tape.BackgroundFile, &picture, &why)) {
            if (backgroundError)
                *backgroundError = why;
            picture = QImage();
            selection = TBackgroundSelection::NoPicture;
        }
    }
    document.SetBackground(picture, tape.BackgroundLayout, selection, tape.BackgroundFile);
    return missing;
}
