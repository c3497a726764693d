// The ONVIF driver's retried requests: up to a number of attempts, a wait on the pack's clock
// after each failed one.
#pragma once

#include <functional>

#include "deviceapi/kit/waits.h"

namespace onvifapi {

// Tries `attempt` up to `attempts` times; after each failure `onFail(result, attempt number
// from 1)` and a wait of `waitSec`. 0 at the first success, else the last failure.
inline int RetryWithWait(int attempts, int waitSec, const std::function<int()>& attempt,
                         const std::function<void(int ret, int n)>& onFail)
{
    int ret = 0;
    for (int n = 1; n <= attempts; ++n) {
        ret = attempt();
        if (ret == 0) {
            return 0;
        }
        onFail(ret, n);
        kit::WaitAfterChange{waitSec}();
    }
    return ret;
}

}  // namespace onvifapi
