#pragma once

#include "aboutbox.h"
#include "cassetteinsert.h"
#include "cdplayer.h"
#include "databasefielddlg.h"
#include "splashscreen.h"

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QDialog;
class QFrame;
class QLabel;
class QMenu;
class QMimeData;
class QToolButton;
class QWidget;
class TAutoFile;
class TAlbumEditor;
class TAutoHeightPanel;
class TFinder;
class TInsertButton;
class TKorvanderFieldCtrl;
class TKorvanderSelectionNoteBook;
class TSongsGrid;
class TKorvanderDB;
class TKorvanderDBEventInfo;
class TModelessMessageDlg;
class TNotifyLink;
class TPlacement;

// The main window: the music database browser and album editor. It owns the database
// component, carries the file commands, the closing questions, the caption, the status
// line with hints, and hands dragged music to the cassette insert.
//
// It holds the selection notebook, the seven album field controls above the songs grid,
// and the album editor and finder that carry the Album menu and Find.
class TKorvanderForm : public QMainWindow {
    Q_OBJECT
public:
    // commandLine: the whole command line, taken as one music file name (empty: none).
    explicit TKorvanderForm(const QString& commandLine = QString(), QWidget* parent = nullptr);
    ~TKorvanderForm() override;

    // True when the library or one of its functions was missing: the message has been
    // shown, nothing else was set up, and the program is to end with exit code 1.
    bool LibraryFailed() const { return FLibraryFailed; }

    TKorvanderDB* KorvanderDB() const { return FKorvanderDB; }
    TPlacement* MainPlacement() const { return FMainPlacement; }
    TAutoFile* AutoFile() const { return FAutoFile; }

    // The windows created after or before this one at start-up.
    void SetSplashScreen(TSplashScreen* splash) { FSplash = splash; }
    void SetCDPlayer(TCDPlayer* player);
    TCDPlayer* CDPlayer() const { return FCDPlayer; }
    void SetAboutBox(TAboutBox* about) { FAboutBox = about; }
    // Created after this window at start-up; bound to the database when first needed.
    void SetCassetteInsert(TCassetteInsert* insert) { FCassetteInsert = insert; }
    TCassetteInsert* CassetteInsert() const { return FCassetteInsert; }
    bool InsertBound() const { return FInsertBound; }
    // Also gives the dialog its help topic and its Help button.
    void SetFieldDialog(TDatabaseFieldDlg* dialog);
    TDatabaseFieldDlg* FieldDialog() const { return FFieldDialog; }

    // Components.
    QFrame* SpeedBar() const { return FSpeedBar; }
    QLabel* StatusLine() const { return FStatusLine; }
    TKorvanderSelectionNoteBook* KorvanderSelectionNoteBook() const { return FNoteBook; }
    TAutoHeightPanel* AlbumFieldsPanel() const { return FFieldsPanel; }
    // Field controls by field number 0 to 6 (KorvanderFieldCtrl1 ... KorvanderFieldCtrl7).
    TKorvanderFieldCtrl* KorvanderFieldCtrl(int field) const { return FFieldCtrls.value(field); }
    TSongsGrid* SongsGrid() const { return FSongsGrid; }
    TAlbumEditor* AlbumEditor() const { return FAlbumEditor; }
    TFinder* Finder() const { return FFinder; }
    QMenu* SongSelPopupMenu() const;

    // Tool buttons, left to right.
    QToolButton* NewBtn = nullptr;
    QToolButton* OpenBtn = nullptr;
    QToolButton* SaveBtn = nullptr;
    QToolButton* CassetteInsertBtn = nullptr;
    QToolButton* CDPlayerBtn = nullptr;
    QToolButton* HelpBtn = nullptr;
    QToolButton* NewAlbumBtn = nullptr;
    QToolButton* EditAlbumBtn = nullptr;
    QToolButton* InsertSongBtn = nullptr;
    QToolButton* SaveChangesBtn = nullptr;
    QToolButton* CancelEditingBtn = nullptr;
    QToolButton* ReadCDBtn = nullptr;

    // Menu items.
    QMenu* FileMenu = nullptr;
    QAction* FileNewItem = nullptr;
    QAction* FileOpenItem = nullptr;
    QAction* FileMergeItem = nullptr;
    QAction* FileSaveItem = nullptr;
    QAction* FileSaveAsItem = nullptr;
    QAction* FileExportItem = nullptr;
    QAction* FileExitItem = nullptr;
    QMenu* AlbumMenu = nullptr;
    QAction* NewAlbumItem = nullptr;
    QAction* EditAlbumItem = nullptr;
    QAction* DeleteAlbumItem = nullptr;
    QAction* ReadCDItem = nullptr;
    QAction* InsertSongItem = nullptr;
    QAction* DeleteSongItem = nullptr;
    QAction* SaveChangesItem = nullptr;
    QAction* CancelEditingItem = nullptr;
    QMenu* ToolsMenu = nullptr;
    QAction* CassetteInsertItem = nullptr;
    QAction* CDPlayerItem = nullptr;
    QAction* FindItem = nullptr;
    QAction* FindAgainItem = nullptr;
    QAction* DatabaseConfigItem = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* HelpContentsItem = nullptr;
    QAction* HelpSearchItem = nullptr;
    QAction* HelpAboutItem = nullptr;
    QAction* SortAlphaItem = nullptr;
    QAction* SortTimeItem = nullptr;

    // The full hint of a control or menu item ("tip|status line text" for controls).
    static QString Hint(const QObject* object);
    static void SetHint(QObject* object, const QString& hint);

    // File commands. FileSave and FileSaveAs return whether the database was saved.
    void FileNew();
    void FileOpen();
    bool FileSave();
    bool FileSaveAs();
    void FileMerge();
    void FileExport();
    void FileExit();
    // Asks about an album being edited and about unsaved changes; true when the window may close.
    bool CloseQuery();

    void HelpContents();
    void HelpSearch();
    void HelpAbout();
    void ShowCassetteInsert();
    void ShowCDPlayer();
    void ShowDatabaseConfiguration();
    void SortAlphabetically();
    void SortByTime();

    // Binds the cassette insert to the database the first time it is needed.
    void BindInsert();
    // Whether a drag may be dropped on the Cassette Insert button; hands it to the insert.
    bool CassetteInsertDragOver(const QMimeData* mime);
    void CassetteInsertDragDrop(const QMimeData* mime);

    // The enabling of the album commands by Editing, CurrentAlbum and the CD.
    void UpdateAlbumCommands();
    // Read Times from CD: the track lengths of the disc in the player go into the edited songs grid.
    void ReadCD();
    // Whether the CD player reports a disc ready (Read Times from CD); tests replace it.
    std::function<bool()> IsCDReady;

    // One pass of the work done when the message queue runs empty (called by the event
    // loop; tests call it directly).
    void Idle();
    bool CommandLinePending() const { return FCommandLinePending; }
    bool LastFilePending() const { return FLastFilePending; }
    bool ColorNoticePending() const { return FColorNoticePending; }
    TModelessMessageDlg* StartupMessage() const { return FStartupMessage; }

    // The caption before any file name was added; empty until the first caption change.
    QString BaseCaption() const { return FBaseCaption; }
    void SetCaptionFor(const QString& name);

    // [Features] MarkSongsOnTape as read at creation: the songs grid shows its on-tape column.
    bool MarkSongsOnTape() const { return FMarkSongsOnTape; }

    // Runs a dialog modally; tests replace it to look at the dialog and answer it.
    std::function<int(QDialog*)> ExecModal;
    // Bits per pixel of the display (the colour notice); tests replace it.
    std::function<int()> DisplayDepth;

Q_SIGNALS:
    // The window agreed to close; the program ends.
    void Closed();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateComponents();
    void CreateSpeedBar();
    void CreateMenus();
    void Notify(TKorvanderDB* sender, TKorvanderDBEventInfo* info);
    // Asks about unsaved changes and empties the database; false when the user cancelled.
    bool DiscardDatabase();
    void ScheduleIdle();
    void ShowLibraryError();
    void ForgetUnreadFile();
    QAction* AddItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut, int helpContext,
                     const QString& hint);

    TKorvanderDB* FKorvanderDB = nullptr;
    TPlacement* FMainPlacement = nullptr;
    TAutoFile* FAutoFile = nullptr;
    TNotifyLink* FLink = nullptr;
    QFrame* FSpeedBar = nullptr;
    QLabel* FStatusLine = nullptr;
    TKorvanderSelectionNoteBook* FNoteBook = nullptr;
    TAutoHeightPanel* FFieldsPanel = nullptr;
    QList<TKorvanderFieldCtrl*> FFieldCtrls;
    TSongsGrid* FSongsGrid = nullptr;
    TAlbumEditor* FAlbumEditor = nullptr;
    TFinder* FFinder = nullptr;

    QPointer<TSplashScreen> FSplash;
    QPointer<TCDPlayer> FCDPlayer;
    QPointer<TAboutBox> FAboutBox;
    QPointer<TCassetteInsert> FCassetteInsert;
    QPointer<TDatabaseFieldDlg> FFieldDialog;
    TModelessMessageDlg* FStartupMessage = nullptr;

    QString FCommandLine;
    QString FBaseCaption;
    bool FLibraryFailed = false;
    bool FInsertBound = false;
    bool FCommandLinePending = false;
    bool FLastFilePending = false;
    bool FColorNoticePending = false;
    bool FIdleScheduled = false;
    bool FHasCDAudio = false;
    bool FMarkSongsOnTape = false;
    bool FInIdle = false;
};
