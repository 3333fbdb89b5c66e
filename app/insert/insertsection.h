// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "insertvalues.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QtGlobal>

class QPainter;

// One framed part of the printed insert (a flap or a side). Lengths are tenths of an inch;
// they become device pixels as value x pixels per inch div 10, each corner on its own.
class TInsertSection {
public:
    qint16 Top = 0;
    qint16 Left = 0;
    qint16 Width = 0;
    qint16 Height = 0;
    bool Border = true;
    // Point size is what counts: it is laid out at the device's own resolution.
    QFont Font;
    QStringList Lines;
    // The first lines that are a heading, drawn in the bold form of Font.
    int HeadingLines = 0;
    // Height of one fold band; 0 means no bands.
    qint16 BandHeight = 0;
    qint16 LogPixelsX = 0;
    qint16 LogPixelsY = 0;
    TAlignment Alignment = TAlignment::Left;

    // The section's height in whole bands for its lines on this device (at least one band).
    qint16 RequiredHeight(QPainter& painter) const;
    // Lines of text one band holds on this device; at least 1 even for a font taller than a band.
    int LinesPerBand(QPainter& painter) const;
    // Frame, fold lines and text, drawn in device pixels. A line that would be cut by the
    // bottom of the text area is left out rather than drawn in half.
    void Print(QPainter& painter);
    // How many of the lines come out whole on this device (the ones Print draws).
    int LinesThatFit(QPainter& painter) const;
    // The indexes of the lines Print draws that are wider than the text area, and so are
    // cut at its edge.
    QList<int> CutLines(QPainter& painter) const;

    // Width in device pixels of the frame and fold lines: never thinner than 1/300 inch,
    // so that cut and fold lines stay visible on a fine printer.
    static int LineWidth(int pixelsPerInch) { return pixelsPerInch > 300 ? (pixelsPerInch + 299) / 300 : 1; }
    // Tenths of an inch to device pixels.
    static int ToPixels(int tenths, int pixelsPerInch) { return int(qint64(tenths) * pixelsPerInch / 10); }
    // The section's rectangle in device pixels (right and bottom exclusive).
    QRect PixelRect(int dpiX, int dpiY) const;
    // The font as it is drawn on the painter's device.
    QFont DeviceFont(QPainter& painter) const;

private:
    struct TLinePlace {
        int X = 0;
        int Top = 0;
        bool Whole = false;
        int Width = 0;
    };
    // The text area inside the frame and the margins, in device pixels.
    QRect InnerRect(int dpiX, int dpiY) const;
    // Where each line goes, in the order of Lines; stops after the first line below the area.
    QList<TLinePlace> PlaceLines(QPainter& painter) const;
};
