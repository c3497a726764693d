#include "deviceapi/kit/driverhelpers.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <set>
#include <vector>

#include "commonutils.h"
#include "utils/dputils.h"
#include "korvzone.h"
#include "owdebuglog.h"
#include "vbasehash.h"
#include "utils/textint.h"

namespace {

int RoundHalfAway(double v)
{
    return static_cast<int>(std::round(v));
}

void DirectionSinCos(int direction, double& s, double& c)
{
    const double angle = (direction - 1) * 360.0 * 0.03125 * M_PI / 180.0;
    s = std::sin(angle);
    c = std::cos(angle);
}

}  // namespace

std::string JoinStrList(std::list<std::string> list, const std::string& sep)
{
    std::string out;
    bool first = true;
    for (const std::string& item : list) {
        if (!first) {
            out += sep;
        }
        out += item;
        first = false;
    }
    return out;
}

void SplitStrToList(std::string text, std::list<std::string>& out, const std::string& seps)
{
    if (seps.empty()) {
        if (!text.empty()) {
            out.push_back(text);
        }
        return;
    }
    std::string::size_type pos;
    while ((pos = text.find_first_of(seps)) != std::string::npos) {
        out.push_back(text.substr(0, pos));
        text.erase(0, pos + 1);
    }
    if (!text.empty()) {
        out.push_back(text);
    }
}

bool GetPresetNoFromName(const std::string& name, int& presetNo)
{
    presetNo = -1;
    const std::string::size_type pos = name.find(kPresetNameMarker);
    if (pos == std::string::npos) {
        return false;
    }
    const char* start = name.c_str() + pos + 4;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(start, &end, 10);
    if (end != start && errno == 0 && v >= INT_MIN && v <= INT_MAX) {
        presetNo = static_cast<int>(v);
    }
    return presetNo != -1;
}

int SplitResoStr(const std::string& reso, std::string& width, std::string& height)
{
    const std::string::size_type pos = reso.find('x');
    if (pos == std::string::npos) {
        return -1;
    }
    width = reso.substr(0, pos);
    height = reso.substr(pos + 1);
    return 0;
}

bool IsResoStrLess(const std::string& a, const std::string& b)
{
    const auto heightOf = [](const std::string& r) {
        const std::string::size_type pos = r.find('x');
        return TextToInt(pos == std::string::npos ? r : r.substr(pos + 1));
    };
    const int wa = TextToInt(a);
    const int wb = TextToInt(b);
    if (wa != wb) {
        return wa < wb;
    }
    return heightOf(a) < heightOf(b);
}

bool IsValidResoStr(const std::string& reso)
{
    const std::string width = DPCommonUtils::GetResoWidthStr(reso);
    const std::string height = DPCommonUtils::GetResoHeightStr(reso);
    if (width.empty() || height.empty() || TextToInt(width) < 1) {
        return false;
    }
    return TextToInt(height) > 0;
}

void GetPTZVectorByDirection(int direction, int speed, int& x, int& y)
{
    double s = 0.0;
    double c = 0.0;
    DirectionSinCos(direction, s, c);
    x = RoundHalfAway(speed * c);
    y = RoundHalfAway(speed * s);
}

void GetPTZPointByDirection(int direction, int& x, int& y)
{
    double s = 0.0;
    double c = 0.0;
    DirectionSinCos(direction, s, c);
    x = RoundHalfAway(c * 640);
    y = RoundHalfAway(s * 480);
}

void ToFrameCoord(int& x, int& y)
{
    x = (x + 640) / 2;
    y = (480 - y) / 2;
}

void ToCenterOffset(int& x, int& y)
{
    x -= 320;
    y -= 240;
}

// Computed wide so that large inputs cannot overflow; the result is cut back to int.
int GetSpeedBySpeedLevel(int level, std::pair<int, int> range)
{
    const int64_t v = range.first + (int64_t(level) - 1) * (int64_t(range.second) - range.first) / 4;
    return static_cast<int>(v);
}

int MapValueToRange(int value, std::pair<int, int> src, std::pair<int, int> dst)
{
    if (src.first == src.second) {
        return 0;
    }
    const int64_t v = dst.first + (int64_t(value) - src.first) * (int64_t(dst.second) - dst.first) /
                                      (int64_t(src.second) - src.first);
    return static_cast<int>(v);
}

int CheckPresetNo(int presetNo, int presetCnt)
{
    if (presetCnt < 1) {
        OWLOG(DEVICE_LOG, LOG_CATEG_UTILS, LOG_LEVEL_INFO, "No preset cabability\n");
        return 7;
    }
    if (presetNo < 0 || presetNo >= presetCnt) {
        OWLOG(DEVICE_LOG, LOG_CATEG_UTILS, LOG_LEVEL_INFO, "Invalid preset position number\n");
        return 3;
    }
    return 0;
}

void SortAdoCodecList(std::string& codecs)
{
    const std::set<std::string> present = String2StrSet(codecs, ",");
    std::vector<std::string> kept;
    for (const char* name : {"AAC", "G711", "G726"}) {
        if (present.count(name)) {
            kept.push_back(name);
        }
    }
    codecs = StrVector2String(kept, ",");
}

// The zone's POSIX TZ text from the platform's zone API; empty on any failure.
static std::string GetSysTimeZoneBySdk()
{
    std::string tz;
    VBASE_SZHASH* table = VBASESzHashAlloc(1024);
    if (!table) {
        OWLOG(DEVICE_LOG, LOG_CATEG_UTILS, LOG_LEVEL_INFO, "Failed to alloc timezone buffer.\n");
        return tz;
    }
    char zone[128] = {};
    int index = 0;
    if (KORVZoneGet(zone, sizeof(zone), &index) != 0) {
        OWLOG(DEVICE_LOG, LOG_CATEG_UTILS, LOG_LEVEL_INFO, "Failed to get system timezone.\n");
    } else if (KORVZoneGetInfo(zone, &table) < 0 || !VBASESzHashGetValue(table, "name")) {
        OWLOG(DEVICE_LOG, LOG_CATEG_UTILS, LOG_LEVEL_INFO, "Failed to get system timezone info.\n");
    } else if (const char* value = VBASESzHashGetValue(table, "POSIX_TZ")) {
        tz = value;
    }
    VBASESzHashFree(table);
    return tz;
}

std::string GetSysTimeZone()
{
    const std::string tz = GetSysTimeZoneBySdk();
    if (!tz.empty()) {
        return tz;
    }
    OWLOG(DEVICE_LOG, LOG_CATEG_UTILS, LOG_LEVEL_NOTICE, "failed to get timezone from VBLib\n");
    tzset();
    // Seconds west of UTC in hours, truncated: CST-8 at UTC+8, CST5 at UTC-5.
    return "CST" + itos(static_cast<long long>(static_cast<double>(timezone) / 3600.0));
}

int RotateCornerPos(int corner, bool clockwise)
{
    switch (corner) {
    case 2: return clockwise ? 4 : 3;
    case 3: return clockwise ? 2 : 5;
    case 4: return clockwise ? 5 : 2;
    case 5: return clockwise ? 3 : 4;
    default: return 0;
    }
}
