// The driver of the IPUX cameras of the first firmware: parameter groups of
// "/cgi/admin/param.cgi" for streams, presets, inputs, audio, time and image, with the camera's
// single-purpose CGIs for pan and tilt, the motion window, input triggers, the stream form of
// some models and the restart.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class IPuxFW1API : public DeviceAPI {
public:
    IPuxFW1API(const std::string& host, int port, const std::string& user, const std::string& password,
               const std::string& channel, const DeviceCap& cap, bool over_ssl = false);
    ~IPuxFW1API() override;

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
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int speed) override;
    int LensPreset(int pos, std::string name) override;
    int TestConn() override;
    int SetCamParam(DevParamProfile& profile) override;
    int RestartCam() override;
    int ForceSyncTime(std::string& result) override;

private:
    // The stream form of the models with the unofficial video CGI.
    int SetStmProfileByForm(STM_PROFILE& profile);
    int CheckPresetPos(int pos);
    int SetTimeParams(const DevParamProfile& profile);
    int SetImageParams(const DevParamProfile& profile);
};
