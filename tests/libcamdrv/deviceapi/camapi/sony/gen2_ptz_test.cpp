// The generation-2 driver's moves, area zoom and presets against the Sony camera model, with a
// PTZ capability file loaded.
#include <gtest/gtest.h>
#include <json/json.h>

#include "deviceapi/camapi/sony/sonygen2api.h"
#include "drivertest.h"
#include "rig/sonymodel.h"
#include "tempdir.h"

namespace {

using Gen2PtzRig = owtest::DriverRig<SONYAPI_GEN2>;

struct Gen2PtzCam {
    explicit Gen2PtzCam(const std::string& drop = "")
    {
        std::string cap = rig.Fixture("sony/gen6.cap");
        cap.insert(cap.find('\n') + 1, "\tresolutions_mjpeg = 320x240,640x480\n");
        if (!drop.empty()) {
            cap.erase(cap.find(drop), drop.size() + 1);
        }
        dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/Sony.conf", cap);
        Json::Value options;
        options["vendor"] = "Sony";
        options["model"] = "SNC-EP580";
        EXPECT_EQ(0, rig.api.Cap().Load(1, options, ""));
        cam.Load(rig.Fixture("sony/gen2.params"));
        cam.Load("ptzf.Relative=\nptzf.Move=\nptzf.Areazoom=\npresetposition.HomePos=\npresetposition.PresetCall=\n"
                 "presetposition.PresetSet=\npresetposition.PresetClear=\n");
    }
    owtest::TempDir dir;
    Gen2PtzRig rig;
    owtest::SonyModel cam{rig.dev};
};

TEST(SonyGen2Ptz, StepsMovesAndAreaZoom)
{
    struct Case {
        const char* name;
        int (*op)(SONYAPI_GEN2&);
        int result;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"no step up-right", [](SONYAPI_GEN2& a) { return a.LensPTZ(5, 0); }, RET_CAMAPI_INVALID_PARAM, {}},
        {"step down", [](SONYAPI_GEN2& a) { return a.LensPTZ(25, 0); }, 0, {"GET /command/ptzf.cgi?Relative=0202"}},
        {"home", [](SONYAPI_GEN2& a) { return a.LensPTZ(33, 0); }, 0,
         {"GET /command/presetposition.cgi?HomePos=ptz-recall"}},
        {"up-right at 2 of 24", [](SONYAPI_GEN2& a) { return a.LensPTZSpeedStart(5, 2, 0); }, 0,
         {"GET /command/ptzf.cgi?Move=up-right,9"}},
        {"left at the middle level", [](SONYAPI_GEN2& a) { return a.LensPTZStart(17, 0); }, 0,
         {"GET /command/ptzf.cgi?Move=left,14"}},
        {"tele at 5 of 1..7", [](SONYAPI_GEN2& a) { return a.LensPTZSpeedStart(34, 5, 0); }, 0,
         {"GET /command/ptzf.cgi?Move=tele,7"}},
        {"home has no move", [](SONYAPI_GEN2& a) { return a.LensPTZSpeedStart(33, 5, 0); }, 0, {}},
        {"stop", [](SONYAPI_GEN2& a) { return a.LensPTZStop(9, 0); }, 0, {"GET /command/ptzf.cgi?Move=stop,motor"}},
        {"zoom stop", [](SONYAPI_GEN2& a) { return a.LensPTZStop(34, 0); }, 0, {"GET /command/ptzf.cgi?Move=stop,zoom"}},
        {"zoom on the corner", [](SONYAPI_GEN2& a) { return a.LensABSPosition(640, 480); }, 0,
         {"GET /command/inquiry.cgi?inq=camera", "POST /command/ptzf.cgi?Areazoom=320,240,0,0"}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Gen2PtzCam c;
        EXPECT_EQ(tc.result, tc.op(c.rig.api));
        EXPECT_EQ(tc.targets, c.rig.Targets());
    }
    Gen2PtzCam noRange("\tzoom_speed_range = 1,7");
    EXPECT_EQ(0, noRange.rig.api.LensPTZSpeedStart(35, 5, 0));
    EXPECT_EQ(std::vector<std::string>{"GET /command/ptzf.cgi?Move=wide,8"}, noRange.rig.Targets());
    Gen2PtzCam odd;
    odd.cam.Set("camera.ImageSize", "1024");
    EXPECT_EQ(RET_CAMAPI_FAIL, odd.rig.api.LensABSPosition(1, 1));
}

TEST(SonyGen2Presets, SetDeleteRecallAndList)
{
    Gen2PtzCam c;
    EXPECT_EQ(0, c.rig.api.SetPreset(2, "korv2"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetPreset(2, "korv1"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetPreset(2, "korv2=x"));
    EXPECT_EQ(0, c.rig.api.DelPreset(3, ""));
    EXPECT_EQ(0, c.rig.api.LensPreset(3, ""));
    EXPECT_EQ((std::vector<std::string>{"POST /command/presetposition.cgi?PresetClear=3",
                                        "POST /command/presetposition.cgi?PresetSet=3,korv2",
                                        "POST /command/presetposition.cgi?PresetClear=4",
                                        "GET /command/presetposition.cgi?PresetCall=4,15"}),
              c.rig.Targets());
    EXPECT_EQ((std::vector<int64_t>{2000000, 2000000}), c.rig.clock.Sleeps());

    c.rig.dev.ClearRequests();
    c.cam.Load("presetposition.PrePos1=korv0,1,2\npresetposition.PrePos2=door,3,4\npresetposition.PrePos5=korv4\n"
               "presetposition.PrePos6=gate\n");
    std::map<int, std::string> presets;
    EXPECT_EQ(0, c.rig.api.GetPresets(presets));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0"}, {4, "korv4"}}), presets);
    EXPECT_EQ((std::vector<std::string>{"GET /command/inquiry.cgi?inq=presetposition",
                                        "POST /command/presetposition.cgi?PresetClear=2,6"}),
              c.rig.Targets());
}

}  // namespace
