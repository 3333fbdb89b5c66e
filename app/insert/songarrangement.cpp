// SPDX-License-Identifier: GPL-3.0-or-later
#include "songarrangement.h"

#include "dialogs.h"
#include "insertsettings.h"
#include "korvanderalbum.h"
#include "korvanderdb.h"
#include "korvanderdbevent.h"
#include "korvandini.h"
#include "missingsong.h"
#include "notifylink.h"
#include "optimize.h"
#include "timetext.h"
#include "waitcursor.h"

#include <QRandomGenerator>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

// Keeps the tape as one ordered list of entries and derives the rest from it: the side of each
// entry, the playing time of both sides and what the attached lists show. Adding, removing,
// moving, loading and optimizing change that list first and then call Redistribute, which works
// out the split again. Places in a shown list are turned into tape positions with the split of the
// last redistribution. Keys and tape sources are stored by entry pointer, so they have to go when
// their entry does. Database events either empty the tape or lead entries whose records are gone
// to matching songs.
QWidget* WidgetOf(QObject* object)
{
    for (; object; object = object->parent()) {
        if (QWidget* widget = qobject_cast<QWidget*>(object))
            return widget;
    }
    return nullptr;
}

// Null and placeholders give an empty set, so a caller has to tell a placeholder apart by other
// means, as TWhat does.
QSet<quint32> HandlesOf(const TKorvanderRecord* record)
{
    QSet<quint32> handles;
    if (!record || TMissingSong::Of(record))
        return handles;
    const TOwnerList<TKorvanderSong> songs = record->GetSongs();
    for (const TKorvanderSong* song : songs)
        handles.insert(song->Handle());
    // A placeholder's 0 is no song of the record.
    handles.remove(0);
    return handles;
}

// What a record stands for on the tape, taken before any entry goes (the record may be one):
// its songs' handles, or for a placeholder the tape's song it keeps.
struct TWhat {
    QSet<quint32> Handles;
    std::optional<TTapeSong> Missing;

    explicit TWhat(const TKorvanderRecord* record) : Handles(HandlesOf(record))
    {
        if (const TMissingSong* missing = TMissingSong::Of(record))
            Missing = missing->TapeSong();
    }
    bool IsEmpty() const { return Handles.isEmpty() && !Missing; }
    // Placeholders all have handle 0, so they are compared by the tape's song instead. A database
    // song is compared by handle, so every copy of it on the tape matches.
    bool Holds(const TKorvanderSong* entry) const
    {
        if (Missing) {
            const TMissingSong* other = TMissingSong::Of(entry);
            return other && other->TapeSong() == *Missing;
        }
        return Handles.contains(entry->Handle());
    }
};

} // namespace

TSongArrangement::TSongArrangement(QObject* owner) : QObject(owner), FLink(new TNotifyLink(this))
{
    FLink->OnNotify = [this](TKorvanderDB*, TKorvanderDBEventInfo* info) { Notified(info); };
}

TSongArrangement::~TSongArrangement() = default;

void TSongArrangement::SetTapeLength(qint16 seconds)
{
    FTapeLength = seconds;
    // Always, not only once the lists are attached: SongsOnSide must follow the length.
    Redistribute();
}

void TSongArrangement::SetPerSongDelta(int seconds)
{
    // A value out of range is ignored, not clamped: 10 leaves the old adjustment in force. An
    // unchanged value saves a redistribution.
    if (seconds < InsertSettings::MinPerSongDelta || seconds > InsertSettings::MaxPerSongDelta
        || seconds == FPerSongDelta)
        return;
    FPerSongDelta = qint16(seconds);
    Redistribute();
}

TKorvanderDB* TSongArrangement::DataSource() const { return FLink->DataSource(); }

void TSongArrangement::SetDataSource(TKorvanderDB* db) { FLink->SetDataSource(db); }

void TSongArrangement::Notified(TKorvanderDBEventInfo* info)
{
    // A merge, an edit or a deletion leaves the tape alone: the main window takes an
    // album's songs off the insert itself before editing or deleting it. Only entries
    // whose records have gone are followed to their copies or dropped, since asking a
    // freed record for anything ends the program.
    if (info && (info->Event == deCleared || info->Event == deLoaded)) {
        // The tape is emptied before the signal, so listeners no longer find entries of the old
        // records.
        Clear();
        Q_EMIT DatabaseReplaced();
    }
    else if (info && (info->Event == deRecordsAdded || info->Event == deAlbumDeleted))
        FollowReplacedRecords();
}

// Has to run while the records still exist, because the key is all that can be consulted about an
// entry once its record is freed.
void TSongArrangement::RememberKeys(const QList<TKorvanderSong*>& entries)
{
    // Songs of one album usually come together: its song list is read once.
    QHash<quint32, QList<quint32>> albumSongs;
    for (TKorvanderSong* entry : entries) {
        TEntryKey key;
        key.Title = entry->GetTitle();
        key.Time = entry->GetTime();
        const TOwnerList<TKorvanderAlbum> albums = entry->GetAlbums();
        if (const TKorvanderAlbum* album = albums.First()) {
            key.Album = album->GetTitle();
            auto it = albumSongs.find(album->Handle());
            if (it == albumSongs.end()) {
                QList<quint32> handles;
                for (const TKorvanderSong* song : album->GetSongs())
                    handles.append(song->Handle());
                it = albumSongs.insert(album->Handle(), handles);
            }
            // The place in the album's song list, counted from 0, or -1 when the album does not
            // list the song; find gives up on a negative place.
            key.Position = it->indexOf(entry->Handle());
        }
        FKeys.insert(entry, key);
    }
}

// Compares handles first and leaves the tape untouched when every entry still has its record.
// Otherwise each stale entry is replaced in place by a song with the same key, or dropped when
// there is none.
void TSongArrangement::FollowReplacedRecords()
{
    TKorvanderDB* db = DataSource();
    if (!db || FSongs.IsEmpty())
        return;
    QSet<quint32> alive;
    for (const TKorvanderSong* song : db->GetAllSongs())
        alive.insert(song->Handle());
    // A placeholder has no record to lose.
    alive.insert(0);
    bool stale = false;
    for (const TKorvanderSong* entry : FSongs)
        stale = stale || !alive.contains(entry->Handle());
    if (!stale)
        return;

    // A merge adds the albums of the database that was open again, song by song, so an
    // entry's song is on an album of the same title at the same place. Nothing may be
    // asked of a stale entry itself: its record is freed.
    const TOwnerList<TKorvanderAlbum> albums = db->GetAllAlbums();
    // Several albums may share a title, so all of them are kept and find tries one after the
    // other.
    QMultiHash<QString, const TKorvanderAlbum*> byTitle;
    for (const TKorvanderAlbum* album : albums)
        byTitle.insert(album->GetTitle(), album);
    std::unordered_map<const TKorvanderAlbum*, TOwnerList<TKorvanderSong>> songsOf;
    // Returns the handle of the song that matches the key, or 0 for none. Song lists are kept in
    // songsOf, so an album is read once however many entries point to it.
    const auto find = [&](const TEntryKey& key) -> quint32 {
        if (key.Position < 0)
            return 0;
        for (auto candidate = byTitle.constFind(key.Album); candidate != byTitle.cend() && candidate.key() == key.Album;
             ++candidate) {
            const TKorvanderAlbum* album = candidate.value();
            auto it = songsOf.find(album);
            if (it == songsOf.end())
                it = songsOf.emplace(album, album->GetSongs()).first;
            // The album may now hold fewer songs than when the key was taken.
            if (key.Position < it->second.Count()) {
                const TKorvanderSong* song = it->second[key.Position];
                // The place alone is not enough: another album of the same title may have a
                // different song there.
                if (song->GetTitle() == key.Title && song->GetTime() == key.Time)
                    return song->Handle();
            }
        }
        return 0;
    };
    QHash<quint32, quint32> moved; // old handle -> new, so that copies stay one song
    // Runs from the end, so that dropping an entry shifts only places already dealt with.
    for (qsizetype i = FSongs.Count() - 1; i >= 0; --i) {
        TKorvanderSong* entry = FSongs[i];
        if (alive.contains(entry->Handle()))
            continue;
        // Both are copied out now, since Forget removes them and the new entry needs them.
        const TEntryKey key = FKeys.value(entry);
        const TAudioSource source = FTapeSources.value(entry);
        auto it = moved.find(entry->Handle());
        if (it == moved.end())
            it = moved.insert(entry->Handle(), find(key));
        Forget(entry);
        FSongs.Delete(i);
        // The copy gets the old key as well, so that it can be followed again after the next
        // replacement.
        if (*it != 0) {
            auto* copy = new TKorvanderSong(db, *it);
            FSongs.Insert(i, copy);
            FKeys.insert(copy, key);
            if (!source.IsEmpty())
                FTapeSources.insert(copy, source);
        }
    }
    Redistribute();
}

// Songs go in one behind the other from position on, keeping their order: with position 2 and
// songs A, B, C of which B has no time, A lands at 2 and C at 3. Refused songs are held until the
// message is shown, as it may need a title. The caller has to redistribute.
void TSongArrangement::InsertSongsOf(const TKorvanderRecord* record, qsizetype position)
{
    TOwnerList<TKorvanderSong> songs = record->GetSongs();
    TOwnerList<TKorvanderSong> refused;
    QList<TKorvanderSong*> added;
    while (!songs.IsEmpty()) {
        TKorvanderSong* song = songs.Extract(0);
        // TimeOf and not GetTime, which is 0 for a placeholder and would refuse it when it is
        // dropped again.
        if (TimeOf(song) > 0) {
            FSongs.Insert(position++, song);
            added.append(song);
        } else {
            refused.Add(song);
        }
    }
    RememberKeys(added);
    if (refused.Count() == 1) {
        TDialogs::Message(WidgetOf(parent()), TMsgKind::Error,
                          refused.First()->GetTitle()
                              + tr(" has no playing time entered, so it has not been added to the cassette."));
    } else if (refused.Count() > 1) {
        TDialogs::Message(WidgetOf(parent()), TMsgKind::Error,
                          tr("Some songs have no playing time entered, so they have not been added to the cassette."));
    }
}

void TSongArrangement::AddMusic(const TKorvanderRecord* record)
{
    if (!record)
        return;
    InsertSongsOf(record, FSongs.Count());
    Redistribute();
}

// The place comes from the split as it is shown: with 5 songs on side 1 and 4 on side 2, behind
// side 2 means position 4 + 5 = 9. Without a target the songs go to the end of the tape. The
// redistribution that follows may still put them on another side.
void TSongArrangement::AddMusicBehind(const TKorvanderRecord* record, const TCassetteList* target)
{
    if (!record)
        return;
    const qsizetype position = target ? TapePosition(target, SideCount(target)) : FSongs.Count();
    InsertSongsOf(record, std::clamp<qsizetype>(position, 0, FSongs.Count()));
    Redistribute();
}

// Takes off every matching entry, copies included. Walking from the end keeps the remaining
// indexes valid. Null matches nothing, but the lists are filled anew all the same.
void TSongArrangement::RemoveMusic(const TKorvanderRecord* record)
{
    const TWhat what(record);
    for (qsizetype i = FSongs.Count() - 1; i >= 0; --i) {
        if (what.Holds(FSongs[i])) {
            Forget(FSongs[i]);
            FSongs.Delete(i);
        }
    }
    Redistribute();
}

// One match is enough: an album counts as soon as a single song of it is on the tape.
bool TSongArrangement::HasMusic(const TKorvanderRecord* record) const
{
    const TWhat what(record);
    if (what.IsEmpty())
        return false;
    return std::any_of(FSongs.begin(), FSongs.end(), [&what](const TKorvanderSong* entry) { return what.Holds(entry); });
}

void TSongArrangement::Clear()
{
    FKeys.clear();
    FTapeSources.clear();
    FSongs.Clear();
    Redistribute();
}

// Without a database the list stays empty and the tape is cleared; passing the handles on would
// fill it with placeholders that have no title.
void TSongArrangement::SetSongs(TKorvanderDB* db, const QList<quint32>& handles)
{
    QList<TTapeEntry> entries;
    if (db) {
        for (const quint32 handle : handles)
            entries.append({handle, {}, {}});
    }
    SetTapeSongs(db, entries);
}

// Replaces the whole tape. Unlike InsertSongsOf it refuses nothing, so a song without a playing
// time keeps its place.
void TSongArrangement::SetTapeSongs(TKorvanderDB* db, const QList<TTapeEntry>& entries)
{
    FKeys.clear();
    FTapeSources.clear();
    FSongs.Clear();
    QList<TKorvanderSong*> added;
    for (const TTapeEntry& e : entries) {
        // The placeholder is added at its own turn, so the order of the tape is kept.
        if (e.Handle == 0 || !db) {
            FSongs.Add(new TMissingSong(e.Song, e.Missing));
            continue;
        }
        auto* entry = new TKorvanderSong(db, e.Handle);
        FSongs.Add(entry);
        added.append(entry);
        if (!e.Song.Source.IsEmpty())
            FTapeSources.insert(entry, e.Song.Source);
    }
    // Only entries with a record get a key; placeholders are never looked up again.
    RememberKeys(added);
    Redistribute();
}

qint16 TSongArrangement::TimeOf(const TKorvanderSong* entry)
{
    if (!entry)
        return 0;
    const TMissingSong* missing = TMissingSong::Of(entry);
    return missing ? missing->TapeSong().Time : entry->GetTime();
}

TAudioSource TSongArrangement::TapeSource(const TKorvanderSong* entry) const
{
    if (const TMissingSong* missing = TMissingSong::Of(entry))
        return missing->TapeSong().Source;
    return FTapeSources.value(entry);
}

// Entries that are not on the tape are turned away, since nothing would remove their pointers from
// the table later. An empty source deletes the item, so the table holds only sources that say
// something.
void TSongArrangement::SetTapeSource(const TKorvanderSong* entry, const TAudioSource& source)
{
    if (!entry || TMissingSong::Of(entry) || !FSongs.Contains(entry))
        return;
    if (source.IsEmpty())
        FTapeSources.remove(entry);
    else
        FTapeSources.insert(entry, source);
}

// Call it before the entry is deleted: the tables go by address, and a later entry at the same
// address would inherit what was left behind.
void TSongArrangement::Forget(const TKorvanderSong* entry)
{
    FKeys.remove(entry);
    FTapeSources.remove(entry);
}

// Turns a place in a shown list into one on the whole tape: with 4 songs on side 1 and 3 on side
// 2, index 2 of the excess list is 2 + 4 + 3 = 9. Side 1 starts the tape, so its index is used as
// it is, and so is that of null or an unknown list.
qsizetype TSongArrangement::TapePosition(const TCassetteList* target, qsizetype index) const
{
    // The split of the last redistribution, which the lists show.
    const qsizetype side1 = FSides.count(Side1);
    const qsizetype side2 = FSides.count(Side2);
    if (target && target == FSide2Ctrl)
        return index + side1;
    if (target && target == FExcessSongs)
        return index + side1 + side2;
    return index;
}

// Takes the entry out without deleting it and returns its old position, or -1 when it is null or
// not on the tape. Its key and source stay, as the caller puts it back.
qsizetype TSongArrangement::TakeEntry(TKorvanderSong* entry)
{
    const qsizetype old = entry ? FSongs.IndexOf(entry) : -1;
    if (old >= 0)
        FSongs.Extract(old);
    return old;
}

void TSongArrangement::MoveSong(TCassetteList* target, int index, TKorvanderSong* entry)
{
    qsizetype position = TapePosition(target, std::max(index, 0));
    const qsizetype old = TakeEntry(entry);
    if (old < 0)
        return; // not one of ours (a stale drag): nothing to move
    // Taking the entry out moved everything behind it up by one. From 1 to 4 it is inserted at 3,
    // right before the entry that stood at 4.
    if (old < position)
        --position;
    FSongs.Insert(std::clamp<qsizetype>(position, 0, FSongs.Count()), entry);
    Redistribute();
}

// The extra test of target keeps a null target from matching a list that is not attached, whose
// pointer is null too.
qsizetype TSongArrangement::SideCount(const TCassetteList* target) const
{
    if (target == FSide1Ctrl && target)
        return FSides.count(Side1);
    if (target == FSide2Ctrl && target)
        return FSides.count(Side2);
    if (target == FExcessSongs && target)
        return FSides.count(Excess);
    return 0;
}

// The index is one past the side's last song. An entry that is already last returns to its place,
// because MoveSong allows for its removal.
void TSongArrangement::MoveSongToEnd(TCassetteList* target, TKorvanderSong* entry)
{
    MoveSong(target, int(SideCount(target)), entry);
}

bool TSongArrangement::CanMoveSong(const TKorvanderSong* entry, int step) const
{
    const qsizetype at = entry ? FSongs.IndexOf(entry) : -1;
    const qsizetype to = at + step;
    // Sides are looked up by tape position, so the split must have as many items as the tape has
    // entries.
    if (at < 0 || (step != -1 && step != 1) || to < 0 || to >= FSongs.Count() || FSides.size() != FSongs.Count())
        return false;
    const TSide from = FSides.at(at);
    const TSide there = FSides.at(to);
    // A song may step across the border between the two sides, but not into or out of the excess.
    return from == there || (from != Excess && there != Excess);
}

bool TSongArrangement::MoveSongBy(TKorvanderSong* entry, int step)
{
    if (!CanMoveSong(entry, step))
        return false;
    const qsizetype at = FSongs.IndexOf(entry);
    FSongs.Move(at, at + step);
    Redistribute();
    return true;
}

// Example with a length of 5400 and no adjustment: each side holds 2700. Songs of 1500 and 1000
// make 2500 on side 1; one of 300 would make 2800, so it opens side 2 with a running time of 300.
void TSongArrangement::Redistribute()
{
    // Sides are filled strictly in tape order: the first song that does not fit starts
    // side 2, the first that does not fit there and all after it are excess. Sums are
    // wide so that an overfull side shows its true length.
    const qint64 half = FTapeLength / 2;
    FSides.clear();
    FSides.reserve(FSongs.Count());
    FSide1Time = 0;
    FSide2Time = 0;
    TSide current = Side1;
    qint64 running = 0;
    qsizetype onSide = 0;
    for (const TKorvanderSong* entry : FSongs) {
        const qint64 time = TimeOf(entry);
        if (current != Excess) {
            qint64 total = running + time;
            // The adjustment counts between songs, so the first one on a side is free of it.
            if (onSide > 0)
                total += FPerSongDelta;
            if (total > half) {
                if (current == Side1) {
                    current = Side2;
                    // The song that opens side 2 is not checked against the limit again: one of
                    // 3000 on a side of 2700 stays there and makes the side overfull.
                    total = time;
                    onSide = 0;
                } else {
                    current = Excess;
                }
            }
            if (current != Excess) {
                running = total;
                ++onSide;
                (current == Side1 ? FSide1Time : FSide2Time) = running;
            }
        }
        // Excess entries get an item too, so FSides matches FSongs index by index; TapePosition
        // and CanMoveSong rely on that.
        FSides.append(current);
    }

    const QList<QWidget*> controls = {FSide1Ctrl.data(), FSide2Ctrl.data(), FExcessSongs.data(),
                                      FSide1LengthPanel.data(), FSide2LengthPanel.data()};
    // Painting is held back until lists and panels are filled, which avoids flicker. Any of them
    // may not be attached, hence the null tests.
    for (QWidget* control : controls) {
        if (control)
            control->setUpdatesEnabled(false);
    }
    // Indexed by the TSide value of an entry below, so this order has to match the values of that
    // enum.
    TCassetteList* lists[3] = {FExcessSongs.data(), FSide1Ctrl.data(), FSide2Ctrl.data()};
    for (TCassetteList* list : lists) {
        if (list)
            list->ClearSongs();
    }
    for (qsizetype i = 0; i < FSongs.Count(); ++i) {
        if (TCassetteList* list = lists[FSides.at(i)])
            list->AddSong(FSongs[i]->GetTitle(), FSongs[i]);
    }
    if (FSide1LengthPanel)
        FSide1LengthPanel->setText(TimeToText(FSide1Time));
    if (FSide2LengthPanel)
        FSide2LengthPanel->setText(TimeToText(FSide2Time));
    for (QWidget* control : controls) {
        if (control) {
            control->setUpdatesEnabled(true);
            control->update();
        }
    }
    // Sent last, when split, times and lists agree, so a listener may query them.
    Q_EMIT Redistributed();
}

// The test against FSides guards the time between a change of the tape and the next
// redistribution, when the split may be shorter than the list.
QList<TKorvanderSong*> TSongArrangement::SongsOnSide(TSide side) const
{
    QList<TKorvanderSong*> songs;
    for (qsizetype i = 0; i < FSongs.Count() && i < FSides.size(); ++i) {
        if (FSides.at(i) == side)
            songs.append(FSongs[i]);
    }
    return songs;
}

// The order must name each entry exactly once: one left out would no longer be held by the list,
// and one named twice would be in it twice. Keys and sources stay valid, since the pointers do not
// change.
void TSongArrangement::Reorder(const QList<TKorvanderSong*>& order)
{
    // The same entries in a new order: take them all out, put them back.
    while (!FSongs.IsEmpty())
        FSongs.Extract(FSongs.Count() - 1);
    for (TKorvanderSong* entry : order)
        FSongs.Add(entry);
}

void TSongArrangement::Optimize()
{
    TWaitCursor wait;
    // The times cannot change while the search runs, so each is asked for once.
    std::vector<qint16> times;
    times.reserve(std::size_t(FSongs.Count()));
    for (const TKorvanderSong* entry : FSongs)
        times.push_back(TimeOf(entry));
    // A generator set in FRandom takes the place of the global one, so a fixed seed gives a
    // repeatable order.
    QRandomGenerator& generator = FRandom ? *FRandom : *QRandomGenerator::global();
    const std::vector<qsizetype> order = OptimizeOrder(
        times, FPerSongDelta, FTapeLength,
        [&generator](std::vector<qsizetype>& positions) { ScrambleOrder(positions, generator); });
    QList<TKorvanderSong*> entries;
    entries.reserve(qsizetype(order.size()));
    // The positions refer to the present order, so the pointers are collected before Reorder
    // empties the list.
    for (const qsizetype p : order)
        entries.append(FSongs[p]);
    Reorder(entries);
    Redistribute();
}

// Changes only the order of the tape; the split and the lists are out of date until the caller
// redistributes, as Randomize does.
void TSongArrangement::Scramble()
{
    std::vector<qsizetype> positions(std::size_t(FSongs.Count()));
    for (std::size_t i = 0; i < positions.size(); ++i)
        positions[i] = qsizetype(i);
    ScrambleOrder(positions, FRandom ? *FRandom : *QRandomGenerator::global());
    QList<TKorvanderSong*> entries;
    entries.reserve(FSongs.Count());
    for (const qsizetype p : positions)
        entries.append(FSongs[p]);
    Reorder(entries);
}

void TSongArrangement::Randomize()
{
    Scramble();
    Redistribute();
}

qint16 TSongArrangement::ReadTapeLength(const TKorvandIni& ini)
{
    const int length = ini.ReadInt16(InsertSettings::CassetteSection(), InsertSettings::TapeLengthKey(),
                                     InsertSettings::DefaultTapeLength);
    // A negative length falls back to the default of 5400, while 0 is accepted.
    return qint16(length < 0 ? InsertSettings::DefaultTapeLength : length);
}

qint16 TSongArrangement::ReadPerSongDelta(const TKorvandIni& ini)
{
    const int delta = ini.ReadInt16(InsertSettings::CassetteSection(), InsertSettings::PerSongDeltaKey(),
                                    InsertSettings::DefaultPerSongDelta);
    // Clamped, so 12 becomes 9 and SetPerSongDelta, which ignores values out of range, does not
    // reject it.
    return qint16(std::clamp(delta, InsertSettings::MinPerSongDelta, InsertSettings::MaxPerSongDelta));
}

void TSongArrangement::ReadSettings(const TKorvandIni& ini)
{
    SetTapeLength(ReadTapeLength(ini));
    SetPerSongDelta(ReadPerSongDelta(ini));
}

void TSongArrangement::WriteSettings(TKorvandIni& ini) const
{
    ini.WriteInteger(InsertSettings::CassetteSection(), InsertSettings::TapeLengthKey(), FTapeLength);
    ini.WriteInteger(InsertSettings::CassetteSection(), InsertSettings::PerSongDeltaKey(), FPerSongDelta);
}
