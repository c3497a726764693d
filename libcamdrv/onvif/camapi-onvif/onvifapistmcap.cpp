// The video keys of one stream section of the capability report (per codec: resolutions, frame
// rates, bit-rate control, CBR range, defaults) in a Media 1 and a Media 2 form, the RTSP
// transport keys, and the traditional report: one "TraditionalStream" section whose codecs are
// the union of all the camera's encoder configurations.
#include <algorithm>
#include <cstdlib>
#include <list>
#include <map>
#include <string>

#include "capfile/caplist.h"
#include "deviceapi/kit/capsection.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvif/camapi-onvif/onvifapitexts.h"
#include "onvif/camapi-onvif/onvifcapranges.h"
#include "utils/dputils.h"

namespace {

using onvifapi::kUnknown;
using kit::CapAdd;
using kit::CapSet;

const long long kDefaultResoPixels = 640 * 480;
const int kMaxFps = 480;
const int kMinFps = 1;
const int kMaxCbr = 524288;

std::string ResoText(const OVF_MED_VDO_RESO& reso)
{
    return reso.Width + "x" + reso.Height;
}

// "base_codec" and the frame-rate form "base_codec_[resolutions]".
std::string CodecKey(const char* base, const std::string& codec)
{
    return std::string(base) + "_" + codec;
}

std::string FpsKey(const char* base, const std::string& codec, const std::string& resoList)
{
    return CodecKey(base, codec) + "_[" + resoList + "]";
}

// "min-max", or the one text when both are equal.
std::string RangeText(const std::string& min, const std::string& max)
{
    return min == max ? min : min + "-" + max;
}

}  // namespace

int ONVIFAPI::FillVdoStmConf(CapSection& section, OVF_MED_VDO_CODEC& codec)
{
    const std::string c = CvtOnvifEncToCodec(codec.Encoding);
    if (c.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to convert video codec [%s].\n", codec.Encoding.c_str());
        return -1;
    }

    // The valid resolutions; the default is the one closest in pixels to 640x480, the earlier
    // one on ties.
    std::list<std::string> resos;
    std::string defReso;
    long long bestDiff = -1;
    for (const OVF_MED_VDO_RESO& reso : codec.ResolutionsAvailable) {
        const std::string text = ResoText(reso);
        if (!IsValidResoStr(text)) {
            continue;
        }
        resos.push_back(text);
        const long long pixels = static_cast<long long>(CapStr2Int(reso.Width)) * CapStr2Int(reso.Height);
        const long long diff = std::llabs(pixels - kDefaultResoPixels);
        if (bestDiff < 0 || diff < bestDiff) {
            bestDiff = diff;
            defReso = text;
        }
    }
    const std::string resoList = StrList2String(resos, ",");

    // Frame rates between 1 and 480; the default prefers a value from 10 to 19.
    int lo = CapStr2Int(codec.FrameRateRangeMin);
    lo = lo < kMinFps ? kMinFps : (lo > kMaxFps ? kMaxFps : lo);
    int hi = CapStr2Int(codec.FrameRateRangeMax);
    hi = hi > kMaxFps ? kMaxFps : (hi <= kMinFps ? kMinFps : hi);
    const std::string fpsText = lo < hi ? itos(lo) + "-" + itos(hi) : itos(hi);
    int defFps = lo < hi ? lo : hi;
    for (int v = lo; v <= hi; ++v) {
        if (v >= 10 && v <= 19) {
            defFps = v;
            break;
        }
    }

    // Constant bit rate needs a known range starting above 0; its maximum is capped.
    bool cbr = false;
    if (codec.BitrateRangeMin != kUnknown && codec.BitrateRangeMax != kUnknown) {
        const int max = std::min(CapStr2Int(codec.BitrateRangeMax), kMaxCbr);
        codec.BitrateRangeMax = itos(max);
        const int min = CapStr2Int(codec.BitrateRangeMin);
        cbr = min > 0 && min <= max;
    }

    if (!resoList.empty()) {
        CapSet(section, CodecKey("resolutions", c), resoList);
        CapSet(section, FpsKey("fps", c, resoList), fpsText);
    }
    CapSet(section, CodecKey("bitrate_control", c), cbr ? "vbr,cbr" : "vbr");
    if (cbr) {
        CapSet(section, CodecKey("cbr_range", c), RangeText(codec.BitrateRangeMin, codec.BitrateRangeMax));
    }
    if (!defReso.empty()) {
        CapSet(section, CodecKey("default_resolution", c), defReso);
    }
    if (!resoList.empty()) {
        CapSet(section, FpsKey("default_fps", c, resoList), itos(defFps));
    }
    CapSet(section, CodecKey("default_bitrate_control", c), "vbr");
    CapSet(section, CodecKey("default_vbr_quality", c), "5");
    return 0;
}

int ONVIFAPI::FillVdoStmConf(CapSection& section, const std::list<OVF_MEDIA2_VDO_ENC_CONF_OPT>& opts)
{
    for (const OVF_MEDIA2_VDO_ENC_CONF_OPT& opt : opts) {
        const std::string c = CvtOnvifEncToCodec(opt.Encoding);
        if (c.empty()) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to convert video codec [%s].\n", opt.Encoding.c_str());
            continue;
        }
        std::list<std::string> resos;
        for (const OVF_MED_VDO_RESO& reso : opt.ResolutionsAvailable) {
            const std::string text = ResoText(reso);
            if (IsValidResoStr(text)) {
                resos.push_back(text);
            }
        }
        const std::string resoList = StrList2String(resos, ",");
        const bool cbr = opt.ConstantBitRateSupported == "true";
        if (!resoList.empty()) {
            CapSet(section, CodecKey("resolutions", c), resoList);
            std::list<std::string> rates;
            for (const std::string& rate : opt.FrameRatesSupported) {
                const int n = CapStr2Int(rate);
                if (n >= kMinFps && n <= kMaxFps) {
                    rates.push_back(rate);
                }
            }
            if (!rates.empty()) {
                CapSet(section, FpsKey("fps", c, resoList), StrList2String(rates, ","));
            }
        }
        CapSet(section, CodecKey("bitrate_control", c), cbr ? "vbr,cbr" : "vbr");
        if (cbr) {
            const std::string range = RangeText(opt.BitrateRange.Min, opt.BitrateRange.Max);
            if (!range.empty()) {
                CapSet(section, CodecKey("cbr_range", c), range);
            }
        }
    }
    return 0;
}

void ONVIFAPI::FillRtspTcpConf(CapSection& section)
{
    OVF_MED_SERV_CAP mediaCap;
    bool tcp = MediaFallBack(&OnvifMediaServiceBase::GetServiceCapabilites, mediaCap) == 0 &&
               mediaCap.RTP_RTSP_TCP == "true";
    if (!tcp) {
        OVF_DEV_CAP devCap;
        tcp = m_DeviceService.GetCapabilities(devCap) == 0 && devCap.strRtpRtspTcp == "true";
        if (!tcp) {
            DRVLOG(LOG_LEVEL_DEBUG, "RTP_RTSP_TCP property doesn't exist.\n");
        }
    }
    if (tcp && m_Media2Service.IsSupported()) {
        CapAdd(section, "rtsp_protocol", "auto,udp,tcp,http");
    } else if (tcp) {
        CapAdd(section, "rtsp_protocol", "auto,udp,tcp");
        CapAdd(section, "default_rtsp_protocol", "tcp");
    } else {
        CapAdd(section, "rtsp_protocol", "udp");
        CapAdd(section, "default_rtsp_protocol", "udp");
    }
}

namespace {

// Widens `merged` by a further encoder's options of the same codec: lower minimums, higher
// maximums, resolutions it lacked. The GOV range and the profiles stay the first encoder's.
void MergeCodec(OVF_MED_VDO_CODEC& merged, const OVF_MED_VDO_CODEC& more)
{
    if (CapStr2Int(more.FrameRateRangeMin) < CapStr2Int(merged.FrameRateRangeMin)) {
        merged.FrameRateRangeMin = more.FrameRateRangeMin;
    }
    if (CapStr2Int(more.BitrateRangeMin) < CapStr2Int(merged.BitrateRangeMin)) {
        merged.BitrateRangeMin = more.BitrateRangeMin;
    }
    if (CapStr2Int(more.FrameRateRangeMax) > CapStr2Int(merged.FrameRateRangeMax)) {
        merged.FrameRateRangeMax = more.FrameRateRangeMax;
    }
    if (CapStr2Int(more.BitrateRangeMax) > CapStr2Int(merged.BitrateRangeMax)) {
        merged.BitrateRangeMax = more.BitrateRangeMax;
    }
    std::list<std::string> known;
    for (const OVF_MED_VDO_RESO& reso : merged.ResolutionsAvailable) {
        known.push_back(ResoText(reso));
    }
    for (const OVF_MED_VDO_RESO& reso : more.ResolutionsAvailable) {
        if (!IsValueInList(known, ResoText(reso))) {
            DRVLOG(LOG_LEVEL_DEBUG, "Resolution [%s] does not exist. Add it to codec map!!!\n", ResoText(reso).c_str());
            merged.ResolutionsAvailable.push_back(reso);
        }
    }
}

}  // namespace

int ONVIFAPI::GetCodecCapUnion(const std::list<OVF_MED_VDO_ENC_CONF>& encConfs, OVF_MED_VDO_ENC_CONF_OPT& opt)
{
    if (encConfs.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "The video encoder configuration list is empty.\n");
        return 5;
    }
    const bool prefixed = m_DevInfo.strManufacturer == "ZSKJ";
    std::map<std::string, OVF_MED_VDO_CODEC> codecs;
    for (const OVF_MED_VDO_ENC_CONF& conf : encConfs) {
        DRVLOG(LOG_LEVEL_DEBUG, "Checking capability of video encoder [%s].\n", conf.Token.c_str());
        OVF_MED_VDO_ENC_CONF_OPT encOpt;
        const int ret = m_MediaService.GetVideoEncoderConfigurationOptions(conf.Token, encOpt, prefixed);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Onvif GetVideoEncoderConfigurationOptions failed. [%d]\n", ret);
            return ret;
        }
        if (opt.QualityRangeMin.empty() || CapStr2Int(encOpt.QualityRangeMin) < CapStr2Int(opt.QualityRangeMin)) {
            opt.QualityRangeMin = encOpt.QualityRangeMin;
        }
        if (opt.QualityRangeMax.empty() || CapStr2Int(encOpt.QualityRangeMax) > CapStr2Int(opt.QualityRangeMax)) {
            opt.QualityRangeMax = encOpt.QualityRangeMax;
        }
        for (const OVF_MED_VDO_CODEC& codec : encOpt.Codecs) {
            DRVLOG(LOG_LEVEL_DEBUG, "Checking codec [%s] of video encoder [%s].\n", codec.Encoding.c_str(),
                   conf.Token.c_str());
            auto it = codecs.find(codec.Encoding);
            if (it == codecs.end()) {
                codecs.emplace(codec.Encoding, codec);
            } else {
                MergeCodec(it->second, codec);
            }
        }
    }
    for (auto& entry : codecs) {
        entry.second.ResolutionsAvailable.sort(OnvifMediaServiceBase::CompResolution);
        opt.Codecs.push_back(entry.second);
    }
    return 0;
}

int ONVIFAPI::GetTradStmCap(CapSectionList& sections)
{
    CapSection& basic = sections.front();
    CapSection stream;
    OVF_MED_VDO_ENC_CONF_OPT opt;
    std::list<OVF_MED_VDO_ENC_CONF> confs;
    int ret = m_MediaService.GetVideoEncoderConfigurations(confs);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO,
               "<GetVideoEncoderConfigurations> failed [%d]. Try to call <GetVideoEncoderConfigurationOptions> (old "
               "onvif style).\n",
               ret);
        ret = m_MediaService.GetVideoEncoderConfigurationOptions("", opt, false);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Onvif GetVideoEncoderConfigurationOptions failed: %d\n", ret);
            return ret;
        }
    } else {
        ret = GetCodecCapUnion(confs, opt);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Onvif GetCodecCapUnion failed: %d\n", ret);
            return ret;
        }
    }
    if (opt.Codecs.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get valid video codec.\n");
        return 0;
    }
    for (OVF_MED_VDO_CODEC& codec : opt.Codecs) {
        if (FillVdoStmConf(stream, codec) != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to fill video stream cap to CapMap.\n");
            return 0;
        }
        CapAdd(basic, CvtOnvifEncToCodec(codec.Encoding), "rtsp");
    }
    CapAdd(stream, kit::kCapSectionNameKey, "TraditionalStream");
    sections.push_back(stream);
    if (onvifcap::IsValidQualityRange(opt.QualityRangeMin, opt.QualityRangeMax)) {
        CapAdd(basic, "quality_min", opt.QualityRangeMin);
        CapAdd(basic, "quality_max", opt.QualityRangeMax);
    }
    CapAdd(basic, "single_stream", "yes");
    CapAdd(basic, "channel_list", "1");
    CapAdd(basic, "default_channel", "1");
    FillRtspTcpConf(basic);
    DRVLOG(LOG_LEVEL_DEBUG, "Get tradtional stream capabilites succeed!\n");
    return 0;
}
