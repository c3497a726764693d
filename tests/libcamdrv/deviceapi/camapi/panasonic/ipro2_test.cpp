// The second-generation i-PRO driver: request helpers, paths, lens POSTs, detection and
// digital I/O, each setter reading first and writing only what differs.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "deviceapi/camapi/panasonic/panasonicipro2api.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;
using IPro2Rig = owtest::DriverRig<PanasonicIPro2API>;
using IPro2Cap = std::map<std::string, std::string>;

const char* const kIPro2Read = "GET /cgi-bin/setdata";

TEST(PanaIPro2, HelpersAndPaths)
{
    EXPECT_EQ("/cgi-bin/x", PanasonicIPro2API::BuildQueryPath("/cgi-bin/x", {{"a", ""}}));
    EXPECT_EQ("/cgi-bin/x?a=1&b=2", PanasonicIPro2API::BuildQueryPath("/cgi-bin/x", {{"b", "2"}, {"a", "1"}}));
    int one = 1;
    int three = 3;
    EXPECT_EQ("", PanasonicIPro2API::GetIndexSuffix(one, ""));
    EXPECT_EQ("3", PanasonicIPro2API::GetIndexSuffix(three, ""));
    EXPECT_EQ("_CH2", PanasonicIPro2API::GetChannelSuffix(4, "2", false));
    EXPECT_EQ("", PanasonicIPro2API::GetChannelSuffix(4, "1", false));
    EXPECT_EQ("_CH1", PanasonicIPro2API::GetChannelSuffix(4, "1", true));
    EXPECT_EQ("", PanasonicIPro2API::GetChannelSuffix(1, "2", false));

    IPro2Rig rig(IPro2Cap{{"api_specific", "IPRO2_DET_PATH_V2"}});
    rig.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Ok("A,1\n"));
    std::string path;
    int port = 0;
    int type = 0;
    EXPECT_EQ(0, rig.api.GetShotPathPort(path, port, type, 0));
    EXPECT_EQ("/cgi-bin/camera", path);
    EXPECT_EQ(1, type);
    rig.api.SetShotReso("1920x1080");
    EXPECT_EQ(0, rig.api.GetShotPathPort(path, port, type, 0));
    EXPECT_EQ("/cgi-bin/camera?resolution=1920", path);
    EXPECT_EQ(0, rig.api.GetDetPathPort(path, port));
    EXPECT_EQ("/cgi-bin/get_io2?mode=monitor&format=3", path);
    EXPECT_EQ(rig.dev.Port(), port);
    EXPECT_EQ(0, rig.api.TestConn());
    EXPECT_EQ(0, rig.api.RestartCam());
    std::map<std::string, std::string> none;
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.GetParams("/cgi-bin/setdata", none, ","));
    std::string value = "x";
    EXPECT_EQ(0, rig.api.GetParam("/cgi-bin/setdata", "B", value, ","));
    EXPECT_EQ("", value);
    EXPECT_EQ((std::vector<std::string>{kIPro2Read, "GET /cgi-bin/initial?cmd=reset", kIPro2Read}), rig.Targets());
}

TEST(PanaIPro2, LensPosts)
{
    struct Case {
        IPro2Cap cap;
        int (*call)(PanasonicIPro2API&);
        int ret;
        const char* target;
    };
    const Case cases[] = {
        {{}, [](PanasonicIPro2API& a) { return a.LensPTZ(33, 0); }, 0, "POST /cgi-bin/camctrl?preset=0"},
        {{}, [](PanasonicIPro2API& a) { return a.LensPTZ(40, 0); }, 0, "POST /cgi-bin/back_focus?auto=on"},
        {{}, [](PanasonicIPro2API& a) { return a.LensPTZ(34, 0); }, RET_CAMAPI_INVALID_PARAM, ""},
        {{}, [](PanasonicIPro2API& a) { return a.LensPTZSpeedStart(9, 5, 0); }, 0,
         "POST /cgi-bin/directctrl?rpan=0&rtilt=-100"},
        {{}, [](PanasonicIPro2API& a) { return a.LensPTZSpeedStart(1, 3, 0); }, 0,
         "POST /cgi-bin/directctrl?rpan=60&rtilt=0"},
        {{}, [](PanasonicIPro2API& a) { return a.LensPTZSpeedStart(35, 3, 0); }, 0, "POST /cgi-bin/directctrl?rzoom=-4"},
        {{{"zoom_speed_range", "1,9"}}, [](PanasonicIPro2API& a) { return a.LensPTZSpeedStart(34, 3, 0); }, 0,
         "POST /cgi-bin/directctrl?rzoom=5"},
        {{}, [](PanasonicIPro2API& a) { return a.LensPTZStart(34, 0); }, 0, "POST /cgi-bin/directctrl?rzoom=4"},
        {{{"api_specific", "ZOOM_V2"}}, [](PanasonicIPro2API& a) { return a.LensPTZStart(35, 0); }, 0,
         "POST /cgi-bin/set_vzoom?rzoom=-2"},
        {{{"api_specific", "ZOOM_V2"}}, [](PanasonicIPro2API& a) { return a.LensPTZStop(34, 0); }, 0,
         "POST /cgi-bin/set_vzoom?rzoom=0"},
        {{}, [](PanasonicIPro2API& a) { return a.LensPTZStop(7, 0); }, 0, "POST /cgi-bin/directctrl?rpan=0&rtilt=0"},
        {{}, [](PanasonicIPro2API& a) { return a.LensPTZStop(38, 0); }, 0, "POST /cgi-bin/back_focus?rfocus=0"},
        {{}, [](PanasonicIPro2API& a) { return a.LensPTZStop(40, 0); }, RET_CAMAPI_INVALID_PARAM, ""},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        IPro2Rig rig(c.cap);
        rig.dev.OnPrefix("POST", "/cgi-bin/").Reply(FakeReply::Ok("OK"));
        EXPECT_EQ(c.ret, c.call(rig.api));
        const std::vector<std::string> want =
            *c.target ? std::vector<std::string>{c.target} : std::vector<std::string>{};
        EXPECT_EQ(want, rig.Targets());
        if (!want.empty()) {
            EXPECT_EQ("?", rig.dev.Request(0).body);
        }
    }
}

TEST(PanaIPro2, DetectionAndIo)
{
    struct Case {
        const char* name;
        IPro2Cap cap;
        const char* channel;
        const char* setdata;
        int (*call)(PanasonicIPro2API&);
        int ret;
        std::vector<std::string> targets;
    };
    const std::string area = "area1_brx=639&area1_bry=639&area1_state=enable&area1_ulx=0&area1_uly=0";
    const Case cases[] = {
        {"motion on already", {}, "1", "VMDSTATUS1,enable\n", [](PanasonicIPro2API& a) { return a.SetMotion(0); },
         0, {kIPro2Read}},
        {"motion area of no size", {{"api_specific", "ADJUSTABLE_MD_AREA"}}, "1",
         "VMDSTATUS1,enable\nVMDULX1,0\nVMDULY1,0\nVMDBRX1,0\nVMDBRY1,0\n",
         [](PanasonicIPro2API& a) { return a.SetMotion(0); }, 0,
         {kIPro2Read, "GET /cgi-bin/set_vmdarea?" + area + "&preno=0"}},
        {"motion on channel 2 of four", {{"channel_list", "1,2,3,4"}}, "2", "VMDSTATUS1,enable\nVMDSTATUS1_CH2,off\n",
         [](PanasonicIPro2API& a) { return a.SetMotion(0); }, 0,
         {kIPro2Read, "GET /cgi-bin/set_vmdarea?" + area + "&ch=2&preno=0"}},
        {"motion levels the same", {}, "1", "VMDSENSE,8\nVMDAREA,5\n",
         [](PanasonicIPro2API& a) { return a.SetMDParam({{1, "50"}, {4, "50"}}); }, 0, {kIPro2Read}},
        {"motion levels on channel 1 of four", {{"channel_list", "1,2,3,4"}}, "1", "VMDSENSE,8\nVMDAREA,4\n",
         [](PanasonicIPro2API& a) { return a.SetMDParam({{1, "99"}, {4, "1"}}); }, 0,
         {kIPro2Read, "GET /cgi-bin/set_vmdarea?area1_th=1&area_sens=15&ch=1&preno=0"}},
        {"motion levels without an id", {}, "1", "", [](PanasonicIPro2API& a) { return a.SetMDParam({{1, "50"}}); },
         RET_CAMAPI_INVALID_PARAM, {}},
        {"audio detection, a class on", {{"api_specific", "AD_AI_ANALYTICS"}}, "1",
         "AAUDIO,0\nAAUDIO_GUNSHOT,0\nAAUDIO_YELL,1\n", [](PanasonicIPro2API& a) { return a.SetAudioDet(); }, 0,
         {kIPro2Read, "GET /cgi-bin/audio_alarm?alarm=1"}},
        {"audio detection, classes off", {{"api_specific", "AD_AI_ANALYTICS"}}, "1",
         "AAUDIO,0\nAAUDIO_GUNSHOT,0\nAAUDIO_OTHER,0\n", [](PanasonicIPro2API& a) { return a.SetAudioDet(); }, 0,
         {kIPro2Read, "GET /cgi-bin/audio_alarm?alarm=1&det_gunshot=1&det_other=1"}},
        {"audio level with analytics", {{"api_specific", "AD_AI_ANALYTICS"}}, "1", "AAUDIOTH,5\n",
         [](PanasonicIPro2API& a) { return a.SetADParam({{5, "6"}}); }, 0,
         {kIPro2Read, "GET /cgi-bin/audio_alarm?level=1"}},
        {"audio level", {}, "1", "AAUDIOTH,5\n", [](PanasonicIPro2API& a) { return a.SetADParam({{5, "2"}}); }, 0,
         {kIPro2Read, "GET /cgi-bin/audio_alarm?level=7"}},
        {"alarm terminals, one output", {{"alarm_input", "3"}, {"digital_output", "1"}}, "1",
         "ATRMIN,1\nATRMIN2,1\nATRMIN3,1\nATRMIN4,0\n", [](PanasonicIPro2API& a) { return a.SetAlarm(); }, 0,
         {kIPro2Read, "GET /cgi-bin/jpeg_alarm?trm_alarm2=2&trm_alarm4=1"}},
        {"alarm without terminals", {}, "1", "", [](PanasonicIPro2API& a) { return a.SetAlarm(); },
         RET_CAMAPI_INVALID_PARAM, {}},
        {"input normal states, one output", {{"digital_output", "1"}}, "1", "AINMODE,no\nAINMODE3,no\n",
         [](PanasonicIPro2API& a) { return a.SetDINormalState({{0, 1}, {1, 0}}); }, 0,
         {kIPro2Read, "GET /cgi-bin/terminal_default?input1=nc"}},
        {"output normal state", {}, "1", "AOUTMODE,close\n",
         [](PanasonicIPro2API& a) { return a.SetDONormalState({{0, 1}}); }, 0,
         {kIPro2Read, "GET /cgi-bin/alarm_out?initial=open"}},
        {"trigger", {}, "1", "ATRMOUT,0\n", [](PanasonicIPro2API& a) { return a.TriggerDO(5, true); }, 0,
         {kIPro2Read, "GET /cgi-bin/alarm_out?alarm_out=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IPro2Rig rig([&c](const owtest::RigConn& conn) {
            return std::make_unique<IPro2Rig::Api>(conn.host, conn.port, conn.user, conn.password, c.channel,
                                                   DeviceCap(c.cap));
        });
        rig.dev.On("GET", "/cgi-bin/setdata").Reply(FakeReply::Ok(c.setdata));
        rig.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Ok(""));
        EXPECT_EQ(c.ret, c.call(rig.api));
        EXPECT_EQ(c.targets, rig.Targets());
    }
}

TEST(PanaIPro2, OutputState)
{
    struct Case {
        const char* setdata;
        int state;
        bool triggered;
    };
    const Case cases[] = {{"ATRMOUT,1\nAOUTMODE,close\n", 1, true}, {"ATRMOUT,0\nAOUTMODE,open\n", 1, false},
                          {"ATRMOUT,0\nAOUTMODE,close\n", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setdata);
        IPro2Rig rig;
        rig.dev.On("GET", "/cgi-bin/setdata").Reply(FakeReply::Ok(c.setdata));
        std::map<int, int> states;
        EXPECT_EQ(0, rig.api.GetDOCurrentState(states));
        EXPECT_EQ((std::map<int, int>{{0, c.state}}), states);
        std::map<int, bool> triggered;
        EXPECT_EQ(0, rig.api.IsDOTriggered(triggered));
        EXPECT_EQ((std::map<int, bool>{{0, c.triggered}}), triggered);
    }
    IPro2Rig failed;
    failed.dev.On("GET", "/cgi-bin/setdata").Reply(FakeReply::Status(401, ""));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, failed.api.SetMotion(0));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, failed.api.TriggerDO(0, true));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, failed.api.SetDONormalState({}));
    EXPECT_EQ(2u, failed.Targets().size());
}

}  // namespace
