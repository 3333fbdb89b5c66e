// SPDX-License-Identifier: GPL-3.0-or-later
#include "insertarranger.h"

#include <QAbstractButton>
#include <QAction>
#include <QGuiApplication>
#include <QScreen>

namespace {
// Places the five controls of the insert for one of four layouts and ticks the button and menu
// item that stand for it. Positions are kept in tenths of an inch in two tables, and the
// constructor settles once, from the screen's density and height, which of them is used. Tenths
// looks up a rectangle, Pixels scales it, and SetArrangement applies the result. Controls that are
// not set are skipped, so one assigned later stays unplaced until the next call.
struct TTenths {
    int L, T, R, B;
};
using TLayoutRow = std::array<TTenths, TInsertArranger::ControlCount>;

// Front flap, edge flap, side 1, side 2, excess songs; per layout 0..3.
constexpr std::array<TLayoutRow, 4> NormalTable{{
    {{{0, 0, 40, 7}, {0, 7, 40, 12}, {0, 12, 40, 25}, {0, 25, 40, 38}, {0, 38, 40, 45}}},
    {{{0, 26, 40, 33}, {0, 33, 40, 38}, {0, 0, 40, 13}, {0, 13, 40, 26}, {0, 38, 40, 45}}},
    {{{0, 0, 40, 7}, {0, 7, 40, 12}, {0, 12, 20, 38}, {20, 12, 40, 38}, {0, 38, 40, 45}}},
    {{{0, 31, 40, 38}, {0, 26, 40, 31}, {0, 0, 20, 26}, {20, 0, 40, 26}, {0, 38, 40, 45}}},
}};
// Only the two sides lose height against the normal table, from 13 to 6 when stacked and from 26
// to 12 when next to each other. The total drops from 45 to 31.
constexpr std::array<TLayoutRow, 4> CompactTable{{
    {{{0, 0, 40, 7}, {0, 7, 40, 12}, {0, 12, 40, 18}, {0, 18, 40, 24}, {0, 24, 40, 31}}},
    {{{0, 12, 40, 19}, {0, 19, 40, 24}, {0, 0, 40, 6}, {0, 6, 40, 12}, {0, 24, 40, 31}}},
    {{{0, 0, 40, 7}, {0, 7, 40, 12}, {0, 12, 20, 24}, {20, 12, 40, 24}, {0, 24, 40, 31}}},
    {{{0, 17, 40, 24}, {0, 12, 40, 17}, {0, 0, 20, 12}, {20, 0, 40, 12}, {0, 24, 40, 31}}},
}};
} // namespace

TInsertArranger::TInsertArranger(QObject* owner, int screenDpi, int screenHeight) : QObject(owner)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screenDpi <= 0)
        screenDpi = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    if (screenHeight <= 0)
        screenHeight = screen ? screen->geometry().height() : 768;
    FScreenDpi = screenDpi;
    // Either condition is enough. Exactly 96 dpi with a height of 600 still gets the normal table,
    // which is 432 pixels high there.
    FCompact = screenDpi > 96 || screenHeight < 600;
}

QRect TInsertArranger::Tenths(InsertArrangement layout, TControl control) const
{
    if (!InsertValues::IsChoice(layout) || control < 0 || control >= ControlCount)
        return QRect();
    const TTenths& t = (FCompact ? CompactTable : NormalTable)[std::size_t(layout)][std::size_t(control)];
    // Right and bottom are exclusive edges, so the QRect is built from the size.
    return QRect(t.L, t.T, t.R - t.L, t.B - t.T);
}

QRect TInsertArranger::Pixels(InsertArrangement layout, TControl control) const
{
    const QRect t = Tenths(layout, control);
    if (t.isNull())
        return QRect();
    // Each edge is scaled by itself so that neighbours meet. At 96 dpi, side 1 of layout 0 runs
    // from 115 to 240, where side 2 begins; scaling its height of 13 alone would give 124 and
    // leave a gap of one pixel.
    const int l = t.x() * FScreenDpi / 10;
    const int tp = t.y() * FScreenDpi / 10;
    const int r = (t.x() + t.width()) * FScreenDpi / 10;
    const int b = (t.y() + t.height()) * FScreenDpi / 10;
    return QRect(l, tp, r - l, b - tp);
}

bool TInsertArranger::SetArrangement(InsertArrangement layout)
{
    if (!InsertValues::IsChoice(layout))
        return false;
    FArrangement = layout;
    const int n = InsertValues::ToNumber(layout);
    // In the order of the numbers.
    QAbstractButton* buttons[4] = {VerticalUpButton, VerticalDownButton, HorizontalUpButton, HorizontalDownButton};
    if (QAbstractButton* b = buttons[n]) {
        // Comes first because setChecked has no effect on a button that is not checkable.
        b->setCheckable(true);
        b->setChecked(true);
    }
    // The index is cast to TControl, so this order must match the enum and the columns of the
    // tables.
    QWidget* controls[ControlCount] = {FrontFlap, EdgeFlap, Side1, Side2, ExcessSongs};
    for (int c = 0; c < ControlCount; ++c) {
        if (controls[c])
            controls[c]->setGeometry(Pixels(layout, TControl(c)));
    }
    if (HorizontalUpMenu) {
        QAction* items[4] = {VerticalUpMenu, VerticalDownMenu, HorizontalUpMenu, HorizontalDownMenu};
        for (int i = 0; i < 4; ++i) {
            if (items[i]) {
                items[i]->setCheckable(true);
                items[i]->setChecked(i == n);
            }
        }
    }
    return true;
}
