// The driver of the second-generation Edimax cameras: the parameter CGI under "/camera-cgi/"
// as the first generation's, the web-setup forms under "/form/" and up to three image streams
// (I0, I1 and, with H.264, I2) set from the recorder's recording stream.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class EDIMAXAPI_V2 : public DeviceAPI {
public:
    using ParamMap = std::map<std::string, std::string>;

    EDIMAXAPI_V2(const std::string& host, int port, const std::string& user, const std::string& password,
                 const std::string& channel, const DeviceCap& cap);
    ~EDIMAXAPI_V2() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int LensPTZ(int cmd, int speed) override;
    int LensPreset(int pos, std::string name) override;
    int SetPTZSpeed(int speed, int option) override;
    int SetCamParam(DevParamProfile& profile) override;

    int GetParam(const std::string& group, const std::string& key, std::string& value);
    // Fills the keys the listing holds; a key it lacks keeps its value.
    int GetParams(const std::string& group, ParamMap& params);
    int SetParam(const std::string& key, const std::string& value);
    int SetParams(const ParamMap& params);
    int SetPixelMode(bool blLarge);
    bool IsMotionWindowOn();
    static std::string GetI0Compression(const std::string& quality);
    static std::string GetI1Compression(const std::string& quality);
    static std::string GetI2Compression(const std::string& quality);
};
