// The driver of the first IQEYE generation: one MJPEG stream served by HTTP server push, set
// through object identifiers (resolution, JPEG quality, motion window 1).
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class IQEYEAPI_V1 : public DeviceAPI {
public:
    IQEYEAPI_V1(const std::string& host, int port, const std::string& user, const std::string& password,
                const std::string& channel, const DeviceCap& cap);
    ~IQEYEAPI_V1() override;

    int SetVdoStmType(int vdoType, int stmType) override;
    int SetStream(std::string reso, std::string fps, std::string quality) override;
    int SetLiveStream(std::string reso, std::string fps, std::string quality) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;

private:
    // The resolution and quality of the one stream; true when the camera took them.
    int SetOneStream(const std::string& reso, const std::string& quality, const char* func);
    int PushPathPort(const std::string& fps, std::string& path, int& port);
};
