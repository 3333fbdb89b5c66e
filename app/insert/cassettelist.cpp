// SPDX-License-Identifier: GPL-3.0-or-later
#include "cassettelist.h"

#include "dialogs.h"
#include "guardedcommand.h"
#include "hint.h"
#include "insertcontrols.h"
#include "korvandersong.h"
#include "missingsong.h"
#include "recorddrag.h"
#include "songarrangement.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {
// Rows of at least the list's item height.
class TItemHeightDelegate : public QStyledItemDelegate {
public:
    explicit TItemHeightDelegate(TCassetteList* list) : QStyledItemDelegate(list), FList(list) {}

    // The base class supplies the width and the style's own height. With an item height set, the
    // row takes the larger of that and the list font's height: 16 set with a font 19 high gives
    // 19. With 0 set, the base size stands.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (FList->ItemHeight() > 0)
            size.setHeight(std::max(FList->ItemHeight(), QFontMetrics(FList->font()).height()));
        return size;
    }

private:
    // Not owned: the list is the delegate's parent and deletes it.
    TCassetteList* FList;
};
} // namespace

TCassetteList::TCassetteList(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new TItemHeightDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Drags are our own record drags, not the item view's internal moves.
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    // Has to come after setDragDropMode, because NoDragDrop switches accepting drops off and the
    // drag events handled below would not arrive.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // The view measures one row and uses its size for all, so rows cannot differ in height.
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FMenu = new QMenu(this);
    const auto command = [this](const QString& text, const QString& hint, const QKeySequence& key) {
        // The list's own, so that its hint reaches the window's status line from the menu.
        auto* a = new QAction(text, this);
        FMenu->addAction(a);
        SetHint(a, hint);
        a->setShortcut(key);
        // Each list has its own: the keys act on the list with the focus.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // A shortcut works through the widgets that hold its action. With the action in the menu
        // alone, focus on the list would not bring the keys to it.
        addAction(a);
        return a;
    };
    FRemoveAction = command(tr("&Remove Highlighted Song"),
                            tr("Remove the song and its copies from the insert."),
                            QKeySequence(QKeySequence::Delete));
    FMoveUpAction = command(tr("Move Song &Up"), tr("Move the song one place earlier on the tape."),
                            QKeySequence(Qt::CTRL | Qt::Key_Up));
    FMoveDownAction = command(tr("Move Song &Down"), tr("Move the song one place later on the tape."),
                              QKeySequence(Qt::CTRL | Qt::Key_Down));
    ConnectCommand(FRemoveAction, &QAction::triggered, this, &TCassetteList::RemoveHighlighted);
    ConnectCommand(FMoveUpAction, &QAction::triggered, this, [this] { MoveHighlighted(-1); });
    ConnectCommand(FMoveDownAction, &QAction::triggered, this, [this] { MoveHighlighted(1); });
    connect(this, &QListWidget::itemSelectionChanged, this, &TCassetteList::UpdateMenu);
    // There is no song and no arrangement yet, so the three commands start out disabled.
    UpdateMenu();
}

// Passing nullptr detaches the list and disables its commands, but leaves the songs shown.
void TCassetteList::SetSongArrangement(TSongArrangement* arrangement)
{
    // Without these, the end of a former arrangement would still clear a list that now shows
    // another one's songs. On the first call there is no connection yet and they do nothing.
    disconnect(FArrangementLink);
    disconnect(FArrangementGone);
    FSongArrangement = arrangement;
    if (arrangement) {
        // A move or a removal in another list changes what this one can do.
        FArrangementLink = connect(arrangement, &TSongArrangement::Redistributed, this, &TCassetteList::UpdateMenu);
        // The entries shown are the arrangement's: they go with it.
        FArrangementGone = connect(arrangement, &QObject::destroyed, this, &TCassetteList::ClearSongs);
    }
    UpdateMenu();
}

void TCassetteList::SetDragOver(QObject* owner, TDragOver accepts)
{
    FDragOwner = owner;
    FDragOver = std::move(accepts);
}

bool TCassetteList::AcceptsDrag(const QMimeData* mime, const QPoint& pos)
{
    // FDragOwner turns null when the owner is destroyed. It is tested first, so a function that
    // may refer to the owner is not called after that.
    return FDragOwner && FDragOver && FDragOver(this, mime, pos);
}

TSongArrangement* TCassetteList::SongArrangement() const { return FSongArrangement; }

TCassetteList::~TCassetteList() = default;

// FFontAction doubles as the record of whether the menu item exists, so repeating a value changes
// nothing. Switching off deletes the action: a pointer got earlier from FontAction() must not be
// used afterwards.
void TCassetteList::SetSetableFont(bool value)
{
    FSetableFont = value;
    if (value && !FFontAction) {
        FFontAction = FMenu->addAction(tr("&Font..."));
        ConnectCommand(FFontAction, &QAction::triggered, this, &TCassetteList::ChooseFont);
    } else if (!value && FFontAction) {
        FMenu->removeAction(FFontAction);
        delete FFontAction;
        FFontAction = nullptr;
    }
}

void TCassetteList::SetItemHeight(int pixels)
{
    FItemHeight = std::max(0, pixels);
    // The delegate reads the height only when rows are measured, so they have to be laid out
    // again.
    doItemsLayout();
}

// Row i of the widget and FEntries[i] must stand for the same song, so both grow at the end
// together. Adding, sorting or taking out items by other means would make SongAt return the wrong
// entry.
void TCassetteList::AddSong(const QString& title, TKorvanderSong* entry)
{
    addItem(title);
    FEntries.append(entry);
    if (const TMissingSong* missing = TMissingSong::Of(entry)) {
        QListWidgetItem* it = item(count() - 1);
        const QString why = tr("Not in the music database: %1").arg(missing->Reason());
        it->setToolTip(why);
        it->setData(Qt::AccessibleDescriptionRole, why);
        StyleMissing(it);
    }
}

void TCassetteList::StyleMissing(QListWidgetItem* it) const
{
    // Greyed as the palette greys what cannot be used, and in italics for those who do not
    // see the grey; the title itself stays as it is, since printing takes it from the list.
    it->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
    QFont f = font();
    f.setItalic(true);
    it->setFont(f);
}

// Gives nullptr for an index out of range, including the -1 that stands for no row.
TKorvanderSong* TCassetteList::SongAt(int index) const
{
    return index >= 0 && index < FEntries.size() ? FEntries.at(index) : nullptr;
}

// Drops the pointers without deleting the entries. FTag goes too, as it may point to one of them.
void TCassetteList::ClearSongs()
{
    clear();
    FEntries.clear();
    FTag = nullptr;
}

int TCassetteList::ItemIndexAt(const QPoint& pos) const
{
    const QListWidgetItem* it = itemAt(pos);
    return it ? row(it) : -1;
}

TKorvanderSong* TCassetteList::SelectedSong() const
{
    // Goes by the selection and not by the current item, since a row can be current without being
    // selected.
    const QList<QListWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return nullptr;
    return SongAt(row(selected.constFirst()));
}

// A disabled action ignores its shortcut as well, so this governs the keys along with the menu.
// The arrangement decides whether a move is possible, with -1 for earlier and 1 for later.
void TCassetteList::UpdateMenu()
{
    const TKorvanderSong* song = SelectedSong();
    FRemoveAction->setEnabled(song && FSongArrangement);
    FMoveUpAction->setEnabled(song && FSongArrangement && FSongArrangement->CanMoveSong(song, -1));
    FMoveDownAction->setEnabled(song && FSongArrangement && FSongArrangement->CanMoveSong(song, 1));
}

void TCassetteList::RemoveHighlighted()
{
    TKorvanderSong* song = SelectedSong();
    if (!song || !FSongArrangement)
        return;
    // Read before the removal, which can change the rows. If row 4 was the last of five and four
    // songs remain, the clamp gives row 3. An empty list is left out, as the clamp's upper bound
    // would be -1.
    const int at = currentRow();
    FSongArrangement->RemoveMusic(song);
    // The song that took its place is next, so that Delete can be pressed again.
    if (Count() > 0)
        setCurrentRow(std::clamp(at, 0, Count() - 1));
}

void TCassetteList::MoveHighlighted(int step)
{
    TKorvanderSong* song = SelectedSong();
    if (!song || !FSongArrangement || !FSongArrangement->MoveSongBy(song, step))
        return;
    const bool focused = hasFocus();
    // The song may now be in another list or row, so it is looked up by its entry. The last song
    // of side 1 moved by 1, for example, turns up in side 2's list at row 0.
    for (TCassetteList* list :
         {FSongArrangement->Side1Ctrl(), FSongArrangement->Side2Ctrl(), FSongArrangement->ExcessSongs()}) {
        if (!list)
            continue;
        const int row = int(list->FEntries.indexOf(song));
        if (row < 0)
            continue;
        // With single selection this also selects the row, so SelectedSong finds the same song at
        // the next key press.
        list->setCurrentRow(row);
        list->scrollToItem(list->item(row));
        // Across to the other side, the keys go on moving it from there.
        if (focused && list != this)
            list->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void TCassetteList::changeEvent(QEvent* event)
{
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        // Missing songs carry their own copy of the list's font and a brush from its palette,
        // which would otherwise keep the old look. The double bound covers a moment when items and
        // entries differ in number, as within AddSong.
        for (int i = 0; i < count() && i < FEntries.size(); ++i) {
            if (TMissingSong::Of(FEntries.at(i)))
                StyleMissing(item(i));
        }
    }
    if (event->type() == QEvent::FontChange)
        Q_EMIT FontChanged();
}

void TCassetteList::paintEvent(QPaintEvent* event)
{
    // The rows are painted first so that the ring lies on top of them.
    QListWidget::paintEvent(event);
    if (hasFocus())
        InsertControls::PaintFocusRing(viewport(), palette());
}

void TCassetteList::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    // The ring is drawn only in paintEvent, so the whole viewport is repainted for it to appear,
    // and likewise to vanish when the focus goes.
    viewport()->update();
}

void TCassetteList::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    viewport()->update();
}

void TCassetteList::scrollContentsBy(int dx, int dy)
{
    QListWidget::scrollContentsBy(dx, dy);
    // Scrolling moves what is drawn, the ring with it; it is drawn again at the edge.
    if (hasFocus())
        viewport()->update();
}

void TCassetteList::ChooseFont()
{
    QFont f = font();
    // The list keeps its font unless the dialog returns true. Setting it leads through
    // changeEvent, which restyles the missing songs and emits FontChanged.
    if (TDialogs::Font(this, f, tr("Font")))
        setFont(f);
}

void TCassetteList::mousePressEvent(QMouseEvent* event)
{
    // The base class moves the selection to the pressed row first, so SelectedSong below gives the
    // song under the mouse and not the one selected before.
    QListWidget::mousePressEvent(event);
    FPressed = false;
    if (event->button() == Qt::LeftButton) {
        FTag = SelectedSong();
        if (FTag) {
            FPressed = true;
            FPressPos = event->position().toPoint();
        }
    }
}

void TCassetteList::mouseMoveEvent(QMouseEvent* event)
{
    // A click without movement stays a click; the drag begins once the mouse travels.
    if (FPressed && (event->buttons() & Qt::LeftButton) && FTag &&
        (event->position().toPoint() - FPressPos).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before the drag starts, so that later moves of the same press do not start a
        // second one. The distance is the sum of both axes: with a start distance of 10, a move of
        // 6 across and 4 down is enough.
        FPressed = false;
        StartRecordDrag(this, FTag);
        return;
    }
    QListWidget::mouseMoveEvent(event);
}

void TCassetteList::mouseReleaseEvent(QMouseEvent* event)
{
    FPressed = false;
    QListWidget::mouseReleaseEvent(event);
}

void TCassetteList::contextMenuEvent(QContextMenuEvent* event)
{
    UpdateMenu();
    QPoint at = event->globalPos();
    // From the menu key: at the highlighted song, not wherever the mouse happens to be.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const QListWidgetItem* current = currentItem();
        const QRect r = current ? visualItemRect(current) : QRect();
        // The menu opens just below the current row, or at the top left corner of the viewport
        // when there is no current row.
        at = viewport()->mapToGlobal(r.isValid() ? r.bottomLeft() : QPoint(0, 0));
    }
    FMenu->exec(at);
    event->accept();
}

void TCassetteList::dragEnterEvent(QDragEnterEvent* event)
{
    if (AcceptsDrag(event->mimeData(), event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TCassetteList::dragMoveEvent(QDragMoveEvent* event)
{
    if (AcceptsDrag(event->mimeData(), event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TCassetteList::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}

// Asks once more, since the answer may have changed after the last move. The list does not change
// its own songs here: whoever handles DragDropped does, and should use the mime data during the
// signal, as it belongs to the drag.
void TCassetteList::dropEvent(QDropEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (!AcceptsDrag(event->mimeData(), pos)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Q_EMIT DragDropped(this, event->mimeData(), pos);
}
