// Compro presets through the camera-move CGI, shared by the Compro drivers.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

namespace compro {

int PresetSet(DeviceAPI& api, const DeviceCap& cap, int pos, const std::string& name);
int PresetDelete(DeviceAPI& api, const DeviceCap& cap, int pos);
int PresetGo(DeviceAPI& api, const DeviceCap& cap, int pos);
// blFromFirstEntry: the listing is searched from its first "presetposno" on.
int PresetList(DeviceAPI& api, const DeviceCap& cap, std::map<int, std::string>& presets, bool blFromFirstEntry);
// A camera-move request (10 s); a reply the client cannot take still means the camera moved.
int CamMove(DeviceAPI& api, const std::string& query);
bool CamMoveAccepted(int ret);

}  // namespace compro
