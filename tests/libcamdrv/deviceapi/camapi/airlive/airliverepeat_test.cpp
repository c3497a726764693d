// Every AirLive camera of the fixtures: the stream profile, the motion setters and the camera
// parameters applied twice send their updates once, only names the camera lists, and no empty
// value.
#include <gtest/gtest.h>

#include "airliverig.h"
#include "deviceapi/camapi/airlive/airlivegen2api.h"
#include "deviceapi/camapi/airlive/airlivev1api.h"
#include "deviceapi/camapi/airlive/airlivev2api.h"
#include "deviceapi/camapi/airlive/airlivev3api.h"

namespace {

using CapSection = std::map<std::string, std::string>;

template <typename Driver>
void AirliveAppliesOnce(airlivetest::AirliveCam<Driver>& t, const STM_PROFILE& profile, const DevParamProfile* params)
{
    auto apply = [&]() {
        STM_PROFILE p = profile;
        EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
        EXPECT_EQ(0, t.rig.api.SetMotion(0));
        EXPECT_EQ(0, t.rig.api.SetMDParam({{1, "40"}, {4, "20"}}));
        if (params != nullptr) {
            DevParamProfile c = *params;
            EXPECT_EQ(0, t.rig.api.SetCamParam(c));
        }
    };
    apply();
    const size_t updates = t.cam.Updates().size();
    EXPECT_GT(updates, 0u);
    apply();
    EXPECT_EQ(updates, t.cam.Updates().size());
    EXPECT_TRUE(t.cam.Refused().empty());
    for (const auto& update : t.cam.Updates()) {
        for (const auto& kv : update) {
            EXPECT_FALSE(kv.second.empty()) << kv.first;
        }
    }
}

DevParamProfile AirliveRepeatParams()
{
    DevParamProfile p;
    p.ParamMask = 0x77;
    p.NtpServer = "ntp.lan";
    p.Mirror = true;
    p.OsdEnabled = true;
    p.OsdItems = 0x5;
    p.OsdPosition = 3;
    p.ExposureControl = 1;
    p.ExposureMode = 3;
    p.ScheduleStartHour = 6;
    p.ScheduleEndHour = 22;
    return p;
}

TEST(AirliveRepeat, Generations1And3)
{
    const STM_PROFILE p = airlivetest::AirliveProfile(VDO_TYPE_H264, "640x480", "12", "4", "160x120", "5", "1");
    for (const std::string fixture : {"v1vga.params", "v1mega.params"}) {
        SCOPED_TRACE(fixture);
        airlivetest::AirliveCam<AIRLIVEAPI_V1> v1(fixture, CapSection{}, true);
        AirliveAppliesOnce(v1, p, nullptr);
    }
    airlivetest::AirliveCam<AIRLIVEAPI_V3> v3("v3.params");
    AirliveAppliesOnce(v3, p, nullptr);
}

TEST(AirliveRepeat, Generation2PlainAndFisheye)
{
    STM_PROFILE p;
    p.VdoType = VDO_TYPE_H264;
    p.StmType = STM_TYPE_RTSP;
    p.RecStm = {1, "1280x720", "20", 2, 0, "", 3072, 0};
    p.LiveStm = {1, "640x352", "10", 1, 0, "2", 0, 0};
    p.MobileStm = {1, "320x176", "5", 1, 0, "1", 0, 0};
    const DevParamProfile params = AirliveRepeatParams();
    airlivetest::AirliveCam<AIRLIVEAPI_V2> plain("v2plain.params", CapSection{{"model", "WN-200HD"}});
    AirliveAppliesOnce(plain, p, &params);

    airlivetest::AirliveCam<AIRLIVEAPI_V2> fisheye(
        "v2fisheye.params", CapSection{{"api_specific", "VMD,EXPOSURE_MODE_V2"}, {"native_dewarp_support", "fov"}});
    fisheye.rig.dev.On("GET", "/fisheyectrl.cgi").Reply(owtest::FakeReply::Ok(""));
    fisheye.cam.Load("root.ImageSource.I0.DayNight.ImgCtrl=auto\n");
    p.VideoMode = "4R PRO";
    p.MountType = 2;
    AirliveAppliesOnce(fisheye, p, &params);
}

TEST(AirliveRepeat, Gen2)
{
    STM_PROFILE p;
    p.VdoType = VDO_TYPE_H264;
    p.StmType = STM_TYPE_RTSP;
    p.VideoMode = "2Mega";
    p.RecStm = {1, "640x360", "25", 1, 0, "5", 0, 0};
    DevParamProfile params = AirliveRepeatParams();
    params.ExposureMode = 1;
    airlivetest::AirliveCam<AIRLIVEAPI_GEN2> gen2("gen2mpeg4.params", CapSection{{"api_specific", "mpeg4_stm"}},
                                                 airlivetest::AirliveGen2Dialect());
    AirliveAppliesOnce(gen2, p, &params);
}

}  // namespace
