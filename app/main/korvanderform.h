// SPDX-License-Identifier: GPL-3.0-or-later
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

class QDialog;
class QFrame;
class QLabel;
class QMenu;
class QMimeData;
class QWidget;
class TAutoFile;
class TAlbumEditor;
class TAutoHeightPanel;
class TFinder;
class TReadSongs;
class TRecentFiles;
class TSideCommands;
class TSourceIndex;
class TLocateAudio;
class TKorvanderFieldCtrl;
class TKorvanderSelectionNoteBook;
class TSongsGrid;
class TKorvanderDB;
class TKorvanderDBEventInfo;
class TMainActions;
class TDocumentCommands;
class TStartupLoader;
class TNotifyLink;
class TPlacement;

// The main window: the music database browser and album editor. It owns the database
// component, lays out the window, keeps the caption and the status line with hints, and
// hands dragged music to the cassette insert.
//
// It holds the selection notebook, the seven album field controls above the songs grid,
// and the parts that carry its commands: the menus and tool buttons (TMainActions), the
// file commands (TDocumentCommands), the start-up load (TStartupLoader), and the album
// editor and finder behind the Album menu and Find.
class TKorvanderForm : public QMainWindow {
    Q_OBJECT
public:
    // commandLine: the whole command line, taken as one music file name (empty: none).
    explicit TKorvanderForm(const QString& commandLine = QString(), QWidget* parent = nullptr);
    ~TKorvanderForm() override;

    // True when the library or one of its functions was missing: the message has been
    // shown, nothing else was set up, and the program is to end with exit code 1.
    bool LibraryFailed() const { return FLibraryFailed; }

    // The windows created after or before this one at start-up.
    void SetSplashScreen(TSplashScreen* splash);
    // Read Times from CD follows the player's CDReadyChanged; the CD Player command its
    // DeviceChanged.
    void SetCDPlayer(TCDPlayer* player);
    void SetAboutBox(TAboutBox* about) { FAboutBox = about; }
    // Created after this window at start-up; bound to the database when first needed.
    // The file commands ask it before dropping a changed tape; it reopens the last tape
    // once the start-up load is done.
    void SetCassetteInsert(TCassetteInsert* insert);
    // Also gives the dialog its help topic and its Help button.
    void SetFieldDialog(TDatabaseFieldDlg* dialog);

    // Where the songs' sounds are: the audio-source index of the window's database, which
    // recording a side asks.
    TSourceIndex* SourceIndex() const { return FSourceIndex; }

    // A file handed over by a second start: opened after the usual questions, as File Open
    // opens a file chosen. True when it was loaded.
    bool OpenFile(const QString& fileName);

    void HelpContents();
    void HelpSearch();
    void HelpAbout();
    void ShowCassetteInsert();
    void ShowCDPlayer();
    void ChooseCDDevice();
    void ShowDatabaseConfiguration();
    void SortAlphabetically();
    void SortByTime();
    // Read Times from CD: the track lengths of the disc in the player go into the edited songs grid.
    void ReadCD();

    // Runs a dialog modally; tests replace it to look at the dialog and answer it.
    std::function<int(QDialog*)> ExecModal;
    // Bits per pixel of the display (the colour notice); tests replace it.
    std::function<int()> DisplayDepth;

    // The window's parts, found by these object names (as the rest of the program knows them): the
    // database component "KorvanderDB", "MainPlacement", "AutoFile", "SpeedBar" with its
    // tool buttons, "StatusLine", "KorvanderSelectionNoteBook", "AlbumFieldsPanel" with
    // "KorvanderFieldCtrl1" to "KorvanderFieldCtrl7", "SongsGrid", the commands (each a
    // QAction named as in TMainActions), and the rooms "MainActions", "AlbumEditor",
    // "Finder", "ReadSongs", "SideCommands", "RecentFiles", "DocumentCommands",
    // "StartupLoader", "SourceIndex" (where the songs' sound is) and "LocateAudio".

Q_SIGNALS:
    // The window agreed to close; the program ends.
    void Closed();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateComponents();
    void ConnectCommands();
    void Notify(TKorvanderDB* sender, TKorvanderDBEventInfo* info);
    // The caption before any file name was added; empty until the first caption change.
    void SetCaptionFor(const QString& name);
    // Binds the cassette insert to the database the first time it is needed.
    void BindInsert();
    void ReopenLastTape();
    // Whether a drag may be dropped on the Cassette Insert button; hands it to the insert.
    bool CassetteInsertDragOver(const QMimeData* mime);
    void CassetteInsertDragDrop(const QMimeData* mime);
    // The enabling of the album commands by Editing and CurrentAlbum, at every idle moment.
    void UpdateAlbumCommands();
    void UpdateCDPlayerCommand(bool hasDevice);
    // Selects the album in the list of the page showing and makes that list the one in charge.
    void SelectStoredAlbum(quint32 handle);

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
    TReadSongs* FReadSongs = nullptr;
    TSideCommands* FSideCommands = nullptr;
    TSourceIndex* FSourceIndex = nullptr;
    TLocateAudio* FLocateAudio = nullptr;
    TRecentFiles* FRecentFiles = nullptr;
    TMainActions* FActions = nullptr;
    TDocumentCommands* FDocuments = nullptr;
    bool FTapeReopened = false;
    TStartupLoader* FStartup = nullptr;

    QPointer<TSplashScreen> FSplash;
    QPointer<TCDPlayer> FCDPlayer;
    QPointer<TAboutBox> FAboutBox;
    QPointer<TCassetteInsert> FCassetteInsert;
    QPointer<TDatabaseFieldDlg> FFieldDialog;

    QString FCommandLine;
    QString FBaseCaption;
    bool FLibraryFailed = false;
    bool FInsertBound = false;
    bool FHasCDAudio = false;
};
