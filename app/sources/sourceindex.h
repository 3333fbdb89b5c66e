// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audiosource.h"
#include "sourceindexfile.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class TKorvanderDB;
class TKorvanderDBEventInfo;
class TNotifyLink;

// Which song of the open database has its sound where, and the loudness measured for those
// sounds. In memory a song is its record handle; the index follows the database through its
// link: it empties with a new database, reads the index beside a music file that is loaded
// (SourceIndexFile::PathFor), and drops the songs of deleted albums. Storing an album makes
// new songs, so whoever stores one hands the new songs their sources. Handles do not survive a
// merge: BeforeMerge and AfterMerge carry the sources across it by the songs' names.
//
// The loudness measurements may be looked up and stored from any thread; everything else
// belongs to the window's thread.
class TSourceIndex : public QObject {
    Q_OBJECT
public:
    explicit TSourceIndex(TKorvanderDB* db, QObject* owner = nullptr);
    ~TSourceIndex() override;

    TKorvanderDB* DB() const { return FDB; }

    // The source of a song; empty when none is known.
    TAudioSource Source(quint32 song) const { return FSongs.value(song); }
    // An empty source takes the song's away. A change marks the index changed and is told by
    // SourcesChanged.
    void SetSource(quint32 song, const TAudioSource& source);
    int Count() const { return int(FSongs.size()); }
    // Sources were set since the index was last read or written.
    bool Changed() const { return FChanged; }

    // The sources by the songs' names, in the database's album order and each album's track
    // order: what the file holds.
    QList<TSourceSongEntry> Entries() const;
    // Gives each entry to the first song of its name, in the database's order, that has no
    // source yet; returns how many found no song.
    int Attach(const QList<TSourceSongEntry>& entries);

    // The index of the music file that was loaded last, when it could not be read: the
    // message said so. Empty otherwise.
    QString ReadProblem() const { return FReadProblem; }
    // Writes the index beside musicFile (or removes a stale one when no song has a source);
    // false with the reason in *error. Marks the index unchanged on success.
    bool Save(const QString& musicFile, QString* error);
    // Measurements are a cache: when they are all that is new and the database has no
    // unsaved changes, they are written beside the open music file without asking.
    void KeepMeasurements();
    bool MeasurementsChanged() const;

    // What a merge must carry: the sources by name, before the handles go.
    struct TMergeState {
        QList<TSourceSongEntry> Songs;
        bool Changed = false;
    };
    TMergeState BeforeMerge() const;
    // After a merge of otherFile succeeded: the open database's sources go back to its songs,
    // then the other file's index (when it has one) gives the songs it brought in theirs.
    void AfterMerge(const TMergeState& state, const QString& otherFile);

    // A measurement of a source, while its file still has the size and modification time
    // it had when measured. Any thread.
    std::optional<TSourceLoudness> FindLoudness(const TAudioSource& source) const;
    // Keeps a measurement of a source whose file is there (rounded as the file keeps it).
    // Any thread.
    void StoreLoudness(const TAudioSource& source, const TSourceLoudness& loudness);

    // Whether the file of a source is there.
    static bool FileExists(const TAudioSource& source);
    // One line for the user: where a song's sound is, and that its file has gone.
    static QString Describe(const TAudioSource& source);

Q_SIGNALS:
    // Songs got or lost sources (not told for measurements).
    void SourcesChanged();
    // An index could not be read (at a load or a merge); message says which and why.
    void ReadFailed(const QString& message);

private:
    void HandleEvent(TKorvanderDBEventInfo* info);
    void Clear();
    void ReadBeside(const QString& musicFile);
    bool ReadFile(const QString& path, TSourceIndexData* data);
    void DropDeletedSongs();
    QList<TSourceLoudnessEntry> UsedMeasurements() const;
    void MergeMeasurements(const QList<TSourceLoudnessEntry>& entries, bool replace);

    TKorvanderDB* FDB;
    TNotifyLink* FLink;
    QHash<quint32, TAudioSource> FSongs;
    bool FChanged = false;
    QString FReadProblem;
    // The index refused when its music file was loaded: never removed, kept aside when
    // written again.
    QString FRefusedPath;

    mutable QMutex FLoudnessLock;
    QHash<QString, TSourceLoudnessEntry> FLoudness; // by the source's text
    bool FMeasured = false;
};
