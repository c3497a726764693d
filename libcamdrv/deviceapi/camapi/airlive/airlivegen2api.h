// The driver of the AirLive cameras that keep their settings in the configuration CGI
// "/config.cgi": the recording stream on numbered stream profiles, the camera's time, image and
// day/night settings, motion window 0 and audio.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class AIRLIVEAPI_GEN2 : public DeviceAPI {
public:
    AIRLIVEAPI_GEN2(const std::string& host, int port, const std::string& user, const std::string& password,
                    const std::string& channel, const DeviceCap& cap);
    ~AIRLIVEAPI_GEN2() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;
    int SetCamParam(DevParamProfile& profile) override;

private:
    // The camera's stream profile of a resolution in a video mode; "" when it has none.
    std::string Reso2ProfileNo(const std::string& reso, const std::string& videoMode) const;
};
