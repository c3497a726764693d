// The driver of the first-generation Edimax cameras: the parameter CGI under "/camera-cgi/"
// ("action=list&group=G" answers "key=value" lines, "action=update&key=value..." writes) and
// the pan/tilt CGI.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class EDIMAXAPI_V1 : public DeviceAPI {
public:
    using ParamMap = std::map<std::string, std::string>;

    EDIMAXAPI_V1(const std::string& host, int port, const std::string& user, const std::string& password,
                 const std::string& channel, const DeviceCap& cap);
    ~EDIMAXAPI_V1() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int speed) override;
    int TestConn() override;

    int GetParam(const std::string& group, const std::string& key, std::string& value);
    int GetParams(const std::string& group, ParamMap& params);
    int SetParams(const ParamMap& params);
    static std::string GetCompression(const std::string& quality);
};
