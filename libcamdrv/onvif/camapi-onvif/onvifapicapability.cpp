// The capability report. (Placeholder until the report is written: it reports nothing.)
#include "onvif/camapi-onvif/onvifapi.h"

int ONVIFAPI::GetCapability(std::list<std::map<std::string, std::string>>&)
{
    return RET_CAMAPI_NOT_SUPPORT;
}

int ONVIFAPI::GetAudEncoderCap(CapSection&)
{
    return 0;
}
void ONVIFAPI::GetAudioOutCap(CapSection&) {}
void ONVIFAPI::GetPTZCap(CapSection&) {}
void ONVIFAPI::GetFocusCap(CapSection&) {}
void ONVIFAPI::GetEventCap(CapSection&) {}
void ONVIFAPI::GetDOCap(CapSection&) {}
void ONVIFAPI::GetOptCap(CapSection&) {}
