// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

// The program's application object. Commands are connected guarded (guardedcommand.h), so
// their exceptions never reach Qt; an exception that still escapes an event handler (a key
// press, a drop) is shown in an error box with its message, and the program goes on,
// instead of ending it.
class TKorvanderApplication : public QApplication {
    Q_OBJECT
public:
    TKorvanderApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
