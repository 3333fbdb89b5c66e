// SPDX-License-Identifier: GPL-3.0-or-later
#include "choicelist.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

namespace {
// Gives the drop-down list its own screen-reader interface, which keeps name and value apart and
// offers opening the list as an action. The list's constructor installs a factory, and Qt asks
// that factory for an interface by class name.
class TChoiceListAccessible : public QAccessibleWidget {
public:
    explicit TChoiceListAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* list = static_cast<const QComboBox*>(widget());
        if (t == QAccessible::Value)
            return list->currentText();
        // Without an accessible name the base class decides what the name is.
        if (t == QAccessible::Name && !list->accessibleName().isEmpty())
            return list->accessibleName();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const auto* list = static_cast<const QComboBox*>(widget());
        s.expandable = true;
        s.expanded = list->view() && list->view()->isVisible();
        return s;
    }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << showMenuAction();
    }

    void doAction(const QString& action) override
    {
        if (action == showMenuAction())
            static_cast<QComboBox*>(widget())->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* ChoiceListFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TChoiceList") && object && object->isWidgetType())
        return new TChoiceListAccessible(static_cast<QWidget*>(object));
    // Null means "not mine", so Qt goes on to its other factories.
    return nullptr;
}
} // namespace

TChoiceList::TChoiceList(QWidget* parent) : QComboBox(parent)
{
    // A function-local static runs its initialiser once, so the factory is installed with the
    // first list and not again for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(ChoiceListFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setEditable(false);
}
