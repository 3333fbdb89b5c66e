// SPDX-License-Identifier: GPL-3.0-or-later
// The paged file array: fixed-size items in an unlinked temporary file behind a window of
// 1024 items.
//
// A save registers tens of thousands of items in order and reads them back in order, so the
// file is touched only where it must be: it is never lengthened ahead of the items (a read
// past its end gives zeros just as a lengthened file would), and a window that lies wholly
// beyond what was ever written is zeroed in memory instead of being read.
#include "bigarray.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace korv {
namespace {

std::string TempFolder()
{
    const char* dir = std::getenv("TMPDIR");
    std::string folder = dir && *dir ? dir : "/tmp";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace

PagedFileArray* PagedFileArray::Create(int32_t count, int16_t itemSize)
{
    if (count < 0 || itemSize <= 0)
        return nullptr;
    if (count == 0)
        count = 1;
    auto* a = new (std::nothrow) PagedFileArray();
    if (!a)
        return nullptr;
    // A file without a name where the system offers it (no entry in the folder to make and
    // remove again), else a named one unlinked at once: either way it disappears however the
    // process ends.
    const std::string folder = TempFolder();
    std::string path = folder;
    a->fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (a->fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        path = folder + "/kvXXXXXX";
        a->fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (a->fd >= 0)
            ::unlink(path.c_str());
    }
    if (a->fd < 0) {
        delete a;
        return nullptr;
    }
    std::snprintf(a->fileName, sizeof a->fileName, "%s", path.c_str());
    a->itemSize = itemSize;
    a->window = static_cast<unsigned char*>(std::calloc(kChunkItems, static_cast<size_t>(itemSize)));
    if (!a->window) {
        delete a;
        return nullptr;
    }
    a->itemCnt = count;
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
    // Only a shrink touches the file: items cut off must read as zero if it grows again.
    if (count < fileCnt) {
        if (::ftruncate(fd, static_cast<off_t>(count) * itemSize) != 0) {
            failed = true;
            return false;
        }
        fileCnt = count;
    }
    // The window follows the items: those cut off are zero if the array grows again.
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
    if (n > 0)
        fileCnt = std::max(fileCnt, windowStart + n);
    dirty = false;
    return true;
}

bool PagedFileArray::LoadWindow(int32_t index)
{
    if (!Flush())
        return false;
    windowStart = index;
    const size_t size = static_cast<size_t>(kChunkItems) * itemSize;
    // The file holds fileCnt items; what lies beyond them is zeros.
    const size_t stored = index < fileCnt ? std::min(size, static_cast<size_t>(fileCnt - index) * itemSize) : 0;
    size_t got = 0;
    off_t offset = static_cast<off_t>(index) * itemSize;
    while (got < stored) {
        const ssize_t r = ::pread(fd, window + got, stored - got, offset);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            failed = true;
            return false;
        }
        if (r == 0)
            break; // the file ended early: the rest reads as zeros
        got += static_cast<size_t>(r);
        offset += r;
    }
    std::fill(window + got, window + size, static_cast<unsigned char>(0));
    return true;
}

bool PagedFileArray::SetRun(int32_t index, const void* items, int32_t count)
{
    const auto* from = static_cast<const unsigned char*>(items);
    while (count > 0) {
        unsigned char* at = ItemAt(index);
        if (!at)
            return false;
        const int32_t n = std::min({ count, windowStart + kChunkItems - index, itemCnt - index });
        std::memcpy(at, from, static_cast<size_t>(n) * itemSize);
        dirty = true;
        index += n;
        from += static_cast<size_t>(n) * itemSize;
        count -= n;
    }
    return true;
}

bool PagedFileArray::GetRun(int32_t index, void* items, int32_t count)
{
    auto* to = static_cast<unsigned char*>(items);
    while (count > 0) {
        const unsigned char* at = ItemAt(index);
        if (!at)
            return false;
        const int32_t n = std::min({ count, windowStart + kChunkItems - index, itemCnt - index });
        std::memcpy(to, at, static_cast<size_t>(n) * itemSize);
        index += n;
        to += static_cast<size_t>(n) * itemSize;
        count -= n;
    }
    return true;
}

} // namespace korv
