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

namespace {

std::string ServerXml(const char* el, const OnvifCameraModel::NtpServer& s)
{
    const char* addr = s.type == "IPv4" ? "tt:IPv4Address" : s.type == "IPv6" ? "tt:IPv6Address" : "tt:DNSname";
    return std::string("<") + el + ">" + El("tt:Type", s.type) + El(addr, s.address) + "</" + el + ">";
}

}  // namespace

FakeReply OnvifCameraModel::GetNTP(const Request& r)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        inner = "<tds:NTPInformation>" + El("tt:FromDHCP", Bool(m_Clock.fromDhcp));
        for (const NtpServer& s : m_Clock.fromDhcp ? m_Clock.dhcp : m_Clock.manual) {
            inner += ServerXml(m_Clock.fromDhcp ? "tt:NTPFromDHCP" : "tt:NTPManual", s);
        }
        inner += "</tds:NTPInformation>";
    }
    return OpsReply(r, "tds", inner);
}

FakeReply OnvifCameraModel::SetNTP(const Request& r)
{
    const std::string fromDhcp = r.Text("FromDHCP");
    std::vector<NtpServer> manual;
    for (xmlNodePtr n = r.op->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE || !xmlStrEqual(n->name, BAD_CAST "NTPManual")) {
            continue;
        }
        NtpServer s;
        s.type = r.Text("Type", n);
        s.address = r.Text(s.type == "IPv4" ? "IPv4Address" : s.type == "IPv6" ? "IPv6Address" : "DNSname", n);
        manual.push_back(s);
    }
    return OpsChange(r, "tds", [&]() -> FakeReply {
        if (fromDhcp != "true" && fromDhcp != "false") {
            return ArgFault("ter:InvalidArgVal");
        }
        for (const NtpServer& s : manual) {
            if (s.address.empty()) {
                return ArgFault("ter:InvalidIPv4Address");
            }
        }
        m_Clock.fromDhcp = fromDhcp == "true";
        if (!m_Clock.fromDhcp) {
            m_Clock.manual = manual;
        }
        return FakeReply();
    });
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
