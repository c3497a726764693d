// PTZ moves on the recording profile: a relative step, a continuous move at a speed, stop and
// home; the focus commands go to the focus operations (onvifapifocus.cpp). The step sizes and
// velocities come from the PTZ space limits of the capability.
#include <cstdlib>

#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"

namespace {

enum LensCmd {
    kRight = 1,
    kUpRight = 5,
    kUp = 9,
    kUpLeft = 13,
    kLeft = 17,
    kDownLeft = 21,
    kDown = 25,
    kDownRight = 29,
    kHome = 33,
    kZoomIn = 34,
    kZoomOut = 35,
    kFocusFar = 38,
    kFocusNear = 39,
    kAutoFocus = 40,
};

// The sign of pan (x), tilt (y) and zoom (z) of a direction or zoom command; false for any
// other command.
bool AxisSigns(int cmd, int& x, int& y, int& z)
{
    x = y = z = 0;
    switch (cmd) {
    case kRight: x = 1; break;
    case kUpRight: x = 1; y = 1; break;
    case kUp: y = 1; break;
    case kUpLeft: x = -1; y = 1; break;
    case kLeft: x = -1; break;
    case kDownLeft: x = -1; y = -1; break;
    case kDown: y = -1; break;
    case kDownRight: x = 1; y = -1; break;
    case kZoomIn: z = 1; break;
    case kZoomOut: z = -1; break;
    default: return false;
    }
    return true;
}

// One axis's step: (max - min) / parts, 0.2 when the axis is unbounded.
double Step(const std::string& min, const std::string& max, double parts)
{
    if (min == "-INF" || max == "INF") {
        return 0.2;
    }
    return (atof(max.c_str()) - atof(min.c_str())) / parts;
}

// One axis's full-speed velocity towards the sign's limit.
double Limit(int sign, const std::string& min, const std::string& max)
{
    if (sign > 0) {
        return max == "INF" ? 1.0 : atof(max.c_str());
    }
    if (sign < 0) {
        return min == "-INF" ? -1.0 : atof(min.c_str());
    }
    return 0.0;
}

bool IsFocusCmd(int cmd) { return cmd == kFocusFar || cmd == kFocusNear; }

}  // namespace

void ONVIFAPI::GetPTZStepSize(double& x, double& y, double& z)
{
    const PTZ_SPACE_RANGE r = m_DevCap.GetPTZSpaceRange();
    x = Step(r.strXMin, r.strXMax, 32);
    y = Step(r.strYMin, r.strYMax, 16);
    z = Step(r.strZMin, r.strZMax, 16);
}

bool ONVIFAPI::GetPTZTranslation(int cmd, OVF_PTZ_VECTOR& out)
{
    out = OVF_PTZ_VECTOR();
    int sx = 0;
    int sy = 0;
    int sz = 0;
    if (AxisSigns(cmd, sx, sy, sz)) {
        double x = 0;
        double y = 0;
        double z = 0;
        GetPTZStepSize(x, y, z);
        out.pan = sx * x;
        out.tilt = sy * y;
        out.zoom = sz * z;
        return true;
    }
    if (cmd == kHome || IsFocusCmd(cmd) || cmd == kAutoFocus) {
        return true;
    }
    DRVLOG(LOG_LEVEL_INFO, "Unknown ptz command: %d\n", cmd);
    return false;
}

bool ONVIFAPI::GetPTZVelocity(int cmd, OVF_PTZ_VECTOR& out, int speed)
{
    out = OVF_PTZ_VECTOR();
    int sx = 0;
    int sy = 0;
    int sz = 0;
    if (AxisSigns(cmd, sx, sy, sz)) {
        const PTZ_SPACE_RANGE r = m_DevCap.GetPTZSpaceRange();
        const double v = static_cast<double>(speed) / 5.0;
        out.pan = Limit(sx, r.strXMin, r.strXMax) * v;
        out.tilt = Limit(sy, r.strYMin, r.strYMax) * v;
        out.zoom = Limit(sz, r.strZMin, r.strZMax) * v;
        return true;
    }
    if (cmd == kHome || IsFocusCmd(cmd)) {
        return true;
    }
    DRVLOG(LOG_LEVEL_INFO, "Unknown ptz command: %d\n", cmd);
    return false;
}

template <typename Move>
int ONVIFAPI::LensStep(int cmd, Move move, const char* moveFailMsg, const char* focusFailMsg)
{
    int sx = 0;
    int sy = 0;
    int sz = 0;
    if (AxisSigns(cmd, sx, sy, sz)) {
        const int ret = move();
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, moveFailMsg, ret);
            return RET_CAMAPI_FAIL;
        }
    } else if (cmd == kHome) {
        const int ret = m_PtzService.GotoHomePosition(m_strRecProfToken);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to go to home position. [%d]\n", ret);
            return RET_CAMAPI_FAIL;
        }
    } else if (IsFocusCmd(cmd)) {
        if (FocusMove(cmd) != 0) {
            DRVLOG(LOG_LEVEL_INFO, "%s", focusFailMsg);
            return RET_CAMAPI_FAIL;
        }
    } else if (cmd == kAutoFocus) {
        if (SetAutoFocusMode() != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to set focus mode to auto.\n");
            return RET_CAMAPI_FAIL;
        }
    }
    return RET_CAMAPI_SUCCESS;
}

int ONVIFAPI::LensPTZ(int cmd, int)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        DRVLOG(LOG_LEVEL_INFO, "PTZ is not supported.\n");
        return RET_CAMAPI_NO_CAPABILITY;
    }
    OVF_PTZ_VECTOR move;
    if (!GetPTZTranslation(cmd, move)) {
        return RET_CAMAPI_FAIL;
    }
    return LensStep(
        cmd,
        [&] {
            OVF_PTZ_VECTOR speed;
            speed.pan = speed.tilt = speed.zoom = 1.0;
            return m_PtzService.RelativeMove(m_strRecProfToken, move, speed);
        },
        "Failed to relative move. [%d]\n", "Failed to move relative focus.\n");
}

int ONVIFAPI::LensPTZStart(int cmd, int)
{
    return LensPTZSpeedStart(cmd, 5, -1);
}

int ONVIFAPI::LensPTZSpeedStart(int cmd, int speed, int)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        DRVLOG(LOG_LEVEL_INFO, "PTZ is not supported.\n");
        return RET_CAMAPI_NO_CAPABILITY;
    }
    OVF_PTZ_VECTOR velocity;
    if (!GetPTZVelocity(cmd, velocity, speed)) {
        return RET_CAMAPI_FAIL;
    }
    return LensStep(
        cmd, [&] { return m_PtzService.ContinuousMove(m_strRecProfToken, velocity, m_DevCap.GetPTZCap()); },
        "Failed to continuous move. [%d]\n", "Failed to continuous move focus.\n");
}

int ONVIFAPI::LensPTZStop(int cmd, int)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        DRVLOG(LOG_LEVEL_INFO, "PTZ is not supported.\n");
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (IsFocusCmd(cmd)) {
        if (FocusStopMove() != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to stop continous focus move.\n");
            return RET_CAMAPI_FAIL;
        }
        return RET_CAMAPI_SUCCESS;
    }
    if (m_PtzService.Stop(m_strRecProfToken, true, true) == RET_ONVIFSOAP_SUCCESS) {
        return RET_CAMAPI_SUCCESS;
    }
    // Cameras that refuse Stop end a move with a zero velocity.
    const int ret = m_PtzService.ContinuousMove(m_strRecProfToken, OVF_PTZ_VECTOR(), m_DevCap.GetPTZCap());
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to stop continous move. [%d]\n", ret);
        return RET_CAMAPI_FAIL;
    }
    return RET_CAMAPI_SUCCESS;
}
