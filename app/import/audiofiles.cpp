// SPDX-License-Identifier: GPL-3.0-or-later
#include "audiofiles.h"

#include "audiodecoder.h"
#include "cuesheet.h"
#include "win1252.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include <taglib/fileref.h>
#include <taglib/id3v1tag.h>
#include <taglib/infotag.h>
#include <taglib/tag.h>
#include <taglib/tpropertymap.h>
#include <taglib/wavfile.h>

#include <algorithm>
#include <climits>
#include <mutex>
#include <numeric>

namespace {

// Gathers songs from a mix of files, folders and cue sheets into one track list. ReadAudioFiles
// sorts the paths into sheets and audio files, reads the sheets first, drops the files they name,
// then measures the rest and appends them by disc, track and name. Each song carries a source that
// says which stretch of which file it is. The tag text handlers are shared by the whole process
// and must be in place before TagLib parses a tag, so ReadAudioFile installs them first. A cancel
// is looked for between steps and discards all that was gathered.
QString ToQString(const TagLib::String& s)
{
    return QString::fromUtf8(s.toCString(true)).trimmed();
}

// Tags of these kinds carry no character set: Windows tools wrote Windows-1252, newer ones
// UTF-8. TagLib's own reading takes them as UTF-8 (RIFF INFO) or ISO-8859-1 (ID3v1), which
// loses the first or turns – “ ” € into control characters.
TagLib::String LegacyText(const TagLib::ByteVector& data)
{
    // ID3v1 fields have a fixed length and may be padded with zero bytes, so the text ends at the
    // first one. The result goes back to TagLib marked as UTF-8, which ToQString later asks for
    // again.
    QByteArray bytes(data.data(), int(data.size()));
    if (const qsizetype end = bytes.indexOf('\0'); end >= 0)
        bytes.truncate(end);
    return TagLib::String(TWin1252::FromUtf8OrWin1252(bytes).trimmed().toStdString(), TagLib::String::UTF8);
}

// Only parse is overridden; how TagLib writes such tags stays as its base class has it. The same
// holds for TInfoText.
class TId3v1Text : public TagLib::ID3v1::StringHandler {
public:
    TagLib::String parse(const TagLib::ByteVector& data) const override { return LegacyText(data); }
};

class TInfoText : public TagLib::RIFF::Info::StringHandler {
public:
    TagLib::String parse(const TagLib::ByteVector& data) const override { return LegacyText(data); }
};

} // namespace

// May be called before each read and from several threads: call_once lets one caller set the
// handlers while the others wait. TagLib keeps only the pointers, so the handlers are static and
// outlive the call.
void InstallTagTextHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        static const TId3v1Text id3v1;
        static const TInfoText info;
        TagLib::ID3v1::Tag::setStringHandler(&id3v1);
        TagLib::RIFF::Info::Tag::setStringHandler(&info);
    });
}

namespace {

// Gives the first value where a key has several, and an empty string where it has none.
QString Property(const TagLib::PropertyMap& map, const char* key)
{
    const auto it = map.find(TagLib::String(key));
    if (it == map.end() || it->second.isEmpty())
        return {};
    return ToQString(it->second.front());
}

// "3/12" and "03" both give 3.
int LeadingNumber(const QString& text)
{
    // No digits at the start, a zero, or a number too large for int all give 0, which the callers
    // read as "no number": "A3" gives 0.
    qsizetype n = 0;
    while (n < text.size() && text.at(n).isDigit())
        ++n;
    bool ok = false;
    const int v = text.left(n).toInt(&ok);
    return ok && v > 0 ? v : 0;
}

// Goes by the part after the last dot, in any case: "Song.FLAC" counts.
bool IsAudioName(const QString& path)
{
    return AudioFileSuffixes().contains(QFileInfo(path).suffix().toLower());
}

// One name for a file however it was reached: through a link, "./", "..".
QString FileKey(const QString& path)
{
    const QFileInfo fi(path);
    // Empty for a file that does not exist, so the cleaned absolute path stands in and such files
    // still get a key each.
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
}

// File names as people number them ("track 9" before "track 10"), in the user's collation.
QCollator NaturalOrder()
{
    QLocale locale;
    // The C locale's collation compares code points and knows no numbers; English is the
    // nearest order that does.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// Stands in the same list as the paths of files that are too long, so the sheet is named as a path
// and the track added to it.
QString TrackName(const QString& sheet, int track)
{
    return QCoreApplication::translate("TReadSongs", "%1, track %2").arg(QDir::toNativeSeparators(sheet)).arg(track);
}

// Sectors (75 a second) to milliseconds, to the nearest, as the recording counts a disc.
qint64 MsOfSector(qint64 sector)
{
    // A sector is 1000/75 = 2000/150 ms, and adding 75, half the divisor, rounds to the nearest.
    // Two sectors are 26.67 ms: (4000 + 75) / 150 gives 27.
    return (sector * 2000 + 75) / 150;
}

TTrackList SheetTracks(const TCueSheet& sheet, const QString& path, QStringList* tooLong)
{
    TTrackList list;
    list.AlbumTitle = sheet.AlbumTitle();
    list.AlbumArtist = sheet.AlbumArtist();
    const QVector<int> starts = sheet.Starts();
    for (int t = 1; t <= sheet.Tracks(); ++t) {
        // Track t runs from starts[t - 1] to starts[t], so starts must hold one entry more than
        // there are tracks, the last being the end of the disc.
        const int seconds = SongSecondsOfFrames(starts[t] - starts[t - 1]);
        // A track that is too long is left out, so the list can be shorter than the sheet. Titles
        // and sources still go by t, the sheet's own number, and stay with the right track.
        if (seconds > MaxSongSeconds) {
            if (tooLong)
                tooLong->append(TrackName(path, t));
            continue;
        }
        list.Tracks.append({sheet.Title(t), sheet.Artist(t), seconds, CueTrackSource(sheet, path, t)});
    }
    list.Normalize();
    return list;
}

} // namespace

// Gives a default source when the sheet has no data for the track. Neighbouring tracks meet
// without a gap in the raw case, since the end of one and the start of the next are rounded from
// the same sector.
TAudioSource CueTrackSource(const TCueSheet& sheet, const QString& sheetPath, int track)
{
    TCueSheet::TTrackData data;
    if (!sheet.TrackData(track, &data))
        return {};
    TAudioSource source;
    if (data.Raw) {
        // The source is the sheet itself, with times counted from the start of track 1. With
        // starts 150 and 15150, track 1 runs from 0 to 15000 sectors, which is 200000 ms.
        const QVector<int> starts = sheet.Starts();
        source.Path = QFileInfo(sheetPath).absoluteFilePath();
        source.StartMs = MsOfSector(starts[track - 1] - starts[0]);
        source.EndMs = MsOfSector(starts[track] - starts[0]);
    } else {
        source.Path = QFileInfo(data.Path).absoluteFilePath();
        source.StartMs = MsOfSector(data.First);
        // A negative End means that the track runs to the end of its file, passed on as -1.
        source.EndMs = data.End < 0 ? -1 : MsOfSector(data.End);
    }
    return source;
}

int SongSecondsOfFrames(qint64 cdFrames)
{
    if (cdFrames <= 0)
        return 0;
    // Rounds to the nearest second of 75 frames: 112 frames give 299 / 150 = 1, 113 give 301 / 150
    // = 2. Anything above zero counts as at least one second, so 10 frames give 1 and not 0.
    return int(std::clamp<qint64>((cdFrames * 2 + 75) / 150, 1, INT_MAX));
}

// Lower case and without the dot, as IsAudioName compares them. They filter what is found in
// folders; a file named directly is tried whatever its suffix.
QStringList AudioFileSuffixes()
{
    return {QStringLiteral("flac"), QStringLiteral("mp3"), QStringLiteral("ogg"), QStringLiteral("oga"),
            QStringLiteral("opus"), QStringLiteral("wav"), QStringLiteral("aif"), QStringLiteral("aiff"),
            QStringLiteral("m4a"), QStringLiteral("mp4"), QStringLiteral("aac"), QStringLiteral("wma"),
            QStringLiteral("ape"), QStringLiteral("wv"), QStringLiteral("mpc")};
}

// The length decides success: if it cannot be measured the result is false and info holds only the
// path. Missing tags are no failure, they leave fields empty or 0.
bool ReadAudioFile(const QString& path, TAudioFileInfo& info, QString* error, const std::atomic_bool* cancel)
{
    InstallTagTextHandlers();
    info = {};
    info.Path = path;
    TAudioDecoder::TLength length;
    if (!TAudioDecoder::Measure(path, length, error, cancel))
        return false;
    info.Milliseconds = length.Milliseconds();
    info.Seconds = int(std::clamp<qint64>(length.Seconds(), 1, INT_MAX));

    const QByteArray name = QFile::encodeName(path);
    // The false tells TagLib not to read audio properties, as the length was measured above.
    const TagLib::FileRef ref(name.constData(), false);
    if (!ref.isNull()) {
        if (const TagLib::Tag* tag = ref.tag()) {
            info.Title = ToQString(tag->title());
            info.Artist = ToQString(tag->artist());
            info.Album = ToQString(tag->album());
            info.Track = int(tag->track());
        }
        // A WAV file's tag is its ID3v2 tag alone; the properties also hold its RIFF INFO texts.
        const TagLib::PropertyMap props = ref.file()->properties();
        // Fills only what the plain tag left empty, so the tag wins over the properties.
        auto fallback = [&props](QString& field, const char* key) {
            if (field.isEmpty())
                field = Property(props, key);
        };
        fallback(info.Title, "TITLE");
        fallback(info.Artist, "ARTIST");
        fallback(info.Album, "ALBUM");
        info.AlbumArtist = Property(props, "ALBUMARTIST");
        if (info.Track <= 0)
            info.Track = LeadingNumber(Property(props, "TRACKNUMBER"));
        // Windows tools write a WAV file's track as ITRK, which TagLib does not map.
        if (info.Track <= 0)
            if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(ref.file()); wav && wav->hasInfoTag())
                info.Track = LeadingNumber(ToQString(wav->InfoTag()->fieldText("ITRK")));
        info.Disc = LeadingNumber(Property(props, "DISCNUMBER"));
    }
    // Only the last suffix is cut off, so "01. Intro.mp3" becomes "01. Intro".
    if (info.Title.isEmpty())
        info.Title = QFileInfo(path).completeBaseName();
    return true;
}

// True says only that the sheet was loaded; the list may lack tracks that were too long. On
// failure the list is left as it was.
bool ReadCueSheetTracks(const QString& path, TTrackList& list, QStringList* tooLong)
{
    TCueSheet sheet;
    if (!sheet.Load(path))
        return false;
    list = SheetTracks(sheet, path, tooLong);
    return true;
}

TAudioFilesRead ReadAudioFiles(const QStringList& paths, const TReadProgress& progress)
{
    // Relaxed order is enough, as the flag is only polled and no other data is handed over with
    // it.
    auto cancelled = [&progress] { return progress.Cancel && progress.Cancel->load(std::memory_order_relaxed); };
    // A fresh result, so that a cancelled read gives no half-filled list.
    auto stopped = [] {
        TAudioFilesRead none;
        none.Cancelled = true;
        return none;
    };
    const QCollator collator = NaturalOrder();

    // Each file once: a folder and a file in it, or one file by two paths, give one song.
    QSet<QString> seen;
    // The first path to reach a file is the one kept. Sheets and files share the set.
    auto take = [&seen](const QString& path, QStringList& into) {
        const QString key = FileKey(path);
        if (!seen.contains(key)) {
            seen.insert(key);
            into.append(path);
        }
    };
    QStringList files;
    QStringList sheets;
    for (const QString& p : paths) {
        const QFileInfo fi(p);
        if (fi.isDir()) {
            QStringList found;
            QStringList foundSheets;
            QDirIterator it(p, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                if (cancelled())
                    return stopped();
                const QString f = it.next();
                if (TCueSheet::IsCueSheetName(f))
                    foundSheets.append(f);
                else if (IsAudioName(f))
                    found.append(f);
            }
            // The directory iterator gives no fixed order, and sheets are read in the order they
            // are listed. The audio files need no sorting here, since they are sorted by their
            // tags further down.
            std::sort(foundSheets.begin(), foundSheets.end(),
                      [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
            for (const QString& s : std::as_const(foundSheets))
                take(s, sheets);
            for (const QString& f : std::as_const(found))
                take(f, files);
        } else if (TCueSheet::IsCueSheetName(p)) {
            take(p, sheets);
        } else {
            take(p, files);
        }
    }

    TAudioFilesRead result;
    int done = 0;
    auto report = [&progress, &done](qsizetype found) {
        if (progress.Report)
            progress.Report(done, int(found));
    };
    report(sheets.size() + files.size());

    // A sheet's tracks come first, in the sheet's order, and the audio files it names are
    // its tracks rather than songs of their own.
    QSet<QString> named;
    for (const QString& s : std::as_const(sheets)) {
        if (cancelled())
            return stopped();
        TCueSheet sheet;
        const bool loaded = sheet.Load(s);
        ++done;
        report(sheets.size() + files.size());
        // A sheet that fails to load names no files, so the audio files beside it stay songs of
        // their own.
        if (!loaded) {
            result.Unreadable.append(s);
            continue;
        }
        const TTrackList tracks = SheetTracks(sheet, s, &result.TooLong);
        // Names every file of the sheet, even if its track was left out as too long; otherwise the
        // file would come back as a song below.
        for (const QString& f : sheet.FilePaths())
            named.insert(FileKey(f));
        // The first sheet with an album title gives the title for the whole list, and likewise the
        // artist.
        if (result.List.AlbumTitle.isEmpty())
            result.List.AlbumTitle = tracks.AlbumTitle;
        if (result.List.AlbumArtist.isEmpty())
            result.List.AlbumArtist = tracks.AlbumArtist;
        result.List.Tracks.append(tracks.Tracks);
    }
    // The total can shrink here: one sheet and 12 files, 10 of them named by the sheet, go from 13
    // to 3, with the sheet already counted as done.
    files.removeIf([&named](const QString& f) { return named.contains(FileKey(f)); });
    const qsizetype found = sheets.size() + files.size();
    report(found);

    QVector<TAudioFileInfo> read;
    for (const QString& f : std::as_const(files)) {
        if (cancelled())
            return stopped();
        TAudioFileInfo info;
        const bool ok = ReadAudioFile(f, info, nullptr, progress.Cancel);
        // A read that fails after a cancel was asked for ends the whole run, rather than listing
        // the file as unreadable.
        if (!ok && cancelled())
            return stopped();
        if (!ok)
            result.Unreadable.append(f);
        else if (info.Seconds > MaxSongSeconds)
            result.TooLong.append(f);
        else
            read.append(info);
        ++done;
        report(found);
    }

    // Built once per file, at the same index as in read, so that the sort need not take paths
    // apart at each comparison.
    struct TKey {
        int Disc;
        int Track;
        QString Folder;
        QString Name;
    };
    QVector<TKey> keys;
    keys.reserve(read.size());
    for (const TAudioFileInfo& info : std::as_const(read)) {
        const QFileInfo fi(info.Path);
        // A file without a disc number counts as disc 1, and one without a track number goes
        // behind the numbered ones of its disc.
        keys.append({info.Disc > 0 ? info.Disc : 1, info.Track > 0 ? info.Track : INT_MAX, fi.path(), fi.fileName()});
    }
    // Indices are sorted instead of the files; read stays in the order the files were found.
    QVector<qsizetype> order(read.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys, &collator](qsizetype ia, qsizetype ib) {
        const TKey& a = keys[ia];
        const TKey& b = keys[ib];
        if (a.Disc != b.Disc)
            return a.Disc < b.Disc;
        if (a.Track != b.Track)
            return a.Track < b.Track;
        if (const int c = collator.compare(a.Folder, b.Folder))
            return c < 0;
        if (const int c = collator.compare(a.Name, b.Name))
            return c < 0;
        // The collator ignores case, so "A.mp3" and "a.mp3" are equal to it; the plain comparison
        // gives them a fixed order.
        return a.Name < b.Name;
    });

    TTrackList& list = result.List;
    // Must be taken before the loop below appends to the same list.
    const bool fromSheets = !list.Tracks.isEmpty();
    bool oneArtist = !read.isEmpty() && !fromSheets;
    for (qsizetype i : std::as_const(order)) {
        const TAudioFileInfo& info = read[i];
        if (list.AlbumTitle.isEmpty())
            list.AlbumTitle = info.Album;
        if (list.AlbumArtist.isEmpty())
            list.AlbumArtist = info.AlbumArtist;
        oneArtist = oneArtist && info.Artist == read.front().Artist;
        // From 0 to -1 is the whole file, with the same meaning of -1 as in CueTrackSource.
        const TAudioSource whole{QFileInfo(info.Path).absoluteFilePath(), 0, -1};
        list.Tracks.append({info.Title, info.Artist, info.Seconds, whole});
    }
    // With no album artist in the tags, the artist that all files share takes its place, but not
    // when sheets gave tracks whose artists were not compared. oneArtist starts false for an empty
    // read, so front() has an element here.
    if (list.AlbumArtist.isEmpty() && oneArtist)
        list.AlbumArtist = read.front().Artist;
    list.Normalize();
    return result;
}
