// The driver of Vivotek cameras of the second generation-7 parameter dialect: settings are
// named parameters of "/cgi-bin/admin/getparam.cgi" and "setparam.cgi" (stream keys
// "videoin_c0_s<index>_..."), PTZ and presets go through the viewer and operator pages, digital
// outputs through "setdo.cgi".
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class OW_EXPORT Vivotek7v2API : public DeviceAPI {
public:
    Vivotek7v2API(const std::string& host, int port, const std::string& user, const std::string& password,
                  const std::string& channel, const DeviceCap& cap);
    ~Vivotek7v2API() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int SetMotion(int sensitivity) override;
    int SetPirDet() override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    std::string GetUsrAgent() override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int option) override;
    int LensABSPosition(int x, int y) override;
    int LensPreset(int pos, std::string name) override;
    int AutoPanStart(int speed, bool blDirection) override;
    int AutoPanStop() override;
    int TestConn() override;
    int GetModel(std::string& model) override;
    int SetCamParam(DevParamProfile& profile) override;
    int SetDINormalState(const std::map<int, int>& states) override;
    int GetDONormalState(std::map<int, int>& states) override;
    int SetDONormalState(const std::map<int, int>& states) override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int TriggerDO(int output, bool blOn) override;
    // The normal state of each input of the map (0 high, 1 low, -1 unknown).
    virtual int GetDINormalState(std::map<int, int>& states);
    // Whether each output of the map is switched on.
    virtual int IsDOTriggered(std::map<int, bool>& triggered);

private:
    // The camera stream that carries the recording stream (1-based).
    int GetRecStmNo(int vdoType, int stmNo) const;
    // The wanted values of one camera stream ("videoin_c0_s<n-1>_...") into `wants`.
    void FillStmParams(int vdoType, const STM_SETTING& stm, std::map<std::string, std::string>& wants,
                       int stmNo) const;
    int GetStmPathPort(int index, std::string& path, int& port);
    int LiveIndex(int stmNo) const;
    bool IsMotionWindowEnabled();
    // Reads the keys of the numbers of `states` and maps each value (missing: -1).
    int ReadStates(const std::map<int, int>& numbers, const std::string& head, const std::string& tail,
                   std::map<int, std::string>& values);
    int WriteNormalStates(const std::map<int, int>& states, const std::string& head, const char* zero,
                          const char* one);
};
