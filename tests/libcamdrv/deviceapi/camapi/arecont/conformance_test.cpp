// The Arecont row of the conformance table: the plain parameter driver.
#include <gtest/gtest.h>

#include <cstdlib>

#include "arecontmodel.h"
#include "conformance.h"
#include "deviceapi/camapi/arecont/arecontapi.h"
#include "drivertest.h"

namespace {

using ArecontConfRig = owtest::DriverRig<ARECONTAPI>;

std::map<std::string, std::string> ArecontConfCap()
{
    return {{"api", "arecont"}, {"h264", "rtsp"}, {"resolutions_h264", "1296x972,2592x1944"}};
}

// The camera model with the driver that talks to it; the rig's clock makes the session number
// of the paths fixed.
struct ArecontConfCamera {
    ArecontConfRig rig{ArecontConfCap()};
    owtest::ArecontModel cam{rig.dev};
};

std::string ArecontConfSsn()
{
    unsigned int seed = 0;  // the fake clock's time has no microseconds
    return std::to_string(rand_r(&seed) % 0xFFFF);
}

std::string ArecontConfPath(const std::string& settings)
{
    return "/h264.sdp?x0=0&y0=0&x1=2592&y1=1944&" + settings + "&ssn=" + ArecontConfSsn();
}

owtest::ConformanceRow ArecontRow()
{
    owtest::ConformanceRow row;
    row.maker = "Arecont";
    row.connectionFiles = {{"get", "mdmode=off\r\n"}};
    row.protectedFolder = "/get";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        std::map<std::string, std::string> cap = ArecontConfCap();
        cap["api_specific"] = c.apiSpecific;
        return std::make_unique<ARECONTAPI>("127.0.0.1", c.port, c.user, c.password, "1", DeviceCap(cap));
    };
    const std::string rec = ArecontConfPath("res=full&bitrate=4096&fps=30");
    const std::string live = ArecontConfPath("res=half&qp=25&fps=15");
    const std::string mobile = ArecontConfPath("res=half&qp=30&fps=10");
    row.mounts = {rec, live, mobile};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<ArecontConfCamera>();
        camera->cam.Load(ArecontConfRig::Fixture("arecont/multisensor.txt"));
        camera->cam.Set("rtspport", std::to_string(rtspPort));
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_H264;
        p.StmType = STM_TYPE_RTSP;
        p.RecStm = {1, "2592x1944", "30", 2, 0, "4", 4096, 0};
        p.LiveStm = {1, "1296x972", "15", 1, 0, "3", 0, 0};
        p.MobileStm = {1, "1296x972", "10", 1, 0, "2", 0, 0};
        EXPECT_EQ(0, camera->rig.api.SetStmProfile(p));
        camera->rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
        return std::shared_ptr<DeviceAPI>(camera, &camera->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, rec}, {CAM_PROFILE_LIVE, live}, {CAM_PROFILE_MOBILE, mobile}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(Arecont, ArecontRow());
