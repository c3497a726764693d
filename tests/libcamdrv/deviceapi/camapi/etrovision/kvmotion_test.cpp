// The Etrovision generations 1 and 2: motion window 1 switched on once, the sensitivity written
// only when it differs, lens steps of each generation, the audio answer.
#include <gtest/gtest.h>

#include "deviceapi/camapi/etrovision/etrovisionapi.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;

const std::map<std::string, std::string> kEtroKvPtzCap{
    {"api", "etrovision"}, {"pan", "yes"}, {"tilt", "yes"}, {"zoom", "yes"}, {"home", "yes"}};

TEST(EtroKvMotion, MotionAndSensitivity)
{
    struct Case {
        const char* name;
        const char* fixture;
        std::function<int(EtroVisionKvAPI&)> call;
        int ret;
        std::string write;
    };
    const Case cases[] = {
        {"both switched off", "etrovision/motion_off.txt", [](EtroVisionKvAPI& a) { return a.SetMotion(1); }, 0,
         "POST /config/motion.cgi?enable=yes&enable1=yes&mdw1=1,0,350,240&sensitivity=70"},
        {"window on keeps its values", "etrovision/motion_on.txt", [](EtroVisionKvAPI& a) { return a.SetMotion(1); },
         0, "POST /config/motion.cgi?enable=yes&enable1=yes&mdw1=1,0,200,100&sensitivity=50"},
        {"the same sensitivity", "etrovision/motion_on.txt",
         [](EtroVisionKvAPI& a) { return a.SetMDParam({{1, "50"}}); }, 0, ""},
        {"another sensitivity", "etrovision/motion_on.txt",
         [](EtroVisionKvAPI& a) { return a.SetMDParam({{1, "80"}}); }, 0,
         "POST /config/motion.cgi?enable=no&enable1=yes&mdw1=1,0,200,100&sensitivity=80"},
        {"no number is 0", "etrovision/motion_on.txt", [](EtroVisionKvAPI& a) { return a.SetMDParam({{1, "x"}}); },
         0, "POST /config/motion.cgi?enable=no&enable1=yes&mdw1=1,0,200,100&sensitivity=0"},
        {"no sensitivity id", "etrovision/motion_on.txt",
         [](EtroVisionKvAPI& a) { return a.SetMDParam({{2, "80"}}); }, RET_CAMAPI_INVALID_PARAM, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::DriverRig<ETROVISION_V2API> rig;
        rig.dev.On("GET", "/config/motion.cgi").Reply(FakeReply::Ok(rig.Fixture(c.fixture)));
        rig.dev.On("POST", "/config/motion.cgi").Reply(FakeReply::Ok("OK"));
        EXPECT_EQ(c.ret, c.call(rig.api));
        std::vector<std::string> expected;
        if (c.write != "-") {
            expected.push_back("GET /config/motion.cgi");
        }
        if (!c.write.empty() && c.write != "-") {
            expected.push_back(c.write);
        }
        EXPECT_EQ(expected, rig.Targets());
    }
}

TEST(EtroKvMotion, LensStepsOfEachGeneration)
{
    struct Case {
        const char* name;
        int generation;
        int cmd;
        int ret;
        std::vector<std::string> targets;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"generation 1 right", 1, 1, 0, {"POST /config/ptz_move_cont.cgi?p=60&t=0&z=0"}, {}},
        {"generation 1 zoom out", 1, 35, 0, {"POST /config/ptz_move_cont.cgi?p=0&t=0&z=-60"}, {}},
        {"generation 2 up, then the stop", 2, 9, 0,
         {"GET /config/ptz_move_cont.cgi?p=0&t=3&z=0", "GET /config/ptz_move_cont.cgi?p=0&t=0&z=0"}, {300000}},
        {"an intermediate direction", 2, 5, RET_CAMAPI_INVALID_PARAM, {}, {}},
        {"home", 1, 33, RET_CAMAPI_NO_CAPABILITY, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<EtroVisionKvAPI> api;
        owtest::FakeDevice dev;
        owtest::FakeClock clock;
        dev.On("POST", "/config/ptz_move_cont.cgi").Reply(FakeReply::Ok("OK"));
        dev.On("GET", "/config/ptz_move_cont.cgi").Reply(FakeReply::Ok("OK"));
        if (c.generation == 1) {
            api.reset(new ETROVISIONAPI("127.0.0.1", dev.Port(), "admin", "pass", "1", DeviceCap(kEtroKvPtzCap)));
        } else {
            api.reset(new ETROVISION_V2API("127.0.0.1", dev.Port(), "admin", "pass", "1", DeviceCap(kEtroKvPtzCap)));
        }
        EXPECT_EQ(c.ret, api->LensPTZ(c.cmd, 0));
        std::vector<std::string> targets;
        for (const auto& r : dev.Requests()) {
            targets.push_back(r.method + " " + r.target);
        }
        EXPECT_EQ(c.targets, targets);
        EXPECT_EQ(c.sleeps, clock.Sleeps());
    }
    owtest::DriverRig<ETROVISIONAPI> none;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.api.LensPTZ(1, 0));
    EXPECT_TRUE(none.Targets().empty());
}

TEST(EtroKvMotion, AudioOnlyForPcm)
{
    struct Case {
        const char* formats;
        int ret;
    };
    const Case cases[] = {{"PCM", 0}, {"PCM,G711", RET_CAMAPI_NO_CAPABILITY}, {"", RET_CAMAPI_NO_CAPABILITY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formats);
        owtest::DriverRig<ETROVISIONAPI> rig(std::map<std::string, std::string>{{"audio_format", c.formats}});
        EXPECT_EQ(c.ret, rig.api.SetAudio(1));
        EXPECT_TRUE(rig.Targets().empty());
    }
}

}  // namespace
