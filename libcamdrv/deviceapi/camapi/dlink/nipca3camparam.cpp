// NIPCA generation 3 camera parameters (time server, mirror, flip, flicker, day/night, OSD),
// the clock synchronised with the NAS, and the microphone's codec.
#include <ctime>

#include "deviceapi/camapi/dlink/nipca3api.h"
#include "deviceapi/camapi/dlink/nipca3log.h"
#include "deviceapi/kit/changeguard.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "owclock.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char kNipca3DateTime[] = "/config/datetime.cgi";
const char kNipca3Sensor[] = "/config/sensor.cgi";
const char kNipca3NasNtp[] = "Ostwatch Suite";

const kit::ValueMap kNipca3Flicker{{0, "auto"}, {1, "50"}, {2, "60"}};
const kit::ValueMap kNipca3DayNight{{0, "auto"}, {1, "day"}, {2, "night"}, {3, "schedule"}};
const kit::ValueMap kNipca3DayNightCgi{{0, "0"}, {1, "2"}, {2, "3"}};

std::string Nipca3HourText(int hour)
{
    return (hour < 10 ? "0" : "") + itos(hour) + ":00";
}

// Sets the key to the wanted value when they differ.
void Nipca3Change(DLinkNIPCAAPI_V3::Params& params, const std::string& key, const std::string& wanted,
                  bool& blChanged)
{
    if (params[key] != wanted) {
        params[key] = wanted;
        blChanged = true;
    }
}

}  // namespace

std::string DLinkNIPCAAPI_V3::GetAudioCodecStr(int type)
{
    switch (type) {
        case 1:
            return "PCM";
        case 2:
            return HasFlag("G711_V2") ? "MU-LAW" : "G.711";
        case 3:
            return HasFlag("G726_V2") ? "G726" : "G.726";
        case 4:
            return "AAC";
        default:
            return "";
    }
}

int DLinkNIPCAAPI_V3::SetCamExpModeByDayNightCgi(const DevParamProfile& profile)
{
    if ((profile.ParamMask & CAM_PARAM_EXPOSURE_MODE) == 0) {
        return 0;
    }
    Params params{{"DayNightMode", ""}};
    int ret = GetParams("daynight.cgi", params);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "GetParams failed. err %d.\n", ret);
        return ret;
    }
    const std::string wanted = kNipca3DayNightCgi.ToCam(profile.ExposureMode);
    if (wanted == params["DayNightMode"]) {
        return 0;
    }
    params["DayNightMode"] = wanted;
    params["ConfigReboot"] = "no";
    if ((ret = SetParams("daynight.cgi", params)) != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "SetParams failed. err %d.\n", ret);
    }
    return ret;
}

int DLinkNIPCAAPI_V3::SetCamParam(DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    int ret = 0;
    if (mask & CAM_PARAM_NTP_SERVER) {
        Params ntp{{"method", ""}, {"timeserver", ""}, {"timezone", ""}};
        if ((ret = GetParams(kNipca3DateTime, ntp)) != 0) {
            NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to get NTP params. [%d]\n", ret);
            return ret;
        }
        bool blChanged = false;
        if (profile.NtpServer == "disable") {
            Nipca3Change(ntp, "method", "0", blChanged);
        } else {
            const std::string address = GetCamParamNtpServer(profile);
            // Without this NAS's address the camera keeps its time source.
            if (!(profile.NtpServer == kNipca3NasNtp && address.empty())) {
                Nipca3Change(ntp, "method", "1", blChanged);
            }
            if (!address.empty()) {
                Nipca3Change(ntp, "timeserver", address, blChanged);
            }
        }
        if (blChanged && (ret = SetParams(kNipca3DateTime, ntp)) != 0) {
            NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to set NTP params. [%d]\n", ret);
            return ret;
        }
    }
    if (mask & (CAM_PARAM_MIRROR | CAM_PARAM_FLIP | CAM_PARAM_EXPOSURE_CONTROL)) {
        Params sensor{{"mirror", ""}, {"flip", ""}, {"flicker", ""}};
        if ((ret = GetParams(kNipca3Sensor, sensor)) != 0) {
            NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to get mirror/flip and flicker params. [%d]\n", ret);
            return ret;
        }
        bool blChanged = false;
        if (mask & CAM_PARAM_MIRROR) {
            Nipca3Change(sensor, "mirror", profile.Mirror ? "on" : "off", blChanged);
        }
        if (mask & CAM_PARAM_FLIP) {
            Nipca3Change(sensor, "flip", profile.Flip ? "on" : "off", blChanged);
        }
        if (mask & CAM_PARAM_EXPOSURE_CONTROL) {
            Nipca3Change(sensor, "flicker", kNipca3Flicker.ToCam(profile.ExposureControl), blChanged);
        }
        if (blChanged && (ret = SetParams(kNipca3Sensor, sensor)) != 0) {
            NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to set mirror/flip and flicker params. [%d]\n", ret);
            return ret;
        }
    }
    if (mask & CAM_PARAM_EXPOSURE_MODE) {
        if (HasFlag("SET_EXPOSURE_DAYNIGHT_CGI")) {
            SetCamExpModeByDayNightCgi(profile);
        } else {
            std::string request = "/config/icr.cgi?";
            const bool blSchedule = profile.ExposureMode == 3;
            Params icr{{"mode", ""}};
            if (blSchedule) {
                icr["starttime"] = "";
                icr["endtime"] = "";
            }
            if ((ret = GetParams("/config/icr.cgi", icr)) != 0) {
                NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to get day/night mode params. [%d]\n", ret);
                return ret;
            }
            const std::string mode = kNipca3DayNight.ToCam(profile.ExposureMode);
            if (mode != icr["mode"]) {
                request += "mode=" + mode;
            }
            if (blSchedule) {
                const std::pair<const char*, int> times[] = {{"starttime", profile.ScheduleStartHour},
                                                             {"endtime", profile.ScheduleEndHour}};
                for (const auto& t : times) {
                    const std::string wanted = Nipca3HourText(t.second);
                    if (wanted != icr[t.first]) {
                        request += (request.back() == '?' ? "" : "&") + std::string(t.first) + "=" + wanted;
                    }
                }
            }
            if (request.back() != '?') {
                std::string reply;
                ret = IsDlinkAuthLogin() ? SendDlinkAuthedGet(request, reply, 10) : PlainGet(request, 10);
                if (ret != 0) {
                    NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to set day/night mode params. [%d]\n", ret);
                    return ret;
                }
            }
        }
    }
    if (mask & CAM_PARAM_OSD) {
        const bool blOsdV2 = HasFlag("OSD_TIMESTAMP_V2");
        const std::string page = blOsdV2 ? "/config/osd.cgi" : "/config/timestamp.cgi";
        Params state;
        if (blOsdV2) {
            state["osd"] = "";
        } else {
            state["enable"] = "";
            if (!HasFlag("OSD_WITHOUT_SHOWTIME")) {
                state["showtime"] = "";
            }
        }
        if ((ret = GetParams(page, state)) != 0) {
            NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to get osd params. [%d]\n", ret);
            return ret;
        }
        Params set;
        std::string setPage = page;
        const bool blOn = profile.OsdEnabled;
        if (HasFlag("SET_OSD_BY_WEB")) {
            setPage = "/config/configd.cgi?action=update";
            const struct {
                const char* key;
                uint32_t bit;
                const char* compared;
            } items[] = {{"Image.I0.Overlay.TextEnabled", 4, "enable"},
                         {"Image.I0.Text.DateEnabled", 1, "showtime"},
                         {"Image.I0.Text.ClockEnabled", 2, "showtime"}};
            for (const auto& item : items) {
                const std::string wanted = blOn && (profile.OsdItems & item.bit) ? "yes" : "no";
                const auto it = state.find(item.compared);
                if (wanted != (it == state.end() ? "" : it->second)) {
                    set[item.key] = wanted;
                }
            }
        } else {
            for (const auto& kv : state) {
                if (kv.second != (blOn ? "on" : "off")) {
                    set[kv.first] = blOn ? "on" : "off";
                }
            }
        }
        if (!set.empty() && (ret = SetParams(setPage, set)) != 0) {
            NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to set osd params. [%d]\n", ret);
            return ret;
        }
    }
    return 0;
}

int DLinkNIPCAAPI_V3::ForceSyncTime(std::string& result)
{
    const int64_t now = OWClock::NowSec();
    Params info{{"method", ""}, {"timezone", ""}, {"timeserver", ""}, {"dstenable", ""}};
    int ret = GetParams(kNipca3DateTime, info);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Failed to get time info. [%d]\n", ret);
        return ret;
    }
    const long camTime = GetTimeByTimeZone(TZ_TYPE_DLINK_NIPCA, TextToInt(info["timezone"]), static_cast<long>(now));
    // Daylight saving time is off while the clock is set by hand, and on again on every way out.
    kit::CameraChangeGuard guard;
    if (info["dstenable"] == "yes") {
        if ((ret = SetParam(kNipca3DateTime, "dstenable", "no")) != 0) {
            NIPCA3LOG(LOG_LEVEL_INFO, "Fail to disable dst. (%d)\n", ret);
            return ret;
        }
        guard.OnUndoChecked([this] {
            const int back = SetParam(kNipca3DateTime, "dstenable", "yes");
            if (back != 0) {
                NIPCA3LOG(LOG_LEVEL_INFO, "Fail to enable dst. (%d)\n", back);
            }
            return back;
        });
    }
    Params manual{{"method", "2"}, {"date", GetStrfTime("%F", camTime)}, {"time", GetStrfTime("%T", camTime)}};
    if ((ret = SetParams(kNipca3DateTime, manual)) != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Fail to sync time NTP server. (%d)\n", ret);
        return ret;
    }
    const std::string address = GetCamParamNtpServer(std::string(kNipca3NasNtp));
    if (address.empty()) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Fail to get ow ip.\n");
        return RET_CAMAPI_FAIL;
    }
    const Params ntp{{"method", "1"}, {"timeserver", address}};
    if ((ret = SetParams(kNipca3DateTime, ntp)) != 0 && (ret = SetParams(kNipca3DateTime, ntp)) != 0) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "Fail to enable NTP server. (%d)\n", ret);
        return ret;
    }
    if ((ret = guard.Undo()) != 0) {
        return ret;
    }
    const time_t local = static_cast<time_t>(now);
    struct tm parts {};
    char text[32] = "";
    if (localtime_r(&local, &parts) != nullptr) {
        strftime(text, sizeof(text), "%Y/%m/%d %T", &parts);
    }
    result = text;
    return 0;
}

int DLinkNIPCAAPI_V3::SetAudio(int setting)
{
    if (HasFlag("STREAM_READ_ONLY") || m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    std::string enable;
    int ret = GetParam("/config/mic.cgi", "enable", enable);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Get mic params failed, %d.\n", ret);
        return ret;
    }
    if (enable != "yes" && (ret = SetParam("/config/mic.cgi", "enable", "yes")) != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Set audio enable failed, %d.\n", ret);
        return ret;
    }
    if (HasFlag("AUDIO_SKIP_CODEC")) {
        return 0;
    }
    Params codec{{"codec", ""}};
    if ((ret = GetParams("/config/audio.cgi?profileid=1", codec)) != 0) {
        return ret;
    }
    const std::string wanted = GetAudioCodecStr(setting);
    if (wanted == codec["codec"]) {
        return 0;
    }
    if ((ret = SetParams("/config/audio.cgi", {{"codec", wanted}, {"profileid", "1"}})) != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Set audio failed.\n");
        return ret;
    }
    kit::WaitAfterChange(25)();
    return 0;
}
