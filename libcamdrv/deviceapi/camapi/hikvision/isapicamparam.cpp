// The recorder's camera parameter profile: the frame that applies it step by step, the time
// source (NTP or manual, the NTP server) and the date-time and camera-name overlays.
#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/camapi/hikvision/isapipaths.h"
#include "utils/dputils.h"

namespace {

const char* const kNtpServer = "/ISAPI/System/time/ntpServers/1";
const char* const kNasServer = "Ostwatch Suite";

const char* const kFormat = "NTPServer/addressingFormatType";
const char* const kIpAddress = "NTPServer/ipAddress";
const char* const kHostName = "NTPServer/hostName";

const char* const kNameOverlay = "VideoOverlay/channelNameOverlay/enabled";
const char* const kDateOverlay = "VideoOverlay/DateTimeOverlay/enabled";
const char* const kDisplayWeek = "VideoOverlay/DateTimeOverlay/displayWeek";

const uint32_t kOsdDate = 0x1;
const uint32_t kOsdText = 0x4;

}  // namespace

int HIKVISIONV3API::SetCamParam(DevParamProfile& profile)
{
    // A code the camera has no text for is refused before anything is written.
    const uint32_t mask = profile.ParamMask;
    if (((mask & CAM_PARAM_EXPOSURE_CONTROL) && GetExpCtrlText(profile.ExposureControl).empty()) ||
        ((mask & CAM_PARAM_EXPOSURE_MODE) && GetExpModeText(profile.ExposureMode).empty()) ||
        ((mask & CAM_PARAM_ROTATION) && (profile.Rotation < 0 || profile.Rotation > 2))) {
        HIKLOG(LOG_LEVEL_INFO, "Invalid camera parameter code.\n");
        return RET_CAMAPI_INVALID_PARAM;
    }
    int ret = SetCamParamNTP(profile);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to set NTP (%d)\n", ret);
        return ret;
    }
    if ((ret = SetCamParamMirrorFlip(profile)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to set Mirror/Flip (%d)\n", ret);
        return ret;
    }
    if ((ret = SetCamParamExpCtrl(profile)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to set Exposure control (%d)\n", ret);
        return ret;
    }
    ret = m_DevCap.IsApiSpecified("EXP_MODE_V2") ? SetCamParamExpModeV2(profile) : SetCamParamExpMode(profile);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to set Exposure mode (%d)\n", ret);
        return ret;
    }
    if ((ret = SetCamParamOSD(profile)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to set OSD (%d)\n", ret);
        return ret;
    }
    return 0;
}

int HIKVISIONV3API::SetCamParamNTP(const DevParamProfile& profile)
{
    if (!(profile.ParamMask & CAM_PARAM_NTP_SERVER)) {
        return 0;
    }
    std::string mode;
    int ret = GetParam(isapipath::kSystemTime, "Time/timeMode", mode);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get parameter failed %d\n", ret);
        return ret;
    }
    const bool blManual = profile.NtpServer == "disable";
    const std::string wanted = blManual ? "manual" : "NTP";
    if (mode != wanted && (ret = SetParam(isapipath::kSystemTime, "Time/timeMode", wanted)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set parameter failed %d\n", ret);
        return ret;
    }
    if (blManual) {
        return 0;
    }
    if ((ret = SetCamParamNTPServer(profile.NtpServer)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set parameter failed %d\n", ret);
    }
    return ret;
}

int HIKVISIONV3API::SetCamParamNTPServer(const std::string& server)
{
    KeyMap keys{{kFormat, ""}, {kIpAddress, ""}, {kHostName, ""}};
    int ret = GetParams(kNtpServer, keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get parameter failed %d\n", ret);
        return ret;
    }
    const bool blNas = server == kNasServer;
    const std::string address = GetCamParamNtpServer(server);
    if (address.empty()) {
        if (!blNas) {
            return 0;
        }
        // Without this NAS's address the camera would keep a server that is not the recorder's.
        HIKLOG(LOG_LEVEL_INFO, "Failed to get nx ip address\n");
        return RET_CAMAPI_FAIL;
    }
    int changed = AssignIfUnequal(keys[kFormat], blNas ? "ipaddress" : "hostname");
    changed += AssignIfUnequal(keys[blNas ? kIpAddress : kHostName], address);
    if (changed == 0) {
        return 0;
    }
    if ((ret = SetParams(kNtpServer, keys, 10)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set parameter failed %d\n", ret);
    }
    return ret;
}

int HIKVISIONV3API::SetCamParamOSD(const DevParamProfile& profile)
{
    if (!(profile.ParamMask & CAM_PARAM_OSD)) {
        return 0;
    }
    const std::string path = "/ISAPI/System/Video/inputs/channels/" +
                             std::to_string(GetIsapiCH(m_VideoMode, m_Fov, m_LiveStm.StmNo, false)) + "/overlays";
    KeyMap keys{{kNameOverlay, ""}, {kDateOverlay, ""}, {kDisplayWeek, ""}};
    int ret = GetParams(path, keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Get parameter failed %d\n", ret);
        return ret;
    }
    const bool blName = profile.OsdEnabled && (profile.OsdItems & kOsdText);
    const bool blDate = profile.OsdEnabled && (profile.OsdItems & kOsdDate);
    int changed = AssignIfUnequal(keys[kNameOverlay], Bool2String(blName, true));
    changed += AssignIfUnequal(keys[kDateOverlay], Bool2String(blDate, true));
    if (keys[kDisplayWeek].empty()) {
        keys.erase(kDisplayWeek);  // a camera without the element gets none added
    } else {
        changed += AssignIfUnequal(keys[kDisplayWeek], Bool2String(blDate, true));
    }
    if (changed != 0 && (ret = SetParams(path, keys, 10)) != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Set parameter failed %d\n", ret);
        return ret;
    }
    return 0;
}
