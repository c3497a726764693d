// The i-PRO driver's detection and alarm side: reads first, writes only what differs, for the
// live view and every stored preset.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "deviceapi/camapi/panasonic/panasoniciproapi.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;
using IProDetRig = owtest::DriverRig<PanasonicIProAPI>;
using IProDetCap = std::map<std::string, std::string>;

const char* const kIProDetRead = "GET /cgi-bin/setdata";
const char* const kIProFullFrame = "area1_brx=639&area1_bry=479&area1_state=enable&area1_ulx=0&area1_uly=0";

void IProDetServe(IProDetRig& rig, const std::string& setdata, const std::map<int, std::string>& presets = {})
{
    rig.dev.On("GET", "/cgi-bin/setdata").WithQueryString("").Reply(FakeReply::Ok(setdata));
    for (const auto& kv : presets) {
        rig.dev.On("GET", "/cgi-bin/get_preposi").WithQuery("preno", std::to_string(kv.first)).Reply(
            FakeReply::Ok(kv.second));
    }
    rig.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Ok(""));
}

TEST(PanaIProDetect, MotionForLiveViewAndStoredPresets)
{
    struct Case {
        const char* name;
        const char* preset;
        const char* setdata;
        std::vector<std::string> targets;
    };
    const std::string full = kIProFullFrame;
    const Case cases[] = {
        {"live view on, presets 2 and 4 checked", "8", "VMDSTATUS1,enable\nPREPOSI,0101\n",
         {kIProDetRead, "GET /cgi-bin/get_preposi?command=info&preno=2",
          "GET /cgi-bin/get_preposi?command=info&preno=4", "GET /cgi-bin/set_vmdarea?" + full + "&preno=4"}},
        {"no presets: the live view only", "0", "VMDSTATUS1,disable\nPREPOSI,0101\n",
         {kIProDetRead, "GET /cgi-bin/set_vmdarea?" + full + "&preno=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IProDetRig rig(IProDetCap{{"preset", c.preset}});
        IProDetServe(rig, c.setdata, {{2, "VMDSTATUS1=enable\n"}, {4, "VMDSTATUS1=disable\n"}});
        EXPECT_EQ(0, rig.api.SetMotion(0));
        EXPECT_EQ(c.targets, rig.Targets());
    }
}

TEST(PanaIProDetect, MotionLevels)
{
    struct Case {
        const char* name;
        std::map<int, std::string> params;
        int ret;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"same levels: preset 1 only written", {{1, "50"}, {3, "50"}}, 0,
         {kIProDetRead, "GET /cgi-bin/get_preposi?command=info&preno=1",
          "GET /cgi-bin/set_vmdarea?area1_th=6&area_sens=8&preno=1"}},
        {"new levels", {{1, "0"}, {3, "99"}}, 0,
         {kIProDetRead, "GET /cgi-bin/set_vmdarea?area1_th=10&area_sens=1&preno=0",
          "GET /cgi-bin/get_preposi?command=info&preno=1",
          "GET /cgi-bin/set_vmdarea?area1_th=10&area_sens=1&preno=1"}},
        {"no threshold id", {{1, "50"}}, RET_CAMAPI_INVALID_PARAM, {}},
        {"a threshold outside the levels", {{1, "50"}, {3, "100"}}, RET_CAMAPI_INVALID_PARAM, {}},
        {"a sensitivity outside the levels", {{1, "-1"}, {3, "5"}}, RET_CAMAPI_INVALID_PARAM, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IProDetRig rig(IProDetCap{{"preset", "4"}});
        IProDetServe(rig, "VMDSENSE,8\nVMDAREA,6\nPREPOSI,1\n", {{1, "VMDSENSE=3\nVMDAREA=6\n"}});
        EXPECT_EQ(c.ret, rig.api.SetMDParam(c.params));
        EXPECT_EQ(c.targets, rig.Targets());
    }
}

TEST(PanaIProDetect, AlarmAudioAndOutputs)
{
    struct Case {
        const char* name;
        IProDetCap cap;
        const char* setdata;
        int (*call)(PanasonicIProAPI&);
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"alarm terminals with ALARM2_DO", {{"api_specific", "ALARM2_DO"}, {"alarm_input", "2"}},
         "ATRMIN,0\nATRMIN2,1\nATRMIN3,0\n", [](PanasonicIProAPI& a) { return a.SetAlarm(); },
         {kIProDetRead, "GET /cgi-bin/jpeg_alarm?trm_alarm=1&trm_alarm2=2&trm_alarm3=1"}},
        {"alarm terminals already set", {{"alarm_input", "2"}}, "ATRMIN,1\nATRMIN2,1\n",
         [](PanasonicIProAPI& a) { return a.SetAlarm(); }, {kIProDetRead}},
        {"audio detection on", {}, "AAUDIO,0\n", [](PanasonicIProAPI& a) { return a.SetAudioDet(); },
         {kIProDetRead, "GET /cgi-bin/audio_alarm?alarm=1"}},
        {"audio level", {}, "AAUDIO,1\nAAUDIOTH,3\n",
         [](PanasonicIProAPI& a) { return a.SetADParam({{5, "5"}}); },
         {kIProDetRead, "GET /cgi-bin/audio_alarm?level=5"}},
        {"audio G.711 already", {}, "AUDIO,in\nAUDIOENC,1\n", [](PanasonicIProAPI& a) { return a.SetAudio(2); },
         {kIProDetRead}},
        {"audio G.711 from G.726", {}, "AUDIO,off\nAUDIOENC,0\n", [](PanasonicIProAPI& a) { return a.SetAudio(2); },
         {kIProDetRead, "GET /cgi-bin/set_audio?audio=in&audio_encoder=g711"}},
        {"audio encoder never reported", {}, "AUDIO,in\n", [](PanasonicIProAPI& a) { return a.SetAudio(2); },
         {kIProDetRead}},
        {"input normal states", {{"api_specific", "ALARM2_DO"}}, "",
         [](PanasonicIProAPI& a) { return a.SetDINormalState({{0, 1}, {1, 0}}); },
         {"GET /cgi-bin/terminal_default?input1=nc&input3=no"}},
        {"output normal state: the first entry", {}, "AOUTMODE,close\n",
         [](PanasonicIProAPI& a) { return a.SetDONormalState({{1, 0}, {0, 1}}); },
         {kIProDetRead, "GET /cgi-bin/alarm_out?initial=open"}},
        {"trigger already on", {}, "ATRMOUT,1\n", [](PanasonicIProAPI& a) { return a.TriggerDO(3, true); },
         {kIProDetRead}},
        {"trigger off", {}, "ATRMOUT,1\n", [](PanasonicIProAPI& a) { return a.TriggerDO(0, false); },
         {kIProDetRead, "GET /cgi-bin/alarm_out?alarm_out=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IProDetRig rig(c.cap);
        IProDetServe(rig, c.setdata);
        EXPECT_EQ(0, c.call(rig.api));
        EXPECT_EQ(c.targets, rig.Targets());
    }
    IProDetRig rig;
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.SetDONormalState({}));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.SetADParam({{1, "5"}}));
    EXPECT_TRUE(rig.Targets().empty());
}

TEST(PanaIProDetect, OutputStateAndPollingPath)
{
    struct Case {
        const char* setdata;
        int state;
        bool triggered;
    };
    const Case cases[] = {
        {"ATRMOUT,1\nAOUTMODE,close\n", 1, true},
        {"ATRMOUT,0\nAOUTMODE,close\n", 0, false},
        {"ATRMOUT,1\nAOUTMODE,open\n", 0, true},
        {"ATRMOUT,0\nAOUTMODE,open\n", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setdata);
        IProDetRig rig;
        IProDetServe(rig, c.setdata);
        std::map<int, int> states;
        EXPECT_EQ(0, rig.api.GetDOCurrentState(states));
        EXPECT_EQ((std::map<int, int>{{0, c.state}}), states);
        std::map<int, bool> triggered;
        EXPECT_EQ(0, rig.api.IsDOTriggered(triggered));
        EXPECT_EQ((std::map<int, bool>{{0, c.triggered}}), triggered);
    }
    IProDetRig rig;
    rig.dev.On("GET", "/cgi-bin/setdata").Reply(FakeReply::Status(401, ""));
    std::map<int, bool> triggered;
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, rig.api.IsDOTriggered(triggered));
    EXPECT_TRUE(triggered.empty());
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, rig.api.SetMotion(0));
    EXPECT_EQ(2u, rig.Targets().size());
    std::string path;
    int port = 0;
    EXPECT_EQ(0, rig.api.GetDetPathPort(path, port));
    EXPECT_EQ("/cgi-bin/get_io?mode=monitor", path);
    EXPECT_EQ(rig.dev.Port(), port);
}

}  // namespace
