// The driver of Sony generation-4 cameras: JPEG over HTTP or MPEG-4 over RTSP, settings read
// with inquiry groups and written whole through "/command/" setting pages, motion window 1,
// alarm data and the audio input.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class SONYAPI_GEN4 : public DeviceAPI {
public:
    SONYAPI_GEN4(const std::string& host, int port, const std::string& user, const std::string& password,
                 const std::string& channel, const DeviceCap& cap);
    ~SONYAPI_GEN4() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetMotion(int sensitivity) override;
    int SetAlarm() override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int audioType) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& type, int stream) override;
    int TestConn() override;
    int GetModel(std::string& model) override;

private:
    int GetStmPathPort(std::string& path, int& port, const std::string& fps);
};
