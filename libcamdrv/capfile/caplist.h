// Conversions of capability values: comma-separated keyword lists to bit masks, keywords to
// codes, two-number ranges, firmware section names and the PTZ command check.
#pragma once

#include <algorithm>
#include <list>
#include <string>
#include <utility>

// Parsing types of ParseCapList.
enum CAP_LIST_TYPE {
    CAP_LIST_STREAMING = 0,
    CAP_LIST_MOTION = 1,
    CAP_LIST_INDEPENDENT = 2,
    CAP_LIST_BITRATE_CTRL = 3,
    CAP_LIST_RTSP_PROTOCOL = 4,
    CAP_LIST_AUDIO_DETECT = 5,
    CAP_LIST_TAMPER_DETECT = 6,
    CAP_LIST_PIR_DETECT = 7,
    CAP_LIST_CODEC_OPTIMIZATION = 8,
    CAP_LIST_SRTP = 9,
    CAP_LIST_INTERCOM = 10,
    CAP_LIST_QRCODE_DETECT = 11,
};

// The kind of one lens axis.
enum LENS_CAP_TYPE {
    LENS_CAP_NONE = 0,
    LENS_CAP_STEP = 1,
    LENS_CAP_CONTINUOUS = 2,
};

// Lens capability mask bits.
#define LENS_CAP_PAN 0x1
#define LENS_CAP_TILT 0x2
#define LENS_CAP_ZOOM 0x4
#define LENS_CAP_HOME 0x8

int ParseCapList(unsigned int type, const std::string& strValue);
int GetEdgeStorageTrigModeBit(const std::string& strName);
LENS_CAP_TYPE GetLensCapType(const std::string& strValue);
std::pair<int, int> String2IntPair(const std::string& strText, const std::string& strSep);
int BitrateCtrlStr2Type(const std::string& strText);
int TvStandardStr2Type(const std::string& strText);
int AutoPanStr2Type(const std::string& strText);
void SplitSectionName(const std::string& strName, std::string& strFirst, std::string& strSecond);
bool IsPTZCmdSupported(int cmd, int lensMask);

template <typename T>
bool IsValueInList(const std::list<T>& list, const T& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The leading decimal number of a capability value, as strtol reads it in base 10 (leading
// white space and a sign accepted); 0 when there is none, clamped to the int range.
int CapStr2Int(const std::string& strValue);

// The value of a key of a map, or the empty text; never inserts.
template <typename Map>
std::string CapMapValue(const Map& map, const std::string& key)
{
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
}

// Video types run from 1 (mjpeg) to 8 (smart_265); 4 has no codec word.
const int CAP_FIRST_VDO_TYPE = 1;
const int CAP_LAST_VDO_TYPE = 8;

// Substring test of capability texts.
inline bool CapContains(const std::string& strText, const std::string& strPart)
{
    return strText.find(strPart) != std::string::npos;
}
