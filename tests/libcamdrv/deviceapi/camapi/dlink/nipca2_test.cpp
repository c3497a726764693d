// NIPCA generation 2 on the PTZ dome model: connection, detection, outputs, audio, streams,
// moves, presets, camera parameters and time.
#include "deviceapi/camapi/dlink/dlinknipcav2api.h"
#include "dlinktest.h"

namespace {

using Cam2 = dlinktest::Camera<DLinkNIPCAAPI_V2>;
using dlinktest::Cap;
using dlinktest::Profile;
using dlinktest::Stm;

const char kDome[] = "nipca2-ptzdome.pages";

std::map<std::string, std::string> DomeCap(const std::string& flags = "")
{
    return Cap(flags, {{"pan", "yes"}, {"tilt", "yes"}, {"zoom", "yes"}, {"home", "yes"}, {"preset", "4"},
                       {"digital_output", "2"}, {"audio_format", "G711"}, {"activate_time", "4"}});
}

TEST(DLinkNipca2, ConnectionModelRestart)
{
    Cam2 c(kDome, DomeCap());
    EXPECT_EQ(0, c.rig.api.TestConn());
    std::string model;
    EXPECT_EQ(0, c.rig.api.GetModel(model));
    EXPECT_EQ("DCS-5222L", model);
    EXPECT_EQ(0, c.rig.api.RestartCam());
    EXPECT_EQ((std::vector<std::string>{"GET /config/stream_info.cgi", "GET /common/info.cgi",
                                        "GET /eng/admin/reboot.cgi?reboot=true"}),
              c.rig.Targets());
    EXPECT_EQ(1, c.cam.Restarts());
    EXPECT_TRUE(c.rig.clock.Sleeps().empty());  // no wait for the camera to come back
}

TEST(DLinkNipca2, MotionPirOutputs)
{
    Cam2 c(kDome, DomeCap());
    EXPECT_EQ(0, c.rig.api.SetMotion(0));
    EXPECT_EQ((std::vector<std::string>{"POST /config/motion.cgi enable=yes&mbmask=" + std::string(300, 'F')}),
              std::vector<std::string>{"POST " + c.PostBodies().at(0)});
    EXPECT_EQ(0, c.rig.api.SetMotion(0));
    EXPECT_EQ(1u, c.PostBodies().size());
    struct Row {
        std::map<int, std::string> params;
        bool blPir;
        int ret;
        const char* body;  // "" for no write
    } rows[] = {
        {{{1, "-5"}}, false, 0, ""},
        {{{1, "50"}}, false, 0, ""},
        {{{1, "abc"}}, false, 0, "/config/motion.cgi sensitivity=0"},
        {{{2, "50"}}, false, RET_CAMAPI_INVALID_PARAM, ""},
        {{{1, "34"}}, true, 0, "/config/motion.cgi pir_sensitivity=0"},
        {{{1, "35"}}, true, 0, "/config/motion.cgi pir_sensitivity=50"},
        {{{1, "69"}}, true, 0, "/config/motion.cgi pir_sensitivity=50"},
        {{{1, "70"}}, true, 0, "/config/motion.cgi pir_sensitivity=100"},
        {{}, true, RET_CAMAPI_INVALID_PARAM, ""},
    };
    for (const Row& r : rows) {
        Cam2 d(kDome, DomeCap());
        d.cam.Set("/config/motion.cgi", "pir_sensitivity", "20");
        EXPECT_EQ(r.ret, r.blPir ? d.rig.api.SetPDParam(r.params) : d.rig.api.SetMDParam(r.params));
        EXPECT_EQ(r.body[0] == '\0' ? std::vector<std::string>{} : std::vector<std::string>{r.body},
                  d.PostBodies());
        if (r.ret == RET_CAMAPI_INVALID_PARAM) {
            EXPECT_EQ(0u, d.rig.dev.RequestCount());
        }
    }
    EXPECT_EQ(0, c.rig.api.SetPirDet());
    EXPECT_EQ("yes", c.cam.Get("/config/motion.cgi", "pir"));

    std::map<int, int> states{{0, 9}, {1, 9}, {5, 9}};
    EXPECT_EQ(0, c.rig.api.GetDOCurrentState(states));
    EXPECT_EQ((std::map<int, int>{{0, 1}, {1, 0}, {5, 0}}), states);
    EXPECT_EQ(0, c.rig.api.TriggerDO(1, true));
    EXPECT_EQ("/config/io.cgi out2=on", c.PostBodies().back());
    states = {{1, 0}};
    EXPECT_EQ(0, c.rig.api.GetDOCurrentState(states));
    EXPECT_EQ(1, states[1]);
}

TEST(DLinkNipca2, AudioIsPcmForEveryAcceptedCodec)
{
    struct Row {
        const char* flags;
        const char* audio;
        int codec;
        int ret;
        std::vector<std::string> bodies;
        std::vector<int64_t> sleeps;
    } rows[] = {
        {"", "G711", 2, 0, {"/config/audio.cgi codec=PCM&profileid=1"}, {3000000}},
        {"", "G711", 3, RET_CAMAPI_NO_CAPABILITY, {}, {}},
        {"OPEN_MIC", "G711", 4, 0, {"/config/mic.cgi enable=yes", "/config/audio.cgi codec=PCM&profileid=1"},
         {3000000}},
        {"", "", 2, 0, {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.flags) + std::to_string(r.codec));
        Cam2 c(kDome, Cap(r.flags, {{"audio_format", r.audio}}));
        EXPECT_EQ(r.ret, c.rig.api.SetAudio(r.codec));
        EXPECT_EQ(r.bodies, c.PostBodies());
        EXPECT_EQ(r.sleeps, c.rig.clock.Sleeps());
        const size_t before = c.PostBodies().size();
        EXPECT_EQ(0, c.rig.api.SetAudio(2));
        if (r.audio[0] != '\0') {
            EXPECT_EQ("PCM", c.cam.Get("/config/audio.cgi?profileid=1", "codec"));
            EXPECT_EQ(r.ret == 0 ? before : before + 1, c.PostBodies().size());  // PCM already: no write
        }
    }
}

}  // namespace
