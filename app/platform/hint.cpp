// SPDX-License-Identifier: GPL-3.0-or-later
#include "hint.h"

#include <QAction>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

namespace {
const char* const HintProperty = "Hint";
const QLatin1Char Bar('|');
} // namespace

// Cuts at the first bar only: "Open|Opens a|b" gives the tip "Open" and, in HintStatus, the status
// text "Opens a|b".
QString HintTip(const QString& hint)
{
    const qsizetype bar = hint.indexOf(Bar);
    return bar < 0 ? QString() : hint.left(bar);
}

QString HintStatus(const QString& hint)
{
    const qsizetype bar = hint.indexOf(Bar);
    return bar < 0 ? hint : hint.mid(bar + 1);
}

// A hint without a bar has an empty tip, and so an empty name.
QString HintName(const QString& hint)
{
    const QString tip = HintTip(hint);
    const qsizetype key = tip.indexOf(QLatin1String("   "));
    return (key < 0 ? tip : tip.left(key)).trimmed();
}

QString Hint(const QObject* object)
{
    if (!object)
        return QString();
    const QVariant own = object->property(HintProperty);
    // A hint set to an empty string is still a valid property, so it hides the command's hint
    // instead of falling through to it.
    if (own.isValid())
        return own.toString();
    // A tool button that shows a command has the command's hint.
    if (const auto* button = qobject_cast<const QToolButton*>(object))
        return Hint(button->defaultAction());
    return QString();
}

void SetHint(QObject* object, const QString& hint)
{
    if (!object)
        return;
    // Stored for every object, so Hint reads it back even from one that is neither an action nor a
    // widget.
    object->setProperty(HintProperty, hint);
    if (auto* action = qobject_cast<QAction*>(object)) {
        // A tool button that shows the command takes both parts from the action.
        if (hint.contains(Bar))
            action->setToolTip(HintTip(hint));
        // Without a bar the action's tool tip is left untouched.
        action->setStatusTip(HintStatus(hint));
        return;
    }
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        widget->setToolTip(hint.contains(Bar) ? HintTip(hint) : hint);
        widget->setStatusTip(HintStatus(hint));
    }
}
