// Plain DeviceCap queries: lists, codec and streaming masks, per-codec defaults, RTSP, edge
// storage, key-frame interval, ranges and the intercom mask.
#include "capfile/caplist.h"
#include "capmodel/devicecap.h"
#include "utils/dputils.h"

namespace {

const int kZoomSpeedFeature = 4;
const int kAcsDurationFeature = 20;

std::list<int> IntsAt(const std::string& text, const char* szSeps)
{
    std::list<int> ints;
    for (const std::string& item : String2StrList(text, szSeps)) {
        ints.push_back(CapStr2Int(item));
    }
    return ints;
}

// Codec word of each video type with its bit in the codec mask.
struct CodecBit {
    int vdoType;
    unsigned int bit;
};
const CodecBit kCodecBits[] = {{1, 0x1}, {2, 0x2}, {3, 0x4}, {5, 0x8}, {6, 0x10}, {7, 0x20}, {8, 0x40}};

// A low-high range text: the pair when low is at least `floor` and not above high, else the
// default pair.
std::list<int> RangeOf(const std::string& text, int floor, int defaultValue)
{
    const size_t dash = text.find('-');
    if (!text.empty() && dash != std::string::npos) {
        const int low = CapStr2Int(text.substr(0, dash));
        const int high = CapStr2Int(text.substr(dash + 1));
        if (low <= high && low >= floor) {
            return {low, high};
        }
    }
    return {defaultValue, defaultValue};
}

}  // namespace

std::list<std::string> DeviceCap::GetChannelList() const { return String2StrList(m_strChannelList, ","); }
std::list<std::string> DeviceCap::GetMultiChannelAudioList() const { return String2StrList(m_strMultiChannelAudio, ","); }
std::list<std::string> DeviceCap::GetImageQualityList() const { return String2StrList(m_strImageQualityList, " ,"); }
std::list<std::string> DeviceCap::GetNtpServerList() const { return String2StrList(m_strNtpServer, ","); }
std::list<int> DeviceCap::GetVideoRotationList() const { return IntsAt(m_strVideoRotation, " ,"); }
std::list<std::string> DeviceCap::GetExposureControlList() const { return String2StrList(m_strExposureControl, " ,"); }
std::list<std::string> DeviceCap::GetExposureModeList() const { return String2StrList(m_strExposureMode, " ,"); }
std::list<std::string> DeviceCap::GetOsdFormatList() const { return String2StrList(m_strOsdFormat, " ,"); }
std::list<std::string> DeviceCap::GetOsdPositionList() const { return String2StrList(m_strOsdPosition, " ,"); }
std::list<std::string> DeviceCap::GetFovList() const { return String2StrList(m_strFieldOfView, ","); }
std::list<std::string> DeviceCap::GetFirmwareList() const { return String2StrList(m_strFirmwareList, ","); }
std::list<std::string> DeviceCap::GetCodecOptimizationList() const { return String2StrList(m_strCodecOptimization, ","); }
std::list<std::string> DeviceCap::GetVideoModeList() const { return String2StrList(m_strVideoModeList, ","); }
std::list<std::string> DeviceCap::GetSupplementLightModeList() const { return String2StrList(m_strSupplementLightMode, ","); }
std::list<std::string> DeviceCap::GetSupplementLightEventList() const { return String2StrList(m_strSupplementLightEvents, ","); }
std::list<std::string> DeviceCap::GetAuthMethodList() const { return String2StrList(m_strAuthMethodList, ","); }
std::list<int> DeviceCap::GetEdgeStorageClipLenList() const { return IntsAt(m_strEdgeStorageClipLen, " ,"); }
std::list<int> DeviceCap::GetEdgeStoragePreRecList() const { return IntsAt(m_strEdgeStoragePreRec, " ,"); }
std::list<int> DeviceCap::GetEdgeStoragePostRecList() const { return IntsAt(m_strEdgeStoragePostRec, " ,"); }
std::list<int> DeviceCap::GetRelayList() const { return ParseStrNumber(m_strRelay); }

std::list<std::string> DeviceCap::GetResoList(int vdoType) const
{
    const std::string codec = VdoType2Str(vdoType);
    return codec.empty() ? std::list<std::string>() : String2StrList(CapMapValue(m_mapResolutions, "resolutions_" + codec), " ,");
}

std::list<int> DeviceCap::GetFpsList(int vdoType, std::string strReso) const
{
    const std::string codec = VdoType2Str(vdoType);
    return codec.empty() ? std::list<int>() : IntsAt(CapMapValue(m_mapFps, "fps_" + codec + "_" + strReso), " ,");
}

unsigned int DeviceCap::GetVdoTypeCap() const
{
    const std::string* const values[] = {&m_strMjpeg, &m_strMpeg4, &m_strH264, &m_strMxpeg,
                                         &m_strH265,  &m_strSmart264, &m_strSmart265};
    unsigned int mask = 0;
    for (size_t i = 0; i < sizeof(values) / sizeof(values[0]); ++i) {
        if (!values[i]->empty()) {
            mask |= kCodecBits[i].bit;
        }
    }
    return mask;
}

int DeviceCap::GetDefVdoType() const
{
    static const CodecBit kPreferred[] = {{3, 0x4}, {7, 0x20}, {2, 0x2}, {1, 0x1}, {5, 0x8}, {6, 0x10}, {8, 0x40}};
    const unsigned int mask = GetVdoTypeCap();
    for (const CodecBit& c : kPreferred) {
        if (mask & c.bit) {
            return c.vdoType;
        }
    }
    return 0;
}

unsigned int DeviceCap::GetStreamingCap(int vdoType) const
{
    const std::string* value = nullptr;
    switch (vdoType) {
    case 1: value = &m_strMjpeg; break;
    case 2: value = &m_strMpeg4; break;
    case 3: value = &m_strH264; break;
    case 5: value = &m_strMxpeg; break;
    case 6: value = &m_strH265; break;
    case 7: value = &m_strSmart264; break;
    case 8: value = &m_strSmart265; break;
    default: return 0;
    }
    return static_cast<unsigned int>(ParseCapList(CAP_LIST_STREAMING, *value));
}

int DeviceCap::GetDefStreamingType(int vdoType) const
{
    const unsigned int mask = GetStreamingCap(vdoType);
    if (mask & 0x2) {
        return 2;
    }
    if (mask & 0x1) {
        return 1;
    }
    if (mask & 0x4) {
        return 5;
    }
    if (mask & 0x8) {
        return 6;
    }
    return 0;
}

unsigned int DeviceCap::GetResoIndependentCap() const
{
    return static_cast<unsigned int>(ParseCapList(CAP_LIST_INDEPENDENT, m_strResoIndependent));
}

unsigned int DeviceCap::GetFpsIndependentCap() const
{
    return static_cast<unsigned int>(ParseCapList(CAP_LIST_INDEPENDENT, m_strFpsIndependent));
}

unsigned int DeviceCap::GetQualityIndependentCap() const
{
    return static_cast<unsigned int>(ParseCapList(CAP_LIST_INDEPENDENT, m_strQualityIndependent));
}

unsigned int DeviceCap::GetBitrateCtrlIndependentCap() const
{
    return static_cast<unsigned int>(ParseCapList(CAP_LIST_INDEPENDENT, m_strBitrateCtrlIndependent));
}

int DeviceCap::GetRtspKeepAliveType() const
{
    if (m_strRtspKeepAlive == "get_param") {
        return 2;
    }
    if (m_strRtspKeepAlive == "none") {
        return 0;
    }
    return 1;
}

std::string DeviceCap::GetDefFov(int vdoType) const
{
    const std::string codec = VdoType2Str(vdoType);
    return codec.empty() ? std::string() : CapMapValue(m_mapDefFov, "default_field_of_view_" + codec);
}

int DeviceCap::GetDefRecStm(int vdoType) const
{
    const std::string codec = VdoType2Str(vdoType);
    return codec.empty() ? 0 : CapStr2Int(CapMapValue(m_mapDefRecStm, "default_rec_stream_" + codec));
}

int DeviceCap::GetDefLiveStm(int vdoType) const
{
    const std::string codec = VdoType2Str(vdoType);
    return codec.empty() ? 0 : CapStr2Int(CapMapValue(m_mapDefLiveStm, "default_live_stream_" + codec));
}

unsigned int DeviceCap::GetRtspProtocolCap() const
{
    return static_cast<unsigned int>(ParseCapList(CAP_LIST_RTSP_PROTOCOL, m_strRtspProtocol));
}

int DeviceCap::GetDefRtspProtocol() const
{
    static const std::pair<const char*, int> kCodes[] = {{"auto", 5}, {"auto_tcp", 5}, {"auto_udp", 4},
                                                         {"udp", 1},  {"tcp", 2},      {"http", 3}};
    for (const auto& code : kCodes) {
        if (m_strDefRtspProtocol == code.first) {
            return code.second;
        }
    }
    return 0;
}

std::list<int> DeviceCap::GetEdgeStorageTrigModeList() const
{
    std::list<int> bits;
    for (const std::string& name : String2StrList(m_strEdgeStorageTrigMode, " ,")) {
        bits.push_back(GetEdgeStorageTrigModeBit(name));
    }
    return bits;
}

std::list<int> DeviceCap::GetDefEdgeStorageTrigModeList() const
{
    std::list<int> bits;
    for (const std::string& name : String2StrList(m_strDefEdgeStorageTrigMode, " ,")) {
        bits.push_back(GetEdgeStorageTrigModeBit(name));
    }
    return bits;
}

bool DeviceCap::IsEdgeStorageSup() const { return !GetEdgeStorageTrigModeList().empty(); }

std::list<int> DeviceCap::GetEdgeStorageVdoTypeList() const
{
    std::list<int> types;
    if (!IsEdgeStorageSup()) {
        return types;
    }
    static const CodecBit kOrder[] = {{3, 0x4}, {7, 0x20}, {2, 0x2}, {1, 0x1}, {5, 0x8}, {6, 0x10}, {8, 0x40}};
    const unsigned int mask = GetVdoTypeCap();
    for (const CodecBit& c : kOrder) {
        if ((mask & c.bit) && m_strEdgeConfig.find("no_" + VdoType2Str(c.vdoType)) == std::string::npos) {
            types.push_back(c.vdoType);
        }
    }
    return types;
}

int DeviceCap::GetEdgeStorageDownloadType() const
{
    return m_strEdgeStorageDownloadType == "streaming" ? 1 : m_strEdgeStorageDownloadType == "file" ? 2 : 0;
}

int DeviceCap::GetNetworkInterfaceType() const
{
    return m_strNetworkInterface == "wired" ? 1 : m_strNetworkInterface == "wifi" ? 2 : 0;
}

PTZ_SPEED_CONFIG DeviceCap::GetPTZSpeedConfig() const
{
    return m_strPTZSpeedConfig == "speed_set" ? PTZ_SPEED_CONFIG_SPEED_SET : PTZ_SPEED_CONFIG_DEFAULT;
}

EXTRA_DATA_SRC DeviceCap::GetExtraDataSrc() const
{
    return m_strDefExtraDataSrc == "streaming" ? EXTRA_DATA_SRC_STREAMING : EXTRA_DATA_SRC_RTSP;
}

KEY_FRAME_TYPE DeviceCap::GetKeyFrameType() const
{
    return m_strKeyFrameIntervalUnit == "second" ? KEY_FRAME_TYPE_SECOND : KEY_FRAME_TYPE_FRAME;
}

unsigned int DeviceCap::GetCodecOptimizationCap() const
{
    return static_cast<unsigned int>(ParseCapList(CAP_LIST_CODEC_OPTIMIZATION, m_strCodecOptimization));
}

unsigned int DeviceCap::GetSrtpSupportCap() const
{
    return static_cast<unsigned int>(ParseCapList(CAP_LIST_SRTP, m_strSrtpSupport));
}

int DeviceCap::GetAutoPanType() const { return AutoPanStr2Type(m_strAutoPan); }
std::pair<int, int> DeviceCap::GetAutoPanSpeedRange() const { return String2IntPair(m_strCamAutoPanSpeedRange, " ,"); }
std::pair<int, int> DeviceCap::GetPresetSpeedRange() const { return String2IntPair(m_strPresetSpeedRange, " ,"); }
std::pair<int, int> DeviceCap::GetZoomSpeedRange() const { return String2IntPair(m_strZoomSpeedRange, " ,"); }

std::list<int> DeviceCap::GetKeyFrameIntervalCap(bool& blList) const
{
    blList = false;
    std::list<int> result;
    if (!m_strKeyFrameIntervalRange.empty()) {
        const size_t dash = m_strKeyFrameIntervalRange.find('-');
        if (dash != std::string::npos) {
            const int low = CapStr2Int(m_strKeyFrameIntervalRange.substr(0, dash));
            const int high = CapStr2Int(m_strKeyFrameIntervalRange.substr(dash + 1));
            if (high >= low && low > 0) {
                result = {low, high};
            }
        }
    } else if (!m_strKeyFrameIntervalList.empty()) {
        blList = true;
        result = IntsAt(m_strKeyFrameIntervalList, ",");
    }
    if (result.empty()) {
        result = {-1, -1};
    }
    return result;
}

std::string DeviceCap::GetNativeDewarpView(const std::string& strChannel, const std::string& strFov) const
{
    switch (m_NativeDewarpType) {
    case 2:
    case 4:
        return strChannel;
    case 1:
    case 5:
        return strFov;
    case 3:
        return strChannel.find("Original View") != std::string::npos ? strChannel : strFov;
    default:
        return "";
    }
}

std::list<int> DeviceCap::GetDefogLevelRange() const { return RangeOf(m_strDefogLevelRange, 1, 0); }
std::list<int> DeviceCap::GetQRCodeIntervalRange() const { return RangeOf(m_strQrcodeInterval, 5, -1); }
std::list<int> DeviceCap::GetSupplementLightDurationRange() const
{
    return RangeOf(m_strSupplementLightEventsDurationRange, 5, -1);
}
std::list<int> DeviceCap::GetWhiteLedIntensityRange() const { return RangeOf(m_strWhiteLedIntensityRange, 0, -1); }

std::pair<int, int> DeviceCap::GetDetParamRange(int detType, int param) const
{
    const KeyValueMap* pMap = nullptr;
    const char* szKey = nullptr;
    if (detType == 4 && param == 5) {
        pMap = &m_mapAudioDetRange;
        szKey = "audio_detect_level_range";
    } else if (detType == 3 && param == 6) {
        pMap = &m_mapTamperDetRange;
        szKey = "tampering_detect_duration_range";
    } else if (detType == 3 && param == 3) {
        pMap = &m_mapTamperDetRange;
        szKey = "tampering_detect_threshold_range";
    } else if (detType == 3 && param == 1) {
        pMap = &m_mapTamperDetRange;
        szKey = "tampering_detect_sensitivity_range";
    } else if (detType == 6 && param == 1) {
        pMap = &m_mapPirDetRange;
        szKey = "pir_detect_sensitivity_range";
    } else {
        return {0, 0};
    }
    return String2IntPair(CapMapValue(*pMap, szKey), "-");
}

unsigned int DeviceCap::GetIntercomCap() const
{
    if (GetCamType() != CAM_CATEGORY_INTERCOM) {
        return 0;
    }
    unsigned int mask = static_cast<unsigned int>(ParseCapList(CAP_LIST_INTERCOM, m_strIntercomCap));
    if (m_Doorbell > 0) {
        mask |= 0x1;
    }
    if (m_DIOCnt > 0 || m_DICnt > 0) {
        mask |= 0x2;
    }
    if (IsFeatureSup(kAcsDurationFeature)) {
        mask |= 0x10;
    }
    if (!ParseStrNumber(m_strRelay).empty()) {
        mask |= 0x4 | 0x8;
    }
    return mask;
}

unsigned int DeviceCap::GetPTZCap() const
{
    unsigned int mask = 0;
    const std::pair<bool, unsigned int> bits[] = {
        {!m_strPan.empty(), 0x1},
        {!m_strTilt.empty(), 0x2},
        {!m_strZoom.empty(), 0x4},
        {m_blHomeSup, 0x8},
        {m_blAbsPTZ, 0x10},
        {!m_strFocus.empty(), 0x20},
        {m_blAutoFocus, 0x40},
        {!m_strIris.empty(), 0x80},
        {m_PTZSpeedMax > 0, 0x100},
        {IsFeatureSup(kZoomSpeedFeature), 0x200},
        {m_strPTZConfig == "stream", 0x400},
    };
    for (const auto& b : bits) {
        if (b.first) {
            mask |= b.second;
        }
    }
    const Json::Value control = GetPTZControlJson();
    if (control.isMember("zoom_step_min") && control.isMember("zoom_step_max") &&
        CapStr2Int(control["zoom_step_min"].asString()) < CapStr2Int(control["zoom_step_max"].asString())) {
        mask |= 0x800;
    }
    return mask;
}
