// Connection test and device information.
#include "onvif/camapi-onvif/onvifapi.h"

int ONVIFAPI::TestConn()
{
    return RET_CAMAPI_NOT_SUPPORT;
}

int ONVIFAPI::GetDeviceInfo(std::map<std::string, std::string>&)
{
    return RET_CAMAPI_NOT_SUPPORT;
}

int ONVIFAPI::GetModel(std::string&)
{
    return RET_CAMAPI_NOT_SUPPORT;
}
