// The second-generation i-PRO driver's camera parameters, time and audio: NTP source, mirror,
// rotation, on-screen display and exposure, the clock set from this NAS, the audio input.
#include <ctime>
#include <map>
#include <string>

#include "deviceapi/camapi/panasonic/panaiprolog.h"
#include "deviceapi/camapi/panasonic/panasonicipro2api.h"
#include "deviceapi/devparamprofile.h"
#include "deviceapi/kit/changeguard.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "owclock.h"

namespace {

const char* const kPanaIPro2ParamPage = "/cgi-bin/setdata";
const char* const kPanaIPro2NasNtp = "Ostwatch Suite";

void PanaIPro2WantIf(PanasonicIPro2API::KeyMap& changes, const std::string& key, const std::string& current,
                     const std::string& wanted)
{
    if (current != wanted) {
        changes[key] = wanted;
    }
}

}  // namespace

std::string PanasonicIPro2API::GetOsdPositionText(int position, bool portrait)
{
    static const kit::ValueMap kLandscape{{0, "uc"}, {1, "bc"}, {2, "ul"}, {3, "ur"}, {4, "bl"}, {5, "br"}};
    static const kit::ValueMap kPortrait{{0, "ul"}, {1, "bl"}, {2, "ul"}, {3, "ul"}, {4, "bl"}, {5, "bl"}};
    return (portrait ? kPortrait : kLandscape).ToCam(position);
}

std::string PanasonicIPro2API::GetAudioEncText(int codec, bool forWrite)
{
    static const kit::ValueMap kReported{{3, "0"}, {2, "1"}, {4, "2"}};
    static const kit::ValueMap kWritten{{3, "g726"}, {2, "g711"}, {4, "aac"}};
    return (forWrite ? kWritten : kReported).ToCam(codec);
}

int PanasonicIPro2API::GetCamParams(KeyMap& current, const DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    const unsigned int count = static_cast<unsigned int>(m_DevCap.GetChannelList().size());
    const std::string s = GetChannelSuffix(count, m_Channel, false);
    const std::string sk = GetChannelSuffix(count, m_Channel, true);
    if (mask & 0x01) {
        current["TIMEADJUST"] = current["NTPSVR"] = current["NTPADD"] = "";
    }
    if (mask & 0x40) {
        current[count < 2 ? std::string("TIMEDISP") : "TIMEONOFFDISP" + sk] = "";
        current["OSDNAMEDISP" + s] = current["OSDPOSI" + s] = current["CAMIDPOSI" + s] = "";
    }
    if (mask & 0x10) {
        current["ALCELC" + s] = "";
    }
    if (mask & 0x20) {
        current["BW" + s] = "";
    }
    if (mask & 0x02) {
        current["MIRROR"] = "";
    }
    current["UPSIDEDOWN" + s] = current["IMAGE_ROTATION"] = "";
    return GetParams(kPanaIPro2ParamPage, current, ",");
}

int PanasonicIPro2API::SetNtpParam(KeyMap& current, const std::string& server)
{
    KeyMap changes;
    if (server == "disable") {
        PanaIPro2WantIf(changes, "time_adjust", current["TIMEADJUST"], "0");
    } else {
        const std::string addr = GetCamParamNtpServer(server);
        if (addr.empty()) {
            // This NAS as the server without an address the camera could use: the time source
            // stays as it is and the caller learns that it was not set.
            DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_INFO, "Failed to get nx ip address\n");
            return RET_CAMAPI_FAIL;
        }
        PanaIPro2WantIf(changes, "time_adjust", current["TIMEADJUST"], "1");
        PanaIPro2WantIf(changes, "ntp_addr_dhcp", current["NTPSVR"], "1");
        PanaIPro2WantIf(changes, "ntp_addr", current["NTPADD"], addr);
    }
    if (changes.empty()) {
        return 0;
    }
    // The server is the recorder's text: encoded once.
    kit::QueryBuilder query;
    for (const auto& kv : changes) {
        query.Add(kv.first, kv.second);
    }
    return kit::Get(*this, query.AppendTo("/cgi-bin/time"), kit::RequestOptions().Timeout(10).CredFirst(true));
}

int PanasonicIPro2API::SetMirror(KeyMap& current, const DevParamProfile& profile)
{
    if (!(profile.ParamMask & 0x02)) {
        return 0;
    }
    const std::string wanted = profile.Mirror ? "1" : "0";
    if (current["MIRROR"] == wanted) {
        return 0;
    }
    return SetParams(kPanaIPro2ParamPage, {{"mirror", wanted}});
}

int PanasonicIPro2API::SetRotate(KeyMap& current, DevParamProfile& profile)
{
    const bool fourWay = m_DevCap.GetVideoRotationList().size() == 4;
    const unsigned int count = static_cast<unsigned int>(m_DevCap.GetChannelList().size());
    const std::string s = GetChannelSuffix(count, m_Channel, false);
    if (!(profile.ParamMask & 0x08)) {
        if (fourWay) {
            // The picture's real orientation, for the text places of the OSD step.
            const std::string& deg = current["IMAGE_ROTATION"];
            profile.Rotation = deg == "90" ? 1 : deg == "270" ? 3 : 0;
        }
        return 0;
    }
    KeyMap changes;
    if (fourWay) {
        static const kit::ValueMap kRotate{{0, "0"}, {1, "90"}, {2, "180"}, {3, "270"}};
        PanaIPro2WantIf(changes, "img_rotate", current["IMAGE_ROTATION"], kRotate.ToCam(profile.Rotation));
    } else {
        static const kit::ValueMap kUpside{{0, "0"}, {2, "1"}};
        const std::string key = count <= 1 ? std::string("upsidedown") : "upsidedown" + m_Channel;
        PanaIPro2WantIf(changes, key, current["UPSIDEDOWN" + s], kUpside.ToCam(profile.Rotation));
    }
    return changes.empty() ? 0 : SetParams("/cgi-bin/set_basic", changes);
}

int PanasonicIPro2API::SetOSD(KeyMap& current, const DevParamProfile& profile)
{
    if (!(profile.ParamMask & 0x40)) {
        return 0;
    }
    const unsigned int count = static_cast<unsigned int>(m_DevCap.GetChannelList().size());
    const std::string s = GetChannelSuffix(count, m_Channel, false);
    const std::string sk = GetChannelSuffix(count, m_Channel, true);
    const bool portrait = profile.Rotation == 1 || profile.Rotation == 3;
    const std::string place = GetOsdPositionText(profile.OsdPosition, portrait);
    const bool timeShown = profile.OsdEnabled && (profile.OsdItems & 0x3) != 0;
    const bool nameShown = profile.OsdEnabled && (profile.OsdItems & 0x4) != 0;
    KeyMap changes;
    if (count < 2) {
        PanaIPro2WantIf(changes, "time_display", current["TIMEDISP"], timeShown ? "24" : "off");
        PanaIPro2WantIf(changes, "camid_display", current["OSDNAMEDISP"], nameShown ? "1" : "0");
        PanaIPro2WantIf(changes, "display_place", current["OSDPOSI"], place);
        if (!current["CAMIDPOSI"].empty()) {
            PanaIPro2WantIf(changes, "camid_display_place", current["CAMIDPOSI"], place);
        }
    } else {
        const std::string& c = m_Channel;
        PanaIPro2WantIf(changes, "timeonoff_display" + c, current["TIMEONOFFDISP" + sk], timeShown ? "1" : "0");
        PanaIPro2WantIf(changes, "camid_display" + c, current["OSDNAMEDISP" + s], nameShown ? "1" : "0");
        PanaIPro2WantIf(changes, "display_place" + c, current["OSDPOSI" + s], place);
        if (!current["CAMIDPOSI" + s].empty()) {
            PanaIPro2WantIf(changes, c == "1" ? std::string("camid_place") : "camid" + c + "_place",
                            current["CAMIDPOSI" + s], place);
        }
    }
    return changes.empty() ? 0 : SetParams("/cgi-bin/set_basic", changes);
}

int PanasonicIPro2API::SetExposure(KeyMap& current, const DevParamProfile& profile)
{
    const std::string s =
        GetChannelSuffix(static_cast<unsigned int>(m_DevCap.GetChannelList().size()), m_Channel, false);
    KeyMap changes;
    if (profile.ParamMask & 0x10) {
        static const kit::ValueMap kAlc{{0, "elc"}, {1, "flickeress"}, {2, "flickeress_60"}, {4, "shutter"}};
        PanaIPro2WantIf(changes, "alc_elc", current["ALCELC" + s], kAlc.ToCam(profile.ExposureControl));
    }
    if (profile.ParamMask & 0x20) {
        static const kit::ValueMap kBwIr{{0, "auto2"}, {1, "off"}, {2, "on_ir"}};
        static const kit::ValueMap kBw{{0, "auto1"}, {1, "off"}, {2, "on"}};
        PanaIPro2WantIf(changes, "black_white", current["BW" + s],
                        (m_DevCap.IsApiSpecified("IR_LED") ? kBwIr : kBw).ToCam(profile.ExposureMode));
    }
    if (changes.empty()) {
        return 0;
    }
    if (m_DevCap.GetChannelList().size() >= 2) {
        changes["Ch"] = m_Channel;
    }
    return SetParams("/cgi-bin/image_adjust", changes);
}

int PanasonicIPro2API::SetCamParam(DevParamProfile& profile)
{
    KeyMap current;
    int ret = GetCamParams(current, profile);
    if (ret != 0) {
        return ret;
    }
    if ((profile.ParamMask & 0x01) && (ret = SetNtpParam(current, profile.NtpServer)) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "SetNTP failed. Ret[%d]\n", ret);
        return ret;
    }
    if ((ret = SetMirror(current, profile)) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "SetMirror failed. Ret[%d]\n", ret);
        return ret;
    }
    if ((ret = SetRotate(current, profile)) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "SetRotate failed. Ret[%d]\n", ret);
        return ret;
    }
    if ((ret = SetOSD(current, profile)) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "SetOSD failed. Ret[%d]\n", ret);
        return ret;
    }
    if ((ret = SetExposure(current, profile)) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "Exposure failed. Ret[%d]\n", ret);
        return ret;
    }
    return 0;
}

int PanasonicIPro2API::ForceSyncTime(std::string& syncTime)
{
    const int64_t now = OWClock::NowSec();
    // Without an address of this NAS the camera's clock settings are left as they are.
    if (GetCamParamNtpServer(kPanaIPro2NasNtp).empty()) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_INFO, "Failed to get nx ip address\n");
        return RET_CAMAPI_FAIL;
    }
    KeyMap current{{"TIMEADJUST", ""}, {"NTPSVR", ""}, {"NTPADD", ""}, {"TIMEZONE", ""}, {"STIME", ""}};
    int ret = GetParams(kPanaIPro2ParamPage, current, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "GetNTP failed. Ret[%d]\n", ret);
        return ret;
    }
    if ((ret = SetNtpParam(current, "disable")) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "SetNTP failed. Ret[%d]\n", ret);
        return ret;
    }
    // The clock is set in UTC with daylight saving off; the camera's own zone and daylight
    // saving come back on every way out, a failed step included.
    kit::CameraChangeGuard guard;
    const std::string zone = current["TIMEZONE"];
    const std::string summer = current["STIME"];
    guard.OnUndoChecked(
        [this, zone, summer] { return SetParams("/cgi-bin/set_basic", {{"timezone", zone}, {"summer_time", summer}}); });
    const time_t utc = static_cast<time_t>(now);
    struct tm tmv {};
    gmtime_r(&utc, &tmv);
    ret = SetParams("/cgi-bin/set_basic", {{"set_year", std::to_string(tmv.tm_year + 1900)},
                                           {"set_month", std::to_string(tmv.tm_mon + 1)},
                                           {"set_day", std::to_string(tmv.tm_mday)},
                                           {"set_hour", std::to_string(tmv.tm_hour)},
                                           {"set_min", std::to_string(tmv.tm_min)},
                                           {"set_sec", std::to_string(tmv.tm_sec)},
                                           {"set_time", "1"},
                                           {"timezone", "26"},
                                           {"summer_time", "0"}});
    if (ret != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "Set time failed. Ret[%d]\n", ret);
        return ret;
    }
    if ((ret = guard.Undo()) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "Set time failed. Ret[%d]\n", ret);
        return ret;
    }
    current["TIMEADJUST"] = "0";
    if ((ret = SetNtpParam(current, kPanaIPro2NasNtp)) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "SetNTP failed. Ret[%d]\n", ret);
        return ret;
    }
    const time_t local = static_cast<time_t>(now);
    char buf[32] = "";
    if (localtime_r(&local, &tmv)) {
        strftime(buf, sizeof(buf), "%Y/%m/%d %T", &tmv);
    }
    syncTime = buf;
    return 0;
}

int PanasonicIPro2API::SetAudio(int codec)
{
    KeyMap current{{"AUDIO", ""}, {"AUDIOENC", ""}};
    int ret = GetParams(kPanaIPro2ParamPage, current, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "GetParams failed. RetDevApi=%d\n", ret);
        return ret;
    }
    KeyMap changes;
    if (!current["AUDIO"].empty() && current["AUDIO"] != "in") {
        changes["audio"] = "in";
    }
    if (!current["AUDIOENC"].empty() && current["AUDIOENC"] != GetAudioEncText(codec, false)) {
        changes["audio_encoder"] = GetAudioEncText(codec, true);
    }
    if (changes.empty()) {
        return 0;
    }
    if ((ret = SetParams("/cgi-bin/set_audio", changes)) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "SetAudio failed. RetDevApi=%d\n", ret);
    }
    return ret;
}
