// The driver of the Edimax VP cameras: settings as named parameters in groups, read with
// "/cgi/admin/param.cgi?action=list&group=G" (lines name=value) and written with
// "/cgi/admin/param.cgi?action=update&group=G&name=value...".
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class EDIMAXAPI_VP : public DeviceAPI {
public:
    using ParamMap = std::map<std::string, std::string>;

    EDIMAXAPI_VP(const std::string& host, int port, const std::string& user, const std::string& password,
                 const std::string& channel, const DeviceCap& cap);
    ~EDIMAXAPI_VP() override;

    int CheckStmProfile(const STM_PROFILE& profile, bool& blUnchanged) override;
    int SetStmProfile(STM_PROFILE& profile) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int LensPTZ(int cmd, int option) override;
    int SetPTZSpeed(int speed, int option) override;
    int SetCamParam(DevParamProfile& profile) override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int TriggerDO(int output, bool blOn) override;
    int RestartCam() override;
    int ForceSyncTime(std::string& localTime) override;

    // One parameter of a group; RET_CAMAPI_KEY_NOT_FOUND when the reply lacks it.
    int GetParam(const std::string& group, const std::string& name, std::string& value);
    // Every name of the map from one read of the group; stops at the first name missing (8).
    int GetParams(const std::string& group, ParamMap& params);
    // Every entry of the map in one update request of the group, each value encoded once.
    int SetParams(const std::string& group, const ParamMap& params);
    int GetStmPathPort(std::string& path, int& port, int stmNo);

    int CheckSingleStm(const STM_ELEMENT& ele, bool& blUnchanged);
    int SetSingleStm(const STM_ELEMENT& ele);
    int CheckAndSetH264Reso(int fps);
    int SetH264DefParams(int stmNo);
    int SetCodecReso(int vdoType, const std::string& reso, ParamMap& params);

    static std::string ConvertReso(const std::string& text, bool blToCode);
    static std::string GetQualityCode(const std::string& quality);
    static std::string GetRateCtrlText(int mode);
    static std::string GetOnOffText(bool blOn);
    static bool IsResoHeightWithin(const std::string& resoCode, int limit);
    std::string GetMjpegResoBound(bool blLast, int stmNo);
    static bool AssignIfChanged(std::string& value, const std::string& wanted);

    int SetZoomFocus(int cmd);
    int GetZoomPos(int& position);
    static std::string GetPTZSpeedText(int speed);
    std::string GetExpoCtrlText(int frequency);
    std::string GetExpoModeText(int mode);
    int SetNtpParams(const DevParamProfile& profile);
    int SetImageParams(const DevParamProfile& profile);
    int SetExposureControl(const DevParamProfile& profile);
    int SetExposureMode(const DevParamProfile& profile);
};
