// Stream profile setting: the recorder's stream profile onto the camera's media profiles.
#include "onvif/camapi-onvif/onvifapi.h"

int ONVIFAPI::SetStmProfile(STM_PROFILE&)
{
    return RET_CAMAPI_NOT_SUPPORT;
}
