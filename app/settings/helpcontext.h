// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QObject;
class QWidget;

// Help context numbers of windows, controls and menu items. F1 shows the topic of the
// focused control or of the nearest parent that has one; a Help button asks for its
// window's topic through ShowHelpContext. The help window installs the handler.

void SetHelpContext(QObject* object, int context);
// The object's own context number, 0 when it has none.
int OwnHelpContext(const QObject* object);
// The context of the widget or of its nearest parent window or control that has one; 0 when none.
int HelpContextOf(const QWidget* widget);

using THelpHandler = std::function<void(int context)>;
void SetHelpHandler(THelpHandler handler);
// Shows the topic of context; 0 shows the contents. Does nothing without a handler.
void ShowHelpContext(int context);
