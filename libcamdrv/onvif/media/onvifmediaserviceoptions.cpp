// Media 1: video encoder and source options, guaranteed encoder instances.
#include <libxml/entities.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <set>

#include "utils/dputils.h"
#include "onvif/media/onvifmediaservice.h"
#include "onvif/media/onvifmediaservicewalk.h"
#include "onvif/soap/onvifresult.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"
#include "owdebuglog.h"

#define MLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

namespace {

const char* kUnknown = "@UNKNOWN@";
const std::string kTrtDecl = std::string("xmlns:trt=\"") + OnvifNs::kMedia + "\"";

// The options request with trt-prefixed names and no declaration of its own (cameras that want
// the prefix declared on the Body, or not at all).
std::string PrefixedOptionsBody(const char* op, const std::string& token)
{
    xmlChar* esc = xmlEncodeSpecialChars(nullptr, reinterpret_cast<const xmlChar*>(token.c_str()));
    const std::string t = esc ? reinterpret_cast<const char*>(esc) : "";
    xmlFree(esc);
    const std::string tok = token.empty() ? "" : "<trt:ConfigurationToken>" + t + "</trt:ConfigurationToken>";
    return std::string("<trt:") + op + ">" + tok + "</trt:" + op + ">";
}

}  // namespace

int OnvifMediaService::GetResoList(xmlDocPtr doc, std::string widthPath, std::string heightPath,
                                   OVF_MED_VDO_CODEC& codec)
{
    MLOG(LOG_LEVEL_DEBUG2, "OnvifMediaService::GetResoList\n");
    if (!doc) {
        MLOG(LOG_LEVEL_INFO, "NULL xml doc.\n");
        return ONVIF_ELEMENT_NULL;
    }
    xmlXPathObjectPtr widths = GetXmlNodeSet(doc, widthPath);
    xmlXPathObjectPtr heights = widths ? GetXmlNodeSet(doc, heightPath) : nullptr;
    int ret = ONVIF_ELEMENT_OK;
    if (!widths || !heights) {
        MLOG(LOG_LEVEL_INFO, "Get node set failed. path = %s\n", (widths ? heightPath : widthPath).c_str());
        ret = ONVIF_ELEMENT_FAILED;
    } else {
        // Each width is paired with the Height beside it in the same ResolutionsAvailable: a
        // camera that leaves a Height out loses that entry only, and the other pairs keep their
        // own values (pairing the i-th width with the i-th height would shift them).
        std::set<std::string> seen;
        OnvifReply::ForEachNode(widths, [&](xmlNodePtr w) {
            OVF_MED_VDO_RESO reso;
            xmlNodePtr h = OnvifReply::Child(w->parent, "Height");
            if (GetNodeContent(w, reso.Width) != ONVIF_ELEMENT_OK) {
                MLOG(LOG_LEVEL_INFO, "Get width content failed.\n");
                ret = ONVIF_ELEMENT_FAILED;
                return false;
            }
            if (!h) {
                MLOG(LOG_LEVEL_INFO, "No height beside width [%s].\n", reso.Width.c_str());
                return true;
            }
            if (GetNodeContent(h, reso.Height) != ONVIF_ELEMENT_OK) {
                MLOG(LOG_LEVEL_INFO, "Get height content failed.\n");
                ret = ONVIF_ELEMENT_FAILED;
                return false;
            }
            const std::string key = reso.Width + "x" + reso.Height;
            if (seen.insert(key).second) {
                codec.ResolutionsAvailable.push_back(reso);
                MLOG(LOG_LEVEL_DEBUG2, "Get resolution [%s].\n", key.c_str());
            }
            return true;
        });
        if (ret == ONVIF_ELEMENT_OK) {
            codec.ResolutionsAvailable.sort(OnvifMediaServiceBase::CompResolution);
        }
    }
    if (widths) {
        xmlXPathFreeObject(widths);
    }
    if (heights) {
        xmlXPathFreeObject(heights);
    }
    return ret;
}

int OnvifMediaService::GetVideoEncoderConfigurationOptions(std::string confTok, OVF_MED_VDO_ENC_CONF_OPT& opt,
                                                           bool blPrefixed)
{
    MLOG(LOG_LEVEL_DEBUG2, "OnvifMediaService::GetVideoEncoderConfigurationOptions [strEncTok=%s]\n",
         confTok.c_str());
    const std::string body = blPrefixed ? PrefixedOptionsBody("GetVideoEncoderConfigurationOptions", confTok)
                                        : TokenBody("GetVideoEncoderConfigurationOptions", confTok);
    xmlDocPtr doc = nullptr;
    int ret = RET_ONVIFSOAP_SUCCESS;
    if (blPrefixed) {
        ret = SendSOAPMsg(body, doc, 30, kTrtDecl);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            xmlFreeDoc(doc);
            doc = nullptr;
            MLOG(LOG_LEVEL_NOTICE, "Send <GetVideoEncoderConfigurationOptions> SOAP xml failed. [%d] Try Fallback.\n",
                 ret);
            ret = SendSOAPMsg(body, doc, 30, "");
        }
    } else {
        ret = SendSOAPMsg(body, doc, 10, "");
    }
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        MLOG(LOG_LEVEL_NOTICE, "Send <GetVideoEncoderConfigurationOptions> SOAP xml failed. [%d]\n", ret);
        xmlFreeDoc(doc);
        return ret;
    }
    // A value read; false (and `fallback`) when missing, or empty with `emptyMissing`.
    auto read = [&](const std::string& path, std::string& out, const char* fallback, bool emptyMissing) {
        if (GetNodeContentByPath(doc, path, out) != ONVIF_ELEMENT_OK || (emptyMissing && out.empty())) {
            if (fallback) {
                out = fallback;
            }
            return false;
        }
        return true;
    };
    if (!read("//trt:Options//tt:QualityRange//tt:Min", opt.QualityRangeMin, "1", false)) {
        MLOG(LOG_LEVEL_INFO, "Get min quality failed.\n");
    }
    if (!read("//trt:Options//tt:QualityRange//tt:Max", opt.QualityRangeMax, "100", false)) {
        MLOG(LOG_LEVEL_INFO, "Get max quality failed.\n");
    }
    for (int i = 0; i < 4; ++i) {
        const std::string name = GetCodecStr(i);
        MLOG(LOG_LEVEL_DEBUG2, "Get capability of codec [%s].\n", name.c_str());
        OVF_MED_VDO_CODEC codec;
        codec.Encoding = name;
        const std::string path = "//tt:" + name;
        xmlXPathObjectPtr present = GetXmlNodeSet(doc, path);
        if (!present) {
            continue;
        }
        xmlXPathFreeObject(present);
        if (GetResoList(doc, path + "//tt:ResolutionsAvailable//tt:Width",
                        path + "//tt:ResolutionsAvailable//tt:Height", codec) != ONVIF_ELEMENT_OK) {
            MLOG(LOG_LEVEL_INFO, "Get %s available resolution failed.\n", name.c_str());
            continue;
        }
        if (!read(path + "//tt:FrameRateRange//tt:Min", codec.FrameRateRangeMin, "1", false)) {
            MLOG(LOG_LEVEL_INFO, "Get %s min framerate failed.\n", name.c_str());
        } else if (strtol(codec.FrameRateRangeMin.c_str(), nullptr, 10) < 1) {
            codec.FrameRateRangeMin = "1";
        }
        if (!read(path + "//tt:FrameRateRange//tt:Max", codec.FrameRateRangeMax, "30", false)) {
            MLOG(LOG_LEVEL_INFO, "Get %s max framerate failed.\n", name.c_str());
        }
        if (name == "MPEG4" || name == "H264") {
            if (!read(path + "//tt:GovLengthRange//tt:Min", codec.GovLengthRangeMin, "", false)) {
                MLOG(LOG_LEVEL_INFO, "Get GovLengthRange Min failed.\n");
            }
            if (!read(path + "//tt:GovLengthRange//tt:Max", codec.GovLengthRangeMax, "", false)) {
                MLOG(LOG_LEVEL_INFO, "Get GovLengthRange Max failed.\n");
            }
            const std::string profTag = name == "MPEG4" ? "Mpeg4ProfilesSupported" : "H264ProfilesSupported";
            if (!read(path + "//tt:" + profTag, codec.ProfilesSupported, "", false)) {
                MLOG(LOG_LEVEL_INFO, "Get <%s> failed.\n", profTag.c_str());
            }
        }
        const std::string ext = "//trt:Options//tt:Extension//tt:" + name;
        if (!read(ext + "//tt:BitrateRange//tt:Min", codec.BitrateRangeMin, kUnknown, true)) {
            MLOG(LOG_LEVEL_INFO, "Get min of bitrate range failed.\n");
        }
        if (!read(ext + "//tt:BitrateRange//tt:Max", codec.BitrateRangeMax, kUnknown, true)) {
            MLOG(LOG_LEVEL_INFO, "Get max of bitrate range failed.\n");
        }
        opt.Codecs.push_back(codec);
    }
    DumpVdoEncOpt(opt);
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

void OnvifMediaService::DumpVdoEncOpt(const OVF_MED_VDO_ENC_CONF_OPT& opt)
{
    if (!ChkLogLevel(LOG_CATEG_DEVICE_API, LOG_LEVEL_DEBUG2)) {
        return;
    }
    MLOG(LOG_LEVEL_DEBUG2, "----- Video Encoder Options ----\n");
    MLOG(LOG_LEVEL_DEBUG2, "QualityRange: Min[%s] Max[%s]\n", opt.QualityRangeMin.c_str(),
         opt.QualityRangeMax.c_str());
    for (const OVF_MED_VDO_CODEC& c : opt.Codecs) {
        std::list<std::string> sizes;
        for (const OVF_MED_VDO_RESO& r : c.ResolutionsAvailable) {
            sizes.push_back(r.Width + "x" + r.Height);
        }
        MLOG(LOG_LEVEL_DEBUG2, "== Codec [%s] ==\n", c.Encoding.c_str());
        MLOG(LOG_LEVEL_DEBUG2, "ResolutionsAvailable: [%s]\n", StrList2String(sizes, ", ").c_str());
        MLOG(LOG_LEVEL_DEBUG2, "FrameRateRange: [%s, %s]\n", c.FrameRateRangeMin.c_str(), c.FrameRateRangeMax.c_str());
        MLOG(LOG_LEVEL_DEBUG2, "GovLengthRange: [%s, %s]\n", c.GovLengthRangeMin.c_str(), c.GovLengthRangeMax.c_str());
        MLOG(LOG_LEVEL_DEBUG2, "%sProfSupported: [%s]\n", c.Encoding.c_str(), c.ProfilesSupported.c_str());
        MLOG(LOG_LEVEL_DEBUG2, "BitrateRange: [%s, %s]\n", c.BitrateRangeMin.c_str(), c.BitrateRangeMax.c_str());
    }
}

int OnvifMediaService::GetVideoSourceConfigurationOptions(const std::string& confTok, OVF_MED_VDO_SRC_CONF_OPT& opt)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(TokenBody("GetVideoSourceConfigurationOptions", confTok), doc, 10,
                             "Send <GetVideoSourceConfigurationOptions> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    const struct {
        const char* range;
        const char* bound;
        std::string* out;
    } items[] = {
        {"XRange", "Min", &opt.XRangeMin},         {"XRange", "Max", &opt.XRangeMax},
        {"YRange", "Min", &opt.YRangeMin},         {"YRange", "Max", &opt.YRangeMax},
        {"WidthRange", "Min", &opt.WidthRangeMin}, {"WidthRange", "Max", &opt.WidthRangeMax},
        {"HeightRange", "Min", &opt.HeightRangeMin}, {"HeightRange", "Max", &opt.HeightRangeMax},
    };
    for (const auto& item : items) {
        const std::string path = std::string("//trt:Options//tt:BoundsRange//tt:") + item.range + "//tt:" + item.bound;
        if (GetNodeContentByPath(doc, path, *item.out) != ONVIF_ELEMENT_OK || item.out->empty()) {
            MLOG(LOG_LEVEL_INFO, "Failed to get %s of %s.\n", item.bound, item.range);
            *item.out = kUnknown;
        }
    }
    xmlXPathObjectPtr modes = GetXmlNodeSet(doc, "//tt:Extension//tt:Rotate//tt:Mode");
    OnvifReply::ForEachNode(modes, [&](xmlNodePtr node) {
        std::string mode;
        if (GetNodeContent(node, mode) != ONVIF_ELEMENT_OK) {
            MLOG(LOG_LEVEL_INFO, "Failed to get rotation mode.\n");
        } else {
            opt.RotateModes.push_back(mode);
        }
        return true;
    });
    if (modes) {
        xmlXPathFreeObject(modes);
    }
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifMediaService::GetGuaranteedNumberOfVideoEncoderInstances(std::string vdoSrcTok, OVF_MED_GUAR_NUM_INST& inst,
                                                                  bool blPrefixed)
{
    MLOG(LOG_LEVEL_DEBUG2, "OnvifMediaService::GetGuaranteedNumberOfVideoEncoderInstances : [strVdoSrcTok=%s]\n",
         vdoSrcTok.c_str());
    OnvifXmlBody b("GetGuaranteedNumberOfVideoEncoderInstances", OnvifNs::kMedia);
    b.Add(b.Root(), "ConfigurationToken", vdoSrcTok);
    const std::string body = b.Text();
    xmlDocPtr doc = nullptr;
    int ret = RET_ONVIFSOAP_REPLY_ERR;  // nothing sent yet
    if (blPrefixed) {
        ret = SendSOAPMsg(body, doc, 30, kTrtDecl);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            xmlFreeDoc(doc);
            doc = nullptr;
            MLOG(LOG_LEVEL_NOTICE,
                 "Send <GetGuaranteedNumberOfVideoEncoderInstances> SOAP xml failed. [%d] Try Fallback.\n", ret);
        }
    }
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        ret = SendSOAPMsg(body, doc, 10, "");
    }
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        MLOG(LOG_LEVEL_NOTICE, "Send <GetGuaranteedNumberOfVideoEncoderInstances> SOAP xml failed. [%d]\n", ret);
        xmlFreeDoc(doc);
        return ret;
    }
    const std::string base = "//trt:GetGuaranteedNumberOfVideoEncoderInstancesResponse//trt:";
    const std::pair<const char*, std::string*> items[] = {
        {"TotalNumber", &inst.TotalNumber}, {"JPEG", &inst.JPEG}, {"MPEG4", &inst.MPEG4}, {"H264", &inst.H264}};
    for (const auto& item : items) {
        if (GetNodeContentByPath(doc, base + item.first, *item.second) != ONVIF_ELEMENT_OK || item.second->empty()) {
            *item.second = kUnknown;
        }
    }
    inst.H265 = kUnknown;
    MLOG(LOG_LEVEL_DEBUG2, "GetGuaranteedNumberOfVideoEncoderInstance: [total:%s][jpeg:%s][mpeg4:%s][h264:%s]\n",
         inst.TotalNumber.c_str(), inst.JPEG.c_str(), inst.MPEG4.c_str(), inst.H264.c_str());
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}
