// The driver of early Vivotek cameras that serve JPEG pictures over HTTP: it changes nothing on
// the camera, tests the connection and names where the pictures are fetched.
#pragma once

#include <string>

#include "deviceapi/deviceapi.h"

class OW_EXPORT Vivotek2API : public DeviceAPI {
public:
    Vivotek2API(const std::string& host, int port, const std::string& user, const std::string& password,
                const std::string& channel, const DeviceCap& cap);
    ~Vivotek2API() override;

    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;

private:
    // The camera's size code of a resolution text ("half" 1, "standard" 2, "double" 3; "" else).
    static std::string GetSizeCode(const std::string& reso);
    int JpegPathPort(const STM_SETTING& stm, std::string& path, int& port) const;
};
