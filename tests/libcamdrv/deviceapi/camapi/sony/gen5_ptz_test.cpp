// The generation-5 driver's lens steps, continuous moves, area zoom and presets against the
// Sony camera model, with a PTZ capability file loaded.
#include <gtest/gtest.h>
#include <json/json.h>

#include "deviceapi/camapi/sony/sonygen5api.h"
#include "drivertest.h"
#include "rig/sonymodel.h"
#include "tempdir.h"

namespace {

using Gen5PtzRig = owtest::DriverRig<SONYAPI_GEN5>;

struct Gen5PtzCam {
    explicit Gen5PtzCam(const std::string& extra = "")
    {
        dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/Sony.conf",
                      rig.Fixture("sony/gen6.cap") + extra);
        Json::Value options;
        options["vendor"] = "Sony";
        options["model"] = "SNC-EP580";
        EXPECT_EQ(0, rig.api.Cap().Load(1, options, ""));
        if (!extra.empty()) {
            // the extra lines are a section of their own model
            options["model"] = "SNC-EP581";
            EXPECT_EQ(0, rig.api.Cap().Load(1, options, ""));
        }
        cam.Load(rig.Fixture("sony/gen5.params"));
        cam.Load("ptzf.Relative=\nptzf.ContinuousPanTiltZoom=\nptzf.Move=\nptzf.Areazoom=\nfocuszoom.FzRelativeFocus=\n"
                 "focuszoom.FzRelativeZF=\nfocuszoom.FzMove=\npresetposition.HomePos=\npresetposition.PresetCall=\n"
                 "presetposition.PresetSet=\npresetposition.PresetClear=\n");
    }
    owtest::TempDir dir;
    Gen5PtzRig rig;
    owtest::SonyModel cam{rig.dev};
};

TEST(SonyGen5Ptz, StepsMovesAndStops)
{
    struct Case {
        const char* name;
        int (*op)(SONYAPI_GEN5&);
        int result;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"step right", [](SONYAPI_GEN5& a) { return a.LensPTZ(1, 0); }, 0, {"GET /command/ptzf.cgi?Relative=0602"}},
        {"home", [](SONYAPI_GEN5& a) { return a.LensPTZ(33, 0); }, 0,
         {"GET /command/presetposition.cgi?HomePos=ptz-recall"}},
        {"zoom in", [](SONYAPI_GEN5& a) { return a.LensPTZ(34, 0); }, 0, {"GET /command/ptzf.cgi?Relative=1105"}},
        {"one-push focus", [](SONYAPI_GEN5& a) { return a.LensPTZ(40, 0); }, 0,
         {"GET /command/focuszoom.cgi?FzMove=onepushaf,8"}},
        {"code 36", [](SONYAPI_GEN5& a) { return a.LensPTZ(36, 0); }, RET_CAMAPI_INVALID_PARAM, {}},
        {"up at 5 of 24", [](SONYAPI_GEN5& a) { return a.LensPTZSpeedStart(9, 5, 0); }, 0,
         {"GET /command/ptzf.cgi?ContinuousPanTiltZoom=0,24,0"}},
        {"left at the middle level", [](SONYAPI_GEN5& a) { return a.LensPTZStart(17, 0); }, 0,
         {"GET /command/ptzf.cgi?ContinuousPanTiltZoom=-14,0,0"}},
        {"tele at 3 of 1..7", [](SONYAPI_GEN5& a) { return a.LensPTZSpeedStart(34, 3, 0); }, 0,
         {"GET /command/ptzf.cgi?Move=tele,4"}},
        {"focus has no move", [](SONYAPI_GEN5& a) { return a.LensPTZSpeedStart(38, 3, 0); }, RET_CAMAPI_INVALID_PARAM,
         {}},
        {"zoom stop", [](SONYAPI_GEN5& a) { return a.LensPTZStop(35, 0); }, 0, {"GET /command/ptzf.cgi?Move=stop,zoom"}},
        {"pan stop", [](SONYAPI_GEN5& a) { return a.LensPTZStop(5, 0); }, 0,
         {"GET /command/ptzf.cgi?ContinuousPanTiltZoom=0,0,0"}},
        {"area zoom at the corner", [](SONYAPI_GEN5& a) { return a.LensABSPosition(640, 480); }, 0,
         {"POST /command/ptzf.cgi?Areazoom=960,540,0,0"}},
        {"area zoom at the origin", [](SONYAPI_GEN5& a) { return a.LensABSPosition(0, 0); }, 0,
         {"POST /command/ptzf.cgi?Areazoom=-960,-540,0,0"}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Gen5PtzCam c;
        EXPECT_EQ(tc.result, tc.op(c.rig.api));
        const std::vector<std::string> targets = c.rig.Targets();
        // The area zoom reads the picture size first.
        EXPECT_EQ(tc.targets, std::vector<std::string>(targets.begin() + (tc.name[0] == 'a' ? 1 : 0), targets.end()));
    }
    Gen5PtzCam c;
    c.rig.dev.ClearRequests();
    c.cam.Set("camera.ImageSize1", "1920");
    EXPECT_EQ(RET_CAMAPI_FAIL, c.rig.api.LensABSPosition(1, 1));
    c.cam.Remove("camera.ImageSize1");
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, c.rig.api.LensABSPosition(1, 1));
    const std::vector<owtest::FakeRequest> reqs = c.rig.dev.Requests();
    EXPECT_EQ(2u, reqs.size());
}

TEST(SonyGen5Presets, SetClearsFirstAndTheListClearsForeignInOneRequest)
{
    Gen5PtzCam c;
    EXPECT_EQ(0, c.rig.api.SetPreset(2, "korv2 hall"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetPreset(1, "korv2 hall"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetPreset(1, "korv1&x"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetPreset(16, "korv16"));
    EXPECT_EQ(0, c.rig.api.DelPreset(4, ""));
    EXPECT_EQ(0, c.rig.api.LensPreset(0, ""));
    EXPECT_EQ(0, c.rig.api.LensSpeedPreset(0, "", 5));
    EXPECT_EQ((std::vector<std::string>{"POST /command/presetposition.cgi?PresetClear=3",
                                        "POST /command/presetposition.cgi?PresetSet=3,korv2%20hall",
                                        "POST /command/presetposition.cgi?PresetClear=5",
                                        "GET /command/presetposition.cgi?PresetCall=1,15",
                                        "GET /command/presetposition.cgi?PresetCall=1,24"}),
              c.rig.Targets());
    for (const owtest::FakeRequest& r : c.rig.dev.Requests()) {
        EXPECT_EQ(r.method == "POST" ? "?" : "", r.body);
    }
    EXPECT_EQ((std::vector<int64_t>{2000000, 2000000}), c.rig.clock.Sleeps());

    c.rig.dev.ClearRequests();
    c.cam.Load("presetposition.PresetName=1,korv0,2,Gate,3,,4,korv3,5,x,4,korv9,20,y\n");
    std::map<int, std::string> presets;
    EXPECT_EQ(0, c.rig.api.GetPresets(presets));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0"}, {3, "korv3"}}), presets);
    EXPECT_EQ((std::vector<std::string>{"GET /command/inquiry.cgi?inq=presetposition",
                                        "POST /command/presetposition.cgi?PresetClear=2,5"}),
              c.rig.Targets());
}

}  // namespace
