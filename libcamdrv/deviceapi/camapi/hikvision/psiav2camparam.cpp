// HIKVISIONV2API: camera parameters (time mode and NTP server, mirror, flip and corridor
// rotation, day/night, on-screen display) and the forced time synchronisation.
#include <ctime>

#include "deviceapi/camapi/hikvision/psialog.h"
#include "deviceapi/camapi/hikvision/psiav2api.h"
#include "deviceapi/kit/changeguard.h"
#include "deviceapi/kit/valuemap.h"
#include "owclock.h"
#include "utils/dputils.h"

namespace {

const char* const kPsia2Time = "/System/time";
const char* const kPsia2Flip = "/Image/channels/1/ImageFlip";
const char* const kPsia2Corridor = "/Image/channels/1/corridor";
const char* const kPsia2Ircut = "/Image/channels/1/IrcutFilterExt";
const char* const kPsia2NasLabel = "Ostwatch Suite";

const kit::ValueMap kPsia2IrcutMap =
    kit::ValueMap::Texts({{"0", "auto"}, {"1", "day"}, {"2", "night"}, {"3", "schedule"}});

std::string Psia2HourText(int hour)
{
    return std::to_string(hour) + ":00:00";
}

// Mirror and flip to the flip style; "" for neither.
std::string Psia2FlipStyle(bool blMirror, bool blFlip)
{
    return blMirror && blFlip ? "CENTER" : blMirror ? "LEFTRIGHT" : blFlip ? "UPDOWN" : "";
}

bool Psia2Changed(HIKVISIONV2API::KeyMap& keys, const std::string& key, const std::string& wanted)
{
    if (keys[key] == wanted) {
        return false;
    }
    keys[key] = wanted;
    return true;
}

}  // namespace

int HIKVISIONV2API::SetNtpServer(const std::string& text)
{
    const char* const kPath = "/System/time/ntpServers/1";
    KeyMap keys{{"NTPServer/addressingFormatType", ""}, {"NTPServer/ipAddress", ""}, {"NTPServer/hostName", ""}};
    const int ret = GetParams(kPath, keys);
    if (ret != 0) {
        return ret;
    }
    const bool blNas = text == kPsia2NasLabel;
    const std::string server = GetCamParamNtpServer(text);
    if (server.empty() || (blNas && server == "0.0.0.0")) {
        return 0;
    }
    bool blChanged = Psia2Changed(keys, "NTPServer/addressingFormatType", blNas ? "ipaddress" : "hostname");
    blChanged |= Psia2Changed(keys, blNas ? "NTPServer/ipAddress" : "NTPServer/hostName", server);
    return blChanged ? SetParams(kPath, keys) : 0;
}

int HIKVISIONV2API::SetCamParamTime(const DevParamProfile& profile)
{
    if (!(profile.ParamMask & 0x01)) {
        return 0;
    }
    KeyMap keys{{"Time/timeMode", ""}};
    int ret = GetParams(kPsia2Time, keys);
    if (ret != 0) {
        return ret;
    }
    const bool blOff = profile.NtpServer == "disable";
    if (Psia2Changed(keys, "Time/timeMode", blOff ? "manual" : "NTP") && (ret = SetParams(kPsia2Time, keys)) != 0) {
        return ret;
    }
    return blOff ? 0 : SetNtpServer(profile.NtpServer);
}

int HIKVISIONV2API::SetCamParamImage(DevParamProfile& profile)
{
    const std::list<int> angles = m_DevCap.GetVideoRotationList();
    const bool blCorridor = std::find(angles.begin(), angles.end(), 90) != angles.end() ||
                            std::find(angles.begin(), angles.end(), 270) != angles.end();
    const bool blMirror = profile.ParamMask & 0x02;
    const bool blFlip = profile.ParamMask & 0x04;
    const bool blRotate = profile.ParamMask & 0x08;
    if (blCorridor && blRotate && profile.Rotation != 0 && profile.Rotation != 1) {
        return RET_CAMAPI_INVALID_PARAM;  // the corridor view knows no other turn
    }
    int ret = 0;
    if (blMirror || blFlip || (blRotate && !blCorridor)) {
        KeyMap keys{{"ImageFlip/enabled", ""}, {"ImageFlip/ImageFlipStyle", ""}};
        if ((ret = GetParams(kPsia2Flip, keys)) != 0) {
            return ret;
        }
        const bool blOn = keys["ImageFlip/enabled"] == "true";
        const std::string& style = keys["ImageFlip/ImageFlipStyle"];
        const bool blCurMirror = blOn && style != "UPDOWN";
        const bool blCurFlip = blOn && style != "LEFTRIGHT";
        bool blWrite = false;
        std::string wanted;
        if (blRotate && !blCorridor) {
            wanted = profile.Rotation == 2 ? "CENTER" : "";
            blWrite = wanted.empty() ? blOn : (!blOn || style != wanted);
            blWrite |= (blMirror && profile.Mirror != blCurMirror) || (blFlip && profile.Flip != blCurFlip);
        } else {
            const bool blNewMirror = blMirror ? profile.Mirror : blCurMirror;
            const bool blNewFlip = blFlip ? profile.Flip : blCurFlip;
            blWrite = blNewMirror != blCurMirror || blNewFlip != blCurFlip;
            wanted = Psia2FlipStyle(blNewMirror, blNewFlip);
        }
        if (blWrite) {
            keys["ImageFlip/enabled"] = wanted.empty() ? "false" : "true";
            if (!wanted.empty()) {
                keys["ImageFlip/ImageFlipStyle"] = wanted;
            } else if (style.empty()) {
                keys.erase("ImageFlip/ImageFlipStyle");
            }
            if ((ret = SetParams(kPsia2Flip, keys)) != 0) {
                return ret;
            }
        }
    }
    if (!blCorridor) {
        return 0;
    }
    if (blRotate) {
        if ((ret = SetParam(kPsia2Corridor, "corridor/enabled", profile.Rotation == 1 ? "true" : "false")) != 0) {
            PSIA2LOG(LOG_LEVEL_INFO, "Set rotate failed %d\n", ret);
        }
        return ret;
    }
    std::string corridor;
    if ((ret = GetParam(kPsia2Corridor, "corridor/enabled", corridor)) != 0) {
        PSIA2LOG(LOG_LEVEL_INFO, "Get rotate failed %d\n", ret);
        return ret;
    }
    profile.Rotation = corridor == "true" ? 1 : 0;
    return 0;
}

int HIKVISIONV2API::SetCamParamIrcut(const DevParamProfile& profile)
{
    if (!(profile.ParamMask & 0x20)) {
        return 0;
    }
    const std::string type = kPsia2IrcutMap.TextToCam(std::to_string(profile.ExposureMode));
    if (type.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const bool blSchedule = profile.ExposureMode == 3;
    KeyMap keys{{"IrcutFilterExt/IrcutFilterType", ""}};
    if (blSchedule) {
        for (const char* key : {"IrcutFilterExt/Schedule/scheduleType", "IrcutFilterExt/Schedule/TimeRange/beginTime",
                                "IrcutFilterExt/Schedule/TimeRange/endTime"}) {
            keys[key] = "";
        }
    }
    int ret = GetParams(kPsia2Ircut, keys);
    if (ret != 0) {
        return ret;
    }
    bool blChanged = Psia2Changed(keys, "IrcutFilterExt/IrcutFilterType", type);
    if (blSchedule) {
        blChanged |= Psia2Changed(keys, "IrcutFilterExt/Schedule/scheduleType", "day");
        blChanged |= Psia2Changed(keys, "IrcutFilterExt/Schedule/TimeRange/beginTime", Psia2HourText(profile.ScheduleStartHour));
        blChanged |= Psia2Changed(keys, "IrcutFilterExt/Schedule/TimeRange/endTime", Psia2HourText(profile.ScheduleEndHour));
    }
    return blChanged ? SetParams(kPsia2Ircut, keys) : 0;
}

int HIKVISIONV2API::SetCamParamOsd(const DevParamProfile& profile)
{
    if (!(profile.ParamMask & 0x40)) {
        return 0;
    }
    const std::string id = std::to_string(GetChannelIdByView(m_Channel, false));
    const std::string name = BoolText(profile.OsdEnabled && (profile.OsdItems & 4));
    const std::string date = BoolText(profile.OsdEnabled && (profile.OsdItems & 1));
    int ret = 0;
    if (m_DevCap.IsApiSpecified("OSD_V2")) {
        const std::string path = "/ISAPI/System/Video/inputs/channels/" + id + "/overlays";
        KeyMap keys{{"channelNameOverlay/enabled", ""}, {"DateTimeOverlay/enabled", ""}};
        if ((ret = GetParams(path, keys)) != 0) {
            return ret;
        }
        bool blChanged = Psia2Changed(keys, "channelNameOverlay/enabled", name);
        blChanged |= Psia2Changed(keys, "DateTimeOverlay/enabled", date);
        return blChanged ? SetParams(path, keys) : 0;
    }
    const std::string base = "/Video/inputs/channels/" + id;
    KeyMap overlay{{"channelNameOverlay/enabled", ""}, {"channelNameOverlay/positionX", ""},
                   {"channelNameOverlay/positionY", ""}, {"channelNameOverlay/name", ""}};
    // A camera without a name overlay still gets its date and time overlay.
    if (GetParams(base + "/overlays/channelNameOverlay", overlay) == 0 &&
        Psia2Changed(overlay, "channelNameOverlay/enabled", name) &&
        (ret = SetParams(base + "/overlays/channelNameOverlay", overlay)) != 0) {
        return ret;
    }
    KeyMap osd{{"OsdDatetime/enabled", ""}, {"OsdDatetime/posX", ""}, {"OsdDatetime/posY", ""},
               {"OsdDatetime/type", ""}, {"OsdDatetime/displayWeek", ""}, {"OsdDatetime/attribute", ""}};
    if ((ret = GetParams(base + "/osdDatetime", osd)) != 0) {
        return ret;
    }
    return Psia2Changed(osd, "OsdDatetime/enabled", date) ? SetParams(base + "/osdDatetime", osd) : 0;
}

int HIKVISIONV2API::SetCamParam(DevParamProfile& profile)
{
    const int time = SetCamParamTime(profile);
    const int image = SetCamParamImage(profile);
    const int ircut = SetCamParamIrcut(profile);
    const int osd = SetCamParamOsd(profile);
    return osd != 0 ? osd : ircut != 0 ? ircut : image != 0 ? image : time;
}

int HIKVISIONV2API::ForceSyncTime(std::string& result)
{
    const int64_t now = OWClock::NowSec();
    std::string zone;
    int ret = GetParam(kPsia2Time, "Time/timeZone", zone);
    if (ret != 0) {
        return ret;
    }
    const size_t dst = zone.find("DST");
    std::string local = GetISO8601TimeText(static_cast<long>(now));
    local = local.substr(0, local.find('Z')) + "+00:00";
    KeyMap keys{{"Time/timeMode", "manual"}, {"Time/localTime", local}};
    // From here on the camera may run without daylight saving: its whole zone goes back on
    // every way out ("?" separates the path from the body: the zone text is the body).
    kit::CameraChangeGuard restore;
    if (dst != std::string::npos) {
        keys["Time/timeZone"] = zone.substr(0, dst);
        restore.OnUndo([this, zone] { SendHttpPut("/System/time/timeZone?" + zone, 10, "?", "application/xml; charset=UTF-8"); });
    }
    if ((ret = SetParams(kPsia2Time, keys)) != 0) {
        return ret;
    }
    restore.Undo();
    const std::string nas = GetCamParamNtpServer(kPsia2NasLabel);
    if (nas.empty() || nas == "0.0.0.0") {
        // Without this NAS as server the camera keeps the manual time it was just given.
        return RET_CAMAPI_FAIL;
    }
    if ((ret = SetParam(kPsia2Time, "Time/timeMode", "NTP")) != 0 || (ret = SetNtpServer(kPsia2NasLabel)) != 0) {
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
