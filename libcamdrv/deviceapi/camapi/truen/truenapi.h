// The driver of Truen cameras: one parameter interface under "/httpapi/" (ReadParam with
// "KEY=0" per wanted key, WriteParam with "KEY=value" pairs), up to four encoder streams.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class TruenAPI : public DeviceAPI {
public:
    TruenAPI(const std::string& host, int port, const std::string& user, const std::string& password,
             const std::string& channel, const DeviceCap& cap);
    ~TruenAPI() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int SetMotion(int unused) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int type) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int speed) override;
    int LensPreset(int pos, std::string name) override;
    int TestConn() override;
    int SetCamParam(DevParamProfile& profile) override;
    int SetDINormalState(const std::map<int, int>& states) override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int TriggerDO(int index, bool blOn) override;

private:
    int TruenStreamPathPort(int stmNo, std::string& path, int& port);
    int TruenSetOneIfUnequal(const std::string& key, const std::string& wanted, int writeTimeout);
};
