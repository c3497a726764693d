// The AirLive generation-2 driver on the AirLive camera model: stream profiles, paths, lens and
// fisheye moves, motion and VMD windows, audio and camera parameters.
#include <gtest/gtest.h>

#include "airliverig.h"
#include "deviceapi/camapi/airlive/airlivev2api.h"

namespace {

using airlivetest::Pairs;
using Airlive2Cam = airlivetest::AirliveCam<AIRLIVEAPI_V2>;

const std::map<std::string, std::string> kAirlive2Plain = {
    {"model", "WN-200HD"}, {"activate_time", "4"}, {"audio_format", "G711"}, {"preset", "4"}, {"ptz_speed_max", "100"}};
const std::map<std::string, std::string> kAirlive2Fisheye = {
    {"model", "FE-200VD"}, {"api_specific", "VMD,SINGLE_PROFILE_MODE"}, {"native_dewarp_support", "fov"}};

STM_PROFILE Airlive2Profile(const std::string& mode)
{
    STM_PROFILE p;
    p.VdoType = VDO_TYPE_H264;
    p.StmType = STM_TYPE_RTSP;
    p.VideoMode = mode;
    p.RecStm = {1, "1280x720", "25", 1, 0, "3", 0, 0};
    p.LiveStm = {1, "640x352", "15", 2, 0, "", 1024, 0};
    p.MobileStm = {1, "1280x720", "5", 1, 0, "1", 0, 0};  // shares the recording's profile
    return p;
}

TEST(Airlive2Profile, ChangedKeysOfEachProfileInOneUpdate)
{
    Airlive2Cam t("v2plain.params", kAirlive2Plain);
    STM_PROFILE p = Airlive2Profile("");
    EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
    ASSERT_EQ(1u, t.cam.Updates().size());
    EXPECT_EQ((Pairs{{"root.Image.I0.MPEG1.PCount", "25"},
                     {"root.Image.I0.MPEG2.PCount", "15"},
                     {"root.Image.I0.RateControl2.Mode", "cbr"},
                     {"root.Image.I0.RateControl2.TargetBitrate", "1024"},
                     {"root.Image.I0.Stream1.FPS", "25"},
                     {"root.Image.I0.Stream2.FPS", "15"}}),
              t.cam.Updates()[0]);
    EXPECT_EQ(std::vector<int64_t>{15000000}, t.rig.clock.Sleeps());
    EXPECT_EQ(0, t.rig.api.SetStmProfile(p));  // as wanted: reads only
    EXPECT_EQ(1u, t.cam.Updates().size());
    EXPECT_EQ(1u, t.rig.clock.Sleeps().size());

    // A profile mode of the table: switched, then the activate time.
    p = Airlive2Profile("2 Mega");
    EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
    EXPECT_EQ((Pairs{{"root.Properties.Image.ProfileMode", "2 Mega"}, {"root.pmode", "2 Mega"}}), t.cam.Updates()[1]);
    EXPECT_EQ(4000000, t.rig.clock.Sleeps().back());
    EXPECT_TRUE(t.cam.Refused().empty());

    // Refused before any request: a mode outside the table, a quality without compression.
    for (const std::string& mode : {std::string("Original View"), std::string()}) {
        Airlive2Cam b("v2plain.params", kAirlive2Plain);
        STM_PROFILE q = Airlive2Profile(mode);
        q.RecStm.Quality = mode.empty() ? "9" : "3";
        EXPECT_EQ(3, b.rig.api.SetStmProfile(q)) << mode;
        EXPECT_TRUE(b.rig.Targets().empty());
    }
    // Constant bit rate for MJPEG: 7, nothing written.
    Airlive2Cam m("v2plain.params", kAirlive2Plain);
    STM_PROFILE q = Airlive2Profile("");
    q.VdoType = VDO_TYPE_MJPEG;
    EXPECT_EQ(7, m.rig.api.SetStmProfile(q));
    EXPECT_TRUE(m.cam.Updates().empty());
}

TEST(Airlive2Paths, ProfileOfTheStreamNumberAtItsResolution)
{
    Airlive2Cam t("v2plain.params", kAirlive2Plain);
    t.cam.Set("Network.RTSP.Port", "8554");
    STM_PROFILE p = Airlive2Profile("");
    t.rig.api.SaveStmProfileParams(p);
    std::string path;
    int port = 0;
    EXPECT_EQ(0, t.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/media.amp?streamprofile=Profile2", path);
    EXPECT_EQ(8554, port);
    p.LiveStm.StmNo = 2;  // a second profile at 640x352 does not exist
    t.rig.api.SaveStmProfileParams(p);
    EXPECT_EQ(7, t.rig.api.GetLivePathPort(path, port));
    p.RecStm.StmNo = 0;
    t.rig.api.SaveStmProfileParams(p);
    EXPECT_EQ(0, t.rig.api.GetPathPort(path, port));
    EXPECT_EQ("/media.amp?videocodec=h264&resolution=1280x720", path);
    // A maker that counts one profile more: the camera lacks profile 4.
    Airlive2Cam m("v2plain.params", {{"vendor", "Messoa"}});
    STM_PROFILE q = Airlive2Profile("");
    m.rig.api.SaveStmProfileParams(q);
    EXPECT_EQ(8, m.rig.api.GetPathPort(path, port));
    EXPECT_EQ(0, m.rig.api.GetDetPathPort(path, port));
    EXPECT_EQ("motion/motiondata.cgi", path);
}

TEST(Airlive2Lens, PtzFisheyeAndContinuousMoves)
{
    Airlive2Cam t("v2plain.params", kAirlive2Plain);
    t.rig.dev.OnPrefix("GET", "/").Reply(owtest::FakeReply::Ok(""));
    EXPECT_EQ(0, t.rig.api.LensPTZ(9, 0));
    EXPECT_EQ(3, t.rig.api.LensPTZ(5, 0));
    EXPECT_EQ(0, t.rig.api.LensPTZSpeedStart(9, 5, 0));
    EXPECT_EQ(0, t.rig.api.LensPTZStop(9, 0));
    EXPECT_EQ(0, t.rig.api.LensPTZSpeedStart(33, 5, 0));
    EXPECT_EQ(3, t.rig.api.LensPTZStop(33, 0));
    EXPECT_EQ(0, t.rig.api.LensABSPosition(320, 240));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/com/ptz.cgi?move=up&speed=80",
                                        "GET /ptz.cgi?continuouspantiltmove=0,100", "GET /ptz.cgi?continuouspantiltmove=0,0",
                                        "GET /ptz.cgi?center=320,240&imagewidth=640&imageheight=480"}),
              t.rig.Targets());

    Airlive2Cam f("v2fisheye.params", kAirlive2Fisheye);
    f.rig.dev.On("GET", "/fisheyectrl.cgi").Reply(owtest::FakeReply::Ok(""));
    EXPECT_EQ(0, f.rig.api.LensPTZ(5, 0));
    EXPECT_EQ(7, f.rig.api.LensPTZ(40, 0));
    STM_PROFILE p = Airlive2Profile("Original View");
    p.MountType = 1;
    EXPECT_EQ(0, f.rig.api.SetStmProfile(p));
    const std::vector<std::string> writes = f.Writes();  // no profile mode: the view is no mode
    ASSERT_EQ(3u, writes.size());
    EXPECT_EQ("GET /fisheyectrl.cgi?Move=upright", writes[0]);
    EXPECT_EQ("GET /fisheyectrl.cgi?Position=Wall&DisplayMode=1O", writes[1]);
    EXPECT_EQ(0u, writes[2].find("GET /cgi-bin/admin/param.cgi?action=update&Image.I0.MPEG1.PCount=25"));
}

TEST(Airlive2Presets, StoreListHomeAndClear)
{
    Airlive2Cam t("v2plain.params", kAirlive2Plain);
    owtest::ServerPresets presets(t.rig.dev, t.cam, 4);
    EXPECT_EQ(0, t.rig.api.SetPreset(0, "korv0"));
    EXPECT_EQ(0, t.rig.api.SetPreset(2, "korv2"));  // the camera's next free slot is 1
    std::map<int, std::string> listed;
    EXPECT_EQ(0, t.rig.api.GetPresets(listed));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0"}}), listed);
    EXPECT_EQ("", presets.Name(1));  // the number of another slot: cleared
    EXPECT_EQ(0, t.rig.api.SetPTZHome(0, ""));
    int home = -1;
    EXPECT_EQ(0, t.rig.api.GetPTZHomePosition(home));
    EXPECT_EQ(0, home);
    EXPECT_EQ(0, t.rig.api.SetPTZHome(-1, ""));
    home = -1;
    EXPECT_EQ(0, t.rig.api.GetPTZHomePosition(home));
    EXPECT_EQ(-1, home);
    EXPECT_EQ(0, t.rig.api.DelPreset(0, "korv0"));
    EXPECT_EQ("", presets.Name(0));
    EXPECT_TRUE(t.cam.Refused().empty());
}

TEST(Airlive2Motion, VmdAndMotionWindowsMadeOnce)
{
    Airlive2Cam f("v2fisheye.params", kAirlive2Fisheye);
    EXPECT_EQ(0, f.rig.api.SetMotion(0));
    EXPECT_EQ("yes", f.cam.Param("EventDetection.XarinaOD"));
    EXPECT_EQ("Korv", f.cam.Param("VMDWindow.Detect.V0.Name"));
    EXPECT_EQ(3u, f.Writes().size());
    EXPECT_EQ("GET /param.cgi?action=add&group=VMDWindow.Detect&template=VMDWindow.Detect", f.Writes()[1]);
    EXPECT_EQ(0, f.rig.api.SetMotion(0));
    EXPECT_EQ(3u, f.Writes().size());
    EXPECT_EQ(0, f.rig.api.SetMDParam({{1, "-1"}, {4, "50"}}));
    EXPECT_EQ("969x545", f.cam.Param("VMDWindow.MinDetectionSize"));
    EXPECT_TRUE(f.cam.Refused().empty());

    Airlive2Cam t("v2plain.params", kAirlive2Plain);
    EXPECT_EQ(0, t.rig.api.SetMotion(0));
    EXPECT_EQ("Ostwatch", t.cam.Param("Motion.M0.Name"));
    EXPECT_EQ("1", t.cam.Param("Motion.M0.Sensitivity"));
    EXPECT_EQ(0, t.rig.api.SetMotion(0));
    EXPECT_EQ(2u, t.Writes().size());
    EXPECT_EQ(0, t.rig.api.SetMDParam({{1, "40"}, {4, "-1"}}));
    EXPECT_EQ("40", t.cam.Param("Motion.M0.Sensitivity"));
    EXPECT_TRUE(t.cam.Refused().empty());
}

TEST(Airlive2Audio, G726IsG721AtThirtyTwoKilobits)
{
    Airlive2Cam t("v2plain.params", kAirlive2Plain);
    EXPECT_EQ(0, t.rig.api.SetAudio(3));
    EXPECT_EQ((std::vector<Pairs>{{{"root.AudioSource.A0.AudioEncoding", "g721"}, {"root.AudioSource.A0.BitRate", "32000"}}}),
              t.cam.Updates());
    EXPECT_EQ(std::vector<int64_t>{30000000}, t.rig.clock.Sleeps());
    EXPECT_EQ(3, t.rig.api.SetAudio(4));
    EXPECT_EQ(1u, t.cam.Updates().size());
}

DevParamProfile Airlive2CamParam(uint32_t mask)
{
    DevParamProfile p;
    p.ParamMask = mask;
    p.NtpServer = "ntp.lan";
    p.Flip = true;
    p.OsdEnabled = true;
    p.OsdItems = 0x3;
    p.OsdPosition = 4;
    p.ExposureControl = 1;
    p.ExposureMode = 3;
    p.ScheduleStartHour = 7;
    p.ScheduleEndHour = 19;
    return p;
}

TEST(Airlive2CamParam, GroupsThenScheduleRuleThenNothingAgain)
{
    Airlive2Cam t("v2plain.params", {{"api_specific", "SLEEP_AFTER_ROTATE"}});
    DevParamProfile p = Airlive2CamParam(0x77);
    EXPECT_EQ(0, t.rig.api.SetCamParam(p));
    EXPECT_EQ((std::vector<Pairs>{
                  {{"root.Time.NTP.Server", "ntp.lan"}, {"root.Time.SyncSource", "NTP"}},
                  {{"root.Image.I0.Appearance.Rotation", "270"},
                   {"root.Image.I0.Text.ClockEnabled", "yes"},
                   {"root.Image.I0.Text.DateEnabled", "yes"},
                   {"root.Image.I0.Text.Position", "BottomLeft"}},
                  {{"add", "root.Event.E0"}},
                  {{"root.ImageSource.I0.DayNight.ICR", "schedule"},
                   {"root.ImageSource.I0.Sensor.Exposure", "auto"},
                   {"root.ImageSource.I0.Video.DetectedType", "pal"}},
                  {{"root.ImageSource.I0.Sensor.Exposure", "indoor"}}}),
              t.cam.Updates());
    EXPECT_EQ("19:00", t.cam.Param("Event.E0.Starttime"));
    EXPECT_EQ("12:00", t.cam.Param("Event.E0.Duration"));
    EXPECT_EQ("KorvEvent", t.cam.Param("Event.E0.Name"));
    EXPECT_EQ(std::vector<int64_t>{45000000}, t.rig.clock.Sleeps());
    EXPECT_EQ(0, t.rig.api.SetCamParam(p));
    EXPECT_EQ(5u, t.cam.Updates().size());
    // The recorder's rule with other hours is updated.
    p.ScheduleStartHour = 6;
    EXPECT_EQ(0, t.rig.api.SetCamParam(p));
    EXPECT_EQ("11:00", t.cam.Param("Event.E0.Duration"));
    EXPECT_TRUE(t.cam.Refused().empty());

    // A user's rule 0 is left alone: 6, the exposure group not written.
    Airlive2Cam u("v2plain.params");
    u.cam.Load("root.Event.E0.Name=Gate alarm\nroot.Event.E0.Starttime=8:00\nroot.Event.E0.Duration=1:00\n");
    DevParamProfile e = Airlive2CamParam(0x20);
    EXPECT_EQ(6, u.rig.api.SetCamParam(e));
    EXPECT_EQ("Gate alarm", u.cam.Param("Event.E0.Name"));
    EXPECT_EQ("8:00", u.cam.Param("Event.E0.Starttime"));
    EXPECT_TRUE(u.cam.Updates().empty());
    // A day/night mode without a word: 3, nothing sent.
    e.ExposureMode = 7;
    EXPECT_EQ(3, u.rig.api.SetCamParam(e));
    // The text group lacks a key: 8, nothing of the group written.
    u.cam.Remove("Image.I0.Text.TextEnabled");
    DevParamProfile r = Airlive2CamParam(0x04);
    EXPECT_EQ(8, u.rig.api.SetCamParam(r));
    EXPECT_TRUE(u.cam.Updates().empty());
}

}  // namespace
