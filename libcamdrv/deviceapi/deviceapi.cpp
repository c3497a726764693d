// DeviceAPI: construction and the defaults of the virtual operations.
#include "deviceapi/deviceapi.h"

namespace {
constexpr int kNotSupport = RET_CAMAPI_NOT_SUPPORT;
}

DeviceAPI::DeviceAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                     const std::string& channel, bool blEncodePath, bool blHttps)
    : DeviceAPI(host, port, user, password, channel, GetDeviceAPIHttpParam(host, port, user, password, blHttps),
                blEncodePath, blHttps)
{
}

DeviceAPI::DeviceAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                     const std::string& channel, const DPNet::HttpClientParam& param, bool blEncodePath, bool blHttps)
    : m_Port(port),
      m_Host(host),
      m_User(user),
      m_Password(password),
      m_Channel(channel),
      m_blHttps(blHttps),
      m_HttpParam(param),
      m_blEncodePath(blEncodePath)
{
}

DeviceAPI::~DeviceAPI() {}

// Stream profile and stream settings (SetStream, SetLiveStream, SaveStmProfileParams: deviceapistm.cpp)
int DeviceAPI::CheckStmProfile(const STM_PROFILE&, bool&) { return kNotSupport; }
int DeviceAPI::SetStmProfile(STM_PROFILE&) { return kNotSupport; }
int DeviceAPI::SetVdoStmType(int vdoType, int stmType) { m_VdoType = vdoType; m_StmType = stmType; return 0; }
int DeviceAPI::SetDetVdoStmType(int vdoType, int stmType) { m_DetVdoType = vdoType; m_DetStmType = stmType; return 0; }
int DeviceAPI::SetShotReso(std::string reso) { m_ShotReso = reso; return 0; }

// Presets and PTZ home
int DeviceAPI::SetPreset(int, std::string) { return kNotSupport; }
int DeviceAPI::SetPTZHome(int, const std::string&) { return kNotSupport; }
int DeviceAPI::GetPTZHomePosition(int&) { return kNotSupport; }
int DeviceAPI::DelPreset(int, std::string) { return kNotSupport; }
int DeviceAPI::GetPresets(std::map<int, std::string>& presets) { presets.clear(); return kNotSupport; }

// Detection settings (SetDetParam: deviceapiptz.cpp)
int DeviceAPI::SetMotion(int) { return kNotSupport; }
int DeviceAPI::SetDefMotion() { return kNotSupport; }
int DeviceAPI::SetAlarm() { return kNotSupport; }
int DeviceAPI::SetTamperingDet() { return kNotSupport; }
int DeviceAPI::SetAudioDet() { return kNotSupport; }
int DeviceAPI::SetPirDet() { return kNotSupport; }
int DeviceAPI::SetAppDet(int) { return kNotSupport; }
int DeviceAPI::SetMDParam(const std::map<int, std::string>&) { return kNotSupport; }

// Audio: a driver that implements SetAudio also serves SetAudioParams.
int DeviceAPI::SetAudio(int) { return kNotSupport; }
int DeviceAPI::SetAudioParams(DevAudioProfile& profile) { return profile.Enabled ? SetAudio(profile.AudioSetting) : 0; }
void DeviceAPI::SetAudioOutType(int type) { m_AudioOutType = type; }
int DeviceAPI::GetCurAudioType(int&) { return kNotSupport; }

// Stream paths and ports (GetPathPortByProfile: deviceapiptz.cpp)
int DeviceAPI::GetPathPort(std::string& path, int& port) { path.clear(); port = 0; return kNotSupport; }
int DeviceAPI::GetLivePathPort(std::string& path, int& port) { path.clear(); port = 0; return kNotSupport; }
int DeviceAPI::GetMobilePathPort(std::string& path, int& port) { path.clear(); port = 0; return kNotSupport; }
int DeviceAPI::GetDetPathPort(std::string& path, int& port) { path.clear(); port = 0; return kNotSupport; }
int DeviceAPI::GetDetPathPortProtocol(std::string& path, int& port, std::string& protocol)
{
    path.clear();
    protocol.clear();
    port = 0;
    return kNotSupport;
}
int DeviceAPI::GetAlarmPathPort(std::string& path, int& port) { path.clear(); port = 0; return kNotSupport; }
int DeviceAPI::GetAdoPathPort(std::string& path, int& port) { path.clear(); port = 0; return kNotSupport; }
int DeviceAPI::GetDiTrigValue(std::string&) { return kNotSupport; }
std::string DeviceAPI::GetUsrAgent() { return std::string(); }
int DeviceAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path.clear();
    port = 0;
    shotType = 0;
    return kNotSupport;
}
int DeviceAPI::GetMDParam(int& a, int& b, int& c, int& d) { a = b = c = d = -1; return kNotSupport; }

// Lens and PTZ: the start operations fall back to one LensPTZ step, stopping always succeeds.
int DeviceAPI::LensPTZ(int, int) { return kNotSupport; }
int DeviceAPI::LensPTZPosition(int, int, int) { return kNotSupport; }
int DeviceAPI::GetLensPTZPosition(int, int&, int) { return kNotSupport; }
int DeviceAPI::LensPTZStart(int cmd, int) { return LensPTZ(cmd, -1); }
int DeviceAPI::LensPTZSpeedStart(int cmd, int, int) { return LensPTZ(cmd, -1); }
int DeviceAPI::LensPTZStop(int, int) { return 0; }
int DeviceAPI::LensABSPosition(int, int) { return kNotSupport; }
int DeviceAPI::LensPreset(int, std::string) { return kNotSupport; }
int DeviceAPI::LensSpeedPreset(int, std::string, int) { return kNotSupport; }
int DeviceAPI::SetPTZSpeed(int, int) { return kNotSupport; }
// Commands 1 and 17 are the two horizontal directions.
int DeviceAPI::AutoPanStart(int speed, bool blDirection) { return LensPTZSpeedStart(blDirection ? 1 : 17, speed, -1); }
int DeviceAPI::AutoPanStop() { return LensPTZStop(1, -1); }
int DeviceAPI::StartObjTracking() { return kNotSupport; }
int DeviceAPI::StopObjTracking() { return kNotSupport; }

// Device information and connection
int DeviceAPI::GetCapability(std::list<std::map<std::string, std::string>>&) { return kNotSupport; }
int DeviceAPI::GetDeviceInfo(std::map<std::string, std::string>&) { return kNotSupport; }
int DeviceAPI::GetApplicationInfo(std::list<std::map<std::string, std::string>>&) { return kNotSupport; }
int DeviceAPI::GetApplicationConfig(const std::string&, Json::Value&) { return kNotSupport; }
bool DeviceAPI::IsModeledAPI() { return false; }
bool DeviceAPI::IsDefinedAPI() { return false; }
int DeviceAPI::TestConn() { return kNotSupport; }
int DeviceAPI::GetModel(std::string&) { return kNotSupport; }
int DeviceAPI::SetCamParam(DevParamProfile&) { return kNotSupport; }
// First rule that applies: streaming type 1, 5, 6, then MxPEG video, then streaming type 8.
int DeviceAPI::GetStreamFormat()
{
    if (m_StmType == 1) {
        return 1;
    }
    if (m_StmType == 5) {
        return 6;
    }
    if (m_StmType == 6) {
        return 7;
    }
    if (m_VdoType == 5) {
        return 4;
    }
    if (m_StmType == 8) {
        return 10;
    }
    return 3;
}
int DeviceAPI::GetAdoStreamFormat() { return GetStreamFormat(); }
bool DeviceAPI::IsGetAdoStmSeparately() { return m_DevCap.IsAudioSeparated(); }
std::string DeviceAPI::GetAPIName() { return m_APIName; }
int DeviceAPI::GetPort() { return m_Port; }
std::string DeviceAPI::GetCH() { return m_Channel; }
std::string DeviceAPI::GetHost() { return m_Host; }
std::string DeviceAPI::GetUser() { return m_User; }
std::string DeviceAPI::GetPassword() { return m_Password; }
std::string DeviceAPI::GetEncryptedPass() { return m_Password; }

// Edge storage and SD card
int DeviceAPI::DelEdgeStorage() { return kNotSupport; }
int DeviceAPI::SetEdgeStorage(std::map<std::string, std::string>&) { return kNotSupport; }
int DeviceAPI::GetEdgeRecList(long, long, const std::function<bool()>&,
                              std::list<std::map<EDGE_REC_TYPE_KEY, std::string>>&)
{
    return kNotSupport;
}
int DeviceAPI::CheckSDCardStatus(Json::Value& status)
{
    status["storageSize"] = 0;
    status["isNormal"] = false;
    status["usedSize"] = 0;
    return kNotSupport;
}
int DeviceAPI::FormatSdCard(int&) { return kNotSupport; }
int DeviceAPI::MountSDCard(bool, int&) { return kNotSupport; }
std::string DeviceAPI::GetEdgeRecPath(std::string path, long long, long long) { return path; }

// Audio out
int DeviceAPI::AudioOutConnect() { return kNotSupport; }
int DeviceAPI::AudioOutSendData(char*, int&) { return kNotSupport; }
int DeviceAPI::AudioOutFinish() { return kNotSupport; }
int DeviceAPI::SetAudioOutputGain(const std::string&) { return kNotSupport; }
int DeviceAPI::SetFetcher(FetcherProxy*) { return kNotSupport; }
FetcherProxy* DeviceAPI::GetFetcher() { return nullptr; }
int DeviceAPI::SetSendOnly(bool) { return kNotSupport; }
bool DeviceAPI::IsSendOnly() { return false; }

// Wiper, light and digital I/O
int DeviceAPI::ControlWiperWasher(bool) { return kNotSupport; }
int DeviceAPI::ControlLight(int) { return kNotSupport; }
int DeviceAPI::TriggerSpeedDry() { return kNotSupport; }
int DeviceAPI::SetDINormalState(const std::map<int, int>&) { return kNotSupport; }
int DeviceAPI::GetDONormalState(std::map<int, int>&) { return kNotSupport; }
int DeviceAPI::SetDONormalState(const std::map<int, int>&) { return kNotSupport; }
int DeviceAPI::GetDOCurrentState(std::map<int, int>&) { return kNotSupport; }
int DeviceAPI::TriggerDO(int, bool) { return kNotSupport; }
int DeviceAPI::GetDIActiveState(std::map<int, int>&) { return kNotSupport; }
int DeviceAPI::GetIOSetting(std::map<int, std::pair<int, int>>&) { return kNotSupport; }
int DeviceAPI::SetIOSetting(const std::map<int, std::pair<int, int>>&) { return kNotSupport; }

// Codec, regions of interest, maintenance
int DeviceAPI::SetCodecOptimizationText(const std::string&) { return kNotSupport; }
int DeviceAPI::SetKeyFrameInterval(int) { return kNotSupport; }
int DeviceAPI::GetRoiList(std::map<int, std::map<int, std::string>>&) { return kNotSupport; }
int DeviceAPI::SetRoiList(std::map<int, std::map<int, std::string>>) { return kNotSupport; }
int DeviceAPI::AddRoi(std::map<int, std::string>&, int&) { return kNotSupport; }
int DeviceAPI::DelRoi(std::list<int>) { return kNotSupport; }
int DeviceAPI::RestartCam() { return kNotSupport; }
int DeviceAPI::ForceSyncTime(std::string&) { return kNotSupport; }
void DeviceAPI::GetCameraSpecific(std::map<int, std::string>&) {}
void DeviceAPI::SetVideoMode(const std::string& mode) { m_VideoMode = mode; }
int DeviceAPI::SendSOAPMsg(SOAP_HEADER_TYPE, std::string, _xmlDoc*&) { return kNotSupport; }
int DeviceAPI::SetDynamicGop(bool) { return kNotSupport; }
int DeviceAPI::SetDynamicFps(bool) { return kNotSupport; }
int DeviceAPI::SetEnableSRTP(bool) { return kNotSupport; }
int DeviceAPI::ControlDoor(int, int, int) { return kNotSupport; }
int DeviceAPI::GetHardwareGroup(Json::Value&) { return kNotSupport; }
int DeviceAPI::SetHardwareGroup(const Json::Value&) { return kNotSupport; }
int DeviceAPI::RemoveHardwareGroup(const Json::Value&) { return kNotSupport; }
void DeviceAPI::SetAPIName(const std::string& name) { m_APIName = name; }
int DeviceAPI::UpdateConnAuth(DPNet::OWHttpClient&, const Json::Value&) { return kNotSupport; }
int DeviceAPI::GetImgByCustomize(unsigned char**, int*) { return kNotSupport; }
int DeviceAPI::GetHttpVersion() { return DPNet::HTTP_VER_DEF; }
bool DeviceAPI::IsFirmwareGreaterOrEqual(const std::string&) { return false; }
std::string DeviceAPI::GetDetCH() { return m_Channel; }

// Settings, firmware, certificates, activation, network
int DeviceAPI::RetrieveSettings(Json::Value&, const std::string&) { return kNotSupport; }
int DeviceAPI::GetCurrentSetting(Json::Value&, const int&) { return kNotSupport; }
int DeviceAPI::SetMiscSetting(Json::Value&) { return kNotSupport; }
int DeviceAPI::ResetCam(const std::string&) { return kNotSupport; }
int DeviceAPI::UpgradeByFile(const std::string&, bool) { return kNotSupport; }
int DeviceAPI::UploadCertFile(const std::string&, const std::string&) { return kNotSupport; }
int DeviceAPI::DeleteCertFile(const std::string&) { return kNotSupport; }
int DeviceAPI::ActivateCam(Json::Value&) { return kNotSupport; }
int DeviceAPI::GetActivateStatus(bool&) { return kNotSupport; }
int DeviceAPI::SetAiConfig(Json::Value&) { return kNotSupport; }
int DeviceAPI::SetNetworkSetting(const Json::Value&) { return kNotSupport; }
int DeviceAPI::SetNetworkByBroadcast(const Json::Value&) { return kNotSupport; }
int DeviceAPI::GetInfoFromCam(Json::Value&, const int&) { return kNotSupport; }

// Detection parameters by type, focus (GetPresetCnt: deviceapiptz.cpp)
int DeviceAPI::SetADParam(const std::map<int, std::string>&) { return kNotSupport; }
int DeviceAPI::SetTDParam(const std::map<int, std::string>&) { return kNotSupport; }
int DeviceAPI::SetPDParam(const std::map<int, std::string>&) { return kNotSupport; }
int DeviceAPI::SetQRParam(const std::map<int, std::string>&) { return kNotSupport; }
int DeviceAPI::SetDIOParam(const std::map<int, std::string>&, int) { return kNotSupport; }
int DeviceAPI::SetAutoFocus() { return kNotSupport; }

// Capability answers
bool DeviceAPI::IsApiSpecified(const std::string& key) { return m_DevCap.IsApiSpecified(key); }
unsigned int DeviceAPI::GetRtspProtocolCap() { return m_DevCap.GetRtspProtocolCap(); }
