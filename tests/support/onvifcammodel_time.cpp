// The camera model's clock: NTP servers (manual or from DHCP), the date/time type, daylight
// saving, the time zone (a rule the test sets decides which it takes) and the UTC date and time;
// the reboot count lives here too.
#include "onvifcammodel.h"
#include "onvifcammodelxml.h"

namespace owtest {

using namespace cammodel;

OnvifCameraModel::ClockState OnvifCameraModel::Clock() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Clock;
}

void OnvifCameraModel::SetClock(const ClockState& clock)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Clock = clock;
}

void OnvifCameraModel::SetTzRule(std::function<bool(const std::string& tz)> accept)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_TzRule = std::move(accept);
}

}  // namespace owtest
