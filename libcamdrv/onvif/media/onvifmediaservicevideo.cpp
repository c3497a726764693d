// Media 1: video source and encoder configurations, and the template-based encoder set.
#include <libxml/tree.h>

#include <algorithm>
#include <cstdlib>

#include "onvif/media/onvifencoderset.h"
#include "onvif/media/onvifmediaservice.h"
#include "onvif/media/onvifmediaservicewalk.h"
#include "onvif/soap/onvifresult.h"
#include "onvif/soap/onvifsoaptransport.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"
#include "owdebuglog.h"

#define MLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

using OnvifEncoderSet::AddEl;
using OnvifEncoderSet::Step;
using OnvifReply::NodeText;

namespace {

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }


bool IsGovCodec(const std::string& encoding) { return encoding == "MPEG4" || encoding == "H264"; }

// The RateControl of the set: the record's FrameRateLimit, then the camera's EncodingInterval
// and the BitrateLimit, in the template's order.
bool WriteRateControl(xmlNodePtr confEl, xmlNodePtr templ, OVF_MED_VDO_ENC_CONF& conf)
{
    xmlNodePtr rc = AddEl(confEl, "RateControl", "", true);
    if (!rc || !AddEl(rc, "FrameRateLimit", conf.FrameRateLimit, false)) {
        MLOG(LOG_LEVEL_INFO, "Insert child <RateControl> failed.\n");
        return false;
    }
    for (xmlNodePtr g = OnvifXml::FirstElement(templ->children); g; g = OnvifXml::NextElement(g)) {
        const std::string sub = OnvifXml::LocalName(g);
        if (sub == "EncodingInterval" && !AddEl(rc, sub, NodeText(g), false)) {
            MLOG(LOG_LEVEL_INFO, "Insert child <EncodingInterval> failed.\n");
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

int OnvifMediaService::ParseVideoSourceConfiguration(xmlNodePtr node, OVF_MED_VDO_SRC_CONF& conf)
{
    if (GetNodeAttr(node, "token", conf.Token) != ONVIF_ELEMENT_OK) {
        MLOG(LOG_LEVEL_INFO, "Get token of video source [%s] failed.\n", conf.Token.c_str());
        return ONVIF_ELEMENT_FAILED;
    }
    for (xmlNodePtr c = OnvifXml::FirstElement(node->children); c; c = OnvifXml::NextElement(c)) {
        const std::string name = OnvifXml::LocalName(c);
        if (name == "UseCount") {
            if (GetNodeContent(c, conf.UseCount) != ONVIF_ELEMENT_OK) {
                MLOG(LOG_LEVEL_INFO, "Get video source UseCount failed.\n");
                return ONVIF_ELEMENT_FAILED;
            }
        } else if (name == "SourceToken") {
            if (GetNodeContent(c, conf.SourceToken) != ONVIF_ELEMENT_OK) {
                MLOG(LOG_LEVEL_INFO, "Get video source SourceToken failed.\n");
                return ONVIF_ELEMENT_FAILED;
            }
        } else if (name == "Bounds") {
            const struct {
                const char* attr;
                std::string* out;
            } bounds[] = {{"x", &conf.Bounds.X}, {"y", &conf.Bounds.Y}, {"width", &conf.Bounds.Width},
                          {"height", &conf.Bounds.Height}};
            for (const auto& b : bounds) {
                if (GetNodeAttr(c, b.attr, *b.out) != ONVIF_ELEMENT_OK) {
                    MLOG(LOG_LEVEL_INFO, "Get %s of video source failed.\n", b.attr);
                    return ONVIF_ELEMENT_FAILED;
                }
            }
        } else if (name == "Extension") {
            // Extension/Rotate/Mode, by elements (white space between them is fine).
            xmlNodePtr rotate = OnvifXml::FirstElement(c->children);
            xmlNodePtr mode = rotate ? OnvifXml::FirstElement(rotate->children) : nullptr;
            if (mode && OnvifXml::LocalName(mode) == "Mode" &&
                GetNodeContent(mode, conf.RotateMode) != ONVIF_ELEMENT_OK) {
                MLOG(LOG_LEVEL_INFO, "Failed to get rotation mode.\n");
            }
        }
    }
    return ONVIF_ELEMENT_OK;
}

int OnvifMediaService::ParseVideoEncoderConfiguration(xmlNodePtr node, OVF_MED_VDO_ENC_CONF& conf)
{
    conf.ConstantBitRate = "none";
    if (GetNodeAttr(node, "token", conf.Token) != ONVIF_ELEMENT_OK) {
        MLOG(LOG_LEVEL_INFO, "Get token of video encoder failed.\n");
        return ONVIF_ELEMENT_FAILED;
    }
    // Reads the child `name` of `parent` when present; false when present but unreadable.
    auto read = [this](xmlNodePtr el, std::string& out, const char* failMsg) {
        if (GetNodeContent(el, out) != ONVIF_ELEMENT_OK) {
            MLOG(LOG_LEVEL_INFO, "%s", failMsg);
            return false;
        }
        return true;
    };
    for (xmlNodePtr c = OnvifXml::FirstElement(node->children); c; c = OnvifXml::NextElement(c)) {
        const std::string name = OnvifXml::LocalName(c);
        bool ok = true;
        if (name == "Name") {
            ok = read(c, conf.Name, "Get video encoder Name failed.\n");
        } else if (name == "UseCount") {
            ok = read(c, conf.UseCount, "Get video encoder UseCount failed.\n");
        } else if (name == "Encoding") {
            ok = read(c, conf.Encoding, "Get video encoder Encoding failed.\n");
        } else if (name == "Quality") {
            ok = read(c, conf.Quality, "Get video encoder Quality failed.\n");
        } else if (name == "Resolution" || name == "RateControl" || name == "MPEG4" || name == "H264") {
            const std::string profTag = name == "MPEG4" ? "Mpeg4Profile" : "H264Profile";
            for (xmlNodePtr g = OnvifXml::FirstElement(c->children); g && ok; g = OnvifXml::NextElement(g)) {
                const std::string sub = OnvifXml::LocalName(g);
                if (name == "Resolution" && sub == "Width") {
                    ok = read(g, conf.Resolution.Width, "Get video encoder Width failed.\n");
                } else if (name == "Resolution" && sub == "Height") {
                    ok = read(g, conf.Resolution.Height, "Get video encoder Height failed.\n");
                } else if (name == "RateControl" && sub == "FrameRateLimit") {
                    ok = read(g, conf.FrameRateLimit, "Get video encoder FrameRateLimit failed.\n");
                } else if (name == "RateControl" && sub == "BitrateLimit") {
                    ok = read(g, conf.BitrateLimit, "Get video encoder BitrateLimit failed.\n");
                } else if ((name == "MPEG4" || name == "H264") && sub == "GovLength") {
                    ok = read(g, conf.GovLength, "Get video encoder GovLength failed.\n");
                } else if ((name == "MPEG4" || name == "H264") && sub == profTag) {
                    if (GetNodeContent(g, conf.Profile) != ONVIF_ELEMENT_OK) {
                        MLOG(LOG_LEVEL_INFO, "Get [%s] failed.\n", profTag.c_str());
                        ok = false;
                    }
                }
            }
        }
        if (!ok) {
            return ONVIF_ELEMENT_FAILED;
        }
    }
    return ONVIF_ELEMENT_OK;
}

// ---- Lists ----

int OnvifMediaService::GetVideoSourceConfigurations(std::list<OVF_MED_VDO_SRC_CONF>& confs)
{
    MLOG(LOG_LEVEL_DEBUG2, "OnvifMediaService::GetVideoSourceConfigurations\n");
    return ReadConfigList("GetVideoSourceConfigurations", MediaBody("GetVideoSourceConfigurations"),
                   "//trt:GetVideoSourceConfigurationsResponse//trt:Configurations",
                   {"Cannot find source node. path = %s\n", RET_ONVIFSOAP_SUCCESS,
                    "Parse video source configuration failed.\n", RET_ONVIFSOAP_SUCCESS},
                   confs, &OnvifMediaService::ParseVideoSourceConfiguration, DumpVdoSrc);
}

int OnvifMediaService::GetVideoSourceConfiguration(const std::string& confTok, OVF_MED_VDO_SRC_CONF& conf)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(TokenBody("GetVideoSourceConfiguration", confTok), doc, 10,
                             "Send <GetVideoSourceConfiguration> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    xmlXPathObjectPtr set = SelectNodes(doc, "//trt:GetVideoSourceConfigurationResponse//trt:Configuration",
                                        "Cannot find source node. path = %s\n", __func__);
    if (set) {
        if (ParseVideoSourceConfiguration(set->nodesetval->nodeTab[0], conf) != ONVIF_ELEMENT_OK) {
            MLOG(LOG_LEVEL_INFO, "Failed to parse video source configuration.\n");
        }
        xmlXPathFreeObject(set);
    }
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifMediaService::GetVideoEncoderConfigurations(std::list<OVF_MED_VDO_ENC_CONF>& confs)
{
    MLOG(LOG_LEVEL_DEBUG2, "OnvifMediaService::GetVideoEncoderConfigurations\n");
    return ReadConfigList("GetVideoEncoderConfigurations", MediaBody("GetVideoEncoderConfigurations"),
                          "//trt:GetVideoEncoderConfigurationsResponse//trt:Configurations",
                          {"Cannot find any node <Configurations>. Path=[%s]\n", RET_ONVIFSOAP_SUCCESS,
                           "Get video encoder configuration failed.\n", RET_ONVIFSOAP_SUCCESS}, confs,
                          &OnvifMediaService::ParseVideoEncoderConfiguration, DumpVdoEnc);
}

int OnvifMediaService::GetCompatibleVideoEncoderConfigurations(std::string profTok,
                                                               std::list<OVF_MED_VDO_ENC_CONF>& confs)
{
    MLOG(LOG_LEVEL_DEBUG2, "OnvifMediaService::GetCompatibleVideoEncoderConfigurations\n");
    return ReadConfigList("GetCompatibleVideoEncoderConfigurations",
                          MediaBody("GetCompatibleVideoEncoderConfigurations", {{"ProfileToken", profTok}}),
                          "//trt:GetCompatibleVideoEncoderConfigurationsResponse//trt:Configurations",
                          {"Cannot find any node <Configurations>. Path=[%s]\n", RET_ONVIFSOAP_SUCCESS,
                           "Get video encoder configuration failed.\n", RET_ONVIFSOAP_SUCCESS},
                          confs, &OnvifMediaService::ParseVideoEncoderConfiguration, DumpVdoEnc);
}

// ---- Attach and write ----

int OnvifMediaService::AddVideoSourceConfiguration(std::string profTok, std::string confTok)
{
    MLOG(LOG_LEVEL_DEBUG2, "OnvifMediaService::AddVideoSourceConfiguration : [strProfTok=%s][strVdoSrcTok=%s]\n",
         profTok.c_str(), confTok.c_str());
    return SendChange(MediaBody("AddVideoSourceConfiguration",
                                {{"ProfileToken", profTok}, {"ConfigurationToken", confTok}}),
                      "Send <AddVideoSourceConfiguration> SOAP xml failed. [%d]\n", __func__);
}

int OnvifMediaService::AddVideoEncoderConfiguration(std::string profTok, std::string confTok)
{
    MLOG(LOG_LEVEL_DEBUG2, "OnvifMediaService::AddVideoEncoderConfiguration : [strProfTok=%s][strVdoEnc=%s]\n",
         profTok.c_str(), confTok.c_str());
    return SendChange(MediaBody("AddVideoEncoderConfiguration",
                                {{"ProfileToken", profTok}, {"ConfigurationToken", confTok}}),
                      "Send <AddVideoEncoderConfiguration> SOAP xml failed. [%d]\n", __func__);
}

int OnvifMediaService::SetVideoSourceConfiguration(const OVF_MED_VDO_SRC_CONF& conf)
{
    OnvifXmlBody body("SetVideoSourceConfiguration", OnvifNs::kMedia);
    xmlNodePtr c = OnvifMediaWalk::AddVideoSourceConf(body, conf);
    if (!conf.RotateMode.empty()) {
        xmlNodePtr ext = xmlNewChild(c, nullptr, X("Extension"), nullptr);
        xmlNsPtr tt = xmlNewNs(ext, X(OnvifNs::kSchema), X("tt"));
        xmlSetNs(ext, tt);
        xmlNodePtr rotate = xmlNewChild(ext, tt, X("Rotate"), nullptr);
        xmlNewTextChild(rotate, tt, X("Mode"), X(conf.RotateMode.c_str()));
    }
    body.Add(body.Root(), "ForcePersistence", "true");
    return SendChange(body.Text(), "Send <SetVideoSourceConfiguration> SOAP xml failed. %d\n", __func__);
}

int OnvifMediaService::SetVideoEncoderConfiguration(OVF_MED_VDO_ENC_CONF& conf)
{
    MLOG(LOG_LEVEL_DEBUG2, "OnvifMediaService::SetVideoEncoderConfiguration [strEncToken=%s]\n",
         conf.Token.c_str());
    DumpVdoEnc(conf);
    OnvifEncoderSet::SetDocs docs;
    xmlNodePtr setEl = nullptr;
    xmlNodePtr confEl = nullptr;
    if (!OnvifEncoderSet::Begin(*this, "SetVideoEncoderConfiguration", conf.Token, OnvifNs::kMedia, docs, setEl,
                                confEl)) {
        return ONVIF_ELEMENT_FAILED;
    }

    // The template: the camera's own configuration of this token.
    std::string templPath = "//trt:GetVideoEncoderConfigurationResponse//trt:Configuration";
    int ret = SendSOAPMsg(MediaBody("GetVideoEncoderConfiguration", {{"ConfigurationToken", conf.Token}}),
                          docs.current, 10, "");
    bool fromProfiles = false;
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        MLOG(LOG_LEVEL_NOTICE, "Send <GetVideoEncoderConfiguration> failed [%d]. Try to get encoder from GetProfiles.\n",
             ret);
        xmlFreeDoc(docs.current);
        docs.current = nullptr;
        ret = SendSOAPMsg(MediaBody("GetProfiles"), docs.current, 10, "");
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            MLOG(LOG_LEVEL_NOTICE, "Send <GetProfiles> SOAP xml failed. [%d]\n", ret);
            return ret;
        }
        templPath = "//trt:GetProfilesResponse//trt:Profiles//tt:VideoEncoderConfiguration";
        fromProfiles = true;
    }
    docs.currentSet = GetXmlNodeSet(docs.current, templPath);
    if (!docs.currentSet) {
        MLOG(LOG_LEVEL_INFO, "Cannot find source node. [%s]\n", templPath.c_str());
        return ONVIF_ELEMENT_FAILED;
    }
    xmlNodePtr templ = docs.currentSet->nodesetval->nodeTab[0];
    if (fromProfiles) {
        // The profiles hold every encoder configuration: the one of this token, else the last.
        templ = OnvifEncoderSet::TemplateByToken(docs.currentSet, conf.Token);
    }

    // GOV length, fitted to the codec's range when the options give one.
    const bool govCodec = IsGovCodec(conf.Encoding);
    int64_t gov = strtoll(conf.GovLength.c_str(), nullptr, 10);
    bool haveCodecOpt = false;
    OVF_MED_VDO_CODEC codecOpt;
    if (govCodec) {
        OVF_MED_VDO_ENC_CONF_OPT opt;
        const int optRet = GetVideoEncoderConfigurationOptions(conf.Token, opt, false);
        if (optRet != RET_ONVIFSOAP_SUCCESS) {
            MLOG(LOG_LEVEL_NOTICE, "<GetVideoEncoderConfigurationOptions> failed. [%d]\n", optRet);
        } else {
            for (const OVF_MED_VDO_CODEC& c : opt.Codecs) {
                if (c.Encoding == conf.Encoding) {
                    codecOpt = c;
                    haveCodecOpt = true;
                    break;
                }
            }
        }
        if (haveCodecOpt) {
            // A bound the camera did not give does not limit the value.
            if (!codecOpt.GovLengthRangeMin.empty()) {
                gov = std::max<int64_t>(gov, strtoll(codecOpt.GovLengthRangeMin.c_str(), nullptr, 10));
            }
            if (!codecOpt.GovLengthRangeMax.empty()) {
                gov = std::min<int64_t>(gov, strtoll(codecOpt.GovLengthRangeMax.c_str(), nullptr, 10));
            }
        }
    }
    const std::string govText = std::to_string(gov);
    const std::string profTag = conf.Encoding == "MPEG4" ? "Mpeg4Profile" : "H264Profile";
    const bool baseline = m_pOwner && OnvifSoap::GetTransport().IsApiSpecified(m_pOwner, "SET_H264PROFILE_BASELINE");

    // The configuration: the template's elements in its order, with the record's values.
    bool sectionWritten = false;
    auto own = [&](const std::string& name, xmlNodePtr t) {
        if (name == "Resolution") {
            return OnvifEncoderSet::WriteResolution(confEl, conf.Resolution);
        }
        if (name == "RateControl") {
            return WriteRateControl(confEl, t, conf) ? Step::Written : Step::Failed;
        }
        if (!govCodec || name != conf.Encoding) {
            return Step::NotMine;
        }
        xmlNodePtr sec = AddEl(confEl, conf.Encoding, "", true);
        if (!sec) {
            MLOG(LOG_LEVEL_INFO, "Insert child <%s> failed.\n", conf.Encoding.c_str());
            return Step::Failed;
        }
        for (xmlNodePtr g = OnvifXml::FirstElement(t->children); g; g = OnvifXml::NextElement(g)) {
            const std::string sub = OnvifXml::LocalName(g);
            if (sub == "GovLength") {
                if (!AddEl(sec, sub, govText, false)) {
                    MLOG(LOG_LEVEL_INFO, "Cannot insert child <GovLength>.\n");
                    return Step::Failed;
                }
            } else if (sub == profTag) {
                if (!AddEl(sec, sub, baseline ? std::string("Baseline") : NodeText(g), false)) {
                    MLOG(LOG_LEVEL_INFO, "Insert child <%s> failed.\n", profTag.c_str());
                    return Step::Failed;
                }
            }
        }
        sectionWritten = true;
        return Step::Written;
    };
    if (!OnvifEncoderSet::WriteFromTemplate(templ, confEl, {"Name", "UseCount", "SessionTimeout"},
                                            {{"Encoding", &conf.Encoding}, {"Quality", &conf.Quality}},
                                            OnvifEncoderSet::CopyMulticast, own)) {
        return ONVIF_ELEMENT_FAILED;
    }

    // A codec the template has no section for (switching from JPEG, say): the section from
    // the options, placed where the schema wants it, before Multicast and SessionTimeout.
    if (govCodec && !sectionWritten) {
        if (!haveCodecOpt) {
            MLOG(LOG_LEVEL_INFO, "Failed to parse codec info from GetVideoEncoderConfigurationOptions.\n");
            return ONVIF_ELEMENT_FAILED;
        }
        xmlNodePtr sec = AddEl(confEl, conf.Encoding, "", true);
        if (!sec) {
            MLOG(LOG_LEVEL_INFO, "Insert child <%s> failed.\n", conf.Encoding.c_str());
            return ONVIF_ELEMENT_FAILED;
        }
        xmlNodePtr before = nullptr;
        for (xmlNodePtr c = OnvifXml::FirstElement(confEl->children); c && c != sec; c = OnvifXml::NextElement(c)) {
            const std::string n = OnvifXml::LocalName(c);
            if (n == "Multicast" || n == "SessionTimeout") {
                before = c;
                break;
            }
        }
        if (before && !xmlAddPrevSibling(before, sec)) {
            MLOG(LOG_LEVEL_INFO, "Swap <%s> and <MulticastNode> nodes failed!\n", conf.Encoding.c_str());
            return ONVIF_ELEMENT_FAILED;
        }
        if (!AddEl(sec, "GovLength", govText, false)) {
            MLOG(LOG_LEVEL_INFO, "Cannot insert child <GovLength>.\n");
            return ONVIF_ELEMENT_FAILED;
        }
        if (!AddEl(sec, profTag, codecOpt.ProfilesSupported, false)) {
            MLOG(LOG_LEVEL_INFO, "Cannot insert child <%s>.\n", profTag.c_str());
            return ONVIF_ELEMENT_FAILED;
        }
    }

    if (!OnvifEncoderSet::AddForcePersistence(setEl)) {
        return ONVIF_ELEMENT_FAILED;
    }
    return OnvifEncoderSet::Send(*this, docs, __func__, LOG_LEVEL_NOTICE,
                                 "Send <SetVideoEncoderConfiguration> SOAP xml failed. [%d]\n");
}
