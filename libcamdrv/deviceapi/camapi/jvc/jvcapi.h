// The driver of the JVC cameras with named parameters under "/api/param": one MJPEG stream of
// encoder 1 (frame size and quality), motion detection over the whole image and its level,
// the video of "/api/video".
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class JVCAPI : public DeviceAPI {
public:
    JVCAPI(const std::string& host, int port, const std::string& user, const std::string& password,
           const std::string& channel, const DeviceCap& cap);
    ~JVCAPI() override;

    int SetStream(std::string reso, std::string fps, std::string quality) override;
    int SetLiveStream(std::string reso, std::string fps, std::string quality) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;

private:
    // Frame size and quality of encoder 1; 0 when the camera holds or took them.
    int SetEncoder(const std::string& reso, const std::string& quality);
    bool IsMotionEnabled();
    int VideoPathPort(const std::string& fps, std::string& path, int& port);
};
