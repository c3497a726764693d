// The Toshiba driver: resolution and compression changes, motion, paths and the connection
// test over both authentication forms.
#include <gtest/gtest.h>

#include "deviceapi/camapi/toshiba/toshibaapi.h"
#include "drivertest.h"
#include "fakeauth.h"

namespace {

using ToshibaRig = owtest::DriverRig<TOSHIBAAPI>;

struct ToshibaCam {
    explicit ToshibaCam(const std::string& state = "Resolution=3\r\nQuality=2\r\n")
    {
        rig.dev.On("GET", "/GetCameraState.cgi").Reply(owtest::FakeReply::Ok(state));
        rig.dev.On("GET", "/GetMotionDetect.cgi").Reply(owtest::FakeReply::Ok("Enable=0\r\nSensitivity=2\r\n"));
        for (const char* page : {"/ChangeResolution.cgi", "/ChangeCompressRatio.cgi", "/SetMotionDetect.cgi", "/GetData.cgi"}) {
            rig.dev.On("GET", page).Reply(owtest::FakeReply::Ok("OK"));
        }
    }
    ToshibaRig rig;
};

}  // namespace

TEST(Toshiba, StreamProfileChangesWhatDiffers)
{
    struct Row {
        const char* state;
        const char* reso;
        const char* quality;
        int ret;
        std::vector<std::string> targets;
        size_t sleeps;
    } rows[] = {
        {"Resolution=3\r\nQuality=2\r\n", "640x480", "3", 0, {"GET /GetCameraState.cgi"}, 0},
        {"Resolution=3\r\nQuality=2\r\n", "320x240", "5", 0,
         {"GET /GetCameraState.cgi", "GET /ChangeResolution.cgi?ResType=2", "GET /ChangeCompressRatio.cgi?Ratio=4"}, 2},
        {"Resolution=3\r\n", "640x480", "3", 8, {"GET /GetCameraState.cgi"}, 0},
        {"Resolution=3\r\nQuality=2\r\n", "1280x720", "3", 3, {}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.reso);
        ToshibaCam c(r.state);
        STM_PROFILE p = ToshibaRig::Profile(1, r.reso, "15", r.quality, 1);
        p.StmType = 2;
        EXPECT_EQ(r.ret, c.rig.api.SetStmProfile(p));
        EXPECT_EQ(r.targets, c.rig.Targets());
        EXPECT_EQ(r.sleeps, c.rig.clock.Sleeps().size());
    }
}

TEST(Toshiba, MotionSensitivityAndPaths)
{
    ToshibaCam c;
    EXPECT_EQ(0, c.rig.api.SetMotion(0));
    EXPECT_EQ(0, c.rig.api.SetMDParam({{1, "50"}}));
    EXPECT_EQ(0, c.rig.api.SetMDParam({{1, "0"}}));
    EXPECT_EQ(0, c.rig.api.SetMDParam({{1, "100"}}));
    EXPECT_EQ(3, c.rig.api.SetMDParam({{2, "100"}}));
    EXPECT_EQ((std::vector<std::string>{"GET /GetMotionDetect.cgi", "GET /SetMotionDetect.cgi?Enable=1",
                                        "GET /GetMotionDetect.cgi", "GET /SetMotionDetect.cgi?Sensitivity=1",
                                        "GET /GetMotionDetect.cgi", "GET /GetMotionDetect.cgi",
                                        "GET /SetMotionDetect.cgi?Sensitivity=3"}),
              c.rig.Targets());
    std::string path;
    int port = 0;
    c.rig.api.SetVdoStmType(3, 1);
    EXPECT_EQ(7, c.rig.api.GetLivePathPort(path, port));
    c.rig.api.SetVdoStmType(1, 2);
    ASSERT_EQ(0, c.rig.api.GetDetPathPort(path, port));
    EXPECT_EQ("/GetData.cgi", path);
    EXPECT_EQ(c.rig.dev.Port(), port);
    int kind = 0;
    ASSERT_EQ(0, c.rig.api.GetShotPathPort(path, port, kind, 0));
    EXPECT_EQ("Jpeg/CamImg.jpg", path);
    EXPECT_EQ(1, kind);
    for (int digest = 0; digest < 2; ++digest) {
        ToshibaCam t;
        t.rig.dev.SetAuth(digest ? owtest::FakeAuth::Digest("admin", "pass") : owtest::FakeAuth::Basic("admin", "pass"));
        EXPECT_EQ(0, t.rig.api.TestConn());
    }
}
