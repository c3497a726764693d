// The driver of second-generation Panasonic i-PRO cameras: settings read from the "setdata"
// page (lines "KEY,value"), changes through the feature CGIs, lens moves by POST.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class PanasonicIPro2API : public DeviceAPI {
public:
    PanasonicIPro2API(const std::string& host, int port, const std::string& user, const std::string& password,
                      const std::string& channel, const DeviceCap& cap);
    ~PanasonicIPro2API() override;

    int CheckStmProfile(const STM_PROFILE& profile, bool& matched) override;
    int SetStmProfile(STM_PROFILE& profile) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int SetCodecOptimizationText(const std::string& text) override;
    int SetMotion(int mode) override;
    int SetAudio(int codec) override;
    int SetCamParam(DevParamProfile& profile) override;
    int ForceSyncTime(std::string& syncTime) override;
    int SetAlarm() override;
    int SetAudioDet() override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int stream) override;
    int LensPTZ(int cmd, int unused) override;
    int LensPTZStart(int cmd, int unused) override;
    int LensPTZSpeedStart(int cmd, int speed, int unused) override;
    int LensPTZStop(int cmd, int unused) override;
    int TestConn() override;
    int SetDINormalState(const std::map<int, int>& states) override;
    int SetDONormalState(const std::map<int, int>& states) override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int TriggerDO(int output, bool blOn) override;
    int SetKeyFrameInterval(int interval) override;
    int RestartCam() override;
    int SetADParam(const std::map<int, std::string>& params) override;
    // Whether the alarm output is active (entry 0).
    virtual int IsDOTriggered(std::map<int, bool>& result);

    using KeyMap = std::map<std::string, std::string>;

    // Request helpers: the "setdata" page read once and its keys picked ("" for a key it
    // lacks; an empty map is refused), and GETs of "path?k=v&..." of the non-empty values.
    int GetParam(const std::string& path, const std::string& key, std::string& value, const std::string& sep);
    int GetParams(const std::string& path, KeyMap& keys, const std::string& sep);
    int SetParam(const std::string& path, const std::string& key, const std::string& value);
    int SetParams(const std::string& path, const KeyMap& keys);
    static std::string BuildQueryPath(const std::string& path, const KeyMap& keys);
    // "" for 1, else prefix + n.
    static std::string GetIndexSuffix(int& n, const std::string& prefix);
    // "_CH<channel>" on a device of several channels ("" for channel 1 unless keepFirst).
    static std::string GetChannelSuffix(unsigned int count, const std::string& channel, bool keepFirst);

    // Camera parameters: one read of the keys the profile needs, then one write per step.
    int GetCamParams(KeyMap& current, const DevParamProfile& profile);
    int SetNtpParam(KeyMap& current, const std::string& server);
    int SetMirror(KeyMap& current, const DevParamProfile& profile);
    int SetRotate(KeyMap& current, DevParamProfile& profile);
    int SetOSD(KeyMap& current, const DevParamProfile& profile);
    int SetExposure(KeyMap& current, const DevParamProfile& profile);
    static std::string GetOsdPositionText(int position, bool portrait);
    static std::string GetAudioEncText(int codec, bool forWrite);

    // Streams: the image mode first, then the used streams' settings; unused streams off.
    int GetStmPathPort(std::string& path, int& port, int stmNo);
    int SetImageMode(const STM_PROFILE& profile);
    int GetImageMode(KeyMap& current);
    bool BuildImageModeParams(const STM_PROFILE& profile, KeyMap& current, KeyMap& changes);
    std::string GetRealImgModeText(const STM_PROFILE& profile);
    int GetStmParams(const STM_PROFILE& profile, KeyMap& current);
    bool BuildStmParams(const STM_PROFILE& profile, KeyMap& current, KeyMap& changes);
    bool DisableUnusedStms(const STM_PROFILE& profile, KeyMap& current, KeyMap& changes);
    int SetStmParams(const STM_PROFILE& profile, KeyMap& current);
    bool IsStmResoSupported(const std::string& reso, int tvStd, const std::string& fov, int stmNo);
    static std::string GetRealFpsText(const std::string& fps, const STM_PROFILE& profile);
    static std::string GetImgModeFps(const std::string& text);
    static std::string GetFisheyeImgModeText(const std::string& fov);
    static std::string GetMountTypeText(int mountType);
    static std::string GetQualityText(const std::string& quality);
    static bool SetIfDiffers(KeyMap& changes, const std::string& key, const std::string& current,
                             const std::string& wanted);

protected:
    // Whether the image mode follows the profile (a multi-channel device without views: no).
    bool ImageModeApplies();
    std::string StmChannelSuffix(int stmNo);
    // A lens POST of the path and its pairs, the body a lone "?".
    int PostLens(const std::string& path, const KeyMap& pairs);
    std::string ChannelSuffix();
    bool IsMultiChannel();
};
