// The driver of Sony generation-5 cameras: inquiry groups and "/command/" setting pages, JPEG
// over HTTP or RTSP and MPEG-4 or H.264 over RTSP, with per-model quirks of the capability.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class SONYAPI_GEN5 : public DeviceAPI {
public:
    SONYAPI_GEN5(const std::string& host, int port, const std::string& user, const std::string& password,
                 const std::string& channel, const DeviceCap& cap);
    ~SONYAPI_GEN5() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int SetMotion(int sensitivity) override;
    int SetAlarm() override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int audioType) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& type, int stream) override;
    int TestConn() override;
    int GetModel(std::string& model) override;
    int SetCamParam(DevParamProfile& profile) override;
    int SetKeyFrameInterval(int interval) override;
    int LensPTZ(int cmd, int option) override;
    int LensPTZStart(int cmd, int option) override;
    int LensPTZSpeedStart(int cmd, int speed, int option) override;
    int LensPTZStop(int cmd, int option) override;
    int LensABSPosition(int x, int y) override;
    int LensPreset(int pos, std::string name) override;
    int LensSpeedPreset(int pos, std::string name, int speed) override;

    // The path and port of a stream number (below 1 read as 1) under the saved types.
    int GetStmPathPort(std::string& path, int& port, int stmNo);

private:
    int ForceNtscMode();
    int DisableVideoOut();
    int SetRatioMode(const std::string& fov, const std::string& recReso);
    int SetVideoStd(int tvStandard);
    int DoSpeedPreset(int pos, int speed);
    std::string GetZoomSpeedText(int level);
    int PostCommand(const std::string& target);
    int SetCamParamSystem(const DevParamProfile& profile);
    int SetCamParamImage(const DevParamProfile& profile);
};
