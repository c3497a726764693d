// The camera model's clock: the date/time type, daylight saving, the time zone (a rule the
// test sets decides which it takes) and the UTC date and time; the reboot count lives here too.
// The NTP servers are onvifcammodel_time.cpp's.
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

FakeReply OnvifCameraModel::GetSystemDateAndTime(const Request& r)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const ClockState& c = m_Clock;
        inner = "<tds:SystemDateAndTime>" + El("tt:DateTimeType", c.type) + El("tt:DaylightSavings", Bool(c.daylight)) +
                "<tt:TimeZone>" + El("tt:TZ", c.tz) + "</tt:TimeZone><tt:UTCDateTime><tt:Time>" + El("tt:Hour", c.hour) +
                El("tt:Minute", c.minute) + El("tt:Second", c.second) + "</tt:Time><tt:Date>" + El("tt:Year", c.year) +
                El("tt:Month", c.month) + El("tt:Day", c.day) + "</tt:Date></tt:UTCDateTime></tds:SystemDateAndTime>";
    }
    return OpsReply(r, "tds", inner);
}

FakeReply OnvifCameraModel::SetSystemDateAndTime(const Request& r)
{
    const std::string type = r.Text("DateTimeType");
    const std::string daylight = r.Text("DaylightSavings");
    const bool hasTz = r.Has("TZ");
    const std::string tz = r.Text("TZ");
    xmlNodePtr utc = r.Find("UTCDateTime");
    int field[6] = {0, 0, 0, 0, 0, 0};
    const char* names[6] = {"Year", "Month", "Day", "Hour", "Minute", "Second"};
    bool readable = utc != nullptr;
    for (int i = 0; utc && i < 6; ++i) {
        readable = ToInt(r.Text(names[i], utc), field[i]) && readable;
    }
    return OpsChange(r, "tds", [&]() -> FakeReply {
        if ((type != "NTP" && type != "Manual") || (type == "Manual" && !readable)) {
            return ArgFault("ter:InvalidDateTime");
        }
        if (hasTz && m_TzRule && !m_TzRule(tz)) {
            return ArgFault("ter:InvalidTimeZone");
        }
        m_Clock.type = type;
        m_Clock.daylight = daylight == "true";
        m_Clock.tz = hasTz ? tz : m_Clock.tz;
        if (type == "Manual") {
            m_Clock.year = field[0];
            m_Clock.month = field[1];
            m_Clock.day = field[2];
            m_Clock.hour = field[3];
            m_Clock.minute = field[4];
            m_Clock.second = field[5];
        }
        return FakeReply();
    });
}

}  // namespace owtest
