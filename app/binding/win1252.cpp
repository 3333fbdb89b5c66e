#include "win1252.h"

#include <QStringDecoder>

#include <QList>
#include <QStringView>

#include <cstring>

namespace {

// 0x80-0x9F of Windows-1252. The five unassigned bytes map to the C1 controls of the
// same value, as the system's own conversion does, so every byte survives a round trip.
constexpr char16_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char Encode(char32_t code)
{
    if (code == 0)
        return '?';
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    for (int i = 0; i < 32; ++i)
        if (High[i] == code)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QChar TWin1252::ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(High[byte - 0x80]);
    return QChar(char16_t(byte));
}

char TWin1252::FromUnicode(QChar ch)
{
    if (ch.isSurrogate())
        return '?';
    return Encode(ch.unicode());
}

QString TWin1252::ToQString(const char* text)
{
    if (!text)
        return QString();
    // Sized once: every list rebuild converts a title per row.
    const qsizetype length = static_cast<qsizetype>(std::strlen(text));
    QString result(length, Qt::Uninitialized);
    QChar* out = result.data();
    for (qsizetype i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        out[i] = byte >= 0x80 && byte < 0xA0 ? QChar(High[byte - 0x80]) : QChar(char16_t(byte));
    }
    return result;
}

QString TWin1252::ToQString(const QByteArray& bytes)
{
    QString result;
    result.reserve(bytes.size());
    for (const char c : bytes) {
        if (c == '\0')
            break;
        result.append(ToUnicode(static_cast<unsigned char>(c)));
    }
    return result;
}

QByteArray TWin1252::FromQString(const QString& text, qsizetype maxChars)
{
    QByteArray result;
    result.reserve(text.size());
    // Walk code points, so a character outside the Basic Multilingual Plane is one "?".
    for (const char32_t code : QStringView(text).toUcs4()) {
        if (maxChars >= 0 && result.size() >= maxChars)
            break;
        result.append(Encode(code));
    }
    return result;
}

QString TWin1252::FromUtf8OrWin1252(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes);
    return utf8.hasError() ? ToQString(bytes) : decoded;
}

QString TWin1252::FromMisreadLatin1(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return text;
    return FromUtf8OrWin1252(text.toLatin1());
}
