// The camera model's NTP setting (tds GetNTP, SetNTP): manual servers of the types the camera
// takes, or the servers of DHCP.
#include "onvifcammodel.h"
#include "onvifcammodelxml.h"

#include <algorithm>

namespace owtest {

using namespace cammodel;

namespace {

const char* AddressElement(const std::string& type)
{
    return type == "IPv4" ? "IPv4Address" : type == "IPv6" ? "IPv6Address" : type == "DNS" ? "DNSname" : nullptr;
}

}  // namespace

void OnvifCameraModel::SetNtp(const Ntp& ntp)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Ntp = ntp;
}

OnvifCameraModel::Ntp OnvifCameraModel::NtpSetting() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Ntp;
}

void OnvifCameraModel::SetNtpTypes(const std::vector<std::string>& types)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_NtpTypes = types;
}

FakeReply OnvifCameraModel::GetNTP(const Request&)
{
    std::string inner;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        inner = El("tt:FromDHCP", Bool(m_Ntp.fromDhcp));
        const char* el = m_Ntp.fromDhcp ? "tt:NTPFromDHCP" : "tt:NTPManual";
        for (const NtpServer& s : m_Ntp.fromDhcp ? m_Ntp.dhcp : m_Ntp.manual) {
            inner += std::string("<") + el + ">" + El("tt:Type", s.type) +
                     El(std::string("tt:") + AddressElement(s.type), s.address) + "</" + el + ">";
        }
    }
    return Reply(kDeviceNs, "tds",
                 "<tds:GetNTPResponse><tds:NTPInformation>" + inner + "</tds:NTPInformation></tds:GetNTPResponse>");
}

FakeReply OnvifCameraModel::SetNTP(const Request& r)
{
    const std::string fromDhcp = r.Text("FromDHCP");
    if (fromDhcp != "true" && fromDhcp != "false") {
        return ArgFault("ter:InvalidArgVal");
    }
    Ntp ntp;
    ntp.fromDhcp = fromDhcp == "true";
    ntp.manual.clear();  // what the request names
    for (xmlNodePtr n = r.op->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE || !xmlStrEqual(n->name, BAD_CAST "NTPManual")) {
            continue;
        }
        NtpServer s;
        s.type = r.Text("Type", n);
        const char* el = AddressElement(s.type);
        if (!el) {
            return ArgFault("ter:InvalidArgVal");
        }
        s.address = r.Text(el, n);
        ntp.manual.push_back(s);
    }
    return Change(kDeviceNs, "tds", "SetNTP", [&] {
        for (const NtpServer& s : ntp.manual) {
            if (std::find(m_NtpTypes.begin(), m_NtpTypes.end(), s.type) == m_NtpTypes.end()) {
                return ArgFault(s.type == "DNS" ? "ter:InvalidDnsName" : "ter:InvalidIPv4Address");
            }
        }
        m_Ntp.fromDhcp = ntp.fromDhcp;
        m_Ntp.manual = ntp.manual;
        return FakeReply();
    });
}

}  // namespace owtest
