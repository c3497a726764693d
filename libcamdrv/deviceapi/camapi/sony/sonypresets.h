// The preset list of the Sony generations: the "PresetName" value of an inquiry group, camera
// numbers (from 1) and names joined by ",", read whole; the recorder's presets kept, the others
// cleared on the camera.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

namespace sony {

// Clears camera presets: "2" for one, "2,5" for several at once; a RET_CAMAPI code.
using PresetClearer = std::function<int(const std::string& numbers)>;

// How a camera lists its presets: "PresetName=1,name1,2,name2" or one "PrePos<n>=name,..." per
// preset number 1..count (the name before the first ",").
enum class PresetForm { NameList, PrePos };

// Reads the listing of `group` whole, keeps the presets whose names carry the recorder's marker
// with their position (valid UTF-8) in `presets` and clears every other one, one by one or, with
// `blBatch`, all in one call. `count` above 0 leaves presets of higher positions out. A listing
// read only in part clears nothing.
int SettlePresets(DeviceAPI& api, const std::string& group, std::map<int, std::string>& presets,
                  const PresetClearer& clear, bool blBatch = false, int count = 0,
                  PresetForm form = PresetForm::NameList);

}  // namespace sony
