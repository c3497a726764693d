// Conversions of capability values to masks, codes and pairs.
#include "capfile/caplist.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "capfile/capfile.h"
#include "capfile/leadingint.h"
#include "utils/dputils.h"
#include "owdebuglog.h"

namespace {

typedef std::map<std::string, int> TokenTable;

const TokenTable& StreamingTable()
{
    static const TokenTable t = {{"rtsp", 0x1}, {"http", 0x2}, {"mobile", 0x4}, {"hls", 0x8}};
    return t;
}

const TokenTable& DetectionTable()
{
    static const TokenTable t = {{"mjpeg", 0x1}, {"mpeg4", 0x2},    {"h264", 0x4},     {"smart_264", 0x4},
                                 {"mxpeg", 0x8}, {"h265", 0x10},    {"smart_265", 0x10}};
    return t;
}

const TokenTable& IndependentTable()
{
    static const TokenTable t = {{"mjpeg", 0x1}, {"mpeg4", 0x2},      {"h264", 0x4},      {"mxpeg", 0x8},
                                 {"h265", 0x10}, {"smart_264", 0x20}, {"smart_265", 0x40}, {"none", 0}};
    return t;
}

const TokenTable& BitrateTable()
{
    static const TokenTable t = {{"vbr", 0x1}, {"cbr", 0x2}, {"smart", 0x4}};
    return t;
}

const TokenTable& RtspProtocolTable()
{
    static const TokenTable t = {{"udp", 0x1}, {"tcp", 0x2}, {"http", 0x4}, {"auto", 0x18}};
    return t;
}

const TokenTable& CodecOptimizationTable()
{
    static const TokenTable t = {{"disable", 0x1},          {"zipstream-low", 0x2},
                                 {"zipstream-medium", 0x4}, {"zipstream-high", 0x8},
                                 {"zipstream-extreme", 0x20}};
    return t;
}

const TokenTable& SrtpTable()
{
    static const TokenTable t = {{"http", 0x1}, {"https", 0x2}};
    return t;
}

const TokenTable& IntercomTable()
{
    static const TokenTable t = {{"doorbell", 0x1}, {"rex", 0x2}, {"lock", 0x4}, {"unlock", 0x8}, {"access", 0x10}};
    return t;
}

// The token table and the unknown-token message of a parsing type; null for an unknown type.
const TokenTable* TableOf(unsigned int type, const char*& szFmt)
{
    switch (type) {
    case CAP_LIST_STREAMING:
        szFmt = "Unknown streaming capability!(%d, %s)(list=%s)\n";
        return &StreamingTable();
    case CAP_LIST_MOTION:
    case CAP_LIST_AUDIO_DETECT:
    case CAP_LIST_TAMPER_DETECT:
    case CAP_LIST_PIR_DETECT:
    case CAP_LIST_QRCODE_DETECT:
        szFmt = "Unknown detection capability!(%d, %s)(md=%s)\n";
        return &DetectionTable();
    case CAP_LIST_INDEPENDENT:
        szFmt = "Unknown independent capability!(%d, %s)(ind=%s)\n";
        return &IndependentTable();
    case CAP_LIST_BITRATE_CTRL:
        szFmt = "Unknown bitrate capability!(%d, %s)(bitrate=%s)\n";
        return &BitrateTable();
    case CAP_LIST_RTSP_PROTOCOL:
        szFmt = "Unknown rtsp protocol capability!(%d, %s)(protocol=%s)\n";
        return &RtspProtocolTable();
    case CAP_LIST_CODEC_OPTIMIZATION:
        szFmt = "Unknown codec optimization capability!(%d, %s)(codec optimization=%s)\n";
        return &CodecOptimizationTable();
    case CAP_LIST_SRTP:
        szFmt = "Unknown srtp support capability!(%d, %s)(srtp support=%s)\n";
        return &SrtpTable();
    case CAP_LIST_INTERCOM:
        szFmt = "Unknown intercom support capability!(%d, %s)(intercom support=%s)\n";
        return &IntercomTable();
    default:
        szFmt = nullptr;
        return nullptr;
    }
}

int Lookup(const std::map<std::string, int>& table, const std::string& key)
{
    auto it = table.find(key);
    return it == table.end() ? 0 : it->second;
}

}  // namespace

int ParseCapList(unsigned int type, const std::string& strValue)
{
    const char* szFmt = nullptr;
    const TokenTable* pTable = TableOf(type, szFmt);
    int mask = 0;
    size_t pos = 0;
    while (pos < strValue.size()) {
        size_t comma = strValue.find(',', pos);
        if (comma == std::string::npos) {
            comma = strValue.size();
        }
        const std::string token = Trim(strValue.substr(pos, comma - pos), " ");
        pos = comma + 1;
        if (!pTable) {
            CAP_PLAIN_LOG("devicecap", "Unknown parsing type (%d).\n", static_cast<int>(type));
            continue;
        }
        auto it = pTable->find(token);
        if (it == pTable->end()) {
            CAP_PLAIN_LOG("devicecap", szFmt, static_cast<int>(type), token.c_str(), strValue.c_str());
            continue;
        }
        mask |= it->second;
    }
    return mask;
}

int GetEdgeStorageTrigModeBit(const std::string& strName)
{
    static const std::map<std::string, int> kBits = {
        {"continuous", 0x1}, {"motion", 0x2},     {"alarm", 0x4}, {"audio", 0x8},
        {"tampering", 0x10}, {"disconnect", 0x20}, {"ai", 0x40},  {"qrcode", 0x80}};
    return Lookup(kBits, strName);
}

LENS_CAP_TYPE GetLensCapType(const std::string& strValue)
{
    if (strValue == "yes" || strValue == "edit" || strValue == "preset" || strValue == "step") {
        return LENS_CAP_STEP;
    }
    if (strValue == "continuous") {
        return LENS_CAP_CONTINUOUS;
    }
    return LENS_CAP_NONE;
}

std::pair<int, int> String2IntPair(const std::string& strText, const std::string& strSep)
{
    const std::vector<int> nums = String2IntVector(strText, strSep);
    if (nums.size() != 2) {
        return {0, 0};
    }
    return {nums[0], nums[1]};
}

int BitrateCtrlStr2Type(const std::string& strText) { return Lookup(BitrateTable(), strText); }

int TvStandardStr2Type(const std::string& strText)
{
    static const std::map<std::string, int> kCodes = {{"ntsc", 1}, {"pal", 2}};
    return Lookup(kCodes, strText);
}

int AutoPanStr2Type(const std::string& strText)
{
    static const std::map<std::string, int> kCodes = {{"ow", 1}, {"cam", 2}, {"cam_once", 3}};
    return Lookup(kCodes, strText);
}

void SplitSectionName(const std::string& strName, std::string& strFirst, std::string& strSecond)
{
    const size_t pos = strName.find("::");
    if (pos == std::string::npos) {
        strFirst = strName;
        strSecond.clear();
        return;
    }
    strFirst = strName.substr(0, pos);
    strSecond = strName.substr(pos + 2);
}

bool IsPTZCmdSupported(int cmd, int lensMask)
{
    if (lensMask == 0 || cmd < 1 || cmd > 44) {
        return false;
    }
    if (cmd == 1 || cmd == 17) {
        return (lensMask & LENS_CAP_PAN) != 0;
    }
    if (cmd == 9 || cmd == 25) {
        return (lensMask & LENS_CAP_TILT) != 0;
    }
    if (cmd == 34 || cmd == 35) {
        return (lensMask & LENS_CAP_ZOOM) != 0;
    }
    if (cmd == 33) {
        return (lensMask & LENS_CAP_HOME) != 0;
    }
    return true;
}

int ParseLeadingInt(const std::string& strText, LeadingIntOverflow overflow)
{
    // c_str() stops at an embedded NUL, as the C reader would. strtoll saturates at the range
    // of long long, which is wider than int on every target.
    const char* szBegin = strText.c_str();
    char* pEnd = nullptr;
    const long long v = strtoll(szBegin, &pEnd, 10);
    if (pEnd == szBegin) {
        return 0;
    }
    if (v > INT32_MAX || v < INT32_MIN) {
        if (overflow == LeadingIntOverflow::Zero) {
            return 0;
        }
        return v > INT32_MAX ? INT32_MAX : INT32_MIN;
    }
    return static_cast<int>(v);
}

int CapStr2Int(const std::string& strValue) { return ParseLeadingInt(strValue, LeadingIntOverflow::Clamp); }
