#include "delaytimer.h"

#include "owclock.h"

DelayTimer::DelayTimer(int64_t periodUs) : m_PeriodUs(periodUs), m_StartUs(OWClock::MonotonicUs()) {}

void DelayTimer::BeginTiming() { m_StartUs = OWClock::MonotonicUs(); }

void DelayTimer::Delay()
{
    const int64_t due = m_StartUs + m_PeriodUs;
    const int64_t now = OWClock::MonotonicUs();
    if (due > now) {
        OWClock::SleepUs(due - now);
        m_StartUs = due;
    } else {
        m_StartUs = now;
    }
}

void DelayTimer::SetDelayTime(int64_t periodUs) { m_PeriodUs = periodUs; }
