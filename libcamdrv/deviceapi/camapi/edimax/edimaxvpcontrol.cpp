// Edimax VP driver: motion, lens and pan/tilt speed, digital output, microphone, time and
// restart.
#include <ctime>

#include "deviceapi/camapi/edimax/edimaxvpapi.h"
#include "deviceapi/camapi/edimax/edimaxvplog.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/waits.h"
#include "host/dputils_host.h"
#include "owclock.h"
#include "utils/textint.h"

namespace {
const char kVpFocusZoomCgi[] = "/cgi/fz/focuszoomctl.cgi";
const int kVpStepPauseSec = 1;
const int kVpMicPauseSec = 5;

void VpPause(int seconds)
{
    kit::WaitAfterChange pause(seconds);
    pause();
}
}  // namespace

int EDIMAXAPI_VP::SetMotion(int)
{
    return 0;
}

int EDIMAXAPI_VP::SetMDParam(const std::map<int, std::string>& params)
{
    const auto sensitivity = params.find(1);
    if (sensitivity == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::string path = "/setup.cgi?language=ie&mddata=1,0,0,640,480," + std::to_string(TextToInt(sensitivity->second)) +
                       "|0,0,0,0,0,50|0,0,0,0,0,50";
    const auto percent = params.find(2);
    if (percent != params.end()) {
        // The percentage and the two window weights after it go together.
        path += "&mdpercent=" + std::to_string(TextToInt(percent->second)) + "|50|50";
    }
    path += "&mddatanormailze=fff0000000&motionenable=1";
    const int ret = kit::Get(*this, path);
    if (ret != 0) {
        EDIMAXVP_LOG(LOG_LEVEL_DEBUG, "Set MD faled, Path: %s\n", path.c_str());
        return ret;
    }
    VpPause(kVpStepPauseSec);
    return 0;
}

int EDIMAXAPI_VP::LensPTZ(int cmd, int)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "PTZ not supported\n");
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const bool blZoomV2 = m_DevCap.IsApiSpecified("ZOOM_V2");
    const char* command = nullptr;
    switch (cmd) {
    case 1: command = "ptzmove=1,0"; break;
    case 9: command = "ptzmove=0,1"; break;
    case 17: command = "ptzmove=-1,0"; break;
    case 25: command = "ptzmove=0,-1"; break;
    case 33: command = "ptzgohome"; break;
    case 34: command = blZoomV2 ? nullptr : "ptzzoom=in"; break;
    case 35: command = blZoomV2 ? nullptr : "ptzzoom=out"; break;
    case 38:
    case 39:
    case 40: break;
    default: return RET_CAMAPI_INVALID_PARAM;
    }
    if (command != nullptr) {
        return kit::Get(*this, std::string("/setup.cgi?") + command);
    }
    return SetZoomFocus(cmd);
}

int EDIMAXAPI_VP::GetZoomPos(int& position)
{
    std::string reply;
    const int ret = kit::Get(*this, std::string(kVpFocusZoomCgi) + "?getmotorcurpos", reply);
    if (ret == 0) {
        const size_t bar = reply.find('|');
        if (bar != std::string::npos) {
            position = TextToInt(reply.substr(0, bar));
        }
    }
    return ret;
}

int EDIMAXAPI_VP::SetZoomFocus(int cmd)
{
    std::string path = std::string(kVpFocusZoomCgi) + "?";
    if (cmd == 34 || cmd == 35) {
        int position = 0;
        const int ret = GetZoomPos(position);
        if (ret != 0) {
            EDIMAXVP_LOG(LOG_LEVEL_INFO, "Failed to get zoom focus value. [%d]\n", ret);
            return ret;
        }
        position += (cmd == 34) ? -1 : 1;
        path += "movezoom=" + std::to_string(position < 0 ? 0 : position);
    } else if (cmd == 38) {
        path += "focusminus";
    } else if (cmd == 39) {
        path += "focusplus";
    } else if (cmd == 40) {
        path += "smartfocusscan";
    } else {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int ret = kit::Get(*this, path);
    if (ret != 0) {
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "Failed to set zoom focus value. [%d]\n", ret);
        return ret;
    }
    VpPause(kVpStepPauseSec);
    return 0;
}

std::string EDIMAXAPI_VP::GetPTZSpeedText(int speed)
{
    if (speed == 1 || speed == 2) {
        return "1";
    }
    if (speed == 3 || speed == 4) {
        return "2";
    }
    return speed == 5 ? "3" : "";
}

int EDIMAXAPI_VP::SetPTZSpeed(int speed, int)
{
    if (speed <= 0) {
        return 0;
    }
    const std::string text = GetPTZSpeedText(speed);
    if (text.empty()) {
        // A level the camera has no speed for: refused rather than sent empty.
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int ret = kit::Get(*this, "/setup.cgi?ptzspeed=2|" + text + "|" + text);
    if (ret != 0) {
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "Set PT speed failed! [%d]\n", ret);
    }
    return ret;
}

int EDIMAXAPI_VP::SetAudio(int)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    ParamMap params{{"MicEnabled", ""}};
    int ret = GetParams("Audio", params);
    if (ret != 0) {
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "Get Audio param failed, [%d].\n", ret);
        return ret;
    }
    if (!AssignIfChanged(params["MicEnabled"], "yes")) {
        return 0;
    }
    ret = SetParams("Audio", params);
    if (ret != 0) {
        return ret;
    }
    VpPause(kVpMicPauseSec);
    return 0;
}

int EDIMAXAPI_VP::TriggerDO(int output, bool blOn)
{
    return SetParams("GPIO", {{"TriggerOutStatus" + std::to_string(output), blOn ? "high" : "low"}});
}

int EDIMAXAPI_VP::GetDOCurrentState(std::map<int, int>& states)
{
    ParamMap params;
    for (const auto& state : states) {
        params["TriggerOutStatus" + std::to_string(state.first)];
    }
    const int ret = GetParams("GPIO", params);
    if (ret != 0) {
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "Get DO state failed!\n");
        return ret;
    }
    for (auto& state : states) {
        state.second = params["TriggerOutStatus" + std::to_string(state.first)] == "high" ? 1 : 0;
    }
    return 0;
}

int EDIMAXAPI_VP::ForceSyncTime(std::string& localTime)
{
    const time_t now = static_cast<time_t>(OWClock::NowSec());
    ParamMap time{{"SyncSource", ""}};
    int ret = GetParams("Time", time);
    if (ret != 0) {
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "Failed to get ntp param:%d\n", ret);
        return ret;
    }
    const std::string server = GetCamParamNtpServer("Ostwatch Suite");
    if (server.empty()) {
        // Without this recorder's address the camera would sync from an empty server.
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "Failed to sync time by ntp:%d\n", RET_CAMAPI_FAIL);
        return RET_CAMAPI_FAIL;
    }
    ret = SetParams("Time", {{"SyncSource", "NTP"}});
    if (ret != 0) {
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "Failed to sync time by ntp:%d\n", ret);
        return ret;
    }
    ret = SetParams("Time.NTP", {{"Server", server}});
    if (ret != 0) {
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "Failed to set ntp server to ostwatch suite:%d\n", ret);
        return ret;
    }
    struct tm parts {};
    localtime_r(&now, &parts);
    char text[32] = "";
    strftime(text, sizeof(text), "%Y/%m/%d %T", &parts);
    localTime = text;
    return 0;
}

int EDIMAXAPI_VP::RestartCam()
{
    const int ret = kit::Get(*this, "/cgi/admin/restart.cgi");
    if (ret != 0) {
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "Failed to restart cam:%d\n", ret);
    }
    return ret;
}
