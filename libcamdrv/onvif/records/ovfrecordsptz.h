// Records of the PTZ service client.
#pragma once

#include <string>

struct OVF_PTZ_VECTOR {
    double pan = 0;
    double tilt = 0;
    double zoom = 0;
};

struct OVF_PTZ_PRESET {
    std::string strName;
    std::string strToken;
};

struct OVF_PTZ_CONF_OPT {
    bool blContinuous = false;
    std::string strPtSpaceUri;
    std::string strXMin;
    std::string strXMax;
    std::string strYMin;
    std::string strYMax;
    std::string strZoomSpaceUri;
    std::string strZMin;
    std::string strZMax;
};

struct OVF_PTZ_NODE {
    std::string strMaxPresetNum;
    std::string strHomeSupported;
};
