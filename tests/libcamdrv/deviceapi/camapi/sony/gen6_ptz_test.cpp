// The generation-6 driver's moves, lens steps and presets against the Sony camera model, with
// the camera's capability file loaded.
#include <gtest/gtest.h>
#include <json/json.h>

#include "deviceapi/camapi/sony/sonygen6api.h"
#include "drivertest.h"
#include "rig/sonymodel.h"
#include "tempdir.h"

namespace {

using Gen6PtzRig = owtest::DriverRig<SONYAPI_GEN6>;

struct Gen6PtzCam {
    // `drop`: a line of the capability file left out.
    explicit Gen6PtzCam(const std::string& drop = "")
    {
        std::string cap = rig.Fixture("sony/gen6.cap");
        if (!drop.empty()) {
            cap.erase(cap.find(drop), drop.size() + 1);
        }
        dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/Sony.conf", cap);
        Json::Value options;
        options["vendor"] = "Sony";
        options["model"] = "SNC-EP580";
        EXPECT_EQ(0, rig.api.Cap().Load(1, options, ""));
        cam.Load(rig.Fixture("sony/gen6.params"));
        cam.Load("ptzf.ContinuousPanTiltZoom=0,0,0\nfocuszoom.FzMove=\n"
                 "presetposition.HomePos=\npresetposition.PresetCall=\npresetposition.PresetSet=\n"
                 "presetposition.PresetClear=\n");
    }
    owtest::TempDir dir;
    Gen6PtzRig rig;
    owtest::SonyModel cam{rig.dev};
};

TEST(SonyGen6Ptz, MovesAndStops)
{
    struct Case {
        const char* name;
        int (*op)(SONYAPI_GEN6&);
        int result;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"up at level 3", [](SONYAPI_GEN6& a) { return a.LensPTZStart(9, 0); }, 0,
         {"GET /command/ptzf.cgi?ContinuousPanTiltZoom=0,14,0"}},
        {"down left at level 5", [](SONYAPI_GEN6& a) { return a.LensPTZSpeedStart(21, 5, 0); }, 0,
         {"GET /command/ptzf.cgi?ContinuousPanTiltZoom=-24,-24,0"}},
        {"zoom in at 5 of 1..7", [](SONYAPI_GEN6& a) { return a.LensPTZSpeedStart(34, 5, 0); }, 0,
         {"GET /command/ptzf.cgi?ContinuousPanTiltZoom=0,0,7"}},
        {"zoom out at 1", [](SONYAPI_GEN6& a) { return a.LensPTZSpeedStart(35, 1, 0); }, 0,
         {"GET /command/ptzf.cgi?ContinuousPanTiltZoom=0,0,-1"}},
        {"stop", [](SONYAPI_GEN6& a) { return a.LensPTZStop(17, 0); }, 0,
         {"GET /command/ptzf.cgi?ContinuousPanTiltZoom=0,0,0"}},
        {"in-between direction", [](SONYAPI_GEN6& a) { return a.LensPTZStart(3, 0); }, RET_CAMAPI_INVALID_PARAM, {}},
        {"in-between stop", [](SONYAPI_GEN6& a) { return a.LensPTZStop(3, 0); }, RET_CAMAPI_INVALID_PARAM, {}},
        {"home", [](SONYAPI_GEN6& a) { return a.LensPTZ(33, 0); }, 0,
         {"GET /command/presetposition.cgi?HomePos=recall"}},
        {"focus far", [](SONYAPI_GEN6& a) { return a.LensPTZ(39, 0); }, 0,
         {"GET /command/focuszoom.cgi?FzMove=focus,relative,-5"}},
        {"zoom step 36", [](SONYAPI_GEN6& a) { return a.LensPTZ(36, 0); }, RET_CAMAPI_INVALID_PARAM, {}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Gen6PtzCam c;
        EXPECT_EQ(tc.result, tc.op(c.rig.api));
        EXPECT_EQ(tc.targets, c.rig.Targets());
        EXPECT_TRUE(c.cam.Refused().empty());
    }
}

TEST(SonyGen6Ptz, CapabilityDecidesFirst)
{
    Gen6PtzCam noTilt("\ttilt = continuous");
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, noTilt.rig.api.LensPTZStart(9, 0));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, noTilt.rig.api.LensPTZStop(25, 0));
    EXPECT_TRUE(noTilt.rig.Targets().empty());
    Gen6PtzCam noRange("\tzoom_speed_range = 1,7");
    EXPECT_EQ(0, noRange.rig.api.LensPTZSpeedStart(34, 5, 0));
    EXPECT_EQ(std::vector<std::string>{"GET /command/ptzf.cgi?ContinuousPanTiltZoom=0,0,50"}, noRange.rig.Targets());
}

TEST(SonyGen6Presets, SetRecallDelete)
{
    Gen6PtzCam c;
    EXPECT_EQ(0, c.rig.api.SetPreset(0, "korv0 door & gate"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetPreset(1, "gate"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetPreset(16, "korv16"));
    EXPECT_EQ(0, c.rig.api.LensPreset(0, "korv0"));
    EXPECT_EQ(0, c.rig.api.LensSpeedPreset(2, "korv2", 1));
    EXPECT_EQ(0, c.rig.api.LensSpeedPreset(2, "korv2", 3));
    EXPECT_EQ(0, c.rig.api.DelPreset(4, ""));
    EXPECT_EQ((std::vector<std::string>{"GET /command/presetposition.cgi?PresetSet=1,korv0%20door%20%26%20gate,off",
                                        "GET /command/presetposition.cgi?PresetCall=1,15",
                                        "GET /command/presetposition.cgi?PresetCall=3,1",
                                        "GET /command/presetposition.cgi?PresetCall=3,12",
                                        "GET /command/presetposition.cgi?PresetClear=5"}),
              c.rig.Targets());
    EXPECT_EQ("1,korv0 door & gate,off", c.cam.Param("presetposition.PresetSet"));
}

TEST(SonyGen6Presets, ListKeepsOwnAndClearsForeign)
{
    Gen6PtzCam c;
    c.cam.Load("presetposition.PresetName=1,korv0 door,2,gate,4,korv3,7\n");
    std::map<int, std::string> presets{{9, "korv9"}};
    EXPECT_EQ(0, c.rig.api.GetPresets(presets));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0 door"}, {3, "korv3"}, {9, "korv9"}}), presets);
    EXPECT_EQ((std::vector<std::string>{"GET /command/inquiry.cgi?inq=presetposition",
                                        "GET /command/presetposition.cgi?PresetClear=2"}),
              c.rig.Targets());
}

TEST(SonyGen6Presets, ACutListingClearsNothing)
{
    Gen6PtzRig rig;
    rig.dev.On("GET", "/command/inquiry.cgi")
        .Reply(owtest::FakeReply::Truncated("PresetName=1,korv0,2,gate,3,korv2\r\n", 20));
    owtest::SonyModel cam(rig.dev);
    rig.Cap({{"preset", "16"}});
    std::map<int, std::string> presets;
    EXPECT_NE(0, rig.api.GetPresets(presets));
    EXPECT_TRUE(presets.empty());
    EXPECT_EQ(std::vector<std::string>{"GET /command/inquiry.cgi?inq=presetposition"}, rig.Targets());
}

}  // namespace
