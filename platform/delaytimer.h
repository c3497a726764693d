// The recorder's delay timer: paces a loop so that each cycle lasts at least one period,
// counted from BeginTiming() or from the previous Delay().
#pragma once

#include <cstdint>

class DelayTimer {
public:
    explicit DelayTimer(int64_t periodUs);
    void BeginTiming();
    // Sleeps for what is left of the current period, then starts the next one.
    void Delay();
    void SetDelayTime(int64_t periodUs);

private:
    int64_t m_PeriodUs;
    int64_t m_StartUs;
};
