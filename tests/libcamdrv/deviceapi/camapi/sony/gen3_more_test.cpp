// The generation-3 driver's steps, presets, motion, alarm and audio against the Sony camera
// model, with a PTZ capability file loaded.
#include <gtest/gtest.h>
#include <json/json.h>

#include "deviceapi/camapi/sony/sonygen3api.h"
#include "drivertest.h"
#include "rig/sonymodel.h"
#include "tempdir.h"

namespace {

using Gen3MoreRig = owtest::DriverRig<SONYAPI_GEN3>;

struct Gen3MoreCam {
    explicit Gen3MoreCam(const std::string& extra = "")
    {
        std::string cap = rig.Fixture("sony/gen6.cap");
        cap.insert(cap.find('\n') + 1, "\tresolutions_mjpeg = 320x240,640x480\n\taudio_format = G711\n" + extra);
        dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/Sony.conf", cap);
        Json::Value options;
        options["vendor"] = "Sony";
        options["model"] = "SNC-EP580";
        EXPECT_EQ(0, rig.api.Cap().Load(1, options, ""));
        cam.Load(rig.Fixture("sony/gen3.params"));
        cam.Load("ptzf.Relative=\npresetposition.HomePos=\npresetposition.PresetCall=\npresetposition.PresetSet=\n"
                 "presetposition.PresetClear=\nsystem.AlarmData=on\n"
                 "motiondetection.Od99Win1=off\nmotiondetection.Od99Win1Area=1,1,2,2\nmotiondetection.Od99Win1Mode=det\n"
                 "motiondetection.Od99Mode=mod\nmotiondetection.PositionMode=current\n"
                 "motiondetection.Od99ThresholdR=10\nmotiondetection.Od99ThresholdG=10\n"
                 "motiondetection.Od99ThresholdB=10\nmotiondetection.Od99MinObjectSize=8,8\n"
                 "camera.AudioIn=off\ncamera.AudioInVolume=5\ncamera.AudInCodec=g711_64\n");
    }
    std::vector<std::string> Writes() const
    {
        std::vector<std::string> out;
        for (const std::string& t : rig.Targets()) {
            if (t.find("inquiry.cgi") == std::string::npos) {
                out.push_back(t);
            }
        }
        return out;
    }
    owtest::TempDir dir;
    Gen3MoreRig rig;
    owtest::SonyModel cam{rig.dev};
};

TEST(SonyGen3More, StepsPresetsEventsAndAudio)
{
    struct Case {
        const char* name;
        int (*op)(SONYAPI_GEN3&);
        int result;
        std::vector<std::string> writes;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"step up, then a pause", [](SONYAPI_GEN3& a) { return a.LensPTZ(9, 0); }, 0,
         {"GET /command/ptzf.cgi?Relative=0802"}, {200000}},
        {"no step up-right", [](SONYAPI_GEN3& a) { return a.LensPTZ(5, 0); }, RET_CAMAPI_INVALID_PARAM, {}, {}},
        {"recall fast", [](SONYAPI_GEN3& a) { return a.LensSpeedPreset(0, "", 5); }, 0,
         {"GET /command/presetposition.cgi?PresetCall=1,24"}, {}},
        {"set", [](SONYAPI_GEN3& a) { return a.SetPreset(1, "korv1 porch"); }, 0,
         {"GET /command/presetposition.cgi?PresetClear=2", "GET /command/presetposition.cgi?PresetSet=2,korv1%20porch"},
         {2000000}},
        {"delete", [](SONYAPI_GEN3& a) { return a.DelPreset(1, ""); }, 0,
         {"GET /command/presetposition.cgi?PresetClear=2"}, {2000000}},
        {"window over 640x480", [](SONYAPI_GEN3& a) { return a.SetMotion(0); }, 0,
         {"GET /command/motiondetection.cgi?Od99Mode=mod&Od99Win1=on&Od99Win1Area=1,1,640,480&Od99Win1Mode=det&"
          "PositionMode=current"},
         {}},
        {"thresholds kept, size 50", [](SONYAPI_GEN3& a) { return a.SetMDParam({{3, "-1"}, {4, "50"}}); }, 0,
         {"GET /command/motiondetection.cgi?Od99MinObjectSize=32,32&Od99ThresholdB=10&Od99ThresholdG=10&"
          "Od99ThresholdR=10"},
         {}},
        {"audio on", [](SONYAPI_GEN3& a) { return a.SetAudio(2); }, 0,
         {"GET /command/camera.cgi?AudInCodec=g711_64&AudioIn=on&AudioInVolume=10"}, {4000000}},
        {"aac refused", [](SONYAPI_GEN3& a) { return a.SetAudio(4); }, RET_CAMAPI_INVALID_PARAM, {}, {}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Gen3MoreCam c;
        EXPECT_EQ(tc.result, tc.op(c.rig.api));
        EXPECT_EQ(tc.writes, c.Writes());
        EXPECT_EQ(tc.sleeps, c.rig.clock.Sleeps());
        EXPECT_TRUE(c.cam.Refused().empty());
    }
    Gen3MoreCam half("\tapi_specific = AUDIO_VOLUME_HALF\n");
    EXPECT_EQ(0, half.rig.api.SetAudio(3));
    EXPECT_EQ(std::vector<std::string>{"GET /command/camera.cgi?AudInCodec=g726_32&AudioIn=on&AudioInVolume=0"},
              half.Writes());
}

TEST(SonyGen3More, ListKeepsOwnAndClearsForeignInOneRequest)
{
    Gen3MoreCam c;
    c.cam.Load("presetposition.PresetName=1,korv0,2,B,3\n");
    std::map<int, std::string> presets;
    EXPECT_EQ(0, c.rig.api.GetPresets(presets));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0"}}), presets);
    EXPECT_EQ(std::vector<std::string>{"GET /command/presetposition.cgi?PresetClear=2"}, c.Writes());
}

}  // namespace
