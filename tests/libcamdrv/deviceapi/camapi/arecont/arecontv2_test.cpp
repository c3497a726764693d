// The Arecont dotted-key driver against the Arecont camera model: stream plans, paths, motion,
// tamper, audio, camera parameters, outputs and time.
#include <gtest/gtest.h>

#include "arecontmodel.h"
#include "deviceapi/camapi/arecont/arecontv2api.h"
#include "deviceapi/devparamprofile.h"
#include "drivertest.h"
#include "fakeauth.h"
#include "netns.h"

namespace {

using V2Rig = owtest::DriverRig<ARECONTAPI_V2>;

std::map<std::string, std::string> V2Cap(const std::string& channels = "1")
{
    return {{"multi_streams", "3"}, {"h264", "rtsp"}, {"channel_list", channels}};
}

struct V2Cam {
    explicit V2Cam(const std::map<std::string, std::string>& cap = V2Cap()) : rig(cap), cam(rig.dev)
    {
        cam.Load(V2Rig::Fixture("arecont/v2_multichannel.txt"));
    }
    V2Rig rig;
    owtest::ArecontModel cam;
};

STM_PROFILE V2Profile()
{
    STM_PROFILE p = V2Rig::Profile(3, "1920x1080", "25", "3", 1);
    p.StmType = 1;
    p.RecStm.BitrateCtrl = 1;
    p.LiveStm = p.RecStm;
    p.MobileStm.StmNo = 3;
    p.MobileStm.Reso = "640x360";
    p.MobileStm.Fps = "10";
    p.MobileStm.BitrateCtrl = 2;
    p.MobileStm.Cbr = 1024;
    return p;
}

const char kV2StreamRead[] =
    "GET /get?bitrate&bitrate3&codec1&codec3&fps&fps_third&keyframeinterval&keyframeinterval_third&"
    "resolution1&resolution3";

}  // namespace

TEST(ArecontV2Stream, OneWriteOfThePlanThenOnlyTheRead)
{
    V2Cam c;
    STM_PROFILE p = V2Profile();
    bool blUnchanged = true;
    ASSERT_EQ(0, c.rig.api.CheckStmProfile(p, blUnchanged));
    EXPECT_FALSE(blUnchanged);
    c.rig.dev.ClearRequests();
    ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{kV2StreamRead,
                                        "GET /set?bitrate=0&bitrate3=1024&codec1=h264&codec3=h264&fps=25&"
                                        "fps_third=10&keyframeinterval=25&keyframeinterval_third=10&"
                                        "resolution1=1920x1080&resolution3=640x360"}),
              c.rig.Targets());
    c.rig.dev.ClearRequests();
    ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{kV2StreamRead}), c.rig.Targets());
    ASSERT_EQ(0, c.rig.api.CheckStmProfile(p, blUnchanged));
    EXPECT_TRUE(blUnchanged);
    // The stored key-frame interval wins over the frame rate.
    ASSERT_EQ(0, c.rig.api.SetKeyFrameInterval(60));
    ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ("60", c.cam.Get("keyframeinterval"));
    EXPECT_EQ("60", c.cam.Get("keyframeinterval_third"));
    // The saved profile gives the paths: stream 3's URL and the RTSP port.
    c.rig.api.SetVdoStmType(3, 1);
    std::string path;
    int port = 0;
    ASSERT_EQ(0, c.rig.api.GetMobilePathPort(path, port));
    EXPECT_EQ("/h264_3.sdp", path);
    EXPECT_EQ(8554, port);
}

TEST(ArecontV2Stream, FailedReadAndRefusedFrameRate)
{
    {
        V2Cam c;
        c.cam.FailReads(500);
        STM_PROFILE p = V2Profile();
        bool blUnchanged = false;
        EXPECT_NE(0, c.rig.api.CheckStmProfile(p, blUnchanged));
        EXPECT_TRUE(blUnchanged);
        EXPECT_NE(0, c.rig.api.SetStmProfile(p));
        EXPECT_TRUE(c.cam.Writes().empty());
    }
    V2Cam c;
    STM_PROFILE p = V2Profile();
    p.MobileStm.Fps = "7.5";
    EXPECT_EQ(3, c.rig.api.SetStmProfile(p));
    EXPECT_TRUE(c.rig.Targets().empty());
}

TEST(ArecontV2Paths, ChannelSuffixAndRefusedTypes)
{
    struct Row {
        const char* channels;
        int vdoType;
        int ret;
        const char* get;
        const char* path;
    } rows[] = {
        {"1", 3, 0, "GET /cgi-bin/get.cgi?network.rtsp.port&network.rtsp.stream1.url", "/h264.sdp"},
        {"1,2,3,4", 6, 0, "GET /cgi-bin/get.cgi?network.rtsp.port&network.rtsp.stream1.url", "/h264.sdp_1"},
        {"1", 1, 7, "", "?"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.channels);
        V2Cam c(V2Cap(r.channels));
        STM_PROFILE p = V2Rig::Profile(r.vdoType, "1920x1080", "25", "3", 1);
        c.rig.api.SaveStmProfileParams(p);
        c.rig.api.SetVdoStmType(r.vdoType, 1);
        std::string path = "?";
        int port = -1;
        EXPECT_EQ(r.ret, c.rig.api.GetPathPort(path, port));
        EXPECT_EQ(r.path, path);
        EXPECT_EQ(*r.get ? std::vector<std::string>{r.get} : std::vector<std::string>{}, c.rig.Targets());
    }
    // A multi-channel device reads its plain keys with the channel number.
    V2Cam c(V2Cap("1,2,3,4"));
    EXPECT_EQ(0, c.rig.api.SetMotion(0));
    EXPECT_EQ((std::vector<std::string>{"GET /get1?motiondetect", "GET /set1?motiondetect=on"}), c.rig.Targets());
}

TEST(ArecontV2Settings, ReadCompareWrite)
{
    V2Cam c;
    EXPECT_EQ(0, c.rig.api.SetAudio(0));
    EXPECT_EQ(0, c.rig.api.SetMDParam({{1, "80"}, {4, "99"}}));
    EXPECT_EQ(3, c.rig.api.SetMDParam({{2, "80"}}));
    EXPECT_EQ(0, c.rig.api.SetMDParam({{1, "80"}}));
    EXPECT_EQ(0, c.rig.api.SetDONormalState({{0, 0}, {1, 1}}));
    EXPECT_EQ(0, c.rig.api.LensPTZ(38, 0));
    EXPECT_EQ(3, c.rig.api.LensPTZ(1, 0));
    EXPECT_EQ((std::vector<std::string>{"set?audio_codec=ulaw&en_audioout=on", "set?mddetail=222&mdsensitivity=80",
                                        "set?auxouttype=nc", "set?focus=5"}),
              c.cam.Writes());
    EXPECT_EQ(0, c.rig.api.SetTamperingDet());
    ASSERT_EQ(5u, c.cam.Writes().size());
    EXPECT_EQ("23", c.cam.Get("od_d7ehr"));
    EXPECT_EQ("on", c.cam.Get("en_od"));
    EXPECT_EQ(0, c.rig.api.SetTamperingDet());
    EXPECT_EQ(5u, c.cam.Writes().size());
}

TEST(ArecontV2Settings, OutputStateAndTrigger)
{
    struct Row {
        const char* trigger;
        const char* type;
        int state;
    } rows[] = {{"on", "no", 1}, {"off", "nc", 1}, {"on", "nc", 0}, {"off", "no", 0}};
    for (const Row& r : rows) {
        V2Cam c;
        c.cam.Set("event.active.relay.manual_trigger", r.trigger);
        c.cam.Set("event.active.relay.type", r.type);
        std::map<int, int> states{{0, -1}, {3, -1}};
        ASSERT_EQ(0, c.rig.api.GetDOCurrentState(states));
        EXPECT_EQ((std::map<int, int>{{0, r.state}, {3, r.state}}), states);
    }
    V2Cam c;
    EXPECT_EQ(0, c.rig.api.TriggerDO(0, true));
    EXPECT_EQ((std::vector<std::string>{"cgi-bin/set.cgi?event.active.relay.manual_trigger=on"}), c.cam.Writes());
}

TEST(ArecontV2Settings, CamParamOsdImageAndNtp)
{
    V2Cam c;
    DevParamProfile p;
    p.ParamMask = CAM_PARAM_NTP_SERVER | CAM_PARAM_OSD | CAM_PARAM_EXPOSURE_MODE | CAM_PARAM_ROTATION;
    p.NtpServer = "time.example.org";
    p.OsdEnabled = true;
    p.OsdPosition = 5;
    p.OsdItems = 0x6;
    p.ExposureMode = 3;
    p.ScheduleStartHour = 7;
    p.ScheduleEndHour = 19;
    p.Rotation = 2;
    ASSERT_EQ(0, c.rig.api.SetCamParam(p));
    EXPECT_EQ((std::vector<std::string>{
                  "cgi-bin/set.cgi?system.datetime.mode=ntp&system.datetime.ntp.manual.address=time.example.org&"
                  "system.datetime.ntp.mode=manual",
                  "set?osdbotleft=off&osdbotright=name_date&osdtopleft=off&osdtopright=off",
                  "set?daynight=schedule&dn_ehr=19&dn_emin=0&dn_shr=7&dn_smin=0&rotate=180"}),
              c.cam.Writes());
    EXPECT_EQ((std::vector<int64_t>{3000000}), c.rig.clock.Sleeps());
    // OSD flags 0 give an empty value: left out while the other corners go off.
    p.ParamMask = CAM_PARAM_OSD;
    p.OsdItems = 0;
    p.OsdPosition = 2;
    ASSERT_EQ(0, c.rig.api.SetCamParam(p));
    EXPECT_EQ("set?osdbotleft=off&osdbotright=off&osdtopright=off", c.cam.Writes().back());
}

TEST(ArecontV2Time, NasWithoutAddressSwitchesNothing)
{
    class V2NoNas : public V2Rig::Api {
    public:
        using V2Rig::Api::Api;
        std::string GetHost() override { return "no such host!"; }
    };
    const hosttest::NetnsRun run = hosttest::RunInNetns({}, [] {
        V2Rig rig([](const owtest::RigConn& c) {
            return std::unique_ptr<V2Rig::Api>(
                new V2NoNas(c.host, c.port, c.user, c.password, c.channel, DeviceCap(V2Cap())));
        });
        owtest::ArecontModel cam(rig.dev);
        cam.Load(V2Rig::Fixture("arecont/v2_multichannel.txt"));
        std::string when = "untouched";
        DevParamProfile p;
        p.ParamMask = CAM_PARAM_NTP_SERVER;
        p.NtpServer = "Ostwatch Suite";
        return std::to_string(rig.api.ForceSyncTime(when)) + " " + when + " " +
               std::to_string(rig.api.SetCamParam(p)) + " " + std::to_string(cam.Writes().size());
    });
    if (!run.ran) {
        GTEST_SKIP() << run.skipReason;
    }
    EXPECT_EQ("1 untouched 1 0", run.output);
}

TEST(ArecontV2Conn, TestConnWithEitherAuthenticationAndRestart)
{
    for (int digest = 0; digest < 2; ++digest) {
        V2Cam c;
        c.rig.dev.SetAuth(digest ? owtest::FakeAuth::Digest("admin", "pass") : owtest::FakeAuth::Basic("admin", "pass"));
        EXPECT_EQ(0, c.rig.api.TestConn());
        EXPECT_EQ(0, c.rig.api.RestartCam());
        EXPECT_EQ((std::vector<std::string>{"get?model=releasename", "set?params=reboot"}),
                  std::vector<std::string>({c.rig.Targets()[0].substr(5), c.cam.Writes()[0]}));
    }
    V2Cam c;
    std::string path;
    int port = 0;
    int kind = 0;
    EXPECT_EQ(0, c.rig.api.GetShotPathPort(path, port, kind, 0));
    EXPECT_EQ("/cgi-bin/imgcap.jpg", path);
    EXPECT_EQ(1, kind);
}
