// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The library keeps its texts as Windows-1252 bytes, exactly as the music and dBase
// files hold them. Characters that Windows-1252 cannot show are written in the nearest
// Windows-1252 letters (other scripts transliterated to Latin, accents Windows-1252 lacks
// dropped); only what has no such letters becomes "?".
class TWin1252 {
public:
    static QString ToQString(const char* text);
    static QString ToQString(const QByteArray& bytes);
    // Bytes of an outside file written in UTF-8 or in Windows-1252 (cue sheets, RIFF
    // texts): read as UTF-8 when they are valid UTF-8, else as Windows-1252.
    static QString FromUtf8OrWin1252(const QByteArray& bytes);
    // The same for a text a library handed over as ISO-8859-1, which it took the bytes for:
    // its bytes are recovered first. A text holding characters beyond ISO-8859-1 is kept.
    static QString FromMisreadLatin1(const QString& text);
    // At most maxChars characters when maxChars >= 0, counted after transliteration.
    // changed, when given, tells whether the text had characters that had to be written
    // otherwise (a cut alone is no change). A text of Windows-1252 characters costs no
    // transliteration.
    static QByteArray FromQString(const QString& text, qsizetype maxChars = -1, bool* changed = nullptr);
    static QChar ToUnicode(unsigned char byte);
    // '?' for characters outside Windows-1252: one character has no room for a transliteration.
    static char FromUnicode(QChar ch);
};
