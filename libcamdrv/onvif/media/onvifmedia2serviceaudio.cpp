// Media 2: audio source, encoder, output and decoder configurations, their options, and the
// audio encoder and output sets.
#include <libxml/tree.h>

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
using OnvifMedia2Help::OptionsBody;
using OnvifMedia2Help::ReadFields;
using OnvifMedia2Help::TokenBody;

namespace {

std::string JoinTexts(const std::vector<std::string>& texts)
{
    std::string out;
    for (const std::string& t : texts) {
        out += (out.empty() ? "" : ",") + t;
    }
    return out;
}

}  // namespace

// ---- Configuration parsers ----

namespace {

// The token attribute and then the fields: 0, or 5 (logged) when the token is absent (or,
// with `emptyMsg`, empty) or a field is missing.
int ReadConfiguration(xmlNodePtr node, std::string& token, const char* absentFmt, const char* emptyMsg,
                      std::initializer_list<OnvifMedia2Help::Field> fields)
{
    if (!OnvifMediaWalk::ReadToken(node, token, absentFmt, emptyMsg)) {
        return ONVIF_ELEMENT_FAILED;
    }
    Json::Value json = ChildrenJson(node);
    return ReadFields(json, fields) ? 0 : 5;
}

}  // namespace

int OnvifMedia2Service::ParseAudioSourceConfiguration(xmlNodePtr node, OVF_MED_AUD_SRC_CONF& conf)
{
    return ReadConfiguration(node, conf.Token, "Get token of audio source [%s] failed.\n",
                             "Audio source conf token is empty.\n",
                             {{"UseCount", &conf.UseCount, "Get audio source Usecount [%s] failed.\n"},
                              {"SourceToken", &conf.SourceToken, "Get audio source SourceToken [%s] failed.\n"}});
}

int OnvifMedia2Service::ParseAudioEncoderConfiguration(xmlNodePtr node, OVF_MED_AUD_ENC_CONF& conf)
{
    return ReadConfiguration(node, conf.Token, "Get token of audio encoder [%s] failed.\n",
                             "Audio encoder conf token is empty.\n",
                             {{"Name", &conf.Name, "Get audio encoder Name [%s] failed.\n"},
                              {"Encoding", &conf.Encoding, "Get audio encoder Encoding [%s] failed.\n"}});
}

int OnvifMedia2Service::ParseAudioOutputConfiguration(xmlNodePtr node, OVF_MED_AUD_OUT_CONF& conf)
{
    return ReadConfiguration(node, conf.Token, "Get token of audio output conf [%s] failed.\n", nullptr,
                             {{"Name", &conf.Name, "Get audio output conf Name [%s] failed.\n"},
                              {"UseCount", &conf.UseCount, "Get audio output conf UseCount [%s] failed.\n"},
                              {"OutputToken", &conf.OutputToken, "Get audio output conf OutputToken [%s] failed.\n"},
                              {"SendPrimacy", &conf.SendPrimacy, "Get audio output conf SendPrimacy [%s] failed.\n"},
                              {"OutputLevel", &conf.OutputLevel, "Get audio output conf OutputLevel [%s] failed.\n"}});
}

int OnvifMedia2Service::ParseAudioDecoderConfiguration(xmlNodePtr node, OVF_MED_AUD_DEC_CONF& conf)
{
    return ReadConfiguration(node, conf.Token, "Get token of audio decoder conf [%s] failed.\n", nullptr,
                             {{"Name", &conf.Name, "Get audio decoder Name [%s] failed.\n"},
                              {"UseCount", &conf.UseCount, "Get audio decoder UseCount [%s] failed.\n"}});
}

int OnvifMedia2Service::ParseAudioConfigurationOptions(xmlNodePtr node, OVF_MED_AUD_DEC_CODEC_OPT& opt)
{
    Json::Value json = ChildrenJson(node);
    if (!JsonText(json, "Encoding", opt.Encoding)) {
        M2LOG(LOG_LEVEL_INFO, "Get audio configuration option Codec failed.\n");
        return ONVIF_ELEMENT_FAILED;
    }
    const struct {
        const char* path;
        std::vector<std::string>* out;
        const char* failMsg;
    } lists[] = {
        {"BitrateList.Items", &opt.Bitrate, "Get audio configuration option Codec BitrateList failed.\n"},
        {"SampleRateList.Items", &opt.SampleRateRange, "Get audio configuration option Codec SampleRateList failed.\n"},
    };
    for (const auto& l : lists) {
        std::vector<std::string> texts;
        if (OnvifMedia2Help::ForEachTextAt(json, l.path, l.failMsg, [&](const std::string& text, bool isText) {
                if (isText) {
                    texts.push_back(text);
                }
            })) {
            *l.out = texts;
        }
    }
    return ONVIF_ELEMENT_OK;
}

// ---- Lists ----

int OnvifMedia2Service::GetAudioSourceConfigurations(std::list<OVF_MED_AUD_SRC_CONF>& confs)
{
    M2LOG(LOG_LEVEL_DEBUG2, "OnvifMedia2Service::GetAudioSourceConfigurations\n");
    return ReadConfigList<OVF_MED_AUD_SRC_CONF>("GetAudioSourceConfigurations", Body("GetAudioSourceConfigurations"), "//tr2:GetAudioSourceConfigurationsResponse//tr2:Configurations", confs, &OnvifMedia2Service::ParseAudioSourceConfiguration, DumpAudSrc,
                              "Cannot find source node. path = %s\n", "Get audio source configuration failed.\n");
}

int OnvifMedia2Service::GetAudioEncoderConfigurations(std::list<OVF_MED_AUD_ENC_CONF>& confs)
{
    M2LOG(LOG_LEVEL_DEBUG2, "OnvifMedia2Service::GetAudioEncoderConfigurations\n");
    return ReadConfigList<OVF_MED_AUD_ENC_CONF>("GetAudioEncoderConfigurations", Body("GetAudioEncoderConfigurations"), "//tr2:GetAudioEncoderConfigurationsResponse//tr2:Configurations", confs, &OnvifMedia2Service::ParseAudioEncoderConfiguration, DumpAudEnc,
                              "Cannot find source node. path = %s\n", "Get audio encoder configuration failed.\n");
}

int OnvifMedia2Service::GetAudioOutputConfigurations(std::vector<OVF_MED_AUD_OUT_CONF>& confs)
{
    return GetAudioOutputConfigurations("", "", confs);
}

int OnvifMedia2Service::GetCompatibleAudioOutputConfigurations(const std::string& profTok,
                                                               std::vector<OVF_MED_AUD_OUT_CONF>& confs)
{
    return GetAudioOutputConfigurations("", profTok, confs);
}

int OnvifMedia2Service::GetAudioOutputConfigurations(const std::string& confTok, const std::string& profTok,
                                                     std::vector<OVF_MED_AUD_OUT_CONF>& confs)
{
    return ReadConfigList<OVF_MED_AUD_OUT_CONF>("GetAudioOutputConfigurations",
                              TokenBody("GetAudioOutputConfigurations", {{"ConfigurationToken", confTok}, {"ProfileToken", profTok}}),
                              "//tr2:GetAudioOutputConfigurationsResponse//tr2:Configurations", confs, &OnvifMedia2Service::ParseAudioOutputConfiguration, DumpAudOutConf,
                              "Cannot find source node. path = %s\n", "Parse audio output configuration failed.\n");
}

int OnvifMedia2Service::GetAudioDecoderConfigurations(std::vector<OVF_MED_AUD_DEC_CONF>& confs)
{
    return GetAudioDecoderConfigurations("", "", confs);
}

int OnvifMedia2Service::GetCompatibleAudioDecoderConfigurations(const std::string& profTok,
                                                                std::vector<OVF_MED_AUD_DEC_CONF>& confs)
{
    return GetAudioDecoderConfigurations("", profTok, confs);
}

int OnvifMedia2Service::GetAudioDecoderConfigurations(const std::string& confTok, const std::string& profTok,
                                                      std::vector<OVF_MED_AUD_DEC_CONF>& confs)
{
    return ReadConfigList<OVF_MED_AUD_DEC_CONF>("GetAudioDecoderConfigurations",
                              TokenBody("GetAudioDecoderConfigurations", {{"ConfigurationToken", confTok}, {"ProfileToken", profTok}}),
                              "//tr2:GetAudioDecoderConfigurationsResponse//tr2:Configurations", confs, &OnvifMedia2Service::ParseAudioDecoderConfiguration, DumpAudDecConf,
                              "Cannot find source node. path = %s\n", "Parse audio decoder configuration failed.\n");
}

// ---- Options ----

int OnvifMedia2Service::GetAudioEncoderConfigurationOptions(std::string confTok, std::list<OVF_MED_AUD_CODEC>& codecs)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(OptionsBody("GetAudioEncoderConfigurationOptions", confTok), doc, 10,
                             "Send <GetAudioEncoderConfigurationOptions> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    xmlXPathObjectPtr set = SelectNodes(doc, "//tr2:GetAudioEncoderConfigurationOptionsResponse//tr2:Options",
                                        "Cannot find node set. path = %s\n", __func__);
    if (!set) {
        xmlFreeDoc(doc);
        return RET_ONVIFSOAP_REPLY_ERR;
    }
    int result = RET_ONVIFSOAP_SUCCESS;
    OnvifReply::ForEachNode(set, [&](xmlNodePtr node) {
        Json::Value json = ChildrenJson(node);
        OVF_MED_AUD_CODEC codec;
        if (!JsonText(json, "Encoding", codec.Encoding)) {
            M2LOG(LOG_LEVEL_INFO, "Get audio Encoding failed.\n");
        }
        const struct {
            const char* path;
            std::string* out;
            const char* failMsg;
        } lists[] = {
            {"BitrateList.Items", &codec.BitrateList, "Get audio BitrateList failed.\n"},
            {"SampleRateList.Items", &codec.SampleRateList, "Get audio SampleRateList failed.\n"},
        };
        for (const auto& l : lists) {
            // The first item only.
            bool first = true;
            OnvifMedia2Help::ForEachTextAt(json, l.path, l.failMsg, [&](const std::string& text, bool) {
                if (first) {
                    *l.out = text;
                    first = false;
                }
            });
        }
        if (codec.Encoding.empty()) {
            M2LOG(LOG_LEVEL_INFO, "Get node content failed.\n");
            result = RET_ONVIFSOAP_REPLY_ERR;
            return false;
        }
        codecs.push_back(codec);
        return true;
    });
    xmlXPathFreeObject(set);
    xmlFreeDoc(doc);
    if (result == RET_ONVIFSOAP_SUCCESS) {
        DumpAdoEncConfOpt(codecs);
    }
    return result;
}

int OnvifMedia2Service::GetAudioOutputConfigurationOptions(const std::string& confTok, OVF_MED_AUD_OUT_CONF_OPT& opt)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(TokenBody("GetAudioOutputConfigurationOptions", {{"ConfigurationToken", confTok}}), doc,
                             10, "Send <GetAudioOutputConfigurationOptions> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    Json::Value json;
    const bool found = OnvifMedia2Help::FirstNodeJson(*this, doc, "//tr2:GetAudioOutputConfigurationOptionsResponse//tr2:Options",
                                                      "Cannot find source node. path = %s\n", json);
    xmlFreeDoc(doc);
    if (!found) {
        return RET_ONVIFSOAP_REPLY_ERR;
    }
    if (!JsonText(json, "OutputLevelRange.Min", opt.OutputLevelRangeMin)) {
        M2LOG(LOG_LEVEL_INFO, "Get minimum level range failed.\n");
    }
    if (!JsonText(json, "OutputLevelRange.Max", opt.OutputLevelRangeMax)) {
        M2LOG(LOG_LEVEL_INFO, "Get maximum level range failed.\n");
    }
    const struct {
        const char* path;
        std::vector<std::string>* out;
    } lists[] = {{"OutputTokensAvailable", &opt.OutputTokensAvailable},
                 {"SendPrimacyOptions", &opt.SendPrimacyOptions}};
    for (const auto& l : lists) {
        OnvifMedia2Help::ForEachTextAt(json, l.path, nullptr, [&](const std::string& text, bool) {
            if (!text.empty()) {
                l.out->push_back(text);
            }
        });
    }
    DumpAudOutConfOpt(opt);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifMedia2Service::GetAudioDecoderConfigurationOptions(const std::string& confTok, OVF_MED_AUD_DEC_CONF_OPT& opt)
{
    return GetAudioDecoderConfigurationOptions(confTok, "", opt);
}

int OnvifMedia2Service::GetAudioDecoderConfigurationOptions(const std::string& confTok, const std::string& profTok,
                                                            OVF_MED_AUD_DEC_CONF_OPT& opt)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(TokenBody("GetAudioDecoderConfigurationOptions",
                                       {{"ConfigurationToken", confTok}, {"ProfileToken", profTok}}),
                             doc, 10, "Send <GetAudioDecoderConfigurationOptions> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    const int result = OnvifMediaWalk::ReadList<OVF_MED_AUD_DEC_CODEC_OPT>(
        *this, doc, "//tr2:GetAudioDecoderConfigurationOptionsResponse//tr2:Options", opt.DecOptions,
        &OnvifMedia2Service::ParseAudioConfigurationOptions, [](const OVF_MED_AUD_DEC_CODEC_OPT&) {},
        "Cannot find source node. path = %s\n", RET_ONVIFSOAP_REPLY_ERR,
        "Parse audio decoder configuration options failed.\n", RET_ONVIFSOAP_REPLY_ERR);
    xmlFreeDoc(doc);
    if (result == RET_ONVIFSOAP_SUCCESS) {
        DumpAudDecConfOpt(opt);
    }
    return result;
}

// ---- Sets ----

int OnvifMedia2Service::SetAudioEncoderConfiguration(OVF_MED_AUD_ENC_CONF& conf)
{
    M2LOG(LOG_LEVEL_DEBUG2, "OnvifMedia2Service::SetAudioEncoderConfiguration [strToken=%s]\n", conf.Token.c_str());
    DumpAudEnc(conf);
    OnvifEncoderSet::SetDocs docs;
    xmlNodePtr setEl = nullptr;
    xmlNodePtr confEl = nullptr;
    if (!OnvifEncoderSet::Begin(*this, "SetAudioEncoderConfiguration", conf.Token, OnvifNs::kMedia2, docs, setEl,
                                confEl)) {
        return RET_ONVIFSOAP_REPLY_ERR;
    }
    int ret = SendSOAPMsg(Body("GetAudioEncoderConfigurations"), docs.current, 10, "");
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        M2LOG(LOG_LEVEL_NOTICE, "Send <GetAudioEncoderConfigurations> SOAP xml failed. [%d]\n", ret);
        return ret;
    }
    const std::string path = "//tr2:GetAudioEncoderConfigurationsResponse//tr2:Configurations";
    docs.currentSet = SelectNodes(docs.current, path, "Cannot find source node. path = %s\n", __func__);
    if (!docs.currentSet) {
        return RET_ONVIFSOAP_REPLY_ERR;
    }
    // The camera's configuration of this token, else its last one.
    xmlNodePtr templ = OnvifEncoderSet::TemplateByToken(docs.currentSet, conf.Token);
    // Copied parts keep no layout white space of a pretty-printed reply.
    OnvifMedia2Help::DropBlankText(templ);
    if (!OnvifEncoderSet::WriteFromTemplate(
            templ, confEl, {"Name", "UseCount"},
            {{"Encoding", &conf.Encoding}, {"Bitrate", &conf.Bitrate}, {"SampleRate", &conf.SampleRate}},
            OnvifMedia2Help::CopyMulticast, OnvifEncoderSet::NoOther)) {
        return RET_ONVIFSOAP_REPLY_ERR;
    }
    return OnvifEncoderSet::Send(*this, docs, __func__, LOG_LEVEL_INFO,
                                 "SetAudioEncoderConfiguration failed. %d\n");
}

int OnvifMedia2Service::SetAudioOutputConfiguration(const OVF_MED_AUD_OUT_CONF& conf)
{
    return SendChange(OnvifMediaWalk::AudioOutputConfBody(OnvifNs::kMedia2, conf, false),
                      "Send <SetAudioOutputConfiguration> SOAP xml failed. [%d]\n", __func__);
}

// ---- Dumps ----

void OnvifMedia2Service::DumpAudSrc(const OVF_MED_AUD_SRC_CONF& c)
{
    M2LOG(LOG_LEVEL_DEBUG2, "----- Media2 Audio Source Configuration ----\n");
    M2LOG(LOG_LEVEL_DEBUG2, "Token: [%s]\n", c.Token.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "UseCount: [%s]\n", c.UseCount.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "SourceToken: [%s]\n", c.SourceToken.c_str());
}

void OnvifMedia2Service::DumpAudEnc(const OVF_MED_AUD_ENC_CONF& c)
{
    M2LOG(LOG_LEVEL_DEBUG2, "----- Media2 Audio Encoder Configuration ----\n");
    M2LOG(LOG_LEVEL_DEBUG2, "Token: [%s]\n", c.Token.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "Encoding: [%s]\n", c.Encoding.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "First Bitrate: [%s]\n", c.Bitrate.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "First SampleRate: [%s]\n", c.SampleRate.c_str());
}

void OnvifMedia2Service::DumpAudOutConf(const OVF_MED_AUD_OUT_CONF& c) { OnvifMediaServiceBase::DumpAudOutConf(c); }

void OnvifMedia2Service::DumpAudDecConf(const OVF_MED_AUD_DEC_CONF& c)
{
    M2LOG(LOG_LEVEL_DEBUG2, "----- Media2 Audio Decoder Configuration -----\n");
    M2LOG(LOG_LEVEL_DEBUG2, "Token: [%s]\n", c.Token.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "Name: [%s]\n", c.Name.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "UseCount: [%s]\n", c.UseCount.c_str());
}

void OnvifMedia2Service::DumpAdoEncConfOpt(const std::list<OVF_MED_AUD_CODEC>& codecs)
{
    M2LOG(LOG_LEVEL_DEBUG2, "----- Media2 Audio Encoder Options ----\n");
    for (const OVF_MED_AUD_CODEC& c : codecs) {
        M2LOG(LOG_LEVEL_DEBUG2, "== Codec [%s] ==\n", c.Encoding.c_str());
        M2LOG(LOG_LEVEL_DEBUG2, "First Bitrate: [%s]\n", c.BitrateList.c_str());
        M2LOG(LOG_LEVEL_DEBUG2, "First SampleRate: [%s]\n", c.SampleRateList.c_str());
    }
}

void OnvifMedia2Service::DumpAudOutConfOpt(const OVF_MED_AUD_OUT_CONF_OPT& o)
{
    M2LOG(LOG_LEVEL_DEBUG2, "----- Media2 Audio Output Configuration Options -----\n");
    M2LOG(LOG_LEVEL_DEBUG2, "OutputTokensAvailable: {%s}\n", JoinTexts(o.OutputTokensAvailable).c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "SendPrimacyOptions: {%s}\n", JoinTexts(o.SendPrimacyOptions).c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "OutputLevelRange Min: [%s] Max: [%s]\n", o.OutputLevelRangeMin.c_str(),
          o.OutputLevelRangeMax.c_str());
}

void OnvifMedia2Service::DumpAudDecConfOpt(const OVF_MED_AUD_DEC_CONF_OPT& o)
{
    M2LOG(LOG_LEVEL_DEBUG2, "----- Media2 Audio Decoder Configuration Options -----\n");
    for (const OVF_MED_AUD_DEC_CODEC_OPT& c : o.DecOptions) {
        M2LOG(LOG_LEVEL_DEBUG2, "Codec: [%s]\n", c.Encoding.c_str());
        M2LOG(LOG_LEVEL_DEBUG2, "Bitrate: {%s}\n", JoinTexts(c.Bitrate).c_str());
        M2LOG(LOG_LEVEL_DEBUG2, "SampleRateRange: {%s}\n", JoinTexts(c.SampleRateRange).c_str());
    }
}
