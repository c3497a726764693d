// The generation-7 driver's event, audio, camera-parameter and lens operations against the
// Sony camera model, with the camera's capability file loaded.
#include <gtest/gtest.h>
#include <json/json.h>

#include "deviceapi/camapi/sony/sonygen7api.h"
#include "drivertest.h"
#include "rig/sonymodel.h"
#include "tempdir.h"

namespace {

using Gen7SetRig = owtest::DriverRig<SONYAPI_GEN7>;

struct Gen7SetCam {
    Gen7SetCam()
    {
        Json::Value options;
        options["vendor"] = "Sony";
        options["model"] = "SNC-VB770";
        dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/Sony.conf",
                      rig.Fixture("sony/gen7.cap"));
        EXPECT_EQ(0, rig.api.Cap().Load(1, options, ""));
        rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
        cam.Load(rig.Fixture("sony/gen7.params"));
        cam.Load("system.AlarmData=off\n"
                 "tamper.TamperingFunc=off\n"
                 "objectdetection.DetAreaWin1=\n"
                 "objectdetection.MODMaxObjectSize=640,480\n"
                 "objectdetection.MODMinObjectSize=24,24\n"
                 "objectdetection.MODThreshold1=128\n"
                 "objectdetection.SaveCurrentSetting=off\n"
                 "sensor.ModeSensor1=make\n"
                 "sensor.ModeSensor2=make\n"
                 "camera.AudioIn=off\n"
                 "camera.AudInCodec=g711_64\n"
                 "camera.Eflip=off\n"
                 "system.NtpService=off\n"
                 "system.NtpServer=pool.example\n"
                 "ircf.IrCutFilterMode=manual\n"
                 "ircf.IrCutFilterManual=on\n"
                 "superimpose.SiEnableImage1=off\n"
                 "superimpose.SiFormatArea1Image1=<datetime>\n"
                 "superimpose.SiPositionArea1Image1=10,0,20\n"
                 "superimpose.SiEnableImage2=on\n"
                 "superimpose.SiFormatArea1Image2=<datetime>\n"
                 "superimpose.SiPositionArea1Image2=10,1000,20\n");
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
    Gen7SetRig rig;
    owtest::SonyModel cam{rig.dev};
};

TEST(SonyGen7Events, AlarmTamperingAndMotion)
{
    Gen7SetCam c;
    EXPECT_EQ(0, c.rig.api.SetAlarm());
    EXPECT_EQ(0, c.rig.api.SetAlarm());  // on already: the inquiry alone
    EXPECT_EQ(0, c.rig.api.SetTamperingDet());
    EXPECT_EQ(0, c.rig.api.SetMotion(50));
    EXPECT_EQ((std::vector<std::string>{"GET /command/system.cgi?AlarmData=on", "GET /command/tamper.cgi?TamperingFunc=on",
                                        "GET /command/objectdetection.cgi?DetAreaWin1=0,0,1919,0,1919,1079,0,1079&"
                                        "MODMaxObjectSize=1920,1080&SaveCurrentSetting=on"}),
              c.Writes());
    EXPECT_TRUE(c.rig.clock.Sleeps().empty());
    // The camera's own area now: nothing written.
    c.rig.dev.ClearRequests();
    EXPECT_EQ(0, c.rig.api.SetMotion(50));
    EXPECT_TRUE(c.Writes().empty());
    EXPECT_TRUE(c.cam.Refused().empty());
}

TEST(SonyGen7Events, FailuresAreReturned)
{
    Gen7SetRig rig;
    rig.dev.On("GET", "/command/tamper.cgi").Reply(owtest::FakeReply::Status(401));
    owtest::SonyModel cam(rig.dev);
    cam.Load("system.AlarmData=on\ntamper.TamperingFunc=off\nobjectdetection.MODMaxObjectSize=1,1\n");
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, rig.api.SetTamperingDet());
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, rig.api.SetMotion(1));  // no DetAreaWin1
    rig.dev.Stop();
    EXPECT_EQ(RET_CAMAPI_CONNECT_FAIL, rig.api.SetTamperingDet());
}

TEST(SonyGen7Events, MotionParametersInputsAndAudio)
{
    struct Case {
        const char* name;
        int (*op)(SONYAPI_GEN7&);
        int result;
        std::vector<std::string> writes;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"sensitivity 99, size 10",
         [](SONYAPI_GEN7& a) { return a.SetMDParam({{1, "99"}, {4, "10"}}); }, 0,
         {"GET /command/objectdetection.cgi?MODThreshold1=0"}, {}},
        {"sensitivity 50, size 30",
         [](SONYAPI_GEN7& a) { return a.SetMDParam({{1, "50"}, {4, "30"}, {8, "3"}}); }, 0,
         {"GET /command/objectdetection.cgi?MODMinObjectSize=30,30"}, {}},
        {"without the size id", [](SONYAPI_GEN7& a) { return a.SetMDParam({{1, "50"}}); }, RET_CAMAPI_INVALID_PARAM, {},
         {}},
        {"inputs make and break",
         [](SONYAPI_GEN7& a) { return a.SetDINormalState({{0, 0}, {1, 1}}); }, 0,
         {"GET /command/sensor.cgi?ModeSensor1=make&ModeSensor2=break"}, {}},
        {"unknown state", [](SONYAPI_GEN7& a) { return a.SetDINormalState({{0, 2}}); }, 0, {}, {}},
        {"g.726 in", [](SONYAPI_GEN7& a) { return a.SetAudio(3); }, 0,
         {"GET /command/camera.cgi?AudInCodec=g726_40&AudioIn=on"}, {2000000}},
        {"pcm refused", [](SONYAPI_GEN7& a) { return a.SetAudio(1); }, RET_CAMAPI_INVALID_PARAM, {}, {}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Gen7SetCam c;
        EXPECT_EQ(tc.result, tc.op(c.rig.api));
        EXPECT_EQ(tc.writes, c.Writes());
        EXPECT_EQ(tc.sleeps, c.rig.clock.Sleeps());
        EXPECT_TRUE(c.cam.Refused().empty());
    }
}

TEST(SonyGen7CamParam, StepsOfTheMask)
{
    struct Case {
        const char* name;
        void (*edit)(DevParamProfile&);
        int result;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {"empty mask", [](DevParamProfile&) {}, 0, {}},
        {"time server by name",
         [](DevParamProfile& p) {
             p.ParamMask = 0x01;
             p.NtpServer = "ntp server&x";
         },
         0, {"GET /command/system.cgi?NtpServer=ntp%20server%26x&NtpService=on"}},
        {"time server off", [](DevParamProfile& p) { p.ParamMask = 0x01, p.NtpServer = "disable"; }, 0, {}},
        {"flip", [](DevParamProfile& p) { p.ParamMask = 0x08, p.Rotation = 2; }, 0,
         {"GET /command/camera.cgi?Eflip=on"}},
        {"rotation without camera text", [](DevParamProfile& p) { p.ParamMask = 0x09, p.Rotation = 1; },
         RET_CAMAPI_INVALID_PARAM, {}},
        {"exposure auto keeps the manual value", [](DevParamProfile& p) { p.ParamMask = 0x20; }, 0,
         {"GET /command/ircf.cgi?IrCutFilterMode=auto"}},
        {"exposure day", [](DevParamProfile& p) { p.ParamMask = 0x20, p.ExposureMode = 1; }, 0,
         {"GET /command/ircf.cgi?IrCutFilterManual=off"}},
        {"exposure schedule refused", [](DevParamProfile& p) { p.ParamMask = 0x20, p.ExposureMode = 3; },
         RET_CAMAPI_INVALID_PARAM, {}},
        {"time stamp at the bottom",
         [](DevParamProfile& p) {
             p.ParamMask = 0x40;
             p.OsdEnabled = true;
             p.OsdPosition = 1;
         },
         0, {"GET /command/superimpose.cgi?SiEnableImage1=on&SiPositionArea1Image1=10,1000,20"}},
        {"time stamp off at an unknown place",
         [](DevParamProfile& p) {
             p.ParamMask = 0x40;
             p.OsdPosition = 4;
         },
         0, {"GET /command/superimpose.cgi?SiEnableImage2=off"}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Gen7SetCam c;
        DevParamProfile p;
        tc.edit(p);
        EXPECT_EQ(tc.result, c.rig.api.SetCamParam(p));
        EXPECT_EQ(tc.writes, c.Writes());
        EXPECT_EQ(std::vector<int64_t>(tc.writes.size(), 2000000), c.rig.clock.Sleeps());
        EXPECT_TRUE(c.cam.Refused().empty());
    }
}

TEST(SonyGen7CamParam, ThisSystemAsTimeServer)
{
    Gen7SetCam c;
    DevParamProfile p;
    p.ParamMask = 0x01;
    p.NtpServer = "Ostwatch Suite";
    const std::string address = c.rig.api.GetCamParamNtpServer(p);
    ASSERT_FALSE(address.empty());
    EXPECT_EQ(0, c.rig.api.SetCamParam(p));
    EXPECT_EQ(std::vector<std::string>{"GET /command/system.cgi?NtpServer=" + address + "&NtpService=on"}, c.Writes());
    EXPECT_EQ("on", c.cam.Param("system.NtpService"));
}

TEST(SonyGen7CamParam, ShortPositionLeftAloneAndFailuresReturned)
{
    Gen7SetCam c;
    c.cam.Set("superimpose.SiPositionArea1Image1", "10");
    DevParamProfile p;
    p.ParamMask = 0x40;
    p.OsdPosition = 1;
    EXPECT_EQ(0, c.rig.api.SetCamParam(p));
    EXPECT_EQ("10", c.cam.Param("superimpose.SiPositionArea1Image1"));
    c.cam.Remove("system.NtpServer");
    p.ParamMask = 0x41;
    p.NtpServer = "time.example";
    c.rig.dev.ClearRequests();
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, c.rig.api.SetCamParam(p));
    EXPECT_TRUE(c.Writes().empty());
}

TEST(SonyGen7Lens, StepsOfTheTable)
{
    Gen7SetCam c;
    c.cam.Load("focuszoom.FzMove=\n");
    EXPECT_EQ(0, c.rig.api.LensPTZ(34, 3));
    EXPECT_EQ(0, c.rig.api.LensPTZ(39, 3));
    EXPECT_EQ(0, c.rig.api.LensPTZ(40, 3));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.LensPTZ(36, 3));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, c.rig.api.LensPTZ(1, 3));
    EXPECT_EQ((std::vector<std::string>{"GET /command/focuszoom.cgi?FzMove=zoom,relative,1500",
                                        "GET /command/focuszoom.cgi?FzMove=focus,relative,-1500",
                                        "GET /command/focuszoom.cgi?FzMove=focus,auto,0"}),
              c.Writes());
}

}  // namespace
