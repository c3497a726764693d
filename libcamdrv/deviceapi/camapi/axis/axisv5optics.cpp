// AXISAPI_V5: the optics control of fixed cameras with zoom and focus motors.
#include <json/json.h>

#include "deviceapi/camapi/axis/axisv5api.h"
#include "deviceapi/camapi/axis/vapix.h"
#include "utils/dputils.h"
#include "utils/textint.h"

int AXISAPI_V5::GetCurrZoomFocus(double& magnification, double& focusPosition, const std::string& opticsId)
{
    Json::Value reply;
    const int ret = SendHttpJsonPost("/axis-cgi/opticscontrol.cgi", vapix::JsonRequest("1", "getOptics"), reply, 10);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get getOptics. (%d)\n", ret);
        return ret;
    }
    const std::string prefix = "data.optics[" + opticsId + "].";
    if (!CheckJsonValueByPath(reply, prefix + "magnification") || !CheckJsonValueByPath(reply, prefix + "focusPosition")) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get zoom or focus value by path.\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    const Json::Value& optics = reply["data"]["optics"][static_cast<Json::ArrayIndex>(TextToInt(opticsId))];
    if (!optics["magnification"].isNumeric() || !optics["focusPosition"].isNumeric()) {
        AXISLOG(LOG_LEVEL_INFO, "Failed to get zoom or focus value by path.\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    magnification = optics["magnification"].asDouble();
    focusPosition = optics["focusPosition"].asDouble();
    return 0;
}
