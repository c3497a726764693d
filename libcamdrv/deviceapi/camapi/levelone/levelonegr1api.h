// The driver of the LevelOne group-1 cameras: settings in named groups of key=value parameters
// ("/adm/get_group.cgi", "/adm/set_group.cgi"), pan, tilt and presets through "/pt/ptctrl.cgi",
// MJPEG over HTTP or MPEG4 and H.264 over RTSP, snapshots from "/img/snapshot.cgi".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "deviceapi/deviceapi.h"

class LevelOneGr1API : public DeviceAPI {
public:
    LevelOneGr1API(const std::string& host, int port, const std::string& user, const std::string& password,
                   const std::string& channel, const DeviceCap& cap);
    ~LevelOneGr1API() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int option) override;
    int LensPreset(int pos, std::string name) override;
    int TestConn() override;

    // One group's values of the keys of `params`: 0, the read's failure, or 8 at the first
    // key the group lacks (the keys after it keep their values).
    int GetGroupParams(const std::string& group, std::map<std::string, std::string>& params);
    int GetGroupParam(const std::string& group, const std::string& key, std::string& value);
    // Writes the pairs into the group in one request.
    int SetGroupParams(const std::string& group, const std::map<std::string, std::string>& params);

private:
    int PresetRequest(const std::string& target);
};
