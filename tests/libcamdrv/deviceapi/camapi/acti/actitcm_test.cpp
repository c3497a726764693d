// The ACTi TCM driver against the camera model: connection, identity, locations, presets,
// PTZ steps (KCM stepped zoom, six-view channel), motion and audio.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "actimodel.h"
#include "deviceapi/camapi/acti/actitcmapi.h"
#include "drivertest.h"
#include "logcapture.h"

namespace {

using owtest::FakeReply;
using TcmRig = owtest::DriverRig<ACTiAPI_TCM>;
using TcmSection = std::map<std::string, std::string>;

const TcmSection kTcmCap{{"model", "TCM-3511"}, {"pan", "yes"},    {"tilt", "yes"},        {"zoom", "yes"},
                         {"home", "yes"},       {"preset", "4"},   {"audio_format", "PCM"}};

void TcmSaved(DeviceAPI& api, int vdoType, int stmType, int rec, int live, int mob, const std::string& fov = "")
{
    STM_PROFILE p;
    p.VdoType = vdoType;
    p.StmType = stmType;
    p.RecStm.StmNo = rec;
    p.LiveStm.StmNo = live;
    p.MobileStm.StmNo = mob;
    p.Fov = fov;
    api.SaveStmProfileParams(p);
}

TEST(ActiTcm, ConnectionIdentityAndLocations)
{
    TcmRig rig(kTcmCap);
    owtest::ActiModel cam(rig.dev, "acti/tcmfisheye.json");
    cam.SetValue("system", "PORT_CONTROL", "6001,6002");
    EXPECT_EQ(0, rig.api.TestConn());
    std::string model;
    EXPECT_EQ(0, rig.api.GetModel(model));
    EXPECT_EQ("KCM-3911", model);
    EXPECT_EQ(0, rig.api.RestartCam());
    std::string path = "?";
    int port = 0;
    EXPECT_EQ(0, rig.api.GetDetPathPort(path, port));
    EXPECT_EQ(std::make_pair(std::string(), 6001), std::make_pair(path, port));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/cmd/encoder?VIDEO_RESOLUTION", "GET /cgi-bin/cmd/system?SYSTEM_INFO",
                                        "GET /cgi-bin/cmd/system?SAVE_REBOOT", "GET /cgi-bin/cmd/system?PORT_CONTROL"}),
              rig.Targets());
    rig.dev.ClearRequests();
    int kind = 0;
    EXPECT_EQ(0, rig.api.GetAlarmPathPort(path, port));
    EXPECT_EQ("/cgi-bin/cmd/mpeg4?DIO_STATUS", path);
    EXPECT_EQ(0, rig.api.GetShotPathPort(path, port, kind, 0));
    EXPECT_EQ("/cgi-bin/cmd/encoder?SNAPSHOT", path);
    EXPECT_EQ(int(rig.dev.Port()), port);
    EXPECT_TRUE(rig.Targets().empty());

    struct PathCase {
        const char* name;
        int vdoType;
        int stmType;
        int stmNo;
        bool audio;
        int ret;
        std::string path;
    };
    const PathCase cases[] = {
        {"stream 2 with audio", VDO_TYPE_H264, STM_TYPE_RTSP, 2, true, 0, "/stream2"},
        {"stream 2 without audio", VDO_TYPE_H264, STM_TYPE_RTSP, 2, false, 0, "/track2"},
        {"stream 0: empty path", VDO_TYPE_MJPEG, STM_TYPE_RTSP, 0, true, 0, ""},
        {"stream -1 counts as 1", VDO_TYPE_MPEG4, STM_TYPE_RTSP, -1, false, 0, "/track1"},
        {"over HTTP", VDO_TYPE_H264, STM_TYPE_HTTP, 1, true, RET_CAMAPI_NO_CAPABILITY, "keep"},
        {"H.265", VDO_TYPE_H265, STM_TYPE_RTSP, 1, true, RET_CAMAPI_NO_CAPABILITY, "keep"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        TcmSection section = kTcmCap;
        if (!c.audio) {
            section.erase("audio_format");
        }
        rig.Cap(section);
        TcmSaved(rig.api, c.vdoType, c.stmType, c.stmNo, 1, 1);
        path = "keep";
        port = 0;
        EXPECT_EQ(c.ret, rig.api.GetStmPathPort(path, port, c.stmNo));
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(c.ret == 0 ? 7070 : 0, port);
    }
    TcmSaved(rig.api, VDO_TYPE_H264, STM_TYPE_RTSP, 1, 2, 3);
    rig.Cap(kTcmCap);
    for (const auto& call : {&ACTiAPI_TCM::GetPathPort, &ACTiAPI_TCM::GetLivePathPort, &ACTiAPI_TCM::GetMobilePathPort}) {
        path.clear();
        EXPECT_EQ(0, (rig.api.*call)(path, port));
    }
    EXPECT_EQ("/stream3", path);
}

TEST(ActiTcm, RefusedAccountIsTheStatusOnly)
{
    TcmRig rig(kTcmCap);
    rig.dev.On("GET", "/cgi-bin/cmd/encoder").Reply(FakeReply::Ok("ERROR: bad account/password\n"));
    EXPECT_EQ(0, rig.api.TestConn());
    TcmRig refused(kTcmCap);
    refused.dev.On("GET", "/cgi-bin/cmd/encoder").Reply(FakeReply::Status(401));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, refused.api.TestConn());
}

TEST(ActiTcm, PresetsOwnKeptForeignCleared)
{
    TcmRig rig(kTcmCap);
    owtest::ActiModel cam(rig.dev, "acti/tcmfisheye.json");
    owtest::LogCapture log;
    EXPECT_EQ(0, rig.api.SetPreset(1, "korv1"));
    EXPECT_EQ(std::vector<std::string>{"GET /cgi-bin/cmd/encoder?PTZ_PRESET_SET=2,1,0,0,65535,3,3,5,10,korv1"},
              rig.Targets());
    EXPECT_EQ(std::vector<int64_t>{3000000}, rig.clock.Sleeps());
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.SetPreset(1, "korv2"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.SetPreset(4, "korv4"));
    cam.SetPreset(4, "korv2");
    rig.dev.ClearRequests();
    std::map<int, std::string> presets;
    EXPECT_EQ(0, rig.api.GetPresets(presets));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0"}, {1, "korv1"}}), presets);
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/cmd/encoder?PTZ_PRESET_GET",
                                        "GET /cgi-bin/cmd/encoder?PTZ_PRESET_SET=3,0",
                                        "GET /cgi-bin/cmd/encoder?PTZ_PRESET_SET=4,0"}),
              rig.Targets());
    EXPECT_TRUE(log.Contains("named [Entrance]"));
    EXPECT_TRUE(log.Contains("named [korv2]"));
    EXPECT_EQ((std::map<int, std::string>{{1, "korv0"}, {2, "korv1"}}), cam.Presets());

    rig.dev.ClearRequests();
    EXPECT_EQ(0, rig.api.LensPreset(1, ""));
    EXPECT_EQ(0, rig.api.DelPreset(1, ""));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/cmd/encoder?PTZ_PRESET_GO=2",
                                        "GET /cgi-bin/cmd/encoder?PTZ_PRESET_SET=2,0"}),
              rig.Targets());

    cam.SetPreset(3, "Gate");
    cam.SetStatus("PTZ_PRESET_GET", 500);
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, rig.api.GetPresets(presets));
    EXPECT_EQ("Gate", cam.Presets()[3]);

    TcmRig none;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.api.GetPresets(presets));
    EXPECT_TRUE(none.clock.Sleeps().empty());
}

TEST(ActiTcm, PtzStepsByModelAndView)
{
    struct Case {
        const char* name;
        std::string model;
        std::string fov;
        int cmd;
        int ret;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"KCM stepped zoom, no stop", "KCM-3911", "", 34, 0, {"GET /cgi-bin/cmd/encoder?STEPPED_ZOOM=TELE,80"}},
        {"zoom and stop at once", "TCM-3511", "", 35, 0,
         {"GET /cgi-bin/cmd/encoder?ZOOM=WIDE,5", "GET /cgi-bin/cmd/encoder?ZOOM=STOP"}},
        {"diagonal key spelled Move", "TCM-3511", "", 5, 0,
         {"GET /cgi-bin/cmd/encoder?Move=UPRIGHT,3,3", "GET /cgi-bin/cmd/encoder?Move=STOP"}},
        {"home without stop", "TCM-3511", "", 33, 0, {"GET /cgi-bin/cmd/encoder?MOVE=HOME"}},
        {"six-view stream channel", "TCM-3511", "6 Streams(Stream 3)", 1, 0,
         {"GET /cgi-bin/cmd/encoder?CHANNEL=3&MOVE=RIGHT,3", "GET /cgi-bin/cmd/encoder?CHANNEL=3&MOVE=STOP"}},
        {"no row", "TCM-3511", "", 2, RET_CAMAPI_INVALID_PARAM, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcmSection section = kTcmCap;
        section["model"] = c.model;
        TcmRig rig(section);
        owtest::ActiModel cam(rig.dev, "acti/tcmfisheye.json");
        TcmSaved(rig.api, VDO_TYPE_H264, STM_TYPE_RTSP, 3, 1, 1, c.fov);
        EXPECT_EQ(c.ret, rig.api.LensPTZ(c.cmd, 1));
        EXPECT_EQ(c.targets, rig.Targets());
        EXPECT_TRUE(rig.clock.Sleeps().empty());
    }
    TcmRig bare(TcmSection{{"preset", "4"}});
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, bare.api.LensPTZ(1, 1));
}

TEST(ActiTcm, MotionParametersAndAudio)
{
    TcmRig rig(kTcmCap);
    owtest::ActiModel cam(rig.dev, "acti/tcmfisheye.json");
    cam.SetValue("encoder", "MOTION_ENABLED", "0x01");
    EXPECT_EQ(0, rig.api.SetMotion(0)) << "on for the whole 1536x1536 picture already";
    EXPECT_EQ(0, rig.api.SetMDParam({{1, "50"}, {3, "10"}})) << "same values: no write";
    EXPECT_EQ(0, rig.api.SetMDParam({{1, "70"}, {3, "10"}}));
    EXPECT_EQ("1,1,0,0,1535,1535,70,0,10", cam.Value("encoder", "MOTION_CONFIG"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.SetMDParam({{3, "10"}}));
    const std::string read = "GET /cgi-bin/cmd/encoder?MOTION_CONFIG&MOTION_ENABLED&VIDEO_RESOLUTION";
    EXPECT_EQ((std::vector<std::string>{read, "GET /cgi-bin/cmd/encoder?MOTION_CONFIG",
                                        "GET /cgi-bin/cmd/encoder?MOTION_CONFIG",
                                        "GET /cgi-bin/cmd/encoder?MOTION_CONFIG=1,1,0,0,1535,1535,70,0,10"}),
              rig.Targets());

    cam.SetValue("encoder", "VIDEO_RESOLUTION", "N640x480");
    rig.dev.ClearRequests();
    EXPECT_EQ(0, rig.api.SetMotion(0));
    EXPECT_EQ((std::vector<std::string>{read, "GET /cgi-bin/cmd/encoder?MOTION_CONFIG=1,1,0,0,639,479,70,0,10&"
                                              "MOTION_ENABLED=0x01&VIDEO_RESOLUTION=N640x480"}),
              rig.Targets());

    struct AudioCase {
        const char* name;
        const char* enabled;
        const char* format;
        int type;
        std::vector<std::string> writes;
    };
    const std::string audioRead = "GET /cgi-bin/cmd/system?AUDIO_IN_FORMAT&V2_AUDIO_ENABLED";
    const AudioCase audio[] = {
        {"on and PCM already", "1", "PCM", 1, {}},
        {"other type, off: on with the format read", "0", "G711U", 3,
         {"GET /cgi-bin/cmd/system?AUDIO_IN_FORMAT=G711U&V2_AUDIO_ENABLED=1"}},
        {"other type, on", "1", "G711U", 3, {}},
        {"G.711 asked", "1", "PCM", 2, {"GET /cgi-bin/cmd/system?AUDIO_IN_FORMAT=G711U&V2_AUDIO_ENABLED=1"}},
    };
    for (const AudioCase& c : audio) {
        SCOPED_TRACE(c.name);
        cam.SetValue("system", "V2_AUDIO_ENABLED", c.enabled);
        cam.SetValue("system", "AUDIO_IN_FORMAT", c.format);
        rig.dev.ClearRequests();
        EXPECT_EQ(0, rig.api.SetAudio(c.type));
        std::vector<std::string> want{audioRead};
        want.insert(want.end(), c.writes.begin(), c.writes.end());
        EXPECT_EQ(want, rig.Targets());
    }
}

}  // namespace
