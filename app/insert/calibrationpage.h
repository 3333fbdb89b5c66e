// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;
class TInsertDocument;

// A page to check that the printer does not scale, across the page and down it: a 4-inch and
// a 10-cm ruler each way, and the outline of the insert with its fold lines where the insert
// itself would be printed. Everything stays within the printable area.
class TCalibrationPage {
    Q_DECLARE_TR_FUNCTIONS(TCalibrationPage)

public:
    struct TPlaces {
        // Start of each ruler's base line, in device pixels. The rulers across the page run to
        // the right with their ticks rising; those down the page run downwards beside the
        // insert with their ticks to the right.
        QPoint InchAcross;
        QPoint CmAcross;
        QPoint InchDown;
        QPoint CmDown;
        // Each pair is drawn only where the page has room for it; the notes say when not.
        bool Across = false;
        bool Down = false;
        // The rectangle the notes under the rulers were written in.
        QRect Notes;
    };

    // Draws the page with its printable area page (device pixels from the painter's origin);
    // an empty page is the painter's whole device.
    static TPlaces Paint(QPainter& painter, const TInsertDocument& document, QSize page = QSize());
};
