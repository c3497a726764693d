#include "detkit/pacedloop.h"

#include <cstdint>

#include "delaytimer.h"
#include "utils/dputils.h"

namespace detkit {

void RunPaced(int cycleMs, const std::function<bool()>& running, const std::function<void()>& pass)
{
    DelayTimer timer(static_cast<int64_t>(cycleMs) * 1000);
    timer.BeginTiming();
    while (running()) {
        pass();
        timer.Delay();
    }
}

void PollEachPort(int count, const PortPoll& poll, const PortReport& report)
{
    for (int port = 0; port < count; ++port) {
        bool trig = false;
        int level = 0;
        if (!poll(port, trig, level)) {
            trig = false;
            level = 0;
        }
        report(port, trig, level);
    }
}

std::string PortNumberList(int first, int count)
{
    std::list<int> numbers;
    for (int i = 0; i < count; ++i) {
        numbers.push_back(first + i);
    }
    return IntList2String(numbers, ",");
}

}  // namespace detkit
