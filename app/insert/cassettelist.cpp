/*
 * Shows song titles as list rows and keeps a second list of entry pointers in step, so that a row
 * number leads to its song. A mouse press stores the selected song as the tag, and a long enough
 * move then starts a record drag with it. Incoming drags are judged by OnDragOver and handed to
 * OnDragDrop; without OnDragOver they are refused. Rows have to be added and cleared through
 * AddSong and ClearSongs, or titles and entries drift apart. Removal from the menu goes to the
 * arrangement, not to the rows.
 */
#include "cassettelist.h"

#include "dialogs.h"
#include "guardedcommand.h"
#include "korvandersong.h"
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

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // With an item height of 0 the style's own size stands. Otherwise the larger value wins:
        // item height 16 gives 16 for a font 14 high and 20 for a font 20 high.
        if (FList->ItemHeight() > 0)
            size.setHeight(std::max(FList->ItemHeight(), QFontMetrics(FList->font()).height()));
        return size;
    }

private:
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
    // Has to follow setDragDropMode, because NoDragDrop also turns the accepting of drops off.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FMenu = new QMenu(this);
    FRemoveAction = FMenu->addAction(QStringLiteral("&Remove Highlighted Song"));
    ConnectCommand(FRemoveAction, &QAction::triggered, this, &TCassetteList::RemoveHighlighted);
}

TCassetteList::~TCassetteList() = default;

void TCassetteList::SetSetableFont(bool value)
{
    FSetableFont = value;
    // FFontAction itself tells whether the item is in the menu, so repeated calls with the same
    // value neither add a second one nor delete twice.
    if (value && !FFontAction) {
        FFontAction = FMenu->addAction(QStringLiteral("&Font..."));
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
    // Row heights are worked out during layout, so a new height needs a fresh one to show.
    doItemsLayout();
}

void TCassetteList::AddSong(const QString& title, TKorvanderSong* entry)
{
    addItem(title);
    FEntries.append(entry);
}

TKorvanderSong* TCassetteList::SongAt(int index) const
{
    return index >= 0 && index < FEntries.size() ? FEntries.at(index) : nullptr;
}

void TCassetteList::ClearSongs()
{
    clear();
    FEntries.clear();
    // Drops the tag too, so that a mouse move after clearing cannot start a drag with a song no
    // longer listed.
    FTag = nullptr;
}

int TCassetteList::ItemIndexAt(const QPoint& pos) const
{
    const QListWidgetItem* it = itemAt(pos);
    return it ? row(it) : -1;
}

TKorvanderSong* TCassetteList::SelectedSong() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return nullptr;
    return SongAt(row(selected.constFirst()));
}

void TCassetteList::UpdateMenu()
{
    FRemoveAction->setEnabled(SelectedSong() != nullptr && FSongArrangement != nullptr);
}

void TCassetteList::RemoveHighlighted()
{
    TKorvanderSong* song = SelectedSong();
    if (song && FSongArrangement)
        FSongArrangement->RemoveMusic(song);
}

void TCassetteList::changeEvent(QEvent* event)
{
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Q_EMIT FontChanged();
}

void TCassetteList::ChooseFont()
{
    QFont f = font();
    // setFont leads to a FontChange event, and changeEvent emits FontChanged from there, so no
    // signal is needed here.
    if (TDialogs::Font(this, f, QStringLiteral("Font")))
        setFont(f);
}

void TCassetteList::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first because it moves the selection, which SelectedSong reads below.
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
        // Cleared before the drag starts, so one press starts at most one drag. The distance
        // tested is the sum of both directions: 6 across and 4 down count as 10.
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
    FMenu->exec(event->globalPos());
    event->accept();
}

void TCassetteList::dragEnterEvent(QDragEnterEvent* event)
{
    if (OnDragOver && OnDragOver(this, event->mimeData(), event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TCassetteList::dragMoveEvent(QDragMoveEvent* event)
{
    if (OnDragOver && OnDragOver(this, event->mimeData(), event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TCassetteList::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}

void TCassetteList::dropEvent(QDropEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Asks once more at the drop position, since the answer may depend on the place.
    if (!OnDragOver || !OnDragOver(this, event->mimeData(), pos)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (OnDragDrop)
        OnDragDrop(this, event->mimeData(), pos);
}
