// Third-generation Edimax: pan/tilt, presets, speed, motion window, camera parameters, audio
// and restart against the XML camera model.
#include <gtest/gtest.h>

#include "deviceapi/camapi/edimax/edimaxv3api.h"
#include "drivertest.h"
#include "edimaxv3model.h"

namespace {

using V3SetRig = owtest::DriverRig<EDIMAXAPI_V3>;
using V3SetCap = std::map<std::string, std::string>;
using V3SetPairs = std::vector<std::pair<std::string, std::string>>;

struct V3SetCamRig {
    explicit V3SetCamRig(const V3SetCap& cap)
        : rig(cap),
          cam(rig.dev, {{"Video", V3SetRig::Fixture("edimax/v3-single-video.xml")},
                        {"MD", V3SetRig::Fixture("edimax/v3-md.xml")},
                        {"NTP", V3SetRig::Fixture("edimax/v3-ntp.xml")},
                        {"IR", V3SetRig::Fixture("edimax/v3-ir.xml")},
                        {"PT", V3SetRig::Fixture("edimax/v3-pt.xml")},
                        {"MD1.Config", "<MD1/>"}})
    {
        rig.dev.On("GET", "/camera-cgi/com/ptz.cgi").Reply(owtest::FakeReply::Ok("OK"));
        rig.dev.On("GET", "/camera-cgi/com/ptzconfig.cgi").Reply(owtest::FakeReply::Ok("OK"));
    }
    V3SetRig rig;
    owtest::Edimax3Model cam;
};

}  // namespace

TEST(Edimax3Ptz, StepsAndSpeed)
{
    const V3SetCap lens{{"pan", "step"}, {"tilt", "step"}, {"home", "yes"}};
    V3SetCamRig r(lens);
    EXPECT_EQ(0, r.rig.api.LensPTZ(17, 0));
    EXPECT_EQ(0, r.rig.api.LensPTZ(33, 0));
    EXPECT_EQ(3, r.rig.api.LensPTZ(5, 0));
    EXPECT_EQ((std::vector<std::string>{"GET /camera-cgi/com/ptz.cgi?move=left", "GET /camera-cgi/com/ptz.cgi?move=center"}),
              r.rig.Targets());
    V3SetCamRig none(V3SetCap{});
    EXPECT_EQ(7, none.rig.api.LensPTZ(1, 0));

    r.rig.dev.ClearRequests();
    EXPECT_EQ(0, r.rig.api.SetPTZSpeed(0, 0));
    EXPECT_EQ(0, r.rig.api.SetPTZSpeed(3, 0));
    EXPECT_EQ(3, r.rig.api.SetPTZSpeed(6, 0));
    EXPECT_EQ((std::vector<std::string>{"GET /camera-cgi/admin/param.cgi?action=update&PT_speed=2"}), r.rig.Targets());
}

TEST(Edimax3Ptz, Presets)
{
    V3SetCamRig r(V3SetCap{{"pan", "step"}, {"preset", "3"}});
    EXPECT_EQ(0, r.rig.api.SetPreset(1, "korv1"));
    EXPECT_EQ(3, r.rig.api.SetPreset(1, "Door"));
    EXPECT_EQ(3, r.rig.api.SetPreset(5, "korv5"));
    EXPECT_EQ(0, r.rig.api.LensPreset(2, ""));
    EXPECT_EQ(0, r.rig.api.DelPreset(1, "korv1 x"));
    EXPECT_EQ((std::vector<std::string>{"GET /camera-cgi/com/ptzconfig.cgi?setserverpresetname=korv1&presetNo=2",
                                        "GET /camera-cgi/com/ptz.cgi?gotopresetIndex=3",
                                        "GET /camera-cgi/com/ptzconfig.cgi?removeserverpresetname=korv1%20x&presetNo=2"}),
              r.rig.Targets());

    // The listing up to the preset count: the recorder's kept, the foreign one cleared, an
    // empty name neither.
    r.rig.dev.ClearRequests();
    std::map<int, std::string> presets;
    EXPECT_EQ(0, r.rig.api.GetPresets(presets));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0"}}), presets);
    EXPECT_EQ((std::vector<std::string>{"GET /camera-cgi/admin/param.cgi?action=list&group=PT",
                                        "GET /camera-cgi/com/ptzconfig.cgi?removeserverpresetname=Door&presetNo=2"}),
              r.rig.Targets());
    EXPECT_EQ(std::vector<int64_t>{2000000}, r.rig.clock.Sleeps());

    V3SetCamRig v2(V3SetCap{{"pan", "step"}, {"preset", "3"}, {"api_specific", "PRESET_V2"}});
    EXPECT_EQ(2, v2.rig.api.GetPresets(presets));
    EXPECT_EQ(0, v2.rig.api.SetPreset(0, "korv0"));
    EXPECT_EQ(0, v2.rig.api.DelPreset(0, ""));
    EXPECT_EQ((std::vector<std::string>{"GET /camera-cgi/com/ptzconfig.cgi?setpresetpoint=1",
                                        "GET /camera-cgi/com/ptzconfig.cgi?delpresetpoint=1"}),
              v2.rig.Targets());
    V3SetCamRig nopreset(V3SetCap{});
    EXPECT_EQ(7, nopreset.rig.api.GetPresets(presets));
}

TEST(Edimax3Motion, WindowAndParameters)
{
    V3SetCamRig r(V3SetCap{});
    EXPECT_EQ(0, r.rig.api.SetMotion(1));
    ASSERT_EQ(1u, r.cam.Updates().size());
    // One value and the two switches, commas as written.
    EXPECT_EQ((V3SetPairs{{"MD1.Config", "1,10,20,300,200,90,30"}, {"MD_enable", "1"}, {"MD_delay", "10"}}),
              r.cam.Updates()[0]);
    EXPECT_EQ("action=update&MD1.Config=1,10,20,300,200,90,30&MD_enable=1&MD_delay=10", r.rig.dev.LastRequest().body);

    // Already on with a window: nothing written.
    r.cam.SetAt("MD", "//MD/enable", "1");
    r.cam.SetAt("MD", "//Region1/enable", "1");
    EXPECT_EQ(0, r.rig.api.SetMotion(1));
    EXPECT_EQ(1u, r.cam.Updates().size());
    // An empty window: the whole frame, even when on.
    r.cam.SetAt("MD", "//Region1/x1", "10");
    r.cam.SetAt("MD", "//Region1/y1", "20");
    EXPECT_EQ(0, r.rig.api.SetMotion(1));
    EXPECT_EQ("1,0,0,639,479,90,30", r.cam.Updates().back()[0].second);

    struct Case {
        std::map<int, std::string> params;
        int ret;
        const char* value;  // nullptr: nothing written
    };
    const Case cases[] = {
        {{{1, "47"}, {3, "150"}}, 0, "1,10,20,10,20,40,100"},
        {{{1, "100"}, {3, "150"}}, 0, "1,10,20,10,20,100,100"},
        {{{1, "5"}, {3, "31"}}, 0, "1,10,20,10,20,0,31"},
        {{{1, "-1"}, {3, "30"}}, 0, nullptr},
        {{{1, "40"}}, 3, nullptr},
    };
    for (const Case& c : cases) {
        r.cam.SetAt("MD", "//Region1/sensitivity", "0");
        const size_t before = r.cam.Updates().size();
        EXPECT_EQ(c.ret, r.rig.api.SetMDParam(c.params));
        if (c.value) {
            ASSERT_EQ(before + 1, r.cam.Updates().size());
            EXPECT_EQ((V3SetPairs{{"MD1.Config", c.value}}), r.cam.Updates().back());
        } else {
            EXPECT_EQ(before, r.cam.Updates().size());
        }
    }
    // The camera holds the values: nothing written.
    r.cam.SetAt("MD", "//Region1/sensitivity", "40");
    r.cam.SetAt("MD", "//Region1/threshold", "30");
    const size_t before = r.cam.Updates().size();
    EXPECT_EQ(0, r.rig.api.SetMDParam({{1, "47"}, {3, "30"}}));
    EXPECT_EQ(before, r.cam.Updates().size());
}

TEST(Edimax3CamParam, Parts)
{
    struct Case {
        const char* name;
        const char* flags;
        std::function<void(DevParamProfile&)> fill;
        int ret;
        V3SetPairs update;  // empty: nothing written
    };
    const Case cases[] = {
        {"disable", "", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_NTP_SERVER;
             p.NtpServer = "disable";
         },
         0, {{"NTP_enable", "0"}}},
        {"server", "", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_NTP_SERVER;
             p.NtpServer = "time.example";
         },
         0, {{"NTP_serverName", "time.example"}}},
        {"own server", "", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_NTP_SERVER;
             p.NtpServer = "Ostwatch Suite";
         },
         0, {{"NTP_serverName", "127.0.0.1"}}},
        {"ampersand", "", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_NTP_SERVER;
             p.NtpServer = "a&NTP_enable=0";
         },
         3, {}},
        {"ir and video", "", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_EXPOSURE_MODE | CAM_PARAM_EXPOSURE_CONTROL | CAM_PARAM_ROTATION | CAM_PARAM_OSD;
             p.ExposureMode = 1;
             p.ExposureControl = 1;
             p.Rotation = 2;
             p.OsdEnabled = true;
         },
         0,
         {{"IR_ctrl", "0"}, {"Video_OSD_enable", "1"}, {"Video_Sensor_flipMode", "3"},
          {"Video_Sensor_powerFrequency", "1"}}},
        {"multi channel", "MULTI_CHANNEL", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_EXPOSURE_MODE;
             p.ExposureMode = 0;
         },
         0, {}},
        {"monochrome refused", "", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_EXPOSURE_MODE;
             p.ExposureMode = 2;
         },
         3, {}},
    };
    for (const Case& c : cases) {
        V3SetCamRig r(V3SetCap{{"api_specific", c.flags}});
        DevParamProfile p;
        c.fill(p);
        EXPECT_EQ(c.ret, r.rig.api.SetCamParam(p)) << c.name;
        const auto updates = r.cam.Updates();
        if (c.update.empty()) {
            EXPECT_TRUE(updates.empty()) << c.name;
        } else {
            ASSERT_EQ(1u, updates.size()) << c.name;
            EXPECT_EQ(c.update, updates[0]) << c.name;
            EXPECT_TRUE(r.cam.Unknown().empty()) << c.name;
            EXPECT_EQ(0, r.rig.api.SetCamParam(p)) << c.name;
            EXPECT_EQ(1u, r.cam.Updates().size()) << c.name;
        }
        if (c.ret == 3) {
            EXPECT_EQ(0u, r.rig.dev.RequestCount()) << c.name;
        }
    }
}

TEST(Edimax3Settings, AudioAndRestart)
{
    struct Case {
        V3SetCap cap;
        owtest::FakeReply reply;
        int ret;
        size_t requests;
        size_t sleeps;
    };
    const Case cases[] = {
        {{{"audio_format", "G711"}}, owtest::FakeReply::Ok("<html></html>"), 0, 1, 1},
        {{{"audio_format", "G711"}}, owtest::FakeReply::Status(401), 5, 1, 0},
        {{{"audio_format", "G711"}, {"api_specific", "NO_SET_AUDIO"}}, owtest::FakeReply::Ok(""), 0, 0, 0},
        {{}, owtest::FakeReply::Ok(""), 0, 0, 0},
    };
    for (const Case& c : cases) {
        V3SetCamRig r(c.cap);
        r.rig.dev.On("GET", "/form/enet").Reply(c.reply);
        const int ret = r.rig.api.SetAudio(2);
        EXPECT_EQ(c.ret, ret);
        EXPECT_EQ(c.requests, r.rig.dev.RequestCount());
        EXPECT_EQ(c.sleeps, r.rig.clock.Sleeps().size());
    }

    V3SetCamRig r(V3SetCap{});
    r.rig.dev.On("GET", "/camera-cgi/admin/reboot.cgi").Reply(owtest::FakeReply::Abrupt());
    EXPECT_EQ(0, r.rig.api.RestartCam());
    EXPECT_EQ((std::vector<std::string>{"GET /camera-cgi/admin/param.cgi?action=list&group=MD1.Config",
                                        "GET /camera-cgi/admin/reboot.cgi"}),
              r.rig.Targets());
}
