// Door control through the access-control interface: the relay output drives an electric lock,
// a timed opening sets the door's open duration first, then the door command goes out. Doors
// and relays are addressed by the recorder's door number as it stands.
#include <libxml/tree.h>

#include <algorithm>

#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "deviceapi/kit/xmldocedit.h"

namespace {

const char* const kIsapiNs = "http://www.isapi.org/ver20/XMLSchema";
const char* const kUseType = "IOOutputPort/IOUseType";
const char* const kDoorName = "DoorParam/doorName";
const char* const kOpenDuration = "DoorParam/openDuration";
const int kMaxOpenDuration = 255;

const kit::ValueMap kDoorCommands{{0, "resume"}, {1, "alwaysOpen"}, {2, "open"}};

}  // namespace

int HIKVISIONV3API::ControlDoor(int door, int action, int option)
{
    if (!kDoorCommands.HasCode(action)) {
        return RET_CAMAPI_NOT_SUPPORT;
    }
    int ret = EnableRelayPort(door);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to enable relay port %d. [%d]\n", door, ret);
        return ret;
    }
    if (action == 2 && (ret = SetDoorAccessDur(door, option)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to set access duration to port %d. [%d]\n", door, ret);
        return ret;
    }
    std::shared_ptr<_xmlDoc> body = BuildIsapiBody("RemoteControlDoor", {{"cmd", kDoorCommands.ToCam(action)}}, kIsapiNs, "2.0");
    if (!body) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    if ((ret = kit::PutXmlDoc(*this, "/ISAPI/AccessControl/RemoteControl/door/" + std::to_string(door), body.get(),
                              10)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to set door ctrl, %d\n", ret);
    }
    return ret;
}

int HIKVISIONV3API::EnableRelayPort(int door)
{
    const std::string path = "/ISAPI/System/IO/outputs/" + std::to_string(door);
    KeyMap keys{{kUseType, ""}};
    int ret = GetParams(path, keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get parameter failed %d\n", ret);
        return ret;
    }
    if (keys[kUseType] == "electricLock") {
        return 0;
    }
    keys[kUseType] = "electricLock";
    if ((ret = SetParams(path, keys, 10)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to enable relay port %d. [%d]\n", door, ret);
        return ret;
    }
    kit::WaitAfterChange(3)();
    return 0;
}

int HIKVISIONV3API::SetDoorAccessDur(int door, int duration)
{
    const std::string path = "/ISAPI/AccessControl/Door/param/" + std::to_string(door);
    KeyMap keys{{kDoorName, ""}, {kOpenDuration, ""}};
    int ret = GetParams(path, keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get parameter failed %d\n", ret);
        return ret;
    }
    const std::string wanted = std::to_string(std::min(duration, kMaxOpenDuration));
    if (keys[kOpenDuration] == wanted) {
        return 0;
    }
    std::shared_ptr<_xmlDoc> body = BuildIsapiBody("DoorParam", {{"doorName", keys[kDoorName]}, {"openDuration", wanted}}, kIsapiNs, "2.0");
    if (!body) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    if ((ret = kit::PutXmlDoc(*this, path, body.get(), 10)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to set door access, %d\n", ret);
        return ret;
    }
    kit::WaitAfterChange(3)();
    return 0;
}
