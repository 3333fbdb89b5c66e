// SPDX-License-Identifier: GPL-3.0-or-later
// Chunked arrays: every list of handles the library hands out, and the working arrays of
// the music-file reader and writer. Items live in chunks of 1024, so no allocation holds
// more than 4096 bytes of items however long the list.
#pragma once

#include "internal.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace korv {

inline constexpr int32_t kChunkItems = 1024;
// Chunk count is a 16-bit field.
inline constexpr int32_t kMaxChunkedItems = 32767 * kChunkItems;

// One template serves the three item widths (BigArray 32-bit, WordArray 16-bit, ByteArray 8-bit).
template <class T> struct ChunkedArray {
    int32_t itemCnt = 0; // at least 1
    int16_t chunkCnt = 0; // ceil(itemCnt / 1024)
    int16_t lastChunkCnt = 0; // 1 to 1024
    T** chunks = nullptr; // chunkCnt pointers

    // Null when memory is short (everything allocated is released) or the count cannot
    // be represented (negative, or more than 32767 chunks). A count of 0 is taken as 1.
    template <class Derived> static Derived* CreateAs(int32_t count)
    {
        if (count < 0 || count > kMaxChunkedItems)
            return nullptr;
        if (count == 0)
            count = 1;
        auto* a = new (std::nothrow) Derived();
        if (!a)
            return nullptr;
        const int32_t chunkCount = (count + kChunkItems - 1) / kChunkItems;
        a->chunks = static_cast<T**>(std::calloc(static_cast<size_t>(chunkCount), sizeof(T*)));
        if (!a->chunks) {
            delete a;
            return nullptr;
        }
        a->itemCnt = count;
        a->chunkCnt = static_cast<int16_t>(chunkCount);
        a->lastChunkCnt = static_cast<int16_t>(count - kChunkItems * (chunkCount - 1));
        for (int32_t k = 0; k < chunkCount; ++k) {
            const int32_t n = k == chunkCount - 1 ? a->lastChunkCnt : kChunkItems;
            a->chunks[k] = static_cast<T*>(std::calloc(static_cast<size_t>(n), sizeof(T)));
            if (!a->chunks[k]) {
                Destroy(a);
                return nullptr;
            }
        }
        return a;
    }
    static void Destroy(ChunkedArray* a) noexcept
    {
        if (!a)
            return;
        if (a->chunks) {
            for (int32_t k = 0; k < a->chunkCnt; ++k)
                std::free(a->chunks[k]);
            std::free(a->chunks);
        }
        delete a;
    }

    int32_t ChunkItems(int32_t k) const { return k == chunkCnt - 1 ? lastChunkCnt : kChunkItems; }

    T Get(int32_t index) const
    {
        KORV_ASSERT_IN("BIGARRAY", index >= 0);
        const ChunkedArray* ba = this;
        KORV_ASSERT_IN("BIGARRAY", index < ba->itemCnt);
        return chunks[index >> 10][index & 1023];
    }
    T Set(int32_t index, T item)
    {
        KORV_ASSERT_IN("BIGARRAY", index >= 0);
        const ChunkedArray* ba = this;
        KORV_ASSERT_IN("BIGARRAY", index < ba->itemCnt);
        chunks[index >> 10][index & 1023] = item;
        return item;
    }

    // Fills every chunk in order through read(void* dest, size_t bytes) -> bool (the file
    // holds the items little-endian). False at the first failed read.
    template <class Reader> bool ReadAll(Reader&& read)
    {
        for (int32_t k = 0; k < chunkCnt; ++k) {
            const size_t bytes = static_cast<size_t>(ChunkItems(k)) * sizeof(T);
            if (!read(static_cast<void*>(chunks[k]), bytes))
                return false;
            if constexpr (sizeof(T) > 1 && std::endian::native == std::endian::big)
                for (int32_t i = 0; i < ChunkItems(k); ++i)
                    chunks[k][i] = ByteSwap(chunks[k][i]);
        }
        return true;
    }
    bool ReadAll(std::FILE* file)
    {
        return ReadAll(
            [file](void* dest, size_t bytes) { return std::fread(dest, 1, bytes, file) == bytes; });
    }
    // The inverse of ReadAll through write(const void* src, size_t bytes) -> bool.
    template <class Writer> bool WriteAll(Writer&& write) const
    {
        static_assert(sizeof(T) == 1 || std::endian::native == std::endian::little,
            "WriteAll writes the host byte order");
        for (int32_t k = 0; k < chunkCnt; ++k)
            if (!write(static_cast<const void*>(chunks[k]), static_cast<size_t>(ChunkItems(k)) * sizeof(T)))
                return false;
        return true;
    }
    bool WriteAll(std::FILE* file) const
    {
        return WriteAll(
            [file](const void* src, size_t bytes) { return std::fwrite(src, 1, bytes, file) == bytes; });
    }

private:
    static T ByteSwap(T v)
    {
        using U = std::make_unsigned_t<T>;
        U u = static_cast<U>(v), r = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            r = static_cast<U>((r << 8) | ((u >> (8 * i)) & 0xFF));
        return static_cast<T>(r);
    }
};

struct WordArray : ChunkedArray<int16_t> {
    static WordArray* Create(int32_t count) { return CreateAs<WordArray>(count); }
};
struct ByteArray : ChunkedArray<uint8_t> {
    static ByteArray* Create(int32_t count) { return CreateAs<ByteArray>(count); }
};
inline void Free(WordArray* a)
{
    ChunkedArray<int16_t>::Destroy(a);
}
inline void Free(ByteArray* a)
{
    ChunkedArray<uint8_t>::Destroy(a);
}

} // namespace korv

// The exported list type (opaque to the caller).
struct BigArray : korv::ChunkedArray<uint32_t> {
    static BigArray* Create(int32_t count) { return CreateAs<BigArray>(count); }
};

namespace korv {

inline void Free(BigArray* a)
{
    ChunkedArray<uint32_t>::Destroy(a);
}
// The only way the library stores into a list. Checks the index like BAGET.
inline uint32_t BASET(BigArray* ba, int32_t index, uint32_t item)
{
    KORV_ASSERT_IN("BIGARRAY", ba);
    return ba->Set(index, item);
}
inline uint32_t BAGet(const BigArray* ba, int32_t index)
{
    KORV_ASSERT_IN("BIGARRAY", ba);
    return ba->Get(index);
}
// Creates an internal array the operation cannot do without: ends with "Out of memory" on failure.
inline BigArray* MustCreateBigArray(int32_t count)
{
    BigArray* a = BigArray::Create(count);
    if (!a)
        OutOfMemory();
    return a;
}

// Comparator of BASORT: pointers to two items; negative, zero or positive.
using BaCompare = int16_t (*)(const void* a, const void* b);

// Sorts the items of src into dest (dest->itemCnt >= src->itemCnt, contract-checked): each
// chunk of src is sorted in place (src is reordered), then the chunks are merged.
void BASORT(BigArray* dest, BigArray* src, BaCompare compare);

// Fixed-size items in a temporary file with a window of 1024 items in memory. The file is
// created with mkstemp in the system's temporary folder and unlinked at once, so it goes
// away however the process ends. Items never stored read as zero.
class PagedFileArray {
public:
    // Null on any failure (nothing left behind). A count of 0 is taken as 1.
    static PagedFileArray* Create(int32_t count, int16_t itemSize);
    ~PagedFileArray();
    PagedFileArray(const PagedFileArray&) = delete;
    PagedFileArray& operator=(const PagedFileArray&) = delete;

    // Sets the number of items (0 taken as 1); items cut off read as zero if they come back.
    // False when the file cannot be shortened.
    bool Resize(int32_t count);
    // Index checked ("index < ba->itemCnt"). False on a read or write error of the file;
    // the error also sticks in Failed().
    bool Set(int32_t index, const void* item)
    {
        unsigned char* at = ItemAt(index);
        if (!at)
            return false;
        std::memcpy(at, item, static_cast<size_t>(itemSize));
        dirty = true;
        return true;
    }
    bool Get(int32_t index, void* item)
    {
        const unsigned char* at = ItemAt(index);
        if (!at)
            return false;
        std::memcpy(item, at, static_cast<size_t>(itemSize));
        return true;
    }

    // The same for count items from index on, as Set or Get item after item would, with one
    // copy per window.
    bool SetRun(int32_t index, const void* items, int32_t count);
    bool GetRun(int32_t index, void* items, int32_t count);

    int32_t ItemCount() const { return itemCnt; }
    int16_t ItemSize() const { return itemSize; }
    bool Failed() const { return failed; }
    const char* FileName() const { return fileName; }

private:
    PagedFileArray() = default;
    // Brings in the window that starts at index (after writing out a changed one).
    bool LoadWindow(int32_t index);
    // The item's bytes in the window, brought in first; null when that fails. Inline: every
    // item a load registers passes here.
    unsigned char* ItemAt(int32_t index)
    {
        const PagedFileArray* ba = this; // the condition reads as the exported array's does
        KORV_ASSERT_IN("BIGARRAY", index >= 0);
        KORV_ASSERT_IN("BIGARRAY", index < ba->itemCnt);
        if ((index < windowStart || index - windowStart >= kChunkItems) && !LoadWindow(index))
            return nullptr;
        return window + static_cast<size_t>(index - windowStart) * itemSize;
    }
    bool Flush();

    char fileName[128] = {};
    int fd = -1;
    int32_t itemCnt = 0;
    int16_t itemSize = 0;
    bool dirty = false;
    bool failed = false;
    int32_t windowStart = 0;
    int32_t fileCnt = 0; // items the file holds; it is never longer
    unsigned char* window = nullptr;
};
// Destroys the array (its file is gone already); a dirty window is not written.
inline void Free(PagedFileArray* a)
{
    delete a;
}

} // namespace korv
