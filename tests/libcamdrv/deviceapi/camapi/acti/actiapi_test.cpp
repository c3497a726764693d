// The first-generation ACTi driver against the ACTi camera model: connection, identity and
// locations, presets (own ones kept, foreign ones cleared), PTZ steps, motion and audio.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "actimodel.h"
#include "deviceapi/camapi/acti/actiapi.h"
#include "drivertest.h"
#include "logcapture.h"

namespace {

using owtest::FakeReply;
using Acti1Rig = owtest::DriverRig<ACTiAPI>;
using Acti1Write = owtest::ActiModel::Write;

const std::map<std::string, std::string> kActi1Cap{{"pan", "yes"},   {"tilt", "yes"},       {"zoom", "yes"},
                                                   {"home", "yes"},  {"preset", "4"},       {"audio_format", "G711"}};

void Acti1Saved(DeviceAPI& api, int vdoType, int stmType)
{
    STM_PROFILE p;
    p.VdoType = vdoType;
    p.StmType = stmType;
    api.SaveStmProfileParams(p);
}

TEST(ActiAPI, ConnectionIdentityAndLocations)
{
    Acti1Rig rig(kActi1Cap);
    owtest::ActiModel cam(rig.dev, "acti/gen1.json");
    EXPECT_EQ(0, rig.api.TestConn());
    std::string model = "?";
    EXPECT_EQ(0, rig.api.GetModel(model));
    EXPECT_EQ("ACM-3211", model);
    EXPECT_EQ(0, rig.api.RestartCam());
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/cmd/encoder?VIDEO_RESOLUTION", "GET /cgi-bin/cmd/system?SYSTEM_INFO",
                                        "GET /cgi-bin/cmd/system?SAVE_REBOOT"}),
              rig.Targets());

    std::string path = "?";
    int port = -1;
    EXPECT_EQ(0, rig.api.GetDetPathPort(path, port));
    EXPECT_EQ(std::make_pair(std::string(), 6001), std::make_pair(path, port));
    EXPECT_EQ(0, rig.api.GetAlarmPathPort(path, port));
    EXPECT_EQ(std::make_pair(std::string("/cgi-bin/cmd/mpeg4?DIO_STATUS"), int(rig.dev.Port())),
              std::make_pair(path, port));
    int kind = 0;
    EXPECT_EQ(0, rig.api.GetShotPathPort(path, port, kind, 7));
    EXPECT_EQ("/cgi-bin/cmd/encoder?SNAPSHOT", path);
    EXPECT_EQ(1, kind);

    struct PathCase {
        int vdoType;
        int stmType;
        int ret;
        std::string path;
        int port;
    };
    const PathCase cases[] = {
        {VDO_TYPE_MPEG4, STM_TYPE_RTSP, 0, "", 7070},
        {VDO_TYPE_MJPEG, STM_TYPE_RTSP, 0, "", 7070},
        {VDO_TYPE_MPEG4, STM_TYPE_HTTP, RET_CAMAPI_NO_CAPABILITY, "keep", 1},
        // Another video type has no location here: refused, not a success with nothing set.
        {VDO_TYPE_H264, STM_TYPE_RTSP, RET_CAMAPI_NO_CAPABILITY, "keep", 1},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.vdoType * 10 + c.stmType);
        Acti1Saved(rig.api, c.vdoType, c.stmType);
        path = "keep";
        port = 1;
        EXPECT_EQ(c.ret, rig.api.GetPathPort(path, port));
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(c.port, port);
        path = "keep";
        port = 1;
        EXPECT_EQ(c.ret, rig.api.GetLivePathPort(path, port));
    }
}

TEST(ActiAPI, ConnectionTestRefusals)
{
    {
        SCOPED_TRACE("refusal in the body");
        Acti1Rig rig(kActi1Cap);
        owtest::ActiModel cam(rig.dev, "acti/gen1.json");
        cam.SetBodyLogin("admin", "other");
        EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, rig.api.TestConn());
    }
    {
        SCOPED_TRACE("refusal by status; model missing");
        Acti1Rig rig(kActi1Cap);
        rig.dev.On("GET", "/cgi-bin/cmd/encoder").Reply(FakeReply::Status(401));
        rig.dev.On("GET", "/cgi-bin/cmd/system").Reply(FakeReply::Ok("Firmware Version=A1D\n"));
        EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, rig.api.TestConn());
        std::string model = "before";
        EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, rig.api.GetModel(model));
        EXPECT_EQ("before", model);
    }
}

TEST(ActiAPI, PresetsKeepTheRecordersAndClearForeignOnes)
{
    Acti1Rig rig(kActi1Cap);
    owtest::ActiModel cam(rig.dev, "acti/gen1.json");
    owtest::LogCapture log;
    EXPECT_EQ(0, rig.api.SetPreset(2, "korv2"));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/cmd/encoder?PTZ_PRESET_SET=3,0",
                                        "GET /cgi-bin/cmd/encoder?XYZ_POS_GET",
                                        "GET /cgi-bin/cmd/encoder?PTZ_PRESET_SET=3,1,120,45,1,3,3,5,10,korv2"}),
              rig.Targets());
    EXPECT_EQ(std::vector<int64_t>{3000000}, rig.clock.Sleeps());
    EXPECT_EQ("korv2", cam.Presets()[3]);

    const size_t before = rig.dev.Requests().size();
    for (const char* bad : {"korv3", "korv2,x", "korv2-abcdefghijklmnopqrstuvwxyz"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.SetPreset(2, bad));
    }
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.SetPreset(4, "korv4"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.LensPreset(-1, ""));
    EXPECT_EQ(before, rig.dev.Requests().size());

    cam.SetPreset(2, "Gate");
    cam.SetPreset(4, "korv0");
    rig.dev.ClearRequests();
    const size_t sleepsBefore = rig.clock.Sleeps().size();
    std::map<int, std::string> presets{{3, "kept"}};
    EXPECT_EQ(0, rig.api.GetPresets(presets));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0"}, {2, "korv2"}, {3, "kept"}}), presets);
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/cmd/encoder?PTZ_PRESET_GET",
                                        "GET /cgi-bin/cmd/encoder?PTZ_PRESET_SET=2,0",
                                        "GET /cgi-bin/cmd/encoder?PTZ_PRESET_SET=4,0"}),
              rig.Targets());
    const std::vector<int64_t> sleeps = rig.clock.Sleeps();
    EXPECT_EQ(std::vector<int64_t>{4000000}, std::vector<int64_t>(sleeps.begin() + sleepsBefore, sleeps.end()));
    EXPECT_TRUE(log.Contains("named [Gate]"));
    EXPECT_EQ((std::map<int, std::string>{{1, "korv0"}, {3, "korv2"}}), cam.Presets());

    rig.dev.ClearRequests();
    EXPECT_EQ(0, rig.api.LensPreset(1, "any"));
    EXPECT_EQ(0, rig.api.DelPreset(2, "any"));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/cmd/encoder?PTZ_PRESET_GO=2",
                                        "GET /cgi-bin/cmd/encoder?PTZ_PRESET_SET=3,0"}),
              rig.Targets());
}

TEST(ActiAPI, PresetListThatFailsClearsNothing)
{
    Acti1Rig rig(kActi1Cap);
    owtest::ActiModel cam(rig.dev, "acti/gen1.json");
    cam.SetPreset(2, "Gate");
    cam.SetStatus("PTZ_PRESET_GET", 500);
    std::map<int, std::string> presets;
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, rig.api.GetPresets(presets));
    EXPECT_TRUE(presets.empty());
    EXPECT_EQ(std::vector<std::string>{"GET /cgi-bin/cmd/encoder?PTZ_PRESET_GET"}, rig.Targets());
    EXPECT_EQ("Gate", cam.Presets()[2]);

    Acti1Rig none;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.api.GetPresets(presets));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.api.SetPreset(0, "korv0"));
    EXPECT_TRUE(none.clock.Sleeps().empty());
}

TEST(ActiAPI, PtzStepsWithStopAfterFiftyMilliseconds)
{
    struct Case {
        int cmd;
        int ret;
        std::vector<std::string> targets;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {33, 0, {"GET /cgi-bin/cmd/encoder?MOVE=HOME"}, {}},
        {34, 0, {"GET /cgi-bin/cmd/encoder?ZOOM=TELE,0x5", "GET /cgi-bin/cmd/encoder?ZOOM=STOP"}, {50000}},
        {17, 0, {"GET /cgi-bin/cmd/encoder?MOVE=LEFT,5", "GET /cgi-bin/cmd/encoder?MOVE=STOP"}, {50000}},
        {2, RET_CAMAPI_INVALID_PARAM, {}, {}},
        {50, RET_CAMAPI_NO_CAPABILITY, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmd);
        Acti1Rig rig(kActi1Cap);
        owtest::ActiModel cam(rig.dev, "acti/gen1.json");
        EXPECT_EQ(c.ret, rig.api.LensPTZ(c.cmd, 3));
        EXPECT_EQ(c.targets, rig.Targets());
        EXPECT_EQ(c.sleeps, rig.clock.Sleeps());
    }
    Acti1Rig rig(std::map<std::string, std::string>{{"zoom", "yes"}});
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, rig.api.LensPTZ(1, 3));
    EXPECT_TRUE(rig.Targets().empty());
}

TEST(ActiAPI, MotionSwitchedOnForTheWholePicture)
{
    struct Case {
        const char* name;
        const char* enabled;
        const char* config;
        const char* reso;
        int ret;
        std::vector<std::string> targets;
    };
    const std::string read = "GET /cgi-bin/cmd/encoder?MOTION_CONFIG&MOTION_ENABLED&VIDEO_RESOLUTION";
    const Case cases[] = {
        {"already on for the whole picture", "0x01", "7,1,0,0,639,479,50,3,10", "N640x480", 0, {read}},
        {"off: same area written with motion on", "0x00", "7,1,0,0,639,479,50,3,10", "N640x480", 0,
         {read, "GET /cgi-bin/cmd/encoder?MOTION_CONFIG=7,1,0,0,639,479,50,3,10&MOTION_ENABLED=0x01&"
                "VIDEO_RESOLUTION=N640x480"}},
        {"area widened, first and extra kept", "0x01", "7,1,10,10,100,100,50,3,10", "N640x480", 0,
         {read, "GET /cgi-bin/cmd/encoder?MOTION_CONFIG=7,1,0,0,639,479,50,3,10&MOTION_ENABLED=0x01&"
                "VIDEO_RESOLUTION=N640x480"}},
        {"eight numbers stay eight", "0x00", "7,0,0,319,239,50,3,10", "N320x240", 0,
         {read, "GET /cgi-bin/cmd/encoder?MOTION_CONFIG=7,0,0,319,239,50,3,10&MOTION_ENABLED=0x01&"
                "VIDEO_RESOLUTION=N320x240"}},
        {"eight numbers, on, whole picture", "0x01", "7,0,0,319,239,50,3,10", "N320x240", 0, {read}},
        {"unreadable config: no write", "0x00", "7,1,0", "N640x480", RET_CAMAPI_FAIL, {read}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Acti1Rig rig(kActi1Cap);
        owtest::ActiModel cam(rig.dev, "acti/gen1.json");
        cam.SetValue("encoder", "MOTION_ENABLED", c.enabled);
        cam.SetList("encoder", "MOTION_CONFIG", {c.config});
        cam.SetValue("encoder", "VIDEO_RESOLUTION", c.reso);
        EXPECT_EQ(c.ret, rig.api.SetMotion(5));
        EXPECT_EQ(c.targets, rig.Targets());
    }
}

TEST(ActiAPI, MotionParametersAndAudio)
{
    Acti1Rig rig(kActi1Cap);
    owtest::ActiModel cam(rig.dev, "acti/gen1.json");
    EXPECT_EQ(0, rig.api.SetMDParam({{1, "80"}, {3, "25"}}));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.SetMDParam({{1, "80"}}));
    EXPECT_EQ(0, rig.api.SetAudio(1));
    EXPECT_EQ(0, rig.api.SetAudio(1));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/cmd/encoder?MOTION_CONFIG",
                                        "GET /cgi-bin/cmd/encoder?MOTION_CONFIG=1,0,0,639,479,80,0,25",
                                        "GET /cgi-bin/cmd/system?V2_AUDIO_ENABLED",
                                        "GET /cgi-bin/cmd/system?AUDIO_IN_SENSITIVITY=HIGH&V2_AUDIO_ENABLED=1",
                                        "GET /cgi-bin/cmd/system?V2_AUDIO_ENABLED"}),
              rig.Targets());
    EXPECT_EQ("HIGH", cam.Value("system", "AUDIO_IN_SENSITIVITY"));

    Acti1Rig mute(std::map<std::string, std::string>{{"preset", "4"}});
    owtest::ActiModel muted(mute.dev, "acti/gen1.json");
    EXPECT_EQ(0, mute.api.SetAudio(1));
    EXPECT_TRUE(mute.Targets().empty());
}

TEST(ActiAPI, MotionConfigTextRoundTrip)
{
    ACTiAPI::MotionConfig c;
    EXPECT_EQ(0, ACTiAPI::ParseMotionConfig("'2,1,0,0,639,479,50,7,10'\n,5", c));
    EXPECT_TRUE(c.hasFlag);
    EXPECT_EQ("2,1,0,0,639,479,50,7,10", ACTiAPI::BuildMotionConfig(c));
    EXPECT_EQ(0, ACTiAPI::ParseMotionConfig("2,0,0,639,479,50,7,x", c));
    EXPECT_FALSE(c.hasFlag);
    EXPECT_EQ("2,0,0,639,479,50,7,0", ACTiAPI::BuildMotionConfig(c));
    EXPECT_EQ(RET_CAMAPI_FAIL, ACTiAPI::ParseMotionConfig("1,2,3", c));
    EXPECT_EQ("2,0,0,639,479,50,7,0", ACTiAPI::BuildMotionConfig(c));
}

}  // namespace
