// The driver of D-Link NIPCA generation-2 cameras ("dlinknipcav2"): key=value pages read with
// GET and written as form posts. Its files: dlinknipcav2api.cpp (class, writes, connection,
// restart, detection, outputs, audio), dlinknipcav2stream.cpp (stream profiles, field of view,
// paths), dlinknipcav2ptz.cpp (moves, view-angle positions, presets),
// dlinknipcav2camparam.cpp (camera parameters, time).
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class OW_EXPORT DLinkNIPCAAPI_V2 : public DeviceAPI {
public:
    DLinkNIPCAAPI_V2(const std::string& host, int port, const std::string& user, const std::string& password,
                     const std::string& channel, const DeviceCap& cap);
    ~DLinkNIPCAAPI_V2() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetPreset(int pos, std::string name) override;
    int SetPTZHome(int pos, const std::string& name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int SetMotion(int sensitivity) override;
    int SetPirDet() override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int option) override;
    int LensABSPosition(int x, int y) override;
    int LensPreset(int pos, std::string name) override;
    int TestConn() override;
    int GetModel(std::string& model) override;
    int SetCamParam(DevParamProfile& profile) override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int TriggerDO(int output, bool blOn) override;
    int RestartCam() override;
    int ForceSyncTime(std::string& result) override;
    int SetPDParam(const std::map<int, std::string>& params) override;

    // The writes of the class, posted as form bodies (empty values sent as "key=").
    int SetParam(const std::string& path, const std::string& key, const std::string& value);
    int SetParams(const std::string& path, const std::map<std::string, std::string>& params);
    // The camera profile of a stream: its number, else 1 (MJPEG 2, or 3 with "MJPEG_USE_STM3").
    int GetStmProfileId(int vdoType, int stmNo);
    int GetViewAngle(int& horizontal, int& vertical);

private:
    int SetStmParams(const STM_ELEMENT& ele, int profileId);
    int SetFov(const std::string& fov, const std::string& reso);
    int GetStmPathPort(std::string& path, int& port, int stmNo);
    int SetCamParamNtp(const DevParamProfile& profile);
    int SetCamParamImage(const DevParamProfile& profile);
    int SetCamParamDayNight(const DevParamProfile& profile);
    int SetCamParamOsd(const DevParamProfile& profile);
};
