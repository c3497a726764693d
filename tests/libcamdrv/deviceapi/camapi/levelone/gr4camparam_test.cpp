// Group 4: time source and NTP server, rotation, IR mode and overlay.
#include <gtest/gtest.h>

#include "gr4rig.h"
#include "netns.h"

namespace {

using l1test::Gr4Cam;
using l1test::Pairs;
using l1test::Section;
using l1test::Upd;

// A driver whose NAS address for the camera cannot be found (the camera host is no address).
class Gr4NoNasAddress : public owtest::DriverRig<LevelOneGr4API>::Api {
public:
    using owtest::DriverRig<LevelOneGr4API>::Api::Api;
    std::string GetHost() override { return "no such host!"; }
};

DevParamProfile Gr4Params(uint32_t mask)
{
    DevParamProfile p;
    p.ParamMask = mask;
    return p;
}

TEST(LevelOneGr4CamParam, NothingAskedSendsNothing)
{
    Gr4Cam c;
    DevParamProfile p = Gr4Params(0);
    EXPECT_EQ(0, c.rig.api.SetCamParam(p));
    EXPECT_TRUE(c.rig.Targets().empty());
}

TEST(LevelOneGr4CamParam, TimeSourceAndServer)
{
    Gr4Cam c;
    DevParamProfile p = Gr4Params(CAM_PARAM_NTP_SERVER);
    p.NtpServer = "disable";
    EXPECT_EQ(0, c.rig.api.SetCamParam(p));  // already "None"
    p.NtpServer = "time.example";
    EXPECT_EQ(0, c.rig.api.SetCamParam(p));
    EXPECT_EQ(0, c.rig.api.SetCamParam(p));
    p.NtpServer = "pool.example";
    EXPECT_EQ(0, c.rig.api.SetCamParam(p));
    p.NtpServer = "Ostwatch Suite";
    EXPECT_EQ(0, c.rig.api.SetCamParam(p));
    EXPECT_EQ((std::vector<Pairs>{Upd("root.", {{"Time.NTP.Server", "time.example"}, {"Time.SynSource", "NTP"}}),
                                  Upd("root.", {{"Time.NTP.Server", "pool.example"}}),
                                  Upd("root.", {{"Time.NTP.Server", "127.0.0.1"}})}),
              c.cam.Updates());
    EXPECT_EQ(3u, c.rig.clock.Sleeps().size());
    // A server text with "&" would add a parameter: refused unsent.
    const size_t sent = c.rig.Targets().size();
    p.NtpServer = "a.example&Time.SynSource=None";
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetCamParam(p));
    EXPECT_EQ(sent, c.rig.Targets().size());
}

TEST(LevelOneGr4CamParam, WithoutTheNasAddressTheTimeStaysAsItWas)
{
    const hosttest::NetnsRun run = hosttest::RunInNetns({}, [] {
        owtest::DriverRig<LevelOneGr4API> rig([](const owtest::RigConn& c) {
            return std::unique_ptr<owtest::DriverRig<LevelOneGr4API>::Api>(
                new Gr4NoNasAddress(c.host, c.port, c.user, c.password, "1", DeviceCap(l1test::Gr4Section())));
        });
        owtest::LevelOneGr4Model cam(rig.dev);
        cam.Load(rig.Fixture("levelone/gr4.params"));
        DevParamProfile p = Gr4Params(CAM_PARAM_NTP_SERVER);
        p.NtpServer = "Ostwatch Suite";
        const int ret = rig.api.SetCamParam(p);
        return std::to_string(ret) + " " + std::to_string(rig.Targets().size()) + " " + cam.Param("Time.SynSource");
    });
    if (!run.ran) {
        GTEST_SKIP() << run.skipReason;
    }
    EXPECT_EQ("1 0 None", run.output);
}

TEST(LevelOneGr4CamParam, RotationIrAndOverlay)
{
    Gr4Cam c;
    c.cam.Set("root.Image.I0.Appearance.Rotation", "flip");
    DevParamProfile p = Gr4Params(CAM_PARAM_MIRROR | CAM_PARAM_EXPOSURE_MODE | CAM_PARAM_OSD);
    p.Mirror = true;
    p.ExposureMode = 2;
    p.OsdEnabled = true;
    p.OsdPosition = 2;
    p.OsdItems = 0x1 | 0x4;
    EXPECT_EQ(0, c.rig.api.SetCamParam(p));
    EXPECT_EQ(0, c.rig.api.SetCamParam(p));
    ASSERT_EQ(1u, c.cam.Updates().size());
    EXPECT_EQ(Upd("root.", {{"IR.Mode", "manualon"},
                            {"Image.I0.Appearance.Rotation", "rotate"},
                            {"Image.I0.Text.DateEnabled", "yes"},
                            {"Image.I0.Text.StringPosition", "topright"},
                            {"Image.I0.Text.TextEnabled", "yes"}}),
              c.cam.Updates()[0]);
    p.ExposureMode = 3;  // not a mode of the camera: left out
    p.OsdEnabled = false;
    EXPECT_EQ(0, c.rig.api.SetCamParam(p));
    EXPECT_EQ(Upd("root.", {{"Image.I0.Text.DateEnabled", "no"}, {"Image.I0.Text.TextEnabled", "no"}}),
              c.cam.Updates()[1]);
}

TEST(LevelOneGr4CamParam, VideoModeTurnsRotationAndCorners)
{
    Gr4Cam c(Section{{"video_mode_list", "normal,90 degree clockwise"}});
    c.rig.api.SetVideoMode("90 degree clockwise");
    c.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_RTSP);
    DevParamProfile p = Gr4Params(CAM_PARAM_OSD);
    p.OsdEnabled = true;
    p.OsdPosition = 2;
    p.OsdItems = 0x1 | 0x4;
    EXPECT_EQ(0, c.rig.api.SetCamParam(p));
    EXPECT_EQ(std::vector<std::string>{"rotate=clockwise"}, c.cam.Calls("/cgi-bin/videoctrl.cgi"));
    ASSERT_EQ(1u, c.cam.Updates().size());
    EXPECT_EQ(Upd("root.", {{"Image.I0.Text.DateEnabled", "yes"},
                            {"Image.I0.Text.DatePosition", "bottomleft"},
                            {"Image.I0.Text.TextEnabled", "yes"}}),
              c.cam.Updates()[0]);
    // H.264: the rotation goes with the update.
    Gr4Cam h264(Section{{"video_mode_list", "normal,90 degree clockwise"}});
    h264.rig.api.SetVideoMode("90 degree clockwise");
    h264.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
    DevParamProfile none = Gr4Params(0);
    EXPECT_EQ(0, h264.rig.api.SetCamParam(none));
    EXPECT_EQ(std::vector<Pairs>{Upd("root.", {{"Image.I0.Appearance.Rotation", "clockwise"}})}, h264.cam.Updates());
}

}  // namespace
