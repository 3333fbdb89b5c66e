// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractItemView;
class QContextMenuEvent;
class QKeyEvent;
class QMenu;

// The pop-up menus of the lists. Opened with the mouse, a menu opens where the mouse is; from
// the keyboard (the menu key, or Shift+F10 as on other desktops) under the current entry. A
// menu without commands stays shut.
void ShowListPopup(QAbstractItemView* view, QMenu* menu, QContextMenuEvent* event);
// Shift+F10 asks view for its pop-up menu as the menu key does; true when the key was that.
bool HandlePopupKey(QAbstractItemView* view, QKeyEvent* event);
