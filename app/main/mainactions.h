#pragma once

#include <QObject>

#include <functional>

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

    // Music dragged onto the Cassette Insert button: whether it may be dropped, and the drop.
    void SetInsertDrop(
        std::function<bool(const QMimeData*)> over, std::function<void(const QMimeData*)> drop);

    QFrame* SpeedBar() const { return FSpeedBar; }

    // Tool buttons, left to right; each shows the command of the same name below.
    QToolButton* NewBtn() const { return FNewBtn; }
    QToolButton* OpenBtn() const { return FOpenBtn; }
    QToolButton* SaveBtn() const { return FSaveBtn; }
    QToolButton* CassetteInsertBtn() const { return FCassetteInsertBtn; }
    QToolButton* CDPlayerBtn() const { return FCDPlayerBtn; }
    QToolButton* HelpBtn() const { return FHelpBtn; }
    QToolButton* NewAlbumBtn() const { return FNewAlbumBtn; }
    QToolButton* EditAlbumBtn() const { return FEditAlbumBtn; }
    QToolButton* InsertSongBtn() const { return FInsertSongBtn; }
    QToolButton* SaveChangesBtn() const { return FSaveChangesBtn; }
    QToolButton* CancelEditingBtn() const { return FCancelEditingBtn; }
    QToolButton* ReadCDBtn() const { return FReadCDBtn; }
    QToolButton* ReadFilesBtn() const { return FReadFilesBtn; }

    // Menus and their commands, top to bottom.
    QMenu* FileMenu() const { return FFileMenu; }
    QAction* FileNewItem() const { return FFileNewItem; }
    QAction* FileOpenItem() const { return FFileOpenItem; }
    // The last music files opened or saved (TRecentFiles fills it).
    QMenu* RecentMenu() const { return FRecentMenu; }
    QAction* FileMergeItem() const { return FFileMergeItem; }
    QAction* FileSaveItem() const { return FFileSaveItem; }
    QAction* FileSaveAsItem() const { return FFileSaveAsItem; }
    QAction* FileExportItem() const { return FFileExportItem; }
    QAction* FileExitItem() const { return FFileExitItem; }
    QMenu* AlbumMenu() const { return FAlbumMenu; }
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
    QMenu* ToolsMenu() const { return FToolsMenu; }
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
    QMenu* HelpMenu() const { return FHelpMenu; }
    QAction* HelpContentsItem() const { return FHelpContentsItem; }
    QAction* HelpSearchItem() const { return FHelpSearchItem; }
    QAction* HelpAboutItem() const { return FHelpAboutItem; }

private:
    void CreateCommands();
    void CreateMenus(QMainWindow* window);
    void CreateSpeedBar(QMainWindow* window);
    // A command: caption, short cut, help context and hint ("tip|status", or status only).
    QAction* Command(const char* name, const QString& caption, const QKeySequence& shortcut, int helpContext,
                     const QString& hint);

    QFrame* FSpeedBar = nullptr;
    QToolButton* FNewBtn = nullptr;
    QToolButton* FOpenBtn = nullptr;
    QToolButton* FSaveBtn = nullptr;
    QToolButton* FCassetteInsertBtn = nullptr;
    QToolButton* FCDPlayerBtn = nullptr;
    QToolButton* FHelpBtn = nullptr;
    QToolButton* FNewAlbumBtn = nullptr;
    QToolButton* FEditAlbumBtn = nullptr;
    QToolButton* FInsertSongBtn = nullptr;
    QToolButton* FSaveChangesBtn = nullptr;
    QToolButton* FCancelEditingBtn = nullptr;
    QToolButton* FReadCDBtn = nullptr;
    QToolButton* FReadFilesBtn = nullptr;

    QMenu* FFileMenu = nullptr;
    QMenu* FRecentMenu = nullptr;
    QAction* FFileNewItem = nullptr;
    QAction* FFileOpenItem = nullptr;
    QAction* FFileMergeItem = nullptr;
    QAction* FFileSaveItem = nullptr;
    QAction* FFileSaveAsItem = nullptr;
    QAction* FFileExportItem = nullptr;
    QAction* FFileExitItem = nullptr;
    QMenu* FAlbumMenu = nullptr;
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
    QMenu* FToolsMenu = nullptr;
    QAction* FCassetteInsertItem = nullptr;
    QAction* FAddToSide1Item = nullptr;
    QAction* FAddToSide2Item = nullptr;
    QAction* FCDPlayerItem = nullptr;
    QAction* FCDDeviceItem = nullptr;
    QAction* FFindItem = nullptr;
    QAction* FFindAgainItem = nullptr;
    QAction* FDatabaseConfigItem = nullptr;
    QMenu* FHelpMenu = nullptr;
    QAction* FHelpContentsItem = nullptr;
    QAction* FHelpSearchItem = nullptr;
    QAction* FHelpAboutItem = nullptr;
};
