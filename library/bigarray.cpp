// SPDX-License-Identifier: GPL-3.0-or-later
// Chunked arrays: the exported BigArray and the chunk-by-chunk sort (the paged file array is
// in pagedfilearray.cpp).
#include "bigarray.h"

#include <algorithm>
#include <cstdlib>

namespace korv {
namespace {

// Sorts a chunked array by sorting each chunk and merging the chunks into a second array, and
// exports creation, release and indexed reading. During the merge one head per unfinished chunk is
// kept in item order, so the next output is at the front.
static constexpr char kModule[] = "BIGARRAY";

struct MergeHead {
    int16_t chunk;
    int16_t pos;
    uint32_t item;
};

} // namespace

// dest must be a different array from ba, because the merge writes dest while still reading ba's
// chunks.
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
            // The chunk is used up; the remaining heads are already in order, so closing the gap
            // is enough.
            std::copy(heads + 1, heads + headCnt, heads);
            --headCnt;
            continue;
        }
        h.item = ba->chunks[h.chunk][h.pos];
        int32_t i = 1;
        // Finds where the refilled front head belongs. Heads 7, 3, 5, 9 stop at i = 3, and the
        // rotation gives 3, 5, 7, 9. An equal item stops the search too, sparing needless moves.
        while (i < headCnt && compare(&heads[0].item, &heads[i].item) > 0)
            ++i;
        if (i > 1)
            std::rotate(heads, heads + 1, heads + i);
    }
    std::free(heads);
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
