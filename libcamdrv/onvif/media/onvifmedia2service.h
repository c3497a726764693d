// OnvifMedia2Service: the client of a camera's ONVIF Media 2 service (ver20/media/wsdl, prefix
// tr2). Its sources are split by job: profiles, capabilities and URIs (onvifmedia2service.cpp),
// the generic configuration attach and detach (onvifmedia2serviceconf.cpp), video source
// configurations and source modes (onvifmedia2servicevideosrc.cpp), video encoder
// configurations, options and instances (onvifmedia2serviceencoder.cpp), audio configurations
// (onvifmedia2serviceaudio.cpp) and on-screen displays as JSON (onvifmedia2serviceosd.cpp).
//
// Request texts are built as XML trees (every token, name and text escaped, OSD texts taken
// back from the camera too). Replies are read by namespace URI or local name, whatever prefixes
// the camera uses; an element's children are read through their JSON form after the white
// space between elements was dropped, so pretty-printed replies read like compact ones. Lists
// are appended to in document order and never cleared.
#pragma once

#include <json/json.h>
#include <libxml/tree.h>

#include <list>
#include <map>
#include <string>
#include <vector>

#include "onvif/media/onvifmediaservicebase.h"
#include "owexport.h"

// Which request GenOSDXmlString builds; any value other than OSD_TYPE_CREATE builds SetOSD.
enum OSD_TYPE {
    OSD_TYPE_SET = 0,
    OSD_TYPE_CREATE = 1,
};

class OW_EXPORT OnvifMedia2Service : public OnvifMediaServiceBase {
public:
    OnvifMedia2Service();
    ~OnvifMedia2Service() override;

    // ---- Service, profiles and URIs ----
    int GetServiceCapabilites(OVF_MED_SERV_CAP& cap) override;
    // rtspProtocol: 1 "RtspUnicast", 3 "RtspOverHttp", 2, 4, 5 "RTSP", any other an empty Protocol.
    int GetStreamUri(const std::string& profTok, int rtspProtocol, OVF_MED_URI& uri) override;
    int GetSnapshotUri(const std::string& profTok, OVF_MED_URI& uri) override;
    int GetProfile(const std::string& profTok, OVF_MED_PROFILE& profile) override;
    int GetProfiles(std::list<OVF_MED_PROFILE>& profiles) override;
    // An empty token asks for every profile.
    int GetProfiles(const std::string& profTok, std::list<OVF_MED_PROFILE>& profiles);
    int CreateProfile(const std::string& profName, OVF_MED_PROFILE& profile) override;
    int DeleteProfile(const std::string& profTok) override;
    // One Profiles element; 5 when it has no token.
    int ParseProfile(xmlNodePtr node, OVF_MED_PROFILE& profile);
    int ParseProfileConfigurations(xmlNodePtr node, OVF_MED_PROFILE& profile);

    // ---- Attach and detach (configuration token first, profile token second) ----
    int AddConfiguration(const std::string& type, const std::string& confTok, const std::string& profTok);
    int RemoveConfiguration(const std::string& type, const std::string& confTok, const std::string& profTok);
    int AddAudioEncoderConfiguration(const std::string& confTok, const std::string& profTok) override;
    int AddAudioSourceConfiguration(const std::string& confTok, const std::string& profTok) override;
    int AddAudioOutputConfiguration(const std::string& confTok, const std::string& profTok) override;
    int AddAudioDecoderConfiguration(const std::string& confTok, const std::string& profTok) override;
    int AddPTZConfiguration(const std::string& ptzConfTok, const std::string& profTok) override;
    int RemoveAudioOutputConfiguration(const std::string& confTok, const std::string& profTok) override;
    int RemoveAudioDecoderConfiguration(const std::string& confTok, const std::string& profTok) override;

    // ---- Video source configurations and source modes ----
    int GetVideoSourceConfigurations(std::list<OVF_MED_VDO_SRC_CONF>& confs) override;
    int ParseVideoSourceConfiguration(xmlNodePtr node, OVF_MED_VDO_SRC_CONF& conf);
    int SetVideoSourceConfiguration(const OVF_MED_VDO_SRC_CONF& conf) override;
    int GetVideoSourceConfigurationOptions(const std::string& confTok, OVF_MED_VDO_SRC_CONF_OPT& opt) override;
    // The modes of each video source; 0 when the map holds an entry afterwards.
    int GetVideoSourceModeMap(const std::list<std::string>& srcToks,
                              std::map<std::string, std::list<OVF_MED2_VDO_SRC_MODE_CONF>>& modes);
    // `body` is a whole GetVideoSourceModes request body.
    int GetVideoSourceModeTokenList(const std::string& body, std::list<OVF_MED2_VDO_SRC_MODE_CONF>& modes);
    int ParseVideoSourceModeConf(xmlNodePtr node, OVF_MED2_VDO_SRC_MODE_CONF& mode);
    // `reboot` receives the camera's Reboot text ("true": the camera restarts).
    int SetVideoSourceMode(const std::string& srcTok, const std::string& modeTok, std::string& reboot);
    static void DumpVdoSrc(const OVF_MED_VDO_SRC_CONF& conf);
    static void DumpVideoSourceModeInfo(const OVF_MED2_VDO_SRC_MODE_CONF& mode);

    // ---- Video encoder configurations, options and instances ----
    int GetVideoEncoderConfigurations(std::list<OVF_MED_VDO_ENC_CONF>& confs) override;
    // An empty profile token asks for every configuration.
    int GetVideoEncoderConfigurations(const std::string& profTok, std::list<OVF_MED_VDO_ENC_CONF>& confs);
    int ParseVideoEncoderConfiguration(xmlNodePtr node, OVF_MED_VDO_ENC_CONF& conf);
    int GetVideoEncoderConfigurationOptions(const std::string& encTok, std::list<OVF_MEDIA2_VDO_ENC_CONF_OPT>& opts);
    int ParseVideoEncoderConfigurationOptions(xmlNodePtr node, OVF_MEDIA2_VDO_ENC_CONF_OPT& opt);
    // The flag is accepted for the driver's calls and not used.
    int GetMaxVideoEncoderInstances(const std::string& vdoSrcTok, OVF_MED_GUAR_NUM_INST& inst, bool blUnused);
    int ParseVideoEncoderInstanceCodec(xmlNodePtr node, OVF_MED_GUAR_NUM_INST& inst);
    int SetVideoEncoderConfiguration(OVF_MED_VDO_ENC_CONF& conf) override;
    // blPlainRateControl: RateControl without a namespace declaration of its own (it then
    // falls in the Media 2 namespace), for cameras that refuse the schema one.
    int SetVideoEncoderConfiguration(OVF_MED_VDO_ENC_CONF& conf, bool blPlainRateControl);
    static void DumpVdoEnc(const OVF_MED_VDO_ENC_CONF& conf);
    static void DumpVdoEncConfOpt(const std::list<OVF_MEDIA2_VDO_ENC_CONF_OPT>& opts);

    // ---- Audio ----
    int GetAudioSourceConfigurations(std::list<OVF_MED_AUD_SRC_CONF>& confs) override;
    int GetAudioEncoderConfigurations(std::list<OVF_MED_AUD_ENC_CONF>& confs) override;
    int GetAudioEncoderConfigurationOptions(std::string confTok, std::list<OVF_MED_AUD_CODEC>& codecs) override;
    // Writes the camera's own configuration of the token (else its last one) with the
    // record's encoding, bitrate and sample rate.
    int SetAudioEncoderConfiguration(OVF_MED_AUD_ENC_CONF& conf) override;
    int GetAudioOutputConfigurations(std::vector<OVF_MED_AUD_OUT_CONF>& confs) override;
    int GetCompatibleAudioOutputConfigurations(const std::string& profTok,
                                               std::vector<OVF_MED_AUD_OUT_CONF>& confs) override;
    int GetAudioOutputConfigurations(const std::string& confTok, const std::string& profTok,
                                     std::vector<OVF_MED_AUD_OUT_CONF>& confs);
    int GetAudioOutputConfigurationOptions(const std::string& confTok, OVF_MED_AUD_OUT_CONF_OPT& opt) override;
    int SetAudioOutputConfiguration(const OVF_MED_AUD_OUT_CONF& conf) override;
    int GetAudioDecoderConfigurations(std::vector<OVF_MED_AUD_DEC_CONF>& confs) override;
    int GetCompatibleAudioDecoderConfigurations(const std::string& profTok,
                                                std::vector<OVF_MED_AUD_DEC_CONF>& confs) override;
    int GetAudioDecoderConfigurations(const std::string& confTok, const std::string& profTok,
                                      std::vector<OVF_MED_AUD_DEC_CONF>& confs);
    int GetAudioDecoderConfigurationOptions(const std::string& confTok, OVF_MED_AUD_DEC_CONF_OPT& opt) override;
    int GetAudioDecoderConfigurationOptions(const std::string& confTok, const std::string& profTok,
                                            OVF_MED_AUD_DEC_CONF_OPT& opt);
    int ParseAudioSourceConfiguration(xmlNodePtr node, OVF_MED_AUD_SRC_CONF& conf);
    int ParseAudioEncoderConfiguration(xmlNodePtr node, OVF_MED_AUD_ENC_CONF& conf);
    int ParseAudioOutputConfiguration(xmlNodePtr node, OVF_MED_AUD_OUT_CONF& conf);
    int ParseAudioDecoderConfiguration(xmlNodePtr node, OVF_MED_AUD_DEC_CONF& conf);
    int ParseAudioConfigurationOptions(xmlNodePtr node, OVF_MED_AUD_DEC_CODEC_OPT& opt);
    static void DumpAudSrc(const OVF_MED_AUD_SRC_CONF& conf);
    static void DumpAudEnc(const OVF_MED_AUD_ENC_CONF& conf);
    static void DumpAudOutConf(const OVF_MED_AUD_OUT_CONF& conf);
    static void DumpAudDecConf(const OVF_MED_AUD_DEC_CONF& conf);
    static void DumpAdoEncConfOpt(const std::list<OVF_MED_AUD_CODEC>& codecs);
    static void DumpAudOutConfOpt(const OVF_MED_AUD_OUT_CONF_OPT& opt);
    static void DumpAudDecConfOpt(const OVF_MED_AUD_DEC_CONF_OPT& opt);

    // ---- On-screen displays (JSON in the form of the camera's OSDs elements) ----
    // The SetOSD or CreateOSD body for the description; `osd` is changed (see the source).
    std::string GenOSDXmlString(OSD_TYPE type, const std::string& confTok, const std::string& osdTok,
                                Json::Value& osd);
    int SetOSD(const std::string& confTok, const std::string& osdTok, Json::Value& osd);
    int CreateOSD(const std::string& confTok, Json::Value& osd);
    // `osds` is replaced by an array of one description per OSD.
    int GetOSDs(const std::string& confTok, Json::Value& osds);
    // `options` is replaced by the response's children (the device's under "OSDOptions").
    int GetOSDOptions(const std::string& confTok, Json::Value& options);
    int DeleteOSD(const std::string& osdTok);

private:
    // A list operation: sends `body` (its failure logged as "Send <op> SOAP xml failed."), then
    // reads every node of `path` with `parse` into `out` (OnvifMediaWalk::ReadList): no node
    // gives `noNodeMsg` and 1, a node that cannot be read `badMsg` and 1.
    template <typename Rec, typename Cont>
    int ReadConfigList(const char* op, const std::string& body, const std::string& path, Cont& out,
                       int (OnvifMedia2Service::*parse)(xmlNodePtr, Rec&), void (*dump)(const Rec&),
                       const char* noNodeMsg, const char* badMsg);
};
