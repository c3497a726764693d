#include "detkit/sidethread.h"

#include "core/detthread.h"
#include "delaytimer.h"

namespace detkit {

const char kRoutineWord[] = "OWR";

bool IsRoutineMessage(const std::string& text) { return text.find(kRoutineWord) != std::string::npos; }

SideThread::~SideThread() { Stop(); }

SidePace SideThread::RoutinePace(int firstDelaySec)
{
    SidePace pace;
    pace.firstDelayPasses = firstDelaySec;
    return pace;
}

SidePace SideThread::PollPace(int periodMs, int everyPasses)
{
    SidePace pace;
    pace.periodUs = static_cast<int64_t>(periodMs) * 1000;
    pace.everyPasses = everyPasses < 1 ? 1 : everyPasses;
    return pace;
}

bool SideThread::Start(const SidePace& pace, std::function<bool()> active, std::function<void()> job)
{
    if (m_Started) {
        return false;
    }
    m_Pace = pace;
    m_Active = std::move(active);
    m_Job = std::move(job);
    m_Quit = false;
    if (CreateDetThread(&m_Thread, &SideThread::Entry, this, m_Pace.stackBytes) != 0) {
        m_Thread = 0;
        return false;
    }
    m_Started = true;
    return true;
}

void SideThread::Stop()
{
    if (!m_Started) {
        return;
    }
    m_Quit = true;
    pthread_join(m_Thread, nullptr);
    m_Thread = 0;
    m_Started = false;
}

void* SideThread::Entry(void* self)
{
    static_cast<SideThread*>(self)->Loop();
    return nullptr;
}

void SideThread::Loop()
{
    DelayTimer timer(m_Pace.periodUs);
    timer.BeginTiming();
    int pass = 0;
    // Passes counted after the first delay; the job runs when the count is a multiple.
    int due = 0;
    while (!m_Quit) {
        if (pass >= m_Pace.firstDelayPasses) {
            if (due % m_Pace.everyPasses == 0 && m_Active()) {
                m_Job();
            }
            ++due;
        }
        ++pass;
        timer.Delay();
    }
}

}  // namespace detkit
