// The second-generation i-PRO driver's detection and alarm side: motion and audio detection,
// the alarm terminals and the digital inputs and output; each setter reads the "setdata" page
// first and writes only what differs.
#include <map>
#include <string>

#include "deviceapi/camapi/panasonic/panaiprolog.h"
#include "deviceapi/camapi/panasonic/panasonicipro2api.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/textint.h"

namespace {

const char* const kPanaIPro2Page = "/cgi-bin/setdata";

// The sound classes: the key read, the key written.
const kit::ValueMap kPanaIPro2SoundClasses = kit::ValueMap::Texts({
    {"AAUDIO_GUNSHOT", "det_gunshot"},
    {"AAUDIO_YELL", "det_scream"},
    {"AAUDIO_VEHICLEHORN", "det_carhorn"},
    {"AAUDIO_GLASSBREAK", "det_glassbreak"},
    {"AAUDIO_OTHER", "det_other"},
});
const char* const kPanaIPro2SoundKeys[] = {"AAUDIO_GUNSHOT", "AAUDIO_YELL", "AAUDIO_VEHICLEHORN", "AAUDIO_GLASSBREAK",
                                           "AAUDIO_OTHER"};

bool PanaIPro2Param(const std::map<int, std::string>& params, int id, std::string& value)
{
    const auto it = params.find(id);
    if (it == params.end()) {
        return false;
    }
    value = it->second;
    return true;
}

}  // namespace

int PanasonicIPro2API::SetMotion(int)
{
    const std::string s = ChannelSuffix();
    const bool adjustable = m_DevCap.IsApiSpecified("ADJUSTABLE_MD_AREA");
    KeyMap read{{"VMDSTATUS1" + s, ""}};
    if (adjustable) {
        read.insert({{"VMDULX1", ""}, {"VMDULY1", ""}, {"VMDBRX1", ""}, {"VMDBRY1", ""}});
    }
    int ret = GetParams(kPanaIPro2Page, read, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "GetParams failed. Ret[%d]\n", ret);
        return ret;
    }
    // An area of no size counts as unset.
    const bool noSize = adjustable && read["VMDULX1"] == read["VMDBRX1"] && read["VMDULY1"] == read["VMDBRY1"];
    if (read["VMDSTATUS1" + s] == "enable" && !noSize) {
        return 0;
    }
    KeyMap write{{"area1_state", "enable"}, {"area1_ulx", "0"}, {"area1_uly", "0"},
                 {"area1_brx", "639"}, {"area1_bry", "639"}, {"preno", "0"}};
    if (IsMultiChannel()) {
        write["ch"] = m_Channel;
    }
    if ((ret = SetParams("/cgi-bin/set_vmdarea", write)) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "SetParams failed. RetDevApi=%d\n", ret);
    }
    return ret;
}

int PanasonicIPro2API::SetMDParam(const std::map<int, std::string>& params)
{
    std::string sensValue;
    std::string sizeValue;
    if (!PanaIPro2Param(params, 1, sensValue) || !PanaIPro2Param(params, 4, sizeValue)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string sens = std::to_string(MapValueToRange(TextToInt(sensValue), {1, 99}, {1, 15}));
    const std::string size = std::to_string(MapValueToRange(TextToInt(sizeValue), {1, 99}, {1, 10}));
    const std::string s = ChannelSuffix();
    KeyMap read{{"VMDSENSE" + s, ""}, {"VMDAREA" + s, ""}};
    int ret = GetParams(kPanaIPro2Page, read, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "GetParams failed. RetDevApi=%d\n", ret);
        return ret;
    }
    if (read["VMDSENSE" + s] == sens && read["VMDAREA" + s] == size) {
        return 0;
    }
    KeyMap write{{"area1_th", size}, {"area_sens", sens}, {"preno", "0"}};
    if (IsMultiChannel()) {
        write["ch"] = m_Channel;
    }
    if ((ret = SetParams("/cgi-bin/set_vmdarea", write)) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "SetParams failed. RetDevApi=%d\n", ret);
    }
    return ret;
}

int PanasonicIPro2API::SetAudioDet()
{
    const bool analytics = m_DevCap.IsApiSpecified("AD_AI_ANALYTICS");
    KeyMap read{{"AAUDIO", ""}};
    if (analytics) {
        for (const char* key : kPanaIPro2SoundKeys) {
            read[key] = "";
        }
    }
    int ret = GetParams(kPanaIPro2Page, read, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "Get Audio det Params failed. Ret[%d]\n", ret);
        return ret;
    }
    if (read["AAUDIO"] == "1") {
        return 0;
    }
    KeyMap write{{"alarm", "1"}};
    if (analytics) {
        // The classes are switched on only when none the camera reports is on.
        bool anyOn = false;
        bool anyOff = false;
        for (const char* key : kPanaIPro2SoundKeys) {
            const std::string& v = read[key];
            anyOn |= !v.empty() && v != "0";
            anyOff |= v == "0";
        }
        if (anyOff && !anyOn) {
            for (const char* key : kPanaIPro2SoundKeys) {
                if (read[key] == "0") {
                    write[kPanaIPro2SoundClasses.TextToCam(key)] = "1";
                }
            }
        }
    }
    if ((ret = SetParams("/cgi-bin/audio_alarm", write)) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "SetParams failed. RetDevApi=%d\n", ret);
    }
    return ret;
}

int PanasonicIPro2API::SetADParam(const std::map<int, std::string>& params)
{
    std::string levelText;
    if (!PanaIPro2Param(params, 5, levelText)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::string current;
    int ret = GetParam(kPanaIPro2Page, "AAUDIOTH", current, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "Get Audio det Param failed. Ret[%d]\n", ret);
        return ret;
    }
    const int level = TextToInt(levelText);
    int value = 9 - level;
    if (m_DevCap.IsApiSpecified("AD_AI_ANALYTICS")) {
        value = level > 5 ? 1 : level >= 3 ? 5 : 9;
    }
    const std::string wanted = std::to_string(value);
    if (wanted == current) {
        return 0;
    }
    if ((ret = SetParam("/cgi-bin/audio_alarm", "level", wanted)) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "Set audio det Params failed. RetDevApi=%d\n", ret);
    }
    return ret;
}

int PanasonicIPro2API::SetAlarm()
{
    const int nDI = m_DevCap.GetDICnt();
    const int nDO = m_DevCap.GetDOCnt();
    const int n = nDI + nDO;
    KeyMap read;
    for (int i = 1; i <= n; ++i) {
        read["ATRMIN" + GetIndexSuffix(i, "")] = "";
    }
    int ret = GetParams(kPanaIPro2Page, read, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "GetParams failed. RetDevApi=%d\n", ret);
        return ret;
    }
    KeyMap write;
    for (int i = 1; i <= n; ++i) {
        // Terminal 2 is the output of a one-output camera.
        const std::string wanted = (nDO == 1 && i == 2) ? "2" : "1";
        if (read["ATRMIN" + GetIndexSuffix(i, "")] != wanted) {
            write["trm_alarm" + GetIndexSuffix(i, "")] = wanted;
        }
    }
    if (write.empty()) {
        return 0;
    }
    if ((ret = SetParams("/cgi-bin/jpeg_alarm", write)) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "SetParams failed. RetDevApi=%d\n", ret);
    }
    return ret;
}

int PanasonicIPro2API::SetDINormalState(const std::map<int, int>& states)
{
    const bool oneDO = m_DevCap.GetDOCnt() == 1;
    std::map<int, int> terminals;  // terminal -> state
    KeyMap read;
    for (const auto& kv : states) {
        int t = (oneDO && kv.first >= 1) ? kv.first + 2 : kv.first + 1;
        terminals[t] = kv.second;
        read["AINMODE" + GetIndexSuffix(t, "")] = "";
    }
    int ret = GetParams(kPanaIPro2Page, read, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "GetParams failed. RetDevApi=%d\n", ret);
        return ret;
    }
    static const kit::ValueMap kStates{{0, "no"}, {1, "nc"}};
    KeyMap write;
    for (auto& kv : terminals) {
        int t = kv.first;
        const std::string wanted = kStates.ToCam(kv.second);
        if (read["AINMODE" + GetIndexSuffix(t, "")] != wanted) {
            write["input" + std::to_string(t)] = wanted;
        }
    }
    if (write.empty()) {
        return 0;
    }
    if ((ret = SetParams("/cgi-bin/terminal_default", write)) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "Set DI normal state failed. RetDevApi=%d\n", ret);
    }
    return ret;
}

int PanasonicIPro2API::SetDONormalState(const std::map<int, int>& states)
{
    if (states.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string wanted = states.begin()->second != 0 ? "open" : "close";
    std::string current;
    int ret = GetParam(kPanaIPro2Page, "AOUTMODE", current, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_INFO, "Get DO normal state failed. [%d]\n", ret);
        return ret;
    }
    if (current == wanted) {
        return 0;
    }
    if ((ret = SetParam("/cgi-bin/alarm_out", "initial", wanted)) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_INFO, "Set DO normal state failed. [%d]\n", ret);
    }
    return ret;
}

int PanasonicIPro2API::TriggerDO(int, bool blOn)
{
    const std::string wanted = blOn ? "1" : "0";
    std::string current;
    int ret = GetParam(kPanaIPro2Page, "ATRMOUT", current, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_INFO, "Get DO trigger information failed. [%d]\n", ret);
        return ret;
    }
    if (current == wanted) {
        return 0;
    }
    if ((ret = SetParam("/cgi-bin/alarm_out", "alarm_out", wanted)) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_INFO, "Trigger DO failed. [%d]\n", ret);
    }
    return ret;
}

int PanasonicIPro2API::GetDOCurrentState(std::map<int, int>& states)
{
    KeyMap read{{"ATRMOUT", ""}, {"AOUTMODE", ""}};
    const int ret = GetParams(kPanaIPro2Page, read, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_INFO, "Get DO current state failed. [%d]\n", ret);
        return ret;
    }
    states[0] = (read["ATRMOUT"] == "1") != (read["AOUTMODE"] == "open") ? 1 : 0;
    return 0;
}

int PanasonicIPro2API::IsDOTriggered(std::map<int, bool>& result)
{
    std::string current;
    const int ret = GetParam(kPanaIPro2Page, "ATRMOUT", current, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_INFO, "Get DO trigger information failed. [%d]\n", ret);
        return ret;
    }
    result[0] = current == "1";
    return 0;
}
