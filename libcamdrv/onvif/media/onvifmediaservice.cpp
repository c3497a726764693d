#include "onvif/media/onvifmediaservice.h"

#include <libxml/tree.h>

#include "onvif/media/onvifmediaservicewalk.h"
#include "onvif/soap/onvifresult.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"
#include "owdebuglog.h"

#define MLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

namespace {

const char* Media1ProtocolText(int code)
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
    return OnvifOpBody(OnvifNs::kMedia, op, children, false);
}

std::string OnvifMediaService::TokenBody(const char* op, const std::string& confTok)
{
    return OnvifOpBody(OnvifNs::kMedia, op, {{"ConfigurationToken", confTok}}, true);
}

void OnvifMediaService::DumpProfileOf(const OVF_MED_PROFILE& profile) { profile.DumpProfile(); }

int OnvifMediaService::GetServiceCapabilites(OVF_MED_SERV_CAP& cap)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(MediaBody("GetServiceCapabilities"), doc, 10,
                             "Send <GetServiceCapabilities> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    const std::string caps = "//trt:GetServiceCapabilitiesResponse//trt:Capabilities";
    OnvifReply::ReadAttrsOrUnknown(
        *this, doc,
        {
            {caps + "//trt:ProfileCapabilities", "MaximumNumberOfProfiles", &cap.MaximumNumberOfProfiles,
             "Get maximum number of profiles failed.\n"},
            {caps, "Rotation", &cap.Rotation, "Get rotation property failed.\n"},
            {caps, "OSD", &cap.OSD, "Get OSD property failed.\n"},
            {caps + "//trt:StreamingCapabilities", "RTP_RTSP_TCP", &cap.RTP_RTSP_TCP,
             "Get RTP_RTSP_TCP property failed.\n"},
        });
    MLOG(LOG_LEVEL_DEBUG2,
         "Media service capabilities: MaxNumOfProf=[%s] Rotation=[%s] OSD=[%s] RTP_RTSP_TCP=[%s]\n",
         cap.MaximumNumberOfProfiles.c_str(), cap.Rotation.c_str(), cap.OSD.c_str(),
         cap.RTP_RTSP_TCP.c_str());
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifMediaService::GetStreamUri(const std::string& profTok, int rtspProtocol, OVF_MED_URI& uri)
{
    OnvifXmlBody body("GetStreamUri", OnvifNs::kMedia);
    xmlNodePtr setup = body.Add(body.Root(), "StreamSetup");
    body.AddSchema(setup, "Stream", "RTP-Unicast");
    xmlNodePtr transport = body.AddSchema(setup, "Transport");
    body.Add(transport, "Protocol", Media1ProtocolText(rtspProtocol));
    body.Add(body.Root(), "ProfileToken", profTok);
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body.Text(), doc, 10, "Send <GetStreamUri> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    if (GetNodeContentByPath(doc, "//trt:GetStreamUriResponse//trt:MediaUri//tt:Uri", uri.Uri) != ONVIF_ELEMENT_OK) {
        MLOG(LOG_LEVEL_INFO, "Get stream path failed.\n");
    }
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifMediaService::GetSnapshotUri(const std::string& profTok, OVF_MED_URI& uri)
{
    MLOG(LOG_LEVEL_DEBUG2, "OnvifMediaService::GetSnapshotUri [strProfTok=%s]\n", profTok.c_str());
    xmlDocPtr doc = nullptr;
    int ret = SendBody(MediaBody("GetSnapshotUri", {{"ProfileToken", profTok}}), doc, 10,
                       "Send <GetSnapshotUri> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    if (GetNodeContentByPath(doc, "//trt:GetSnapshotUriResponse//trt:MediaUri//tt:Uri", uri.Uri) != ONVIF_ELEMENT_OK) {
        MLOG(LOG_LEVEL_INFO, "Get snapshot path failed.\n");
        ret = ONVIF_ELEMENT_FAILED;
    }
    xmlFreeDoc(doc);
    return ret;
}

int OnvifMediaService::ParseProfile(xmlNodePtr node, OVF_MED_PROFILE& profile)
{
    using OnvifReply::Part;
    // The audio parts are optional: one that does not read leaves the profile readable.
    const std::vector<Part> extension = {
        {"AudioOutputConfiguration",
         [&](xmlNodePtr c) { return ParseAudioOutputConfiguration(c, profile.AudioOutputConfiguration); },
         "Parse audio output configuration failed.\n", false},
        {"AudioDecoderConfiguration",
         [&](xmlNodePtr c) { return ParseAudioDecoderConfiguration(c, profile.AudioDecoderConfiguration); },
         "Parse audio decoder configuration failed.\n", false},
    };
    return OnvifMediaWalk::ReadProfile(
        node, profile,
        {
            {"VideoSourceConfiguration",
             [&](xmlNodePtr c) { return ParseVideoSourceConfiguration(c, profile.VideoSourceConfiguration); },
             "Parse video source configuration failed.\n", true},
            {"VideoEncoderConfiguration",
             [&](xmlNodePtr c) { return ParseVideoEncoderConfiguration(c, profile.VideoEncoderConfiguration); },
             "Parse video encoder configuration failed.\n", true},
            {"AudioSourceConfiguration",
             [&](xmlNodePtr c) { return ParseAudioSourceConfiguration(c, profile.AudioSourceConfiguration); },
             "Parse audio source configuration failed.\n", false},
            {"AudioEncoderConfiguration",
             [&](xmlNodePtr c) { return ParseAudioEncoderConfiguration(c, profile.AudioEncoderConfiguration); },
             "Parse audio encoder configuration failed.\n", false},
            {"PTZConfiguration",
             [&](xmlNodePtr c) { return GetNodeAttr(c, "token", profile.PTZConfigurationToken); },
             "Get PTZConfiguration failed.\n", false},
            {"Extension", [&](xmlNodePtr c) { return OnvifReply::ReadParts(c, extension); }, nullptr, false},
        });
}

int OnvifMediaService::GetProfiles(std::list<OVF_MED_PROFILE>& profiles)
{
    // A profile that does not parse ends the walk; the result stays 0.
    return ReadConfigList("GetProfiles", MediaBody("GetProfiles"), "//trt:Profiles",
                          {"Cannot find node set. path = %s\n", RET_ONVIFSOAP_SUCCESS,
                           "Parse profile failed.\n", RET_ONVIFSOAP_SUCCESS}, profiles,
                          &OnvifMediaService::ParseProfile, DumpProfileOf);
}

int OnvifMediaService::GetProfile(const std::string& profTok, OVF_MED_PROFILE& profile)
{
    MLOG(LOG_LEVEL_DEBUG2, "OnvifMediaService::GetProfile [strProfTok=%s]\n", profTok.c_str());
    profile.Token = profTok;
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(MediaBody("GetProfile", {{"ProfileToken", profTok}}), doc, 10,
                             "Send <GetProfile> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    const std::string path = "//trt:GetProfileResponse//trt:Profile";
    xmlXPathObjectPtr set = GetXmlNodeSet(doc, path);
    if (!set) {
        MLOG(LOG_LEVEL_INFO, "Cannot find node set. path = %s\n", path.c_str());
    } else {
        if (ParseProfile(set->nodesetval->nodeTab[0], profile) != ONVIF_ELEMENT_OK) {
            MLOG(LOG_LEVEL_INFO, "Parse profile failed.\n");
        } else {
            profile.DumpProfile();
        }
        xmlXPathFreeObject(set);
    }
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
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
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    if (GetNodeAttrByPath(doc, "//trt:CreateProfileResponse//trt:Profile", "token",
                          profile.Token) != ONVIF_ELEMENT_OK) {
        MLOG(LOG_LEVEL_INFO, "CreateProfileResponse failed.\n");
    }
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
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
