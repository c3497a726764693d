// The driver of D-Link NIPCA generation-1 cameras ("dlinknipca"): key=value pages read with GET
// and written as form posts. Its files: dlinknipcaapi.cpp (class, requests, connection, stream
// profile and paths, presets, detection), dlinknipcacamparam.cpp (camera parameters, time).
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class OW_EXPORT DLinkNIPCAAPI : public DeviceAPI {
public:
    DLinkNIPCAAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                  const std::string& channel, const DeviceCap& cap);
    ~DLinkNIPCAAPI() override;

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
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int option) override;
    int LensPreset(int pos, std::string name) override;
    int TestConn() override;
    int GetModel(std::string& model) override;
    int SetCamParam(DevParamProfile& profile) override;
    int ForceSyncTime(std::string& result) override;
    int SetPDParam(const std::map<int, std::string>& params) override;

    // The requests of the class: reads by GET (a missing single key gives 8, a missing key of
    // a group empty text), writes as form posts (a group leaves out its empty values).
    int GetParam(const std::string& path, const std::string& key, std::string& value);
    int GetParams(const std::string& path, std::map<std::string, std::string>& keys);
    int SetParam(const std::string& path, const std::string& key, const std::string& value);
    int SetParams(const std::string& path, const std::map<std::string, std::string>& params);

private:
    int CheckPresetPos(int pos);
    int PresetCommand(const char* act, int pos, const std::string& name);
};
