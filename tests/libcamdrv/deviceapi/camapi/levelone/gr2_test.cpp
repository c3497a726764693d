// Group 2: the "root." tree, stream profile, motion, audio, paths, named presets and steps.
#include <gtest/gtest.h>

#include "deviceapi/camapi/levelone/levelonegr2api.h"
#include "drivertest.h"
#include "levelonemodel.h"

namespace {

using Gr2Section = std::map<std::string, std::string>;
using Gr2Pairs = std::vector<std::pair<std::string, std::string>>;

struct Gr2Cam {
    explicit Gr2Cam(const Gr2Section& extra = {}, int presets = 0) : rig(Section(extra)), cam(rig.dev, presets)
    {
        cam.Load(rig.Fixture("levelone/gr2.params"));
    }
    static Gr2Section Section(const Gr2Section& extra)
    {
        Gr2Section s{{"api", "level1gr2"}, {"vendor", "LevelOne"}, {"model", "FCS-1040"}};
        for (const auto& kv : extra) {
            s[kv.first] = kv.second;
        }
        return s;
    }
    owtest::DriverRig<LevelOneGr2API> rig;
    owtest::LevelOneGr2Model cam;
};

TEST(LevelOneGr2, NamedSizesByTheCamerasTvSystem)
{
    Gr2Cam ntsc;
    EXPECT_EQ("704x480", ntsc.rig.api.ToPixelResolution("D1"));
    EXPECT_EQ("352x240", ntsc.rig.api.ToPixelResolution("CIF"));
    EXPECT_EQ("640x480", ntsc.rig.api.ToPixelResolution("640x480"));
    Gr2Cam pal;
    pal.cam.Set("root.Properties.Image.Resolution", "176x144");
    EXPECT_EQ("176x144", pal.rig.api.ToPixelResolution("QCIF"));
    owtest::DriverRig<LevelOneGr2API> down;
    down.dev.SetFallback(owtest::FakeReply::Status(500));
    EXPECT_EQ("D1", down.api.ToPixelResolution("D1"));
}

TEST(LevelOneGr2, StreamProfileInOneUpdate)
{
    Gr2Cam c;
    STM_PROFILE p = owtest::DriverRig<LevelOneGr2API>::Profile(VDO_TYPE_MPEG4, "D1", "15", "3");
    p.StmType = STM_TYPE_RTSP;
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    ASSERT_EQ(1u, c.cam.Updates().size());
    EXPECT_EQ((Gr2Pairs{{"root.General.Network.RTSP.Enabled", "1"},
                        {"root.Image.I0.MJPEG.Compression", "50"},
                        {"root.Image.I0.MJPEG.FPS", "15"},
                        {"root.Image.I0.MJPEG.Resolution", "704x480"},
                        {"root.Image.I0.MPEG4.FPS", "15"},
                        {"root.Image.I0.MPEG4.RateControl.MaxCompression", "18"},
                        {"root.Image.I0.MPEG4.RateControl.MinCompression", "18"},
                        {"root.Image.I0.MPEG4.RateControl.Mode", "vbr"},
                        {"root.Image.I0.MPEG4.Resolution", "704x480"}}),
              c.cam.Updates()[0]);
    EXPECT_NE(std::string::npos, c.rig.Targets().back().find("?action=update&General.Network.RTSP.Enabled=1&"));
    EXPECT_EQ(std::vector<int64_t>{3000000}, c.rig.clock.Sleeps());
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ(1u, c.cam.Updates().size());
    EXPECT_EQ(std::make_pair(std::string("/video.mp4"), 554), PathPort(c.rig.api));
    // Only MJPEG over HTTP and MPEG4 over RTSP.
    const size_t sent = c.rig.Targets().size();
    p.VdoType = VDO_TYPE_H264;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, c.rig.api.SetStmProfile(p));
    EXPECT_EQ(sent + 1, c.rig.Targets().size());
    p.VdoType = VDO_TYPE_MJPEG;
    p.StmType = STM_TYPE_HTTP;
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ("0", c.cam.Param("General.Network.RTSP.Enabled"));
    EXPECT_EQ(std::make_pair(std::string("/video.mjpg"), 8080), PathPort(c.rig.api));
}

TEST(LevelOneGr2, MotionWindowAndParams)
{
    Gr2Cam c;
    EXPECT_EQ(0, c.rig.api.SetMotion(0));
    EXPECT_EQ((Gr2Pairs{{"root.Motion.M0.Bottom", "480"}, {"root.Motion.M0.Enabled", "yes"}, {"root.Motion.M0.Left", "0"},
                        {"root.Motion.M0.Right", "704"}, {"root.Motion.M0.Top", "0"}}),
              c.cam.Updates()[0]);
    EXPECT_EQ(0, c.rig.api.SetMotion(0));
    EXPECT_EQ(1u, c.cam.Updates().size());
    EXPECT_EQ(0, c.rig.api.SetMDParam({{1, "30"}, {3, "150"}}));
    EXPECT_EQ((Gr2Pairs{{"root.Motion.M0.Sensitivity", "150"}, {"root.Motion.M0.Threshold", "1000"}}),
              c.cam.Updates()[1]);
    EXPECT_EQ(0, c.rig.api.SetMDParam({{1, "30"}, {3, "150"}}));
    EXPECT_EQ(0, c.rig.api.SetMDParam({{1, "-1"}, {3, "-1"}}));
    EXPECT_EQ(2u, c.cam.Updates().size());
    const size_t sent = c.rig.Targets().size();
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetMDParam({{1, "30"}}));
    EXPECT_EQ(sent, c.rig.Targets().size());
}

TEST(LevelOneGr2, AudioEncoding)
{
    Gr2Cam c(Gr2Section{{"audio_format", "G711,AAC"}});
    EXPECT_EQ(0, c.rig.api.SetAudio(2));
    EXPECT_EQ(0, c.rig.api.SetAudio(4));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetAudio(3));
    EXPECT_EQ((std::vector<Gr2Pairs>{{{"root.Audio.AudioSource.A0.AudioEncoding", "aac"}}}), c.cam.Updates());
}

TEST(LevelOneGr2, NamedPresets)
{
    Gr2Cam c(Gr2Section{{"preset", "3"}, {"pan", "continuous"}, {"tilt", "continuous"}, {"zoom", "continuous"},
                        {"home", "yes"}},
             3);
    EXPECT_EQ(0, c.rig.api.SetPreset(1, "korv1 gate"));
    EXPECT_EQ(0, c.rig.api.SetPreset(1, "korv1 gate"));  // the older one of the name goes first
    EXPECT_EQ((std::map<int, std::string>{{0, "korv1 gate"}}), c.cam.Presets());
    std::map<int, std::string> list;
    EXPECT_EQ(0, c.rig.api.GetPresets(list));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv1 gate"}}), list);
    EXPECT_EQ(0, c.rig.api.LensPreset(1, "korv1 gate"));
    EXPECT_EQ(0, c.rig.api.DelPreset(1, "korv1 gate"));
    EXPECT_TRUE(c.cam.Presets().empty());
    EXPECT_EQ(0, c.rig.api.LensPTZ(34, 0));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.LensPTZ(5, 0));
    EXPECT_EQ((std::vector<std::string>{"gotoserverpresetname=korv1 gate", "zoom=1"}), c.cam.PtzCommands());
    const size_t sent = c.rig.Targets().size();
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetPreset(1, "korv1" + std::string(26, 'x')));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetPreset(1, "korv1&setserverpresetname=x"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.DelPreset(1, "a&b"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetPreset(3, "korv3"));
    EXPECT_EQ(sent, c.rig.Targets().size());
}

TEST(LevelOneGr2, ConnectionModelAndSnapshot)
{
    Gr2Cam c;
    EXPECT_EQ(0, c.rig.api.TestConn());
    std::string model;
    EXPECT_EQ(0, c.rig.api.GetModel(model));
    EXPECT_EQ("FCS-1040", model);
    c.rig.dev.On("GET", "/cgi-bin/jpg/image").Reply(owtest::FakeReply::Ok("OK"));
    std::string path;
    int port = 0;
    int type = 0;
    EXPECT_EQ(0, c.rig.api.GetShotPathPort(path, port, type, 0));
    EXPECT_EQ("/jpg/image.jpg", path);
    EXPECT_EQ(std::vector<int64_t>{1000000}, c.rig.clock.Sleeps());
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/admin/param?action=list",
                                        "GET /cgi-bin/admin/param?action=list&group=Brand", "GET /cgi-bin/jpg/image"}),
              c.rig.Targets());
}

}  // namespace
