// The preset and area-zoom requests of the Sony generations 2 and 5: a POST whose query stays
// on the path, with the body "?"; and the preset name rules of those cameras.
#pragma once

#include <string>

#include "deviceapi/deviceapi.h"

namespace sony {

// The POST of `target`; a missing or unexpected reply counts as accepted only with `blSixOk`.
int PostQuery(DeviceAPI& api, const std::string& target, bool blSixOk);
// Names the camera keeps: under 32 bytes, none of ",%&+=" (its list and query separators).
bool PresetNameFits(const std::string& name);
// "<number>,<name encoded once>" of a preset set request.
std::string PresetSetValue(int number, const std::string& name);

}  // namespace sony
