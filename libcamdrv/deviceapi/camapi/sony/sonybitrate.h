// The Sony bit-rate ladder and the quality values taken from a camera's "capability-video"
// ranges, shared by the generations that map the recorder's quality levels onto them.
#pragma once

#include <string>

#include "deviceapi/deviceapi.h"

namespace sony {

// The ladder text of level 2 to 4 between the minimum and maximum texts:
// number(min) + level * (number(max) - number(min)) / 5 on the ladder 64 .. 32000 (a text off
// the ladder counts 0); the minimum text when no text has that number.
std::string BitRateStep(int level, const std::string& minText, const std::string& maxText);

// The value of a quality level ("1" to "5") for a target key of "capability-video"
// ("JpegQuality1", "BitRate2"): JPEG quality min + q * (max - min) / 5, a bit rate from the
// ladder (level 1 the minimum, 5 the maximum, others empty). An unreachable inquiry or a reply
// without the range gives "1" (JPEG) or "64".
std::string QualityFromRange(DeviceAPI& api, const std::string& target, bool blJpeg, const std::string& quality);

}  // namespace sony
