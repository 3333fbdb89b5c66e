// SPDX-License-Identifier: GPL-3.0-or-later
// Injected file-system failures for the tests of the library's file writers.
//
// Include this header in exactly one source file of a test program: it defines write(),
// fsync() and rename(), which the program's copies take precedence over the C library's for
// every caller, libkorvlib.so included. Disarmed they pass straight to the system calls;
// armed, they count the calls on files whose name ends with a pattern and fail the chosen one
// as a full disk would (ENOSPC), or hand out short writes. A recording scope logs every
// fsync() and rename(), in order, so a test can check what was made durable when.
#pragma once

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <fnmatch.h>
#include <stdio.h>

#include <sys/syscall.h>
#include <unistd.h>

namespace fixture {

struct IoFaults {
    std::string suffix; // only files whose path ends with this are affected (shell wildcards allowed)
    int failWriteAt = 0; // 1-based number of the write that fails; 0: none
    int killAtWrite = 0; // 1-based number of the write at which the process dies (SIGKILL); 0: none
    bool shortWrites = false; // every write takes at most half of what it is given (at least 1 byte)
    bool failFsync = false;
    int writes = 0; // writes counted so far
    int fsyncs = 0;
};

inline IoFaults& ioFaults()
{
    static IoFaults faults;
    return faults;
}
inline bool& ioFaultsArmed()
{
    static bool armed = false;
    return armed;
}

inline void ArmIoFaults(const IoFaults& faults)
{
    ioFaults() = faults;
    ioFaultsArmed() = true;
}
inline void DisarmIoFaults()
{
    ioFaultsArmed() = false;
}

// Disarms at the end of a scope, so a failing assertion cannot leave faults armed.
struct IoFaultsScope {
    explicit IoFaultsScope(const IoFaults& faults) { ArmIoFaults(faults); }
    ~IoFaultsScope() { DisarmIoFaults(); }
    IoFaultsScope(const IoFaultsScope&) = delete;
    IoFaultsScope& operator=(const IoFaultsScope&) = delete;
};

// The path an open descriptor refers to; empty when it cannot be told.
inline std::string FdPath(int fd)
{
    char link[64], path[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, path, sizeof path - 1);
    return n <= 0 ? std::string() : std::string(path, static_cast<size_t>(n));
}

inline bool FdMatches(int fd)
{
    if (!ioFaultsArmed())
        return false;
    const std::string path = FdPath(fd);
    return !path.empty() && ::fnmatch(("*" + ioFaults().suffix).c_str(), path.c_str(), 0) == 0;
}

// One logged call: "fsync <path>" (the path the descriptor refers to) or "rename <from> <to>"
// (the names as given).
inline std::vector<std::string>& ioLog()
{
    static std::vector<std::string> log;
    return log;
}
inline bool& ioLogArmed()
{
    static bool armed = false;
    return armed;
}

// Records every fsync() and rename() while it lives.
struct IoLogScope {
    IoLogScope()
    {
        ioLog().clear();
        ioLogArmed() = true;
    }
    ~IoLogScope() { ioLogArmed() = false; }
    IoLogScope(const IoLogScope&) = delete;
    IoLogScope& operator=(const IoLogScope&) = delete;
};

} // namespace fixture

extern "C" ssize_t write(int fd, const void* buf, size_t count)
{
    if (fixture::FdMatches(fd)) {
        fixture::IoFaults& f = fixture::ioFaults();
        ++f.writes;
        if (f.writes == f.killAtWrite)
            ::raise(SIGKILL);
        if (f.writes == f.failWriteAt) {
            errno = ENOSPC;
            return -1;
        }
        if (f.shortWrites && count > 1)
            count /= 2;
    }
    return static_cast<ssize_t>(::syscall(SYS_write, fd, buf, count));
}

extern "C" int fsync(int fd)
{
    if (fixture::ioLogArmed())
        fixture::ioLog().push_back("fsync " + fixture::FdPath(fd));
    if (fixture::FdMatches(fd)) {
        fixture::IoFaults& f = fixture::ioFaults();
        ++f.fsyncs;
        if (f.failFsync) {
            errno = EIO;
            return -1;
        }
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    if (fixture::ioLogArmed())
        fixture::ioLog().push_back(std::string("rename ") + from + " " + to);
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}
