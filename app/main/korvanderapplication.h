#pragma once

#include <QApplication>

// The program's application object. An exception that escapes an event handler (a menu
// command, a button, a drop) is shown in an error box with its message, and the program
// goes on, instead of ending it.
class TKorvanderApplication : public QApplication {
    Q_OBJECT
public:
    TKorvanderApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
    // Shows the message of the exception being handled; call from a catch block.
    static void ShowCurrentException();
};
