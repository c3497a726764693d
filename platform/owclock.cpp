#include "owclock.h"

#include <atomic>
#include <cerrno>
#include <ctime>

namespace OWClock {
namespace {

class SystemClock : public Clock {
public:
    int64_t MonotonicUs() override
    {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
    }
    int64_t CoarseMonotonicUs() override
    {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
        return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
    }
    int64_t RealtimeUs() override
    {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
    }
    void SleepUs(int64_t usec) override
    {
        if (usec <= 0) {
            return;
        }
        timespec req{};
        req.tv_sec = static_cast<time_t>(usec / 1000000);
        req.tv_nsec = static_cast<long>((usec % 1000000) * 1000);
        while (nanosleep(&req, &req) != 0 && errno == EINTR) {
        }
    }
};

SystemClock g_SystemClock;
std::atomic<Clock*> g_pClock{nullptr};

}  // namespace

Clock& Get()
{
    Clock* clock = g_pClock.load(std::memory_order_acquire);
    return clock ? *clock : g_SystemClock;
}

Clock* Install(Clock* clock)
{
    return g_pClock.exchange(clock, std::memory_order_acq_rel);
}

}  // namespace OWClock
