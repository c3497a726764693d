// The driver of first-generation AVIPC cameras: settings through the parameter CGI, stream
// settings handed over stream by stream (SetStream, SetLiveStream), lens steps and named server
// presets through the PTZ CGIs.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class AVIPCAPI : public DeviceAPI {
public:
    AVIPCAPI(const std::string& host, int port, const std::string& user, const std::string& password,
             const std::string& channel, const DeviceCap& cap);
    ~AVIPCAPI() override;

    int SetStream(std::string reso, std::string fps, std::string quality) override;
    int SetLiveStream(std::string reso, std::string fps, std::string quality) override;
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

private:
    // The image settings of all four streams for one stream's resolution, frame rate and quality.
    int WriteImageSettings(const std::string& reso, const std::string& fps, const std::string& quality);
    int StreamPathPort(const std::string& reso, std::string& path, int& port);
    int CheckPresetPos(int pos) const;
};
