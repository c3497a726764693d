// AXISAPI_V3S: the generation-3 video server's row over the shared parameter-CGI driver.
#include "deviceapi/camapi/axis/axisv3sapi.h"

#include "deviceapi/camapi/axis/axisparamcgi.h"
#include "deviceapi/factory/driverregistry.h"

OW_DRIVER(axisv3s, AXISAPI_V3S, NewCommonForm);

AXISAPI_V3S::AXISAPI_V3S(const std::string& host, int port, const std::string& user, const std::string& password,
                        const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

AXISAPI_V3S::~AXISAPI_V3S() = default;

axispc::Drv AXISAPI_V3S::D()
{
    return axispc::Drv{*this, m_DevCap, m_Channel, m_Port, axispc::kGenV3S, "deviceapi/camapi/camapi-axis-v3s.cpp"};
}

int AXISAPI_V3S::GetParam(const std::string& key, std::string& value) { return axispc::GetParam(D(), key, value); }
int AXISAPI_V3S::SetParam(const std::string& key, const std::string& value)
{
    return axispc::SetParam(D(), key, value);
}
int AXISAPI_V3S::SetParams(const std::map<std::string, std::string>& params) { return axispc::SetParams(D(), params); }
int AXISAPI_V3S::GetParams(const std::string& group, std::map<std::string, std::string>& params)
{
    return axispc::GetParams(D(), group, params);
}

int AXISAPI_V3S::TestConn() { return axispc::TestConn(D()); }
int AXISAPI_V3S::GetModel(std::string& model) { return axispc::GetParam(D(), "Brand.ProdNbr", model); }

int AXISAPI_V3S::SetStmProfile(STM_PROFILE& profile)
{
    const int ret = axispc::ApplyStmProfile(D(), profile);
    if (ret != 0) {
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}

int AXISAPI_V3S::GetStmPathPort(int type, std::string& path, int& port)
{
    const axispc::StmState s{m_VdoType, m_StmType, m_RecStm, m_LiveStm, m_MobileStm, m_ShotReso, m_KeyFrameInterval};
    return axispc::GetStmPathPort(D(), s, type, path, port);
}
int AXISAPI_V3S::GetPathPort(std::string& path, int& port) { return GetStmPathPort(0, path, port); }
int AXISAPI_V3S::GetLivePathPort(std::string& path, int& port) { return GetStmPathPort(1, path, port); }
int AXISAPI_V3S::GetMobilePathPort(std::string& path, int& port) { return GetStmPathPort(2, path, port); }
int AXISAPI_V3S::GetShotPathPort(std::string& path, int& port, int& shotType, int /*option*/)
{
    return axispc::GetShotPathPort(D(), m_ShotReso, path, port, shotType);
}

int AXISAPI_V3S::SetCamParam(DevParamProfile& profile) { return axispc::SetCamParam(D(), profile); }

int AXISAPI_V3S::SetMotion(int /*sensitivity*/) { return axispc::SetMotion(D()); }
int AXISAPI_V3S::SetMDParam(const std::map<int, std::string>& params) { return axispc::SetMDParam(D(), params); }
int AXISAPI_V3S::GetDetPathPort(std::string& path, int& port) { return axispc::GetDetPathPort(D(), path, port); }
int AXISAPI_V3S::SetAudio(int setting) { return axispc::SetAudio(D(), setting); }
int AXISAPI_V3S::SetDINormalState(const std::map<int, int>& states) { return axispc::SetDINormalState(D(), states); }
int AXISAPI_V3S::SetDONormalState(const std::map<int, int>& states) { return axispc::SetDONormalState(D(), states); }
int AXISAPI_V3S::GetDOCurrentState(std::map<int, int>& states) { return axispc::GetDOCurrentState(D(), states); }
int AXISAPI_V3S::TriggerDO(int output, bool blOn) { return axispc::TriggerDO(D(), output, blOn); }

int AXISAPI_V3S::SetKeyFrameInterval(int interval)
{
    m_KeyFrameInterval = interval;
    return 0;
}

int AXISAPI_V3S::LensPTZ(int cmd, int /*option*/) { return axispc::LensPTZ(D(), cmd); }

int AXISAPI_V3S::LensPreset(int pos, std::string /*name*/) { return axispc::LensPreset(D(), pos); }
int AXISAPI_V3S::SetPreset(int pos, std::string name) { return axispc::SetPreset(D(), pos, name); }
int AXISAPI_V3S::DelPreset(int pos, std::string name) { return axispc::DelPreset(D(), pos, name); }
int AXISAPI_V3S::GetPresets(std::map<int, std::string>& presets) { return axispc::GetPresets(D(), presets); }
int AXISAPI_V3S::RemoveInvalidPreset(int count) { return axispc::RemoveInvalidPreset(D(), count); }
