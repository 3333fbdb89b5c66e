// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The library's messages in the program's language. The library, which knows nothing of Qt,
// leaves its messages in English, a few with a file name filled in; each of its message forms
// is matched here, translated, and its values put back as they came. A text of no known form
// (a newer library's, or one cut short) stays as the library wrote it.
class TLibraryMessages {
    Q_DECLARE_TR_FUNCTIONS(TLibraryMessages)
public:
    static QString Translate(const QString& message);
    // Every form, in English as the translations hold it: the library's printf conversions
    // (%s, %d ...) are %1, %2 ... in their order.
    static QStringList Forms();
};
