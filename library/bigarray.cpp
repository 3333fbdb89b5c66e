// Chunked arrays: the exported BigArray, the chunk-by-chunk sort and the paged file array.
#include "bigarray.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace korv {
namespace {

static constexpr char kModule[] = "BIGARRAY";

struct MergeHead {
    int16_t chunk;
    int16_t pos;
    uint32_t item;
};

std::string TempFolder()
{
    const char* dir = std::getenv("TMPDIR");
    std::string folder = dir && *dir ? dir : "/tmp";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace

void BASORT(BigArray* dest, BigArray* ba, BaCompare compare)
{
    KORV_ASSERT(dest && ba);
    KORV_ASSERT(dest->itemCnt >= ba->itemCnt);
    const auto less = [compare](uint32_t a, uint32_t b) { return compare(&a, &b) < 0; };
    for (int32_t k = 0; k < ba->chunkCnt; ++k)
        std::sort(ba->chunks[k], ba->chunks[k] + ba->ChunkItems(k), less);

    const int32_t headCnt0 = ba->chunkCnt;
    auto* heads = static_cast<MergeHead*>(std::malloc(sizeof(MergeHead) * static_cast<size_t>(headCnt0)));
    if (!heads)
        OutOfMemory();
    for (int32_t k = 0; k < headCnt0; ++k)
        heads[k] = MergeHead { static_cast<int16_t>(k), 0, ba->chunks[k][0] };
    std::stable_sort(heads, heads + headCnt0,
        [compare](const MergeHead& a, const MergeHead& b) { return compare(&a.item, &b.item) < 0; });

    int32_t headCnt = headCnt0;
    for (int32_t out = 0; out < ba->itemCnt; ++out) {
        MergeHead& h = heads[0];
        dest->Set(out, h.item);
        ++h.pos;
        if (h.pos >= ba->ChunkItems(h.chunk)) {
            std::copy(heads + 1, heads + headCnt, heads);
            --headCnt;
            continue;
        }
        h.item = ba->chunks[h.chunk][h.pos];
        int32_t i = 1;
        while (i < headCnt && compare(&heads[0].item, &heads[i].item) > 0)
            ++i;
        if (i > 1)
            std::rotate(heads, heads + 1, heads + i);
    }
    std::free(heads);
}

PagedFileArray* PagedFileArray::Create(int32_t count, int16_t itemSize)
{
    if (count < 0 || itemSize <= 0)
        return nullptr;
    if (count == 0)
        count = 1;
    auto* a = new (std::nothrow) PagedFileArray();
    if (!a)
        return nullptr;
    std::string path = TempFolder() + "/kvXXXXXX";
    a->fd = ::mkstemp(path.data());
    if (a->fd < 0) {
        delete a;
        return nullptr;
    }
    // Unlinked at once: the file disappears however the process ends.
    ::unlink(path.c_str());
    StoreText(a->fileName, sizeof a->fileName, path.c_str());
    a->itemSize = itemSize;
    a->window = static_cast<unsigned char*>(std::calloc(kChunkItems, static_cast<size_t>(itemSize)));
    if (!a->window || !a->Resize(count)) {
        delete a;
        return nullptr;
    }
    return a;
}

PagedFileArray::~PagedFileArray()
{
    if (fd >= 0)
        ::close(fd);
    std::free(window);
}

bool PagedFileArray::Resize(int32_t count)
{
    if (count < 0)
        return false;
    if (count == 0)
        count = 1;
    if (::ftruncate(fd, static_cast<off_t>(count) * itemSize) != 0) {
        failed = true;
        return false;
    }
    // Keep the window equal to the file: items cut off are zero if the file grows again.
    if (count < windowStart + kChunkItems) {
        const int32_t keep = count > windowStart ? count - windowStart : 0;
        std::fill(window + static_cast<size_t>(keep) * itemSize,
            window + static_cast<size_t>(kChunkItems) * itemSize, static_cast<unsigned char>(0));
    }
    itemCnt = count;
    return true;
}

bool PagedFileArray::Flush()
{
    if (!dirty)
        return true;
    const int32_t n = std::min(kChunkItems, itemCnt - windowStart);
    size_t left = n > 0 ? static_cast<size_t>(n) * itemSize : 0;
    const unsigned char* p = window;
    off_t offset = static_cast<off_t>(windowStart) * itemSize;
    while (left > 0) {
        const ssize_t w = ::pwrite(fd, p, left, offset);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            failed = true;
            return false;
        }
        p += w;
        offset += w;
        left -= static_cast<size_t>(w);
    }
    dirty = false;
    return true;
}

bool PagedFileArray::LoadWindow(int32_t index)
{
    if (index >= windowStart && index < windowStart + kChunkItems)
        return true;
    if (!Flush())
        return false;
    windowStart = index;
    const size_t size = static_cast<size_t>(kChunkItems) * itemSize;
    size_t got = 0;
    off_t offset = static_cast<off_t>(index) * itemSize;
    while (got < size) {
        const ssize_t r = ::pread(fd, window + got, size - got, offset);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            failed = true;
            return false;
        }
        if (r == 0)
            break; // the end of the file: a short read is normal
        got += static_cast<size_t>(r);
        offset += r;
    }
    std::fill(window + got, window + size, static_cast<unsigned char>(0));
    return true;
}

unsigned char* PagedFileArray::ItemAt(int32_t index)
{
    const PagedFileArray* ba = this; // the condition reads as the exported array's does
    KORV_ASSERT(index >= 0);
    KORV_ASSERT(index < ba->itemCnt);
    if (!LoadWindow(index))
        return nullptr;
    return window + static_cast<size_t>(index - windowStart) * itemSize;
}

bool PagedFileArray::Set(int32_t index, const void* item)
{
    unsigned char* at = ItemAt(index);
    if (!at)
        return false;
    std::memcpy(at, item, static_cast<size_t>(itemSize));
    dirty = true;
    return true;
}

bool PagedFileArray::Get(int32_t index, void* item)
{
    const unsigned char* at = ItemAt(index);
    if (!at)
        return false;
    std::memcpy(item, at, static_cast<size_t>(itemSize));
    return true;
}

} // namespace korv

using namespace korv;

BigArray* BIGARRAYALLOC(int32_t itemCount)
{
    return Guard([&] { return BigArray::Create(itemCount); });
}

void BIGARRAYFREE(BigArray* list)
{
    Guard([&] { Free(list); });
}

uint32_t BAGET(BigArray* list, int32_t index)
{
    return Guard([&] {
        const BigArray* ba = list;
        KORV_ASSERT(ba);
        return ba->Get(index);
    });
}
