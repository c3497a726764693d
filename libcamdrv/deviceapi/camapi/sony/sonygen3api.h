// The driver of Sony generation-3 cameras: JPEG over HTTP or MPEG-4 and H.264 over RTSP, one
// parameter set per codec kept in step with the recording stream, pan, tilt, zoom, presets,
// motion detection, alarm input and audio.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class SONYAPI_GEN3 : public DeviceAPI {
public:
    SONYAPI_GEN3(const std::string& host, int port, const std::string& user, const std::string& password,
                 const std::string& channel, const DeviceCap& cap);
    ~SONYAPI_GEN3() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int SetMotion(int sensitivity) override;
    int SetAlarm() override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int audioType) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& type, int stream) override;
    int TestConn() override;
    int GetModel(std::string& model) override;
    int LensPTZ(int cmd, int option) override;
    int LensPreset(int pos, std::string name) override;
    int LensSpeedPreset(int pos, std::string name, int speed) override;

private:
    int GetStmPathPort(std::string& path, int& port, const std::string& fps);
    int GotoPreset(int pos, int speed);
};
