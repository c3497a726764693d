#include "onvif/services/onvifdeviceioservice.h"

#include "onvif/media/onvifmediaservice.h"
#include "onvif/media/onvifmediaservicewalk.h"
#include "onvif/soap/onvifresult.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"
#include "owdebuglog.h"

#define IOLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

OnvifDeviceIoService::OnvifDeviceIoService() = default;

OnvifDeviceIoService::~OnvifDeviceIoService() = default;

template <typename Cont>
void OnvifDeviceIoService::AppendTokenAttrs(xmlDocPtr doc, const std::string& path, Cont& out,
                                            const char* noTokenMsg, const char* func)
{
    OnvifReply::ForEachSelected(*this, doc, path, "Cannot find node set. path = %s\n", [&](xmlNodePtr node) {
        std::string token;
        if (GetNodeAttr(node, "token", token) != ONVIF_ELEMENT_OK) {
            LogAs(func, LOG_LEVEL_INFO, "%s", noTokenMsg);
            return false;
        }
        out.push_back(token);
        return true;
    });
}

int OnvifDeviceIoService::GetServiceCapabilities(OVF_DEVIO_SERV_CAP& cap)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(OnvifOpBody(OnvifNs::kDeviceIo, "GetServiceCapabilities"), doc, 10,
                             "Send <GetServiceCapabilities> SOAP xml failed. [%d] #Optional operation\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    const std::string path = "//tmd:GetServiceCapabilitiesResponse//tmd:Capabilities";
    OnvifReply::ReadAttrsOrUnknown(*this, doc,
                                       {{path, "AudioOutputs", &cap.AudioOutputs, "Get AudioOutputs failed.\n"},
                                        {path, "DigitalInputs", &cap.DigitalInputs, "Get DigitalInputs failed.\n"}});
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifDeviceIoService::SetRelayOutputSettings(OVF_DEVIO_RELAY_OUTPUT& relay)
{
    OnvifXmlBody body("SetRelayOutputSettings", OnvifNs::kDeviceIo);
    xmlNodePtr out = body.Add(body.Root(), "RelayOutput");
    body.Attr(out, "token", relay.strToken);
    xmlNodePtr props = body.AddSchema(out, "Properties");
    body.AddSchema(props, "Mode", relay.strMode);
    body.AddSchema(props, "DelayTime", relay.strDelayTime);
    body.AddSchema(props, "IdleState", relay.strIdleState);
    return SendChange(body.Text(), "Send <SetRelayOutputSettings> SOAP xml failed. [%d]\n", __func__);
}

int OnvifDeviceIoService::SetRelayOutputState(std::string relayToken, std::string logicalState)
{
    return SendChange(OnvifOpBody(OnvifNs::kDevice, "SetRelayOutputState",
                                             {{"RelayOutputToken", relayToken}, {"LogicalState", logicalState}}, false),
                      "Send <SetRelayOutputState> SOAP xml failed. [%d]\n", __func__);
}

int OnvifDeviceIoService::GetAudioOutputConfiguration(const std::string& outputToken, OVF_DEVIO_AUD_OUT_CONF& conf)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(OnvifOpBody(OnvifNs::kDeviceIo, "GetAudioOutputConfiguration",
                                                    {{"AudioOutputToken", outputToken}}, false),
                             doc, 10, "Send <GetAudioOutputConfiguration> SOAP xml failed. %d\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    const std::string path = "//tmd:GetAudioOutputConfigurationResponse//tmd:AudioOutputConfiguration";
    xmlXPathObjectPtr set = SelectNodes(doc, path, "Cannot find source node. path = %s\n", __func__);
    int result = RET_ONVIFSOAP_REPLY_ERR;
    xmlNodePtr node = set ? set->nodesetval->nodeTab[0] : nullptr;
    if (node && GetNodeAttr(node, "token", conf.Token) != ONVIF_ELEMENT_OK) {
        IOLOG(LOG_LEVEL_INFO, "Get token of audio output conf [%s] failed.\n", conf.Token.c_str());
    } else if (node && conf.Token.empty()) {
        IOLOG(LOG_LEVEL_INFO, "Audio output conf token is empty.\n");
    } else if (node) {
        const struct {
            const char* name;
            std::string* out;
            bool required;
        } fields[] = {{"Name", &conf.Name, true},
                      {"UseCount", &conf.UseCount, true},
                      {"OutputToken", &conf.OutputToken, true},
                      {"SendPrimacy", &conf.SendPrimacy, false},
                      {"OutputLevel", &conf.OutputLevel, true}};
        result = RET_ONVIFSOAP_SUCCESS;
        for (xmlNodePtr c = OnvifXml::FirstElement(node->children); c && result == RET_ONVIFSOAP_SUCCESS;
             c = OnvifXml::NextElement(c)) {
            for (const auto& f : fields) {
                if (OnvifXml::LocalName(c) == f.name && GetNodeContent(c, *f.out) != ONVIF_ELEMENT_OK) {
                    IOLOG(LOG_LEVEL_INFO, "Get audio output conf %s failed.\n", f.name);
                    result = f.required ? RET_ONVIFSOAP_REPLY_ERR : result;
                }
            }
        }
        if (result == RET_ONVIFSOAP_SUCCESS) {
            OnvifMediaServiceBase::DumpAudOutConf(conf);
        }
    }
    if (set) {
        xmlXPathFreeObject(set);
    }
    xmlFreeDoc(doc);
    return result;
}

int OnvifDeviceIoService::SetAudioOutputConfiguration(const OVF_DEVIO_AUD_OUT_CONF& conf)
{
    return SendChange(OnvifMediaWalk::AudioOutputConfBody(OnvifNs::kDeviceIo, conf, true),
                      "Send <SetAudioOutputConfiguration> SOAP xml failed. %d\n", __func__);
}

int OnvifDeviceIoService::GetVideoSources(std::list<std::string>& tokens)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(OnvifOpBody(OnvifNs::kDeviceIo, "GetVideoSources"), doc, 10,
                             "Send <GetVideoSourcesResponse> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    OnvifReply::ForEachSelected(*this, doc, "//tmd:GetVideoSourcesResponse//tmd:Token",
                                        "Cannot find node set. path = %s\n", [&](xmlNodePtr node) {
        std::string token;
        if (GetNodeContent(node, token) != ONVIF_ELEMENT_OK) {
            IOLOG(LOG_LEVEL_INFO, "Get VideoSources token attribute failed.\n");
            return false;
        }
        tokens.push_back(token);
        return true;
    });
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifDeviceIoService::GetDigitalInputs(std::vector<std::string>& tokens)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(OnvifOpBody(OnvifNs::kDeviceIo, "GetDigitalInputs"), doc, 10,
                             "Send <GetDigitalInputs> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    AppendTokenAttrs(doc, "//tmd:GetDigitalInputsResponse//tmd:DigitalInputs", tokens,
                     "Get DigitalInputs token attribute failed.\n", __func__);
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifDeviceIoService::GetAudioOutputs(std::vector<std::string>& tokens)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(OnvifOpBody(OnvifNs::kMedia, "GetAudioOutputs"), doc, 10,
                             "Send <GetAudioOutputs> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    // Cameras answer in the Media form (AudioOutputs elements with a token attribute) or in
    // the device I/O form (Token elements); an answer of neither names no output.
    const size_t before = tokens.size();
    std::vector<std::string> found;
    OnvifReply::AppendNodeTexts(*this, doc, "//tmd:GetAudioOutputsResponse//tmd:Token", found,
                                "Get AudioOutputs token failed.\n");
    if (found.empty()) {
        AppendTokenAttrs(doc, "//trt:GetAudioOutputsResponse//trt:AudioOutputs", found,
                         "Get AudioOutputs token attribute failed.\n", __func__);
    }
    for (const std::string& token : found) {
        if (!token.empty()) {
            tokens.push_back(token);
        }
    }
    xmlFreeDoc(doc);
    return tokens.size() > before ? RET_ONVIFSOAP_SUCCESS : RET_ONVIFSOAP_REPLY_ERR;
}

int OnvifDeviceIoService::GetAudioOutputConfigurationOptions(const std::string& outputToken,
                                                             OVF_DEVIO_AUD_OUT_CONF_OPT& opt)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(OnvifOpBody(OnvifNs::kDeviceIo, "GetAudioOutputConfigurationOptions",
                                                    {{"AudioOutputToken", outputToken}}, true),
                             doc, 10,
                             "Send <GetAudioOutputConfigurationOptions> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    OnvifReply::ReadTextOrUnknown(*this, doc, "//tt:OutputLevelRange//tt:Min", opt.OutputLevelRangeMin,
                                      "Get minimum level range failed.\n");
    OnvifReply::ReadTextOrUnknown(*this, doc, "//tt:OutputLevelRange//tt:Max", opt.OutputLevelRangeMax,
                                      "Get maximum level range failed.\n");
    OnvifReply::AppendNodeTexts(*this, doc, "//tt:OutputTokensAvailable", opt.OutputTokensAvailable,
                                    "Get OutputTokensAvailable failed.\n");
    OnvifReply::AppendNodeTexts(*this, doc, "//tt:SendPrimacyOptions", opt.SendPrimacyOptions,
                                    "Get SendPrimacyOptions failed.\n");
    OnvifMediaService::DumpAudOutConfOpt(opt);
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifDeviceIoService::GetRelayOutputs(std::vector<OVF_DEVIO_RELAY_OUTPUT>& relays)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(OnvifOpBody(OnvifNs::kDevice, "GetRelayOutputs"), doc, 10,
                             "Send <GetRelayOutputs> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    OnvifReply::ForEachSelected(*this, doc, "//tds:GetRelayOutputsResponse//tds:RelayOutputs",
                                        "Cannot find node set. path = %s\n", [&](xmlNodePtr node) {
        OVF_DEVIO_RELAY_OUTPUT relay;
        if (GetNodeAttr(node, "token", relay.strToken) != ONVIF_ELEMENT_OK) {
            IOLOG(LOG_LEVEL_INFO, "Get token of relay output failed.\n");
            return false;
        }
        const struct {
            const char* name;
            std::string* out;
            const char* failMsg;
        } fields[] = {{"Mode", &relay.strMode, "Get relay output Mode failed.\n"},
                      {"DelayTime", &relay.strDelayTime, "Get relay output DelayTime failed.\n"},
                      {"IdleState", &relay.strIdleState, "Get relay output IdleState failed.\n"}};
        for (xmlNodePtr p = OnvifXml::FirstElement(node->children); p; p = OnvifXml::NextElement(p)) {
            if (OnvifXml::LocalName(p) != "Properties") {
                continue;
            }
            for (xmlNodePtr c = OnvifXml::FirstElement(p->children); c; c = OnvifXml::NextElement(c)) {
                for (const auto& f : fields) {
                    if (OnvifXml::LocalName(c) == f.name && GetNodeContent(c, *f.out) != ONVIF_ELEMENT_OK) {
                        IOLOG(LOG_LEVEL_INFO, "%s", f.failMsg);
                        return false;
                    }
                }
            }
        }
        relays.push_back(relay);
        return true;
    });
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}
