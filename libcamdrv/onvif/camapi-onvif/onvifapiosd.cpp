// The date and time overlay on the camera's video source (Media 2 OSD operations). The driver
// owns the first date or time overlay of the video source configuration: further date or time
// overlays are deleted, the user's own text overlays are left alone. Cameras that cannot show
// date and time in one overlay get two, one for the date and one for the time.
#include "capfile/caplist.h"
#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "utils/dputils.h"

namespace {

const char* const kDefDateFormat = "yyyy-MM-dd";
const char* const kDefTimeFormat = "hh:mm:ss tt";

// An overlay that shows the date, the time or both (not a user's text).
bool IsDateTimeOsd(const Json::Value& osd)
{
    if (!osd.isObject() || !osd["TextString"].isObject()) {
        return false;
    }
    const Json::Value& type = osd["TextString"]["Type"];
    const std::string text = type.isString() ? type.asString() : "";
    return text == "Date" || text == "Time" || text == "DateAndTime";
}

std::string OsdToken(const Json::Value& osd)
{
    Json::Value copy = osd;
    std::string token;
    return GetJsonValueByPath(copy, "_xmlAttr.token", token) ? token : "";
}

}  // namespace

std::string ONVIFAPI::GetOSDPosType(int code)
{
    const bool uniview = m_DevCap.GetVendor() == "UNIVIEW";
    switch (code) {
    case 2: return "UpperLeft";
    case 3: return uniview ? "LowerLeft" : "UpperRight";
    case 4: return uniview ? "UpperRight" : "LowerLeft";
    case 5: return "LowerRight";
    default: return "";
    }
}

void ONVIFAPI::DeleteExtraOSDs(const Json::Value& osds)
{
    if (!m_Media2Service.IsSupported() || !osds.isArray()) {
        return;
    }
    bool kept = false;
    for (const Json::Value& osd : osds) {
        if (!IsDateTimeOsd(osd)) {
            continue;
        }
        if (!kept) {
            kept = true;
            continue;
        }
        const std::string token = OsdToken(osd);
        if (!token.empty()) {
            m_Media2Service.DeleteOSD(token);
        }
    }
}

int ONVIFAPI::SetOSDIfChanged(DevParamProfile& profile, bool create)
{
    if (!m_Media2Service.IsSupported()) {
        return RET_ONVIFSOAP_SUCCESS;
    }
    const std::string confTok = m_DevCap.GetOnvifVdoSrcConfToken();
    Json::Value options;
    int ret = m_Media2Service.GetOSDOptions(confTok, options);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "<GetOSDOptions> failed. [%d]\n", ret);
        return ret;
    }
    Json::Value osds;
    Json::Value desc(Json::objectValue);
    std::string osdTok;
    const int listed = m_Media2Service.GetOSDs(confTok, osds);
    if (listed != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "<GetOSDs> failed. [%d]\n", listed);
    } else {
        DeleteExtraOSDs(osds);
        for (const Json::Value& osd : osds) {
            if (IsDateTimeOsd(osd)) {
                desc = osd;
                osdTok = OsdToken(osd);
                break;
            }
        }
    }

    if (!profile.OsdEnabled) {
        if (osdTok.empty()) {
            return listed;
        }
        ret = m_Media2Service.DeleteOSD(osdTok);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "<DeleteOSD> failed. [%d]\n", ret);
        }
        return ret;
    }

    const bool date = profile.OsdItems & 0x1;
    const bool time = profile.OsdItems & 0x2;
    if (date && time) {
        std::string most;
        if (GetJsonValueByPath(options, "OSDOptions.MaximumNumberOfOSDs._xmlAttr.DateAndTime", most)) {
            if (CapStr2Int(most) < 1) {
                DRVLOG(LOG_LEVEL_INFO, "Exceed MaximumNumberOf OSD Date and Time. Use Fallback\n");
                return SetOSDDateAndTimeFallBack(profile);
            }
        } else {
            DRVLOG(LOG_LEVEL_INFO, "Get MaximumNumberOfOSDs failed.\n");
        }
    }

    bool changed = false;
    bool missing = false;
    Json::Value& dateFormats = GetJsonValueByPath(options, "OSDOptions.TextOption.DateFormat", missing, true);
    changed |= FillJsonValueByOptions(desc, "TextString.DateFormat", dateFormats, kDefDateFormat) == 1;
    Json::Value& timeFormats = GetJsonValueByPath(options, "OSDOptions.TextOption.TimeFormat", missing, true);
    changed |= FillJsonValueByOptions(desc, "TextString.TimeFormat", timeFormats, kDefTimeFormat) == 1;

    if (date || time) {
        const char* type = date && time ? "DateAndTime" : date ? "Date" : "Time";
        changed |= SetParamIfUnequal(desc, "TextString.Type", type) == 1;
        if (!(date && time)) {
            desc["TextString"].removeMember(date ? "TimeFormat" : "DateFormat");
        }
    }

    const std::string posType = GetOSDPosType(profile.OsdPosition);
    if (!posType.empty()) {
        changed |= SetParamIfUnequal(desc, "Position.Type", posType) == 1;
    } else {
        changed |= SetParamIfUnequal(desc, "Position.Type", "Custom") == 1;
        for (const auto& axis : {std::make_pair("Position.Pos._xmlAttr.x", "-1.0"),
                                 std::make_pair("Position.Pos._xmlAttr.y", "1.0")}) {
            if (!CheckJsonValueByPath(desc, axis.first)) {
                changed |= SetParamIfUnequal(desc, axis.first, axis.second) == 1;
            }
        }
    }

    if (!changed && !m_DevCap.IsApiSpecified("FORCE_SET_OSD")) {
        return RET_ONVIFSOAP_SUCCESS;
    }
    ret = create || osdTok.empty() ? m_Media2Service.CreateOSD(confTok, desc)
                                   : m_Media2Service.SetOSD(confTok, osdTok, desc);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "<SetOSD> failed. [%d]\n", ret);
    }
    return ret;
}

int ONVIFAPI::SetOSDDateAndTimeFallBack(DevParamProfile& profile)
{
    profile.OsdItems = 1;
    int ret = SetOSDIfChanged(profile, false);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "<SetOSD> fallback date failed. [%d]\n", ret);
        return ret;
    }
    profile.OsdItems = 2;
    ret = SetOSDIfChanged(profile, true);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "<SetOSD> fallback time failed. [%d]\n", ret);
    }
    return ret;
}
