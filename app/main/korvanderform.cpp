#include "korvanderform.h"

#include "aboutbox.h"
#include "albumeditor.h"
#include "association.h"
#include "autoheightpanel.h"
#include "autofile.h"
#include "cdaudiodevice.h"
#include "cassetteinsert.h"
#include "cdplayer.h"
#include "colornotice.h"
#include "databasefielddlg.h"
#include "dialogs.h"
#include "exceptions.h"
#include "exlistbox.h"
#include "finder.h"
#include "helpcontext.h"
#include "helpwindow.h"
#include "korvanderdb.h"
#include "korvanderfieldctrl.h"
#include "korvanderselectionnotebook.h"
#include "korvandini.h"
#include "modelessmessagedlg.h"
#include "notifylink.h"
#include "placement.h"
#include "readcd.h"
#include "recorddrag.h"
#include "songselector.h"
#include "songsgrid.h"
#include "splashscreen.h"
#include "waitcursor.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString MainCaption = QStringLiteral("Korvander 4.0c for Windows");
const QString DragHint = QStringLiteral("You can drag music to the cassette insert button.");
const QString NoCDHint = QStringLiteral("There is no CD Audio device installed on your system.");
const QString IniName = QStringLiteral("Korvand.ini");

TFileRequest OpenDialog(const QString& title)
{
    TFileRequest r;
    r.Mode = TFileRequest::Open;
    r.Title = title;
    r.Filter = QStringLiteral("Korvander (*.mus);;All files (*)");
    r.DefaultSuffix = QStringLiteral("mus");
    return r;
}

TFileRequest SaveDialog()
{
    TFileRequest r;
    r.Mode = TFileRequest::Save;
    r.Filter = QStringLiteral("Korvander (*.mus)");
    r.DefaultSuffix = QStringLiteral("mus");
    r.OverwritePrompt = true;
    return r;
}

TFileRequest ExportDialog()
{
    TFileRequest r;
    r.Mode = TFileRequest::Save;
    r.Title = QStringLiteral("Export to dBase");
    r.Filter = QStringLiteral("dBase (*.dbf)");
    // A name typed without its extension still gives a file that dBase readers open.
    r.DefaultSuffix = QStringLiteral("dbf");
    r.OverwritePrompt = true;
    return r;
}
} // namespace

// The Cassette Insert button: a tool button that takes dropped music.
class TInsertButton : public QToolButton {
public:
    TInsertButton(TKorvanderForm* form, QWidget* parent) : QToolButton(parent), FForm(form) { setAcceptDrops(true); }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { Over(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { Over(event); }
    void dropEvent(QDropEvent* event) override
    {
        if (!TRecordMimeData::RecordOf(event->mimeData())) {
            event->ignore();
            return;
        }
        FForm->CassetteInsertDragDrop(event->mimeData());
        event->acceptProposedAction();
    }

private:
    void Over(QDragMoveEvent* event)
    {
        if (FForm->CassetteInsertDragOver(event->mimeData()))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    TKorvanderForm* FForm;
};

TKorvanderForm::TKorvanderForm(const QString& commandLine, QWidget* parent)
    : QMainWindow(parent), FCommandLine(commandLine)
{
    setObjectName(QStringLiteral("KorvanderForm"));
    ExecModal = [](QDialog* dialog) { return dialog->exec(); };
    DisplayDepth = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->depth() : 0;
    };
    IsCDReady = [this] { return FCDPlayer && FCDPlayer->IsCDReady(); };

    try {
        FKorvanderDB = new TKorvanderDB(this);
        FKorvanderDB->SetName(QStringLiteral("KorvanderDB"));
        CreateComponents();
    } catch (const EMissingMethod& e) {
        FLibraryFailed = true;
        TDialogs::Message(this, TMsgKind::Error, e.Message(), TMsgButtons::Ok);
        return;
    }

    setWindowTitle(MainCaption);
    // The ".mus" association is renewed at every start; it never stops the start.
    TAssociation::Register(QCoreApplication::applicationFilePath(), TAssociation::DataHome());
    // The drag cursor is set by every drag (StartRecordDrag). Hints reach the status line as
    // status tip events (event()); idle work runs whenever the event loop is about to wait.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            // The start-up message stays in front when the splash brings this window up.
            if (FStartupMessage && isActiveWindow()) {
                FStartupMessage->raise();
                FStartupMessage->activateWindow();
            }
            if (FInIdle)
                return;
            UpdateAlbumCommands();
            if (FCommandLinePending || FLastFilePending || FColorNoticePending)
                ScheduleIdle();
        });
    }
    FMainPlacement->RestorePlacement();
    // The window's own link comes after those of its views, so it hears events last.
    FLink = new TNotifyLink(this);
    FLink->SetDataSource(FKorvanderDB);
    FLink->OnNotify = [this](TKorvanderDB* sender, TKorvanderDBEventInfo* info) { Notify(sender, info); };
    // What to load at the first idle moment.
    if (!FCommandLine.isEmpty())
        FCommandLinePending = true;
    else if (!FAutoFile->AutoLoad().isEmpty())
        FLastFilePending = true;
    else
        FileNew();
    // The CD player needs a CD audio device.
    FHasCDAudio = CDAudioDeviceExists();
    if (!FHasCDAudio) {
        CDPlayerBtn->setEnabled(false);
        SetHint(CDPlayerBtn, QStringLiteral("CD Player|") + NoCDHint);
        CDPlayerItem->setEnabled(false);
        SetHint(CDPlayerItem, NoCDHint);
    }
    const TKorvandIni ini;
    FMarkSongsOnTape = ini.ReadInteger(QStringLiteral("Features"), QStringLiteral("MarkSongsOnTape"), 0) != 0;
    if (FMarkSongsOnTape)
        FSongsGrid->SetMarkSongsUsedOnTape(true);
    // A [Brand] caption becomes the base only when the first caption change comes after it.
    const QString brand = ini.ReadString(QStringLiteral("Brand"), QStringLiteral("Caption"), QString());
    if (!brand.isEmpty())
        setWindowTitle(brand);
    FColorNoticePending = true;
    UpdateAlbumCommands();
}

TKorvanderForm::~TKorvanderForm()
{
    if (FLibraryFailed)
        return;
    // Closing must not fail on a settings file that cannot be written.
    try {
        FAutoFile->SetAutoLoad(FKorvanderDB->FileName());
    } catch (...) {
    }
    try {
        FMainPlacement->SavePlacement();
    } catch (...) {
    }
    delete FLink;
    FLink = nullptr;
}

void TKorvanderForm::CreateComponents()
{
    setWindowIcon(QIcon(QStringLiteral(":/images/korvander.png")));
    SetHelpContext(this, 10);
    resize(760, 520);
    // Small enough for any screen, large enough that the songs grid keeps a few rows.
    setMinimumSize(640, 440);

    FMainPlacement = new TPlacement(this);
    FMainPlacement->setObjectName(QStringLiteral("MainPlacement"));
    FMainPlacement->SetIniFileName(IniName);
    FMainPlacement->SetSection(QStringLiteral("KorvanderForm"));
    FAutoFile = new TAutoFile(this);
    FAutoFile->setObjectName(QStringLiteral("AutoFile"));
    FAutoFile->SetIniFileName(IniName);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateSpeedBar();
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
    for (int page = 0; page < 3; ++page) {
        SetHint(FNoteBook->Selector(page), DragHint);
        SetHint(FNoteBook->SubList(page), DragHint);
    }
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
    SetHint(FFieldCtrls[0], DragHint);
    albumLayout->addWidget(FFieldsPanel);

    auto* gridArea = new QWidget(albumArea);
    auto* gridLayout = new QHBoxLayout(gridArea);
    // The songs grid stands between two blank 30-pixel margins.
    gridLayout->setContentsMargins(30, 0, 30, 0);
    FSongsGrid = new TSongsGrid(gridArea);
    FSongsGrid->setObjectName(QStringLiteral("SongsGrid"));
    FSongsGrid->SetIniFileName(IniName);
    FSongsGrid->SetDataSource(FKorvanderDB);
    FSongsGrid->SetReadOnly(true);
    QFont gridFont = FSongsGrid->font();
    gridFont.setPointSize(8);
    gridFont.setBold(true);
    FSongsGrid->setFont(gridFont);
    SetHelpContext(FSongsGrid, 20);
    SetHint(FSongsGrid, DragHint);
    gridLayout->addWidget(FSongsGrid);
    albumLayout->addWidget(gridArea, 1);
    bodyLayout->addWidget(albumArea, 3);
    layout->addWidget(body, 1);

    FStatusLine = new QLabel(central);
    FStatusLine->setObjectName(QStringLiteral("StatusLine"));
    FStatusLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FStatusLine->setFrameShape(QFrame::Panel);
    FStatusLine->setFrameShadow(QFrame::Sunken);
    FStatusLine->setMargin(2);
    FStatusLine->setMinimumHeight(FStatusLine->fontMetrics().height() + 8);
    layout->addWidget(FStatusLine);
    setCentralWidget(central);

    CreateMenus();

    // The song selector's pop-up menu carries the two sort commands.
    SortAlphaItem = FNoteBook->SongSelector()->SortAlphabeticallyAction();
    SortTimeItem = FNoteBook->SongSelector()->SortByTimeAction();

    FAlbumEditor = new TAlbumEditor(FKorvanderDB, FFieldCtrls, FSongsGrid, this, this);
    TAlbumEditorCommands commands;
    commands.NewAlbum = {NewAlbumItem, NewAlbumBtn};
    commands.EditAlbum = {EditAlbumItem, EditAlbumBtn};
    commands.DeleteAlbum = {DeleteAlbumItem};
    commands.SaveChanges = {SaveChangesItem, SaveChangesBtn};
    commands.CancelEditing = {CancelEditingItem, CancelEditingBtn};
    commands.InsertSong = {InsertSongItem, InsertSongBtn};
    commands.DeleteSong = {DeleteSongItem};
    commands.ReadTimes = {ReadCDItem, ReadCDBtn};
    FAlbumEditor->SetCommands(commands);
    FAlbumEditor->CdDiscReady = [this] { return IsCDReady && IsCDReady(); };
    FAlbumEditor->InsertHasMusic = [this](const TKorvanderAlbum* album) {
        return FCassetteInsert && FCassetteInsert->HasMusic(album);
    };
    FAlbumEditor->InsertRemoveMusic = [this](const TKorvanderAlbum* album) {
        if (FCassetteInsert)
            FCassetteInsert->RemoveMusic(album);
    };
    connect(NewAlbumItem, &QAction::triggered, FAlbumEditor, &TAlbumEditor::NewAlbum);
    connect(NewAlbumBtn, &QToolButton::clicked, FAlbumEditor, &TAlbumEditor::NewAlbum);
    connect(EditAlbumItem, &QAction::triggered, FAlbumEditor, &TAlbumEditor::EditAlbum);
    connect(EditAlbumBtn, &QToolButton::clicked, FAlbumEditor, &TAlbumEditor::EditAlbum);
    connect(DeleteAlbumItem, &QAction::triggered, FAlbumEditor, &TAlbumEditor::DeleteAlbumMenuClick);
    connect(SaveChangesItem, &QAction::triggered, FAlbumEditor, &TAlbumEditor::SaveChangesClick);
    connect(SaveChangesBtn, &QToolButton::clicked, FAlbumEditor, &TAlbumEditor::SaveChangesClick);
    connect(CancelEditingItem, &QAction::triggered, FAlbumEditor, &TAlbumEditor::CancelEditing);
    connect(CancelEditingBtn, &QToolButton::clicked, FAlbumEditor, &TAlbumEditor::CancelEditing);
    connect(InsertSongItem, &QAction::triggered, FAlbumEditor, &TAlbumEditor::InsertSongClick);
    connect(InsertSongBtn, &QToolButton::clicked, FAlbumEditor, &TAlbumEditor::InsertSongClick);
    connect(DeleteSongItem, &QAction::triggered, FAlbumEditor, &TAlbumEditor::DeleteSongClick);
    connect(ReadCDItem, &QAction::triggered, this, &TKorvanderForm::ReadCD);
    connect(ReadCDBtn, &QToolButton::clicked, this, &TKorvanderForm::ReadCD);

    FFinder = new TFinder(this, FNoteBook, this);
    FindItem->setEnabled(true);
    FindAgainItem->setEnabled(true);
    connect(FindItem, &QAction::triggered, FFinder, &TFinder::FindMenuClick);
    connect(FindAgainItem, &QAction::triggered, FFinder, &TFinder::FindAgainMenuClick);
}

void TKorvanderForm::CreateSpeedBar()
{
    FSpeedBar = new QFrame(this);
    FSpeedBar->setObjectName(QStringLiteral("SpeedBar"));
    FSpeedBar->setFrameShape(QFrame::StyledPanel);
    FSpeedBar->setFrameShadow(QFrame::Raised);
    auto* bar = new QHBoxLayout(FSpeedBar);
    bar->setContentsMargins(4, 3, 4, 3);
    bar->setSpacing(2);

    auto picture = [this, bar](QToolButton* b, const char* name, const QString& icon, const QString& hint) {
        b->setObjectName(QLatin1String(name));
        b->setIcon(QIcon(QStringLiteral(":/images/") + icon));
        b->setIconSize(QSize(24, 24));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setFixedSize(32, 32);
        b->setFocusPolicy(Qt::NoFocus);
        SetHint(b, hint);
        bar->addWidget(b);
        return b;
    };
    auto text = [this, bar](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QToolButton(FSpeedBar);
        b->setObjectName(QLatin1String(name));
        b->setText(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumSize(60, 32);
        b->setFocusPolicy(Qt::NoFocus);
        SetHint(b, hint);
        bar->addWidget(b);
        return b;
    };

    NewBtn = picture(new QToolButton(FSpeedBar), "NewBtn", QStringLiteral("filenew.png"),
                     QStringLiteral("New|Create a new Korvander file."));
    OpenBtn = picture(new QToolButton(FSpeedBar), "OpenBtn", QStringLiteral("fileopen.png"),
                      QStringLiteral("Open|Open an existing Korvander file."));
    SaveBtn = picture(new QToolButton(FSpeedBar), "SaveBtn", QStringLiteral("filesave.png"),
                      QStringLiteral("Save|Save the current Korvander file."));
    bar->addSpacing(8);
    CassetteInsertBtn = picture(new TInsertButton(this, FSpeedBar), "CassetteInsertBtn", QStringLiteral("insert.png"),
                                QStringLiteral("Cassette Insert|Display Cassette Insert."));
    CDPlayerBtn = picture(new QToolButton(FSpeedBar), "CDPlayerBtn", QStringLiteral("cdplayer.png"),
                          QStringLiteral("CD Player|Display the Audio CD player."));
    bar->addSpacing(8);
    HelpBtn = picture(new QToolButton(FSpeedBar), "HelpBtn", QStringLiteral("help.png"),
                      QStringLiteral("Help Contents|Display the help contents screen."));
    bar->addSpacing(16);
    NewAlbumBtn = text("NewAlbumBtn", QStringLiteral("New"),
                       QStringLiteral("New Album   Ctrl+N|Clear the album fields to allow a new album to be entered."));
    EditAlbumBtn = text("EditAlbumBtn", QStringLiteral("Edit"), QStringLiteral("Edit Album   Ctrl+E|Edit the displayed album."));
    InsertSongBtn = text("InsertSongBtn", QStringLiteral("Insert"),
                         QStringLiteral("Insert Song   Ctrl+Ins|Insert a song above the currently highlighted song."));
    SaveChangesBtn = text("SaveChangesBtn", QStringLiteral("Save"),
                          QStringLiteral("Save Changes   Ctrl+S|Save changes made to the album."));
    CancelEditingBtn = text("CancelEditingBtn", QStringLiteral("Cancel"),
                            QStringLiteral("Cancel Editing   Ctrl+L|End editing without saving changes."));
    ReadCDBtn = text("ReadCDBtn", QStringLiteral("Read CD"),
                     QStringLiteral("Read CD   Ctrl+R|Read song times from the CD in the CD-ROM drive."));
    SaveChangesBtn->setEnabled(false);
    CancelEditingBtn->setEnabled(false);
    ReadCDBtn->setEnabled(false);
    bar->addStretch(1);

    connect(NewBtn, &QToolButton::clicked, this, &TKorvanderForm::FileNew);
    connect(OpenBtn, &QToolButton::clicked, this, &TKorvanderForm::FileOpen);
    connect(SaveBtn, &QToolButton::clicked, this, &TKorvanderForm::FileSave);
    connect(CassetteInsertBtn, &QToolButton::clicked, this, &TKorvanderForm::ShowCassetteInsert);
    connect(CDPlayerBtn, &QToolButton::clicked, this, &TKorvanderForm::ShowCDPlayer);
    connect(HelpBtn, &QToolButton::clicked, this, &TKorvanderForm::HelpContents);
}

QAction* TKorvanderForm::AddItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut, int helpContext,
                                 const QString& hint)
{
    QAction* item = menu->addAction(caption);
    if (!shortcut.isEmpty())
        item->setShortcut(shortcut);
    // The main window's short cuts act wherever the focus is in it.
    item->setShortcutContext(Qt::WindowShortcut);
    SetHelpContext(item, helpContext);
    SetHint(item, hint);
    return item;
}

void TKorvanderForm::CreateMenus()
{
    QMenuBar* bar = menuBar();
    FileMenu = bar->addMenu(QStringLiteral("&File"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    FileNewItem = AddItem(FileMenu, QStringLiteral("&New"), {}, 30, QStringLiteral("Create a new music database."));
    FileOpenItem = AddItem(FileMenu, QStringLiteral("&Open..."), {}, 110, QStringLiteral("Open a music database."));
    FileMergeItem = AddItem(FileMenu, QStringLiteral("&Merge..."), {}, 120,
                            QStringLiteral("Combine a database with the one currently open."));
    FileSaveItem = AddItem(FileMenu, QStringLiteral("&Save"), {}, 0, QStringLiteral("Save the music database."));
    FileSaveAsItem = AddItem(FileMenu, QStringLiteral("Save &As..."), {}, 0,
                             QStringLiteral("Save the music database with a new name."));
    FileExportItem = AddItem(FileMenu, QStringLiteral("Export..."), {}, 170, QStringLiteral("Save the database in dBase format."));
    FileMenu->addSeparator();
    FileExitItem = AddItem(FileMenu, QStringLiteral("E&xit"), {}, 0, QStringLiteral("Exit Korvander."));

    AlbumMenu = bar->addMenu(QStringLiteral("A&lbum"));
    AlbumMenu->setObjectName(QStringLiteral("AlbumMenu"));
    NewAlbumItem = AddItem(AlbumMenu, QStringLiteral("&New Album"), QKeySequence(Qt::CTRL | Qt::Key_N), 20,
                           QStringLiteral("Clear the album fields so that a new album may be entered."));
    EditAlbumItem = AddItem(AlbumMenu, QStringLiteral("&Edit Album"), QKeySequence(Qt::CTRL | Qt::Key_E), 20,
                            QStringLiteral("Edit the displayed album."));
    DeleteAlbumItem = AddItem(AlbumMenu, QStringLiteral("&Delete Album"), {}, 40,
                              QStringLiteral("Remove the currently displayed album from the database."));
    AlbumMenu->addSeparator();
    ReadCDItem = AddItem(AlbumMenu, QStringLiteral("&Read Times from CD"), QKeySequence(Qt::CTRL | Qt::Key_R), 50,
                         QStringLiteral("Read song times from the CD in the CD-ROM drive."));
    InsertSongItem = AddItem(AlbumMenu, QStringLiteral("&Insert Song"), QKeySequence(Qt::CTRL | Qt::Key_Insert), 20,
                             QStringLiteral("Insert a song above the currently highlighted song."));
    DeleteSongItem = AddItem(AlbumMenu, QStringLiteral("Dele&te Song"), QKeySequence(Qt::CTRL | Qt::Key_Delete), 20,
                             QStringLiteral("Remove the currently highlighted song from the album."));
    SaveChangesItem = AddItem(AlbumMenu, QStringLiteral("&Save Changes"), QKeySequence(Qt::CTRL | Qt::Key_S), 20,
                              QStringLiteral("Save changes made to the album."));
    CancelEditingItem = AddItem(AlbumMenu, QStringLiteral("Cance&l Editing"), QKeySequence(Qt::CTRL | Qt::Key_L), 20,
                                QStringLiteral("End editing without saving changes."));

    ToolsMenu = bar->addMenu(QStringLiteral("&Tools"));
    ToolsMenu->setObjectName(QStringLiteral("ToolsMenu"));
    CassetteInsertItem = AddItem(ToolsMenu, QStringLiteral("&Cassette Insert"), {}, 80,
                                 QStringLiteral("Display cassette insert."));
    CDPlayerItem = AddItem(ToolsMenu, QStringLiteral("CD &Player"), {}, 100, QStringLiteral("Display the Audio CD player."));
    ToolsMenu->addSeparator();
    FindItem = AddItem(ToolsMenu, QStringLiteral("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F), 130,
                       QStringLiteral("Find text in the album, artist, or song list"));
    FindAgainItem = AddItem(ToolsMenu, QStringLiteral("Find &Again"), QKeySequence(Qt::Key_F3), 130,
                            QStringLiteral("Find text in the album, artist, or song list"));
    ToolsMenu->addSeparator();
    DatabaseConfigItem = AddItem(ToolsMenu, QStringLiteral("&Database Configuration"), {}, 70,
                                 QStringLiteral("Display database configuration."));

    HelpMenu = bar->addMenu(QStringLiteral("&Help"));
    HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    HelpContentsItem = AddItem(HelpMenu, QStringLiteral("&Contents"), {}, 0,
                               QStringLiteral("Display contents of Korvander help."));
    HelpSearchItem = AddItem(HelpMenu, QStringLiteral("&Search for Help on..."), {}, 0,
                             QStringLiteral("Search for a topic in Korvander help."));
    HelpMenu->addSeparator();
    HelpAboutItem = AddItem(HelpMenu, QStringLiteral("&About Korvander"), {}, 150, QString());

    connect(FileNewItem, &QAction::triggered, this, &TKorvanderForm::FileNew);
    connect(FileOpenItem, &QAction::triggered, this, &TKorvanderForm::FileOpen);
    connect(FileMergeItem, &QAction::triggered, this, &TKorvanderForm::FileMerge);
    connect(FileSaveItem, &QAction::triggered, this, &TKorvanderForm::FileSave);
    connect(FileSaveAsItem, &QAction::triggered, this, &TKorvanderForm::FileSaveAs);
    connect(FileExportItem, &QAction::triggered, this, &TKorvanderForm::FileExport);
    connect(FileExitItem, &QAction::triggered, this, &TKorvanderForm::FileExit);
    connect(CassetteInsertItem, &QAction::triggered, this, &TKorvanderForm::ShowCassetteInsert);
    connect(CDPlayerItem, &QAction::triggered, this, &TKorvanderForm::ShowCDPlayer);
    connect(DatabaseConfigItem, &QAction::triggered, this, &TKorvanderForm::ShowDatabaseConfiguration);
    connect(HelpContentsItem, &QAction::triggered, this, &TKorvanderForm::HelpContents);
    connect(HelpSearchItem, &QAction::triggered, this, &TKorvanderForm::HelpSearch);
    connect(HelpAboutItem, &QAction::triggered, this, &TKorvanderForm::HelpAbout);
}

QString TKorvanderForm::Hint(const QObject* object)
{
    return object ? object->property("Hint").toString() : QString();
}

void TKorvanderForm::SetHint(QObject* object, const QString& hint)
{
    if (!object)
        return;
    object->setProperty("Hint", hint);
    if (auto* action = qobject_cast<QAction*>(object)) {
        // A menu item shows its whole hint.
        action->setStatusTip(hint);
        return;
    }
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        const int bar = hint.indexOf(QLatin1Char('|'));
        widget->setToolTip(bar < 0 ? hint : hint.left(bar));
        widget->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
    }
}

void TKorvanderForm::SetCDPlayer(TCDPlayer* player)
{
    FCDPlayer = player;
    if (player)
        connect(player, &TCDPlayer::CDReadyChanged, this, &TKorvanderForm::UpdateAlbumCommands);
}

void TKorvanderForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Shown by the splash while the start-up message is up: the message stays in front.
    if (FStartupMessage) {
        QTimer::singleShot(0, this, [this] {
            if (FStartupMessage) {
                FStartupMessage->raise();
                FStartupMessage->activateWindow();
            }
        });
    }
}

bool TKorvanderForm::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        if (FStatusLine)
            FStatusLine->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TKorvanderForm::closeEvent(QCloseEvent* event)
{
    if (FLibraryFailed || CloseQuery()) {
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
        SetCaptionFor(QStringLiteral("Untitled"));
        break;
    case deLoaded:
    case deSaved:
        SetCaptionFor(QFileInfo(FKorvanderDB->FileName()).fileName());
        break;
    case deEditingChanged:
        UpdateAlbumCommands();
        break;
    default:
        break;
    }
}

void TKorvanderForm::SetCaptionFor(const QString& name)
{
    if (FBaseCaption.isEmpty())
        FBaseCaption = windowTitle();
    setWindowTitle(name.isEmpty() ? FBaseCaption : FBaseCaption + QStringLiteral(" - ") + name);
}

void TKorvanderForm::ShowLibraryError()
{
    TDialogs::Message(this, TMsgKind::Error, FKorvanderDB->GetErrorText(), TMsgButtons::Ok);
}

bool TKorvanderForm::DiscardDatabase()
{
    if (FKorvanderDB->GetChanged()) {
        switch (TDialogs::Message(this, TMsgKind::Question,
                                  QStringLiteral("The current database has changed. Do you want to save it?"),
                                  TMsgButtons::YesNoCancel)) {
        case TMsgResult::Yes:
            if (!FileSave())
                return false;
            break;
        case TMsgResult::No:
            break;
        default:
            return false;
        }
    }
    FKorvanderDB->NewDatabase();
    return true;
}

void TKorvanderForm::FileNew()
{
    if (DiscardDatabase())
        FAutoFile->SetAutoLoad(QString());
}

void TKorvanderForm::FileOpen()
{
    if (!DiscardDatabase())
        return;
    const QString name = TDialogs::FileName(this, OpenDialog(QString()));
    if (name.isEmpty())
        return;
    bool loaded = false;
    {
        TWaitCursor wait;
        FKorvanderDB->SetFileName(name);
        loaded = FKorvanderDB->LoadDB();
    }
    if (loaded) {
        FAutoFile->SetAutoLoad(name);
    } else {
        ShowLibraryError();
        ForgetUnreadFile();
    }
}

void TKorvanderForm::ForgetUnreadFile()
{
    // A file that could not be read must not be overwritten by the next Save.
    FKorvanderDB->NewDatabase();
}

bool TKorvanderForm::FileSave()
{
    bool saved = false;
    {
        TWaitCursor wait;
        saved = FKorvanderDB->SaveDB();
    }
    if (saved)
        return true;
    ShowLibraryError();
    FAutoFile->SetAutoLoad(QString());
    FKorvanderDB->SetFileName(QString());
    return FileSaveAs();
}

bool TKorvanderForm::FileSaveAs()
{
    for (;;) {
        const QString name = TDialogs::FileName(this, SaveDialog());
        if (name.isEmpty())
            return false;
        bool saved = false;
        {
            TWaitCursor wait;
            FKorvanderDB->SetFileName(name);
            saved = FKorvanderDB->SaveDB();
        }
        if (saved) {
            FAutoFile->SetAutoLoad(name);
            return true;
        }
        if (TDialogs::Message(this, TMsgKind::Error,
                              QStringLiteral("Unable to save file under this name.  Please try another file name."),
                              TMsgButtons::OkCancel)
            != TMsgResult::Ok)
            return false;
    }
}

void TKorvanderForm::FileMerge()
{
    const QString name = TDialogs::FileName(this, OpenDialog(QStringLiteral("Merge")));
    if (name.isEmpty())
        return;
    bool merged = false;
    {
        TWaitCursor wait;
        merged = FKorvanderDB->MergeDB(name);
    }
    if (!merged)
        ShowLibraryError();
}

void TKorvanderForm::FileExport()
{
    const QString name = TDialogs::FileName(this, ExportDialog());
    if (name.isEmpty())
        return;
    bool exported = false;
    {
        TWaitCursor wait;
        exported = FKorvanderDB->ExportToDBase(name);
    }
    if (!exported)
        ShowLibraryError();
}

void TKorvanderForm::FileExit()
{
    close();
}

bool TKorvanderForm::CloseQuery()
{
    bool canClose = true;
    if (FKorvanderDB->Editing()) {
        if (TDialogs::Message(this, TMsgKind::Question,
                              QStringLiteral("You are editing an album.  Are you sure you want to exit Korvander?"),
                              TMsgButtons::YesNo)
            == TMsgResult::Yes) {
            FAlbumEditor->CancelEditing();
        } else {
            canClose = false;
        }
    }
    if (FKorvanderDB->GetChanged()) {
        switch (TDialogs::Message(this, TMsgKind::Question,
                                  QStringLiteral("You have modified your database.  Do you want to save the changes?"),
                                  TMsgButtons::YesNoCancel)) {
        case TMsgResult::Yes:
            if (!FileSave())
                canClose = false;
            break;
        case TMsgResult::No:
            break;
        default:
            canClose = false;
            break;
        }
    }
    return canClose;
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
    if (FAboutBox) {
        ExecModal(FAboutBox);
        return;
    }
    TAboutBox about(FSplash, this);
    ExecModal(&about);
}

void TKorvanderForm::BindInsert()
{
    if (FInsertBound || !FCassetteInsert)
        return;
    FInsertBound = true;
    FCassetteInsert->SetDataSource(FKorvanderDB);
}

void TKorvanderForm::ShowCassetteInsert()
{
    if (!FCassetteInsert)
        return;
    BindInsert();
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
    dialog->OnHelp = [](int context) { ShowHelpContext(context); };
}

void TKorvanderForm::ShowDatabaseConfiguration()
{
    if (!FFieldDialog)
        return;
    if (!FFieldDialog->DataSource())
        FFieldDialog->SetDataSource(FKorvanderDB);
    FFieldDialog->show();
    FFieldDialog->raise();
    FFieldDialog->activateWindow();
}

QMenu* TKorvanderForm::SongSelPopupMenu() const
{
    return FNoteBook ? FNoteBook->SongSelector()->PopupMenu() : nullptr;
}

void TKorvanderForm::SortAlphabetically()
{
    TWaitCursor wait;
    FNoteBook->SongSelector()->SortByTime(false);
    SortAlphaItem->setChecked(true);
    SortTimeItem->setChecked(false);
}

void TKorvanderForm::SortByTime()
{
    TWaitCursor wait;
    FNoteBook->SongSelector()->SortByTime(true);
    SortTimeItem->setChecked(true);
    SortAlphaItem->setChecked(false);
}

bool TKorvanderForm::CassetteInsertDragOver(const QMimeData* mime)
{
    if (!TRecordMimeData::RecordOf(mime) || !FCassetteInsert)
        return false;
    BindInsert();
    return FCassetteInsert->OnSideDragOver(CassetteInsertBtn, mime, QPoint(0, 0));
}

void TKorvanderForm::CassetteInsertDragDrop(const QMimeData* mime)
{
    if (!TRecordMimeData::RecordOf(mime) || !FCassetteInsert)
        return;
    BindInsert();
    FCassetteInsert->OnSideDragDrop(CassetteInsertBtn, mime, QPoint(0, 0));
}

void TKorvanderForm::UpdateAlbumCommands()
{
    if (FAlbumEditor)
        FAlbumEditor->UpdateCommands();
}

void TKorvanderForm::ReadCD()
{
    if (FCDPlayer)
        ::ReadCD(*FCDPlayer, *FSongsGrid, FKorvanderDB->Editing(), this);
}

void TKorvanderForm::ScheduleIdle()
{
    if (FIdleScheduled)
        return;
    FIdleScheduled = true;
    QTimer::singleShot(0, this, [this] {
        FIdleScheduled = false;
        Idle();
    });
}

void TKorvanderForm::Idle()
{
    if (FInIdle || FLibraryFailed)
        return;
    FInIdle = true;
    // The file of the command line, else the last file.
    bool load = false;
    if (FCommandLinePending) {
        FCommandLinePending = false;
        FKorvanderDB->SetFileName(FCommandLine);
        load = true;
    } else if (FLastFilePending) {
        FLastFilePending = false;
        FKorvanderDB->SetFileName(FAutoFile->AutoLoad());
        load = true;
    }
    if (load) {
        bool loaded = false;
        {
            TWaitCursor wait;
            loaded = FKorvanderDB->LoadDB();
        }
        if (!loaded) {
            FStartupMessage = new TModelessMessageDlg(this);
            FStartupMessage->SetText(FKorvanderDB->GetErrorText());
            ExecModal(FStartupMessage);
            delete FStartupMessage;
            FStartupMessage = nullptr;
            ForgetUnreadFile();
        }
    }
    // The colour notice, once the splash has handed over and no message window is up.
    const bool splashGone = !FSplash || FSplash->Done();
    if (!FStartupMessage && splashGone && FColorNoticePending) {
        FColorNoticePending = false;
        TColorNotice notice(this);
        if (TColorNotice::ShouldShow(DisplayDepth()))
            ExecModal(&notice);
    }
    UpdateAlbumCommands();
    FInIdle = false;
}
