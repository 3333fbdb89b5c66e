// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QRect>
#include <QString>
#include <QStringList>

// A status line whose text keeps clear of the panels placed on it: the text is drawn
// only left of the leftmost visible child widget and ends in an ellipsis when it is
// longer than that room.
class TStatusLine : public QLabel {
    Q_OBJECT
public:
    explicit TStatusLine(QWidget* parent = nullptr);

    // Where the text is drawn, in the line's own coordinates.
    QRect TextRect() const;
    // The text as drawn: text(), elided at the right when it does not fit TextRect.
    QString ShownText() const;
    // Narrows the line's font, in its own family, as far as needed (down to four fifths of its
    // width) for every one of texts to fit TextRect whole; the narrowest when none does.
    // The panels must be in place. A font as wide as the one designed for is left as it is.
    void FitTexts(const QStringList& texts);

protected:
    void paintEvent(QPaintEvent* event) override;
};
