// Ranges the ONVIF capability report checks before it writes them.
#pragma once

#include <string>

#include "capfile/caplist.h"

namespace onvifcap {

// A quality range the report may give: 0 <= min <= max and max > 0 (leading integers).
inline bool IsValidQualityRange(const std::string& min, const std::string& max)
{
    const int lo = CapStr2Int(min);
    const int hi = CapStr2Int(max);
    return lo >= 0 && hi > 0 && hi >= lo;
}

}  // namespace onvifcap
