// Multi-stream profile setting: each stream on the encoder of its stream number.
#include "onvif/camapi-onvif/onvifapi.h"

int ONVIFAPI::CheckStmProfile(const STM_PROFILE&, bool& blUnchanged)
{
    blUnchanged = true;
    return RET_CAMAPI_NOT_SUPPORT;
}
