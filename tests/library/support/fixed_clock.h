// SPDX-License-Identifier: GPL-3.0-or-later
// A clock held still, for the rule that tells a killed save's leftover from a live save's file
// by its age.
//
// Include this header in exactly one source file of a test program: it defines
// clock_gettime(), which the program's copy takes precedence over the C library's for every
// caller, libkorvlib.so included. While a FixedClockScope lives, the real-time clocks read
// the time it was given; every other clock, and every clock outside such a scope, reads the
// system's.
#pragma once

#include <ctime>

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace fixture {

inline timespec& fixedClockTime()
{
    static timespec now {};
    return now;
}
inline bool& fixedClockArmed()
{
    static bool armed = false;
    return armed;
}

// The system's real time, whether or not the clock is held.
inline timespec SystemNow()
{
    timespec now {};
    ::syscall(SYS_clock_gettime, CLOCK_REALTIME, &now);
    return now;
}

struct FixedClockScope {
    explicit FixedClockScope(const timespec& now)
    {
        fixedClockTime() = now;
        fixedClockArmed() = true;
    }
    ~FixedClockScope() { fixedClockArmed() = false; }
    FixedClockScope(const FixedClockScope&) = delete;
    FixedClockScope& operator=(const FixedClockScope&) = delete;
};

} // namespace fixture

extern "C" int clock_gettime(clockid_t clock, struct timespec* tp) noexcept
{
    if (fixture::fixedClockArmed() && (clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE)) {
        *tp = fixture::fixedClockTime();
        return 0;
    }
    return static_cast<int>(::syscall(SYS_clock_gettime, clock, tp));
}
