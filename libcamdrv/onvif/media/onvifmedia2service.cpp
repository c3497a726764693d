// Media 2: service capabilities, profiles and stream and snapshot URIs; the shared helpers.
#include "onvif/media/onvifmedia2service.h"

#include <libxml/tree.h>

#include "utils/dputils.h"
#include "onvif/media/onvifmedia2servicehelp.h"
#include "onvif/media/onvifmediaservicewalk.h"
#include "onvif/soap/onvifresult.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"
#include "utils/xmlutils.h"

using OnvifMedia2Help::Body;
using OnvifMedia2Help::kUnknown;

// ---- Helpers ----

namespace {

bool IsBlankText(xmlNodePtr node)
{
    return node->type == XML_TEXT_NODE && xmlIsBlankNode(node);
}

bool HasElementChild(xmlNodePtr node)
{
    for (xmlNodePtr c = node->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE) {
            return true;
        }
    }
    return false;
}

}  // namespace

void OnvifMedia2Help::DropBlankText(xmlNodePtr node)
{
    const bool mixed = HasElementChild(node);
    xmlNodePtr c = node->children;
    while (c) {
        xmlNodePtr next = c->next;
        if (mixed && IsBlankText(c)) {
            xmlUnlinkNode(c);
            xmlFreeNode(c);
        } else if (c->type == XML_ELEMENT_NODE) {
            DropBlankText(c);
        }
        c = next;
    }
}

std::string OnvifMedia2Help::Body(const char* op,
                                  std::initializer_list<std::pair<const char*, std::string>> children)
{
    return OnvifOpBody(OnvifNs::kMedia2, op, children, false);
}

std::string OnvifMedia2Help::TokenBody(const char* op,
                                       std::initializer_list<std::pair<const char*, std::string>> children)
{
    return OnvifOpBody(OnvifNs::kMedia2, op, children, true);
}

std::string OnvifMedia2Help::OptionsBody(const char* op, const std::string& confTok)
{
    OnvifXmlBody body(op, OnvifNs::kMedia2);
    if (!confTok.empty()) {
        xmlNodePtr tok = body.Add(body.Root(), "ConfigurationToken", confTok);
        xmlSetNs(tok, xmlNewNs(tok, reinterpret_cast<const xmlChar*>(OnvifNs::kMedia2), nullptr));
    }
    return body.Text();
}

Json::Value OnvifMedia2Help::ChildrenJson(xmlNodePtr el)
{
    if (!el) {
        return Json::Value();
    }
    DropBlankText(el);
    xmlNode* const first = el->children;
    return DPXmlUtils::XmlNodeToJson(first);
}

bool OnvifMedia2Help::ReadFields(Json::Value& json, std::initializer_list<Field> fields)
{
    for (const Field& f : fields) {
        if (!JsonText(json, f.path, *f.out)) {
            M2LOG(LOG_LEVEL_INFO, f.failFmt, f.out->c_str());
            return false;
        }
    }
    return true;
}

bool OnvifMedia2Help::FirstNodeJson(OnvifServiceBase& client, xmlDocPtr doc, const std::string& path,
                                    const char* missingFmt, Json::Value& out)
{
    xmlXPathObjectPtr set = client.GetXmlNodeSet(doc, path);
    if (!set) {
        M2LOG(LOG_LEVEL_INFO, missingFmt, path.c_str());
        return false;
    }
    out = ChildrenJson(set->nodesetval->nodeTab[0]);
    xmlXPathFreeObject(set);
    return true;
}

bool OnvifMedia2Help::CopyMulticast(xmlNodePtr templ, xmlNodePtr confEl)
{
    if (!DPXmlUtils::InsertXmlNodeByDesNodeWithAttr(templ, confEl, "xmlns", OnvifNs::kSchema)) {
        M2LOG(LOG_LEVEL_INFO, "Insert child <Multicast> failed.\n");
        return false;
    }
    return true;
}

bool OnvifMedia2Help::JsonText(Json::Value& json, const std::string& path, std::string& out)
{
    return GetJsonValueByPath(json, path, out, false);
}

// ---- Service and profiles ----

namespace {

const char* Media2ProtocolText(int code)
{
    // The TransportProtocol names of the Media 2 schema.
    switch (code) {
    case 1:
        return "RtspUnicast";
    case 3:
        return "RtspOverHttp";
    case 2:
    case 4:
    case 5:
        return "RTSP";
    default:
        return "";
    }
}

void DumpMedia2Profile(const OVF_MED_PROFILE& p)
{
    if (!ChkLogLevel(LOG_CATEG_DEVICE_API, LOG_LEVEL_DEBUG2)) {
        return;
    }
    M2LOG(LOG_LEVEL_DEBUG2, "=========== Media2 Profile [%s] Info ===========\n", p.Token.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "Fixed: [%s]\n", p.Fixed.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "Token: [%s]\n", p.Token.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "Name: [%s]\n", p.Name.c_str());
    M2LOG(LOG_LEVEL_DEBUG2, "PTZConfTok: [%s]\n", p.PTZConfigurationToken.c_str());
    OnvifMedia2Service::DumpVdoSrc(p.VideoSourceConfiguration);
    OnvifMedia2Service::DumpVdoEnc(p.VideoEncoderConfiguration);
    OnvifMedia2Service::DumpAudSrc(p.AudioSourceConfiguration);
    OnvifMedia2Service::DumpAudEnc(p.AudioEncoderConfiguration);
    OnvifMedia2Service::DumpAudOutConf(p.AudioOutputConfiguration);
    OnvifMedia2Service::DumpAudDecConf(p.AudioDecoderConfiguration);
}

}  // namespace

OnvifMedia2Service::OnvifMedia2Service() = default;

OnvifMedia2Service::~OnvifMedia2Service() = default;

int OnvifMedia2Service::GetServiceCapabilites(OVF_MED_SERV_CAP& cap)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(Body("GetServiceCapabilities"), doc, 10,
                             "Send <GetServiceCapabilities> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    const std::string caps = "//tr2:GetServiceCapabilitiesResponse//tr2:Capabilities";
    OnvifReply::ReadAttrsOrUnknown(
        *this, doc,
        {
            {caps + "//tr2:ProfileCapabilities", "MaximumNumberOfProfiles", &cap.MaximumNumberOfProfiles,
             "Get maximum number of profiles failed.\n"},
            {caps, "Rotation", &cap.Rotation, "Get rotation property failed.\n"},
            {caps, "OSD", &cap.OSD, "Get OSD property failed.\n"},
            {caps, "VideoSourceMode", &cap.VideoSourceMode, "Get VideoSourceMode property failed.\n"},
            {caps + "//tr2:StreamingCapabilities", "RTP_RTSP_TCP", &cap.RTP_RTSP_TCP,
             "Get RTP_RTSP_TCP property failed.\n"},
            {caps + "//tr2:StreamingCapabilities", "RTSPStreaming", &cap.RTSPStreaming,
             "Get strRTSPStreaming property failed.\n"},
        });
    M2LOG(LOG_LEVEL_DEBUG2,
          "Media2 service capabilities: MaxNumOfProf=[%s] VideoSourceMode=[%s] Rotation=[%s] OSD=[%s] "
          "RTP_RTSP_TCP=[%s] ServCap.strRTSPStreaming[%s]\n",
          cap.MaximumNumberOfProfiles.c_str(), cap.VideoSourceMode.c_str(), cap.Rotation.c_str(), cap.OSD.c_str(),
          cap.RTP_RTSP_TCP.c_str(), cap.RTSPStreaming.c_str());
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifMedia2Service::GetStreamUri(const std::string& profTok, int rtspProtocol, OVF_MED_URI& uri)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(Body("GetStreamUri", {{"Protocol", Media2ProtocolText(rtspProtocol)}, {"ProfileToken", profTok}}),
                             doc, 10, "Send <GetStreamUri> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    int result = RET_ONVIFSOAP_SUCCESS;
    if (GetNodeContentByPath(doc, "//tr2:GetStreamUriResponse//tr2:Uri", uri.Uri) != ONVIF_ELEMENT_OK &&
        GetNodeContentByPath(doc, "//ns1:GetStreamUriResponse//ns1:Uri", uri.Uri) != ONVIF_ELEMENT_OK) {
        M2LOG(LOG_LEVEL_INFO, "Get stream path failed.\n");
        uri.Uri.clear();
        result = RET_ONVIFSOAP_REPLY_ERR;
    }
    xmlFreeDoc(doc);
    return result;
}

int OnvifMedia2Service::GetSnapshotUri(const std::string& profTok, OVF_MED_URI& uri)
{
    M2LOG(LOG_LEVEL_DEBUG2, "OnvifMedia2Service::GetSnapshotUri [strProfTok=%s]\n", profTok.c_str());
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(Body("GetSnapshotUri", {{"ProfileToken", profTok}}), doc, 10,
                             "Send <GetSnapshotUri> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    int result = RET_ONVIFSOAP_SUCCESS;
    if (GetNodeContentByPath(doc, "//tr2:GetSnapshotUriResponse//tr2:Uri", uri.Uri) != ONVIF_ELEMENT_OK) {
        M2LOG(LOG_LEVEL_INFO, "Get snapshot path failed.\n");
        result = RET_ONVIFSOAP_REPLY_ERR;
    }
    xmlFreeDoc(doc);
    return result;
}

int OnvifMedia2Service::ParseProfile(xmlNodePtr node, OVF_MED_PROFILE& profile)
{
    return OnvifMediaWalk::ReadProfile(node, profile,
                                       {{"Configurations",
                                         [&](xmlNodePtr c) { return ParseProfileConfigurations(c, profile); },
                                         "Get profile configurations failed.\n", true}});
}

int OnvifMedia2Service::ParseProfileConfigurations(xmlNodePtr node, OVF_MED_PROFILE& profile)
{
    // The video and audio source and encoder parts are required; a failing audio one ends the
    // profile unlogged (its own reader logs).
    return OnvifReply::ReadParts(
        node,
        {
            {"VideoSource",
             [&](xmlNodePtr c) { return ParseVideoSourceConfiguration(c, profile.VideoSourceConfiguration); },
             "Parse video source configuration failed.\n", true},
            {"VideoEncoder",
             [&](xmlNodePtr c) { return ParseVideoEncoderConfiguration(c, profile.VideoEncoderConfiguration); },
             "Parse video encoder configuration failed.\n", true},
            {"AudioSource",
             [&](xmlNodePtr c) { return ParseAudioSourceConfiguration(c, profile.AudioSourceConfiguration); }, nullptr,
             true},
            {"AudioEncoder",
             [&](xmlNodePtr c) { return ParseAudioEncoderConfiguration(c, profile.AudioEncoderConfiguration); },
             nullptr, true},
            {"PTZ", [&](xmlNodePtr c) { return GetNodeAttr(c, "token", profile.PTZConfigurationToken); },
             "Get PTZ failed.\n", false},
            {"AudioOutput",
             [&](xmlNodePtr c) { return ParseAudioOutputConfiguration(c, profile.AudioOutputConfiguration); },
             "Parse audio output configuration failed.\n", false},
            {"AudioDecoder",
             [&](xmlNodePtr c) { return ParseAudioDecoderConfiguration(c, profile.AudioDecoderConfiguration); },
             "Parse audio decoder configuration failed.\n", false},
        });
}

int OnvifMedia2Service::GetProfiles(std::list<OVF_MED_PROFILE>& profiles) { return GetProfiles("", profiles); }

int OnvifMedia2Service::GetProfiles(const std::string& profTok, std::list<OVF_MED_PROFILE>& profiles)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendSOAPMsg(OnvifMedia2Help::TokenBody("GetProfiles", {{"Type", "All"}, {"Token", profTok}}), doc,
                                10, "");
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        M2LOG(LOG_LEVEL_INFO, "Send <GetProfiles> SOAP xml failed. [%d]\n", ret);
        xmlFreeDoc(doc);
        return ret;
    }
    const int result = OnvifMediaWalk::ReadList<OVF_MED_PROFILE>(
        *this, doc, "//tr2:Profiles", profiles, &OnvifMedia2Service::ParseProfile, DumpMedia2Profile,
        "Cannot find node set. path = %s\n", RET_ONVIFSOAP_REPLY_ERR,
        "Parse profile failed.\n", RET_ONVIFSOAP_REPLY_ERR);
    xmlFreeDoc(doc);
    return result;
}

int OnvifMedia2Service::GetProfile(const std::string& profTok, OVF_MED_PROFILE& profile)
{
    std::list<OVF_MED_PROFILE> profiles;
    const int ret = GetProfiles(profTok, profiles);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    if (!profiles.empty()) {
        profile = profiles.front();
    }
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifMedia2Service::CreateProfile(const std::string& profName, OVF_MED_PROFILE& profile)
{
    M2LOG(LOG_LEVEL_DEBUG2, "OnvifMedia2Service::CreateProfile [strProfName=%s]\n", profName.c_str());
    xmlDocPtr doc = nullptr;
    // Creating twice would leave two profiles: sent once.
    const int ret = SendBody(Body("CreateProfile", {{"Name", profName}}), doc, 10,
                             "Send <CreateProfile> SOAP xml failed. [%d]\n", __func__, SOAP_SEND_ONCE);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    int result = RET_ONVIFSOAP_SUCCESS;
    const std::string path = "//tr2:CreateProfileResponse";
    const std::string media1Path = "//trt:CreateProfileResponse//trt:Profile";
    if (xmlXPathObjectPtr set = GetXmlNodeSet(doc, path)) {
        // The token element's text; the white space that lays out the reply is no part of it.
        xmlNodePtr resp = set->nodesetval->nodeTab[0];
        xmlNodePtr tokEl = OnvifReply::Child(resp, "Token");
        if (GetNodeContent(tokEl ? tokEl : resp, profile.Token) != ONVIF_ELEMENT_OK) {
            M2LOG(LOG_LEVEL_INFO, "Parse profile token failed.\n");
            result = RET_ONVIFSOAP_REPLY_ERR;
        } else {
            StringEraseCharacter(profile.Token, ' ');
        }
        xmlXPathFreeObject(set);
    } else {
        M2LOG(LOG_LEVEL_INFO, "Cannot find response node. path = %s\n", path.c_str());
        if (GetNodeAttrByPath(doc, media1Path, "token", profile.Token) != ONVIF_ELEMENT_OK) {
            M2LOG(LOG_LEVEL_INFO, "Cannot find response node. path = %s\n", media1Path.c_str());
            result = RET_ONVIFSOAP_REPLY_ERR;
        } else {
            StringEraseCharacter(profile.Token, ' ');
        }
    }
    xmlFreeDoc(doc);
    return result;
}

int OnvifMedia2Service::DeleteProfile(const std::string& profTok)
{
    M2LOG(LOG_LEVEL_DEBUG2, "OnvifMedia2Service::DeleteProfile [strProfToken=%s]\n", profTok.c_str());
    return SendChange(Body("DeleteProfile", {{"Token", profTok}}), "Send <DeleteProfile> SOAP xml failed. [%d]\n",
                      __func__);
}
