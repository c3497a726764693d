// Exposure steps of the camera parameter profile: the scene ("exposure control") and the
// day/night mode ("exposure mode") through the IR-cut filter document or, on cameras that ask
// for it, the ICR control element of the ITC image interface.
#include <libxml/tree.h>

#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/xmldocedit.h"
#include "deviceapi/kit/xmlkeypath.h"

namespace {

const kit::ValueMap kScenes{{0, "auto"}, {4, "outdoor"}, {7, "indoor"}};
const kit::ValueMap kIrcutTypes{{0, "auto"}, {1, "day"}, {2, "night"}, {3, "schedule"}};

const char* const kIcrPath = "/ISAPI/ITC/Image/Channels/1/icr";
const char* const kIcr = "ImageIcrE/ICRCtrl/";
const char* const kSwitch = "ImageIcrE/ICRCtrl/TimeMode/SwitchList/TimeSwitch/";

const char* const kFilterType = "IrcutFilter/IrcutFilterType";
const char* const kScheduleType = "IrcutFilter/Schedule/scheduleType";
const char* const kBegin = "IrcutFilter/Schedule/TimeRange/beginTime";
const char* const kEnd = "IrcutFilter/Schedule/TimeRange/endTime";

const int kScheduleMode = 3;

}  // namespace

std::string HIKVISIONV3API::GetExpCtrlText(int code)
{
    return kScenes.ToCam(code);
}

std::string HIKVISIONV3API::GetExpModeText(int mode)
{
    return kIrcutTypes.ToCam(mode);
}

std::string HIKVISIONV3API::GetScheduleTimeText(int hour)
{
    return std::to_string(hour) + ":00:00";
}

int HIKVISIONV3API::SetCamParamExpCtrl(const DevParamProfile& profile)
{
    if (!(profile.ParamMask & CAM_PARAM_EXPOSURE_CONTROL)) {
        return 0;
    }
    const std::string scene = GetExpCtrlText(profile.ExposureControl);
    if (scene.empty()) {
        HIKLOG(LOG_LEVEL_INFO, "Invalid exposure control %d\n", profile.ExposureControl);
        return RET_CAMAPI_INVALID_PARAM;
    }
    const bool blV2 = m_DevCap.IsApiSpecified("EXP_CONTROL_V2");
    const std::string path = GetImageChannelPath() + (blV2 ? "/Exposure" : "/Scene");
    const std::string key = blV2 ? "Exposure/ExposureType" : "Scene/mode";
    KeyMap keys{{key, ""}};
    int ret = GetParams(path, keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Get parameter failed %d\n", ret);
        return ret;
    }
    if (AssignIfUnequal(keys[key], scene) != 0 && (ret = SetParams(path, keys, 10)) != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Set parameter failed %d\n", ret);
        return ret;
    }
    return 0;
}

int HIKVISIONV3API::SetCamParamExpMode(const DevParamProfile& profile)
{
    if (!(profile.ParamMask & CAM_PARAM_EXPOSURE_MODE)) {
        return 0;
    }
    const std::string type = GetExpModeText(profile.ExposureMode);
    if (type.empty()) {
        HIKLOG(LOG_LEVEL_INFO, "Invalid exposure mode %d\n", profile.ExposureMode);
        return RET_CAMAPI_INVALID_PARAM;
    }
    const bool blSchedule = profile.ExposureMode == kScheduleMode;
    const std::string path = GetImageChannelPath() + "/IrcutFilter";
    KeyMap keys{{kFilterType, ""}};
    if (blSchedule) {
        keys[kScheduleType] = keys[kBegin] = keys[kEnd] = "";
    }
    int ret = GetParams(path, keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Get parameter failed %d\n", ret);
        return ret;
    }
    int changed = AssignIfUnequal(keys[kFilterType], type);
    if (blSchedule) {
        changed += AssignIfUnequal(keys[kScheduleType], "day");
        changed += AssignIfUnequal(keys[kBegin], GetScheduleTimeText(profile.ScheduleStartHour));
        changed += AssignIfUnequal(keys[kEnd], GetScheduleTimeText(profile.ScheduleEndHour));
    }
    if (changed != 0 && (ret = SetParams(path, keys, 10)) != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Set parameter failed %d\n", ret);
        return ret;
    }
    return 0;
}

int HIKVISIONV3API::SetCamParamExpModeV2(const DevParamProfile& profile)
{
    if (!(profile.ParamMask & CAM_PARAM_EXPOSURE_MODE)) {
        return 0;
    }
    const int mode = profile.ExposureMode;
    if (!kIrcutTypes.HasCode(mode)) {
        HIKLOG(LOG_LEVEL_INFO, "Invalid exposure mode %d\n", mode);
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string s = kSwitch;
    KeyMap keys{{std::string(kIcr) + "ICRCtrlMode", ""}, {std::string(kIcr) + "ManualMode/ManualPresetVal", ""},
                {s + "PresetVal", ""},  {s + "startHour", ""}, {s + "startMinute", ""},
                {s + "endHour", ""},    {s + "endMinute", ""}};
    int ret = GetParams(kIcrPath, keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get exp mode params. [%d]\n", ret);
        return ret;
    }
    bool blUpToDate = keys[std::string(kIcr) + "ICRCtrlMode"] == (mode == kScheduleMode ? "time" : "manual");
    if (mode == 1 || mode == 2) {
        blUpToDate = blUpToDate && keys[std::string(kIcr) + "ManualMode/ManualPresetVal"] == GetExpModeText(mode);
    } else if (mode == kScheduleMode) {
        blUpToDate = blUpToDate && keys[s + "PresetVal"] == "day" && keys[s + "startMinute"] == "0" &&
                     keys[s + "endMinute"] == "0" && keys[s + "startHour"] == std::to_string(profile.ScheduleStartHour) &&
                     keys[s + "endHour"] == std::to_string(profile.ScheduleEndHour);
    } else {
        blUpToDate = false;
    }
    if (blUpToDate) {
        return 0;
    }
    kit::XmlDocEdit doc(*this, kIcrPath);
    if ((ret = doc.Read()) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get xml. [%d]\n", ret);
        return ret;
    }
    if (UpdateExpModeNode(doc.Doc(), profile) != 0) {
        // The automatic mode has no element of its own.
        HIKLOG(LOG_LEVEL_INFO, "Failed to update exp mode node.\n");
        return RET_CAMAPI_FAIL;
    }
    if ((ret = doc.WriteAlways(10)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to set exp mode. [%d]\n", ret);
    }
    return ret;
}

int HIKVISIONV3API::UpdateExpModeNode(_xmlDoc* doc, const DevParamProfile& profile)
{
    const std::vector<_xmlNode*> old = kit::XmlFindAnywhere(doc, "ICRCtrl");
    if (!old.empty()) {
        xmlUnlinkNode(old.front());
        xmlFreeNode(old.front());
    }
    xmlNode* root = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!root) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get doc root node.\n");
        return -1;
    }
    const int mode = profile.ExposureMode;
    if (mode < 1 || mode > kScheduleMode) {
        return -1;
    }
    xmlNode* ctrl = NodeAppendChild(root, "ICRCtrl");
    if (!ctrl || !NodeAppendTextChild(ctrl, "ICRCtrlMode", mode == kScheduleMode ? "time" : "manual")) {
        return -1;
    }
    if (mode != kScheduleMode) {
        xmlNode* manual = NodeAppendChild(ctrl, "ManualMode");
        return manual && NodeAppendTextChild(manual, "ManualPresetVal", GetExpModeText(mode)) ? 0 : -1;
    }
    xmlNode* timeMode = NodeAppendChild(ctrl, "TimeMode");
    xmlNode* list = timeMode ? NodeAppendChild(timeMode, "SwitchList") : nullptr;
    if (!list || AppendTimeSwitchNode(list, 0, 0, 0) != 0) {
        return -1;
    }
    return AppendTimeSwitchNode(list, 1, profile.ScheduleStartHour, profile.ScheduleEndHour);
}

int HIKVISIONV3API::AppendTimeSwitchNode(_xmlNode* parent, int id, int startHour, int endHour)
{
    xmlNode* item = NodeAppendChild(parent, "TimeSwitch");
    if (!item) {
        return -1;
    }
    const std::pair<const char*, std::string> children[] = {
        {"timeId", std::to_string(id)},        {"PresetVal", "day"}, {"startHour", std::to_string(startHour)},
        {"startMinute", "0"}, {"endHour", std::to_string(endHour)}, {"endMinute", "0"},
    };
    for (const auto& child : children) {
        if (!NodeAppendTextChild(item, child.first, child.second)) {
            return -1;
        }
    }
    return 0;
}
