// The AirLive configuration-CGI driver on the GEN2 camera model: stream profile, paths, camera
// parameters, motion window and audio.
#include <gtest/gtest.h>

#include "airliverig.h"
#include "deviceapi/camapi/airlive/airlivegen2api.h"

namespace {

using airlivetest::Pairs;

struct Gen2Cam : airlivetest::AirliveCam<AIRLIVEAPI_GEN2> {
    using Cap = std::map<std::string, std::string>;
    Gen2Cam() : Gen2Cam(Cap{{"api_specific", "mpeg4_stm"}, {"activate_time", "6"}}) {}
    explicit Gen2Cam(const Cap& cap) : AirliveCam("gen2mpeg4.params", cap, airlivetest::AirliveGen2Dialect()) {}
};

STM_PROFILE Gen2Profile(const std::string& mode, const std::string& reso)
{
    STM_PROFILE p;
    p.VdoType = VDO_TYPE_H264;
    p.StmType = STM_TYPE_RTSP;
    p.VideoMode = mode;
    p.RecStm = {1, reso, "30", 2, 0, "", 4096, 0};
    return p;
}

TEST(Gen2Profile, ModeThenListedKeysOfTheProfile)
{
    Gen2Cam t;
    STM_PROFILE p = Gen2Profile("2Mega", "1920x1080");
    EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
    // The camera lists no key-frame distance for profile 1: it is left out.
    EXPECT_EQ((std::vector<Pairs>{{{"root.Properties.Image.ProfileMode", "2 MEGA"}},
                                  {{"root.Image.I0.Appearance1.Format", "h264"},
                                   {"root.Image.I0.RateControl1.Mode", "cbr"},
                                   {"root.Image.I0.RateControl1.TargetBitrate", "4096"},
                                   {"root.Image.I0.Stream1.FPS", "30"}}}),
              t.cam.Updates());
    EXPECT_EQ((std::vector<int64_t>{6000000, 20000000}), t.rig.clock.Sleeps());
    EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
    EXPECT_EQ(2u, t.cam.Updates().size());
    EXPECT_TRUE(t.cam.Refused().empty());

    Gen2Cam r;
    STM_PROFILE q = Gen2Profile("2Mega", "800x600");
    EXPECT_EQ(7, r.rig.api.SetStmProfile(q));
    q = Gen2Profile("5 MEGA", "1920x1080");
    EXPECT_EQ(3, r.rig.api.SetStmProfile(q));
    EXPECT_EQ(1u, r.rig.Targets().size());  // the mode read of the first call
    EXPECT_TRUE(r.cam.Updates().empty());
}

TEST(Gen2Paths, ProfileNumberByTable)
{
    Gen2Cam t;
    t.cam.Set("Network.RTSP.Port", "8554");
    STM_PROFILE p = Gen2Profile("2Mega", "320x180");
    t.rig.api.SaveStmProfileParams(p);
    std::string path;
    int port = 0;
    EXPECT_EQ(0, t.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/media/media.amp?streamprofile=Profile11", path);
    EXPECT_EQ(8554, port);
    p = Gen2Profile("2Mega", "1280x720");
    t.rig.api.SaveStmProfileParams(p);
    EXPECT_EQ(7, t.rig.api.GetPathPort(path, port));
    p = Gen2Profile("1.3Mega", "1280x720");
    t.rig.api.SaveStmProfileParams(p);
    EXPECT_EQ(0, t.rig.api.GetPathPort(path, port));
    EXPECT_EQ("/media/media.amp?streamprofile=Profile1", path);
    int type = 0;
    EXPECT_EQ(0, t.rig.api.GetShotPathPort(path, port, type, 0));
    EXPECT_EQ("/cgi-bin/jpg/image.cgi", path);
    EXPECT_EQ(0, t.rig.api.GetDetPathPort(path, port));
    EXPECT_EQ("motion.cgi", path);
    EXPECT_EQ(2, t.rig.api.GetMobilePathPort(path, port));
}

TEST(Gen2CamParam, FiveGroupsThenNothingAgain)
{
    Gen2Cam t;
    DevParamProfile p;
    p.ParamMask = 0x77;
    p.NtpServer = "disable";
    p.Mirror = true;
    p.Flip = true;
    p.ExposureControl = 1;
    p.ExposureMode = 2;
    p.OsdEnabled = true;
    p.OsdItems = 0x6;
    EXPECT_EQ(0, t.rig.api.SetCamParam(p));
    EXPECT_EQ((std::vector<Pairs>{{{"root.Time.SyncSource", "None"}},
                                  {{"root.Image.I0.Appearance.Rotation", "270"}},
                                  {{"root.ImageSource.I0.Video.DetectedType", "pal"},
                                   {"root.ImageSource.I0.Video.VideoOutputType", "pal"}},
                                  {{"root.ImageSource.I0.DayNight.ICR", "night"}},
                                  {{"root.Image.I0.Text.ClockEnabled", "yes"}, {"root.Image.I0.Text.TextEnabled", "yes"}}}),
              t.cam.Updates());
    EXPECT_EQ(5u, t.rig.clock.Sleeps().size());
    EXPECT_EQ(0, t.rig.api.SetCamParam(p));
    EXPECT_EQ(5u, t.cam.Updates().size());
    EXPECT_TRUE(t.cam.Refused().empty());

    p.ParamMask = 0x08;
    EXPECT_EQ(1, t.rig.api.SetCamParam(p));
    p.ParamMask = 0x10;
    p.ExposureControl = 3;  // no video standard for it
    const size_t before = t.rig.Targets().size();
    EXPECT_EQ(3, t.rig.api.SetCamParam(p));
    EXPECT_EQ(before, t.rig.Targets().size());
}

TEST(Gen2Motion, WindowAddedOnceThenParameters)
{
    Gen2Cam t;
    EXPECT_EQ(0, t.rig.api.SetMotion(0));
    EXPECT_EQ("1", t.cam.Param("Motion.M0.Left"));
    EXPECT_EQ("9999", t.cam.Param("Motion.M0.Bottom"));
    EXPECT_EQ(0, t.rig.api.SetMotion(0));
    EXPECT_EQ(1u, t.Writes().size());
    EXPECT_EQ(0, t.rig.api.SetMDParam({{1, "80"}, {4, "-1"}}));
    EXPECT_EQ((Pairs{{"root.Motion.M0.Sensitivity", "80"}}), t.cam.Updates().back());
    EXPECT_EQ(0, t.rig.api.SetMDParam({{1, "80"}, {4, "-1"}}));
    EXPECT_EQ(3, t.rig.api.SetMDParam({{1, "80"}}));
    EXPECT_EQ(2u, t.Writes().size());
}

TEST(Gen2Audio, SwitchOnAndEncoding)
{
    Gen2Cam t(Gen2Cam::Cap{{"api_specific", "set_audio_sleep"}});
    EXPECT_EQ(0, t.rig.api.SetAudio(3));
    EXPECT_EQ((std::vector<Pairs>{{{"root.Audio.A0.Enabled", "yes"}, {"root.AudioSource.A0.AudioEncoding", "g721"}}}),
              t.cam.Updates());
    EXPECT_EQ(std::vector<int64_t>{25000000}, t.rig.clock.Sleeps());
    EXPECT_EQ(0, t.rig.api.SetAudio(3));
    EXPECT_EQ(1u, t.cam.Updates().size());
    const size_t before = t.rig.Targets().size();
    EXPECT_EQ(3, t.rig.api.SetAudio(4));
    EXPECT_EQ(before, t.rig.Targets().size());
}

}  // namespace
