#include "recorderhost/eventbuf.h"

#include <algorithm>
#include <chrono>

#include "owclock.h"

namespace {

// Longest real-time wait of WaitUntil, whatever the clock seam says.
const int64_t kRealWaitCapUs = 10 * 1000000;
// Real-time slice between two looks at the clock seam.
const int64_t kSliceUs = 2000;

}  // namespace

void EventLog::Add(int index, bool trig, int level)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_History.push_back(EventRecord{OWClock::MonotonicUs(), index, trig, level});
    }
    m_Cond.notify_all();
}

EventHistory EventLog::History() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_History;
}

size_t EventLog::Count() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_History.size();
}

void EventLog::Clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_History.clear();
}

bool EventLog::WaitUntil(const std::function<bool(const EventHistory&)>& done, int64_t timeoutUs) const
{
    const int64_t seamDeadline = OWClock::MonotonicUs() + timeoutUs;
    const auto realDeadline = std::chrono::steady_clock::now() +
                              std::chrono::microseconds(std::min(timeoutUs, kRealWaitCapUs));
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;) {
        if (done(m_History)) {
            return true;
        }
        if (OWClock::MonotonicUs() >= seamDeadline || std::chrono::steady_clock::now() >= realDeadline) {
            return false;
        }
        m_Cond.wait_for(lock, std::chrono::microseconds(kSliceUs));
    }
}

bool EventLog::WaitForCount(size_t count, int64_t timeoutUs) const
{
    return WaitUntil([count](const EventHistory& h) { return h.size() >= count; }, timeoutUs);
}

int EventBuf::SetStatus(bool trig, int level)
{
    m_Log.Add(0, trig, level);
    return 0;
}

bool EventBuf::Trig() const
{
    const EventHistory h = m_Log.History();
    return !h.empty() && h.back().trig;
}

int EventBuf::Level() const
{
    const EventHistory h = m_Log.History();
    return h.empty() ? 0 : h.back().level;
}

int EventBufMap::SetStatus(int index, bool trig, int level)
{
    m_Log.Add(index, trig, level);
    return 0;
}

std::map<int, bool> EventBufMap::Trigs() const
{
    std::map<int, bool> trigs;
    for (const EventRecord& r : m_Log.History()) {
        trigs[r.index] = r.trig;
    }
    return trigs;
}

bool EventBufMap::Trig(int index) const
{
    const std::map<int, bool> trigs = Trigs();
    const auto it = trigs.find(index);
    return it != trigs.end() && it->second;
}

int EventBufMap::Level(int index) const
{
    int level = 0;
    for (const EventRecord& r : m_Log.History()) {
        if (r.index == index) {
            level = r.level;
        }
    }
    return level;
}
