// The Compro IP530 driver: the Compro parameter groups on a single stream "S1", MJPEG and
// MPEG-4 only, no camera settings and no two-way audio.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class COMPROIP530API : public DeviceAPI {
public:
    COMPROIP530API(const std::string& host, int port, const std::string& user, const std::string& password,
                   const std::string& channel, const DeviceCap& cap);
    ~COMPROIP530API() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int option) override;
    int LensPreset(int pos, std::string name) override;
    int TestConn() override;

    // One key of a group (the stream part only when `stream` is not empty): 0 with the value,
    // RET_CAMAPI_KEY_NOT_FOUND when the group lacks it, else the request's result.
    int GetParam(const std::string& group, const std::string& stream, const std::string& key, std::string& value,
                 const std::string& sep);
    // Every key of the map; the first missing one ends the lookup with RET_CAMAPI_KEY_NOT_FOUND.
    int GetParams(const std::string& group, const std::string& stream, std::map<std::string, std::string>& values,
                  const std::string& sep);
    int SetParam(const std::string& group, const std::string& stream, const std::string& key,
                 const std::string& value);
    // All entries of the map in key order, empty values too.
    int SetParams(const std::string& group, const std::string& stream,
                  const std::map<std::string, std::string>& values);
};
