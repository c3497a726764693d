// Stream paths and ports: the stream and snapshot URIs of the media profiles.
#include "onvif/camapi-onvif/onvifapi.h"

int ONVIFAPI::GetPathPort(std::string&, int&)
{
    return RET_CAMAPI_NOT_SUPPORT;
}

int ONVIFAPI::GetLivePathPort(std::string&, int&)
{
    return RET_CAMAPI_NOT_SUPPORT;
}

int ONVIFAPI::GetMobilePathPort(std::string&, int&)
{
    return RET_CAMAPI_NOT_SUPPORT;
}

int ONVIFAPI::GetShotPathPort(std::string&, int&, int&, int)
{
    return RET_CAMAPI_NOT_SUPPORT;
}
