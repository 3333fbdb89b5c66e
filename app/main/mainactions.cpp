/*
 * Builds the visible command surface of the main window: a bar of tool buttons and a menu bar,
 * with their captions, icons, hints, help numbers, short cuts and first enabled states. The
 * constructor makes both in one go, and the buttons and menu items are kept in fields so that
 * other code can connect and enable them; no click is connected here. A command such as Save
 * Changes exists twice, as a plain tool button and as a menu action that are not linked, so a
 * change of state has to be made on both. The Cassette Insert button also takes drops, which it
 * passes to two functions handed in through SetInsertDrop.
 */
#include "mainactions.h"

#include "helpcontext.h"
#include "hint.h"
#include "recorddrag.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

// The Cassette Insert button: a tool button that takes dropped music.
class TInsertButton : public QToolButton {
public:
    explicit TInsertButton(QWidget* parent)
        : QToolButton(parent)
    {
        // Qt sends drag and drop events only to widgets that accept drops, so without this none of
        // the handlers below would run.
        setAcceptDrops(true);
    }
    // Empty until SetInsertDrop is called; while it is empty every drag is refused.
    std::function<bool(const QMimeData*)> DragOver;
    std::function<void(const QMimeData*)> DragDrop;

protected:
    // QDragEnterEvent derives from QDragMoveEvent, so entering and moving share one answer. The
    // enter event has to be accepted too, since Qt sends the moves and the drop to the widget that
    // accepted it.
    void dragEnterEvent(QDragEnterEvent* event) override { Over(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { Over(event); }
    void dropEvent(QDropEvent* event) override
    {
        // The drop tests the data itself and does not ask DragOver again: data without a record is
        // turned away before DragDrop sees it.
        if (!TRecordMimeData::RecordOf(event->mimeData())) {
            event->ignore();
            return;
        }
        if (DragDrop)
            DragDrop(event->mimeData());
        // Comes after the handler has returned; it tells the drag source that the action it
        // proposed was carried out.
        event->acceptProposedAction();
    }

private:
    void Over(QDragMoveEvent* event)
    {
        // The first test guards the call, because calling an empty std::function throws. The
        // question is put again on each move event, so DragOver should be quick and change
        // nothing.
        if (DragOver && DragOver(event->mimeData()))
            event->acceptProposedAction();
        else
            event->ignore();
    }
};

// The window is the Qt parent of this object, of the speed bar and of the menu bar, so they are
// deleted with it and need no destructor here.
TMainActions::TMainActions(QMainWindow* window)
    : QObject(window)
{
    CreateSpeedBar(window);
    CreateMenus(window);
}

// Call this after construction, when the button exists. A later call replaces both functions;
// whatever they capture must live as long as the button can receive drags.
void TMainActions::SetInsertDrop(
    std::function<bool(const QMimeData*)> over, std::function<void(const QMimeData*)> drop)
{
    // The cast holds only because CreateSpeedBar makes this one button as a TInsertButton;
    // creating it there as a plain QToolButton would still compile but make these writes
    // undefined.
    auto* button = static_cast<TInsertButton*>(FCassetteInsertBtn);
    button->DragOver = std::move(over);
    button->DragDrop = std::move(drop);
}

void TMainActions::CreateSpeedBar(QMainWindow* window)
{
    FSpeedBar = new QFrame(window);
    FSpeedBar->setObjectName(QStringLiteral("SpeedBar"));
    FSpeedBar->setFrameShape(QFrame::StyledPanel);
    FSpeedBar->setFrameShadow(QFrame::Raised);
    auto* bar = new QHBoxLayout(FSpeedBar);
    bar->setContentsMargins(4, 3, 4, 3);
    bar->setSpacing(2);

    // Takes a finished button instead of creating one, so that the Cassette Insert button can be
    // of its own class. The fixed 32 pixel square leaves 4 pixels on each side of the 24 pixel
    // icon.
    auto picture = [bar](QToolButton* b, const char* name, const QString& icon, const QString& hint) {
        b->setObjectName(QLatin1String(name));
        b->setIcon(QIcon(QStringLiteral(":/images/") + icon));
        b->setIconSize(QSize(24, 24));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setFixedSize(32, 32);
        // A click leaves the keyboard focus where it was, for example in the field or grid being
        // edited.
        b->setFocusPolicy(Qt::NoFocus);
        SetHint(b, hint);
        bar->addWidget(b);
        return b;
    };
    // Unlike the picture buttons, these have only a minimum size, so a long caption such as "Read
    // Files" can widen its button beyond 60 pixels.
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

    // Buttons appear from left to right in the order of these calls. Their hints have two parts
    // divided by a bar, here "New" and "Create a new Korvander file."; the menu hints have a
    // single part.
    FNewBtn = picture(new QToolButton(FSpeedBar), "NewBtn", QStringLiteral("filenew.png"),
        QStringLiteral("New|Create a new Korvander file."));
    FOpenBtn = picture(new QToolButton(FSpeedBar), "OpenBtn", QStringLiteral("fileopen.png"),
        QStringLiteral("Open|Open an existing Korvander file."));
    FSaveBtn = picture(new QToolButton(FSpeedBar), "SaveBtn", QStringLiteral("filesave.png"),
        QStringLiteral("Save|Save the current Korvander file."));
    bar->addSpacing(8);
    FCassetteInsertBtn = picture(new TInsertButton(FSpeedBar), "CassetteInsertBtn",
        QStringLiteral("insert.png"), QStringLiteral("Cassette Insert|Display Cassette Insert."));
    FCDPlayerBtn = picture(new QToolButton(FSpeedBar), "CDPlayerBtn", QStringLiteral("cdplayer.png"),
        QStringLiteral("CD Player|Display the Audio CD player."));
    bar->addSpacing(8);
    FHelpBtn = picture(new QToolButton(FSpeedBar), "HelpBtn", QStringLiteral("help.png"),
        QStringLiteral("Help Contents|Display the help contents screen."));
    bar->addSpacing(16);
    // The keys named in these hints are only text. The working short cuts are set in CreateMenus,
    // so a key changed there must be changed here as well.
    FNewAlbumBtn = text("NewAlbumBtn", QStringLiteral("New"),
        QStringLiteral("New Album   Ctrl+N|Clear the album fields to allow a new album to be entered."));
    FEditAlbumBtn = text("EditAlbumBtn", QStringLiteral("Edit"),
        QStringLiteral("Edit Album   Ctrl+E|Edit the displayed album."));
    FInsertSongBtn = text("InsertSongBtn", QStringLiteral("Insert"),
        QStringLiteral("Insert Song   Ctrl+Ins|Insert a song above the currently highlighted song."));
    FSaveChangesBtn = text("SaveChangesBtn", QStringLiteral("Save"),
        QStringLiteral("Save Changes   Ctrl+S|Save changes made to the album."));
    FCancelEditingBtn = text("CancelEditingBtn", QStringLiteral("Cancel"),
        QStringLiteral("Cancel Editing   Ctrl+L|End editing without saving changes."));
    FReadCDBtn = text("ReadCDBtn", QStringLiteral("Read CD"),
        QStringLiteral("Read CD   Ctrl+R|Read song times from the CD in the CD-ROM drive."));
    FReadFilesBtn = text("ReadFilesBtn", QStringLiteral("Read Files"),
        QStringLiteral("Read Songs from Files|Read the album's songs from audio files or a cue sheet."));
    // These four start disabled and stay so until other code enables them; New, Edit and Insert
    // start enabled.
    FSaveChangesBtn->setEnabled(false);
    FCancelEditingBtn->setEnabled(false);
    FReadCDBtn->setEnabled(false);
    FReadFilesBtn->setEnabled(false);
    // Takes up the spare width at the right end, which keeps the buttons together on the left when
    // the window is widened.
    bar->addStretch(1);
}

// The menu owns the new action; the caller keeps the returned pointer only to reach it later.
// Items appear in the order of the calls.
QAction* TMainActions::AddItem(
    QMenu* menu, const QString& caption, const QKeySequence& shortcut, int helpContext, const QString& hint)
{
    QAction* item = menu->addAction(caption);
    // Callers pass {} for an item without a short cut, which arrives here as an empty sequence.
    if (!shortcut.isEmpty())
        item->setShortcut(shortcut);
    // The main window's short cuts act wherever the focus is in it.
    item->setShortcutContext(Qt::WindowShortcut);
    SetHelpContext(item, helpContext);
    SetHint(item, hint);
    return item;
}

void TMainActions::CreateMenus(QMainWindow* window)
{
    // QMainWindow creates its menu bar on the first call of menuBar(), so there is no need to make
    // one beforehand.
    QMenuBar* bar = window->menuBar();
    FFileMenu = bar->addMenu(QStringLiteral("&File"));
    FFileMenu->setObjectName(QStringLiteral("FileMenu"));
    // No File item has a short cut: Ctrl+N and Ctrl+S belong to New Album and Save Changes. Qt
    // treats a key shared by two enabled actions of the same window as ambiguous and triggers
    // neither.
    FFileNewItem
        = AddItem(FFileMenu, QStringLiteral("&New"), {}, 30, QStringLiteral("Create a new music database."));
    FFileOpenItem
        = AddItem(FFileMenu, QStringLiteral("&Open..."), {}, 110, QStringLiteral("Open a music database."));
    FFileMergeItem = AddItem(FFileMenu, QStringLiteral("&Merge..."), {}, 120,
        QStringLiteral("Combine a database with the one currently open."));
    FFileSaveItem
        = AddItem(FFileMenu, QStringLiteral("&Save"), {}, 0, QStringLiteral("Save the music database."));
    FFileSaveAsItem = AddItem(FFileMenu, QStringLiteral("Save &As..."), {}, 0,
        QStringLiteral("Save the music database with a new name."));
    FFileExportItem = AddItem(FFileMenu, QStringLiteral("Export..."), {}, 170,
        QStringLiteral("Save the database in dBase format."));
    FFileMenu->addSeparator();
    FFileExitItem = AddItem(FFileMenu, QStringLiteral("E&xit"), {}, 0, QStringLiteral("Exit Korvander."));

    FAlbumMenu = bar->addMenu(QStringLiteral("A&lbum"));
    FAlbumMenu->setObjectName(QStringLiteral("AlbumMenu"));
    // The letters marked with & differ within this menu, which is why Delete Album has D and
    // Delete Song has t. With a repeated letter, the key would only move between the items instead
    // of running one.
    FNewAlbumItem = AddItem(FAlbumMenu, QStringLiteral("&New Album"), QKeySequence(Qt::CTRL | Qt::Key_N), 20,
        QStringLiteral("Clear the album fields so that a new album may be entered."));
    FEditAlbumItem = AddItem(FAlbumMenu, QStringLiteral("&Edit Album"), QKeySequence(Qt::CTRL | Qt::Key_E),
        20, QStringLiteral("Edit the displayed album."));
    FDeleteAlbumItem = AddItem(FAlbumMenu, QStringLiteral("&Delete Album"), {}, 40,
        QStringLiteral("Remove the currently displayed album from the database."));
    FUndoDeleteAlbumItem = AddItem(FAlbumMenu, QStringLiteral("&Undo Delete Album"), QKeySequence(Qt::CTRL | Qt::Key_Z),
        40, QStringLiteral("Bring back the album deleted last."));
    FAlbumMenu->addSeparator();
    FReadCDItem
        = AddItem(FAlbumMenu, QStringLiteral("&Read Times from CD"), QKeySequence(Qt::CTRL | Qt::Key_R), 50,
            QStringLiteral("Read song times from the CD in the CD-ROM drive."));
    FReadFilesItem = AddItem(FAlbumMenu, QStringLiteral("Read Songs from &Files..."), {}, 50,
        QStringLiteral("Read the album's songs from audio files or a cue sheet."));
    // Starts disabled like its tool button; Read Songs from Folder below has no button, so its
    // menu item alone carries the state.
    FReadFilesItem->setEnabled(false);
    FReadFolderItem = AddItem(FAlbumMenu, QStringLiteral("Read Songs from F&older..."), {}, 50,
        QStringLiteral("Read the album's songs from the audio files and cue sheets in a folder."));
    FReadFolderItem->setEnabled(false);
    FInsertSongItem
        = AddItem(FAlbumMenu, QStringLiteral("&Insert Song"), QKeySequence(Qt::CTRL | Qt::Key_Insert), 20,
            QStringLiteral("Insert a song above the currently highlighted song."));
    FDeleteSongItem
        = AddItem(FAlbumMenu, QStringLiteral("Dele&te Song"), QKeySequence(Qt::CTRL | Qt::Key_Delete), 20,
            QStringLiteral("Remove the currently highlighted song from the album."));
    FSaveChangesItem = AddItem(FAlbumMenu, QStringLiteral("&Save Changes"),
        QKeySequence(Qt::CTRL | Qt::Key_S), 20, QStringLiteral("Save changes made to the album."));
    FCancelEditingItem = AddItem(FAlbumMenu, QStringLiteral("Cance&l Editing"),
        QKeySequence(Qt::CTRL | Qt::Key_L), 20, QStringLiteral("End editing without saving changes."));

    FToolsMenu = bar->addMenu(QStringLiteral("&Tools"));
    FToolsMenu->setObjectName(QStringLiteral("ToolsMenu"));
    FCassetteInsertItem = AddItem(
        FToolsMenu, QStringLiteral("&Cassette Insert"), {}, 80, QStringLiteral("Display cassette insert."));
    FCDPlayerItem = AddItem(
        FToolsMenu, QStringLiteral("CD &Player"), {}, 100, QStringLiteral("Display the Audio CD player."));
    FCDDeviceItem = AddItem(FToolsMenu, QStringLiteral("CD D&evice..."), {}, 180,
        QStringLiteral("Choose the CD drive or disc image file to play and read."));
    FToolsMenu->addSeparator();
    FFindItem = AddItem(FToolsMenu, QStringLiteral("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F), 130,
        QStringLiteral("Find text in the album, artist, or song list"));
    FFindAgainItem = AddItem(FToolsMenu, QStringLiteral("Find &Again"), QKeySequence(Qt::Key_F3), 130,
        QStringLiteral("Find text in the album, artist, or song list"));
    FToolsMenu->addSeparator();
    FDatabaseConfigItem = AddItem(FToolsMenu, QStringLiteral("&Database Configuration"), {}, 70,
        QStringLiteral("Display database configuration."));

    FHelpMenu = bar->addMenu(QStringLiteral("&Help"));
    FHelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    FHelpContentsItem = AddItem(
        FHelpMenu, QStringLiteral("&Contents"), {}, 0, QStringLiteral("Display contents of Korvander help."));
    FHelpSearchItem = AddItem(FHelpMenu, QStringLiteral("&Search for Help on..."), {}, 0,
        QStringLiteral("Search for a topic in Korvander help."));
    FHelpMenu->addSeparator();
    // The one item with an empty hint.
    FHelpAboutItem = AddItem(FHelpMenu, QStringLiteral("&About Korvander"), {}, 150, QString());
}
