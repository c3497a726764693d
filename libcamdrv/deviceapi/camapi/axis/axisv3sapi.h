// The driver of AXIS video servers of interface generation 3 ("axisv3s"): several video
// sources, the channel selects one; set up through the parameter CGI. The work is shared with
// the other parameter-CGI classes (axisparamcgi.h); this class holds its generation's row.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

namespace axispc {
struct Drv;
}

class OW_EXPORT AXISAPI_V3S : public DeviceAPI {
public:
    AXISAPI_V3S(const std::string& host, int port, const std::string& user, const std::string& password,
                const std::string& channel, const DeviceCap& cap);
    ~AXISAPI_V3S() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int option) override;
    int LensPreset(int pos, std::string name) override;
    int TestConn() override;
    int GetModel(std::string& model) override;
    int SetCamParam(DevParamProfile& profile) override;
    int SetDINormalState(const std::map<int, int>& states) override;
    int SetDONormalState(const std::map<int, int>& states) override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int TriggerDO(int output, bool blOn) override;
    int SetKeyFrameInterval(int interval) override;

    // The parameter CGI: one key, one key written, a map written in one update, a group read.
    int GetParam(const std::string& key, std::string& value);
    int SetParam(const std::string& key, const std::string& value);
    int SetParams(const std::map<std::string, std::string>& params);
    int GetParams(const std::string& group, std::map<std::string, std::string>& params);
    // Removes the camera presets of the first `count` positions that the recorder did not make.
    int RemoveInvalidPreset(int count);

private:
    axispc::Drv D();
    int GetStmPathPort(int type, std::string& path, int& port);
};
