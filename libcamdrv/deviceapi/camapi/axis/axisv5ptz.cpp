// AXISAPI_V5: single lens steps, continuous moves, centring on a point, auto focus and the
// camera's object tracking.
#include <json/json.h>

#include <cstdio>

#include "deviceapi/camapi/axis/axisv5api.h"
#include "deviceapi/camapi/axis/vapix.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/paramedit.h"
#include "owclock.h"
#include "utils/textint.h"

namespace {

const char* const kOpticsSetup = "/axis-cgi/opticssetup.cgi";
const char* const kDcIrisPos = "root.ImageSource.I0.DCIris.Position";
const char* const kTracking = "root.AutoTracking.A0.Running";

enum LensCode {
    kHome = 33,
    kZoomIn = 34,
    kZoomOut = 35,
    kIrisOpen = 36,
    kIrisClose = 37,
    kFocusNear = 38,
    kFocusFar = 39,
    kAutoFocus = 40,
};

}  // namespace

std::string AXISAPI_V5::PtzRequest() const
{
    return "axis-cgi/com/ptz.cgi?camera=" + CameraNo();
}

std::string AXISAPI_V5::GetTimestampMs()
{
    return std::to_string(OWClock::Get().RealtimeUs() / 1000);
}

int AXISAPI_V5::LensPTZ(int cmd, int /*option*/)
{
    const bool optics = cmd == kZoomIn || cmd == kZoomOut || cmd == kFocusNear || cmd == kFocusFar || cmd == kAutoFocus;
    if (m_DevCap.IsApiSpecified("OPTICS_CONTROL") && optics) {
        return LensPTZOptics(cmd);
    }
    const bool channelOptics = m_DevCap.IsApiSpecified("ZOOM_FOCUS_OPTICS_CHANNEL");
    const bool zoomOptics = m_DevCap.IsApiSpecified("PTZ_ZOOM_OPTICS") || channelOptics;
    const bool focusOptics = m_DevCap.IsApiSpecified("FOCUS_OPTICS") || channelOptics;
    const bool smallSteps = m_DevCap.IsApiSpecified("PTZ_ZOOM_SMALL_STEPS");
    std::string req = PtzRequest();
    switch (cmd) {
    case 1: req += "&move=right"; break;
    case 9: req += "&move=up"; break;
    case 17: req += "&move=left"; break;
    case 25: req += "&move=down"; break;
    case kHome: req += "&move=home"; break;
    case kZoomIn:
        req = zoomOptics ? std::string(kOpticsSetup) + "?rzoom=+bigstep" : req + (smallSteps ? "&rzoom=100" : "&rzoom=1000");
        break;
    case kZoomOut:
        req = zoomOptics ? std::string(kOpticsSetup) + "?rzoom=-bigstep" : req + (smallSteps ? "&rzoom=-100" : "&rzoom=-1000");
        break;
    case kIrisOpen:
    case kIrisClose:
        if (m_DevCap.IsApiSpecified("DC_IRIS_POS")) {
            return SetDCIrisPos(cmd == kIrisOpen);
        }
        (void)SendHttpGetPassiveAuth(req + "&autoiris=off", 10);  // its result does not decide
        req += m_DevCap.IsApiSpecified("IRIS_BIRGHTNESS") ? "&rbrightness" : "&riris";
        req += cmd == kIrisOpen ? "=+500" : "=-500";
        break;
    case kFocusNear:
    case kFocusFar:
        if (!focusOptics) {
            return RET_CAMAPI_INVALID_PARAM;
        }
        req = std::string(kOpticsSetup) + (cmd == kFocusNear ? "?rfocus=+bigstep" : "?rfocus=-bigstep");
        break;
    case kAutoFocus:
        if (!m_DevCap.IsApiSpecified("AUTO_FOCUS_PTZ")) {
            return SetAutoFocus();
        }
        req += "&autofocus=on";
        break;
    default:
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (channelOptics) {
        req += "&source=" + CameraNo();
    }
    return SendHttpGetPassiveAuth(req, 10);
}

int AXISAPI_V5::LensPTZStart(int cmd, int /*option*/)
{
    return LensPTZSpeedStart(cmd, 3, -1);
}

int AXISAPI_V5::LensPTZSpeedStart(int cmd, int speed, int option)
{
    std::string req = PtzRequest();
    if (cmd >= 1 && cmd <= 32) {
        int x = 0;
        int y = 0;
        GetPTZVectorByDirection(cmd, GetPanTiltSpeed(speed, option), x, y);
        req += "&continuouspantiltmove=" + std::to_string(x) + "," + std::to_string(y);
    } else if (cmd == kHome || cmd == kAutoFocus) {
        return 0;
    } else if (cmd == kZoomIn) {
        req += "&continuouszoommove=" + GetZoomSpeedText(speed, option);
    } else if (cmd == kZoomOut) {
        req += "&continuouszoommove=-" + GetZoomSpeedText(speed, option);
    } else if (cmd == kIrisOpen || cmd == kIrisClose) {
        req += cmd == kIrisOpen ? "&continuousirismove=5" : "&continuousirismove=-5";
    } else if (cmd == kFocusNear || cmd == kFocusFar) {
        req += cmd == kFocusNear ? "&continuousfocusmove=50" : "&continuousfocusmove=-50";
    } else {
        AXISLOG(LOG_LEVEL_INFO, "type [%d] not support\n", cmd);
        return RET_CAMAPI_INVALID_PARAM;
    }
    return SendHttpGetPassiveAuth(req + "&timestamp=" + GetTimestampMs(), 10);
}

int AXISAPI_V5::LensPTZStop(int cmd, int /*option*/)
{
    std::string req = PtzRequest();
    if (cmd == kZoomIn || cmd == kZoomOut) {
        req += "&continuouszoommove=0";
    } else if (cmd == kFocusNear || cmd == kFocusFar) {
        req += "&continuousfocusmove=0&autofocus=off";
    } else if (cmd == kIrisOpen || cmd == kIrisClose) {
        req += "&continuousirismove=0";
    } else if (cmd >= 1 && cmd <= 32) {
        req += "&continuouspantiltmove=0,0";
    } else {
        AXISLOG(LOG_LEVEL_INFO, "type [%d] not support\n", cmd);
        return RET_CAMAPI_INVALID_PARAM;
    }
    return SendHttpGetPassiveAuth(req + "&timestamp=" + GetTimestampMs(), 10);
}

int AXISAPI_V5::GetPanTiltSpeed(int level, int stmNo)
{
    const int max = GetPTZSpeedMaxByStmNo(stmNo);
    if (max == 0) {
        return 60;
    }
    return max / 10 + (level - 1) * (max - max / 10) / 4;
}

std::string AXISAPI_V5::GetZoomSpeedText(int level, int stmNo)
{
    const std::pair<int, int> range = GetZoomSpeedRangeByStmNo(stmNo);
    if (range.first != 0 || range.second != 0) {
        return std::to_string(GetSpeedBySpeedLevel(level, range));
    }
    return m_DevCap.GetNativeDewarpType() != 0 ? "70" : "5";
}

int AXISAPI_V5::LensABSPosition(int x, int y)
{
    std::string width = "640";
    std::string height = "480";
    if (m_DevCap.IsApiSpecified("SET_APPEAR_RESO_FOR_LENS_PTZ")) {
        std::string reso;
        if (m_PtzStmIdx == 0) {
            reso = m_RecStm.Reso;
        } else if (m_PtzStmIdx == 1) {
            reso = m_LiveStm.Reso;
        } else if (m_PtzStmIdx == 2) {
            reso = m_MobileStm.Reso;
        }
        if (reso == "1280x720") {
            reso = "1221x687";  // the camera's appearance resolution for 720p
        }
        int w = 0;
        int h = 0;
        if (sscanf(reso.c_str(), "%dx%d", &w, &h) != 2) {
            AXISLOG(LOG_LEVEL_NOTICE, "Parse strOwrLiveReso[%s] width and heigh failed.\n", reso.c_str());
            return RET_CAMAPI_FAIL;
        }
        x = static_cast<int>(static_cast<float>(x) * (static_cast<float>(w) / 640.0f));
        y = static_cast<int>(static_cast<float>(y) * (static_cast<float>(h) / 480.0f));
        width = std::to_string(w);
        height = std::to_string(h);
    }
    return SendHttpGetPassiveAuth(PtzRequest() + "&center=" + std::to_string(x) + "," + std::to_string(y) +
                                      "&imagewidth=" + width + "&imageheight=" + height,
                                  10);
}

int AXISAPI_V5::SetAutoFocus()
{
    const std::string suffix = m_DevCap.IsApiSpecified("ZOOM_FOCUS_OPTICS_CHANNEL") ? "&source=" + CameraNo() : "";
    int ret = SendHttpGetPassiveAuth(std::string(kOpticsSetup) + "?autofocus=perform" + suffix, 20);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Perform autofocus failed. errno = %d\n", ret);
        return ret;
    }
    ret = SendHttpGetPassiveAuth(std::string(kOpticsSetup) + "?action=savefocusposition" + suffix, 10);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Save focus position failed, errno = %d\n", ret);
        return ret;
    }
    return 0;
}

int AXISAPI_V5::LensPTZOptics(int cmd)
{
    const std::string id = ImageSource();
    double magnification = 0;
    double focus = 0;
    int ret = GetCurrZoomFocus(magnification, focus, id);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get current zoom and focus value. (%d)\n", ret);
        return ret;
    }
    Json::Value req(Json::objectValue);
    req["apiVersion"] = "1";
    Json::Value optics(Json::objectValue);
    optics["opticsId"] = id;
    if (cmd == kZoomIn || cmd == kZoomOut) {
        req["method"] = "setMagnification";
        optics["magnification"] = magnification + (cmd == kZoomIn ? 0.1 : -0.1);
    } else if (cmd == kFocusNear || cmd == kFocusFar) {
        req["method"] = "setFocus";
        optics["position"] = focus + (cmd == kFocusNear ? 0.1 : -0.1);
    } else {
        req["method"] = "performAutofocus";
    }
    req["params"]["optics"].append(optics);
    Json::Value reply;
    ret = SendHttpJsonPost("/axis-cgi/opticscontrol.cgi", req, reply, 10);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to set zoom/focus. (%d)\n", ret);
        return ret;
    }
    return 0;
}

int AXISAPI_V5::SetDCIrisPos(bool blLower)
{
    std::string value;
    int ret = vapix::GetParam(*this, kDcIrisPos, value, false);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_NOTICE, "Get DCIris Position failed. [%d]\n", ret);
        return ret;
    }
    int pos = TextToInt(value) + (blLower ? -5 : 5);
    pos = pos < 0 ? 0 : pos > 100 ? 100 : pos;
    ret = vapix::SetParam(*this, kDcIrisPos, std::to_string(pos));
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Set DCIris Position failed! [%d]\n", ret);
        return ret;
    }
    return 0;
}

int AXISAPI_V5::SetObjTracking(const std::string& wanted)
{
    kit::ParamEdit edit(*this, vapix::ParamPage(kTracking));
    const int ret = edit.Want(kTracking, wanted).Commit();
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Set auto tracking error! [%d]\n", ret);
    }
    return ret;
}

int AXISAPI_V5::StartObjTracking()
{
    return SetObjTracking("yes");
}

int AXISAPI_V5::StopObjTracking()
{
    return SetObjTracking("no");
}
