// The driver of Sanyo HD cameras with pan, tilt, zoom and presets: the second generation's
// pages and streams, MJPEG also over RTSP, alarm inputs switched one request per input, moves
// and presets through the operation command page and the preset title page.
#pragma once

#include <map>
#include <string>

#include "deviceapi/camapi/sanyo/sanyohd2v2api.h"

class SANYOAPI_HDV5 : public SANYOAPI_HD2V2 {
public:
    SANYOAPI_HDV5(const std::string& host, int port, const std::string& user, const std::string& password,
                  const std::string& channel, const DeviceCap& cap);
    ~SANYOAPI_HDV5() override;

    int SetPreset(int position, std::string name) override;
    int DelPreset(int position, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int SetAlarm() override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int LensPTZ(int cmd, int option) override;
    int LensPreset(int position, std::string name) override;

private:
    int Hdv5StreamPathPort(const std::string& fps, std::string& path, int& port);
    // 7 without presets, 3 for a position outside the camera's; 0 otherwise.
    int Hdv5CheckPosition(int position) const;
    // Writes the titles to the preset page; 0 (after a one-second wait) when the camera took them.
    int Hdv5WriteTitles(const std::map<std::string, std::string>& titles);
};
