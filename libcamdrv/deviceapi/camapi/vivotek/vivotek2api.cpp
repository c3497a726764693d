// The JPEG driver of early Vivotek cameras.
#include "deviceapi/camapi/vivotek/vivotek2api.h"

#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/valuemap.h"

OW_DRIVER(vivotek2, Vivotek2API, NewCommonForm);

namespace {

const char kVivo2StreamJpg[] = "/cgi-bin/video.jpg";
const char kVivo2ShotJpg[] = "/cgi-bin/video1.jpg?quality=3";
const kit::ValueMap kVivo2SizeCodes = kit::ValueMap::Texts({{"half", "1"}, {"standard", "2"}, {"double", "3"}});

}  // namespace

Vivotek2API::Vivotek2API(const std::string& host, int port, const std::string& user, const std::string& password,
                         const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

Vivotek2API::~Vivotek2API() = default;

std::string Vivotek2API::GetSizeCode(const std::string& reso)
{
    return kVivo2SizeCodes.TextToCam(reso);
}

int Vivotek2API::JpegPathPort(const STM_SETTING& stm, std::string& path, int& port) const
{
    if (m_VdoType != VDO_TYPE_MJPEG || m_StmType != STM_TYPE_HTTP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = kVivo2StreamJpg;
    if (!stm.Reso.empty()) {
        kit::AppendQueryPart(path, "size=" + GetSizeCode(stm.Reso));
    }
    if (!stm.Quality.empty()) {
        // The recorder's quality digit goes as it is.
        kit::AppendQueryPart(path, "quality=" + stm.Quality);
    }
    port = m_Port;
    return RET_CAMAPI_SUCCESS;
}

int Vivotek2API::GetPathPort(std::string& path, int& port)
{
    return JpegPathPort(m_RecStm, path, port);
}

int Vivotek2API::GetLivePathPort(std::string& path, int& port)
{
    return JpegPathPort(m_LiveStm, path, port);
}

int Vivotek2API::GetDetPathPort(std::string& path, int& port)
{
    if (m_DetVdoType != VDO_TYPE_MJPEG || m_DetStmType != STM_TYPE_HTTP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = "/cgi-bin/video.jpg?size=2&quality=3";
    port = m_Port;
    return RET_CAMAPI_SUCCESS;
}

int Vivotek2API::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = kVivo2ShotJpg;
    if (!m_ShotReso.empty()) {
        path += "&size=" + GetSizeCode(m_ShotReso);
    }
    port = m_Port;
    shotType = 1;
    return RET_CAMAPI_SUCCESS;
}

int Vivotek2API::TestConn()
{
    return SendHttpGet(kVivo2ShotJpg, 10, true);
}
