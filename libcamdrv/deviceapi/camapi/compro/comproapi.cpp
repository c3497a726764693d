// The Compro driver: connection test, stream and snapshot paths.
#include "comproapi.h"

#include "compropaths.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/longupload.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/streampath.h"

OW_DRIVER(compro, COMPROAPI, NewCommonForm);

namespace {

// Stream paths; "%d" is the stream number GetStreamNo gives.
const kit::StreamPathRow kComproPushRow{0, 0, "/cgi-bin/push_mjpeg.cgi"};
const kit::StreamPathRow kComproPaths[] = {
    {VDO_TYPE_MJPEG, STM_TYPE_HTTP, "/mjpeg.cgi"},
    {VDO_TYPE_MPEG4, STM_TYPE_RTSP, "/medias%d", kit::kPortOnPage},
    {VDO_TYPE_H264, STM_TYPE_RTSP, "/medias%d", kit::kPortOnPage},
};

}  // namespace

COMPROAPI::COMPROAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                     const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

COMPROAPI::~COMPROAPI() = default;

int COMPROAPI::TestConn()
{
    return kit::Get(*this, "/", kit::RequestOptions().Timeout(10));
}

int COMPROAPI::GetStreamNo(int vdoType, int stmNo) const
{
    if (stmNo > 0) {
        return stmNo;
    }
    return m_DevCap.IsApiSpecified("GET_PUSH_MJPEG") || vdoType != VDO_TYPE_MJPEG ? 1 : 2;
}

int COMPROAPI::GetStreamPathPort(std::string& path, int& port, int stmNo)
{
    if (m_DevCap.IsApiSpecified("GET_PUSH_MJPEG")) {
        path = kit::StreamPathOf(*this, kComproPushRow, stmNo);
        port = m_Port;
        return 0;
    }
    for (const kit::StreamPathRow& row : kComproPaths) {
        if (row.vdoType != m_VdoType || row.stmType != m_StmType) {
            continue;
        }
        path = kit::StreamPathOf(*this, row, stmNo);
        if (row.port != kit::kPortOnPage) {
            port = m_Port;
            return 0;
        }
        // A camera that does not name its RTSP port answers port 0.
        int rtspPort = 0;
        kit::PortOnPage page(kit::KeyValPage(std::string(compro::kListGroup) + "RTSPPort", ""), "RTSPPort");
        const int ret = page.Read(*this, rtspPort);
        port = ret == 0 ? rtspPort : 0;
        return ret;
    }
    return RET_CAMAPI_NO_CAPABILITY;
}

int COMPROAPI::GetPathPort(std::string& path, int& port)
{
    return GetStreamPathPort(path, port, GetStreamNo(m_VdoType, m_RecStm.StmNo));
}

int COMPROAPI::GetLivePathPort(std::string& path, int& port)
{
    return GetStreamPathPort(path, port, GetStreamNo(m_VdoType, m_LiveStm.StmNo));
}

int COMPROAPI::GetMobilePathPort(std::string& path, int& port)
{
    return GetStreamPathPort(path, port, GetStreamNo(m_VdoType, m_MobileStm.StmNo));
}

int COMPROAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    // The camera refreshes its snapshot on this request; its answer does not matter.
    (void)kit::Get(*this, "/cgi-bin/view/ss.cgi", kit::RequestOptions().Timeout(10));
    path = "/snapshot.jpg";
    port = m_Port;
    shotType = 1;
    return 0;
}
