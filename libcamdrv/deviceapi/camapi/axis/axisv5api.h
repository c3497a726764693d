// The driver of AXIS cameras and video encoders of VAPIX generation 5 ("axisv5"), and the base
// of the AXIS I/O-module and speaker drivers. Its files, by job: axisv5api.cpp (class,
// connection), vapix.{h,cpp} (parameter, definition, JSON and SOAP requests),
// axisv5capture.cpp (capture modes, channel sets, mount, TV
// standard), axisv5stream.cpp (stream profile, paths, zipstream), axisv5capreport.cpp (report
// frame and stream sections), axisv5basic.cpp (basic settings), axisv5ptzcap.cpp and
// axisv5imagecap.cpp (PTZ, optics, image, time, codec and application keys), axisv5apps.cpp
// (camera applications), axisv5optics.cpp (optics control), axisv5ptz.cpp (lens moves,
// tracking), axisv5preset.cpp (presets, home), axisv5detect.cpp (detection settings, motion
// window), axisv5roi.cpp (motion regions), axisv5edgerules.cpp and axisv5edgesoap.cpp
// (edge-storage rules), axisv5sdcard.cpp (edge recordings, SD card), axisv5audio.cpp (audio,
// two-way audio), axisv5io.cpp (I/O ports, door, light, speed-dry), axisv5camparam.cpp
// (camera parameters, overlays), axisv5time.cpp (time), axisv5appconfig.cpp (application
// start and configuration), axisv5srtp.cpp (RTSP over TLS).
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "deviceapi/deviceapi.h"
#include "deviceapi/edgestorage.h"

struct _xmlNode;

namespace kit {
class LongUpload;
}

class OW_EXPORT AXISAPI_V5 : public DeviceAPI {
public:
    AXISAPI_V5(const std::string& host, int port, const std::string& user, const std::string& password,
               const std::string& channel, DeviceCap& cap, bool blOverSsl);
    ~AXISAPI_V5() override;

    // Stream profile and paths
    int CheckStmProfile(const STM_PROFILE& profile, bool& blChanged) override;
    int SetStmProfile(STM_PROFILE& profile) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int SetCodecOptimizationText(const std::string& text) override;
    int SetKeyFrameInterval(int interval) override;
    int SetDynamicGop(bool blOn) override;
    int SetDynamicFps(bool blOn) override;

    // Capability report, applications, connection
    int GetCapability(std::list<std::map<std::string, std::string>>& sections) override;
    int GetApplicationInfo(std::list<std::map<std::string, std::string>>& apps) override;
    int TestConn() override;
    int GetModel(std::string& model) override;
    int RestartCam() override;
    int SendSOAPMsg(SOAP_HEADER_TYPE type, std::string body, _xmlDoc*& reply) override;

    // Lens moves, optics and tracking
    int LensPTZ(int cmd, int option) override;
    int LensPTZStart(int cmd, int option) override;
    int LensPTZSpeedStart(int cmd, int speed, int option) override;
    int LensPTZStop(int cmd, int option) override;
    int LensABSPosition(int x, int y) override;
    int SetAutoFocus() override;
    int StartObjTracking() override;
    int StopObjTracking() override;

    // Presets and home position
    int SetPreset(int pos, std::string name) override;
    int SetPTZHome(int pos, const std::string& name) override;
    int GetPTZHomePosition(int& pos) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int LensPreset(int pos, std::string name) override;
    int LensSpeedPreset(int pos, std::string name, int speed) override;
    int GetPresetCnt() override;

    // Detection settings and motion regions
    int SetMotion(int sensitivity) override;
    int SetTamperingDet() override;
    int SetAudioDet() override;
    int SetAlarm() override;
    int SetPirDet() override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetTDParam(const std::map<int, std::string>& params) override;
    int SetADParam(const std::map<int, std::string>& params) override;
    int SetPDParam(const std::map<int, std::string>& params) override;
    int GetRoiList(std::map<int, std::map<int, std::string>>& rois) override;
    int SetRoiList(std::map<int, std::map<int, std::string>> rois) override;
    int AddRoi(std::map<int, std::string>& roi, int& id) override;
    int DelRoi(std::list<int> ids) override;

    // Edge storage, edge recordings and SD card
    int SetEdgeStorage(std::map<std::string, std::string>& settings) override;
    int DelEdgeStorage() override;
    int GetEdgeRecList(long start, long end, const std::function<bool()>& stop,
                       std::list<std::map<EDGE_REC_TYPE_KEY, std::string>>& recs) override;
    int CheckSDCardStatus(Json::Value& status) override;
    int FormatSdCard(int& progress) override;

    // Audio and two-way audio
    int SetAudio(int setting) override;
    int AudioOutConnect() override;
    int AudioOutSendData(char* data, int& length) override;
    int AudioOutFinish() override;
    int SetAudioOutputGain(const std::string& gain) override;

    // I/O ports, door, light, speed-dry
    int ControlLight(int mode) override;
    int TriggerSpeedDry() override;
    int SetDINormalState(const std::map<int, int>& states) override;
    int SetDONormalState(const std::map<int, int>& states) override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int TriggerDO(int output, bool blOn) override;
    int ControlDoor(int door, int action, int option) override;

    // Camera parameters, time, applications, SRTP
    int SetCamParam(DevParamProfile& profile) override;
    int ForceSyncTime(std::string& result) override;
    int SetAppDet(int app) override;
    int GetApplicationConfig(const std::string& app, Json::Value& config) override;
    int SetEnableSRTP(bool blOn) override;

    // Motion trigger data and the full-frame window, also used by the edge-storage rules.
    int EnableMotionTriggerData();
    int SetFullMotionWindow();
    int AddDefMotionWindow();
    bool IsMultiChannelRoi() const;
    // Edge-storage rule pieces that the SD card format uses.
    int GetActionRules(_xmlDoc*& reply);
    int RemoveItemsById(SOAP_HEADER_TYPE type, const std::string& head, const std::string& tail,
                        const std::list<std::string>& ids);
    int AddEdgeStgActionRule(int recMode, const std::string& confId, const std::string& eventId,
                             const std::string& enabled);
    int AddTDEdgeStgActionRule(int recMode, const std::string& confId, const std::string& eventId,
                               const std::string& enabled);
    static int GetRecModeFromRuleName(const std::string& name);
    // UTC seconds as "%FT%TZ", and a camera time text as microseconds since the epoch (64-bit
    // on every target).
    static std::string FormatEdgeTime(int64_t sec);
    static int64_t ParseEdgeTime(const std::string& text);

    // What the VAPIX helpers and the derived drivers read.
    const DeviceCap& DevCap() const { return m_DevCap; }
    const std::string& Channel() const { return m_Channel; }

    // Optics control: magnification and focus position of the optics with the id.
    int GetCurrZoomFocus(double& magnification, double& focusPosition, const std::string& opticsId);
    int GetXmlParamList(const std::string& path, const std::string& elemPath, std::list<std::string>& values);

protected:
    using Section = std::map<std::string, std::string>;

    // The zero-based image source and the one-based camera number of a channel name (empty:
    // the driver's own channel).
    std::string ImageSource(std::string channel = "") const;
    std::string CameraNo(std::string channel = "") const;

    // Capture modes, channel sets, mount type and TV standard
    std::string GetCaptureModeSource();
    std::string GetCapModeProf(std::string wanted);
    int SetCaptureMode(const std::string& wanted);
    int SetCaptureModeByCaptureModeCgi(const std::string& description);
    int SetCaptureModeByProfile(const STM_PROFILE& profile);
    int CheckTvStd(int tvStd);
    int CheckTvStdByParamCgi(int tvStd);
    int CheckTvStdByCaptureModeCgi(int tvStd);
    int GetImgChannelSet(std::string& value);
    int SelectCurImageChannelSet(bool& blChanged);
    bool IsMountTypeChanged(int mountType);
    int SetMountType(int mountType);
    int GetImageEnabledList(std::map<std::string, std::string>& enabled, std::set<std::string>& listed);
    int SetVideoModeChannel(const STM_PROFILE& profile);
    int SetVideoModeChannelV2(const STM_PROFILE& profile);
    int RestartAndWait(int seconds);
    void SettleWait();
    int SendCaptureModeReq(const Json::Value& request, Json::Value& reply);

    // Stream paths and camera preparations
    int GetStreamPathPort(CAM_PROFILE_TYPE type, const STM_SETTING& stm, std::string& path, int& port);
    int GetRtspStreamPort(int& port);
    void DisablePtzCtlQueueing();
    void EnableAdjustableZoomSpeed();
    void EnableStreamUserData();
    void DisableViewArea();
    int SetZipStreamParam(const std::string& suffix, const std::string& wanted, const char* readFail,
                          const char* writeFail);

    // Capability report
    Section& BasicSection() { return m_CapSections["BasicSettings"]; }
    std::string CodecText() const;
    int GetVideoCodecs();
    void GetDeviceTypeSettings(int& lensCount);
    int GetStmSettings();
    int GetMultiLensSettings();
    void GetQuadViewSettings();
    int GetImageConfigName(int n, std::string& name);
    int GetImageMaxFps(int n, std::string& fps);
    int GetImageMaxBitrate(int n, std::string& bitrate);
    void FillStmSectionKeys(std::vector<std::string> resos, const std::string& maxFps, int n, Section& section);
    void GetBasicSettings();
    bool IsExternalAudioDevice();
    bool IsSrtpSupported(const std::string& model);
    bool IsSDCardSupported();
    int GetIoPortNo(std::string& inputs, std::string& outputs);
    int GetRangeDef(const std::string& param, std::string& range, const char* emptyMaxDefault);
    int GetAudioOutputGainList(std::string& format, std::string& gains);
    void GetEdgeStorageTrigModes(std::string& modes, std::string& def);
    void GetPtzCapSettings();
    bool CheckPtAvaliable();
    int GetPresetCountByDef(std::string& count);
    void GetImageSettings();
    int GetExposureControlList(std::string& list);
    int GetDayNightModeList(std::string& list);
    int GetTextPositionList(std::string& list);
    void GetCodecOptimizationCap();
    void GetAcapCap();

    // GET of a path whose query kit::QueryBuilder encoded already (credentials after the
    // challenge, the path as written).
    int SendQuery(const std::string& path, int timeout);
    int SendQuery(const std::string& path, std::string& reply, int timeout);

    // Lens moves
    int LensPTZOptics(int cmd);
    int SetDCIrisPos(bool blLower);
    int SetObjTracking(const std::string& wanted);
    int GetPanTiltSpeed(int level, int stmNo);
    std::string GetZoomSpeedText(int level, int stmNo);
    static std::string GetTimestampMs();
    std::string PtzRequest() const;

    // Presets
    int DoSpeedPreset(int pos, const std::string& name, int speed);
    int GetDefaultHomePosition(int& pos);
    std::string GetPresetCamera() const;
    std::string GetPresetQueryPath() const;
    int ReadPresetListing(std::string& reply);
    int PostPresetConfig(const std::string& action, const std::string& value);

    // Detection and motion regions
    int SendTriggerData(const std::vector<std::string>& flags, bool blIoPorts);
    int CheckMotionWinName(const std::string& n);
    bool ChkMotionWinExist(const std::string& source);
    std::list<std::string> AddressedChannels(const std::string& channel) const;
    int CamRoi2OwrRoi(std::map<int, std::map<int, std::string>>& rois, bool blToCamera);
    int AddParams(const std::map<std::string, std::string>& params, std::string& reply);
    int RemoveParams(const std::map<std::string, std::string>& params, std::string& reply);

    // Edge-storage rules
    int ClearEdgeStorageRules();
    int SetCamTimeZone();
    int CheckEdgeScheChanged(const EDGE_STORAGE_PROFILE& settings, bool& blChanged);
    int CheckEdgeConfChanged(const EDGE_STORAGE_PROFILE& settings, bool& blChanged);
    int CheckEdgeRuleChanged(const EDGE_STORAGE_PROFILE& settings, bool& blChanged);
    int AddEdgeStgActionConf(const EDGE_STORAGE_PROFILE& settings, std::string& confId, bool blUnlimited);
    int AddEdgeStgSchEvent(const EDGE_STORAGE_PROFILE& settings, std::string& eventId);
    int ParseXmlList(_xmlDoc* reply, const std::string& idName, std::list<std::string>& ids);
    int FilterEdgeIdListByChannel(_xmlDoc* reply, std::list<std::string>& ids);
    int OwnChannelIds(_xmlDoc* reply, const std::string& idName, std::list<std::string>& ids, const char* filterFailure);
    int GetActIdFromKorvRule(std::string& confId);
    int ParseActionConfParams(_xmlDoc* reply, std::map<std::string, std::string>& params, const std::string& confId);
    bool IsMultiChannelEdge() const;
    void GetEdgeStmParams(std::string& reso, std::string& fps, std::string& quality) const;
    static std::string GetEdgeCodecName(int vdoType);
    std::string GetEdgeCameraText() const;
    std::string GetEdgeEventChannel() const;
    static std::string GetRecDaysText(int days);
    std::string GetMotionWindowId(const std::string& source);
    int ReadZipModes(std::map<std::string, std::string>& modes);
    std::string EdgeStreamOptions(const EDGE_STORAGE_PROFILE& settings, const std::map<std::string, std::string>& modes);

    // SD card
    // A driver rule as the camera held it: its id, name, enabled text, configuration id, record
    // mode, scheduled event id, and its start event and conditions as XML (namespaces declared).
    struct SavedRule {
        std::string id;
        std::string name;
        std::string enabled;
        std::string confId;
        int recMode = 0;
        std::string scheduleId;
        std::string startEventXml;
        std::string conditionsXml;
    };
    int GetActionRuleParam(std::list<std::string>& ruleIds, std::list<SavedRule>& rules);
    int FormatCard(int& progress);
    int RestoreActionRule(const SavedRule& rule);
    bool MountSdCard(bool blMount);
    bool WaitDiskJobDone(const std::string& jobId);

    // Audio
    void FillAudioParams(int audioType, std::map<std::string, std::string>& params);
    bool SetAudioValueByCap(const Json::Value& caps, const std::string& path, std::map<std::string, std::string>& params,
                            const std::string& sampleRate, const std::string& bitRate);
    bool IsFillAudioRate() const;

    // Camera parameters and time
    std::string ImageKey() const;
    std::string ImageSourceKey() const;
    std::string GetRotationParamKey() const;
    std::string GetExposureText(int control) const;
    std::string GetIrCutFilterText(int mode) const;
    int SetOverlays(DevParamProfile& profile);
    // The NTP server to give the camera ("Ostwatch Suite": this NAS's address for it); "" when
    // this NAS has no usable address for the camera.
    std::string NtpServerFor(const std::string& server);
    int SetDateByCgi(const std::map<std::string, std::string>& fields);
    int SetDateParamsV2(const std::map<std::string, std::string>& fields);

    // Applications and SRTP
    int GetCertificateIDList(std::list<std::string>& ids);
    bool IsRuleOfChannel(_xmlNode* ruleEngine) const;

    std::unique_ptr<kit::LongUpload> m_AudioOut;
    std::map<std::string, Section> m_CapSections;
    std::vector<std::string> m_CodecList;
    std::vector<std::string> m_AddedQuirks;
    // The camera's application list as last read, with the names it was asked for and when
    // (monotonic microseconds; 0 when never read).
    bool m_blAppListRead = false;
    int64_t m_AppListTimeUs = 0;
    std::vector<std::string> m_AppListNames;
    std::list<std::map<std::string, std::string>> m_AppList;
};
