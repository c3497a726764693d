// The driver of the later ACTi cameras and video servers ("actide"): ACTi URL commands under
// "/cgi-bin/cmd/<group>" with KEY='value' replies, several streams addressed by CHANNEL,
// digital I/O, two-way audio, fisheye views and analytics applications. Each job of the driver
// is a file of its own (actide*.cpp); the requests go through the DE exchange (actidepage.h).
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "deviceapi/deviceapi.h"

namespace kit {
class LongUpload;
}

class ACTiAPI_DE : public DeviceAPI {
public:
    ACTiAPI_DE(const std::string& host, int port, const std::string& user, const std::string& password,
               const std::string& channel, const DeviceCap& cap);
    ~ACTiAPI_DE() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int SetMotion(int sensitivity) override;
    int SetAlarm() override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetAlarmPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int option) override;
    int LensPTZStart(int cmd, int option) override;
    int LensPTZSpeedStart(int cmd, int speed, int option) override;
    int LensPTZStop(int cmd, int option) override;
    int LensPreset(int pos, std::string name) override;
    int GetApplicationInfo(std::list<std::map<std::string, std::string>>& apps) override;
    int TestConn() override;
    int GetModel(std::string& model) override;
    int SetCamParam(DevParamProfile& profile) override;
    int AudioOutConnect() override;
    int AudioOutSendData(char* data, int& length) override;
    int AudioOutFinish() override;
    int SetAudioOutputGain(const std::string& gain) override;
    int SetDINormalState(const std::map<int, int>& states) override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int TriggerDO(int output, bool blOn) override;
    int SetKeyFrameInterval(int interval) override;
    int RestartCam() override;
    int ForceSyncTime(std::string& result) override;

    // One window of the camera's MOTION_CONFIG (nine numbers).
    struct MotionConfig {
        int32_t first = 0;
        int32_t areaLeft = 0;
        int32_t areaTop = 0;
        int32_t areaRight = 0;
        int32_t areaBottom = 0;
        int32_t sensitivity = 0;
        int32_t threshold = 0;
        int32_t extra = 0;
        bool hasFlag = false;
        bool flag = false;
        // Merges the recorder's motion keys ("Sens", "Thres"; the window keys on window 1).
        void ApplyParams(const std::map<std::string, std::string>& params);
    };
    // 0 when the value holds exactly nine numbers, else 1 (the window untouched).
    static int ParseMotionConfig(const std::string& value, MotionConfig& config);
    static std::string BuildMotionConfig(const MotionConfig& config);
    // OBJ_MD_REGION as 15 numbers (cut or padded with zeros) and back.
    static std::vector<int> ParseObjMdRegion(const std::string& value);
    static std::string JoinObjMdRegion(const std::vector<int>& region);

protected:
    // ---- the exchange and the locations ----
    int SetParam(const std::string& group, const std::string& key, const std::string& value);
    int SetParamsVecByPath(const std::string& path, const std::vector<std::pair<std::string, std::string>>& pairs,
                           int timeout = 10);
    int GetStmPathPort(std::string& path, int& port, int stmNo);
    // "/cgi-bin/cmd/encoder", with "?CHANNEL=<channel>" on a video server.
    std::string EncoderPathOfDevice() const;
    bool IsVideoServer() const;

    // ---- camera parameters and on-screen display ----
    int SetImgParams(DevParamProfile& profile);
    int GetImgSettingParams(DevParamProfile& profile, bool& blSet, bool& blRestart,
                            std::map<std::string, std::string>& params);
    int DisableOtherOSD();
    int SetFirstOSDParams(DevParamProfile& profile, bool& blChange, std::map<std::string, std::string>& params);
    int SetOsdByStm(DevParamProfile& profile);
    int ParseOsdFormat(const std::string& path, std::vector<std::string>& fields);
    bool ApplyOsdProfile(const DevParamProfile& profile, std::vector<std::string>& fields);
    bool SetRealOsdPosition(int position, std::string& field);
    int EnableOtherStreamsFirstOsd();
    std::string GetMirrorFlipKey(int bit);

    // ---- time ----
    int SetNTPParams(DevParamProfile& profile);

    // ---- motion ----
    int GetSetMotionMdParams(std::map<std::string, std::string>& params);
    int SetMotionConfig(const std::map<std::string, std::string>& params);
    int SetMultiMotionConfig(const std::map<std::string, std::string>& params);
    int SetObjMdRegion(const std::map<std::string, std::string>& params);

    // ---- lens ----
    int SetManualFocus(int cmd);
    int SetManualIris(int cmd);
    std::string GetZoomSpeedText(int level);

    // ---- stream profile ----
    bool NeedSetStmParams(const std::string& fov, int stmNo);
    int SetStmParams(STM_ELEMENT& ele, int stmNo);
    int SetRtpOverUdpAndRtspAuth();
    int SetB2FrameDisable();
    int SetRotate0(bool& blChange);
    int SetTvStandard(int tvStandard, bool& blChange);
    int SetTvStandard_V2(int tvStandard, bool& blChange);
    int SetFov(STM_PROFILE& profile, bool& blChange);
    int SetSubFov(STM_PROFILE& profile, bool& blChange);
    int SetFisheyeMountType(int mountType, const std::string& fov);
    int SetStream1Reso2Def(STM_PROFILE& profile);
    int SetStm1ResoByStm2Fps(int fps);
    int SetStmSpecificReso(STM_PROFILE& profile, int stmNo, const std::string& selector);
    int SetStm1ResoByStm2MaxReso(STM_PROFILE& profile);
    int SetStmMinFps(STM_PROFILE& profile, int stmNo, int minFps);
    int SetStm1ResoByStm3Reso(STM_PROFILE& profile);
    int SetStm1ResoByOtherStmFps(STM_PROFILE& profile);
    // Reads one key of a stream and writes the wanted value when it differs.
    int SetStmKeyIfDiffers(int stmNo, const std::string& key, const std::string& wanted);

private:
    std::unique_ptr<kit::LongUpload> m_pAudioOutClient;
};
