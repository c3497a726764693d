// Fixed texts of the ONVIF driver, shared by its source files (not by other drivers).
#pragma once

#include <string>

#include "onvif/soap/onvifreplyread.h"

namespace onvifapi {

using OnvifReply::kUnknown;  // a token, count or field the camera did not give

// The device service path used when the capability names none.
inline const char* const kDevicePath = "/onvif/device_service";
// The profile the driver creates for a stream that needs one more profile.
inline const char* const kStreamProfileName = "KorvProfile";
// The profile the connection test creates and deletes.
inline const char* const kTestProfileName = "KorvTestProfile";

// Makers whose cameras get no test profile created or deleted.
inline bool IsNoTestProfileVendor(const std::string& vendor)
{
    return vendor == "H264" || vendor == "ZSKJ";
}

}  // namespace onvifapi
