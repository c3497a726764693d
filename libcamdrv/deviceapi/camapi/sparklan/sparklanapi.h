// The driver of SparkLAN cameras: the video form ("image.cgi" read, "VIDEO.HTM" written), one
// JPEG stream over HTTP, snapshots and pan/tilt steps.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class SparkLANAPI : public DeviceAPI {
public:
    SparkLANAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                const std::string& channel, const DeviceCap& cap);
    ~SparkLANAPI() override;

    int SetStream(std::string reso, std::string fps, std::string quality) override;
    int SetLiveStream(std::string reso, std::string fps, std::string quality) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& type, int stream) override;
    int LensPTZ(int cmd, int option) override;
    int TestConn() override;

private:
    // Applies the video form; 0 with the texts the caller may save.
    int ApplyVideo(const std::string& reso, const std::string& fps, const std::string& quality);
    // POST of "/<cgi>?k=v&..." (keys in byte order, values encoded once) with the body "?".
    int SendCgi(const std::string& cgi, const std::map<std::string, std::string>& values);
};
