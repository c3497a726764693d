// Quirk flags with values and the detection queries.
#include <vector>

#include "capfile/caplist.h"
#include "capmodel/devicecap.h"
#include "utils/dputils.h"

namespace {

const int kDetMotion = 1;
const int kDetTamper = 3;
const int kDetAudio = 4;
const int kDetPir = 6;
const int kDetQrcode = 9;

// The first entry KEY:v1[:v2] with exactly `count` values after the key.
bool FindQuirkValues(const std::set<std::string>& quirks, const std::string& key, size_t count, int& first, int& second)
{
    first = 0;
    second = 0;
    for (const std::string& entry : quirks) {
        const std::vector<std::string> pieces = String2StrVector(entry, ":");
        if (pieces.size() != count + 1 || pieces[0] != key) {
            continue;
        }
        first = CapStr2Int(pieces[1]);
        if (count == 2) {
            second = CapStr2Int(pieces[2]);
        }
        return true;
    }
    return false;
}

}  // namespace

bool DeviceCap::GetApiSpecifiedVal(const std::string& strKey, int& value) const
{
    int unused = 0;
    return FindQuirkValues(m_setApiSpecific, strKey, 1, value, unused);
}

bool DeviceCap::GetApiSpecifiedVals(const std::string& strKey, int& first, int& second) const
{
    return FindQuirkValues(m_setApiSpecific, strKey, 2, first, second);
}

bool DeviceCap::IsOnvifDOSup() const
{
    if (m_strApi == "onvif" || m_strApi == "uniview" || m_strApi == "ezwatching" || m_strApi == "imou") {
        return true;
    }
    return IsApiSpecified("ONVIF_DO");
}

FRAME_TIME_CORRECTION DeviceCap::GetFrameTimeCorrection() const
{
    return IsApiSpecified("USE_CURR_TIME_AS_PTS") ? FRAME_TIME_CORRECTION_CURR_TIME : FRAME_TIME_CORRECTION_NONE;
}

unsigned int DeviceCap::GetDetCap(int detType) const
{
    switch (detType) {
    case kDetMotion: return static_cast<unsigned int>(ParseCapList(CAP_LIST_MOTION, m_strMotion));
    case kDetTamper: return static_cast<unsigned int>(ParseCapList(CAP_LIST_TAMPER_DETECT, m_strTamperDetect));
    case kDetAudio: return static_cast<unsigned int>(ParseCapList(CAP_LIST_AUDIO_DETECT, m_strAudioDetect));
    case kDetPir: return static_cast<unsigned int>(ParseCapList(CAP_LIST_PIR_DETECT, m_strPir));
    case kDetQrcode: return static_cast<unsigned int>(ParseCapList(CAP_LIST_QRCODE_DETECT, m_strQrcodeDetect));
    default: return 0;
    }
}

bool DeviceCap::IsDetCapSup(int detType, int vdoType) const
{
    unsigned int bit = 0;
    switch (vdoType) {
    case 1: bit = 0x1; break;
    case 2: bit = 0x2; break;
    case 3:
    case 7: bit = 0x4; break;
    case 5: bit = 0x8; break;
    case 6:
    case 8: bit = 0x10; break;
    default: return false;
    }
    return (GetDetCap(detType) & bit) != 0;
}

std::list<int> DeviceCap::GetDetParamList(int detType) const
{
    struct Word {
        const char* szWord;
        int id;
    };
    static const Word kMotion[] = {{"sensitivity", 1}, {"percentage", 2}, {"threshold", 3}, {"object_size", 4}, {"history", 8}};
    static const Word kAudio[] = {{"level", 5}};
    static const Word kTamper[] = {{"duration", 6}, {"threshold", 3}, {"sensitivity", 1}};
    static const Word kPir[] = {{"sensitivity", 1}};
    const Word* pBegin = nullptr;
    const Word* pEnd = nullptr;
    std::list<std::string> words;
    switch (detType) {
    case kDetMotion:
        words = String2StrList(m_strMotionParam, " ,");
        pBegin = std::begin(kMotion), pEnd = std::end(kMotion);
        break;
    case kDetAudio:
        words = String2StrList(m_strAudioDetectParam, ",");
        pBegin = std::begin(kAudio), pEnd = std::end(kAudio);
        break;
    case kDetTamper:
        words = String2StrList(m_strTamperDetectParam, ",");
        pBegin = std::begin(kTamper), pEnd = std::end(kTamper);
        break;
    case kDetPir:
        words = String2StrList(m_strPirDetectParam, ",");
        pBegin = std::begin(kPir), pEnd = std::end(kPir);
        break;
    default:
        return {};
    }
    std::list<int> ids;
    for (const std::string& word : words) {
        for (const Word* p = pBegin; p != pEnd; ++p) {
            if (word == p->szWord) {
                ids.push_back(p->id);
                break;
            }
        }
    }
    return ids;
}

bool DeviceCap::IsDetDependMotion(int detType) const
{
    return detType == kDetPir && m_strPirDepend == "depend_motion";
}

std::list<int> DeviceCap::GetDetModeList(int detType) const
{
    if (detType != kDetMotion) {
        return {};
    }
    if (m_strMotionMode.empty()) {
        return {0, 1};
    }
    std::list<int> modes;
    for (const std::string& word : String2StrList(m_strMotionMode, ",")) {
        if (word == "keep") {
            modes.push_back(0);
        } else if (word == "motion") {
            modes.push_back(1);
        } else if (word == "pir") {
            modes.push_back(16);
        } else if (word == "motion_pir") {
            modes.push_back(17);
        }
    }
    return modes;
}

std::map<int, int> DeviceCap::GetMotionRoiInfo() const
{
    std::map<int, int> info{{1, 0}};
    const std::vector<std::string> items = [&] {
        const std::list<std::string> l = String2StrList(m_strMotionRoi, ",");
        return std::vector<std::string>(l.begin(), l.end());
    }();
    if (items.empty()) {
        return info;
    }
    const std::string& shape = items[0];
    if (shape == "rectangle") {
        info[1] = 1;
        if (items.size() > 1) {
            info[2] = CapStr2Int(items[1]);
        }
    } else if (shape == "array") {
        info[1] = 2;
        if (items.size() > 1) {
            // Columns "x" rows; both parts must be there.
            const std::string& grid = items[1];
            const size_t x = grid.find('x');
            const std::string rows = x == std::string::npos ? std::string() : Trim(grid.substr(x + 1), " \t\r\n\v\f");
            if (x != std::string::npos && x > 0 && !rows.empty()) {
                info[3] = CapStr2Int(grid.substr(0, x));
                info[4] = CapStr2Int(rows);
            }
        }
    } else if (shape == "polygon") {
        info[1] = 3;
        if (items.size() > 1) {
            info[5] = CapStr2Int(items[1]);
        }
        if (items.size() > 2) {
            info[2] = CapStr2Int(items[2]);
        }
    }
    return info;
}

std::list<std::list<int>> DeviceCap::GetExposureGainIllegalPairs() const
{
    std::list<std::list<int>> pairs;
    for (const std::string& item : String2StrList(m_strExposureGainRangeIllegalPair, ",")) {
        const std::list<int> nums = String2IntList(item, ":");
        if (nums.size() == 2 && nums.back() >= nums.front()) {
            pairs.push_back(nums);
        }
    }
    return pairs;
}
