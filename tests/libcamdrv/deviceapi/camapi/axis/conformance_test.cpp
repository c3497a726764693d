// The AXIS generation-5 driver's rows of the conformance table: lighttpd serves the parameter
// listings for the connection test, and the camera model names the RTSP server's port. The
// MPEG-4 path has a mount of its own, so it is a second row.
#include <gtest/gtest.h>

#include "axisrig.h"
#include "conformance.h"
#include "tempdir.h"

namespace {

using axistest::AxisRig;

// The pack's catalogue names the camera's product number; it lies below the pack's fixed
// paths, re-rooted into a temporary folder for as long as the driver lives.
struct AxisCatalogue {
    explicit AxisCatalogue(const std::string& apiSpecific) : cap({{"api", "axisv5"}, {"api_specific", apiSpecific}})
    {
        dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/AXIS.conf",
                      "[AXIS*P1455-LE]\n{BasicSettings}\n\tapi = axisv5\n\th264 = rtsp\n");
    }
    owtest::TempDir dir;
    DeviceCap cap;
};

struct CataloguedAxis : private AxisCatalogue, public AXISAPI_V5 {
    explicit CataloguedAxis(const owtest::ConformanceConn& c)
        : AxisCatalogue(c.apiSpecific), AXISAPI_V5("127.0.0.1", c.port, c.user, c.password, "1", cap, false)
    {
    }
};

STM_SETTING Stream(int stmNo, const char* fps, int ctrl, const char* quality, int cbr)
{
    STM_SETTING s;
    s.StmNo = stmNo;
    s.Reso = "1280x720";
    s.Fps = fps;
    s.BitrateCtrl = ctrl;
    s.Quality = quality;
    s.Cbr = cbr;
    return s;
}

// A camera model with the profile of the codec applied, naming `rtspPort`.
std::shared_ptr<DeviceAPI> CameraAt(int rtspPort, int vdoType)
{
    auto camera = std::make_shared<AxisRig>();
    camera->cam.Set("root.Network.RTSP.Port", std::to_string(rtspPort));
    STM_PROFILE p = axistest::Rig::Profile(vdoType, "1280x720", "10", "3");
    p.StmType = STM_TYPE_RTSP;
    p.RecStm = Stream(1, "10", 1, "3", 0);
    p.LiveStm = Stream(2, "15", 2, "", 1024);
    p.MobileStm = Stream(3, "5", 1, "5", 0);
    EXPECT_EQ(0, camera->rig.api.SetStmProfile(p));
    return std::shared_ptr<DeviceAPI>(camera, &camera->rig.api);
}

owtest::ConformanceRow AxisRow()
{
    owtest::ConformanceRow row;
    row.maker = "Axis";
    const std::string status = axistest::Rig::Fixture("axis/status.txt");
    row.connectionFiles = {{"axis-cgi/param.cgi", status}, {"axis-cgi/admin/param.cgi", status}};
    row.protectedFolder = "/axis-cgi/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<CataloguedAxis>(c);
    };
    row.model = "P1455-LE";
    row.mounts = {"/axis-media/media.amp"};
    row.camera = [](int rtspPort) { return CameraAt(rtspPort, VDO_TYPE_H264); };
    const std::string h264 = "/axis-media/media.amp?camera=1&videocodec=h264&resolution=1280x720";
    row.paths = {{CAM_PROFILE_REC, h264 + "&fps=10&videokeyframeinterval=10&compression=50"},
                 {CAM_PROFILE_LIVE, h264 + "&fps=15&videokeyframeinterval=15&videobitrate=1024"},
                 {CAM_PROFILE_MOBILE, h264 + "&fps=5&videokeyframeinterval=5&compression=20"}};
    return row;
}

owtest::ConformanceRow AxisMpeg4Row()
{
    owtest::ConformanceRow row;
    row.maker = "AxisMpeg4";
    row.mounts = {"/mpeg4/1/media.amp"};
    row.camera = [](int rtspPort) { return CameraAt(rtspPort, VDO_TYPE_MPEG4); };
    row.paths = {{CAM_PROFILE_REC, "/mpeg4/1/media.amp?videocodec=mpeg4&resolution=1280x720&fps=10"
                                   "&videokeyframeinterval=10&compression=50"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(Axis, AxisRow());
OW_CONFORMANCE_ROW(AxisMpeg4, AxisMpeg4Row());
