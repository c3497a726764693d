// The Etrovision megapixel generation-2 motion window 1 and audio detection: one read, at most
// one write of the differing keys (the motion page by POST with "?" as its body).
#include <gtest/gtest.h>

#include "deviceapi/camapi/etrovision/etrovisionmpv2api.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;
using MpV2DetRig = owtest::DriverRig<ETROVISIONAPI_MP_V2>;

TEST(EtroMpV2Detect, MotionAndAudioDetection)
{
    struct Case {
        const char* name;
        std::string motion;
        std::string audio;
        std::function<int(ETROVISIONAPI_MP_V2&)> call;
        int ret;
        std::vector<std::string> targets;
    };
    const std::string md = "{\"enable\":\"1\",\"detect_area\":\"0010\",\"sensitivity\":\"50\",\"objsize\":\"20\"}";
    const std::string ad = "{\"detect_onset\":\"1\",\"thrshd_onset\":\"30\"}";
    const std::string mdGet = "GET /config/md_config.cgi?windowid=1";
    const std::string adGet = "GET /config/audio_detect.cgi";
    const Case cases[] = {
        {"motion on with an area", md, ad, [](ETROVISIONAPI_MP_V2& a) { return a.SetMotion(0); }, 0, {mdGet}},
        {"motion off keeps the area", "{\"enable\":\"0\",\"detect_area\":\"01\"}", ad,
         [](ETROVISIONAPI_MP_V2& a) { return a.SetMotion(1); }, 0,
         {mdGet, "POST /config/md_config.cgi?enable=1&windowid=1"}},
        {"an area without cells", "{\"enable\":1,\"detect_area\":\"000\"}", ad,
         [](ETROVISIONAPI_MP_V2& a) { return a.SetMotion(1); }, 0,
         {mdGet, "POST /config/md_config.cgi?detect_area=" + std::string(4800, '1') + "&windowid=1"}},
        {"object size only", md, ad,
         [](ETROVISIONAPI_MP_V2& a) { return a.SetMDParam({{1, "50"}, {4, "35"}, {2, "9"}}); }, 0,
         {mdGet, "POST /config/md_config.cgi?objsize=35&windowid=1"}},
        {"both values", md, ad, [](ETROVISIONAPI_MP_V2& a) { return a.SetMDParam({{1, "60"}, {4, "35"}}); }, 0,
         {mdGet, "POST /config/md_config.cgi?objsize=35&sensitivity=60&windowid=1"}},
        {"no motion ids", md, ad, [](ETROVISIONAPI_MP_V2& a) { return a.SetMDParam({{2, "60"}}); },
         RET_CAMAPI_INVALID_PARAM, {}},
        {"audio detection on", md, ad, [](ETROVISIONAPI_MP_V2& a) { return a.SetAudioDet(); }, 0, {adGet}},
        {"audio detection off", md, "{\"detect_onset\":\"0\"}", [](ETROVISIONAPI_MP_V2& a) { return a.SetAudioDet(); },
         0, {adGet, "GET /config/audio_detect.cgi?detect_onset=1"}},
        {"another level", md, ad, [](ETROVISIONAPI_MP_V2& a) { return a.SetADParam({{5, "40"}}); }, 0,
         {adGet, "GET /config/audio_detect.cgi?thrshd_onset=40"}},
        {"the same level", md, ad, [](ETROVISIONAPI_MP_V2& a) { return a.SetADParam({{5, "30"}}); }, 0, {adGet}},
        {"no level", md, ad, [](ETROVISIONAPI_MP_V2& a) { return a.SetADParam({{1, "30"}}); },
         RET_CAMAPI_INVALID_PARAM, {}},
        {"a page that is no JSON", "<html>", ad, [](ETROVISIONAPI_MP_V2& a) { return a.SetMotion(1); },
         RET_CAMAPI_RESPONSE_ERROR, {mdGet}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MpV2DetRig rig;
        rig.dev.On("GET", "/config/md_config.cgi").Reply(FakeReply::Ok(c.motion));
        rig.dev.On("POST", "/config/md_config.cgi").Reply(FakeReply::Ok("OK"));
        rig.dev.On("GET", "/config/audio_detect.cgi").WithQueryString("").Reply(FakeReply::Ok(c.audio));
        rig.dev.On("GET", "/config/audio_detect.cgi").Reply(FakeReply::Ok("OK"));
        EXPECT_EQ(c.ret, c.call(rig.api));
        EXPECT_EQ(c.targets, rig.Targets());
        for (const auto& r : rig.dev.Requests()) {
            if (r.method == "POST") {
                EXPECT_EQ("?", r.body);
            }
        }
    }
}

}  // namespace
