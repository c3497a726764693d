// The camera's clock: its NTP server and date/time type, a forced synchronisation with the NAS
// and the NAS's time zone.
#include <ctime>

#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvif/camapi-onvif/onvifapicalendar.h"
#include "owclock.h"
#include "utils/dputils.h"

namespace {

// The recorder's name for "this NAS" as NTP server.
const char* const kNasServer = "Ostwatch Suite";

// The NAS address the camera reaches it by (the base's answer for this NAS as NTP server);
// false when the NAS cannot tell one.
bool NasNtpAddress(DeviceAPI& api, std::string& addr)
{
    addr = api.GetCamParamNtpServer(std::string(kNasServer));
    if (addr.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get nx ip address\n");
        return false;
    }
    return true;
}

// Puts `wanted` first in the camera's manual server list (only that server when the list came
// from DHCP); false when the list already starts with it.
bool PutServerFirst(OVF_DEV_NTP_INFO& ntp, const OVF_DEV_NTP_ADDR& wanted)
{
    if (ntp.strFromDHCP == "true") {
        ntp.strFromDHCP = "false";
        ntp.listNtpAddr.clear();
        ntp.listNtpAddr.push_back(wanted);
        return true;
    }
    if (ntp.listNtpAddr.empty()) {
        ntp.listNtpAddr.push_back(wanted);
        return true;
    }
    OVF_DEV_NTP_ADDR& first = ntp.listNtpAddr.front();
    bool changed = false;
    auto take = [&changed](std::string& have, const std::string& want) {
        if (have != want) {
            have = want;
            changed = true;
        }
    };
    take(first.strType, wanted.strType);
    if (wanted.strType == "IPv4") {
        take(first.strIpv4Addr, wanted.strIpv4Addr);
    } else {
        take(first.strDnsName, wanted.strDnsName);
    }
    return changed;
}

OVF_DEV_NTP_ADDR Ipv4Server(const std::string& addr)
{
    OVF_DEV_NTP_ADDR server;
    server.strType = "IPv4";
    server.strIpv4Addr = addr;
    return server;
}

}  // namespace

int ONVIFAPI::SetNtpIfChanged(std::string ntpServer)
{
    OVF_DEV_NTP_INFO ntp;
    int ret = m_DeviceService.GetNTP(ntp);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "<GetNTP> failed. [%d]\n", ret);
        return ret;
    }
    OVF_DEV_DATE_TIME dateTime;
    ret = m_DeviceService.GetSystemDateAndTime(dateTime);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "<GetSystemDateAndTime> failed. [%d]\n", ret);
        return ret;
    }
    const bool blNtp = ntpServer != "disable";
    if (blNtp) {
        OVF_DEV_NTP_ADDR wanted;
        if (ntpServer == kNasServer) {
            std::string addr;
            // Without the NAS's address the camera keeps its settings: switching it to NTP
            // with its old servers is not what the recorder asked for.
            if (!NasNtpAddress(*this, addr)) {
                return RET_ONVIFSOAP_NO_SENDER;
            }
            wanted = Ipv4Server(addr);
        } else {
            wanted.strType = "DNS";
            wanted.strDnsName = ntpServer;
        }
        if (PutServerFirst(ntp, wanted) && ntp.strFromDHCP == "false" && !ntp.listNtpAddr.empty()) {
            ret = m_DeviceService.SetNTP(ntp);
            if (ret != RET_ONVIFSOAP_SUCCESS) {
                DRVLOG(LOG_LEVEL_INFO, "<SetNTP> failed. [%d]\n", ret);
                return ret;
            }
        }
    }
    const std::string type = blNtp ? "NTP" : "Manual";
    if (dateTime.strDateTimeType != type) {
        dateTime.strDateTimeType = type;
        ret = m_DeviceService.SetSystemDateAndTime(dateTime);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "<SetSystemDateAndTime> failed. [%d]\n", ret);
            return ret;
        }
    }
    return RET_ONVIFSOAP_SUCCESS;
}

int ONVIFAPI::ForceSyncTime(std::string& syncTime)
{
    const int64_t now = OWClock::NowSec();
    // The NAS's address first: without it the camera is left as it is.
    std::string addr;
    if (!NasNtpAddress(*this, addr)) {
        return RET_CAMAPI_FAIL;
    }
    OVF_DEV_NTP_INFO ntp;
    int ret = m_DeviceService.GetNTP(ntp);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "<GetNTP> failed. [%d]\n", ret);
        return ConvOnvifRetCode(ret);
    }
    OVF_DEV_DATE_TIME dateTime;
    ret = m_DeviceService.GetSystemDateAndTime(dateTime);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "<GetSystemDateAndTime> failed. [%d]\n", ret);
        return ConvOnvifRetCode(ret);
    }
    const onvifapi::UtcFields utc = onvifapi::UtcFromSeconds(now);
    dateTime.strDateTimeType = "Manual";
    dateTime.strUtcYear = itos(utc.year);
    dateTime.strUtcMonth = itos(utc.month);
    dateTime.strUtcDay = itos(utc.day);
    dateTime.strUtcHour = itos(utc.hour);
    dateTime.strUtcMinute = itos(utc.minute);
    dateTime.strUtcSecond = itos(utc.second);
    ret = m_DeviceService.SetSystemDateAndTime(dateTime);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "<SetSystemDateAndTime> manual failed. [%d]\n", ret);
        return ConvOnvifRetCode(ret);
    }
    dateTime.strDateTimeType = "NTP";
    ret = m_DeviceService.SetSystemDateAndTime(dateTime);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "<SetSystemDateAndTime> ntp failed. [%d]\n", ret);
        return ConvOnvifRetCode(ret);
    }
    if (PutServerFirst(ntp, Ipv4Server(addr))) {
        ret = m_DeviceService.SetNTP(ntp);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "<SetNTP> failed. [%d]\n", ret);
            return ConvOnvifRetCode(ret);
        }
    }
    const time_t local = static_cast<time_t>(now);
    struct tm tmv;
    char buf[32] = "";
    if (localtime_r(&local, &tmv)) {
        strftime(buf, sizeof(buf), "%Y/%m/%d %T", &tmv);
    }
    syncTime = buf;
    return RET_CAMAPI_SUCCESS;
}

namespace {

// "IST-5:30" -> "IST-5.5", ":45" -> ".75"; other minutes stay.
std::string DecimalMinutes(std::string tz)
{
    const std::string::size_type colon = tz.find(':');
    if (colon == std::string::npos) {
        return tz;
    }
    const std::string minutes = tz.substr(colon, 3);
    if (minutes == ":30") {
        tz.replace(colon, 3, ".5");
    } else if (minutes == ":45") {
        tz.replace(colon, 3, ".75");
    }
    return tz;
}

// The TZ text without the name of the daylight-saving zone: "CET-1CEST,M3.5.0,M10.5.0/3"
// gives "CET-1,M3.5.0,M10.5.0/3", "CET-1CEST" gives "CET-1".
std::string WithoutDstName(const std::string& tz)
{
    const std::string::size_type comma = tz.find(',');
    const std::string head = tz.substr(0, comma);
    const std::string::size_type digit = head.find_last_of("0123456789");
    if (digit == std::string::npos) {
        return tz;
    }
    return head.substr(0, digit + 1) + (comma == std::string::npos ? "" : tz.substr(comma));
}

}  // namespace

int ONVIFAPI::SetCamTimeZone()
{
    OVF_DEV_DATE_TIME dateTime;
    int ret = m_DeviceService.GetSystemDateAndTime(dateTime);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get system date and time.\n");
        return ConvOnvifRetCode(ret);
    }
    std::string tz = GetSysTimeZone();
    dateTime.strDaylightSavings = tz.find(',') != std::string::npos ? "true" : "false";
    dateTime.strTZ = tz;
    if (m_DeviceService.SetSystemDateAndTime(dateTime) == RET_ONVIFSOAP_SUCCESS) {
        return RET_CAMAPI_SUCCESS;
    }
    // Cameras that refuse the POSIX form may take decimal hours, or the rules without the
    // name of the summer zone.
    if (tz.find(':') != std::string::npos) {
        tz = DecimalMinutes(tz);
        dateTime.strTZ = tz;
        if (m_DeviceService.SetSystemDateAndTime(dateTime) == RET_ONVIFSOAP_SUCCESS) {
            return RET_CAMAPI_SUCCESS;
        }
    }
    tz = WithoutDstName(tz);
    dateTime.strTZ = tz;
    ret = m_DeviceService.SetSystemDateAndTime(dateTime);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to set time zone [%s].\n", tz.c_str());
        return RET_CAMAPI_FAIL;
    }
    return RET_CAMAPI_SUCCESS;
}
