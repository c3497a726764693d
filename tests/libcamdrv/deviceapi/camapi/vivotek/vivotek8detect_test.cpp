// The generation-8 driver's detection switches and parameters and its event-rule helpers.
#include <gtest/gtest.h>

#include "vivotek8rig.h"

namespace {

using owtest::Vivo8Cam;
using owtest::Vivo8Options;

Vivo8Options Vivo8Quirks(const std::string& quirks)
{
    Vivo8Options o;
    o.cap = {{"api_specific", quirks}};
    return o;
}

TEST(Vivotek8Detect, MotionWindowInstalledOnlyWhenNoneIsOn)
{
    struct Case {
        std::string quirks;
        std::string shape;  // the written pairs after "..._win_i0_objsize=10&" up to the name
        bool update;
    };
    const std::string w = "motion_c0_win_i0";
    const Case cases[] = {
        {"", w + "_height=240&" + w + "_left=0&", true},
        {"NO_SET_MD_UPDATE,MD_WIN_POLYGON,MD_WIN_V2", "", false},
    };
    for (const Case& c : cases) {
        Vivo8Cam v(Vivo8Quirks(c.quirks));
        EXPECT_EQ(0, v.api->SetMotion(0));
        ASSERT_EQ(1u, v.cam.Writes().size());
        EXPECT_EQ("1", v.cam.Param("motion_c0_enable"));
        EXPECT_EQ("1", v.cam.Param(w + "_enable"));
        EXPECT_EQ("AvltNas9", v.cam.Param(w + "_name"));
        EXPECT_EQ("90", v.cam.Param(w + "_sensitivity"));
        EXPECT_EQ("10", v.cam.Param(w + "_objsize"));
        EXPECT_EQ(c.update ? "1" : "0", v.cam.Param("motion_update"));
        if (c.quirks.empty()) {
            EXPECT_EQ("240", v.cam.Param(w + "_height"));
            EXPECT_EQ("320", v.cam.Param(w + "_width"));
        } else {
            EXPECT_EQ("0,0,320,0,320,240,0,240", v.cam.Param(w + "_polygon"));
            EXPECT_EQ("0", v.cam.Param(w + "_width"));
        }
        // Now a window is on: nothing more written.
        EXPECT_EQ(0, v.api->SetMotion(0));
        EXPECT_EQ(1u, v.cam.Writes().size());
    }
    Vivo8Cam v;
    v.cam.Set("motion_c0_enable", "1");
    v.cam.Set("motion_c0_win_i1_enable", "1");
    EXPECT_EQ(0, v.api->SetMotion(0));
    EXPECT_TRUE(v.cam.Writes().empty());
    EXPECT_EQ((std::vector<std::string>{"motion_c0_enable", "motion_c0_win_i0_enable", "motion_c0_win_i1_enable"}),
              v.DriverReads());
}

TEST(Vivotek8Detect, MotionParametersReadComparedWritten)
{
    struct Case {
        std::map<int, std::string> params;
        int ret;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {{{1, "70"}, {2, "15"}}, 0, {"motion_c0_win_i0_sensitivity=70&motion_update=1"}},
        {{{1, "50"}, {2, "15"}}, 0, {}},
        {{{1, "-1"}, {2, "-1"}}, 0, {}},
        {{{1, "60"}}, 3, {}},
        {{}, 3, {}},
    };
    for (const Case& c : cases) {
        Vivo8Cam v;
        EXPECT_EQ(c.ret, v.api->SetMDParam(c.params));
        EXPECT_EQ(c.writes, v.cam.Writes());
        if (c.ret == 3) {
            EXPECT_TRUE(v.dev.Requests().empty());
        }
    }
}

TEST(Vivotek8Detect, SwitchesAndSingleParameters)
{
    Vivo8Cam v;
    EXPECT_EQ(0, v.api->SetTamperingDet());
    EXPECT_EQ(0, v.api->SetAudioDet());  // already on
    EXPECT_EQ(0, v.api->SetPirDet());    // the camera needs no PIR switch
    EXPECT_EQ(std::vector<std::string>{"tampering_c0_enable=1"}, v.cam.Writes());
    EXPECT_EQ(0, v.api->SetTDParam({{6, "30"}}));
    EXPECT_EQ(0, v.api->SetADParam({{5, "20"}}));
    EXPECT_EQ(3, v.api->SetADParam({{1, "20"}}));
    EXPECT_EQ(3, v.api->SetTDParam({}));
    EXPECT_EQ((std::vector<std::string>{"tampering_c0_enable=1", "tampering_c0_duration=30"}), v.cam.Writes());

    Vivo8Cam pir(Vivo8Quirks("NEED_TO_ENABLE_PIR,MULTI_CH_V2"));
    EXPECT_EQ(0, pir.api->SetPirDet());
    EXPECT_EQ(0, pir.api->SetPirDet());
    EXPECT_EQ(std::vector<std::string>{"pir_enable=1"}, pir.cam.Writes());
    pir.cam.Remove("pir_enable");
    EXPECT_EQ(3, pir.api->SetPirDet());
    pir.dev.Stop();
    EXPECT_EQ(4, pir.api->SetTamperingDet());
    EXPECT_EQ(4, pir.api->SetAudioDet());
    EXPECT_EQ(4, pir.api->SetMDParam({{1, "1"}, {2, "1"}}));
}

TEST(Vivotek8Detect, EventRuleHelpers)
{
    Vivo8Cam v;
    EXPECT_EQ(0, v.api->SendSetParams({{"event_i0_enable", "0"}, {"event_i0_name", ""}}));
    EXPECT_EQ(std::vector<std::string>{"event_i0_enable=0&event_i0_name="}, v.cam.Writes());
    EXPECT_EQ(0, v.api->SendSetParams({{"event_i0_name", "a&b=c"}}));
    EXPECT_EQ("a&b=c", v.cam.Param("event_i0_name"));

    std::map<std::string, std::string> found{{"event_i0_enable", "x"}, {"nosuch", "kept"}};
    EXPECT_EQ(0, v.api->FillFoundKeyVal(found, ""));
    EXPECT_EQ((std::map<std::string, std::string>{{"event_i0_enable", "0"}, {"nosuch", "kept"}}), found);
    EXPECT_EQ("event_i0_enable&nosuch", v.DriverReads().back());
    std::map<std::string, std::string> none;
    const size_t before = v.dev.Requests().size();
    EXPECT_EQ(0, v.api->FillFoundKeyVal(none, ""));
    EXPECT_EQ(before, v.dev.Requests().size());

    EXPECT_EQ("5", Vivotek8API::GetPreEventText(5));
    EXPECT_EQ("9", Vivotek8API::GetPreEventText(12));
    EXPECT_EQ("64", Vivotek8API::GetWeekdayMaskText(1));
    EXPECT_EQ("96", Vivotek8API::GetWeekdayMaskText(3));
    EXPECT_EQ("127", Vivotek8API::GetWeekdayMaskText(127));
    EXPECT_EQ("127", Vivotek8API::GetWeekdayMaskText(255));
    EXPECT_EQ("0", v.api->GetAllDIMaskText());
    v.api->Cap() = DeviceCap(std::map<std::string, std::string>{{"alarm_input", "2"}});
    EXPECT_EQ("3", v.api->GetAllDIMaskText());
}

}  // namespace
