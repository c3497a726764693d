// The nph family's time: the NTP source and the clock set from this NAS.
#include <ctime>
#include <map>
#include <string>

#include "deviceapi/camapi/panasonic/pananphapi.h"
#include "deviceapi/devparamprofile.h"
#include "deviceapi/kit/changeguard.h"
#include "deviceapi/kit/drvlog.h"
#include "owclock.h"
#include "utils/textint.h"

namespace {

const char* const kPanaNphTimeLogSource = "deviceapi/camapi/camapi-panasonic.cpp";
const char* const kPanaNphNas = "Ostwatch Suite";

}  // namespace

int PanaNphAPI::SetNtpParam(const std::string& server)
{
    std::map<std::string, std::string> ntp{{"NtpEnable", ""}, {"NtpServer", ""}};
    int ret = GetFuncParams("Ntp", ntp);
    if (ret != 0) {
        DRVLOG_AS(kPanaNphTimeLogSource, LOG_LEVEL_INFO, "Get Ntp Param fail\n");
        return ret;
    }
    bool changed = false;
    if (server == "disable") {
        if (ntp["NtpEnable"] != "0") {
            ntp["NtpEnable"] = "0";
            changed = true;
        }
    } else {
        const std::string addr = GetCamParamNtpServer(server);
        if (addr.empty()) {
            // No address of this NAS the camera could use: its time source stays as it is, and
            // the caller learns that it was not set.
            DRVLOG_AS(kPanaNphTimeLogSource, LOG_LEVEL_INFO, "Failed to get nx ip address\n");
            return RET_CAMAPI_FAIL;
        }
        if (ntp["NtpEnable"] != "1") {
            ntp["NtpEnable"] = "1";
            changed = true;
        }
        if (ntp["NtpServer"] != addr) {
            ntp["NtpServer"] = addr;
            changed = true;
        }
    }
    if (!changed) {
        return 0;
    }
    if ((ret = SetFuncParams("Ntp", ntp)) != 0) {
        DRVLOG_AS(kPanaNphTimeLogSource, LOG_LEVEL_INFO, "Set Ntp Param fail\n");
    }
    return ret;
}

int PanaNphAPI::SetCamParam(DevParamProfile& profile)
{
    return (profile.ParamMask & 0x1) ? SetNtpParam(profile.NtpServer) : 0;
}

int PanaNphAPI::ForceSyncTime(std::string& localTime)
{
    const int64_t now = OWClock::NowSec();
    // Without an address of this NAS nothing on the camera is changed.
    if (GetCamParamNtpServer(kPanaNphNas).empty()) {
        DRVLOG_AS(kPanaNphTimeLogSource, LOG_LEVEL_INFO, "Failed to get nx ip address\n");
        return RET_CAMAPI_FAIL;
    }
    std::string zone;
    int ret = GetFuncParam("Ntp", "TimeZone", zone);
    if (ret != 0) {
        DRVLOG_AS(kPanaNphTimeLogSource, LOG_LEVEL_INFO, "Get TimeZone fail. %d\n", ret);
        return ret;
    }
    std::string dst;
    if ((ret = GetFuncParam("Daylight", "DstEnable", dst)) != 0) {
        DRVLOG_AS(kPanaNphTimeLogSource, LOG_LEVEL_INFO, "Get Dst fail. %d\n", ret);
        return ret;
    }
    // The clock is written with daylight saving off; it is switched back on at every way out,
    // a failed step included.
    kit::CameraChangeGuard guard;
    if (dst == "1") {
        guard.OnUndoChecked([this] { return SetFuncParam("Daylight", "DstEnable", "1"); });
        if ((ret = SetFuncParam("Daylight", "DstEnable", "0")) != 0) {
            DRVLOG_AS(kPanaNphTimeLogSource, LOG_LEVEL_INFO, "Disable dst fail. %d\n", ret);
            return ret;
        }
    }
    const time_t camLocal = static_cast<time_t>(now + static_cast<int64_t>(TextToInt(zone)) * 1800);
    struct tm tmv {};
    char date[64] = "";
    if (gmtime_r(&camLocal, &tmv)) {
        strftime(date, sizeof(date), "%Y%m%d%H%M", &tmv);
    }
    if ((ret = SetFuncParam("Date", "Data", date)) != 0) {
        DRVLOG_AS(kPanaNphTimeLogSource, LOG_LEVEL_INFO, "Synchronize time fail. %d\n", ret);
        return ret;
    }
    if ((ret = SetNtpParam(kPanaNphNas)) != 0) {
        DRVLOG_AS(kPanaNphTimeLogSource, LOG_LEVEL_INFO, "Set ntp server fail. %d\n", ret);
        return ret;
    }
    if ((ret = guard.Undo()) != 0) {
        DRVLOG_AS(kPanaNphTimeLogSource, LOG_LEVEL_INFO, "Enable dst fail. %d\n", ret);
        return ret;
    }
    const time_t local = static_cast<time_t>(now);
    char buf[32] = "";
    if (localtime_r(&local, &tmv)) {
        strftime(buf, sizeof(buf), "%Y/%m/%d %T", &tmv);
    }
    localTime = buf;
    return 0;
}
