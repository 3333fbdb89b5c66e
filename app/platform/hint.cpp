#include "hint.h"

#include <QAction>
#include <QVariant>
#include <QWidget>

QString Hint(const QObject* object)
{
    return object ? object->property("Hint").toString() : QString();
}

void SetHint(QObject* object, const QString& hint)
{
    if (!object)
        return;
    object->setProperty("Hint", hint);
    if (auto* action = qobject_cast<QAction*>(object)) {
        action->setStatusTip(hint);
        return;
    }
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        const int bar = hint.indexOf(QLatin1Char('|'));
        widget->setToolTip(bar < 0 ? hint : hint.left(bar));
        widget->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
    }
}

void SetCommandHint(QAction* action, const QString& hint)
{
    if (!action)
        return;
    action->setProperty("Hint", hint);
    const int bar = hint.indexOf(QLatin1Char('|'));
    if (bar >= 0)
        action->setToolTip(hint.left(bar));
    action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}
