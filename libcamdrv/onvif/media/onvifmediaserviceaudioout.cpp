// Media 1: audio outputs, audio output and decoder configurations and their options.
#include <libxml/tree.h>

#include "utils/dputils.h"
#include "onvif/media/onvifmediaservice.h"
#include "onvif/media/onvifmediaservicewalk.h"
#include "onvif/soap/onvifresult.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"
#include "owdebuglog.h"

#define MLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)


int OnvifMediaService::ParseAudioOutputConfiguration(xmlNodePtr node, OVF_MED_AUD_OUT_CONF& conf)
{
    return OnvifMediaWalk::ReadTokenAndTexts(
        node, conf.Token, "Get token of audio output conf [%s] failed.\n", "Audio output conf token is empty.\n",
        {{"Name", &conf.Name, "Get audio output conf Name failed.\n", true},
         {"UseCount", &conf.UseCount, "Get audio output conf UseCount failed.\n", true},
         {"OutputToken", &conf.OutputToken, "Get audio output conf OutputToken failed.\n", true},
         {"SendPrimacy", &conf.SendPrimacy, "Get audio output conf SendPrimacy failed.\n", false},
         {"OutputLevel", &conf.OutputLevel, "Get audio output conf OutputLevel failed.\n", true}});
}

int OnvifMediaService::ParseAudioDecoderConfiguration(xmlNodePtr node, OVF_MED_AUD_DEC_CONF& conf)
{
    return OnvifMediaWalk::ReadTokenAndTexts(
        node, conf.Token, "Get token of audio decoder conf [%s] failed.\n", "Audio decoder token is empty.\n",
        {{"Name", &conf.Name, "Get audio decoder conf Name failed.\n", true},
         {"UseCount", &conf.UseCount, "Get audio decoder conf UseCount failed.\n", true}});
}

int OnvifMediaService::GetAudioOutputs(std::vector<std::string>& tokens)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(MediaBody("GetAudioOutputs"), doc, 10, "Send <GetAudioOutputs> SOAP xml failed. [%d]\n",
                             __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    xmlXPathObjectPtr set = SelectNodes(doc, "//trt:GetAudioOutputsResponse//trt:AudioOutputs",
                                        "Cannot find node set. path = %s\n", __func__);
    OnvifReply::ForEachNode(set, [&](xmlNodePtr node) {
        std::string tok;
        if (GetNodeAttr(node, "token", tok) != ONVIF_ELEMENT_OK) {
            MLOG(LOG_LEVEL_INFO, "Get AudioOutputs token attribute failed.\n");
        } else {
            tokens.push_back(tok);
        }
        return true;
    });
    if (set) {
        xmlXPathFreeObject(set);
    }
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifMediaService::GetAudioOutputConfiguration(const std::string& confTok, OVF_MED_AUD_OUT_CONF& conf)
{
    xmlDocPtr doc = nullptr;
    int ret = SendBody(MediaBody("GetAudioOutputConfiguration", {{"ConfigurationToken", confTok}}), doc, 10,
                       "Send <GetAudioOutputConfiguration> SOAP xml failed. %d\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    xmlXPathObjectPtr set = SelectNodes(doc, "//trt:GetAudioOutputConfigurationResponse//trt:Configuration",
                                        "Cannot find source node. path = %s\n", __func__);
    if (!set) {
        ret = RET_ONVIFSOAP_REPLY_ERR;
    } else {
        if (ParseAudioOutputConfiguration(set->nodesetval->nodeTab[0], conf) != ONVIF_ELEMENT_OK) {
            MLOG(LOG_LEVEL_INFO, "Parse audio output configuration failed.\n");
            ret = RET_ONVIFSOAP_REPLY_ERR;
        } else {
            DumpAudOutConf(conf);
        }
        xmlXPathFreeObject(set);
    }
    xmlFreeDoc(doc);
    return ret;
}

namespace {

// The four list operations answer 1 for a reply without configurations or with one that
// cannot be read.
std::string ListPath(const char* op) { return std::string("//trt:") + op + "Response//trt:Configurations"; }

}  // namespace

int OnvifMediaService::GetAudioOutputConfigurations(std::vector<OVF_MED_AUD_OUT_CONF>& confs)
{
    return ReadConfigList("GetAudioOutputConfigurations", MediaBody("GetAudioOutputConfigurations"), ListPath("GetAudioOutputConfigurations"),
                          {"Cannot find source node. path = %s\n", RET_ONVIFSOAP_REPLY_ERR,
                           "Parse audio output configuration failed.\n", RET_ONVIFSOAP_REPLY_ERR}, confs,
                          &OnvifMediaService::ParseAudioOutputConfiguration, DumpAudOutConf);
}

int OnvifMediaService::GetCompatibleAudioOutputConfigurations(const std::string& profTok,
                                                              std::vector<OVF_MED_AUD_OUT_CONF>& confs)
{
    return ReadConfigList("GetCompatibleAudioOutputConfigurations", MediaBody("GetCompatibleAudioOutputConfigurations", {{"ProfileToken", profTok}}), ListPath("GetCompatibleAudioOutputConfigurations"),
                          {"Cannot find source node. path = %s\n", RET_ONVIFSOAP_REPLY_ERR,
                           "Parse audio output configuration failed.\n", RET_ONVIFSOAP_REPLY_ERR}, confs,
                          &OnvifMediaService::ParseAudioOutputConfiguration, DumpAudOutConf);
}

int OnvifMediaService::GetAudioDecoderConfigurations(std::vector<OVF_MED_AUD_DEC_CONF>& confs)
{
    return ReadConfigList("GetAudioDecoderConfigurations", MediaBody("GetAudioDecoderConfigurations"), ListPath("GetAudioDecoderConfigurations"),
                          {"Cannot find source node. path = %s\n", RET_ONVIFSOAP_REPLY_ERR,
                           "Parse audio decoder configuration failed.\n", RET_ONVIFSOAP_REPLY_ERR}, confs,
                          &OnvifMediaService::ParseAudioDecoderConfiguration, DumpAudDecConf);
}

int OnvifMediaService::GetCompatibleAudioDecoderConfigurations(const std::string& profTok,
                                                               std::vector<OVF_MED_AUD_DEC_CONF>& confs)
{
    return ReadConfigList("GetCompatibleAudioDecoderConfigurations", MediaBody("GetCompatibleAudioDecoderConfigurations", {{"ProfileToken", profTok}}), ListPath("GetCompatibleAudioDecoderConfigurations"),
                          {"Cannot find source node. path = %s\n", RET_ONVIFSOAP_REPLY_ERR,
                           "Parse audio decoder configuration failed.\n", RET_ONVIFSOAP_REPLY_ERR}, confs,
                          &OnvifMediaService::ParseAudioDecoderConfiguration, DumpAudDecConf);
}

int OnvifMediaService::GetAudioOutputConfigurationOptions(const std::string& confTok, OVF_MED_AUD_OUT_CONF_OPT& opt)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(TokenBody("GetAudioOutputConfigurationOptions", confTok), doc, 10,
                             "Send <GetAudioOutputConfigurationOptions> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    if (GetNodeContentByPath(doc, "//trt:Options//tt:OutputLevelRange//tt:Min",
                             opt.OutputLevelRangeMin) != ONVIF_ELEMENT_OK) {
        MLOG(LOG_LEVEL_INFO, "Get minimum level range failed.\n");
    }
    if (GetNodeContentByPath(doc, "//trt:Options//tt:OutputLevelRange//tt:Max",
                             opt.OutputLevelRangeMax) != ONVIF_ELEMENT_OK) {
        MLOG(LOG_LEVEL_INFO, "Get maximum level range failed.\n");
    }
    const struct {
        const char* path;
        std::vector<std::string>* out;
        const char* failMsg;
    } lists[] = {{"//tt:OutputTokensAvailable", &opt.OutputTokensAvailable, "Get OutputTokensAvailable failed.\n"},
                 {"//tt:SendPrimacyOptions", &opt.SendPrimacyOptions, "Get SendPrimacyOptions failed.\n"}};
    for (const auto& l : lists) {
        xmlXPathObjectPtr set = GetXmlNodeSet(doc, l.path);
        OnvifReply::ForEachNode(set, [&](xmlNodePtr node) {
            std::string text;
            if (GetNodeContent(node, text) != ONVIF_ELEMENT_OK) {
                MLOG(LOG_LEVEL_INFO, "%s", l.failMsg);
            } else {
                l.out->push_back(text);
            }
            return true;
        });
        if (set) {
            xmlXPathFreeObject(set);
        }
    }
    DumpAudOutConfOpt(opt);
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

void OnvifMediaService::DumpAudOutConfOpt(const OVF_MED_AUD_OUT_CONF_OPT& opt)
{
    MLOG(LOG_LEVEL_DEBUG2, "----- Audio Output Configuration Options -----\n");
    MLOG(LOG_LEVEL_DEBUG2, "OutputTokensAvailable: {%s}\n", StrVector2String(opt.OutputTokensAvailable, ",").c_str());
    MLOG(LOG_LEVEL_DEBUG2, "SendPrimacyOptions: {%s}\n", StrVector2String(opt.SendPrimacyOptions, ",").c_str());
    MLOG(LOG_LEVEL_DEBUG2, "OutputLevelRange Min: [%s] Max: [%s]\n", opt.OutputLevelRangeMin.c_str(),
         opt.OutputLevelRangeMax.c_str());
}

int OnvifMediaService::GetAudioDecoderConfigurationOptions(const std::string& confTok, OVF_MED_AUD_DEC_CONF_OPT& opt)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(TokenBody("GetAudioDecoderConfigurationOptions", confTok), doc, 10,
                             "Send <GetAudioDecoderConfigurationOptions> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    xmlXPathObjectPtr set = SelectNodes(doc, "//trt:GetAudioDecoderConfigurationOptionsResponse//trt:Options",
                                        "Cannot find source node. path = %s\n", __func__);
    if (set) {
        xmlNodePtr options = set->nodesetval->nodeTab[0];
        for (xmlNodePtr c = OnvifXml::FirstElement(options->children); c; c = OnvifXml::NextElement(c)) {
            const std::string name = OnvifXml::LocalName(c);
            OVF_MED_AUD_DEC_CODEC_OPT codec;
            if (name == "AACDecOptions") {
                codec.Encoding = "AAC";
            } else if (name == "G711DecOptions") {
                codec.Encoding = "G711";
            } else if (name == "G726DecOptions") {
                codec.Encoding = "G726";
            } else {
                continue;
            }
            for (xmlNodePtr list = OnvifXml::FirstElement(c->children); list; list = OnvifXml::NextElement(list)) {
                const std::string ln = OnvifXml::LocalName(list);
                if (ln != "Bitrate" && ln != "SampleRateRange") {
                    continue;
                }
                std::vector<std::string>& out = ln == "Bitrate" ? codec.Bitrate : codec.SampleRateRange;
                for (xmlNodePtr item = OnvifXml::FirstElement(list->children); item;
                     item = OnvifXml::NextElement(item)) {
                    std::string text;
                    if (GetNodeContent(item, text) != ONVIF_ELEMENT_OK) {
                        MLOG(LOG_LEVEL_INFO, "Get audio decoder conf %s failed.\n", ln.c_str());
                    } else {
                        out.push_back(text);
                    }
                }
            }
            opt.DecOptions.push_back(codec);
        }
        xmlXPathFreeObject(set);
        DumpAudDecConfOpt(opt);
    }
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

void OnvifMediaService::DumpAudDecConfOpt(const OVF_MED_AUD_DEC_CONF_OPT& opt)
{
    MLOG(LOG_LEVEL_DEBUG2, "----- Audio Decoder Configuration Options -----\n");
    for (const OVF_MED_AUD_DEC_CODEC_OPT& c : opt.DecOptions) {
        MLOG(LOG_LEVEL_DEBUG2, "Codec: [%s]\n", c.Encoding.c_str());
        MLOG(LOG_LEVEL_DEBUG2, "Bitrate: {%s}\n", StrVector2String(c.Bitrate, ",").c_str());
        MLOG(LOG_LEVEL_DEBUG2, "SampleRateRange: {%s}\n", StrVector2String(c.SampleRateRange, ",").c_str());
    }
}

int OnvifMediaService::SetAudioOutputConfiguration(const OVF_MED_AUD_OUT_CONF& conf)
{
    return SendChange(OnvifMediaWalk::AudioOutputConfBody(OnvifNs::kMedia, conf, true),
                      "Send <SetAudioOutputConfiguration> SOAP xml failed. [%d]\n", __func__);
}

int OnvifMediaService::SetAudioDecoderConfiguration(const OVF_MED_AUD_DEC_CONF& conf)
{
    OnvifXmlBody body("SetAudioDecoderConfiguration", OnvifNs::kMedia);
    xmlNodePtr c = body.Add(body.Root(), "Configuration");
    body.Attr(c, "token", conf.Token);
    body.AddSchema(c, "Name", conf.Name);
    body.AddSchema(c, "UseCount", conf.UseCount);
    body.Add(body.Root(), "ForcePersistence", "false");
    return SendChange(body.Text(), "Send <SetAudioDecoderConfiguration> SOAP xml failed. %d\n", __func__);
}

int OnvifMediaService::AddAudioOutputConfiguration(const std::string& confTok, const std::string& profTok)
{
    return SendChange(MediaBody("AddAudioOutputConfiguration",
                                {{"ProfileToken", profTok}, {"ConfigurationToken", confTok}}),
                      "Send <AddAudioOutputConfiguration> SOAP xml failed. [%d]\n", __func__);
}

int OnvifMediaService::RemoveAudioOutputConfiguration(const std::string& profTok)
{
    return SendChange(MediaBody("RemoveAudioOutputConfiguration", {{"ProfileToken", profTok}}),
                      "Send <RemoveAudioOutputConfiguration> SOAP xml failed. [%d]\n", __func__);
}

int OnvifMediaService::RemoveAudioOutputConfiguration(const std::string& /*confTok*/, const std::string& profTok)
{
    return RemoveAudioOutputConfiguration(profTok);
}

int OnvifMediaService::AddAudioDecoderConfiguration(const std::string& confTok, const std::string& profTok)
{
    return SendChange(MediaBody("AddAudioDecoderConfiguration",
                                {{"ProfileToken", profTok}, {"ConfigurationToken", confTok}}),
                      "Send <AddAudioDecoderConfiguration> SOAP xml failed. [%d]\n", __func__);
}

int OnvifMediaService::RemoveAudioDecoderConfiguration(const std::string& profTok)
{
    return SendChange(MediaBody("RemoveAudioDecoderConfiguration", {{"ProfileToken", profTok}}),
                      "Send <RemoveAudioDecoderConfiguration> SOAP xml failed. [%d]\n", __func__);
}

int OnvifMediaService::RemoveAudioDecoderConfiguration(const std::string& /*confTok*/, const std::string& profTok)
{
    return RemoveAudioDecoderConfiguration(profTok);
}
