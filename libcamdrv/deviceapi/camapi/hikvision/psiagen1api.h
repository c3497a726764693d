// The driver of first-generation Hikvision cameras ("hikvision"): a tree of XML resources
// ("/System/deviceInfo", "/Streaming/channels/1", "/MotionDetection/1") read by GET and written
// back whole by PUT. One streaming channel (the one of the recording codec), a fixed motion
// region and trigger, the motion sensitivity and the audio input. Its files: psiagen1api.cpp
// (class, document helpers, connection, paths), psiagen1settings.cpp (stream profile, motion,
// audio). PTZ and presets keep DeviceAPI's answers (not supported).
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class HIKVISIONAPI : public DeviceAPI {
public:
    using KeyMap = std::map<std::string, std::string>;

    HIKVISIONAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                 const std::string& channel, const DeviceCap& cap);
    ~HIKVISIONAPI() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetMotion(int unused) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int codec) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;
    int GetModel(std::string& model) override;

    // Document helpers: element paths by local names from the root element; RET_CAMAPI codes
    // (8 for a missing or empty element, 3 for an element path that matches nothing).
    int GetParam(const std::string& path, const std::string& key, std::string& value);
    int SetParam(const std::string& path, const std::string& key, const std::string& value);
    int GetParams(const std::string& path, KeyMap& keys);
    int SetParams(const std::string& path, const KeyMap& keys);

    // Recorder texts to camera texts: "" for a text outside the tables.
    static std::string ResoToWidth(const std::string& reso);
    static std::string ResoToHeight(const std::string& reso);
    static std::string QualityToFixedQuality(const std::string& quality);
    // "15" gives "1500"; "" for a text that is no positive whole number.
    static std::string FpsToMaxFrameRate(const std::string& fps);
};
