// The Vivotek video server's row of the conformance table: its second input's streams.
#include <gtest/gtest.h>

#include "conformance.h"
#include "deviceapi/camapi/vivotek/vivotekvsapi.h"
#include "drivertest.h"
#include "vivomodel.h"

namespace {

using VivoVsConfRig = owtest::DriverRig<VivotekVsAPI>;

const std::map<std::string, std::string> kVivoVsConfCap{
    {"api", "vivotekvs"}, {"h264", "rtsp"}, {"resolution_independent", "h264"}};

// The four-input server with the driver on input 2.
struct VivoVsConfServer {
    VivoVsConfRig rig{[](const owtest::RigConn& c) {
        return std::make_unique<VivoVsConfRig::Api>(c.host, c.port, c.user, c.password, "2", DeviceCap(kVivoVsConfCap));
    }};
    owtest::VivoModel cam{rig.dev};
};

owtest::ConformanceRow VivotekVsRow()
{
    owtest::ConformanceRow row;
    row.maker = "VivotekVs";
    row.connectionFiles = {{"cgi-bin/admin/getparam.cgi", "system_hostname='vs4'\r\n"}};
    row.protectedFolder = "/cgi-bin/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<VivotekVsAPI>("127.0.0.1", c.port, c.user, c.password, "2",
                                              DeviceCap({{"api", "vivotekvs"}, {"api_specific", c.apiSpecific}}));
    };
    row.mounts = {"/live2_1.sdp", "/live2_2.sdp"};
    row.camera = [](int rtspPort) {
        auto server = std::make_shared<VivoVsConfServer>();
        server->cam.Load(VivoVsConfRig::Fixture("vivotek/vs4.params"));
        server->cam.Set("network_rtsp_port", std::to_string(rtspPort));
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_H264;
        p.StmType = STM_TYPE_RTSP;
        p.RecStm = {1, "704x480", "30", 1, 0, "3", 0, 0};
        p.LiveStm = {2, "352x240", "15", 1, 0, "2", 0, 0};
        EXPECT_EQ(0, server->rig.api.SetStmProfile(p));
        return std::shared_ptr<DeviceAPI>(server, &server->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/live2_1.sdp"}, {CAM_PROFILE_LIVE, "/live2_2.sdp"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(VivotekVs, VivotekVsRow());
