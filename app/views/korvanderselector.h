// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "korvanderalbum.h"
#include "korvandergrid.h"

#include <memory>

class QMenu;
class TExListBox;

// What a search over a selector's rows looks for.
struct TFindOptions {
    bool Down = true;
    bool MatchCase = false;
    bool WholeWord = false;
};

// A read-only list of every album, artist or song. Selecting a row builds SubList (the
// albums the row stands for), shows it in AlbumLB when it holds more than one, and - for
// the selector that last painted (ActiveSelector) - makes its first entry the current album.
// While an album is being edited the selectors keep still, so nothing typed is dropped.
class TKorvanderSelector : public TKorvanderGrid {
    Q_OBJECT
public:
    explicit TKorvanderSelector(QWidget* parent = nullptr);
    ~TKorvanderSelector() override;

    TExListBox* AlbumLB() const { return FAlbumLB; }
    void SetAlbumLB(TExListBox* listBox);
    TOwnerList<TKorvanderAlbum>* SubList() const { return FSubList.get(); }

    void Reload() override;
    void DatabaseCleared() override;
    void DatabaseLoaded() override;
    virtual void SubListChange();

    // The selector that last took over the current album; nullptr after any reload.
    static TKorvanderSelector* ActiveSelector();
    // Makes this the active selector and sets the current album from the current row.
    void TakeOver();

    // Searches the first column from the row after the current one (up or down, no wrap),
    // letting events through every 64 rows; makes the row found current.
    bool Find(const QString& text, const TFindOptions& options);
    void CancelFind() { FFindCancel = true; }
    bool FindCancelled() const { return FFindCancel; }
    // Whether s holds t as the search defines it (t already lower-cased when case is ignored).
    static bool TextMatches(const QString& s, const QString& t, bool wholeWord);
    static QString AsciiLower(const QString& s);

    // The list's pop-up menu (a right-click, the menu key or Shift+F10); an empty one stays shut.
    QMenu* PopupMenu() const { return FPopup; }

protected:
    void SelectRow(int col, int row, bool& canSelect) override;
    // Fills further columns of a row while the list is rebuilt.
    virtual void FillRow(int row, TKorvanderRecord* record);
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    TExListBox* FAlbumLB = nullptr;
    QMetaObject::Connection FAlbumLBChanged;
    QMenu* FPopup;
    std::unique_ptr<TOwnerList<TKorvanderAlbum>> FSubList;
    bool FFindCancel = false;
    bool FResetting = false;
};
