// The driver of Vivotek video servers: several video inputs behind one address, each input a
// channel whose parameters carry its zero-based index ("videoin_c<c>_s<n>_...") and whose
// viewer and operator pages take it as "channel=".
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class OW_EXPORT VivotekVsAPI : public DeviceAPI {
public:
    VivotekVsAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                 const std::string& channel, const DeviceCap& cap);
    ~VivotekVsAPI() override;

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
    int SetCamParam(DevParamProfile& profile) override;

private:
    int GetStmPathPort(int vdoType, int stmType, int stmNo, std::string& path, int& port);
    // The wanted values of device stream `stmNo` into `wants`; RET_CAMAPI_INVALID_PARAM for a
    // quality the device has no quant for.
    int FillStmParams(const STM_PROFILE& profile, const STM_SETTING& stm, int stmNo,
                      std::map<std::string, std::string>& wants) const;
    bool IsMjpegCbrSup(const std::string& fov, int stmNo) const;
    bool IsMotionWinEnabled();
    // A parameter name of this input: head, the channel index, tail.
    std::string ChName(const std::string& head, const std::string& tail) const;
};
