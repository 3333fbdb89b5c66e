// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolButton>

class QAction;

// A tool button that shows a command: its picture or short caption, enabled state and hint
// all come from the command's QAction (QToolButton::setDefaultAction), and a click runs the
// command. The accessible name is the name the hint's tip gives. Where a button is designed
// with a hint of its own (SetHint on the button), that hint outlasts every change of the
// command.
class TCommandButton : public QToolButton {
    Q_OBJECT
public:
    // style: the picture only (Qt::ToolButtonIconOnly) or the command's short caption
    // (its iconText, Qt::ToolButtonTextOnly).
    TCommandButton(QAction* command, Qt::ToolButtonStyle style, QWidget* parent = nullptr);

protected:
    void actionEvent(QActionEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ShowHint();
};
