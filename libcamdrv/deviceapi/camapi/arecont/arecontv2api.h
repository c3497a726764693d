// The driver of Arecont cameras of the later interface: numbered plain keys behind "get" and
// "set" (the channel number appended on multi-channel devices), dotted keys read as JSON
// behind "cgi-bin/get.cgi" and written behind "cgi-bin/set.cgi", up to three streams.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class ARECONTAPI_V2 : public DeviceAPI {
public:
    ARECONTAPI_V2(const std::string& host, int port, const std::string& user, const std::string& password,
                  const std::string& channel, const DeviceCap& cap);
    ~ARECONTAPI_V2() override;

    int CheckStmProfile(const STM_PROFILE& profile, bool& blUnchanged) override;
    int SetStmProfile(STM_PROFILE& profile) override;
    int SetMotion(int unused) override;
    int SetTamperingDet() override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int unused) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int option) override;
    int TestConn() override;
    int SetCamParam(DevParamProfile& profile) override;
    int SetDONormalState(const std::map<int, int>& states) override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int TriggerDO(int output, bool blOn) override;
    int SetKeyFrameInterval(int interval) override;
    int RestartCam() override;
    int ForceSyncTime(std::string& result) override;

    // Reads the keys of `params` (plain keys, or dotted keys as JSON); a key the reply lacks
    // reads as "".
    int GetParams(std::map<std::string, std::string>& params, bool blJson);
    int SetCamParamNtp(const DevParamProfile& profile);
    int SetCamParamOsd(const DevParamProfile& profile);
    int SetCamParamImg(const DevParamProfile& profile);

private:
    int GetStmPathPort(int stmNo, std::string& path, int& port);
    // Writes every key with a value (plain keys, or dotted keys).
    int SetParams(const std::map<std::string, std::string>& params, bool blDotted);
    // The plan of a profile over the keys read; 3 for a value outside the tables.
    int PlanStreams(const STM_PROFILE& profile, std::map<std::string, std::string>& batch, bool& blChanged);
    std::string ChannelSuffix() const;
};
