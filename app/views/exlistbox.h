// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>
#include <QPoint>

class QMenu;
class TKorvanderRecord;

// The sub-list under a selector: a list box whose items carry record objects (owned
// elsewhere), in the order they are added unless Sorted. Changed is emitted when the selected
// index differs from the last one seen, checked after clicks, keys and painting, so that
// selections made by code are caught too. A press on an item starts a drag of its record,
// also while an album is edited. Only the left button selects; another button leaves the
// selection alone (a right-click is for a menu).
class TExListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TExListBox(QWidget* parent = nullptr);

    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index);
    // Sets the index and takes it as seen, so Changed is not emitted for it.
    void SetItemIndexSilently(int index);
    int LastIndex() const { return FLastIndex; }

    bool Sorted() const { return isSortingEnabled(); }
    void SetSorted(bool sorted);
    void AddItem(const QString& text, TKorvanderRecord* object);
    TKorvanderRecord* ItemObject(int index) const;
    TKorvanderRecord* Tag() const { return FTag; }

    // Takes the selected index as seen and emits Changed.
    virtual void Change();

    // The list's pop-up menu (a right-click, the menu key or Shift+F10); an empty one stays shut.
    QMenu* PopupMenu() const { return FPopup; }

Q_SIGNALS:
    // The list box's change event: the selected index is another than the last one seen.
    void Changed();

protected:
    void CheckChange();
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QMenu* FPopup;
    int FLastIndex = -1;
    TKorvanderRecord* FTag = nullptr;
    bool FDragPending = false;
    QPoint FPressPos;
};
