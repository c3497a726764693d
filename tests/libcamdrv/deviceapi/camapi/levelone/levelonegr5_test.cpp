// The LevelOne group-5 driver against the group-5 camera model: stream profile, paths,
// presets, lens, alarm input, audio and camera parameters.
#include <gtest/gtest.h>

#include "deviceapi/camapi/levelone/levelonegr5api.h"
#include "drivertest.h"
#include "levelonegr5model.h"
#include "netns.h"

namespace {

using Gr5Rig = owtest::DriverRig<LevelOneGr5API>;
using Gr5CapMap = std::map<std::string, std::string>;

const std::map<std::string, std::string> kGr5Cap{{"multi_streams", "2"}, {"preset", "4"},
                                                 {"audio_format", "G711,AAC"}, {"activate_time", "3"},
                                                 {"pan", "yes"}, {"tilt", "yes"}, {"zoom", "yes"}, {"home", "yes"}};

struct Gr5Cam {
    explicit Gr5Cam(const std::map<std::string, std::string>& cap = kGr5Cap) : rig(cap), cam(rig.dev)
    {
        cam.Load(Gr5Rig::Fixture("levelone/gr5_config.txt"));
    }
    Gr5Rig rig;
    owtest::LevelOneGr5Model cam;
};

STM_PROFILE Gr5Profile()
{
    STM_PROFILE p = Gr5Rig::Profile(3, "640x480", "25", "4", 1);
    p.StmType = 1;
    p.RecStm.BitrateCtrl = 2;
    p.RecStm.Cbr = 2000;
    p.LiveStm = p.RecStm;
    p.MobileStm = p.RecStm;
    p.MobileStm.StmNo = 2;
    p.MobileStm.Reso = "320x240";
    p.MobileStm.Fps = "12";
    p.MobileStm.Cbr = 1024;
    return p;
}

TEST(LevelOneGr5Stream, OneWriteOfWhatDiffersThenNothing)
{
    Gr5Cam c;
    STM_PROFILE p = Gr5Profile();
    ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
    ASSERT_EQ(1u, c.cam.Writes().size());
    EXPECT_EQ("/cgi-bin/config_stream.cgi EINT=0&S1Frate=25&S1KI=25&S1MJQuality=26&S1Qtype=0&S1Quality=26&"
              "S1Size=3&S2Codec=0&S2Frate=12&S2KI=10&S2MJQuality=26&S2Quality=26&S2Size=4",
              c.cam.Writes()[0]);
    EXPECT_EQ((std::vector<int64_t>{3000000}), c.rig.clock.Sleeps());
    // The stream 2 bit rate 1024 has no code: the camera keeps its own.
    EXPECT_EQ("8", c.cam.Get("stream", "S2BitRate"));
    // A repeated profile writes nothing and does not wait.
    ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ(1u, c.cam.Writes().size());
    EXPECT_EQ(1u, c.rig.clock.Sleeps().size());
    // The profile is saved: the stream paths follow it.
    std::string path;
    int port = 0;
    ASSERT_EQ(0, c.rig.api.GetMobilePathPort(path, port));
    EXPECT_EQ("live2.sdp", path);
    EXPECT_EQ(8554, port);
}

TEST(LevelOneGr5Stream, KeyIntervalSizeAndQualityTables)
{
    struct Row {
        const char* quirks;
        int vdoType;
        const char* reso;
        const char* fps;
        const char* quality;
        const char* size;
        const char* ki;
        const char* q;
    } rows[] = {
        {"", 3, "1920x1080", "30", "5", "0", "30", "21"},
        {"", 3, "1280x1024", "12", "2", "1", "10", "36"},
        {"", 1, "2560x1920", "15", "1", "6", "15", "25"},
        {"RESO_V2", 2, "1280x720", "18", "3", "1", "20", "31"},
        {"RESO_V2,SPECIAL_IMAGE_QUALITY", 3, "704x576", "27", "3", "2", "25", "35"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.reso);
        std::map<std::string, std::string> cap = kGr5Cap;
        cap["api_specific"] = r.quirks;
        Gr5Cam c(cap);
        STM_PROFILE p = Gr5Rig::Profile(r.vdoType, r.reso, r.fps, r.quality, 1);
        p.LiveStm = p.RecStm;
        p.MobileStm = p.RecStm;
        ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
        EXPECT_EQ(r.size, c.cam.Get("stream", "S1Size"));
        EXPECT_EQ(r.ki, c.cam.Get("stream", "S1KI"));
        EXPECT_EQ(r.q, c.cam.Get("stream", "S1Quality"));
        EXPECT_EQ(r.q, c.cam.Get("stream", "S1MJQuality"));
        // Stream 2 is not in the profile: untouched.
        EXPECT_EQ("15", c.cam.Get("stream", "S2Frate"));
    }
}

TEST(LevelOneGr5Stream, SilentCameraAndFailedRead)
{
    Gr5Rig rig(kGr5Cap);
    rig.dev.On("GET", "/cgi-bin/config_stream.cgi").Reply(owtest::FakeReply::Ok("Other=1\n"));
    STM_PROFILE p = Gr5Profile();
    ASSERT_EQ(0, rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/config_stream.cgi?Act=1"}), rig.Targets());

    Gr5Rig bad(kGr5Cap);
    bad.dev.On("GET", "/cgi-bin/config_stream.cgi").Reply(owtest::FakeReply::Status(401));
    EXPECT_EQ(5, bad.api.SetStmProfile(p));
    std::string path;
    int port = 0;
    EXPECT_EQ(7, bad.api.GetPathPort(path, port));  // nothing saved: no RTSP stream type
}

TEST(LevelOneGr5Paths, StreamNameByCountAndType)
{
    Gr5Cam one(Gr5CapMap{{"multi_streams", "1"}});
    STM_PROFILE p = Gr5Profile();
    one.rig.api.SaveStmProfileParams(p);
    std::string path;
    int port = 0;
    ASSERT_EQ(0, one.rig.api.GetMobilePathPort(path, port));
    EXPECT_EQ("live1.sdp", path);
    p.StmType = 2;
    one.rig.api.SaveStmProfileParams(p);
    EXPECT_EQ(7, one.rig.api.GetPathPort(path, port));
    std::string shot;
    int type = 0;
    ASSERT_EQ(0, one.rig.api.GetShotPathPort(shot, port, type, 3));
    EXPECT_EQ("/imagep/picture.jpg", shot);
    EXPECT_EQ(one.rig.conn.port, port);
    EXPECT_EQ(1, type);
    EXPECT_EQ(0, one.rig.api.TestConn());
    EXPECT_EQ("GET /cgi-bin/config_stream.cgi?Act=1", one.rig.Targets().back());
}

TEST(LevelOneGr5Presets, SetRecallDeleteAndList)
{
    Gr5Cam c;
    EXPECT_EQ(3, c.rig.api.SetPreset(2, "korv1"));
    EXPECT_EQ(3, c.rig.api.SetPreset(2, "korv2 and a much too long"));
    EXPECT_EQ(3, c.rig.api.DelPreset(4, ""));
    EXPECT_EQ(3, c.rig.api.LensPreset(-1, ""));
    EXPECT_TRUE(c.rig.Targets().empty());
    ASSERT_EQ(0, c.rig.api.SetPreset(2, "korv2 Gate&1"));
    EXPECT_EQ("GET /cgi-bin/config_camera.cgi?Act=2&AddPreset=korv2%20Gate%261", c.rig.Targets().back());
    EXPECT_EQ((std::vector<int64_t>{2000000}), c.rig.clock.Sleeps());
    ASSERT_EQ(0, c.rig.api.LensPreset(2, ""));
    EXPECT_EQ("GET /cgi-bin/camctrl.cgi?recall=3", c.rig.Targets().back());

    // Slot 2 ("Entrance") and slot 4 ("korv1" at position 3) are not the recorder's: cleared
    // in one request; the empty slot "0/0" stays.
    std::map<int, std::string> presets{{7, "kept"}};
    ASSERT_EQ(0, c.rig.api.GetPresets(presets));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0"}, {2, "korv2 Gate&1"}, {7, "kept"}}), presets);
    EXPECT_EQ("GET /cgi-bin/config_camera.cgi?Act=2&DelPreset=2&DelPreset=4", c.rig.Targets().back());
    EXPECT_EQ("0/0&", c.cam.Get("camera", "P2"));
    // Nothing foreign left: one read, no deletion.
    const size_t before = c.rig.Targets().size();
    ASSERT_EQ(0, c.rig.api.GetPresets(presets));
    EXPECT_EQ(before + 1, c.rig.Targets().size());

    Gr5Cam none(Gr5CapMap{{"preset", "0"}});
    EXPECT_EQ(7, none.rig.api.GetPresets(presets));
    EXPECT_EQ(7, none.rig.api.SetPreset(0, "korv0"));
}

TEST(LevelOneGr5Lens, CommandTable)
{
    struct Row {
        int cmd;
        int ret;
        const char* target;
    } rows[] = {
        {1, 0, "GET /cgi-bin/camctrl.cgi?move=4"},   {29, 0, "GET /cgi-bin/camctrl.cgi?move=12"},
        {9, 0, "GET /cgi-bin/camctrl.cgi?move=1"},   {33, 0, "GET /cgi-bin/camctrl.cgi?move=3"},
        {34, 0, "GET /cgi-bin/ccdctrl.cgi?move=1"},  {35, 0, "GET /cgi-bin/ccdctrl.cgi?move=2"},
        {2, 3, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cmd);
        Gr5Cam c;
        EXPECT_EQ(r.ret, c.rig.api.LensPTZ(r.cmd, 5));
        EXPECT_EQ(r.target ? std::vector<std::string>{r.target} : std::vector<std::string>{}, c.rig.Targets());
    }
    Gr5Cam fixed(Gr5CapMap{{"multi_streams", "2"}});
    EXPECT_EQ(7, fixed.rig.api.LensPTZ(1, 1));
    EXPECT_TRUE(fixed.rig.Targets().empty());
}

TEST(LevelOneGr5Io, AlarmTriggerAndAudio)
{
    Gr5Cam c;
    ASSERT_EQ(0, c.rig.api.SetAlarm());
    ASSERT_EQ(0, c.rig.api.SetAlarm());
    std::string trig = "?";
    ASSERT_EQ(0, c.rig.api.GetDiTrigValue(trig));
    EXPECT_EQ("1", trig);
    ASSERT_EQ(0, c.rig.api.SetAudio(4));
    ASSERT_EQ(0, c.rig.api.SetAudio(4));
    EXPECT_EQ(3, c.rig.api.SetAudio(1));
    EXPECT_EQ((std::vector<std::string>{"/cgi-bin/config_application.cgi AppEvent=1&TriggerT=2",
                                        "/cgi-bin/config_audio.cgi MicE=1&MicEV=40",
                                        "/cgi-bin/config_stream.cgi AType=1&Arate=3"}),
              c.cam.Writes());
    EXPECT_EQ((std::vector<int64_t>{10000000}), c.rig.clock.Sleeps());

    Gr5Cam mute(Gr5CapMap{{"preset", "4"}});
    EXPECT_EQ(0, mute.rig.api.SetAudio(1));
    EXPECT_TRUE(mute.rig.Targets().empty());
}

TEST(LevelOneGr5Failures, FirstFailureEndsTheOperation)
{
    Gr5Rig rig(kGr5Cap);
    rig.dev.On("GET", "/cgi-bin/config_video.cgi").Reply(owtest::FakeReply::Status(401));
    rig.dev.On("GET", "/cgi-bin/config_time.cgi").Reply(owtest::FakeReply::Ok("NTPEN=1\nNTPName=time.example.net\n"));
    DevParamProfile p;
    p.ParamMask = 0x01 | 0x02 | 0x40;
    p.NtpServer = "time.example.net";
    EXPECT_EQ(5, rig.api.SetCamParam(p));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/config_time.cgi?Act=1", "GET /cgi-bin/config_video.cgi?Act=1"}),
              rig.Targets());

    std::map<int, std::string> presets;
    rig.dev.On("GET", "/cgi-bin/config_camera.cgi").Reply(owtest::FakeReply::Status(500));
    EXPECT_EQ(6, rig.api.GetPresets(presets));
    EXPECT_EQ(6, rig.api.SetPreset(1, "korv1"));
    EXPECT_TRUE(presets.empty());
    EXPECT_TRUE(rig.clock.Sleeps().empty());
}

// A driver whose NAS address for the camera cannot be found.
class Gr5NoNas : public Gr5Rig::Api {
public:
    using Gr5Rig::Api::Api;
    std::string GetHost() override { return "no such host!"; }
};

TEST(LevelOneGr5CamParam, EachStepOnceAndNtpWithoutNasAddress)
{
    Gr5Cam c;
    DevParamProfile p;
    p.ParamMask = 0x01 | 0x02 | 0x08 | 0x10 | 0x20 | 0x40;
    p.NtpServer = "time.example.net";
    p.Mirror = true;
    p.ExposureControl = 1;
    p.ExposureMode = 2;
    p.OsdEnabled = true;
    ASSERT_EQ(0, c.rig.api.SetCamParam(p));
    EXPECT_EQ((std::vector<std::string>{"/cgi-bin/config_time.cgi NTPEN=1&NTPName=time.example.net",
                                        "/cgi-bin/config_video.cgi VMir=1",
                                        "/cgi-bin/setaudvid.cgi frequence-mode=50hz",
                                        "/cgi-bin/setaudvid.cgi ir-mode=manual&led-mode=on",
                                        "/cgi-bin/setstream.cgi snapshot-time=true"}),
              c.cam.Writes());
    // Again: the infrared step always names its mode; nothing else is written.
    ASSERT_EQ(0, c.rig.api.SetCamParam(p));
    EXPECT_EQ(6u, c.cam.Writes().size());
    EXPECT_EQ("/cgi-bin/setaudvid.cgi ir-mode=manual", c.cam.Writes().back());

    DevParamProfile rot;
    rot.ParamMask = 0x08;
    const size_t before = c.rig.Targets().size();
    EXPECT_EQ(0, c.rig.api.SetCamParam(rot));
    EXPECT_EQ(before, c.rig.Targets().size());

    DevParamProfile off;
    off.ParamMask = 0x01;
    off.NtpServer = "disable";
    ASSERT_EQ(0, c.rig.api.SetCamParam(off));
    EXPECT_EQ("0", c.cam.Get("time", "NTPEN"));
}

TEST(LevelOneGr5CamParam, WithoutTheNasAddressTheTimeStaysAsItWas)
{
    // In a network of loopback alone, a camera host that is no address has no NAS address.
    const hosttest::NetnsRun run = hosttest::RunInNetns({}, [] {
        Gr5Rig noNas([](const owtest::RigConn& conn) -> std::unique_ptr<Gr5Rig::Api> {
            return std::make_unique<Gr5NoNas>(conn.host, conn.port, conn.user, conn.password, conn.channel,
                                              DeviceCap());
        });
        owtest::LevelOneGr5Model cam(noNas.dev);
        cam.Load(Gr5Rig::Fixture("levelone/gr5_config.txt"));
        DevParamProfile suite;
        suite.ParamMask = 0x01;
        suite.NtpServer = "Ostwatch Suite";
        const int ret = noNas.api.SetCamParam(suite);
        return std::to_string(ret) + " " + std::to_string(cam.Writes().size()) + " " + cam.Get("time", "NTPEN") +
               " " + cam.Get("time", "NTPName");
    });
    if (!run.ran) {
        GTEST_SKIP() << run.skipReason;
    }
    EXPECT_EQ("1 0 0 pool.ntp.org", run.output);
}

}  // namespace
