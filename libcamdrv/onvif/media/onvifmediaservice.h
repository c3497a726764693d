// OnvifMediaService: the client of a camera's ONVIF Media service (ver10/media/wsdl, prefix
// trt). Its sources are split by job: profiles and URIs (onvifmediaservice.cpp), video source
// and encoder configurations (onvifmediaservicevideo.cpp), video options and encoder instances
// (onvifmediaserviceoptions.cpp), audio source and encoder (onvifmediaserviceaudio.cpp), audio
// output and decoder (onvifmediaserviceaudioout.cpp).
//
// Request texts are built with OnvifXmlBody (every token and name escaped); replies are read
// with the SOAP core's prefixes, which match by namespace URI whatever prefixes the camera
// uses. Lists are appended to in document order and never cleared.
#pragma once

#include <libxml/tree.h>

#include <list>
#include <string>
#include <vector>

#include "onvif/media/onvifmediaservicebase.h"
#include "owexport.h"

class OW_EXPORT OnvifMediaService : public OnvifMediaServiceBase {
public:
    OnvifMediaService();
    ~OnvifMediaService() override;

    // ---- Profiles and URIs ----
    int GetServiceCapabilites(OVF_MED_SERV_CAP& cap) override;
    // rtspProtocol: 1 "UDP"; 2, 4, 5 "RTSP"; any other an empty Protocol.
    int GetStreamUri(const std::string& profTok, int rtspProtocol, OVF_MED_URI& uri) override;
    int GetSnapshotUri(const std::string& profTok, OVF_MED_URI& uri) override;
    int GetProfile(const std::string& profTok, OVF_MED_PROFILE& profile) override;
    int GetProfiles(std::list<OVF_MED_PROFILE>& profiles) override;
    int CreateProfile(const std::string& profName, OVF_MED_PROFILE& profile) override;
    int CreateProfile(const std::string& profName);
    int DoCreateProfile(const std::string& profName, OVF_MED_PROFILE& profile);
    int DeleteProfile(const std::string& profTok) override;
    int AddPTZConfiguration(const std::string& ptzConfTok, const std::string& profTok) override;
    // One Profile/Profiles element; 5 when it has no token.
    int ParseProfile(xmlNodePtr node, OVF_MED_PROFILE& profile);

    // ---- Video source and encoder configurations ----
    int GetVideoSourceConfigurations(std::list<OVF_MED_VDO_SRC_CONF>& confs) override;
    int GetVideoSourceConfiguration(const std::string& confTok, OVF_MED_VDO_SRC_CONF& conf);
    int GetVideoEncoderConfigurations(std::list<OVF_MED_VDO_ENC_CONF>& confs) override;
    int GetCompatibleVideoEncoderConfigurations(std::string profTok,
                                                std::list<OVF_MED_VDO_ENC_CONF>& confs);
    int AddVideoSourceConfiguration(std::string profTok, std::string confTok);
    int AddVideoEncoderConfiguration(std::string profTok, std::string confTok);
    int SetVideoSourceConfiguration(const OVF_MED_VDO_SRC_CONF& conf) override;
    // Writes the camera's own configuration of the record's token back with the record's
    // encoding, resolution, quality, rate control and (clamped) GOV length.
    int SetVideoEncoderConfiguration(OVF_MED_VDO_ENC_CONF& conf) override;
    int ParseVideoSourceConfiguration(xmlNodePtr node, OVF_MED_VDO_SRC_CONF& conf);
    int ParseVideoEncoderConfiguration(xmlNodePtr node, OVF_MED_VDO_ENC_CONF& conf);

    // ---- Video options and encoder instances ----
    // blPrefixed: the prefixed request, first with the trt declaration on the Body.
    int GetVideoEncoderConfigurationOptions(std::string confTok, OVF_MED_VDO_ENC_CONF_OPT& opt,
                                            bool blPrefixed);
    int GetResoList(xmlDocPtr doc, std::string widthPath, std::string heightPath,
                    OVF_MED_VDO_CODEC& codec);
    int GetVideoSourceConfigurationOptions(const std::string& confTok,
                                           OVF_MED_VDO_SRC_CONF_OPT& opt) override;
    int GetGuaranteedNumberOfVideoEncoderInstances(std::string vdoSrcTok,
                                                   OVF_MED_GUAR_NUM_INST& inst, bool blPrefixed);
    static void DumpVdoEncOpt(const OVF_MED_VDO_ENC_CONF_OPT& opt);

    // ---- Audio source and encoder ----
    int GetAudioSourceConfigurations(std::list<OVF_MED_AUD_SRC_CONF>& confs) override;
    int GetCompatibleAudioSourceConfigurations(std::string profTok,
                                               std::list<OVF_MED_AUD_SRC_CONF>& confs);
    int AddAudioSourceConfiguration(const std::string& confTok, const std::string& profTok) override;
    int GetAudioEncoderConfigurations(std::list<OVF_MED_AUD_ENC_CONF>& confs) override;
    int GetAudioEncoderConfigurationOptions(std::string confTok,
                                            std::list<OVF_MED_AUD_CODEC>& codecs) override;
    int AddAudioEncoderConfiguration(const std::string& confTok, const std::string& profTok) override;
    // Writes the camera's own copy (from the profiles) with the record's encoding, bitrate and
    // sample rate.
    int SetAudioEncoderConfiguration(OVF_MED_AUD_ENC_CONF& conf) override;
    int ParseAudioSourceConfiguration(xmlNodePtr node, OVF_MED_AUD_SRC_CONF& conf);
    int ParseAudioEncoderConfiguration(xmlNodePtr node, OVF_MED_AUD_ENC_CONF& conf);

    // ---- Audio output and decoder ----
    int GetAudioOutputs(std::vector<std::string>& tokens);
    int GetAudioOutputConfiguration(const std::string& confTok, OVF_MED_AUD_OUT_CONF& conf);
    int GetAudioOutputConfigurations(std::vector<OVF_MED_AUD_OUT_CONF>& confs) override;
    int GetCompatibleAudioOutputConfigurations(const std::string& profTok,
                                               std::vector<OVF_MED_AUD_OUT_CONF>& confs) override;
    int GetAudioOutputConfigurationOptions(const std::string& confTok,
                                           OVF_MED_AUD_OUT_CONF_OPT& opt) override;
    int SetAudioOutputConfiguration(const OVF_MED_AUD_OUT_CONF& conf) override;
    int AddAudioOutputConfiguration(const std::string& confTok, const std::string& profTok) override;
    int RemoveAudioOutputConfiguration(const std::string& profTok);
    int RemoveAudioOutputConfiguration(const std::string& confTok,
                                       const std::string& profTok) override;
    int GetAudioDecoderConfigurations(std::vector<OVF_MED_AUD_DEC_CONF>& confs) override;
    int GetCompatibleAudioDecoderConfigurations(const std::string& profTok,
                                                std::vector<OVF_MED_AUD_DEC_CONF>& confs) override;
    int GetAudioDecoderConfigurationOptions(const std::string& confTok,
                                            OVF_MED_AUD_DEC_CONF_OPT& opt) override;
    int SetAudioDecoderConfiguration(const OVF_MED_AUD_DEC_CONF& conf);
    int AddAudioDecoderConfiguration(const std::string& confTok, const std::string& profTok) override;
    int RemoveAudioDecoderConfiguration(const std::string& profTok);
    int RemoveAudioDecoderConfiguration(const std::string& confTok,
                                        const std::string& profTok) override;
    int ParseAudioOutputConfiguration(xmlNodePtr node, OVF_MED_AUD_OUT_CONF& conf);
    int ParseAudioDecoderConfiguration(xmlNodePtr node, OVF_MED_AUD_DEC_CONF& conf);
    static void DumpAudOutConfOpt(const OVF_MED_AUD_OUT_CONF_OPT& opt);
    static void DumpAudDecConfOpt(const OVF_MED_AUD_DEC_CONF_OPT& opt);

private:
    // Body "<op xmlns=media>[<child>text</child>]...</op>".
    static std::string MediaBody(const char* op,
                                 std::initializer_list<std::pair<const char*, std::string>> children = {});
    // The same with a ConfigurationToken child only when the token is not empty.
    static std::string TokenBody(const char* op, const std::string& confTok);
    static void DumpProfileOf(const OVF_MED_PROFILE& profile);

    // What a list operation logs and answers when the reply holds no node (one %s for the
    // path) or an entry that cannot be read.
    struct ListSpec {
        const char* noNodeMsg;
        int noNodeRet;
        const char* badMsg;
        int badRet;
    };
    // A list operation: sends `body` (its failure logged as "Send <op> SOAP xml failed."), then
    // reads every node of `path` with `parse` into `out` (see OnvifMediaWalk::ReadList).
    template <typename Rec, typename Cont>
    int ReadConfigList(const char* op, const std::string& body, const std::string& path, const ListSpec& spec,
                       Cont& out, int (OnvifMediaService::*parse)(xmlNodePtr, Rec&), void (*dump)(const Rec&));
};
