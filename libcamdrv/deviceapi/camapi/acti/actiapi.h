// The driver of the first generation of ACTi URL-command cameras: one video stream (MJPEG or
// MPEG4) over RTSP, presets and single PTZ steps, whole-picture motion detection and the
// audio input.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "deviceapi/camapi/acti/actimotion.h"
#include "deviceapi/deviceapi.h"

class ACTiAPI : public DeviceAPI {
public:
    ACTiAPI(const std::string& host, int port, const std::string& user, const std::string& password,
            const std::string& channel, const DeviceCap& cap);
    ~ACTiAPI() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetAlarmPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int speed) override;
    int LensPreset(int pos, std::string name) override;
    int TestConn() override;
    int GetModel(std::string& model) override;
    int RestartCam() override;

    // The camera's MOTION_CONFIG: eight numbers, or nine with `flag` after the first.
    using MotionConfig = acti::MotionConfig;
    // 0, or RET_CAMAPI_FAIL (the record untouched) unless the text holds eight or nine numbers.
    static int ParseMotionConfig(const std::string& text, MotionConfig& config);
    static std::string BuildMotionConfig(const MotionConfig& config);

    static std::string VdoType2EncoderStr(int vdoType);
    static std::string GetMjpegQualityStr(const std::string& quality);
    static std::string GetVideoQualityStr(const std::string& quality);
    static std::string GetBitrateStr(int kbps);
    // 1 and the current text replaced when the two differ, else 0.
    static int AssignIfDiffer(std::string& current, const std::string& wanted);

    int SetRtpOverUdpAndRtspAuth();
    int SetB2FrameDisable();

protected:
    int SetParam(const std::string& group, const std::string& key, const std::string& value);
};
