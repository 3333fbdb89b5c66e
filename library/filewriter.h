// SPDX-License-Identifier: GPL-3.0-or-later
// Buffered, checked writes to a file descriptor for the music file and the dBase export.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <unistd.h>

namespace korv {

// Every system write is checked (short writes are continued, EINTR retried); the first
// failure sticks and nothing more is written after it.
class FileWriter {
public:
    explicit FileWriter(int fd)
        : fd_(fd)
    {
    }
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    bool Write(const void* data, size_t size)
    {
        // Most writes are a few bytes that fit: they stay inline.
        if (size <= sizeof buf_ - used_ && !failed_) {
            if (size > 0)
                std::memcpy(buf_ + used_, data, size);
            used_ += size;
            return true;
        }
        return WriteOn(data, size);
    }
    bool Byte(unsigned char b) { return Write(&b, 1); }
    // Hands the buffered bytes to the system.
    bool Flush()
    {
        size_t done = 0;
        while (!failed_ && done < used_) {
            const ssize_t n = ::write(fd_, buf_ + done, used_ - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                failed_ = true;
            else
                done += static_cast<size_t>(n);
        }
        used_ = 0;
        return !failed_;
    }
    bool Failed() const { return failed_; }

private:
    bool WriteOn(const void* data, size_t size)
    {
        if (failed_)
            return false;
        const auto* p = static_cast<const unsigned char*>(data);
        while (size > 0) {
            if (used_ == sizeof buf_ && !Flush())
                return false;
            const size_t n = std::min(size, sizeof buf_ - used_);
            std::memcpy(buf_ + used_, p, n);
            used_ += n;
            p += n;
            size -= n;
        }
        return true;
    }

    int fd_;
    bool failed_ = false;
    size_t used_ = 0;
    unsigned char buf_[65536];
};

} // namespace korv
