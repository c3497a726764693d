// The raw current settings and the small setters (audio, SRTP, time, lens, light, codec).
#include <gtest/gtest.h>
#include <json/json.h>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "drivertest.h"
#include "korvmodel.h"
#include "utils/dputils.h"

namespace {

using Rig = owtest::DriverRig<KorvantoAPI>;

const auto Parse = owtest::JsonOfText;

TEST(KorvantoCurrent, ResourcesByMask)
{
    struct Case {
        int mask;
        const char* fw;
        const char* activate;
        const char* result;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {0, "", "", R"({"failed":0})", {}},
        {0x411, "", "", R"({"failed":1,"info":{"model":"KX200","serial_number":"KV200A000123","mac":"00:11:32:aa:bb:01"},"security":{"srtp":false}})",
         {"GET /korv-api/streaming/audio", "GET /korv-api/security", "GET /korv-api/security/info"}},
        {0x2000, "1.1.0-0219", "", R"({"failed":0,"operation_mode":""})", {"GET /korv-api/maintenance/firmware/version"}},
        {0x2000, "1.1.0-0220", "", R"({"failed":0,"operation_mode":{"mode":"normal"}})",
         {"GET /korv-api/maintenance/firmware/version", "GET /korv-api/maintenance/operation_mode"}},
        {0x800, "", "false\r\n", R"({"failed":0,"blActivated":false})", {"GET /korv-api/activate"}},
        {0x800, "", "maybe", R"({"failed":2048})", {"GET /korv-api/activate"}},
        {0x10000 | 0x8000 | 0x20000, "", "", R"({"failed":0,"fisheye":""})", {}},
    };
    for (const Case& c : cases) {
        Rig rig;
        owtest::KorvModel cam(rig.dev, "korvanto/wired.json");
        cam.SetState("security", Parse(R"({"srtp":false})"));
        cam.SetState("maintenance/operation_mode", Parse(R"({"mode":"normal"})"));
        if (*c.fw) {
            cam.SetFirmware(c.fw);
        }
        if (*c.activate) {
            cam.SetText("activate", c.activate);
        }
        Json::Value out;
        EXPECT_EQ(0, rig.api.GetCurrentSetting(out, c.mask));
        EXPECT_EQ(Parse(c.result), out) << std::hex << c.mask;
        EXPECT_EQ(c.targets, rig.Targets()) << std::hex << c.mask;
    }
    Rig rig;
    rig.dev.Stop();
    Json::Value out;
    EXPECT_EQ(0, rig.api.GetCurrentSetting(out, 0x11));
    EXPECT_EQ(Parse(R"({"failed":17})"), out);
}

TEST(KorvantoSetters, AudioChangeSet)
{
    struct Case {
        DevAudioProfile profile;
        const char* body;  // "" for no PUT
    };
    const Case cases[] = {
        {{2, true, false, 3, 50}, ""},
        {{2, false, false, 3, 50}, R"({"mute":true})"},
        {{4, true, true, 5, 60}, R"({"codec":"","denoise_enabled":true,"denoise_level":5,"volume":60})"},
    };
    for (const Case& c : cases) {
        Rig rig(std::map<std::string, std::string>{{"audio_format", "G711"}});
        owtest::KorvModel cam(rig.dev);
        cam.SetState("streaming/audio",
                     Parse(R"({"codec":"G711U","volume":50,"denoise_enabled":false,"denoise_level":3,"mute":false})"));
        DevAudioProfile p = c.profile;
        EXPECT_EQ(0, rig.api.SetAudioParams(p));
        const auto puts = cam.Puts();
        if (*c.body == '\0') {
            EXPECT_TRUE(puts.empty()) << c.body;
        } else {
            ASSERT_EQ(1u, puts.size());
            EXPECT_EQ(std::string(c.body) + "\n", puts[0].second);
        }
    }
    Rig rig;
    owtest::KorvModel cam(rig.dev);
    DevAudioProfile p{2, true, false, 0, 0};
    EXPECT_EQ(0, rig.api.SetAudioParams(p));
    EXPECT_EQ(0u, rig.dev.RequestCount());
}

TEST(KorvantoSetters, SrtpFlagAndResource)
{
    Rig rig;
    owtest::KorvModel cam(rig.dev, "korvanto/wired.json");
    cam.SetState("security", Parse(R"({"srtp":false,"http_enabled":true})"));
    EXPECT_EQ(0, rig.api.SetEnableSRTP(true));
    EXPECT_EQ(R"({"srtp":true})" "\n", cam.Puts().at(0).second);
    EXPECT_EQ(322, PathPort(rig.api).second);
    EXPECT_EQ(0, rig.api.SetEnableSRTP(true));
    EXPECT_EQ(1u, cam.Puts().size());
    cam.SetStatus("security", 500);
    EXPECT_EQ(6, rig.api.SetEnableSRTP(false));
    EXPECT_EQ(554, PathPort(rig.api).second);  // the flag is kept although the read failed
}

TEST(KorvantoSetters, LensCommands)
{
    Rig rig;
    owtest::KorvModel cam(rig.dev);
    EXPECT_EQ(0, rig.api.LensPTZ(36, 5));
    EXPECT_EQ(0, rig.api.LensPTZ(34, 5));
    EXPECT_EQ(0, rig.api.LensPTZ(35, 5));
    EXPECT_EQ(0, rig.api.LensPTZ(40, 5));
    EXPECT_EQ(0, rig.api.LensPTZPosition(44, 120, 0));
    EXPECT_EQ(3, rig.api.LensPTZPosition(45, 120, 0));
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{
                  {"ptz/zoom", "1\n"}, {"ptz/zoom", "-1\n"}, {"ptz/focus", "0\n"}, {"ptz/abs_zoom", "120\n"}}),
              cam.Puts());
    cam.SetText("ptz/abs_zoom", "250\n");
    int pos = -1;
    EXPECT_EQ(0, rig.api.GetLensPTZPosition(44, pos, 0));
    EXPECT_EQ(250, pos);
    pos = -1;
    EXPECT_EQ(3, rig.api.GetLensPTZPosition(1, pos, 0));
    EXPECT_EQ(-1, pos);
}

TEST(KorvantoSetters, WholeObjectSetters)
{
    Rig rig;
    owtest::KorvModel cam(rig.dev);
    cam.SetState("image/day_night/white_led", Parse(R"({"intensity":100,"enabled":true,"schedule":"auto"})"));
    cam.SetState("streaming/smart_codec", Parse(R"({"dynamic_fps":false,"mode":"auto"})"));
    EXPECT_EQ(0, rig.api.ControlLight(2));
    EXPECT_EQ(0, rig.api.ControlLight(2));
    EXPECT_EQ(0, rig.api.SetCodecOptimizationText("3"));  // the camera has no "level"
    EXPECT_EQ(0, rig.api.SetDynamicFps(true));
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{
                  {"image/day_night/white_led", R"({"enabled":false,"intensity":0,"schedule":"auto"})" "\n"},
                  {"streaming/smart_codec", R"({"dynamic_fps":true,"mode":"auto"})" "\n"}}),
              cam.Puts());
    Json::Value ai = Parse(R"({"rules":[1,2]})");
    EXPECT_EQ(0, rig.api.SetAiConfig(ai));
    EXPECT_EQ(R"({"rules":[1,2]})" "\n", cam.Puts().back().second);
}

TEST(KorvantoSetters, TimeSync)
{
    // The fake clock stands at 2023/11/14 22:13:20 UTC; the recorder's address as the camera
    // (127.0.0.1) reaches it is 127.0.0.1.
    struct Case {
        const char* state;
        const char* body;  // "" for none
    };
    const Case cases[] = {
        {R"({"ntp":{"enabled":false,"server":""},"current_time":"2023/11/15 00:13:20","time_zone_offset":"7200"})",
         R"({"ntp":{"enabled":true,"server":"127.0.0.1"}})"},
        {R"({"ntp":{"enabled":true,"server":"127.0.0.1","server_connectable":true},"current_time":"2000/01/01 00:00:00"})", ""},
        {R"({"ntp":{"enabled":true,"server":"127.0.0.1","server_connectable":false},"current_time":"2023/11/14 22:13:21","time_zone_offset":"0"})",
         R"({"utc_time":"2023/11/14 22:13:20"})"},
    };
    for (const Case& c : cases) {
        Rig rig;
        owtest::KorvModel cam(rig.dev);
        cam.SetState("date_time", Parse(c.state));
        std::string local;
        EXPECT_EQ(0, rig.api.ForceSyncTime(local)) << c.state;
        EXPECT_EQ(19u, local.size());
        if (*c.body == '\0') {
            EXPECT_TRUE(cam.Puts().empty()) << c.state;
        } else {
            ASSERT_EQ(1u, cam.Puts().size()) << c.state;
            EXPECT_EQ(std::string(c.body) + "\n", cam.Puts()[0].second);
        }
    }
}

}  // namespace
