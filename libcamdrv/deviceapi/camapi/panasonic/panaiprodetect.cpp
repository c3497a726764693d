// The i-PRO driver's detection and alarm side: motion detection for the live view and every
// stored preset, audio detection, the audio input, the alarm terminals and the digital inputs
// and output. Every setter reads first and writes only what differs (the input normal states
// excepted).
#include <map>
#include <string>
#include <vector>

#include "deviceapi/camapi/panasonic/panaiprolog.h"
#include "deviceapi/camapi/panasonic/panasoniciproapi.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/textint.h"

namespace {

// The detection parameter ids of the recorder's maps.
const int kPanaIProMdSensId = 1;
const int kPanaIProMdThId = 3;
const int kPanaIProAdLevelId = 5;

std::string PanaIProPresetInfo(int presetNo)
{
    return "get_preposi?command=info&preno=" + std::to_string(presetNo);
}

// The preset numbers (from 1) whose character in the camera's PREPOSI list is "1".
std::vector<int> PanaIProStoredPresets(const std::string& preposi)
{
    std::vector<int> out;
    for (size_t i = 0; i < preposi.size(); ++i) {
        if (preposi[i] == '1') {
            out.push_back(static_cast<int>(i) + 1);
        }
    }
    return out;
}

// A parameter value of the map by id: false when the map lacks it.
bool PanaIProParamOf(const std::map<int, std::string>& params, int id, std::string& value)
{
    const auto it = params.find(id);
    if (it == params.end()) {
        return false;
    }
    value = it->second;
    return true;
}

}  // namespace

std::string PanasonicIProAPI::GetMDSensitivityText(int value)
{
    return value < 0 || value > 104 ? std::string() : std::to_string(value / 7 + 1);
}

std::string PanasonicIProAPI::GetMDThresholdText(int value)
{
    return value < 0 || value > 99 ? std::string() : std::to_string(value / 10 + 1);
}

std::string PanasonicIProAPI::GetDINormalStateText(int state)
{
    static const kit::ValueMap kStates{{0, "no"}, {1, "nc"}};
    return kStates.ToCam(state);
}

std::string PanasonicIProAPI::GetAudioEncoderText(int codec)
{
    static const kit::ValueMap kCodecs{{1, "pcm"}, {2, "g711"}, {3, "g726"}, {4, "aac"}, {5, "amr"}};
    return kCodecs.ToCam(codec);
}

int PanasonicIProAPI::GetDetPathPort(std::string& path, int& port)
{
    path = "/cgi-bin/get_io?mode=monitor";
    port = m_Port;
    return 0;
}

int PanasonicIProAPI::SetPresetMotion(int presetNo, ParamMap pairs)
{
    std::string state;
    int ret = GetParam(PanaIProPresetInfo(presetNo), "VMDSTATUS1", state, "=");
    if (ret != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_INFO, "Get preset position failed. [%d]\n", ret);
        return ret;
    }
    if (state == "enable") {
        return 0;
    }
    pairs["preno"] = std::to_string(presetNo);
    if ((ret = SetParams("set_vmdarea", pairs)) != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "SetParams failed. RetDevApi=%d\n", ret);
    }
    return ret;
}

int PanasonicIProAPI::SetMotion(int)
{
    ParamMap read{{"VMDSTATUS1", ""}, {"PREPOSI", ""}};
    int ret = GetParams("setdata", read, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "GetParams failed. RetDevApi=%d\n", ret);
        return ret;
    }
    // Area 1 covers the whole 640x480 frame, corners included.
    ParamMap pairs{{"area1_state", "enable"}, {"area1_ulx", "0"}, {"area1_uly", "0"},
                   {"area1_brx", "639"}, {"area1_bry", "479"}};
    if (read["VMDSTATUS1"] != "enable") {
        ParamMap live = pairs;
        live["preno"] = "0";
        if ((ret = SetParams("set_vmdarea", live)) != 0) {
            DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "SetParams failed. RetDevApi=%d\n", ret);
            return ret;
        }
    }
    if (m_DevCap.GetPresetCnt() == 0) {
        return 0;
    }
    for (int presetNo : PanaIProStoredPresets(read["PREPOSI"])) {
        if ((ret = SetPresetMotion(presetNo, pairs)) != 0) {
            DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_INFO, "Set preset position %d failed. [%d]\n", presetNo, ret);
            return ret;
        }
    }
    return 0;
}

int PanasonicIProAPI::SetPresetMDParams(int presetNo, const std::string& sensitivity, const std::string& threshold)
{
    ParamMap read{{"VMDSENSE", ""}, {"VMDAREA", ""}};
    int ret = GetParams(PanaIProPresetInfo(presetNo), read, "=");
    if (ret != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "GetParams failed. RetDevApi=%d\n", ret);
        return ret;
    }
    if (read["VMDSENSE"] == sensitivity && read["VMDAREA"] == threshold) {
        return 0;
    }
    if ((ret = SetParams("set_vmdarea", {{"preno", std::to_string(presetNo)}, {"area1_th", threshold},
                                         {"area_sens", sensitivity}})) != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "SetParams failed. RetDevApi=%d\n", ret);
    }
    return ret;
}

int PanasonicIProAPI::SetMDParam(const std::map<int, std::string>& params)
{
    std::string sensValue;
    std::string thValue;
    if (!PanaIProParamOf(params, kPanaIProMdSensId, sensValue) || !PanaIProParamOf(params, kPanaIProMdThId, thValue)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string sensitivity = GetMDSensitivityText(TextToInt(sensValue));
    const std::string threshold = GetMDThresholdText(TextToInt(thValue));
    // A value outside the level tables has no level: refused, nothing sent.
    if (sensitivity.empty() || threshold.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    ParamMap read{{"PREPOSI", ""}, {"VMDSENSE", ""}, {"VMDAREA", ""}};
    int ret = GetParams("setdata", read, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "GetParams failed. RetDevApi=%d\n", ret);
        return ret;
    }
    if (read["VMDSENSE"] != sensitivity || read["VMDAREA"] != threshold) {
        if ((ret = SetParams("set_vmdarea", {{"preno", "0"}, {"area1_th", threshold}, {"area_sens", sensitivity}})) !=
            0) {
            DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "SetParams failed. RetDevApi=%d\n", ret);
            return ret;
        }
    }
    if (m_DevCap.GetPresetCnt() == 0) {
        return 0;
    }
    for (int presetNo : PanaIProStoredPresets(read["PREPOSI"])) {
        if ((ret = SetPresetMDParams(presetNo, sensitivity, threshold)) != 0) {
            DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_INFO, "Set preset position %d failed. [%d]\n", presetNo, ret);
            return ret;
        }
    }
    return 0;
}

int PanasonicIProAPI::SetAlarm()
{
    const bool alarm2 = m_DevCap.IsApiSpecified("ALARM2_DO");
    const int inputs = m_DevCap.GetDICnt();
    auto terminalKey = [](int t) { return t == 1 ? std::string("ATRMIN") : "ATRMIN" + std::to_string(t); };
    ParamMap read;
    for (int t = 1; t <= inputs + (alarm2 ? 1 : 0); ++t) {
        read[terminalKey(t)] = "";
    }
    int ret = GetParams("setdata", read, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "SetParams failed. RetDevApi=%d\n", ret);
        return ret;
    }
    ParamMap pairs;
    for (int i = 1; i <= inputs; ++i) {
        // Terminal 2 is the alarm output on ALARM2_DO cameras: the inputs skip it.
        const int t = (i >= 2 && alarm2) ? i + 1 : i;
        if (read[terminalKey(t)] != "1") {
            pairs[t == 1 ? std::string("trm_alarm") : "trm_alarm" + std::to_string(t)] = "1";
        }
    }
    if (alarm2 && read["ATRMIN2"] != "2") {
        pairs["trm_alarm2"] = "2";
    }
    if (pairs.empty()) {
        return 0;
    }
    if ((ret = SetParams("jpeg_alarm", pairs)) != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "SetParams failed. RetDevApi=%d\n", ret);
    }
    return ret;
}

int PanasonicIProAPI::SetAudioDet()
{
    std::string on;
    int ret = GetParam("setdata", "AAUDIO", on, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "GetParams failed. RetDevApi=%d\n", ret);
        return ret;
    }
    if (on == "1") {
        return 0;
    }
    if ((ret = SetParam("audio_alarm", "alarm", "1")) != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "SetAudio failed. RetDevApi=%d\n", ret);
    }
    return ret;
}

int PanasonicIProAPI::SetADParam(const std::map<int, std::string>& params)
{
    std::string level;
    if (!PanaIProParamOf(params, kPanaIProAdLevelId, level)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    ParamMap read{{"AAUDIO", ""}, {"AAUDIOTH", ""}};
    int ret = GetParams("setdata", read, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "GetParams failed. RetDevApi=%d\n", ret);
        return ret;
    }
    ParamMap pairs;
    if (read["AAUDIO"] != "1") {
        pairs["alarm"] = "1";
    }
    if (read["AAUDIOTH"] != level) {
        pairs["level"] = level;
    }
    if (pairs.empty()) {
        return 0;
    }
    if ((ret = SetParams("audio_alarm", pairs)) != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "SetAudio failed. RetDevApi=%d\n", ret);
    }
    return ret;
}

int PanasonicIProAPI::SetAudio(int codec)
{
    ParamMap read{{"AUDIO", ""}, {"AUDIOENC", ""}};
    int ret = GetParams("setdata", read, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "GetParams failed. RetDevApi=%d\n", ret);
        return ret;
    }
    ParamMap pairs;
    if (!read["AUDIO"].empty() && read["AUDIO"] != "in") {
        pairs["audio"] = "in";
    }
    // The camera reports the encoder as a code and takes it as a name.
    static const kit::ValueMap kEncCodes{{3, "0"}, {2, "1"}, {4, "2"}};
    if (!read["AUDIOENC"].empty() && read["AUDIOENC"] != kEncCodes.ToCam(codec)) {
        pairs["audio_encoder"] = GetAudioEncoderText(codec);
    }
    if (pairs.empty()) {
        return 0;
    }
    if ((ret = SetParams("set_audio", pairs)) != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "SetAudio failed. RetDevApi=%d\n", ret);
    }
    return ret;
}

int PanasonicIProAPI::SetDINormalState(const std::map<int, int>& states)
{
    const bool alarm2 = m_DevCap.IsApiSpecified("ALARM2_DO");
    ParamMap pairs;
    for (const auto& kv : states) {
        int input = kv.first + 1;
        if (alarm2 && input > 1) {
            ++input;
        }
        pairs["input" + std::to_string(input)] = GetDINormalStateText(kv.second);
    }
    const int ret = SetParams("terminal_default", pairs);
    if (ret != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "Set DI normal state failed. RetDevApi=%d\n", ret);
    }
    return ret;
}

int PanasonicIProAPI::SetDONormalState(const std::map<int, int>& states)
{
    if (states.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    // The camera has one alarm output: the first entry sets it.
    const std::string wanted = states.begin()->second != 0 ? "open" : "close";
    std::string current;
    int ret = GetParam("setdata", "AOUTMODE", current, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_INFO, "Get DO normal state failed. [%d]\n", ret);
        return ret;
    }
    if (current == wanted) {
        return 0;
    }
    if ((ret = SetParam("alarm_out", "initial", wanted)) != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_INFO, "Set DO normal state failed. [%d]\n", ret);
    }
    return ret;
}

int PanasonicIProAPI::TriggerDO(int, bool blOn)
{
    const std::string wanted = blOn ? "1" : "0";
    std::string current;
    int ret = GetParam("setdata", "ATRMOUT", current, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_INFO, "Get DO trigger information failed. [%d]\n", ret);
        return ret;
    }
    if (current == wanted) {
        return 0;
    }
    if ((ret = SetParam("alarm_out", "alarm_out", wanted)) != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_INFO, "Trigger DO failed. [%d]\n", ret);
    }
    return ret;
}

int PanasonicIProAPI::GetDOCurrentState(std::map<int, int>& states)
{
    ParamMap read{{"ATRMOUT", ""}, {"AOUTMODE", ""}};
    const int ret = GetParams("setdata", read, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_INFO, "Get DO current state failed. [%d]\n", ret);
        return ret;
    }
    // The normal state, inverted while the output is active.
    const bool triggered = read["ATRMOUT"] == "1";
    const bool open = read["AOUTMODE"] == "open";
    states[0] = triggered != open ? 1 : 0;
    return 0;
}

int PanasonicIProAPI::IsDOTriggered(std::map<int, bool>& result)
{
    std::string current;
    const int ret = GetParam("setdata", "ATRMOUT", current, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_INFO, "Get DO trigger information failed. [%d]\n", ret);
        return ret;
    }
    result[0] = current == "1";
    return 0;
}
