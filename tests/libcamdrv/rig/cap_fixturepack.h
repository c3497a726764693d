// The capability fixture pack (tests/fixtures/capability) laid under a fresh redirected root,
// and peers that read the private members of the capability classes.
#pragma once

#include <string>

#include "capmodel/devicecap.h"
#include "capmodel/streamcap.h"
#include "tempdir.h"

namespace captest {

// Fixed paths of the pack, as the library names them.
extern const char* const kCameraCatalog;   // camera_support/Acme.conf
extern const char* const kCapInfoDir;      // @OWCapInfo

class FixturePack {
public:
    FixturePack();
    owtest::TempDir& Dir() { return m_Dir; }
    // Writes a file at a fixed path below the redirected root.
    void Write(const std::string& fixedPath, const std::string& text) { m_Dir.WriteFile(fixedPath, text); }
    std::string Read(const std::string& fixedPath) { return m_Dir.ReadFile(fixedPath); }

private:
    owtest::TempDir m_Dir;
};

// Loads a camera model of the fixture catalog.
DeviceCap LoadCamera(const std::string& vendor, const std::string& model,
                     const std::string& firmware = "", const std::string& capPath = "",
                     int* pRet = nullptr, int devType = DEVICE_TYPE_CAMERA);

}  // namespace captest

#define CAP_PEER_GET(cls, member) \
    static const auto& member(const cls& c) { return c.member; }

struct DeviceCapPeer {
    CAP_PEER_GET(DeviceCap, m_mapResolutions)
    CAP_PEER_GET(DeviceCap, m_mapFps)
    CAP_PEER_GET(DeviceCap, m_mapDefResolutions)
    CAP_PEER_GET(DeviceCap, m_mapDefFps)
    CAP_PEER_GET(DeviceCap, m_mapDefRecStm)
    CAP_PEER_GET(DeviceCap, m_mapDefLiveStm)
    CAP_PEER_GET(DeviceCap, m_mapDefFov)
    CAP_PEER_GET(DeviceCap, m_mapAudioDetRange)
    CAP_PEER_GET(DeviceCap, m_mapTamperDetRange)
    CAP_PEER_GET(DeviceCap, m_mapFeatures)
    CAP_PEER_GET(DeviceCap, m_setApiSpecific)
    CAP_PEER_GET(DeviceCap, m_StmCapList)
    CAP_PEER_GET(DeviceCap, m_AppList)
    CAP_PEER_GET(DeviceCap, m_AudioOutFormats)
    CAP_PEER_GET(DeviceCap, m_PTZSpaceRange)
    CAP_PEER_GET(DeviceCap, m_OnvifServiceEnt)
    CAP_PEER_GET(DeviceCap, m_OnvifVersion)
    CAP_PEER_GET(DeviceCap, m_NativeDewarpType)
    CAP_PEER_GET(DeviceCap, m_DefTvStandard)
    CAP_PEER_GET(DeviceCap, m_strOnvifMDTopic)
    CAP_PEER_GET(DeviceCap, m_strVendor)
    CAP_PEER_GET(DeviceCap, m_strModel)
    CAP_PEER_GET(DeviceCap, m_strFirmware)
    CAP_PEER_GET(DeviceCap, m_strDefChannel)
    CAP_PEER_GET(DeviceCap, m_strDefImageQuality)
    CAP_PEER_GET(DeviceCap, m_strImageQualityList)
    CAP_PEER_GET(DeviceCap, m_strApi)
    CAP_PEER_GET(DeviceCap, m_strMjpeg)
    CAP_PEER_GET(DeviceCap, m_strH264)
    CAP_PEER_GET(DeviceCap, m_strMpeg4)
    CAP_PEER_GET(DeviceCap, m_strAudioFormat)
    CAP_PEER_GET(DeviceCap, m_strDefAudioFormat)
    CAP_PEER_GET(DeviceCap, m_strRtspProtocol)
    CAP_PEER_GET(DeviceCap, m_strDefRtspProtocol)
    CAP_PEER_GET(DeviceCap, m_strCodecOptimization)
    CAP_PEER_GET(DeviceCap, m_strDefCodecOptimization)
    CAP_PEER_GET(DeviceCap, m_strKeyFrameIntervalRange)
    CAP_PEER_GET(DeviceCap, m_strKeyFrameIntervalList)
    CAP_PEER_GET(DeviceCap, m_strKeyFrameIntervalUnit)
    CAP_PEER_GET(DeviceCap, m_strFieldOfView)
    CAP_PEER_GET(DeviceCap, m_strNtpServer)
    CAP_PEER_GET(DeviceCap, m_strDefUserName)
    CAP_PEER_GET(DeviceCap, m_strQualityMin)
    CAP_PEER_GET(DeviceCap, m_blHomeSup)
    CAP_PEER_GET(DeviceCap, m_blTvStandard)
    CAP_PEER_GET(DeviceCap, m_blRtpTcpOnly)
    CAP_PEER_GET(DeviceCap, m_blCamParamSup)
    CAP_PEER_GET(DeviceCap, m_blNtpServerSup)
    CAP_PEER_GET(DeviceCap, m_blVideoMirror)
    CAP_PEER_GET(DeviceCap, m_blAutoGeneric)
    CAP_PEER_GET(DeviceCap, m_PTZDirection)
    CAP_PEER_GET(DeviceCap, m_PTZSpeedMax)
    CAP_PEER_GET(DeviceCap, m_PresetCnt)
    CAP_PEER_GET(DeviceCap, m_DICnt)
    CAP_PEER_GET(DeviceCap, m_DOCnt)
    CAP_PEER_GET(DeviceCap, m_DIOCnt)
    CAP_PEER_GET(DeviceCap, m_CapChecksum)
    CAP_PEER_GET(DeviceCap, m_MultilensCnt)
    CAP_PEER_GET(DeviceCap, m_ForceRestartTime)
};

struct StreamCapPeer {
    CAP_PEER_GET(StreamCap, m_strImageQuality)
    CAP_PEER_GET(StreamCap, m_CbrRangeKeys)
    CAP_PEER_GET(StreamCap, m_CbrListKeys)
    CAP_PEER_GET(StreamCap, m_RuleKeys)
    CAP_PEER_GET(StreamCap, m_mapResolutions)
    CAP_PEER_GET(StreamCap, m_mapFps)
    CAP_PEER_GET(StreamCap, m_mapDefResolutions)
    CAP_PEER_GET(StreamCap, m_mapDefFps)
    CAP_PEER_GET(StreamCap, m_mapBitrateCtrl)
    CAP_PEER_GET(StreamCap, m_mapDefBitrateCtrl)
    CAP_PEER_GET(StreamCap, m_mapSmartBitrateCtrl)
    CAP_PEER_GET(StreamCap, m_mapDefSmartBitrateCtrl)
    CAP_PEER_GET(StreamCap, m_mapVbrQualityList)
    CAP_PEER_GET(StreamCap, m_mapDefVbrQuality)
    CAP_PEER_GET(StreamCap, m_mapCbrList)
    CAP_PEER_GET(StreamCap, m_mapCbrRange)
    CAP_PEER_GET(StreamCap, m_mapDefCbr)
    CAP_PEER_GET(StreamCap, m_mapRules)
    CAP_PEER_GET(StreamCap, m_LensTypes)
    CAP_PEER_GET(StreamCap, m_PTZDirection)
    CAP_PEER_GET(StreamCap, m_PTZSpeedMax)
    CAP_PEER_GET(StreamCap, m_PresetCnt)
};
