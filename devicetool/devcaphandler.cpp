#include "devcaphandler.h"

#include "interface/libentry.h"
#include "probelog.h"

namespace {

std::map<int, MemFuncBase*>* DeviceCapTable()
{
    // Only read through the handles (Register never inserts).
    return const_cast<std::map<int, MemFuncBase*>*>(GetDeviceCapFuncTable());
}

}  // namespace

DevCapHandler::DevCapHandler()
{
    SetHandlerBase(DeviceCapFactory(), DeviceCapTable(), szDevCapHandler);
}

DevCapHandler::DevCapHandler(DevCapHandler& other) : DPTHandlerBase()
{
    SetHandlerBase(DeviceCapFactory(other.GetDPObjectBase()), DeviceCapTable(), szDevCapHandler);
}

DevCapHandler& DevCapHandler::operator=(DevCapHandler& other)
{
    if (this != &other) {
        DeviceCapAssign(m_pObjBase, other.GetDPObjectBase());
    }
    return *this;
}

DevCapHandler::~DevCapHandler()
{
    if (m_pObjBase) {
        ReleaseCamCap(m_pObjBase);
    } else {
        PROBE_LOG("devicetool/devcaphandler", LOG_LEVEL_NOTICE, "Failed to release DevCapHandler\n");
    }
}

void DevCapHandler::RegisterTable()
{
    Register(Load, 102);
    Register(GetVendor, 1);
    Register(GetModel, 2);
    Register(GetDefChannel, 15);
    Register(GetChannelList, 4);
    Register(GetMultiChannelAudioList, 5);
    Register(GetVdoTypeCap, 22);
    Register(GetAudioFormatCap, 23);
    Register(GetStreamingCap, 24);
    Register(GetResoIndependentCap, 29);
    Register(GetFpsIndependentCap, 30);
    Register(GetQualityIndependentCap, 31);
    Register(GetRtspKeepAliveType, 32);
    Register(GetFisheyeType, 33);
    Register(GetCamType, 34);
    Register(GetActivateTime, 37);
    Register(IsTvStandardSup, 50);
    Register(GetFovList, 51);
    Register(GetDefFov, 52);
    Register(GetDefRecStm, 57);
    Register(GetDefLiveStm, 58);
    Register(GetMultiStmCnt, 53);
    Register(GetStmCapByMap, 66);
    Register(GetStmCapList, 55);
    Register(GetBitrateCtrlIndependentCap, 59);
    Register(GetRtspProtocolCap, 60);
    Register(GetKeyFrameIntervalCap, 106);
    Register(GetKeyFrameType, 108);
    Register(IsDynamicKeyFrameSup, 109);
    Register(GetNativeDewarpView, 64);
    Register(GetNativeDewarpType, 65);
    Register(IsFeatureSup, 76);
    Register(GetFisheyeConf, 90);
    Register(IsApiSpecified, 91);
    Register(GetFirmwareList, 117);
    Register(IsRemovableLens, 119);
    Register(GetAPIName, 3);
    Register(GetItemData, 126);
    Register(GetDefVideoMode, 127);
    Register(GetVideoModeList, 128);
    Register(GetSrtpSupportCap, 130);
}
