// The generation-2 AirLive camera parameters: time source and NTP server, mirror, flip and text
// overlay, then video standard and day/night mode with its schedule as event rule 0.
#include <map>

#include "deviceapi/camapi/airlive/airliveparam.h"
#include "deviceapi/camapi/airlive/airlivev2api.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"

namespace {

const char kAirlive2ConfigCgi[] = "/cgi-bin/admin/config.cgi";
const char kAirlive2RotationKey[] = "Image.I0.Appearance.Rotation";
const char kAirlive2ExposureKey[] = "ImageSource.I0.Sensor.Exposure";
const char kAirlive2EventName[] = "KorvEvent";
const int kAirlive2RotateWaitSec = 45;
const int kAirlive2ExposureWaitSec = 15;

const kit::ValueMap kAirlive2OsdPositions{{2, "TopLeft"}, {3, "TopRight"}, {4, "BottomLeft"}, {5, "BottomRight"}};

// Mirror and flip as the camera's one rotation text.
std::string Airlive2Rotation(bool mirror, bool flip)
{
    return mirror ? (flip ? "180" : "90") : (flip ? "270" : "0");
}

std::string Airlive2DayNight(int mode, bool v2Words)
{
    switch (mode) {
        case 0:
            return "auto";
        case 1:
            return v2Words ? "color" : "day";
        case 2:
            return v2Words ? "bw" : "night";
        case 3:
            return "schedule";
        default:
            return "";
    }
}

}  // namespace

int AIRLIVEAPI_V2::SetCamParam(DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    const bool exposure = (mask & (CAM_PARAM_EXPOSURE_CONTROL | CAM_PARAM_EXPOSURE_MODE)) != 0;
    if (exposure && Airlive2DayNight(profile.ExposureMode, false).empty()) {
        return RET_CAMAPI_INVALID_PARAM;  // no day/night word for the mode: nothing written
    }
    int ret = 0;
    if ((mask & CAM_PARAM_NTP_SERVER) && (ret = SetTimeGroup(profile)) != 0) {
        return ret;
    }
    if ((mask & (CAM_PARAM_MIRROR | CAM_PARAM_FLIP | CAM_PARAM_OSD)) && (ret = SetImageGroup(profile)) != 0) {
        return ret;
    }
    if (exposure && (ret = SetExposureGroup(profile)) != 0) {
        return ret;
    }
    return 0;
}

int AIRLIVEAPI_V2::SetTimeGroup(const DevParamProfile& profile)
{
    kit::ParamEdit edit(*this, airlive::GroupPage("Time", 20480));
    std::string current;
    int ret = 0;
    for (const char* key : {"Time.SyncSource", "Time.NTP.Server"}) {
        if ((ret = edit.Current(key, current)) != 0) {
            return ret;
        }
    }
    if (profile.NtpServer == "disable") {
        edit.Want("Time.SyncSource", "None");
    } else {
        const std::string server = GetCamParamNtpServer(profile);
        if (server.empty()) {
            // This NAS has no address the camera could reach: the camera keeps its time source.
            DRVLOG(LOG_LEVEL_ERROR, "No NTP server address for the camera.\n");
            return RET_CAMAPI_FAIL;
        }
        edit.Want("Time.SyncSource", "NTP").Want("Time.NTP.Server", server);
    }
    return edit.Commit();
}

int AIRLIVEAPI_V2::SetImageGroup(const DevParamProfile& profile)
{
    // Rotation and overlay go out in one update: the page is the whole image group.
    kit::ParamEdit edit(*this, airlive::GroupPage("Image.I0", 0));
    const bool position = kAirlive2OsdPositions.HasCode(profile.OsdPosition);
    std::string rotation;
    int ret = edit.Current(kAirlive2RotationKey, rotation);
    if (ret != 0) {
        return ret;
    }
    std::string current;
    for (const char* key : {"Image.I0.Text.DateEnabled", "Image.I0.Text.ClockEnabled", "Image.I0.Text.TextEnabled"}) {
        if ((ret = edit.Current(key, current)) != 0) {
            return ret;
        }
    }
    if (position && (ret = edit.Current("Image.I0.Text.Position", current)) != 0) {
        return ret;
    }
    // The part of mirror and flip the profile does not set comes from the camera.
    const bool mirror = (profile.ParamMask & CAM_PARAM_MIRROR) ? profile.Mirror : rotation == "90" || rotation == "180";
    const bool flip = (profile.ParamMask & CAM_PARAM_FLIP) ? profile.Flip : rotation == "180" || rotation == "270";
    edit.Want(kAirlive2RotationKey, Airlive2Rotation(mirror, flip));
    if (profile.ParamMask & CAM_PARAM_OSD) {
        const bool on = profile.OsdEnabled;
        edit.Want("Image.I0.Text.DateEnabled", on && (profile.OsdItems & 0x1) ? "yes" : "no")
            .Want("Image.I0.Text.ClockEnabled", on && (profile.OsdItems & 0x2) ? "yes" : "no")
            .Want("Image.I0.Text.TextEnabled", on && (profile.OsdItems & 0x4) ? "yes" : "no");
        if (position) {
            edit.Want("Image.I0.Text.Position", kAirlive2OsdPositions.ToCam(profile.OsdPosition));
        }
    }
    if ((ret = edit.Commit()) != 0) {
        return ret;
    }
    for (const auto& kv : edit.Written()) {
        if (kv.first == kAirlive2RotationKey && m_DevCap.IsApiSpecified("SLEEP_AFTER_ROTATE")) {
            (kit::WaitAfterChange(kAirlive2RotateWaitSec))();
        }
    }
    return 0;
}

int AIRLIVEAPI_V2::SetExposureGroup(const DevParamProfile& profile)
{
    const bool v2Words = m_DevCap.IsApiSpecified("EXPOSURE_MODE_V2");
    const bool icrManual = m_DevCap.IsApiSpecified("ICR_MANUAL");
    const std::string dayNightKey = v2Words ? "ImageSource.I0.DayNight.ImgCtrl" : "ImageSource.I0.DayNight.ICR";
    const std::string standard = profile.ExposureControl == 1 ? "pal" : "ntsc";
    kit::ParamEdit edit(*this, airlive::GroupPage("ImageSource.I0", 20480));
    std::string exposureRead;
    std::string detected;
    std::string current;
    int ret = edit.Current(kAirlive2ExposureKey, exposureRead);
    if (ret == 0) {
        ret = edit.Current("ImageSource.I0.Video.DetectedType", detected);
    }
    if (ret == 0) {
        ret = edit.Current(dayNightKey, current);
    }
    if (ret == 0 && icrManual) {
        ret = edit.Current("ImageSource.I0.DayNight.PhotoSensorMode", current);
    }
    if (ret != 0) {
        return ret;
    }
    if (detected != standard) {
        // A change of standard needs the automatic exposure; the former one is written back below.
        edit.Want(kAirlive2ExposureKey, "auto").Want("ImageSource.I0.Video.DetectedType", standard);
    }
    if (icrManual) {
        edit.Want("ImageSource.I0.DayNight.PhotoSensorMode", "off");
    }
    edit.Want(dayNightKey, Airlive2DayNight(profile.ExposureMode, v2Words));
    if (profile.ExposureMode == 3 &&
        (ret = SetDayNightSchedule(profile.ScheduleStartHour, profile.ScheduleEndHour)) != 0) {
        return ret;
    }
    if ((ret = edit.Commit()) != 0 || edit.Written().empty()) {
        return ret;
    }
    const bool needSleep = m_DevCap.IsApiSpecified("NEED_SLEEP");
    if (needSleep) {
        (kit::WaitAfterChange(kAirlive2ExposureWaitSec))();
    }
    if (!exposureRead.empty()) {
        // The exposure as it was; its failure is not the operation's.
        const int back = kit::Get(*this, kit::QueryBuilder().Add(kAirlive2ExposureKey, exposureRead).AppendTo(
                                             std::string(airlive::kParamCgi) + "?action=update"));
        if (back == 0 && needSleep) {
            (kit::WaitAfterChange(kAirlive2ExposureWaitSec))();
        }
    }
    return 0;
}

int AIRLIVEAPI_V2::SetDayNightSchedule(int dayBeginHour, int dayEndHour)
{
    kit::ParamEdit rule(*this, airlive::GroupPage("Event.E0", 20480));
    std::string start;
    std::string duration;
    std::string name;
    int ret = rule.Current("Event.E0.Name", name);
    if (ret == 0) {
        ret = rule.Current("Event.E0.Starttime", start);
    }
    if (ret == 0) {
        ret = rule.Current("Event.E0.Duration", duration);
    }
    if (ret != 0 && ret != RET_CAMAPI_KEY_NOT_FOUND) {
        return ret;
    }
    const bool add = ret == RET_CAMAPI_KEY_NOT_FOUND && name.empty();
    if (!add && (ret != 0 || name != kAirlive2EventName)) {
        // Rule 0 is the user's: the night schedule is not written over it.
        DRVLOG(LOG_LEVEL_ERROR, "Event rule 0 is not the recorder's: [%s]\n", name.c_str());
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    int length = dayBeginHour - dayEndHour;
    if (length < 0) {
        length += 24;
    }
    const std::string wantStart = std::to_string(dayEndHour) + ":00";
    const std::string wantDuration = std::to_string(length) + ":00";
    if (!add && start == wantStart && duration == wantDuration) {
        return 0;
    }
    const std::string prefix = add ? "Event.E." : "Event.E0.";
    std::map<std::string, std::string> pairs = {
        {prefix + "Starttime", wantStart},  {prefix + "Duration", wantDuration}, {"icr_mode", "night"},
        {prefix + "Name", kAirlive2EventName}, {prefix + "Type", "S"},         {prefix + "Enabled", "yes"},
        {prefix + "HWInputs", "x"},          {prefix + "SWInput", "x"},        {prefix + "ADInput", "x"},
        {prefix + "Weekdays", "1111111"},    {prefix + "ScheduleInterval", "1"}, {prefix + "Actions.A5.Attached", "yes"},
    };
    if (m_DevCap.IsApiSpecified("EXPOSURE_MODE_V2")) {
        pairs[prefix + "Actions.A12.Protocol"] = "ImgCtrl";
        pairs[prefix + "Actions.A12.Duration"] = "60";
    } else {
        pairs[prefix + "Actions.A11.Protocol"] = "ICR";
        pairs[prefix + "Actions.A11.Duration"] = "60";
        pairs[prefix + "Actions.A11.Message"] = "night";
    }
    kit::QueryBuilder query;
    query.Add("action", add ? "add" : "update");
    if (add) {
        query.Add("group", "Event");
    }
    query.AddAll(pairs);
    return kit::Get(*this, query.AppendTo(kAirlive2ConfigCgi));
}
