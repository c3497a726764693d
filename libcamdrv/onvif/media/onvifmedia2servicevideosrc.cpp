// Media 2: video source configurations, their options, and the video source modes.
#include <libxml/tree.h>

#include "utils/dputils.h"
#include "onvif/media/onvifmedia2service.h"
#include "onvif/media/onvifmedia2servicehelp.h"
#include "onvif/media/onvifmediaservicewalk.h"
#include "onvif/soap/onvifresult.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"

using OnvifMedia2Help::Body;
using OnvifMedia2Help::ChildrenJson;
using OnvifMedia2Help::JsonText;

// ---- Configurations ----

int OnvifMedia2Service::ParseVideoSourceConfiguration(xmlNodePtr node, OVF_MED_VDO_SRC_CONF& conf)
{
    if (!OnvifMediaWalk::ReadToken(node, conf.Token, "Get token of video source [%s] failed.\n", nullptr)) {
        return ONVIF_ELEMENT_FAILED;
    }
    Json::Value json = ChildrenJson(node);
    if (!OnvifMedia2Help::ReadFields(json, {{"UseCount", &conf.UseCount, "Get video source UseCount failed.\n"},
                                            {"SourceToken", &conf.SourceToken, "Get video source SourceToken failed.\n"},
                                            {"Bounds._xmlAttr.x", &conf.Bounds.X, "Get x of video source failed.\n"},
                                            {"Bounds._xmlAttr.y", &conf.Bounds.Y, "Get y of video source failed.\n"},
                                            {"Bounds._xmlAttr.width", &conf.Bounds.Width, "Get width of video source failed.\n"},
                                            {"Bounds._xmlAttr.height", &conf.Bounds.Height,
                                             "Get height of video source failed.\n"}})) {
        return ONVIF_ELEMENT_FAILED;
    }
    if (!JsonText(json, "Extension.Rotate.Mode", conf.RotateMode)) {
        M2LOG(LOG_LEVEL_DEBUG, "Get rotation mode failed.\n");
    }
    return ONVIF_ELEMENT_OK;
}

int OnvifMedia2Service::GetVideoSourceConfigurations(std::list<OVF_MED_VDO_SRC_CONF>& confs)
{
    M2LOG(LOG_LEVEL_INFO, "OnvifMediaService2::GetVideoSourceConfigurations\n");
    return ReadConfigList<OVF_MED_VDO_SRC_CONF>("GetVideoSourceConfigurations", Body("GetVideoSourceConfigurations"),
                                                "//tr2:GetVideoSourceConfigurationsResponse//tr2:Configurations", confs,
                                                &OnvifMedia2Service::ParseVideoSourceConfiguration, DumpVdoSrc,
                                                "Cannot find source node. path = %s\n",
                                                "Parse video source configuration failed.\n");
}

int OnvifMedia2Service::SetVideoSourceConfiguration(const OVF_MED_VDO_SRC_CONF& conf)
{
    OnvifXmlBody body("SetVideoSourceConfiguration", OnvifNs::kMedia2);
    xmlNodePtr c = OnvifMediaWalk::AddVideoSourceConf(body, conf);
    if (!conf.RotateMode.empty()) {
        xmlNodePtr ext = body.AddSchema(c, "Extension");
        body.Add(body.Add(ext, "Rotate"), "Mode", conf.RotateMode);
    }
    return SendChange(body.Text(), "Send <SetVideoSourceConfiguration> SOAP xml failed. %d\n", __func__);
}

int OnvifMedia2Service::GetVideoSourceConfigurationOptions(const std::string& confTok, OVF_MED_VDO_SRC_CONF_OPT& opt)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(OnvifMedia2Help::OptionsBody("GetVideoSourceConfigurationOptions", confTok), doc, 10, "Send <GetVideoSourceConfigurationOptions> SOAP xml failed. [%d]\n",
                             __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    Json::Value json;
    const bool found = OnvifMedia2Help::FirstNodeJson(*this, doc, "//tr2:Options", "Cannot find source node. path = %s\n", json);
    xmlFreeDoc(doc);
    if (!found) {
        return RET_ONVIFSOAP_REPLY_ERR;
    }

    const struct {
        const char* path;
        std::string* out;
        const char* failMsg;
    } bounds[] = {
        {"BoundsRange.XRange.Min", &opt.XRangeMin, "Failed to get Min of XRange.\n"},
        {"BoundsRange.XRange.Max", &opt.XRangeMax, "Failed to get Max of XRange.\n"},
        {"BoundsRange.YRange.Min", &opt.YRangeMin, "Failed to get Min of YRange.\n"},
        {"BoundsRange.YRange.Max", &opt.YRangeMax, "Failed to get Max of YRange.\n"},
        {"BoundsRange.WidthRange.Min", &opt.WidthRangeMin, "Failed to get Min of WidthRange.\n"},
        {"BoundsRange.WidthRange.Max", &opt.WidthRangeMax, "Failed to get Max of WidthRange.\n"},
        {"BoundsRange.HeightRange.Min", &opt.HeightRangeMin, "Failed to get Min of HeightRange.\n"},
        {"BoundsRange.HeightRange.Max", &opt.HeightRangeMax, "Failed to get Max of HeightRange.\n"},
    };
    for (const auto& b : bounds) {
        if (!JsonText(json, b.path, *b.out)) {
            M2LOG(LOG_LEVEL_INFO, "%s", b.failMsg);
        }
    }
    OnvifMedia2Help::ForEachTextAt(json, "Extension.Rotate.Mode", nullptr, [&](const std::string& text, bool isText) {
        if (!isText) {
            M2LOG(LOG_LEVEL_INFO, "Get rotation mode failed.\n");
        }
        opt.RotateModes.push_back(text);
    });
    return RET_ONVIFSOAP_SUCCESS;
}

// ---- Source modes ----

int OnvifMedia2Service::ParseVideoSourceModeConf(xmlNodePtr node, OVF_MED2_VDO_SRC_MODE_CONF& mode)
{
    if (!node) {
        M2LOG(LOG_LEVEL_INFO, "NULL xml node.\n");
        return ONVIF_ELEMENT_NULL;
    }
    if (GetNodeAttr(node, "token", mode.Token) != ONVIF_ELEMENT_OK) {
        M2LOG(LOG_LEVEL_INFO, "Get VideoSources token attribute failed.\n");
        return ONVIF_ELEMENT_FAILED;
    }
    if (GetNodeAttr(node, "Enabled", mode.Enabled) != ONVIF_ELEMENT_OK) {
        M2LOG(LOG_LEVEL_INFO, "Get VideoSources enabled attribute failed.\n");
        return ONVIF_ELEMENT_FAILED;
    }
    auto read = [this](xmlNodePtr el, std::string& out, const char* failMsg) {
        if (!el || GetNodeContent(el, out) != ONVIF_ELEMENT_OK) {
            M2LOG(LOG_LEVEL_INFO, "%s", failMsg);
            return false;
        }
        return true;
    };
    for (xmlNodePtr c = OnvifXml::FirstElement(node->children); c; c = OnvifXml::NextElement(c)) {
        const std::string name = OnvifXml::LocalName(c);
        bool ok = true;
        if (name == "MaxFramerate") {
            ok = read(c, mode.MaxFramerate, "Get MaxFramerate failed.\n");
        } else if (name == "MaxResolution") {
            // Width and Height by name, so white space between them does not matter.
            ok = read(OnvifReply::Child(c, "Width"), mode.MaxResolutionWidth, "Get Width failed.\n") &&
                 read(OnvifReply::Child(c, "Height"), mode.MaxResolutionHeight, "Get Height failed.\n");
        } else if (name == "Encodings") {
            ok = read(c, mode.Encodings, "Get Encodings failed.\n");
        } else if (name == "Reboot") {
            ok = read(c, mode.Reboot, "Get Reboot failed.\n");
        }
        if (!ok) {
            return ONVIF_ELEMENT_FAILED;
        }
    }
    DumpVideoSourceModeInfo(mode);
    return ONVIF_ELEMENT_OK;
}

int OnvifMedia2Service::GetVideoSourceModeTokenList(const std::string& body,
                                                    std::list<OVF_MED2_VDO_SRC_MODE_CONF>& modes)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendSOAPMsg(body, doc, 10, "");
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        M2LOG(LOG_LEVEL_INFO, "Send <GetVideoSourceModes> SOAP xml failed. [%d]\n", ret);
        xmlFreeDoc(doc);
        return ret;
    }
    OnvifMediaWalk::ReadList<OVF_MED2_VDO_SRC_MODE_CONF>(
        *this, doc, "//tr2:GetVideoSourceModesResponse//tr2:VideoSourceModes", modes,
        &OnvifMedia2Service::ParseVideoSourceModeConf, [](const OVF_MED2_VDO_SRC_MODE_CONF&) {},
        "Cannot find node set. path = %s\n", RET_ONVIFSOAP_SUCCESS,
        "Parse video source mode failed.\n", RET_ONVIFSOAP_SUCCESS);
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifMedia2Service::GetVideoSourceModeMap(const std::list<std::string>& srcToks,
                                              std::map<std::string, std::list<OVF_MED2_VDO_SRC_MODE_CONF>>& modes)
{
    int ret = RET_ONVIFSOAP_SUCCESS;
    for (const std::string& tok : srcToks) {
        std::list<OVF_MED2_VDO_SRC_MODE_CONF> list;
        ret = GetVideoSourceModeTokenList(Body("GetVideoSourceModes", {{"VideoSourceToken", tok}}), list);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            M2LOG(LOG_LEVEL_NOTICE, "Send <GetVideoSourceModes> SOAP xml failed. [%d]\n", ret);
        } else if (!list.empty()) {
            modes[tok] = list;
        }
    }
    return modes.empty() ? ret : RET_ONVIFSOAP_SUCCESS;
}

int OnvifMedia2Service::SetVideoSourceMode(const std::string& srcTok, const std::string& modeTok, std::string& reboot)
{
    xmlDocPtr doc = nullptr;
    // A mode switch may restart the camera: sent once.
    const int ret = SendBody(Body("SetVideoSourceMode", {{"VideoSourceToken", srcTok}, {"VideoSourceModeToken", modeTok}}),
                             doc, 10, "Send <SetVideoSourceMode> SOAP xml failed. [%d]\n", __func__, SOAP_SEND_ONCE);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    if (GetNodeContentByPath(doc, "//tr2:SetVideoSourceModeResponse//tr2:Reboot", reboot) != ONVIF_ELEMENT_OK) {
        M2LOG(LOG_LEVEL_INFO, "Get reboot info failed.\n");
    }
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

// ---- Dumps ----

void OnvifMedia2Service::DumpVdoSrc(const OVF_MED_VDO_SRC_CONF& c)
{
    M2LOG(LOG_LEVEL_DEBUG2, "----- Media2 Video Source Configuration ----\n");
    M2LOG(LOG_LEVEL_DEBUG2, "Token: [%s]\n", c.Token.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "UseCount: [%s]\n", c.UseCount.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "SourceToken: [%s]\n", c.SourceToken.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "Bounds[x, y, width, height]=[%s, %s, %s, %s]\n", c.Bounds.X.c_str(),
          c.Bounds.Y.c_str(), c.Bounds.Width.c_str(), c.Bounds.Height.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "RotateMode: [%s] Degree: [%s]\n", c.RotateMode.c_str(), c.Degree.c_str());
}

void OnvifMedia2Service::DumpVideoSourceModeInfo(const OVF_MED2_VDO_SRC_MODE_CONF& m)
{
    M2LOG(LOG_LEVEL_DEBUG2, "----- Media2 Video Source Mode information ----\n");
    M2LOG(LOG_LEVEL_DEBUG2, "Token: [%s]\n", m.Token.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "Enabled: [%s]\n", m.Enabled.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "MaxFrameRate: [%s]\n", m.MaxFramerate.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "Resolution: [%sx%s]\n", m.MaxResolutionWidth.c_str(), m.MaxResolutionHeight.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "Encodings: [%s]\n", m.Encodings.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "Reboot: [%s]\n", m.Reboot.c_str());
}
