// The waits of a driver while a camera applies a change or restarts, all on the pack's clock
// (platform/owclock.h), so that tests count them on a fake clock instead of sleeping.
#pragma once

#include <functional>

namespace kit {

// A wait after an accepted change: WaitAfterChange(m_DevCap.GetActivateTime()) or a fixed
// number of seconds of the camera's documentation. No wait for 0 or less.
class WaitAfterChange {
public:
    explicit WaitAfterChange(int seconds = 0) : m_Seconds(seconds) {}
    static WaitAfterChange None() { return WaitAfterChange(0); }

    int Seconds() const { return m_Seconds; }
    void operator()() const;

private:
    int m_Seconds;
};

// Sends the restart request and, when the camera accepted it, waits; the restart's result.
int RestartAndWait(const std::function<int()>& restart, const WaitAfterChange& wait);

// Asks `poll` whether the camera is still applying, every `intervalMs`, until it says it is
// done (0), `poll` fails (its result) or `timeoutMs` has passed since the first ask
// (RET_CAMAPI_FAIL). `poll` sets `blBusy` and returns a RET_CAMAPI code.
int WaitWhileApplying(const std::function<int(bool& blBusy)>& poll, int intervalMs, int timeoutMs);

}  // namespace kit
