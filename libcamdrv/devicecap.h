// Capability of one device (camera, speaker or I/O module), loaded from its model's block of
// the description catalog or from the device's own capability file: identity, codecs and
// streams, audio, detection, lens, I/O, edge storage, ONVIF data, feature and quirk flags.
#pragma once

#include <json/json.h>

#include <list>
#include <map>
#include <set>
#include <string>

#include "capfile.h"
#include "interface/dpobjectbase.h"
#include "owexport.h"
#include "streamcap.h"

// TV standards.
enum TV_STD {
    TV_STD_NONE = 0,
    TV_STD_NTSC = 1,
    TV_STD_PAL = 2,
};

// ONVIF pan/tilt/zoom space limits.
struct PTZ_SPACE_RANGE {
    std::string strXMin = "0.0";
    std::string strXMax = "0.0";
    std::string strYMin = "0.0";
    std::string strYMax = "0.0";
    std::string strZMin = "0.0";
    std::string strZMax = "0.0";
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

// ONVIF version.
struct OnvifVersion {
    std::string strMajor = "0";
    std::string strMinor = "0";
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

private:
    friend struct DeviceCapPeer;
    friend int AdjustByFirmware(DeviceCap& cap, std::list<KeyValueMap>& list);
    friend int ParseCapSectionList(DeviceCap& cap, std::list<KeyValueMap>& list);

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
    PTZ_SPACE_RANGE m_PTZSpaceRange;
    OnvifServiceEnt m_OnvifServiceEnt;
    OnvifVersion m_OnvifVersion;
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

// Loading steps shared with the firmware adjustment.
int ParseCapSectionList(DeviceCap& cap, std::list<KeyValueMap>& list);
int AdjustByFirmware(DeviceCap& cap, std::list<KeyValueMap>& list);
void LoadCapSectionList(const Json::Value& jsonOptions, std::string strCapPath,
                        std::list<KeyValueMap>& list, int& checksum, int devType, bool blExpand,
                        bool blUseCapFile);
