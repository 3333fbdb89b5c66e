// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <stdexcept>

// The program's failures: each carries the message the user is shown.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};

// The library or one of its functions is missing.
class EMissingMethod : public Exception { public: using Exception::Exception; };
// A record object of the wrong class.
class EInvalidCast : public Exception { public: using Exception::Exception; };
// A number out of its range (a song number of the songs grid).
class ERangeError : public Exception { public: using Exception::Exception; };
