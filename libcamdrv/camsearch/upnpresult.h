// UPnP answers to camera search results.
#pragma once

#include <cstdint>
#include <string>

#include "camsearch/camsearchinfo.h"
#include "owexport.h"

// One UPnP answer: the fields of the device description, filled by the caller.
struct CAM_UPNP_RESULT {
    // Address of the answering device as the discovery reported it; may be null.
    const char* szIP = nullptr;
    std::string strManufacturer;
    std::string strModelName;
    std::string strModelNumber;
    std::string strFriendlyName;
    // Its last characters carry the MAC address.
    std::string strDeviceId;
    // "/" when the device gives only a relative one.
    std::string strPresentationURL;
    std::string strModelDesc;
    std::string strSerialNum;
    std::string strWifiSSID;
    std::string strOperationMode;
    // The caller's own field; the conversion neither reads nor writes it.
    int32_t nReserved = 0;
    bool blActivated = false;
};

// Fills the search result from the UPnP answer for a device of the given type (1 camera,
// 16 I/O module, 512 speaker). 0 when the device is accepted: known to the description
// catalog (`blFound` set), or a camera of a vendor that generic integration drives (`blFound`
// clear); -1 when not. Writes into the answer too: a trailing "-0" of the device identifier is
// removed and the presentation URL may be replaced.
OW_EXPORT int GenDeviceInfoByUpnpResult(CAM_SEARCH_INFO& camInfo, CAM_UPNP_RESULT& upnpResult,
                                        int devType);

// GenDeviceInfoByUpnpResult for a camera.
OW_EXPORT int GenCamInfoByUpnpResult(CAM_SEARCH_INFO& camInfo, CAM_UPNP_RESULT& upnpResult);

// The model and vendor rules of the UPnP conversion alone (step before the catalog naming).
void ApplyUpnpVendorRules(CAM_SEARCH_INFO& camInfo, const CAM_UPNP_RESULT& upnpResult);

// False (with a log line) for an own camera without an operation mode.
bool IsValidCamInfo(const CAM_SEARCH_INFO& camInfo);
