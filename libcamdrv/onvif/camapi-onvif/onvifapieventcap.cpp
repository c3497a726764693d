// The event step of the capability report: for motion, digital input, digital output,
// tampering and audio detection, the camera topic that the event topic configuration knows and
// that the camera takes a pull-point subscription on, written as a topic string for the ONVIF
// detectors, with the stream codecs or input count and the vendor namespaces the topics use.
// Also the input and relay output counts of GetCapabilities, and the relay output step.
#include <cstdlib>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "deviceapi/kit/capsection.h"
#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvif/camapi-onvif/onvifapitexts.h"
#include "utils/dputils.h"

namespace {

struct EvtKeys {
    const char* type;
    const char* detectKey;  // the detection value's key; null: none
    const char* topicKey;
};

const EvtKeys kEvtKeys[] = {
    {"MotionDetection", "motion", "onvif_md_topic"},
    {"DigitalInput", "alarm_input", "onvif_di_topic"},
    {"DigitalOutput", nullptr, "onvif_do_topic"},
    {"TamperingDetection", "tampering_detect", "onvif_td_topic"},
    {"AudioDetection", "audio_detect", "onvif_ad_topic"},
};

// The stream codecs the video capability wrote, in the codec table's order.
std::string CodecList(const ONVIFAPI::CapSection& basic)
{
    std::list<std::string> codecs;
    for (int i = 0; i < 4; ++i) {
        const std::string codec = ONVIFAPI::GetCodecName(i);
        if (basic.count(codec) != 0) {
            codecs.push_back(codec);
        }
    }
    return StrList2String(codecs, ",");
}

}  // namespace

void ONVIFAPI::GetEventCap(CapSection& basic)
{
    if (!m_EventService.IsSupported()) {
        return;
    }
    std::list<OVF_EVT_TOPIC> topics;
    std::map<std::string, std::string> nsMap;
    const int ret = m_EventService.GetEventProperties(topics, nsMap);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "<GetEventProperties> failed. [%d]\n", ret);
        DRVLOG(LOG_LEVEL_INFO, "Get event capability failed. [%d]\n", ret);
        return;
    }
    int inputs = 0;
    int outputs = 0;
    GetDIOPortCnt(inputs, outputs);

    std::map<std::string, std::string> usedNs;
    if (!IsEventSupported("MotionDetection", topics, nsMap, usedNs, basic)) {
        DRVLOG(LOG_LEVEL_DEBUG, "Motion detection is not supported.\n");
    }
    if (inputs > 0) {
        if (!IsEventSupported("DigitalInput", topics, nsMap, usedNs, basic)) {
            DRVLOG(LOG_LEVEL_DEBUG, "Digital input is not supported.\n");
        }
    } else {
        DRVLOG(LOG_LEVEL_DEBUG, "No digital input port is found.\n");
    }
    if (outputs > 0) {
        if (!IsEventSupported("DigitalOutput", topics, nsMap, usedNs, basic)) {
            DRVLOG(LOG_LEVEL_DEBUG, "Digital output is not supported.\n");
        }
    } else {
        DRVLOG(LOG_LEVEL_DEBUG, "No digital output port is found.\n");
    }
    if (!IsEventSupported("TamperingDetection", topics, nsMap, usedNs, basic)) {
        DRVLOG(LOG_LEVEL_DEBUG, "Tampering detection is not supported.\n");
    }
    if (!IsEventSupported("AudioDetection", topics, nsMap, usedNs, basic)) {
        DRVLOG(LOG_LEVEL_DEBUG, "Audio detection is not supported.\n");
    }
    if (!usedNs.empty()) {
        std::list<std::string> pairs;
        for (const auto& ns : usedNs) {
            pairs.push_back(ns.first + "@" + ns.second);
        }
        kit::CapAdd(basic, "onvif_event_topic_namespace", StrList2String(pairs, ","));
    }
}

bool ONVIFAPI::IsEventSupported(const std::string& evtType, std::list<OVF_EVT_TOPIC>& topics,
                                const std::map<std::string, std::string>& nsMap,
                                std::map<std::string, std::string>& usedNs, CapSection& basic)
{
    const EvtKeys* keys = nullptr;
    for (const EvtKeys& k : kEvtKeys) {
        keys = evtType == k.type ? &k : keys;
    }
    if (!keys) {
        DRVLOG(LOG_LEVEL_INFO, "Unsupported ONVIF event type [%s].\n", evtType.c_str());
        return false;
    }
    const auto found = FindEvtTopic(topics, evtType);
    if (found == topics.end()) {
        return false;
    }
    std::string path = StrList2String(found->TopicPath, "/");
    if (ReviseEvtTopic(path, nsMap) != 0) {
        return false;
    }
    found->TopicPath.clear();
    for (const std::string& level : String2StrList(path, "/")) {
        if (!level.empty()) {
            found->TopicPath.push_back(level);
        }
    }
    std::string topicStr;
    GenEvtTopicStr(*found, topicStr);
    for (const std::string& level : found->TopicPath) {
        const size_t colon = level.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        const std::string prefix = level.substr(0, colon);
        const auto ns = nsMap.find(prefix);
        if (prefix != "tns1" && ns != nsMap.end()) {
            usedNs[prefix] = ns->second;
        }
    }

    std::string detect;
    if (evtType == "DigitalInput") {
        int count = 1;
        if (m_DeviceIoService.IsSupported()) {
            std::vector<std::string> tokens;
            if (m_DeviceIoService.GetDigitalInputs(tokens) != RET_ONVIFSOAP_SUCCESS) {
                DRVLOG(LOG_LEVEL_INFO, "Failed to get digital input list.\n");
            } else if (tokens.size() >= 2) {
                count = static_cast<int>(tokens.size());
                kit::CapExtend(basic, "io_configurable", "per_di_detect");
            }
        }
        detect = itos(count);
    } else if (keys->detectKey) {
        detect = CodecList(basic);
    }
    if (keys->detectKey) {
        kit::CapAdd(basic, keys->detectKey, detect);
    }
    kit::CapAdd(basic, keys->topicKey, topicStr);
    return true;
}

void ONVIFAPI::GetDIOPortCnt(int& inputs, int& outputs)
{
    inputs = 0;
    outputs = 0;
    OVF_DEV_CAP cap;
    const int ret = m_DeviceService.GetCapabilities(cap);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get camera capabilities. [%d]\n", ret);
        return;
    }
    if (cap.strInputCnt != onvifapi::kUnknown) {
        inputs = atoi(cap.strInputCnt.c_str());
    }
    if (cap.strRelayCnt != onvifapi::kUnknown) {
        outputs = atoi(cap.strRelayCnt.c_str());
    }
}

void ONVIFAPI::GetDOCap(CapSection& basic)
{
    std::vector<OVF_DEVIO_RELAY_OUTPUT> relays;
    if (GetDOVec(relays) != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get digital output vector.\n");
        return;
    }
    if (relays.empty()) {
        return;
    }
    kit::CapAdd(basic, "digital_output", itos(static_cast<long long>(relays.size())));
    // The probe sends the relay's own settings back: nothing wired to it moves.
    if (IsDOConfigurable(relays.front())) {
        kit::CapAdd(basic, "io_configurable", "do_set_normal");
    }
}
