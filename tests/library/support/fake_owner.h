// SPDX-License-Identifier: GPL-3.0-or-later
// The owner of a file as a save sees it, and the answers the system gives when the save hands
// its new file to that owner, for the tests of a save that keeps a file's owner whoever runs
// it: giving a file to another user needs the superuser, faking it does not.
//
// Include this header in exactly one source file of a test program (after or instead of
// failing_io.h, whose log it writes to): it defines stat(), lstat(), fchown() and fchmod(),
// which the program's copies take precedence over the C library's for every caller,
// libkorvlib.so included. Disarmed they pass straight to the system calls. Armed, stat() and
// lstat() of the one file named report the owner and group given, and fchown() succeeds
// without changing anything, except that a change of owner fails with EPERM when the fake
// says the caller may not give files away. While an IoLogScope lives, every fchown() and
// fchmod() is logged as "fchown <path> <uid> <gid>" (-1 for "unchanged") and
// "fchmod <path> <octal mode>".
#pragma once

#include "failing_io.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fixture {

struct FakeOwner {
    std::string path; // the file whose owner is faked, exactly as the save names it
    uid_t uid = 0;
    gid_t gid = 0;
    bool mayGiveAway = true; // false: a change of owner fails as it does for an ordinary user
};

inline FakeOwner& fakeOwner()
{
    static FakeOwner owner;
    return owner;
}
inline bool& fakeOwnerArmed()
{
    static bool armed = false;
    return armed;
}

struct FakeOwnerScope {
    explicit FakeOwnerScope(const FakeOwner& owner)
    {
        fakeOwner() = owner;
        fakeOwnerArmed() = true;
    }
    ~FakeOwnerScope() { fakeOwnerArmed() = false; }
    FakeOwnerScope(const FakeOwnerScope&) = delete;
    FakeOwnerScope& operator=(const FakeOwnerScope&) = delete;
};

inline int FakeStat(const char* path, struct stat* st, int flags)
{
    const int result = ::fstatat(AT_FDCWD, path, st, flags);
    if (result == 0 && fakeOwnerArmed() && fakeOwner().path == path) {
        st->st_uid = fakeOwner().uid;
        st->st_gid = fakeOwner().gid;
    }
    return result;
}

} // namespace fixture

extern "C" int stat(const char* path, struct stat* st) noexcept
{
    return fixture::FakeStat(path, st, 0);
}

extern "C" int lstat(const char* path, struct stat* st) noexcept
{
    return fixture::FakeStat(path, st, AT_SYMLINK_NOFOLLOW);
}

extern "C" int fchown(int fd, uid_t uid, gid_t gid) noexcept
{
    if (fixture::ioLogArmed())
        fixture::ioLog().push_back("fchown " + fixture::FdPath(fd) + " "
            + std::to_string(static_cast<int>(uid)) + " " + std::to_string(static_cast<int>(gid)));
    if (!fixture::fakeOwnerArmed())
        return static_cast<int>(::syscall(SYS_fchown, fd, uid, gid));
    if (uid != static_cast<uid_t>(-1) && uid != ::geteuid() && !fixture::fakeOwner().mayGiveAway) {
        errno = EPERM;
        return -1;
    }
    return 0;
}

extern "C" int fchmod(int fd, mode_t mode) noexcept
{
    if (fixture::ioLogArmed()) {
        char octal[16];
        std::snprintf(octal, sizeof octal, "%o", static_cast<unsigned>(mode));
        fixture::ioLog().push_back("fchmod " + fixture::FdPath(fd) + " " + octal);
    }
    return static_cast<int>(::syscall(SYS_fchmod, fd, mode));
}
