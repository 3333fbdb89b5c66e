// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The windows and printouts are laid out for "MS Sans Serif", "Arial" and "System". Where a
// machine lacks them they are drawn in Liberation Sans (Arial's metrics), else in the
// desktop's sans-serif font when that is proportional: a monospaced stand-in, which some
// minimal systems give for every unknown name, pushes words out of the room laid out for them.
//
// The windows are laid out to the pixel for those metrics, and a window that draws its labels
// in one family and its lists and menus in the desktop's own looks patched together, so every
// control of every window draws in the stand-in: the application's font and the desktop's
// fonts for menus, lists, tabs and tips take its family and keep their sizes. Printouts name
// their fonts themselves and so keep them.
class TFonts {
public:
    static QStringList DesignedFamilies();
    // The family drawn for a missing designed font; empty when no proportional one is found.
    static QString StandIn();
    // The class names under which a desktop gives fonts of their own (menus, item views...).
    static QStringList DesktopFontClasses();
    // Maps each missing designed family to the stand-in and gives the application's font and
    // each of the desktop's class fonts the stand-in's family at its own size. Without a
    // stand-in nothing changes. May be called again. Needs the application object.
    static void Install();
};
