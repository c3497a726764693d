// The generation-1 AirLive driver: the class over the family's shared steps.
#include "deviceapi/camapi/airlive/airlivev1api.h"

#include "deviceapi/camapi/airlive/airlive13.h"
#include "deviceapi/camapi/airlive/airliveparam.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/requestoptions.h"

OW_DRIVER(airlivev1, AIRLIVEAPI_V1, NewCommonForm);

AIRLIVEAPI_V1::AIRLIVEAPI_V1(const std::string& host, int port, const std::string& user, const std::string& password,
                             const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

AIRLIVEAPI_V1::~AIRLIVEAPI_V1() = default;

int AIRLIVEAPI_V1::SetStmProfile(STM_PROFILE& profile)
{
    return airlive13::SetStmProfile(*this, m_DevCap, profile, airlive13::Gen::V1);
}

int AIRLIVEAPI_V1::SetPreset(int pos, std::string name)
{
    return airlive::StorePreset(*this, m_DevCap, pos, name);
}
int AIRLIVEAPI_V1::DelPreset(int pos, std::string name)
{
    return airlive::RemovePreset(*this, m_DevCap, pos, name);
}

int AIRLIVEAPI_V1::GetPresets(std::map<int, std::string>& presets)
{
    return airlive::ListPresets(*this, m_DevCap, presets);
}

int AIRLIVEAPI_V1::LensPreset(int pos, std::string name)
{
    return airlive::RecallPreset(*this, m_DevCap, pos, name);
}

int AIRLIVEAPI_V1::SetMotion(int)
{
    return airlive13::SetMotion(*this, airlive13::Gen::V1);
}

int AIRLIVEAPI_V1::SetMDParam(const std::map<int, std::string>& params)
{
    return airlive13::SetMDParam(*this, params);
}

int AIRLIVEAPI_V1::SetAudio(int setting)
{
    return airlive13::SetAudio(*this, m_DevCap, setting);
}

int AIRLIVEAPI_V1::GetPathPort(std::string& path, int& port)
{
    return airlive13::StreamPathPort(*this, m_StmType, m_RecStm.Reso, path, port);
}

int AIRLIVEAPI_V1::GetLivePathPort(std::string& path, int& port)
{
    return airlive13::StreamPathPort(*this, m_StmType, m_LiveStm.Reso, path, port);
}

int AIRLIVEAPI_V1::GetDetPathPort(std::string& path, int& port)
{
    path = "motion/motiondata.cgi";
    port = m_Port;
    return 0;
}

int AIRLIVEAPI_V1::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    return airlive13::SnapshotPathPort(m_Port, m_ShotReso, path, port, shotType);
}

int AIRLIVEAPI_V1::LensPTZ(int cmd, int)
{
    return airlive13::LensPTZ(*this, cmd);
}

int AIRLIVEAPI_V1::TestConn()
{
    return kit::Get(*this, std::string(airlive::kParamCgi) + "?action=list");
}
