// The driver of Sony generation-7 cameras: settings read with "inquiry.cgi" groups and written
// through the "/command/" pages (key=value), H.264 over RTSP or JPEG over HTTP.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class SONYAPI_GEN7 : public DeviceAPI {
public:
    SONYAPI_GEN7(const std::string& host, int port, const std::string& user, const std::string& password,
                 const std::string& channel, const DeviceCap& cap);
    ~SONYAPI_GEN7() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetMotion(int sensitivity) override;
    int SetAlarm() override;
    int SetTamperingDet() override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int audioType) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& type, int stream) override;
    int TestConn() override;
    int GetModel(std::string& model) override;
    int LensPTZ(int cmd, int speed) override;
    int SetCamParam(DevParamProfile& profile) override;
    int SetDINormalState(const std::map<int, int>& states) override;

    // The path and port of a stream number under the saved video and stream type.
    int GetStmPathPort(std::string& path, int& port, int stmNo);

private:
    int SetVideoStd(int tvStandard);
    int SetOperationMode(const std::string& fov);
    int SetWDROff();
    int SetAlarmDataOn(int waitSeconds);
    int SetCamParamNTP(const DevParamProfile& profile);
    int SetCamParamImage(const DevParamProfile& profile);
    int SetCamParamExpMode(const DevParamProfile& profile);
    int SetCamParamTimeStamp(const DevParamProfile& profile);
};
