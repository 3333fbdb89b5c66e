#include "sidecommands.h"

#include "exlistbox.h"
#include "guardedcommand.h"
#include "korvanderdb.h"
#include "korvanderfieldctrl.h"
#include "korvanderselectionnotebook.h"
#include "korvanderselector.h"
#include "songsgrid.h"

#include <QAction>
#include <QWidget>

TSideCommands::TSideCommands(QWidget* window, TKorvanderSelectionNoteBook* notebook, TSongsGrid* grid,
                             const QList<TKorvanderFieldCtrl*>& fields, QObject* owner)
    : QObject(owner), FWindow(window), FNotebook(notebook), FGrid(grid)
{
    for (TKorvanderFieldCtrl* field : fields)
        FFields.append(field);
}

void TSideCommands::SetCommands(QAction* side1, QAction* side2)
{
    FSide1 = side1;
    FSide2 = side2;
    ConnectCommand(side1, &QAction::triggered, this, [this] { AddToSide(1); });
    ConnectCommand(side2, &QAction::triggered, this, [this] { AddToSide(2); });
    UpdateCommands();
}

void TSideCommands::UpdateCommands()
{
    const bool can = AddMusic && SelectedMusic();
    for (QAction* command : {FSide1.data(), FSide2.data()})
        if (command && command->isEnabled() != can)
            command->setEnabled(can);
}

bool TSideCommands::Editing() const
{
    const TKorvanderSelector* albums = FNotebook ? FNotebook->Selector(0) : nullptr;
    return albums && albums->DataSource() && albums->DataSource()->Editing();
}

TKorvanderRecord* TSideCommands::SelectedMusic() const
{
    if (!FNotebook)
        return nullptr;
    const bool editing = Editing();
    const auto row = [](const TKorvanderGrid* grid) { return grid->RecordAt(grid->Row()); };
    for (QWidget* w = FWindow ? FWindow->focusWidget() : nullptr; w && w != FWindow; w = w->parentWidget()) {
        for (int page = 0; page < FNotebook->count(); ++page) {
            TExListBox* albums = FNotebook->SubList(page);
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
    const TKorvanderSelector* shown = FNotebook->Selector(FNotebook->PageIndex());
    return shown && !editing ? row(shown) : nullptr;
}

bool TSideCommands::AddToSide(int side)
{
    const TKorvanderRecord* music = SelectedMusic();
    if (!music || !AddMusic)
        return false;
    AddMusic(music, side);
    return true;
}
