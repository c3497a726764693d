// Detection capabilities: motion, tampering, audio, PIR and the smart and intelligent
// analytics applications, for the capability report and the recorder's application catalog.
#include <algorithm>
#include <set>

#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/camapi/hikvision/isapipaths.h"
#include <libxml/tree.h>

#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char* const kMotionCap = "DeviceCap/SysCap/VideoCap/isSupportMotionDetection";
const char* const kTamperCap = "DeviceCap/SysCap/VideoCap/isSupportTamperDetection";
const char* const kAudioCap1 = "DeviceCap/SysCap/SmartCap/isSupportAudioDetection";
const char* const kAudioCap2 = "DeviceCap/SmartCap/isSupportAudioDetection";
const char* const kPirCap = "DeviceCap/WLAlarmCap/isSupportPIR";

// The capability element of each application id (the id is the index).
const char* const kSmartApps[] = {
    "DeviceCap/SmartCap/isSupportDefocusDetection",   "DeviceCap/SmartCap/isSupportSceneChangeDetection",
    "DeviceCap/SmartCap/isSupportFaceDetect",         "DeviceCap/SmartCap/isSupportFieldDetection",
    "DeviceCap/SmartCap/isSupportLineDetection",      "DeviceCap/SmartCap/isSupportRegionEntrance",
    "DeviceCap/SmartCap/isSupportRegionExiting",      "DeviceCap/SmartCap/isSupportUnattendedBaggage",
    "DeviceCap/SmartCap/isSupportAttendedBaggage",    "DeviceCap/ThermalCap/isSupportThermometry",
    "DeviceCap/ThermalCap/isSupportFaceThermometry",
};
const int kDetCapApps = 11;

const char* const kIntelliApps[][2] = {
    {"IntelliCap/isLineDetectionSupport", "LineCrossingDetection"},
    {"IntelliCap/isFieldDetectionSupport", "IntrusionDetection"},
    {"IntelliCap/isRegionEntranceSupport", "RegionEntranceDetection"},
    {"IntelliCap/isRegionExitingSupport", "RegionExitingDetection"},
};

bool HasCapKey(const std::map<std::string, std::string>& section, const std::string& key)
{
    return section.count(key) > 0;
}

}  // namespace

int HIKVISIONV3API::GetDetBaseCap(int full)
{
    Section& basic = BasicSection();
    const std::string value = DetectionValue();
    const bool blDevice = full != 0 || m_DevCap.GetMultilensCnt() == 1;
    bool blSmart = true;
    if (m_DevCap.IsApiSpecified("MULTI_CH_VCA_RESOURCE")) {
        KeyListMap lists{{"SmartChannelResource/ChannelList/Channel/enable", {}},
                         {"SmartChannelResource/ChannelList/Channel/channelNo", {}}};
        if (GetParamLists("/ISAPI/Smart/channelResource", lists) == 0) {
            const int ch = GetIsapiCH(m_VideoMode, m_Fov, m_LiveStm.StmNo, false);
            const auto& enables = lists["SmartChannelResource/ChannelList/Channel/enable"];
            const auto& numbers = lists["SmartChannelResource/ChannelList/Channel/channelNo"];
            for (auto e = enables.begin(), n = numbers.begin(); e != enables.end() && n != numbers.end(); ++e, ++n) {
                const std::list<int> chs = String2IntList(*n, ",");
                if (std::find(chs.begin(), chs.end(), ch) != chs.end()) {
                    blSmart = *e == "true";
                    break;
                }
            }
        }
    }
    KeyMap caps{{kMotionCap, ""}, {kTamperCap, ""}, {kAudioCap1, ""}, {kAudioCap2, ""}, {kPirCap, ""}};
    if (blDevice) {
        for (const char* app : kSmartApps) {
            caps[app] = "";
        }
    }
    const int ret = GetParams(isapipath::kSystemCapabilities, caps);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get device capabilities: %d\n", ret);
        return ret;
    }
    if (caps[kMotionCap] == "true") {
        basic["motion"] = value;
        basic["motion_param"] = "sensitivity";
    }
    if (caps[kTamperCap] == "true") {
        basic["tampering_detect"] = value;
    }
    if (caps[kAudioCap1] == "true" || caps[kAudioCap2] == "true") {
        basic["audio_detect"] = value;
        basic["audio_detect_param"] = "level";
        basic["audio_detect_level_range"] = "1-100";
    }
    if (caps[kPirCap] == "true") {
        basic["pir"] = value;
        basic["pir_depend"] = "independent";
    }
    if (!blSmart) {
        return 0;
    }
    std::set<std::string> apps;
    for (int app = 0; app < kDetCapApps; ++app) {
        if (blDevice ? caps[kSmartApps[app]] == "true" : CheckAppCh(app) == 0) {
            apps.insert(GetAppCapName(app));
        }
    }
    std::list<std::string> intelligent;
    if (GetIntelligentAppList(intelligent, 0) == 0) {
        apps.insert(intelligent.begin(), intelligent.end());
        if (!intelligent.empty() &&
            std::find(m_QuirkList.begin(), m_QuirkList.end(), "INTELLIGENT_EVENT") == m_QuirkList.end()) {
            AddQuirk("INTELLIGENT_EVENT");
        }
    }
    if (!apps.empty()) {
        basic["application"] = StrList2String(std::list<std::string>(apps.begin(), apps.end()), ",");
    }
    return 0;
}

void HIKVISIONV3API::GetDetCap()
{
    (void)GetDetBaseCap(1);
    Section& basic = BasicSection();
    const std::string value = DetectionValue();
    std::string text;
    if (!HasCapKey(basic, "motion") &&
        GetParam("/ISAPI/System/Software/channels/1", "SoftwareService/MotionDetect/enabled", text) == 0) {
        basic["motion"] = value;
        basic["motion_param"] = "sensitivity";
    }
    text.clear();
    if (!HasCapKey(basic, "motion") && GetParam("/ISAPI/System/Video/inputs/channels/1/MotionDetection",
                                          "MotionDetection/MotionDetectionLayout/sensitivityLevel", text) == 0) {
        basic["motion"] = value;
        basic["motion_param"] = "sensitivity";
    }
    text.clear();
    if (!HasCapKey(basic, "tampering_detect") &&
        GetParam("/ISAPI/System/Video/inputs/channels/1/tamperDetection", "TamperDetection/enabled", text) == 0) {
        basic["tampering_detect"] = value;
    }
    text.clear();
    if (!HasCapKey(basic, "audio_detect") && GetParam("/ISAPI/Smart/AudioDetection/Channels/1",
                                                "AudioDetection/soundIntensityMutation/mutationThreshold", text) == 0) {
        basic["audio_detect"] = value;
        basic["audio_detect_param"] = "level";
        basic["audio_detect_level_range"] = "1-100";
    }
}

int HIKVISIONV3API::CheckAppCh(int app)
{
    const std::string id = GetAppEventType(app) + "-" + GetVideoInputID();
    _xmlDoc* doc = nullptr;
    const int ret = SendHttpXmlGet("/ISAPI/Event/triggers/" + id, doc, 10, true);
    if (doc) {
        xmlFreeDoc(doc);
    }
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to check %s. %d\n", id.c_str(), ret);
    }
    return ret;
}

int HIKVISIONV3API::GetIntelligentAppList(std::list<std::string>& apps, int perChannel)
{
    const std::string path = perChannel != 0 ? "/ISAPI/Intelligent/channels/" + GetVideoInputCH() + "/capabilities"
                                             : "/ISAPI/Intelligent/capabilities";
    KeyMap keys;
    for (const auto& row : kIntelliApps) {
        keys[row[0]] = "";
    }
    const int ret = GetParams(path, keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get intelligent app list failed %d\n", ret);
        return ret;
    }
    for (const auto& row : kIntelliApps) {
        if (keys[row[0]] == "true") {
            apps.push_back(row[1]);
        }
    }
    return 0;
}

int HIKVISIONV3API::GetApplicationInfo(std::list<std::map<std::string, std::string>>& apps)
{
    const int ret = GetDetBaseCap(0);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to Get DetBaseCap (%d)\n", ret);
        return ret;
    }
    const Section& basic = BasicSection();
    const std::list<std::string> supported =
        String2StrList(HasCapKey(basic, "application") ? basic.at("application") : "", ",");
    const bool blIntelligent = m_DevCap.IsApiSpecified("INTELLIGENT_EVENT");
    std::list<std::string> intelligent;
    if (blIntelligent) {
        (void)GetIntelligentAppList(intelligent, 1);
    }
    for (auto& entry : apps) {
        const std::string name = HasCapKey(entry, "name") ? entry["name"] : "";
        const int idx = TextToInt(HasCapKey(entry, "idx") ? entry["idx"] : "");
        const std::list<std::string>& list = blIntelligent && idx >= 3 && idx <= 6 ? intelligent : supported;
        const bool blInstalled = !name.empty() && std::find(list.begin(), list.end(), name) != list.end();
        entry["installed"] = blInstalled ? "yes" : "no";
    }
    return 0;
}
