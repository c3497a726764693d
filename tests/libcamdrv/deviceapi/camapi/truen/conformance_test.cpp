// The Truen row of the conformance table.
#include <gtest/gtest.h>

#include "conformance.h"
#include "truenrig.h"

namespace {

owtest::ConformanceRow TruenRow()
{
    owtest::ConformanceRow row;
    row.maker = "Truen";
    row.connectionFiles = {{"httpapi/ReadParam", "SYS_MODEL=TCAM-570\r\n"}};
    row.protectedFolder = "/httpapi/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        std::map<std::string, std::string> cap = truentest::NxpCap();
        cap["api"] = "truen";
        cap["api_specific"] = c.apiSpecific.empty() ? "TYPE_NXP" : "TYPE_NXP," + c.apiSpecific;
        return std::make_unique<TruenAPI>("127.0.0.1", c.port, c.user, c.password, "1", DeviceCap(cap));
    };
    row.mounts = {"/video1+audio1", "/video1s1+audio1"};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<truentest::Cam>();
        camera->cam.Set("NET_RTSPPORT", std::to_string(rtspPort));
        STM_PROFILE p = truentest::TwoStreams();
        EXPECT_EQ(0, camera->rig.api.SetStmProfile(p));
        camera->rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
        return std::shared_ptr<DeviceAPI>(camera, &camera->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/video1+audio1"}, {CAM_PROFILE_LIVE, "/video1s1+audio1"},
                 {CAM_PROFILE_MOBILE, "/video1s1+audio1"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(Truen, TruenRow());
