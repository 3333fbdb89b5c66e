// SPDX-License-Identifier: GPL-3.0-or-later
#include "sourceindex.h"

#include "korvanderalbum.h"
#include "korvanderdb.h"
#include "korvandersong.h"
#include "notifylink.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// For text shown to the user only; stored paths and lookup keys keep their own form.
QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Cuts off the fraction instead of rounding: 89,999 ms gives "1:29".
QString Clock(qint64 ms)
{
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Walks the albums and their songs in the database's order, with each song's name.
template <class F> void ForEachSong(TKorvanderDB* db, const QSet<QString>* albumTitles, F visit)
{
    for (const TKorvanderAlbum* album : db->GetAllAlbums()) {
        const QString title = album->GetTitle();
        // Without a title set every album is visited; with one, the others are skipped before
        // their songs are fetched.
        if (albumTitles && !albumTitles->contains(title))
            continue;
        const QString artist = album->GetFieldText(1);
        const TOwnerList<TKorvanderSong> songs = album->GetSongs();
        // Track numbers start at 1 and stop at 32767. Later tracks of a longer album share that
        // number and differ by title alone.
        for (qsizetype i = 0; i < songs.Count(); ++i) {
            const TKorvanderSong* song = songs[i];
            // The name is passed as a function, so it is built only if the visitor asks for it. It
            // refers to locals of this loop and must not be kept after the visit.
            visit(song->Handle(), [&] {
                return TSourceSongKey{title, artist, int(std::min<qsizetype>(i + 1, 32767)), song->GetTitle()};
            });
        }
    }
}
} // namespace

// The handler is in place before the link gets its database, so no event can arrive without one.
TSourceIndex::TSourceIndex(TKorvanderDB* db, QObject* owner) : QObject(owner), FDB(db), FLink(new TNotifyLink(this))
{
    FLink->OnNotify = [this](TKorvanderDB*, TKorvanderDBEventInfo* info) { HandleEvent(info); };
    FLink->SetDataSource(db);
}

TSourceIndex::~TSourceIndex() = default;

void TSourceIndex::HandleEvent(TKorvanderDBEventInfo* info)
{
    switch (info->Event) {
    case deCleared:
        Clear();
        break;
    case deLoaded:
        // Handles belong to the database they came from, so the old ones must go before the new
        // index is attached.
        Clear();
        ReadBeside(FDB->FileName());
        break;
    case deAlbumDeleted:
        DropDeletedSongs();
        break;
    default:
        break;
    }
}

void TSourceIndex::Clear()
{
    // Remembered so that listeners are told only if sources were really lost. The signal goes out
    // last, when everything is empty and the lock is released.
    const bool had = !FSongs.isEmpty();
    FSongs.clear();
    FChanged = false;
    FReadProblem.clear();
    FRefusedPath.clear();
    {
        QMutexLocker lock(&FLoudnessLock);
        FLoudness.clear();
        FMeasured = false;
    }
    if (had)
        Q_EMIT SourcesChanged();
}

void TSourceIndex::SetSource(quint32 song, const TAudioSource& source)
{
    // A song that is not listed yields an empty source, so taking the source from a song that has
    // none counts as no change. Handle 0 stands for no song.
    if (!song || FSongs.value(song) == source)
        return;
    // Empty sources are removed, not stored, so Count and the isEmpty checks reflect real sources.
    if (source.IsEmpty())
        FSongs.remove(song);
    else
        FSongs.insert(song, source);
    FChanged = true;
    Q_EMIT SourcesChanged();
}

QList<TSourceSongEntry> TSourceIndex::Entries() const
{
    QList<TSourceSongEntry> entries;
    if (FSongs.isEmpty() || !FDB)
        return entries;
    entries.reserve(FSongs.size());
    // Walking the database instead of the hash gives the entries a stable order. A handle that
    // belongs to no listed song is left out.
    ForEachSong(FDB, nullptr, [&](quint32 handle, auto key) {
        const auto it = FSongs.constFind(handle);
        if (it != FSongs.cend())
            entries.append({key(), *it});
    });
    return entries;
}

// Matches entries to songs by name and never replaces a source a song already has. If two songs
// share a name and three entries carry it, the first two entries take the songs in order and the
// third is counted as unmatched. FChanged is left alone; ReadBeside and AfterMerge set it
// themselves.
int TSourceIndex::Attach(const QList<TSourceSongEntry>& entries)
{
    if (entries.isEmpty() || !FDB)
        return 0;
    // Only albums named by an entry can match, so the walk is limited to them.
    QSet<QString> titles;
    for (const TSourceSongEntry& e : entries)
        titles.insert(e.Song.Album);
    // The songs of each name without a source, in the database's order.
    QHash<TSourceSongKey, QList<quint32>> free;
    ForEachSong(FDB, &titles, [&](quint32 handle, auto key) {
        if (!FSongs.contains(handle))
            free[key()].append(handle);
    });
    int unmatched = 0;
    bool attached = false;
    for (const TSourceSongEntry& e : entries) {
        const auto it = free.find(e.Song);
        if (it == free.end() || it->isEmpty()) {
            ++unmatched;
            continue;
        }
        // Taking the handle off the list keeps a second entry of the same name from landing on the
        // same song.
        FSongs.insert(it->takeFirst(), e.Source);
        attached = true;
    }
    if (attached)
        Q_EMIT SourcesChanged();
    return unmatched;
}

void TSourceIndex::DropDeletedSongs()
{
    if (FSongs.isEmpty())
        return;
    // The songs still in the database are collected first, then every source whose handle is not
    // among them is dropped.
    QSet<quint32> alive;
    for (const TKorvanderSong* song : FDB->GetAllSongs())
        alive.insert(song->Handle());
    const qsizetype before = FSongs.size();
    FSongs.removeIf([&alive](const QHash<quint32, TAudioSource>::iterator it) { return !alive.contains(it.key()); });
    if (FSongs.size() != before)
        Q_EMIT SourcesChanged();
}

bool TSourceIndex::ReadFile(const QString& path, TSourceIndexData* data)
{
    QString why;
    if (SourceIndexFile::Load(path, data, &why))
        return true;
    // The message is stored before the signal is sent, so a listener that asks ReadProblem finds
    // it.
    FReadProblem = tr("The audio-source index \"%1\" could not be read: %2\nThe music file is open; its songs are "
                      "without their audio files.")
                       .arg(Shown(path), why);
    Q_EMIT ReadFailed(FReadProblem);
    return false;
}

void TSourceIndex::ReadBeside(const QString& musicFile)
{
    const QString path = SourceIndexFile::PathFor(musicFile);
    // A music file without an index opens as it always did.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    TSourceIndexData data;
    if (!ReadFile(path, &data)) {
        // Save looks at this path later, to avoid deleting or overwriting the unreadable file
        // without a copy.
        FRefusedPath = path;
        return;
    }
    Attach(data.Songs);
    MergeMeasurements(data.Loudness, true);
    // What was just read matches the file on disk, so neither sources nor measurements count as
    // new.
    FChanged = false;
    QMutexLocker lock(&FLoudnessLock);
    FMeasured = false;
}

QList<TSourceLoudnessEntry> TSourceIndex::UsedMeasurements() const
{
    // Keyed by the source's text, as FLoudness is. Measurements of sources that no song uses any
    // more are left out of the file.
    QSet<QString> used;
    for (const TAudioSource& s : FSongs)
        used.insert(s.ToText());
    QList<TSourceLoudnessEntry> list;
    {
        QMutexLocker lock(&FLoudnessLock);
        for (auto it = FLoudness.cbegin(); it != FLoudness.cend(); ++it)
            if (used.contains(it.key()))
                list.append(*it);
    }
    // A hash has no fixed order; sorting makes equal data give an equal list. It runs after the
    // lock is released, on copies.
    std::sort(list.begin(), list.end(), [](const TSourceLoudnessEntry& a, const TSourceLoudnessEntry& b) {
        return a.Source.ToText() < b.Source.ToText();
    });
    return list;
}

void TSourceIndex::MergeMeasurements(const QList<TSourceLoudnessEntry>& entries, bool replace)
{
    QMutexLocker lock(&FLoudnessLock);
    for (const TSourceLoudnessEntry& e : entries) {
        const QString key = e.Source.ToText();
        // On a load the file's values win; after a merge the measurements already held win over
        // those of the other file.
        if (replace || !FLoudness.contains(key))
            FLoudness.insert(key, e);
    }
}

bool TSourceIndex::Save(const QString& musicFile, QString* error)
{
    const QString path = SourceIndexFile::PathFor(musicFile);
    // With no place for an index there is nothing to write, which is not an error. The change
    // marks stay as they are.
    if (path.isEmpty())
        return true;
    TSourceIndexData data;
    data.Songs = Entries();
    // Compared as files, not as text, so two spellings of the same path still match.
    const bool refused = !FRefusedPath.isEmpty() && QFileInfo(FRefusedPath) == QFileInfo(path);
    const QFileInfo existing(path);
    if (data.Songs.isEmpty()) {
        // A stale index of ours would give the saved songs sources they no longer have.
        if (existing.exists() && !refused) {
            QFile old(path);
            // Only a file whose first 64 bytes look like an index is removed; anything else that
            // has this name stays.
            if (old.open(QIODevice::ReadOnly) && SourceIndexFile::LooksLikeIndex(old.read(64))) {
                // Closed first, because Windows does not remove a file that is still open.
                old.close();
                if (!QFile::remove(path)) {
                    if (error)
                        *error = old.errorString();
                    return false;
                }
            }
        }
    } else {
        data.Loudness = UsedMeasurements();
        if (refused && existing.exists()) {
            const QString aside = path + QStringLiteral(".old");
            // QFile::copy does not overwrite, so an earlier copy must go first. If the copy then
            // fails, Save stops before it has touched the refused index.
            QFile::remove(aside);
            if (!QFile::copy(path, aside)) {
                if (error)
                    *error = tr("the index that could not be read could not be kept as \"%1\".").arg(Shown(aside));
                return false;
            }
        }
        const QFileInfo music(musicFile);
        // The index is given the music file's permissions; -1 tells that there is no music file to
        // take them from.
        const int permissions = music.exists() ? int(music.permissions()) : -1;
        if (!SourceIndexFile::Save(path, data, error, permissions))
            return false;
        // The path now holds a readable index, so the next Save needs no copy.
        if (refused)
            FRefusedPath.clear();
    }
    // Reached after a write and after the case without sources. The error returns above skip it,
    // so a failed Save still counts as unsaved.
    FChanged = false;
    QMutexLocker lock(&FLoudnessLock);
    FMeasured = false;
    return true;
}

bool TSourceIndex::MeasurementsChanged() const
{
    QMutexLocker lock(&FLoudnessLock);
    return FMeasured;
}

void TSourceIndex::KeepMeasurements()
{
    // Save writes the sources and song names along with the measurements. With unsaved changes in
    // the index or the database, it would put on disk what the music file does not hold yet.
    if (!FDB || FChanged || !MeasurementsChanged() || FDB->FileName().isEmpty() || FDB->GetChanged())
        return;
    // A cache: should it fail, the songs are measured again next time.
    Save(FDB->FileName(), nullptr);
}

// Must be called while the handles are still valid, since Entries finds the names through them.
TSourceIndex::TMergeState TSourceIndex::BeforeMerge() const
{
    return {Entries(), FChanged};
}

void TSourceIndex::AfterMerge(const TMergeState& state, const QString& otherFile)
{
    // Every handle the index held is gone with the merge.
    FSongs.clear();
    // The open database's own entries go first, so they get the earliest songs of a shared name.
    // The other file's entries then find only songs still without a source.
    Attach(state.Songs);
    const QString path = SourceIndexFile::PathFor(otherFile);
    TSourceIndexData other;
    if (!path.isEmpty() && QFileInfo::exists(path) && ReadFile(path, &other)) {
        Attach(other.Songs);
        MergeMeasurements(other.Loudness, false);
    }
    // Sources from the other file are not yet in this database's index on disk, so they count as a
    // change even if nothing was unsaved before.
    FChanged = state.Changed || !other.Songs.isEmpty();
    // Sent whatever was attached, because clearing alone may have taken sources away.
    Q_EMIT SourcesChanged();
}

std::optional<TSourceLoudness> TSourceIndex::FindLoudness(const TAudioSource& source) const
{
    if (source.IsEmpty())
        return std::nullopt;
    // The entry is copied under the lock and the file is examined after it is released, so a slow
    // disk does not hold up other threads.
    TSourceLoudnessEntry entry;
    {
        QMutexLocker lock(&FLoudnessLock);
        const auto it = FLoudness.constFind(source.ToText());
        if (it == FLoudness.cend())
            return std::nullopt;
        entry = *it;
    }
    // A different size or modification time makes the measurement outdated. The entry stays until
    // StoreLoudness replaces it under the same key.
    const QFileInfo file(source.Path);
    if (!file.isFile() || file.size() != entry.FileSize
        || file.lastModified().toMSecsSinceEpoch() != entry.FileModifiedMs)
        return std::nullopt;
    return entry.Loudness;
}

void TSourceIndex::StoreLoudness(const TAudioSource& source, const TSourceLoudness& loudness)
{
    const QFileInfo file(source.Path);
    // Silence measures as -infinity; nothing else that is not a number is kept.
    const bool lufsOk = loudness.IntegratedLufs < std::numeric_limits<double>::infinity();
    // The comparison behind lufsOk is false for NaN and for +infinity but true for -infinity. The
    // peak must be finite and not negative.
    if (source.IsEmpty() || !file.isFile() || !lufsOk || !std::isfinite(loudness.SamplePeak) || loudness.SamplePeak < 0)
        return;
    TSourceLoudnessEntry entry;
    entry.Source = source;
    entry.FileSize = file.size();
    entry.FileModifiedMs = file.lastModified().toMSecsSinceEpoch();
    // Rounded now, so a value used in this session equals the one read back from the file later.
    entry.Loudness = SourceIndexFile::Rounded(loudness);
    QMutexLocker lock(&FLoudnessLock);
    FLoudness.insert(source.ToText(), entry);
    // Lets KeepMeasurements know there is something to write.
    FMeasured = true;
}

bool TSourceIndex::FileExists(const TAudioSource& source)
{
    // A folder at that path does not count as the file.
    return !source.IsEmpty() && QFileInfo(source.Path).isFile();
}

QString TSourceIndex::Describe(const TAudioSource& source)
{
    if (source.IsEmpty())
        return QString();
    QString text;
    // A negative end means up to the end of the file. A range of 90,500 to 185,000 ms reads "from
    // 1:30 to 3:05".
    if (!source.IsRange())
        text = tr("Audio file: %1").arg(Shown(source.Path));
    else if (source.EndMs < 0)
        text = tr("Audio file: %1, from %2 to its end").arg(Shown(source.Path), Clock(source.StartMs));
    else
        text = tr("Audio file: %1, from %2 to %3").arg(Shown(source.Path), Clock(source.StartMs), Clock(source.EndMs));
    // Looks at the disk on each call, so the text reflects the present state.
    if (!FileExists(source))
        text += tr(" (the file is no longer there)");
    return text;
}
