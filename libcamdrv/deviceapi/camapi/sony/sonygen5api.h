// The driver of Sony generation-5 cameras: inquiry groups and "/command/" setting pages, JPEG
// over HTTP or RTSP and MPEG-4 or H.264 over RTSP, with per-model quirks of the capability.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class SONYAPI_GEN5 : public DeviceAPI {
public:
    SONYAPI_GEN5(const std::string& host, int port, const std::string& user, const std::string& password,
                 const std::string& channel, const DeviceCap& cap);
    ~SONYAPI_GEN5() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& type, int stream) override;
    int TestConn() override;
    int GetModel(std::string& model) override;
    int SetKeyFrameInterval(int interval) override;

    // The path and port of a stream number (below 1 read as 1) under the saved types.
    int GetStmPathPort(std::string& path, int& port, int stmNo);

private:
    int ForceNtscMode();
    int DisableVideoOut();
    int SetRatioMode(const std::string& fov, const std::string& recReso);
    int SetVideoStd(int tvStandard);
};
