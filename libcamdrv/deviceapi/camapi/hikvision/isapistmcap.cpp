// The stream part of the capability report: video inputs, streaming channels and, per
// streaming channel, its codecs, resolutions, frame rates and bit-rate ranges.
#include <algorithm>
#include <set>

#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/camapi/hikvision/isapipaths.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

using namespace isapipath;

const char* const kAudioAttr = "StreamingChannel/Audio/audioCompressionType";
const char* const kDscWidth =
    "DynamicCap/ResolutionAvailableDscriptorList/ResolutionAvailableDscriptor/videoResolutionWidth";
const char* const kDscHeight =
    "DynamicCap/ResolutionAvailableDscriptorList/ResolutionAvailableDscriptor/videoResolutionHeight";
const char* const kDscFps = "DynamicCap/ResolutionAvailableDscriptorList/ResolutionAvailableDscriptor/supportedFrameRate";

const kit::ValueMap kVideoCodecs = kit::ValueMap::Texts({{"h264", "H.264"},
                                                          {"h265", "H.265"},
                                                          {"smart_264", "H.264_plus"},
                                                          {"smart_265", "H.265_plus"},
                                                          {"mpeg4", "MPEG4"},
                                                          {"mjpeg", "MJPEG"}});
const kit::ValueMap kAudioCodecs =
    kit::ValueMap::Texts({{"G711", "G.711ulaw"}, {"G711", "G.711alaw"}, {"G726", "G.726"}});

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

std::string Join(const std::vector<std::string>& items)
{
    return StrVector2String(items, ",");
}

// The frame rates of one resolution: hundredths of a frame per second to whole ones from 1 to
// 480, ascending.
std::string FpsList(const std::string& text)
{
    std::vector<long> fps;
    for (const std::string& piece : String2StrList(text, ",")) {
        const long f = TextToInt(piece) / 100;
        if (f >= 1 && f <= 480) {
            fps.push_back(f);
        }
    }
    std::sort(fps.begin(), fps.end());
    std::vector<std::string> out;
    for (long f : fps) {
        out.push_back(std::to_string(f));
    }
    return Join(out);
}

}  // namespace

std::string ConvertVideoCodec(const std::string& codec)
{
    return kVideoCodecs.TextToRec(codec);
}

std::string ConvertAudioCodec(const std::string& codec)
{
    return kAudioCodecs.TextToRec(codec);
}

std::string GetBitrateRange(const std::string& range)
{
    long max = 16384;
    long min = 32;
    const size_t comma = range.find(',');
    if (comma != std::string::npos) {
        max = TextToInt(range.substr(0, comma));
        min = TextToInt(range.substr(comma + 1));
        min = min <= 0 ? 32 : min;
        max = max <= 0 ? 16384 : max;
    }
    if (max < min) {
        min = 32;
        max = 16384;
    }
    return std::to_string(min) + "-" + std::to_string(max);
}

void HIKVISIONV3API::AddQuirk(const std::string& flag)
{
    m_QuirkList.push_back(flag);
}

bool HIKVISIONV3API::HasVideoCodec(const std::string& codec, bool blConvert)
{
    const std::string name = blConvert ? ConvertVideoCodec(codec) : codec;
    return std::find(m_CodecList.begin(), m_CodecList.end(), name) != m_CodecList.end();
}

void HIKVISIONV3API::AddVideoCodecs(const std::string& codecs)
{
    for (const std::string& piece : String2StrList(codecs, ",")) {
        if (HasVideoCodec(piece, true)) {
            continue;
        }
        const std::string name = ConvertVideoCodec(piece);
        if (!name.empty()) {
            m_CodecList.push_back(name);
        }
    }
}

bool HIKVISIONV3API::HasAudioFormat(const std::string& codec)
{
    const std::string name = ConvertAudioCodec(codec);
    return std::find(m_AudioFormatList.begin(), m_AudioFormatList.end(), name) != m_AudioFormatList.end();
}

void HIKVISIONV3API::AddAudioFormats(const std::string& codecs)
{
    bool blUlaw = false;
    bool blAlaw = false;
    for (const std::string& piece : String2StrList(codecs, ",")) {
        if (!HasAudioFormat(piece) && !ConvertAudioCodec(piece).empty()) {
            m_AudioFormatList.push_back(ConvertAudioCodec(piece));
        }
        blUlaw = blUlaw || piece == "G.711ulaw";
        blAlaw = blAlaw || piece == "G.711alaw";
    }
    if (blAlaw && !blUlaw && std::find(m_QuirkList.begin(), m_QuirkList.end(), "SET_G711A") == m_QuirkList.end()) {
        AddQuirk("SET_G711A");
    }
}

void HIKVISIONV3API::UpdateGovRange(const std::string& gov)
{
    const size_t comma = gov.find(',');
    const std::string maxText = comma == std::string::npos ? gov : gov.substr(0, comma);
    const std::string minText = comma == std::string::npos ? gov : gov.substr(comma + 1);
    const int min = static_cast<int>(TextToInt(minText));
    const int max = static_cast<int>(TextToInt(maxText));
    if (min > m_MinKeyFrameInterval) {
        m_MinKeyFrameInterval = min;
    }
    if (max < m_MaxKeyFrameInterval) {
        m_MaxKeyFrameInterval = max;
    }
}

int HIKVISIONV3API::GetStmSettings()
{
    Section& basic = BasicSection();
    if (!IsValidCgiRet("/ISAPI/Streaming/channels/1", "StreamingChannel/enabled") &&
        IsValidCgiRet("/ISAPI/Streaming/channels/101", "StreamingChannel/enabled")) {
        AddQuirk("FULL_STM_NUM");
    }
    KeyListMap inputs{{"VideoInputChannelList/VideoInputChannel/id", {}}};
    int ret = GetParamLists("/ISAPI/System/Video/inputs/channels", inputs);
    const std::list<std::string>& inputIds = inputs.begin()->second;
    if (ret != 0 || inputIds.empty()) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to find channel info: %d\n", ret);
    }
    if (inputIds.size() > 1) {
        basic["channel_list"] = StrList2String(inputIds, ",");
        basic["multi_channel_audio"] = basic["channel_list"];
        basic["multilens"] = std::to_string(inputIds.size());
        AddQuirk("MULTI_CHANNELS");
        std::list<std::string> vcaTypes;
        for (const std::string& id : inputIds) {
            KeyMap vca{{"VCAResource/type", ""}};
            const int vcaRet =
                GetParamAttrs("/ISAPI/System/Video/inputs/channels/" + id + "/VCAResource/capabilities", "opt", vca);
            if (vcaRet != 0) {
                HIKLOG(LOG_LEVEL_DEBUG, "Failed to find VCA Resource capabilities (channel id: %s): %d\n", id.c_str(),
                       vcaRet);
            } else if (!vca["VCAResource/type"].empty()) {
                vcaTypes.push_back(vca["VCAResource/type"]);
            }
        }
        if (vcaTypes.size() >= 2) {
            AddQuirk("MULTI_CH_VCA_RESOURCE");
        }
    }
    KeyListMap streams{{"StreamingChannelList/StreamingChannel/id", {}}};
    if ((ret = GetParamLists(kStreamingChannels, streams)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to find stream info: %d\n", ret);
        return ret;
    }
    const std::list<std::string>& stmIds = streams.begin()->second;
    if (stmIds.empty()) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to find stream info: %d\n", 0);
        return 0;
    }
    std::list<std::string> audioChannels;
    for (const std::string& id : stmIds) {
        if ((ret = FillStmCap(id, audioChannels)) != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Failed to fill stream cap: %d\n", ret);
            return ret;
        }
    }
    if (!basic.count("channel_list")) {
        if (stmIds.size() > 1) {
            basic["multi_streams"] = std::to_string(stmIds.size());
        }
        return 0;
    }
    if (!audioChannels.empty()) {
        basic["multi_channel_audio"] = StrList2String(audioChannels, ",");
    }
    int highest = 1;
    for (const std::string& id : stmIds) {
        // An id shorter than three characters names no stream number.
        if (id.size() >= 3) {
            highest = std::max(highest, TextToInt(id.substr(2, 1)));
        }
    }
    if (highest != 1) {
        basic["multi_streams"] = std::to_string(highest);
    }
    return 0;
}

int HIKVISIONV3API::FillStmCap(const std::string& id, std::list<std::string>& audioChannels)
{
    Section& basic = BasicSection();
    const bool blMulti = basic.count("channel_list") > 0;
    const std::string prefix = blMulti && id.size() == 3 ? id.substr(0, 1) : "";
    const std::string stmText = id.size() == 3 ? id.substr(2, 1) : id;
    Section& section = m_CapMap[(prefix.empty() ? "" : prefix + ",") + "stream_" + stmText];
    const std::string base = std::string(kStreamingChannels) + id;

    KeyMap attrs{{kStmCodec, ""}, {kStmCtrlType, ""}, {kStmCbr, ""}, {kStmGov, ""},
                 {kStmSnapType, ""},  {kStmMaxFps, ""},  {kAudioAttr, ""}};
    int ret = GetParamAttrs(base + "/capabilities", "opt,max,min", attrs);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get channel cap: %d\n", ret);
        return ret;
    }
    if (attrs[kStmSnapType] == "JPEG" && TextToInt(stmText) == 1 && (prefix.empty() || prefix == "1")) {
        const std::string shotId = std::to_string(GetIsapiCH(m_VideoMode, m_Fov, m_LiveStm.StmNo, true));
        if (SendHttpGet(std::string(kStreamingChannels) + shotId + "/picture", 10,
                        !m_DevCap.IsApiSpecified("DIGEST_AUTH"), DPNet::HTTP_VER_1_1) == 0) {
            AddQuirk("SNAPSHOT_WITHOUT_RESO");
        }
    }
    std::string codecs = attrs[kStmCodec];
    if ((Contains(codecs, "H.264") || Contains(codecs, "H.265")) && id == "101") {
        KeyMap smart{{"DynamicCap/CodecParamDscriptorList/CodecParamDscriptor/SmartCodecCap/readOnlyParams", ""}};
        if (GetParamAttrs(base + "/dynamicCap", "opt", smart) != 0) {
            m_blSmartCodec = false;
        } else {
            m_blSmartCodec = !smart.begin()->second.empty();
        }
    }
    if (m_blSmartCodec && id != "103") {
        if (Contains(codecs, "H.264")) {
            codecs += ",H.264_plus";
        }
        if (Contains(codecs, "H.265")) {
            codecs += ",H.265_plus";
        }
    }
    AddVideoCodecs(codecs);
    if (m_CodecList.empty()) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get valid video codec\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    AddAudioFormats(attrs[kAudioAttr]);
    if (!attrs[kAudioAttr].empty() && TextToInt(stmText) == 1 && !prefix.empty()) {
        audioChannels.push_back(prefix);
    }
    UpdateGovRange(attrs[kStmGov]);

    KeyListMap dsc{{kDscWidth, {}}, {kDscHeight, {}}, {kDscFps, {}}};
    if ((ret = GetParamLists(base + "/dynamicCap", dsc)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to get channel reso info: %d\n", ret);
        return ret;
    }
    std::vector<std::string> keyCodecs;
    for (const std::string& piece : String2StrList(codecs, ",")) {
        if (!ConvertVideoCodec(piece).empty()) {
            keyCodecs.push_back(ConvertVideoCodec(piece));
        }
    }
    const std::string codecKey = Join(keyCodecs);
    std::vector<std::string> resos;
    std::map<std::string, std::vector<std::string>> byFps;
    auto fpsIt = dsc[kDscFps].begin();
    for (auto w = dsc[kDscWidth].begin(), h = dsc[kDscHeight].begin();
         w != dsc[kDscWidth].end() && h != dsc[kDscHeight].end(); ++w, ++h) {
        const std::string reso = *w + "x" + *h;
        resos.push_back(reso);
        const bool blHave = fpsIt != dsc[kDscFps].end() && !fpsIt->empty();
        byFps[FpsList(blHave ? *fpsIt : attrs[kStmMaxFps])].push_back(reso);
        if (fpsIt != dsc[kDscFps].end()) {
            ++fpsIt;
        }
    }
    section["resolutions_[" + codecKey + "]"] = Join(resos);
    for (const auto& kv : byFps) {
        section["fps_[" + codecKey + "]_[" + Join(kv.second) + "]"] = kv.first;
    }
    std::string ctrl = attrs[kStmCtrlType];
    StringToLowerCase(ctrl);
    std::vector<std::string> normal;
    std::vector<std::string> smartGroup;
    for (const char* c : {"mjpeg", "mpeg4", "h264", "h265"}) {
        if (Contains(codecKey, c)) {
            normal.push_back(c);
        }
    }
    for (const char* c : {"smart_264", "smart_265"}) {
        if (!Contains(codecKey, c)) {
            continue;
        }
        if (id == "101") {
            smartGroup.push_back(c);
        } else if (id == "102") {
            normal.push_back(c);
        }
    }
    std::vector<std::string> all = normal;
    all.insert(all.end(), smartGroup.begin(), smartGroup.end());
    const std::string range = GetBitrateRange(attrs[kStmCbr]);
    if (!normal.empty()) {
        section["bitrate_control_[" + Join(normal) + "]"] = ctrl;
    }
    if (!all.empty()) {
        section["cbr_range_[" + Join(all) + "]"] = range;
    }
    if (!smartGroup.empty()) {
        section["bitrate_control_[" + Join(smartGroup) + "]"] = "smart";
        section["avg_bitrate_range_[" + Join(smartGroup) + "]"] = range;
        section["smart_bitrate_control"] = "vbr";
    }
    return 0;
}
