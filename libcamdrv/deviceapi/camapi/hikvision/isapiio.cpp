// Digital inputs and outputs: the normal levels of inputs and outputs, the outputs' current
// state and the output trigger. The recorder counts ports from 0, the camera from 1.
#include <libxml/tree.h>

#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "deviceapi/kit/xmldocedit.h"
#include "deviceapi/kit/xmlkeypath.h"

namespace {

const kit::ValueMap kIOState{{0, "high"}, {1, "low"}};

const char* const kTriggering = "IOInputPort/triggering";
const char* const kInputEnabled = "IOInputPort/enabled";
const char* const kDefaultState = "IOOutputPort/PowerOnState/defaultState";

std::string InputPath(int index)
{
    return "/ISAPI/System/IO/inputs/" + std::to_string(index + 1);
}

std::string OutputPath(int index)
{
    return "/ISAPI/System/IO/outputs/" + std::to_string(index + 1);
}

// A level is written for every port or for none: a value outside the table refuses the whole map.
bool AllLevelsKnown(const std::map<int, int>& states)
{
    for (const auto& kv : states) {
        if (!kIOState.HasCode(kv.second)) {
            HIKLOG(LOG_LEVEL_INFO, "Invalid IO state %d of port %d.\n", kv.second, kv.first);
            return false;
        }
    }
    return true;
}

}  // namespace

std::string HIKVISIONV3API::GetIOStateText(int value)
{
    return kIOState.ToCam(value);
}

int HIKVISIONV3API::GetIOStateValue(const std::string& level)
{
    return kIOState.ToRec(level, 0);
}

int HIKVISIONV3API::GetDOCurrentValue(const std::string& normal, const std::string& ioState)
{
    const int value = GetIOStateValue(normal);
    return ioState == "active" ? 1 - value : value;
}

std::shared_ptr<_xmlDoc> HIKVISIONV3API::BuildIsapiBody(const std::string& root,
                                                       const std::vector<std::pair<std::string, std::string>>& children,
                                                       const std::string& ns, const std::string& version)
{
    std::shared_ptr<_xmlDoc> doc = kit::XmlNewDoc(root, ns, version);
    for (const auto& child : children) {
        if (!doc || !kit::XmlAppendChild(xmlDocGetRootElement(doc.get()), child.first, child.second)) {
            HIKLOG(LOG_LEVEL_NOTICE, "XML doc generate error!\n");
            return nullptr;
        }
    }
    return doc;
}

std::string HIKVISIONV3API::GenIOPortDataXml(const std::string& level)
{
    std::shared_ptr<_xmlDoc> doc = BuildIsapiBody("IOPortData", {{"outputState", level}});
    return doc ? kit::XmlDocText(doc.get()) : "";
}

int HIKVISIONV3API::SetDINormalState(const std::map<int, int>& states)
{
    if (states.empty()) {
        return RET_CAMAPI_FAIL;
    }
    if (!AllLevelsKnown(states)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    for (const auto& kv : states) {
        const std::string path = InputPath(kv.first);
        KeyMap keys{{kTriggering, ""}, {kInputEnabled, ""}};
        int ret = GetParams(path, keys);
        if (ret != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Get IO normal state failed.\n");
            return ret;
        }
        int changed = AssignIfUnequal(keys[kTriggering], GetIOStateText(kv.second));
        changed += AssignIfUnequal(keys[kInputEnabled], "true");
        if (changed != 0 && (ret = SetParams(path, keys, 10)) != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Set IO normal state failed.\n");
            return ret;
        }
    }
    return 0;
}

int HIKVISIONV3API::SetDONormalState(const std::map<int, int>& states)
{
    if (states.empty()) {
        return RET_CAMAPI_FAIL;
    }
    if (!AllLevelsKnown(states)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    for (const auto& kv : states) {
        const std::string path = OutputPath(kv.first);
        std::string level;
        int ret = GetParam(path, kDefaultState, level);
        if (ret != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Get IO normal state failed.\n");
            return ret;
        }
        if (level != GetIOStateText(kv.second) && (ret = SetParam(path, kDefaultState, GetIOStateText(kv.second))) != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Set IO normal state failed. %d\n", ret);
            return ret;
        }
    }
    return 0;
}

int HIKVISIONV3API::GetDOCurrentState(std::map<int, int>& states)
{
    if (states.empty()) {
        return RET_CAMAPI_FAIL;
    }
    for (auto& kv : states) {
        const std::string path = OutputPath(kv.first);
        std::string normal;
        int ret = GetParam(path, kDefaultState, normal);
        if (ret != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Get DO normal state failed.\n");
            return ret;
        }
        std::string ioState;
        if ((ret = GetParam(path + "/status", "IOPortStatus/ioState", ioState)) != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Get DO current state failed.\n");
            return ret;
        }
        kv.second = GetDOCurrentValue(normal, ioState);
    }
    return 0;
}

int HIKVISIONV3API::TriggerDO(int output, bool blOn)
{
    const std::string path = OutputPath(output);
    std::string normal;
    int ret = GetParam(path, kDefaultState, normal);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get DO normal state failed.\n");
        return ret;
    }
    const std::string level = !blOn ? normal : normal == "low" ? "high" : "low";
    const std::string body = GenIOPortDataXml(level);
    if (body.empty()) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    if ((ret = SetParamStr(path + "/trigger", body)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Trigger DO failed.\n");
        return ret;
    }
    if (m_DevCap.IsApiSpecified("WAIT_DO_STATUS_CHANGE")) {
        kit::WaitAfterChange(3)();
    }
    return 0;
}
