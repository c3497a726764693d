// Waits on the pack's clock.
#include "deviceapi/kit/waits.h"

#include "deviceapi/kit/drvlog.h"
#include "deviceapi/retcamapi.h"
#include "owclock.h"

namespace kit {

void WaitAfterChange::operator()() const
{
    if (m_Seconds > 0) {
        DRVLOG(LOG_LEVEL_DEBUG, "Wait %d seconds for the camera to apply.\n", m_Seconds);
        OWClock::SleepSec(m_Seconds);
    }
}

int RestartAndWait(const std::function<int()>& restart, const WaitAfterChange& wait)
{
    const int ret = restart();
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to restart the camera. [%d]\n", ret);
        return ret;
    }
    wait();
    return 0;
}

int WaitWhileApplying(const std::function<int(bool& blBusy)>& poll, int intervalMs, int timeoutMs)
{
    const int64_t start = OWClock::MonotonicMs();
    for (;;) {
        bool blBusy = false;
        const int ret = poll(blBusy);
        if (ret != 0) {
            return ret;
        }
        if (!blBusy) {
            return 0;
        }
        if (OWClock::MonotonicMs() - start >= timeoutMs) {
            DRVLOG(LOG_LEVEL_INFO, "The camera is still applying after %d ms.\n", timeoutMs);
            return RET_CAMAPI_FAIL;
        }
        OWClock::SleepMs(intervalMs > 0 ? intervalMs : 1);
    }
}

}  // namespace kit
