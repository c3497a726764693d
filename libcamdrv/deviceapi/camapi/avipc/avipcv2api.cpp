// The second-generation AVIPC driver: the class, its connection test, paths and audio.
#include "deviceapi/camapi/avipc/avipcv2api.h"

#include "deviceapi/camapi/avipc/avipcparam.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/streampath.h"

OW_DRIVER(avipcv2, AVIPCAPI_V2, NewCommonForm);

namespace {

// Every stream is RTSP on the port the camera names; MJPEG has one stream without channel.
const kit::StreamPathRow kAvipc2Paths[] = {
    {VDO_TYPE_MJPEG, STM_TYPE_RTSP, "/mjpeg/video.mjpg", kit::kPortOnPage},
    {VDO_TYPE_MPEG4, STM_TYPE_RTSP, "/mpeg4/%c/media.amp", kit::kPortOnPage},
    {VDO_TYPE_H264, STM_TYPE_RTSP, "/h264/%c/media.amp", kit::kPortOnPage},
};

}  // namespace

AVIPCAPI_V2::AVIPCAPI_V2(const std::string& host, int port, const std::string& user, const std::string& password,
                         const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

AVIPCAPI_V2::~AVIPCAPI_V2() = default;

int AVIPCAPI_V2::TestConn()
{
    return kit::Get(*this, std::string(avipc::kParamCgi) + "?action=list");
}

int AVIPCAPI_V2::StreamPathPort(const std::string& reso, std::string& path, int& port)
{
    std::string base;
    int rowPort = 0;
    const int ret = kit::PathPortFromTable(*this, kAvipc2Paths, CAM_PROFILE_REC, base, rowPort);
    if (ret != 0) {
        return ret;
    }
    // The camera takes its size word; a resolution outside its table gives an empty one.
    path = m_VdoType == VDO_TYPE_MJPEG || reso.empty()
               ? base
               : kit::QueryBuilder().Add("resolution", avipc::SizeWord(reso)).AppendTo(base);
    return avipc::ReadRtspPort(*this, port);
}

int AVIPCAPI_V2::GetPathPort(std::string& path, int& port)
{
    return StreamPathPort(m_RecStm.Reso, path, port);
}

int AVIPCAPI_V2::GetLivePathPort(std::string& path, int& port)
{
    return StreamPathPort(m_LiveStm.Reso, path, port);
}

int AVIPCAPI_V2::GetDetPathPort(std::string& path, int& port)
{
    path = "/motion/motiondata.cgi";
    port = m_Port;
    return 0;
}

int AVIPCAPI_V2::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/cgi-bin/jpg/image.cgi";
    if (!m_ShotReso.empty()) {
        path = kit::QueryBuilder().Add("resolution", avipc::SizeWord(m_ShotReso)).AppendTo(path);
    }
    port = m_Port;
    shotType = 1;
    return 0;
}

int AVIPCAPI_V2::SetAudio(int setting)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    return avipc::SetAudioCodec(*this, setting, 1);
}
