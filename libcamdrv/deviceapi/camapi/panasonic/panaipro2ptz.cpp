// The second-generation i-PRO driver's lens: every move a POST of the CGI's query.
#include <string>

#include "deviceapi/camapi/panasonic/panaiprolog.h"
#include "deviceapi/camapi/panasonic/panasonicipro2api.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/drvlog.h"

int PanasonicIPro2API::LensPTZ(int cmd, int)
{
    switch (cmd) {
    case 33: return PostLens("/cgi-bin/camctrl", {{"preset", "0"}});
    case 38: return PostLens("/cgi-bin/back_focus", {{"manual", "near"}});
    case 39: return PostLens("/cgi-bin/back_focus", {{"manual", "far"}});
    case 40: return PostLens("/cgi-bin/back_focus", {{"auto", "on"}});
    default: return RET_CAMAPI_INVALID_PARAM;
    }
}

int PanasonicIPro2API::LensPTZStart(int cmd, int)
{
    if (m_DevCap.IsApiSpecified("ZOOM_V2") && (cmd == 34 || cmd == 35)) {
        return PostLens("/cgi-bin/set_vzoom", {{"rzoom", cmd == 34 ? "2" : "-2"}});
    }
    return LensPTZSpeedStart(cmd, 3, -1);
}

int PanasonicIPro2API::LensPTZSpeedStart(int cmd, int speed, int)
{
    int top = GetPTZSpeedMax();
    if (top < 1) {
        top = 100;
    }
    int zoom = GetSpeedBySpeedLevel(speed, GetZoomSpeedRange());
    if (zoom <= 0) {
        zoom = 4;
    }
    if (cmd >= 1 && cmd <= 32) {
        int x = 0;
        int y = 0;
        GetPTZVectorByDirection(cmd, speed * top / 5, x, y);
        // The camera's tilt axis points down.
        return PostLens("/cgi-bin/directctrl", {{"rpan", std::to_string(x)}, {"rtilt", std::to_string(-y)}});
    }
    switch (cmd) {
    case 38: return PostLens("/cgi-bin/back_focus", {{"rfocus", "2"}});
    case 39: return PostLens("/cgi-bin/back_focus", {{"rfocus", "-2"}});
    case 34: return PostLens("/cgi-bin/directctrl", {{"rzoom", std::to_string(zoom)}});
    case 35: return PostLens("/cgi-bin/directctrl", {{"rzoom", "-" + std::to_string(zoom)}});
    default: break;
    }
    DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_NOTICE, "type [%d] not support\n", cmd);
    return RET_CAMAPI_INVALID_PARAM;
}

int PanasonicIPro2API::LensPTZStop(int cmd, int)
{
    if (cmd >= 1 && cmd <= 32) {
        return PostLens("/cgi-bin/directctrl", {{"rpan", "0"}, {"rtilt", "0"}});
    }
    if (cmd == 34 || cmd == 35) {
        return PostLens(m_DevCap.IsApiSpecified("ZOOM_V2") ? "/cgi-bin/set_vzoom" : "/cgi-bin/directctrl",
                        {{"rzoom", "0"}});
    }
    if (cmd == 38 || cmd == 39) {
        return PostLens("/cgi-bin/back_focus", {{"rfocus", "0"}});
    }
    DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_NOTICE, "type [%d] not support\n", cmd);
    return RET_CAMAPI_INVALID_PARAM;
}
