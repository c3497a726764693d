// The driver of the fourth IQEYE generation: the whole stream profile on the camera's first
// encoder stream (MJPEG by HTTP server push or H.264 over RTSP), the second and third encoder
// streams switched off; motion window 1 over the whole image; the audio input.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class IQEYEAPI_V4 : public DeviceAPI {
public:
    IQEYEAPI_V4(const std::string& host, int port, const std::string& user, const std::string& password,
                const std::string& channel, const DeviceCap& cap);
    ~IQEYEAPI_V4() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;

private:
    bool IsMotionEnabled();

    std::string m_Width = "640";
    std::string m_Height = "480";
};
