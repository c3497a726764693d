// Capability of one device (camera, speaker or I/O module), loaded from its model's block of
// the description catalog or from the device's own capability file: identity, codecs and
// streams, audio, detection, lens, I/O, edge storage, ONVIF data, feature and quirk flags.
#pragma once

#include <json/value.h>

#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "capfile/capfile.h"
#include "interface/dpobjectbase.h"
#include "owexport.h"
#include "capmodel/streamcap.h"

// TV standards.
enum TV_STD {
    TV_STD_NONE = 0,
    TV_STD_NTSC = 1,
    TV_STD_PAL = 2,
};

// ONVIF pan/tilt/zoom space limits (a capability holds "0.0" in each until one is loaded).
struct PTZ_SPACE_RANGE {
    std::string strXMin;
    std::string strXMax;
    std::string strYMin;
    std::string strYMax;
    std::string strZMin;
    std::string strZMax;
};

// ONVIF service addresses.
struct OnvifServiceEnt {
    std::string strDevice;
    std::string strMedia;
    std::string strPtz;
    std::string strEvent;
    std::string strImaging;
    std::string strDeviceIo;
    std::string strRecCtrl;
    std::string strRecSearch;
    std::string strReplay;
    std::string strMedia2;
};

// ONVIF version (a capability holds "0" in each until one is loaded).
struct OnvifVersion {
    std::string strMajor;
    std::string strMinor;
};

// PTZ speed configuration.
enum PTZ_SPEED_CONFIG {
    PTZ_SPEED_CONFIG_DEFAULT = 0,
    PTZ_SPEED_CONFIG_SPEED_SET = 1,
};

// Unit of the key-frame interval.
enum KEY_FRAME_TYPE {
    KEY_FRAME_TYPE_FRAME = 0,
    KEY_FRAME_TYPE_SECOND = 1,
};

// Source of a stream's extra data.
enum EXTRA_DATA_SRC {
    EXTRA_DATA_SRC_RTSP = 0,
    EXTRA_DATA_SRC_STREAMING = 1,
};

// Frame time stamps.
enum FRAME_TIME_CORRECTION {
    FRAME_TIME_CORRECTION_NONE = 0,
    FRAME_TIME_CORRECTION_CURR_TIME = 1,
};

// Camera categories (GetCamType).
enum CAM_CATEGORY {
    CAM_CATEGORY_CAMERA = 0x1,
    CAM_CATEGORY_VIDEO_SERVER = 0x2,
    CAM_CATEGORY_PTZ = 0x4,
    CAM_CATEGORY_FISHEYE = 0x8,
    CAM_CATEGORY_MULTILENS = 0x40,
    CAM_CATEGORY_INTERCOM = 0x80,
    CAM_CATEGORY_PHONE = 0x1000,
    CAM_CATEGORY_THERMAL = 0x4000,
};

// Audio output format the recorder sends to the device.
struct CAM_CAP_AUDIO_OUT_FORMAT {
    std::string strFormat;
    int nSampleRate = 0;
    int nBitsPerSample = 0;
    int nChannels = 0;
    std::string strEncoder;
    std::string strContainer;
    std::string strSampleFmt;
};

// One capability item: nothing (0), a list (1) or a range (2), with extra members.
struct CamCapItemData {
    int nType = 0;
    std::list<std::string> listItems;
    int nMin = 0;
    int nMax = 0;
    Json::Value jsonExtra;
};

class OW_EXPORT DeviceCap : public DPObjectBase {
public:
    DeviceCap();
    // Loads a camera model (the third text is not used; the path is the capability file).
    DeviceCap(const std::string& strVendor, const std::string& strModel, const std::string& strUnused,
              const std::string& strCapPath);
    // Parses one BasicSettings-like section.
    explicit DeviceCap(const KeyValueMap& section);
    DeviceCap(const DeviceCap& other) = default;
    DeviceCap& operator=(const DeviceCap& other) = default;
    virtual ~DeviceCap();

    // Fills the capability; 0 on success, -1 on failure. The options' string members "vendor",
    // "model" and "firmware" are used.
    int Load(int devType, Json::Value jsonOptions, std::string strCapPath);
    // Back to the default state.
    void Reset();
    // Removes every stream whose TV standard, field of view, stream number, channel and video
    // mode equal those of the given one.
    void RemoveStmCap(const StreamCap& stmCap);

    // MD5 digest (32 lower-case hex digits) of the text itself, or of the contents of the file
    // it names (a fixed path); empty when the file cannot be read to its end.
    std::string GetHashStr(const std::string& strText, bool blIsText) const;

    bool IsFeatureSup(int featureId) const;
    bool IsFirmwareListed(const std::string& strFirmware) const;

    // Queries. None of them changes the capability; several threads may ask at once.
    std::string GetVendor() const { return m_strVendor; }
    std::string GetModel() const { return m_strModel; }
    std::string GetAPIName() const { return m_strApi; }
    std::string GetFirmware() const { return m_strFirmware; }
    std::list<std::string> GetChannelList() const;
    std::list<std::string> GetMultiChannelAudioList() const;
    std::list<std::string> GetResoList(int vdoType) const;
    std::list<std::string> GetImageQualityList() const;
    std::list<int> GetFpsList(int vdoType, std::string strReso) const;
    std::list<std::string> GetNtpServerList() const;
    std::list<int> GetVideoRotationList() const;
    std::list<std::string> GetExposureControlList() const;
    std::list<std::string> GetExposureModeList() const;
    std::list<std::string> GetOsdFormatList() const;
    std::list<std::string> GetOsdPositionList() const;
    std::string GetDefChannel() const { return m_strDefChannel; }
    std::string GetDefUserName() const { return m_strDefUserName; }
    std::string GetDefPassword() const { return m_strDefPassword; }
    std::string GetDefExposureControl() const { return m_strDefExposureControl; }
    std::string GetDefExposureMode() const { return m_strDefExposureMode; }
    std::string GetDefOsdFormat() const { return m_strDefOsdFormat; }
    std::string GetDefOsdPosition() const { return m_strDefOsdPosition; }
    unsigned int GetVdoTypeCap() const;
    unsigned int GetAudioFormatCap() const;
    unsigned int GetStreamingCap(int vdoType) const;
    unsigned int GetPTZCap() const;
    int GetDefVdoType() const;
    int GetDefAudioFormat() const;
    int GetDefStreamingType(int vdoType) const;
    unsigned int GetResoIndependentCap() const;
    unsigned int GetFpsIndependentCap() const;
    unsigned int GetQualityIndependentCap() const;
    int GetRtspKeepAliveType() const;
    int GetFisheyeType() const;
    std::string GetFisheyeText() const;
    int GetCamType() const;
    int GetDICnt() const { return m_DIOCnt > 0 ? m_DIOCnt : m_DICnt; }
    int GetPresetCnt() const { return m_PresetCnt; }
    int GetActivateTime() const { return m_ActivateTime; }
    bool IsSingleStream() const { return m_blSingleStream; }
    bool IsAutoFocusSup() const { return m_blAutoFocus; }
    bool IsCamParamSup() const { return m_blCamParamSup; }
    bool IsNtpServerSup() const { return m_blNtpServerSup; }
    bool IsVideoMirrorSup() const { return m_blVideoMirror; }
    bool IsVideoFlipSup() const { return m_blVideoFlip; }
    bool IsOsdTimestampSup() const { return m_blOsdTimestamp; }
    bool IsBypassSetting() const { return m_strBypassSetting == "yes" || m_strBypassSetting == "snapshot"; }
    bool IsOnvifDOSup() const;
    bool IsSettingApplicable() const { return m_strBypassSetting != "yes"; }
    // The configured direction count, else 2 for pan plus 2 for tilt (derived on every call).
    int GetPTZDirection() const;
    int GetPTZSpeedMax() const { return m_PTZSpeedMax; }
    bool IsTvStandardSup() const { return m_blTvStandard; }
    std::list<std::string> GetFovList() const;
    std::string GetDefFov(int vdoType) const;
    int GetMultiStmCnt() const { return m_MultiStreams; }
    // Pointers to the capability's own streams; valid until it is reset, loaded or adjusted.
    std::list<DPObjectBase*> GetStmCapList() const;
    unsigned int GetContinuousLensCap() const;
    int GetDefRecStm(int vdoType) const;
    int GetDefLiveStm(int vdoType) const;
    unsigned int GetBitrateCtrlIndependentCap() const;
    unsigned int GetRtspProtocolCap() const;
    int GetDefRtspProtocol() const;
    int GetCapChecksum() const { return m_CapChecksum; }
    bool IsEdgeStorageSup() const;
    std::string GetNativeDewarpView(const std::string& strChannel, const std::string& strFov) const;
    int GetNativeDewarpType() const { return m_NativeDewarpType; }
    DPObjectBase* GetStmCapByMap(std::map<std::string, std::string>& selectors) const;
    StreamCap* GetStmCap(int tvStd, const std::string& strFov, int stmNo, const std::string& strChannel,
                         int mountType, const std::string& strVideoMode) const;
    int GetEdgeStorageTrigTimeInc() const { return m_EdgeStorageTrigTimeInc; }
    std::list<int> GetEdgeStorageTrigModeList() const;
    std::list<int> GetEdgeStorageClipLenList() const;
    int GetDefEdgeStorageClipLen() const { return m_DefEdgeStorageClipLen; }
    std::list<int> GetEdgeStoragePreRecList() const;
    int GetDefEdgeStoragePreRec() const { return m_DefEdgeStoragePreRec; }
    std::list<int> GetEdgeStoragePostRecList() const;
    int GetDefEdgeStoragePostRec() const { return m_DefEdgeStoragePostRec; }
    int GetEdgeStorageDownloadType() const;
    std::list<int> GetDefEdgeStorageTrigModeList() const;
    int GetAutoPanType() const;
    std::pair<int, int> GetAutoPanSpeedRange() const;
    std::pair<int, int> GetPresetSpeedRange() const;
    CAM_CAP_AUDIO_OUT_FORMAT GetAudioOutCap(int audioType) const;
    std::string GetPreferredAudioOutputFormat(int audioType) const;
    int IsG726LittleEndian() const;
    int GetDOCnt() const { return m_DIOCnt > 0 ? m_DIOCnt : m_DOCnt; }
    unsigned int GetDetCap(int detType) const;
    std::list<int> GetDetParamList(int detType) const;
    std::pair<int, int> GetDetParamRange(int detType, int param) const;
    bool IsDetCapSup(int detType, int vdoType) const;
    int GetHomeType() const;
    std::list<int> GetEdgeStorageVdoTypeList() const;
    // Settings of the fisheye lens family for the aspect ratio of a resolution.
    std::map<std::string, std::string> GetFisheyeConf(const std::string& strReso) const;
    bool IsApiSpecified(const std::string& strKey) const { return m_setApiSpecific.count(strKey) > 0; }
    bool GetApiSpecifiedVal(const std::string& strKey, int& value) const;
    bool GetApiSpecifiedVals(const std::string& strKey, int& first, int& second) const;
    void AddApiSpecified(const std::string& strKey) { m_setApiSpecific.insert(strKey); }
    int GetMultilensCnt() const { return m_MultilensCnt; }
    OnvifServiceEnt GetOnvifServiceEnt() const { return m_OnvifServiceEnt; }
    OnvifVersion GetOnvifVersion() const { return m_OnvifVersion; }
    std::string GetOnvifVdoSrcConfToken() const { return m_strOnvifVdoSrcConfToken; }
    std::string GetOnvifMDTopic() const { return m_strOnvifMDTopic; }
    std::string GetOnvifDITopic() const { return m_strOnvifDITopic; }
    std::string GetOnvifTDTopic() const { return m_strOnvifTDTopic; }
    std::string GetOnvifADTopic() const { return m_strOnvifADTopic; }
    std::string GetOnvifDOTopic() const { return m_strOnvifDOTopic; }
    std::string GetOnvifEventTopicNamespace() const { return m_strOnvifEventTopicNamespace; }
    std::map<std::string, int> GetOnvifStmEncoderMap() const;
    bool IsMjpegOutputForceHttp() const { return m_blMjpegOutputForceHttp; }
    int GetDIOCnt() const { return m_DIOCnt; }
    unsigned int GetCodecOptimizationCap() const;
    std::string GetDefCodecOptimization() const { return m_strDefCodecOptimization; }
    std::list<int> GetKeyFrameIntervalCap(bool& blList) const;
    std::map<int, int> GetMotionRoiInfo() const;
    KEY_FRAME_TYPE GetKeyFrameType() const;
    bool IsDynamicKeyFrameSup() const { return m_blDynamicKeyFrame; }
    int GetForceRestartTime() const { return m_ForceRestartTime; }
    bool IsForceSyncTime() const { return m_blForceSyncTime; }
    std::string GetMotionRoiChannel() const { return m_strMotionRoiChannel; }
    PTZ_SPEED_CONFIG GetPTZSpeedConfig() const;
    std::list<std::map<std::string, std::string>> GetAppList() const { return m_AppList; }
    bool IsDetDependMotion(int detType) const;
    std::list<int> GetDetModeList(int detType) const;
    std::list<std::string> GetFirmwareList() const;
    std::list<std::string> GetCodecOptimizationList() const;
    bool IsRemovableLens() const { return m_strDeviceType == "removable_lens"; }
    std::string GetInformationHint() const { return m_strInformationHint; }
    std::list<int> GetRelayList() const;
    int GetDoorbellCnt() const { return m_Doorbell; }
    bool IsDynamicFpsSup() const { return m_blDynamicFps; }
    std::string GetDefPort() const { return m_strDefPort; }
    CamCapItemData GetItemData(int itemKey) const;
    std::string GetDefVideoMode() const { return m_strDefVideoMode; }
    std::list<std::string> GetVideoModeList() const;
    unsigned int GetSrtpSupportCap() const;
    EXTRA_DATA_SRC GetExtraDataSrc() const;
    unsigned int GetIntercomCap() const;
    FRAME_TIME_CORRECTION GetFrameTimeCorrection() const;
    std::pair<int, int> GetZoomSpeedRange() const;
    int GetNetworkInterfaceType() const;
    int GetAudioDenoiseLevelMax() const { return m_AudioDenoiseLevelMax; }
    std::list<int> GetDefogLevelRange() const;
    Json::Value GetPTZControlJson() const;
    std::list<int> GetQRCodeIntervalRange() const;
    std::list<std::string> GetSupplementLightModeList() const;
    std::list<std::string> GetSupplementLightEventList() const;
    std::list<int> GetSupplementLightDurationRange() const;
    std::list<int> GetWhiteLedIntensityRange() const;
    std::list<std::list<int>> GetExposureGainIllegalPairs() const;
    bool IsPTZValid(int cmd) const;
    PTZ_SPACE_RANGE GetPTZSpaceRange() const { return m_PTZSpaceRange; }
    std::string GetQualityMin() const { return m_strQualityMin; }
    std::string GetQualityMax() const { return m_strQualityMax; }
    std::list<std::string> GetAuthMethodList() const;
    std::string GetUrlUnencodedChars() const { return m_strUrlUnencodedChars; }
    std::string GetPresetPrefix() const { return m_strPresetPrefix; }
    bool IsAudioSeparated() const { return m_blAudioSeparated; }
    int GetDefTvStandard() const { return m_DefTvStandard; }

    // The codec words of the present codecs, comma-joined (capability table text).
    std::string GetVdoTypeText() const;

    // Capability section list rewrites (driver reports, maintenance tools).
    static void RemoveMjpegFromCapList(std::list<KeyValueMap>& list);
    static void AppendGenericConf(std::list<KeyValueMap>& list);

private:
    friend struct DeviceCapPeer;
    friend int AdjustByFirmware(DeviceCap& cap, std::list<KeyValueMap>& list);
    friend int ParseCapSectionList(DeviceCap& cap, std::list<KeyValueMap>& list);
    friend std::string GenCamCapTable(const DeviceCap& cap);

    int LoadPass(int devType, const Json::Value& jsonOptions, const std::string& strCapPath,
                 bool blUseCapFile);
    int ParseSection(const KeyValueMap& section);
    void ParseBasicSettings(KeyValueMap& section);
    void ParseStreamSections(std::list<KeyValueMap>& list);
    void ParseOnvifSettings(KeyValueMap& section);
    void ParseCamParamSettings(KeyValueMap& section);
    void ParseDeviceResolutions(KeyValueMap& section);
    void ParseApplications(KeyValueMap& section);
    void FilterStreamsByVideoMode();
    void FilterStreamsByFov();
    void SetFeatureFlags(KeyValueMap& section);
    void SetFisheyeFeature();
    bool HasFisheyeStream() const;

    KeyValueMap m_mapResolutions;           // "resolutions_" + codec
    KeyValueMap m_mapFps;                   // "fps_" + codec + "_" + resolution
    KeyValueMap m_mapDefResolutions;        // "default_resolution_" + codec
    KeyValueMap m_mapDefFps;                // "default_fps_" + codec + "_" + resolution
    KeyValueMap m_mapDefRecStm;             // "default_rec_stream_" + codec
    KeyValueMap m_mapDefLiveStm;            // "default_live_stream_" + codec
    KeyValueMap m_mapDefFov;                // "default_field_of_view_" + codec
    KeyValueMap m_mapAudioDetRange;         // audio detection ranges
    KeyValueMap m_mapTamperDetRange;        // tampering detection ranges
    KeyValueMap m_mapPirDetRange;           // PIR detection ranges
    std::map<int, bool> m_mapFeatures;      // feature flags by feature id
    std::set<std::string> m_setApiSpecific; // named quirk flags
    std::list<StreamCap> m_StmCapList;      // one per stream section
    std::list<KeyValueMap> m_AppList;       // camera applications
    std::list<std::string> m_AudioOutFormats;
    PTZ_SPACE_RANGE m_PTZSpaceRange{"0.0", "0.0", "0.0", "0.0", "0.0", "0.0"};
    OnvifServiceEnt m_OnvifServiceEnt;
    OnvifVersion m_OnvifVersion{"0", "0"};
    int m_NativeDewarpType = 0;
    TV_STD m_DefTvStandard = TV_STD_NTSC;

    std::string m_strOnvifVdoSrcConfToken;
    std::string m_strOnvifStreamEncoders;
    std::string m_strOnvifMDTopic;
    std::string m_strOnvifDITopic;
    std::string m_strOnvifDOTopic;
    std::string m_strOnvifTDTopic;
    std::string m_strOnvifADTopic;
    std::string m_strOnvifEventTopicNamespace;
    std::string m_strVendor;
    std::string m_strModel;
    std::string m_strDefVideoMode;
    std::string m_strFirmware;
    std::string m_strDefChannel;
    std::string m_strDefImageQuality;
    std::string m_strImageQualityList;
    std::string m_strApi;
    std::string m_strMjpeg;
    std::string m_strMpeg4;
    std::string m_strH264;
    std::string m_strSmart264;
    std::string m_strH265;
    std::string m_strSmart265;
    std::string m_strMxpeg;
    std::string m_strMotion;
    std::string m_strMotionMode;
    std::string m_strResoIndependent;
    std::string m_strFpsIndependent;
    std::string m_strQualityIndependent;
    std::string m_strBitrateCtrlIndependent;
    std::string m_strAudioFormat;
    std::string m_strDefAudioFormat;
    std::string m_strMotionParam;
    std::string m_strVideoModeList;
    std::string m_strChannelList;
    std::string m_strMultiChannelAudio;
    std::string m_strQualityMin;
    std::string m_strQualityMax;
    std::string m_strRtspKeepAlive;
    std::string m_strDefUserName;
    std::string m_strDefPassword;
    std::string m_strDefPort;
    std::string m_strNtpServer;
    std::string m_strVideoRotation;
    std::string m_strExposureControl;
    std::string m_strDefExposureControl;
    std::string m_strExposureGainRangeOverlap;
    std::string m_strExposureGainRangeIllegalPair;
    std::string m_strExposureMode;
    std::string m_strDefExposureMode;
    std::string m_strSupplementLightMode;
    std::string m_strSupplementLightEvents;
    std::string m_strSupplementLightEventsDurationRange;
    std::string m_strWhiteLedIntensityRange;
    std::string m_strOsdFormat;
    std::string m_strDefOsdFormat;
    std::string m_strOsdPosition;
    std::string m_strDefOsdPosition;
    std::string m_strDeviceType;
    std::string m_strBypassSetting;
    std::string m_strFieldOfView;
    std::string m_strPan;
    std::string m_strTilt;
    std::string m_strZoom;
    std::string m_strFocus;
    std::string m_strIris;
    std::string m_strRtspProtocol;
    std::string m_strCodecOptimization;
    std::string m_strDefRtspProtocol;
    std::string m_strDefCodecOptimization;
    std::string m_strKeyFrameIntervalRange;
    std::string m_strKeyFrameIntervalList;
    std::string m_strKeyFrameIntervalUnit;
    std::string m_strEdgeStorageTrigMode;
    std::string m_strDefEdgeStorageTrigMode;
    std::string m_strEdgeStorageDownloadType;
    std::string m_strEdgeStorageClipLen;
    std::string m_strEdgeStoragePreRec;
    std::string m_strEdgeStoragePostRec;
    std::string m_strEdgeConfig;
    std::string m_strUrlUnencodedChars;
    std::string m_strAutoPan;
    std::string m_strCamAutoPanSpeedRange;
    std::string m_strPresetSpeedRange;
    std::string m_strPresetPrefix;
    std::string m_strZoomSpeedRange;
    std::string m_strAudioOutGainList;
    std::string m_strAudioOutGainRange;
    std::string m_strAudioOutGainUnit;
    std::string m_strAudioDetect;
    std::string m_strAudioDetectParam;
    std::string m_strTamperDetect;
    std::string m_strTamperDetectParam;
    std::string m_strPir;
    std::string m_strPirDepend;
    std::string m_strPirDetectParam;
    std::string m_strHome;
    std::string m_strMotionRoi;
    std::string m_strMotionRoiChannel;
    std::string m_strPTZSpeedConfig;
    std::string m_strFirmwareVersion;
    std::string m_strFirmwareList;
    std::string m_strInformationHint;
    std::string m_strRelay;
    std::string m_strPTZConfig;
    std::string m_strG726Decode;
    std::string m_strAuthMethodList;
    std::string m_strSrtpSupport;
    std::string m_strDefExtraDataSrc;
    std::string m_strIntercomCap;
    std::string m_strApplication;
    std::string m_strNetworkInterface;
    std::string m_strQrcodeDetect;
    std::string m_strDefogLevelRange;
    std::string m_strPTZControl;
    std::string m_strQrcodeInterval;

    bool m_blHomeSup = false;
    bool m_blSingleStream = false;
    bool m_blRtpTcpOnly = false;
    bool m_blMjpegOutputForceHttp = false;
    bool m_blCamParamSup = false;
    bool m_blNtpServerSup = false;
    bool m_blVideoMirror = false;
    bool m_blVideoFlip = false;
    bool m_blOsdTimestamp = false;
    bool m_blAutoFocus = false;
    bool m_blAbsPTZ = false;
    bool m_blTvStandard = false;
    bool m_blObjectTracking = false;
    bool m_blDynamicKeyFrame = false;
    bool m_blDynamicFps = false;
    bool m_blForceSyncTime = false;
    bool m_blApplication = false;
    bool m_blAudioSeparated = false;
    bool m_blHttpsConnection = false;
    bool m_blEap = false;
    bool m_blVideo360Degree = false;
    bool m_blAutoGeneric = false;
    bool m_blGenericConf = false;

    int m_PTZDirection = 0;
    int m_PTZSpeedMax = 0;
    int m_PresetCnt = 0;
    int m_DICnt = 0;
    int m_DOCnt = 0;
    int m_DIOCnt = 0;
    int m_Doorbell = 0;
    int m_ActivateTime = 0;
    int m_MultiStreams = 0;
    int m_CapChecksum = -1;
    int m_EdgeStorageTrigTimeInc = 0;
    int m_DefEdgeStorageClipLen = 0;
    int m_DefEdgeStoragePreRec = 0;
    int m_DefEdgeStoragePostRec = 0;
    int m_MultilensCnt = 1;
    int m_ForceRestartTime = 0;
    int m_AudioDenoiseLevelMax = 0;
};

// Capability table cell of a detection: "-" or "yes", then "(" parameter ")" when there is one.
std::string GenDetCapCell(const std::string& strDetValue, const std::string& strParamValue);

// The capability table of a loaded capability: Markdown blocks "Integration Cap", then
// "Optimization Cap" (camera parameters) and "Intercom Cap" (intercoms) when they apply.
std::string GenCamCapTable(const DeviceCap& cap);

// The exported forms of the section list rewrites.
OW_EXPORT void RemoveMjpegFromCapList(std::list<KeyValueMap>& list);
OW_EXPORT void AppendGenericConf(std::list<KeyValueMap>& list);

// Loading steps shared with the firmware adjustment.
int ParseCapSectionList(DeviceCap& cap, std::list<KeyValueMap>& list);
int AdjustByFirmware(DeviceCap& cap, std::list<KeyValueMap>& list);
void LoadCapSectionList(const Json::Value& jsonOptions, std::string strCapPath,
                        std::list<KeyValueMap>& list, int& checksum, int devType, bool blExpand,
                        bool blUseCapFile);
