// The Y-cam row of the conformance table: the first generation's connection test over Digest,
// and its H.264 paths played from an RTSP server.
#include <gtest/gtest.h>

#include "conformance.h"
#include "deviceapi/camapi/ycam/ycamapi.h"

namespace {

owtest::ConformanceRow YcamRow()
{
    owtest::ConformanceRow row;
    row.maker = "Ycam";
    row.connectionFiles = {{"form/getStream", "ENABLE=1\r\nAUDIOENABLE=1\r\n"}};
    row.protectedFolder = "/form/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<YCAMAPI>("127.0.0.1", c.port, c.user, c.password, "1",
                                         DeviceCap({{"api", "ycam"}, {"api_specific", c.apiSpecific}}));
    };
    row.mounts = {"/live_h264.sdp", "/live_h264_1.sdp"};
    row.camera = [](int rtspPort) {
        // The camera serves its RTSP streams on the port the driver is given.
        auto api = std::make_shared<YCAMAPI>("127.0.0.1", rtspPort, "admin", "pass", "1",
                                             DeviceCap({{"api", "ycam"}, {"h264", "rtsp"}}));
        api->SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
        return std::shared_ptr<DeviceAPI>(api);
    };
    row.paths = {{CAM_PROFILE_REC, "/live_h264.sdp"}, {CAM_PROFILE_LIVE, "/live_h264_1.sdp"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(Ycam, YcamRow());
