// The driver of the first-generation Y-cam cameras: "/form/" pages, a "get" page answering one
// "NAME=value" line per parameter and a "set" page taking the parameters in its query.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class YCAMAPI : public DeviceAPI {
public:
    YCAMAPI(const std::string& host, int port, const std::string& user, const std::string& password,
            const std::string& channel, const DeviceCap& cap);
    ~YCAMAPI() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;
    int SetCamParam(DevParamProfile& profile) override;

    virtual std::string GetRealBitrate(const std::string& quality);
    virtual std::string GetRealResoText(const std::string& reso);

private:
    bool IsMotionWindowEnabled();
};
