// DAHUAAPI: the capability report's collectors of alarm inputs and outputs, of the audio output
// (the camera's own, or through the ONVIF driver) and of motion, tampering and audio detection.
#include <algorithm>

#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/camapi/dahua/dahuapaths.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

// Indices a configuration table is searched for; a camera has far fewer entries.
const int kMaxEntries = 256;

bool HasKey(const std::string& reply, const std::string& key)
{
    std::string value;
    return FindKeyVal(reply, key, value, "=", "\n") == 0;
}

}  // namespace

void DAHUAAPI::GetIOCap()
{
    const int inputs = GetDICap();
    const int outputs = GetDOCap();
    std::map<std::string, std::string>& basic = BasicCapSection();
    if (inputs > 0) {
        basic["alarm_input"] = std::to_string(inputs);
        basic["io_configurable"] = "per_di_detect,di_set_normal";
    }
    if (outputs > 0) {
        basic["digital_output"] = std::to_string(outputs);
        if (outputs != 1) {
            m_ApiSpecific.push_back("DO_VAL_V2");
        }
    }
}

int DAHUAAPI::GetDICap()
{
    std::string slots;
    long n = 0;
    if (GetParam("/cgi-bin/alarm.cgi?action=getInSlots", "result", slots, false, 30, "\n", true) == 0) {
        n = TextToInt(slots);
    }
    std::string reply;
    const int ret = SendDahuaHttpGet(std::string(dahuapath::kGetConfig) + "Alarm", reply, 30, 40960, true,
                                     DPNet::HTTP_VER_DEF, "", "", true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get di param (%d)\n", ret);
        reply.clear();
    }
    int entries = 0;
    int sensed = 0;
    while (entries < kMaxEntries && HasKey(reply, "table.Alarm[" + std::to_string(entries) + "].Enable")) {
        // The pass of entry i looks at the sense method of entry i + 1.
        std::string method;
        if (FindKeyVal(reply, "table.Alarm[" + std::to_string(entries + 1) + "].SenseMethod", method, "=", "\n") ==
                0 &&
            !method.empty()) {
            ++sensed;
        }
        ++entries;
    }
    const long total = n > 0 && n <= kMaxEntries ? n : entries;
    return static_cast<int>(total) - sensed;
}

int DAHUAAPI::GetDOCap()
{
    std::string slots;
    long first = 0;
    if (GetParam("/cgi-bin/alarm.cgi?action=getOutSlots", "result", slots, false, 30, "\n", true) == 0) {
        first = TextToInt(slots);
        if (first > 0) {
            return static_cast<int>(std::min<long>(first, kMaxEntries));
        }
    }
    first = std::max<long>(first, 0);
    std::string reply;
    const int ret = SendDahuaHttpGet(std::string(dahuapath::kGetConfig) + "AlarmOut", reply, 30, 8192, true,
                                     DPNet::HTTP_VER_DEF, "", "", true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get do param (%d)\n", ret);
        reply.clear();
    }
    long count = 0;
    while (count < kMaxEntries && HasKey(reply, "table.AlarmOut[" + std::to_string(first + count) + "].Mode")) {
        ++count;
    }
    return static_cast<int>(first + count);
}

void DAHUAAPI::GetAOCap()
{
    std::string collect;
    const int ret =
        GetParam("/cgi-bin/devAudioOutput.cgi?action=getCollect", "result", collect, false, 30, "\n", true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get ao param (%d)\n", ret);
        collect.clear();
    }
    if (TextToInt(collect) > 0) {
        BasicCapSection()["audio_output_format"] = "PCMU/8000/8/1";
    }
}

void DAHUAAPI::GetOnvifAOCap()
{
    // The ONVIF driver then reports only its entries, the audio output and the login methods.
    m_DevCap.AddApiSpecified("GET_AO_CAP");
    m_DevCap.AddApiSpecified("SKIP_CHECK_AO_CODEC");
    if (!m_OnvifApi) {
        m_OnvifApi =
            std::make_unique<ONVIFAPI>(m_Host, m_Port, m_User, m_Password, m_Channel, m_DevCap, true, m_blHttps);
    }
    std::list<std::map<std::string, std::string>> onvif;
    const int ret = m_OnvifApi->GetCapability(onvif);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_NOTICE, "Failed to get onvif AO capability [%d]. \n", ret);
        return;
    }
    if (onvif.empty() || onvif.front().count("audio_output_format") == 0) {
        return;
    }
    std::map<std::string, std::string>& first = onvif.front();
    std::map<std::string, std::string>& basic = BasicCapSection();
    for (const char* key : {"audio_output_format", "device_entry", "media_entry", "auth_method_list"}) {
        basic[key] = first[key];
    }
    for (const char* flag : {"AO_BY_ONVIF", "ONVIF_AO_V2", "SET_AO_SAMPLE_RATE"}) {
        m_ApiSpecific.push_back(flag);
    }
}

void DAHUAAPI::GetADCap()
{
    const std::string codecs = StrVector2String(m_VideoCodecs, ",");
    const std::string key = "AudioDetect[0].MutationThreold";
    std::map<std::string, std::string> params;
    const int ret = GetConfigValues("AudioDetect", {key}, params, 10, true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get ad param (%d)\n", ret);
        return;
    }
    if (!params[key].empty()) {
        std::map<std::string, std::string>& basic = BasicCapSection();
        basic["audio_detect"] = codecs;
        basic["audio_detect_param"] = "level";
        basic["audio_detect_level_range"] = "1-100";
    }
}

void DAHUAAPI::GetTDCap()
{
    const std::string codecs = StrVector2String(m_VideoCodecs, ",");
    const std::string window = "BlindDetect[0].MotionDetectWindow[0].";
    std::map<std::string, std::string> params;
    const std::vector<std::string> keys{window + "Sensitive", window + "Threshold", "BlindDetect[0].Duration"};
    const int ret = GetConfigValues("BlindDetect", keys, params, 10, true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get td param (%d)\n", ret);
        return;
    }
    std::map<std::string, std::string>& basic = BasicCapSection();
    if (!params[window + "Sensitive"].empty() || !params[window + "Threshold"].empty()) {
        basic["tampering_detect"] = codecs;
    }
    if (!params["BlindDetect[0].Duration"].empty()) {
        basic["tampering_detect_param"] = "duration";
        basic["tampering_detect_duration_range"] = "1-300";
    }
}

void DAHUAAPI::GetMDCap()
{
    const std::string codecs = StrVector2String(m_VideoCodecs, ",");
    const std::string window = "table.MotionDetect[0].MotionDetectWindow[0].";
    std::map<std::string, std::string> params{{window + "Sensitive", ""}, {window + "Threshold", ""}};
    const int ret = GetParamsWithBufSize(std::string(dahuapath::kGetConfig) + "MotionDetect", params, 30, 40960);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get motion param (%d)\n", ret);
        return;
    }
    std::list<std::string> list;
    if (!params[window + "Sensitive"].empty()) {
        list.push_back("sensitivity");
    }
    if (!params[window + "Threshold"].empty()) {
        list.push_back("threshold");
    }
    if (!list.empty()) {
        std::map<std::string, std::string>& basic = BasicCapSection();
        basic["motion"] = codecs;
        basic["motion_param"] = StrList2String(list, ",");
    }
}
