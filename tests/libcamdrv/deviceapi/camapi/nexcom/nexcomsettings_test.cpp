// Nexcom: detection switches, audio input, lens and camera parameters.
#include <gtest/gtest.h>

#include "deviceapi/camapi/nexcom/nexcomapi.h"
#include "drivertest.h"
#include "netns.h"
#include "nexcomcam.h"

namespace {

using NexcomSetPairs = owtest::NexcomCam::Pairs;

struct NexcomSetRig {
    explicit NexcomSetRig(const std::map<std::string, std::string>& extra = {}) : rig(Section(extra)), cam(rig.dev)
    {
        cam.Load(rig.Fixture("nexcom/camera.params"));
    }
    static std::map<std::string, std::string> Section(const std::map<std::string, std::string>& extra)
    {
        std::map<std::string, std::string> s{{"api", "nexcom"}, {"vendor", "Nexcom"}, {"model", "NCb-200"}};
        s.insert(extra.begin(), extra.end());
        return s;
    }
    owtest::DriverRig<NexcomAPI> rig;
    owtest::NexcomCam cam;
};

TEST(NexcomSettings, MotionSwitchesOnAndFillsAnEmptyArea)
{
    NexcomSetRig c;
    EXPECT_EQ(0, c.rig.api.SetMotion(0));
    EXPECT_EQ((std::vector<NexcomSetPairs>{{{"activezone", "1111111111111111111111111"}, {"detection", "1"}}}),
              c.cam.Writes());
    EXPECT_EQ(std::vector<int64_t>{1000000}, c.rig.clock.Sleeps());
    EXPECT_EQ(0, c.rig.api.SetMotion(0));  // on already: only the read
    EXPECT_EQ(1u, c.cam.Writes().size());
    EXPECT_EQ("GET /cgi-bin/get_motiondetection.cgi?activezone&detection", c.rig.Targets().back());
    c.cam.FailReads(401);
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, c.rig.api.SetMotion(0));
}

TEST(NexcomSettings, MotionSensitivityByCase)
{
    const std::pair<std::string, std::string> cases[] = {{"75", "75"}, {"0", "0"}, {"100", "100"}};
    for (const auto& k : cases) {
        NexcomSetRig c;
        EXPECT_EQ(0, c.rig.api.SetMDParam({{1, k.first}}));
        EXPECT_EQ("GET /cgi-bin/set_motiondetection.cgi?sensitivity=" + k.second, c.rig.Targets().back());
    }
    NexcomSetRig c;  // without its entry nothing is sent
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetMDParam({{2, "5"}}));
    EXPECT_TRUE(c.rig.Targets().empty());
}

TEST(NexcomSettings, TamperAlarmAndAudioSwitchOnOnce)
{
    NexcomSetRig c;
    EXPECT_EQ(0, c.rig.api.SetTamperingDet());
    EXPECT_EQ(0, c.rig.api.SetAudio(0));
    EXPECT_EQ((std::vector<NexcomSetPairs>{{{"tamperdetect", "1"}}, {{"audioinenable", "1"}}}), c.cam.Writes());
    EXPECT_EQ((std::vector<int64_t>{1000000, 3000000}), c.rig.clock.Sleeps());
    EXPECT_EQ(0, c.rig.api.SetTamperingDet());
    EXPECT_EQ(0, c.rig.api.SetAudio(0));
    EXPECT_EQ(2u, c.cam.Writes().size());
}

TEST(NexcomSettings, AlarmInputsInTextOrder)
{
    NexcomSetRig none;
    EXPECT_EQ(0, none.rig.api.SetAlarm());
    EXPECT_TRUE(none.rig.Targets().empty());
    NexcomSetRig c;
    c.rig.Cap({{"api", "nexcom"}, {"alarm_input", "10"}});
    EXPECT_EQ(0, c.rig.api.SetAlarm());
    const std::string read = c.rig.Targets()[0];
    EXPECT_EQ(0u, read.find("GET /cgi-bin/get_digitalio.cgi?alarmin10enable&alarmin1enable&alarmin2enable"));
}

TEST(NexcomSettings, LensCommands)
{
    NexcomSetRig c;
    EXPECT_EQ(0, c.rig.api.LensPTZStart(34, 0));
    EXPECT_EQ(0, c.rig.api.LensPTZStop(39, 0));
    EXPECT_EQ(0, c.rig.api.LensPTZ(40, 0));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/set_zoomctrl.cgi?in=1", "GET /cgi-bin/set_focusctrl.cgi?far=0",
                                        "GET /cgi-bin/set_focusctrl.cgi?auto=1"}),
              c.rig.Targets());
    EXPECT_EQ(RET_CAMAPI_NOT_SUPPORT, c.rig.api.LensPTZStart(36, 0));
    EXPECT_EQ(RET_CAMAPI_NOT_SUPPORT, c.rig.api.LensPTZ(34, 0));
    EXPECT_EQ(3u, c.rig.Targets().size());
}

TEST(NexcomSettings, CameraParametersByCase)
{
    struct Case {
        const char* name;
        uint32_t mask;
        bool mirror;
        bool flip;
        int32_t dayNight;
        int32_t osdItems;
        std::vector<NexcomSetPairs> writes;
    };
    const Case cases[] = {
        {"mirror on flip off", 0x6, true, false, 0, 0, {{{"mirrorflip", "1"}}}},
        {"mirror off alone keeps flip", 0x2, false, false, 0, 0, {{{"mirrorflip", "2"}}}},
        {"schedule always writes", 0x20, false, false, 3, 0,
         {{{"dnendtime", "1800"}, {"dnotheruse", "2"}, {"dnstarttime", "700"}, {"dnuse", "1"}, {"scheduledn", "1"}}}},
        {"night mode", 0x20, false, false, 2, 0, {{{"daynight", "2"}, {"scheduledn", "0"}}}},
        {"overlay time and text", 0x40, false, false, 0, 0x6,
         {{{"datestamp", "0"}, {"text1", "1"}, {"timestamp", "1"}}}},
        {"time server off", 0x1, false, false, 0, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        NexcomSetRig c;
        DevParamProfile p;
        p.ParamMask = k.mask;
        p.Mirror = k.mirror;
        p.Flip = k.flip;
        p.ExposureMode = k.dayNight;
        p.ScheduleStartHour = 7;
        p.ScheduleEndHour = 18;
        p.OsdEnabled = true;
        p.OsdItems = static_cast<uint32_t>(k.osdItems);
        p.NtpServer = "disable";
        EXPECT_EQ(0, c.rig.api.SetCamParam(p));
        EXPECT_EQ(k.writes, c.cam.Writes());
    }
}

TEST(NexcomSettings, NamedTimeServerSwitchesToNtp)
{
    NexcomSetRig c;
    DevParamProfile p;
    p.ParamMask = 0x1;
    p.NtpServer = "ntp.example.org";
    EXPECT_EQ(0, c.rig.api.SetCamParam(p));
    EXPECT_EQ((std::vector<NexcomSetPairs>{{{"ntpsvrip", "ntp.example.org"}, {"timemode", "0"}}}), c.cam.Writes());
}

// A driver whose recorder has no address the camera reaches (the camera host is no address).
class NexcomNoNas : public owtest::DriverRig<NexcomAPI>::Api {
public:
    using owtest::DriverRig<NexcomAPI>::Api::Api;
    std::string GetHost() override { return "no such host!"; }
};

TEST(NexcomSettings, RecorderAsTimeServerWithoutAddressFails)
{
    // In a namespace of its own the recorder has no route, so no address for the camera.
    const hosttest::NetnsRun run = hosttest::RunInNetns({}, [] {
        owtest::DriverRig<NexcomAPI> rig([](const owtest::RigConn& c) {
            return std::unique_ptr<owtest::DriverRig<NexcomAPI>::Api>(
                new NexcomNoNas(c.host, c.port, c.user, c.password, c.channel, DeviceCap()));
        });
        owtest::NexcomCam cam(rig.dev);
        cam.Load(rig.Fixture("nexcom/camera.params"));
        DevParamProfile p;
        p.ParamMask = 0x1 | 0x2;
        p.NtpServer = "Ostwatch Suite";
        const int ret = rig.api.SetCamParam(p);
        return std::to_string(ret) + " " + std::to_string(cam.Writes().size()) + " " +
               std::to_string(rig.Targets().size());
    });
    if (!run.ran) {
        GTEST_SKIP() << run.skipReason;
    }
    EXPECT_EQ("1 0 1", run.output);  // only the time read; the camera settings are not touched
}

}  // namespace
