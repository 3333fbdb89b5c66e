#include "korvanderapplication.h"

#include "dialogs.h"
#include "exceptions.h"
#include "fonts.h"

#include <exception>

TKorvanderApplication::TKorvanderApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    TFonts::Install();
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

void TKorvanderApplication::ShowCurrentException()
{
    QString message;
    try {
        throw;
    } catch (const Exception& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        message = QStringLiteral("Unknown error.");
    }
    TDialogs::Message(activeWindow(), TMsgKind::Error, message, TMsgButtons::Ok);
}
