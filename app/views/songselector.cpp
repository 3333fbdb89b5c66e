// SPDX-License-Identifier: GPL-3.0-or-later
#include "songselector.h"

#include "dialogs.h"
#include "exceptions.h"
#include "korvanderdb.h"
#include "waitcursor.h"

#include <QAction>
#include <QMenu>

// Fills the selector with every song of the database and its time, in the order the database gives
// them. On a reload the base class runs LoadItems and then FillRow for each song; FillRow keeps
// the longest time text, from which LayoutColumns then sizes both columns. The menu commands pass
// the chosen order to the database, and SortChanged rebuilds the rows.
TSongSelector::TSongSelector(QWidget* parent)
    : TKorvanderSelector(parent), FSortAlpha(PopupMenu()->addAction(tr("Sort &Alphabetically"))),
      FSortTime(PopupMenu()->addAction(tr("Sort by &Time")))
{
    SetColCount(2);
    SetRowCount(2);
    SetFixedRows(1);
    SetFixedCols(0);
    SetDefaultColWidth(1024);
    SetCells(0, 0, tr("Title"));
    SetCells(1, 0, tr("Time"));
    setAccessibleName(tr("Songs"));
    SetOptions(goFixedVertLine | goFixedHorzLine | goTabs | goRowSelect | goThumbTracking);
    FSortAlpha->setCheckable(true);
    FSortTime->setCheckable(true);
    FSortAlpha->setChecked(true);
    connect(FSortAlpha, &QAction::triggered, this, [this]() { ChooseSort(false); });
    connect(FSortTime, &QAction::triggered, this, [this]() { ChooseSort(true); });
}

QString TSongSelector::TimeText(int seconds)
{
    if (seconds == 0)
        return QStringLiteral("??:??");
    // The digit code below needs a value of zero or more: a negative remainder would give
    // characters below '0'.
    if (seconds < 0)
        return QString::asprintf("%3d:%02d", seconds / 60, seconds % 60);
    // Formatted by hand into one buffer: a rebuild of the song list formats a time per row.
    char16_t buffer[16];
    // The text is built backwards from the end of the buffer: 65 seconds writes 5, 0, the colon
    // and 1, then two blanks, giving "  1:05".
    int end = 16;
    int rest = seconds % 60;
    buffer[--end] = char16_t(u'0' + rest % 10);
    buffer[--end] = char16_t(u'0' + rest / 10);
    buffer[--end] = u':';
    int minutes = seconds / 60;
    const int digitsEnd = end;
    // The body runs at least once, so 45 seconds still shows a minute digit: "  0:45".
    do {
        buffer[--end] = char16_t(u'0' + minutes % 10);
        minutes /= 10;
    } while (minutes > 0);
    while (digitsEnd - end < 3)
        buffer[--end] = u' ';
    return QString(reinterpret_cast<const QChar*>(buffer + end), 16 - end);
}

void TSongSelector::LoadItems()
{
    if (!DataSource())
        return;
    SetRecords(std::make_unique<TOwnerList<TKorvanderRecord>>(ToRecordList(DataSource()->GetAllSongs())));
}

void TSongSelector::FillRow(int row, TKorvanderRecord* record)
{
    const QString text = TimeText(static_cast<TKorvanderSong*>(record)->GetTime());
    // The minutes are padded with blanks: the text with the most characters past them is the widest.
    qsizetype blanks = 0;
    while (blanks < text.size() && text.at(blanks) == u' ')
        ++blanks;
    // "  9:05" counts as 4 characters and "100:00" as 6, so the second one decides the width.
    if (text.size() - blanks > FLongestTime.size())
        FLongestTime = text.mid(blanks);
    SetCells(1, row, text);
}

void TSongSelector::Reload()
{
    // FillRow only ever lengthens this text, so without clearing it a long time from the previous
    // list would keep the column wide.
    FLongestTime.clear();
    TKorvanderSelector::Reload();
    LayoutColumns();
    SetRow(FixedRows());
    scrollToTop();
}

void TSongSelector::SortChanged()
{
    Reload();
}

void TSongSelector::SortByTime(bool byTime)
{
    if (DataSource())
        DataSource()->SetSortByTime(byTime);
}

void TSongSelector::ChooseSort(bool byTime)
{
    try {
        // The wait cursor object is gone before the handler below runs, so it does not outlast the
        // work into the message box.
        TWaitCursor wait;
        SortByTime(byTime);
    } catch (const Exception& e) {
        TDialogs::Message(window(), TMsgKind::Error, e.Message());
    }
    // A click toggles the tick of a checkable action, so choosing the current order again would
    // untick it. Setting both keeps exactly one ticked, and setChecked does not emit triggered, so
    // nothing runs twice.
    FSortTime->setChecked(byTime);
    FSortAlpha->setChecked(!byTime);
}

void TSongSelector::LayoutColumns()
{
    if (ColCount() != 2)
        return;
    // Times of 100 minutes and more are a digit wider than " 88:88".
    const int timeWidth = TimeTextWidth(fontMetrics(), FLongestTime) + 8;
    SetColWidths(1, timeWidth);
    SetColWidths(0, std::max(0, viewport()->width() - timeWidth));
}

void TSongSelector::resizeEvent(QResizeEvent* event)
{
    TKorvanderSelector::resizeEvent(event);
    LayoutColumns();
}
