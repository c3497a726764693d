// Records of the imaging service client: day/night and focus settings of one video source,
// the imaging and focus move options, and one focus move. Fields hold the XML texts
// unconverted; "@UNKNOWN@" marks a value the camera did not report, and the write operations
// leave out a field that is empty or "@UNKNOWN@".
#pragma once

#include <list>
#include <string>
#include <vector>

struct OVF_IMG_SETTINGS {
    std::string DayNightMode;   // IrCutFilter ("AUTO", "ON", "OFF") or the ColorMode extension
    std::string AutoFocusMode;  // Focus/AutoFocusMode ("AUTO", "MANUAL")
};

struct OVF_IMG_OPTIONS {
    std::list<std::string> IrCutFilterModes;
    std::vector<std::string> AutoFocusModes;
};

struct OVF_IMG_MOVE_OPT {
    std::string AbsolutePositionMin;
    std::string AbsolutePositionMax;
    std::string RelativeDistanceMin;
    std::string RelativeDistanceMax;
    std::string ContinuousSpeedMin;
    std::string ContinuousSpeedMax;
};

// An empty field is not sent.
struct OVF_IMG_MOVE {
    std::string AbsolutePosition;
    std::string AbsoluteSpeed;
    std::string RelativeDistance;
    std::string RelativeSpeed;
    std::string ContinuousSpeed;
};
