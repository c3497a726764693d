// The AirLive generation-1 and generation-3 stream and snapshot paths.
#include "deviceapi/camapi/airlive/airlive13.h"
#include "deviceapi/camapi/airlive/airliveparam.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/streampath.h"

namespace airlive13 {

namespace {

struct Airlive13StreamRow {
    const char* reso;
    const char* word;
    int h264;
    int mpeg4;
    int mjpeg;
};
const Airlive13StreamRow kAirlive13Streams[] = {
    {"1280x1024", "sxga", 1, 0, 8},
    {"640x480", "vga", 2, 5, 9},
    {"320x240", "qvga", 3, 6, 10},
    {"160x120", "qqvga", 4, 7, 11},
};
// RTSP only, on the port the camera names.
const kit::StreamPathRow kAirlive13Paths[] = {
    {VDO_TYPE_MJPEG, STM_TYPE_RTSP, "/media.amp?videocodec=jpeg", kit::kPortOnPage},
    {VDO_TYPE_MPEG4, STM_TYPE_RTSP, "/media.amp?videocodec=mpeg4", kit::kPortOnPage},
    {VDO_TYPE_H264, STM_TYPE_RTSP, "/media.amp?videocodec=h264", kit::kPortOnPage},
};

}  // namespace

std::string SizeWord(const std::string& reso)
{
    for (const Airlive13StreamRow& row : kAirlive13Streams) {
        if (reso == row.reso) {
            return row.word;
        }
    }
    return "";
}

int ImageStreamNo(const std::string& reso, int vdoType)
{
    for (const Airlive13StreamRow& row : kAirlive13Streams) {
        if (reso == row.reso) {
            return vdoType == VDO_TYPE_H264 ? row.h264 : vdoType == VDO_TYPE_MPEG4 ? row.mpeg4
                                                     : vdoType == VDO_TYPE_MJPEG ? row.mjpeg : 0;
        }
    }
    return 0;
}

int StreamPathPort(DeviceAPI& api, int stmType, const std::string& reso, std::string& path, int& port)
{
    if (stmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string base;
    int rowPort = 0;
    const int ret = kit::PathPortFromTable(api, kAirlive13Paths, CAM_PROFILE_REC, base, rowPort);
    if (ret != 0) {
        return ret;
    }
    path = reso.empty() ? base : kit::QueryBuilder().Add("resolution", SizeWord(reso)).AppendTo(base);
    return airlive::ReadRtspPort(api, port);
}

int SnapshotPathPort(int connPort, const std::string& shotReso, std::string& path, int& port, int& shotType)
{
    path = "/cgi-bin/jpg/image.cgi";
    if (!shotReso.empty()) {
        path = kit::QueryBuilder().Add("resolution", SizeWord(shotReso)).AppendTo(path);
    }
    port = connPort;
    shotType = 1;
    return 0;
}

}  // namespace airlive13
