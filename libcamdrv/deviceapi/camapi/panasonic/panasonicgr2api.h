// The driver of Panasonic group-2 cameras: settings read from "/cgi-bin/getdata" (lines
// "KEY,value"), lens, presets, motion window and JPEG quality through their CGIs, and the
// MJPEG path built from the stream identifier of "getuid".
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class PanasonicGr2API : public DeviceAPI {
public:
    PanasonicGr2API(const std::string& host, int port, const std::string& user, const std::string& password,
                    const std::string& channel, const DeviceCap& cap);
    ~PanasonicGr2API() override;

    int SetStream(std::string reso, std::string fps, std::string quality) override;
    int SetLiveStream(std::string reso, std::string fps, std::string quality) override;
    int SetPreset(int no, std::string name) override;
    int DelPreset(int no, std::string name) override;
    int SetMotion(int mode) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& method, int stream) override;
    int LensPTZ(int cmd, int speed) override;
    int LensPreset(int no, std::string name) override;
    int TestConn() override;
    int GetModel(std::string& model) override;

    // One key of the "getdata" page, its first character (the camera's lead) dropped.
    int GetParam(const std::string& key, std::string& value);
    int GetUid(int vdoType, std::string& uid);
    static std::string GetResoWidthText(const std::string& reso);
    static std::string GetJpegQualityText(const std::string& quality);
    static std::string GetSensitivityText(int sensitivity);

protected:
    int CheckPresetNo(int no);
    int SetJpegStream(STM_SETTING& saved, const std::string& reso, const std::string& fps, const std::string& quality);
    int JpegPathPort(const STM_SETTING& stm, std::string& path, int& port);
    int ReadGetdata(const std::string& key, std::string& raw);
};
