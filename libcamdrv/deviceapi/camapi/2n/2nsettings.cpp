// ZNAPI's detection, audio and camera settings: one configuration cycle each, a table of keys
// and wanted values, a 15 s wait after a write (none after the volume).
#include <map>
#include <string>

#include "deviceapi/camapi/2n/2napi.h"
#include "deviceapi/camapi/2n/2nconfig.h"
#include "deviceapi/kit/drvlog.h"
#include "utils/textint.h"

namespace {

const char* const kZnMotion = "DeviceDatabase/Camera/MotionDetection/";
const char* const kZnNoise = "DeviceDatabase/Audio/NoiseDetection/";
const char* const kZnNtp = "DeviceDatabase/NtpClient/";
const char* const kZnCameraMode = "DeviceDatabase/Camera/CameraMode";

// The recorder's exposure control code to the intercom's camera mode; codes without a mode
// leave the mode alone.
const std::map<int32_t, std::string> kZnCameraModes = {{0, "0"}, {1, "1"}, {2, "2"}, {4, "3"}};

// The value of the parameter id as a whole number; false when the map lacks it.
bool ZnParam(const std::map<int, std::string>& params, int id, int& value)
{
    const auto it = params.find(id);
    if (it == params.end()) {
        return false;
    }
    value = TextToInt(it->second);
    return true;
}

}  // namespace

int ZNAPI::SetMotion(int)
{
    zn::ConfigDoc doc(*this);
    int ret = doc.Read();
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get parameter faild %d\n", ret);
        return ret;
    }
    const std::string region = std::string(kZnMotion) + "Region/";
    zn::Settings settings = {{std::string(kZnMotion) + "Enabled", "1"}};
    // A region of no width or height sees nothing: the whole picture instead.
    if (doc.Get(region + "Width") == "0" || doc.Get(region + "Height") == "0") {
        settings.push_back({region + "X", "0"});
        settings.push_back({region + "Y", "0"});
        settings.push_back({region + "Width", "1000"});
        settings.push_back({region + "Height", "1000"});
    }
    bool written = false;
    ret = zn::ApplySettings(doc, settings, zn::kZnWriteWaitSec, written);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set parameter faild %d\n", ret);
    }
    return ret;
}

int ZNAPI::SetAudioDet()
{
    zn::ConfigDoc doc(*this);
    int ret = doc.Read();
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get parameter faild %d\n", ret);
        return ret;
    }
    bool written = false;
    ret = zn::ApplySettings(doc, {{std::string(kZnNoise) + "Enabled", "1"}}, zn::kZnWriteWaitSec, written);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set parameter faild %d\n", ret);
    }
    return ret;
}

int ZNAPI::SetMDParam(const std::map<int, std::string>& params)
{
    int threshold = 0;
    if (!ZnParam(params, 3, threshold)) {
        DRVLOG(LOG_LEVEL_INFO, "No motion threshold given.\n");
        return RET_CAMAPI_INVALID_PARAM;
    }
    zn::ConfigDoc doc(*this);
    int ret = doc.Read();
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get parameter faild %d\n", ret);
        return ret;
    }
    const std::string value = std::to_string(threshold);
    bool written = false;
    ret = zn::ApplySettings(doc,
                            {{std::string(kZnMotion) + "UpperThreshold", value},
                             {std::string(kZnMotion) + "LowerThreshold", value}},
                            zn::kZnWriteWaitSec, written);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set parameter faild %d\n", ret);
    }
    return ret;
}

int ZNAPI::SetADParam(const std::map<int, std::string>& params)
{
    int level = 0;
    if (!ZnParam(params, 5, level)) {
        DRVLOG(LOG_LEVEL_INFO, "No audio level given.\n");
        return RET_CAMAPI_INVALID_PARAM;
    }
    zn::ConfigDoc doc(*this);
    int ret = doc.Read();
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get parameter faild %d\n", ret);
        return ret;
    }
    bool written = false;
    ret = zn::ApplySettings(doc, {{std::string(kZnNoise) + "Threshold", std::to_string(int64_t(level) - 40)}},
                            zn::kZnWriteWaitSec, written);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set parameter faild %d\n", ret);
    }
    return ret;
}

int ZNAPI::SetAudio(int)
{
    zn::ConfigDoc doc(*this);
    int ret = doc.Read();
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "SendHttpXmlGet faild! [%s]\n", zn::kConfigPath);
        return ret;
    }
    bool written = false;
    ret = zn::ApplySettings(doc, {{"DeviceDatabase/RtspServer/Audio/Enabled", "1"}}, zn::kZnWriteWaitSec, written);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "SendHttpXmlPut faild! [%s]\n", zn::kConfigPath);
    }
    return ret;
}

int ZNAPI::SetAudioOutputGain(const std::string& gain)
{
    zn::ConfigDoc doc(*this);
    int ret = doc.Read();
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "SendHttpXmlGet faild! [%s]\n", zn::kConfigPath);
        return ret;
    }
    bool written = false;
    ret = zn::ApplySettings(doc, {{"DeviceDatabase/Audio/MasterVolume", gain}}, 0, written);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "SendHttpXmlPut faild! [%s]\n", zn::kConfigPath);
    }
    return ret;
}

int ZNAPI::SetCamParam(DevParamProfile& profile)
{
    zn::Settings settings;
    if (profile.ParamMask & CAM_PARAM_NTP_SERVER) {
        if (profile.NtpServer == "disable") {
            settings.push_back({std::string(kZnNtp) + "Enabled", "0"});
        } else {
            const std::string server = GetCamParamNtpServer(profile);
            // Without the NAS's address the intercom keeps its time settings: NTP switched on
            // with an empty server is not what the recorder asked for.
            if (server.empty() || server == "0.0.0.0") {
                DRVLOG(LOG_LEVEL_INFO, "No NTP server address for [%s].\n", profile.NtpServer.c_str());
                return RET_CAMAPI_FAIL;
            }
            settings.push_back({std::string(kZnNtp) + "Enabled", "1"});
            settings.push_back({std::string(kZnNtp) + "ServerAddress", server});
        }
    }
    if (profile.ParamMask & CAM_PARAM_EXPOSURE_CONTROL) {
        const auto it = kZnCameraModes.find(profile.ExposureControl);
        if (it != kZnCameraModes.end()) {
            settings.push_back({kZnCameraMode, it->second});
        }
    }
    zn::ConfigDoc doc(*this);
    int ret = doc.Read();
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get parameter faild %d\n", ret);
        return ret;
    }
    bool written = false;
    ret = zn::ApplySettings(doc, settings, zn::kZnWriteWaitSec, written);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "SendHttpXmlPut faild! [%s]\n", zn::kConfigPath);
    }
    return ret;
}
