// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainactions.h"

#include "commandbutton.h"
#include "helpcontext.h"
#include "hint.h"
#include "ownerquery.h"
#include "recorddrag.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {
// The Cassette Insert button: it shows its command and takes dropped music.
class TInsertButton : public TCommandButton {
    Q_OBJECT
public:
    explicit TInsertButton(QAction* command, QWidget* parent)
        : TCommandButton(command, Qt::ToolButtonIconOnly, parent)
    {
        // Qt sends no drag or drop events to a widget that has not opted in, so without this none
        // of the handlers below would run.
        setAcceptDrops(true);
    }
    // Whether a drag over the button may be dropped; unset, none may.
    TOwnerQuery<bool(const QMimeData*)> Accepts{false};

Q_SIGNALS:
    // The data belongs to the drag, so a receiver must read or copy what it needs before it
    // returns; a queued connection could deliver a pointer that is no longer valid.
    void MusicDropped(const QMimeData* mime);

protected:
    // QDragEnterEvent derives from QDragMoveEvent, so entering and moving share one decision in
    // Over().
    void dragEnterEvent(QDragEnterEvent* event) override { Over(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { Over(event); }
    void dropEvent(QDropEvent* event) override
    {
        // The drop does not ask Accepts again; it checks only that the data carries a record. Data
        // without one is ignored and no signal goes out.
        if (!TRecordMimeData::RecordOf(event->mimeData())) {
            event->ignore();
            return;
        }
        // Directly connected receivers run to their end here, before the drop is accepted. The
        // signal returns nothing, so the drop is accepted whatever they did with the music.
        Q_EMIT MusicDropped(event->mimeData());
        event->acceptProposedAction();
    }

private:
    // Accepts is asked anew on entering and on each move event, so the answer may change while the
    // drag hovers, and the check should be quick. Once the owner is gone the query falls back to
    // false and the drag is ignored.
    void Over(QDragMoveEvent* event)
    {
        if (Accepts(event->mimeData()))
            event->acceptProposedAction();
        else
            event->ignore();
    }
};
} // namespace

// The order matters: the menus and the speed bar take the action pointers that CreateCommands()
// fills, which are null until then. The window is the parent, so it deletes this object, and with
// it the actions.
TMainActions::TMainActions(QMainWindow* window) : QObject(window)
{
    CreateCommands();
    CreateMenus(window);
    CreateSpeedBar(window);
}

void TMainActions::SetInsertDragCheck(const QObject* owner, std::function<bool(const QMimeData*)> accepts)
{
    // The field is a plain QToolButton because the button's class is local to this source file.
    // The cast holds as long as CreateSpeedBar() stores a TInsertButton there. A second call
    // replaces the earlier check, and a null owner clears it.
    static_cast<TInsertButton*>(FCassetteInsertBtn)->Accepts.Set(owner, std::move(accepts));
}

// Makes one action, owned by this object. A QAction's short cut works only while the action is on
// a widget, so a command with a short cut must also be put in a menu or on another widget of the
// window.
QAction* TMainActions::Command(
    const char* name, const QString& caption, const QKeySequence& shortcut, int helpContext, const QString& hint)
{
    auto* command = new QAction(caption, this);
    command->setObjectName(QLatin1String(name));
    // Callers pass {} for a command without a short cut, which arrives as an empty sequence.
    if (!shortcut.isEmpty())
        command->setShortcut(shortcut);
    // The main window's short cuts act wherever the focus is in it.
    command->setShortcutContext(Qt::WindowShortcut);
    // The menus show captions only, as designed; the pictures are the tool bar's.
    command->setIconVisibleInMenu(false);
    SetHelpContext(command, helpContext);
    SetHint(command, hint);
    return command;
}

void TMainActions::CreateCommands()
{
    // Builds the path inside the program's resources: "filenew.png" becomes
    // ":/images/filenew.png". A misspelt name raises no error; the button just has no picture.
    const auto picture = [](QAction* command, const char* file) {
        command->setIcon(QIcon(QStringLiteral(":/images/") + QLatin1String(file)));
    };
    // In the hint, the part before the bar is the tip and the part after it the status line text:
    // here "New" and "Create a new music database.".
    FFileNewItem = Command("FileNewItem", tr("&New"), {}, 30, tr("New|Create a new music database."));
    picture(FFileNewItem, "filenew.png");
    FFileOpenItem = Command("FileOpenItem", tr("&Open..."), {}, 110, tr("Open|Open a music database."));
    picture(FFileOpenItem, "fileopen.png");
    FFileMergeItem
        = Command("FileMergeItem", tr("&Merge..."), {}, 120, tr("Combine a database with the one currently open."));
    FFileSaveItem = Command("FileSaveItem", tr("&Save"), {}, 0, tr("Save|Save the music database."));
    picture(FFileSaveItem, "filesave.png");
    FFileSaveAsItem
        = Command("FileSaveAsItem", tr("Save &As..."), {}, 0, tr("Save the music database with a new name."));
    FFileExportItem = Command("FileExportItem", tr("Export..."), {}, 170, tr("Save the database in dBase format."));
    FFileExitItem = Command("FileExitItem", tr("E&xit"), {}, 0, tr("Exit Korvander."));

    // The hint spells out the key as plain text, so a changed short cut has to be changed in both
    // places, and in the tool button's own hint in CreateSpeedBar(). The underlined letters of the
    // Album menu are all different; a repeated one would only step between the items instead of
    // choosing one.
    FNewAlbumItem = Command("NewAlbumItem", tr("&New Album"), QKeySequence(Qt::CTRL | Qt::Key_N), 20,
                            tr("New Album   Ctrl+N|Clear the album fields so that a new album may be entered."));
    // The short text an action offers to tool buttons. Left unset, QAction derives it from the
    // caption, which would give "New Album"; the menu keeps the full caption either way.
    FNewAlbumItem->setIconText(tr("New"));
    FEditAlbumItem = Command("EditAlbumItem", tr("&Edit Album"), QKeySequence(Qt::CTRL | Qt::Key_E), 20,
                             tr("Edit Album   Ctrl+E|Edit the displayed album."));
    FEditAlbumItem->setIconText(tr("Edit"));
    FDeleteAlbumItem = Command("DeleteAlbumItem", tr("&Delete Album"), {}, 40,
                               tr("Remove the currently displayed album from the database."));
    FUndoDeleteAlbumItem = Command("UndoDeleteAlbumItem", tr("&Undo Delete Album"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                                   40, tr("Bring back the album deleted last."));
    FReadCDItem = Command("ReadCDItem", tr("&Read Times from CD"), QKeySequence(Qt::CTRL | Qt::Key_R), 50,
                          tr("Read CD   Ctrl+R|Read song times from the CD in the CD-ROM drive."));
    FReadCDItem->setIconText(tr("Read CD"));
    // Starts disabled, and nothing in this class enables it; that is left to code that gets the
    // action from its getter. While an action is disabled its short cut, here Ctrl+R, does nothing
    // either.
    FReadCDItem->setEnabled(false);
    FReadFilesItem = Command("ReadFilesItem", tr("Read Songs from &Files..."), {}, 50,
                             tr("Read Songs from Files|Read the album's songs from audio files or a cue sheet."));
    FReadFilesItem->setIconText(tr("Read Files"));
    FReadFilesItem->setEnabled(false);
    FReadFolderItem = Command("ReadFolderItem", tr("Read Songs from F&older..."), {}, 50,
                              tr("Read the album's songs from the audio files and cue sheets in a folder."));
    FReadFolderItem->setEnabled(false);
    FInsertSongItem = Command("InsertSongItem", tr("&Insert Song"), QKeySequence(Qt::CTRL | Qt::Key_Insert), 20,
                              tr("Insert Song   Ctrl+Ins|Insert a song above the currently highlighted song."));
    FInsertSongItem->setIconText(tr("Insert"));
    FDeleteSongItem = Command("DeleteSongItem", tr("Dele&te Song"), QKeySequence(Qt::CTRL | Qt::Key_Delete), 20,
                              tr("Remove the currently highlighted song from the album."));
    FSaveChangesItem = Command("SaveChangesItem", tr("&Save Changes"), QKeySequence(Qt::CTRL | Qt::Key_S), 20,
                               tr("Save Changes   Ctrl+S|Save changes made to the album."));
    FSaveChangesItem->setIconText(tr("Save"));
    // Saving and cancelling both start disabled, so Ctrl+S and Ctrl+L have no effect until the
    // actions are enabled.
    FSaveChangesItem->setEnabled(false);
    FCancelEditingItem = Command("CancelEditingItem", tr("Cance&l Editing"), QKeySequence(Qt::CTRL | Qt::Key_L), 20,
                                 tr("Cancel Editing   Ctrl+L|End editing without saving changes."));
    FCancelEditingItem->setIconText(tr("Cancel"));
    FCancelEditingItem->setEnabled(false);

    FCassetteInsertItem = Command("CassetteInsertItem", tr("&Cassette Insert"), {}, 80,
                                  tr("Cassette Insert|Display cassette insert."));
    picture(FCassetteInsertItem, "insert.png");
    FAddToSide1Item = Command("AddToSide1Item", tr("Add to Side &1"), QKeySequence(Qt::CTRL | Qt::Key_1), 410,
                              tr("Add the selected music behind the last song of side 1 of the cassette insert."));
    FAddToSide2Item = Command("AddToSide2Item", tr("Add to Side &2"), QKeySequence(Qt::CTRL | Qt::Key_2), 410,
                              tr("Add the selected music behind the last song of side 2 of the cassette insert."));
    FCDPlayerItem
        = Command("CDPlayerItem", tr("CD &Player"), {}, 100, tr("CD Player|Display the Audio CD player."));
    picture(FCDPlayerItem, "cdplayer.png");
    FCDDeviceItem = Command("CDDeviceItem", tr("CD D&evice..."), {}, 180,
                            tr("Choose the CD drive or disc image file to play and read."));
    // Both find commands share this text. It has no bar, so it is a status line text only.
    const QString findHint = tr("Find text in the album, artist, or song list");
    FFindItem = Command("FindItem", tr("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F), 130, findHint);
    FFindAgainItem = Command("FindAgainItem", tr("Find &Again"), QKeySequence(Qt::Key_F3), 130, findHint);
    FDatabaseConfigItem = Command("DatabaseConfigItem", tr("&Database Configuration"), {}, 70,
                                  tr("Display database configuration."));

    FHelpContentsItem = Command("HelpContentsItem", tr("&Contents"), {}, 0,
                                tr("Help Contents|Display contents of Korvander help."));
    picture(FHelpContentsItem, "help.png");
    FHelpSearchItem = Command("HelpSearchItem", tr("&Search for Help on..."), {}, 0,
                              tr("Search for a topic in Korvander help."));
    // The empty string means this command brings no hint text of its own.
    FHelpAboutItem = Command("HelpAboutItem", tr("&About Korvander"), {}, 150, QString());
}

void TMainActions::CreateMenus(QMainWindow* window)
{
    // menuBar() creates the bar if the window has none yet. The menus belong to the bar, but
    // adding an action to a menu does not hand over its ownership; the actions stay with this
    // object.
    QMenuBar* bar = window->menuBar();
    QMenu* fileMenu = bar->addMenu(tr("&File"));
    fileMenu->setObjectName(QStringLiteral("FileMenu"));
    fileMenu->addAction(FFileNewItem);
    fileMenu->addAction(FFileOpenItem);
    // Adding a ready-made menu does not transfer ownership, so the File menu is given as its
    // parent to have it deleted. It is left empty here.
    FRecentMenu = new QMenu(tr("Open &Recent"), fileMenu);
    FRecentMenu->setObjectName(QStringLiteral("RecentMenu"));
    // The entries name their files shortly; the tip gives the whole path.
    FRecentMenu->setToolTipsVisible(true);
    // The submenu's action is made by Qt rather than by Command(), so its name, help context and
    // hint are set by hand.
    QAction* recent = fileMenu->addMenu(FRecentMenu);
    recent->setObjectName(QStringLiteral("RecentItem"));
    SetHelpContext(recent, 420);
    SetHint(recent, tr("Open one of the music files opened or saved last."));
    fileMenu->addAction(FFileMergeItem);
    fileMenu->addAction(FFileSaveItem);
    fileMenu->addAction(FFileSaveAsItem);
    fileMenu->addAction(FFileExportItem);
    fileMenu->addSeparator();
    fileMenu->addAction(FFileExitItem);

    QMenu* albumMenu = bar->addMenu(tr("A&lbum"));
    albumMenu->setObjectName(QStringLiteral("AlbumMenu"));
    albumMenu->addActions({FNewAlbumItem, FEditAlbumItem, FDeleteAlbumItem, FUndoDeleteAlbumItem});
    albumMenu->addSeparator();
    albumMenu->addActions({FReadCDItem, FReadFilesItem, FReadFolderItem, FInsertSongItem, FDeleteSongItem,
                           FSaveChangesItem, FCancelEditingItem});

    QMenu* toolsMenu = bar->addMenu(tr("&Tools"));
    toolsMenu->setObjectName(QStringLiteral("ToolsMenu"));
    toolsMenu->addActions({FCassetteInsertItem, FAddToSide1Item, FAddToSide2Item, FCDPlayerItem, FCDDeviceItem});
    toolsMenu->addSeparator();
    toolsMenu->addActions({FFindItem, FFindAgainItem});
    toolsMenu->addSeparator();
    toolsMenu->addAction(FDatabaseConfigItem);

    QMenu* helpMenu = bar->addMenu(tr("&Help"));
    helpMenu->setObjectName(QStringLiteral("HelpMenu"));
    helpMenu->addActions({FHelpContentsItem, FHelpSearchItem});
    helpMenu->addSeparator();
    helpMenu->addAction(FHelpAboutItem);
}

void TMainActions::CreateSpeedBar(QMainWindow* window)
{
    FSpeedBar = new QFrame(window);
    FSpeedBar->setObjectName(QStringLiteral("SpeedBar"));
    FSpeedBar->setFrameShape(QFrame::StyledPanel);
    FSpeedBar->setFrameShadow(QFrame::Raised);
    auto* bar = new QHBoxLayout(FSpeedBar);
    // With 32 pixel buttons and 3 pixels above and below, the bar needs 38 pixels of height inside
    // its frame.
    bar->setContentsMargins(4, 3, 4, 3);
    bar->setSpacing(2);

    // A button designed with a status line text of its own keeps it (ownHint); the others
    // show their command's hint.
    const auto button = [bar](TCommandButton* b, const char* name, const QString& ownHint) {
        b->setObjectName(QLatin1String(name));
        // The tool bar is the mouse's way to the commands; the keyboard has the menus.
        b->setFocusPolicy(Qt::NoFocus);
        if (!ownHint.isEmpty())
            SetHint(b, ownHint);
        // Each button is appended at the right end, so the order of the calls below is the order
        // on the bar.
        bar->addWidget(b);
        return b;
    };
    // Takes a finished button rather than a command, which lets the Cassette Insert button pass
    // its own class. A 24 pixel picture in a fixed 32 pixel button leaves 4 pixels on each side.
    const auto picture = [button](TCommandButton* b, const char* name, const QString& ownHint = QString()) {
        b->setIconSize(QSize(24, 24));
        b->setFixedSize(32, 32);
        return button(b, name, ownHint);
    };
    const auto text = [this, button](QAction* command, const char* name, const QString& ownHint = QString()) {
        auto* b = new TCommandButton(command, Qt::ToolButtonTextOnly, FSpeedBar);
        // Only a minimum, so a longer translated text can widen the button.
        b->setMinimumSize(60, 32);
        return button(b, name, ownHint);
    };

    picture(new TCommandButton(FFileNewItem, Qt::ToolButtonIconOnly, FSpeedBar), "NewBtn",
            tr("New|Create a new Korvander file."));
    picture(new TCommandButton(FFileOpenItem, Qt::ToolButtonIconOnly, FSpeedBar), "OpenBtn",
            tr("Open|Open an existing Korvander file."));
    picture(new TCommandButton(FFileSaveItem, Qt::ToolButtonIconOnly, FSpeedBar), "SaveBtn",
            tr("Save|Save the current Korvander file."));
    bar->addSpacing(8);
    // Kept under its own type because picture() returns a TCommandButton pointer, which does not
    // have the MusicDropped signal.
    auto* insertButton = new TInsertButton(FCassetteInsertItem, FSpeedBar);
    // One signal is passed straight on as the other. Both objects live in the same thread, so
    // InsertDropped is emitted during the drop itself, while the data still exists.
    connect(insertButton, &TInsertButton::MusicDropped, this, &TMainActions::InsertDropped);
    FCassetteInsertBtn = picture(insertButton, "CassetteInsertBtn", tr("Cassette Insert|Display Cassette Insert."));
    picture(new TCommandButton(FCDPlayerItem, Qt::ToolButtonIconOnly, FSpeedBar), "CDPlayerBtn");
    bar->addSpacing(8);
    picture(new TCommandButton(FHelpContentsItem, Qt::ToolButtonIconOnly, FSpeedBar), "HelpBtn",
            tr("Help Contents|Display the help contents screen."));
    bar->addSpacing(16);
    text(FNewAlbumItem, "NewAlbumBtn",
         tr("New Album   Ctrl+N|Clear the album fields to allow a new album to be entered."));
    // Given no text of its own, this button and those after it show their command's hint.
    text(FEditAlbumItem, "EditAlbumBtn");
    text(FInsertSongItem, "InsertSongBtn");
    text(FSaveChangesItem, "SaveChangesBtn");
    text(FCancelEditingItem, "CancelEditingBtn");
    text(FReadCDItem, "ReadCDBtn");
    text(FReadFilesItem, "ReadFilesBtn");
    // The stretch takes up the spare width, which keeps the buttons together at the left when the
    // window grows.
    bar->addStretch(1);
}

#include "mainactions.moc"
