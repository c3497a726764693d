// The camera parameter profile: image, date and time, LED indicator and privacy mask.
#include <gtest/gtest.h>
#include <json/json.h>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "drivertest.h"
#include "korvmodel.h"
#include "utils/dputils.h"

namespace {

using Rig = owtest::DriverRig<KorvantoAPI>;

const auto Parse = owtest::JsonOfText;

const char kImage[] = R"({"orientation":{"mirror":false,"flip":false},
    "exposure":{"mode":"auto","shutter_max":30,"shutter_min":1,"gain_max":100,"gain_min":100},
    "day_night":{"mode":"auto","day_night_schedule":"*/18:00-06:00","ir_led":{"intensity":50}},
    "osd":{"datetime_enabled":true,"text_enabled":false,"position":"left-top"},
    "enhancement":{"brightness":50,"contrast":50,"saturation":50,"sharpness":50},
    "white_balance":{"mode":"auto"},"hdr":false,"denoise_level":3})";

TEST(KorvantoCamParam, GainSteps)
{
    const std::pair<int, int> cases[] = {{0, 100}, {3, 140}, {6, 200}, {7, 280}, {12, 400}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.second, KorvantoAPI::GainStepToValue(c.first)) << c.first;
    }
}

TEST(KorvantoCamParam, ImageChangeSet)
{
    struct Case {
        const char* name;
        void (*edit)(DevParamProfile&);
        const char* fw;
        const char* body;  // "" for none
    };
    const Case cases[] = {
        {"mask 0", [](DevParamProfile&) {}, "", ""},
        {"orientation without rotate", [](DevParamProfile& p) { p.ParamMask = 0xE; p.Mirror = true; p.Rotation = 1; }, "",
         R"({"orientation":{"mirror":true}})"},
        {"manual exposure", [](DevParamProfile& p) { p.ParamMask = 0x10; p.ExposureControl = 8; p.ShutterMax = 60; p.ShutterMin = 5; p.GainMaxStep = 0; p.GainMinStep = 3; }, "",
         R"({"exposure":{"gain_fixed":100,"mode":"manual","shutter_fixed":60}})"},
        {"mode 6, gain -1", [](DevParamProfile& p) { p.ParamMask = 0x10; p.ExposureControl = 6; p.ShutterMax = 30; p.ShutterMin = 1; p.GainMaxStep = -1; p.GainMinStep = -1; }, "",
         R"({"exposure":{"mode":""}})"},
        {"day schedule, IR 100 new fw", [](DevParamProfile& p) { p.ParamMask = 0x20; p.ExposureMode = 1; p.ScheduleEndHour = 18; p.ScheduleEndMinute = 30; p.ScheduleStartHour = 6; p.IrLedIntensity = 100; }, "1.1.0-0334",
         R"({"day_night":{"day_night_schedule":"*/18:30-06:00","ir_led":{"intensity":100},"mode":"day"}})"},
        {"IR 100 old fw", [](DevParamProfile& p) { p.ParamMask = 0x20; p.ScheduleEndHour = 18; p.ScheduleStartHour = 6; p.IrLedIntensity = 100; }, "1.1.0-0333",
         R"({"day_night":{"ir_led":{"intensity":90}}})"},
        {"osd", [](DevParamProfile& p) { p.ParamMask = 0x40; p.OsdItems = 0x1; p.OsdPosition = 5; p.OsdTimeFormat = 3; }, "",
         R"({"osd":{"position":"right-bottom","time_format":0}})"},
        {"white balance mode 0", [](DevParamProfile& p) { p.ParamMask = 0x800; p.WhiteBalanceRed = 9; }, "", ""},
        {"manual white balance, hdr, enhancement", [](DevParamProfile& p) { p.ParamMask = 0x800 | 0x1000 | 0x80 | 0x2000; p.WhiteBalanceMode = 2; p.WhiteBalanceRed = 9; p.WhiteBalanceBlue = 8; p.Hdr = true; p.Brightness = 50; p.NoiseReduction = 3; }, "",
         R"({"hdr":true,"white_balance":{"blue":8,"mode":"manual","red":9}})"},
    };
    for (const Case& c : cases) {
        Rig rig;
        owtest::KorvModel cam(rig.dev);
        cam.SetState("image", Parse(kImage));
        cam.SetState("date_time", Parse(R"({"dst":false})"));
        if (*c.fw) {
            cam.SetFirmware(c.fw);
        }
        DevParamProfile p;
        p.ScheduleEndHour = 18;
        p.ScheduleStartHour = 6;
        c.edit(p);
        EXPECT_EQ(0, rig.api.SetCamParam(p)) << c.name;
        const auto puts = cam.Puts();
        if (*c.body == '\0') {
            EXPECT_TRUE(puts.empty()) << c.name;
        } else {
            ASSERT_EQ(1u, puts.size()) << c.name;
            EXPECT_EQ("image", puts[0].first);
            EXPECT_EQ(std::string(c.body) + "\n", puts[0].second) << c.name;
        }
    }
}

TEST(KorvantoCamParam, LaterStepsRunAfterAFailure)
{
    Rig rig;
    owtest::KorvModel cam(rig.dev);
    cam.SetStatus("image", 500);
    cam.SetState("date_time", Parse(R"({"dst":false,"time_zone":"UTC","ntp":{"enabled":true,"server":"x"}})"));
    cam.SetState("led_indicator", Parse(R"({"enabled":true,"blink":false})"));
    cam.SetState("image/privacy_mask", Parse(R"({"enabled":false,"0":{"enabled":false,"region":{"left":0,"top":0,"right":0,"bottom":0}},
        "1":{"enabled":true,"region":{"left":1,"top":1,"right":1,"bottom":1}}})"));
    DevParamProfile p;
    p.ParamMask = 0x1 | 0x4000 | 0x8000 | 0x10000 | 0x20000;
    p.NtpServer = "disable";
    p.DaylightSaving = true;
    p.TimeZone = "UTC";
    p.LedIndicator = false;
    p.PrivacyMask = true;
    p.PrivacyMaskSource = 1;
    p.PrivacyMaskRegions = "01000200xxxxxxxx03000400yyyyyyyy;0123";
    EXPECT_EQ(1, rig.api.SetCamParam(p));
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{
                  {"date_time", R"({"dst":true,"ntp":{"enabled":false}})" "\n"},
                  {"led_indicator", R"({"blink":false,"enabled":false})" "\n"},
                  {"image/privacy_mask",
                   R"({"0":{"enabled":true,"region":{"bottom":400,"left":100,"right":300,"top":200}},)"
                   R"("1":{"enabled":false,"region":{"bottom":1,"left":1,"right":1,"top":1}},"enabled":true})" "\n"}}),
              cam.Puts());
}

}  // namespace
