#pragma once

#include <QCoreApplication>
#include <QPoint>

class QPainter;
class TInsertDocument;

// A page to check that the printer does not scale: a 4-inch and a 10-cm ruler, and the
// outline of the insert with its fold lines where the insert itself would be printed.
class TCalibrationPage {
    Q_DECLARE_TR_FUNCTIONS(TCalibrationPage)

public:
    struct TPlaces {
        // Start of each ruler's base line, in device pixels; the ticks rise from it. When
        // the page has no room under the insert the rulers run downwards beside it (Vertical).
        QPoint InchRuler;
        QPoint CmRuler;
        bool Vertical = false;
    };

    // Draws the page on painter's device, whose height is that of the printable area.
    static TPlaces Paint(QPainter& painter, const TInsertDocument& document);
};
