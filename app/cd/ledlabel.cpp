/*
 * Lays a caption out on a fixed grid of LED cells and paints it through the base class. Layout
 * turns the text into cells row by row, blanks included, and PaintCells converts their rows and
 * columns to pixels. The layout is not stored but worked out anew at each paint, so a caption
 * change needs only a repaint, while a change of columns or rows also resizes the control.
 */
#include "ledlabel.h"

#include <QPainter>

namespace {
bool IsPoint(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(','); }
} // namespace

TLEDLabel::TLEDLabel(QWidget* parent)
    : TLEDGadget(parent)
{
    // By now the object is a TLEDLabel, so this call reaches the override below.
    NewSize();
}

void TLEDLabel::SetCaption(const QString& text)
{
    const QString t = text.left(255);
    if (t == FCaption)
        return;
    FCaption = t;
    update();
}

void TLEDLabel::SetColumns(int columns)
{
    columns = qBound(0, columns, 32767);
    if (columns == FColumns)
        return;
    FColumns = columns;
    NewSize();
    update();
}

void TLEDLabel::SetRows(int rows)
{
    rows = qBound(0, rows, 32767);
    if (rows == FRows)
        return;
    FRows = rows;
    NewSize();
    update();
}

QSize TLEDLabel::LabelSize() const
{
    const int s = SegmentSize();
    if (s == 1)
        return QSize(FColumns * 9, FRows * 20);
    if (DrawMode() == dmLine)
        return QSize((FColumns * 9 - 7) * s, FRows * 20 * s);
    return QSize(FColumns * 17 * (s - 1), FRows * 30 * (s - 1));
}

void TLEDLabel::NewSize()
{
    const QSize sz = LabelSize();
    // With 0 columns the line formula goes negative, -7 * 2 = -14 at segment size 2, hence the
    // floor of 0.
    setFixedSize(qMax(sz.width(), 0), qMax(sz.height(), 0));
}

QVector<TLEDLabel::TCell> TLEDLabel::Layout() const
{
    QVector<TCell> cells;
    if (FColumns <= 0 || FRows <= 0)
        return cells;
    QString text = FCaption;
    // A leading point has no character before it, so it gets a blank cell to light in.
    if (!text.isEmpty() && IsPoint(text.front()))
        text.prepend(QLatin1Char(' '));

    int row = 0;
    int col = 0;
    QChar prev;
    auto fillRow = [&]() {
        for (; col < FColumns; ++col)
            cells.append(TCell{row, col, 0, false});
    };
    // Puts one cell at the current place, wrapping first when the row is full; false past the last row.
    auto put = [&](quint16 pattern, bool colon) {
        // Wrapping waits for the next character. A point after the last character of a full row
        // can therefore still join it, and a carriage return there does not leave an empty row.
        if (col >= FColumns) {
            ++row;
            col = 0;
            if (row >= FRows)
                return false;
        }
        cells.append(TCell{row, col, pattern, colon});
        ++col;
        return true;
    };

    for (const QChar ch : std::as_const(text)) {
        // Only '\r' breaks a row, so "\r\n" counts as one break and a lone '\n' as none.
        if (ch == QLatin1Char('\n'))
            continue;
        if (ch == QLatin1Char('\r')) {
            fillRow();
            ++row;
            col = 0;
            prev = ch;
            if (row >= FRows)
                return cells;
            continue;
        }
        const quint16 pattern = CharPattern(ch);
        // In "1.." the first point joins the 1 and the second takes a cell of its own. The col
        // test keeps a point at the start of a row out of the filler cell that ended the row
        // above.
        if (IsPoint(ch) && !IsPoint(prev) && col > 0) {
            // The point lights in the cell of the character before it.
            cells.last().Pattern |= pattern;
        } else if (!put(pattern, IsColon(ch))) {
            return cells;
        }
        prev = ch;
    }
    fillRow();
    // Rows without text still get blank cells, so that their unlit segments show.
    for (++row; row < FRows; ++row) {
        col = 0;
        fillRow();
    }
    return cells;
}

void TLEDLabel::PaintCells(QPainter& painter)
{
    const int w = CellWidth();
    const int h = CellHeight();
    const int left = FirstCellLeft();
    const QVector<TCell> cells = Layout();
    for (const TCell& c : cells)
        DrawCell(painter, left + c.Column * w, c.Row * h, c.Pattern, c.Colon);
}
