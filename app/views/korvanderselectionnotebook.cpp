// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvanderselectionnotebook.h"

#include "albumselector.h"
#include "artistselector.h"
#include "exlistbox.h"
#include "hint.h"
#include "songselector.h"
#include "viewdrag.h"

#include <QMenu>
#include <QVBoxLayout>

// Builds three tab pages, each a selector stacked over a list box, and passes the database and the
// shared menu commands on to them. The constructor creates the six widgets without a parent;
// AddPage puts each pair into the layout of its page, which gives them an owner, and ties the list
// box to its selector. Page numbers follow the order of the AddPage calls, and Selector and
// SubList depend on that same order.
TKorvanderSelectionNoteBook::TKorvanderSelectionNoteBook(QWidget* parent)
    : QTabWidget(parent), FAlbums(new TAlbumSelector), FArtists(new TArtistSelector), FSongs(new TSongSelector),
      FSubLists{new TExListBox, new TExListBox, new TExListBox}
{
    // The designed size in the window's own family: one family in the whole window.
    QFont tabFont = tabBar()->font();
    tabFont.setPointSize(8);
    tabBar()->setFont(tabFont);
    FAlbums->setObjectName(QStringLiteral("AlbumSelector1"));
    FArtists->setObjectName(QStringLiteral("ArtistSelector1"));
    FSongs->setObjectName(QStringLiteral("SongSelector1"));
    setAccessibleName(tr("Albums, artists and songs"));
    AddPage(tr("Albums"), FAlbums, FSubLists[0]);
    AddPage(tr("Artists"), FArtists, FSubLists[1]);
    AddPage(tr("Songs"), FSongs, FSubLists[2]);
    // Below the artists, the albums of the artist chosen; below the others, the album of the
    // row chosen (shown only when it stands for more than one).
    FSubLists[0]->setAccessibleName(tr("Album of the album chosen"));
    FSubLists[1]->setAccessibleName(tr("Albums of the artist"));
    FSubLists[2]->setAccessibleName(tr("Album of the song"));
    // Starting widths only: the song selector sets both columns again in its own LayoutColumns, on
    // a reload and on a resize.
    FSongs->SetColWidths(0, 123);
    FSongs->SetColWidths(1, 40);
}

QWidget* TKorvanderSelectionNoteBook::AddPage(const QString& caption, TKorvanderSelector* selector,
                                              TExListBox* subList)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch gives the selector all the height the list box leaves, so it fills the page
    // while the list box is hidden.
    layout->addWidget(selector, 1);
    layout->addWidget(subList);
    QFont f = selector->font();
    f.setPointSize(8);
    f.setBold(true);
    selector->setFont(f);
    selector->SetGridLineWidth(0);
    selector->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    selector->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    subList->setFixedHeight(97);
    subList->setFont(f);
    // This also hides the list box, so a page starts without it until a row standing for several
    // albums is selected.
    selector->SetAlbumLB(subList);
    SetHint(selector, ViewDragHint());
    SetHint(subList, ViewDragHint());
    addTab(page, caption);
    return page;
}

void TKorvanderSelectionNoteBook::SetDataSource(TKorvanderDB* db)
{
    FAlbums->SetDataSource(db);
    FArtists->SetDataSource(db);
    FSongs->SetDataSource(db);
}

void TKorvanderSelectionNoteBook::AddPopupCommands(const QList<QAction*>& commands)
{
    for (int page = 0; page < 3; ++page) {
        // Neither lookup is checked for null here, so the page range must stay within the three
        // that both of them know. The same actions go into all six menus, which do not own them.
        for (QMenu* menu : {Selector(page)->PopupMenu(), SubList(page)->PopupMenu()}) {
            if (!menu->isEmpty())
                menu->addSeparator();
            menu->addActions(commands);
        }
    }
}

TExListBox* TKorvanderSelectionNoteBook::SubList(int page) const
{
    return page >= 0 && page < 3 ? FSubLists[page] : nullptr;
}

TKorvanderSelector* TKorvanderSelectionNoteBook::Selector(int page) const
{
    switch (page) {
    case 0: return FAlbums;
    case 1: return FArtists;
    case 2: return FSongs;
    default: return nullptr;
    }
}
