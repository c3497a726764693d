// Camera-wide switches before the streams: the VCA resource mode (a resource type or an
// open-platform application), the smart codec, and the second and third streams.
#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/camapi/hikvision/isapipaths.h"
#include "deviceapi/kit/valuemap.h"

namespace {

using namespace isapipath;

const char* const kVcaPath = "/ISAPI/System/Video/inputs/channels/1/VCAResource";
const char* const kVcaKey = "VCAResource/type";
const char* const kAppsPath = "/ISAPI/Custom/OpenPlatform/App/";
const char* const kSoftwarePath = "/ISAPI/System/Software/channels/1";

// The recorder's field of view and the resource mode it needs.
const kit::ValueMap kVcaTypes = kit::ValueMap::Texts({
    {"Smart Event", "smart"},
    {"Monitoring", "close"},
    {"Face Capture", "facesnap"},
    {"Face Recognition", "facesnap"},
    {"Face Picture Comparison", "faceContrast"},
    {"Multi-Target-Type Detection", "mixedTargetDetection"},
    {"Multi-Dimension People Counting", "multidimensionalPeopleCounting"},
    {"People Management", "personDensityQueueLeavePosition"},
    {"AI Open Platform", "AIOpenPlatform"},
});

const char* SubStmKey(int stream)
{
    return stream == 2 ? "SoftwareService/SubStream/enabled" : "SoftwareService/ThirdStream/enabled";
}

struct VcaApp {
    std::string id;
    std::string package;
    std::string running;
};

}  // namespace

int HIKVISIONV3API::SetVCAResourceMode(const std::string& fov, bool& blReboot)
{
    KeyMap keys{{kVcaKey, ""}};
    int ret = GetParams(kVcaPath, keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Get parameter failed %d\n", ret);
        return ret;
    }
    const std::string wanted = kVcaTypes.TextToCam(fov);
    // A field of view that names no resource mode leaves the camera's mode alone.
    if (wanted.empty() || wanted == keys[kVcaKey]) {
        return 0;
    }
    int timeout = 0;
    if (!m_DevCap.GetApiSpecifiedVal("SET_VCA_RESOURCE_TIMEOUT", timeout) || timeout <= 0) {
        timeout = 10;
    }
    keys[kVcaKey] = wanted;
    if ((ret = SetParams(kVcaPath, keys, timeout)) != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Set parameter failed %d\n", ret);
        return ret;
    }
    blReboot = true;
    return 0;
}

int HIKVISIONV3API::SetVCAResourceModeV2(const std::string& package)
{
    KeyListMap lists{{"AppList/App/id", {}}};
    int ret = GetParamLists(kAppsPath, lists);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Get VCA resource list failed %d\n", ret);
        return ret;
    }
    std::vector<VcaApp> apps;
    bool blInstalled = false;
    for (const std::string& id : lists["AppList/App/id"]) {
        KeyMap keys{{"App/packageName", ""}, {"App/runStatus", ""}};
        if ((ret = GetParams(kAppsPath + id, keys)) != 0) {
            HIKLOG(LOG_LEVEL_DEBUG, "Get VCA resource %s failed %d\n", id.c_str(), ret);
            return ret;
        }
        apps.push_back({id, keys["App/packageName"], keys["App/runStatus"]});
        blInstalled = blInstalled || (!package.empty() && keys["App/packageName"] == package);
    }
    // Without the wanted application on the camera the running ones are left running.
    if (!blInstalled) {
        HIKLOG(LOG_LEVEL_DEBUG, "Application [%s] is not installed.\n", package.c_str());
        return 0;
    }
    const auto command = [this](const std::string& path) {
        return SendHttpPut(path, 10, "?", "application/xml; charset=UTF-8");
    };
    std::string start;
    for (const VcaApp& app : apps) {
        if (app.running == "true" && app.package != package) {
            if ((ret = command(kAppsPath + app.id + "/stop")) != 0) {
                HIKLOG(LOG_LEVEL_DEBUG, "Stop %s failed %d\n", app.package.c_str(), ret);
                return ret;
            }
        }
        if (app.running == "false" && app.package == package) {
            start = app.id;
        }
    }
    if (start.empty()) {
        return 0;
    }
    if ((ret = command(kAppsPath + start + "/start")) != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Start %s failed %d\n", package.c_str(), ret);
    }
    return ret;
}

std::string HIKVISIONV3API::SmartCodecPath(bool blFull)
{
    if (IsMultiChannelCam() || m_DevCap.IsApiSpecified("FULL_STM_NUM")) {
        return StreamingChannel(GetIsapiCH(m_VideoMode, m_Fov, m_LiveStm.StmNo, blFull));
    }
    return "/ISAPI/Streaming/channels/1";
}

int HIKVISIONV3API::GetSmartCodecParams(KeyMap& keys)
{
    keys.clear();
    keys[kStmSmartCodec] = "";
    const int ret = GetParams(SmartCodecPath(false), keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get smart codec failed %d\n", ret);
    }
    return ret;
}

int HIKVISIONV3API::CheckSmartCodec(int vdoType, bool& blReboot)
{
    const bool blSmart = vdoType == VDO_TYPE_SMART_264 || vdoType == VDO_TYPE_SMART_265;
    const std::string wanted = blSmart ? "true" : "false";
    const std::string path = SmartCodecPath(m_DevCap.IsApiSpecified("PANORAMIC_CH_SMART_CODEC"));
    if (m_DevCap.IsApiSpecified("CLOSE_STM3_BEFORE_OPEN_SMART_CODEC")) {
        CloseStm3();
    }
    KeyMap keys;
    int ret = GetSmartCodecParams(keys);
    if (ret != 0) {
        return ret;
    }
    const std::string current = keys[kStmSmartCodec] == "true" ? "true" : "false";
    if (current == wanted) {
        return 0;
    }
    keys[kStmSmartCodec] = wanted;
    if (blSmart) {
        keys[kStmVbrAverage] = "32";
        keys[kStmCodec] = GetVideoCodecType(vdoType);
    }
    if ((ret = SetParams(path, keys, 10)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set smart codec failed %d\n", ret);
        return ret;
    }
    if (!m_DevCap.IsApiSpecified("SMART_CODEC_NO_REBOOT")) {
        blReboot = true;
    }
    return 0;
}

std::string HIKVISIONV3API::GetSubStmEnableState(int stream)
{
    std::string value;
    const int ret = GetParam(kSoftwarePath, SubStmKey(stream), value);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Failed to get device info. [%d]\n", ret);
        return "";
    }
    return value;
}

void HIKVISIONV3API::EnableDisableSubStm(int stream, bool blEnable, bool& blReboot)
{
    const std::string wanted = blEnable ? "true" : "false";
    const std::string current = GetSubStmEnableState(stream);
    if (current.empty()) {
        HIKLOG(LOG_LEVEL_DEBUG, "Failed to get stm %d enable state.\n", stream);
        return;
    }
    if (current == wanted) {
        return;
    }
    const int ret = SetParam(kSoftwarePath, SubStmKey(stream), wanted);
    if (ret == 0) {
        blReboot = true;
    } else {
        HIKLOG(LOG_LEVEL_DEBUG, "Enable/Disable stream%d failed. [%d]\n", stream, ret);
    }
}

void HIKVISIONV3API::CloseStm3()
{
    bool blReboot = false;
    EnableDisableSubStm(3, false, blReboot);
    if (blReboot) {
        const int ret = RestartCamAndWait();
        if (ret != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Failed to reboot cam. %d\n", ret);
        }
    }
}
