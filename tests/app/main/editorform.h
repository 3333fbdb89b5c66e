// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small main window of the browsing and album views, the album editor and Find, over
// a real database: enough to drive the editing and search commands as the user does.
#include "albumeditor.h"
#include "autoheightpanel.h"
#include "finder.h"
#include "korvanderfieldctrl.h"
#include "korvanderselectionnotebook.h"
#include "korvanderselector.h"
#include "songsgrid.h"
#include "../views/viewfixture.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

// Builds a window around the given database, with the tabbed lists on the left and the album
// fields above the songs grid on the right. Lists, fields and grid are attached to the same
// database, then handed to the editor and the finder, and the tests reach them through the public
// members. The database is held by plain pointer and not deleted here, so it has to outlive the
// form.
class TEditorForm : public QWidget {
public:
    explicit TEditorForm(TKorvanderDB* db)
    {
        setObjectName(QStringLiteral("KorvanderForm"));
        auto* layout = new QHBoxLayout(this);
        Book = new TKorvanderSelectionNoteBook;
        Book->setFixedWidth(220);
        layout->addWidget(Book);
        auto* albumArea = new QVBoxLayout;
        layout->addLayout(albumArea, 1);
        Panel = new TAutoHeightPanel;
        Panel->setMinimumWidth(360);
        albumArea->addWidget(Panel);
        Grid = new TSongsGrid;
        Grid->setObjectName(QStringLiteral("SongsGrid"));
        albumArea->addWidget(Grid, 1);
        Book->SetDataSource(db);
        Fields = TKorvanderFieldCtrl::CreateAlbumFields(Panel, db);
        Grid->SetDataSource(db);
        Grid->SetReadOnly(true);
        // The editor works on the fields and the grid, so both have to exist by now.
        Editor = new TAlbumEditor(db, Fields, Grid, this, this);
        Finder = new TFinder(this, Book, this);
        // The action members have no initial value, so the loop fills them through their addresses
        // before SetCommands reads them.
        for (QAction** a : {&NewAlbum, &EditAlbum, &DeleteAlbum, &SaveChanges, &CancelEditing, &InsertSong, &DeleteSong,
                            &ReadTimes, &UndoDelete})
            *a = new QAction(this);
        // The entries go by position; the ninth stays empty to keep UndoDelete in tenth place.
        Editor->SetCommands({{NewAlbum}, {EditAlbum}, {DeleteAlbum}, {SaveChanges}, {CancelEditing}, {InsertSong},
                             {DeleteSong}, {ReadTimes}, {}, {UndoDelete}});
        resize(720, 520);
    }

    TKorvanderSelectionNoteBook* Book;
    TAutoHeightPanel* Panel;
    QList<TKorvanderFieldCtrl*> Fields;
    TSongsGrid* Grid;
    TAlbumEditor* Editor;
    TFinder* Finder;
    QAction* NewAlbum;
    QAction* EditAlbum;
    QAction* DeleteAlbum;
    QAction* SaveChanges;
    QAction* CancelEditing;
    QAction* InsertSong;
    QAction* DeleteSong;
    QAction* ReadTimes;
    QAction* UndoDelete;
};
