// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ledgadget.h"

#include <QString>
#include <QStringList>
#include <QVector>

// Text on a grid of LED cells: Columns by Rows, wrapping, a point or comma sharing the cell
// of the character before it.
//
// Screen readers read the display as its name (unless the owner gives it a name of its own)
// and as its value: the text that is lit, as the user reads it, told again at every change.
class TLEDLabel : public TLEDGadget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
    Q_PROPERTY(int Rows READ Rows WRITE SetRows)
public:
    explicit TLEDLabel(QWidget* parent = nullptr);

    QString Caption() const { return FCaption; }
    // Up to 255 characters; longer text is cut.
    void SetCaption(const QString& text);
    int Columns() const { return FColumns; }
    void SetColumns(int columns);
    int Rows() const { return FRows; }
    void SetRows(int rows);

    // The control's size from Columns, Rows, SegmentSize and DrawMode.
    QSize LabelSize() const;

    struct TCell {
        int Row = 0;    // 0-based
        int Column = 0; // 0-based
        quint16 Pattern = 0;
        bool Colon = false;
        bool operator==(const TCell&) const = default;
    };
    // The cells the caption is laid out in, in drawing order; a point sharing the previous
    // character's cell is combined into that cell's pattern.
    QVector<TCell> Layout() const;
    // The text the cells show, as one reads it: what does not fit is left off, a character
    // the display cannot draw reads as a blank, and blanks and rows run together as one.
    QString ShownText() const;

protected:
    void PaintCells(QPainter& painter) override;
    void NewSize() override;

private:
    // Layout, and what each cell shows when shown is given.
    QVector<TCell> LayOut(QStringList* shown) const;
    // Tells screen readers of a change of the shown text, if it changed since before.
    void TellShownText(const QString& before);

    QString FCaption;
    int FColumns = 4;
    int FRows = 1;
};
