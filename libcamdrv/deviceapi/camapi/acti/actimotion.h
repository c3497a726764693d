// The whole-picture motion detection of the ACTi URL-command cameras: the MOTION_CONFIG
// record (eight numbers, or nine with a flag after the first), and the two operations that
// switch motion on over the whole picture and set sensitivity and threshold.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "deviceapi/camapi/acti/actiexchange.h"

namespace acti {

struct MotionConfig {
    int32_t first = 0;  // written back unchanged
    bool flag = false;
    bool hasFlag = false;  // nine numbers were read
    int32_t areaLeft = 0;
    int32_t areaTop = 0;
    int32_t areaRight = 0;  // right and bottom inclusive
    int32_t areaBottom = 0;
    int32_t sensitivity = 0;
    int32_t extra = 0;  // written back unchanged
    int32_t threshold = 0;
};

// 0, or RET_CAMAPI_FAIL (the record untouched) unless the text holds eight or nine numbers.
int ParseMotionConfig(const std::string& text, MotionConfig& config);
std::string BuildMotionConfig(const MotionConfig& config);

// Motion on over the whole picture: MOTION_CONFIG, MOTION_ENABLED and VIDEO_RESOLUTION read
// once, written back once unless motion is on over the whole picture already. An unreadable
// MOTION_CONFIG gives RET_CAMAPI_FAIL without a write.
int SwitchMotionOn(DeviceAPI& api, const Target& encoder, const char* logSource);
// Sensitivity (parameter 1) and threshold (parameter 3) into MOTION_CONFIG: both needed
// (RET_CAMAPI_INVALID_PARAM without a request otherwise); `blSkipSame` writes nothing when the
// value stays as read.
int SetMotionParams(DeviceAPI& api, const Target& encoder, const std::map<int, std::string>& params, bool blSkipSame,
                    const char* logSource);

}  // namespace acti
