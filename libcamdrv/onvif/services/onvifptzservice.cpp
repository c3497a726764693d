#include "onvif/services/onvifptzservice.h"

#include "utils/dputils.h"
#include "onvif/soap/onvifresult.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"
#include "owdebuglog.h"

#define PLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

namespace {

// A vector element (PanTilt or Zoom) in the schema namespace.
xmlNodePtr AddVector(OnvifXmlBody& body, xmlNodePtr parent, const char* name, const std::string& x,
                     const std::string* y)
{
    xmlNodePtr node = body.AddSchema(parent, name);
    body.Attr(node, "x", x);
    if (y) {
        body.Attr(node, "y", *y);
    }
    return node;
}

// Speed at full speed on every axis.
void AddFullSpeed(OnvifXmlBody& body)
{
    const std::string one = "1";
    xmlNodePtr speed = body.Add(body.Root(), "Speed");
    AddVector(body, speed, "PanTilt", one, &one);
    AddVector(body, speed, "Zoom", one, nullptr);
}

}  // namespace

OnvifPtzService::OnvifPtzService() = default;

OnvifPtzService::~OnvifPtzService() = default;

void OnvifPtzService::UpdateServiceParam(DeviceAPI* owner, std::string path, std::string verMajor,
                                         std::string verMinor)
{
    OnvifServiceBase::UpdateServiceParam(owner, path, verMajor, verMinor);
    m_strBodyNs = (verMajor == "1" && verMinor == "0") ? OnvifNs::kPtz10 : OnvifNs::kPtz20;
}

int OnvifPtzService::RelativeMove(std::string profileToken, const OVF_PTZ_VECTOR& translation,
                                  const OVF_PTZ_VECTOR& speed)
{
    PLOG(LOG_LEVEL_DEBUG, "Token=[%s] Translation=[%f,%f,%f] Speed=[%f,%f,%f]\n",
         profileToken.c_str(), translation.pan, translation.tilt, translation.zoom, speed.pan,
         speed.tilt, speed.zoom);
    OnvifXmlBody body("RelativeMove", m_strBodyNs);
    body.Add(body.Root(), "ProfileToken", profileToken);
    for (const auto& part : {std::make_pair("Translation", &translation), std::make_pair("Speed", &speed)}) {
        xmlNodePtr node = body.Add(body.Root(), part.first);
        const std::string tilt = ftos(part.second->tilt);
        AddVector(body, node, "PanTilt", ftos(part.second->pan), &tilt);
        AddVector(body, node, "Zoom", ftos(part.second->zoom), nullptr);
    }
    return SendChange(body.Text(), "Send <RelativeMove> SOAP xml failed. [%d]\n", __func__);
}

int OnvifPtzService::ContinuousMove(std::string profileToken, const OVF_PTZ_VECTOR& velocity,
                                    unsigned ptzCap)
{
    PLOG(LOG_LEVEL_DEBUG, "Token=[%s] Velocity=[%f,%f,%f] Cap=[%u]\n", profileToken.c_str(),
         velocity.pan, velocity.tilt, velocity.zoom, ptzCap);
    OnvifXmlBody body("ContinuousMove", m_strBodyNs);
    body.Add(body.Root(), "ProfileToken", profileToken);
    xmlNodePtr vel = body.Add(body.Root(), "Velocity");
    if ((ptzCap & 3u) && (velocity.pan != 0 || velocity.tilt != 0)) {
        const std::string tilt = ftos(velocity.tilt);
        AddVector(body, vel, "PanTilt", ftos(velocity.pan), &tilt);
    }
    if ((ptzCap & 4u) && velocity.zoom != 0) {
        AddVector(body, vel, "Zoom", ftos(velocity.zoom), nullptr);
    }
    return SendChange(body.Text(), "Send <ContinuousMove> SOAP xml failed. [%d]\n", __func__);
}

int OnvifPtzService::Stop(std::string profileToken, bool blStopPanTilt, bool blStopZoom)
{
    OnvifXmlBody body("Stop", m_strBodyNs);
    body.Add(body.Root(), "ProfileToken", profileToken);
    body.Add(body.Root(), "PanTilt", Bool2String(blStopPanTilt, true));
    body.Add(body.Root(), "Zoom", Bool2String(blStopZoom, true));
    return SendChange(body.Text(), "Send <Stop> SOAP xml failed. [%d]\n", __func__);
}

int OnvifPtzService::GotoHomePosition(std::string profileToken)
{
    OnvifXmlBody body("GotoHomePosition", m_strBodyNs);
    body.Add(body.Root(), "ProfileToken", profileToken);
    AddFullSpeed(body);
    return SendChange(body.Text(), "Send <GotoHomePosition> SOAP xml failed. [%d]\n", __func__);
}

int OnvifPtzService::GetPresets(std::string profileToken, std::list<OVF_PTZ_PRESET>& presets)
{
    OnvifXmlBody body("GetPresets", m_strBodyNs);
    body.Add(body.Root(), "ProfileToken", profileToken);
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body.Text(), doc, 10, "Send <GetPresets> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    const std::string path = IsVer10() ? "//tptz:GetPresetsResponse//tptz:PTZPreset"
                                       : "//tptz:GetPresetsResponse//tptz:Preset";
    xmlXPathObjectPtr set = SelectNodes(doc, path, "Cannot find source node. path = %s\n", __func__);
    if (!set) {
        xmlFreeDoc(doc);
        return RET_ONVIFSOAP_SUCCESS;
    }
    for (int i = 0; i < set->nodesetval->nodeNr; ++i) {
        xmlNodePtr node = set->nodesetval->nodeTab[i];
        OVF_PTZ_PRESET preset;
        if (GetNodeAttr(node, "token", preset.strToken) != ONVIF_ELEMENT_OK) {
            PLOG(LOG_LEVEL_INFO, "Get preset token failed.\n");
            continue;
        }
        xmlNodePtr name = OnvifXml::FirstElement(node->children);
        while (name && OnvifXml::LocalName(name) != "Name") {
            name = OnvifXml::NextElement(name);
        }
        if (!name) {
            continue;
        }
        if (GetNodeContent(name, preset.strName) != ONVIF_ELEMENT_OK) {
            PLOG(LOG_LEVEL_INFO, "Get preset name failed.\n");
            break;
        }
        presets.push_back(preset);
        PLOG(LOG_LEVEL_DEBUG, "Get preset: Token=%s Name=%s \n", preset.strToken.c_str(),
             preset.strName.c_str());
    }
    xmlXPathFreeObject(set);
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifPtzService::SetPreset(std::string profileToken, const OVF_PTZ_PRESET& preset)
{
    OnvifXmlBody body("SetPreset", m_strBodyNs);
    body.Add(body.Root(), "ProfileToken", profileToken);
    body.Add(body.Root(), "PresetName", preset.strName);
    if (!preset.strToken.empty()) {
        body.Add(body.Root(), "PresetToken", preset.strToken);
    }
    return SendChange(body.Text(), "Send <SetPreset> SOAP XML failed. [%d]\n", __func__);
}

int OnvifPtzService::RemovePreset(std::string profileToken, const OVF_PTZ_PRESET& preset)
{
    OnvifXmlBody body("RemovePreset", m_strBodyNs);
    body.Add(body.Root(), "ProfileToken", profileToken);
    body.Add(body.Root(), "PresetToken", preset.strToken);
    if (IsVer10()) {
        body.Add(body.Root(), "PresetName", preset.strName);
    }
    return SendChange(body.Text(), "Send <RemovePreset> SOAP XML failed. [%d]\n", __func__);
}

int OnvifPtzService::GotoPreset(std::string profileToken, const OVF_PTZ_PRESET& preset)
{
    OnvifXmlBody body("GotoPreset", m_strBodyNs);
    body.Add(body.Root(), "ProfileToken", profileToken);
    body.Add(body.Root(), "PresetToken", preset.strToken);
    if (IsVer10()) {
        body.Add(body.Root(), "PresetName", preset.strName);
    }
    AddFullSpeed(body);
    return SendChange(body.Text(), "Send <GotoPreset> SOAP xml failed. [%d]\n", __func__);
}

int OnvifPtzService::GetConfigurations(std::string& confToken)
{
    OnvifXmlBody body("GetConfigurations", m_strBodyNs);
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body.Text(), doc, 10, "Send <GetConfigurations> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    const std::string first = "//tptz:GetConfigurationsResponse//tptz:PTZConfiguration";
    const std::string second = "//tptz:GetConfigurationsResponse//tptz:PTZConfigurations";
    std::string token;
    if (GetNodeAttrByPath(doc, first, "token", token) != ONVIF_ELEMENT_OK &&
        GetNodeAttrByPath(doc, second, "token", token) != ONVIF_ELEMENT_OK) {
        PLOG(LOG_LEVEL_INFO, "Failed to get PTZConfiguration [%s].\n", second.c_str());
        xmlFreeDoc(doc);
        return RET_ONVIFSOAP_REPLY_ERR;
    }
    confToken = token;
    PLOG(LOG_LEVEL_DEBUG, "PtzConf: Token=[%s].\n", confToken.c_str());
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifPtzService::GetConfigurationOptions(std::string confToken, OVF_PTZ_CONF_OPT& opt)
{
    OnvifXmlBody body("GetConfigurationOptions", m_strBodyNs);
    body.Add(body.Root(), "ConfigurationToken", confToken);
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body.Text(), doc, 10, "Send <GetConfigurationOptions> SOAP xml failed. %d\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    const std::string spaces =
        "//tptz:GetConfigurationOptionsResponse//tptz:PTZConfigurationOptions//tt:Spaces//tt:";
    // The URI of the continuous space, else of the relative one; the space's name or empty.
    auto findSpace = [&](const char* continuous, const char* relative, const char* noContinuous,
                         const char* none, std::string& uri) -> std::string {
        if (GetNodeContentByPath(doc, spaces + continuous + "//tt:URI", uri) == ONVIF_ELEMENT_OK) {
            opt.blContinuous = true;
            return continuous;
        }
        PLOG(LOG_LEVEL_DEBUG, "%s", noContinuous);
        if (GetNodeContentByPath(doc, spaces + relative + "//tt:URI", uri) == ONVIF_ELEMENT_OK) {
            return relative;
        }
        PLOG(LOG_LEVEL_INFO, "%s", none);
        return "";
    };
    auto readRange = [&](const std::string& path, std::string& out, const char* failed) {
        if (GetNodeContentByPath(doc, path, out) != ONVIF_ELEMENT_OK) {
            PLOG(LOG_LEVEL_INFO, "%s", failed);
        }
    };

    opt.blContinuous = false;
    std::string uri;
    const std::string pt = findSpace("ContinuousPanTiltVelocitySpace", "RelativePanTiltTranslationSpace",
                                     "Camera doesn't support ContinuousMove PT. Check RelativeMove.\n",
                                     "Camera doesn't support PT.\n", uri);
    opt.strPtSpaceUri = uri;
    const std::string zoom = findSpace("ContinuousZoomVelocitySpace", "RelativeZoomTranslationSpace",
                                       "Camera doesn't support ContinuousMove Zoom. Check RelativeMove.\n",
                                       "Camera doesn't support Zoom.\n", uri);
    opt.strZoomSpaceUri = uri;
    if (!pt.empty()) {
        const std::string s = "//tt:" + pt;
        readRange(s + "//tt:XRange//tt:Min", opt.strXMin, "Get min x in relative translation space failed.\n");
        readRange(s + "//tt:XRange//tt:Max", opt.strXMax, "Get max x in relative translation space failed.\n");
        readRange(s + "//tt:YRange//tt:Min", opt.strYMin, "Get min y in relative translation space failed.\n");
        readRange(s + "//tt:YRange//tt:Max", opt.strYMax, "Get max y in relative translation space failed.\n");
        PLOG(LOG_LEVEL_DEBUG, "PtzSpace.PtSpace: Uri=[%s] Xrange=[%s,%s] Yrange=[%s,%s].\n",
             opt.strPtSpaceUri.c_str(), opt.strXMin.c_str(), opt.strXMax.c_str(), opt.strYMin.c_str(),
             opt.strYMax.c_str());
    }
    if (!zoom.empty()) {
        const std::string z = "//tt:" + zoom;
        readRange(z + "//tt:XRange//tt:Min", opt.strZMin, "Get min z in zoom translation space failed.\n");
        readRange(z + "//tt:XRange//tt:Max", opt.strZMax, "Get max z in zoom translation space failed.\n");
        PLOG(LOG_LEVEL_DEBUG, "PtzSpace.ZoomSpace: Uri=[%s] Xrange=[%s,%s].\n",
             opt.strZoomSpaceUri.c_str(), opt.strZMin.c_str(), opt.strZMax.c_str());
    }
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifPtzService::GetNodes(OVF_PTZ_NODE& node)
{
    OnvifXmlBody body("GetNodes", m_strBodyNs);
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body.Text(), doc, 10, "Send <GetNodes> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    if (GetNodeContentByPath(doc, "//tt:MaximumNumberOfPresets", node.strMaxPresetNum) != ONVIF_ELEMENT_OK) {
        PLOG(LOG_LEVEL_INFO, "Get preset numbers failed.\n");
    }
    if (GetNodeContentByPath(doc, "//tptz:PTZNode//tt:HomeSupported", node.strHomeSupported) != ONVIF_ELEMENT_OK) {
        PLOG(LOG_LEVEL_INFO, "Check home support failed.\n");
    }
    PLOG(LOG_LEVEL_DEBUG, "PTZNode: MaxNumOfPresets=[%s], HomeSupported=[%s].\n",
         node.strMaxPresetNum.c_str(), node.strHomeSupported.c_str());
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}
