// The rows of the DeviceAPI function table: one id, one member of DeviceAPI with its exact
// signature, in id order. Every member but IsApiSpecified (93) and GetRtspProtocolCap (94) is
// virtual, so a call runs the driver's own override.
#include "interface/devapifunctable.h"

#include "deviceapi/deviceapi.h"
#include "deviceapi/retcamapi.h"
#include "capmodel/devicecap_functable.h"

namespace {

struct DeviceAPITableTag {};

}  // namespace

// A driver operation that threw could not read what the device sent.
template <>
struct ThrowResult<DeviceAPITableTag, int> {
    static int Value() { return RET_CAMAPI_RESPONSE_ERROR; }
};

const MemFuncTable* DeviceAPIFuncTable()
{
    static const MemFuncTable s_Table = [] {
        MemFuncTable t;
        MEMFUNC_BIND(t, DeviceAPITableTag, 0, &DeviceAPI::SetStmProfile);
        MEMFUNC_BIND(t, DeviceAPITableTag, 1, &DeviceAPI::SetVdoStmType);
        MEMFUNC_BIND(t, DeviceAPITableTag, 2, &DeviceAPI::SetStream);
        MEMFUNC_BIND(t, DeviceAPITableTag, 3, &DeviceAPI::SetLiveStream);
        MEMFUNC_BIND(t, DeviceAPITableTag, 4, &DeviceAPI::SetShotReso);
        MEMFUNC_BIND(t, DeviceAPITableTag, 5, &DeviceAPI::SetPreset);
        MEMFUNC_BIND(t, DeviceAPITableTag, 6, &DeviceAPI::DelPreset);
        MEMFUNC_BIND(t, DeviceAPITableTag, 7, &DeviceAPI::GetPresets);
        MEMFUNC_BIND(t, DeviceAPITableTag, 8, &DeviceAPI::SetMotion);
        MEMFUNC_BIND(t, DeviceAPITableTag, 9, &DeviceAPI::SetAlarm);
        MEMFUNC_BIND(t, DeviceAPITableTag, 10, &DeviceAPI::SetAudio);
        MEMFUNC_BIND(t, DeviceAPITableTag, 13, &DeviceAPI::GetUsrAgent);
        MEMFUNC_BIND(t, DeviceAPITableTag, 14, &DeviceAPI::GetShotPathPort);
        MEMFUNC_BIND(t, DeviceAPITableTag, 15, &DeviceAPI::LensPTZ);
        MEMFUNC_BIND(t, DeviceAPITableTag, 16, &DeviceAPI::LensPTZStart);
        MEMFUNC_BIND(t, DeviceAPITableTag, 17, &DeviceAPI::LensPTZStop);
        MEMFUNC_BIND(t, DeviceAPITableTag, 18, &DeviceAPI::LensPreset);
        MEMFUNC_BIND(t, DeviceAPITableTag, 19, &DeviceAPI::IsModeledAPI);
        MEMFUNC_BIND(t, DeviceAPITableTag, 20, &DeviceAPI::IsDefinedAPI);
        MEMFUNC_BIND(t, DeviceAPITableTag, 21, &DeviceAPI::TestConn);
        MEMFUNC_BIND(t, DeviceAPITableTag, 22, &DeviceAPI::SetCamParam);
        MEMFUNC_BIND(t, DeviceAPITableTag, 23, &DeviceAPI::GetStreamFormat);
        MEMFUNC_BIND(t, DeviceAPITableTag, 24, &DeviceAPI::GetCH);
        MEMFUNC_BIND(t, DeviceAPITableTag, 25, &DeviceAPI::LensPTZSpeedStart);
        MEMFUNC_BIND(t, DeviceAPITableTag, 26, &DeviceAPI::LensABSPosition);
        MEMFUNC_BIND(t, DeviceAPITableTag, 27, &DeviceAPI::DelEdgeStorage);
        MEMFUNC_BIND(t, DeviceAPITableTag, 28, &DeviceAPI::SetEdgeStorage);
        MEMFUNC_BIND(t, DeviceAPITableTag, 29, &DeviceAPI::GetEdgeRecList);
        MEMFUNC_BIND(t, DeviceAPITableTag, 30, &DeviceAPI::CheckSDCardStatus);
        MEMFUNC_BIND(t, DeviceAPITableTag, 31, &DeviceAPI::SaveStmProfileParams);
        MEMFUNC_BIND(t, DeviceAPITableTag, 33, &DeviceAPI::GetEdgeRecPath);
        MEMFUNC_BIND(t, DeviceAPITableTag, 34, &DeviceAPI::FormatSdCard);
        MEMFUNC_BIND(t, DeviceAPITableTag, 35, &DeviceAPI::AutoPanStart);
        MEMFUNC_BIND(t, DeviceAPITableTag, 36, &DeviceAPI::AutoPanStop);
        MEMFUNC_BIND(t, DeviceAPITableTag, 37, &DeviceAPI::LensSpeedPreset);
        MEMFUNC_BIND(t, DeviceAPITableTag, 38, &DeviceAPI::StartObjTracking);
        MEMFUNC_BIND(t, DeviceAPITableTag, 39, &DeviceAPI::StopObjTracking);
        MEMFUNC_BIND(t, DeviceAPITableTag, 40, &DeviceAPI::AudioOutConnect);
        MEMFUNC_BIND(t, DeviceAPITableTag, 41, &DeviceAPI::AudioOutSendData);
        MEMFUNC_BIND(t, DeviceAPITableTag, 42, &DeviceAPI::AudioOutFinish);
        MEMFUNC_BIND(t, DeviceAPITableTag, 43, &DeviceAPI::SetDONormalState);
        MEMFUNC_BIND(t, DeviceAPITableTag, 44, &DeviceAPI::GetDOCurrentState);
        MEMFUNC_BIND(t, DeviceAPITableTag, 45, &DeviceAPI::TriggerDO);
        MEMFUNC_BIND(t, DeviceAPITableTag, 46, &DeviceAPI::SetAudioOutputGain);
        MEMFUNC_BIND(t, DeviceAPITableTag, 47, &DeviceAPI::SetTamperingDet);
        MEMFUNC_BIND(t, DeviceAPITableTag, 48, &DeviceAPI::SetAudioDet);
        MEMFUNC_BIND(t, DeviceAPITableTag, 49, &DeviceAPI::SetPTZHome);
        MEMFUNC_BIND(t, DeviceAPITableTag, 50, &DeviceAPI::GetPTZHomePosition);
        MEMFUNC_BIND(t, DeviceAPITableTag, 51, &DeviceAPI::GetIOSetting);
        MEMFUNC_BIND(t, DeviceAPITableTag, 52, &DeviceAPI::SetIOSetting);
        MEMFUNC_BIND(t, DeviceAPITableTag, 53, &DeviceAPI::SetCodecOptimizationText);
        MEMFUNC_BIND(t, DeviceAPITableTag, 54, &DeviceAPI::SetKeyFrameInterval);
        MEMFUNC_BIND(t, DeviceAPITableTag, 55, &DeviceAPI::SetPTZSpeed);
        MEMFUNC_BIND(t, DeviceAPITableTag, 56, &DeviceAPI::GetRoiList);
        // The map goes by value and const: the const belongs to the signature callers cast to,
        // though not to the member's type, so the delegate is spelled out.
        static MemFunc<int, DeviceAPI, const std::map<int, std::map<int, std::string>>> s_SetRoiList(
            &DeviceAPI::SetRoiList);
        t[57] = &s_SetRoiList;
        MEMFUNC_BIND(t, DeviceAPITableTag, 58, &DeviceAPI::AddRoi);
        MEMFUNC_BIND(t, DeviceAPITableTag, 59, &DeviceAPI::DelRoi);
        MEMFUNC_BIND(t, DeviceAPITableTag, 60, &DeviceAPI::SetDynamicGop);
        MEMFUNC_BIND(t, DeviceAPITableTag, 61, &DeviceAPI::RestartCam);
        MEMFUNC_BIND(t, DeviceAPITableTag, 62, &DeviceAPI::ForceSyncTime);
        MEMFUNC_BIND(t, DeviceAPITableTag, 63, &DeviceAPI::GetDIActiveState);
        MEMFUNC_BIND(t, DeviceAPITableTag, 64, &DeviceAPI::GetApplicationInfo);
        MEMFUNC_BIND(t, DeviceAPITableTag, 65, &DeviceAPI::SetPirDet);
        MEMFUNC_BIND(t, DeviceAPITableTag, 66, &DeviceAPI::SetAppDet);
        MEMFUNC_BIND(t, DeviceAPITableTag, 67, &DeviceAPI::ControlWiperWasher);
        MEMFUNC_BIND(t, DeviceAPITableTag, 68, &DeviceAPI::ControlLight);
        MEMFUNC_BIND(t, DeviceAPITableTag, 69, &DeviceAPI::TriggerSpeedDry);
        MEMFUNC_BIND(t, DeviceAPITableTag, 70, &DeviceAPI::ControlDoor);
        MEMFUNC_BIND(t, DeviceAPITableTag, 71, &DeviceAPI::SetDynamicFps);
        MEMFUNC_BIND(t, DeviceAPITableTag, 72, &DeviceAPI::GetDONormalState);
        MEMFUNC_BIND(t, DeviceAPITableTag, 73, &DeviceAPI::GetHardwareGroup);
        MEMFUNC_BIND(t, DeviceAPITableTag, 74, &DeviceAPI::SetHardwareGroup);
        MEMFUNC_BIND(t, DeviceAPITableTag, 75, &DeviceAPI::RemoveHardwareGroup);
        MEMFUNC_BIND(t, DeviceAPITableTag, 76, &DeviceAPI::GetAPIName);
        MEMFUNC_BIND(t, DeviceAPITableTag, 77, &DeviceAPI::GetEncryptedPass);
        MEMFUNC_BIND(t, DeviceAPITableTag, 78, &DeviceAPI::GetImgByCustomize);
        MEMFUNC_BIND(t, DeviceAPITableTag, 79, &DeviceAPI::IsGetAdoStmSeparately);
        MEMFUNC_BIND(t, DeviceAPITableTag, 80, &DeviceAPI::GetAdoStreamFormat);
        MEMFUNC_BIND(t, DeviceAPITableTag, 81, &DeviceAPI::GetAdoPathPort);
        MEMFUNC_BIND(t, DeviceAPITableTag, 82, &DeviceAPI::GetCurAudioType);
        MEMFUNC_BIND(t, DeviceAPITableTag, 83, &DeviceAPI::SetAudioOutType);
        MEMFUNC_BIND(t, DeviceAPITableTag, 84, &DeviceAPI::SetEnableSRTP);
        MEMFUNC_BIND(t, DeviceAPITableTag, 85, &DeviceAPI::GetModel);
        MEMFUNC_BIND(t, DeviceAPITableTag, 86, &DeviceAPI::GetCurrentSetting);
        MEMFUNC_BIND(t, DeviceAPITableTag, 87, &DeviceAPI::SetMiscSetting);
        MEMFUNC_BIND(t, DeviceAPITableTag, 88, &DeviceAPI::MountSDCard);
        MEMFUNC_BIND(t, DeviceAPITableTag, 89, &DeviceAPI::ResetCam);
        MEMFUNC_BIND(t, DeviceAPITableTag, 90, &DeviceAPI::UpgradeByFile);
        MEMFUNC_BIND(t, DeviceAPITableTag, 91, &DeviceAPI::ActivateCam);
        MEMFUNC_BIND(t, DeviceAPITableTag, 92, &DeviceAPI::SetAudioParams);
        MEMFUNC_BIND(t, DeviceAPITableTag, 93, &DeviceAPI::IsApiSpecified);
        MEMFUNC_BIND(t, DeviceAPITableTag, 94, &DeviceAPI::GetRtspProtocolCap);
        MEMFUNC_BIND(t, DeviceAPITableTag, 95, &DeviceAPI::RetrieveSettings);
        MEMFUNC_BIND(t, DeviceAPITableTag, 96, &DeviceAPI::GetActivateStatus);
        MEMFUNC_BIND(t, DeviceAPITableTag, 97, &DeviceAPI::SetAiConfig);
        MEMFUNC_BIND(t, DeviceAPITableTag, 98, &DeviceAPI::SetNetworkSetting);
        MEMFUNC_BIND(t, DeviceAPITableTag, 99, &DeviceAPI::SetNetworkByBroadcast);
        MEMFUNC_BIND(t, DeviceAPITableTag, 100, &DeviceAPI::GetPathPortByProfile);
        MEMFUNC_BIND(t, DeviceAPITableTag, 101, &DeviceAPI::GetInfoFromCam);
        MEMFUNC_BIND(t, DeviceAPITableTag, 102, &DeviceAPI::UploadCertFile);
        MEMFUNC_BIND(t, DeviceAPITableTag, 103, &DeviceAPI::DeleteCertFile);
        MEMFUNC_BIND(t, DeviceAPITableTag, 104, &DeviceAPI::SetFetcher);
        MEMFUNC_BIND(t, DeviceAPITableTag, 105, &DeviceAPI::GetFetcher);
        MEMFUNC_BIND(t, DeviceAPITableTag, 106, &DeviceAPI::SetSendOnly);
        MEMFUNC_BIND(t, DeviceAPITableTag, 107, &DeviceAPI::IsSendOnly);
        MEMFUNC_BIND(t, DeviceAPITableTag, 109, &DeviceAPI::IsFirmwareGreaterOrEqual);
        MEMFUNC_BIND(t, DeviceAPITableTag, 110, &DeviceAPI::SetDefMotion);
        MEMFUNC_BIND(t, DeviceAPITableTag, 111, &DeviceAPI::LensPTZPosition);
        MEMFUNC_BIND(t, DeviceAPITableTag, 112, &DeviceAPI::GetLensPTZPosition);
        return t;
    }();
    return &s_Table;
}

namespace {

// Built at load, the last of the three tables.
struct BuildAtLoad {
    BuildAtLoad()
    {
        DeviceCapFuncTable();
        StreamCapFuncTable();
        DeviceAPIFuncTable();
    }
};
const BuildAtLoad g_BuildAtLoad;

}  // namespace
