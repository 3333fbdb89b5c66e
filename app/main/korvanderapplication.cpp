// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvanderapplication.h"

#include "fonts.h"
#include "guardedcommand.h"
#include "programstyle.h"

// Installs fonts and style once the Qt base exists, and wraps event delivery: an exception is
// shown and the event then counts as not handled.
TKorvanderApplication::TKorvanderApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    TFonts::Install();
    TProgramStyle::Install();
}

bool TKorvanderApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
    }
    return false;
}
