// Whole numbers from the texts cameras and setting files hold, read the one way the pack reads
// them: leading blanks and a sign allowed, decimal digits up to the first other character
// ("25fps" is 25), 0 when the text starts with no number ("", "auto"). Drivers, the driver
// base and the ONVIF code use these instead of a strtol or atoi of their own.
#pragma once

#include <cstdint>
#include <string>

// The leading number, clamped to the 32-bit range (what strtol gives on the target).
int32_t TextToInt(const std::string& text);
// The leading number, clamped to the 64-bit range (sizes, times in microseconds).
int64_t TextToInt64(const std::string& text);
