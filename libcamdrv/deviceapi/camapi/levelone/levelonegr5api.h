// The driver of LevelOne group-5 cameras: settings groups behind "config_<group>.cgi" (Act=1
// reads the group's key=value lines, Act=2 writes pairs), image settings in script form behind
// getaudvid/getstream, and the lens behind camctrl/ccdctrl.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "deviceapi/deviceapi.h"

class LevelOneGr5API : public DeviceAPI {
public:
    LevelOneGr5API(const std::string& host, int port, const std::string& user, const std::string& password,
                   const std::string& channel, const DeviceCap& cap);
    ~LevelOneGr5API() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int SetAlarm() override;
    int SetAudio(int type) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetDiTrigValue(std::string& value) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int speed) override;
    int LensPreset(int pos, std::string name) override;
    int TestConn() override;
    int SetCamParam(DevParamProfile& profile) override;

private:
    // The RTSP path and port of a camera stream number.
    int Gr5StreamPathPort(int stmNo, std::string& path, int& port);
    // Deletes the presets at the positions (from 0) in one request.
    int Gr5DelPresets(const std::vector<int>& positions);
    int Gr5SetNtp(const DevParamProfile& profile);
    int Gr5SetMirrorFlip(const DevParamProfile& profile);
    int Gr5SetFrequency(const DevParamProfile& profile);
    int Gr5SetInfrared(const DevParamProfile& profile);
    int Gr5SetTimeStamp(const DevParamProfile& profile);
};
