// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTabWidget>

class QAction;
class TAlbumSelector;
class TArtistSelector;
class TExListBox;
class TKorvanderDB;
class TKorvanderSelector;
class TSongSelector;

// The browsing notebook: pages "Albums", "Artists" and "Songs" (indexes 0, 1, 2), each a
// selector over a sub-list. Showing a page lets its selector take over the current album.
class TKorvanderSelectionNoteBook : public QTabWidget {
    Q_OBJECT
public:
    explicit TKorvanderSelectionNoteBook(QWidget* parent = nullptr);

    void SetDataSource(TKorvanderDB* db);

    TAlbumSelector* AlbumSelector() const { return FAlbums; }
    TArtistSelector* ArtistSelector() const { return FArtists; }
    TSongSelector* SongSelector() const { return FSongs; }
    TExListBox* SubList(int page) const;
    // The selector of a page; nullptr for a page number beyond the three.
    TKorvanderSelector* Selector(int page) const;
    // Commands for the music chosen in a list: added to the pop-up menu of every selector and
    // sub-list, below what the menu holds already.
    void AddPopupCommands(const QList<QAction*>& commands);

    int PageIndex() const { return currentIndex(); }
    void SetPageIndex(int index) { setCurrentIndex(index); }

private:
    QWidget* AddPage(const QString& caption, TKorvanderSelector* selector, TExListBox* subList);

    TAlbumSelector* FAlbums;
    TArtistSelector* FArtists;
    TSongSelector* FSongs;
    TExListBox* FSubLists[3];
};
