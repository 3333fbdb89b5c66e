#pragma once

#include <QByteArray>
#include <QString>

// The library keeps its texts as Windows-1252 bytes, exactly as the music and dBase
// files hold them. Characters that Windows-1252 cannot show become "?".
class TWin1252 {
public:
    static QString ToQString(const char* text);
    static QString ToQString(const QByteArray& bytes);
    // At most maxChars characters when maxChars >= 0.
    static QByteArray FromQString(const QString& text, qsizetype maxChars = -1);
    static QChar ToUnicode(unsigned char byte);
    // '?' for characters outside Windows-1252.
    static char FromUnicode(QChar ch);
};
