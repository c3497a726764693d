// Edimax VP: motion, lens, pan/tilt speed, microphone, output, time, camera parameters and
// restart against the parameter-tree model and the camera's set-up pages.
#include <gtest/gtest.h>

#include "deviceapi/camapi/edimax/edimaxvpapi.h"
#include "drivertest.h"
#include "edimaxvpmodel.h"

namespace {

using VpCtlRig = owtest::DriverRig<EDIMAXAPI_VP>;
using VpCtlCap = std::map<std::string, std::string>;
using VpCtlPairs = std::vector<std::pair<std::string, std::string>>;

struct VpCtlCamRig {
    explicit VpCtlCamRig(const VpCtlCap& cap = VpCtlCap{{"activate_time", "6"}})
        : rig(cap), cam(rig.dev, VpCtlRig::Fixture("edimax/vp-ic9110.params"))
    {
        rig.dev.On("GET", "/setup.cgi").Reply(owtest::FakeReply::Ok("OK\n"));
        rig.dev.On("GET", "/cgi/admin/restart.cgi").Reply(owtest::FakeReply::Ok("OK\n"));
    }
    // Targets other than the parameter reads.
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> out;
        for (const std::string& t : rig.Targets()) {
            if (t.find("action=list") == std::string::npos) {
                out.push_back(t);
            }
        }
        return out;
    }
    VpCtlRig rig;
    owtest::EdimaxVpModel cam;
};

}  // namespace

TEST(EdimaxVpControl, MotionRequest)
{
    const std::string head = "GET /setup.cgi?language=ie&mddata=1,0,0,640,480,75|0,0,0,0,0,50|0,0,0,0,0,50";
    const std::string tail = "&mddatanormailze=fff0000000&motionenable=1";
    VpCtlCamRig r;
    EXPECT_EQ(0, r.rig.api.SetDetParam(1, {{1, "75"}, {2, "30"}}, 0));
    EXPECT_EQ(0, r.rig.api.SetMDParam({{1, "75"}}));
    EXPECT_EQ((std::vector<std::string>{head + "&mdpercent=30|50|50" + tail, head + tail}), r.Commands());
    EXPECT_EQ((std::vector<int64_t>{1000000, 1000000}), r.rig.clock.Sleeps());
    // Without the sensitivity: refused, nothing sent.
    EXPECT_EQ(3, r.rig.api.SetMDParam({{2, "30"}}));
    EXPECT_EQ(2u, r.rig.dev.RequestCount());
    EXPECT_EQ(0, r.rig.api.SetMotion(3));
    EXPECT_EQ(2u, r.rig.dev.RequestCount());
}

TEST(EdimaxVpControl, LensSteps)
{
    const VpCtlCap lens{{"pan", "step"}, {"tilt", "step"}, {"zoom", "step"}, {"home", "yes"},
                        {"focus", "step"},  {"auto_focus", "yes"}};
    struct Case {
        int cmd;
        const char* position;  // reply of the motor position; nullptr: not asked
        bool zoomV2;
        int ret;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {1, nullptr, false, 0, {"GET /setup.cgi?ptzmove=1,0"}},
        {25, nullptr, false, 0, {"GET /setup.cgi?ptzmove=0,-1"}},
        {33, nullptr, false, 0, {"GET /setup.cgi?ptzgohome"}},
        {34, nullptr, false, 0, {"GET /setup.cgi?ptzzoom=in"}},
        {34, "12|30|", true, 0,
         {"GET /cgi/fz/focuszoomctl.cgi?getmotorcurpos", "GET /cgi/fz/focuszoomctl.cgi?movezoom=11"}},
        {34, "0|0|", true, 0,
         {"GET /cgi/fz/focuszoomctl.cgi?getmotorcurpos", "GET /cgi/fz/focuszoomctl.cgi?movezoom=0"}},
        {35, "busy", true, 0,
         {"GET /cgi/fz/focuszoomctl.cgi?getmotorcurpos", "GET /cgi/fz/focuszoomctl.cgi?movezoom=1"}},
        {38, nullptr, false, 0, {"GET /cgi/fz/focuszoomctl.cgi?focusminus"}},
        {40, nullptr, false, 0, {"GET /cgi/fz/focuszoomctl.cgi?smartfocusscan"}},
        {5, nullptr, false, 3, {}},
    };
    for (const Case& c : cases) {
        VpCtlCap cap = lens;
        if (c.zoomV2) {
            cap["api_specific"] = "ZOOM_V2";
        }
        VpCtlCamRig r(cap);
        r.rig.dev.On("GET", "/cgi/fz/focuszoomctl.cgi")
            .Reply(owtest::FakeReply::Ok(c.position ? c.position : "OK"));
        EXPECT_EQ(c.ret, r.rig.api.LensPTZ(c.cmd, 0)) << c.cmd;
        EXPECT_EQ(c.targets, r.rig.Targets()) << c.cmd;
    }
    VpCtlCamRig none(VpCtlCap{});
    EXPECT_EQ(7, none.rig.api.LensPTZ(1, 0));
    EXPECT_EQ(0u, none.rig.dev.RequestCount());
}

TEST(EdimaxVpControl, PanTiltSpeed)
{
    VpCtlCamRig r;
    EXPECT_EQ(0, r.rig.api.SetPTZSpeed(0, 0));
    EXPECT_EQ(0, r.rig.api.SetPTZSpeed(-1, 0));
    EXPECT_EQ(0, r.rig.api.SetPTZSpeed(4, 0));
    EXPECT_EQ(0, r.rig.api.SetPTZSpeed(5, 0));
    // A level without a camera speed: refused, not sent empty.
    EXPECT_EQ(3, r.rig.api.SetPTZSpeed(7, 0));
    EXPECT_EQ((std::vector<std::string>{"GET /setup.cgi?ptzspeed=2|2|2", "GET /setup.cgi?ptzspeed=2|3|3"}),
              r.rig.Targets());
}

TEST(EdimaxVpControl, MicrophoneAndOutputs)
{
    VpCtlCamRig r(VpCtlCap{{"audio_format", "G711"}});
    EXPECT_EQ(0, r.rig.api.SetAudio(2));
    EXPECT_EQ("yes", r.cam.Param("Audio.MicEnabled"));
    EXPECT_EQ(0, r.rig.api.SetAudio(2));
    EXPECT_EQ(1u, r.cam.Updates().size());
    EXPECT_EQ(std::vector<int64_t>{5000000}, r.rig.clock.Sleeps());

    EXPECT_EQ(0, r.rig.api.TriggerDO(2, true));
    EXPECT_EQ("high", r.cam.Param("GPIO.TriggerOutStatus2"));
    std::map<int, int> states{{1, -1}, {2, -1}};
    r.cam.Set("GPIO.TriggerOutStatus2", "low");
    EXPECT_EQ(0, r.rig.api.GetDOCurrentState(states));
    EXPECT_EQ((std::map<int, int>{{1, 1}, {2, 0}}), states);
    std::map<int, int> missing{{3, -1}};
    EXPECT_EQ(8, r.rig.api.GetDOCurrentState(missing));
    EXPECT_EQ(-1, missing[3]);

    VpCtlCamRig silent(VpCtlCap{});
    EXPECT_EQ(0, silent.rig.api.SetAudio(2));
    EXPECT_EQ(0u, silent.rig.dev.RequestCount());
}

TEST(EdimaxVpControl, TimeAndRestart)
{
    VpCtlCamRig r;
    r.rig.clock.SetRealtimeSec(1700000000);
    std::string text;
    EXPECT_EQ(0, r.rig.api.ForceSyncTime(text));
    EXPECT_EQ("NTP", r.cam.Param("Time.SyncSource"));
    EXPECT_EQ("127.0.0.1", r.cam.Param("Time.NTP.Server"));
    EXPECT_EQ(19u, text.size());
    EXPECT_EQ("2023/11/", text.substr(0, 8));

    EXPECT_EQ(0, r.rig.api.RestartCam());
    EXPECT_EQ("GET /cgi/admin/restart.cgi", r.rig.Targets().back());
    r.rig.dev.Stop();
    EXPECT_EQ(4, r.rig.api.RestartCam());
}

TEST(EdimaxVpCamParam, Parts)
{
    struct Case {
        const char* name;
        VpCtlCap cap;
        uint32_t mask;
        std::function<void(DevParamProfile&)> fill;
        int ret;
        std::vector<VpCtlPairs> updates;
        std::vector<std::string> commands;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"disable, already manual", {}, CAM_PARAM_NTP_SERVER, [](DevParamProfile& p) { p.NtpServer = "disable"; }, 0,
         {}, {}, {}},
        {"server", {}, CAM_PARAM_NTP_SERVER, [](DevParamProfile& p) { p.NtpServer = "time.example"; }, 0,
         {{{"Time.SyncSource", "NTP"}}, {{"Time.NTP.Server", "time.example"}}},
         {"GET /cgi/admin/param.cgi?action=update&group=Time&SyncSource=NTP",
          "GET /cgi/admin/param.cgi?action=update&group=Time.NTP&Server=time.example"},
         {}},
        {"ampersand", {}, CAM_PARAM_NTP_SERVER, [](DevParamProfile& p) { p.NtpServer = "a&b"; }, 3, {}, {}, {}},
        {"overlays alone", {{"activate_time", "6"}}, CAM_PARAM_OSD,
         [](DevParamProfile& p) {
             p.OsdEnabled = true;
             p.OsdItems = 6;
         },
         0,
         {{{"ImageSource.IO.Sensor.Flip", "off"}, {"ImageSource.IO.Sensor.Mirror", "off"},
           {"ImageSource.IO.Sensor.OverlayDate", "on"}, {"ImageSource.IO.Sensor.OverlayText", "on"}}},
         {"GET /cgi/admin/param.cgi?action=update&group=ImageSource.IO.Sensor&Flip=off&Mirror=off&OverlayDate=on&"
          "OverlayText=on"},
         {}},
        {"mirror restarts", {{"activate_time", "6"}, {"api_specific", "SLEEP_FOR_SET_IMGSRC"}}, CAM_PARAM_MIRROR,
         [](DevParamProfile& p) { p.Mirror = true; }, 0,
         {{{"ImageSource.IO.Sensor.Flip", "off"}, {"ImageSource.IO.Sensor.Mirror", "on"},
           {"ImageSource.IO.Sensor.OverlayDate", "on"}, {"ImageSource.IO.Sensor.OverlayText", "off"}}},
         {"GET /cgi/admin/param.cgi?action=update&group=ImageSource.IO.Sensor&Flip=off&Mirror=on&OverlayDate=on&"
          "OverlayText=off",
          "GET /setup.cgi?startrestartall=1&waitav=7"},
         {15000000, 6000000}},
        {"flip without restart", {{"activate_time", "6"}, {"api_specific", "NO_MANUAL_RESTART"}}, CAM_PARAM_FLIP,
         [](DevParamProfile& p) { p.Flip = true; }, 0,
         {{{"ImageSource.IO.Sensor.Flip", "on"}, {"ImageSource.IO.Sensor.Mirror", "off"},
           {"ImageSource.IO.Sensor.OverlayDate", "on"}, {"ImageSource.IO.Sensor.OverlayText", "off"}}},
         {"GET /cgi/admin/param.cgi?action=update&group=ImageSource.IO.Sensor&Flip=on&Mirror=off&OverlayDate=on&"
          "OverlayText=off"},
         {}},
        {"frequency v2", {{"api_specific", "EXPO_CTRL_V2"}}, CAM_PARAM_EXPOSURE_CONTROL,
         [](DevParamProfile& p) { p.ExposureControl = 1; }, 0, {},
         {"GET /setup.cgi?setimagesource=2&language=ie&startrestartall=1"}, {20000000}},
        {"frequency outside", {}, CAM_PARAM_EXPOSURE_CONTROL, [](DevParamProfile& p) { p.ExposureControl = 4; }, 3,
         {}, {}, {}},
        {"schedule", {}, CAM_PARAM_EXPOSURE_MODE,
         [](DevParamProfile& p) {
             p.ExposureMode = 3;
             p.ScheduleStartHour = 6;
             p.ScheduleEndHour = 18;
         },
         0, {{{"IRCUT.EndHr", "18"}, {"IRCUT.EndMin", "0"}, {"IRCUT.StartHr", "6"}, {"IRCUT.StartMin", "0"},
              {"IRCUT.Usage", "schedule"}}},
         {"GET /cgi/admin/param.cgi?action=update&group=IRCUT&EndHr=18&EndMin=0&StartHr=6&StartMin=0&Usage=schedule"},
         {}},
        {"day v2", {{"api_specific", "EXP_MODE_V2"}}, CAM_PARAM_EXPOSURE_MODE,
         [](DevParamProfile& p) { p.ExposureMode = 1; }, 0, {{{"IRCUT.Usage", "on"}}},
         {"GET /cgi/admin/param.cgi?action=update&group=IRCUT&Usage=on"}, {}},
    };
    for (const Case& c : cases) {
        VpCtlCamRig r(c.cap);
        DevParamProfile p;
        p.ParamMask = c.mask;
        c.fill(p);
        EXPECT_EQ(c.ret, r.rig.api.SetCamParam(p)) << c.name;
        EXPECT_EQ(c.updates, r.cam.Updates()) << c.name;
        EXPECT_EQ(c.commands, r.Commands()) << c.name;
        EXPECT_EQ(c.sleeps, r.rig.clock.Sleeps()) << c.name;
        if (c.ret == 0) {
            // Applied: the same parameters again change nothing.
            const size_t before = r.cam.Updates().size();
            if (!(c.mask & CAM_PARAM_EXPOSURE_CONTROL)) {
                EXPECT_EQ(0, r.rig.api.SetCamParam(p)) << c.name;
                EXPECT_EQ(before, r.cam.Updates().size()) << c.name;
            }
        }
    }
}

TEST(EdimaxVpCamParam, FailureStopsLaterParts)
{
    VpCtlRig rig;
    owtest::EdimaxVpModel cam(rig.dev, VpCtlRig::Fixture("edimax/vp-ic9110.params"));
    rig.dev.On("GET", "/setup.cgi").Reply(owtest::FakeReply::Status(500));
    DevParamProfile p;
    p.ParamMask = CAM_PARAM_EXPOSURE_CONTROL | CAM_PARAM_EXPOSURE_MODE;
    p.ExposureControl = 2;
    p.ExposureMode = 2;
    EXPECT_NE(0, rig.api.SetCamParam(p));
    EXPECT_EQ(std::vector<std::string>{"GET /setup.cgi?setimagesource=0&language=ie&startrestartall=1"},
              rig.Targets());
    EXPECT_TRUE(cam.Updates().empty());
}
