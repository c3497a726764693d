// The three function tables as the recorder reads them: every row of the written tables is
// found under its id with exactly the written result and argument types (the delegate is cast
// to the interface of that signature, as the recorder casts it), and a few rows answer.
#include <gtest/gtest.h>

#include "recorderdecls.h"

namespace {

using Table = std::map<int, MemFuncBase*>;

template <typename R, typename... A>
bool Answers(MemFuncBase* delegate)
{
    return dynamic_cast<MemFuncInterface<R, A...>*>(delegate) != nullptr;
}

struct Row {
    int id;
    const char* name;
    bool (*answers)(MemFuncBase*);
};

void ExpectRows(const Table* table, const std::vector<Row>& rows, size_t size)
{
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(size, table->size());
    for (const Row& row : rows) {
        const auto it = table->find(row.id);
        ASSERT_NE(table->end(), it) << row.id << " " << row.name;
        EXPECT_TRUE(row.answers(it->second)) << row.id << " " << row.name;
    }
}

TEST(RecorderView, DeviceAPITableRowsAsWritten)
{
    const std::vector<Row> rows = {
        {0, "SetStmProfile", Answers<int, STM_PROFILE&>},
        {1, "SetVdoStmType", Answers<int, int, int>},
        {2, "SetStream", Answers<int, std::string, std::string, std::string>},
        {3, "SetLiveStream", Answers<int, std::string, std::string, std::string>},
        {4, "SetShotReso", Answers<int, std::string>},
        {5, "SetPreset", Answers<int, int, std::string>},
        {6, "DelPreset", Answers<int, int, std::string>},
        {7, "GetPresets", Answers<int, std::map<int, std::string>&>},
        {8, "SetMotion", Answers<int, int>},
        {9, "SetAlarm", Answers<int>},
        {10, "SetAudio", Answers<int, int>},
        {13, "GetUsrAgent", Answers<std::string>},
        {14, "GetShotPathPort", Answers<int, std::string&, int&, int&, int>},
        {15, "LensPTZ", Answers<int, int, int>},
        {16, "LensPTZStart", Answers<int, int, int>},
        {17, "LensPTZStop", Answers<int, int, int>},
        {18, "LensPreset", Answers<int, int, std::string>},
        {19, "IsModeledAPI", Answers<bool>},
        {20, "IsDefinedAPI", Answers<bool>},
        {21, "TestConn", Answers<int>},
        {22, "SetCamParam", Answers<int, DevParamProfile&>},
        {23, "GetStreamFormat", Answers<int>},
        {24, "GetCH", Answers<std::string>},
        {25, "LensPTZSpeedStart", Answers<int, int, int, int>},
        {26, "LensABSPosition", Answers<int, int, int>},
        {27, "DelEdgeStorage", Answers<int>},
        {28, "SetEdgeStorage", Answers<int, std::map<std::string, std::string>&>},
        {29, "GetEdgeRecList", Answers<int, long, long, const std::function<bool()>&, std::list<std::map<EDGE_REC_TYPE_KEY, std::string>>&>},
        {30, "CheckSDCardStatus", Answers<int, Json::Value&>},
        {31, "SaveStmProfileParams", Answers<void, const STM_PROFILE&>},
        {33, "GetEdgeRecPath", Answers<std::string, std::string, long long, long long>},
        {34, "FormatSdCard", Answers<int, int&>},
        {35, "AutoPanStart", Answers<int, int, bool>},
        {36, "AutoPanStop", Answers<int>},
        {37, "LensSpeedPreset", Answers<int, int, std::string, int>},
        {38, "StartObjTracking", Answers<int>},
        {39, "StopObjTracking", Answers<int>},
        {40, "AudioOutConnect", Answers<int>},
        {41, "AudioOutSendData", Answers<int, char*, int&>},
        {42, "AudioOutFinish", Answers<int>},
        {43, "SetDONormalState", Answers<int, const std::map<int, int>&>},
        {44, "GetDOCurrentState", Answers<int, std::map<int, int>&>},
        {45, "TriggerDO", Answers<int, int, bool>},
        {46, "SetAudioOutputGain", Answers<int, const std::string&>},
        {47, "SetTamperingDet", Answers<int>},
        {48, "SetAudioDet", Answers<int>},
        {49, "SetPTZHome", Answers<int, int, const std::string&>},
        {50, "GetPTZHomePosition", Answers<int, int&>},
        {51, "GetIOSetting", Answers<int, std::map<int, std::pair<int, int>>&>},
        {52, "SetIOSetting", Answers<int, const std::map<int, std::pair<int, int>>&>},
        {53, "SetCodecOptimizationText", Answers<int, const std::string&>},
        {54, "SetKeyFrameInterval", Answers<int, int>},
        {55, "SetPTZSpeed", Answers<int, int, int>},
        {56, "GetRoiList", Answers<int, std::map<int, std::map<int, std::string>>&>},
        {57, "SetRoiList", Answers<int, const std::map<int, std::map<int, std::string>>>},
        {58, "AddRoi", Answers<int, std::map<int, std::string>&, int&>},
        {59, "DelRoi", Answers<int, std::list<int>>},
        {60, "SetDynamicGop", Answers<int, bool>},
        {61, "RestartCam", Answers<int>},
        {62, "ForceSyncTime", Answers<int, std::string&>},
        {63, "GetDIActiveState", Answers<int, std::map<int, int>&>},
        {64, "GetApplicationInfo", Answers<int, std::list<std::map<std::string, std::string>>&>},
        {65, "SetPirDet", Answers<int>},
        {66, "SetAppDet", Answers<int, int>},
        {67, "ControlWiperWasher", Answers<int, bool>},
        {68, "ControlLight", Answers<int, int>},
        {69, "TriggerSpeedDry", Answers<int>},
        {70, "ControlDoor", Answers<int, int, int, int>},
        {71, "SetDynamicFps", Answers<int, bool>},
        {72, "GetDONormalState", Answers<int, std::map<int, int>&>},
        {73, "GetHardwareGroup", Answers<int, Json::Value&>},
        {74, "SetHardwareGroup", Answers<int, const Json::Value&>},
        {75, "RemoveHardwareGroup", Answers<int, const Json::Value&>},
        {76, "GetAPIName", Answers<std::string>},
        {77, "GetEncryptedPass", Answers<std::string>},
        {78, "GetImgByCustomize", Answers<int, unsigned char**, int*>},
        {79, "IsGetAdoStmSeparately", Answers<bool>},
        {80, "GetAdoStreamFormat", Answers<int>},
        {81, "GetAdoPathPort", Answers<int, std::string&, int&>},
        {82, "GetCurAudioType", Answers<int, int&>},
        {83, "SetAudioOutType", Answers<void, int>},
        {84, "SetEnableSRTP", Answers<int, bool>},
        {85, "GetModel", Answers<int, std::string&>},
        {86, "GetCurrentSetting", Answers<int, Json::Value&, const int&>},
        {87, "SetMiscSetting", Answers<int, Json::Value&>},
        {88, "MountSDCard", Answers<int, bool, int&>},
        {89, "ResetCam", Answers<int, const std::string&>},
        {90, "UpgradeByFile", Answers<int, const std::string&, bool>},
        {91, "ActivateCam", Answers<int, Json::Value&>},
        {92, "SetAudioParams", Answers<int, DevAudioProfile&>},
        {93, "IsApiSpecified", Answers<bool, const std::string&>},
        {94, "GetRtspProtocolCap", Answers<unsigned int>},
        {95, "RetrieveSettings", Answers<int, Json::Value&, const std::string&>},
        {96, "GetActivateStatus", Answers<int, bool&>},
        {97, "SetAiConfig", Answers<int, Json::Value&>},
        {98, "SetNetworkSetting", Answers<int, const Json::Value&>},
        {99, "SetNetworkByBroadcast", Answers<int, const Json::Value&>},
        {100, "GetPathPortByProfile", Answers<int, CAM_PROFILE_TYPE, std::string&, int&>},
        {101, "GetInfoFromCam", Answers<int, Json::Value&, const int&>},
        {102, "UploadCertFile", Answers<int, const std::string&, const std::string&>},
        {103, "DeleteCertFile", Answers<int, const std::string&>},
        {104, "SetFetcher", Answers<int, FetcherProxy*>},
        {105, "GetFetcher", Answers<FetcherProxy*>},
        {106, "SetSendOnly", Answers<int, bool>},
        {107, "IsSendOnly", Answers<bool>},
        {109, "IsFirmwareGreaterOrEqual", Answers<bool, const std::string&>},
        {110, "SetDefMotion", Answers<int>},
        {111, "LensPTZPosition", Answers<int, int, int, int>},
        {112, "GetLensPTZPosition", Answers<int, int, int&, int>},
    };
    ExpectRows(GetDeviceAPIFuncTable(), rows, 109);
}

TEST(RecorderView, DeviceCapTableRowsAsWritten)
{
    const std::vector<Row> rows = {
        {1, "GetVendor", Answers<std::string>},
        {2, "GetModel", Answers<std::string>},
        {3, "GetAPIName", Answers<std::string>},
        {4, "GetChannelList", Answers<std::list<std::string>>},
        {5, "GetMultiChannelAudioList", Answers<std::list<std::string>>},
        {6, "GetResoList", Answers<std::list<std::string>, int>},
        {7, "GetImageQualityList", Answers<std::list<std::string>>},
        {8, "GetFpsList", Answers<std::list<int>, int, std::string>},
        {9, "GetNtpServerList", Answers<std::list<std::string>>},
        {10, "GetVideoRotationList", Answers<std::list<int>>},
        {11, "GetExposureControlList", Answers<std::list<std::string>>},
        {12, "GetExposureModeList", Answers<std::list<std::string>>},
        {13, "GetOsdFormatList", Answers<std::list<std::string>>},
        {14, "GetOsdPositionList", Answers<std::list<std::string>>},
        {15, "GetDefChannel", Answers<std::string>},
        {16, "GetDefUserName", Answers<std::string>},
        {17, "GetDefPassword", Answers<std::string>},
        {18, "GetDefExposureControl", Answers<std::string>},
        {19, "GetDefExposureMode", Answers<std::string>},
        {20, "GetDefOsdFormat", Answers<std::string>},
        {21, "GetDefOsdPosition", Answers<std::string>},
        {22, "GetVdoTypeCap", Answers<unsigned int>},
        {23, "GetAudioFormatCap", Answers<unsigned int>},
        {24, "GetStreamingCap", Answers<unsigned int, int>},
        {25, "GetPTZCap", Answers<unsigned int>},
        {26, "GetDefVdoType", Answers<int>},
        {27, "GetDefAudioFormat", Answers<int>},
        {28, "GetDefStreamingType", Answers<int, int>},
        {29, "GetResoIndependentCap", Answers<unsigned int>},
        {30, "GetFpsIndependentCap", Answers<unsigned int>},
        {31, "GetQualityIndependentCap", Answers<unsigned int>},
        {32, "GetRtspKeepAliveType", Answers<int>},
        {33, "GetFisheyeType", Answers<int>},
        {34, "GetCamType", Answers<int>},
        {35, "GetDICnt", Answers<int>},
        {36, "GetPresetCnt", Answers<int>},
        {37, "GetActivateTime", Answers<int>},
        {38, "IsSingleStream", Answers<bool>},
        {39, "IsAutoFocusSup", Answers<bool>},
        {40, "IsCamParamSup", Answers<bool>},
        {41, "IsNtpServerSup", Answers<bool>},
        {42, "IsVideoMirrorSup", Answers<bool>},
        {43, "IsVideoFlipSup", Answers<bool>},
        {44, "IsOsdTimestampSup", Answers<bool>},
        {45, "IsBypassSetting", Answers<bool>},
        {46, "IsOnvifDOSup", Answers<bool>},
        {47, "IsSettingApplicable", Answers<bool>},
        {48, "GetPTZDirection", Answers<int>},
        {49, "GetPTZSpeedMax", Answers<int>},
        {50, "IsTvStandardSup", Answers<bool>},
        {51, "GetFovList", Answers<std::list<std::string>>},
        {52, "GetDefFov", Answers<std::string, int>},
        {53, "GetMultiStmCnt", Answers<int>},
        {55, "GetStmCapList", Answers<std::list<DPObjectBase*>>},
        {56, "GetContinuousLensCap", Answers<unsigned int>},
        {57, "GetDefRecStm", Answers<int, int>},
        {58, "GetDefLiveStm", Answers<int, int>},
        {59, "GetBitrateCtrlIndependentCap", Answers<unsigned int>},
        {60, "GetRtspProtocolCap", Answers<unsigned int>},
        {61, "GetDefRtspProtocol", Answers<int>},
        {62, "GetCapChecksum", Answers<int>},
        {63, "IsEdgeStorageSup", Answers<bool>},
        {64, "GetNativeDewarpView", Answers<std::string, const std::string&, const std::string&>},
        {65, "GetNativeDewarpType", Answers<int>},
        {66, "GetStmCapByMap", Answers<DPObjectBase*, std::map<std::string, std::string>&>},
        {67, "GetEdgeStorageTrigTimeInc", Answers<int>},
        {68, "GetEdgeStorageTrigModeList", Answers<std::list<int>>},
        {69, "GetEdgeStorageClipLenList", Answers<std::list<int>>},
        {70, "GetDefEdgeStorageClipLen", Answers<int>},
        {71, "GetEdgeStoragePreRecList", Answers<std::list<int>>},
        {72, "GetDefEdgeStoragePreRec", Answers<int>},
        {73, "GetEdgeStoragePostRecList", Answers<std::list<int>>},
        {74, "GetDefEdgeStoragePostRec", Answers<int>},
        {75, "GetEdgeStorageDownloadType", Answers<int>},
        {76, "IsFeatureSup", Answers<bool, int>},
        {77, "GetDefEdgeStorageTrigModeList", Answers<std::list<int>>},
        {78, "GetAutoPanType", Answers<int>},
        {79, "GetAutoPanSpeedRange", Answers<std::pair<int, int>>},
        {80, "GetPresetSpeedRange", Answers<std::pair<int, int>>},
        {81, "GetAudioOutCap", Answers<CAM_CAP_AUDIO_OUT_FORMAT, int>},
        {82, "GetDOCnt", Answers<int>},
        {84, "GetDetCap", Answers<unsigned int, int>},
        {85, "GetDetParamList", Answers<std::list<int>, int>},
        {86, "GetDetParamRange", Answers<std::pair<int, int>, int, int>},
        {87, "IsDetCapSup", Answers<bool, int, int>},
        {88, "GetHomeType", Answers<int>},
        {89, "GetEdgeStorageVdoTypeList", Answers<std::list<int>>},
        {90, "GetFisheyeConf", Answers<std::map<std::string, std::string>, const std::string&>},
        {91, "IsApiSpecified", Answers<bool, const std::string&>},
        {92, "GetMultilensCnt", Answers<int>},
        {93, "GetOnvifServiceEnt", Answers<OnvifServiceEnt>},
        {94, "GetOnvifVersion", Answers<OnvifVersion>},
        {95, "GetOnvifVdoSrcConfToken", Answers<std::string>},
        {96, "GetOnvifMDTopic", Answers<std::string>},
        {97, "GetOnvifDITopic", Answers<std::string>},
        {98, "GetOnvifTDTopic", Answers<std::string>},
        {99, "GetOnvifADTopic", Answers<std::string>},
        {100, "GetOnvifEventTopicNamespace", Answers<std::string>},
        {101, "IsMjpegOutputForceHttp", Answers<bool>},
        {102, "Load", Answers<int, int, Json::Value, std::string>},
        {103, "GetDIOCnt", Answers<int>},
        {104, "GetCodecOptimizationCap", Answers<unsigned int>},
        {105, "GetDefCodecOptimization", Answers<std::string>},
        {106, "GetKeyFrameIntervalCap", Answers<std::list<int>, bool&>},
        {107, "GetMotionRoiInfo", Answers<std::map<int, int>>},
        {108, "GetKeyFrameType", Answers<KEY_FRAME_TYPE>},
        {109, "IsDynamicKeyFrameSup", Answers<bool>},
        {110, "GetForceRestartTime", Answers<int>},
        {111, "IsForceSyncTime", Answers<bool>},
        {112, "GetMotionRoiChannel", Answers<std::string>},
        {113, "GetPTZSpeedConfig", Answers<PTZ_SPEED_CONFIG>},
        {114, "GetAppList", Answers<std::list<std::map<std::string, std::string>>>},
        {115, "IsDetDependMotion", Answers<int, int>},
        {115, "IsDetDependMotion", Answers<bool, int>},
        {116, "GetDetModeList", Answers<std::list<int>, int>},
        {117, "GetFirmwareList", Answers<std::list<std::string>>},
        {118, "GetCodecOptimizationList", Answers<std::list<std::string>>},
        {119, "IsRemovableLens", Answers<bool>},
        {120, "GetInformationHint", Answers<std::string>},
        {121, "GetRelayList", Answers<std::list<int>>},
        {122, "GetDoorbellCnt", Answers<int>},
        {123, "IsDynamicFpsSup", Answers<bool>},
        {124, "GetOnvifDOTopic", Answers<std::string>},
        {125, "GetDefPort", Answers<std::string>},
        {126, "GetItemData", Answers<CamCapItemData, int>},
        {127, "GetDefVideoMode", Answers<std::string>},
        {128, "GetVideoModeList", Answers<std::list<std::string>>},
        {129, "GetHashStr", Answers<std::string, const std::string&, bool>},
        {130, "GetSrtpSupportCap", Answers<unsigned int>},
        {131, "GetExtraDataSrc", Answers<EXTRA_DATA_SRC>},
        {132, "GetApiSpecifiedVals", Answers<bool, const std::string&, int&, int&>},
        {133, "GetIntercomCap", Answers<unsigned int>},
        {134, "GetFrameTimeCorrection", Answers<FRAME_TIME_CORRECTION>},
        {135, "GetZoomSpeedRange", Answers<std::pair<int, int>>},
        {136, "GetNetworkInterfaceType", Answers<int>},
        {137, "GetAudioDenoiseLevelMax", Answers<int>},
        {138, "GetDefogLevelRange", Answers<std::list<int>>},
        {139, "GetPTZControlJson", Answers<Json::Value>},
        {140, "GetQRCodeIntervalRange", Answers<std::list<int>>},
        {141, "GetSupplementLightModeList", Answers<std::list<std::string>>},
        {142, "GetSupplementLightEventList", Answers<std::list<std::string>>},
        {143, "GetSupplementLightDurationRange", Answers<std::list<int>>},
        {144, "GetWhiteLedIntensityRange", Answers<std::list<int>>},
        {145, "GetExposureGainIllegalPairs", Answers<std::list<std::list<int>>>},
    };
    ExpectRows(GetDeviceCapFuncTable(), rows, 143);
}

TEST(RecorderView, StreamCapTableRowsAsWritten)
{
    const std::vector<Row> rows = {
        {0, "IsTraditionalStm", Answers<bool>},
        {1, "GetTvStandard", Answers<int>},
        {2, "GetFov", Answers<std::string>},
        {3, "GetStmNo", Answers<int>},
        {4, "GetResoList", Answers<std::list<std::string>, int>},
        {5, "GetDefReso", Answers<std::string, int>},
        {6, "GetFpsList", Answers<std::list<int>, int, std::string>},
        {7, "GetDefFps", Answers<std::string, int, std::string>},
        {8, "GetImageQualityList", Answers<std::list<std::string>>},
        {9, "GetDefImageQuality", Answers<std::string>},
        {10, "GetBitrateCtrlCap", Answers<unsigned int, int>},
        {11, "GetDefBitrateCtrl", Answers<int, int>},
        {12, "GetVbrQualityList", Answers<std::list<std::string>, int>},
        {13, "GetDefVbrQuality", Answers<std::string, int>},
        {16, "GetCbrInfoList", Answers<std::list<CAM_CAP_CBR_INFO>, int, bool>},
        {17, "GetDefCbr", Answers<int, int, std::string>},
        {19, "GetMountTypeSet", Answers<std::set<int>>},
        {20, "GetChannel", Answers<std::string>},
        {21, "GetPTZCap", Answers<unsigned int>},
        {22, "GetContinuousLensCap", Answers<unsigned int>},
        {23, "GetPresetCnt", Answers<int>},
        {24, "GetPTZDirection", Answers<int>},
        {25, "GetPTZSpeedMax", Answers<int>},
        {26, "IsAutoFocusSup", Answers<bool>},
        {27, "GetFisheyeType", Answers<int>},
        {28, "GetRuleInfo", Answers<void, Json::Value&>},
        {29, "GetAvgBitrateInfoList", Answers<std::list<CAM_CAP_CBR_INFO>, int, bool>},
        {30, "GetDefAvgBitrate", Answers<int, int, std::string>},
        {31, "GetSmartBitrateCtrlCap", Answers<unsigned int, int>},
        {32, "GetDefSmartBitrateCtrl", Answers<int, int>},
        {33, "GetVideoMode", Answers<std::string>},
        {34, "GetAutoPanType", Answers<int>},
        {35, "GetAutoPanSpeedRange", Answers<std::pair<int, int>>},
        {36, "GetSectionName", Answers<std::string>},
        {37, "GetMaxReso", Answers<std::string>},
    };
    ExpectRows(GetStreamCapFuncTable(), rows, 35);
}

TEST(RecorderView, CapabilityRowsAnswer)
{
    const Table* table = GetDeviceCapFuncTable();
    DPObjectBase* cap = DeviceCapFactory();
    ASSERT_NE(nullptr, cap);
    auto vendor = dynamic_cast<MemFuncInterface<std::string>*>(table->at(1));
    ASSERT_NE(nullptr, vendor);
    EXPECT_EQ("", vendor->Invoke(cap));
    EXPECT_EQ(nullptr, dynamic_cast<MemFuncInterface<int>*>(table->at(1)));  // not its signature
    auto depend = dynamic_cast<MemFuncInterface<bool, int>*>(table->at(115));
    auto dependInt = dynamic_cast<MemFuncInterface<int, int>*>(table->at(115));
    ASSERT_TRUE(depend && dependInt);
    EXPECT_FALSE(depend->Invoke(cap, 6));
    EXPECT_EQ(0, dependInt->Invoke(cap, 6));
    auto version = dynamic_cast<MemFuncInterface<OnvifVersion>*>(table->at(94));
    ASSERT_NE(nullptr, version);
    EXPECT_EQ("", version->Invoke(nullptr).strMajor);  // a null object gives the default
    auto quirk = dynamic_cast<MemFuncInterface<bool, const std::string&, int&, int&>*>(table->at(132));
    ASSERT_NE(nullptr, quirk);
    int a = 7;
    int b = 7;
    EXPECT_FALSE(quirk->Invoke(cap, "NO_SUCH_KEY", a, b));
    ReleaseCamCap(cap);
    EXPECT_EQ(nullptr, cap);
}

}  // namespace
