// Free helpers that the vendor drivers share: text lists, preset names, resolution texts, the
// 32 PTZ directions, value scaling, preset-number checks, the NAS time zone, audio codec lists
// and on-screen corner rotation. No state, no device access.
#pragma once

#include <list>
#include <string>
#include <utility>

#include "owexport.h"

// Marker the recorder puts into the names of the presets it creates, before the position.
inline const char* const kPresetNameMarker = "korv";

// Elements joined with the separator between each two.
OW_EXPORT std::string JoinStrList(std::list<std::string> list, const std::string& sep);
// Appends the pieces of the text cut at any separator character; inner empty pieces are kept,
// an empty remainder is not.
OW_EXPORT void SplitStrToList(std::string text, std::list<std::string>& out, const std::string& seps);
// Reads the number after the first marker "korv"; false (and -1) when there is none.
OW_EXPORT bool GetPresetNoFromName(const std::string& name, int& presetNo);

// "WxH": width and height texts; -1 (outputs untouched) without a lower-case "x".
OW_EXPORT int SplitResoStr(const std::string& reso, std::string& width, std::string& height);
// Sort order of resolution lists: by width, then height.
OW_EXPORT bool IsResoStrLess(const std::string& a, const std::string& b);
OW_EXPORT bool IsValidResoStr(const std::string& reso);

// PTZ direction d (1..32) points at (d - 1) * 11.25 degrees counter-clockwise from the right.
OW_EXPORT void GetPTZVectorByDirection(int direction, int speed, int& x, int& y);
OW_EXPORT void GetPTZPointByDirection(int direction, int& x, int& y);
// Vector (y up) to a point of the 640x480 frame (y down), and a frame point to a centre offset.
OW_EXPORT void ToFrameCoord(int& x, int& y);
OW_EXPORT void ToCenterOffset(int& x, int& y);

// Speed level 1..5 spread over the range (min, max).
OW_EXPORT int GetSpeedBySpeedLevel(int level, std::pair<int, int> range);
// Linear map of a value from one range to another; 0 for an empty source range.
OW_EXPORT int MapValueToRange(int value, std::pair<int, int> src, std::pair<int, int> dst);

// RET_CAMAPI: 7 without presets, 3 for a position outside 0..count-1, else 0.
OW_EXPORT int CheckPresetNo(int presetNo, int presetCnt);

// The NAS time zone as a POSIX TZ text; "CST" with the process's UTC offset when the platform
// gives none.
OW_EXPORT std::string GetSysTimeZone();

// Keeps only "AAC", "G711", "G726" of a comma list, in that order, once each.
OW_EXPORT void SortAdoCodecList(std::string& codecs);

// Corner codes 2 top-left, 3 top-right, 4 bottom-left, 5 bottom-right after a quarter turn of
// the image (clockwise when the flag is set); 0 for any other code.
OW_EXPORT int RotateCornerPos(int corner, bool clockwise);
