// Records of the device I/O service client. The relay output record is shared with the device
// service client (ovfrecordsdev.h), the audio output configuration and its options with the
// Media client (ovfrecordsmedia.h): the device I/O service reads and writes the same elements.
#pragma once

#include <string>

#include "onvif/records/ovfrecordsdev.h"
#include "onvif/records/ovfrecordsmedia.h"

// Attributes of the service's Capabilities element; "@UNKNOWN@" when the camera gave none.
struct OVF_DEVIO_SERV_CAP {
    std::string AudioOutputs;
    std::string DigitalInputs;
};

using OVF_DEVIO_AUD_OUT_CONF = OVF_MED_AUD_OUT_CONF;
using OVF_DEVIO_AUD_OUT_CONF_OPT = OVF_MED_AUD_OUT_CONF_OPT;
