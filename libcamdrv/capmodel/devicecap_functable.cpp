// The rows of the DeviceCap and StreamCap function tables: one id, one member, in id order.
#include "capmodel/devicecap_functable.h"

#include "capmodel/devicecap.h"
#include "capmodel/streamcap.h"

namespace {

struct DeviceCapTableTag {};
struct StreamCapTableTag {};

// Id 115 answers bool(int); callers that take its result as an int (0 or 1) reach the same
// member through an int(int) facet of the one delegate.
class DetDependMotionIntFacet : public MemFuncInterface<int, int> {
public:
    int Invoke(DPObjectBase* obj, int detType) override
    {
        const DeviceCap* cap = obj ? dynamic_cast<DeviceCap*>(obj) : nullptr;
        return cap && cap->IsDetDependMotion(detType) ? 1 : 0;
    }
};

class DetDependMotionFunc : public MemFunc<bool, DeviceCap, int>, public DetDependMotionIntFacet {
public:
    DetDependMotionFunc() : MemFunc<bool, DeviceCap, int>(&DeviceCap::IsDetDependMotion) {}
};

MemFuncBase* DetDependMotionDelegate()
{
    static DetDependMotionFunc s_Delegate;
    return static_cast<MemFunc<bool, DeviceCap, int>*>(&s_Delegate);
}

}  // namespace

const MemFuncTable* DeviceCapFuncTable()
{
    static const MemFuncTable s_Table = [] {
        MemFuncTable t;
        MEMFUNC_BIND(t, DeviceCapTableTag, 1, &DeviceCap::GetVendor);
        MEMFUNC_BIND(t, DeviceCapTableTag, 2, &DeviceCap::GetModel);
        MEMFUNC_BIND(t, DeviceCapTableTag, 3, &DeviceCap::GetAPIName);
        MEMFUNC_BIND(t, DeviceCapTableTag, 4, &DeviceCap::GetChannelList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 5, &DeviceCap::GetMultiChannelAudioList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 6, &DeviceCap::GetResoList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 7, &DeviceCap::GetImageQualityList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 8, &DeviceCap::GetFpsList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 9, &DeviceCap::GetNtpServerList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 10, &DeviceCap::GetVideoRotationList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 11, &DeviceCap::GetExposureControlList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 12, &DeviceCap::GetExposureModeList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 13, &DeviceCap::GetOsdFormatList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 14, &DeviceCap::GetOsdPositionList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 15, &DeviceCap::GetDefChannel);
        MEMFUNC_BIND(t, DeviceCapTableTag, 16, &DeviceCap::GetDefUserName);
        MEMFUNC_BIND(t, DeviceCapTableTag, 17, &DeviceCap::GetDefPassword);
        MEMFUNC_BIND(t, DeviceCapTableTag, 18, &DeviceCap::GetDefExposureControl);
        MEMFUNC_BIND(t, DeviceCapTableTag, 19, &DeviceCap::GetDefExposureMode);
        MEMFUNC_BIND(t, DeviceCapTableTag, 20, &DeviceCap::GetDefOsdFormat);
        MEMFUNC_BIND(t, DeviceCapTableTag, 21, &DeviceCap::GetDefOsdPosition);
        MEMFUNC_BIND(t, DeviceCapTableTag, 22, &DeviceCap::GetVdoTypeCap);
        MEMFUNC_BIND(t, DeviceCapTableTag, 23, &DeviceCap::GetAudioFormatCap);
        MEMFUNC_BIND(t, DeviceCapTableTag, 24, &DeviceCap::GetStreamingCap);
        MEMFUNC_BIND(t, DeviceCapTableTag, 25, &DeviceCap::GetPTZCap);
        MEMFUNC_BIND(t, DeviceCapTableTag, 26, &DeviceCap::GetDefVdoType);
        MEMFUNC_BIND(t, DeviceCapTableTag, 27, &DeviceCap::GetDefAudioFormat);
        MEMFUNC_BIND(t, DeviceCapTableTag, 28, &DeviceCap::GetDefStreamingType);
        MEMFUNC_BIND(t, DeviceCapTableTag, 29, &DeviceCap::GetResoIndependentCap);
        MEMFUNC_BIND(t, DeviceCapTableTag, 30, &DeviceCap::GetFpsIndependentCap);
        MEMFUNC_BIND(t, DeviceCapTableTag, 31, &DeviceCap::GetQualityIndependentCap);
        MEMFUNC_BIND(t, DeviceCapTableTag, 32, &DeviceCap::GetRtspKeepAliveType);
        MEMFUNC_BIND(t, DeviceCapTableTag, 33, &DeviceCap::GetFisheyeType);
        MEMFUNC_BIND(t, DeviceCapTableTag, 34, &DeviceCap::GetCamType);
        MEMFUNC_BIND(t, DeviceCapTableTag, 35, &DeviceCap::GetDICnt);
        MEMFUNC_BIND(t, DeviceCapTableTag, 36, &DeviceCap::GetPresetCnt);
        MEMFUNC_BIND(t, DeviceCapTableTag, 37, &DeviceCap::GetActivateTime);
        MEMFUNC_BIND(t, DeviceCapTableTag, 38, &DeviceCap::IsSingleStream);
        MEMFUNC_BIND(t, DeviceCapTableTag, 39, &DeviceCap::IsAutoFocusSup);
        MEMFUNC_BIND(t, DeviceCapTableTag, 40, &DeviceCap::IsCamParamSup);
        MEMFUNC_BIND(t, DeviceCapTableTag, 41, &DeviceCap::IsNtpServerSup);
        MEMFUNC_BIND(t, DeviceCapTableTag, 42, &DeviceCap::IsVideoMirrorSup);
        MEMFUNC_BIND(t, DeviceCapTableTag, 43, &DeviceCap::IsVideoFlipSup);
        MEMFUNC_BIND(t, DeviceCapTableTag, 44, &DeviceCap::IsOsdTimestampSup);
        MEMFUNC_BIND(t, DeviceCapTableTag, 45, &DeviceCap::IsBypassSetting);
        MEMFUNC_BIND(t, DeviceCapTableTag, 46, &DeviceCap::IsOnvifDOSup);
        MEMFUNC_BIND(t, DeviceCapTableTag, 47, &DeviceCap::IsSettingApplicable);
        MEMFUNC_BIND(t, DeviceCapTableTag, 48, &DeviceCap::GetPTZDirection);
        MEMFUNC_BIND(t, DeviceCapTableTag, 49, &DeviceCap::GetPTZSpeedMax);
        MEMFUNC_BIND(t, DeviceCapTableTag, 50, &DeviceCap::IsTvStandardSup);
        MEMFUNC_BIND(t, DeviceCapTableTag, 51, &DeviceCap::GetFovList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 52, &DeviceCap::GetDefFov);
        MEMFUNC_BIND(t, DeviceCapTableTag, 53, &DeviceCap::GetMultiStmCnt);
        MEMFUNC_BIND(t, DeviceCapTableTag, 55, &DeviceCap::GetStmCapList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 56, &DeviceCap::GetContinuousLensCap);
        MEMFUNC_BIND(t, DeviceCapTableTag, 57, &DeviceCap::GetDefRecStm);
        MEMFUNC_BIND(t, DeviceCapTableTag, 58, &DeviceCap::GetDefLiveStm);
        MEMFUNC_BIND(t, DeviceCapTableTag, 59, &DeviceCap::GetBitrateCtrlIndependentCap);
        MEMFUNC_BIND(t, DeviceCapTableTag, 60, &DeviceCap::GetRtspProtocolCap);
        MEMFUNC_BIND(t, DeviceCapTableTag, 61, &DeviceCap::GetDefRtspProtocol);
        MEMFUNC_BIND(t, DeviceCapTableTag, 62, &DeviceCap::GetCapChecksum);
        MEMFUNC_BIND(t, DeviceCapTableTag, 63, &DeviceCap::IsEdgeStorageSup);
        MEMFUNC_BIND(t, DeviceCapTableTag, 64, &DeviceCap::GetNativeDewarpView);
        MEMFUNC_BIND(t, DeviceCapTableTag, 65, &DeviceCap::GetNativeDewarpType);
        MEMFUNC_BIND(t, DeviceCapTableTag, 66, &DeviceCap::GetStmCapByMap);
        MEMFUNC_BIND(t, DeviceCapTableTag, 67, &DeviceCap::GetEdgeStorageTrigTimeInc);
        MEMFUNC_BIND(t, DeviceCapTableTag, 68, &DeviceCap::GetEdgeStorageTrigModeList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 69, &DeviceCap::GetEdgeStorageClipLenList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 70, &DeviceCap::GetDefEdgeStorageClipLen);
        MEMFUNC_BIND(t, DeviceCapTableTag, 71, &DeviceCap::GetEdgeStoragePreRecList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 72, &DeviceCap::GetDefEdgeStoragePreRec);
        MEMFUNC_BIND(t, DeviceCapTableTag, 73, &DeviceCap::GetEdgeStoragePostRecList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 74, &DeviceCap::GetDefEdgeStoragePostRec);
        MEMFUNC_BIND(t, DeviceCapTableTag, 75, &DeviceCap::GetEdgeStorageDownloadType);
        MEMFUNC_BIND(t, DeviceCapTableTag, 76, &DeviceCap::IsFeatureSup);
        MEMFUNC_BIND(t, DeviceCapTableTag, 77, &DeviceCap::GetDefEdgeStorageTrigModeList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 78, &DeviceCap::GetAutoPanType);
        MEMFUNC_BIND(t, DeviceCapTableTag, 79, &DeviceCap::GetAutoPanSpeedRange);
        MEMFUNC_BIND(t, DeviceCapTableTag, 80, &DeviceCap::GetPresetSpeedRange);
        MEMFUNC_BIND(t, DeviceCapTableTag, 81, &DeviceCap::GetAudioOutCap);
        MEMFUNC_BIND(t, DeviceCapTableTag, 82, &DeviceCap::GetDOCnt);
        MEMFUNC_BIND(t, DeviceCapTableTag, 84, &DeviceCap::GetDetCap);
        MEMFUNC_BIND(t, DeviceCapTableTag, 85, &DeviceCap::GetDetParamList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 86, &DeviceCap::GetDetParamRange);
        MEMFUNC_BIND(t, DeviceCapTableTag, 87, &DeviceCap::IsDetCapSup);
        MEMFUNC_BIND(t, DeviceCapTableTag, 88, &DeviceCap::GetHomeType);
        MEMFUNC_BIND(t, DeviceCapTableTag, 89, &DeviceCap::GetEdgeStorageVdoTypeList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 90, &DeviceCap::GetFisheyeConf);
        MEMFUNC_BIND(t, DeviceCapTableTag, 91, &DeviceCap::IsApiSpecified);
        MEMFUNC_BIND(t, DeviceCapTableTag, 92, &DeviceCap::GetMultilensCnt);
        MEMFUNC_BIND(t, DeviceCapTableTag, 93, &DeviceCap::GetOnvifServiceEnt);
        MEMFUNC_BIND(t, DeviceCapTableTag, 94, &DeviceCap::GetOnvifVersion);
        MEMFUNC_BIND(t, DeviceCapTableTag, 95, &DeviceCap::GetOnvifVdoSrcConfToken);
        MEMFUNC_BIND(t, DeviceCapTableTag, 96, &DeviceCap::GetOnvifMDTopic);
        MEMFUNC_BIND(t, DeviceCapTableTag, 97, &DeviceCap::GetOnvifDITopic);
        MEMFUNC_BIND(t, DeviceCapTableTag, 98, &DeviceCap::GetOnvifTDTopic);
        MEMFUNC_BIND(t, DeviceCapTableTag, 99, &DeviceCap::GetOnvifADTopic);
        MEMFUNC_BIND(t, DeviceCapTableTag, 100, &DeviceCap::GetOnvifEventTopicNamespace);
        MEMFUNC_BIND(t, DeviceCapTableTag, 101, &DeviceCap::IsMjpegOutputForceHttp);
        MEMFUNC_BIND(t, DeviceCapTableTag, 102, &DeviceCap::Load);
        MEMFUNC_BIND(t, DeviceCapTableTag, 103, &DeviceCap::GetDIOCnt);
        MEMFUNC_BIND(t, DeviceCapTableTag, 104, &DeviceCap::GetCodecOptimizationCap);
        MEMFUNC_BIND(t, DeviceCapTableTag, 105, &DeviceCap::GetDefCodecOptimization);
        MEMFUNC_BIND(t, DeviceCapTableTag, 106, &DeviceCap::GetKeyFrameIntervalCap);
        MEMFUNC_BIND(t, DeviceCapTableTag, 107, &DeviceCap::GetMotionRoiInfo);
        MEMFUNC_BIND(t, DeviceCapTableTag, 108, &DeviceCap::GetKeyFrameType);
        MEMFUNC_BIND(t, DeviceCapTableTag, 109, &DeviceCap::IsDynamicKeyFrameSup);
        MEMFUNC_BIND(t, DeviceCapTableTag, 110, &DeviceCap::GetForceRestartTime);
        MEMFUNC_BIND(t, DeviceCapTableTag, 111, &DeviceCap::IsForceSyncTime);
        MEMFUNC_BIND(t, DeviceCapTableTag, 112, &DeviceCap::GetMotionRoiChannel);
        MEMFUNC_BIND(t, DeviceCapTableTag, 113, &DeviceCap::GetPTZSpeedConfig);
        MEMFUNC_BIND(t, DeviceCapTableTag, 114, &DeviceCap::GetAppList);
        t[115] = DetDependMotionDelegate();
        MEMFUNC_BIND(t, DeviceCapTableTag, 116, &DeviceCap::GetDetModeList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 117, &DeviceCap::GetFirmwareList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 118, &DeviceCap::GetCodecOptimizationList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 119, &DeviceCap::IsRemovableLens);
        MEMFUNC_BIND(t, DeviceCapTableTag, 120, &DeviceCap::GetInformationHint);
        MEMFUNC_BIND(t, DeviceCapTableTag, 121, &DeviceCap::GetRelayList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 122, &DeviceCap::GetDoorbellCnt);
        MEMFUNC_BIND(t, DeviceCapTableTag, 123, &DeviceCap::IsDynamicFpsSup);
        MEMFUNC_BIND(t, DeviceCapTableTag, 124, &DeviceCap::GetOnvifDOTopic);
        MEMFUNC_BIND(t, DeviceCapTableTag, 125, &DeviceCap::GetDefPort);
        MEMFUNC_BIND(t, DeviceCapTableTag, 126, &DeviceCap::GetItemData);
        MEMFUNC_BIND(t, DeviceCapTableTag, 127, &DeviceCap::GetDefVideoMode);
        MEMFUNC_BIND(t, DeviceCapTableTag, 128, &DeviceCap::GetVideoModeList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 129, &DeviceCap::GetHashStr);
        MEMFUNC_BIND(t, DeviceCapTableTag, 130, &DeviceCap::GetSrtpSupportCap);
        MEMFUNC_BIND(t, DeviceCapTableTag, 131, &DeviceCap::GetExtraDataSrc);
        MEMFUNC_BIND(t, DeviceCapTableTag, 132, &DeviceCap::GetApiSpecifiedVals);
        MEMFUNC_BIND(t, DeviceCapTableTag, 133, &DeviceCap::GetIntercomCap);
        MEMFUNC_BIND(t, DeviceCapTableTag, 134, &DeviceCap::GetFrameTimeCorrection);
        MEMFUNC_BIND(t, DeviceCapTableTag, 135, &DeviceCap::GetZoomSpeedRange);
        MEMFUNC_BIND(t, DeviceCapTableTag, 136, &DeviceCap::GetNetworkInterfaceType);
        MEMFUNC_BIND(t, DeviceCapTableTag, 137, &DeviceCap::GetAudioDenoiseLevelMax);
        MEMFUNC_BIND(t, DeviceCapTableTag, 138, &DeviceCap::GetDefogLevelRange);
        MEMFUNC_BIND(t, DeviceCapTableTag, 139, &DeviceCap::GetPTZControlJson);
        MEMFUNC_BIND(t, DeviceCapTableTag, 140, &DeviceCap::GetQRCodeIntervalRange);
        MEMFUNC_BIND(t, DeviceCapTableTag, 141, &DeviceCap::GetSupplementLightModeList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 142, &DeviceCap::GetSupplementLightEventList);
        MEMFUNC_BIND(t, DeviceCapTableTag, 143, &DeviceCap::GetSupplementLightDurationRange);
        MEMFUNC_BIND(t, DeviceCapTableTag, 144, &DeviceCap::GetWhiteLedIntensityRange);
        MEMFUNC_BIND(t, DeviceCapTableTag, 145, &DeviceCap::GetExposureGainIllegalPairs);
        return t;
    }();
    return &s_Table;
}

const MemFuncTable* StreamCapFuncTable()
{
    static const MemFuncTable s_Table = [] {
        MemFuncTable t;
        MEMFUNC_BIND(t, StreamCapTableTag, 0, &StreamCap::IsTraditionalStm);
        MEMFUNC_BIND(t, StreamCapTableTag, 1, &StreamCap::GetTvStandard);
        MEMFUNC_BIND(t, StreamCapTableTag, 2, &StreamCap::GetFov);
        MEMFUNC_BIND(t, StreamCapTableTag, 3, &StreamCap::GetStmNo);
        MEMFUNC_BIND(t, StreamCapTableTag, 4, &StreamCap::GetResoList);
        MEMFUNC_BIND(t, StreamCapTableTag, 5, &StreamCap::GetDefReso);
        MEMFUNC_BIND(t, StreamCapTableTag, 6, &StreamCap::GetFpsList);
        MEMFUNC_BIND(t, StreamCapTableTag, 7, &StreamCap::GetDefFps);
        MEMFUNC_BIND(t, StreamCapTableTag, 8, &StreamCap::GetImageQualityList);
        MEMFUNC_BIND(t, StreamCapTableTag, 9, &StreamCap::GetDefImageQuality);
        MEMFUNC_BIND(t, StreamCapTableTag, 10, &StreamCap::GetBitrateCtrlCap);
        MEMFUNC_BIND(t, StreamCapTableTag, 11, &StreamCap::GetDefBitrateCtrl);
        MEMFUNC_BIND(t, StreamCapTableTag, 12, &StreamCap::GetVbrQualityList);
        MEMFUNC_BIND(t, StreamCapTableTag, 13, &StreamCap::GetDefVbrQuality);
        MEMFUNC_BIND(t, StreamCapTableTag, 16, &StreamCap::GetCbrInfoList);
        MEMFUNC_BIND(t, StreamCapTableTag, 17, &StreamCap::GetDefCbr);
        MEMFUNC_BIND(t, StreamCapTableTag, 19, &StreamCap::GetMountTypeSet);
        MEMFUNC_BIND(t, StreamCapTableTag, 20, &StreamCap::GetChannel);
        MEMFUNC_BIND(t, StreamCapTableTag, 21, &StreamCap::GetPTZCap);
        MEMFUNC_BIND(t, StreamCapTableTag, 22, &StreamCap::GetContinuousLensCap);
        MEMFUNC_BIND(t, StreamCapTableTag, 23, &StreamCap::GetPresetCnt);
        MEMFUNC_BIND(t, StreamCapTableTag, 24, &StreamCap::GetPTZDirection);
        MEMFUNC_BIND(t, StreamCapTableTag, 25, &StreamCap::GetPTZSpeedMax);
        MEMFUNC_BIND(t, StreamCapTableTag, 26, &StreamCap::IsAutoFocusSup);
        MEMFUNC_BIND(t, StreamCapTableTag, 27, &StreamCap::GetFisheyeType);
        MEMFUNC_BIND(t, StreamCapTableTag, 28, &StreamCap::GetRuleInfo);
        MEMFUNC_BIND(t, StreamCapTableTag, 29, &StreamCap::GetAvgBitrateInfoList);
        MEMFUNC_BIND(t, StreamCapTableTag, 30, &StreamCap::GetDefAvgBitrate);
        MEMFUNC_BIND(t, StreamCapTableTag, 31, &StreamCap::GetSmartBitrateCtrlCap);
        MEMFUNC_BIND(t, StreamCapTableTag, 32, &StreamCap::GetDefSmartBitrateCtrl);
        MEMFUNC_BIND(t, StreamCapTableTag, 33, &StreamCap::GetVideoMode);
        MEMFUNC_BIND(t, StreamCapTableTag, 34, &StreamCap::GetAutoPanType);
        MEMFUNC_BIND(t, StreamCapTableTag, 35, &StreamCap::GetAutoPanSpeedRange);
        MEMFUNC_BIND(t, StreamCapTableTag, 36, &StreamCap::GetSectionName);
        MEMFUNC_BIND(t, StreamCapTableTag, 37, &StreamCap::GetMaxReso);
        return t;
    }();
    return &s_Table;
}

namespace {

// Both tables are built while the library loads, the DeviceCap table first.
const MemFuncTable* const g_DeviceCapTable = DeviceCapFuncTable();
const MemFuncTable* const g_StreamCapTable = StreamCapFuncTable();

}  // namespace
