// The parameter CGI of the AirLive cameras of generations 1 to 3 ("/cgi-bin/admin/param.cgi":
// "action=list&group=G" answers key=value lines, "action=update&K=V" writes) and the named
// server presets they keep in "PTZ.PresetPos.P<i>.Pos" (name, "~", position and home mark).
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

namespace kit {
class KeyValPage;
}

namespace airlive {

extern const char kParamCgi[];

// The page of one group: read by list (at most `replyBytes`, the whole reply for 0), written by
// update (keys in byte order).
kit::KeyValPage GroupPage(const std::string& group, int replyBytes = 8192);
// One key: 0 and its value, 8 when the camera does not list it, or the request's code.
int GetParam(DeviceAPI& api, const std::string& key, std::string& value);
// The camera's compression for the recorder's quality "1" to "5"; "" for any other text.
std::string QualityToCompression(const std::string& quality);
// The RTSP port the camera names.
int ReadRtspPort(DeviceAPI& api, int& port);

// Server presets: the slot checks (7 without presets, 3 outside the slots), then the request;
// a missing or unexpected reply counts as done.
int RecallPreset(DeviceAPI& api, const DeviceCap& cap, int pos, const std::string& name);
int StorePreset(DeviceAPI& api, const DeviceCap& cap, int pos, const std::string& name);
int RemovePreset(DeviceAPI& api, const DeviceCap& cap, int pos, const std::string& name);
// The recorder's presets of the listing into `presets`; the others cleared from the camera.
int ListPresets(DeviceAPI& api, const DeviceCap& cap, std::map<int, std::string>& presets);
// The first slot marked home (`slot` untouched when none).
int HomeSlot(DeviceAPI& api, const DeviceCap& cap, int& slot);
// Marks the slot home, or clears the home mark for a slot below 0, through `configCgi`.
int MarkHome(DeviceAPI& api, const DeviceCap& cap, int slot, const std::string& configCgi);

}  // namespace airlive
