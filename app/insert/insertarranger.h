// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "insertvalues.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>

class QAbstractButton;
class QAction;

// Places the flaps, the side lists and the excess songs of the insert window for a
// layout, presses its button and ticks its menu item. Rectangles are in tenths of an inch.
class TInsertArranger : public QObject {
    Q_OBJECT
public:
    enum TControl { FrontFlapCtrl = 0, EdgeFlapCtrl, Side1Ctrl, Side2Ctrl, ExcessSongsCtrl, ControlCount };

    // screenDpi and screenHeight <= 0 take the primary screen's. The compact table is
    // chosen here, once: for screens above 96 pixels per inch or below 600 pixels high.
    explicit TInsertArranger(QObject* owner = nullptr, int screenDpi = 0, int screenHeight = 0);

    QWidget* FrontFlap = nullptr;
    QWidget* EdgeFlap = nullptr;
    QWidget* Side1 = nullptr;
    QWidget* Side2 = nullptr;
    QWidget* ExcessSongs = nullptr;
    QAbstractButton* HorizontalUpButton = nullptr;
    QAbstractButton* HorizontalDownButton = nullptr;
    QAbstractButton* VerticalUpButton = nullptr;
    QAbstractButton* VerticalDownButton = nullptr;
    QAction* HorizontalUpMenu = nullptr;
    QAction* HorizontalDownMenu = nullptr;
    QAction* VerticalUpMenu = nullptr;
    QAction* VerticalDownMenu = nullptr;

    InsertArrangement Arrangement() const { return FArrangement; }
    // False (and nothing changes) for a value that names no layout.
    bool SetArrangement(InsertArrangement layout);

    bool Compact() const { return FCompact; }
    int ScreenDpi() const { return FScreenDpi; }
    // The rectangle of a control in a layout, tenths of an inch.
    QRect Tenths(InsertArrangement layout, TControl control) const;
    // The same in screen pixels: every coordinate as value x dpi div 10.
    QRect Pixels(InsertArrangement layout, TControl control) const;
    // Bottom of the excess songs in layout 0, tenths of an inch (the window's height rests on it).
    int ExcessBottom() const
    {
        const QRect r = Tenths(InsertArrangement::iaVCassetteUp, ExcessSongsCtrl);
        return r.y() + r.height();
    }

private:
    InsertArrangement FArrangement = InsertArrangement::iaHCassetteUp;
    bool FCompact = false;
    int FScreenDpi = 96;
};
