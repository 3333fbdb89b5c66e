// SPDX-License-Identifier: GPL-3.0-or-later
#include "win1252.h"

#include <QStringDecoder>
#include <QStringView>

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uniset.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <cstring>
#include <limits>
#include <memory>

namespace {

// 0x80-0x9F of Windows-1252. The five unassigned bytes map to the C1 controls of the
// same value, as the system's own conversion does, so every byte survives a round trip.
constexpr char16_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of a code point, or -1 when Windows-1252 has none. A NUL has none: it would
// end the text early inside the library.
int Byte(char32_t code)
{
    if (code == 0)
        return -1;
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return int(code);
    for (int i = 0; i < 32; ++i)
        if (High[i] == code)
            return 0x80 + i;
    return -1;
}

// Cyrillic letters for which ICU writes accents Windows-1252 lacks or that read as another
// letter once they are gone (ю û, я â, ч č, щ ŝ, љ l̂, ...): the scholarly forms in the
// letters Windows-1252 has.
struct TCyrillicForm {
    char16_t Letter;
    const char16_t* Latin;
};
constexpr TCyrillicForm CyrillicForms[] = {
    {u'ю', u"ju"}, {u'я', u"ja"}, {u'є', u"je"}, {u'ї', u"ji"}, {u'ч', u"ch"},
    {u'щ', u"šch"}, {u'љ', u"lj"}, {u'њ', u"nj"}, {u'џ', u"dž"}, {u'ѕ', u"dz"},
};

// The forms as rules ahead of Any-Latin. A capital before or after a capital is a word in
// capitals (ЮРИЙ JURIJ), else it starts one (Юрий Jurij).
icu::UnicodeString CyrillicRules()
{
    icu::UnicodeString rules;
    for (const TCyrillicForm& f : CyrillicForms) {
        const icu::UnicodeString letter(f.Letter);
        const icu::UnicodeString latin(f.Latin);
        icu::UnicodeString capital(letter);
        capital.toUpper();
        icu::UnicodeString upper(latin);
        upper.toUpper();
        icu::UnicodeString title(latin);
        title.replace(0, 1, icu::UnicodeString(latin, 0, 1).toUpper());
        rules += u"[:Lu:] { " + capital + u" > " + upper + u"; ";
        rules += capital + u" } [:Lu:] > " + upper + u"; ";
        rules += capital + u" > " + title + u"; ";
        rules += letter + u" > " + latin + u"; ";
    }
    rules += u":: Any-Latin;";
    return rules;
}

// Everything without a byte: the only characters the transliteration may touch, so that
// é, €, “ and the like stay exactly as they are.
const icu::UnicodeSet& Outside()
{
    static const icu::UnicodeSet set = [] {
        icu::UnicodeSet inside(0x01, 0x7F);
        inside.add(0xA0, 0xFF);
        for (const char16_t c : High)
            inside.add(c);
        icu::UnicodeSet outside(inside);
        outside.complement();
        outside.freeze();
        return outside;
    }();
    return set;
}

std::unique_ptr<icu::Transliterator> MakeToLatin()
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createFromRules(
        icu::UnicodeString(u"Korvander-Latin"), CyrillicRules(), UTRANS_FORWARD, parseError,
        status));
    if (U_FAILURE(status))
        return nullptr;
    t->adoptFilter(new icu::UnicodeSet(Outside()));
    return t;
}

std::unique_ptr<icu::Transliterator> MakeInstance(const char16_t* id)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(
        icu::Transliterator::createInstance(icu::UnicodeString(id), UTRANS_FORWARD, status));
    return U_FAILURE(status) ? nullptr : std::move(t);
}

// Pinyin carries its tones as accents, of which Windows-1252 has only some: without any
// the syllables read alike.
std::unique_ptr<icu::Transliterator> MakeHanToLatin()
{
    return MakeInstance(u"Han-Latin; NFD; [:Nonspacing Mark:] Remove; NFC");
}

std::unique_ptr<icu::Transliterator> MakeToAscii() { return MakeInstance(u"Latin-ASCII"); }

// A transliterator is not to be used by two threads at once, and tracks may be read off
// the window's thread: each thread gets its own copy of one made at the first need. Null
// when ICU lacks its data; the characters then become "?".
template <std::unique_ptr<icu::Transliterator> (*Make)()>
icu::Transliterator* PerThread()
{
    static const std::unique_ptr<icu::Transliterator> made = Make();
    thread_local const std::unique_ptr<icu::Transliterator> own(made ? made->clone() : nullptr);
    return own.get();
}

bool IsHan(UChar32 c)
{
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(c, &status) == USCRIPT_HAN && U_SUCCESS(status);
}

void HanToLatin(icu::UnicodeString& s)
{
    icu::Transliterator* han = PerThread<MakeHanToLatin>();
    if (!han)
        return;
    for (int32_t i = 0; i < s.length();) {
        if (!IsHan(s.char32At(i))) {
            i += U16_LENGTH(s.char32At(i));
            continue;
        }
        int32_t end = i;
        while (end < s.length() && IsHan(s.char32At(end)))
            end += U16_LENGTH(s.char32At(end));
        const int32_t start = i;
        i = han->transliterate(s, start, end);
        // Syllables of their own beside the letters or kana around them.
        if (i < s.length() && u_isalnum(s.char32At(i)))
            s.insert(i++, u' ');
        if (start > 0 && u_isalnum(s.char32At(start - 1))) {
            s.insert(start, u' ');
            ++i;
        }
    }
}

// The nearest Windows-1252 letters of a code point without a byte, appended to out.
void AppendNearest(QByteArray& out, UChar32 c)
{
    // An accent that no letter before it could carry: the letter stays without it.
    if (u_charType(c) == U_NON_SPACING_MARK)
        return;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    icu::UnicodeString parts;
    if (U_SUCCESS(status) && nfd->getDecomposition(c, parts) && !parts.isEmpty()) {
        // A letter with accents (ō, ź, ǘ): its base letter with those of its accents that
        // Windows-1252 has on it.
        UChar32 letter = parts.char32At(0);
        if (Byte(letter) >= 0) {
            for (int32_t i = U16_LENGTH(letter); i < parts.length();) {
                const UChar32 mark = parts.char32At(i);
                const UChar32 composed = nfc->composePair(letter, mark);
                if (composed >= 0 && Byte(composed) >= 0)
                    letter = composed;
                i += U16_LENGTH(mark);
            }
            out.append(char(Byte(letter)));
            return;
        }
    }
    // Letters of their own (ł, đ, ŋ), ligatures, the primes of Cyrillic's hard and soft signs.
    if (icu::Transliterator* ascii = PerThread<MakeToAscii>()) {
        const icu::UnicodeString original(c);
        icu::UnicodeString s(original);
        ascii->transliterate(s);
        QByteArray bytes;
        bool ok = s != original && !s.isEmpty();
        for (int32_t i = 0; ok && i < s.length();) {
            const UChar32 code = s.char32At(i);
            ok = Byte(code) >= 0;
            bytes.append(char(Byte(code)));
            i += U16_LENGTH(code);
        }
        if (ok) {
            out.append(bytes);
            return;
        }
    }
    out.append('?');
}

bool AllInside(const icu::UnicodeString& s)
{
    for (int32_t i = 0; i < s.length();) {
        const UChar32 code = s.char32At(i);
        if (Byte(code) < 0)
            return false;
        i += U16_LENGTH(code);
    }
    return true;
}

QByteArray Transliterated(const QString& text, qsizetype maxChars, bool* changed)
{
    // Characters past what is stored are not worth the work: a source character gives at
    // least one stored character unless it is an accent, so the margin moves the cut only in
    // a text that is mostly loose accents.
    qsizetype length = qMin<qsizetype>(text.size(), std::numeric_limits<int32_t>::max());
    if (maxChars >= 0 && length > 4 * maxChars + 64)
        length = 4 * maxChars + 64;
    icu::UnicodeString s(reinterpret_cast<const UChar*>(text.constData()), int32_t(length));
    // A letter typed as letter and accent is one letter where Windows-1252 has it.
    UErrorCode status = U_ZERO_ERROR;
    if (const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status); U_SUCCESS(status)) {
        icu::UnicodeString composed = nfc->normalize(s, status);
        if (U_SUCCESS(status))
            s = composed;
    }
    const icu::UnicodeString source = s;
    if (!AllInside(s)) {
        HanToLatin(s);
        if (icu::Transliterator* latin = PerThread<MakeToLatin>())
            latin->transliterate(s);
    }

    QByteArray result;
    result.reserve(s.length());
    for (int32_t i = 0; i < s.length() && (maxChars < 0 || result.size() < maxChars);) {
        const UChar32 code = s.char32At(i);
        if (const int b = Byte(code); b >= 0)
            result.append(char(b));
        else
            AppendNearest(result, code);
        i += U16_LENGTH(code);
    }
    if (maxChars >= 0 && result.size() > maxChars)
        result.truncate(maxChars);
    if (changed) {
        // Changed unless what is stored is simply the beginning of the text.
        const QString stored = TWin1252::ToQString(result);
        *changed = source.length() < stored.size()
                   || icu::UnicodeString(reinterpret_cast<const UChar*>(stored.constData()), int32_t(stored.size()))
                          != icu::UnicodeString(source, 0, int32_t(stored.size()));
    }
    return result;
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
    const int b = ch.isSurrogate() ? -1 : Byte(ch.unicode());
    return b < 0 ? '?' : char(b);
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

QByteArray TWin1252::FromQString(const QString& text, qsizetype maxChars, bool* changed)
{
    const qsizetype n = maxChars >= 0 ? qMin(maxChars, text.size()) : text.size();
    QByteArray result(n, Qt::Uninitialized);
    char* out = result.data();
    const QChar* in = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i].unicode();
        const int b = c >= 0xD800 && c <= 0xDFFF ? -1 : Byte(c);
        if (b < 0)
            return Transliterated(text, maxChars, changed);
        out[i] = char(b);
    }
    if (changed)
        *changed = false;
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
