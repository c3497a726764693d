// Media 1: audio source and encoder configurations, and the template-based audio encoder set.
#include <libxml/tree.h>

#include "onvif/media/onvifencoderset.h"
#include "onvif/media/onvifmediaservice.h"
#include "onvif/media/onvifmediaservicewalk.h"
#include "onvif/soap/onvifresult.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"
#include "owdebuglog.h"

#define MLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)



int OnvifMediaService::ParseAudioSourceConfiguration(xmlNodePtr node, OVF_MED_AUD_SRC_CONF& conf)
{
    return OnvifMediaWalk::ReadTokenAndTexts(
        node, conf.Token, "Get token of audio source [%s] failed.\n", "Audio source conf token is empty.\n",
        {{"UseCount", &conf.UseCount, "Get audio source UseCount failed.\n", true},
         {"SourceToken", &conf.SourceToken, "Get audio source SourceToken failed.\n", true}});
}

int OnvifMediaService::ParseAudioEncoderConfiguration(xmlNodePtr node, OVF_MED_AUD_ENC_CONF& conf)
{
    return OnvifMediaWalk::ReadTokenAndTexts(
        node, conf.Token, "Get token of audio encoder [%s] failed.\n", "Audio encoder conf token is empty.\n",
        {{"Name", &conf.Name, "Get audio encoder Name [%s] failed. [%d]\n", true},
         {"Encoding", &conf.Encoding, "Get audio encoder Encoding [%s] failed. [%d]\n", true}});
}

int OnvifMediaService::GetAudioSourceConfigurations(std::list<OVF_MED_AUD_SRC_CONF>& confs)
{
    MLOG(LOG_LEVEL_DEBUG2, "OnvifMediaService::GetAudioSourceConfigurations\n");
    return ReadConfigList("GetAudioSourceConfigurations", MediaBody("GetAudioSourceConfigurations"),
                          "//trt:GetAudioSourceConfigurationsResponse//trt:Configurations",
                          {"Cannot find source node. path = %s\n", RET_ONVIFSOAP_REPLY_ERR,
                           "Parse audio source configuration failed.\n", RET_ONVIFSOAP_REPLY_ERR}, confs,
                          &OnvifMediaService::ParseAudioSourceConfiguration, DumpAudSrc);
}

int OnvifMediaService::GetCompatibleAudioSourceConfigurations(std::string profTok,
                                                              std::list<OVF_MED_AUD_SRC_CONF>& confs)
{
    return ReadConfigList("GetCompatibleAudioSourceConfigurations",
                          MediaBody("GetCompatibleAudioSourceConfigurations", {{"ProfileToken", profTok}}),
                          "//trt:GetCompatibleAudioSourceConfigurationsResponse//trt:Configurations",
                          {"Cannot find source node. path = %s\n", RET_ONVIFSOAP_REPLY_ERR,
                           "Parse audio source configuration failed.\n", RET_ONVIFSOAP_REPLY_ERR},
                          confs, &OnvifMediaService::ParseAudioSourceConfiguration, DumpAudSrc);
}

int OnvifMediaService::AddAudioSourceConfiguration(const std::string& confTok, const std::string& profTok)
{
    MLOG(LOG_LEVEL_DEBUG2, "OnvifMediaService::AddAudioSourceConfiguration : [strProfTok=%s][strAudSrcTok=%s]\n",
         profTok.c_str(), confTok.c_str());
    return SendChange(MediaBody("AddAudioSourceConfiguration",
                                {{"ProfileToken", profTok}, {"ConfigurationToken", confTok}}),
                      "Send <AddAudioSourceConfiguration> SOAP xml failed. [%d]\n", __func__);
}

int OnvifMediaService::GetAudioEncoderConfigurations(std::list<OVF_MED_AUD_ENC_CONF>& confs)
{
    MLOG(LOG_LEVEL_DEBUG2, "OnvifMediaService::GetAudioEncoderConfigurations\n");
    return ReadConfigList("GetAudioEncoderConfigurations", MediaBody("GetAudioEncoderConfigurations"),
                          "//trt:GetAudioEncoderConfigurationsResponse//trt:Configurations",
                          {"Cannot find source node. path = %s\n", RET_ONVIFSOAP_REPLY_ERR,
                           "Get audio encoder configuration failed.\n", RET_ONVIFSOAP_REPLY_ERR},
                          confs, &OnvifMediaService::ParseAudioEncoderConfiguration, DumpAudEnc);
}

int OnvifMediaService::GetAudioEncoderConfigurationOptions(std::string confTok, std::list<OVF_MED_AUD_CODEC>& codecs)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(TokenBody("GetAudioEncoderConfigurationOptions", confTok), doc, 10, "Send <GetAudioEncoderConfigurationOptions> SOAP xml failed. [%d]\n",
                             __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    xmlXPathObjectPtr set = SelectNodes(doc, "//trt:GetAudioEncoderConfigurationOptionsResponse//trt:Options//tt:Options",
                                        "Cannot find node set. path = %s\n", __func__);
    OnvifReply::ForEachNode(set, [&](xmlNodePtr node) {
        OVF_MED_AUD_CODEC codec;
        for (xmlNodePtr c = OnvifXml::FirstElement(node->children); c; c = OnvifXml::NextElement(c)) {
            const std::string name = OnvifXml::LocalName(c);
            std::string text;
            if (name == "Encoding") {
                if (GetNodeContent(c, text) != ONVIF_ELEMENT_OK || text.empty()) {
                    MLOG(LOG_LEVEL_DEBUG2, "Empty content node.\n");
                    continue;
                }
                codec.Encoding = text;
            } else if (name == "BitrateList" || name == "SampleRateList") {
                // The first item that has a value.
                bool found = false;
                for (xmlNodePtr item = OnvifXml::FirstElement(c->children); item && !found;
                     item = OnvifXml::NextElement(item)) {
                    found = GetNodeContent(item, text) == ONVIF_ELEMENT_OK && !text.empty();
                }
                if (!found) {
                    MLOG(LOG_LEVEL_INFO, "Get %s content failed.\n", name.c_str());
                    return false;
                }
                (name == "BitrateList" ? codec.BitrateList : codec.SampleRateList) = text;
            }
            MLOG(LOG_LEVEL_DEBUG2, "Audio encoder options: [name=%s][value=%s]\n", name.c_str(), text.c_str());
        }
        if (codec.Encoding.empty()) {
            MLOG(LOG_LEVEL_INFO, "Get node content failed.\n");
            return false;
        }
        codecs.push_back(codec);
        return true;
    });
    if (set) {
        xmlXPathFreeObject(set);
    }
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifMediaService::AddAudioEncoderConfiguration(const std::string& confTok, const std::string& profTok)
{
    MLOG(LOG_LEVEL_DEBUG2, "OnvifMediaService::AddAudioEncoderConfiguration : [strProfTok=%s][strAudEnc=%s]\n",
         profTok.c_str(), confTok.c_str());
    return SendChange(MediaBody("AddAudioEncoderConfiguration",
                                {{"ProfileToken", profTok}, {"ConfigurationToken", confTok}}),
                      "Send <AddAudioEncoderConfiguration> SOAP xml failed. [%d]\n", __func__);
}

int OnvifMediaService::SetAudioEncoderConfiguration(OVF_MED_AUD_ENC_CONF& conf)
{
    MLOG(LOG_LEVEL_DEBUG2, "OnvifMediaService::SetAudioEncoderConfiguration [strEncToken=%s]\n", conf.Token.c_str());
    DumpAudEnc(conf);
    OnvifEncoderSet::SetDocs docs;
    xmlNodePtr setEl = nullptr;
    xmlNodePtr confEl = nullptr;
    if (!OnvifEncoderSet::Begin(*this, "SetAudioEncoderConfiguration", conf.Token, OnvifNs::kMedia, docs, setEl,
                                confEl)) {
        return ONVIF_ELEMENT_FAILED;
    }
    int ret = SendBody(MediaBody("GetProfiles"), docs.current, 10, "Send <GetProfiles> SOAP xml failed. [%d]\n",
                       __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    docs.currentSet =
        SelectNodes(docs.current, "//trt:GetProfilesResponse//trt:Profiles//tt:AudioEncoderConfiguration",
                    "Cannot find source node. path = %s\n", __func__);
    if (!docs.currentSet) {
        return ONVIF_ELEMENT_FAILED;
    }
    xmlNodePtr templ = OnvifEncoderSet::TemplateByToken(docs.currentSet, conf.Token);
    if (!OnvifEncoderSet::WriteFromTemplate(
            templ, confEl, {"Name", "UseCount", "SessionTimeout"},
            {{"Encoding", &conf.Encoding}, {"Bitrate", &conf.Bitrate}, {"SampleRate", &conf.SampleRate}},
            OnvifEncoderSet::CopyMulticast, OnvifEncoderSet::NoOther) ||
        !OnvifEncoderSet::AddForcePersistence(setEl)) {
        return ONVIF_ELEMENT_FAILED;
    }
    return OnvifEncoderSet::Send(*this, docs, __func__, LOG_LEVEL_INFO,
                                 "SetAudioEncoderConfiguration failed. %d\n");
}
