// Third-generation Edimax driver: motion window, camera parameters, audio and restart.
#include "deviceapi/camapi/edimax/edimaxv3api.h"
#include "deviceapi/camapi/edimax/edimaxv3page.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {
const int kEdimax3MotionPauseSec = 2;
const int kEdimax3AudioPauseSec = 2;
const int kEdimax3SingleUpdateTimeoutSec = 10;
const char kEdimax3OwnNtp[] = "Ostwatch Suite";
const kit::ValueMap kEdimax3IrCtrl{{1, "0"}, {0, "2"}};
const kit::ValueMap kEdimax3FlipMode{{0, "0"}, {2, "3"}};
const kit::ValueMap kEdimax3PowerFreq{{1, "1"}, {2, "2"}};

void Edimax3Pause(int seconds)
{
    kit::WaitAfterChange pause(seconds);
    pause();
}

// The value of the camera's motion window 1 ("1,x0,y0,x1,y1,").
std::string Edimax3Region(EDIMAXAPI_V3::CurrentMap& md)
{
    return "1," + md["Region1/x0"] + "," + md["Region1/y0"] + "," + md["Region1/x1"] + "," + md["Region1/y1"] + ",";
}

// Puts the wanted value into the set when it differs from the camera's.
void Edimax3Want(std::map<std::string, std::string>& set, const std::string& key, const std::string& current,
                 const std::string& wanted)
{
    if (wanted != current) {
        set[key] = wanted;
    }
}
}  // namespace

int EDIMAXAPI_V3::SetMotion(int)
{
    CurrentMap md{{"MD/enable", ""},     {"Region1/enable", ""}, {"Region1/x0", ""},          {"Region1/y0", ""},
                  {"Region1/x1", ""},    {"Region1/y1", ""},     {"Region1/sensitivity", ""}, {"Region1/threshold", ""}};
    int ret = GetGroupParams("MD", md, false);
    if (ret != 0) {
        return ret;
    }
    const bool blEmpty = md["Region1/x0"] == md["Region1/x1"] && md["Region1/y0"] == md["Region1/y1"];
    const std::string region = blEmpty ? "1,0,0,639,479," : Edimax3Region(md);
    const std::string sensitivity = TextToInt(md["Region1/sensitivity"]) != 0 ? md["Region1/sensitivity"] : "90";
    const std::string threshold = TextToInt(md["Region1/threshold"]) != 0 ? md["Region1/threshold"] : "10";
    if (!blEmpty && md["MD/enable"] == "1" && md["Region1/enable"] == "1") {
        return 0;
    }
    // The window's value and the two switches that go with it, commas as the camera writes them.
    ret = edimax3::PostUpdate(*this,
                              {{"MD1.Config", region + sensitivity + "," + threshold}, {"MD_enable", "1"},
                               {"MD_delay", "10"}},
                              ",", kEdimax3SingleUpdateTimeoutSec);
    if (ret != 0) {
        return ret;
    }
    Edimax3Pause(kEdimax3MotionPauseSec);
    return 0;
}

int EDIMAXAPI_V3::SetMDParam(const std::map<int, std::string>& params)
{
    const auto sensitivityEntry = params.find(1);
    const auto thresholdEntry = params.find(3);
    if (sensitivityEntry == params.end() || thresholdEntry == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int sensitivity = TextToInt(sensitivityEntry->second);
    const int threshold = TextToInt(thresholdEntry->second);
    CurrentMap md{{"Region1/x0", ""}, {"Region1/y0", ""},          {"Region1/x1", ""},
                  {"Region1/y1", ""}, {"Region1/sensitivity", ""}, {"Region1/threshold", ""}};
    int ret = GetGroupParams("MD", md, false);
    if (ret != 0) {
        return ret;
    }
    if (sensitivity < 0 || threshold < 0) {
        return 0;
    }
    const std::string sensText = std::to_string(sensitivity <= 100 ? sensitivity / 10 * 10 : 100);
    const std::string threText = std::to_string(threshold < 100 ? threshold : 100);
    if (sensText == md["Region1/sensitivity"] && threText == md["Region1/threshold"]) {
        return 0;
    }
    ret = edimax3::PostUpdate(*this, {{"MD1.Config", Edimax3Region(md) + sensText + "," + threText}}, ",",
                              kEdimax3SingleUpdateTimeoutSec);
    if (ret != 0) {
        return ret;
    }
    Edimax3Pause(kEdimax3MotionPauseSec);
    return 0;
}

int EDIMAXAPI_V3::SetCamParam(DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    const bool blChannel = m_DevCap.IsApiSpecified("MULTI_CHANNEL");
    const std::string s = blChannel ? "_cam" + ChannelIndex() : "";
    const std::string v = blChannel ? "Video_cam" + ChannelIndex() + "_" : "Video_";
    if ((mask & CAM_PARAM_NTP_SERVER) && profile.NtpServer.find('&') != std::string::npos) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    // Codes outside the camera's tables are refused before any request.
    if (((mask & CAM_PARAM_EXPOSURE_MODE) && !kEdimax3IrCtrl.HasCode(profile.ExposureMode)) ||
        ((mask & CAM_PARAM_ROTATION) && !kEdimax3FlipMode.HasCode(profile.Rotation)) ||
        ((mask & CAM_PARAM_EXPOSURE_CONTROL) && !kEdimax3PowerFreq.HasCode(profile.ExposureControl))) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::map<std::string, std::string> set;
    int ret = 0;
    if (mask & CAM_PARAM_NTP_SERVER) {
        std::string server;
        if (profile.NtpServer != "disable") {
            server = GetCamParamNtpServer(profile);
            if (profile.NtpServer == kEdimax3OwnNtp && server.empty()) {
                // This recorder's address is unknown: nothing is switched to a server that is not there.
                return RET_CAMAPI_FAIL;
            }
        }
        CurrentMap ntp{{"NTP/enable", ""}, {"NTP/serverName", ""}};
        if ((ret = GetGroupParams("NTP", ntp, false)) != 0) {
            return ret;
        }
        if (profile.NtpServer == "disable") {
            Edimax3Want(set, "NTP_enable", ntp["NTP/enable"], "0");
        } else {
            Edimax3Want(set, "NTP_enable", ntp["NTP/enable"], "1");
            if (!server.empty()) {
                Edimax3Want(set, "NTP_serverName", ntp["NTP/serverName"], server);
            }
        }
    }
    if (mask & CAM_PARAM_EXPOSURE_MODE) {
        CurrentMap ir{{"IR/ctrl", ""}};
        if ((ret = GetGroupParams("IR", ir, blChannel)) != 0) {
            return ret;
        }
        Edimax3Want(set, "IR_ctrl" + s, ir["IR/ctrl"], kEdimax3IrCtrl.ToCam(profile.ExposureMode));
    }
    if (mask & (CAM_PARAM_EXPOSURE_CONTROL | CAM_PARAM_ROTATION | CAM_PARAM_OSD)) {
        CurrentMap video;
        if (mask & CAM_PARAM_EXPOSURE_CONTROL) {
            video["Sensor/powerFrequency"];
        }
        if (mask & CAM_PARAM_ROTATION) {
            video["Sensor/flipMode"];
        }
        if (mask & CAM_PARAM_OSD) {
            video["OSD/enable"];
        }
        if ((ret = GetGroupParams("Video", video, blChannel)) != 0) {
            return ret;
        }
        if (mask & CAM_PARAM_EXPOSURE_CONTROL) {
            Edimax3Want(set, v + "Sensor_powerFrequency", video["Sensor/powerFrequency"],
                        kEdimax3PowerFreq.ToCam(profile.ExposureControl));
        }
        if (mask & CAM_PARAM_ROTATION) {
            Edimax3Want(set, v + "Sensor_flipMode", video["Sensor/flipMode"], kEdimax3FlipMode.ToCam(profile.Rotation));
        }
        if (mask & CAM_PARAM_OSD) {
            Edimax3Want(set, v + "OSD_enable", video["OSD/enable"], profile.OsdEnabled ? "1" : "0");
        }
    }
    if (set.empty()) {
        return 0;
    }
    return edimax3::PostUpdate(*this, kit::ChangeList(set.begin(), set.end()));
}

int EDIMAXAPI_V3::SetAudio(int)
{
    if (m_DevCap.GetAudioFormatCap() == 0 || m_DevCap.IsApiSpecified("NO_SET_AUDIO")) {
        return 0;
    }
    const int ret = kit::Get(*this, "/form/enet?enet_audio_enable=Yes");
    // The form answers with a page the driver does not read: an unexpected reply still took.
    if (ret != 0 && ret != RET_CAMAPI_RESPONSE_ERROR) {
        return ret;
    }
    Edimax3Pause(kEdimax3AudioPauseSec);
    return 0;
}

int EDIMAXAPI_V3::RestartCam()
{
    const int reachable = TestConn();
    const int ret = kit::Get(*this, "/camera-cgi/admin/reboot.cgi");
    // A camera that drops the connection to reboot: the connection test answers for it.
    return ret == RET_CAMAPI_CONNECT_FAIL ? reachable : ret;
}
