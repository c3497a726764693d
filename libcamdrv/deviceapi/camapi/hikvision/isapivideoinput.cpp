// Video-input modes set before the streams: the TV standard, the fusion mode of a panoramic
// camera, and the mount and streaming mode of a fisheye camera. Each setter reads, writes only
// a differing value and raises the caller's reboot flag when the camera needs a restart.
#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"

namespace {

const char* const kPowerLineKey = "powerLineFrequency/powerLineFrequencyMode";
const char* const kTvStdV2Path = "/ISAPI/ITC/Image/Channels/1/ia";
const char* const kTvStdV2Key = "ImageIa/VideoStandard/type";
const char* const kPanoramaPath = "/ISAPI/Panorama/channels/1/imageParam";
const char* const kFusionKey = "ImageParam/fusionMode";
const char* const kFisheyePath = "/ISAPI/System/fisheye";
const char* const kMountKey = "FishEye/type";
const char* const kStmModeKey = "FishEye/streamingMode";

const kit::ValueMap kTvStd{{1, "60hz"}, {2, "50hz"}};
const kit::ValueMap kTvStdV2{{1, "NTSC"}, {2, "PAL"}};
const kit::ValueMap kMountTypes{{0, "ceiling"}, {1, "wall"}, {2, "desktop"}};

// The recorder's view names and the camera's modes.
const kit::ValueMap kFusionModes =
    kit::ValueMap::Texts({{"Original Image", "original"}, {"Panorama Image", "panorama"}});
const kit::ValueMap kStreamingModes = kit::ValueMap::Texts({
    {"Fisheye + Panorama + 3PTZ", "mode1"},
    {"Fisheye + 3PTZ", "mode3"},
    {"180 Panorama View", "mode4"},
    {"4 PTZ", "mode5"},
    {"Fisheye View", "mode6"},
    {"Panorama View", "mode7"},
    {"4 PTZ Fusion", "mode8"},
    {"180 Dual Panorama", "mode13"},
});

}  // namespace

std::string HIKVISIONV3API::GetTvStandardStr(int tvStd)
{
    return (m_DevCap.IsApiSpecified("TV_STD_V2") ? kTvStdV2 : kTvStd).ToCam(tvStd);
}

int HIKVISIONV3API::GetTvStandard(std::string& value)
{
    KeyMap keys{{kPowerLineKey, ""}};
    const int ret = GetParams(GetImageChannelPath() + "/powerLineFrequency", keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Get Tv standard failed %d\n", ret);
        return ret;
    }
    value = keys[kPowerLineKey];
    return 0;
}

int HIKVISIONV3API::SetTvStandard(int tvStd, bool& blReboot)
{
    const std::string wanted = GetTvStandardStr(tvStd);
    if (wanted.empty()) {
        HIKLOG(LOG_LEVEL_INFO, "Invalid TV standard %d\n", tvStd);
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::string current;
    int ret = GetTvStandard(current);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Get parameter failed %d\n", ret);
        return ret;
    }
    if (current == wanted) {
        return 0;
    }
    KeyMap keys{{kPowerLineKey, wanted}};
    ret = SetParams(GetImageChannelPath() + "/powerLineFrequency", keys, 10);
    if (ret != 0 && !m_DevCap.IsApiSpecified("SKIP_CHECK_TVSTD_RESPONSE")) {
        HIKLOG(LOG_LEVEL_DEBUG, "Set parameter failed %d\n", ret);
        return ret;
    }
    blReboot = true;
    return 0;
}

int HIKVISIONV3API::GetTvStandardV2(std::string& value)
{
    return GetParam(kTvStdV2Path, kTvStdV2Key, value);
}

int HIKVISIONV3API::SetTvStandardV2(int tvStd, bool& blReboot)
{
    const std::string wanted = GetTvStandardStr(tvStd);
    if (wanted.empty()) {
        HIKLOG(LOG_LEVEL_INFO, "Invalid TV standard %d\n", tvStd);
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::string current;
    int ret = GetTvStandardV2(current);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get tv standard. [%d]\n", ret);
        return ret;
    }
    if (current == wanted) {
        return 0;
    }
    if ((ret = SetParam(kTvStdV2Path, kTvStdV2Key, wanted)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to set tv standard. [%d]\n", ret);
        return ret;
    }
    blReboot = true;
    return 0;
}

std::string GetPanoramicModeStr(const std::string& fov)
{
    return kFusionModes.TextToCam(fov);
}

std::string GetMountTypeStr(int mountType)
{
    return kMountTypes.ToCam(mountType);
}

int HIKVISIONV3API::GetPanoramicMode(std::string& value)
{
    KeyMap keys{{kFusionKey, ""}};
    const int ret = GetParams(kPanoramaPath, keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Get panoramic mode failed %d\n", ret);
        return ret;
    }
    value = keys[kFusionKey];
    return 0;
}

int HIKVISIONV3API::SetPanoramicMode(const std::string& fov, bool& blReboot)
{
    const std::string wanted = GetPanoramicModeStr(fov);
    if (wanted.empty()) {
        return 0;
    }
    std::string current;
    int ret = GetPanoramicMode(current);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get parameter failed. %d\n", ret);
        return ret;
    }
    if (current == wanted) {
        return 0;
    }
    KeyMap keys{{kFusionKey, wanted}};
    if ((ret = SetParams(kPanoramaPath, keys, 10)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set parameter failed. %d\n", ret);
    }
    blReboot = true;  // a refused fusion mode may still have been half applied
    return ret;
}

int HIKVISIONV3API::GetMountParams(KeyMap& keys)
{
    keys.clear();
    keys[kMountKey] = "";
    if (!m_DevCap.IsApiSpecified("NO_FISHEYE_STM_MODE")) {
        keys[kStmModeKey] = "";
    }
    const int ret = GetParams(kFisheyePath, keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get fisheye parameter failed %d\n", ret);
    }
    return ret;
}

std::string HIKVISIONV3API::GetFisheyeStreamingModeStr(const std::string& videoMode)
{
    return kStreamingModes.TextToCam(videoMode.empty() ? m_Channel : videoMode, "mode1");
}

std::string HIKVISIONV3API::WantedStreamingMode(const std::string& videoMode)
{
    const int dewarp = m_DevCap.GetNativeDewarpType();
    return dewarp == 3 || dewarp == 4 ? GetFisheyeStreamingModeStr(videoMode) : "mode1";
}

int HIKVISIONV3API::SetMountType(const std::string& videoMode, int mountType, bool& blReboot)
{
    KeyMap keys;
    int ret = GetMountParams(keys);
    if (ret != 0) {
        return ret;
    }
    const bool blNoStmMode = m_DevCap.IsApiSpecified("NO_FISHEYE_STM_MODE");
    const bool blType = AssignIfUnequal(keys[kMountKey], GetMountTypeStr(mountType)) != 0;
    if (!blNoStmMode && AssignIfUnequal(keys[kStmModeKey], WantedStreamingMode(videoMode)) != 0) {
        blReboot = true;
    }
    if (!blType && (blNoStmMode || !blReboot)) {
        return 0;
    }
    if ((ret = SetParams(kFisheyePath, keys, 10)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set fisheye parameter failed %d\n", ret);
        return ret;
    }
    kit::WaitAfterChange(5)();
    return 0;
}
