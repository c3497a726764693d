// The driver of the second-generation Y-cam cameras: one parameter CGI, groups listed with
// "/cgi-bin/param.cgi?action=list&group=G" (entries "name=value;") and any names written with
// "/cgi-bin/param.cgi?action=update&name=value...". Streams are the camera's numbered
// profiles ("profile_N.*"), served at "/v0<N+1>".
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class YCAMAPI_V2 : public DeviceAPI {
public:
    YCAMAPI_V2(const std::string& host, int port, const std::string& user, const std::string& password,
               const std::string& channel, const DeviceCap& cap);
    ~YCAMAPI_V2() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;
    int SetCamParam(DevParamProfile& profile) override;

    // The camera profile of a stream: its number minus 1, or by resolution for number 0.
    static int GetProfileIndex(int stmNo, const std::string& reso);

private:
    int SetNtp(const DevParamProfile& profile);
    int SetImaging(const DevParamProfile& profile);
    int GetPathPortByIndex(std::string& path, int& port, int index);
};
