// SONYAPI_GEN6: construction, the factory row, the connection test, the model and the paths.
#include "deviceapi/camapi/sony/sonygen6api.h"

#include "deviceapi/camapi/sony/sonygen6log.h"
#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/camapi/sony/sonypaths.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/requestoptions.h"

OW_DRIVER(sonygen6, SONYAPI_GEN6, NewCommonForm);

SONYAPI_GEN6::SONYAPI_GEN6(const std::string& host, int port, const std::string& user, const std::string& password,
                           const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

SONYAPI_GEN6::~SONYAPI_GEN6() = default;

int SONYAPI_GEN6::TestConn()
{
    return kit::Get(*this, "/command/inquiry.cgi?inq=analytics", kit::RequestOptions().Timeout(10).CredFirst(true));
}

int SONYAPI_GEN6::GetModel(std::string& model)
{
    const int ret = sony::GetValue(*this, "system", "ModelName", model);
    if (ret != 0) {
        SONY6LOG(LOG_LEVEL_DEBUG, "Get param [ModelName] failed. (%d)\n", ret);
    }
    return ret;
}

int SONYAPI_GEN6::GetShotPathPort(std::string& path, int& port, int& type, int)
{
    path = "/oneshotimage.jpg";
    port = m_Port;
    type = 1;
    return 0;
}

int SONYAPI_GEN6::GetStmPathPort(std::string& path, int& port, int stmNo)
{
    const int ret = sony::StreamPathPort(*this, m_VdoType, m_StmType, m_Port, stmNo == 0 ? 1 : stmNo, path, port);
    if (ret != 0 && ret != RET_CAMAPI_NO_CAPABILITY) {
        SONY6LOG(LOG_LEVEL_DEBUG, "Get param [RTSPPort] failed. (%d)\n", ret);
    }
    return ret;
}

int SONYAPI_GEN6::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_RecStm.StmNo);
}

int SONYAPI_GEN6::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_LiveStm.StmNo);
}

int SONYAPI_GEN6::GetMobilePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_MobileStm.StmNo);
}
