// The first-generation AVIPC driver: the class, its connection test and its paths.
#include "deviceapi/camapi/avipc/avipcapi.h"

#include "deviceapi/camapi/avipc/avipcparam.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/streampath.h"

OW_DRIVER(avipc, AVIPCAPI, NewCommonForm);

namespace {

// MJPEG over HTTP on the connection port; MPEG-4 over RTSP on the port the camera names.
const kit::StreamPathRow kAvipc1Paths[] = {
    {VDO_TYPE_MJPEG, STM_TYPE_HTTP, "/mjpg/%c/video.mjpg"},
    {VDO_TYPE_MPEG4, STM_TYPE_RTSP, "/mpeg4/%c/media.amp", kit::kPortOnPage},
};

}  // namespace

AVIPCAPI::AVIPCAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                   const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

AVIPCAPI::~AVIPCAPI() = default;

int AVIPCAPI::TestConn()
{
    return kit::Get(*this, std::string(avipc::kParamCgi) + "?action=list");
}

int AVIPCAPI::StreamPathPort(const std::string& reso, std::string& path, int& port)
{
    std::string base;
    int rowPort = 0;
    const int ret = kit::PathPortFromTable(*this, kAvipc1Paths, CAM_PROFILE_REC, base, rowPort);
    if (ret != 0) {
        return ret;
    }
    if (m_VdoType == VDO_TYPE_MJPEG) {
        path = base;
        port = rowPort;
        return 0;
    }
    // The camera takes the resolution text itself.
    path = reso.empty() ? base : kit::QueryBuilder().Add("resolution", reso).AppendTo(base);
    return avipc::ReadRtspPort(*this, port);
}

int AVIPCAPI::GetPathPort(std::string& path, int& port)
{
    return StreamPathPort(m_RecStm.Reso, path, port);
}

int AVIPCAPI::GetLivePathPort(std::string& path, int& port)
{
    return StreamPathPort(m_LiveStm.Reso, path, port);
}

int AVIPCAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/cgi-bin/jpg/image.cgi";
    if (!m_ShotReso.empty()) {
        path = kit::QueryBuilder().Add("resolution", m_ShotReso).AppendTo(path);
    }
    port = m_Port;
    shotType = 1;
    return 0;
}

int AVIPCAPI::SetAudio(int setting)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    return avipc::SetAudioCodec(*this, setting, 0);
}
