// The driver of Hikvision cameras that speak ISAPI ("hikvisionv3"): XML documents read by GET
// and written back whole by PUT on paths that begin with "/ISAPI/". Its files, by job:
// hikvisionv3api.cpp (class, connection, restart), isapiparams.cpp (the ISAPI document layer:
// key paths, read-change-write, firmware test), isapichannel.cpp (channel and streaming-channel
// ids, stream and snapshot paths), isapistream.cpp (one streaming channel's values and the
// stream setting sequence), isapilimits.cpp (camera stream limitations), isapivideoinput.cpp
// (TV standard, panoramic and fisheye modes), isapivca.cpp (VCA resource modes, smart codec,
// sub-streams), isapiprofile.cpp (stream profile application and check), isapistmcap.cpp
// (stream capability report), isapicapreport.cpp (report frame, image/time/OSD, I/O, PTZ and
// edge-storage parts), isapidetcap.cpp (detection capabilities, applications),
// isapitrigger.cpp (event trigger notifications, schedules, application table), isapipaths.h
// (document paths and element keys that several jobs share).
#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "deviceapi/deviceapi.h"

class StreamCap;

class OW_EXPORT HIKVISIONV3API : public DeviceAPI {
public:
    using KeyMap = std::map<std::string, std::string>;
    using KeyListMap = std::map<std::string, std::list<std::string>>;

    HIKVISIONV3API(const std::string& host, int port, const std::string& user, const std::string& password,
                   const std::string& channel, DeviceCap& cap, bool blOverSsl);
    ~HIKVISIONV3API() override;

    // Stream profile, paths (isapiprofile.cpp, isapichannel.cpp)
    int CheckStmProfile(const STM_PROFILE& profile, bool& blSame) override;
    int SetStmProfile(STM_PROFILE& profile) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;

    // Capability report and applications (isapicapreport.cpp, isapidetcap.cpp)
    int GetCapability(std::list<std::map<std::string, std::string>>& sections) override;
    int GetApplicationInfo(std::list<std::map<std::string, std::string>>& apps) override;

    // Connection and maintenance (hikvisionv3api.cpp)
    int TestConn() override;
    int GetModel(std::string& model) override;
    int SetKeyFrameInterval(int interval) override;
    int RestartCam() override;
    int RestartCamAndWait();

    // I/O, door, camera parameters, time, PTZ, presets, edge storage, search and audio
    // (isapiio.cpp, isapidoor.cpp, isapicamparam.cpp, isapitime.cpp, isapiptz.cpp,
    // isapistorage.cpp, isapisearch.cpp, isapiaudio.cpp)
    int SetDINormalState(const std::map<int, int>& states) override;
    int SetDONormalState(const std::map<int, int>& states) override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int TriggerDO(int output, bool blOn) override;
    // Recorder level 0 is "high", 1 "low"; "" for any other value.
    static std::string GetIOStateText(int value);
    // The recorder level of a camera level text; 0 for any other text.
    static int GetIOStateValue(const std::string& level);
    // The output trigger body for the level (built escaped); "" when it cannot be built.
    static std::string GenIOPortDataXml(const std::string& level);
    static int GetDOCurrentValue(const std::string& normal, const std::string& ioState);
    int ControlDoor(int door, int action, int option) override;
    int EnableRelayPort(int door);
    int SetDoorAccessDur(int door, int duration);
    int SetCamParam(DevParamProfile& profile) override;
    int SetCamParamNTP(const DevParamProfile& profile);
    int SetCamParamNTPServer(const std::string& server);
    int SetCamParamOSD(const DevParamProfile& profile);
    int SetCamParamExpCtrl(const DevParamProfile& profile);
    int SetCamParamExpMode(const DevParamProfile& profile);
    int SetCamParamExpModeV2(const DevParamProfile& profile);
    // Rebuilds the ICRCtrl element of the ICR document for the profile's day/night mode: 0, or
    // -1 when it cannot be built (modes other than 1 to 3).
    static int UpdateExpModeNode(struct _xmlDoc* doc, const DevParamProfile& profile);
    static int AppendTimeSwitchNode(struct _xmlNode* parent, int id, int startHour, int endHour);
    static std::string GetExpModeText(int mode);
    // The scene text of the recorder's exposure control code; "" for a code without one.
    static std::string GetExpCtrlText(int code);
    static std::string GetScheduleTimeText(int hour);
    int SetCamParamMirrorFlip(DevParamProfile& profile);
    bool IsRealRotateSupported();
    static std::string GetFlipStyleText(bool blMirror, bool blFlip);
    std::string GetRotationText(int rotation);
    int ForceSyncTime(std::string& result) override;
    // The UTC offset in hours of a zone text "CST" + sign + h:mm:ss (POSIX sign: "-" is ahead of
    // UTC); 0 for any other form.
    static float ParseTimeZone(const std::string& zone);
    int PutTimeZone(const std::string& zone);
    // A request body of one root element with text children (escaped), in the namespace `ns`
    // with the version attribute when given; null (logged) when it cannot be built.
    static std::shared_ptr<struct _xmlDoc> BuildIsapiBody(
        const std::string& root, const std::vector<std::pair<std::string, std::string>>& children,
        const std::string& ns = "", const std::string& version = "");
    int LensPTZ(int cmd, int option) override;
    int LensPTZStart(int cmd, int option) override;
    int LensPTZSpeedStart(int cmd, int speed, int option) override;
    int LensPTZStop(int cmd, int option) override;
    int AutoPanStart(int speed, bool blDirection) override;
    int AutoPanStop() override;
    int ContinuousPtz(int cmd, int level);
    // The pan, tilt and zoom texts of a direction command at the speed text: 0, or -1 for a
    // command without a direction.
    static int GetPtzDirectionParam(int cmd, const std::string& speed, KeyMap& params);
    int SetFocusIris(int cmd, const std::string& speed);
    std::string GetPtzSpeedText(int level);
    int SetPreset(int pos, std::string name) override;
    int LensPreset(int pos, std::string name) override;
    // The camera's preset number of a recorder position (skipping 33 to 47 and 90 to 114).
    static int GetPTZPresetNo(int pos);
    static std::string GetPTZPresetBody(int presetNo, const std::string& name);
    int SetEdgeStorage(std::map<std::string, std::string>& settings) override;
    int SetEdgeSchedule(std::map<std::string, std::string>& settings);
    void EnableEventTriggerNotificationRecord(int mode);
    int GetEdgeStmNo();
    static std::string GetTrackID(const std::string& videoInputId);
    int CheckSDCardStatus(Json::Value& status) override;
    int FormatSdCard(int& progress) override;
    int GetEdgeRecList(long start, long end, const std::function<bool()>& stop,
                       std::list<std::map<EDGE_REC_TYPE_KEY, std::string>>& recs) override;
    // "%Y%m%dT%H%M%SZ" of UTC seconds, in 64 bits.
    static std::string GetISO8601BasicTimeText(int64_t t);
    int AudioOutConnect() override;
    int AudioOutSendData(char* data, int& length) override;
    int AudioOutFinish() override;
    int SetAudio(int setting) override;
    int GetCurAudioType(int& type) override;
    int SetStmAudio(int type, int stm);
    // The two-way audio upload while it is held (isapiaudio.cpp).
    struct AudioOut;
    std::shared_ptr<AudioOut> m_AudioOut;
    // END I/O, door, camera parameters, time, PTZ, presets, edge storage, search and audio

    // ISAPI document layer (isapiparams.cpp): kit::ParamEdit over a kit::XmlPage in the
    // local-name form. Keys are slash-separated element paths from the root, matched by local
    // name whatever the document's namespace; SetParams and WriteParams add the elements a
    // key lacks, SetParam refuses such a key (3).
    int GetParam(const std::string& path, const std::string& key, std::string& value);
    int SetParam(const std::string& path, const std::string& key, const std::string& value);
    int GetParams(const std::string& path, KeyMap& keys);
    int SetParams(const std::string& path, KeyMap& keys, int timeout = 10);
    // SetParams with the write told apart: `blForce` PUTs the document even when every value
    // already stood; `blWritten` tells whether a PUT went out.
    int WriteParams(const std::string& path, KeyMap& keys, int timeout, bool blForce, bool& blWritten);
    int GetParamLists(const std::string& path, KeyListMap& lists);
    int GetParamAttrs(const std::string& path, const std::string& attrs, KeyMap& keys);
    bool IsValidCgiRet(const std::string& path, const std::string& key);
    using DeviceAPI::IsFirmwareGreaterOrEqual;
    bool IsFirmwareGreaterOrEqual(int major, int minor, int build);
    std::string FpsToMaxFrameRate(const std::string& fps);
    // A document given as XML text, parsed and PUT to the path: 3 when it is not XML.
    int SetParamStr(const std::string& path, const std::string& text);

    // Channel addressing and stream paths (isapichannel.cpp)
    int GetIsapiCH(const std::string& videoMode, const std::string& fov, int stm, bool blFull);
    bool IsMultiChannelCam();
    int GetFullStmNo(int stm, bool blFull);
    int GetVideoChannelViewCH(bool blFull);
    int GetChannelFovViewCH(const std::string& fov, int stm, bool blFull);
    int GetVideoModeViewCH(const std::string& videoMode, int stm, bool blFull);
    std::string GetImageChannelPath();
    std::string GetVideoInputCH();
    std::string GetVideoInputChannelPath();
    int GetStmPathPort(std::string& path, int& port, int stm);
    // The streaming-channel id of a stream of a profile (the full id on devices that need it).
    int GetStmId(const std::string& videoMode, const std::string& fov, int stm);

    // Event triggers, schedules and the video input id of event ids (isapitrigger.cpp)
    int SetEventTriggerNotification(const std::string& eventId, bool blCenter, bool blRecord);
    bool IsValidSchedule(const std::string& path);
    // Writes the schedule document `body` makes to the path unless the stored one is usable:
    // 0, RET_CAMAPI_RESPONSE_ERROR when no document could be built, or the write's code.
    int SetScheduleUnlessValid(const std::string& path, const std::function<std::string()>& body);
    // Writes the all-week schedule (AllWeekScheduleText) to the path unless the stored one is
    // usable; 0, or the write's code. The channel element carries `channel`, or the video
    // input id when it is empty.
    int SetAllWeekSchedule(const std::string& path, const std::string& listName, const std::string& id,
                           const std::string& eventType, const std::string& channelElem,
                           const std::string& channel = "");
    std::string GetVideoInputID();

    // Detection set-ups: each switches its detection on, gives the event an all-week arming
    // schedule when the stored one is not usable and makes its trigger notify "center"; a call
    // that finds everything in place writes nothing. Motion, plain and extended
    // (isapidetectmotion.cpp), tampering and alarm inputs (isapidetecttamper.cpp), audio and PIR
    // (isapidetectaudio.cpp), smart applications and intelligent rules (isapidetectapp.cpp), the
    // documents they write whole (isapidetectbodies.cpp).
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetTamperingDet() override;
    int SetAlarm() override;
    int SetAudioDet() override;
    int SetADParam(const std::map<int, std::string>& params) override;
    int SetPirDet() override;
    int SetAppDet(int app) override;
    int EnableSystemMotion();
    bool GetMDRegionType(KeyMap& keys);
    std::string GetMDScheduleStr();
    int SetMotionExt();
    int SetMotionExtMDParam(const std::map<int, std::string>& params);
    using RegionPoints = std::vector<std::pair<std::string, std::string>>;
    int GetMDRegion(const std::string& path, RegionPoints& points);
    std::string GetTDScheduleStr();
    int SetDISchedule(int input);
    void EnableFaceDetect();
    std::string GetAppScheduleStr(int app);
    int SetAppDetV2(int app);
    int EnableIntelligentResource();
    int EnableIntelligentRule(int app);
    int SetIntelligentAppsTriggerNotification(const std::string& ruleId);
    int SetIntelligentAppsTriggerSchedule(const std::string& ruleId);
    // The sensitivity as the nearest of 0, 20, ... 100 (a tie goes to the lower); "" beyond.
    static std::string GetFiveStageSensLevel(int sensitivity);
    // The region document of the extended motion settings from its key map (region keys and
    // "point0X" .. "point3Y"); an element whose key is absent is left out.
    static std::string GetMDRegionStr(const KeyMap& keys);
    // The tamper document over the whole normalised frame W x H with the sensitivity.
    std::string GetTDRegionStr(const std::string& width, const std::string& height, const std::string& sens);
    static std::string GetDIScheduleStr(const std::string& id, const std::string& input);
    static std::string GetADScheduleStr();
    std::string GetPDScheduleStr();
    static std::string GetPDReverseStr(const std::string& enableEventInternal, const std::string& eventInternal);
    static std::string GetFieldDetectionStr();
    // An all-week arming schedule with the Schedule's children in the order given, alone or in
    // the list element `listName` ("" when it cannot be built).
    using Fields = std::vector<std::pair<std::string, std::string>>;
    static std::string ScheduleBody(const std::string& listName, const Fields& fields);
    // Whether the operations act on this channel (a fisheye camera arms its events on the
    // unwarped view only).
    bool IsEventChannel() const;
    // The motion document (named by OEM_MOTION), and the motion schedule armed all week unless
    // the stored one is usable.
    std::string MotionPath() const;
    int SetMDSchedule();
    // "/ISAPI/Intelligent/channels/" + the video input channel + `rest`.
    std::string IntelligentPath(const std::string& rest);

protected:
    using Section = std::map<std::string, std::string>;

    // Streaming channel values and the stream setting sequence (isapistream.cpp)
    int GetStmParams(const STM_ELEMENT& ele, int id, KeyMap& keys, KeyMap& ranges);
    bool FillStmParams(const STM_ELEMENT& ele, KeyMap& keys, const KeyMap& ranges);
    KeyMap GetBitrateParams(const STM_ELEMENT& ele, const KeyMap& ranges, const KeyMap& current);
    int SetStmParams(const STM_ELEMENT& ele, int id);
    int CloseWDRMode();
    int PreSetSmartBitrate(const STM_ELEMENT& ele, int id);

    // Camera stream limitations (isapilimits.cpp)
    int ModifyStmForCamLimitation(const STM_PROFILE& profile);
    int ApplyFpsRule(const STM_PROFILE& profile);
    int SetStmLowestFPS(int id);
    int ResetAllStms(const STM_PROFILE& profile);

    // Video-input modes (isapivideoinput.cpp)
    int GetTvStandard(std::string& value);
    int SetTvStandard(int tvStd, bool& blReboot);
    int GetTvStandardV2(std::string& value);
    int SetTvStandardV2(int tvStd, bool& blReboot);
    std::string GetTvStandardStr(int tvStd);
    int GetPanoramicMode(std::string& value);
    int SetPanoramicMode(const std::string& fov, bool& blReboot);
    int GetMountParams(KeyMap& keys);
    int SetMountType(const std::string& videoMode, int mountType, bool& blReboot);
    std::string GetFisheyeStreamingModeStr(const std::string& videoMode);
    std::string WantedStreamingMode(const std::string& videoMode);

    // VCA resource modes, smart codec and sub-streams (isapivca.cpp)
    int SetVCAResourceMode(const std::string& fov, bool& blReboot);
    int SetVCAResourceModeV2(const std::string& package);
    int GetSmartCodecParams(KeyMap& keys);
    int CheckSmartCodec(int vdoType, bool& blReboot);
    std::string GetSubStmEnableState(int stream);
    void EnableDisableSubStm(int stream, bool blEnable, bool& blReboot);
    void CloseStm3();
    std::string SmartCodecPath(bool blFull);
    // 0 when every recorder value of the stream has a camera text (codec, resolution, quality
    // where it is written), else 3.
    int CheckStmValues(const STM_ELEMENT& ele);

    // Stream capability report (isapistmcap.cpp)
    int GetStmSettings();
    int FillStmCap(const std::string& id, std::list<std::string>& audioChannels);
    bool HasVideoCodec(const std::string& codec, bool blConvert);
    void AddVideoCodecs(const std::string& codecs);
    bool HasAudioFormat(const std::string& codec);
    void AddAudioFormats(const std::string& codecs);
    void UpdateGovRange(const std::string& gov);
    void AddQuirk(const std::string& flag);

    // Capability report frame and sub-reports (isapicapreport.cpp, isapidetcap.cpp)
    Section& BasicSection() { return m_CapMap["BasicSettings"]; }
    void ResetReport();
    void GetBasicCap();
    void GetOptCap();
    void GetOsdCap();
    void GetIOAOCap();
    void GetPtzCap();
    void GetEdgeStorageCap();
    int GetEdgeTrigModes(const std::string& modes, std::string& list, std::string& def);
    int GetDetBaseCap(int full);
    void GetDetCap();
    int CheckAppCh(int app);
    int GetIntelligentAppList(std::list<std::string>& apps, int perChannel);
    std::string DetectionValue() const;
    // An empty PUT of a lens command path: 0, or 4 when the request fails.
    int LensPTZPush(const std::string& path);

    std::unique_ptr<DPNet::OWHttpClient> m_AudioOutClient;
    std::map<std::string, Section> m_CapMap;
    int m_MinKeyFrameInterval = 0;
    int m_MaxKeyFrameInterval = 1000;
    std::vector<std::string> m_CodecList;
    std::vector<std::string> m_AudioFormatList;
    std::vector<std::string> m_QuirkList;
    bool m_blSmartCodec = false;
};

// Element builders of the documents built from scratch (isapiparams.cpp): a new last child in
// the parent's namespace with the text (escaped), or a new empty child without a namespace;
// null (logged) when it cannot be made. SplitKeyPath appends the names of a key path.
struct _xmlNode* NodeAppendTextChild(struct _xmlNode* parent, const std::string& name, const std::string& text);
struct _xmlNode* NodeAppendChild(struct _xmlNode* parent, const std::string& name);
void SplitKeyPath(std::list<std::string>& names, const std::string& key);

// Free helpers of the driver (isapiparams.cpp, isapichannel.cpp, isapistmcap.cpp, isapitrigger.cpp).
int AssignIfUnequal(std::string& target, const std::string& value);
void GetDewarpViewMap(const std::string& displayMode, std::map<std::string, int>& views);
std::string ConvertVideoCodec(const std::string& codec);
std::string ConvertAudioCodec(const std::string& codec);
std::string GetBitrateRange(const std::string& range);
std::string GetVideoCodecType(int vdoType);
std::string GetFixedQuality(const std::string& quality);
std::string GetRangeMax(const std::string& range);
std::string GetRangeMin(const std::string& range);
bool HasAllParamValues(std::map<std::string, std::string>& keys, const std::list<std::string>& names);
std::string ClampParamValue(const std::string& value, const std::string& low, const std::string& high,
                            const std::string& fallback);
bool IsEmptySchedule(const std::string& text, bool blWithSeconds);
// The all-week time block list of the arming schedules, as text and appended to an element.
std::string AllWeekTimeBlockList();
void AppendAllWeekTimeBlocks(struct _xmlNode* parent);
// An arming schedule armed all week, built with libxml2 (texts escaped, no declaration, no
// white space): a Schedule element, alone or as the only child of the list element `listName`,
// with id, eventType, the channel element (left out when `channelElem` is empty) and the
// all-week time block list.
std::string AllWeekScheduleText(const std::string& listName, const std::string& id, const std::string& eventType,
                                const std::string& channelElem, const std::string& channel);
std::string GetPanoramicModeStr(const std::string& fov);
std::string GetMountTypeStr(int mountType);
std::string GetAppSmartName(int app);
std::string GetAppScheduleName(int app);
std::string GetAppScheduleListName(int app);
std::string GetAppEventType(int app);
std::string GetAppCapName(int app);
