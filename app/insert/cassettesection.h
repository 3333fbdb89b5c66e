// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "insertvalues.h"

#include <QStringList>
#include <QTextEdit>

class QAction;
class QMenu;

// The editable text of a flap of the insert, with a right-button menu for the alignment
// and the font. The printed flap uses its lines, alignment and font.
class TCassetteSection : public QTextEdit {
    Q_OBJECT
public:
    explicit TCassetteSection(QWidget* parent = nullptr);
    ~TCassetteSection() override;

    TAlignment Alignment() const { return FAlignment; }
    // A value that names no alignment is left.
    void SetAlignment(TAlignment alignment);
    // One entry per line of the text, as typed.
    QStringList Lines() const;
    void SetLines(const QStringList& lines);

    QMenu* PopupMenu() const { return FMenu; }
    QAction* LeftAction() const { return FLeft; }
    QAction* CenterAction() const { return FCenter; }
    QAction* RightAction() const { return FRight; }
    QAction* FontAction() const { return FFont; }

Q_SIGNALS:
    void AlignmentChanged(TAlignment alignment);
    void FontChanged();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void ApplyAlignment();
    void ChooseFont();

    TAlignment FAlignment = TAlignment::Left;
    QMenu* FMenu = nullptr;
    QAction* FLeft = nullptr;
    QAction* FCenter = nullptr;
    QAction* FRight = nullptr;
    QAction* FFont = nullptr;
};
