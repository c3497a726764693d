// The SparkLAN driver on the wire: the video form read and posted whole, paths and pan/tilt.
#include <gtest/gtest.h>

#include "deviceapi/camapi/sparklan/sparklanapi.h"
#include "drivertest.h"
#include "rig/sparklanmodel.h"

namespace {

using SparkRig = owtest::DriverRig<SparkLANAPI>;

struct SparkCam {
    SparkCam() : rig(std::map<std::string, std::string>{{"pan", "step"}, {"tilt", "step"}, {"home", "yes"},
                                                         {"zoom", "step"}})
    {
        cam.Load(rig.Fixture("sparklan/video.params"));
    }
    SparkRig rig;
    owtest::SparkLANModel cam{rig.dev};
};

TEST(SparkLAN, VideoFormReadAndPostedWhole)
{
    struct Case {
        const char* name;
        bool live;
        const char* reso;
        const char* fps;
        const char* quality;
        int result;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"as held: one read", false, "320x240", "", "", 0, {"GET /image.cgi"}},
        {"three changes", true, "640x480", "15", "5", 0,
         {"GET /image.cgi", "POST /VIDEO.HTM?BrightnessControl=5&CompressionRate=4&ConfigVideo=Save&ContrastControl=4&"
                            "FrameRate=15&LightFrequency=60&SaturationControl=3&VideoResolution=2"}},
        {"no code for 1280x720", false, "1280x720", "", "", RET_CAMAPI_INVALID_PARAM, {}},
        {"no code for quality 6", false, "", "", "6", RET_CAMAPI_INVALID_PARAM, {}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        SparkCam c;
        EXPECT_EQ(tc.result, tc.live ? c.rig.api.SetLiveStream(tc.reso, tc.fps, tc.quality)
                                     : c.rig.api.SetStream(tc.reso, tc.fps, tc.quality));
        EXPECT_EQ(tc.targets, c.rig.Targets());
        EXPECT_EQ(std::vector<int64_t>(tc.targets.size() > 1 ? 1 : 0, 3000000), c.rig.clock.Sleeps());
        for (const owtest::FakeRequest& r : c.rig.dev.Requests()) {
            EXPECT_EQ(r.method == "POST" ? "?" : "", r.body);
        }
        EXPECT_TRUE(c.cam.Refused().empty());
    }
    SparkCam c;
    EXPECT_EQ(0, c.rig.api.SetLiveStream("640x480", "15", "5"));
    EXPECT_EQ("2", c.cam.Param("VideoResolution"));
    EXPECT_EQ("4", c.cam.Param("CompressionRate"));
    EXPECT_EQ("5", c.cam.Param("BrightnessControl"));
    EXPECT_EQ(0, c.rig.api.SetLiveStream("640x480", "15", "5"));  // as held now: nothing posted
    EXPECT_EQ(1u, c.cam.Updates().size());
    c.cam.Remove("LightFrequency");
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, c.rig.api.SetStream("160x120", "", ""));
    EXPECT_EQ(1u, c.cam.Updates().size());
}

TEST(SparkLAN, ConnectionPathsAndPanTilt)
{
    SparkCam c;
    c.rig.dev.SetAuth(owtest::FakeAuth::Digest("admin", "pass"));
    EXPECT_EQ(0, c.rig.api.TestConn());
    std::string path = "keep";
    int port = -1;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, c.rig.api.GetPathPort(path, port));
    c.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP);
    EXPECT_EQ((std::pair<std::string, int>{"/mjpeg.cgi", c.rig.conn.port}), PathPort(c.rig.api));
    int type = 0;
    EXPECT_EQ(0, c.rig.api.GetShotPathPort(path, port, type, 0));
    EXPECT_EQ("/image.jpg", path);
    EXPECT_EQ(1, type);
    c.rig.dev.ClearRequests();
    EXPECT_EQ(0, c.rig.api.LensPTZ(1, 3));
    EXPECT_EQ(0, c.rig.api.LensPTZ(33, 3));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.LensPTZ(34, 3));
    std::vector<std::string> accepted;
    for (const owtest::FakeRequest& r : c.rig.dev.Requests()) {
        if (r.auth == owtest::AuthOutcome::Accepted) {
            accepted.push_back(r.method + " " + r.target);
        }
    }
    EXPECT_EQ((std::vector<std::string>{"POST /pantiltcontrol.cgi?PanTiltSingleMove=5",
                                        "POST /pantiltcontrol.cgi?PanTiltSingleMove=4"}),
              accepted);
    EXPECT_EQ((std::vector<std::string>{"5", "4"}), c.cam.Moves());
    EXPECT_TRUE(c.cam.Updates().empty());
    c.rig.dev.SetAuth(owtest::FakeAuth::Digest("admin", "other"));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, c.rig.api.TestConn());
}

}  // namespace
