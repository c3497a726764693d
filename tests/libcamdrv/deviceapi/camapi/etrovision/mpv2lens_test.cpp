// The Etrovision megapixel generation-2 lens, audio codec and input normal states: exact
// writes, refused commands before any request, writes only of what differs.
#include <gtest/gtest.h>

#include "deviceapi/camapi/etrovision/etrovisionmpv2api.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;
using MpV2LensRig = owtest::DriverRig<ETROVISIONAPI_MP_V2>;

void EtroMpV2LensCamera(MpV2LensRig& rig, const std::string& iris, const std::string& audio, const std::string& din)
{
    rig.dev.On("GET", "/config/irisStepMove.cgi").WithQuery("act", "query").Reply(FakeReply::Ok(iris));
    rig.dev.On("GET", "/config/audio.cgi").WithQueryString("").Reply(FakeReply::Ok(audio));
    rig.dev.On("GET", "/config/din_set.cgi").WithQueryString("").Reply(FakeReply::Ok(din));
    rig.dev.SetFallback(FakeReply::Ok("OK"));
}

TEST(EtroMpV2Lens, CommandsAudioAndInputs)
{
    struct Case {
        const char* name;
        std::string iris;
        std::string audio;
        std::function<int(ETROVISIONAPI_MP_V2&)> call;
        int ret;
        std::vector<std::string> targets;
    };
    const std::string at95 = "{\"pos\":95}";
    const std::string ulaw = "{\"codec\":\"ulaw\",\"bitrate\":\"32\"}";
    const Case cases[] = {
        {"zoom in", at95, ulaw, [](ETROVISIONAPI_MP_V2& a) { return a.LensPTZStart(34, 0); }, 0,
         {"GET /config/zoom_focus_move.cgi?act=zoom_cont&dir=tele"}},
        {"a pan direction", at95, ulaw, [](ETROVISIONAPI_MP_V2& a) { return a.LensPTZStart(1, 0); },
         RET_CAMAPI_INVALID_PARAM, {}},
        {"stop of focus far", at95, ulaw, [](ETROVISIONAPI_MP_V2& a) { return a.LensPTZStop(39, 0); }, 0,
         {"GET /config/zoom_focus_move.cgi?act=f_stop"}},
        {"stop of the iris", at95, ulaw, [](ETROVISIONAPI_MP_V2& a) { return a.LensPTZStop(36, 0); },
         RET_CAMAPI_INVALID_PARAM, {}},
        {"iris up from 95", at95, ulaw, [](ETROVISIONAPI_MP_V2& a) { return a.LensPTZ(36, 0); }, 0,
         {"GET /config/irisStepMove.cgi?act=query", "GET /config/irisStepMove.cgi?act=iris_pos&pos=100"}},
        {"iris down from 3", "{\"pos\":3}", ulaw, [](ETROVISIONAPI_MP_V2& a) { return a.LensPTZ(37, 0); }, 0,
         {"GET /config/irisStepMove.cgi?act=query", "GET /config/irisStepMove.cgi?act=iris_pos&pos=0"}},
        {"iris read fails", "<html>", ulaw, [](ETROVISIONAPI_MP_V2& a) { return a.LensPTZ(37, 0); },
         RET_CAMAPI_RESPONSE_ERROR, {"GET /config/irisStepMove.cgi?act=query"}},
        {"one-push focus", at95, ulaw, [](ETROVISIONAPI_MP_V2& a) { return a.LensPTZ(40, 0); }, 0,
         {"GET /config/cispushfocus.cgi?channel=1&set=1"}},
        {"focus near is no step", at95, ulaw, [](ETROVISIONAPI_MP_V2& a) { return a.LensPTZ(38, 0); },
         RET_CAMAPI_INVALID_PARAM, {}},
        {"G.711 as the camera holds", at95, ulaw, [](ETROVISIONAPI_MP_V2& a) { return a.SetAudio(2); }, 0,
         {"GET /config/audio.cgi"}},
        {"G.711 on a G.726 camera", at95, "{\"codec\":\"g726\"}", [](ETROVISIONAPI_MP_V2& a) { return a.SetAudio(2); },
         0, {"GET /config/audio.cgi", "GET /config/audio.cgi?bitrate=64&codec=ulaw"}},
        {"AMR is not served", at95, ulaw, [](ETROVISIONAPI_MP_V2& a) { return a.SetAudio(5); },
         RET_CAMAPI_NO_CAPABILITY, {"GET /config/audio.cgi"}},
        {"first input normally closed", at95, ulaw,
         [](ETROVISIONAPI_MP_V2& a) { return a.SetDINormalState({{0, 1}, {1, 0}}); }, 0,
         {"GET /config/din_set.cgi", "GET /config/din_set.cgi?din1=NC"}},
        {"no inputs", at95, ulaw, [](ETROVISIONAPI_MP_V2& a) { return a.SetDINormalState({}); }, 0,
         {"GET /config/din_set.cgi"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MpV2LensRig rig;
        EtroMpV2LensCamera(rig, c.iris, c.audio, "{\"din1\":\"NO\",\"din2\":\"NO\"}");
        EXPECT_EQ(c.ret, c.call(rig.api));
        EXPECT_EQ(c.targets, rig.Targets());
    }
}

}  // namespace
