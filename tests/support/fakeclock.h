// A fake clock for the pack's time seam: sleeping advances time at once, nothing waits for
// real. Installed for the lifetime of the object.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "owclock.h"

namespace owtest {

class FakeClock : public OWClock::Clock {
public:
    explicit FakeClock(int64_t startRealtimeSec = 1700000000);
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    int64_t MonotonicUs() override { return m_MonoUs.load(); }
    int64_t RealtimeUs() override { return m_RealUs.load(); }
    // Advances both clocks by `usec` and records the sleep. Yields the thread so that other
    // threads looping on the clock make progress.
    void SleepUs(int64_t usec) override;

    void Advance(int64_t usec);
    void SetRealtimeSec(int64_t sec) { m_RealUs = sec * 1000000; }
    // Total time slept through the seam, and the single sleeps in order.
    int64_t SleptUs() const { return m_SleptUs.load(); }
    std::vector<int64_t> Sleeps() const;

private:
    std::atomic<int64_t> m_MonoUs;
    std::atomic<int64_t> m_RealUs;
    std::atomic<int64_t> m_SleptUs{0};
    mutable std::mutex m_Mutex;
    std::vector<int64_t> m_Sleeps;
    OWClock::Clock* m_Prev;
};

}  // namespace owtest
