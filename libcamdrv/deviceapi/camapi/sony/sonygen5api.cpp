// SONYAPI_GEN5: construction, the factory row, the connection test, the model and the paths.
#include "deviceapi/camapi/sony/sonygen5api.h"

#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/camapi/sony/sonywants.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/textint.h"

OW_DRIVER(sonygen5, SONYAPI_GEN5, NewCommonForm);

SONYAPI_GEN5::SONYAPI_GEN5(const std::string& host, int port, const std::string& user, const std::string& password,
                           const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

SONYAPI_GEN5::~SONYAPI_GEN5() = default;

int SONYAPI_GEN5::TestConn()
{
    return kit::Get(*this, "/command/inquiry.cgi?inq=motiondetection",
                    kit::RequestOptions().Timeout(10).CredFirst(true));
}

int SONYAPI_GEN5::GetModel(std::string& model)
{
    return sony::GetValue(*this, "system", "ModelName", model);
}

int SONYAPI_GEN5::SetKeyFrameInterval(int interval)
{
    m_KeyFrameInterval = interval;
    return 0;
}

int SONYAPI_GEN5::GetShotPathPort(std::string& path, int& port, int& type, int)
{
    path = "/oneshotimage.jpg";
    port = m_Port;
    type = 1;
    return 0;
}

int SONYAPI_GEN5::GetStmPathPort(std::string& path, int& port, int stmNo)
{
    if (m_VdoType == VDO_TYPE_MJPEG && m_StmType == STM_TYPE_HTTP) {
        // The JPEG push stream runs at the recording stream's rate.
        path = sony::MjpegPath(m_RecStm.Fps);
        port = m_Port;
        return 0;
    }
    const bool rtspType = m_VdoType == VDO_TYPE_MJPEG || m_VdoType == VDO_TYPE_MPEG4 || m_VdoType == VDO_TYPE_H264;
    if (!rtspType || m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string value;
    const int ret = sony::GetValue(*this, "camera", "RTSPPort", value);
    if (ret != 0) {
        return ret;
    }
    port = TextToInt(value);
    path = "/media/video" + std::to_string(stmNo < 1 ? 1 : stmNo);
    return 0;
}

int SONYAPI_GEN5::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_RecStm.StmNo);
}

int SONYAPI_GEN5::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_LiveStm.StmNo);
}

int SONYAPI_GEN5::GetMobilePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_MobileStm.StmNo);
}
