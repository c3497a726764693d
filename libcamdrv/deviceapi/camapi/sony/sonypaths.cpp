// The Sony stream path table and the RTSP port inquiry.
#include "deviceapi/camapi/sony/sonypaths.h"

#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "deviceapi/kit/streampath.h"
#include "utils/textint.h"

namespace sony {

namespace {

const kit::StreamPathRow kSonyStreamPaths[] = {
    {VDO_TYPE_MJPEG, STM_TYPE_HTTP, "/image%d"},
    {VDO_TYPE_H264, STM_TYPE_RTSP, "/media/video%d", kit::kPortOnPage},
};

}  // namespace

int StreamPathPort(DeviceAPI& api, int vdoType, int stmType, int httpPort, int stmNo, std::string& path, int& port)
{
    for (const kit::StreamPathRow& row : kSonyStreamPaths) {
        if (row.vdoType != vdoType || row.stmType != stmType) {
            continue;
        }
        int newPort = httpPort;
        if (row.port == kit::kPortOnPage) {
            std::string value;
            const int ret = GetValue(api, "camera", "RTSPPort", value);
            if (ret != 0) {
                return ret;
            }
            newPort = TextToInt(value);
        }
        path = kit::StreamPathOf(api, row, stmNo);
        port = newPort;
        return 0;
    }
    return RET_CAMAPI_NO_CAPABILITY;
}

}  // namespace sony
