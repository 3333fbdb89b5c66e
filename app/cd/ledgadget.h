// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

enum TLEDDrawMode { dmPolygon, dmLine };

// A sixteen-segment LED cell painter: every character cell has the same segments, lit ones
// in LitColor and unlit ones in UnlitColor, on BackColor. TLEDLabel lays text out on it.
class TLEDGadget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(int DrawMode READ DrawModeValue WRITE SetDrawModeValue)
    Q_PROPERTY(bool DrawOnScreen READ DrawOnScreen WRITE SetDrawOnScreen)
    Q_PROPERTY(QColor UnlitColor READ UnlitColor WRITE SetUnlitColor)
    Q_PROPERTY(QColor LitColor READ LitColor WRITE SetLitColor)
    Q_PROPERTY(int SegmentSize READ SegmentSize WRITE SetSegmentSize)
public:
    explicit TLEDGadget(QWidget* parent = nullptr);

    QColor BackColor() const { return FBackColor; }
    void SetBackColor(const QColor& c);
    TLEDDrawMode DrawMode() const { return FDrawMode; }
    void SetDrawMode(TLEDDrawMode mode);
    bool DrawOnScreen() const { return FDrawOnScreen; }
    void SetDrawOnScreen(bool on);
    QColor UnlitColor() const { return FUnlitColor; }
    void SetUnlitColor(const QColor& c);
    QColor LitColor() const { return FLitColor; }
    void SetLitColor(const QColor& c);
    // 1 to 16; other values are clamped.
    int SegmentSize() const { return FSegmentSize; }
    void SetSegmentSize(int size);

    // Line drawing is used for a segment size of 1 whatever DrawMode says.
    bool DrawsLines() const { return FDrawMode == dmLine || FSegmentSize == 1; }
    // Size of one character cell in pixels.
    int CellWidth() const;
    int CellHeight() const;
    // Left edge of the first cell of a row.
    int FirstCellLeft() const { return FSegmentSize; }

    // The 16-bit pattern of a character (0 for a blank or an unknown character), and
    // whether it is the colon, which has no pattern bits of its own.
    static quint16 CharPattern(QChar c, bool* known = nullptr);
    static bool IsColon(QChar c) { return c == QLatin1Char(':'); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Draws the cells; the background is already filled.
    virtual void PaintCells(QPainter& painter);
    // Draws one cell whose top left is (x, y).
    void DrawCell(QPainter& painter, int x, int y, quint16 pattern, bool colon);
    // The size for the current settings changed.
    virtual void NewSize();
    // A frame in LitColor around a display that has the keyboard's focus.
    void PaintFocus(QPainter& painter);

private:
    QColor FBackColor;
    TLEDDrawMode FDrawMode = dmPolygon;
    bool FDrawOnScreen = false;
    QColor FUnlitColor;
    QColor FLitColor;
    int FSegmentSize = 2;

    int DrawModeValue() const { return int(FDrawMode); }
    void SetDrawModeValue(int v) { SetDrawMode(v == int(dmLine) ? dmLine : dmPolygon); }
};
