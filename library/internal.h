// SPDX-License-Identifier: GPL-3.0-or-later
// Library-wide plumbing: contract checks, fatal exits, the last-error text, the changed
// flag and the text helpers (Windows-1252 cuts, case mapping and locale collation).
// Everything here has hidden visibility; only korvlib.h is exported.
#pragma once

#include "korvlib.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

namespace korv {

// Field widths of the records and of the global state (bytes, NUL included).
inline constexpr int kNameSize = 50; // artist name, album and song titles: 49 characters
inline constexpr int kAlbumTextSize = 26; // album texts 1 and 2: 25 characters
inline constexpr int kErrorTextSize = 512; // last-error text: 511 characters
inline constexpr int kFileNameSize = 255; // current file name: 254 characters

// A broken caller contract: writes "Assertion failed: <condition>, file <module>, line <line>"
// and "Abnormal program termination" to standard error and ends the process with status 3.
[[noreturn]] void AssertFailed(const char* condition, const char* module, int line) noexcept;
// Exhausted memory: writes "Out of memory" to standard error and ends the process with status 3.
[[noreturn]] void OutOfMemory() noexcept;
// Any other fatal condition (an unexpected exception at the C boundary).
[[noreturn]] void FatalExit(const char* text) noexcept;

// Every source file defines `static constexpr char kModule[] = "DB";` (its module name in
// upper case) before using KORV_ASSERT, so the message names the module.
#define KORV_ASSERT(cond) ((cond) ? (void)0 : ::korv::AssertFailed(#cond, kModule, __LINE__))
// The same with an explicit condition text, where the code cannot spell it literally.
#define KORV_ASSERT_TEXT(cond, text) ((cond) ? (void)0 : ::korv::AssertFailed(text, kModule, __LINE__))
// For code in headers, which has no module of its own.
#define KORV_ASSERT_IN(module, cond) ((cond) ? (void)0 : ::korv::AssertFailed(#cond, module, __LINE__))

// Runs the body of an export: no C++ exception may cross the C interface, and a failed
// allocation is the library's "Out of memory" exit.
template <class F> auto Guard(F&& body) noexcept -> decltype(body())
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        OutOfMemory();
    } catch (...) {
        FatalExit("Abnormal program termination");
    }
}

// Last-error text: copied and cut to 511 characters; never cleared on success.
void SetLastError(const char* text);
const char* LastError();

// The changed flag (unsaved changes).
void SetChanged(bool changed);
bool Changed();

// --- Texts (Windows-1252 bytes) ---

// Copies src into a caller buffer: at most bufSize - 1 characters, always NUL-terminated.
// bufSize must be at least 1. A null src gives an empty text.
void CopyOut(char* buf, int bufSize, const char* src);
// Stores src into a fixed record field of fieldSize bytes: cut to fieldSize - 1 characters;
// the bytes after the terminator are zeroed so that stored blocks are reproducible.
void StoreText(char* field, int fieldSize, const char* src);
// Windows-1252 case mapping (ASCII letters, the accented Latin-1 letters and
// Š/Œ/Ž/Ÿ <-> š/œ/ž/ÿ); other bytes are returned unchanged.
unsigned char AnsiUpper(unsigned char c);
unsigned char AnsiLower(unsigned char c);
void AnsiUpperInPlace(char* text);
// The Unicode character of a Windows-1252 byte (undefined bytes map to the C1 controls).
wchar_t DecodeAnsi(unsigned char c);

// The case-insensitive sort key of a text under the user's collation (LC_COLLATE of the
// environment; never setlocale). Keys compare with SortKey::compare exactly as the texts
// compare with the locale's case-insensitive collation.
//
// The locale's transform gives a sequence of weights; a key holds them in the byte form of
// UTF-8 (extended to 31 bits), which keeps their order under a plain byte comparison and takes
// a half to a quarter of the memory, so that comparing keys touches fewer cache lines. A key
// of up to 56 bytes (any name under a code point collation) is kept inside its record: it
// costs no allocation, and a search reads it from the record it already visits.
class SortKey {
public:
    SortKey() noexcept { inline_[0] = '\0'; }
    SortKey(const char* bytes, size_t n) { Assign(bytes, n); }
    SortKey(const SortKey& other) { Assign(other.data(), other.size_); }
    SortKey(SortKey&& other) noexcept { Take(other); }
    SortKey& operator=(const SortKey& other)
    {
        if (this != &other) {
            Release();
            Assign(other.data(), other.size_);
        }
        return *this;
    }
    SortKey& operator=(SortKey&& other) noexcept
    {
        if (this != &other) {
            Release();
            Take(other);
        }
        return *this;
    }
    ~SortKey() { Release(); }

    // <0, 0, >0 as the bytes compare (unsigned), a key before any longer one it begins.
    int compare(const SortKey& other) const noexcept
    {
        const size_t n = size_ < other.size_ ? size_ : other.size_;
        const int r = n ? std::memcmp(data(), other.data(), n) : 0;
        if (r != 0)
            return r;
        return size_ < other.size_ ? -1 : size_ > other.size_ ? 1 : 0;
    }
    const char* data() const noexcept { return size_ <= kInline ? inline_ : heap_; }
    size_t size() const noexcept { return size_; }

private:
    static constexpr size_t kInline = 56;
    void Assign(const char* bytes, size_t n)
    {
        char* to = inline_;
        if (n > kInline)
            to = heap_ = new char[n];
        size_ = n;
        if (n)
            std::memcpy(to, bytes, n);
    }
    void Take(SortKey& other) noexcept
    {
        size_ = other.size_;
        if (size_ > kInline)
            heap_ = other.heap_;
        else
            std::memcpy(inline_, other.inline_, kInline);
        other.size_ = 0;
    }
    void Release() noexcept
    {
        if (size_ > kInline)
            delete[] heap_;
        size_ = 0;
    }

    size_t size_ = 0;
    union {
        char inline_[kInline];
        char* heap_;
    };
};
SortKey CollationKey(const char* text);
// <0, 0, >0: the locale's case-insensitive and case-sensitive comparisons.
int CompareNoCase(const char* a, const char* b);
int CompareCase(const char* a, const char* b);

// Sign of a - b as int16, for BASORT comparators (never overflows).
inline int16_t Sign(int32_t a, int32_t b)
{
    return static_cast<int16_t>((a > b) - (a < b));
}

} // namespace korv
