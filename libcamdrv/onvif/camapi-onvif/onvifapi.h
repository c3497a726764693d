// ONVIFAPI: the driver of any camera that speaks ONVIF, and the base of the ONVIF-derived
// vendor drivers. It owns one SOAP client per ONVIF service (bound to the paths that the
// capability names), the event topic configuration and the tokens of the three media profiles
// the recorder streams from (recording, live view, mobile; "@UNKNOWN@" while unknown).
//
// Media operations prefer Media 2 and fall back to Media 1 (MediaServiceFallBackHandler). The
// driver runs on its caller's thread and takes no lock.
//
// Files: onvifapi.cpp (object, services, tokens, result map), onvifapimedia.cpp (fallback
// helpers), onvifapiprofiles.cpp (profile searches), onvifapistmprofile.cpp (traditional
// stream setting), onvifapimultstm.cpp (multi-stream setting), onvifapiconn.cpp (connection
// test, device information), onvifapisoapmsg.cpp (SOAP messages of the event plug-in),
// onvifapipathport.cpp (stream paths and ports); the capability
// report: onvifapicodecmap.cpp, onvifapistmcap.cpp, onvifapimultstmcap.cpp,
// onvifapicapability.cpp.
#pragma once

#include <pthread.h>

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "deviceapi/deviceapi.h"
#include "onvif/media/onvifmedia2service.h"
#include "onvif/media/onvifmediaservice.h"
#include "onvif/records/ovfrecordsdev.h"
#include "onvif/services/onvifdeviceioservice.h"
#include "onvif/services/onvifdeviceservice.h"
#include "onvif/services/onvifeventservice.h"
#include "onvif/services/onvifevtconf.h"
#include "onvif/services/onvifimagingservice.h"
#include "onvif/services/onvifptzservice.h"
#include "onvif/services/onvifrecordingservice.h"
#include "onvif/services/onvifreplayservice.h"
#include "onvif/services/onvifsearchservice.h"
#include "owexport.h"

class OnvifAudioOutSession;

// ONVIF audio encoding or RTP payload format name to the recorder's audio type: "PCMU" is
// "G711", "PCMA" is empty (not supported), the AAC names "AAC", the G.726 rates "G726", any
// other name unchanged.
OW_EXPORT std::string CvtAudioCodecToType(const std::string& codec);
// ONVIF OSD text type ("Date", "Time", "DateAndTime") and position ("UpperLeft", ...) to the
// recorder's texts ("date", "time", "datetime"; "top_left", ...); empty for any other text.
OW_EXPORT std::string CvtOnvifOsdTextType(const std::string& type);
OW_EXPORT std::string CvtOnvifOsdPosition(const std::string& position);

class OW_EXPORT ONVIFAPI : public DeviceAPI {
public:
    // A capability section list and one section of it (the first is "BasicSettings").
    using CapSection = std::map<std::string, std::string>;
    using CapSectionList = std::list<CapSection>;
    // ONVIF encoding name to the tokens of the encoder configurations that can encode it.
    using CodecEncTokListMap = std::map<std::string, std::list<std::string>>;

    ONVIFAPI(const std::string& host, int port, const std::string& user, const std::string& password,
             const std::string& channel, DeviceCap& cap, bool blInitProfToken, bool blOverSSL);
    ONVIFAPI(const std::string& host, int port, const std::string& user, const std::string& password,
             const std::string& channel, DeviceCap& cap, const DPNet::HttpClientParam& param, bool blInitProfToken,
             bool blOverSSL);
    ~ONVIFAPI() override;

    // ---- Object (onvifapi.cpp) ----
    void Init(DeviceCap& cap, bool blInitProfToken);
    // Binds the ten clients to the capability's entries; sends nothing.
    void InitServices();
    // The tokens from the channel text ("rec,live"), else the camera's first profile when asked.
    void InitProfTokens(bool blInitProfToken);
    // Points the Media 2 client at `path`, or switches Media 2 off (every media call to Media 1).
    void SetMedia2Service(bool blUse, const std::string& path);
    // Service result to RET_CAMAPI: 0 0, 1 6, 2 4, 3 5, 4 6, anything else 1.
    static int ConvOnvifRetCode(int ret);
    // ONVIF video encoding ("JPEG", "MPEG4", "H264", "H265") to the recorder's codec text
    // ("mjpeg", "mpeg4", "h264", "h265"); empty for any other name.
    static std::string CvtOnvifEncToCodec(const std::string& encoding);
    // The recorder's codec text of index 0 to 3 (aligned with OnvifMediaServiceBase::GetCodecStr);
    // empty out of range.
    static std::string GetCodecName(int index);

    // ---- Media service selection (onvifapimedia.cpp) ----
    // Calls `op2` on Media 2 when that client is supported; when it is not, or the call fails,
    // calls `op1` on Media 1 with the same arguments and returns its result. The arguments go to
    // both calls as they are (outputs are shared, not cleared between the calls).
    template <typename M2, typename Op2, typename M1, typename Op1, typename... Args>
    int MediaServiceFallBackHandler(M2& media2, Op2 op2, M1& media1, Op1 op1, Args&&... args)
    {
        int ret = RET_ONVIFSOAP_NO_SENDER;
        if (media2.IsSupported()) {
            ret = (media2.*op2)(args...);
            if (ret == RET_ONVIFSOAP_SUCCESS) {
                return ret;
            }
        }
        LogMediaFallback(ret);
        return (media1.*op1)(args...);
    }
    // The same operation of OnvifMediaServiceBase on both clients of this driver.
    template <typename... Params, typename... Args>
    int MediaFallBack(int (OnvifMediaServiceBase::*op)(Params...), Args&&... args)
    {
        return MediaServiceFallBackHandler(m_Media2Service, op, m_MediaService, op, std::forward<Args>(args)...);
    }
    bool IsAudioDecoderCompatible(const std::string& profTok, const std::string& decConfTok);

    // ---- Profiles (onvifapiprofiles.cpp) ----
    int GetDefaultProfToken(std::string& token);
    bool CheckAndGetValidLiveviewProfile();
    int AddVdoSrcConfIfNone(const OVF_MED_PROFILE& profile);
    int GetVdoSrcTokByConfTok(std::string& confTok, std::string& srcTok);
    int GetMaxNumOfProf();
    int GetVideoSourceModes(std::map<std::string, std::list<OVF_MED2_VDO_SRC_MODE_CONF>>& modes);
    int SetVideoSourceMode(const std::string& modeTok);
    int FindProfByVdoTypeReso(const std::list<OVF_MED_PROFILE>& profiles, const std::string& encoding,
                              const std::string& reso, const std::string& skipProfTok, std::string& profTok);
    int FindProfByVdoEnc(const std::list<OVF_MED_PROFILE>& profiles, const std::string& encTok,
                         const std::string& skipProfTok, std::string& profTok);
    int FindProfByCompVdoEnc(const std::string& encTok, const std::list<OVF_MED_PROFILE>& skipProfs,
                             std::string& profTok);
    int FindMedia2ProfByCompVdoEnc(const std::string& encTok, const std::list<OVF_MED_PROFILE>& skipProfs,
                                   std::string& profTok);

    // ---- Stream profile setting (onvifapistmprofile.cpp) ----
    int SetStmProfile(STM_PROFILE& profile) override;
    int SetTradStmProfile(STM_PROFILE& profile);
    int SetSingleMediaProfile(STM_PROFILE& profile, std::string& targetProfTok, const std::string& ignoreProfTok);
    int FindVdoEncByVdoTypeReso(const std::string& encoding, const std::string& reso, const std::string& skipEncTok,
                                std::string& encTok);
    std::string GetQualityValue(const std::string& level);
    int AddPTZConf(const std::string& profileToken);

    // ---- Multi-stream profile setting (onvifapimultstm.cpp) ----
    int SetMultStmProfile(STM_PROFILE& profile);
    int CheckStmProfile(const STM_PROFILE& profile, bool& blUnchanged) override;
    int SetStmProfByMediaService(const STM_ELEMENT& stm, OVF_MED_VDO_ENC_CONF& enc,
                                 std::list<OVF_MED_PROFILE>& confProfs, std::string& profTok);
    int SetStmProfByMedia2(const STM_ELEMENT& stm, OVF_MED_VDO_ENC_CONF& enc, std::list<OVF_MED_PROFILE>& confProfs,
                           std::string& profTok);
    int SetStmProfByMedia(const STM_ELEMENT& stm, OVF_MED_VDO_ENC_CONF& enc, std::list<OVF_MED_PROFILE>& confProfs,
                          std::string& profTok);
    int CheckDuplicatedSettings(const STM_ELEMENT& stm, OVF_MED_VDO_ENC_CONF& enc,
                                std::list<OVF_MED_PROFILE>& confProfs, std::string& profTok, bool& blChanged);
    bool SetStmElemToVdoEnc(const STM_ELEMENT& stm, OVF_MED_VDO_ENC_CONF& enc);
    int GetVdoEncOptCodecList(std::list<OVF_MED_VDO_CODEC>& codecs, const std::string& encoding,
                              std::list<OVF_MED_VDO_CODEC>::iterator& pos);
    int CopyProfVdoEncSetting(const OVF_MED_PROFILE& srcProf, OVF_MED_PROFILE& targetProf);

    // ---- Connection test and device information (onvifapiconn.cpp) ----
    // On a capability without media service addresses the test first asks the device service
    // for them (BindServicesFromDevice), as the capability report does.
    int TestConn() override;
    int GetDeviceInfo(std::map<std::string, std::string>& info) override;
    int GetModel(std::string& model) override;

    // ---- SOAP messages of the event plug-in (onvifapisoapmsg.cpp) ----
    // `body` in an envelope sent to the device service through its client (the authentication
    // methods and their fallback as for every request), time-out 10 s: header type 3 declares
    // the device service namespace as "tds" on the Body, 0 declares nothing; the vendor types
    // (1, 2) name no namespace a generic ONVIF camera has and answer 2 without a request. A
    // RET_CAMAPI result; on 0 the reply is the parsed document, the caller's to free; on any
    // other result it is left as it was.
    int SendSOAPMsg(SOAP_HEADER_TYPE type, std::string body, _xmlDoc*& reply) override;

    // ---- Stream paths and ports (onvifapipathport.cpp) ----
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& kind, int streamNo) override;
    int GetStmPathPort(const std::string& profileToken, std::string& path, int& port);
    int GetRtspPort();

    // ---- Codec encoder maps (onvifapicodecmap.cpp) ----
    int GetVdoSrcConfWithMaxInst(std::string& vdoSrcConfTok);
    int GetMedia2VdoSrcConfWithMaxInst(std::string& vdoSrcConfTok);
    int BuildCodecEncTokListMap(CodecEncTokListMap& codecEncMap);
    int BuildMedia2CodecEncTokListMap(CodecEncTokListMap& codecEncMap);
    int OrderCodecEncTokListMap(CodecEncTokListMap& codecEncMap);
    int TrimCodecEncTokListMap(CodecEncTokListMap& codecEncMap, std::string vdoSrcConfTok);
    int RmIncompatibleVdoEnc(std::list<std::string>& encToks);

    // ---- Stream section keys and traditional stream (onvifapistmcap.cpp) ----
    int FillVdoStmConf(CapSection& section, OVF_MED_VDO_CODEC& codec);
    int FillVdoStmConf(CapSection& section, const std::list<OVF_MEDIA2_VDO_ENC_CONF_OPT>& opts);
    void FillRtspTcpConf(CapSection& section);
    int GetCodecCapUnion(const std::list<OVF_MED_VDO_ENC_CONF>& encConfs, OVF_MED_VDO_ENC_CONF_OPT& opt);
    int GetTradStmCap(CapSectionList& sections);

    // ---- Multi-stream capability and media capability (onvifapimultstmcap.cpp) ----
    int GetMediaCap(CapSectionList& sections);
    int GetMedia2Cap(CapSectionList& sections);
    int GetVdoEncoderCap(CapSectionList& sections);
    int GetMedia2VdoEncoderCap(CapSectionList& sections);
    int GetMulStmCap(CapSectionList& sections, bool& blMultiStm);
    int GetMedia2MulStmCap(CapSectionList& sections);
    int FillMultStmConf(CapSectionList& sections, CodecEncTokListMap& codecEncMap);
    int FillMedia2MultStmConf(CapSectionList& sections, CodecEncTokListMap& codecEncMap);

    // ---- Capability report (onvifapicapability.cpp) ----
    int GetCapability(std::list<std::map<std::string, std::string>>& sections) override;
    int GetEntries(CapSection& basic);
    // GetCapabilities and GetServices (Media 2) of the device service into `cap`, then binds the
    // ten clients to the paths the camera named; a RET_ONVIFSOAP value (GetCapabilities').
    int BindServicesFromDevice(OVF_DEV_CAP& cap);
    void GenAuthMethodCap(CapSection& basic);
    void GetEdgeStorageCap(CapSection& basic);
    std::list<std::string> GetProfTokensForEdge();

    // ---- Capability report: audio, PTZ and focus, events and outputs, camera parameters;
    //      audio encoder setup; event topics ----
    // Each probe leaves the camera as it found it: what a test changes is put back by a
    // kit::CameraChangeGuard on every way out.
    // Audio (onvifapiaudiocap.cpp). The output probe works on a session object of its own.
    int GetAudEncoderCap(CapSection& basic);
    void GetAudioOutCap(CapSection& basic);
    // PTZ and focus (onvifapiptzcap.cpp); read only.
    void GetPTZCap(CapSection& basic);
    void GetFocusCap(CapSection& basic);
    // Events and digital I/O (onvifapieventcap.cpp).
    void GetEventCap(CapSection& basic);
    bool IsEventSupported(const std::string& evtType, std::list<OVF_EVT_TOPIC>& topics,
                          const std::map<std::string, std::string>& nsMap, std::map<std::string, std::string>& usedNs,
                          CapSection& basic);
    void GetDIOPortCnt(int& inputs, int& outputs);
    void GetDOCap(CapSection& basic);
    // Camera parameters (onvifapioptcap.cpp). IsNtpSup: bit 1 IPv4 servers, bit 2 DNS names.
    void GetOptCap(CapSection& basic);
    int IsNtpSup();
    bool IsRotationSup();
    bool IsDayNightModeSup(std::string confTok, std::list<std::string>& irCutModes);
    bool IsOSDSup(const std::string& confTok, Json::Value& osdOptions);
    void FillOSDCap(CapSection& basic, Json::Value& osdOptions);
    // Audio encoder setup (onvifapiaudio.cpp).
    int SetAudio(int audioType) override;
    int SetProfAudio(const std::string& profTok, const std::string& audioType);
    int AddAudSrcConfIfNone(const OVF_MED_PROFILE& profile);
    int GetAudSrcConfList(const std::string& profTok, std::list<OVF_MED_AUD_SRC_CONF>& confs);
    bool FindExistAudEncByType(const std::string& audioType, OVF_MED_AUD_ENC_CONF& conf);
    bool FindAudEncByType(const std::string& audioType, OVF_MED_AUD_ENC_CONF& conf);
    // Event topics (onvifapievttopic.cpp).
    std::list<OVF_EVT_TOPIC>::iterator FindEvtTopic(std::list<OVF_EVT_TOPIC>& topics, const std::string& evtType);
    int ReviseEvtTopic(std::string& topicPath, const std::map<std::string, std::string>& nsMap);
    void GenEvtTopicStr(const OVF_EVT_TOPIC& topic, std::string& topicStr);

    // ---- Two-way audio over the RTSP audio back channel (onvifapiaudioout.cpp) ----
    int AudioOutConnect() override;
    int AudioOutSendData(char* data, int& length) override;
    int AudioOutFinish() override;
    int SetAudioOutputGain(const std::string& gain) override;

    // ==== Operations: PTZ, focus, camera parameters and time, outputs, OSD, edge recording ====
    // A clip of the edge list: start and end in microseconds since the epoch (end 0: open).
    using EdgeTimePairs = std::vector<std::pair<int64_t, int64_t>>;
    using EdgeClipList = std::list<std::map<EDGE_REC_TYPE_KEY, std::string>>;

    // ---- PTZ and presets (onvifapiptz.cpp, onvifapipresets.cpp) ----
    int LensPTZ(int cmd, int option) override;
    // LensPTZSpeedStart (cmd, 5, -1) through the virtual table.
    int LensPTZStart(int cmd, int option) override;
    int LensPTZSpeedStart(int cmd, int speed, int option) override;
    int LensPTZStop(int cmd, int option) override;
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int LensPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    bool GetPTZTranslation(int cmd, OVF_PTZ_VECTOR& out);
    bool GetPTZVelocity(int cmd, OVF_PTZ_VECTOR& out, int speed);
    void GetPTZStepSize(double& x, double& y, double& z);
    // After the vector of a lens command: the move of a direction or zoom command, home, or the
    // focus move (auto focus is never reached from a continuous start: it has no velocity).
    template <typename Move>
    int LensStep(int cmd, Move move, const char* moveFailMsg, const char* focusFailMsg);
    // The capability's "preset_prefix"; "KORV" when empty, "" for "none".
    std::string GetPresetPrefix();
    // The number after the prefix that starts the trimmed name.
    bool GetPresetNoByName(const std::string& name, int& number);
    void GetPresetNameToken(int number, OVF_PTZ_PRESET& out);

    // ---- Focus (onvifapifocus.cpp); 0 or -1 ----
    int SetFocusMode(const std::string& videoSourceToken, const std::string& mode);
    int SetAutoFocusMode();
    int FocusMove(const int& command);
    int FocusStopMove();

    // ---- Camera parameters and time (onvifapicamparam.cpp, onvifapitime.cpp) ----
    int SetCamParam(DevParamProfile& profile) override;
    int ForceSyncTime(std::string& syncTime) override;
    int SetKeyFrameInterval(int interval) override;
    int SetNtpIfChanged(std::string ntpServer);
    int SetCamTimeZone();
    int SetExpoModeIfChanged(int mode);
    int SetRotationIfChanged(int mode);

    // ---- Digital outputs and restart (onvifapirelay.cpp) ----
    int GetDONormalState(std::map<int, int>& states) override;
    int SetDONormalState(const std::map<int, int>& states) override;
    int TriggerDO(int output, bool blOn) override;
    int RestartCam() override;
    int GetDOVec(std::vector<OVF_DEVIO_RELAY_OUTPUT>& relays);
    int SetDOSettings(OVF_DEVIO_RELAY_OUTPUT& relay);
    int SetDOState(const std::string& relayToken, const std::string& state);
    // Whether the camera takes relay settings: the relay's own settings sent back unchanged.
    bool IsDOConfigurable(const OVF_DEVIO_RELAY_OUTPUT& relay);

    // ---- On-screen display (onvifapiosd.cpp) ----
    int SetOSDIfChanged(DevParamProfile& profile, bool create);
    int SetOSDDateAndTimeFallBack(DevParamProfile& profile);
    std::string GetOSDPosType(int code);
    // Deletes every date or time overlay after the first one; text overlays stay.
    void DeleteExtraOSDs(const Json::Value& osds);

    // ---- Edge recording set-up (onvifapiedgesetup.cpp) ----
    int SetEdgeStorage(std::map<std::string, std::string>& settings) override;
    int SetEdgeRecordingConfig();
    int GetEdgeRecordingProfile(const std::string& recToken, std::string& profTok);
    int GetRecJobProfFromCompSrc(const std::string& recToken, std::string& profTok);
    int GetExistingRecJobProf(const std::string& recToken, std::string& profTok);
    int SetOnvifProfByOWEdgeProf(const OVF_MED_PROFILE& edgeProf, const std::string& targetTok);
    int GetEdgeRecJobToken(const std::string& recToken, const std::string& profTok, std::string& jobTok);
    int StartEdgeRecordingJob(const std::string& jobTok);

    // ---- Edge recording list (onvifapiedgelist.cpp); times in seconds widened to 64 bits ----
    int GetEdgeRecList(long start, long end, const std::function<bool()>& stop, EdgeClipList& recs) override;
    int GetEdgeSearchResult(int64_t from, int64_t to, OVF_SEARCH_EVENT_RESULTS& results);
    int GetActiveRecordingToken(std::string& recToken);
    int CvtEdgeSearchResultToTmVec(const std::string& recToken, const OVF_SEARCH_EVENT_RESULTS& results,
                                   EdgeTimePairs& pairs);
    int GetEdgeClipList(int64_t from, int64_t to, const std::string& recToken, const EdgeTimePairs& pairs,
                        EdgeClipList& clips);
    int GetEdgeRecPresenceTime(int64_t& dataFrom, int64_t& dataUntil);
    int GetEdgeRecPathPort(const std::string& recToken, std::string& path, int& port);
    // "%FT%TZ" UTC text (with up to two digits of a fraction) to microseconds since the epoch;
    // -1 when unreadable.
    static int64_t GetTimeStamp(const std::string& utc);
    // ==== end of the operations block ====

protected:
    // The debug line of a Media 2 call that failed or was not made (5: Media 2 not supported).
    static void LogMediaFallback(int ret);

    OnvifEvtConf m_OnvifEvtConf;
    std::string m_strRecProfToken;
    std::string m_strLiveProfToken;
    std::string m_strMobileProfToken;
    OnvifDeviceService m_DeviceService;
    OnvifMediaService m_MediaService;
    OnvifMedia2Service m_Media2Service;
    OnvifPtzService m_PtzService;
    OnvifEventService m_EventService;
    OnvifImagingService m_ImagingService;
    OnvifDeviceIoService m_DeviceIoService;
    OVF_DEV_INFO m_DevInfo;
    OnvifAudioOutSession* m_pAudioOutSession = nullptr;
    pthread_t m_AudioOutThread = 0;
    OnvifRecCtrlService m_RecCtrlService;
    OnvifRecSearchService m_RecSearchService;
    OnvifReplayService m_ReplayService;
};
