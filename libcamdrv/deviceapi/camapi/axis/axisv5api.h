// The driver of AXIS cameras and video encoders of VAPIX generation 5 ("axisv5"), and the base
// of the AXIS I/O-module and speaker drivers. Its files, by job: axisv5api.cpp (class,
// connection), vapix.{h,cpp} (parameter, definition, JSON and SOAP requests), axisv5channel.cpp
// (channel forms, firmware), axisv5capture.cpp (capture modes, channel sets, mount, TV
// standard), axisv5stream.cpp (stream profile, paths, zipstream), axisv5capreport.cpp (report
// frame and stream sections), axisv5basic.cpp (basic settings), axisv5ptzcap.cpp and
// axisv5imagecap.cpp (PTZ, optics, image, time, codec and application keys), axisv5apps.cpp
// (camera applications), axisv5optics.cpp (optics control).
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "deviceapi/deviceapi.h"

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
    int GetStreamPathPort(const STM_SETTING& stm, std::string& path, int& port);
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

    std::unique_ptr<DPNet::OWHttpClient> m_AudioOutClient;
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
