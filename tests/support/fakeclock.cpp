#include "fakeclock.h"

#include <thread>

namespace owtest {

FakeClock::FakeClock(int64_t startRealtimeSec)
    : m_MonoUs(1000000), m_RealUs(startRealtimeSec * 1000000), m_Prev(OWClock::Install(this))
{
}

FakeClock::~FakeClock() { OWClock::Install(m_Prev); }

void FakeClock::SleepUs(int64_t usec)
{
    if (usec > 0) {
        Advance(usec);
        m_SleptUs += usec;
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Sleeps.push_back(usec);
    }
    std::this_thread::yield();
}

void FakeClock::Advance(int64_t usec)
{
    m_MonoUs += usec;
    m_RealUs += usec;
}

std::vector<int64_t> FakeClock::Sleeps() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Sleeps;
}

}  // namespace owtest
