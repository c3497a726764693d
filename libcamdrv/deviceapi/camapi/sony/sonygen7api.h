// The driver of Sony generation-7 cameras: settings read with "inquiry.cgi" groups and written
// through the "/command/" pages (key=value), H.264 over RTSP or JPEG over HTTP.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class SONYAPI_GEN7 : public DeviceAPI {
public:
    SONYAPI_GEN7(const std::string& host, int port, const std::string& user, const std::string& password,
                 const std::string& channel, const DeviceCap& cap);
    ~SONYAPI_GEN7() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& type, int stream) override;
    int TestConn() override;
    int GetModel(std::string& model) override;

    // The path and port of a stream number under the saved video and stream type.
    int GetStmPathPort(std::string& path, int& port, int stmNo);

private:
    int SetVideoStd(int tvStandard);
    int SetOperationMode(const std::string& fov);
    int SetWDROff();
};
