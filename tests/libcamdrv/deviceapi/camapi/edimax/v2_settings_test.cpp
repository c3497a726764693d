// Second-generation Edimax: presets, pan/tilt, motion, audio and the time source.
#include <gtest/gtest.h>

#include "deviceapi/camapi/edimax/edimaxv2api.h"
#include "drivertest.h"
#include "paramtree.h"

namespace {

using V2SetRig = owtest::DriverRig<EDIMAXAPI_V2>;
using V2SetCap = std::map<std::string, std::string>;

struct V2SetCamRig {
    explicit V2SetCamRig(const V2SetCap& cap) : rig(cap), cam(rig.dev, Dialect())
    {
        cam.Load(V2SetRig::Fixture("edimax/v2-ic3010.params"));
        for (const char* path : {"/camera-cgi/com/ptzconfig.cgi", "/camera-cgi/com/ptz.cgi", "/form/enet"}) {
            rig.dev.On("GET", path).Reply(owtest::FakeReply::Ok("OK"));
        }
        rig.dev.On("POST", "/form/enet").Reply(owtest::FakeReply::Ok("OK"));
        rig.dev.On("POST", "/form/syncntp").Reply(owtest::FakeReply::Ok("OK"));
    }
    static owtest::ParamDialect Dialect()
    {
        owtest::ParamDialect d = owtest::ParamDialect::Axis();
        d.paths = {"/camera-cgi/admin/param.cgi"};
        return d;
    }
    V2SetRig rig;
    owtest::ParamTreeModel cam;
};

}  // namespace

TEST(Edimax2Presets, OwnAndForeign)
{
    V2SetCamRig r(V2SetCap{{"pan", "step"}, {"preset", "4"}});
    std::map<int, std::string> presets;
    EXPECT_EQ(0, r.rig.api.GetPresets(presets));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0"}}), presets);
    EXPECT_EQ((std::vector<std::string>{
                  "GET /camera-cgi/admin/param.cgi?action=list&group=Properties.PTZ.preset.point.status",
                  "GET /camera-cgi/com/ptzconfig.cgi?removeserverpresetname=Door&presetNo=2"}),
              r.rig.Targets());
    EXPECT_EQ(std::vector<int64_t>{2000000}, r.rig.clock.Sleeps());

    r.rig.dev.ClearRequests();
    EXPECT_EQ(3, r.rig.api.SetPreset(2, "korv3"));
    EXPECT_EQ(3, r.rig.api.SetPreset(2, "korv2&x=1"));
    EXPECT_EQ(0, r.rig.api.SetPreset(2, "korv2"));
    EXPECT_EQ(0, r.rig.api.DelPreset(1, "korv1"));
    EXPECT_EQ(0, r.rig.api.LensPreset(3, ""));
    EXPECT_EQ((std::vector<std::string>{"GET /camera-cgi/com/ptzconfig.cgi?setserverpresetname=korv2&presetNo=2",
                                        "GET /camera-cgi/com/ptzconfig.cgi?removeserverpresetname=korv1&presetNo=1",
                                        "GET /camera-cgi/com/ptz.cgi?gotoserverpresetIndex=3"}),
              r.rig.Targets());
    V2SetCamRig none(V2SetCap{});
    EXPECT_EQ(7, none.rig.api.DelPreset(0, "korv0"));
    EXPECT_EQ(7, none.rig.api.LensPreset(0, ""));
    EXPECT_EQ(7, none.rig.api.GetPresets(presets));
    EXPECT_EQ(0u, none.rig.dev.RequestCount());
}

TEST(Edimax2Ptz, StepsAndSpeed)
{
    V2SetCamRig r(V2SetCap{{"pan", "step"}, {"tilt", "step"}});
    EXPECT_EQ(0, r.rig.api.LensPTZ(9, 0));
    EXPECT_EQ(0, r.rig.api.SetPTZSpeed(0, 0));
    EXPECT_EQ(0, r.rig.api.SetPTZSpeed(2, 0));
    EXPECT_EQ(3, r.rig.api.SetPTZSpeed(7, 0));
    EXPECT_EQ((std::vector<std::string>{"GET /camera-cgi/com/ptz.cgi?move=up", "GET /form/enet?enet_avs_pt_speed=7"}),
              r.rig.Targets());
}

TEST(Edimax2Motion, WindowAndSensitivity)
{
    V2SetCamRig r(V2SetCap{});
    EXPECT_EQ(0, r.rig.api.SetMotion(1));
    EXPECT_EQ("1,0,0,640,480,50", r.cam.Param("MD1.Config"));
    const auto requests = r.rig.dev.Requests();
    ASSERT_EQ(4u, requests.size());
    // The form goes with its query in the path and "?" as the body.
    EXPECT_EQ("POST /form/enet?enet_source=md.asp&enet_avs_md_enable=Yes&enet_avs_md_delay=0",
              requests[1].method + " " + requests[1].target);
    EXPECT_EQ("?", requests[1].body);
    // Already on: the form only.
    EXPECT_EQ(0, r.rig.api.SetMotion(1));
    EXPECT_EQ(1u, r.cam.Updates().size());

    EXPECT_EQ(0, r.rig.api.SetMDParam({{1, "150"}}));
    EXPECT_EQ("1,0,0,640,480,100", r.cam.Param("MD1.Config"));
    EXPECT_EQ(0, r.rig.api.SetMDParam({{1, "150"}}));
    EXPECT_EQ(0, r.rig.api.SetMDParam({{1, "-1"}}));
    EXPECT_EQ(2u, r.cam.Updates().size());
    EXPECT_EQ(3, r.rig.api.SetMDParam({{2, "10"}}));
}

TEST(Edimax2Settings, AudioAndTime)
{
    V2SetCamRig r(V2SetCap{{"audio_format", "G711"}});
    EXPECT_EQ(0, r.rig.api.SetAudio(2));
    EXPECT_EQ("GET /form/enet?enet_audio_enable=Yes", r.rig.Targets().back());
    DevParamProfile p;
    EXPECT_EQ(0, r.rig.api.SetCamParam(p));
    p.ParamMask = CAM_PARAM_NTP_SERVER;
    p.NtpServer = "disable";
    EXPECT_EQ(0, r.rig.api.SetCamParam(p));
    p.NtpServer = "time.example";
    EXPECT_EQ(0, r.rig.api.SetCamParam(p));
    p.NtpServer = "a&enet_ntp_option=0";
    EXPECT_EQ(3, r.rig.api.SetCamParam(p));
    const auto requests = r.rig.dev.Requests();
    ASSERT_EQ(3u, requests.size());
    EXPECT_EQ("/form/syncntp?enet_source=system.asp&enet_ntp_option=0", requests[1].target);
    EXPECT_EQ("/form/syncntp?enet_source=system.asp&enet_ntp_option=1&enet_ntp_ntpserver=time.example",
              requests[2].target);
    EXPECT_EQ("?", requests[2].body);
    EXPECT_EQ((std::vector<int64_t>{2000000, 3000000, 3000000}), r.rig.clock.Sleeps());
    V2SetCamRig silent(V2SetCap{});
    EXPECT_EQ(0, silent.rig.api.SetAudio(2));
    EXPECT_EQ(0u, silent.rig.dev.RequestCount());
}
