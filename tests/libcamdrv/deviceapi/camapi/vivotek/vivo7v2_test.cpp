// The generation-7 v2 Vivotek driver against the Vivotek camera model.
#include <gtest/gtest.h>

#include "deviceapi/camapi/vivotek/vivotek7v2api.h"
#include "drivertest.h"
#include "netns.h"
#include "vivomodel.h"

namespace {

using Vivo7v2Rig = owtest::DriverRig<Vivotek7v2API>;

struct Vivo7v2Cam {
    explicit Vivo7v2Cam(Vivo7v2Rig& rig, const std::map<std::string, std::string>& cap = {}) : cam(rig.dev)
    {
        std::map<std::string, std::string> section{{"api", "vivotek7v2"}, {"preset", "4"}, {"pan", "step"},
                                                   {"tilt", "step"}, {"zoom", "step"}, {"home", "yes"}};
        for (const auto& kv : cap) {
            section[kv.first] = kv.second;
        }
        rig.Cap(section);
        cam.Load(rig.Fixture("vivotek/7v2.params"));
        cam.ServePresets(owtest::VivoModel::PresetPages::Operator(), 4);
        cam.RecordPage("/cgi-bin/viewer/camctrl.cgi");
        cam.RecordPage("/cgi-bin/dido/setdo.cgi");
    }
    owtest::VivoModel cam;
};

STM_PROFILE Vivo7v2Profile(int vdoType, const std::string& reso, const std::string& fps, const std::string& quality)
{
    STM_PROFILE p = Vivo7v2Rig::Profile(vdoType, reso, fps, quality);
    p.StmType = vdoType == VDO_TYPE_MJPEG ? STM_TYPE_HTTP : STM_TYPE_RTSP;
    p.LiveStm.StmNo = 1;
    p.MobileStm.StmNo = 1;
    p.LiveStm = p.RecStm;
    p.MobileStm = p.RecStm;
    return p;
}

TEST(Vivotek7v2Stream, ProfileWritesChangedKeysOnceThenNothing)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> cap;
        STM_PROFILE profile;
        std::vector<std::string> writes;
    };
    STM_PROFILE threeStreams = Vivo7v2Profile(VDO_TYPE_MPEG4, "640x480", "30", "3");
    threeStreams.LiveStm = {2, "320x240", "15", 0, 0, "2", 0, 0};
    threeStreams.MobileStm = {3, "176x144", "5", 0, 0, "1", 0, 0};
    STM_PROFILE mobileNew = threeStreams;
    mobileNew.MobileStm.Reso = "320x240";
    const Case cases[] = {
        {"held", {}, Vivo7v2Profile(VDO_TYPE_MPEG4, "640x480", "30", "3"), {}},
        {"three streams held", {}, threeStreams, {}},
        {"new rate and quality",
         {},
         Vivo7v2Profile(VDO_TYPE_MPEG4, "1280x720", "25", "4"),
         {"videoin_c0_s0_mjpeg_maxframe=25&videoin_c0_s0_mjpeg_quant=4&videoin_c0_s0_mpeg4_maxframe=25&"
          "videoin_c0_s0_mpeg4_quant=4&videoin_c0_s0_resolution=1280x720"}},
        {"mobile stream", {}, mobileNew, {"videoin_c0_s2_resolution=320x240"}},
        {"recording from stream 2",
         {{"api_specific", "REC_FROM_STM2"}},
         Vivo7v2Profile(VDO_TYPE_MJPEG, "640x480", "15", "2"),
         {"videoin_c0_s0_codectype=mjpeg&videoin_c0_s0_mjpeg_maxframe=15&videoin_c0_s0_mjpeg_quant=2&"
          "videoin_c0_s0_mpeg4_maxframe=15&videoin_c0_s0_mpeg4_quant=2&videoin_c0_s1_codectype=mjpeg&"
          "videoin_c0_s1_resolution=640x480"}},
        {"VS7100",
         {{"model", "VS7100"}},
         Vivo7v2Profile(VDO_TYPE_MPEG4, "640x480", "30", "3"),
         {"videoin_c0_s0_field2frame=1"}},
        {"H.264 leaves the codec", {}, Vivo7v2Profile(VDO_TYPE_H264, "640x480", "30", "3"), {}},
    };
    for (const Case& c : cases) {
        Vivo7v2Rig rig;
        Vivo7v2Cam model(rig, c.cap);
        STM_PROFILE p = c.profile;
        if (std::string(c.name) == "VS7100") {
            model.cam.Set("videoin_c0_s0_field2frame", "0");
        }
        EXPECT_EQ(0, rig.api.SetStmProfile(p)) << c.name;
        EXPECT_EQ(c.writes, model.cam.Writes()) << c.name;
        EXPECT_EQ(1u, model.cam.Reads().size()) << c.name;
        EXPECT_EQ(c.writes.empty() ? std::vector<int64_t>{} : std::vector<int64_t>{6000000}, rig.clock.Sleeps())
            << c.name;
        EXPECT_TRUE(model.cam.Refused().empty()) << c.name;
        // The camera now holds the profile: again, nothing is written.
        EXPECT_EQ(0, rig.api.SetStmProfile(p)) << c.name;
        EXPECT_EQ(c.writes, model.cam.Writes()) << c.name;
    }
}

TEST(Vivotek7v2Stream, ReadFailureWritesNothingAndSavesNothing)
{
    Vivo7v2Rig rig;
    rig.dev.On("GET", "/cgi-bin/admin/getparam.cgi").Reply(owtest::FakeReply::Status(500));
    STM_PROFILE p = Vivo7v2Profile(VDO_TYPE_MPEG4, "640x480", "30", "3");
    EXPECT_NE(0, rig.api.SetStmProfile(p));
    std::string path;
    int port = 0;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, rig.api.GetPathPort(path, port));
    EXPECT_EQ(1u, rig.dev.RequestCount());
}

TEST(Vivotek7v2Stream, LocationsFollowTheSavedTypes)
{
    struct Case {
        int vdo;
        int stm;
        std::string model;
        std::string shotReso;
        int ret;
        std::string path;
        int port;
        std::string livePath;
        std::string shot;
    };
    Vivo7v2Rig probe;
    const int http = probe.conn.port;
    const Case cases[] = {
        {VDO_TYPE_MPEG4, STM_TYPE_RTSP, "IP7138", "640x480", 0, "/live.sdp", 554, "/live2.sdp",
         "/cgi-bin/viewer/video.jpg?resolution=640x480"},
        {VDO_TYPE_MJPEG, STM_TYPE_HTTP, "PZ7111", "640x480", 0, "/video.mjpg", -1, "/video2.mjpg",
         "/cgi-bin/viewer/video.jpg"},
        {VDO_TYPE_H264, STM_TYPE_RTSP, "IP7138", "", RET_CAMAPI_NO_CAPABILITY, "?", 7, "?", "/cgi-bin/viewer/video.jpg"},
        {VDO_TYPE_MJPEG, STM_TYPE_RTSP, "IP7138", "", RET_CAMAPI_NO_CAPABILITY, "?", 7, "?", "/cgi-bin/viewer/video.jpg"},
    };
    for (const Case& c : cases) {
        Vivo7v2Rig rig;
        Vivo7v2Cam model(rig, {{"model", c.model}});
        rig.api.SetVdoStmType(c.vdo, c.stm);
        rig.api.SetShotReso(c.shotReso);
        std::string path = "?";
        int port = 7;
        EXPECT_EQ(c.ret, rig.api.GetPathPort(path, port)) << c.vdo;
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(c.port == -1 ? rig.conn.port : c.port, port);
        path = "?";
        EXPECT_EQ(c.ret, rig.api.GetLivePathPort(path, port));
        EXPECT_EQ(c.livePath, path);
        path = "?";
        EXPECT_EQ(c.ret, rig.api.GetDetPathPort(path, port));
        EXPECT_EQ(c.livePath, path);
        int kind = 0;
        EXPECT_EQ(0, rig.api.GetShotPathPort(path, port, kind, 5));
        EXPECT_EQ(c.shot, path);
        EXPECT_EQ(rig.conn.port, port);
        EXPECT_EQ(1, kind);
        EXPECT_TRUE(model.cam.Updates().empty());
    }
    (void)http;
}

TEST(Vivotek7v2Stream, MissingRtspPortReadsAsZero)
{
    Vivo7v2Rig rig;
    Vivo7v2Cam model(rig);
    model.cam.Remove("network_rtsp_port");
    rig.api.SetVdoStmType(VDO_TYPE_MPEG4, STM_TYPE_RTSP);
    std::string path;
    int port = 9;
    EXPECT_EQ(0, rig.api.GetPathPort(path, port));
    EXPECT_EQ("/live.sdp", path);
    EXPECT_EQ(0, port);
}

TEST(Vivotek7v2Conn, ConnectionModelAndAgent)
{
    Vivo7v2Rig rig;
    Vivo7v2Cam model(rig);
    EXPECT_EQ(0, rig.api.TestConn());
    std::string name;
    // Without the pack's catalogue the model is not normalised.
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, rig.api.GetModel(name));
    EXPECT_EQ("IP7138", name);
    EXPECT_EQ("DIZAzIdodiv", rig.api.GetUsrAgent());
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/admin/getparam.cgi?system_hostname",
                                        "GET /cgi-bin/admin/getparam.cgi?system_info_modelname"}),
              rig.Targets());
    EXPECT_TRUE(model.cam.Updates().empty());
    Vivo7v2Rig down;
    down.dev.Stop();
    EXPECT_EQ(RET_CAMAPI_CONNECT_FAIL, down.api.TestConn());
}

TEST(Vivotek7v2Ptz, MovesZoomAndAutoPan)
{
    struct Case {
        int cmd;
        int ret;
        const char* query;  // nullptr: no request
    };
    const Case cases[] = {
        {1, 0, "channel=0&camid=1&move=right"},  {9, 0, "channel=0&camid=1&move=up"},
        {17, 0, "channel=0&camid=1&move=left"},  {25, 0, "channel=0&camid=1&move=down"},
        {33, 0, "channel=0&camid=1&move=home"},  {34, 0, "channel=0&camid=1&zoom=tele"},
        {35, 0, "channel=0&camid=1&zoom=wide"},  {2, RET_CAMAPI_INVALID_PARAM, nullptr},
    };
    for (const Case& c : cases) {
        Vivo7v2Rig rig;
        Vivo7v2Cam model(rig, {{"pan", "step"}, {"pan_speed", "1,8"}});
        EXPECT_EQ(c.ret, rig.api.LensPTZ(c.cmd, 3)) << c.cmd;
        const std::vector<std::string> calls = model.cam.Calls("/cgi-bin/viewer/camctrl.cgi");
        EXPECT_EQ(c.query ? std::vector<std::string>{c.query} : std::vector<std::string>{}, calls) << c.cmd;
    }
    Vivo7v2Rig rig;
    Vivo7v2Cam model(rig);
    EXPECT_EQ(0, rig.api.LensABSPosition(100, 50));
    EXPECT_EQ(0, rig.api.AutoPanStop());
    EXPECT_EQ((std::vector<std::string>{
                  "channel=0&camid=1&resolution=640x480&videosize=640x480&stretch=1&x=100&y=50", "auto=stop"}),
              model.cam.Calls("/cgi-bin/viewer/camctrl.cgi"));
    Vivo7v2Rig none;
    none.Cap({{"api", "vivotek7v2"}});
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.api.LensPTZ(1, 3));
    EXPECT_EQ(0u, none.dev.RequestCount());
}

TEST(Vivotek7v2Ptz, DroppedConnectionAfterAMoveCountsAsDone)
{
    Vivo7v2Rig rig;
    Vivo7v2Cam model(rig);
    rig.dev.On("GET", "/cgi-bin/viewer/camctrl.cgi").Reply(owtest::FakeReply::Abrupt());
    EXPECT_EQ(0, rig.api.LensPTZ(1, 0));
}

TEST(Vivotek7v2Presets, StoreListRecallAndDelete)
{
    Vivo7v2Rig rig;
    Vivo7v2Cam model(rig);
    EXPECT_EQ(0, rig.api.SetPreset(1, "korv1"));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv1"}}), model.cam.Presets());
    EXPECT_EQ(std::vector<int64_t>{2000000}, rig.clock.Sleeps());
    model.cam.SetPresetName(0, 1, "korv1");
    model.cam.SetPresetName(0, 0, "");
    // An occupied position: the old name goes first.
    EXPECT_EQ(0, rig.api.SetPreset(1, "x korv1"));
    EXPECT_EQ((std::map<int, std::string>{{0, "x korv1"}}), model.cam.Presets());
    EXPECT_EQ((std::vector<std::string>{"addpos=korv1", "delpos=korv1", "addpos=x%20korv1"}),
              model.cam.Calls("/cgi-bin/operator/preset.cgi"));
    std::map<int, std::string> listed{{3, "kept"}};
    model.cam.SetPresetName(0, 1, "korv1");
    EXPECT_EQ(0, rig.api.GetPresets(listed));
    EXPECT_EQ((std::map<int, std::string>{{1, "korv1"}, {3, "kept"}}), listed);
    model.cam.SetPresetName(0, 1, "");
    EXPECT_EQ(0, rig.api.LensPreset(0, "x korv1"));
    EXPECT_EQ(std::vector<std::string>{"x korv1"}, model.cam.Recalls());
    EXPECT_EQ(0, rig.api.DelPreset(0, "x korv1"));
    EXPECT_TRUE(model.cam.Presets().empty());
    // A free position: only the read.
    const size_t before = rig.dev.RequestCount();
    EXPECT_EQ(0, rig.api.DelPreset(2, "korv2"));
    EXPECT_EQ(before + 1, rig.dev.RequestCount());
}

TEST(Vivotek7v2Presets, RefusalsComeBeforeAnyRequest)
{
    Vivo7v2Rig rig;
    Vivo7v2Cam model(rig);
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.SetPreset(1, std::string(26, 'a') + "korv1"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.SetPreset(1, "korv2"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.SetPreset(4, "korv4"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.LensPreset(-1, "korv1"));
    EXPECT_EQ(0u, rig.dev.RequestCount());
    EXPECT_EQ(0, rig.api.SetPreset(1, std::string(25, 'a') + "korv1"));
    Vivo7v2Rig none;
    none.Cap({{"api", "vivotek7v2"}});
    std::map<int, std::string> listed;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.api.GetPresets(listed));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.api.SetPreset(0, "korv0"));
    EXPECT_EQ(0u, none.dev.RequestCount());
}

TEST(Vivotek7v2Presets, CameraNamesWithAmpersandOrOtherEncodingsDeleteOnlyThemselves)
{
    Vivo7v2Rig rig;
    Vivo7v2Cam model(rig);
    model.cam.SetPresetName(0, 0, "a");
    model.cam.SetPresetName(0, 1, "a&korv1\xff");
    model.cam.SetPresetName(0, 2, "korv2");
    std::map<int, std::string> listed;
    EXPECT_EQ(0, rig.api.GetPresets(listed));
    // The recorder's presets are listed; a foreign UTF-8 name stays on the camera.
    EXPECT_EQ((std::map<int, std::string>{{2, "korv2"}}), listed);
    EXPECT_EQ((std::map<int, std::string>{{0, "a"}, {2, "korv2"}}), model.cam.Presets());
    EXPECT_EQ(std::vector<std::string>{"delpos=a%26korv1%FF"}, model.cam.Calls("/cgi-bin/operator/preset.cgi"));
    EXPECT_EQ(std::vector<int64_t>{2000000}, rig.clock.Sleeps());
    // Only UTF-8 names: no deletion.
    EXPECT_EQ(0, rig.api.GetPresets(listed));
    EXPECT_EQ(1u, model.cam.Calls("/cgi-bin/operator/preset.cgi").size());
}

TEST(Vivotek7v2Events, MotionWindowAndParameters)
{
    Vivo7v2Rig rig;
    Vivo7v2Cam model(rig);
    EXPECT_EQ(0, rig.api.SetMotion(0));
    EXPECT_EQ("1", model.cam.Param("motion_c0_enable"));
    EXPECT_EQ("AvltNas9", model.cam.Param("motion_c0_win_i0_name"));
    EXPECT_EQ("320", model.cam.Param("motion_c0_win_i0_width"));
    EXPECT_EQ("10", model.cam.Param("motion_c0_win_i0_objsize"));
    EXPECT_EQ("1", model.cam.Param("motion_update"));
    const size_t writes = model.cam.Writes().size();
    EXPECT_EQ(1u, writes);
    EXPECT_EQ(0, rig.api.SetMotion(0));
    EXPECT_EQ(writes, model.cam.Writes().size());

    model.cam.Set("motion_update", "0");
    EXPECT_EQ(0, rig.api.SetMDParam({{1, "50"}, {2, "-1"}}));
    EXPECT_EQ("motion_c0_win_i0_sensitivity=50&motion_update=1", model.cam.Writes().back());
    EXPECT_EQ(0, rig.api.SetMDParam({{1, "-1"}, {2, "-1"}}));
    EXPECT_EQ(0, rig.api.SetMDParam({{1, "50"}, {2, "10"}}));
    EXPECT_EQ(writes + 1, model.cam.Writes().size());
    const size_t requests = rig.dev.RequestCount();
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.SetMDParam({{1, "50"}}));
    EXPECT_EQ(requests, rig.dev.RequestCount());
    EXPECT_EQ(0, rig.api.SetPirDet());
}

TEST(Vivotek7v2Events, AudioCodec)
{
    Vivo7v2Rig rig;
    Vivo7v2Cam model(rig, {{"audio_format", "G711,AAC"}});
    EXPECT_EQ(0, rig.api.SetAudio(5));
    EXPECT_TRUE(model.cam.Writes().empty());
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.SetAudio(2));
    EXPECT_EQ(0, rig.api.SetAudio(4));
    EXPECT_EQ("aac4", model.cam.Param("audioin_c0_s0_codectype"));
    EXPECT_EQ(std::vector<int64_t>{2000000}, rig.clock.Sleeps());
    Vivo7v2Rig mute;
    mute.Cap({{"api", "vivotek7v2"}, {"audio_format", ""}});
    EXPECT_EQ(0, mute.api.SetAudio(4));
    EXPECT_EQ(0u, mute.dev.RequestCount());
}

TEST(Vivotek7v2Events, DigitalInputsAndOutputs)
{
    Vivo7v2Rig rig;
    Vivo7v2Cam model(rig);
    std::map<int, int> di{{0, 9}, {1, 9}, {5, 9}};
    EXPECT_EQ(0, rig.api.GetDINormalState(di));
    EXPECT_EQ((std::map<int, int>{{0, 0}, {1, 1}, {5, -1}}), di);
    std::map<int, int> dout{{0, 9}, {1, 9}};
    EXPECT_EQ(0, rig.api.GetDONormalState(dout));
    EXPECT_EQ((std::map<int, int>{{0, 0}, {1, 1}}), dout);
    EXPECT_EQ(0, rig.api.GetDOCurrentState(dout));
    EXPECT_EQ((std::map<int, int>{{0, 1}, {1, 1}}), dout);
    std::map<int, bool> on{{0, false}, {1, true}};
    EXPECT_EQ(0, rig.api.IsDOTriggered(on));
    EXPECT_EQ((std::map<int, bool>{{0, true}, {1, false}}), on);
    EXPECT_EQ(0, rig.api.SetDINormalState({{0, 1}, {1, 2}}));
    EXPECT_EQ(std::vector<std::string>{"di_i0_normalstate=low"}, model.cam.Writes());
    EXPECT_EQ(0, rig.api.SetDONormalState({{0, 0}, {1, 1}}));
    EXPECT_EQ(1u, model.cam.Writes().size());
    EXPECT_EQ(0, rig.api.TriggerDO(1, true));
    EXPECT_EQ(std::vector<std::string>{"do1=1"}, model.cam.Calls("/cgi-bin/dido/setdo.cgi"));
}

TEST(Vivotek7v2CamParam, SettingsFollowTheProfile)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> cap;
        uint32_t mask;
        std::string ntp;
        int mode;
        bool mirror;
        int ret;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {"nothing", {}, 0, "", 0, false, 0, {}},
        {"disable on interval 0", {}, CAM_PARAM_NTP_SERVER, "disable", 0, false, 0, {}},
        {"new server", {}, CAM_PARAM_NTP_SERVER, "ntp.example.org&x=1", 0, false, 0,
         {"system_ntp=ntp.example.org%26x%3D1&system_updateinterval=3600"}},
        {"this NAS", {}, CAM_PARAM_NTP_SERVER, "Ostwatch Suite", 0, false, 0,
         {"system_ntp=127.0.0.1&system_updateinterval=3600"}},
        {"mirror reverted", {{"api_specific", "MIRROR_FLIP_REVERT"}}, CAM_PARAM_MIRROR, "", 0, true, 0, {}},
        {"mirror", {}, CAM_PARAM_MIRROR | CAM_PARAM_FLIP, "", 0, true, 0, {"videoin_c0_flip=1&videoin_c0_mirror=1"}},
        {"schedule", {}, CAM_PARAM_EXPOSURE_MODE, "", 3, false, 0,
         {"ircutcontrol_daymodebegintime=6%3A00&ircutcontrol_mode=schedule"}},
        {"colour night", {{"api_specific", "EXP_MODE_COLOR"}}, CAM_PARAM_EXPOSURE_MODE, "", 2, false, 0,
         {"videoin_c0_color=0"}},
        {"mode outside the table", {}, CAM_PARAM_EXPOSURE_MODE, "", 7, false, 0, {}},
    };
    for (const Case& c : cases) {
        Vivo7v2Rig rig;
        Vivo7v2Cam model(rig, c.cap);
        DevParamProfile p;
        p.ParamMask = c.mask;
        p.NtpServer = c.ntp;
        p.ExposureMode = c.mode;
        p.ScheduleStartHour = 6;
        p.ScheduleEndHour = 18;
        p.Mirror = c.mirror;
        p.Flip = c.mirror;
        EXPECT_EQ(c.ret, rig.api.SetCamParam(p)) << c.name;
        EXPECT_EQ(c.writes, model.cam.Writes()) << c.name;
        EXPECT_TRUE(c.mask != 0 || rig.dev.RequestCount() == 0) << c.name;
    }
}

// A driver whose NAS address for the camera cannot be found (the camera host is no address).
class Vivo7v2NoNas : public Vivo7v2Rig::Api {
public:
    using Vivo7v2Rig::Api::Api;
    std::string GetHost() override { return "no such host!"; }
};

TEST(Vivotek7v2CamParam, WithoutTheNasAddressNothingIsSwitched)
{
    const hosttest::NetnsRun run = hosttest::RunInNetns({}, [] {
        Vivo7v2Rig rig([](const owtest::RigConn& c) -> std::unique_ptr<Vivo7v2Rig::Api> {
            return std::make_unique<Vivo7v2NoNas>(c.host, c.port, c.user, c.password, "1", DeviceCap());
        });
        Vivo7v2Cam model(rig);
        DevParamProfile p;
        p.ParamMask = CAM_PARAM_NTP_SERVER | CAM_PARAM_MIRROR;
        p.NtpServer = "Ostwatch Suite";
        p.Mirror = true;
        const int set = rig.api.SetCamParam(p);
        return std::to_string(set) + " " + std::to_string(rig.dev.RequestCount()) + " " +
               model.cam.Param("system_updateinterval");
    });
    if (!run.ran) {
        GTEST_SKIP() << run.skipReason;
    }
    EXPECT_EQ("1 0 0", run.output);
}

}  // namespace
