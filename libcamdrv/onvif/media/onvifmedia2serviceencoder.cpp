// Media 2: video encoder configurations, their options per encoding, the encoder instance
// counts of a video source, and the encoder set built on the camera's own configuration.
#include <libxml/tree.h>

#include <algorithm>
#include <cstdlib>

#include "utils/dputils.h"
#include "onvif/media/onvifencoderset.h"
#include "onvif/media/onvifmedia2service.h"
#include "onvif/media/onvifmedia2servicehelp.h"
#include "onvif/media/onvifmediaservicewalk.h"
#include "onvif/soap/onvifresult.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"
#include "utils/xmlutils.h"

using OnvifMedia2Help::Body;
using OnvifMedia2Help::ChildrenJson;
using OnvifMedia2Help::JsonText;
using OnvifMedia2Help::kUnknown;
using OnvifEncoderSet::Step;
using OnvifEncoderSet::AddEl;

namespace {

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

// The text joined by `sep`.
template <typename Cont, typename Text>
std::string Join(const Cont& cont, const char* sep, Text text)
{
    std::string out;
    for (const auto& e : cont) {
        if (!out.empty()) {
            out += sep;
        }
        out += text(e);
    }
    return out;
}

// The RateControl of the set (in the schema namespace, or with `plain` in the Media 2 one):
// the record's ConstantBitRate unless "none", then its FrameRateLimit and the BitrateLimit
// where the camera's RateControl has them.
bool WriteRateControl(xmlNodePtr confEl, xmlNodePtr templ, OVF_MED_VDO_ENC_CONF& conf, bool plain)
{
    xmlNodePtr rc = AddEl(confEl, "RateControl", "", !plain);
    if (!rc) {
        M2LOG(LOG_LEVEL_INFO, "Insert child <RateControl> failed.\n");
        return false;
    }
    if (conf.ConstantBitRate != "none" && !xmlSetProp(rc, X("ConstantBitRate"), X(conf.ConstantBitRate.c_str()))) {
        M2LOG(LOG_LEVEL_INFO, "Append attribute ConstantBitRate into child <RateControl> failed.\n");
        return false;
    }
    for (xmlNodePtr g = OnvifXml::FirstElement(templ->children); g; g = OnvifXml::NextElement(g)) {
        const std::string sub = OnvifXml::LocalName(g);
        if (sub == "FrameRateLimit" && !AddEl(rc, sub, conf.FrameRateLimit, false)) {
            M2LOG(LOG_LEVEL_INFO, "Insert child <FrameRateLimit> failed.\n");
            return false;
        }
        if (sub == "BitrateLimit" && !OnvifEncoderSet::WriteBitrateLimit(rc, g, conf.BitrateLimit)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// ---- Readers ----

int OnvifMedia2Service::ParseVideoEncoderConfiguration(xmlNodePtr node, OVF_MED_VDO_ENC_CONF& conf)
{
    if (GetNodeAttr(node, "token", conf.Token) != ONVIF_ELEMENT_OK) {
        M2LOG(LOG_LEVEL_INFO, "Get token of video encoder failed.\n");
        return ONVIF_ELEMENT_FAILED;
    }
    if (GetNodeAttr(node, "GovLength", conf.GovLength) != ONVIF_ELEMENT_OK) {
        M2LOG(LOG_LEVEL_INFO, "Get video encoder GovLength failed.\n");
    }
    if (GetNodeAttr(node, "Profile", conf.Profile) != ONVIF_ELEMENT_OK) {
        M2LOG(LOG_LEVEL_INFO, "Get Profile failed.\n");
    }
    Json::Value json = ChildrenJson(node);
    if (!OnvifMedia2Help::ReadFields(
            json, {{"Name", &conf.Name, "Get video encoder Name failed.\n"},
                   {"UseCount", &conf.UseCount, "Get video encoder UseCount failed.\n"},
                   {"Encoding", &conf.Encoding, "Get video encoder Encoding failed.\n"},
                   {"Resolution.Width", &conf.Resolution.Width, "Get video encoder Width failed.\n"},
                   {"Resolution.Height", &conf.Resolution.Height, "Get video encoder Height failed.\n"},
                   {"Quality", &conf.Quality, "Get video encoder Quality failed.\n"},
                   {"RateControl.FrameRateLimit", &conf.FrameRateLimit, "Get video encoder FrameRateLimit failed.\n"},
                   {"RateControl.BitrateLimit", &conf.BitrateLimit, "Get video encoder BitrateLimit failed.\n"}})) {
        return ONVIF_ELEMENT_FAILED;
    }
    if (!JsonText(json, "RateControl._xmlAttr.ConstantBitRate", conf.ConstantBitRate)) {
        M2LOG(LOG_LEVEL_INFO, "Get video encoder ConstantBitRate failed.\n");
        conf.ConstantBitRate = "none";
    }
    return ONVIF_ELEMENT_OK;
}

int OnvifMedia2Service::ParseVideoEncoderConfigurationOptions(xmlNodePtr node, OVF_MEDIA2_VDO_ENC_CONF_OPT& opt)
{
    if (GetNodeAttr(node, "ConstantBitRateSupported", opt.ConstantBitRateSupported) != ONVIF_ELEMENT_OK) {
        M2LOG(LOG_LEVEL_INFO, "Get video encoder ConstantBitRateSupported failed.\n");
    }
    std::string text;
    if (GetNodeAttr(node, "FrameRatesSupported", text) != ONVIF_ELEMENT_OK) {
        M2LOG(LOG_LEVEL_INFO, "Get video encoder FrameRatesSupported failed.\n");
    } else {
        std::list<int> rates = String2IntList(text, " ");
        rates.sort();
        opt.FrameRatesSupported.clear();
        for (int rate : rates) {
            if (rate > 0) {
                opt.FrameRatesSupported.push_back(std::to_string(rate));
            }
        }
    }
    if (GetNodeAttr(node, "ProfilesSupported", opt.ProfilesSupported) != ONVIF_ELEMENT_OK) {
        M2LOG(LOG_LEVEL_INFO, "Get Profile failed.\n");
    }
    if (GetNodeAttr(node, "GovLengthRange", text) != ONVIF_ELEMENT_OK) {
        M2LOG(LOG_LEVEL_INFO, "Get video encoder GovLength failed.\n");
    } else {
        const std::list<std::string> pieces = String2StrList(text, " ");
        if (pieces.size() >= 2) {
            opt.GovLengthRangeMin = pieces.front();
            opt.GovLengthRangeMax = pieces.back();
        }
    }
    Json::Value json = ChildrenJson(node);
    if (!OnvifMedia2Help::ReadFields(json, {{"Encoding", &opt.Encoding, "Get video encoder Encoding failed.\n"},
                                            {"QualityRange.Min", &opt.QualityRange.Min, "Get video QualityRange min failed.\n"},
                                            {"QualityRange.Max", &opt.QualityRange.Max, "Get QualityRange Max failed.\n"},
                                            {"BitrateRange.Min", &opt.BitrateRange.Min, "Get const bitrate range min failed.\n"},
                                            {"BitrateRange.Max", &opt.BitrateRange.Max,
                                             "Get const bitrate range max failed.\n"}})) {
        return ONVIF_ELEMENT_FAILED;
    }
    bool missing = false;
    const Json::Value& resos = GetJsonValueByPath(json, "ResolutionsAvailable", missing, false);
    if (missing) {
        return ONVIF_ELEMENT_OK;
    }
    // Several elements give an array, one an object: the same walk over entries.
    const Json::ArrayIndex count = resos.isArray() ? resos.size() : 1;
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const std::string base = resos.isArray() ? "ResolutionsAvailable[" + std::to_string(i) + "]"
                                                 : std::string("ResolutionsAvailable");
        OVF_MED_VDO_RESO reso;
        if (!JsonText(json, base + ".Width", reso.Width)) {
            M2LOG(LOG_LEVEL_INFO, "Get resolution width failed.\n");
            return ONVIF_ELEMENT_FAILED;
        }
        if (!JsonText(json, base + ".Height", reso.Height)) {
            M2LOG(LOG_LEVEL_INFO, "Get resolution height failed.\n");
            return ONVIF_ELEMENT_FAILED;
        }
        opt.ResolutionsAvailable.push_back(reso);
    }
    opt.ResolutionsAvailable.sort(OnvifMediaServiceBase::CompResolution);
    return ONVIF_ELEMENT_OK;
}

int OnvifMedia2Service::ParseVideoEncoderInstanceCodec(xmlNodePtr node, OVF_MED_GUAR_NUM_INST& inst)
{
    std::string encoding;
    std::string number;
    for (xmlNodePtr c = OnvifXml::FirstElement(node ? node->children : nullptr); c; c = OnvifXml::NextElement(c)) {
        const std::string name = OnvifXml::LocalName(c);
        if (name != "Encoding" && name != "Number") {
            continue;
        }
        std::string& out = name == "Encoding" ? encoding : number;
        if (GetNodeContent(c, out) != ONVIF_ELEMENT_OK) {
            M2LOG(LOG_LEVEL_INFO, "Get <%s> of codec failed.\n", name.c_str());
            return ONVIF_ELEMENT_FAILED;
        }
        if (name == "Number") {
            std::string* slot = encoding == "JPEG"    ? &inst.JPEG
                                : encoding == "MPEG4" ? &inst.MPEG4
                                : encoding == "H264"  ? &inst.H264
                                : encoding == "H265"  ? &inst.H265
                                                      : nullptr;
            if (slot) {
                *slot = number;
            }
        }
    }
    return ONVIF_ELEMENT_OK;
}

// ---- Lists ----

int OnvifMedia2Service::GetVideoEncoderConfigurations(std::list<OVF_MED_VDO_ENC_CONF>& confs)
{
    return GetVideoEncoderConfigurations("", confs);
}

int OnvifMedia2Service::GetVideoEncoderConfigurations(const std::string& profTok,
                                                      std::list<OVF_MED_VDO_ENC_CONF>& confs)
{
    M2LOG(LOG_LEVEL_INFO, "OnvifMedia2Service::GetVideoEncoderConfigurations\n");
    xmlDocPtr doc = nullptr;
    const int ret =
        SendSOAPMsg(OnvifMedia2Help::TokenBody("GetVideoEncoderConfigurations", {{"ProfileToken", profTok}}), doc, 10, "");
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        M2LOG(LOG_LEVEL_INFO, "Send <GetVideoEncoderConfigurations> SOAP xml failed. [%d]\n", ret);
        xmlFreeDoc(doc);
        return ret;
    }
    const size_t before = confs.size();
    int result = OnvifMediaWalk::ReadList<OVF_MED_VDO_ENC_CONF>(
        *this, doc, "//tr2:GetVideoEncoderConfigurationsResponse//tr2:Configurations", confs,
        &OnvifMedia2Service::ParseVideoEncoderConfiguration, DumpVdoEnc,
        "Cannot find any node <Configurations>. Path=[%s]\n", RET_ONVIFSOAP_REPLY_ERR,
        "Get video encoder configuration failed.\n", RET_ONVIFSOAP_REPLY_ERR);
    xmlFreeDoc(doc);
    if (result == RET_ONVIFSOAP_SUCCESS && confs.size() == before) {
        M2LOG(LOG_LEVEL_INFO, "Video encoder list is empty.\n");
        result = RET_ONVIFSOAP_REPLY_ERR;
    }
    return result;
}

int OnvifMedia2Service::GetVideoEncoderConfigurationOptions(const std::string& encTok,
                                                            std::list<OVF_MEDIA2_VDO_ENC_CONF_OPT>& opts)
{
    M2LOG(LOG_LEVEL_INFO, "OnvifMedia2Service::GetVideoEncoderConfigurationOptions [strEncTok=%s]\n", encTok.c_str());
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(OnvifMedia2Help::TokenBody("GetVideoEncoderConfigurationOptions",
                                                        {{"ConfigurationToken", encTok}}),
                             doc, 10, "Send <GetVideoEncoderConfigurationOptions> SOAP xml failed. [%d]\n",
                             __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    OnvifMediaWalk::ReadList<OVF_MEDIA2_VDO_ENC_CONF_OPT>(
        *this, doc, "//tr2:GetVideoEncoderConfigurationOptionsResponse//tr2:Options", opts,
        &OnvifMedia2Service::ParseVideoEncoderConfigurationOptions, [](const OVF_MEDIA2_VDO_ENC_CONF_OPT&) {},
        "Cannot find source node. path = %s\n", RET_ONVIFSOAP_SUCCESS,
        "Parse video encoder configuration options failed.\n", RET_ONVIFSOAP_SUCCESS);
    xmlFreeDoc(doc);
    DumpVdoEncConfOpt(opts);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifMedia2Service::GetMaxVideoEncoderInstances(const std::string& vdoSrcTok, OVF_MED_GUAR_NUM_INST& inst,
                                                    bool /*blUnused*/)
{
    M2LOG(LOG_LEVEL_INFO, "OnvifMedia2Service::GetMaxVideoEncoderInstances : [strVdoSrcToken=%s]\n",
          vdoSrcTok.c_str());
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(Body("GetVideoEncoderInstances", {{"ConfigurationToken", vdoSrcTok}}), doc, 10,
                             "Send <GetVideoEncoderInstances> SOAP xml failed. [%d]\n", __func__);
    if (ret == RET_ONVIFSOAP_SUCCESS) {
        if (GetNodeContentByPath(doc, "//tr2:GetVideoEncoderInstancesResponse//tr2:Info//tr2:Total",
                                 inst.TotalNumber) != ONVIF_ELEMENT_OK ||
            inst.TotalNumber.empty()) {
            inst.TotalNumber = kUnknown;
        }
        if (xmlXPathObjectPtr set = SelectNodes(doc, "//tr2:GetVideoEncoderInstancesResponse//tr2:Codec",
                                                "Cannot find source node. path = %s\n", __func__)) {
            OnvifReply::ForEachNode(set, [&](xmlNodePtr codec) {
                if (ParseVideoEncoderInstanceCodec(codec, inst) != ONVIF_ELEMENT_OK) {
                    M2LOG(LOG_LEVEL_INFO, "Parse codec of video encoder instances failed.\n");
                    return false;
                }
                return true;
            });
            xmlXPathFreeObject(set);
        }
        xmlFreeDoc(doc);
    }
    for (std::string* count : {&inst.JPEG, &inst.MPEG4, &inst.H264, &inst.H265}) {
        if (count->empty()) {
            *count = kUnknown;
        }
    }
    M2LOG(LOG_LEVEL_NOTICE, "GetVideoEncoderInstance: [total:%s][jpeg:%s][mpeg4:%s][h264:%s][h265:%s]\n",
          inst.TotalNumber.c_str(), inst.JPEG.c_str(), inst.MPEG4.c_str(), inst.H264.c_str(), inst.H265.c_str());
    return ret;
}

// ---- Encoder set ----

int OnvifMedia2Service::SetVideoEncoderConfiguration(OVF_MED_VDO_ENC_CONF& conf)
{
    return SetVideoEncoderConfiguration(conf, false);
}

int OnvifMedia2Service::SetVideoEncoderConfiguration(OVF_MED_VDO_ENC_CONF& conf, bool blPlainRateControl)
{
    M2LOG(LOG_LEVEL_DEBUG2, "OnvifMedia2Service::SetVideoEncoderConfiguration [strEncToken=%s]\n", conf.Token.c_str());
    DumpVdoEnc(conf);
    long gov = strtol(conf.GovLength.c_str(), nullptr, 10);
    OnvifEncoderSet::SetDocs docs;
    xmlNodePtr setEl = nullptr;
    xmlNodePtr confEl = nullptr;
    if (!OnvifEncoderSet::Begin(*this, "SetVideoEncoderConfiguration", conf.Token, OnvifNs::kMedia2, docs, setEl,
                                confEl)) {
        return ONVIF_ELEMENT_FAILED;
    }

    // The camera's current configuration of this token.
    int ret = SendSOAPMsg(Body("GetVideoEncoderConfigurations", {{"ConfigurationToken", conf.Token}}), docs.current,
                          10, "");
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        M2LOG(LOG_LEVEL_NOTICE, "Send <GetVideoEncoderConfiguration> SOAP xml failed. [%d]\n", ret);
        return ret;
    }
    const std::string curPath = "//tr2:GetVideoEncoderConfigurationsResponse//tr2:Configurations";
    docs.currentSet = GetXmlNodeSet(docs.current, curPath);
    if (!docs.currentSet) {
        M2LOG(LOG_LEVEL_INFO, "Cannot find source node. [%s]\n", curPath.c_str());
        return ONVIF_ELEMENT_FAILED;
    }
    xmlNodePtr current = docs.currentSet->nodesetval->nodeTab[0];
    std::string curTok;
    if (GetNodeAttr(current, "token", curTok) != ONVIF_ELEMENT_OK) {
        M2LOG(LOG_LEVEL_INFO, "Get token failed.\n");
        return ONVIF_ELEMENT_FAILED;
    }

    // GOV length and profile fitted to the options of the encoding.
    const bool jpeg = conf.Encoding == "JPEG";
    if (!jpeg) {
        std::list<OVF_MEDIA2_VDO_ENC_CONF_OPT> opts;
        const int optRet = GetVideoEncoderConfigurationOptions(conf.Token, opts);
        if (optRet != RET_ONVIFSOAP_SUCCESS) {
            M2LOG(LOG_LEVEL_NOTICE, "<GetVideoEncoderConfigurationOptions> failed. [%d]\n", optRet);
        }
        auto it = std::find_if(opts.begin(), opts.end(),
                               [&](const OVF_MEDIA2_VDO_ENC_CONF_OPT& o) { return o.Encoding == conf.Encoding; });
        if (it != opts.end()) {
            // A bound the camera did not give does not limit the value.
            if (!it->GovLengthRangeMin.empty()) {
                gov = std::max(gov, strtol(it->GovLengthRangeMin.c_str(), nullptr, 10));
            }
            if (!it->GovLengthRangeMax.empty()) {
                gov = std::min(gov, strtol(it->GovLengthRangeMax.c_str(), nullptr, 10));
            }
            const std::list<std::string> profiles = String2StrList(it->ProfilesSupported, " ");
            if (std::find(profiles.begin(), profiles.end(), conf.Profile) == profiles.end()) {
                conf.Profile = profiles.empty() ? std::string("Main") : profiles.front();
            }
        }
    }
    if (!xmlSetProp(confEl, X("GovLength"), X(std::to_string(gov).c_str()))) {
        M2LOG(LOG_LEVEL_INFO, "Set attribute GovLength to %ld failed.\n", gov);
        return ONVIF_ELEMENT_FAILED;
    }
    if (!jpeg && !xmlSetProp(confEl, X("Profile"), X(conf.Profile.c_str()))) {
        M2LOG(LOG_LEVEL_INFO, "Set h264 attribute Profile to %s failed.\n", conf.Profile.c_str());
        return ONVIF_ELEMENT_FAILED;
    }

    // The configuration: the camera's elements in its order, with the record's values.
    // Copied parts keep no layout white space of a pretty-printed reply.
    OnvifMedia2Help::DropBlankText(current);
    auto own = [&](const std::string& name, xmlNodePtr t) {
        if (name == "Resolution") {
            return OnvifEncoderSet::WriteResolution(confEl, conf.Resolution);
        }
        if (name == "RateControl") {
            return WriteRateControl(confEl, t, conf, blPlainRateControl) ? Step::Written : Step::Failed;
        }
        return Step::NotMine;
    };
    if (!OnvifEncoderSet::WriteFromTemplate(current, confEl, {"Name", "UseCount"},
                                            {{"Encoding", &conf.Encoding}, {"Quality", &conf.Quality}},
                                            OnvifMedia2Help::CopyMulticast, own)) {
        return ONVIF_ELEMENT_FAILED;
    }
    return OnvifEncoderSet::Send(*this, docs, __func__, LOG_LEVEL_NOTICE,
                                 "Send <SetVideoEncoderConfiguration> SOAP xml failed. [%d]\n");
}

// ---- Dumps ----

void OnvifMedia2Service::DumpVdoEnc(const OVF_MED_VDO_ENC_CONF& c)
{
    M2LOG(LOG_LEVEL_DEBUG2, "----- Media2 Video Encoder Configuration ----\n");
    M2LOG(LOG_LEVEL_DEBUG2, "Token: [%s]\n", c.Token.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "Name: [%s]\n", c.Name.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "UseCount: [%s]\n", c.UseCount.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "Encoding: [%s]\n", c.Encoding.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "Resolution: [%sx%s]\n", c.Resolution.Width.c_str(), c.Resolution.Height.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "Quality: [%s]\n", c.Quality.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "FrameRateLimit: [%s]\n", c.FrameRateLimit.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "BitrateLimit: [%s]\n", c.BitrateLimit.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "GovLength: [%s]\n", c.GovLength.c_str());
}

void OnvifMedia2Service::DumpVdoEncConfOpt(const std::list<OVF_MEDIA2_VDO_ENC_CONF_OPT>& opts)
{
    if (!ChkLogLevel(LOG_CATEG_DEVICE_API, LOG_LEVEL_DEBUG2)) {
        return;
    }
    M2LOG(LOG_LEVEL_DEBUG2, "----- Media2 Video Encoder Options ----\n");
    for (const OVF_MEDIA2_VDO_ENC_CONF_OPT& o : opts) {
        M2LOG(LOG_LEVEL_DEBUG2, "== Codec [%s] ==\n", o.Encoding.c_str());
        M2LOG(LOG_LEVEL_DEBUG2, "%sProfSupported: [%s]\n", o.Encoding.c_str(), o.ProfilesSupported.c_str());
        M2LOG(LOG_LEVEL_DEBUG2, "ResolutionsAvailable: [%s]\n",
              Join(o.ResolutionsAvailable, ", ", [](const OVF_MED_VDO_RESO& r) { return r.Width + "x" + r.Height; })
                  .c_str());
        M2LOG(LOG_LEVEL_DEBUG2, "FrameRateList: [%s]\n",
              Join(o.FrameRatesSupported, ", ", [](const std::string& s) { return s; }).c_str());
        M2LOG(LOG_LEVEL_DEBUG2, "GovLengthRange: [%s, %s]\n", o.GovLengthRangeMin.c_str(), o.GovLengthRangeMax.c_str());
        M2LOG(LOG_LEVEL_DEBUG2, "ConstantBitRateSupported: [%s]\n", o.ConstantBitRateSupported.c_str());
        M2LOG(LOG_LEVEL_DEBUG2, "BitrateRange: [%s, %s]\n", o.BitrateRange.Min.c_str(), o.BitrateRange.Max.c_str());
        M2LOG(LOG_LEVEL_DEBUG2, "QualRange: [%s, %s]\n", o.QualityRange.Min.c_str(), o.QualityRange.Max.c_str());
    }
}
