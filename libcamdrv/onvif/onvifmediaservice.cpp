#include "onvif/onvifmediaservice.h"

#include <libxml/tree.h>

#include "onvif/onvifmediaservicewalk.h"
#include "onvif/onvifxmlbody.h"
#include "onvif/onvifxmlns.h"
#include "owdebuglog.h"

#define MLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

namespace {

const char* kUnknown = "@UNKNOWN@";

const char* ProtocolText(int code)
{
    switch (code) {
    case 1:
        return "UDP";
    case 2:
    case 4:
    case 5:
        return "RTSP";
    default:
        return "";
    }
}

}  // namespace

OnvifMediaService::OnvifMediaService() = default;

OnvifMediaService::~OnvifMediaService() = default;

std::string OnvifMediaService::MediaBody(
    const char* op, std::initializer_list<std::pair<const char*, std::string>> children)
{
    OnvifXmlBody body(op, OnvifNs::kMedia);
    for (const auto& child : children) {
        body.Add(body.Root(), child.first, child.second);
    }
    return body.Text();
}

std::string OnvifMediaService::TokenBody(const char* op, const std::string& confTok)
{
    OnvifXmlBody body(op, OnvifNs::kMedia);
    if (!confTok.empty()) {
        body.Add(body.Root(), "ConfigurationToken", confTok);
    }
    return body.Text();
}

void OnvifMediaService::DumpProfileOf(const OVF_MED_PROFILE& profile) { profile.DumpProfile(); }

int OnvifMediaService::GetServiceCapabilites(OVF_MED_SERV_CAP& cap)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(MediaBody("GetServiceCapabilities"), doc, 10,
                             "Send <GetServiceCapabilities> SOAP xml failed. [%d]\n", __func__);
    if (ret != 0) {
        return ret;
    }
    const std::string caps = "//trt:GetServiceCapabilitiesResponse//trt:Capabilities";
    struct Item {
        std::string path;
        const char* attr;
        std::string* out;
        const char* failMsg;
    } items[] = {
        {caps + "//trt:ProfileCapabilities", "MaximumNumberOfProfiles", &cap.MaximumNumberOfProfiles,
         "Get maximum number of profiles failed.\n"},
        {caps, "Rotation", &cap.Rotation, "Get rotation property failed.\n"},
        {caps, "OSD", &cap.OSD, "Get OSD property failed.\n"},
        {caps + "//trt:StreamingCapabilities", "RTP_RTSP_TCP", &cap.RTP_RTSP_TCP,
         "Get RTP_RTSP_TCP property failed.\n"},
    };
    for (const Item& item : items) {
        if (GetNodeAttrByPath(doc, item.path, item.attr, *item.out) != 0 || item.out->empty()) {
            MLOG(LOG_LEVEL_INFO, "%s", item.failMsg);
            *item.out = kUnknown;
        }
    }
    MLOG(LOG_LEVEL_DEBUG2,
         "Media service capabilities: MaxNumOfProf=[%s] Rotation=[%s] OSD=[%s] RTP_RTSP_TCP=[%s]\n",
         cap.MaximumNumberOfProfiles.c_str(), cap.Rotation.c_str(), cap.OSD.c_str(),
         cap.RTP_RTSP_TCP.c_str());
    xmlFreeDoc(doc);
    return 0;
}

int OnvifMediaService::GetStreamUri(const std::string& profTok, int rtspProtocol, OVF_MED_URI& uri)
{
    OnvifXmlBody body("GetStreamUri", OnvifNs::kMedia);
    xmlNodePtr setup = body.Add(body.Root(), "StreamSetup");
    body.AddSchema(setup, "Stream", "RTP-Unicast");
    xmlNodePtr transport = body.AddSchema(setup, "Transport");
    body.Add(transport, "Protocol", ProtocolText(rtspProtocol));
    body.Add(body.Root(), "ProfileToken", profTok);
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body.Text(), doc, 10, "Send <GetStreamUri> SOAP xml failed. [%d]\n", __func__);
    if (ret != 0) {
        return ret;
    }
    if (GetNodeContentByPath(doc, "//trt:GetStreamUriResponse//trt:MediaUri//tt:Uri", uri.Uri) != 0) {
        MLOG(LOG_LEVEL_INFO, "Get stream path failed.\n");
    }
    xmlFreeDoc(doc);
    return 0;
}

int OnvifMediaService::GetSnapshotUri(const std::string& profTok, OVF_MED_URI& uri)
{
    MLOG(LOG_LEVEL_DEBUG2, "OnvifMediaService::GetSnapshotUri [strProfTok=%s]\n", profTok.c_str());
    xmlDocPtr doc = nullptr;
    int ret = SendBody(MediaBody("GetSnapshotUri", {{"ProfileToken", profTok}}), doc, 10,
                       "Send <GetSnapshotUri> SOAP xml failed. [%d]\n", __func__);
    if (ret != 0) {
        return ret;
    }
    if (GetNodeContentByPath(doc, "//trt:GetSnapshotUriResponse//trt:MediaUri//tt:Uri", uri.Uri) != 0) {
        MLOG(LOG_LEVEL_INFO, "Get snapshot path failed.\n");
        ret = 5;
    }
    xmlFreeDoc(doc);
    return ret;
}

int OnvifMediaService::ParseProfile(xmlNodePtr node, OVF_MED_PROFILE& profile)
{
    if (GetNodeAttr(node, "fixed", profile.Fixed) != 0) {
        MLOG(LOG_LEVEL_INFO, "Get fixed attribute failed.\n");
    }
    if (GetNodeAttr(node, "token", profile.Token) != 0) {
        MLOG(LOG_LEVEL_INFO, "Get token attribute failed.\n");
        return 5;
    }
    for (xmlNodePtr c = OnvifXml::FirstElement(node->children); c; c = OnvifXml::NextElement(c)) {
        const std::string name = OnvifXml::LocalName(c);
        int ret = 0;
        if (name == "Name") {
            if ((ret = GetNodeContent(c, profile.Name)) != 0) {
                MLOG(LOG_LEVEL_INFO, "Get profile name failed.\n");
                return ret;
            }
        } else if (name == "VideoSourceConfiguration") {
            if ((ret = ParseVideoSourceConfiguration(c, profile.VideoSourceConfiguration)) != 0) {
                MLOG(LOG_LEVEL_INFO, "Parse video source configuration failed.\n");
                return ret;
            }
        } else if (name == "VideoEncoderConfiguration") {
            if ((ret = ParseVideoEncoderConfiguration(c, profile.VideoEncoderConfiguration)) != 0) {
                MLOG(LOG_LEVEL_INFO, "Parse video encoder configuration failed.\n");
                return ret;
            }
        } else if (name == "AudioSourceConfiguration") {
            if (ParseAudioSourceConfiguration(c, profile.AudioSourceConfiguration) != 0) {
                MLOG(LOG_LEVEL_INFO, "Parse audio source configuration failed.\n");
            }
        } else if (name == "AudioEncoderConfiguration") {
            if (ParseAudioEncoderConfiguration(c, profile.AudioEncoderConfiguration) != 0) {
                MLOG(LOG_LEVEL_INFO, "Parse audio encoder configuration failed.\n");
            }
        } else if (name == "PTZConfiguration") {
            if (GetNodeAttr(c, "token", profile.PTZConfigurationToken) != 0) {
                MLOG(LOG_LEVEL_INFO, "Get PTZConfiguration failed.\n");
            }
        } else if (name == "Extension") {
            for (xmlNodePtr e = OnvifXml::FirstElement(c->children); e; e = OnvifXml::NextElement(e)) {
                const std::string ext = OnvifXml::LocalName(e);
                if (ext == "AudioOutputConfiguration") {
                    if (ParseAudioOutputConfiguration(e, profile.AudioOutputConfiguration) != 0) {
                        MLOG(LOG_LEVEL_INFO, "Parse audio output configuration failed.\n");
                    }
                } else if (ext == "AudioDecoderConfiguration") {
                    if (ParseAudioDecoderConfiguration(e, profile.AudioDecoderConfiguration) != 0) {
                        MLOG(LOG_LEVEL_INFO, "Parse audio decoder configuration failed.\n");
                    }
                }
            }
        }
    }
    return 0;
}

int OnvifMediaService::GetProfiles(std::list<OVF_MED_PROFILE>& profiles)
{
    // A profile that does not parse ends the walk; the result stays 0.
    return ReadConfigList("GetProfiles", MediaBody("GetProfiles"), "//trt:Profiles",
                          {"Cannot find node set. path = %s\n", 0, "Parse profile failed.\n", 0}, profiles,
                          &OnvifMediaService::ParseProfile, DumpProfileOf);
}

int OnvifMediaService::GetProfile(const std::string& profTok, OVF_MED_PROFILE& profile)
{
    MLOG(LOG_LEVEL_DEBUG2, "OnvifMediaService::GetProfile [strProfTok=%s]\n", profTok.c_str());
    profile.Token = profTok;
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(MediaBody("GetProfile", {{"ProfileToken", profTok}}), doc, 10,
                             "Send <GetProfile> SOAP xml failed. [%d]\n", __func__);
    if (ret != 0) {
        return ret;
    }
    const std::string path = "//trt:GetProfileResponse//trt:Profile";
    xmlXPathObjectPtr set = GetXmlNodeSet(doc, path);
    if (!set) {
        MLOG(LOG_LEVEL_INFO, "Cannot find node set. path = %s\n", path.c_str());
    } else {
        if (ParseProfile(set->nodesetval->nodeTab[0], profile) != 0) {
            MLOG(LOG_LEVEL_INFO, "Parse profile failed.\n");
        } else {
            profile.DumpProfile();
        }
        xmlXPathFreeObject(set);
    }
    xmlFreeDoc(doc);
    return 0;
}

int OnvifMediaService::CreateProfile(const std::string& profName, OVF_MED_PROFILE& profile)
{
    return DoCreateProfile(profName, profile);
}

int OnvifMediaService::CreateProfile(const std::string& profName)
{
    OVF_MED_PROFILE profile;
    return DoCreateProfile(profName, profile);
}

int OnvifMediaService::DoCreateProfile(const std::string& profName, OVF_MED_PROFILE& profile)
{
    MLOG(LOG_LEVEL_DEBUG2, "OnvifMediaService::CreateProfile [strProfName=%s]\n", profName.c_str());
    xmlDocPtr doc = nullptr;
    // Creating twice would leave two profiles: sent once.
    const int ret = SendBody(MediaBody("CreateProfile", {{"Name", profName}}), doc, 10,
                             "Send <CreateProfile> SOAP xml failed. [%d]\n", __func__, SOAP_SEND_ONCE);
    if (ret != 0) {
        return ret;
    }
    if (GetNodeAttrByPath(doc, "//trt:CreateProfileResponse//trt:Profile", "token", profile.Token) != 0) {
        MLOG(LOG_LEVEL_INFO, "CreateProfileResponse failed.\n");
    }
    xmlFreeDoc(doc);
    return 0;
}

int OnvifMediaService::DeleteProfile(const std::string& profTok)
{
    MLOG(LOG_LEVEL_DEBUG2, "OnvifMediaService::DeleteProfile [strProfToken=%s]\n", profTok.c_str());
    return SendChange(MediaBody("DeleteProfile", {{"ProfileToken", profTok}}),
                       "Send <DeleteProfile> SOAP xml failed. [%d]\n", __func__);
}

int OnvifMediaService::AddPTZConfiguration(const std::string& ptzConfTok, const std::string& profTok)
{
    MLOG(LOG_LEVEL_DEBUG2, "OnvifMediaService::AddPTZConfiguration : [strProfTok=%s][strPTZConfTok=%s]\n",
         profTok.c_str(), ptzConfTok.c_str());
    return SendChange(
        MediaBody("AddPTZConfiguration", {{"ProfileToken", profTok}, {"ConfigurationToken", ptzConfTok}}),
        "Send <AddPTZConfiguration> SOAP xml failed. [%d]\n", __func__);
}
