// One streaming channel: the values the recorder's stream wants in its document, the bit-rate
// arithmetic, and the setting sequence with its preparatory writes and waits.
#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/camapi/hikvision/isapipaths.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {

using namespace isapipath;

enum { kVbr = 1, kCbrCtrl = 2, kSmart = 4 };

const kit::ValueMap kCodecs{{VDO_TYPE_MJPEG, "MJPEG"}, {VDO_TYPE_MPEG4, "MPEG4"},       {VDO_TYPE_H264, "H.264"},
                            {VDO_TYPE_SMART_264, "H.264"}, {VDO_TYPE_H265, "H.265"}, {VDO_TYPE_SMART_265, "H.265"}};
const kit::ValueMap kQualities{{1, "1"}, {2, "20"}, {3, "40"}, {4, "80"}, {5, "100"}};

std::string Value(const std::map<std::string, std::string>& keys, const std::string& key)
{
    const auto it = keys.find(key);
    return it == keys.end() ? "" : it->second;
}

bool HasBitrates(std::map<std::string, std::string> keys)
{
    return HasAllParamValues(keys, {kStmCbr, kStmVbrUpper});
}

// Whether the stream writes a fixed quality: the VBR kinds.
bool WritesQuality(const STM_ELEMENT& ele)
{
    return ele.BitrateCtrl == kSmart ? ele.SmartBitrateCtrl == kVbr : ele.BitrateCtrl != kCbrCtrl;
}

}  // namespace

std::string GetVideoCodecType(int vdoType)
{
    return kCodecs.ToCam(vdoType);
}

std::string GetFixedQuality(const std::string& quality)
{
    for (int level = 1; level <= 5; ++level) {
        if (quality == std::to_string(level)) {
            return kQualities.ToCam(level);
        }
    }
    return "";
}

std::string GetRangeMax(const std::string& range)
{
    const size_t comma = range.find(',');
    return comma == std::string::npos ? "" : range.substr(0, comma);
}

std::string GetRangeMin(const std::string& range)
{
    const size_t comma = range.find(',');
    return comma == std::string::npos ? "" : range.substr(comma + 1);
}

bool HasAllParamValues(std::map<std::string, std::string>& keys, const std::list<std::string>& names)
{
    for (const std::string& name : names) {
        const auto it = keys.find(name);
        if (it == keys.end()) {
            keys[name] = "";
            return false;
        }
        if (it->second.empty()) {
            return false;
        }
    }
    return true;
}

std::string ClampParamValue(const std::string& value, const std::string& low, const std::string& high,
                            const std::string& fallback)
{
    std::string result = value;
    if (low.empty() || TextToInt(low) <= 0 || high.empty() || TextToInt(high) <= 0) {
        result = fallback;
    }
    if (!low.empty() && TextToInt(result) < TextToInt(low)) {
        result = low;
    }
    if (!high.empty() && TextToInt(result) > TextToInt(high)) {
        result = high;
    }
    return result;
}

int HIKVISIONV3API::CheckStmValues(const STM_ELEMENT& ele)
{
    std::string width;
    std::string height;
    if (GetVideoCodecType(ele.VdoType).empty() || SplitResoStr(ele.Reso, width, height) != 0 || width.empty() ||
        height.empty() || (WritesQuality(ele) && GetFixedQuality(ele.Quality).empty())) {
        HIKLOG(LOG_LEVEL_INFO, "Invalid stream setting: type %d, resolution [%s], quality [%s]\n", ele.VdoType,
               ele.Reso.c_str(), ele.Quality.c_str());
        return RET_CAMAPI_INVALID_PARAM;
    }
    return 0;
}

int HIKVISIONV3API::GetStmParams(const STM_ELEMENT& ele, int id, KeyMap& keys, KeyMap& ranges)
{
    const std::string path = StreamingChannel(id);
    keys.clear();
    for (const char* key : {kStmEnabled, kStmCodec, kStmSnapType, kStmWidth, kStmHeight, kStmCtrlType, kStmCbr,
                            kStmQuality, kStmMaxFps, kStmVbrUpper}) {
        keys[key] = "";
    }
    if (!m_DevCap.IsApiSpecified("SKIP_SET_GOV_LEN")) {
        keys[kStmKeyFrame] = "";
        keys[kStmGov] = "";
        keys[kStmSelfExtGov] = "";
    }
    if (ele.BitrateCtrl == kSmart) {
        keys[kStmVbrAverage] = "";
    }
    if (m_DevCap.IsApiSpecified("CLOSE_LBR")) {
        keys[kStmLbr] = "";
    }
    int ret = GetParams(path, keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get stream parameter failed %d\n", ret);
        return ret;
    }
    ranges.clear();
    ranges[kStmCbr] = "";
    ranges[kStmVbrUpper] = "";
    if ((ret = GetParamAttrs(path + "/capabilities", "opt,max,min", ranges)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get bitrate parameter failed.\n");
    }
    return 0;
}

bool HIKVISIONV3API::FillStmParams(const STM_ELEMENT& ele, KeyMap& keys, const KeyMap& ranges)
{
    bool blChanged = false;
    const auto set = [&keys, &blChanged](const std::string& key, const std::string& value) {
        blChanged = AssignIfUnequal(keys[key], value) != 0 || blChanged;
    };
    const bool blSkipGov = ((ele.VdoType == VDO_TYPE_SMART_264 || ele.VdoType == VDO_TYPE_SMART_265) && ele.StmNo == 1) ||
                           m_DevCap.IsApiSpecified("SKIP_SET_GOV_LEN");
    std::string width;
    std::string height;
    SplitResoStr(ele.Reso, width, height);
    set(kStmCodec, GetVideoCodecType(ele.VdoType));
    set(kStmEnabled, "true");
    set(kStmSnapType, "JPEG");
    set(kStmWidth, width);
    set(kStmHeight, height);
    set(kStmMaxFps, FpsToMaxFrameRate(ele.Fps));

    std::vector<std::string> govKeys;
    for (const char* key : {kStmGov, kStmSelfExtGov}) {
        const auto it = keys.find(key);
        if (it == keys.end() || it->second.empty()) {
            keys.erase(key);  // a GOV element the camera lacks is not added
        } else {
            govKeys.push_back(key);
        }
    }
    int gov = m_KeyFrameInterval >= 0 ? m_KeyFrameInterval : TextToInt(ele.Fps);
    if (!blSkipGov) {
        if (m_DevCap.IsApiSpecified("IFRAME_ATLEAST_TWO") && TextToInt(ele.Fps) == 1) {
            set(kStmKeyFrame, "2000");
            gov = gov < 2 ? 2 : gov;
        } else {
            set(kStmKeyFrame, "1000");
        }
        for (const std::string& key : govKeys) {
            set(key, std::to_string(gov));
        }
    }

    const KeyMap rates = GetBitrateParams(ele, ranges, keys);
    const std::string ctrl = Value(keys, kStmCtrlType);
    if (ele.BitrateCtrl == kCbrCtrl) {
        if (ctrl != "CBR" && ctrl != "cbr") {
            set(kStmCtrlType, "CBR");
        }
        set(kStmCbr, Value(rates, "bitrate"));
    } else if (ele.BitrateCtrl == kSmart) {
        if (ele.SmartBitrateCtrl == kVbr) {
            set(kStmCtrlType, "VBR");
            set(kStmQuality, GetFixedQuality(ele.Quality));
        } else if (ele.SmartBitrateCtrl == kCbrCtrl) {
            set(kStmCtrlType, "CBR");
        }
        set(kStmCbr, Value(rates, "bitrate"));
        set(kStmVbrUpper, Value(rates, "maxBitrate"));
        set(kStmVbrAverage, Value(rates, "avgBitrate"));
    } else {
        if (ctrl != "VBR" && ctrl != "vbr") {
            set(kStmCtrlType, "VBR");
        }
        set(kStmQuality, GetFixedQuality(ele.Quality));
        if (HasBitrates(keys)) {
            set(kStmCbr, Value(rates, "bitrate"));
            set(kStmVbrUpper, Value(rates, "maxBitrate"));
        }
    }
    if (m_DevCap.IsApiSpecified("CLOSE_LBR")) {
        set(kStmLbr, "false");
    }
    return blChanged;
}

HIKVISIONV3API::KeyMap HIKVISIONV3API::GetBitrateParams(const STM_ELEMENT& ele, const KeyMap& ranges,
                                                        const KeyMap& current)
{
    const std::string cbrRange = Value(ranges, kStmCbr);
    const std::string upperRange = Value(ranges, kStmVbrUpper);
    const auto clamp = [&](const std::string& value, const std::string& range, const char* key) {
        return ClampParamValue(value, GetRangeMin(range), GetRangeMax(range), Value(current, key));
    };
    KeyMap out;
    if (ele.BitrateCtrl == kCbrCtrl) {
        out["bitrate"] = clamp(std::to_string(ele.Cbr), cbrRange, kStmCbr);
    } else if (ele.BitrateCtrl == kSmart) {
        out["bitrate"] = clamp(std::to_string(ele.Cbr), cbrRange, kStmCbr);
        out["maxBitrate"] = clamp(std::to_string(ele.Cbr), upperRange, kStmVbrUpper);
        out["avgBitrate"] = ClampParamValue(std::to_string(ele.AvgBitrate), GetRangeMin(upperRange), out["maxBitrate"],
                                            Value(current, kStmVbrAverage));
    } else {
        const std::string q = GetBitRateByQual(ele);
        out["bitrate"] = clamp(q, cbrRange, kStmCbr);
        out["maxBitrate"] = clamp(q, upperRange, kStmVbrUpper);
    }
    return out;
}

int HIKVISIONV3API::SetStmParams(const STM_ELEMENT& ele, int id)
{
    const std::string path = StreamingChannel(id);
    const kit::WaitAfterChange settle(5);
    int ret = CheckStmValues(ele);
    if (ret != 0) {
        return ret;
    }
    if (TextToInt(ele.Fps) > 44 && m_DevCap.IsApiSpecified("WDR_SUPPORT") && CloseWDRMode() != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to close WDR mode.\n");
    }
    if (ele.BitrateCtrl == kSmart && (ret = PreSetSmartBitrate(ele, id)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to pre set smart bitrate\n");
        return ret;
    }
    KeyMap keys;
    KeyMap ranges;
    if ((ret = GetStmParams(ele, id, keys, ranges)) != 0) {
        return ret;
    }
    // A switch to or from H.265 may drop the bit rate sent with it: the same map goes again.
    const std::string wantedCodec = GetVideoCodecType(ele.VdoType);
    const std::string camCodec = Value(keys, kStmCodec);
    bool blRewrite = false;
    if (camCodec != wantedCodec && (camCodec == "H.265" || wantedCodec == "H.265")) {
        const std::string cbr = std::to_string(ele.Cbr);
        switch (ele.BitrateCtrl) {
            case kCbrCtrl:
                blRewrite = Value(keys, kStmCbr) == cbr;
                break;
            case kVbr:
                blRewrite = Value(keys, kStmQuality) == GetFixedQuality(ele.Quality);
                break;
            case kSmart:
                blRewrite = Value(keys, kStmCbr) == cbr || Value(keys, kStmVbrUpper) == cbr ||
                            Value(keys, kStmVbrAverage) == std::to_string(ele.AvgBitrate);
                break;
            default:
                break;
        }
    }
    const bool blChanged = FillStmParams(ele, keys, ranges);
    const bool blRefill = ele.BitrateCtrl == kVbr && !HasBitrates(keys);
    bool blWritten = false;
    if (blChanged) {
        if ((ret = WriteParams(path, keys, 10, false, blWritten)) != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Set parameter failed %d\n", ret);
            return ret;
        }
        if (blWritten) {
            settle();
        }
    }
    if (blRewrite) {
        ret = WriteParams(path, keys, 10, true, blWritten);
        settle();
        if (ret != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Set parameter again failed %d\n", ret);
            return ret;
        }
    }
    if (blRefill) {
        // After a switch to VBR the camera shows its bit rates: they are written now.
        KeyMap rates{{kStmCbr, ""}, {kStmVbrUpper, ""}};
        if ((ret = GetParams(path, rates)) != 0) {
            return ret;
        }
        if (HasBitrates(rates)) {
            const KeyMap wanted = GetBitrateParams(ele, ranges, rates);
            const bool blDiff = (AssignIfUnequal(rates[kStmCbr], Value(wanted, "bitrate")) |
                                 AssignIfUnequal(rates[kStmVbrUpper], Value(wanted, "maxBitrate"))) != 0;
            if (blDiff) {
                if ((ret = WriteParams(path, rates, 10, false, blWritten)) != 0) {
                    HIKLOG(LOG_LEVEL_INFO, "Set bitrate failed %d\n", ret);
                    return ret;
                }
                if (blWritten) {
                    settle();
                }
            }
        }
    }
    return 0;
}

int HIKVISIONV3API::CloseWDRMode()
{
    const bool blIsp = m_DevCap.IsApiSpecified("WDR_ISP_MODE");
    const char* const ispPath = "/ISAPI/Image/channels/1/ISPMode";
    const kit::WaitAfterChange ispWait(2);
    std::string mode;
    int ret = 0;
    if (blIsp) {
        if ((ret = GetParam(ispPath, "ISPMode/mode", mode)) != 0) {
            HIKLOG(LOG_LEVEL_DEBUG, "Get ISP mode failed %d\n", ret);
        }
        if (mode != "auto") {
            if ((ret = SetParam(ispPath, "ISPMode/mode", "auto")) == 0) {
                ispWait();
            } else {
                HIKLOG(LOG_LEVEL_DEBUG, "Set ISP mode auto failed %d\n", ret);
            }
        }
    }
    if ((ret = SetParam("/ISAPI/Image/channels/1/WDR", "WDR/mode", "close")) != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Set WDR close failed %d\n", ret);
    }
    if (blIsp) {
        if ((ret = SetParam(ispPath, "ISPMode/mode", "schedule")) == 0) {
            ispWait();
        } else {
            HIKLOG(LOG_LEVEL_DEBUG, "Set ISP mode to schedule failed %d\n", ret);
        }
    }
    if ((ret = SetParam("/ISAPI/Image/channels/1/WDR/day", "WDR/mode", "close")) != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Set day mode WDR close failed %d\n", ret);
    }
    if ((ret = SetParam("/ISAPI/Image/channels/1/WDR/night", "WDR/mode", "close")) != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Set night mode WDR close failed %d\n", ret);
    }
    if (blIsp && mode != "schedule") {
        if ((ret = SetParam(ispPath, "ISPMode/mode", mode)) == 0) {
            ispWait();
        } else {
            HIKLOG(LOG_LEVEL_DEBUG, "Set ISP mode failed %d\n", ret);
        }
    }
    if ((ret = SetParam("/ISAPI/Image/channels/1/corridor", "corridor/enabled", "false")) != 0) {
        HIKLOG(LOG_LEVEL_DEBUG, "Set rotate close failed %d\n", ret);
    }
    return ret;
}

int HIKVISIONV3API::PreSetSmartBitrate(const STM_ELEMENT& ele, int id)
{
    if (!m_DevCap.IsApiSpecified("SET_CBR_BEFORE_SMART")) {
        return 0;
    }
    KeyMap keys{{kStmCtrlType, "CBR"}, {kStmCbr, std::to_string(ele.Cbr)}};
    bool blWritten = false;
    const int ret = WriteParams(StreamingChannel(id), keys, 10, false, blWritten);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_NOTICE, "Failed to pre-set cbr before smart codec.\n");
        return ret;
    }
    if (blWritten) {
        kit::WaitAfterChange(5)();
    }
    return 0;
}
