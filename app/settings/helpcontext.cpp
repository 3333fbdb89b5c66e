// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpcontext.h"

#include <QObject>
#include <QVariant>
#include <QWidget>

namespace {
// Stores help context numbers as a dynamic property on any QObject, finds the nearest one up the
// parent chain, and passes numbers to a single handler shared by the whole program.
const char* const PropertyName = "HelpContext";
THelpHandler& Handler()
{
    static THelpHandler handler;
    return handler;
}
} // namespace

void SetHelpContext(QObject* object, int context)
{
    if (object)
        object->setProperty(PropertyName, context);
}

int OwnHelpContext(const QObject* object)
{
    return object ? object->property(PropertyName).toInt() : 0;
}

int HelpContextOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // 0 counts as unset, so a widget cannot use it to block its parent's topic.
        if (const int context = OwnHelpContext(w))
            return context;
    }
    return 0;
}

void SetHelpHandler(THelpHandler handler) { Handler() = std::move(handler); }

void ShowHelpContext(int context)
{
    // Calling an empty std::function would throw.
    if (Handler())
        Handler()(context);
}
