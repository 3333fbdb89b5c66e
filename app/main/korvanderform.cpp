// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvanderform.h"

#include "aboutbox.h"
#include "albumeditor.h"
#include "association.h"
#include "autofile.h"
#include "autoheightpanel.h"
#include "cassetteinsert.h"
#include "cdaudiodevice.h"
#include "cddevicedialog.h"
#include "cdplayer.h"
#include "databasefielddlg.h"
#include "dialogs.h"
#include "documentcommands.h"
#include "exceptions.h"
#include "exlistbox.h"
#include "finder.h"
#include "guardedcommand.h"
#include "helpcontext.h"
#include "helpwindow.h"
#include "hint.h"
#include "korvanderdb.h"
#include "korvanderfieldctrl.h"
#include "korvanderselectionnotebook.h"
#include "korvanderselector.h"
#include "korvandini.h"
#include "locateaudio.h"
#include "mainactions.h"
#include "maincaption.h"
#include "mainsettings.h"
#include "notifylink.h"
#include "placement.h"
#include "programsettings.h"
#include "readcd.h"
#include "readsongs.h"
#include "recentfiles.h"
#include "recorddrag.h"
#include "settingspath.h"
#include "sidecommands.h"
#include "songselector.h"
#include "songsgrid.h"
#include "sourceindex.h"
#include "splashscreen.h"
#include "startuploader.h"
#include "korvandersong.h"
#include "tapecommands.h"
#include "viewdrag.h"
#include "waitcursor.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Builds the main window, gives its parts the other parts they work with, and carries events
// between them. Construction makes the database and the views, then the link that brings database
// events to Notify, and only then starts the loader. From there the menu actions go to the parts
// that do the work, while database events come back to set the caption and refresh the album
// commands. The cassette insert, the CD player and some dialogs are handed in from outside and
// held as QPointers, so they can be null at any time. If the library lacks a function,
// construction stops early and the members not yet made stay null.
TKorvanderForm::TKorvanderForm(const QString& commandLine, QWidget* parent)
    : QMainWindow(parent), FCommandLine(commandLine)
{
    setObjectName(QStringLiteral("KorvanderForm"));
    ExecModal = [](QDialog* dialog) { return dialog->exec(); };
    DisplayDepth = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->depth() : 0;
    };

    try {
        FKorvanderDB = new TKorvanderDB(this);
        FKorvanderDB->SetName(QStringLiteral("KorvanderDB"));
        CreateComponents();
    } catch (const EMissingMethod& e) {
        // Set before the message box, whose event loop can already bring events to this window:
        // closeEvent looks at this flag first and then leaves FDocuments alone.
        FLibraryFailed = true;
        TDialogs::Message(this, TMsgKind::Error, e.Message(), TMsgButtons::Ok);
        return;
    }

    setWindowTitle(MainWindowCaption());
    // The ".mus" association is renewed at every start; it never stops the start.
    TAssociation::Register(QCoreApplication::applicationFilePath(), TAssociation::DataHome());
    // The drag cursor is set by every drag (StartRecordDrag). Hints reach the status line as
    // status tip events (event()).
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        // The dispatcher signals this whenever the event loop is about to wait, so the commands
        // are refreshed after whatever the last events changed. It is skipped while the loader is
        // in its idle work; IdleDone, connected in CreateComponents, makes up for that.
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (!FStartup->InIdle())
                UpdateAlbumCommands();
        });
    }
    FMainPlacement->RestorePlacement();
    // The window's own link comes after those of its views, so it hears events last.
    FLink = new TNotifyLink(this);
    FLink->SetDataSource(FKorvanderDB);
    FLink->OnNotify = [this](TKorvanderDB* sender, TKorvanderDBEventInfo* info) { Notify(sender, info); };
    // Started only when the link is in place, so that the events of a load reach Notify, which
    // sets the caption and the current music file.
    FStartup->Start();
    // The CD player needs a CD audio device.
    UpdateCDPlayerCommand(CDAudioDeviceExists());
    const TKorvandIni ini;
    if (ini.ReadInteger(MainSettings::FeaturesSection(), MainSettings::MarkSongsOnTapeKey(), 0) != 0)
        FSongsGrid->SetMarkSongsUsedOnTape(true);
    // A [Brand] caption becomes the base only when the first caption change comes after it.
    const QString brand = ini.ReadString(ProgramSettings::BrandSection(), ProgramSettings::CaptionKey(), QString());
    if (!brand.isEmpty())
        setWindowTitle(brand);
    UpdateAlbumCommands();
}

TKorvanderForm::~TKorvanderForm()
{
    // After a failed start the parts used below may not exist.
    if (FLibraryFailed)
        return;
    // It hears the application's focus changes, so it goes before the widgets it looks at.
    delete FSideCommands;
    // Closing must not fail on a settings file that cannot be written.
    try {
        FAutoFile->SetAutoLoad(FDocuments->FileToRemember());
    } catch (...) {
    }
    // A try block of its own, so that the placement is still saved when remembering the file has
    // failed.
    try {
        FMainPlacement->SavePlacement();
    } catch (...) {
    }
    // The child objects are deleted later, by the base class, when the members of this class are
    // already gone. With the link removed here, nothing the database announces during that time
    // can reach Notify.
    delete FLink;
    FLink = nullptr;
    // The current files are kept by TDialogs, outside this window, and would otherwise outlast it.
    TDialogs::SetCurrentFile(TFileKind::Music, QString());
    TDialogs::SetCurrentFile(TFileKind::Tape, QString());
}

// Builds in order of need: the views take the database, the album editor takes the views, the file
// commands take the editor, and the recent files and the start-up loader take the file commands.
// These pointers are passed by value, so a part moved up past one it needs would be given null.
// ConnectCommands comes last because it uses the parts made here.
void TKorvanderForm::CreateComponents()
{
    setWindowIcon(QIcon(QStringLiteral(":/images/korvander.png")));
    SetHelpContext(this, 10);
    resize(760, 520);
    // Small enough for any screen, large enough that the songs grid keeps a few rows.
    setMinimumSize(640, 440);

    FMainPlacement = new TPlacement(this);
    FMainPlacement->setObjectName(QStringLiteral("MainPlacement"));
    FMainPlacement->SetIniFileName(KorvandIniName());
    FMainPlacement->SetSection(MainSettings::KorvanderFormSection());
    FAutoFile = new TAutoFile(this);
    FAutoFile->setObjectName(QStringLiteral("AutoFile"));
    FAutoFile->SetIniFileName(KorvandIniName());

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FActions = new TMainActions(this);
    FActions->setObjectName(QStringLiteral("MainActions"));
    FSpeedBar = FActions->SpeedBar();
    layout->addWidget(FSpeedBar);

    auto* body = new QWidget(central);
    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(4, 4, 4, 4);
    bodyLayout->setSpacing(6);
    FNoteBook = new TKorvanderSelectionNoteBook(body);
    FNoteBook->setObjectName(QStringLiteral("KorvanderSelectionNoteBook"));
    FNoteBook->setMinimumWidth(250);
    SetHelpContext(FNoteBook, 60);
    FNoteBook->SetDataSource(FKorvanderDB);
    // Stretch 2 here against 3 for the album area. At the smallest window width, 640, the margins
    // and the spacing leave 626 pixels, which split into about 250 and 376: just enough for the
    // minimum widths of 250 here and 372 for the fields panel. Change one of these numbers and the
    // others need another look.
    bodyLayout->addWidget(FNoteBook, 2);

    auto* albumArea = new QWidget(body);
    albumArea->setObjectName(QStringLiteral("AlbumArea"));
    auto* albumLayout = new QVBoxLayout(albumArea);
    albumLayout->setContentsMargins(0, 0, 0, 0);
    albumLayout->setSpacing(0);
    FFieldsPanel = new TAutoHeightPanel(albumArea);
    FFieldsPanel->setObjectName(QStringLiteral("AlbumFieldsPanel"));
    FFieldsPanel->setFrameShape(QFrame::NoFrame);
    FFieldsPanel->setMinimumWidth(372);
    FFieldCtrls = TKorvanderFieldCtrl::CreateAlbumFields(FFieldsPanel, FKorvanderDB);
    for (TKorvanderFieldCtrl* ctrl : std::as_const(FFieldCtrls))
        SetHelpContext(ctrl, 20);
    albumLayout->addWidget(FFieldsPanel);

    auto* gridArea = new QWidget(albumArea);
    auto* gridLayout = new QHBoxLayout(gridArea);
    // The songs grid stands between two blank 30-pixel margins.
    gridLayout->setContentsMargins(30, 0, 30, 0);
    FSongsGrid = new TSongsGrid(gridArea);
    FSongsGrid->setObjectName(QStringLiteral("SongsGrid"));
    FSongsGrid->SetIniFileName(KorvandIniName());
    FSongsGrid->SetDataSource(FKorvanderDB);
    FSongsGrid->SetReadOnly(true);
    QFont gridFont = FSongsGrid->font();
    gridFont.setPointSize(8);
    gridFont.setBold(true);
    FSongsGrid->setFont(gridFont);
    SetHelpContext(FSongsGrid, 20);
    SetHint(FSongsGrid, ViewDragHint());
    gridLayout->addWidget(FSongsGrid);
    // The fields panel has no stretch, so spare height goes to the grid.
    albumLayout->addWidget(gridArea, 1);
    bodyLayout->addWidget(albumArea, 3);
    layout->addWidget(body, 1);

    FStatusLine = new QLabel(central);
    FStatusLine->setObjectName(QStringLiteral("StatusLine"));
    FStatusLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FStatusLine->setFrameShape(QFrame::Panel);
    FStatusLine->setFrameShadow(QFrame::Sunken);
    FStatusLine->setMargin(2);
    // Taken from the font, so that the line keeps its height while no hint is shown: a font 16
    // pixels high gives at least 24.
    FStatusLine->setMinimumHeight(FStatusLine->fontMetrics().height() + 8);
    layout->addWidget(FStatusLine);
    setCentralWidget(central);

    FAlbumEditor = new TAlbumEditor(FKorvanderDB, FFieldCtrls, FSongsGrid, this, this);
    FAlbumEditor->setObjectName(QStringLiteral("AlbumEditor"));
    // This and the removal below read FCassetteInsert when they are called, not now, because the
    // insert is set later. Without an insert no album has music on it, and there is nothing to
    // remove.
    FAlbumEditor->SetInsertHasMusic(
        this, [this](const TKorvanderAlbum* album) { return FCassetteInsert && FCassetteInsert->HasMusic(album); });
    connect(FAlbumEditor, &TAlbumEditor::InsertRemovalConfirmed, this, [this](const TKorvanderAlbum* album) {
        if (FCassetteInsert)
            FCassetteInsert->RemoveMusic(album);
    });
    FFinder = new TFinder(this, FNoteBook, this);
    FFinder->setObjectName(QStringLiteral("Finder"));
    // value() gives null for a control that is not in the list, where at() or an index would
    // break.
    FReadSongs = new TReadSongs(FSongsGrid, FFieldCtrls.value(0), FFieldCtrls.value(1), this, this);
    FReadSongs->setObjectName(QStringLiteral("ReadSongs"));
    FSideCommands = new TSideCommands(this, FNoteBook, FSongsGrid, FFieldCtrls, this);
    FSideCommands->setObjectName(QStringLiteral("SideCommands"));
    // Bound first, as for a drop on the Cassette Insert button.
    connect(FSideCommands, &TSideCommands::AddRequested, this, [this](const TKorvanderRecord* music, int side) {
        if (!FCassetteInsert)
            return;
        BindInsert();
        FCassetteInsert->AddMusicToSide(music, side);
    });
    FDocuments = new TDocumentCommands(FKorvanderDB, FAutoFile, FAlbumEditor, this, this);
    FDocuments->setObjectName(QStringLiteral("DocumentCommands"));
    FSourceIndex = new TSourceIndex(FKorvanderDB, this);
    FSourceIndex->setObjectName(QStringLiteral("SourceIndex"));
    // The grid gets a function instead of the index itself: it passes a song's handle and receives
    // the source. SourcesChanged, connected next, makes it refresh what it shows.
    FSongsGrid->SetSourceLookup(
        FSourceIndex, [index = FSourceIndex](quint32 song) { return index->Source(song); }, &TSourceIndex::Describe);
    connect(FSourceIndex, &TSourceIndex::SourcesChanged, FSongsGrid, &TSongsGrid::RefreshSources);
    FAlbumEditor->SetSourceIndex(FSourceIndex);
    FDocuments->SetSourceIndex(FSourceIndex);
    // Made after Read Songs, so that a file dropped on a song row is that song's sound.
    FLocateAudio = new TLocateAudio(FSourceIndex, FSongsGrid, FNoteBook->SongSelector(), this, this);
    FLocateAudio->setObjectName(QStringLiteral("LocateAudio"));
    FRecentFiles = new TRecentFiles(FKorvanderDB, FDocuments, FActions->RecentMenu(), this, this);
    FRecentFiles->setObjectName(QStringLiteral("RecentFiles"));
    // Both lambdas look up ExecModal and DisplayDepth at the moment of the call, so a function put
    // in their place after construction still takes effect.
    FStartup = new TStartupLoader(
        FKorvanderDB, FAutoFile, FDocuments, FCommandLine, this, [this](QDialog* dialog) { return ExecModal(dialog); },
        [this] { return DisplayDepth(); });
    FStartup->setObjectName(QStringLiteral("StartupLoader"));
    // Qt calls the slots in the order they were connected: first the commands are refreshed, then
    // the last tape is reopened. Both connections must exist before the constructor calls Start.
    connect(FStartup, &TStartupLoader::IdleDone, this, &TKorvanderForm::UpdateAlbumCommands);
    connect(FStartup, &TStartupLoader::IdleDone, this, &TKorvanderForm::ReopenLastTape);
    connect(FAlbumEditor, &TAlbumEditor::AlbumStored, this, &TKorvanderForm::SelectStoredAlbum);
    ConnectCommands();
}

// An album command appears here twice: in the struct given to the album editor, which sets its
// enabling, and in a connection that runs it. A new album command needs both, or it either ignores
// the editing state or does nothing when chosen.
void TKorvanderForm::ConnectCommands()
{
    const TMainActions* a = FActions;
    TAlbumEditorCommands commands;
    commands.NewAlbum = {a->NewAlbumItem()};
    commands.EditAlbum = {a->EditAlbumItem()};
    commands.DeleteAlbum = {a->DeleteAlbumItem()};
    commands.SaveChanges = {a->SaveChangesItem()};
    commands.CancelEditing = {a->CancelEditingItem()};
    commands.InsertSong = {a->InsertSongItem()};
    commands.DeleteSong = {a->DeleteSongItem()};
    commands.ReadTimes = {a->ReadCDItem()};
    commands.ReadFiles = {a->ReadFilesItem(), a->ReadFolderItem()};
    commands.UndoDelete = {a->UndoDeleteAlbumItem()};
    FAlbumEditor->SetCommands(commands);

    // Each command once: its menu item, tool button and short cut all trigger its action.
    const auto on = [](QAction* command, auto* receiver, auto handler) {
        ConnectCommand(command, &QAction::triggered, receiver, handler);
    };
    on(a->FileNewItem(), FDocuments, &TDocumentCommands::FileNew);
    on(a->FileOpenItem(), FDocuments, &TDocumentCommands::FileOpen);
    on(a->FileMergeItem(), FDocuments, &TDocumentCommands::FileMerge);
    on(a->FileSaveItem(), FDocuments, &TDocumentCommands::FileSave);
    on(a->FileSaveAsItem(), FDocuments, &TDocumentCommands::FileSaveAs);
    on(a->FileExportItem(), FDocuments, &TDocumentCommands::FileExport);
    // Exit goes through close() and so through closeEvent, with the same questions as closing the
    // window by its frame.
    on(a->FileExitItem(), this, &TKorvanderForm::close);

    on(a->NewAlbumItem(), FAlbumEditor, &TAlbumEditor::NewAlbum);
    on(a->EditAlbumItem(), FAlbumEditor, &TAlbumEditor::EditAlbum);
    on(a->DeleteAlbumItem(), FAlbumEditor, &TAlbumEditor::DeleteAlbumMenuClick);
    on(a->UndoDeleteAlbumItem(), FAlbumEditor, &TAlbumEditor::UndoDeleteAlbum);
    on(a->SaveChangesItem(), FAlbumEditor, &TAlbumEditor::SaveChangesClick);
    on(a->CancelEditingItem(), FAlbumEditor, &TAlbumEditor::CancelEditing);
    on(a->InsertSongItem(), FAlbumEditor, &TAlbumEditor::InsertSongClick);
    on(a->DeleteSongItem(), FAlbumEditor, &TAlbumEditor::DeleteSongClick);
    on(a->ReadCDItem(), this, &TKorvanderForm::ReadCD);
    on(a->ReadFilesItem(), FReadSongs, &TReadSongs::ReadSongsClick);
    on(a->ReadFolderItem(), FReadSongs, &TReadSongs::ReadFolderClick);

    on(a->CassetteInsertItem(), this, &TKorvanderForm::ShowCassetteInsert);
    FActions->SetInsertDragCheck(this, [this](const QMimeData* mime) { return CassetteInsertDragOver(mime); });
    // A drop is not a QAction signal, so the guard that ConnectCommand gives the commands is put
    // around it by hand.
    connect(FActions, &TMainActions::InsertDropped, this,
            [this](const QMimeData* mime) { RunGuarded([&] { CassetteInsertDragDrop(mime); }); });
    // The side commands and the notebook's popup menu share the same two actions, so their
    // enabling and their handlers are the same in both places.
    FSideCommands->SetCommands(a->AddToSide1Item(), a->AddToSide2Item());
    FNoteBook->AddPopupCommands({a->AddToSide1Item(), a->AddToSide2Item()});
    on(a->CDPlayerItem(), this, &TKorvanderForm::ShowCDPlayer);
    on(a->CDDeviceItem(), this, &TKorvanderForm::ChooseCDDevice);
    on(a->FindItem(), FFinder, &TFinder::FindMenuClick);
    on(a->FindAgainItem(), FFinder, &TFinder::FindAgainMenuClick);
    on(a->DatabaseConfigItem(), this, &TKorvanderForm::ShowDatabaseConfiguration);
    on(a->HelpContentsItem(), this, &TKorvanderForm::HelpContents);
    on(a->HelpSearchItem(), this, &TKorvanderForm::HelpSearch);
    on(a->HelpAboutItem(), this, &TKorvanderForm::HelpAbout);
}

void TKorvanderForm::SetSplashScreen(TSplashScreen* splash)
{
    // Kept here as well as in the loader, because HelpAbout passes it to the about box it makes.
    FSplash = splash;
    if (FStartup)
        FStartup->SetSplashScreen(splash);
}

void TKorvanderForm::SetCDPlayer(TCDPlayer* player)
{
    // An earlier player is cut off from both receivers first. Otherwise its signals would go on
    // changing the disc state and the CD Player command, and its destruction would report no disc
    // while the new player has one.
    if (FCDPlayer) {
        FCDPlayer->disconnect(this);
        FCDPlayer->disconnect(FAlbumEditor);
    }
    FCDPlayer = player;
    // The signal connected below tells only of later changes, so the present state is taken over
    // here. No player counts as no disc.
    FAlbumEditor->SetDiscReady(player && player->IsCDReady());
    if (!player)
        return;
    connect(player, &TCDPlayer::CDReadyChanged, FAlbumEditor, &TAlbumEditor::SetDiscReady);
    // The editor is the context object and the only thing captured, so this connection ends with
    // the editor and does not touch the window.
    connect(player, &QObject::destroyed, FAlbumEditor, [editor = FAlbumEditor] { editor->SetDiscReady(false); });
    connect(player, &TCDPlayer::DeviceChanged, this, &TKorvanderForm::UpdateCDPlayerCommand);
}

void TKorvanderForm::UpdateCDPlayerCommand(bool hasDevice)
{
    // The CD Player command needs a CD audio device; choosing one enables it at once.
    FHasCDAudio = hasDevice;
    FActions->CDPlayerItem()->setEnabled(hasDevice);
    SetHint(FActions->CDPlayerItem(), hasDevice ? tr("CD Player|Display the Audio CD player.")
                                                : tr("CD Player|There is no CD Audio device installed on your system."));
}

void TKorvanderForm::ChooseCDDevice()
{
    // Nothing is updated here: a change of device comes back through the player's DeviceChanged to
    // UpdateCDPlayerCommand.
    TCDDeviceDialog::Choose(this, FCDPlayer);
}

// The focus is set only when no widget in the window has it, so showing the window again leaves
// the user's place alone. The zero timer raises the message after this show event is finished, not
// in the middle of it.
void TKorvanderForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The keys act on the list of the page shown from the start, not on nothing.
    if (!focusWidget() && FNoteBook)
        if (QWidget* list = FNoteBook->Selector(FNoteBook->PageIndex()))
            list->setFocus(Qt::ActiveWindowFocusReason);
    // Shown by the splash while the start-up message is up: the message stays in front.
    if (FStartup && FStartup->StartupMessage())
        QTimer::singleShot(0, FStartup, &TStartupLoader::RaiseMessage);
}

bool TKorvanderForm::event(QEvent* event)
{
    // Status tips end here, because the window shows them in its own label and not in a
    // QStatusBar. An empty tip clears the line.
    if (event->type() == QEvent::StatusTip) {
        if (FStatusLine)
            FStatusLine->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TKorvanderForm::closeEvent(QCloseEvent* event)
{
    // The flag is tested first, since FDocuments may be null after a failed start. CloseQuery can
    // refuse, and then the window stays open and Closed is not sent.
    if (FLibraryFailed || FDocuments->CloseQuery()) {
        event->accept();
        Q_EMIT Closed();
    } else {
        event->ignore();
    }
}

void TKorvanderForm::Notify(TKorvanderDB*, TKorvanderDBEventInfo* info)
{
    switch (info->Event) {
    case deCleared:
        SetCaptionFor(tr("Untitled"));
        TDialogs::SetCurrentFile(TFileKind::Music, QString());
        break;
    case deLoaded:
    case deSaved:
        // The caption gets the name without its folder, the dialogs get the path as the database
        // holds it: /music/rock.mus is shown as rock.mus.
        SetCaptionFor(QFileInfo(FKorvanderDB->FileName()).fileName());
        // What the file dialogs of other windows name their proposals after.
        TDialogs::SetCurrentFile(TFileKind::Music, FKorvanderDB->FileName());
        break;
    case deEditingChanged:
        // Done at once, without waiting for the next idle moment.
        UpdateAlbumCommands();
        break;
    default:
        break;
    }
}

// Searches the page showing from the first row below the fixed ones and stops at the first that is
// the album or lists it. If no row matches, the selection stays as it was.
void TKorvanderForm::SelectStoredAlbum(quint32 handle)
{
    TKorvanderSelector* selector = FNoteBook->Selector(FNoteBook->PageIndex());
    if (!selector)
        return;
    for (int row = selector->FixedRows(); row < selector->RowCount(); ++row) {
        const TKorvanderRecord* record = selector->RecordAt(row);
        if (!record)
            continue;
        // The handle alone is not enough: the record must also be an album. For handle 7, the row
        // of album 7 matches here, while a row of another kind matches below if album 7 is among
        // its albums.
        bool holds = record->Handle() == handle && dynamic_cast<const TKorvanderAlbum*>(record);
        if (!holds) {
            for (const TKorvanderAlbum* album : record->GetAlbums())
                holds = holds || album->Handle() == handle;
        }
        if (!holds)
            continue;
        selector->SetRow(row);
        selector->TakeOver();
        // A row that stands for several albums: its sub-list entry of this one.
        TExListBox* albums = selector->AlbumLB();
        // Read only after SetRow and TakeOver, which may already have made the wanted album the
        // current one. The sub-list is searched only if they have not.
        const TKorvanderAlbum* current = FKorvanderDB->CurrentAlbum();
        if (albums && (!current || current->Handle() != handle)) {
            for (int i = 0; i < albums->count(); ++i) {
                if (albums->ItemObject(i) && albums->ItemObject(i)->Handle() == handle) {
                    albums->SetItemIndexSilently(i);
                    // The index was set silently, so the selector is told of the new entry by this
                    // call. The index has to be in place first.
                    selector->SubListChange();
                    break;
                }
            }
        }
        return;
    }
}

void TKorvanderForm::SetCaptionFor(const QString& name)
{
    // The title is taken as the base once, at the first change, and file names are always added to
    // that base. With the title "Music", loading rock.mus gives "Music - rock.mus", and clearing
    // then gives "Music - Untitled", not a growing chain of names.
    if (FBaseCaption.isEmpty())
        FBaseCaption = windowTitle();
    setWindowTitle(name.isEmpty() ? FBaseCaption : FBaseCaption + QStringLiteral(" - ") + name);
}

void TKorvanderForm::HelpContents()
{
    THelpWindow::Instance()->ShowContents();
}

void TKorvanderForm::HelpSearch()
{
    THelpWindow::Instance()->ShowSearch(QString());
}

void TKorvanderForm::HelpAbout()
{
    // The about box handed in is used while it exists; otherwise one is made for this call.
    if (FAboutBox) {
        ExecModal(FAboutBox);
        return;
    }
    // This box is on the stack and gone when the method returns, so a function put in place of
    // ExecModal must not keep the pointer.
    TAboutBox about(FSplash, this);
    ExecModal(&about);
}

void TKorvanderForm::SetCassetteInsert(TCassetteInsert* insert)
{
    // Without this, deleting the earlier insert later on would switch the side commands off
    // although the new insert is there.
    if (FCassetteInsert)
        disconnect(FCassetteInsert, &QObject::destroyed, FSideCommands, nullptr);
    FCassetteInsert = insert;
    // The file commands keep this function and may call it after the insert is gone. The guarded
    // pointer is null by then, and the answer true lets them go on, as there is no tape to ask
    // about.
    QPointer<TCassetteInsert> guarded(insert);
    FDocuments->SetQuerySaveTape([guarded] { return !guarded || guarded->QuerySaveTape(); });
    // FileNameChanged tells only of later changes, so the present name is set here; without an
    // insert it is cleared.
    TDialogs::SetCurrentFile(TFileKind::Tape, insert ? insert->TapeCommands()->FileName() : QString());
    FSideCommands->SetHasInsert(insert != nullptr);
    if (insert) {
        connect(insert->TapeCommands(), &TTapeCommands::FileNameChanged, this,
                [](const QString& path) { TDialogs::SetCurrentFile(TFileKind::Tape, path); });
        // A tape saved from the insert carries the sources the index knows for its songs.
        insert->TapeCommands()->SetSourceLookup(
            FSourceIndex, [index = FSourceIndex](const TKorvanderSong& song) { return index->Source(song.Handle()); });
        // An insert that goes takes the side commands with it (an earlier one was let go above).
        connect(insert, &QObject::destroyed, FSideCommands, [sides = FSideCommands] { sides->SetHasInsert(false); });
    }
}

void TKorvanderForm::ReopenLastTape()
{
    // Once, after the music file of the command line or the last session is in.
    if (FTapeReopened || !FCassetteInsert || FStartup->CommandLinePending() || FStartup->LastFilePending())
        return;
    // Set before the work, so that neither a further IdleDone nor a reopening that fails leads to
    // a second try.
    FTapeReopened = true;
    BindInsert();
    FCassetteInsert->ReopenLastTape();
}

void TKorvanderForm::BindInsert()
{
    if (FInsertBound || !FCassetteInsert)
        return;
    // Set before the call, so that anything the binding sets off that comes back here does not
    // bind again. The callers can therefore call BindInsert freely before each use of the insert.
    FInsertBound = true;
    FCassetteInsert->SetDataSource(FKorvanderDB);
}

void TKorvanderForm::ShowCassetteInsert()
{
    if (!FCassetteInsert)
        return;
    BindInsert();
    // show() alone leaves a minimized window minimized, so it is restored first.
    if (FCassetteInsert->isMinimized())
        FCassetteInsert->showNormal();
    FCassetteInsert->show();
    FCassetteInsert->raise();
    FCassetteInsert->activateWindow();
}

void TKorvanderForm::ShowCDPlayer()
{
    if (!FCDPlayer)
        return;
    if (FCDPlayer->isMinimized())
        FCDPlayer->showNormal();
    FCDPlayer->show();
    FCDPlayer->raise();
    FCDPlayer->activateWindow();
}

void TKorvanderForm::SetFieldDialog(TDatabaseFieldDlg* dialog)
{
    FFieldDialog = dialog;
    if (!dialog)
        return;
    SetHelpContext(dialog, 70);
    // Lets the same dialog be set twice without its Help button then opening the topic twice.
    disconnect(dialog, &TDatabaseFieldDlg::HelpRequested, this, nullptr);
    connect(dialog, &TDatabaseFieldDlg::HelpRequested, this, [](int context) { ShowHelpContext(context); });
}

void TKorvanderForm::ShowDatabaseConfiguration()
{
    if (!FFieldDialog)
        return;
    // Bound at the first showing only; a data source the dialog already has is kept.
    if (!FFieldDialog->DataSource())
        FFieldDialog->SetDataSource(FKorvanderDB);
    FFieldDialog->show();
    FFieldDialog->raise();
    FFieldDialog->activateWindow();
}

void TKorvanderForm::SortAlphabetically()
{
    TWaitCursor wait;
    FNoteBook->SongSelector()->SortByTime(false);
    // The sort was asked for from code, so both marks are set by hand to agree with it. SortByTime
    // sets them the other way round, and the two methods must be changed together.
    FNoteBook->SongSelector()->SortAlphabeticallyAction()->setChecked(true);
    FNoteBook->SongSelector()->SortByTimeAction()->setChecked(false);
}

void TKorvanderForm::SortByTime()
{
    TWaitCursor wait;
    FNoteBook->SongSelector()->SortByTime(true);
    FNoteBook->SongSelector()->SortByTimeAction()->setChecked(true);
    FNoteBook->SongSelector()->SortAlphabeticallyAction()->setChecked(false);
}

bool TKorvanderForm::CassetteInsertDragOver(const QMimeData* mime)
{
    // Only a drag that carries a record is considered, and only while there is an insert. The
    // insert is bound already at this stage, because its own check gives the answer.
    if (!TRecordMimeData::RecordOf(mime) || !FCassetteInsert)
        return false;
    BindInsert();
    return FCassetteInsert->OnSideDragOver(FActions->CassetteInsertBtn(), mime, QPoint(0, 0));
}

void TKorvanderForm::CassetteInsertDragDrop(const QMimeData* mime)
{
    // Tested again for the drop itself, because the insert can have gone since the drag was
    // checked.
    if (!TRecordMimeData::RecordOf(mime) || !FCassetteInsert)
        return;
    BindInsert();
    // The insert learns from the button passed to it where the drop was made; the pointer's place
    // on the button is not passed on, only a fixed (0, 0).
    FCassetteInsert->OnSideDragDrop(FActions->CassetteInsertBtn(), mime, QPoint(0, 0));
}

void TKorvanderForm::UpdateAlbumCommands()
{
    if (FAlbumEditor)
        FAlbumEditor->UpdateCommands();
}

void TKorvanderForm::ReadCD()
{
    // The leading :: in the call picks the free function; without it the name would find this
    // method itself. The editing state goes along as an argument, and without a player nothing is
    // read.
    if (FCDPlayer)
        ::ReadCD(*FCDPlayer, *FSongsGrid, FKorvanderDB->Editing(), this, FFieldCtrls.value(0), FFieldCtrls.value(1));
}

bool TKorvanderForm::OpenFile(const QString& fileName)
{
    return FDocuments->OpenFile(fileName);
}
