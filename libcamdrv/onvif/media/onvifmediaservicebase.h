// OnvifMediaServiceBase: what the two media service clients (Media, Media 2) share. The driver
// reaches most media operations through a reference to this class, so that the same code runs
// on Media 2 when the camera offers it and on Media 1 otherwise.
//
// The thirty operations keep the order below (the driver and the detectors are built against
// it). For the Add and Remove operations the configuration token comes first and the profile
// token second, in both clients. Results: RET_ONVIFSOAP_SUCCESS; a failed SOAP exchange returns
// the SOAP core's code unchanged (2, 3, 4, 5); a reply that lacks what was asked returns
// RET_ONVIFSOAP_REPLY_ERR or ONVIF_ELEMENT_FAILED (onvif/soap/onvifresult.h) where the
// operation says so. Lists and vectors are appended to, never cleared.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "onvif/soap/onvifservicebase.h"
#include "onvif/records/ovfrecordsmedia.h"
#include "owexport.h"

// The C string as text, or a copy of the fallback for a null pointer (XML node names).
OW_EXPORT std::string CstrToStr(const char* text, const std::string& fallback);

class OW_EXPORT OnvifMediaServiceBase : public OnvifServiceBase {
public:
    ~OnvifMediaServiceBase() override;

    virtual int GetServiceCapabilites(OVF_MED_SERV_CAP& cap) = 0;
    virtual int GetStreamUri(const std::string& profTok, int rtspProtocol, OVF_MED_URI& uri) = 0;
    virtual int GetSnapshotUri(const std::string& profTok, OVF_MED_URI& uri) = 0;
    virtual int GetProfile(const std::string& profTok, OVF_MED_PROFILE& profile) = 0;
    virtual int GetProfiles(std::list<OVF_MED_PROFILE>& profiles) = 0;
    virtual int CreateProfile(const std::string& profName, OVF_MED_PROFILE& profile) = 0;
    virtual int DeleteProfile(const std::string& profTok) = 0;
    virtual int GetVideoSourceConfigurations(std::list<OVF_MED_VDO_SRC_CONF>& confs) = 0;
    virtual int GetVideoSourceConfigurationOptions(const std::string& confTok,
                                                   OVF_MED_VDO_SRC_CONF_OPT& opt) = 0;
    virtual int GetVideoEncoderConfigurations(std::list<OVF_MED_VDO_ENC_CONF>& confs) = 0;
    virtual int SetVideoSourceConfiguration(const OVF_MED_VDO_SRC_CONF& conf) = 0;
    virtual int SetVideoEncoderConfiguration(OVF_MED_VDO_ENC_CONF& conf) = 0;
    virtual int AddAudioEncoderConfiguration(const std::string& confTok,
                                             const std::string& profTok) = 0;
    virtual int SetAudioEncoderConfiguration(OVF_MED_AUD_ENC_CONF& conf) = 0;
    virtual int GetAudioEncoderConfigurations(std::list<OVF_MED_AUD_ENC_CONF>& confs) = 0;
    virtual int AddAudioSourceConfiguration(const std::string& confTok,
                                            const std::string& profTok) = 0;
    virtual int GetAudioSourceConfigurations(std::list<OVF_MED_AUD_SRC_CONF>& confs) = 0;
    virtual int GetAudioEncoderConfigurationOptions(std::string confTok,
                                                    std::list<OVF_MED_AUD_CODEC>& codecs) = 0;
    virtual int GetAudioOutputConfigurations(std::vector<OVF_MED_AUD_OUT_CONF>& confs) = 0;
    virtual int GetCompatibleAudioOutputConfigurations(const std::string& profTok,
                                                       std::vector<OVF_MED_AUD_OUT_CONF>& confs) = 0;
    virtual int GetAudioOutputConfigurationOptions(const std::string& confTok,
                                                   OVF_MED_AUD_OUT_CONF_OPT& opt) = 0;
    virtual int SetAudioOutputConfiguration(const OVF_MED_AUD_OUT_CONF& conf) = 0;
    virtual int AddAudioOutputConfiguration(const std::string& confTok,
                                            const std::string& profTok) = 0;
    virtual int RemoveAudioOutputConfiguration(const std::string& confTok,
                                               const std::string& profTok) = 0;
    virtual int GetAudioDecoderConfigurations(std::vector<OVF_MED_AUD_DEC_CONF>& confs) = 0;
    virtual int GetCompatibleAudioDecoderConfigurations(const std::string& profTok,
                                                        std::vector<OVF_MED_AUD_DEC_CONF>& confs) = 0;
    virtual int GetAudioDecoderConfigurationOptions(const std::string& confTok,
                                                    OVF_MED_AUD_DEC_CONF_OPT& opt) = 0;
    virtual int AddAudioDecoderConfiguration(const std::string& confTok,
                                             const std::string& profTok) = 0;
    virtual int RemoveAudioDecoderConfiguration(const std::string& confTok,
                                                const std::string& profTok) = 0;
    virtual int AddPTZConfiguration(const std::string& ptzConfTok, const std::string& profTok) = 0;

    // "JPEG", "MPEG4", "H264", "H265" (index 0 to 3).
    static const std::string gstrOnvifCodec[4];
    // The table's entry, or an empty text for an index out of range.
    static std::string GetCodecStr(int index);
    // Strict ascending order of resolutions: by width, then height, each read as the leading
    // decimal number of its text (0 without digits).
    static bool CompResolution(const OVF_MED_VDO_RESO& a, const OVF_MED_VDO_RESO& b);

    // Debug2 dumps of the configurations, one field per line.
    static void DumpVdoSrc(const OVF_MED_VDO_SRC_CONF& conf);
    static void DumpVdoEnc(const OVF_MED_VDO_ENC_CONF& conf);
    static void DumpAudSrc(const OVF_MED_AUD_SRC_CONF& conf);
    static void DumpAudEnc(const OVF_MED_AUD_ENC_CONF& conf);
    static void DumpAudOutConf(const OVF_MED_AUD_OUT_CONF& conf);
    static void DumpAudDecConf(const OVF_MED_AUD_DEC_CONF& conf);
};
