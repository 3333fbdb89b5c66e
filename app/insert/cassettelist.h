// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QListWidget>
#include <QPoint>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class QMimeData;
class TKorvanderSong;
class TSongArrangement;

// A list of song titles on the insert: side 1, side 2 or the excess songs. Each item
// stands for one song entry of the arrangement, which owns the entries; the list only
// shows them. Songs are dragged out of it with the entry as the drag's record.
class TCassetteList : public QListWidget {
    Q_OBJECT
public:
    explicit TCassetteList(QWidget* parent = nullptr);
    ~TCassetteList() override;

    // Lets the user pick the list's font from its menu.
    bool SetableFont() const { return FSetableFont; }
    void SetSetableFont(bool value);

    // Height of a row in pixels; 0 leaves it to the font. A font taller than the rows
    // makes them grow, so that no title is cut.
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int pixels);

    TSongArrangement* SongArrangement() const;
    // The menu's commands follow the arrangement's changes from now on.
    void SetSongArrangement(TSongArrangement* arrangement);

    // The items: title shown, entry kept (not owned). A song of a tape that the database
    // does not hold (TMissingSong) is shown greyed and in italics, its reason as its tip.
    int Count() const { return int(FEntries.size()); }
    void AddSong(const QString& title, TKorvanderSong* entry);
    TKorvanderSong* SongAt(int index) const;
    void ClearSongs();
    // Index of the item under pos (viewport coordinates), -1 below the last item.
    int ItemIndexAt(const QPoint& pos) const;
    // The entry of the selected item, nullptr when none is selected.
    TKorvanderSong* SelectedSong() const;

    // Whether a drag over the list is taken, asked of the owning window at every move and
    // before the drop; pos is in the list's viewport coordinates. The question goes with
    // owner: once owner is gone, no drag is taken.
    using TDragOver = std::function<bool(TCassetteList* target, const QMimeData* mime, const QPoint& pos)>;
    void SetDragOver(QObject* owner, TDragOver accepts);

    // The menu's commands; their shortcuts (Delete, Ctrl+Up, Ctrl+Down) work while the list
    // has the focus.
    QMenu* PopupMenu() const { return FMenu; }
    QAction* RemoveAction() const { return FRemoveAction; }
    // Move the selected song one place earlier or later on the tape: within the list, and
    // between the end of side 1 and the top of side 2. It stays selected wherever it goes.
    QAction* MoveUpAction() const { return FMoveUpAction; }
    QAction* MoveDownAction() const { return FMoveDownAction; }
    QAction* FontAction() const { return FFontAction; }
    // Enables the menu's items for the current state; kept up to date with the selection and
    // the arrangement, and done again when the menu opens.
    void UpdateMenu();

    // The song being dragged out of this list (the list's tag), nullptr when none.
    TKorvanderSong* Tag() const { return FTag; }

Q_SIGNALS:
    void FontChanged();
    // A drag that was taken has been dropped on the list at pos (viewport coordinates).
    void DragDropped(TCassetteList* target, const QMimeData* mime, const QPoint& pos);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void StyleMissing(QListWidgetItem* item) const;
    void RemoveHighlighted();
    void MoveHighlighted(int step);
    void ChooseFont();
    bool AcceptsDrag(const QMimeData* mime, const QPoint& pos);

    QList<TKorvanderSong*> FEntries;
    QPointer<TSongArrangement> FSongArrangement;
    QPointer<QObject> FDragOwner;
    TDragOver FDragOver;
    bool FSetableFont = false;
    int FItemHeight = 0;
    QMenu* FMenu = nullptr;
    QAction* FRemoveAction = nullptr;
    QAction* FMoveUpAction = nullptr;
    QAction* FMoveDownAction = nullptr;
    QAction* FFontAction = nullptr;
    QMetaObject::Connection FArrangementLink;
    QMetaObject::Connection FArrangementGone;
    TKorvanderSong* FTag = nullptr;
    QPoint FPressPos;
    bool FPressed = false;
};
