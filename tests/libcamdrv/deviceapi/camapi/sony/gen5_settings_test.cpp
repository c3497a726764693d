// The generation-5 driver's alarm, motion, audio and camera-parameter operations against the
// Sony camera model, with the models' quirks of the capability.
#include <gtest/gtest.h>

#include "deviceapi/camapi/sony/sonygen5api.h"
#include "drivertest.h"
#include "rig/sonymodel.h"

namespace {

using Gen5SetRig = owtest::DriverRig<SONYAPI_GEN5>;
using Gen5SetCap = std::map<std::string, std::string>;

struct Gen5SetCam {
    explicit Gen5SetCam(const Gen5SetCap& cap) : rig(cap)
    {
        cam.Load(rig.Fixture("sony/gen5.params"));
        cam.Load("system.AlarmData=off\n"
                 "motiondetection.Od99Win1=off\nmotiondetection.Od99Win1Area=1,1,2,2\nmotiondetection.Od99Win1Mode=det\n"
                 "motiondetection.Od99Mode=mod\nmotiondetection.PositionMode=current\n"
                 "motiondetection.Od99ThresholdR=10\nmotiondetection.Od99ThresholdG=10\n"
                 "motiondetection.Od99ThresholdB=10\nmotiondetection.Od99MinObjectSize=8,8\n"
                 "lod.LODSensitivity=20\nlod.LODMinObjectSize=middle\n"
                 "camera.AudioIn=on\ncamera.AudioInVolume=7\ncamera.AudInCodec=g711_64\n"
                 "camera.DayNightMode=auto\ncamera.DayNight=off\ncamera.DnSchedule=\ncamera.Eflip=off\n"
                 "system.NtpService=off\nsystem.NtpServer=\n"
                 "system.SiEnable=off\nsystem.SiFormat1=\nsystem.SiFormat5=\n"
                 "system.SiEnableImage1=off\nsystem.SiEnableImage2=off\nsystem.SiEnableImage3=off\n"
                 "system.SiFormat1Image1=\nsystem.SiFormat1Image2=\nsystem.SiFormat1Image3=\n");
        cam.Set("camera.ImageSize1", "1280,720");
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
    Gen5SetRig rig;
    owtest::SonyModel cam{rig.dev};
};

TEST(SonyGen5Settings, EventsAndAudio)
{
    struct Case {
        const char* name;
        Gen5SetCap cap;
        int (*op)(SONYAPI_GEN5&);
        int result;
        std::vector<std::string> writes;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"window over stream 1", {}, [](SONYAPI_GEN5& a) { return a.SetMotion(0); }, 0,
         {"GET /command/system.cgi?AlarmData=on",
          "GET /command/motiondetection.cgi?Od99Mode=mod&Od99Win1=on&Od99Win1Area=1,1,1280,720&Od99Win1Mode=det&"
          "PositionMode=current"},
         {}},
        {"newer motion: alarm data only", {{"api_specific", "MD_V2"}}, [](SONYAPI_GEN5& a) { return a.SetMotion(0); }, 0,
         {"GET /command/system.cgi?AlarmData=on"}, {}},
        {"od parameters always written", {},
         [](SONYAPI_GEN5& a) { return a.SetMDParam({{1, "70"}, {2, "0"}, {3, "20"}, {4, "50"}}); }, 0,
         {"GET /command/motiondetection.cgi?Od99MinObjectSize=32,32&Od99ThresholdB=20&Od99ThresholdG=20&"
          "Od99ThresholdR=20"},
         {}},
        {"od threshold from the sensitivity", {{"api_specific", "MD_PARAM_SENSITIVITY"}},
         [](SONYAPI_GEN5& a) { return a.SetMDParam({{1, "70"}, {2, "0"}, {3, "20"}, {4, "-1"}}); }, 0,
         {"GET /command/motiondetection.cgi?Od99MinObjectSize=8,8&Od99ThresholdB=30&Od99ThresholdG=30&"
          "Od99ThresholdR=30"},
         {}},
        {"lod as the camera holds it", {{"api_specific", "MD_V2"}},
         [](SONYAPI_GEN5& a) { return a.SetMDParam({{1, "70"}, {2, "0"}, {3, "20"}, {4, "50"}}); }, 0, {}, {}},
        {"lod size class", {{"api_specific", "MD_V2"}},
         [](SONYAPI_GEN5& a) { return a.SetMDParam({{1, "70"}, {2, "0"}, {3, "20"}, {4, "70"}}); }, 0,
         {"GET /command/lod.cgi?LODMinObjectSize=large"}, {}},
        {"without the percentage", {},
         [](SONYAPI_GEN5& a) { return a.SetMDParam({{1, "70"}, {3, "20"}, {4, "50"}}); }, RET_CAMAPI_INVALID_PARAM, {},
         {}},
        {"g.726 in, longer sleep", {{"audio_format", "G711"}, {"api_specific", "SLEEP_LONGER"}},
         [](SONYAPI_GEN5& a) { return a.SetAudio(3); }, 0,
         {"GET /command/camera.cgi?AudInCodec=g726_32&AudioIn=on&AudioInVolume=7"}, {10000000}},
        {"g.711 as held", {{"audio_format", "G711"}}, [](SONYAPI_GEN5& a) { return a.SetAudio(2); }, 0, {}, {}},
        {"pcm refused", {{"audio_format", "G711"}}, [](SONYAPI_GEN5& a) { return a.SetAudio(1); },
         RET_CAMAPI_INVALID_PARAM, {}, {}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Gen5SetCam c(tc.cap);
        EXPECT_EQ(tc.result, tc.op(c.rig.api));
        EXPECT_EQ(tc.writes, c.Writes());
        EXPECT_EQ(tc.sleeps, c.rig.clock.Sleeps());
        EXPECT_TRUE(c.cam.Refused().empty());
    }
}

TEST(SonyGen5Settings, CameraParameters)
{
    struct Case {
        const char* name;
        Gen5SetCap cap;
        void (*edit)(DevParamProfile&);
        int result;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {"time server off as held", {}, [](DevParamProfile& p) { p.ParamMask = 0x01, p.NtpServer = "disable"; }, 0, {}},
        {"time server by name", {},
         [](DevParamProfile& p) { p.ParamMask = 0x01, p.NtpServer = "time.example"; }, 0,
         {"GET /command/system.cgi?NtpServer=time.example&NtpService=on"}},
        {"time stamp, one switch", {{"api_specific", "OSD_V2"}},
         [](DevParamProfile& p) { p.ParamMask = 0x40, p.OsdEnabled = true, p.OsdPosition = 2; }, 0,
         {"GET /command/system.cgi?SiEnable=on&SiFormat1=<datetime>"}},
        {"time stamp on three images", {{"multi_streams", "3"}},
         [](DevParamProfile& p) { p.ParamMask = 0x40, p.OsdEnabled = true, p.OsdPosition = 2; }, 0,
         {"GET /command/system.cgi?SiEnableImage1=on&SiEnableImage2=on&SiEnableImage3=on&"
          "SiFormat1Image1=<datetime>&SiFormat1Image2=<datetime>&SiFormat1Image3=<datetime>"}},
        {"position 6: switches only", {{"multi_streams", "2"}},
         [](DevParamProfile& p) { p.ParamMask = 0x40, p.OsdEnabled = true, p.OsdPosition = 6; }, 0,
         {"GET /command/system.cgi?SiEnableImage1=on&SiEnableImage2=on"}},
        {"day/night schedule and flip", {},
         [](DevParamProfile& p) {
             p.ParamMask = 0x28;
             p.ExposureMode = 3;
             p.ScheduleStartHour = 6;
             p.ScheduleEndHour = 18;
             p.Rotation = 2;
         },
         0,
         {"GET /command/camera.cgi?DayNightMode=timer&DnSchedule=1,1800,0600,1,1800,0600,1,1800,0600,1,1800,0600,"
          "1,1800,0600,1,1800,0600,1,1800,0600&Eflip=on"}},
        {"night", {}, [](DevParamProfile& p) { p.ParamMask = 0x20, p.ExposureMode = 2; }, 0,
         {"GET /command/camera.cgi?DayNight=on&DayNightMode=manual"}},
        {"mode 4 refused", {}, [](DevParamProfile& p) { p.ParamMask = 0x21, p.ExposureMode = 4; },
         RET_CAMAPI_INVALID_PARAM, {}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Gen5SetCam c(tc.cap);
        DevParamProfile p;
        tc.edit(p);
        EXPECT_EQ(tc.result, c.rig.api.SetCamParam(p));
        EXPECT_EQ(tc.writes, c.Writes());
        EXPECT_TRUE(c.cam.Refused().empty());
    }
}

}  // namespace
