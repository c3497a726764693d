// The driver of second-generation Hikvision cameras and video servers ("hikvisionv2"): XML
// resources ("/System/deviceInfo", "/Streaming/channels/1", "/IO/outputs/1") read by GET and
// written back whole by PUT, some "/ISAPI/" resources for detection and time. Its files, by
// job: psiav2api.cpp (class, document helpers, connection, restart), psiav2profile.cpp (stream
// profiles), psiav2paths.cpp (stream,
// channel and view numbers, stream and snapshot paths), psiav2io.cpp (digital inputs and
// outputs), psiav2detect.cpp (event detection settings),
// psiav2camparam.cpp (camera parameters and time), psiav2ptz.cpp (PTZ,
// presets, lens).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "deviceapi/deviceapi.h"

class OW_EXPORT HIKVISIONV2API : public DeviceAPI {
public:
    using KeyMap = std::map<std::string, std::string>;

    HIKVISIONV2API(const std::string& host, int port, const std::string& user, const std::string& password,
                   const std::string& channel, const DeviceCap& cap);
    ~HIKVISIONV2API() override;

    // Stream profile (psiav2profile.cpp)
    int SetStmProfile(STM_PROFILE& profile) override;

    // Event detection (psiav2detect.cpp)
    int SetMotion(int unused) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetTamperingDet() override;
    int SetPirDet() override;
    int SetAlarm() override;

    // Camera parameters and time (psiav2camparam.cpp)
    int SetCamParam(DevParamProfile& profile) override;
    int ForceSyncTime(std::string& result) override;

    // PTZ, presets and lens (psiav2ptz.cpp)
    int LensPTZ(int cmd, int option) override;
    int LensPTZStart(int cmd, int option) override;
    int LensPTZSpeedStart(int cmd, int speed, int option) override;
    int LensPTZStop(int cmd, int option) override;
    int SetPreset(int pos, std::string name) override;
    int LensPreset(int pos, std::string name) override;

    // Paths (psiav2paths.cpp)
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;

    // Connection and maintenance (psiav2api.cpp)
    int TestConn() override;
    int GetModel(std::string& model) override;
    int SetKeyFrameInterval(int interval) override;
    int RestartCam() override;

    // Digital inputs and outputs (psiav2io.cpp)
    int SetDINormalState(const std::map<int, int>& states) override;
    int GetDONormalState(std::map<int, int>& states) override;
    int SetDONormalState(const std::map<int, int>& states) override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int TriggerDO(int output, bool blOn) override;

    // Own operations, after DeviceAPI's: the inputs' normal states and whether outputs are on.
    virtual int GetDINormalState(std::map<int, int>& states);
    virtual int IsDOTriggered(std::map<int, bool>& outputs);

    // Document helpers: element paths by local names from the root element; RET_CAMAPI codes.
    // GetParam gives 8 when no element has text and `value` came in empty; SetParam(s) add
    // missing elements and give 3 when a path can neither be found nor added.
    int GetParam(const std::string& path, const std::string& key, std::string& value);
    int SetParam(const std::string& path, const std::string& key, const std::string& value);
    int GetParams(const std::string& path, KeyMap& keys);
    int SetParams(const std::string& path, const KeyMap& keys);

    // The levels of the element at `key` of the ports (prefix + index + 1) as normal states
    // (0 "high", 1 "low", -1 other), and their writes (a reboot follows on a video server).
    int GetIOPortLevels(std::map<int, int>& states, const std::string& prefix, const std::string& key);
    int SetIOPortLevels(const std::map<int, int>& states, const std::string& prefix, const std::string& key);
    // An output's state from its status and power-on level texts.
    static int GetDOStateFromLevels(const std::string& status, const std::string& powerOn);
    // The switching body for the level (built escaped); "" when it cannot be built.
    static std::string BuildIOPortDataXml(const std::string& level);

    // Camera stream number (1 main, 2 sub) of a codec and resolution; 0 for a codec it does
    // not serve.
    int GetCamStreamIndex(int vdoType, const std::string& reso) const;
    // The view channel id of a view name (view-channel fisheye), else the text's number.
    int GetChannelIdByView(const std::string& text, bool blStreaming) const;
    // A video server's streaming channel id: channel, "0", stream number.
    std::string GetStreamingChannelId(int stmNo) const;
    int GetRtspPathPort(std::string& path, int& port, int number);
    int GetVideoServerRtspPathPort(std::string& path, int& port, int stmNo);
    // The restart, then the capability's activate time whatever its result.
    int RestartAndWait();

    // The steps of the stream profile: fisheye mount and streaming mode, mains frequency of
    // the TV standard, the models' resolution limits, one streaming channel (a stream number,
    // or a view channel id), the main stream's codec before the sub stream's.
    int SetFisheyeMode(int mountType);
    int SetPowerLineFrequency(int tvStandard);
    int AdjustStreamsForQuirks(const STM_PROFILE& profile);
    int SetStreamingChannel(const STM_ELEMENT& stm, int number);
    int AlignMainStreamCodec(int vdoType);
    // "25" gives "2500", "7.5" gives "700".
    static std::string FpsToMaxFrameRate(const std::string& fps);

    // The alarm inputs' event triggers (keeping each input's own notifications, or notifying
    // the center with SET_DI_V2) and their all-week schedules.
    int SetDITriggers();
    int SetDISchedules();

    // The steps of SetCamParam by mask bit, and the NTP server ("Ostwatch Suite": this NAS).
    int SetCamParamTime(const DevParamProfile& profile);
    int SetCamParamImage(DevParamProfile& profile);
    int SetCamParamIrcut(const DevParamProfile& profile);
    int SetCamParamOsd(const DevParamProfile& profile);
    int SetNtpServer(const std::string& server);

    // A continuous move at the speed text; the pan, tilt and zoom texts of a command (-1 for a
    // command without a vector); speed level 1 to 5 to text ("" otherwise); the camera preset
    // id offset past built-in presets (SKIP_BUILTIN_PRESETS) of n = position + 1; the preset
    // document (name escaped).
    int SendContinuousMove(int cmd, const std::string& speed);
    static int FillPTZVector(int cmd, const std::string& speed, KeyMap& values);
    static std::string SpeedLevelToText(int level);
    int GetPresetIdOffset(int n) const;
    static std::string BuildPTZPresetXml(int id, const std::string& name);

    static std::string IntText(int64_t value) { return std::to_string(value); }
    static std::string BoolText(bool blValue) { return blValue ? "true" : "false"; }

protected:
    // The number of the saved stream (0 recording, 1 live, 2 mobile) for its path.
    int PathNumberOfStream(int which) const;

    bool m_blDIConfigured = false;
};
