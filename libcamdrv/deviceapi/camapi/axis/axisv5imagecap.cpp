// AXISAPI_V5 capability report: overlay, time, mirror, rotation, exposure, zipstream and
// camera-application keys.
#include <set>

#include "catalog/camappcatalog.h"
#include "deviceapi/camapi/axis/axisv5api.h"
#include "deviceapi/camapi/axis/vapix.h"
#include "deviceapi/vendordefaults.h"
#include "utils/dputils.h"

namespace {

const char* const kEnumPath3 = "parameterDefinitions/group/group/group/parameter/type/enum/entry";

// The built list joined with ",": 0, or 8 when nothing was built.
int JoinBuilt(const std::vector<std::string>& built, std::string& list)
{
    if (built.empty()) {
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    list = StrVector2String(built, ",");
    return 0;
}

// The set of entry values of one enumeration definition; "auto" first in `built` when listed.
int ReadEnumValues(DeviceAPI& api, const std::string& param, const char* path, std::set<std::string>& values,
                   std::vector<std::string>& built)
{
    vapix::DefList defs;
    const int ret = vapix::GetXmlCap(api, param, path, "value", "niceValue", defs);
    for (const auto& d : defs) {
        values.insert(d.first);
    }
    if (values.count("auto")) {
        built.push_back("auto");
    }
    return ret;
}

}  // namespace

void AXISAPI_V5::GetImageSettings()
{
    Section& basic = BasicSection();
    std::string listing;
    if (SendHttpGetPassiveAuth("/axis-cgi/param.cgi?action=list&group=Image.I0.Text", listing, 10) == 0) {
        std::vector<std::string> formats;
        std::string value;
        if (kit::FindCaseFreeEnd(listing, "Image.I0.Text.ClockEnabled", value)) {
            formats.push_back("time");
        }
        if (kit::FindCaseFreeEnd(listing, "Image.I0.Text.DateEnabled", value)) {
            formats.push_back("date");
        }
        if (kit::FindCaseFreeEnd(listing, "Image.I0.Text.TextEnabled", value)) {
            formats.push_back("text");
        }
        if (!formats.empty()) {
            basic["osd_timestamp"] = "yes";
            basic["osd_format"] = StrVector2String(formats, ",");
            std::string positions;
            if (GetTextPositionList(positions) == 0 && !positions.empty()) {
                basic["osd_position"] = positions;
            }
        }
    }
    std::string value;
    if (!basic.count("osd_timestamp") &&
        vapix::GetParam(*this, "Properties.DynamicOverlay.DynamicOverlay", value, false) == 0 && value == "yes") {
        basic["osd_timestamp"] = "yes";
        basic["osd_format"] = "time,date";
        basic["osd_position"] = "top_left,top_right,bottom_left,bottom_right";
        m_AddedQuirks.push_back("OSD_V3");
    }
    if (vapix::GetParam(*this, "Time.NTP.Server", value, false) == 0) {
        basic["ntp_server"] = "Ostwatch Suite," + GetPublicNtpHost() + ",disable";
        basic["force_sync_time"] = "yes";
        m_AddedQuirks.push_back("FORCE_SYNC_TIME_PARAM_V2");
    }
    if (vapix::GetParam(*this, "Image.I0.Appearance.MirrorEnabled", value, false) == 0) {
        basic["video_mirror"] = "yes";
    }
    value.clear();
    if (vapix::GetParam(*this, "Properties.Image.Rotation", value, false) == 0 &&
        String2StrVector(value, ",").size() > 1) {
        basic["video_rotation"] = value;
    }
    std::string list;
    if (GetExposureControlList(list) == 0) {
        basic["exposure_control"] = list;
    }
    list.clear();
    if (GetDayNightModeList(list) == 0) {
        basic["exposure_mode"] = list;
    } else if (vapix::GetParam(*this, "PTZ.Support.S1.IrCutFilter", value, false) == 0 && value == "true") {
        std::string modes = "day,night";
        if (vapix::GetParam(*this, "PTZ.Support.S1.AutoIrCutFilter", value, false) == 0 && value == "true") {
            modes = "auto," + modes;
        }
        basic["exposure_mode"] = modes;
    }
    for (const char* key :
         {"osd_timestamp", "ntp_server", "video_mirror", "video_rotation", "exposure_control", "exposure_mode"}) {
        if (basic.count(key)) {
            basic["camera_parameters"] = "yes";
            break;
        }
    }
}

int AXISAPI_V5::GetExposureControlList(std::string& list)
{
    std::set<std::string> values;
    std::vector<std::string> built;
    int ret = ReadEnumValues(*this, "ImageSource.I0.Sensor.Exposure", kEnumPath3, values, built);
    if (ret != 0) {
        return ret;
    }
    if (values.count("flickerfree50") && values.count("flickerfree60")) {
        built.push_back("50");
        built.push_back("60");
    } else if (values.count("flickerreduced50") && values.count("flickerreduced60")) {
        built.push_back("50");
        built.push_back("60");
        m_AddedQuirks.push_back("API_SPEC_FLICKER_REDUCED");  // the report's spelling of FLICKER_REDUCED
    }
    if (values.count("hold")) {
        built.push_back("hold");
    }
    ret = JoinBuilt(built, list);
    if (ret != 0) {
        return ret;
    }
    vapix::DefList defs;
    if (vapix::GetXmlCap(*this, "ImageSource.I0.CaptureFrequency",
                         "parameterDefinitions/group/group/parameter/type/enum/entry", "value", "niceValue", defs) == 0) {
        m_AddedQuirks.push_back("CAPTURE_FREQUENCY");
    }
    return 0;
}

int AXISAPI_V5::GetDayNightModeList(std::string& list)
{
    std::set<std::string> values;
    std::vector<std::string> built;
    const int ret = ReadEnumValues(*this, "ImageSource.I0.DayNight",
                                   "parameterDefinitions/group/group/group/group/parameter/type/enum/entry", values, built);
    if (ret != 0) {
        return ret;
    }
    if (values.count("yes") && values.count("no")) {
        built.push_back("day");
        built.push_back("night");
    }
    return JoinBuilt(built, list);
}

int AXISAPI_V5::GetTextPositionList(std::string& list)
{
    vapix::DefList defs;
    const int ret = vapix::GetXmlCap(*this, "Image.I0.Text.Position", kEnumPath3, "value", "", defs);
    if (ret != 0) {
        return ret;
    }
    for (const auto& d : defs) {
        list += (list.empty() ? "" : ",") + d.first;
    }
    return 0;
}

void AXISAPI_V5::GetCodecOptimizationCap()
{
    Section& basic = BasicSection();
    std::string value;
    if (vapix::GetParam(*this, "Properties.ZipStream.ZipStream", value, false) == 0 && value == "yes") {
        std::list<std::string> strengths;
        const int ret = GetXmlParamList("/axis-cgi/zipstream/liststrengths.cgi", "Success/ListStrengthsSuccess/Strength",
                                        strengths);
        if (ret != 0) {
            AXISLOG(LOG_LEVEL_INFO, "Get zipstream response failed. [%d]\n", ret);
        } else {
            std::vector<std::string> mapped;
            for (const std::string& s : strengths) {
                const std::string text = vapix::kZipStrengths.TextToRec(s);
                if (!text.empty()) {
                    mapped.push_back(text);
                }
            }
            if (!mapped.empty()) {
                basic["codec_optimization"] = StrVector2String(mapped, ",");
            }
        }
    }
    struct ModeList {
        const char* path;
        const char* elemPath;
        const char* key;
        const char* failure;
    };
    static const ModeList kModes[] = {
        {"/axis-cgi/zipstream/listgopmodes.cgi", "Success/ListGopModesSuccess/GopMode", "dynamic_key_frame",
         "Get dynamic gop cap failed. [%d]\n"},
        {"/axis-cgi/zipstream/listfpsmodes.cgi", "Success/ListFpsModesSuccess/FpsMode", "dynamic_fps",
         "Get dynamic fps cap failed. [%d]\n"},
    };
    for (const ModeList& m : kModes) {
        std::list<std::string> modes;
        const int ret = GetXmlParamList(m.path, m.elemPath, modes);
        if (ret != 0) {
            AXISLOG(LOG_LEVEL_INFO, m.failure, ret);
            continue;
        }
        for (const std::string& mode : modes) {
            if (mode == "dynamic") {
                basic[m.key] = "yes";
            }
        }
    }
}

void AXISAPI_V5::GetAcapCap()
{
    std::list<KeyValueMap> apps;
    if (GetAppConfList(apps, "axisv5") != 0) {
        AXISLOG(LOG_LEVEL_NOTICE, "Load application failed.\n");
        return;
    }
    std::list<std::map<std::string, std::string>> list(apps.begin(), apps.end());
    const int ret = GetApplicationInfo(list);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_NOTICE, "Get application info failed. [%d]\n", ret);
        return;
    }
    std::vector<std::string> installed;
    for (auto& app : list) {
        if (app["installed"] == "yes") {
            installed.push_back(app["name"]);
        }
    }
    if (!installed.empty()) {
        BasicSection()["application"] = StrVector2String(installed, ",");
    }
}
