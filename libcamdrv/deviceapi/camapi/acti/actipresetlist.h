// The preset listing of the ACTi URL-command cameras (PTZ_PRESET_GET, one line per preset):
// read whole, the recorder's presets reported and every other one cleared, through the
// kit's preset ownership.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

namespace acti {

// The name of camera preset `number` in a PTZ_PRESET_GET listing: between the last "," and
// the closing "'" of its line ("" without such a line).
std::string ListedPresetName(const std::string& listing, int number);

// Presets 1..count of the camera: those named by the recorder for their position into
// `presets` (position = number - 1), every other named one cleared through `clear(number)`.
// A failed listing (result 6 included) clears nothing and is returned.
int SettlePresets(DeviceAPI& api, int count, std::map<int, std::string>& presets,
                  const std::function<int(int number)>& clear);

}  // namespace acti
