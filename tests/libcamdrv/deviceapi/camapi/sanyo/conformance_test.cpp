// The Sanyo row of the conformance table: the HD PTZ driver.
#include <gtest/gtest.h>

#include "conformance.h"
#include "deviceapi/camapi/sanyo/sanyohdv5api.h"
#include "drivertest.h"

namespace {

using SanyoConfRig = owtest::DriverRig<SANYOAPI_HDV5>;

std::map<std::string, std::string> SanyoConfCap()
{
    return {{"api", "sanyohdv5"}, {"h264", "rtsp"}, {"mjpeg", "http"}, {"preset", "4"}};
}

owtest::ConformanceRow SanyoRow()
{
    owtest::ConformanceRow row;
    row.maker = "Sanyo";
    // Registered already: the connection test reads the registration page only.
    row.connectionFiles = {{"cgi-bin/user_registration.cgi", "no_session:1\r\n"}};
    row.protectedFolder = "/cgi-bin/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        std::map<std::string, std::string> cap = SanyoConfCap();
        cap["api_specific"] = c.apiSpecific;
        return std::make_unique<SANYOAPI_HDV5>("127.0.0.1", c.port, c.user, c.password, "1", DeviceCap(cap));
    };
    row.mounts = {"/h264"};
    row.camera = [](int rtspPort) {
        auto rig = std::make_shared<SanyoConfRig>(SanyoConfCap());
        rig->dev.On("GET", "/cgi-bin/net.cgi")
            .Reply(owtest::FakeReply::Ok("rtsp_port:" + std::to_string(rtspPort) +
                                         "\r\nh_stream1:h264\r\nj_stream1:mjpeg\r\n"));
        // The profile the factory saves right after construction.
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_H264;
        p.StmType = STM_TYPE_RTSP;
        p.RecStm = {1, "1920x1080", "30", 1, 0, "4", 0, 0};
        p.LiveStm = p.RecStm;
        rig->api.SaveStmProfileParams(p);
        rig->api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
        return std::shared_ptr<DeviceAPI>(rig, &rig->api);
    };
    row.paths = {{CAM_PROFILE_REC, "/h264"}, {CAM_PROFILE_LIVE, "/h264"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(Sanyo, SanyoRow());
