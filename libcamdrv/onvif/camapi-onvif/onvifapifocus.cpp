// Focus through the imaging service on the camera's video source: the focus mode (auto or
// manual) and manual moves sized from the camera's move options. Each returns 0 or -1.
#include <cstdlib>

#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "utils/dputils.h"

namespace {

const int kFocusFar = 38;
const unsigned kContinuousFocus = 0x20;

// One fifth of a move limit, worked in single precision as the cameras' ranges are given.
std::string FifthOf(const std::string& limit)
{
    const float value = static_cast<float>(atof(limit.c_str())) / 5.0f;
    return ftos(static_cast<double>(value));
}

// The video source of the capability's video source configuration; false after the message.
bool FocusSource(ONVIFAPI& api, const DeviceCap& cap, std::string& srcTok)
{
    std::string confTok = cap.GetOnvifVdoSrcConfToken();
    if (api.GetVdoSrcTokByConfTok(confTok, srcTok) != RET_ONVIFSOAP_SUCCESS || srcTok.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get video source token by conf token.\n");
        return false;
    }
    return true;
}

}  // namespace

int ONVIFAPI::SetFocusMode(const std::string& videoSourceToken, const std::string& mode)
{
    OVF_IMG_SETTINGS settings;
    int ret = m_ImagingService.GetImagingSettings(videoSourceToken, settings, false);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get imaging settings. [%d]\n", ret);
        return -1;
    }
    if (settings.AutoFocusMode == mode) {
        return 0;
    }
    settings.AutoFocusMode = mode;
    ret = m_ImagingService.SetImagingSettings(videoSourceToken, settings, false);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to set imaging settings.\n");
        return -1;
    }
    return 0;
}

int ONVIFAPI::SetAutoFocusMode()
{
    std::string srcTok;
    if (!m_ImagingService.IsSupported() || !FocusSource(*this, m_DevCap, srcTok)) {
        return -1;
    }
    if (SetFocusMode(srcTok, "AUTO") != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to set focus mode to auto.\n");
        return -1;
    }
    return 0;
}

int ONVIFAPI::FocusMove(const int& command)
{
    std::string srcTok;
    if (!m_ImagingService.IsSupported() || !FocusSource(*this, m_DevCap, srcTok)) {
        return -1;
    }
    if (SetFocusMode(srcTok, "MANUAL") != 0) {
        return -1;
    }
    OVF_IMG_MOVE_OPT opt;
    int ret = m_ImagingService.GetMoveOptions(srcTok, opt);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get move options. [%d]\n", ret);
        return -1;
    }
    const bool far = command == kFocusFar;
    OVF_IMG_MOVE move;
    if (m_DevCap.GetContinuousLensCap() & kContinuousFocus) {
        move.ContinuousSpeed = FifthOf(far ? opt.ContinuousSpeedMax : opt.ContinuousSpeedMin);
    } else {
        move.RelativeDistance = FifthOf(far ? opt.RelativeDistanceMax : opt.RelativeDistanceMin);
    }
    ret = m_ImagingService.Move(srcTok, move);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to move focus. [%d]\n", ret);
        return -1;
    }
    return 0;
}

int ONVIFAPI::FocusStopMove()
{
    std::string srcTok;
    if (!m_ImagingService.IsSupported() || !FocusSource(*this, m_DevCap, srcTok)) {
        return -1;
    }
    const int ret = m_ImagingService.Stop(srcTok);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to stop focus. [%d]\n", ret);
        return -1;
    }
    return 0;
}
