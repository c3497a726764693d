// The i-PRO driver's lens: steps, continuous moves with and without speed, stops, centring on
// a point, auto pan and object tracking.
#include <map>
#include <string>

#include "deviceapi/camapi/panasonic/panaiprolog.h"
#include "deviceapi/camapi/panasonic/panasoniciproapi.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/drvlog.h"

namespace {

// One lens step: the CGI and its pairs.
struct PanaIProStep {
    std::string cgi = "camctrl";
    std::map<std::string, std::string> pairs;
};

// Directions of the step table.
enum PanaIProDir {
    kPanaIProRight = 1,
    kPanaIProUp = 9,
    kPanaIProLeft = 17,
    kPanaIProDown = 25,
    kPanaIProHome = 33,
    kPanaIProZoomIn = 34,
    kPanaIProZoomOut = 35,
    kPanaIProIrisOpen = 36,
    kPanaIProIrisClose = 37,
    kPanaIProFocusNear = 38,
    kPanaIProFocusFar = 39,
    kPanaIProAutoFocus = 40,
};

}  // namespace

int PanasonicIProAPI::LensPTZ(int dir, int)
{
    PanaIProStep step;
    const bool zoomV2 = m_DevCap.IsApiSpecified("ZOOM_V2");
    const bool zoomV3 = m_DevCap.IsApiSpecified("ZOOM_V3");
    const bool focusV2 = m_DevCap.IsApiSpecified("FOCUS_V2");
    switch (dir) {
    case kPanaIProRight: step.pairs = {{"pan", "2"}, {"tilt", "0"}}; break;
    case kPanaIProUp: step.pairs = {{"pan", "0"}, {"tilt", "-2"}}; break;
    case kPanaIProLeft: step.pairs = {{"pan", "-2"}, {"tilt", "0"}}; break;
    case kPanaIProDown: step.pairs = {{"pan", "0"}, {"tilt", "2"}}; break;
    case kPanaIProHome: step.pairs = {{"preset", "0"}}; break;
    case kPanaIProZoomIn:
    case kPanaIProZoomOut: {
        const bool in = dir == kPanaIProZoomIn;
        if (zoomV2 || zoomV3) {
            step.cgi = zoomV2 ? "set_vzoom" : "set_zoom";
            step.pairs = {{"times", in ? "up" : "down"}};
        } else {
            step.pairs = {{"zoom", in ? "3" : "-3"}};
        }
        break;
    }
    case kPanaIProIrisOpen: step.pairs = {{"iris", "2"}}; break;
    case kPanaIProIrisClose: step.pairs = {{"iris", "-2"}}; break;
    case kPanaIProFocusNear:
    case kPanaIProFocusFar: {
        const bool near = dir == kPanaIProFocusNear;
        if (focusV2) {
            step.cgi = "back_focus";
            step.pairs = {{"manual", near ? "near" : "far"}};
        } else {
            step.cgi = "directctrl";
            step.pairs = {{"focus", near ? "-3" : "3"}};
        }
        break;
    }
    case kPanaIProAutoFocus:
        if (m_DevCap.IsApiSpecified("AUTO_FOCUS_V2")) {
            step.pairs = {{"af", "on"}};
        } else {
            step.cgi = "back_focus";
            step.pairs = {{"auto", "on"}};
        }
        break;
    default:
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (m_DevCap.IsApiSpecified("PTZ_BY_POST")) {
        return SendPost(BuildCgiUrl(step.cgi, step.pairs));
    }
    return SetParams(step.cgi, step.pairs);
}

std::string PanasonicIProAPI::GetZoomSpeedText(int level)
{
    if (!m_DevCap.IsFeatureSup(4)) {
        return "2";
    }
    return std::to_string(GetSpeedBySpeedLevel(level, m_DevCap.GetZoomSpeedRange()));
}

int PanasonicIProAPI::LensPTZSpeedStart(int dir, int speed, int)
{
    if (dir >= 1 && dir <= 32) {
        int max = m_DevCap.GetPTZSpeedMax();
        if (max < 1) {
            max = 100;
        }
        const int scaled = speed * max / 5;
        const bool v2 = m_DevCap.IsApiSpecified("PTZ_V2");
        int x = 0;
        int y = 0;
        GetPTZVectorByDirection(dir, scaled, x, y);
        // The camera's tilt axis points down: up is a negative tilt.
        return SendGet("/cgi-bin/directctrl?" + std::string(v2 ? "pan" : "rpan") + "=" + std::to_string(x) + "&" +
                       (v2 ? "tilt" : "rtilt") + "=" + std::to_string(-y));
    }
    switch (dir) {
    case kPanaIProZoomIn: return SendGet("/cgi-bin/directctrl?rzoom=" + GetZoomSpeedText(speed));
    case kPanaIProZoomOut: return SendGet("/cgi-bin/directctrl?rzoom=-" + GetZoomSpeedText(speed));
    case kPanaIProFocusNear: return SendPost("/cgi-bin/back_focus?rfocus=2");
    case kPanaIProFocusFar: return SendPost("/cgi-bin/back_focus?rfocus=-2");
    default: break;
    }
    DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_NOTICE, "type [%d] not support\n", dir);
    return RET_CAMAPI_INVALID_PARAM;
}

int PanasonicIProAPI::LensPTZStart(int dir, int)
{
    if (m_DevCap.IsApiSpecified("ZOOM_V2") && (dir == kPanaIProZoomIn || dir == kPanaIProZoomOut)) {
        return SendGetCredFirst(dir == kPanaIProZoomIn ? "/cgi-bin/set_vzoom?rzoom=2" : "/cgi-bin/set_vzoom?rzoom=-2");
    }
    return LensPTZSpeedStart(dir, 3, -1);
}

int PanasonicIProAPI::LensPTZStop(int dir, int)
{
    if (dir >= 1 && dir <= 32) {
        return SendGet("/cgi-bin/directctrl?rpan=0&rtilt=0");
    }
    if (dir == kPanaIProZoomIn || dir == kPanaIProZoomOut) {
        return SendGet(m_DevCap.IsApiSpecified("ZOOM_V2") ? "/cgi-bin/set_vzoom?rzoom=0" : "/cgi-bin/directctrl?rzoom=0");
    }
    if (dir == kPanaIProFocusNear || dir == kPanaIProFocusFar) {
        return SendPost("/cgi-bin/back_focus?rfocus=0");
    }
    DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_NOTICE, "type [%d] not support\n", dir);
    return RET_CAMAPI_INVALID_PARAM;
}

int PanasonicIProAPI::LensABSPosition(int x, int y)
{
    if (GetAspectRatioText(m_LiveStm.Reso) == "16_9") {
        y = y * 360 / 480;
    }
    return SendGet("/cgi-bin/camctrl?center_x=" + std::to_string(x) + "&center_y=" + std::to_string(y) +
                   "&resolution=640");
}

int PanasonicIProAPI::AutoPanStart(int, bool)
{
    return SendGet("/cgi-bin/camctrl?atmode=atpan");
}

int PanasonicIProAPI::AutoPanStop()
{
    return SendGet("/cgi-bin/camctrl?atmode=off");
}

int PanasonicIProAPI::StartObjTracking()
{
    return SendGet("/cgi-bin/camctrl?atmode=attrack");
}

int PanasonicIProAPI::StopObjTracking()
{
    return SendGet("/cgi-bin/camctrl?atmode=off");
}
