// The Etrovision megapixel generation-2 camera parameters (time source, on-screen display,
// day/night mode and schedule, mirror and flip) and the forced time synchronisation.
#include "etrovisionmpv2api.h"

#include <ctime>

#include "deviceapi/kit/changeguard.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/jsonpage.h"
#include "deviceapi/kit/valuemap.h"
#include "owclock.h"

namespace {

const char* const kEtroMpV2DateTime = "/config/datetime.cgi";
const char* const kEtroMpV2Nas = "Ostwatch Suite";
const kit::ValueMap kEtroMpV2TsFormat{{2, "1"}, {3, "2"}, {4, "3"}, {5, "4"}};

std::string HourToScheduleTime(int hour)
{
    return (hour <= 9 ? "0" : "") + std::to_string(hour) + "00";
}

std::string EtroMpV2OnOff(bool blOn)
{
    return blOn ? "on" : "off";
}

std::string EtroMpV2Member(kit::JsonPage& page, const std::string& key)
{
    std::string value;
    page.Find(key, value);
    return value;
}

// This NAS as the camera's time server: empty when it has no address the camera can reach.
bool EtroMpV2NoNasAddress(const std::string& server)
{
    return server.empty() || server == "0.0.0.0";
}

}  // namespace

int ETROVISIONAPI_MP_V2::SetCamParamNTP(const DevParamProfile& profile)
{
    std::string server;
    if (profile.NtpServer != "disable") {
        server = GetCamParamNtpServer(profile);
        if (profile.NtpServer == kEtroMpV2Nas && EtroMpV2NoNasAddress(server)) {
            return RET_CAMAPI_FAIL;
        }
    }
    kit::JsonPage page(kEtroMpV2DateTime, "");
    int ret = page.Read(*this, {});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get ntp server param failed! [%d]\n", ret);
        return ret;
    }
    std::map<std::string, std::string> changes;
    bool blChanged = false;
    if (profile.NtpServer == "disable") {
        blChanged = CollectChangedParam(changes, "method", EtroMpV2Member(page, "method"), "0");
    } else {
        changes["method"] = "1";
        blChanged = EtroMpV2Member(page, "method") != "1";
        if (!server.empty()) {
            blChanged |= CollectChangedParam(changes, "timeserver", EtroMpV2Member(page, "timeserver"), server);
        }
    }
    if (!blChanged) {
        return 0;
    }
    ret = WritePage(kEtroMpV2DateTime, changes);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set ntp failed! [%d]\n", ret);
    }
    return ret;
}

int ETROVISIONAPI_MP_V2::SetCamParamOSD(const DevParamProfile& profile)
{
    kit::JsonPage page("/config/textoverlay.cgi", "");
    int ret = page.Read(*this, {});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get osd param failed! [%d]\n", ret);
        return ret;
    }
    std::map<std::string, std::string> changes;
    const bool blOn = profile.OsdEnabled;
    bool blChanged = CollectChangedParam(changes, "show_time", EtroMpV2Member(page, "show_time"),
                                         EtroMpV2OnOff(blOn && (profile.OsdItems & 2u) != 0));
    blChanged |= CollectChangedParam(changes, "show_name", EtroMpV2Member(page, "show_name"),
                                     EtroMpV2OnOff(blOn && (profile.OsdItems & 4u) != 0));
    if (blOn) {
        blChanged |= CollectChangedParam(changes, "ts_show_format", EtroMpV2Member(page, "ts_show_format"),
                                         kEtroMpV2TsFormat.ToCam(profile.OsdTimeFormat));
    }
    if (!blChanged) {
        return 0;
    }
    ret = WritePage("/config/textoverlay.cgi", changes);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set osd failed! [%d]\n", ret);
    }
    return ret;
}

int ETROVISIONAPI_MP_V2::SetExpSchSetting(const DevParamProfile& profile)
{
    kit::JsonPage page("/config/cisdnschedule.cgi?channel=1&get=config", "");
    const int ret = page.Read(*this, {});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get exposure schedule param failed! [%d]\n", ret);
        return ret;
    }
    const std::map<std::string, std::string> schedule{
        {"night2day", HourToScheduleTime(profile.ScheduleStartHour)},
        {"day2night", HourToScheduleTime(profile.ScheduleEndHour)},
        {"total_sch_profiles", EtroMpV2Member(page, "total_sch_profiles")},
        {"dn_profile", EtroMpV2Member(page, "dn_profile")},
    };
    if (schedule.at("night2day") == EtroMpV2Member(page, "night2day") &&
        schedule.at("day2night") == EtroMpV2Member(page, "day2night")) {
        return 0;
    }
    return WritePage("/config/cisdnschedule.cgi?channel=1", schedule);
}

int ETROVISIONAPI_MP_V2::SetCamParamExp(const DevParamProfile& profile)
{
    kit::JsonPage page("/config/cisdn.cgi?channel=1", "");
    int ret = page.Read(*this, {});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get exposure param failed! [%d]\n", ret);
        return ret;
    }
    std::map<std::string, std::string> changes;
    bool blChanged = false;
    if (profile.ExposureMode == 0) {
        blChanged = CollectChangedParam(changes, "dn_mode", EtroMpV2Member(page, "dn_mode"), "auto");
    } else if (profile.ExposureMode == 3) {
        blChanged = CollectChangedParam(changes, "dn_mode", EtroMpV2Member(page, "dn_mode"), "schedule");
    }
    changes["dn_bw"] = "on";
    changes["dn_led"] = "on";
    int schedule = 0;
    if (profile.ExposureMode == 3) {
        schedule = SetExpSchSetting(profile);
        if (schedule != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Set exposure schedule setting failed! [%d]\n", schedule);
        }
    }
    if (blChanged) {
        ret = WritePage("/config/cisdn.cgi?channel=1", changes);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Set exposure failed! [%d]\n", ret);
            return ret;
        }
    }
    // A failed schedule stays the result, also after the mode was written.
    return schedule;
}

int ETROVISIONAPI_MP_V2::SetCamParamImage(const DevParamProfile& profile)
{
    kit::JsonPage page("/config/cischannel.cgi?channel=1", "");
    int ret = page.Read(*this, {});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get mirror/flip param failed! [%d]\n", ret);
        return ret;
    }
    std::map<std::string, std::string> changes;
    bool blChanged = CollectChangedParam(changes, "mirror", EtroMpV2Member(page, "mirror"), EtroMpV2OnOff(profile.Mirror));
    blChanged |= CollectChangedParam(changes, "flip", EtroMpV2Member(page, "flip"), EtroMpV2OnOff(profile.Flip));
    if (!blChanged) {
        return 0;
    }
    ret = WritePage("/config/cischannel.cgi?channel=1", changes);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set mirror/flip failed! [%d]\n", ret);
    }
    return ret;
}

int ETROVISIONAPI_MP_V2::SetCamParam(DevParamProfile& profile)
{
    struct Step {
        uint32_t mask;
        int (ETROVISIONAPI_MP_V2::*run)(const DevParamProfile&);
        const char* failed;
    };
    const Step steps[] = {
        {CAM_PARAM_NTP_SERVER, &ETROVISIONAPI_MP_V2::SetCamParamNTP, "Set NTP parameters failed!\n"},
        {CAM_PARAM_OSD, &ETROVISIONAPI_MP_V2::SetCamParamOSD, "Set OSD parameters failed!\n"},
        {CAM_PARAM_EXPOSURE_MODE, &ETROVISIONAPI_MP_V2::SetCamParamExp, "Set exposure mode failed!\n"},
        {CAM_PARAM_MIRROR | CAM_PARAM_FLIP, &ETROVISIONAPI_MP_V2::SetCamParamImage, "Set image parameters failed!\n"},
    };
    for (const Step& step : steps) {
        if ((profile.ParamMask & step.mask) == 0) {
            continue;
        }
        const int ret = (this->*step.run)(profile);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "%s", step.failed);
            return ret;
        }
    }
    return 0;
}

int ETROVISIONAPI_MP_V2::ForceSyncTime(std::string& result)
{
    const time_t now = static_cast<time_t>(OWClock::NowSec());
    const std::string server = GetCamParamNtpServer(kEtroMpV2Nas);
    if (EtroMpV2NoNasAddress(server)) {
        return RET_CAMAPI_FAIL;
    }
    kit::JsonPage page(kEtroMpV2DateTime, "");
    int ret = page.Read(*this, {});
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get ntp server param failed! [%d]\n", ret);
        return ret;
    }
    const bool blDst = EtroMpV2Member(page, "dst_enable") == "1";
    // The camera applies the time source only with daylight saving off; it is back on at every way out.
    kit::CameraChangeGuard guard;
    if (blDst) {
        ret = WritePage(kEtroMpV2DateTime, {{"dst_enable", "0"}});
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Disable dst failed! [%d]\n", ret);
        } else {
            guard.OnUndo([this] { (void)WritePage(kEtroMpV2DateTime, {{"dst_enable", "1"}}); });
        }
    }
    std::map<std::string, std::string> keys{{"method", "1"}, {"timeserver", server}};
    if (blDst) {
        keys["dst_enable"] = "1";
    }
    const int writes = blDst ? 2 : 1;
    for (int i = 0; i < writes; ++i) {
        ret = WritePage(kEtroMpV2DateTime, keys);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Set ntp failed! [%d]\n", ret);
            return ret;
        }
        guard.Commit();
    }
    struct tm local {};
    localtime_r(&now, &local);
    char text[32] = {};
    strftime(text, sizeof(text), "%Y/%m/%d %T", &local);
    result = text;
    return 0;
}
