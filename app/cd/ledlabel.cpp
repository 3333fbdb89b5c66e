// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledlabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {
// Lays a caption out on a grid of LED cells, paints it and offers the same text to screen readers.
// LayOut alone decides which character goes into which cell; painting and ShownText both use it,
// so what is read follows what is lit. The layout is not stored but worked out again from the
// caption, columns and rows at each use. The setters take ShownText before they change a field and
// hand it to TellShownText afterwards, which stays silent when the readable text is the same.
bool IsPoint(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(','); }

// The display's digits have no text of their own for a screen reader: this gives them one.
class TLEDLabelAccessible : public QAccessibleWidget {
public:
    explicit TLEDLabelAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        // The cast is unchecked; it holds because the factory below creates this class only for
        // the class name TLEDLabel.
        const auto* label = static_cast<const TLEDLabel*>(widget());
        switch (t) {
        case QAccessible::Name:
            return label->accessibleName().isEmpty() ? label->ShownText() : label->accessibleName();
        case QAccessible::Value: return label->ShownText();
        default: return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface* LEDLabelAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TLEDLabel") && object && object->isWidgetType())
        return new TLEDLabelAccessible(static_cast<QWidget*>(object));
    return nullptr;
}
} // namespace

TLEDLabel::TLEDLabel(QWidget* parent)
    : TLEDGadget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(LEDLabelAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // TLEDGadget's constructor could not reach this override, so the label sizes itself here. The
    // defaults give 4 * 17 by 30, that is 68 by 30 pixels, in place of the base's 75 by 31.
    NewSize();
}

void TLEDLabel::SetCaption(const QString& text)
{
    const QString t = text.left(255);
    if (t == FCaption)
        return;
    const QString before = ShownText();
    FCaption = t;
    update();
    TellShownText(before);
}

void TLEDLabel::TellShownText(const QString& before)
{
    const QString now = ShownText();
    if (now == before)
        return;
    // The shown text serves as the name only while the owner has set none; otherwise just the
    // value has changed.
    if (accessibleName().isEmpty()) {
        QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
    }
    QAccessibleValueChangeEvent valueChanged(this, now);
    QAccessible::updateAccessibility(&valueChanged);
}

void TLEDLabel::SetColumns(int columns)
{
    columns = qBound(0, columns, 32767);
    if (columns == FColumns)
        return;
    const QString before = ShownText();
    FColumns = columns;
    NewSize();
    update();
    TellShownText(before);
}

void TLEDLabel::SetRows(int rows)
{
    rows = qBound(0, rows, 32767);
    if (rows == FRows)
        return;
    const QString before = ShownText();
    FRows = rows;
    NewSize();
    update();
    TellShownText(before);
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
    // With no columns, line drawing gives a negative width: at size 2, (0 - 7) * 2 = -14. It
    // becomes 0 here.
    setFixedSize(qMax(sz.width(), 0), qMax(sz.height(), 0));
}

QVector<TLEDLabel::TCell> TLEDLabel::Layout() const
{
    return LayOut(nullptr);
}

QVector<TLEDLabel::TCell> TLEDLabel::LayOut(QStringList* shown) const
{
    QVector<TCell> cells;
    if (FColumns <= 0 || FRows <= 0)
        return cells;
    QString text = FCaption;
    if (!text.isEmpty() && IsPoint(text.front()))
        text.prepend(QLatin1Char(' '));

    int row = 0;
    int col = 0;
    QChar prev;
    auto add = [&](const TCell& cell, QChar ch) {
        cells.append(cell);
        if (shown)
            shown->append(QString(ch));
    };
    auto fillRow = [&]() {
        for (; col < FColumns; ++col)
            add(TCell{row, col, 0, false}, QLatin1Char(' '));
    };
    // Puts one cell at the current place, wrapping first when the row is full; false past the last row.
    auto put = [&](quint16 pattern, bool colon, QChar ch) {
        // Wrapping waits for the next character. With 4 columns, "1234" followed by a carriage
        // return and "5" puts the 5 on the second row, with no empty row between.
        if (col >= FColumns) {
            ++row;
            col = 0;
            if (row >= FRows)
                return false;
        }
        add(TCell{row, col, pattern, colon}, ch);
        ++col;
        return true;
    };

    for (const QChar ch : std::as_const(text)) {
        // Skipped without touching prev, so a carriage return and line feed make one break, and a
        // line feed alone makes none.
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
        bool known = false;
        const quint16 pattern = CharPattern(ch, &known);
        // In "12." the point joins the 2, whose pattern 0x8784 becomes 0x8786, even when the row
        // is already full. A second point in a row takes its own cell, as its bit could be lost in
        // the first. At column 0 there is no earlier cell in this row to join.
        if (IsPoint(ch) && !IsPoint(prev) && col > 0) {
            // The point lights in the cell of the character before it.
            cells.last().Pattern |= pattern;
            if (shown)
                shown->last().append(ch);
        } else if (!put(pattern, IsColon(ch), known ? ch : QLatin1Char(' '))) {
            return cells;
        }
        prev = ch;
    }
    fillRow();
    for (++row; row < FRows; ++row) {
        col = 0;
        fillRow();
    }
    return cells;
}

QString TLEDLabel::ShownText() const
{
    QStringList shown;
    const QVector<TCell> cells = LayOut(&shown);
    QString text;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        // Rows are parted by a blank even where a word wrapped: "HELLO" on two rows of 4 reads
        // "HELL O".
        if (i > 0 && cells[i].Row != cells[i - 1].Row)
            text.append(QLatin1Char(' '));
        text.append(shown[i]);
    }
    return text.simplified();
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
