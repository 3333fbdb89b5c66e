// SPDX-License-Identifier: GPL-3.0-or-later
// Shared helpers of the program tests.
#include "fonts.h"
#include "programstyle.h"

#include <QApplication>

#include <QCoreApplication>
#include <QGuiApplication>

namespace {
// Tests draw in the fonts and the style the program draws in, whatever fonts the machine has;
// only the test of that font choice itself asks for the machine's own fonts.
void InstallProgramFonts()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        && !qEnvironmentVariableIsSet("KORVANDER_TEST_MACHINE_FONTS"))
        TFonts::Install();
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        TProgramStyle::Install();
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(InstallProgramFonts)
