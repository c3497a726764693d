// AXISAPI_V5: setting the camera clock once to the NAS clock and making this NAS its NTP server;
// a failure after the camera's time source or zone changed puts them back.
#include <json/json.h>

#include <ctime>

#include "deviceapi/camapi/axis/axisv5api.h"
#include "deviceapi/camapi/axis/vapix.h"
#include "deviceapi/kit/changeguard.h"
#include "deviceapi/kit/driverhelpers.h"
#include "owclock.h"
#include "utils/dputils.h"

namespace {

std::string PadToTwoDigits(const std::string& text)
{
    return text.empty() ? "00" : text.size() == 1 ? "0" + text : text;
}

void FillDateParams(int64_t now, std::map<std::string, std::string>& fields, bool blLocal)
{
    const time_t t = static_cast<time_t>(now);
    struct tm tmv {};
    if (blLocal) {
        localtime_r(&t, &tmv);
    } else {
        gmtime_r(&t, &tmv);
        fields["timezone"] = "GMT";
    }
    fields["year"] = std::to_string(tmv.tm_year + 1900);
    fields["month"] = std::to_string(tmv.tm_mon + 1);
    fields["day"] = std::to_string(tmv.tm_mday);
    fields["hour"] = std::to_string(tmv.tm_hour);
    fields["minute"] = std::to_string(tmv.tm_min);
    fields["second"] = std::to_string(tmv.tm_sec);
}

}  // namespace

std::string AXISAPI_V5::NtpServerFor(const std::string& server)
{
    return GetCamParamNtpServer(server);
}

int AXISAPI_V5::SetDateByCgi(const std::map<std::string, std::string>& fields)
{
    std::string req = "/axis-cgi/admin/date.cgi?action=set";
    for (const auto& kv : fields) {
        req += "&" + kv.first + "=" + kv.second;
    }
    return SendHttpGetPassiveAuth(req, 10);
}

int AXISAPI_V5::SetDateParamsV2(const std::map<std::string, std::string>& fields)
{
    auto at = [&fields](const char* key) {
        const auto it = fields.find(key);
        return it == fields.end() ? std::string() : it->second;
    };
    Json::Value req(Json::objectValue);
    req["apiVersion"] = "1.0";
    req["context"] = "abc";
    req["method"] = "setDateTime";
    req["params"]["dateTime"] = at("year") + "-" + PadToTwoDigits(at("month")) + "-" + PadToTwoDigits(at("day")) +
                                "T" + PadToTwoDigits(at("hour")) + ":" + PadToTwoDigits(at("minute")) + ":" +
                                PadToTwoDigits(at("second")) + "Z";
    Json::Value reply;
    const int ret = SendHttpJsonPost("/axis-cgi/time.cgi", req, reply, 10);
    if (ret != 0 || reply.isMember("error")) {
        AXISLOG(LOG_LEVEL_NOTICE, "Failed to SendHttpJsonPost(%d):\njsonRequest\n%s\njsonRet\n%s\n", ret,
                JsonWrite(req).c_str(), JsonWrite(reply).c_str());
        return ret != 0 ? ret : RET_CAMAPI_FAIL;
    }
    return 0;
}

int AXISAPI_V5::ForceSyncTime(std::string& result)
{
    const int64_t now = OWClock::NowSec();
    const std::string server = NtpServerFor("Ostwatch Suite");
    if (server.empty()) {
        // Without this NAS's address the camera would get an empty NTP server: nothing changes.
        AXISLOG(LOG_LEVEL_INFO, "Failed to get ow ip.\n");
        return RET_CAMAPI_FAIL;
    }
    kit::CameraChangeGuard guard;
    std::string source;
    if (vapix::GetParam(*this, "root.Time.SyncSource", source, false) == 0 && source != "None") {
        guard.OnUndo([this, source] { (void)vapix::SetParam(*this, "root.Time.SyncSource", source); });
    }
    int ret = vapix::SetParam(*this, "root.Time.SyncSource", "None");
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Fail to disable NTP server. (%d)\n", ret);
        return ret;
    }
    const bool v3 = m_DevCap.IsApiSpecified("FORCE_SYNC_TIME_PARAM_V3");
    std::string zone;
    if (v3) {
        if ((ret = vapix::GetParam(*this, "root.Time.POSIXTimeZone", zone, false)) != 0) {
            AXISLOG(LOG_LEVEL_INFO, "Fail to get time zone. (%d)\n", ret);
            return ret;
        }
        if ((ret = vapix::SetParam(*this, "Time.POSIXTimeZone", GetSysTimeZone())) != 0) {
            AXISLOG(LOG_LEVEL_INFO, "Fail to set NAS time zone. (%d)\n", ret);
            return ret;
        }
        guard.OnUndo([this, zone] { (void)vapix::SetParam(*this, "Time.POSIXTimeZone", zone); });
    }
    std::map<std::string, std::string> fields;
    FillDateParams(now, fields, !m_DevCap.IsApiSpecified("FORCE_SYNC_TIME_PARAM_V2"));
    if (SetDateByCgi(fields) != 0 && (ret = SetDateParamsV2(fields)) != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Synchronize time fail. (%d)\n", ret);
        return ret;
    }
    if (v3 && (ret = vapix::SetParam(*this, "Time.POSIXTimeZone", zone)) != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Fail to set time zone. (%d)\n", ret);
        return ret;
    }
    vapix::ParamMap ntp{{"root.Time.SyncSource", "NTP"}, {"root.Time.NTP.Server", server}};
    std::string dhcp;
    if (vapix::GetParam(*this, "root.Time.ObtainFromDHCP", dhcp, false) == 0) {
        ntp["root.Time.ObtainFromDHCP"] = "no";
    }
    if ((ret = vapix::SetParams(*this, ntp)) != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Fail to enable NTP server. (%d)\n", ret);
        return ret;
    }
    guard.Commit();
    const time_t t = static_cast<time_t>(now);
    struct tm tmv {};
    localtime_r(&t, &tmv);
    char text[64];
    strftime(text, sizeof(text), "%Y/%m/%d %T", &tmv);
    result = text;
    return 0;
}
