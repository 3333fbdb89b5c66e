// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandbutton.h"

#include "hint.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>

TCommandButton::TCommandButton(QAction* command, Qt::ToolButtonStyle style, QWidget* parent) : QToolButton(parent)
{
    setToolButtonStyle(style);
    setDefaultAction(command);
    ShowHint();
}

void TCommandButton::actionEvent(QActionEvent* event)
{
    // Qt copies the command's tips onto the button again at every change of the command.
    QToolButton::actionEvent(event);
    if (event->type() == QEvent::ActionChanged && event->action() == defaultAction())
        ShowHint();
}

bool TCommandButton::event(QEvent* event)
{
    const bool handled = QToolButton::event(event);
    // A hint given to the button itself after it was made.
    if (event->type() == QEvent::DynamicPropertyChange)
        ShowHint();
    return handled;
}

void TCommandButton::ShowHint()
{
    const QVariant own = property("Hint");
    if (own.isValid()) {
        const QString hint = own.toString();
        setToolTip(HintTip(hint).isEmpty() ? hint : HintTip(hint));
        setStatusTip(HintStatus(hint));
    }
    // A picture button draws no caption; one that is not drawn must not be read as shown.
    if (toolButtonStyle() == Qt::ToolButtonIconOnly && !text().isEmpty())
        setText(QString());
    const QString name = HintName(Hint(this));
    setAccessibleName(name.isEmpty() && defaultAction() ? defaultAction()->iconText() : name);
}
