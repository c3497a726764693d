// The driver of D-Link DCS cameras of the second DCS interface ("dlinkdcsv9v2"): CGI pages that
// answer key=value lines and take settings as a GET query with "ConfigReboot=no", and the
// pan/tilt page that takes form posts. Its files: dlinkdcsv9v2api.cpp (class, requests,
// connection, restart, stream profile and paths), dlinkdcsv9v2camparam.cpp (camera parameters,
// time), dlinkdcsv9v2ptz.cpp (pan/tilt, presets, motion and audio detection).
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class OW_EXPORT DLinkDCSV9V2API : public DeviceAPI {
public:
    DLinkDCSV9V2API(const std::string& host, int port, const std::string& user, const std::string& password,
                    const std::string& channel, const DeviceCap& cap);
    ~DLinkDCSV9V2API() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetPreset(int pos, std::string name) override;
    int SetPTZHome(int pos, const std::string& name) override;
    int DelPreset(int pos, std::string name) override;
    int SetMotion(int sensitivity) override;
    int SetAudioDet() override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int option) override;
    int LensPreset(int pos, std::string name) override;
    int TestConn() override;
    int GetModel(std::string& model) override;
    int SetCamParam(DevParamProfile& profile) override;
    int RestartCam() override;
    int ForceSyncTime(std::string& result) override;
    int SetADParam(const std::map<int, std::string>& params) override;

    // The requests of the class: reads by GET (a missing key gives 8), writes as a GET query of
    // every pair, counted as done under "IGNORE_SETTING_DISCONNECT" whatever the answer.
    int GetParam(const std::string& path, const std::string& key, std::string& value);
    int GetParams(const std::string& path, std::map<std::string, std::string>& keys);
    int SetParams(const std::string& path, const std::map<std::string, std::string>& params);
    // One pair posted as a form body.
    int SetParamByPost(const std::string& path, const std::string& key, const std::string& value);

private:
    int SetCamParamNTP(const DevParamProfile& profile);
    int SetCamParamImage(const DevParamProfile& profile);
    int SetCamParamDayNight(const DevParamProfile& profile);
    int SetCamParamOSD(const DevParamProfile& profile);
    int PanTiltCommand(const std::string& key, const std::string& value);
};
