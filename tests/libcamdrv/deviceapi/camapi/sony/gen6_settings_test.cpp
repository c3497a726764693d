// The generation-6 driver's alarm, motion, audio and camera-parameter operations against the
// Sony camera model.
#include <gtest/gtest.h>

#include "deviceapi/camapi/sony/sonygen6api.h"
#include "drivertest.h"
#include "rig/sonymodel.h"

namespace {

using Gen6SetRig = owtest::DriverRig<SONYAPI_GEN6>;
using Gen6SetCap = std::map<std::string, std::string>;

struct Gen6SetCam {
    explicit Gen6SetCam(const Gen6SetCap& cap = Gen6SetCap{{"multi_streams", "2"}, {"audio_format", "G711,G726"}})
        : rig(cap)
    {
        cam.Load(rig.Fixture("sony/gen6.params"));
        cam.Load("system.AlarmData=off\n"
                 "objectdetection.DetAreaWin1=\n"
                 "objectdetection.MODMaxObjectSize=1920,1080\n"
                 "objectdetection.MODMinObjectSize=24,24\n"
                 "objectdetection.MODThreshold=129\n"
                 "camera.AudioIn=on\n"
                 "camera.AudInCodec=g711_64\n"
                 "camera.Eflip=off\n"
                 "system.NtpService=on\n"
                 "system.NtpServer=pool.example\n"
                 "ircf.IrCutFilterMode=auto\n"
                 "ircf.IrCutFilterManual=off\n"
                 "superimpose.SiEnableImage1=off\n"
                 "superimpose.SiFormatArea1Image1=<datetime>\n"
                 "superimpose.SiEnableImage2=on\n"
                 "superimpose.SiFormatArea1Image2=<date>\n");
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
    Gen6SetRig rig;
    owtest::SonyModel cam{rig.dev};
};

TEST(SonyGen6Settings, AlarmMotionParametersAndAudio)
{
    struct Case {
        const char* name;
        int (*op)(SONYAPI_GEN6&);
        int result;
        std::vector<std::string> writes;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"alarm data", [](SONYAPI_GEN6& a) { return a.SetAlarm(); }, 0, {"GET /command/system.cgi?AlarmData=on"}, {}},
        {"motion without a stream capability: the 1280x720 area",
         [](SONYAPI_GEN6& a) { return a.SetMotion(0); }, 0,
         {"GET /command/system.cgi?AlarmData=on", "GET /command/objectdetection.cgi?DetAreaWin1=1,1,1279,1,1279,719,1,719",
          "GET /command/objectdetection.cgi?MODMaxObjectSize=1280,720"},
         {2000000, 2000000}},
        {"sensitivity 99, size 40", [](SONYAPI_GEN6& a) { return a.SetMDParam({{1, "99"}, {4, "40"}}); }, 0,
         {"GET /command/objectdetection.cgi?MODThreshold=1", "GET /command/objectdetection.cgi?MODMinObjectSize=48,48"},
         {}},
        {"sensitivity 50, size 70", [](SONYAPI_GEN6& a) { return a.SetMDParam({{1, "50"}, {4, "70"}}); }, 0,
         {"GET /command/objectdetection.cgi?MODMinObjectSize=96,96"}, {}},
        {"parameters without the sensitivity", [](SONYAPI_GEN6& a) { return a.SetMDParam({{4, "70"}}); },
         RET_CAMAPI_INVALID_PARAM, {}, {}},
        {"g.726 in", [](SONYAPI_GEN6& a) { return a.SetAudio(3); }, 0,
         {"GET /command/camera.cgi?AudInCodec=g726_16"}, {2000000}},
        {"pcm refused", [](SONYAPI_GEN6& a) { return a.SetAudio(1); }, RET_CAMAPI_INVALID_PARAM, {}, {}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Gen6SetCam c;
        EXPECT_EQ(tc.result, tc.op(c.rig.api));
        EXPECT_EQ(tc.writes, c.Writes());
        EXPECT_EQ(tc.sleeps, c.rig.clock.Sleeps());
        EXPECT_TRUE(c.cam.Refused().empty());
    }
    Gen6SetCam mute(Gen6SetCap{});
    EXPECT_EQ(0, mute.rig.api.SetAudio(1));
    EXPECT_TRUE(mute.rig.Targets().empty());
    Gen6SetCam hasArea;
    hasArea.cam.Set("objectdetection.DetAreaWin1", "1,1,9,1,9,9,1,9");
    EXPECT_EQ(0, hasArea.rig.api.SetMotion(0));
    EXPECT_EQ(std::vector<std::string>{"GET /command/system.cgi?AlarmData=on"}, hasArea.Writes());
}

TEST(SonyGen6Settings, CameraParameters)
{
    struct Case {
        const char* name;
        void (*edit)(DevParamProfile&);
        int result;
        std::vector<std::string> writes;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"time server off, no sleep", [](DevParamProfile& p) { p.ParamMask = 0x01, p.NtpServer = "disable"; }, 0,
         {"GET /command/system.cgi?NtpService=off"}, {}},
        {"flip and time stamp", [](DevParamProfile& p) { p.ParamMask = 0x48, p.Rotation = 2, p.OsdEnabled = true; }, 0,
         {"GET /command/camera.cgi?Eflip=on",
          "GET /command/superimpose.cgi?SiEnableImage1=on&SiFormatArea1Image2=<datetime>"},
         {2000000, 2000000}},
        {"night", [](DevParamProfile& p) { p.ParamMask = 0x20, p.ExposureMode = 2; }, 0,
         {"GET /command/ircf.cgi?IrCutFilterManual=on&IrCutFilterMode=manual"}, {2000000}},
        {"rotation 1 refused", [](DevParamProfile& p) { p.ParamMask = 0x28, p.Rotation = 1; },
         RET_CAMAPI_INVALID_PARAM, {}, {}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Gen6SetCam c;
        DevParamProfile p;
        tc.edit(p);
        EXPECT_EQ(tc.result, c.rig.api.SetCamParam(p));
        EXPECT_EQ(tc.writes, c.Writes());
        EXPECT_EQ(tc.sleeps, c.rig.clock.Sleeps());
        EXPECT_TRUE(c.cam.Refused().empty());
    }
}

TEST(SonyGen6Settings, AFlipThatDropsTheConnectionCountsWhenItReadsBack)
{
    for (const bool taken : {true, false}) {
        SCOPED_TRACE(taken ? "flip taken" : "flip lost");
        Gen6SetRig rig(Gen6SetCap{{"multi_streams", "1"}});
        owtest::SonyModel* model = nullptr;
        // The flip write drops the connection; the camera has (or has not) flipped.
        rig.dev.On("GET", "/command/camera.cgi").Handle([&model, taken](const owtest::FakeRequest&) {
            if (taken) {
                model->Set("camera.Eflip", "on");
            }
            return owtest::FakeReply::Abrupt(true);
        });
        owtest::SonyModel cam(rig.dev);
        model = &cam;
        cam.Load("camera.Eflip=off\nsuperimpose.SiEnableImage1=on\nsuperimpose.SiFormatArea1Image1=<datetime>\n");
        DevParamProfile p;
        p.ParamMask = 0x48;
        p.Rotation = 2;
        p.OsdEnabled = true;
        EXPECT_EQ(taken ? 0 : RET_CAMAPI_FAIL, rig.api.SetCamParam(p));
        EXPECT_EQ(std::vector<int64_t>{150000000}, rig.clock.Sleeps());
    }
}

}  // namespace
