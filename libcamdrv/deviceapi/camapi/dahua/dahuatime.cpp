// DAHUAAPI: setting the camera clock to the recorder's time (daylight saving switched off for
// the write and back on at every exit, NTP then pointed at the recorder) and the supplementary
// light of "Lighting_V2".
#include <ctime>

#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/kit/changeguard.h"
#include "owclock.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char kSetTime[] = "/cgi-bin/global.cgi?action=setCurrentTime";

// The recorder's own local time, as the caller shows it.
std::string LocalTimeText(int64_t t)
{
    const time_t tt = static_cast<time_t>(t);
    struct tm tmv {};
    char text[32] = {0};
    if (localtime_r(&tt, &tmv) == nullptr || strftime(text, sizeof(text), "%Y/%m/%d %T", &tmv) == 0) {
        return std::string();
    }
    return text;
}

}  // namespace

int DAHUAAPI::SetDst(bool blOn, const std::string& year)
{
    const std::map<std::string, std::string> changes{{"Locales.DSTEnable", blOn ? "true" : "false"},
                                                     {"Locales.DSTStart.Year", year},
                                                     {"Locales.DSTEnd.Year", year}};
    return WriteConfigChanges(changes, 30);
}

int DAHUAAPI::ForceSyncTime(std::string& result)
{
    const int64_t now = OWClock::NowSec();
    std::map<std::string, std::string> dst;
    const std::vector<std::string> dstKeys{"Locales.DSTEnable", "Locales.DSTStart.Year", "Locales.DSTEnd.Year"};
    int ret = GetConfigValues("Locales", dstKeys, dst, 30, true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get dst info. (%d)\n", ret);
    }
    std::map<std::string, std::string> ntp;
    ret = GetConfigValues("NTP", {"NTP.Enable", "NTP.Address", "NTP.Port", "NTP.TimeZone"}, ntp, 30, true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get time info. (%d)\n", ret);
        ntp["NTP.TimeZone"] = "0";
    }
    const int zone = TextToInt(ntp["NTP.TimeZone"]);
    const long camTime = GetTimeByTimeZone(TZ_TYPE_DAHUA, zone, static_cast<long>(now));
    const std::string year = GetStrfTime("%Y", camTime);

    // Daylight saving would shift the time written; it is switched back on however this ends.
    kit::CameraChangeGuard guard;
    if (dst["Locales.DSTEnable"] == "true") {
        ret = SetDst(false, year);
        if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to disable dst. (%d)\n", ret);
        }
        guard.OnUndo([this, year] {
            const int on = SetDst(true, year);
            if (on != 0) {
                DAHUALOG(LOG_LEVEL_INFO, "Failed to enable dst. (%d)\n", on);
            }
        });
    }

    // The blank between date and time is encoded by the builder (it would end the request line).
    std::string reply;
    ret = SetParams(kSetTime, {{"time", GetStrfTime("%F %X", camTime)}}, 30, reply);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Synchronize time fail. (%d)\n", ret);
        return ret;
    }
    guard.Undo();

    std::map<std::string, std::string> changes;
    SetMapParamIfUnequal(changes, "NTP.Enable", ntp["NTP.Enable"], "true");
    SetMapParamIfUnequal(changes, "NTP.Port", ntp["NTP.Port"], "123");
    SetMapParamIfUnequal(changes, "NTP.Address", ntp["NTP.Address"], GetCamParamNtpServer("Ostwatch Suite"));
    if (!changes.empty()) {
        const int set = WriteConfigChanges(changes, 30);
        if (set != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to set ntp params. (%d)\n", set);
        }
    }
    result = LocalTimeText(now);
    return 0;
}

int DAHUAAPI::ControlLight(int mode)
{
    const std::string c = GetChannelIndex(m_Channel);
    std::vector<std::string> keys;
    for (int i = 0; i < 3; ++i) {
        keys.push_back("Lighting_V2[" + c + "][" + std::to_string(i) + "][0].Mode");
    }
    std::map<std::string, std::string> read;
    const int ret = GetConfigValues("Lighting_V2", keys, read, 30, true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get Lighting_V2 info. (%d)\n", ret);
    }
    const std::string wanted = mode == 1 ? "Manual" : "Off";
    std::map<std::string, std::string> changes;
    for (const auto& kv : read) {
        SetMapParamIfUnequal(changes, kv.first, kv.second, wanted);
    }
    if (changes.empty()) {
        return 0;
    }
    const int set = WriteConfigChanges(changes, 30);
    if (set != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to set Lighting_V2 params. (%d)\n", set);
    }
    return set;
}
