// The 2N intercom's row of the conformance table: the stream path it names plays on the RTSP
// server at the port of its configuration document. (Its connection test is its ONVIF part's.)
#include "conformance.h"
#include "intercomrig.h"

namespace {

using namespace zntest;

struct ZnCamera {
    IntercomRig rig{"a,b"};
};

owtest::ConformanceRow Intercom2NRow()
{
    owtest::ConformanceRow row;
    row.maker = "TwoN";
    row.mounts = {"/h264_stream"};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<ZnCamera>();
        camera->rig.intercom.SetValue("DeviceDatabase/RtspServer/Port", std::to_string(rtspPort));
        STM_PROFILE p = STM_PROFILE();
        p.VdoType = 3;
        p.StmType = 1;
        p.RecStm = {1, "1280x720", "25", 2, 0, "3", 2048, 0};
        EXPECT_EQ(0, camera->rig.api->SetStmProfile(p));
        camera->rig.api->SetVdoStmType(3, 1);
        return std::shared_ptr<DeviceAPI>(camera, camera->rig.api.get());
    };
    row.paths = {{CAM_PROFILE_REC, "/h264_stream"}, {CAM_PROFILE_LIVE, "/h264_stream"}, {CAM_PROFILE_MOBILE, "/h264_stream"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(TwoN, Intercom2NRow());
