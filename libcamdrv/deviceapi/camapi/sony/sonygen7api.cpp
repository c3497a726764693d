// SONYAPI_GEN7: construction, the factory row, the connection test, the model and the paths.
#include "deviceapi/camapi/sony/sonygen7api.h"

#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/camapi/sony/sonypaths.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/requestoptions.h"

OW_DRIVER(sonygen7, SONYAPI_GEN7, NewCommonForm);

SONYAPI_GEN7::SONYAPI_GEN7(const std::string& host, int port, const std::string& user, const std::string& password,
                           const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

SONYAPI_GEN7::~SONYAPI_GEN7() = default;

int SONYAPI_GEN7::TestConn()
{
    return kit::Get(*this, "/command/inquiry.cgi?inq=analytics", kit::RequestOptions().Timeout(10).CredFirst(true));
}

int SONYAPI_GEN7::GetModel(std::string& model)
{
    return sony::GetValue(*this, "system", "ModelName", model);
}

int SONYAPI_GEN7::GetShotPathPort(std::string& path, int& port, int& type, int)
{
    path = "/oneshotimage.jpg";
    port = m_Port;
    type = 1;
    return 0;
}

int SONYAPI_GEN7::GetStmPathPort(std::string& path, int& port, int stmNo)
{
    return sony::StreamPathPort(*this, m_VdoType, m_StmType, m_Port, stmNo, path, port);
}

int SONYAPI_GEN7::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_RecStm.StmNo);
}

int SONYAPI_GEN7::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_LiveStm.StmNo);
}

int SONYAPI_GEN7::GetMobilePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_MobileStm.StmNo);
}
