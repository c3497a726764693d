// The driver of older Vivotek cameras of the first generation-7 parameter dialect: one MPEG-4
// stream over RTSP, settings as dotted parameter names ("video_quant", "motion.enabled") of the
// admin parameter CGIs, step moves and named presets.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class OW_EXPORT Vivotek7v1API : public DeviceAPI {
public:
    Vivotek7v1API(const std::string& host, int port, const std::string& user, const std::string& password,
                  const std::string& channel, const DeviceCap& cap);
    ~Vivotek7v1API() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    std::string GetUsrAgent() override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int option) override;
    int LensPreset(int pos, std::string name) override;
    int TestConn() override;
    int GetModel(std::string& model) override;
    int SetCamParam(DevParamProfile& profile) override;

private:
    int RtspPathPort(int vdoType, int stmType, std::string& path, int& port);
    bool IsMotionOn();
};
