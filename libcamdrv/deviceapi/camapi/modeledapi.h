// The driver of the camera models described by the table inside it: MJPEG cameras whose
// stream comes from a fixed CGI path (some with fixed PTZ step commands) and a few RTSP devices
// whose stream path follows from the channel. The model is chosen by a marker word of the
// capability's api_specific list.
#pragma once

#include <string>

#include "deviceapi/deviceapi.h"

class OW_EXPORT ModeledAPI : public DeviceAPI {
public:
    ModeledAPI(const std::string& host, int port, const std::string& user, const std::string& password,
               const std::string& channel, const DeviceCap& cap);
    ~ModeledAPI() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int option) override;
    bool IsModeledAPI() override;

private:
    std::string m_StreamPath;
    std::string m_PanLeftPath;
    std::string m_PanRightPath;
    std::string m_TiltUpPath;
    std::string m_TiltDownPath;
    std::string m_ZoomInPath;
    std::string m_ZoomOutPath;
    std::string m_HomePath;
    int m_ShotType = 2;
};

// The channel text read as a decimal number, minus one, in decimal ("0" stays "0").
OW_EXPORT std::string GetChIndexStr(const std::string& channel);
