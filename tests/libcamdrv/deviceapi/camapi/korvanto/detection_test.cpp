// Camera-side detection settings: one read, the object sent back only when it changed.
#include <gtest/gtest.h>
#include <json/json.h>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "drivertest.h"
#include "korvmodel.h"
#include "logcapture.h"
#include "utils/dputils.h"

namespace {

using Rig = owtest::DriverRig<KorvantoAPI>;
using Params = std::map<int, std::string>;

const auto Parse = owtest::JsonOfText;

TEST(KorvantoDetection, ReadCompareWrite)
{
    struct Case {
        const char* name;
        const char* resource;  // state and PUT
        const char* state;
        int (*call)(KorvantoAPI&, const Params&);
        Params params;
        const char* body;  // "" for none
    };
    auto md = [](KorvantoAPI& a, const Params& p) { return a.SetMDParam(p); };
    auto td = [](KorvantoAPI& a, const Params& p) { return a.SetTDParam(p); };
    auto qr = [](KorvantoAPI& a, const Params& p) { return a.SetQRParam(p); };
    auto dio = [](KorvantoAPI& a, const Params& p) { return a.SetDIOParam(p, 2); };
    const Case cases[] = {
        {"md enabled", "event/motion_detection", R"({"enabled":true,"sensitivity":5})", md, {}, ""},
        {"md disabled", "event/motion_detection", R"({"enabled":false,"sensitivity":5})", md, {{1, "7"}},
         R"({"enabled":true,"sensitivity":7})"},
        {"td 1", "event/tampering_detection", R"({"enabled":true,"threshold":5})", td, {{1, "1"}},
         R"({"enabled":true,"threshold":100})"},
        {"td word", "event/tampering_detection", R"({"enabled":true})", td, {{1, "x"}},
         R"({"enabled":true,"threshold":101})"},
        {"qr on", "event/qrcode_detection", R"({"enabled":false,"interval":3})", qr, {{11, "0"}, {6, "0"}},
         R"({"enabled":true,"interval":3})"},
        {"qr 1 is off", "event/qrcode_detection", R"({"enabled":true,"interval":3})", qr, {{11, "1"}, {6, "9"}},
         R"({"enabled":false,"interval":9})"},
        {"qr no interval", "event/qrcode_detection", R"({"enabled":true})", qr, {{6, "9"}}, ""},
        {"dio", "dio/2", R"({"trigger":"open","type":"output","duration":5})", dio, {{7, "1"}, {12, "0"}, {13, "5"}},
         R"({"duration":5,"trigger":"close","type":"input"})"},
    };
    for (const Case& c : cases) {
        Rig rig;
        owtest::KorvModel cam(rig.dev);
        cam.SetState(c.resource, Parse(c.state));
        owtest::LogCapture log;
        EXPECT_EQ(0, c.call(rig.api, c.params)) << c.name;
        const std::string get = std::string("GET /korv-api/") + c.resource;
        if (*c.body == '\0') {
            EXPECT_EQ(std::vector<std::string>{get}, rig.Targets()) << c.name;
        } else {
            EXPECT_EQ((std::vector<std::string>{get, std::string("PUT /korv-api/") + c.resource}), rig.Targets())
                << c.name;
            EXPECT_EQ(std::string(c.body) + "\n", cam.Puts().at(0).second) << c.name;
        }
        if (std::string(c.name) == "qr no interval") {
            EXPECT_TRUE(log.Contains("Set QR code params: [0] [-1]"));
        }
    }
}

TEST(KorvantoDetection, AudioDetectionSendsTwoMembers)
{
    Rig rig;
    owtest::KorvModel cam(rig.dev);
    cam.SetState("event", Parse(R"({"audio_detection":{"enabled":false,"threshold":40,"schedule":"x"},"motion":{}})"));
    EXPECT_EQ(0, rig.api.SetADParam({{5, "60"}}));
    EXPECT_EQ((std::vector<std::string>{"GET /korv-api/event", "PUT /korv-api/event/audio_detection"}), rig.Targets());
    EXPECT_EQ(R"({"enabled":true,"threshold":60})" "\n", cam.Puts().at(0).second);

    cam.SetStatus("event", 401);
    EXPECT_EQ(5, rig.api.SetADParam({}));
    cam.SetStatus("dio/0", 500);
    EXPECT_EQ(6, rig.api.SetDIOParam({{7, "1"}}, 0));
    EXPECT_EQ(1u, cam.Puts().size());
}

}  // namespace
