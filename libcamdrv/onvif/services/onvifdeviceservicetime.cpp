// Device service: date and time, NTP servers, relay outputs through the device service, reboot.
#include "onvif/services/onvifdeviceservice.h"
#include "onvif/soap/onvifreplyread.h"
#include "onvif/soap/onvifresult.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"
#include "owdebuglog.h"

#define DLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

namespace {
using OnvifReply::kUnknown;
}  // namespace

int OnvifDeviceService::GetNTP(OVF_DEV_NTP_INFO& ntp)
{
    ntp.listNtpAddr.clear();
    OnvifXmlBody body("GetNTP", OnvifNs::kDevice);
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body.Text(), doc, 10, "Send <GetNTP> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    if (GetNodeContentByPath(doc, "//tds:GetNTPResponse//tds:NTPInformation//tt:FromDHCP",
                             ntp.strFromDHCP) != ONVIF_ELEMENT_OK ||
        ntp.strFromDHCP.empty()) {
        ntp.strFromDHCP = kUnknown;
        DLOG(LOG_LEVEL_INFO, "Get FromDHCP failed.\n");
        xmlFreeDoc(doc);
        return RET_ONVIFSOAP_SUCCESS;
    }
    const std::string path = "//tds:GetNTPResponse//tds:NTPInformation";
    xmlXPathObjectPtr set = SelectNodes(doc, path, "Cannot find node set. path = %s\n", __func__);
    if (!set) {
        xmlFreeDoc(doc);
        return RET_ONVIFSOAP_SUCCESS;
    }
    for (xmlNodePtr server = OnvifXml::FirstElement(set->nodesetval->nodeTab[0]->children); server;
         server = OnvifXml::NextElement(server)) {
        const std::string kind = OnvifXml::LocalName(server);
        if (kind != "NTPFromDHCP" && kind != "NTPManual") {
            continue;
        }
        OVF_DEV_NTP_ADDR addr;
        const struct {
            const char* name;
            std::string* member;
            const char* failed;
        } fields[] = {
            {"Type", &addr.strType, "Get Type node failed.\n"},
            {"IPv4Address", &addr.strIpv4Addr, "Get IPv4Address node failed.\n"},
            {"IPv6Address", &addr.strIpv6Addr, "Get strIpv6Addr node failed.\n"},
            {"DNSname", &addr.strDnsName, "Get DNSname node failed.\n"},
        };
        for (xmlNodePtr child = OnvifXml::FirstElement(server->children); child;
             child = OnvifXml::NextElement(child)) {
            for (const auto& f : fields) {
                if (OnvifXml::LocalName(child) == f.name && GetNodeContent(child, *f.member) != ONVIF_ELEMENT_OK) {
                    DLOG(LOG_LEVEL_INFO, "%s", f.failed);
                }
            }
        }
        ntp.listNtpAddr.push_back(addr);
    }
    xmlXPathFreeObject(set);
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifDeviceService::SetNTP(OVF_DEV_NTP_INFO& ntp)
{
    OnvifXmlBody body("SetNTP", OnvifNs::kDevice);
    body.Add(body.Root(), "FromDHCP", ntp.strFromDHCP);
    if (ntp.strFromDHCP == "false") {
        for (const OVF_DEV_NTP_ADDR& addr : ntp.listNtpAddr) {
            const char* element = nullptr;
            const std::string* value = nullptr;
            if (addr.strType == "IPv4") {
                element = "IPv4Address";
                value = &addr.strIpv4Addr;
            } else if (addr.strType == "IPv6") {
                element = "IPv6Address";
                value = &addr.strIpv6Addr;
            } else if (addr.strType == "DNS") {
                element = "DNSname";
                value = &addr.strDnsName;
            } else {
                DLOG(LOG_LEVEL_INFO, "Unsupported NTPManual type [%s].\n", addr.strType.c_str());
                return RET_ONVIFSOAP_NO_SENDER;
            }
            xmlNodePtr manual = body.Add(body.Root(), "NTPManual");
            body.AddSchema(manual, "Type", addr.strType);
            body.AddSchema(manual, element, *value);
        }
    }
    return SendChange(body.Text(), "Send <SetNTP> SOAP xml failed. [%d]\n", __func__);
}

int OnvifDeviceService::GetSystemDateAndTime(OVF_DEV_DATE_TIME& dt)
{
    OnvifXmlBody body("GetSystemDateAndTime", OnvifNs::kDevice);
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body.Text(), doc, 10, "Send <GetSystemDateAndTime> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    const std::string prefix = "//tds:GetSystemDateAndTimeResponse//tds:SystemDateAndTime";
    const struct {
        std::string* member;
        const char* path;
        const char* missing;
    } fields[] = {
        {&dt.strDateTimeType, "//tt:DateTimeType", "Get DateTimeType failed.\n"},
        {&dt.strDaylightSavings, "//tt:DaylightSavings", "Get DaylightSavings failed.\n"},
        {&dt.strTZ, "//tt:TimeZone//tt:TZ", "Get TimeZone/TZ failed.\n"},
        {&dt.strUtcHour, "//tt:UTCDateTime//tt:Time//tt:Hour", "Get UTCDateTime/Time/Hour failed.\n"},
        {&dt.strUtcMinute, "//tt:UTCDateTime//tt:Time//tt:Minute", "Get UTCDateTime/Time/Minute failed.\n"},
        {&dt.strUtcSecond, "//tt:UTCDateTime//tt:Time//tt:Second", "Get UTCDateTime/Time/Second failed.\n"},
        {&dt.strUtcYear, "//tt:UTCDateTime//tt:Date//tt:Year", "Get UTCDateTime/Date/Year failed.\n"},
        {&dt.strUtcMonth, "//tt:UTCDateTime//tt:Date//tt:Month", "Get UTCDateTime/Date/Month failed.\n"},
        {&dt.strUtcDay, "//tt:UTCDateTime//tt:Date//tt:Day", "Get UTCDateTime/Date/Day failed.\n"},
        {&dt.strLocalHour, "//tt:LocalDateTime//tt:Time//tt:Hour", "Get LocalDateTime/Time/Hour failed.\n"},
        {&dt.strLocalMinute, "//tt:LocalDateTime//tt:Time//tt:Minute", "Get LocalDateTime/Time/Minute failed.\n"},
        {&dt.strLocalSecond, "//tt:LocalDateTime//tt:Time//tt:Second", "Get LocalDateTime/Time/Second failed.\n"},
        {&dt.strLocalYear, "//tt:LocalDateTime//tt:Date//tt:Year", "Get LocalDateTime/Date/Year failed.\n"},
        {&dt.strLocalMonth, "//tt:LocalDateTime//tt:Date//tt:Month", "Get LocalDateTime/Date/Month failed.\n"},
        {&dt.strLocalDay, "//tt:LocalDateTime//tt:Date//tt:Day", "Get LocalDateTime/Date/Day failed.\n"},
    };
    for (const auto& f : fields) {
        if (GetNodeContentByPath(doc, prefix + f.path, *f.member) != ONVIF_ELEMENT_OK || f.member->empty()) {
            *f.member = kUnknown;
            DLOG(LOG_LEVEL_INFO, "%s", f.missing);
        }
    }
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifDeviceService::SetSystemDateAndTime(OVF_DEV_DATE_TIME& dt)
{
    OnvifXmlBody body("SetSystemDateAndTime", OnvifNs::kDevice);
    body.Add(body.Root(), "DateTimeType", dt.strDateTimeType);
    body.Add(body.Root(), "DaylightSavings", dt.strDaylightSavings);
    if (!dt.strTZ.empty()) {
        body.AddSchema(body.Add(body.Root(), "TimeZone"), "TZ", dt.strTZ);
    }
    if (dt.strDateTimeType == "Manual") {
        xmlNodePtr utc = body.Add(body.Root(), "UTCDateTime");
        xmlNodePtr time = body.AddSchema(utc, "Time");
        body.Add(time, "Hour", dt.strUtcHour);
        body.Add(time, "Minute", dt.strUtcMinute);
        body.Add(time, "Second", dt.strUtcSecond);
        xmlNodePtr date = body.AddSchema(utc, "Date");
        body.Add(date, "Year", dt.strUtcYear);
        body.Add(date, "Month", dt.strUtcMonth);
        body.Add(date, "Day", dt.strUtcDay);
    }
    return SendChange(body.Text(), "Send <SetSystemDateAndTime> SOAP xml failed. [%d]\n", __func__);
}

int OnvifDeviceService::GetRelayOutputs(std::vector<OVF_DEVIO_RELAY_OUTPUT>& relays)
{
    OnvifXmlBody body("GetRelayOutputs", OnvifNs::kDevice);
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body.Text(), doc, 10, "Send <GetRelayOutputs> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    const std::string path = "//tds:GetRelayOutputsResponse//tds:RelayOutputs";
    xmlXPathObjectPtr set = SelectNodes(doc, path, "Cannot find node set. path = %s\n", __func__);
    if (!set) {
        xmlFreeDoc(doc);
        return RET_ONVIFSOAP_SUCCESS;
    }
    bool ok = true;
    for (int i = 0; ok && i < set->nodesetval->nodeNr; ++i) {
        xmlNodePtr node = set->nodesetval->nodeTab[i];
        OVF_DEVIO_RELAY_OUTPUT relay;
        if (GetNodeAttr(node, "token", relay.strToken) != ONVIF_ELEMENT_OK) {
            DLOG(LOG_LEVEL_INFO, "Get token of relay output failed.\n");
            break;
        }
        for (xmlNodePtr child = OnvifXml::FirstElement(node->children); ok && child;
             child = OnvifXml::NextElement(child)) {
            if (OnvifXml::LocalName(child) != "Properties") {
                continue;
            }
            const struct {
                const char* name;
                std::string* member;
                const char* failed;
            } fields[] = {
                {"Mode", &relay.strMode, "Get relay output Mode failed.\n"},
                {"DelayTime", &relay.strDelayTime, "Get relay output DelayTime failed.\n"},
                {"IdleState", &relay.strIdleState, "Get relay output IdleState failed.\n"},
            };
            for (xmlNodePtr prop = OnvifXml::FirstElement(child->children); ok && prop;
                 prop = OnvifXml::NextElement(prop)) {
                for (const auto& f : fields) {
                    if (OnvifXml::LocalName(prop) == f.name && GetNodeContent(prop, *f.member) != ONVIF_ELEMENT_OK) {
                        DLOG(LOG_LEVEL_INFO, "%s", f.failed);
                        ok = false;
                    }
                }
            }
        }
        if (ok) {
            relays.push_back(relay);
        }
    }
    xmlXPathFreeObject(set);
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifDeviceService::SetRelayOutputSettings(OVF_DEVIO_RELAY_OUTPUT& relay)
{
    OnvifXmlBody body("SetRelayOutputSettings", OnvifNs::kDevice);
    body.Add(body.Root(), "RelayOutputToken", relay.strToken);
    xmlNodePtr props = body.Add(body.Root(), "Properties");
    body.AddSchema(props, "Mode", relay.strMode);
    body.AddSchema(props, "DelayTime", relay.strDelayTime);
    body.AddSchema(props, "IdleState", relay.strIdleState);
    return SendChange(body.Text(), "Send <SetRelayOutputSettings> SOAP xml failed. [%d]\n", __func__);
}

int OnvifDeviceService::SetRelayOutputState(std::string token, std::string state)
{
    OnvifXmlBody body("SetRelayOutputState", OnvifNs::kDevice);
    body.Add(body.Root(), "RelayOutputToken", token);
    body.Add(body.Root(), "LogicalState", state);
    return SendChange(body.Text(), "Send <SetRelayOutputState> SOAP xml failed. [%d]\n", __func__);
}

int OnvifDeviceService::RestartCam()
{
    OnvifXmlBody body("SystemReboot", OnvifNs::kDevice);
    return SendChange(body.Text(), "Send <Reboot> SOAP XML failed. [%d]\n", __func__);
}
