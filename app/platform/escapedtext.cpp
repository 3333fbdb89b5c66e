// SPDX-License-Identifier: GPL-3.0-or-later
#include "escapedtext.h"

namespace EscapedText {

// Turns a value into text without line breaks or tabs and back again. Escape doubles each
// backslash as well, which lets Unescape tell a real backslash followed by "n" from a newline.
// Unescape stops at the first escape it does not know.
QString Escape(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

bool Unescape(const QString& value, QString* out, TFault* fault, QChar* unknown)
{
    const auto fail = [fault, unknown](TFault why, QChar letter) {
        if (fault)
            *fault = why;
        if (unknown)
            *unknown = letter;
        return false;
    };
    // Cleared before value is read, so out must not be the same string, nor null.
    out->clear();
    out->reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\')) {
            *out += c;
            continue;
        }
        // Steps on to the letter after the backslash. After a failure out keeps what was read so
        // far.
        if (++i >= value.size())
            return fail(TFault::TrailingBackslash, QChar());
        switch (value.at(i).unicode()) {
        case '\\': *out += QLatin1Char('\\'); break;
        case 'n': *out += QLatin1Char('\n'); break;
        case 'r': *out += QLatin1Char('\r'); break;
        case 't': *out += QLatin1Char('\t'); break;
        default: return fail(TFault::UnknownEscape, value.at(i));
        }
    }
    if (fault)
        *fault = TFault::None;
    return true;
}

} // namespace EscapedText
