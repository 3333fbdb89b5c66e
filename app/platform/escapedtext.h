// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The escapes of the program's line-by-line text files (tapes, source indexes): in a value a
// backslash starts "\\" (backslash), "\n", "\r" or "\t", so that a value stays on its line
// and tabs can separate fields.
namespace EscapedText {
QString Escape(const QString& value);

// What stands in the way of reading a value back.
enum class TFault { None, TrailingBackslash, UnknownEscape };
// False when value holds an escape that is none; *unknown is then the letter after the
// backslash (none for a trailing backslash).
bool Unescape(const QString& value, QString* out, TFault* fault = nullptr, QChar* unknown = nullptr);
} // namespace EscapedText
