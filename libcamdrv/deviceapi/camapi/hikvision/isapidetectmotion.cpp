// Motion detection in its three forms: the plain motion document (grid, sensitivity, region
// type), the older firmware's lower-case document, and the extended settings (a switch and
// region 1 with day and night values and four corners) of cameras flagged USE_MOTION_EXT.
#include <libxml/tree.h>

#include <cstdlib>

#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/kit/xmldocedit.h"
#include "deviceapi/kit/xmlkeypath.h"
#include "utils/textint.h"

namespace {

const char* const kMotionEnabled = "MotionDetection/enabled";
const char* const kGrid = "MotionDetection/MotionDetectionLayout/layout/gridMap";
const char* const kSens = "MotionDetection/MotionDetectionLayout/sensitivityLevel";
const char* const kRegionType = "MotionDetection/regionType";
const char* const kMotionCaps = "/ISAPI/System/Video/inputs/channels/1/motionDetection/capabilities";
const char* const kSoftware = "/ISAPI/System/Software/channels/1";
const char* const kSystemMotion = "SoftwareService/MotionDetect/enabled";
const char* const kSchedules = "/ISAPI/Event/schedules/motionDetections/";

const char* const kExtEnabled = "MotionDetectionExt/enabled";
const char* const kExtSwitch = "MotionDetectionExt/MotionDetectionSwitch/type";
const char* const kRegSens = "MotionDetectionRegion/sensitivityLevel";
const char* const kRegDaySens = "MotionDetectionRegion/daySensitivityLevel";
const char* const kRegNightSens = "MotionDetectionRegion/nightSensitivityLevel";
const char* const kRegSize = "MotionDetectionRegion/objectSize";
const char* const kRegDaySize = "MotionDetectionRegion/dayObjectSize";
const char* const kRegNightSize = "MotionDetectionRegion/nightObjectSize";

std::string Repeat(const std::string& row, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += row;
    }
    return out;
}

// The sensitivity text as a number for the five stages; far-off values stay far off.
int SensNumber(const std::string& text)
{
    const long value = TextToInt(text);
    return static_cast<int>(value < -1000 ? -1000 : value > 1000 ? 1000 : value);
}

}  // namespace

bool HIKVISIONV3API::IsEventChannel() const
{
    return !m_DevCap.IsApiSpecified("SET_EVENT_ON_ORIGINAL_VIEW") || m_Channel == "Original View";
}

std::string HIKVISIONV3API::GetFiveStageSensLevel(int sensitivity)
{
    long best = 100;
    std::string level;
    for (int candidate = 0; candidate <= 100; candidate += 20) {
        const long distance = std::labs(static_cast<long>(sensitivity) - candidate);
        if (distance < best) {
            best = distance;
            level = std::to_string(candidate);
        }
    }
    return level;
}

int HIKVISIONV3API::SetMotion(int)
{
    const std::string eventId = "VMD-" + GetVideoInputID();
    if (!IsEventChannel()) {
        return 0;
    }
    int ret = EnableSystemMotion();
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Enable motion faild, or the camera does not need to enable MD through the system %d\n", ret);
    }
    if ((ret = SetEventTriggerNotification(eventId, true, false)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "SetEventTriggerNotification [%s] failed %d\n", eventId.c_str(), ret);
    }
    if (m_DevCap.IsApiSpecified("USE_MOTION_EXT")) {
        return SetMotionExt();
    }
    const bool blOem = m_DevCap.IsApiSpecified("OEM_MOTION");
    const std::string path = MotionPath();
    KeyMap keys{{kMotionEnabled, ""}, {kGrid, ""}};
    if ((ret = GetParams(path, keys)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get parameter faild %d\n", ret);
        return ret;
    }
    const std::string grid = keys[kGrid];
    const bool blTall = blOem ? grid.size() == 108 : m_TvStandard == 2;
    const std::string full = Repeat("fffffc", blTall ? 18 : 15);
    bool blChanged = false;
    if (grid.find_first_not_of('0') != std::string::npos) {
        // A user's grid stands; only its region type follows the camera's capabilities.
        blChanged = GetMDRegionType(keys);
    } else if (grid != full) {
        keys[kGrid] = full;
        blChanged = true;
    }
    if (keys[kMotionEnabled] != "true") {
        keys[kMotionEnabled] = "true";
        blChanged = true;
    }
    if (blChanged && (ret = SetParams(path, keys)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set parameter faild %d\n", ret);
        return ret;
    }
    return SetMDSchedule();
}

std::string HIKVISIONV3API::MotionPath() const
{
    // Older firmware spells the document with a lower-case m.
    return m_DevCap.IsApiSpecified("OEM_MOTION") ? "/ISAPI/System/Video/inputs/channels/1/motionDetection"
                                                 : "/ISAPI/System/Video/inputs/channels/1/MotionDetection";
}

int HIKVISIONV3API::SetMDSchedule()
{
    return SetScheduleUnlessValid(kSchedules + GetVideoInputID(), [this] { return GetMDScheduleStr(); });
}

int HIKVISIONV3API::EnableSystemMotion()
{
    std::string value;
    int ret = GetParam(kSoftware, kSystemMotion, value);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Get system motion detect setting failed. %d\n", ret);
        return ret;
    }
    if (value != "false") {
        return 0;
    }
    if ((ret = SetParam(kSoftware, kSystemMotion, "true")) != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Enable motion detect through the system failed %d\n", ret);
        return ret;
    }
    // The switch takes effect after a restart.
    if ((ret = RestartCamAndWait()) != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Reboot failed %d\n", ret);
    }
    return ret;
}

bool HIKVISIONV3API::GetMDRegionType(KeyMap& keys)
{
    const std::string path = MotionPath();
    std::string current;
    if (GetParam(path, kRegionType, current) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get Motion RegionType failed. %s\n", path.c_str());
        return false;
    }
    std::string supported;
    if (GetParam(kMotionCaps, kRegionType, supported) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get Motion RegionType failed. %s\n", kMotionCaps);
        return false;
    }
    if (current.empty() || supported.empty() || current == supported) {
        return false;
    }
    keys[kRegionType] = supported;
    return true;
}

int HIKVISIONV3API::SetMDParam(const std::map<int, std::string>& params)
{
    if (!IsEventChannel()) {
        return 0;
    }
    const auto sens = params.find(1);
    if (sens == params.end()) {
        HIKLOG(LOG_LEVEL_INFO, "No motion sensitivity given.\n");
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (m_DevCap.IsApiSpecified("USE_MOTION_EXT")) {
        const int ret = SetMotionExtMDParam(params);
        if (ret != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Failed to enable Motion %d\n", ret);
        }
        return ret;
    }
    const long level = TextToInt(sens->second);
    const std::string wanted = m_DevCap.IsApiSpecified("FIVE_STAGE_SENS") ? GetFiveStageSensLevel(SensNumber(sens->second))
                                                                         : std::to_string(level);
    if (wanted.empty()) {
        HIKLOG(LOG_LEVEL_INFO, "Motion sensitivity %s out of range.\n", sens->second.c_str());
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string path = MotionPath();
    std::string current;
    int ret = GetParam(path, kSens, current);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get Motion param failed. %d\n", ret);
        return ret;
    }
    KeyMap keys;
    bool blChanged = false;
    if (current != wanted) {
        keys[kSens] = wanted;
        blChanged = true;
    }
    blChanged = GetMDRegionType(keys) || blChanged;
    if (!blChanged) {
        return 0;
    }
    if ((ret = SetParams(path, keys)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set Motion param failed. %d\n", ret);
    }
    return ret;
}

int HIKVISIONV3API::SetMotionExt()
{
    const std::string path = GetVideoInputChannelPath() + "/MotionDetectionExt";
    KeyMap keys{{kExtEnabled, ""}};
    int ret = GetParams(path, keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get parameter failed %d\n", ret);
        return ret;
    }
    if (keys[kExtEnabled] != "true") {
        keys[kExtEnabled] = "true";
        if ((ret = SetParams(path, keys)) != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Set parameter faild %d\n", ret);
            return ret;
        }
    }
    return SetMDSchedule();
}

int HIKVISIONV3API::SetMotionExtMDParam(const std::map<int, std::string>& params)
{
    const auto sens = params.find(1);
    if (sens == params.end()) {
        HIKLOG(LOG_LEVEL_INFO, "No motion sensitivity given.\n");
        return RET_CAMAPI_INVALID_PARAM;
    }
    const auto size = params.find(4);
    const bool blSize = size != params.end();
    const std::string wanted = m_DevCap.IsApiSpecified("FIVE_STAGE_SENS")
                                   ? GetFiveStageSensLevel(SensNumber(sens->second))
                                   : sens->second;
    if (wanted.empty()) {
        HIKLOG(LOG_LEVEL_INFO, "Motion sensitivity %s out of range.\n", sens->second.c_str());
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string channel = GetVideoInputChannelPath();
    std::string type;
    if (GetParam(channel + "/MotionDetectionExt", kExtSwitch, type) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get Motion ext switch param failed.\n");
        type.clear();
    }
    const std::string region = m_DevCap.IsApiSpecified("MD_PSIA") ? "/PSIA/Custom/MotionDetection/1/regions"
                                                                  : channel + "/MotionDetectionExt/regions/1";
    // The object sizes are read in every case: the region is written whole, and without a size
    // from the recorder the camera's own sizes go back.
    KeyMap keys{{kRegSens, ""}, {kRegDaySens, ""}, {kRegNightSens, ""},
                {kRegSize, ""}, {kRegDaySize, ""},  {kRegNightSize, ""}};
    int ret = GetParams(region, keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get Motion ext param failed. %d\n", ret);
        return ret;
    }
    RegionPoints points;
    const int got = GetMDRegion(region + "/MotionDetectionRegion", points);
    if (got != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get Motion ext region param failed. %d\n", got);
    }
    size_t armed = 0;
    while (armed < points.size() && TextToInt(points[armed].first) == 0 && TextToInt(points[armed].second) == 0) {
        ++armed;
    }
    bool blChanged = false;
    if (armed == points.size()) {
        points = {{"0", "0"}, {"999", "0"}, {"999", "999"}, {"0", "999"}};
        blChanged = true;
    } else if (points.size() != 4) {
        // A polygon of another shape is the user's: the whole picture would erase it.
        HIKLOG(LOG_LEVEL_INFO, "Motion region of %zu corners left as it stands.\n", points.size());
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    for (size_t k = 0; k < 4; ++k) {
        keys["point" + std::to_string(k) + "X"] = points[k].first;
        keys["point" + std::to_string(k) + "Y"] = points[k].second;
    }
    std::vector<std::pair<const char*, const std::string*>> wantedKeys;
    if (type == "auto" || type == "schedule") {
        wantedKeys = {{kRegDaySens, &wanted}, {kRegNightSens, &wanted}};
        if (blSize) {
            wantedKeys.insert(wantedKeys.end(), {{kRegDaySize, &size->second}, {kRegNightSize, &size->second}});
        }
    } else {
        wantedKeys = {{kRegSens, &wanted}};
        if (blSize) {
            wantedKeys.push_back({kRegSize, &size->second});
        }
    }
    for (const auto& kv : wantedKeys) {
        blChanged = AssignIfUnequal(keys[kv.first], *kv.second) != 0 || blChanged;
    }
    if (!blChanged) {
        return 0;
    }
    const std::string body = GetMDRegionStr(keys);
    if (body.empty()) {
        HIKLOG(LOG_LEVEL_INFO, "XML doc generate error!\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    if ((ret = SetParamStr(region, body)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set Motion ext param failed. %d\n", ret);
    }
    return ret;
}

int HIKVISIONV3API::GetMDRegion(const std::string& path, RegionPoints& points)
{
    kit::XmlDocEdit doc(*this, path);
    const int ret = doc.Read();
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "SendHttpXmlGet failed. %d\n", ret);
        return ret;
    }
    xmlNode* list = kit::XmlChild(xmlDocGetRootElement(doc.Doc()), "RegionCoordinatesList");
    if (!list) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get RegionCoordinatesList.\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    for (xmlNode* point : kit::XmlChildren(list, "RegionCoordinates")) {
        xmlNode* x = kit::XmlChild(point, "positionX");
        xmlNode* y = kit::XmlChild(point, "positionY");
        points.emplace_back(x ? kit::XmlText(x) : "0", y ? kit::XmlText(y) : "0");
        if (points.size() > 64) {
            break;  // no region has that many corners; a longer list is not read on
        }
    }
    if (points.size() != 4) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get RegionCoordinates.\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    return 0;
}
