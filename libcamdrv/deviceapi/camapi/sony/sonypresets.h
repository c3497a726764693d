// The preset list of the Sony generations: the "PresetName" value of an inquiry group, camera
// numbers (from 1) and names joined by ",", read whole; the recorder's presets kept, the others
// cleared through the command page.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

namespace sony {

// Reads the listing of `group` whole, keeps the presets whose names carry the recorder's marker
// with their position (valid UTF-8) in `presets` and clears every other one with
// "<page>?PresetClear=<number>". A listing read only in part clears nothing.
int SettlePresets(DeviceAPI& api, const std::string& group, const std::string& page,
                  std::map<int, std::string>& presets);

}  // namespace sony
