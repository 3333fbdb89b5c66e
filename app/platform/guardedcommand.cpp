// SPDX-License-Identifier: GPL-3.0-or-later
#include "guardedcommand.h"

#include "dialogs.h"
#include "exceptions.h"

#include <QApplication>

#include <exception>

// Rethrows the exception being handled to sort it by type, and shows its text in an error box.
void ShowCurrentException()
{
    QString message;
    try {
        // With no exception being handled, a bare throw ends the program.
        throw;
    } catch (const Exception& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        message = QCoreApplication::translate("ConnectCommand", "Unknown error.");
    }
    TDialogs::Message(QApplication::activeWindow(), TMsgKind::Error, message, TMsgButtons::Ok);
}
