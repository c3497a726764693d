// Forced time synchronisation: the camera gets this NAS's time as manual time, with daylight
// saving switched off while it is written, then NTP with this NAS as its server. The camera's
// full zone is put back on every way out once a zone without daylight saving went out.
#include <ctime>

#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/camapi/hikvision/isapipaths.h"
#include "deviceapi/kit/changeguard.h"
#include "owclock.h"
#include "owhttp.h"
#include "utils/dputils.h"

namespace {

const char* const kZonePath = "/ISAPI/System/time/timeZone?";
const char* const kXmlType = "application/xml; charset=UTF-8";

}  // namespace

float HIKVISIONV3API::ParseTimeZone(const std::string& zone)
{
    const size_t cst = zone.find("CST");
    std::string rest = cst == std::string::npos ? "" : zone.substr(cst + 3);
    const char sign = rest.empty() ? '\0' : rest[0];
    std::vector<int> parts;
    if (sign == '+' || sign == '-') {
        parts = String2IntVector(rest.substr(1), ":");
    }
    if (parts.size() != 3) {
        HIKLOG(LOG_LEVEL_NOTICE, "Unexpected timezone format. [%s]\n", zone.substr(0, zone.find("DST")).c_str());
        return 0;
    }
    const float hours = static_cast<float>(parts[0]) + static_cast<float>(parts[1]) / 60.0f;
    return sign == '+' ? -hours : hours;
}

int HIKVISIONV3API::PutTimeZone(const std::string& zone)
{
    DPNet::HttpClientParam param = m_HttpParam;
    param.reqOpts = Json::Value(Json::objectValue);
    param.reqOpts["REQ_HEADERS"]["Content-Length"] = std::to_string(zone.size());
    param.path = kZonePath + zone;
    DPNet::OWHttpClient client;
    client.Init(param);
    return SendHttpPut(client, "?", kXmlType);
}

int HIKVISIONV3API::ForceSyncTime(std::string& result)
{
    const int64_t now = OWClock::NowSec();
    std::string zone;
    int ret = GetParam(isapipath::kSystemTime, "Time/timeZone", zone);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get daylight saving info. %d\n", ret);
        return ret;
    }
    const size_t dst = zone.find("DST");
    const bool blDst = dst != std::string::npos;
    if (!blDst) {
        HIKLOG(LOG_LEVEL_INFO, "No setting daylight saving time.\n");
    }
    const bool blParamV2 = m_DevCap.IsApiSpecified("FORCE_SYNC_TIME_PARAM_V2");
    std::string localTime;
    if (blParamV2) {
        const float hours = ParseTimeZone(zone.substr(0, dst));
        localTime = GetStrfTime("%FT%T", static_cast<long>(now + static_cast<int64_t>(hours * 3600.0f)));
    } else {
        localTime = GetISO8601TimeText(static_cast<long>(now));
        localTime = localTime.substr(0, localTime.find('Z')) + "+00:00";
    }
    KeyMap keys{{"Time/timeMode", "manual"}};
    if (m_DevCap.IsApiSpecified("TWO_STEP_FORCE_SYNC_TIME")) {
        if ((ret = SetParams(isapipath::kSystemTime, keys, 10)) != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Synchronize time fail. %d\n", ret);
            return ret;
        }
        keys.clear();
    }
    keys["Time/localTime"] = localTime;
    // From here on the camera may run without daylight saving: its whole zone goes back on
    // every way out.
    kit::CameraChangeGuard restore;
    if (blDst) {
        std::string standard = zone.substr(0, dst);
        const bool blZeroDst = m_DevCap.IsApiSpecified("DISABLE_DST_V2");
        if (blZeroDst && zone.find(',') != std::string::npos) {
            standard += "DST00:00:00" + zone.substr(zone.find(','));
        }
        restore.OnUndo([this, zone] {
            const int r = SendHttpPut(kZonePath + zone, 10, "?", kXmlType);
            if (r != 0) {
                HIKLOG(LOG_LEVEL_INFO, "Failed to enable daylight saving info. %d\n", r);
            }
        });
        if (blParamV2) {
            const int r = blZeroDst ? SendHttpPut(kZonePath + standard, 10, "?", kXmlType) : PutTimeZone(standard);
            if (r != 0) {
                HIKLOG(LOG_LEVEL_INFO, "Failed to disable daylight saving info. [%d]\n", r);
            }
        } else {
            keys["Time/timeZone"] = standard;
        }
    }
    if ((ret = SetParams(isapipath::kSystemTime, keys, 10)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Synchronize time fail. %d\n", ret);
        return ret;
    }
    restore.Undo();
    std::string nas = GetCamParamNtpServer("Ostwatch Suite");
    if (nas.empty()) {
        // Without this NAS as server the camera keeps the manual time it was just given.
        HIKLOG(LOG_LEVEL_INFO, "Set ntp server fail. %d\n", RET_CAMAPI_FAIL);
        return RET_CAMAPI_FAIL;
    }
    if ((ret = SetParam(isapipath::kSystemTime, "Time/timeMode", "NTP")) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set system time mode fail. %d\n", ret);
        return ret;
    }
    if ((ret = SetCamParamNTPServer("Ostwatch Suite")) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set ntp server fail. %d\n", ret);
        return ret;
    }
    const time_t t = static_cast<time_t>(now);
    struct tm tmv {};
    char text[64] = "";
    if (localtime_r(&t, &tmv)) {
        strftime(text, sizeof(text), "%Y/%m/%d %T", &tmv);
    }
    result = text;
    return 0;
}
