// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvanderselector.h"

#include "exlistbox.h"
#include "korvanderdb.h"
#include "listpopup.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>

namespace {
TKorvanderSelector* GActiveSelector = nullptr;

bool IsWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}
}

TKorvanderSelector::TKorvanderSelector(QWidget* parent) : TKorvanderGrid(parent), FPopup(new QMenu(this))
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

TKorvanderSelector::~TKorvanderSelector()
{
    if (GActiveSelector == this)
        GActiveSelector = nullptr;
}

TKorvanderSelector* TKorvanderSelector::ActiveSelector()
{
    return GActiveSelector;
}

void TKorvanderSelector::SetAlbumLB(TExListBox* listBox)
{
    disconnect(FAlbumLBChanged);
    FAlbumLB = listBox;
    if (!listBox)
        return;
    listBox->hide();
    // The albums come in the library's album order, which folds case and places accented
    // letters as the user's language does; sorting by character codes would not match it.
    listBox->SetSorted(false);
    FAlbumLBChanged = connect(listBox, &TExListBox::Changed, this, &TKorvanderSelector::SubListChange);
}

void TKorvanderSelector::FillRow(int, TKorvanderRecord*) {}

void TKorvanderSelector::Reload()
{
    ClearRecords();
    LoadItems();
    const TOwnerList<TKorvanderRecord>* records = Records();
    const int count = records ? static_cast<int>(records->Count()) : 0;
    BeginUpdate();
    SetRowCount(FixedRows() + (count > 0 ? count : 1));
    for (int i = 0; i < count; ++i) {
        TKorvanderRecord* record = records->Items(i);
        SetCells(FixedCols(), FixedRows() + i, record->GetTitle());
        FillRow(FixedRows() + i, record);
    }
    if (count == 0) {
        for (int c = FixedCols(); c < ColCount(); ++c)
            SetCells(c, FixedRows(), QString());
    }
    EndUpdate();
    GActiveSelector = nullptr;
    // The visible selector takes over again when it next paints.
    viewport()->update();
}

void TKorvanderSelector::DatabaseCleared()
{
    Reload();
    // A new database replaces whatever was being edited: the first row is current again.
    FResetting = true;
    SetRow(FixedRows());
    FResetting = false;
}

void TKorvanderSelector::DatabaseLoaded()
{
    Reload();
    // A new database replaces whatever was being edited: the first row is current again.
    FResetting = true;
    SetRow(FixedRows());
    FResetting = false;
}

void TKorvanderSelector::SelectRow(int, int row, bool& canSelect)
{
    // Choosing another album while one is edited would drop what was typed.
    if (DataSource() && DataSource()->Editing() && !FResetting) {
        canSelect = false;
        return;
    }
    const TOwnerList<TKorvanderRecord>* records = Records();
    TKorvanderRecord* record = RecordAt(row);
    if (!records || records->IsEmpty() || !record) {
        FSubList.reset();
        if (FAlbumLB)
            FAlbumLB->hide();
        canSelect = false;
        return;
    }
    auto subList = std::make_unique<TOwnerList<TKorvanderAlbum>>(record->GetAlbums());
    TKorvanderAlbum* album = subList->First();
    if (FAlbumLB) {
        FAlbumLB->clear();
        for (TKorvanderAlbum* a : *subList)
            FAlbumLB->AddItem(a->GetTitle(), a);
        FAlbumLB->SetItemIndexSilently(0);
        FAlbumLB->setVisible(subList->Count() > 1);
        // The entry shown as selected is the album shown.
        album = static_cast<TKorvanderAlbum*>(FAlbumLB->ItemObject(0));
    }
    // The old list is freed only after the list box has let go of its objects.
    FSubList = std::move(subList);
    if (GActiveSelector == this && DataSource())
        DataSource()->SetCurrentAlbum(album);
    canSelect = true;
}

void TKorvanderSelector::SubListChange()
{
    if (!FAlbumLB || !DataSource())
        return;
    if (DataSource()->Editing()) {
        // The album being edited stays shown; so does its entry.
        const TKorvanderAlbum* current = DataSource()->CurrentAlbum();
        for (int i = 0; current && i < FAlbumLB->count(); ++i)
            if (FAlbumLB->ItemObject(i)->Handle() == current->Handle())
                FAlbumLB->SetItemIndexSilently(i);
        return;
    }
    auto* album = static_cast<TKorvanderAlbum*>(FAlbumLB->ItemObject(FAlbumLB->ItemIndex()));
    if (album)
        DataSource()->SetCurrentAlbum(album);
}

void TKorvanderSelector::TakeOver()
{
    if (DataSource() && DataSource()->Editing())
        return;
    GActiveSelector = this;
    bool dummy = true;
    SelectRow(Col(), Row(), dummy);
}

void TKorvanderSelector::paintEvent(QPaintEvent* event)
{
    TKorvanderGrid::paintEvent(event);
    if (GActiveSelector == this || (DataSource() && DataSource()->Editing()))
        return;
    GActiveSelector = this;
    // Changing the current album reshapes other windows: not from inside a paint.
    QPointer<TKorvanderSelector> self(this);
    QMetaObject::invokeMethod(
        this,
        [self]() {
            if (self && GActiveSelector == self)
                self->TakeOver();
        },
        Qt::QueuedConnection);
}

void TKorvanderSelector::contextMenuEvent(QContextMenuEvent* event)
{
    ShowListPopup(this, FPopup, event);
}

QString TKorvanderSelector::AsciiLower(const QString& s)
{
    QString r = s;
    for (QChar& c : r) {
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return r;
}

bool TKorvanderSelector::TextMatches(const QString& s, const QString& t, bool wholeWord)
{
    qsizetype p = s.indexOf(t, 0, Qt::CaseSensitive);
    if (!wholeWord)
        return p >= 0;
    // Every occurrence is judged by its neighbours in the whole title.
    while (p >= 0) {
        const qsizetype end = p + t.size();
        const bool before = p == 0 || !IsWordChar(s.at(p - 1));
        const bool after = end >= s.size() || !IsWordChar(s.at(end));
        if (before && after)
            return true;
        p = s.indexOf(t, p + 1, Qt::CaseSensitive);
    }
    return false;
}

bool TKorvanderSelector::Find(const QString& text, const TFindOptions& options)
{
    FFindCancel = false;
    const QString t = options.MatchCase ? text : AsciiLower(text);
    const int step = options.Down ? 1 : -1;
    int row = Row() + step;
    bool found = false;
    QString lowered;
    while (!FFindCancel && row >= FixedRows() && row < RowCount() && !found) {
        if (row % 64 == 0)
            QCoreApplication::processEvents();
        if (FFindCancel || row >= RowCount())
            break;
        if (options.MatchCase) {
            found = TextMatches(Cells(FixedCols(), row), t, options.WholeWord);
        } else {
            // One buffer for every row: lowering a copy of each title allocated per row.
            const QString cell = Cells(FixedCols(), row);
            lowered.resize(cell.size());
            QChar* out = lowered.data();
            for (qsizetype i = 0; i < cell.size(); ++i) {
                const char16_t u = cell.at(i).unicode();
                out[i] = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u);
            }
            found = TextMatches(lowered, t, options.WholeWord);
        }
        if (!found)
            row += step;
    }
    if (found)
        FocusCell(Col(), row);
    return found;
}
