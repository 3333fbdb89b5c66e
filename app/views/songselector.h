// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "korvanderselector.h"

class QAction;
class QMenu;

// Every song with its time ("%3d:%02d", "??:??" for none), alphabetical or by time. Its
// pop-up menu switches the order for the whole program (SetSortByTime, deSortChanged).
class TSongSelector : public TKorvanderSelector {
    Q_OBJECT
public:
    explicit TSongSelector(QWidget* parent = nullptr);

    void LoadItems() override;
    void Reload() override;
    void SortChanged() override;
    // Orders every song list by time (true) or title (false).
    void SortByTime(bool byTime);

    QAction* SortAlphabeticallyAction() const { return FSortAlpha; }
    QAction* SortByTimeAction() const { return FSortTime; }

    // The time column's text for t seconds.
    static QString TimeText(int seconds);

protected:
    void FillRow(int row, TKorvanderRecord* record) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayoutColumns();
    void ChooseSort(bool byTime);

    // The longest time text of the list, which the time column fits.
    QString FLongestTime;
    QAction* FSortAlpha;
    QAction* FSortTime;
};
