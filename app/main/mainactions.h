// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

// Names alone are enough here, since the header uses these classes only through pointers and
// references. Code that calls into a returned button, menu or action must include that class's own
// Qt header.
class QAction;
class QFrame;
class QKeySequence;
class QMainWindow;
class QMenu;
class QMimeData;
class QString;
class QToolButton;

// The main window's commands: one QAction each, with its caption, short cut, help context
// and hint, shown by its menu item and, where it has one, by its tool button, so that all of
// it (and whether the command is enabled) exists once. It only makes them; the window
// connects each command once, to its action.
class TMainActions : public QObject {
    Q_OBJECT
public:
    // Fills the window's menu bar and makes the speed bar (a child of the window, for the
    // window to lay out).
    explicit TMainActions(QMainWindow* window);

    // Whether music dragged onto the Cassette Insert button may be dropped there; answered
    // by owner while it lives, and no drag is taken before it is set.
    void SetInsertDragCheck(const QObject* owner, std::function<bool(const QMimeData*)> accepts);

    QFrame* SpeedBar() const { return FSpeedBar; }
    // The tool button that shows Cassette Insert and takes dropped music (InsertDropped).
    // The other tool buttons, left to right, are named after their commands ("NewBtn",
    // "OpenBtn", "SaveBtn", "CDPlayerBtn", "HelpBtn", "NewAlbumBtn", "EditAlbumBtn",
    // "InsertSongBtn", "SaveChangesBtn", "CancelEditingBtn", "ReadCDBtn", "ReadFilesBtn").
    QToolButton* CassetteInsertBtn() const { return FCassetteInsertBtn; }

    // The commands, by menu from top to bottom; each QAction is named like its getter.
    QAction* FileNewItem() const { return FFileNewItem; }
    QAction* FileOpenItem() const { return FFileOpenItem; }
    // The last music files opened or saved (TRecentFiles fills it).
    QMenu* RecentMenu() const { return FRecentMenu; }
    QAction* FileMergeItem() const { return FFileMergeItem; }
    QAction* FileSaveItem() const { return FFileSaveItem; }
    QAction* FileSaveAsItem() const { return FFileSaveAsItem; }
    QAction* FileExportItem() const { return FFileExportItem; }
    QAction* FileExitItem() const { return FFileExitItem; }
    QAction* NewAlbumItem() const { return FNewAlbumItem; }
    QAction* EditAlbumItem() const { return FEditAlbumItem; }
    QAction* DeleteAlbumItem() const { return FDeleteAlbumItem; }
    QAction* UndoDeleteAlbumItem() const { return FUndoDeleteAlbumItem; }
    QAction* ReadCDItem() const { return FReadCDItem; }
    QAction* ReadFilesItem() const { return FReadFilesItem; }
    QAction* ReadFolderItem() const { return FReadFolderItem; }
    QAction* InsertSongItem() const { return FInsertSongItem; }
    QAction* DeleteSongItem() const { return FDeleteSongItem; }
    QAction* SaveChangesItem() const { return FSaveChangesItem; }
    QAction* CancelEditingItem() const { return FCancelEditingItem; }
    QAction* CassetteInsertItem() const { return FCassetteInsertItem; }
    // The music selected in the list, sub-list or songs grid with the focus, behind the last
    // song of side 1 or side 2 of the cassette insert. The selectors' and sub-lists' pop-up
    // menus show them too.
    QAction* AddToSide1Item() const { return FAddToSide1Item; }
    QAction* AddToSide2Item() const { return FAddToSide2Item; }
    QAction* CDPlayerItem() const { return FCDPlayerItem; }
    QAction* CDDeviceItem() const { return FCDDeviceItem; }
    QAction* FindItem() const { return FFindItem; }
    QAction* FindAgainItem() const { return FFindAgainItem; }
    QAction* DatabaseConfigItem() const { return FDatabaseConfigItem; }
    QAction* HelpContentsItem() const { return FHelpContentsItem; }
    QAction* HelpSearchItem() const { return FHelpSearchItem; }
    QAction* HelpAboutItem() const { return FHelpAboutItem; }

Q_SIGNALS:
    // Music was dropped on the Cassette Insert button (only drags the check accepted reach
    // it, and only those that carry a record).
    void InsertDropped(const QMimeData* mime);

private:
    void CreateCommands();
    void CreateMenus(QMainWindow* window);
    void CreateSpeedBar(QMainWindow* window);
    // A command: caption, short cut, help context and hint ("tip|status", or status only).
    QAction* Command(const char* name, const QString& caption, const QKeySequence& shortcut, int helpContext,
                     const QString& hint);

    QFrame* FSpeedBar = nullptr;
    QToolButton* FCassetteInsertBtn = nullptr;

    QMenu* FRecentMenu = nullptr;
    QAction* FFileNewItem = nullptr;
    QAction* FFileOpenItem = nullptr;
    QAction* FFileMergeItem = nullptr;
    QAction* FFileSaveItem = nullptr;
    QAction* FFileSaveAsItem = nullptr;
    QAction* FFileExportItem = nullptr;
    QAction* FFileExitItem = nullptr;
    QAction* FNewAlbumItem = nullptr;
    QAction* FEditAlbumItem = nullptr;
    QAction* FDeleteAlbumItem = nullptr;
    QAction* FUndoDeleteAlbumItem = nullptr;
    QAction* FReadCDItem = nullptr;
    QAction* FReadFilesItem = nullptr;
    QAction* FReadFolderItem = nullptr;
    QAction* FInsertSongItem = nullptr;
    QAction* FDeleteSongItem = nullptr;
    QAction* FSaveChangesItem = nullptr;
    QAction* FCancelEditingItem = nullptr;
    QAction* FCassetteInsertItem = nullptr;
    QAction* FAddToSide1Item = nullptr;
    QAction* FAddToSide2Item = nullptr;
    QAction* FCDPlayerItem = nullptr;
    QAction* FCDDeviceItem = nullptr;
    QAction* FFindItem = nullptr;
    QAction* FFindAgainItem = nullptr;
    QAction* FDatabaseConfigItem = nullptr;
    QAction* FHelpContentsItem = nullptr;
    QAction* FHelpSearchItem = nullptr;
    QAction* FHelpAboutItem = nullptr;
};
