// AXISAPI_V5S: the generation-5 video server's row over the shared parameter-CGI driver.
#include "deviceapi/camapi/axis/axisv5sapi.h"

#include "deviceapi/camapi/axis/axisparamcgi.h"
#include "deviceapi/factory/driverregistry.h"

OW_DRIVER(axisv5s, AXISAPI_V5S, NewCommonForm);

AXISAPI_V5S::AXISAPI_V5S(const std::string& host, int port, const std::string& user, const std::string& password,
                         const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

AXISAPI_V5S::~AXISAPI_V5S() = default;

axispc::Drv AXISAPI_V5S::D()
{
    return axispc::Drv{*this, m_DevCap, m_Channel, m_Port, axispc::kGenV5S, "deviceapi/camapi/camapi-axis-v5s.cpp"};
}

int AXISAPI_V5S::GetParam(const std::string& key, std::string& value) { return axispc::GetParam(D(), key, value); }
int AXISAPI_V5S::SetParam(const std::string& key, const std::string& value)
{
    return axispc::SetParam(D(), key, value);
}
int AXISAPI_V5S::SetParams(const std::map<std::string, std::string>& params) { return axispc::SetParams(D(), params); }
int AXISAPI_V5S::GetParams(const std::string& group, std::map<std::string, std::string>& params)
{
    return axispc::GetParams(D(), group, params);
}

int AXISAPI_V5S::TestConn() { return axispc::TestConn(D()); }
int AXISAPI_V5S::RestartCam() { return axispc::Restart(D()); }
int AXISAPI_V5S::GetModel(std::string& model) { return axispc::GetParam(D(), "Brand.ProdNbr", model); }

int AXISAPI_V5S::SetStmProfile(STM_PROFILE& profile)
{
    const int ret = axispc::ApplyStmProfile(D(), profile);
    if (ret != 0) {
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}

int AXISAPI_V5S::GetStmPathPort(int type, std::string& path, int& port)
{
    const axispc::StmState s{m_VdoType, m_StmType, m_RecStm, m_LiveStm, m_MobileStm, m_ShotReso, m_KeyFrameInterval};
    return axispc::GetStmPathPort(D(), s, type, path, port);
}
int AXISAPI_V5S::GetPathPort(std::string& path, int& port) { return GetStmPathPort(0, path, port); }
int AXISAPI_V5S::GetLivePathPort(std::string& path, int& port) { return GetStmPathPort(1, path, port); }
int AXISAPI_V5S::GetShotPathPort(std::string& path, int& port, int& shotType, int /*option*/)
{
    return axispc::GetShotPathPort(D(), m_ShotReso, path, port, shotType);
}

int AXISAPI_V5S::SetCamParam(DevParamProfile& profile) { return axispc::SetCamParam(D(), profile); }

int AXISAPI_V5S::SetMotion(int /*sensitivity*/) { return axispc::SetMotion(D()); }
int AXISAPI_V5S::SetMDParam(const std::map<int, std::string>& params) { return axispc::SetMDParam(D(), params); }
int AXISAPI_V5S::GetDetPathPort(std::string& path, int& port) { return axispc::GetDetPathPort(D(), path, port); }
int AXISAPI_V5S::SetAudio(int setting) { return axispc::SetAudio(D(), setting); }

int AXISAPI_V5S::SetKeyFrameInterval(int interval)
{
    m_KeyFrameInterval = interval;
    return 0;
}

int AXISAPI_V5S::LensPTZ(int cmd, int /*option*/) { return axispc::LensPTZ(D(), cmd); }

int AXISAPI_V5S::LensPTZStart(int cmd, int /*option*/) { return axispc::LensPTZStart(D(), cmd); }
// Every continuous move runs at the fixed speeds of LensPTZStart; the level is not used.
int AXISAPI_V5S::LensPTZSpeedStart(int cmd, int /*speed*/, int /*option*/) { return LensPTZStart(cmd, -1); }
int AXISAPI_V5S::LensPTZStop(int cmd, int /*option*/) { return axispc::LensPTZStop(D(), cmd); }
int AXISAPI_V5S::LensABSPosition(int x, int y) { return axispc::LensABSPosition(D(), x, y); }

int AXISAPI_V5S::LensPreset(int pos, std::string /*name*/) { return axispc::LensPreset(D(), pos); }
int AXISAPI_V5S::SetPreset(int pos, std::string name) { return axispc::SetPreset(D(), pos, name); }
int AXISAPI_V5S::DelPreset(int pos, std::string name) { return axispc::DelPreset(D(), pos, name); }
int AXISAPI_V5S::GetPresets(std::map<int, std::string>& presets) { return axispc::GetPresets(D(), presets); }
int AXISAPI_V5S::RemoveInvalidPreset(int count) { return axispc::RemoveInvalidPreset(D(), count); }
