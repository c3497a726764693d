// HIKVISIONV2API: the alarm inputs' triggering levels, the outputs' power-on levels, their
// current state and switching an output. Port numbers are the recorder's index plus 1.
#include <libxml/tree.h>

#include "deviceapi/camapi/hikvision/psiav2api.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/xmldocedit.h"
#include "deviceapi/kit/xmlkeypath.h"

namespace {

const char* const kPsia2Inputs = "/IO/inputs/";
const char* const kPsia2Outputs = "/IO/outputs/";
const char* const kPsia2Triggering = "triggering";
const char* const kPsia2PowerOn = "PowerOnState/defaultState";
const char* const kPsia2IoState = "ioState";

// Normal state: level text.
const kit::ValueMap kPsia2Levels = kit::ValueMap::Texts({{"0", "high"}, {"1", "low"}});

int Psia2LevelToNormalState(const std::string& level)
{
    const std::string state = kPsia2Levels.TextToRec(level);
    return state.empty() ? -1 : std::stoi(state);
}

std::string Psia2OutputPath(int index)
{
    return kPsia2Outputs + std::to_string(index + 1);
}

}  // namespace

namespace psia2io {

int LevelToNormalState(const std::string& level)
{
    return Psia2LevelToNormalState(level);
}

std::string NormalStateToLevel(int state)
{
    return kPsia2Levels.TextToCam(std::to_string(state));
}

}  // namespace psia2io

int HIKVISIONV2API::GetIOPortLevels(std::map<int, int>& states, const std::string& prefix, const std::string& key)
{
    if (states.empty()) {
        return RET_CAMAPI_FAIL;
    }
    for (auto& kv : states) {
        std::string level;
        const int ret = GetParam(prefix + std::to_string(kv.first + 1), key, level);
        if (ret != 0) {
            return ret;
        }
        kv.second = Psia2LevelToNormalState(level);
    }
    return 0;
}

int HIKVISIONV2API::SetIOPortLevels(const std::map<int, int>& states, const std::string& prefix,
                                    const std::string& key)
{
    if (states.empty()) {
        return RET_CAMAPI_FAIL;
    }
    // A state outside the table is refused before anything is read or written.
    for (const auto& kv : states) {
        if (psia2io::NormalStateToLevel(kv.second).empty()) {
            return RET_CAMAPI_INVALID_PARAM;
        }
    }
    bool blChanged = false;
    for (const auto& kv : states) {
        const std::string path = prefix + std::to_string(kv.first + 1);
        std::string level;
        int ret = GetParam(path, key, level);
        if (ret != 0) {
            return ret;
        }
        const std::string wanted = psia2io::NormalStateToLevel(kv.second);
        if (wanted != level) {
            if ((ret = SetParam(path, key, wanted)) != 0) {
                return ret;
            }
            blChanged = true;
        }
    }
    if (blChanged && m_DevCap.GetCamType() == 2) {
        RestartAndWait();  // a video server takes new input levels after a restart
    }
    return 0;
}

int HIKVISIONV2API::GetDINormalState(std::map<int, int>& states)
{
    return GetIOPortLevels(states, kPsia2Inputs, kPsia2Triggering);
}

int HIKVISIONV2API::GetDONormalState(std::map<int, int>& states)
{
    return GetIOPortLevels(states, kPsia2Outputs, kPsia2PowerOn);
}

int HIKVISIONV2API::SetDINormalState(const std::map<int, int>& states)
{
    return SetIOPortLevels(states, kPsia2Inputs, kPsia2Triggering);
}

int HIKVISIONV2API::SetDONormalState(const std::map<int, int>& states)
{
    return SetIOPortLevels(states, kPsia2Outputs, kPsia2PowerOn);
}

int HIKVISIONV2API::GetDOStateFromLevels(const std::string& status, const std::string& powerOn)
{
    const int normal = Psia2LevelToNormalState(powerOn);
    if (status == "active") {
        return normal == 0 ? 1 : 0;
    }
    return normal;
}

int HIKVISIONV2API::GetDOCurrentState(std::map<int, int>& states)
{
    if (states.empty()) {
        return RET_CAMAPI_FAIL;
    }
    for (auto& kv : states) {
        std::string powerOn;
        std::string status;
        int ret = GetParam(Psia2OutputPath(kv.first), kPsia2PowerOn, powerOn);
        if (ret == 0) {
            ret = GetParam(Psia2OutputPath(kv.first) + "/status", kPsia2IoState, status);
        }
        if (ret != 0) {
            return ret;
        }
        kv.second = GetDOStateFromLevels(status, powerOn);
    }
    return 0;
}

int HIKVISIONV2API::IsDOTriggered(std::map<int, bool>& outputs)
{
    if (outputs.empty()) {
        return RET_CAMAPI_FAIL;
    }
    for (auto& kv : outputs) {
        std::string status;
        const int ret = GetParam(Psia2OutputPath(kv.first) + "/status", kPsia2IoState, status);
        if (ret != 0) {
            return ret;
        }
        kv.second = status == "active";
    }
    return 0;
}

std::string HIKVISIONV2API::BuildIOPortDataXml(const std::string& level)
{
    std::shared_ptr<xmlDoc> doc = kit::XmlNewDoc("IOPortData");
    if (!doc || !kit::XmlAppendChild(xmlDocGetRootElement(doc.get()), "outputState", level)) {
        return "";
    }
    return kit::XmlDocText(doc.get());
}

int HIKVISIONV2API::TriggerDO(int output, bool blOn)
{
    std::string powerOn;
    const int ret = GetParam(Psia2OutputPath(output), kPsia2PowerOn, powerOn);
    if (ret != 0) {
        return ret;
    }
    const std::string level = !blOn ? powerOn : powerOn == "low" ? "high" : "low";
    std::shared_ptr<xmlDoc> doc = kit::XmlNewDoc("IOPortData");
    if (!doc || !kit::XmlAppendChild(xmlDocGetRootElement(doc.get()), "outputState", level)) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    return kit::PutXmlDoc(*this, Psia2OutputPath(output) + "/trigger", doc.get(), 10);
}
