// The AXIS parameter-CGI drivers' rows of the conformance table: lighttpd serves the
// generation-3 camera's parameter listing for the connection test; each class's camera model
// names the RTSP server's port with its MPEG-4 (and, for generation 5, H.264) profile applied.
#include <gtest/gtest.h>

#include "axispcrig.h"
#include "conformance.h"

namespace {

STM_SETTING PcStream(const char* fps, int ctrl, const char* quality, int cbr)
{
    STM_SETTING s;
    s.Reso = "640x480";
    s.Fps = fps;
    s.BitrateCtrl = ctrl;
    s.Quality = quality;
    s.Cbr = cbr;
    return s;
}

// The class's camera model naming `rtspPort`, with the profile of the codec applied.
template <typename Driver>
std::shared_ptr<DeviceAPI> PcCameraAt(const char* fixture, int rtspPort, int vdoType)
{
    auto camera = std::make_shared<axistest::ParamCgiRig<Driver>>(fixture);
    camera->cam.Set("root.Network.RTSP.Port", std::to_string(rtspPort));
    STM_PROFILE p;
    p.VdoType = vdoType;
    p.StmType = STM_TYPE_RTSP;
    p.RecStm = PcStream("10", 1, "3", 0);
    p.LiveStm = PcStream("15", 2, "", 1024);
    p.MobileStm = PcStream("5", 1, "5", 0);
    EXPECT_EQ(0, camera->rig.api.SetStmProfile(p));
    return std::shared_ptr<DeviceAPI>(camera, &camera->rig.api);
}

template <typename Driver>
owtest::ConformanceRow PcRow(const char* maker, const char* fixture, const char* model)
{
    owtest::ConformanceRow row;
    row.maker = maker;
    row.connectionFiles = {{"axis-cgi/admin/param.cgi", axistest::V3Rig::Rig::Fixture(std::string("axis/") + fixture)}};
    row.protectedFolder = "/axis-cgi/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<Driver>("127.0.0.1", c.port, c.user, c.password, "1", DeviceCap());
    };
    row.model = model;
    row.mounts = {"/mpeg4/1/media.amp"};
    const std::string f = fixture;
    row.camera = [f](int rtspPort) { return PcCameraAt<Driver>(f.c_str(), rtspPort, VDO_TYPE_MPEG4); };
    return row;
}

owtest::ConformanceRow AxisV3Row()
{
    owtest::ConformanceRow row = PcRow<AXISAPI_V3>("AxisV3", "gen3camera.params", "213 PTZ");
    row.paths = {{CAM_PROFILE_REC, "/mpeg4/1/media.amp?videokeyframeinterval=10"},
                 {CAM_PROFILE_LIVE, "/mpeg4/1/media.amp?videokeyframeinterval=15"},
                 {CAM_PROFILE_MOBILE, "/mpeg4/1/media.amp?videokeyframeinterval=15"}};
    return row;
}

owtest::ConformanceRow AxisV3SRow()
{
    // Its MPEG-4 paths have the generation-3 camera's form: the connection test alone.
    owtest::ConformanceRow row = PcRow<AXISAPI_V3S>("AxisV3S", "gen3server.params", "241Q");
    row.mounts.clear();
    row.camera = nullptr;
    return row;
}

owtest::ConformanceRow AxisV5SRow()
{
    owtest::ConformanceRow row = PcRow<AXISAPI_V5S>("AxisV5S", "gen5server.params", "Q7404");
    row.paths = {{CAM_PROFILE_REC, "/mpeg4/1/media.amp?videocodec=mpeg4&resolution=640x480&fps=10"
                                   "&videokeyframeinterval=10&compression=50"}};
    return row;
}

owtest::ConformanceRow AxisV5SH264Row()
{
    owtest::ConformanceRow row;
    row.maker = "AxisV5SH264";
    row.mounts = {"/axis-media/media.amp"};
    row.camera = [](int rtspPort) { return PcCameraAt<AXISAPI_V5S>("gen5server.params", rtspPort, VDO_TYPE_H264); };
    const std::string h264 = "/axis-media/media.amp?camera=1&videocodec=h264&resolution=640x480";
    row.paths = {{CAM_PROFILE_REC, h264 + "&fps=10&videokeyframeinterval=10&compression=50"},
                 {CAM_PROFILE_LIVE, h264 + "&fps=15&videokeyframeinterval=15&videobitrate=1024"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(AxisV3, AxisV3Row());
OW_CONFORMANCE_ROW(AxisV3S, AxisV3SRow());
OW_CONFORMANCE_ROW(AxisV5S, AxisV5SRow());
OW_CONFORMANCE_ROW(AxisV5SH264, AxisV5SH264Row());
