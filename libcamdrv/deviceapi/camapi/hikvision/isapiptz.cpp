// Pan, tilt, zoom, focus, iris and auto pan: continuous moves started and stopped (a stop is
// the same move at speed 0), the home position and auto focus.
#include <libxml/tree.h>

#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/kit/waits.h"
#include "deviceapi/kit/xmldocedit.h"

namespace {

const char* const kPtzNs = "http://www.hikvision.com/ver20/XMLSchema";
const char* const kFocusStyle = "FocusConfiguration/focusStyle";

const int kHome = 33;
const int kAutoFocus = 40;
const int kIrisOpen = 36;
const int kIrisClose = 37;
const int kFocusNear = 38;
const int kFocusFar = 39;
const int kRight = 1;
const int kLeft = 17;
const int kMiddleSpeed = 3;

// The signs of pan, tilt and zoom of a direction command (1 positive, -1 negative, 0 still).
struct Direction {
    int cmd;
    int pan, tilt, zoom;
};

const Direction kDirections[] = {
    {1, 1, 0, 0},  {5, 1, 1, 0},   {9, 0, 1, 0},  {13, -1, 1, 0}, {17, -1, 0, 0},
    {21, -1, -1, 0}, {25, 0, -1, 0}, {29, 1, -1, 0}, {34, 0, 0, 1},  {35, 0, 0, -1},
};

std::string Signed(int sign, const std::string& speed)
{
    return sign == 0 ? "0" : sign > 0 ? speed : "-" + speed;
}

}  // namespace

std::string HIKVISIONV3API::GetPtzSpeedText(int level)
{
    int top = GetPTZSpeedMax();
    if (top < 1) {
        top = 100;
    }
    return std::to_string(level * top / 5);
}

int HIKVISIONV3API::GetPtzDirectionParam(int cmd, const std::string& speed, KeyMap& params)
{
    for (const Direction& d : kDirections) {
        if (d.cmd == cmd) {
            params["pan"] = Signed(d.pan, speed);
            params["tilt"] = Signed(d.tilt, speed);
            params["zoom"] = Signed(d.zoom, speed);
            return 0;
        }
    }
    HIKLOG(LOG_LEVEL_INFO, "Illegal PTZ direction. [%d]\n", cmd);
    return -1;
}

int HIKVISIONV3API::LensPTZ(int cmd, int /*option*/)
{
    if (IsPTZValid(cmd, -1) != 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (cmd == kHome) {
        kit::WaitAfterChange(3)();
        return LensPTZPush("/ISAPI/PTZCtrl/channels/1/homeposition/goto");
    }
    if (cmd != kAutoFocus) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (m_DevCap.IsApiSpecified("ONE_SHOT_AF")) {
        return LensPTZPush("/ISAPI/PTZCtrl/channels/1/onepushfoucs/start");
    }
    return SetParam(GetImageChannelPath() + "/focusConfiguration", kFocusStyle,
                    m_DevCap.IsApiSpecified("SEMI_AUTO") ? "SEMIAUTOMATIC" : "AUTO");
}

int HIKVISIONV3API::LensPTZStart(int cmd, int /*option*/)
{
    return ContinuousPtz(cmd, kMiddleSpeed);
}

int HIKVISIONV3API::LensPTZSpeedStart(int cmd, int speed, int /*option*/)
{
    return ContinuousPtz(cmd, speed);
}

int HIKVISIONV3API::LensPTZStop(int cmd, int /*option*/)
{
    return ContinuousPtz(cmd, 0);
}

int HIKVISIONV3API::ContinuousPtz(int cmd, int level)
{
    const std::string speed = GetPtzSpeedText(level);
    if (IsPTZValid(cmd, m_RecStm.StmNo) != 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (cmd >= kIrisOpen && cmd <= kFocusFar) {
        if ((cmd == kFocusNear || cmd == kFocusFar) &&
            SetParam(GetImageChannelPath() + "/focusConfiguration", kFocusStyle, "MANUAL") != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Set manual foucs error\n");
        }
        return SetFocusIris(cmd, speed);
    }
    KeyMap params;
    if (GetPtzDirectionParam(cmd, speed, params) != 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::shared_ptr<_xmlDoc> body = BuildIsapiBody(
        "PTZData", {{"pan", params["pan"]}, {"tilt", params["tilt"]}, {"zoom", params["zoom"]}}, kPtzNs, "2.0");
    if (!body) {
        return RET_CAMAPI_FAIL;
    }
    const int ch = GetIsapiCH(m_VideoMode, m_Fov, m_RecStm.StmNo, false);
    const int ret = kit::PutXmlDoc(*this, "/ISAPI/PTZCtrl/channels/" + std::to_string(ch) + "/continuous", body.get(), 10);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Lens PTZ faild %d\n", ret);
    }
    return ret;
}

int HIKVISIONV3API::SetFocusIris(int cmd, const std::string& speed)
{
    const std::string base = "/ISAPI/System/Video/inputs/channels/" + m_Channel;
    const bool blIris = cmd == kIrisOpen || cmd == kIrisClose;
    if (!blIris && cmd != kFocusNear && cmd != kFocusFar) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const bool blNegative = cmd == kIrisClose || cmd == kFocusNear;
    std::shared_ptr<_xmlDoc> body = BuildIsapiBody(blIris ? "IrisData" : "FocusData",
                                                   {{blIris ? "iris" : "focus", blNegative ? "-" + speed : speed}});
    if (!body) {
        return RET_CAMAPI_FAIL;
    }
    const int ret = kit::PutXmlDoc(*this, base + (blIris ? "/iris" : "/focus"), body.get(), 10);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Lens PTZ faild %d\n", ret);
    }
    return ret;
}

int HIKVISIONV3API::AutoPanStart(int speed, bool blDirection)
{
    std::string value = GetPtzSpeedText(speed);
    if (m_DevCap.IsApiSpecified("AUTO_PAN_BY_PTZ")) {
        return LensPTZSpeedStart(blDirection ? kRight : kLeft, speed, -1);
    }
    if (!blDirection && value != "0") {
        value = "-" + value;
    }
    const int ch = m_DevCap.IsApiSpecified("AUTO_PAN_V2") ? GetIsapiCH(m_VideoMode, m_Fov, m_RecStm.StmNo, false) : 1;
    std::shared_ptr<_xmlDoc> body = BuildIsapiBody("autoPanData", {{"autoPan", value}});
    if (!body) {
        return RET_CAMAPI_FAIL;
    }
    const int ret = kit::PutXmlDoc(*this, "/ISAPI/PTZCtrl/channels/" + std::to_string(ch) + "/autoPan", body.get(), 10);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Lens PTZ faild %d\n", ret);
    }
    return ret;
}

int HIKVISIONV3API::AutoPanStop()
{
    return AutoPanStart(0, true);
}
