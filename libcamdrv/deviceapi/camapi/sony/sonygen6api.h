// The driver of Sony generation-6 cameras: inquiry groups and "/command/" setting pages,
// H.264 over RTSP or JPEG over HTTP, a high-frame-rate mode that needs a reboot to leave.
#pragma once

#include <list>
#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class SONYAPI_GEN6 : public DeviceAPI {
public:
    SONYAPI_GEN6(const std::string& host, int port, const std::string& user, const std::string& password,
                 const std::string& channel, const DeviceCap& cap);
    ~SONYAPI_GEN6() override;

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
    int LensPTZ(int cmd, int option) override;
    int LensPTZStart(int cmd, int option) override;
    int LensPTZSpeedStart(int cmd, int speed, int option) override;
    int LensPTZStop(int cmd, int option) override;
    int LensPreset(int pos, std::string name) override;
    int LensSpeedPreset(int pos, std::string name, int speed) override;
    int SetCamParam(DevParamProfile& profile) override;

    // The path and port of a stream number (0 read as 1) under the saved video and stream type.
    int GetStmPathPort(std::string& path, int& port, int stmNo);

private:
    int SetHFROff();
    int SetSubStmOff(int rec, int live, int mob);
    std::list<int> GetUnusedStmList(int rec, int live, int mob);
    int DoSpeedPreset(int pos, const std::string& name, int speed);
    std::string GetZoomSpeedText(int level);
    int SetCamParamImage(const DevParamProfile& profile);
};
