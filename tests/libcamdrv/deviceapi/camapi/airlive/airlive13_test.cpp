// The AirLive generation-1 and generation-3 drivers on the AirLive camera model: stream
// profile, paths, presets and home mark, motion window and audio.
#include <gtest/gtest.h>

#include "airliverig.h"
#include "deviceapi/camapi/airlive/airlivev1api.h"
#include "deviceapi/camapi/airlive/airlivev3api.h"

namespace {

using airlivetest::AirliveProfile;
using airlivetest::Pairs;
using Airlive1Cam = airlivetest::AirliveCam<AIRLIVEAPI_V1>;
using Airlive3Cam = airlivetest::AirliveCam<AIRLIVEAPI_V3>;

const std::map<std::string, std::string> kAirlivePtzCap = {{"pan", "continuous"}, {"tilt", "continuous"},
                                                           {"zoom", "continuous"}, {"home", "yes"},
                                                           {"preset", "4"},        {"audio_format", "G711"},
                                                           {"activate_time", "9"}};

TEST(Airlive1Profile, ModeThenImageStreamThenRepeatSendsNothing)
{
    Airlive1Cam t("v1mega.params", kAirlivePtzCap);
    t.cam.Set("Image.I0.Stream2.FPS", "30");
    STM_PROFILE p = AirliveProfile(VDO_TYPE_H264, "640x480", "15", "3");
    EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<Pairs>{{{"root.Properties.Image.ProfileMode", "VGA"}, {"root.pmode", "VGA"}},
                                  {{"root.Image.I0.Stream2.FPS", "15"}}}),
              t.cam.Updates());
    EXPECT_EQ((std::vector<int64_t>{9000000, 5000000}), t.rig.clock.Sleeps());
    EXPECT_EQ("640x480", t.rig.api.Rec().Reso);
    EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
    EXPECT_EQ(2u, t.cam.Updates().size());
    EXPECT_EQ(2u, t.rig.clock.Sleeps().size());
    EXPECT_TRUE(t.cam.Refused().empty());
    // A resolution without profile mode, a quality without compression: 3 before any request.
    for (const STM_PROFILE& bad : {AirliveProfile(VDO_TYPE_H264, "1920x1080", "15", "3"),
                                   AirliveProfile(VDO_TYPE_H264, "640x480", "15", "7")}) {
        Airlive1Cam b("v1vga.params");
        STM_PROFILE q = bad;
        EXPECT_EQ(3, b.rig.api.SetStmProfile(q));
        EXPECT_TRUE(b.rig.Targets().empty());
    }
}

TEST(Airlive3Profile, AlwaysMegaAndLiveViewStream)
{
    Airlive3Cam t("v3.params", kAirlivePtzCap);
    STM_PROFILE p = AirliveProfile(VDO_TYPE_H264, "1280x1024", "30", "3", "320x240", "10", "5");
    EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<Pairs>{{{"root.Properties.Image.ProfileMode", "MEGA"}, {"root.pmode", "MEGA"}},
                                  {{"root.Image.I0.Appearance3.Compression", "100"}, {"root.Image.I0.Stream3.FPS", "10"}}}),
              t.cam.Updates());
    EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
    EXPECT_EQ(2u, t.cam.Updates().size());
    // Without the mode key: 8 at once, nothing saved.
    Airlive3Cam m("v3.params");
    m.cam.Remove("Properties.Image.ProfileMode");
    EXPECT_EQ(8, m.rig.api.SetStmProfile(p));
    EXPECT_EQ(0, m.rig.api.VdoType());
}

TEST(Airlive13Paths, CodecAndSizeWordOnTheRtspPort)
{
    Airlive3Cam t("v3.params");
    t.cam.Set("Network.RTSP.Port", "8554");
    std::string path;
    int port = 0;
    t.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
    t.rig.api.DeviceAPI::SetStream("1280x1024", "", "");
    EXPECT_EQ(0, t.rig.api.GetPathPort(path, port));
    EXPECT_EQ("/media.amp?videocodec=h264&resolution=sxga", path);
    EXPECT_EQ(8554, port);
    EXPECT_EQ(0, t.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/media.amp?videocodec=h264", path);
    t.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP);
    EXPECT_EQ(7, t.rig.api.GetPathPort(path, port));
    int type = 0;
    t.rig.api.SetShotReso("160x120");
    EXPECT_EQ(0, t.rig.api.GetShotPathPort(path, port, type, 0));
    EXPECT_EQ("/cgi-bin/jpg/image.cgi?resolution=qqvga", path);
    EXPECT_EQ(0, t.rig.api.GetDetPathPort(path, port));
    EXPECT_EQ("motion/motiondata.cgi", path);
}

TEST(Airlive13Presets, StoreListRecallDeleteAndHomeMark)
{
    Airlive3Cam t("v3.params", kAirlivePtzCap);
    owtest::ServerPresets presets(t.rig.dev, t.cam, 4);
    EXPECT_EQ(0, t.rig.api.SetPreset(0, "Gate=1&2 korv0"));
    EXPECT_EQ(0, t.rig.api.SetPreset(1, "korv1"));
    EXPECT_EQ(3, t.rig.api.SetPreset(2, "korv3"));
    t.cam.Set("PTZ.PresetPos.P2.Pos", "tour~5,5,5:false");
    std::map<int, std::string> listed;
    EXPECT_EQ(0, t.rig.api.GetPresets(listed));
    EXPECT_EQ((std::map<int, std::string>{{0, "Gate=1&2 korv0"}, {1, "korv1"}}), listed);
    EXPECT_EQ("", presets.Name(2));
    EXPECT_EQ(0, t.rig.api.LensPreset(1, "korv1"));
    EXPECT_EQ(std::vector<std::string>{"korv1"}, presets.Recalls());

    // Home: marked, read back, marked again without a request, cleared.
    int home = -1;
    EXPECT_EQ(0, t.rig.api.SetPTZHome(1, ""));
    EXPECT_EQ("korv1~0,0,0:true", t.cam.Param("PTZ.PresetPos.P1.Pos"));
    EXPECT_EQ(0, t.rig.api.GetPTZHomePosition(home));
    EXPECT_EQ(1, home);
    const size_t writes = t.Writes().size();
    EXPECT_EQ(0, t.rig.api.SetPTZHome(1, ""));
    EXPECT_EQ(writes, t.Writes().size());
    EXPECT_EQ(0, t.rig.api.SetPTZHome(-1, ""));
    EXPECT_EQ("korv1~0,0,0:false", t.cam.Param("PTZ.PresetPos.P1.Pos"));
    EXPECT_EQ(3, t.rig.api.SetPTZHome(4, ""));

    EXPECT_EQ(0, t.rig.api.DelPreset(1, "korv1"));
    EXPECT_EQ("", presets.Name(1));
    EXPECT_TRUE(t.cam.Refused().empty());

    t.rig.dev.On("GET", "/cgi-bin/com/ptz.cgi").Reply(owtest::FakeReply::Ok(""));
    EXPECT_EQ(0, t.rig.api.LensPTZ(34, 3));
    EXPECT_EQ("GET /cgi-bin/com/ptz.cgi?rzoom=50", t.rig.Targets().back());
    EXPECT_EQ(3, t.rig.api.LensPTZ(2, 3));
}

TEST(Airlive13Motion, WindowMadeOnceThenParameters)
{
    // Generation 3: added from the template, then set.
    Airlive3Cam t("v3.params");
    EXPECT_EQ(0, t.rig.api.SetMotion(0));
    EXPECT_EQ("Ostwatch", t.cam.Param("Motion.M0.Name"));
    EXPECT_EQ("90", t.cam.Param("Motion.M0.Sensitivity"));
    EXPECT_EQ("10", t.cam.Param("Motion.M0.ObjectSize"));
    EXPECT_EQ(0, t.rig.api.SetMotion(0));
    EXPECT_EQ(2u, t.Writes().size());
    EXPECT_EQ("GET /param.cgi?action=add&group=Motion&template=Motion", t.Writes()[0]);
    EXPECT_EQ(0, t.rig.api.SetMDParam({{1, " 7"}, {4, "-1"}}));
    EXPECT_EQ("7", t.cam.Param("Motion.M0.Sensitivity"));
    EXPECT_EQ(0, t.rig.api.SetMDParam({{1, "7"}, {4, "-1"}}));
    EXPECT_EQ(3u, t.Writes().size());
    EXPECT_EQ(3, t.rig.api.SetMDParam({{4, "7"}}));
    EXPECT_TRUE(t.cam.Refused().empty());

    // Generation 1: one update makes the window.
    Airlive1Cam v1("v1mega.params", {}, true);
    EXPECT_EQ(0, v1.rig.api.SetMotion(0));
    EXPECT_EQ(1u, v1.Writes().size());
    EXPECT_EQ("1", v1.cam.Param("Motion.M0.ObjectSize"));
    // A failed read ends it.
    Airlive1Cam refused("v1vga.params");
    refused.rig.dev.SetAuth(owtest::FakeAuth::Basic("admin", "other"));
    EXPECT_EQ(5, refused.rig.api.SetMotion(0));
    EXPECT_TRUE(refused.Writes().empty());
}

TEST(Airlive13Audio, CodecWaitThenSwitchOnWait)
{
    Airlive1Cam t("v1vga.params", kAirlivePtzCap);
    EXPECT_EQ(0, t.rig.api.SetAudio(3));
    EXPECT_EQ((std::vector<Pairs>{{{"root.AudioSource.A0.AudioEncoding", "g726"}, {"root.AudioSource.A0.BitRate", "32000"}},
                                  {{"root.Audio.A0.Enabled", "yes"}}}),
              t.cam.Updates());
    EXPECT_EQ((std::vector<int64_t>{3000000, 5000000}), t.rig.clock.Sleeps());
    EXPECT_EQ(0, t.rig.api.SetAudio(3));
    EXPECT_EQ(2u, t.cam.Updates().size());
    EXPECT_EQ(3, t.rig.api.SetAudio(5));
    EXPECT_EQ(2u, t.cam.Updates().size());
}

}  // namespace
