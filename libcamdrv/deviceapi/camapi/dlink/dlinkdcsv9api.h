// The driver of the oldest D-Link DCS cameras ("dlinkdcsv9"): MJPEG over HTTP, video settings
// read from "/image.cgi" and written through the camera's "NULLCAM.HTM" form, one-step
// pan/tilt through "/pantiltcontrol.cgi".
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class OW_EXPORT DLinkDCSV9API : public DeviceAPI {
public:
    DLinkDCSV9API(const std::string& host, int port, const std::string& user, const std::string& password,
                  const std::string& channel, const DeviceCap& cap);
    ~DLinkDCSV9API() override;

    int SetStream(std::string reso, std::string fps, std::string quality) override;
    int SetLiveStream(std::string reso, std::string fps, std::string quality) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int option) override;
    int TestConn() override;
    int GetModel(std::string& model) override;

    // Reads by GET (a missing key gives 8); writes every pair, as a form post to the form and
    // pan/tilt pages (an answer the client cannot read counts as taken), else as a GET query.
    int GetParams(const std::string& path, std::map<std::string, std::string>& keys);
    int SetParams(const std::string& page, const std::map<std::string, std::string>& params);

private:
    int WriteVideoForm(const std::string& reso, const std::string& fps, const std::string& quality);
};
