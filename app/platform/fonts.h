#pragma once

#include <QString>
#include <QStringList>

// The windows and printouts are laid out for "MS Sans Serif", "Arial" and "System". Where a
// machine lacks them they are drawn in Liberation Sans (Arial's metrics), else in the
// desktop's sans-serif font when that is proportional: a monospaced stand-in, which some
// minimal systems give for every unknown name, pushes words out of the room laid out for them.
class TFonts {
public:
    static QStringList DesignedFamilies();
    // The family drawn for a missing designed font; empty when no proportional one is found.
    static QString StandIn();
    // Maps each missing designed family to the stand-in and, when the application's font is
    // monospaced, sets the stand-in at the same size instead. Needs the application object.
    static void Install();
};
