// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;
class TKorvanderDBEventInfo;
class TKorvanderFieldCtrl;
class TNotifyLink;
class TKorvanderRecord;
class TKorvanderSelectionNoteBook;
class TSongsGrid;

// Add to Side 1 and Add to Side 2: the music chosen where the keyboard is goes behind the
// last song of that side of the cassette insert, as the same music dragged onto the insert
// would: an album with its songs in track order, an artist with all of the artist's songs,
// a song alone. Whether they are enabled follows what it depends on: the focus, the page
// shown, the rows and entries chosen, the lists' contents and the editing state.
class TSideCommands : public QObject {
    Q_OBJECT
public:
    // fields: the album field controls, which all stand for the album shown.
    TSideCommands(QWidget* window, TKorvanderSelectionNoteBook* notebook, TSongsGrid* grid,
                  const QList<TKorvanderFieldCtrl*>& fields, QObject* owner = nullptr);

    // Whether there is a cassette insert to add to; without one the commands are disabled.
    void SetHasInsert(bool hasInsert);
    bool HasInsert() const { return FHasInsert; }

    // The two commands: each adds to its side and is enabled while there is music to add.
    void SetCommands(QAction* side1, QAction* side2);
    void UpdateCommands();

    // What the commands add now, by where the focus is: the entry chosen in a sub-list (also
    // while an album is edited, as its drag is); the row of a list or of the songs grid, or
    // the album shown for an album field (not while editing, as their drags are not); the
    // row of the list of the page showing when the focus is elsewhere. nullptr for nothing.
    TKorvanderRecord* SelectedMusic() const;
    // side: 1 or 2. False when there was nothing to add or nowhere to add it.
    bool AddToSide(int side);

Q_SIGNALS:
    // A command chose music for a side (1 or 2); the owner puts it behind that side's last song.
    void AddRequested(const TKorvanderRecord* music, int side);

private:
    bool Editing() const;
    void FollowChanges();
    void HandleEvent(TKorvanderDBEventInfo* info);

    QPointer<QWidget> FWindow;
    QPointer<TKorvanderSelectionNoteBook> FNotebook;
    QPointer<TSongsGrid> FGrid;
    QList<QPointer<TKorvanderFieldCtrl>> FFields;
    QPointer<QAction> FSide1;
    QPointer<QAction> FSide2;
    TNotifyLink* FLink;
    bool FHasInsert = false;
};
