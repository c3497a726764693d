// Truen motion, threshold, audio and camera parameters: reads, writes of what differs, waits.
#include <gtest/gtest.h>

#include "deviceapi/devparamprofile.h"
#include "netns.h"
#include "truenrig.h"

using truentest::Cam;
using truentest::Rig;

namespace {

const char kAllDay[] = "111111111111111111111111";
const char kRegion[] = "0000170F00000000000000000000000000000000000000000000000000000000";

}  // namespace

TEST(TruenSettings, MotionWritesEnableAndRegionWaitsThenSchedules)
{
    Cam c;
    EXPECT_EQ(0, c.rig.api.SetMotion(0));
    const std::vector<std::string> w = c.cam.Writes();
    ASSERT_EQ(2u, w.size());
    EXPECT_EQ(std::string("VID_MOTIONENABLE=2&VID_MOTIONREGION=") + kRegion, w[0]);
    EXPECT_EQ(std::string("ETC_MOTIONSCHEFRI=") + kAllDay + "&ETC_MOTIONSCHEMON=" + kAllDay +
                  "&ETC_MOTIONSCHESAT=" + kAllDay + "&ETC_MOTIONSCHESUN=" + kAllDay + "&ETC_MOTIONSCHETHU=" +
                  kAllDay + "&ETC_MOTIONSCHETUE=" + kAllDay + "&ETC_MOTIONSCHEWED=" + kAllDay,
              w[1]);
    EXPECT_EQ((std::vector<int64_t>{20000000}), c.rig.clock.Sleeps());
    EXPECT_EQ("GET /httpapi/ReadParam?action=readparam&ETC_MOTIONSCHEFRI=0&ETC_MOTIONSCHEMON=0&ETC_MOTIONSCHESAT=0&"
              "ETC_MOTIONSCHESUN=0&ETC_MOTIONSCHETHU=0&ETC_MOTIONSCHETUE=0&ETC_MOTIONSCHEWED=0&"
              "VID_MOTIONENABLE=0&VID_MOTIONREGION=0",
              c.rig.Targets()[0]);
    // Again: nothing differs, nothing written, no wait.
    EXPECT_EQ(0, c.rig.api.SetMotion(0));
    EXPECT_EQ(2u, c.cam.Writes().size());
    EXPECT_EQ(1u, c.rig.clock.Sleeps().size());
}

TEST(TruenSettings, MotionReturnsItsFailedRead)
{
    Cam c;
    c.cam.FailReads(401);
    EXPECT_EQ(5, c.rig.api.SetMotion(0));
    EXPECT_TRUE(c.cam.Writes().empty());
}

TEST(TruenSettings, MotionThresholdFromSensitivity)
{
    struct Row {
        const char* sensitivity;
        int ret;
        const char* threshold;  // the camera's value afterwards
        size_t writes;
    } rows[] = {
        {"0", 0, "10", 1}, {"9", 0, "9", 1}, {"49", 0, "5", 0}, {"98", 0, "1", 1},
        {"100", 0, "0", 1}, {"-5", 0, "5", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.sensitivity);
        Cam c;
        EXPECT_EQ(r.ret, c.rig.api.SetMDParam({{1, r.sensitivity}, {2, "7"}}));
        EXPECT_EQ(r.threshold, c.cam.Get("VID_MDTHRESHOLD"));
        EXPECT_EQ(r.writes, c.cam.Writes().size());
    }
    Cam c;
    EXPECT_EQ(3, c.rig.api.SetMDParam({{2, "50"}}));
    EXPECT_TRUE(c.rig.Targets().empty());
}

TEST(TruenSettings, AudioCodecThenTwoSeconds)
{
    struct Row {
        int type;
        const char* codec;
        size_t writes;
    } rows[] = {{4, "1", 1}, {2, "0", 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        Cam c;
        EXPECT_EQ(0, c.rig.api.SetAudio(r.type));
        EXPECT_EQ(r.codec, c.cam.Get("AUD_ALGORITHM"));
        EXPECT_EQ(r.writes, c.cam.Writes().size());
        EXPECT_EQ((std::vector<int64_t>{2000000}), c.rig.clock.Sleeps());
    }
    // No audio formats: nothing asked.
    std::map<std::string, std::string> cap = truentest::NxpCap();
    cap["audio_format"] = "";
    Cam c(cap);
    EXPECT_EQ(0, c.rig.api.SetAudio(4));
    EXPECT_TRUE(c.rig.Targets().empty());
}

TEST(TruenSettings, CamParamNxpAndSonyKeys)
{
    struct Row {
        const char* quirks;
        uint32_t mask;
        std::vector<std::string> writes;
    } rows[] = {
        {"TYPE_NXP", 0x2 | 0x4 | 0x20,
         {"CAM_NXP_FLIP_HORIZON=1&CAM_NXP_TDN_MODE=3&CAM_SCHESAT=000000000000000000000000"}},
        {"TYPE_NXP", 0x40, {"CAM_SCHESAT=000000000000000000000000", "VID_BURNINPOSITION=0&VID_BURNINTIME=1"}},
        {"TYPE_NXP", 0x1,
         {"SYS_NTPDOMAIN=time.example.org%2Fx&SYS_NTPENABLE=1", "CAM_SCHESAT=000000000000000000000000"}},
        {"", 0x2 | 0x20, {"CAM_SCHESAT=000000000000000000000000&CAM_SONY_DN=1&CAM_SONY_MIRROR=1"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.quirks + std::to_string(r.mask));
        std::map<std::string, std::string> cap = truentest::NxpCap();
        cap["api_specific"] = r.quirks;
        Cam c(cap);
        if (!*r.quirks) {
            c.cam.Set("CAM_SONY_MIRROR", "0");
            c.cam.Set("CAM_SONY_DN", "2");
        }
        DevParamProfile p;
        p.ParamMask = r.mask;
        p.Mirror = true;
        p.ExposureMode = 2;
        p.OsdEnabled = true;
        p.OsdPosition = 1;
        p.NtpServer = "time.example.org/x";
        EXPECT_EQ(0, c.rig.api.SetCamParam(p));
        EXPECT_EQ(r.writes, c.cam.Writes());
    }
}

TEST(TruenSettings, NtpDisableAndNasWithoutAddress)
{
    {
        Cam c;
        c.cam.Set("SYS_NTPENABLE", "1");
        c.cam.Set("CAM_SCHESAT", "000000000000000000000000");
        DevParamProfile p;
        p.ParamMask = 0x1;
        p.NtpServer = "disable";
        EXPECT_EQ(0, c.rig.api.SetCamParam(p));
        EXPECT_EQ((std::vector<std::string>{"SYS_NTPENABLE=0"}), c.cam.Writes());
    }
    // This NAS has no address for the camera: nothing switched to NTP, failure.
    class TruenNoNas : public Rig::Api {
    public:
        using Rig::Api::Api;
        std::string GetHost() override { return "no such host!"; }
    };
    const hosttest::NetnsRun run = hosttest::RunInNetns({}, [] {
        Rig rig([](const owtest::RigConn& c) {
            return std::unique_ptr<Rig::Api>(
                new TruenNoNas(c.host, c.port, c.user, c.password, c.channel, DeviceCap(truentest::NxpCap())));
        });
        owtest::TruenModel cam(rig.dev);
        cam.Load(Rig::Fixture("truen/nxp_4stream.txt"));
        DevParamProfile p;
        p.ParamMask = 0x1 | 0x2;
        p.NtpServer = "Ostwatch Suite";
        p.Mirror = true;
        return std::to_string(rig.api.SetCamParam(p)) + " " + std::to_string(cam.Writes().size());
    });
    if (!run.ran) {
        GTEST_SKIP() << run.skipReason;
    }
    EXPECT_EQ("1 0", run.output);
}
