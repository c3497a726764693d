// AXISAPI_V3: the generation-3 camera's row over the shared parameter-CGI driver.
#include "deviceapi/camapi/axis/axisv3api.h"

#include "deviceapi/camapi/axis/axisparamcgi.h"
#include "deviceapi/factory/driverregistry.h"

OW_DRIVER(axisv3, AXISAPI_V3, NewCommonForm);

AXISAPI_V3::AXISAPI_V3(const std::string& host, int port, const std::string& user, const std::string& password,
                       const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

AXISAPI_V3::~AXISAPI_V3() = default;

axispc::Drv AXISAPI_V3::D()
{
    return axispc::Drv{*this, m_DevCap, m_Channel, m_Port, axispc::kGenV3, "deviceapi/camapi/camapi-axis-v3.cpp"};
}

int AXISAPI_V3::GetParam(const std::string& key, std::string& value) { return axispc::GetParam(D(), key, value); }
int AXISAPI_V3::SetParam(const std::string& key, const std::string& value) { return axispc::SetParam(D(), key, value); }
int AXISAPI_V3::SetParams(const std::map<std::string, std::string>& params) { return axispc::SetParams(D(), params); }
int AXISAPI_V3::GetParams(const std::string& group, std::map<std::string, std::string>& params)
{
    return axispc::GetParams(D(), group, params);
}

int AXISAPI_V3::TestConn() { return axispc::TestConn(D()); }
int AXISAPI_V3::GetModel(std::string& model) { return axispc::GetParam(D(), "Brand.ProdNbr", model); }

int AXISAPI_V3::SetStmProfile(STM_PROFILE& profile)
{
    const int ret = axispc::ApplyStmProfile(D(), profile);
    if (ret != 0) {
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}

int AXISAPI_V3::GetStmPathPort(int type, std::string& path, int& port)
{
    const axispc::StmState s{m_VdoType, m_StmType, m_RecStm, m_LiveStm, m_MobileStm, m_ShotReso, m_KeyFrameInterval};
    return axispc::GetStmPathPort(D(), s, type, path, port);
}
int AXISAPI_V3::GetPathPort(std::string& path, int& port) { return GetStmPathPort(0, path, port); }
int AXISAPI_V3::GetLivePathPort(std::string& path, int& port) { return GetStmPathPort(1, path, port); }
int AXISAPI_V3::GetMobilePathPort(std::string& path, int& port) { return GetStmPathPort(2, path, port); }
int AXISAPI_V3::GetShotPathPort(std::string& path, int& port, int& shotType, int /*option*/)
{
    return axispc::GetShotPathPort(D(), m_ShotReso, path, port, shotType);
}

int AXISAPI_V3::SetCamParam(DevParamProfile& profile) { return axispc::SetCamParam(D(), profile); }

int AXISAPI_V3::SetMotion(int /*sensitivity*/) { return axispc::SetMotion(D()); }
int AXISAPI_V3::SetMDParam(const std::map<int, std::string>& params) { return axispc::SetMDParam(D(), params); }
int AXISAPI_V3::GetDetPathPort(std::string& path, int& port) { return axispc::GetDetPathPort(D(), path, port); }
int AXISAPI_V3::SetAudio(int setting) { return axispc::SetAudio(D(), setting); }
int AXISAPI_V3::SetDINormalState(const std::map<int, int>& states) { return axispc::SetDINormalState(D(), states); }
int AXISAPI_V3::SetDONormalState(const std::map<int, int>& states) { return axispc::SetDONormalState(D(), states); }
int AXISAPI_V3::GetDOCurrentState(std::map<int, int>& states) { return axispc::GetDOCurrentState(D(), states); }
int AXISAPI_V3::TriggerDO(int output, bool blOn) { return axispc::TriggerDO(D(), output, blOn); }

int AXISAPI_V3::LensPTZ(int cmd, int /*option*/) { return axispc::LensPTZ(D(), cmd); }
int AXISAPI_V3::LensPTZStart(int cmd, int /*option*/) { return LensPTZSpeedStart(cmd, 3, -1); }
int AXISAPI_V3::LensPTZSpeedStart(int cmd, int speed, int /*option*/)
{
    return axispc::LensPTZSpeedStart(D(), cmd, speed);
}
int AXISAPI_V3::LensPTZStop(int cmd, int /*option*/) { return axispc::LensPTZStop(D(), cmd); }
int AXISAPI_V3::LensABSPosition(int x, int y) { return axispc::LensABSPosition(D(), x, y); }

int AXISAPI_V3::LensPreset(int pos, std::string /*name*/) { return axispc::LensPreset(D(), pos); }
int AXISAPI_V3::SetPreset(int pos, std::string name) { return axispc::SetPreset(D(), pos, name); }
int AXISAPI_V3::DelPreset(int pos, std::string name) { return axispc::DelPreset(D(), pos, name); }
int AXISAPI_V3::GetPresets(std::map<int, std::string>& presets) { return axispc::GetPresets(D(), presets); }
int AXISAPI_V3::RemoveInvalidPreset(int count) { return axispc::RemoveInvalidPreset(D(), count); }
int AXISAPI_V3::GetHomePosition(int& pos) { return axispc::GetHomePosition(D(), pos); }
int AXISAPI_V3::SetPTZHome(int pos, const std::string& name) { return axispc::SetPTZHome(D(), pos, name); }
int AXISAPI_V3::GetPTZHomePosition(int& pos) { return axispc::GetPTZHomePosition(D(), pos); }
