// The media capability of the report: with Media 1 a multi-stream report (one "stream_N"
// section per encoder configuration the codec encoder map keeps) when some codec keeps two or
// more encoders, else the traditional report; with Media 2 always the multi-stream report.
// Then the audio encoder capability.
#include <list>
#include <map>
#include <string>

#include "capfile/caplist.h"
#include "deviceapi/kit/capsection.h"
#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvif/camapi-onvif/onvifapitexts.h"
#include "onvif/camapi-onvif/onvifcapranges.h"
#include "utils/dputils.h"

namespace {

using kit::CapAdd;
using kit::CapSet;

// "frame,min-max" for a GOV range with 0 < min < max; empty otherwise.
std::string KeyFrameRange(const std::string& min, const std::string& max)
{
    if (min.empty() || max.empty()) {
        return "";
    }
    const int lo = CapStr2Int(min);
    const int hi = CapStr2Int(max);
    return 0 < lo && lo < hi ? "frame," + min + "-" + max : "";
}

// The camera's encoder configurations, without one that repeats the configuration just before
// it: 0 with the list (an empty one logged), or the failed request's result.
template <typename Media>
int ReadStreamEncoders(Media& media, std::list<OVF_MED_VDO_ENC_CONF>& confs)
{
    const int ret = media.GetVideoEncoderConfigurations(confs);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get video encoder available list failed. [%d]\n", ret);
        return ret;
    }
    confs.unique([](const OVF_MED_VDO_ENC_CONF& a, const OVF_MED_VDO_ENC_CONF& b) { return a.Token == b.Token; });
    if (confs.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get valid video codec.\n");
    }
    return 0;
}

// The basic-settings keys every multi-stream report ends with.
void AddStreamListKeys(ONVIFAPI::CapSection& basic, const std::list<std::string>& stmTokens)
{
    CapAdd(basic, "channel_list", "1");
    CapAdd(basic, "default_channel", "1");
    if (!stmTokens.empty()) {
        CapAdd(basic, "onvif_stream_encoders", StrList2String(stmTokens, ","));
    }
}

}  // namespace

int ONVIFAPI::GetMediaCap(CapSectionList& sections)
{
    const int ret = GetVdoEncoderCap(sections);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get camera video capability failed. %d\n", ret);
        return ret;
    }
    const int audRet = GetAudEncoderCap(sections.front());
    if (audRet != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get camera audio capability failed. %d\n", audRet);
    }
    return 0;
}

int ONVIFAPI::GetMedia2Cap(CapSectionList& sections)
{
    const int ret = GetMedia2VdoEncoderCap(sections);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get media2 camera video capability failed. %d\n", ret);
        return ret;
    }
    const int audRet = GetAudEncoderCap(sections.front());
    if (audRet != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get media2 camera audio capability failed. %d\n", audRet);
    }
    return 0;
}

int ONVIFAPI::GetVdoEncoderCap(CapSectionList& sections)
{
    bool multiStm = false;
    int ret = GetMulStmCap(sections, multiStm);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get multi-stream capabilites failed!\n");
        return ConvOnvifRetCode(ret);
    }
    if (multiStm) {
        return 0;
    }
    ret = GetTradStmCap(sections);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get tradtional stream capabilites failed. [%d]\n", ret);
        return ConvOnvifRetCode(ret);
    }
    return 0;
}

int ONVIFAPI::GetMedia2VdoEncoderCap(CapSectionList& sections)
{
    const int ret = GetMedia2MulStmCap(sections);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get multi-stream capabilites failed!\n");
    }
    return ConvOnvifRetCode(ret);
}

int ONVIFAPI::GetMulStmCap(CapSectionList& sections, bool& blMultiStm)
{
    // Until the sections are written, a failure only means: no multi-stream report.
    blMultiStm = false;
    std::string vdoSrcConfTok;
    int ret = GetVdoSrcConfWithMaxInst(vdoSrcConfTok);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get video source for multi-streaming failed. [%d]\n", ret);
        return 0;
    }
    CodecEncTokListMap codecEncMap;
    ret = BuildCodecEncTokListMap(codecEncMap);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Map codec to a encoder list failed. [%d]\n", ret);
        return 0;
    }
    ret = OrderCodecEncTokListMap(codecEncMap);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif order codec encoder map failed. [%d]\n", ret);
        return 0;
    }
    ret = TrimCodecEncTokListMap(codecEncMap, vdoSrcConfTok);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif trim codec encoder map failed. [%d]\n", ret);
        return 0;
    }
    for (const auto& entry : codecEncMap) {
        DRVLOG(LOG_LEVEL_DEBUG, "MultiStream: Codec [%s] -> Encoder token [%s]\n", entry.first.c_str(),
               StrList2String(entry.second, ", ").c_str());
        if (entry.second.size() >= 2) {
            blMultiStm = true;
        }
    }
    if (!blMultiStm) {
        DRVLOG(LOG_LEVEL_DEBUG, "Multi-streaming cannot be supported!\n");
        return 0;
    }
    ret = FillMultStmConf(sections, codecEncMap);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif fill multi-stream conf failed. [%d]\n", ret);
        return ret;
    }
    CapAdd(sections.front(), "onvif_vdo_src_conf_token", vdoSrcConfTok);
    FillRtspTcpConf(sections.front());
    DRVLOG(LOG_LEVEL_DEBUG, "Get multi-stream capabilites succeed!\n");
    return 0;
}

int ONVIFAPI::GetMedia2MulStmCap(CapSectionList& sections)
{
    std::string vdoSrcConfTok;
    int ret = GetMedia2VdoSrcConfWithMaxInst(vdoSrcConfTok);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get video source for multi-streaming failed. [%d]\n", ret);
        return ret;
    }
    CodecEncTokListMap codecEncMap;
    ret = BuildMedia2CodecEncTokListMap(codecEncMap);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Map codec to a encoder list failed. [%d]\n", ret);
        return ret;
    }
    ret = OrderCodecEncTokListMap(codecEncMap);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif order codec encoder map failed. [%d]\n", ret);
        return ret;
    }
    ret = TrimCodecEncTokListMap(codecEncMap, vdoSrcConfTok);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif trim codec encoder map failed. [%d]\n", ret);
        return ret;
    }
    ret = FillMedia2MultStmConf(sections, codecEncMap);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif fill multi-stream conf failed. [%d]\n", ret);
        return ret;
    }
    CapAdd(sections.front(), "onvif_vdo_src_conf_token", vdoSrcConfTok);
    FillRtspTcpConf(sections.front());
    DRVLOG(LOG_LEVEL_DEBUG, "Get multi-stream capabilites succeed!\n");
    return 0;
}

int ONVIFAPI::FillMultStmConf(CapSectionList& sections, CodecEncTokListMap& codecEncMap)
{
    CapSection& basic = sections.front();
    const bool prefixed = m_DevInfo.strManufacturer == "ZSKJ";

    // The options of every kept encoder, once each, and the codecs it was kept for.
    std::map<std::string, OVF_MED_VDO_ENC_CONF_OPT> options;
    std::map<std::string, std::list<std::string>> codecsOf;
    for (const auto& entry : codecEncMap) {
        for (const std::string& token : entry.second) {
            if (options.count(token) == 0) {
                OVF_MED_VDO_ENC_CONF_OPT opt;
                const int ret = m_MediaService.GetVideoEncoderConfigurationOptions(token, opt, prefixed);
                if (ret != 0) {
                    DRVLOG(LOG_LEVEL_INFO, "Get video encoder [%s]'s configuration options failed. [%d]\n",
                           token.c_str(), ret);
                    return ret;
                }
                options.emplace(token, opt);
            }
            codecsOf[token].push_back(entry.first);
        }
    }

    std::list<OVF_MED_VDO_ENC_CONF> confs;
    const int ret = ReadStreamEncoders(m_MediaService, confs);
    if (ret != 0 || confs.empty()) {
        return ret;
    }

    std::list<std::string> stmTokens;
    bool written = false;
    int n = 1;
    for (const OVF_MED_VDO_ENC_CONF& conf : confs) {
        auto codecs = codecsOf.find(conf.Token);
        if (codecs == codecsOf.end()) {
            continue;
        }
        CapSection stream;
        CapSet(stream, kit::kCapSectionNameKey, "stream_" + itos(n));
        OVF_MED_VDO_ENC_CONF_OPT& opt = options[conf.Token];
        for (const std::string& encoding : codecs->second) {
            std::list<OVF_MED_VDO_CODEC>::iterator pos;
            if (GetVdoEncOptCodecList(opt.Codecs, encoding, pos) != 0) {
                continue;
            }
            if (FillVdoStmConf(stream, *pos) != 0) {
                DRVLOG(LOG_LEVEL_INFO, "Failed to fill video stream cap to stream section.\n");
                return 0;
            }
            const std::string c = CvtOnvifEncToCodec(encoding);
            CapAdd(basic, c, "rtsp");
            CapAdd(basic, "default_rec_stream_" + c, itos(n));
            CapAdd(basic, "default_live_stream_" + c, itos(n));
            if (n != 1) {
                CapSet(basic, "multi_streams", itos(n));
            }
            const std::string gov = KeyFrameRange(pos->GovLengthRangeMin, pos->GovLengthRangeMax);
            if (c != "mjpeg" && !gov.empty()) {
                CapAdd(basic, "key_frame_interval_range", gov);
            }
            written = true;
        }
        sections.push_back(stream);
        stmTokens.push_back(conf.Token);
        ++n;
    }
    if (!written) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get valid video codec.\n");
        return 0;
    }

    const std::string& firstTok = confs.front().Token;
    auto first = options.find(firstTok);
    if (!firstTok.empty() && first != options.end() &&
        onvifcap::IsValidQualityRange(first->second.QualityRangeMin, first->second.QualityRangeMax)) {
        CapAdd(basic, "quality_min", first->second.QualityRangeMin);
        CapAdd(basic, "quality_max", first->second.QualityRangeMax);
    }
    CapAdd(basic, "single_stream", "yes");
    AddStreamListKeys(basic, stmTokens);
    return 0;
}

int ONVIFAPI::FillMedia2MultStmConf(CapSectionList& sections, CodecEncTokListMap& codecEncMap)
{
    CapSection& basic = sections.front();

    std::map<std::string, std::list<OVF_MEDIA2_VDO_ENC_CONF_OPT>> options;
    for (const auto& entry : codecEncMap) {
        for (const std::string& token : entry.second) {
            if (options.count(token) != 0) {
                continue;
            }
            std::list<OVF_MEDIA2_VDO_ENC_CONF_OPT> opts;
            const int ret = m_Media2Service.GetVideoEncoderConfigurationOptions(token, opts);
            if (ret != 0) {
                DRVLOG(LOG_LEVEL_INFO, "Get video encoder [%s]'s configuration options failed. [%d]\n", token.c_str(),
                       ret);
                return ret;
            }
            options.emplace(token, opts);
        }
    }

    std::list<OVF_MED_VDO_ENC_CONF> confs;
    const int ret = ReadStreamEncoders(m_Media2Service, confs);
    if (ret != 0 || confs.empty()) {
        return ret;
    }

    std::list<std::string> stmTokens;
    bool written = false;
    int n = 1;
    for (const OVF_MED_VDO_ENC_CONF& conf : confs) {
        auto opts = options.find(conf.Token);
        if (opts == options.end()) {
            continue;
        }
        CapSection stream;
        CapSet(stream, kit::kCapSectionNameKey, "stream_" + itos(n));
        FillVdoStmConf(stream, opts->second);
        for (const OVF_MEDIA2_VDO_ENC_CONF_OPT& opt : opts->second) {
            const std::string c = CvtOnvifEncToCodec(opt.Encoding);
            if (c.empty()) {
                DRVLOG(LOG_LEVEL_INFO, "Unknown video codec: %s\n", opt.Encoding.c_str());
                continue;
            }
            CapAdd(basic, c, "rtsp");
            const std::string gov = KeyFrameRange(opt.GovLengthRangeMin, opt.GovLengthRangeMax);
            if (!gov.empty()) {
                CapAdd(basic, "key_frame_interval_range", gov);
            }
            written = true;
        }
        CapSet(basic, "multi_streams", itos(n));
        sections.push_back(stream);
        stmTokens.push_back(conf.Token);
        ++n;
    }
    if (!written) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get valid video codec.\n");
        return 0;
    }

    auto first = options.find(confs.front().Token);
    if (first != options.end() && !first->second.empty()) {
        const OVF_MED_INT_RANGE& quality = first->second.front().QualityRange;
        if (onvifcap::IsValidQualityRange(quality.Min, quality.Max)) {
            CapAdd(basic, "quality_min", quality.Min);
            CapAdd(basic, "quality_max", quality.Max);
        }
    }
    AddStreamListKeys(basic, stmTokens);
    return 0;
}
