// The pack's one clock: every wait and every clock read of the pack goes through here, so that
// tests can install a fake clock (tests/support/fakeclock.h) and no test sleeps for real.
#pragma once

#include <cstdint>

namespace OWClock {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic time in microseconds (arbitrary origin).
    virtual int64_t MonotonicUs() = 0;
    // The same time to a few milliseconds, for checks that run very often (cheaper to read).
    virtual int64_t CoarseMonotonicUs() { return MonotonicUs(); }
    // Wall-clock time in microseconds since the epoch.
    virtual int64_t RealtimeUs() = 0;
    // Blocks the calling thread for the given number of microseconds (none for 0 or less).
    virtual void SleepUs(int64_t usec) = 0;
};

// The clock in force (the system clock unless a test installed another).
Clock& Get();
// Installs a clock; null restores the system clock. Returns the previous one (null = system).
Clock* Install(Clock* clock);

inline int64_t MonotonicUs() { return Get().MonotonicUs(); }
inline int64_t CoarseMonotonicUs() { return Get().CoarseMonotonicUs(); }
inline int64_t MonotonicMs() { return Get().MonotonicUs() / 1000; }
inline int64_t RealtimeUs() { return Get().RealtimeUs(); }
inline int64_t NowSec() { return Get().RealtimeUs() / 1000000; }
inline void SleepUs(int64_t usec) { Get().SleepUs(usec); }
inline void SleepMs(int64_t msec) { Get().SleepUs(msec * 1000); }
inline void SleepSec(int64_t sec) { Get().SleepUs(sec * 1000000); }

}  // namespace OWClock
