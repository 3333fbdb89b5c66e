/*
 * Turns audio files, folders and cue sheets into one album's track list. ReadAudioFiles sorts the
 * given paths into sheets and audio files, takes the sheets' tracks first, drops the audio files
 * those sheets name, then reads the rest through ReadAudioFile and orders them by track number and
 * name. Album title and artist go to the first source that supplies one, so the order of these
 * steps decides the result. Files and sheets that fail are collected in Unreadable and do not stop
 * the run.
 */
#include "audiofiles.h"

#include "cuesheet.h"
#include "win1252.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/rifffile.h>
#include <taglib/tag.h>
#include <taglib/tpropertymap.h>

#include <algorithm>
#include <climits>

namespace {

QString ToQString(const TagLib::String& s)
{
    // Trimming makes a tag of nothing but spaces count as empty, so the fallbacks in ReadAudioFile
    // apply to it.
    return QString::fromUtf8(s.toCString(true)).trimmed();
}

QString Property(const TagLib::PropertyMap& map, const char* key)
{
    const auto it = map.find(TagLib::String(key));
    if (it == map.end() || it->second.isEmpty())
        return {};
    // A key may hold several values; the first one is used.
    return ToQString(it->second.front());
}

// "3/12" and "03" both give 3.
int TrackNumber(const QString& text)
{
    qsizetype n = 0;
    while (n < text.size() && text.at(n).isDigit())
        ++n;
    bool ok = false;
    const int v = text.left(n).toInt(&ok);
    // Text without leading digits, or with a number too large for an int, gives 0, which means no
    // track number.
    return ok && v > 0 ? v : 0;
}

// File names in the order people number them: "track 9" before "track 10".
bool NaturalLess(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype ei = i;
            qsizetype ej = j;
            while (ei < a.size() && a.at(ei).isDigit())
                ++ei;
            while (ej < b.size() && b.at(ej).isDigit())
                ++ej;
            // Without leading zeros the longer run of digits is the larger number, and runs of
            // equal length compare as text. "09" becomes "9" and sorts before "10", and no run is
            // too long, as nothing is converted to an integer.
            const QString na = a.mid(i, ei - i).remove(QRegularExpression(QStringLiteral("^0+")));
            const QString nb = b.mid(j, ej - j).remove(QRegularExpression(QStringLiteral("^0+")));
            if (na.size() != nb.size())
                return na.size() < nb.size();
            if (const int c = na.compare(nb))
                return c < 0;
            // Equal numbers are skipped whole even when their lengths differ, so "01" and "1" do
            // not decide the order.
            i = ei;
            j = ej;
            continue;
        }
        if (const int c = QString::compare(a.mid(i, 1), b.mid(j, 1), Qt::CaseInsensitive))
            return c < 0;
        ++i;
        ++j;
    }
    // One name has run out, and the one with less text left goes first: "track" before "track 2".
    return a.size() - i < b.size() - j;
}

bool IsAudioName(const QString& path)
{
    return AudioFileSuffixes().contains(QFileInfo(path).suffix().toLower());
}

} // namespace

QStringList AudioFileSuffixes()
{
    // IsAudioName compares lower-cased suffixes without a dot, so entries must be written that
    // way. The file dialog's filter is built from this list too.
    return {QStringLiteral("flac"), QStringLiteral("mp3"), QStringLiteral("ogg"), QStringLiteral("oga"),
            QStringLiteral("opus"), QStringLiteral("wav"), QStringLiteral("aif"), QStringLiteral("aiff"),
            QStringLiteral("m4a"), QStringLiteral("mp4"), QStringLiteral("aac"), QStringLiteral("wma"),
            QStringLiteral("ape"), QStringLiteral("wv"), QStringLiteral("mpc")};
}

bool ReadAudioFile(const QString& path, TAudioFileInfo& info)
{
    // Old contents are cleared first, so after a failure info holds the path and nothing else.
    info = {};
    info.Path = path;
    const QFileInfo fi(path);
    // A pipe or device with an audio file's name would hold the program.
    if (!fi.isFile() || !fi.isReadable())
        return false;
    const QByteArray name = QFile::encodeName(path);
    TagLib::FileRef ref(name.constData(), true, TagLib::AudioProperties::Accurate);
    if (ref.isNull() || !ref.audioProperties())
        return false;
    const int ms = ref.audioProperties()->lengthInMilliseconds();
    // Only a missing length fails. A clip of 999 ms is accepted and gets 0 seconds.
    if (ms <= 0)
        return false;
    info.Seconds = ms / 1000;
    if (const TagLib::Tag* tag = ref.tag()) {
        info.Title = ToQString(tag->title());
        info.Artist = ToQString(tag->artist());
        info.Album = ToQString(tag->album());
        info.Track = int(tag->track());
    }
    // For WAV the tag is the ID3v2 one alone; the properties also hold the RIFF INFO texts.
    const TagLib::PropertyMap props = ref.file()->properties();
    const bool riff = dynamic_cast<TagLib::RIFF::File*>(ref.file()) != nullptr;
    auto fallback = [&props, riff](QString& field, const char* key) {
        // Texts the tag already supplied are kept. Only values taken from a RIFF file's properties
        // go through the Windows-1252 conversion.
        if (field.isEmpty())
            field = riff ? TWin1252::FromMisreadLatin1(Property(props, key)) : Property(props, key);
    };
    fallback(info.Title, "TITLE");
    fallback(info.Artist, "ARTIST");
    fallback(info.Album, "ALBUM");
    info.AlbumArtist = Property(props, "ALBUMARTIST");
    if (info.Track <= 0)
        info.Track = TrackNumber(Property(props, "TRACKNUMBER"));
    if (info.Title.isEmpty())
        info.Title = fi.completeBaseName();
    return true;
}

namespace {

TTrackList SheetTracks(const TCueSheet& sheet)
{
    TTrackList list;
    list.AlbumTitle = sheet.AlbumTitle();
    list.AlbumArtist = sheet.AlbumArtist();
    const QVector<int> starts = sheet.Starts();
    // Starts are in CD frames, 75 to the second, and the list needs one more entry than there are
    // tracks, to end the last one. A track from 0 to 15050 lasts 200 seconds, the remaining 50
    // frames being dropped.
    for (int t = 1; t <= sheet.Tracks(); ++t)
        list.Tracks.append({sheet.Title(t), sheet.Artist(t), (starts[t] - starts[t - 1]) / 75});
    list.Normalize();
    return list;
}

} // namespace

bool ReadCueSheetTracks(const QString& path, TTrackList& list)
{
    TCueSheet sheet;
    // When loading fails the caller's list is left as it was.
    if (!sheet.Load(path))
        return false;
    list = SheetTracks(sheet);
    return true;
}

TAudioFilesRead ReadAudioFiles(const QStringList& paths)
{
    QStringList files;
    QStringList sheets;
    for (const QString& p : paths) {
        const QFileInfo fi(p);
        if (fi.isDir()) {
            QStringList found;
            QDirIterator it(p, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString f = it.next();
                if (TCueSheet::IsCueSheetName(f))
                    found.append(f);
                else if (IsAudioName(f))
                    files.append(f);
            }
            // QDirIterator promises no order, so each folder's sheets are sorted here. The audio
            // files can wait for the sort after reading.
            std::sort(found.begin(), found.end(), NaturalLess);
            sheets.append(found);
        } else if (TCueSheet::IsCueSheetName(p)) {
            sheets.append(p);
        } else {
            // A file named directly is tried whatever its suffix; the suffix test applies only to
            // files found in folders.
            files.append(p);
        }
    }

    TAudioFilesRead result;
    // A sheet's tracks come first, in the sheet's order, and the audio files it names are
    // its tracks rather than songs of their own.
    QStringList named;
    for (const QString& s : std::as_const(sheets)) {
        TCueSheet sheet;
        // A sheet that fails to load names no files, so the audio files beside it are still read
        // as songs.
        if (!sheet.Load(s)) {
            result.Unreadable.append(s);
            continue;
        }
        const TTrackList tracks = SheetTracks(sheet);
        for (const QString& f : sheet.FilePaths())
            named.append(QFileInfo(f).absoluteFilePath());
        if (result.List.AlbumTitle.isEmpty())
            result.List.AlbumTitle = tracks.AlbumTitle;
        if (result.List.AlbumArtist.isEmpty())
            result.List.AlbumArtist = tracks.AlbumArtist;
        result.List.Tracks.append(tracks.Tracks);
    }
    // Both sides are absolute paths, so a relative argument still matches. Removing before reading
    // also keeps these files out of Unreadable.
    files.removeIf([&named](const QString& f) { return named.contains(QFileInfo(f).absoluteFilePath()); });

    QVector<TAudioFileInfo> read;
    for (const QString& f : std::as_const(files)) {
        TAudioFileInfo info;
        if (ReadAudioFile(f, info))
            read.append(info);
        else
            result.Unreadable.append(f);
    }

    std::stable_sort(read.begin(), read.end(), [](const TAudioFileInfo& a, const TAudioFileInfo& b) {
        // INT_MAX puts files without a number last: tracks 2, 0, 1 come out as 1, 2, 0. Files
        // sharing a number are ordered by file name, ignoring their folders.
        const int ta = a.Track > 0 ? a.Track : INT_MAX;
        const int tb = b.Track > 0 ? b.Track : INT_MAX;
        if (ta != tb)
            return ta < tb;
        return NaturalLess(QFileInfo(a.Path).fileName(), QFileInfo(b.Path).fileName());
    });

    TTrackList& list = result.List;
    const bool fromSheets = !list.Tracks.isEmpty();
    // Tracks from sheets rule the shared artist out, because only the files read here are
    // compared.
    bool oneArtist = !read.isEmpty() && !fromSheets;
    for (const TAudioFileInfo& info : std::as_const(read)) {
        if (list.AlbumTitle.isEmpty())
            list.AlbumTitle = info.Album;
        if (list.AlbumArtist.isEmpty())
            list.AlbumArtist = info.AlbumArtist;
        oneArtist = oneArtist && info.Artist == read.front().Artist;
        list.Tracks.append({info.Title, info.Artist, info.Seconds});
    }
    if (list.AlbumArtist.isEmpty() && oneArtist)
        list.AlbumArtist = read.front().Artist;
    list.Normalize();
    return result;
}
