// SONYAPI_GEN7: construction, the factory row, the connection test, the model and the paths.
#include "deviceapi/camapi/sony/sonygen7api.h"

#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/streampath.h"
#include "utils/textint.h"

OW_DRIVER(sonygen7, SONYAPI_GEN7, NewCommonForm);

namespace {

const kit::StreamPathRow kGen7Paths[] = {
    {VDO_TYPE_MJPEG, STM_TYPE_HTTP, "/image%d"},
    {VDO_TYPE_H264, STM_TYPE_RTSP, "/media/video%d", kit::kPortOnPage},
};

}  // namespace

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
    // Only the saved video type with its own stream type has a path; no saved profile has none.
    const kit::StreamPathRow* row = nullptr;
    for (const kit::StreamPathRow& r : kGen7Paths) {
        if (r.vdoType == m_VdoType && r.stmType == m_StmType) {
            row = &r;
        }
    }
    if (row == nullptr) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    int newPort = m_Port;
    if (row->port == kit::kPortOnPage) {
        std::string value;
        const int ret = sony::GetValue(*this, "camera", "RTSPPort", value);
        if (ret != 0) {
            return ret;
        }
        newPort = TextToInt(value);
    }
    path = kit::StreamPathOf(*this, *row, stmNo);
    port = newPort;
    return 0;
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
