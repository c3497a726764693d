// Fixed texts of the ONVIF driver, shared by its source files (not by other drivers).
#pragma once

#include <string>

#include "onvif/records/ovfrecordsmedia.h"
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

namespace onvifapi {

// ONVIF encoding name of a recorder video type: 1 "JPEG", 2 "MPEG4", 3 "H264", 6 "H265"
// (H.265 only when asked for); empty for any other type.
inline std::string EncodingOfVdoType(int vdoType, bool blWithH265)
{
    switch (vdoType) {
    case 1:
        return "JPEG";
    case 2:
        return "MPEG4";
    case 3:
        return "H264";
    case 6:
        return blWithH265 ? "H265" : "";
    default:
        return "";
    }
}

// "1920x1080" into width and height: the texts before and after the first "x" (a text
// without "x" gives itself to both).
inline void SplitReso(const std::string& reso, std::string& width, std::string& height)
{
    const std::string::size_type x = reso.find('x');
    width = reso.substr(0, x);
    height = x == std::string::npos ? reso : reso.substr(x + 1);
}

// The encoder's resolution as "widthxheight".
inline std::string ResoText(const OVF_MED_VDO_RESO& reso)
{
    return reso.Width + "x" + reso.Height;
}

}  // namespace onvifapi
