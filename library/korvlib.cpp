// SPDX-License-Identifier: GPL-3.0-or-later
// Library frame: entry and exit, global flags, the last-error text, fatal exits and the
// text helpers shared by all modules.
#include "internal.h"
#include "records.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>
#include <vector>

namespace korv {
namespace {

static constexpr char kModule[] = "KORVLIB";

char gLastError[kErrorTextSize];
char gFileName[kFileNameSize];
bool gChanged = false;
bool gSortByTime = false;

void WriteStderr(const char* text) noexcept
{
    size_t len = std::strlen(text);
    while (len > 0) {
        const ssize_t n = ::write(STDERR_FILENO, text, len);
        if (n <= 0)
            return;
        text += n;
        len -= static_cast<size_t>(n);
    }
}

// Windows-1252 0x80-0x9F; the five undefined bytes map to the C1 controls.
constexpr char16_t kHighControls[32] = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

// The user's collation from the environment, without touching the process locale.
// Freed when the library is unloaded, so a program that reloads it leaks nothing.
struct CollationHolder {
    locale_t loc;
    CollationHolder()
    {
        loc = newlocale(LC_COLLATE_MASK, "", static_cast<locale_t>(nullptr));
        if (!loc)
            loc = newlocale(LC_COLLATE_MASK, "C", static_cast<locale_t>(nullptr));
    }
    ~CollationHolder()
    {
        if (loc)
            freelocale(loc);
    }
};

locale_t CollationLocale()
{
    static CollationHolder holder;
    return holder.loc;
}

// Every byte's character, plain and case-folded, so that texts are decoded by table.
struct DecodeTables {
    wchar_t plain[256];
    wchar_t folded[256];
    DecodeTables()
    {
        for (int c = 0; c < 256; ++c) {
            plain[c] = DecodeAnsi(static_cast<unsigned char>(c));
            folded[c] = DecodeAnsi(AnsiLower(static_cast<unsigned char>(c)));
        }
    }
};

const DecodeTables& Tables()
{
    static const DecodeTables tables;
    return tables;
}

// Decodes into out (reused, so keys cost no allocation of their own).
void DecodeInto(const char* text, bool fold, std::wstring& out)
{
    const size_t n = text ? std::strlen(text) : 0;
    out.resize(n);
    const wchar_t* table = fold ? Tables().folded : Tables().plain;
    for (size_t i = 0; i < n; ++i)
        out[i] = table[static_cast<unsigned char>(text[i])];
}

std::wstring Decode(const char* text, bool fold)
{
    std::wstring w;
    DecodeInto(text, fold, w);
    return w;
}

// Writes one weight in the byte form of UTF-8 extended to 31 bits: a larger weight never
// has a smaller first byte, so byte order is weight order. The locales' weights and code
// points are far below 2^31.
char* PutWeight(char* p, uint32_t v)
{
    if (v < 0x80) {
        *p++ = static_cast<char>(v);
        return p;
    }
    int tail = v < 0x800 ? 1 : v < 0x10000 ? 2 : v < 0x200000 ? 3 : v < 0x4000000 ? 4 : 5;
    static constexpr unsigned char kLead[] = { 0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC };
    *p++ = static_cast<char>(kLead[tail] | (v >> (6 * tail)));
    while (tail-- > 0)
        *p++ = static_cast<char>(0x80 | ((v >> (6 * tail)) & 0x3F));
    return p;
}

SortKey Encode(const wchar_t* weights, size_t n)
{
    static std::vector<char> bytes; // reused, like the transform's buffer
    if (bytes.size() < 6 * n)
        bytes.resize(6 * n);
    char* p = bytes.data();
    size_t i = 0;
    // Runs of weights below 0x80 (most of a text in the C locales) are one byte each.
    while (i + 8 <= n) {
        uint32_t any = 0;
        for (size_t k = 0; k < 8; ++k)
            any |= static_cast<uint32_t>(weights[i + k]);
        if (any >= 0x80)
            break;
        for (size_t k = 0; k < 8; ++k)
            p[k] = static_cast<char>(weights[i + k]);
        i += 8;
        p += 8;
    }
    for (; i < n; ++i)
        p = PutWeight(p, static_cast<uint32_t>(weights[i]) & 0x7FFFFFFFu);
    return SortKey(bytes.data(), static_cast<size_t>(p - bytes.data()));
}

// Whether the collation orders by code point alone (C, POSIX, C.UTF-8): its transform then
// changes nothing, and a key is the folded text's code points. Both the name and a probe of
// every character must say so.
bool CodepointCollation(locale_t loc)
{
    if (!loc)
        return true; // Transform falls back to code points
    const char* name = nl_langinfo_l(NL_LOCALE_NAME(LC_COLLATE), loc);
    bool plain = false;
    for (const char* known : { "C", "POSIX", "C.UTF-8", "C.utf8" })
        plain = plain || (name && std::strcmp(name, known) == 0);
    if (!plain)
        return false;
    wchar_t probe[256], out[1024];
    size_t n = 0;
    for (int c = 1; c < 256; ++c)
        probe[n++] = Tables().folded[c];
    probe[n] = L'\0';
    return wcsxfrm_l(out, probe, sizeof out / sizeof out[0], loc) == n && std::wmemcmp(out, probe, n) == 0;
}

// The key bytes of every folded byte under a code point collation.
struct PlainKeyTables {
    char bytes[256][4];
    unsigned char size[256];
    PlainKeyTables()
    {
        for (int c = 0; c < 256; ++c)
            size[c] = static_cast<unsigned char>(PutWeight(bytes[c], static_cast<uint32_t>(Tables().folded[c])) - bytes[c]);
    }
};

SortKey PlainKey(const char* text)
{
    static const PlainKeyTables tables;
    static std::vector<char> bytes; // reused, like the transform's buffer
    const size_t n = std::strlen(text);
    if (bytes.size() < 3 * n + 4) // at most three bytes a character, and each copy writes four
        bytes.resize(3 * n + 4);
    char* p = bytes.data();
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::memcpy(p, tables.bytes[c], 4);
        p += tables.size[c];
    }
    return SortKey(bytes.data(), static_cast<size_t>(p - bytes.data()));
}

SortKey Transform(const std::wstring& w)
{
    locale_t loc = CollationLocale();
    if (!loc)
        return Encode(w.data(), w.size());
    constexpr size_t kFailed = static_cast<size_t>(-1);
    // Sized for the longest keys the locales make (en_US about 4 weights per character plus
    // separators), so a key is transformed once; a longer one still fits on the second call.
    // Reused (the library has one thread); a thread_local would keep the library loaded
    // after the program unloads it, and with it the old database.
    static std::vector<wchar_t> out;
    if (out.size() < w.size() * 8 + 64)
        out.resize(w.size() * 8 + 64);
    size_t n = wcsxfrm_l(out.data(), w.c_str(), out.size(), loc);
    if (n != kFailed && n >= out.size()) {
        out.resize(n + 1);
        n = wcsxfrm_l(out.data(), w.c_str(), out.size(), loc);
    }
    if (n == kFailed || n >= out.size())
        return Encode(w.data(), w.size()); // not collatable: fall back to code point order
    return Encode(out.data(), n);
}

int Coll(const std::wstring& a, const std::wstring& b)
{
    locale_t loc = CollationLocale();
    const int r = loc ? wcscoll_l(a.c_str(), b.c_str(), loc) : a.compare(b);
    return (r > 0) - (r < 0);
}

} // namespace

void AssertFailed(const char* condition, const char* module, int line) noexcept
{
    char text[700];
    std::snprintf(text, sizeof text, "Assertion failed: %s, file %s, line %d\n", condition, module, line);
    WriteStderr(text);
    WriteStderr("Abnormal program termination\n");
    std::_Exit(3);
}

void OutOfMemory() noexcept
{
    WriteStderr("Out of memory\n");
    std::_Exit(3);
}

void FatalExit(const char* text) noexcept
{
    WriteStderr(text);
    WriteStderr("\n");
    std::_Exit(3);
}

void SetLastError(const char* text)
{
    StoreText(gLastError, kErrorTextSize, text);
}
const char* LastError()
{
    return gLastError;
}

void SetChanged(bool changed)
{
    gChanged = changed;
}
bool Changed()
{
    return gChanged;
}

bool SortByTime()
{
    return gSortByTime;
}
void SetSortByTime(bool on)
{
    gSortByTime = on;
}
const char* CurrentFileName()
{
    return gFileName;
}
void SetCurrentFileName(const char* name)
{
    StoreText(gFileName, kFileNameSize, name);
}

void CopyOut(char* buf, int bufSize, const char* src)
{
    KORV_ASSERT(buf);
    KORV_ASSERT(bufSize > 0);
    const size_t n = src ? strnlen(src, static_cast<size_t>(bufSize) - 1) : 0;
    if (n)
        std::memcpy(buf, src, n);
    buf[n] = '\0';
}

void StoreText(char* field, int fieldSize, const char* src)
{
    const size_t n = src ? strnlen(src, static_cast<size_t>(fieldSize) - 1) : 0;
    if (n)
        std::memmove(field, src, n);
    std::memset(field + n, 0, static_cast<size_t>(fieldSize) - n);
}

unsigned char AnsiUpper(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 0x20);
    switch (c) {
    case 0x9A:
        return 0x8A; // š Š
    case 0x9C:
        return 0x8C; // œ Œ
    case 0x9E:
        return 0x8E; // ž Ž
    case 0xFF:
        return 0x9F; // ÿ Ÿ
    default:
        return c;
    }
}

unsigned char AnsiLower(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 0x20);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 0x20);
    switch (c) {
    case 0x8A:
        return 0x9A;
    case 0x8C:
        return 0x9C;
    case 0x8E:
        return 0x9E;
    case 0x9F:
        return 0xFF;
    default:
        return c;
    }
}

void AnsiUpperInPlace(char* text)
{
    for (; *text; ++text)
        *text = static_cast<char>(AnsiUpper(static_cast<unsigned char>(*text)));
}

wchar_t DecodeAnsi(unsigned char c)
{
    if (c >= 0x80 && c <= 0x9F)
        return static_cast<wchar_t>(kHighControls[c - 0x80]);
    return static_cast<wchar_t>(c);
}

SortKey CollationKey(const char* text)
{
    // A new record starts with an empty text; the locales transform it to nothing.
    if (!text || !*text)
        return SortKey();
    static const bool plain = CodepointCollation(CollationLocale());
    if (plain)
        return PlainKey(text);
    static std::wstring decoded;
    DecodeInto(text, true, decoded);
    return Transform(decoded);
}

int CompareNoCase(const char* a, const char* b)
{
    return Coll(Decode(a, true), Decode(b, true));
}

int CompareCase(const char* a, const char* b)
{
    return Coll(Decode(a, false), Decode(b, false));
}

int16_t Count16(int32_t n)
{
    return static_cast<int16_t>(n > 32767 ? 32767 : n);
}

} // namespace korv

using namespace korv;

int16_t WEP(int16_t)
{
    return 1;
}

int16_t LIBMAIN(uint16_t, uint16_t, uint16_t, const char*)
{
    return 1;
}

const char* GETERRORTEXT(void)
{
    return LastError();
}

void SETFILENAME(const char* fileName)
{
    SetCurrentFileName(fileName);
    SetChanged(true);
}

int16_t SETSORTBYTIME(int16_t flag)
{
    SetSortByTime(flag != 0);
    return SortByTime() ? 1 : 0;
}

int16_t GETALBUMCOUNT(void)
{
    return Count16(DbLists().albums.Count());
}
int16_t GETARTISTCOUNT(void)
{
    return Count16(DbLists().artists.Count());
}
int16_t GETSONGCOUNT(void)
{
    return Count16(DbLists().songs.Count());
}
int16_t GETDBCHANGED(void)
{
    return Changed() ? 1 : 0;
}
