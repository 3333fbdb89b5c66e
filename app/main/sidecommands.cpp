// SPDX-License-Identifier: GPL-3.0-or-later
#include "sidecommands.h"

#include "exlistbox.h"
#include "guardedcommand.h"
#include "korvanderdb.h"
#include "korvanderfieldctrl.h"
#include "korvanderselectionnotebook.h"
#include "korvanderselector.h"
#include "notifylink.h"
#include "songsgrid.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QWidget>

// Keeps two actions enabled just while there is music to add and an insert to take it, and passes
// the chosen music on as a signal with the side's number. SelectedMusic() works the choice out
// afresh from the focus each time, for the enabled state as well as for the command itself, so the
// two follow one rule. SetCommands() connects to the pages, lists and data source that exist when
// it is called, so these must be in place first. Until SetHasInsert(true) the actions stay
// disabled.
TSideCommands::TSideCommands(QWidget* window, TKorvanderSelectionNoteBook* notebook, TSongsGrid* grid,
                             const QList<TKorvanderFieldCtrl*>& fields, QObject* owner)
    : QObject(owner), FWindow(window), FNotebook(notebook), FGrid(grid), FLink(new TNotifyLink(this))
{
    for (TKorvanderFieldCtrl* field : fields)
        FFields.append(field);
}

void TSideCommands::SetHasInsert(bool hasInsert)
{
    FHasInsert = hasInsert;
    UpdateCommands();
}

// To be called once: a second call would make the connections again, and one click would then add
// the music twice.
void TSideCommands::SetCommands(QAction* side1, QAction* side2)
{
    FSide1 = side1;
    FSide2 = side2;
    ConnectCommand(side1, &QAction::triggered, this, [this] { AddToSide(1); });
    ConnectCommand(side2, &QAction::triggered, this, [this] { AddToSide(2); });
    FollowChanges();
    UpdateCommands();
}

void TSideCommands::FollowChanges()
{
    // Only a move inside the window changes what its focus stands for.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && FWindow && FWindow->isAncestorOf(now))
            UpdateCommands();
    });
    if (FNotebook) {
        connect(FNotebook, &QTabWidget::currentChanged, this, &TSideCommands::UpdateCommands);
        for (int page = 0; page < FNotebook->count(); ++page) {
            // A page may have no sub-list.
            if (TExListBox* albums = FNotebook->SubList(page))
                connect(albums, &QListWidget::currentRowChanged, this, &TSideCommands::UpdateCommands);
        }
    }
    QList<TKorvanderGrid*> grids;
    for (int page = 0; FNotebook && page < FNotebook->count(); ++page)
        grids.append(FNotebook->Selector(page));
    // FGrid and a page's selector may be null; the loop below skips such entries.
    grids.append(FGrid);
    for (TKorvanderGrid* grid : std::as_const(grids)) {
        if (!grid)
            continue;
        // The row chosen, and the records behind the rows when a list is rebuilt.
        connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &TSideCommands::UpdateCommands);
        // A reset clears the current row without a currentChanged from the selection model, so it
        // needs a connection of its own.
        connect(grid->Model(), &QAbstractItemModel::modelReset, this, &TSideCommands::UpdateCommands);
        connect(grid->Model(), &QAbstractItemModel::rowsInserted, this, &TSideCommands::UpdateCommands);
        connect(grid->Model(), &QAbstractItemModel::rowsRemoved, this, &TSideCommands::UpdateCommands);
    }
    // Editing, the album shown and every rebuilt list come with the database's events; this
    // link was made after the views', so they have caught up when it hears them.
    const TKorvanderSelector* albums = FNotebook ? FNotebook->Selector(0) : nullptr;
    // Without a data source at this point the link stays unattached, and database events do not
    // update the commands.
    if (albums && albums->DataSource()) {
        FLink->OnNotify = [this](TKorvanderDB*, TKorvanderDBEventInfo* info) { HandleEvent(info); };
        FLink->SetDataSource(albums->DataSource());
    }
}

void TSideCommands::HandleEvent(TKorvanderDBEventInfo* info)
{
    switch (info->Event) {
    case deSaved:
    case deFieldsChanged:
    case deAlbumChanging:
        break;
    // Event kinds not named above bring an update, which at worst finds the state unchanged.
    default:
        UpdateCommands();
        break;
    }
}

void TSideCommands::UpdateCommands()
{
    const bool can = FHasInsert && SelectedMusic();
    // Either pointer may be null, as SetHasInsert() can run before SetCommands().
    for (QAction* command : {FSide1.data(), FSide2.data()})
        if (command && command->isEnabled() != can)
            command->setEnabled(can);
}

bool TSideCommands::Editing() const
{
    // The first page's selector stands for the database here; without it, or without its data
    // source, nothing counts as being edited.
    const TKorvanderSelector* albums = FNotebook ? FNotebook->Selector(0) : nullptr;
    return albums && albums->DataSource() && albums->DataSource()->Editing();
}

TKorvanderRecord* TSideCommands::SelectedMusic() const
{
    if (!FNotebook)
        return nullptr;
    const bool editing = Editing();
    const auto row = [](const TKorvanderGrid* grid) { return grid->RecordAt(grid->Row()); };
    // Climbs from the focused widget to its parents, because the focus may be in a child of a list
    // or field, such as a cell's editor. The window remembers its own focus widget even while
    // another window is active, so the choice holds then.
    for (QWidget* w = FWindow ? FWindow->focusWidget() : nullptr; w && w != FWindow; w = w->parentWidget()) {
        for (int page = 0; page < FNotebook->count(); ++page) {
            TExListBox* albums = FNotebook->SubList(page);
            // A missing sub-list is null and cannot match, as w is not null here. This test comes
            // before the ones that look at editing, so an entry can be added during an edit.
            if (w == albums)
                return albums->isVisible() ? albums->ItemObject(albums->ItemIndex()) : nullptr;
            if (w == FNotebook->Selector(page))
                return editing ? nullptr : row(FNotebook->Selector(page));
        }
        if (w == FGrid)
            return editing ? nullptr : row(FGrid);
        for (const QPointer<TKorvanderFieldCtrl>& field : FFields) {
            if (w == field)
                return editing || !field->DataSource() ? nullptr : field->DataSource()->CurrentAlbum();
        }
    }
    // Reached when neither the focused widget nor a parent of it is one of the known views.
    const TKorvanderSelector* shown = FNotebook->Selector(FNotebook->PageIndex());
    return shown && !editing ? row(shown) : nullptr;
}

bool TSideCommands::AddToSide(int side)
{
    const TKorvanderRecord* music = SelectedMusic();
    // Checked again because a caller may come here without going through an enabled action. True
    // means that the request was sent out, not that the insert took the music.
    if (!music || !FHasInsert)
        return false;
    Q_EMIT AddRequested(music, side);
    return true;
}
