// MOBOTIX: video motion detection. The 12 and 22 series keep one motion window in
// "eventcontrol"; later models use image motion profiles and areas in "event_ima".
#include <vector>

#include "deviceapi/camapi/mobotix/mobotixapi.h"
#include "deviceapi/camapi/mobotix/mobotixlog.h"
#include "deviceapi/camapi/mobotix/mobotixsection.h"
#include "commonutils.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char* const kMxFactoryWindow = "0,540,380,200,200,s=20,a=25";
const char* const kMxImaProfile =
    "ima_korv:_profilename=ow_md_ima:ima_dead=5:ima_sens=vm:ot_type=line:ot_line_list=:ot_time_value=60:"
    "ot_speed_value=2:vm_list=";
const char* const kMxImaMarker = "ow_md_ima";
const char* const kMxSaveConfig = "/admin/saveconfig?store=1";
// Motion areas as the camera lists them are separated by an encoded line break.
const char* const kMxAreaSep = "%0A";
const int kMxMotionWaitSec = 2;

std::vector<std::string> MxSplit(const std::string& text, const std::string& sep)
{
    std::vector<std::string> out;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(sep, from);
        if (at == std::string::npos) {
            out.push_back(text.substr(from));
            return out;
        }
        out.push_back(text.substr(from, at - from));
        from = at + sep.size();
    }
}

std::string MxJoin(const std::vector<std::string>& parts, const std::string& sep)
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        out += (i == 0 ? "" : sep) + parts[i];
    }
    return out;
}

// The number after "name=" inside a comma-separated window, 0 without the field.
int MxWindowField(const std::string& window, const std::string& name, bool& blBad)
{
    const size_t at = window.find(name + "=");
    if (at == std::string::npos) {
        return 0;
    }
    const std::string field = window.substr(at, window.find(',', at) - at);
    std::string value;
    if (FindKeyVal(field, name, value, "=", "\n") != 0) {
        blBad = true;
        return 0;
    }
    return TextToInt(value);
}

}  // namespace

bool MOBOTIXAPI::Is12Or22Series()
{
    const std::string model = m_DevCap.GetModel();
    return model.find("12") != std::string::npos || model.find("22") != std::string::npos;
}

int MOBOTIXAPI::SetMotion(int /*sensitivity*/)
{
    return Is12Or22Series() ? SetMotion_12_22() : SetMotion_14_24();
}

int MOBOTIXAPI::SetMDParam(const std::map<int, std::string>& params)
{
    for (int id : {1, 2, 3, 4}) {
        if (params.count(id) == 0) {
            // Sensitivity and object size go into one field list: both are needed.
            return RET_CAMAPI_INVALID_PARAM;
        }
    }
    const int sensitivity = TextToInt(params.at(1));
    const int percentage = TextToInt(params.at(2));
    const int objectSize = TextToInt(params.at(4));
    const int threshold = TextToInt(params.at(3));
    return Is12Or22Series() ? SetMDParam_12_22(sensitivity, threshold, objectSize, percentage)
                            : SetMDParam_14_24(sensitivity, threshold, objectSize, percentage);
}

int MOBOTIXAPI::GetMDParam_12_22(int& sensitivity, int& threshold, int& objectSize, int& percentage)
{
    std::string window;
    const int ret = GetParam("eventcontrol", "motiondef", window);
    if (ret != 0) {
        return ret;
    }
    bool blBad = false;
    const int s = MxWindowField(window, "s", blBad);
    const int a = MxWindowField(window, "a", blBad);
    if (blBad) {
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    sensitivity = 99 - s;
    objectSize = a;
    threshold = -1;
    percentage = -1;
    return 0;
}

int MOBOTIXAPI::SetMDParam_12_22(int sensitivity, int /*threshold*/, int objectSize, int /*percentage*/)
{
    std::string window;
    int ret = GetParam("eventcontrol", "motiondef", window);
    if (ret != 0) {
        return ret;
    }
    const size_t first = window.find_first_of("as");
    if (first != std::string::npos && first > 0) {
        window = window.substr(0, first - 1);
    }
    if (sensitivity >= 0) {
        window += ",s=" + std::to_string(99 - sensitivity);
    }
    if (objectSize >= 0) {
        window += ",a=" + std::to_string(objectSize);
    }
    ret = SetParams("eventcontrol", {{"motiondef", window}});
    if (ret != 0) {
        MXLOG(LOG_LEVEL_INFO, "Failed to send request. [%d]\n", ret);
    }
    return ret;
}

int MOBOTIXAPI::SetMDParam_14_24(int sensitivity, int /*threshold*/, int objectSize, int /*percentage*/)
{
    std::string current;
    int ret = GetParam("event_ima", "motion_area", current);
    if (ret != 0) {
        return ret;
    }
    const int lenses = m_DevCap.GetMultilensCnt() < 1 ? 1 : m_DevCap.GetMultilensCnt();
    const std::string sField = sensitivity < 0 ? "" : "s=" + std::to_string(99 - sensitivity);
    const std::string aField = objectSize < 0 ? "" : "a=" + std::to_string(objectSize);
    std::vector<bool> handled(static_cast<size_t>(lenses), false);
    int highestId = 0;
    bool blChanged = false;
    std::vector<std::string> areas;
    for (const std::string& area : MxSplit(current, kMxAreaSep)) {
        std::vector<std::string> fields = MxSplit(area, ",");
        const bool blLens = fields.size() >= 2 && !fields[0].empty() &&
                            fields[0].find_first_not_of("0123456789") == std::string::npos &&
                            TextToInt(fields[0]) < lenses;
        if (!blLens) {
            areas.push_back(area);
            continue;
        }
        size_t sAt = 0;
        size_t aAt = 0;
        for (size_t i = 1; i < fields.size(); ++i) {
            const std::string& f = fields[i];
            if (f.size() > 2 && f.compare(0, 2, "s=") == 0) {
                sAt = i;
            } else if (f.size() > 2 && f.compare(0, 2, "a=") == 0) {
                aAt = i;
            } else if (f.compare(0, 3, "id=") == 0) {
                highestId = std::max(highestId, TextToInt(f.substr(3)));
            }
        }
        const size_t lens = static_cast<size_t>(TextToInt(fields[0]));
        if (sAt != 0 && aAt != 0 && !handled[lens]) {
            blChanged |= fields[sAt] != sField || fields[aAt] != aField;
            fields[sAt] = sField;
            fields[aAt] = aField;
            handled[lens] = true;
            areas.push_back(MxJoin(fields, ","));
        } else {
            areas.push_back(area);
        }
    }
    if (areas.size() == 1 && areas[0].empty()) {
        areas.clear();
    }
    for (int lens = 0; lens < lenses; ++lens) {
        if (handled[static_cast<size_t>(lens)]) {
            continue;
        }
        ++highestId;
        areas.push_back(std::to_string(lens) + ",0,0,1279,959," + sField + "," + aField + ",id=" +
                        std::to_string(highestId));
        blChanged = true;
    }
    if (!blChanged) {
        return 0;
    }
    // The areas travel as lines: the query encodes the line breaks once.
    ret = SetParams("event_ima", {{"motion_area", MxJoin(areas, "\n")}});
    if (ret != 0) {
        MXLOG(LOG_LEVEL_INFO, "Failed to send request. [%d]\n", ret);
        return ret;
    }
    return SendHttpGet(kMxSaveConfig);
}

int MOBOTIXAPI::SetMotion_12_22()
{
    std::map<std::string, std::string> keys{{"motioncheck", ""}, {"motiondef", ""}, {"pircheck", ""}};
    int ret = GetParamsByPath("/control/control?read&section=eventcontrol", keys, true);
    if (ret != 0) {
        MXLOG(LOG_LEVEL_NOTICE, "Faile to get eventcontrol parameters. [%d]\n", ret);
        return ret;
    }
    bool blChanged = false;
    if (keys["pircheck"] != "1" && keys["motioncheck"] != "1") {
        ret = SendHttpGet("/control/control?set&section=eventcontrol&motioncheck=1");
        if (ret != 0) {
            MXLOG(LOG_LEVEL_INFO, "Failed to send request. [%d]\n", ret);
            return ret;
        }
        blChanged = true;
    }
    if (keys["motiondef"] == kMxFactoryWindow) {
        std::list<std::string> resos = m_DevCap.GetResoList(VDO_TYPE_MJPEG);
        if (resos.empty()) {
            StreamCap* stmCap = m_DevCap.GetStmCap(m_TvStandard, m_Fov, m_RecStm.StmNo, "", 0, "");
            if (stmCap != nullptr) {
                resos = stmCap->GetResoList(VDO_TYPE_MJPEG);
            }
        }
        if (resos.empty()) {
            // No image size to make the window from: the camera keeps its window.
            MXLOG(LOG_LEVEL_INFO, "No MJPEG resolution for the motion window.\n");
            return RET_CAMAPI_NO_CAPABILITY;
        }
        const std::string size = GetFovReso(m_Fov, resos.back());
        int sensitivity = 0;
        int threshold = 0;
        int objectSize = 0;
        int percentage = 0;
        ret = GetMDParam_12_22(sensitivity, threshold, objectSize, percentage);
        if (ret != 0) {
            MXLOG(LOG_LEVEL_INFO, "Failed to get md param. [%d]\n", ret);
            return ret;
        }
        const std::string window = "0,0,0," + DPCommonUtils::GetResoWidthStr(size) + "," +
                                   DPCommonUtils::GetResoHeightStr(size) + ",s=" + std::to_string(99 - sensitivity) +
                                   ",a=" + std::to_string(objectSize);
        ret = mobotix::SectionPage("eventcontrol", true)
                  .Write(*this, {{"edactiv", "enable"}, {"edacttimetable", ""}, {"motiondef", window}});
        if (ret != 0) {
            MXLOG(LOG_LEVEL_INFO, "Failed to send request. [%d]\n", ret);
            return ret;
        }
        mobotix::WaitSeconds(kMxMotionWaitSec);
        return 0;
    }
    if (!blChanged) {
        return 0;
    }
    ret = SendHttpGet(mobotix::kStoreConfig);
    if (ret != 0) {
        return ret;
    }
    mobotix::WaitSeconds(kMxMotionWaitSec);
    return 0;
}

bool MOBOTIXAPI::IsMdPirDisabled()
{
    std::map<std::string, std::string> all{{mobotix::kGetAll, ""}};
    int ret = GetParams("event_ima", all);
    if (ret != 0) {
        MXLOG(LOG_LEVEL_NOTICE, "Failed to get event_ima parameters. [%d]\n", ret);
    }
    if (all[mobotix::kGetAll].find("ima=ima_korv:_profilestate=i") == std::string::npos) {
        return false;
    }
    ret = GetParams("event_env", all);
    if (ret != 0) {
        MXLOG(LOG_LEVEL_NOTICE, "Failed to get event_env parameters. [%d]\n", ret);
    }
    return all[mobotix::kGetAll].find("env=PI:_profilestate=i") != std::string::npos;
}

int MOBOTIXAPI::SetMotion_14_24()
{
    std::map<std::string, std::string> settings{{"edactiv", ""}, {"edacttimetable", ""}};
    int ret = GetParams("settings", settings);
    if (ret != 0) {
        return ret;
    }
    std::map<std::string, std::string> changed;
    if (settings["edactiv"] != "enable") {
        changed["edactiv"] = "enable";
    }
    if (!settings["edacttimetable"].empty()) {
        changed["edacttimetable"] = "";
    }
    if (!changed.empty()) {
        ret = SetParams("settings", changed);
        if (ret != 0) {
            return ret;
        }
    }
    std::map<std::string, std::string> ima{{"ima", ""}, {"motionreftime", ""}, {mobotix::kGetAll, ""}};
    ret = GetParams("event_ima", ima);
    if (ret != 0) {
        return ret;
    }
    std::map<std::string, std::string> writes;
    const bool blAdding = ima[mobotix::kGetAll].find(kMxImaMarker) == std::string::npos;
    if (blAdding) {
        writes["ima"] = kMxImaProfile;
    } else if (IsMdPirDisabled()) {
        ret = SendHttpGet("/control/events?save_config=Set");
        if (ret != 0) {
            return ret;
        }
    }
    if (ima["motionreftime"].compare(0, 3, "100") != 0) {
        writes["motionreftime"] = "100";
    } else if (!blAdding) {
        mobotix::WaitSeconds(kMxMotionWaitSec);
        return 0;
    }
    ret = SetParams("event_ima", writes);
    if (ret != 0) {
        return ret;
    }
    ret = SendHttpGet(kMxSaveConfig);
    if (ret != 0) {
        return ret;
    }
    mobotix::WaitSeconds(kMxMotionWaitSec);
    return 0;
}

int MOBOTIXAPI::SetDefMotion()
{
    if (Is12Or22Series()) {
        return 0;
    }
    std::map<std::string, std::string> all{{mobotix::kGetAll, ""}};
    int ret = GetParams("event_ima", all);
    if (ret != 0) {
        return ret;
    }
    if (all[mobotix::kGetAll].find(kMxImaMarker) != std::string::npos) {
        return 0;
    }
    ret = SetParams("event_ima", {{"ima", kMxImaProfile}, {"motionreftime", "100"}});
    if (ret != 0) {
        return ret;
    }
    ret = SetMDParam({{1, "90"}, {2, "50"}, {3, "10"}, {4, "50"}});
    if (ret != 0) {
        return ret;
    }
    return SendHttpGet(kMxSaveConfig);
}
