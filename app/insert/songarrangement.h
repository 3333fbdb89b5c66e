// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cassettelist.h"
#include "korvandersong.h"
#include "ownerlist.h"
#include "tapesong.h"

#include <QHash>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QPointer>

class QRandomGenerator;
class TKorvanderDB;
class TKorvanderDBEventInfo;
class TKorvanderRecord;
class TKorvandIni;
class TNotifyLink;

// The songs of one tape in tape order (side 1, then side 2, then the songs that do not
// fit) and the rule that splits them over the sides. It owns its own song entries, so it
// stays valid while the database changes; the side lists only show them and are rebuilt
// from the entries after every change. Empties itself when a new database is started or
// another one is loaded.
class TSongArrangement : public QObject {
    Q_OBJECT
public:
    explicit TSongArrangement(QObject* owner = nullptr);
    ~TSongArrangement() override;

    // The lists that show side 1, side 2 and the excess songs (not owned). Without an
    // excess list, songs that do not fit are shown nowhere.
    TCassetteList* Side1Ctrl() const { return FSide1Ctrl; }
    void SetSide1Ctrl(TCassetteList* list) { FSide1Ctrl = list; }
    TCassetteList* Side2Ctrl() const { return FSide2Ctrl; }
    void SetSide2Ctrl(TCassetteList* list) { FSide2Ctrl = list; }
    TCassetteList* ExcessSongs() const { return FExcessSongs; }
    void SetExcessSongs(TCassetteList* list) { FExcessSongs = list; }
    // Their captions show the time used on each side (not owned).
    QLabel* Side1LengthPanel() const { return FSide1LengthPanel; }
    void SetSide1LengthPanel(QLabel* panel) { FSide1LengthPanel = panel; }
    QLabel* Side2LengthPanel() const { return FSide2LengthPanel; }
    void SetSide2LengthPanel(QLabel* panel) { FSide2LengthPanel = panel; }

    // Playing time of the whole tape in seconds, both sides together; each side holds
    // half of it (remainder dropped). Setting it redistributes when Side1Ctrl is set.
    qint16 TapeLength() const { return FTapeLength; }
    void SetTapeLength(qint16 seconds);
    // Seconds added for every song on a side after the first. Values outside -9..9, or
    // equal to the current one, are ignored.
    qint16 PerSongDelta() const { return FPerSongDelta; }
    void SetPerSongDelta(int seconds);

    TKorvanderDB* DataSource() const;
    // Follows the component's notifications from now on.
    void SetDataSource(TKorvanderDB* db);

    // Appends every song of an album, artist or song that has a playing time, in the
    // record's order; the others are refused with an error message.
    void AddMusic(const TKorvanderRecord* record);
    // The same, with the songs placed in their order behind the last song of target (one of
    // the three lists) instead of at the end of the tape.
    void AddMusicBehind(const TKorvanderRecord* record, const TCassetteList* target);
    // Removes every entry that stands for one of the record's songs (all copies).
    void RemoveMusic(const TKorvanderRecord* record);
    // True when at least one of the record's songs is on the insert.
    bool HasMusic(const TKorvanderRecord* record) const;
    void Clear();
    // Replaces the songs by those of db with the given handles, in that order.
    void SetSongs(TKorvanderDB* db, const QList<quint32>& handles);
    // A song of a tape as it is put in: the database's song, or, with Handle 0, one the
    // database does not hold (Missing says why), which stays as a TMissingSong.
    struct TTapeEntry {
        quint32 Handle = 0;
        TTapeSong Song; // as the tape names it, its source with it
        QString Missing;
    };
    // Replaces the songs by those of a tape, in that order.
    void SetTapeSongs(TKorvanderDB* db, const QList<TTapeEntry>& entries);
    // The time an entry counts with on its side: its song's, or the tape's for a song the
    // database does not hold, so that the sides stay as the tape planned them.
    static qint16 TimeOf(const TKorvanderSong* entry);
    // The source the tape gave an entry when it was opened or last saved; empty when it gave
    // none or the entry came in otherwise. A recording can use it where the source index has
    // none.
    TAudioSource TapeSource(const TKorvanderSong* entry) const;
    // Ignored for an entry that is not one of Songs, and for a TMissingSong, whose source is
    // the tape's as it was read.
    void SetTapeSource(const TKorvanderSong* entry, const TAudioSource& source);
    // Moves entry (one of Songs) before the item at index of target (one of the three lists).
    void MoveSong(TCassetteList* target, int index, TKorvanderSong* entry);
    // Moves entry behind the last item of target.
    void MoveSongToEnd(TCassetteList* target, TKorvanderSong* entry);
    // Whether entry can change places with the song before it (step -1) or after it (+1):
    // within the list that shows it, and between the last song of side 1 and the first of
    // side 2; never into or out of the excess songs.
    bool CanMoveSong(const TKorvanderSong* entry, int step) const;
    // Changes those places and redistributes; false, and nothing changes, when it cannot.
    // Which side each of the two then falls on is the filling rule's to say.
    bool MoveSongBy(TKorvanderSong* entry, int step);
    // Rebuilds the lists and the side-length captions from Songs.
    void Redistribute();

    // Reorders the songs so that side 1 and then side 2 are filled to the second, when
    // that can be done; under the hourglass cursor.
    void Optimize();
    // Shuffles the songs.
    void Randomize();
    // Shuffles the songs without redistributing them.
    void Scramble();
    // Tests give a seeded generator; nullptr (the default) uses the system's generator.
    void SetRandomGenerator(QRandomGenerator* generator) { FRandom = generator; }

    // The entries in tape order; the arrangement owns them.
    const TOwnerList<TKorvanderSong>& Songs() const { return FSongs; }
    qsizetype SongCount() const { return FSongs.Count(); }

    enum TSide { Excess = 0, Side1 = 1, Side2 = 2 };
    // The entries that the last redistribution put on a side (Excess for those that do
    // not fit), in tape order; not owned. Valid whether or not the lists are set.
    QList<TKorvanderSong*> SongsOnSide(TSide side) const;
    // Time used on side 1 and side 2 as the captions show it (may exceed 16 bits).
    qint64 Side1Time() const { return FSide1Time; }
    qint64 Side2Time() const { return FSide2Time; }

    // [CassetteInsert] TapeLength and PerSongDelta as stored: a negative or unreadable
    // tape length gives 5400; an adjustment is clamped to -9..9 (unreadable gives 0).
    static qint16 ReadTapeLength(const TKorvandIni& ini);
    static qint16 ReadPerSongDelta(const TKorvandIni& ini);
    // Applies both stored values.
    void ReadSettings(const TKorvandIni& ini);
    // Writes TapeLength and PerSongDelta.
    void WriteSettings(TKorvandIni& ini) const;

Q_SIGNALS:
    // After every redistribution.
    void Redistributed();
    // The songs were dropped because the database was started anew or another loaded.
    void DatabaseReplaced();

private:
    void Notified(TKorvanderDBEventInfo* info);
    // The position in Songs where target's item index stands.
    qsizetype TapePosition(const TCassetteList* target, qsizetype index) const;
    // Takes entry out of Songs; the position it had, -1 when it is not one of them.
    qsizetype TakeEntry(TKorvanderSong* entry);
    void Reorder(const QList<TKorvanderSong*>& order);

    // Where an entry's song stands in the database, so that it can be found again once a
    // merge has replaced every record: the album's title and the song's place on it.
    struct TEntryKey {
        QString Album;
        qsizetype Position = -1;
        QString Title;
        qint16 Time = 0;
    };
    void RememberKeys(const QList<TKorvanderSong*>& entries);
    // Puts the record's songs with a time at position of the tape, refusing the others with
    // their message; redistributes nothing.
    void InsertSongsOf(const TKorvanderRecord* record, qsizetype position);
    qsizetype SideCount(const TCassetteList* target) const;
    // Entries whose records are gone (a merge replaces them all) are moved over to the
    // copies the merge made; those that cannot be found are dropped.
    void FollowReplacedRecords();

    // Takes entry's keys and tape source away, before it is destroyed.
    void Forget(const TKorvanderSong* entry);

    TOwnerList<TKorvanderSong> FSongs;
    QHash<const TKorvanderSong*, TEntryKey> FKeys;
    QHash<const TKorvanderSong*, TAudioSource> FTapeSources;
    QList<TSide> FSides;
    qint64 FSide1Time = 0;
    qint64 FSide2Time = 0;
    QPointer<TCassetteList> FSide1Ctrl;
    QPointer<TCassetteList> FSide2Ctrl;
    QPointer<TCassetteList> FExcessSongs;
    QPointer<QLabel> FSide1LengthPanel;
    QPointer<QLabel> FSide2LengthPanel;
    qint16 FTapeLength = 5400;
    qint16 FPerSongDelta = 0;
    TNotifyLink* FLink = nullptr;
    QRandomGenerator* FRandom = nullptr;
};
