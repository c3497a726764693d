// What the second and third IQEYE generations share: MJPEG by HTTP server push with an image
// size selector, H.264 over RTSP, motion window 1 over the whole image and the audio input, all
// set through object identifiers. The two generations differ in rows (tables, identifiers,
// motion windows) that the generation number picks.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class IQEYEPushAPI : public DeviceAPI {
public:
    ~IQEYEPushAPI() override;

    int SetVdoStmType(int vdoType, int stmType) override;
    int SetStream(std::string reso, std::string fps, std::string quality) override;
    int SetLiveStream(std::string reso, std::string fps, std::string quality) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;

protected:
    // generation: 2 or 3.
    IQEYEPushAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                 const std::string& channel, const DeviceCap& cap, int generation);

    // Frame rate, bit rate and JPEG quality of the stream; 0 when the camera took them.
    int SetStreamOids(const std::string& fps, const std::string& quality);
    int StreamPathPort(const STM_SETTING& stm, std::string& path, int& port);
    // The image size selector of a resolution of the MJPEG list ("8", "4", "2", "1").
    std::string SizeSelector(const std::string& reso);

    int m_Generation;
    std::string m_Width = "640";
    std::string m_Height = "480";
};

class IQEYEAPI_V2 : public IQEYEPushAPI {
public:
    IQEYEAPI_V2(const std::string& host, int port, const std::string& user, const std::string& password,
                const std::string& channel, const DeviceCap& cap);
};

class IQEYEAPI_V3 : public IQEYEPushAPI {
public:
    IQEYEAPI_V3(const std::string& host, int port, const std::string& user, const std::string& password,
                const std::string& channel, const DeviceCap& cap);
    // The sensor mode of the model, codec and resolution first.
    int SetStream(std::string reso, std::string fps, std::string quality) override;
};
