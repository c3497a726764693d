// The driver of ACTi TCM cameras: several streams addressed by CHANNEL, day and night encoder
// values, view modes of multi-view and fisheye models, presets, PTZ steps, motion, audio,
// camera parameters and time synchronisation, over the ACTi URL commands.
#pragma once

#include <list>
#include <map>
#include <string>

#include "deviceapi/camapi/acti/actimotion.h"
#include "deviceapi/deviceapi.h"

class ACTiAPI_TCM : public DeviceAPI {
public:
    ACTiAPI_TCM(const std::string& host, int port, const std::string& user, const std::string& password,
                const std::string& channel, const DeviceCap& cap);
    ~ACTiAPI_TCM() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetAlarmPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int speed) override;
    int LensPreset(int pos, std::string name) override;
    int TestConn() override;
    int GetModel(std::string& model) override;
    int SetCamParam(DevParamProfile& profile) override;
    int RestartCam() override;
    int ForceSyncTime(std::string& result) override;

    using MotionConfig = acti::MotionConfig;

    // The RTSP path and port of a stream number.
    int GetStmPathPort(std::string& path, int& port, int stmNo);

    // Stream profile steps.
    int SetRtpOverUdpAndRtspAuth();
    int SetFov(const std::string& fov);
    int SetB2FrameDisable();
    int SetFisheyeMountType(int mountType);
    int SetStmDefault(const std::string& fov, int vdoType, int stmNo);
    int SetStmParams(const STM_ELEMENT& ele, int stmNo);
    int ApplyStmParams(std::map<std::string, std::string>& keys, int stmNo);
    static void SetNightParams(int& changed, const STM_ELEMENT& ele, std::map<std::string, std::string>& keys);

    static std::string GetFovViewMode(const std::string& fov);
    static std::string GetFisheyeInstallStr(int mountType, const std::string& suffix);
    static std::string VdoType2EncoderStr(int vdoType);
    static std::string GetVideoQualityStr(const std::string& quality);
    static std::string GetMjpegQualityStr(const std::string& quality);
    static std::string GetBitrateStr(int kbps);

    // Camera parameters.
    int SetNTPParams(const DevParamProfile& profile);
    int SetImgParams(const DevParamProfile& profile);
    int SetFirstOSDParams(int& changed, const DevParamProfile& profile, std::map<std::string, std::string>& keys);
    static void SplitByComma(const std::string& text, std::list<std::string>& out);
    static std::string JoinWithComma(const std::list<std::string>& items);
    static int AssignIfDiffers(std::string& target, const std::string& source);
    static std::string GetLineFreqText(int code);
    static std::string GetDayNightText(int mode);
    static std::string GetOsdPositionText(int position);

protected:
    int SetParam(const std::string& group, const std::string& key, const std::string& value);
    int ReadImgParams(bool& blRead, const DevParamProfile& profile, std::map<std::string, std::string>& keys);
};
