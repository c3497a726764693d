// The fifth IQEYE generation's camera settings, time source, motion window, zoom and focus
// steps and audio input on the camera model: one read, one write of what differs, nothing when
// nothing differs; recorder texts with "&" refused; a recorder without an address the camera
// reaches switches no time source.
#include <gtest/gtest.h>

#include "deviceapi/camapi/iqeye/iqeyev5api.h"
#include "iqeyerig.h"
#include "netns.h"

namespace {

using V5Rig = IqeyeRig<IQEYEAPI_V5>;

DevParamProfile V5Params(uint32_t mask)
{
    DevParamProfile p;
    p.ParamMask = mask;
    return p;
}

TEST(IqeyeV5Settings, CamParamsWriteWhatDiffersOnce)
{
    struct Case {
        const char* name;
        const char* flipNow;  // 1.2.4 on the camera
        DevParamProfile profile;
        int ret;
        std::vector<std::string> sets;
    };
    DevParamProfile mirror = V5Params(0x2);
    mirror.Mirror = true;
    DevParamProfile unmirror = V5Params(0x2);
    DevParamProfile neither = V5Params(0x6);
    DevParamProfile rotate = V5Params(0x8);
    rotate.Rotation = 1;
    DevParamProfile timer = V5Params(0x20);
    timer.ExposureMode = 3;
    timer.ScheduleStartHour = 7;
    timer.ScheduleEndHour = 19;
    DevParamProfile several = V5Params(0x1 | 0x10 | 0x40);
    several.NtpServer = "pool.example";
    several.ExposureControl = 1;
    several.OsdEnabled = true;
    DevParamProfile off = V5Params(0x1);
    off.NtpServer = "disable";
    DevParamProfile amp = V5Params(0x1 | 0x2);
    amp.NtpServer = "pool.example&x=1";
    amp.Mirror = true;
    const Case cases[] = {
        {"mirror on a flipped camera", "vertical", mirror, 0, {"GET /set.oid?OidTR1.2.4=180"}},
        {"mirror off a turned camera", "180", unmirror, 0, {"GET /set.oid?OidTR1.2.4=vertical"}},
        {"neither on a plain camera", "none", neither, 0, {}},
        {"every stream turned", "none", rotate, 0,
         {"GET /set.oid?OidTR1.17.2.19.17.1=90&OidTR1.17.2.19.17.2=90&OidTR1.17.2.19.17.3=90"}},
        {"exposure timer", "none", timer, 0,
         {"GET /set.oid?OidTR1.2.32.1=TIMER&OidTR1.2.32.3=07%3A00&OidTR1.2.32.4=19%3A00"}},
        {"time server, power line and overlay", "none", several, 0,
         {"GET /set.oid?OidTR1.2.12.1=50HZ&OidTR1.2.9.1.8.1=enabled&OidTR3.6.19.1=ntp&OidTR3.6.19.2=pool.example"}},
        {"time source off, as it is", "none", off, 0, {}},
        {"a server text with & is refused before any write", "none", amp, RET_CAMAPI_INVALID_PARAM, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        V5Rig t("IQA63NE", "gen5.oid");
        t.cam.Set("1.2.4", c.flipNow);
        DevParamProfile p = c.profile;
        EXPECT_EQ(c.ret, t.rig.api.SetCamParam(p));
        EXPECT_EQ(c.ret, t.rig.api.SetCamParam(p));
        EXPECT_EQ(c.sets, t.SetTargets());
    }
}

TEST(IqeyeV5Settings, MaskZeroSendsNothingButTheApartTimeSourceStillReads)
{
    V5Rig plain("IQA63NE", "gen5.oid");
    DevParamProfile p = V5Params(0);
    p.NtpServer = "pool.example";
    EXPECT_EQ(0, plain.rig.api.SetCamParam(p));
    EXPECT_TRUE(plain.rig.Targets().empty());

    V5Rig apart("IQA65NE", "gen5.oid");
    EXPECT_EQ(0, apart.rig.api.SetCamParam(p));
    EXPECT_EQ(0, apart.rig.api.SetCamParam(p));
    EXPECT_EQ((std::vector<std::string>{"GET /get.oid?2.4&3.6.19.1&3.6.19.2",
                                        "GET /set.oid?OidTR3.6.19.1=ntp&OidTR3.6.19.2=pool.example",
                                        "GET /get.oid?2.4&3.6.19.1&3.6.19.2"}),
              apart.rig.Targets());
}

// A driver whose recorder has no address the camera reaches (the camera host is no address).
class IqeyeV5NoNas : public IqeyeRig<IQEYEAPI_V5>::Rig::Api {
public:
    using IqeyeRig<IQEYEAPI_V5>::Rig::Api::Api;
    std::string GetHost() override { return "no such host!"; }
};

TEST(IqeyeV5Settings, WithoutTheRecorderAddressNoTimeSourceIsSwitched)
{
    const hosttest::NetnsRun run = hosttest::RunInNetns({}, [] {
        std::string out;
        for (const char* model : {"IQA63NE", "IQA65NE"}) {
            owtest::TempDir dir;
            dir.WriteFile(kIqeyeCatalog, owtest::DriverRig<IQEYEAPI_V5>::Fixture("iqeye/IQEYE.conf"));
            owtest::DriverRig<IQEYEAPI_V5> rig([&](const owtest::RigConn& c) {
                return std::unique_ptr<owtest::DriverRig<IQEYEAPI_V5>::Api>(
                    new IqeyeV5NoNas(c.host, c.port, c.user, c.password, c.channel, DeviceCap("IQEYE", model, "", "")));
            });
            owtest::OidCamModel cam(rig.Fixture("iqeye/gen5.oid"));
            cam.Mount(rig.dev);
            DevParamProfile p = V5Params(0x1 | 0x2);
            p.NtpServer = "Ostwatch Suite";
            p.Mirror = true;
            out += std::to_string(rig.api.SetCamParam(p)) + " " + std::to_string(cam.Sets()) + " " +
                   cam.Value("3.6.19.1") + "|";
        }
        return out;
    });
    if (!run.ran) {
        GTEST_SKIP() << run.skipReason;
    }
    EXPECT_EQ("1 0 none|1 0 none|", run.output);
}

TEST(IqeyeV5Settings, MotionWindowAndParameters)
{
    V5Rig t("IQA63NE", "gen5.oid");
    EXPECT_EQ(0, t.rig.api.SetMotion(0));
    EXPECT_EQ(0, t.rig.api.SetMotion(0));
    EXPECT_EQ((std::vector<std::string>{"GET /set.oid?OidTR1.11.1.7.1=enabled&OidTR1.3.19=enabled"}),
              t.SetTargets());

    V5Rig fresh("IQA63NE", "gen5.oid");
    fresh.cam.Set("1.11.1.3.1", "1");
    STM_PROFILE profile;
    profile.VdoType = 3;
    profile.StmType = 1;
    profile.RecStm = {1, "1080p", "30", 2, 0, "3", 4096, 0};
    profile.LiveStm = profile.RecStm;
    profile.MobileStm = profile.RecStm;
    ASSERT_EQ(0, fresh.rig.api.SetStmProfile(profile));  // the last of stream 1's list: 720p
    EXPECT_EQ(0, fresh.rig.api.SetMotion(0));
    EXPECT_EQ((std::vector<std::string>{"GET /set.oid?OidTR1.11.1.3.1=1280&OidTR1.11.1.4.1=720&"
                                        "OidTR1.11.1.7.1=enabled&OidTR1.3.19=enabled"}),
              fresh.SetTargets());

    V5Rig other("IQA63NE", "gen5.oid");
    other.cam.Set("1.3.19", "enabled");
    other.cam.Set("1.11.1.7.3", "enabled");
    other.cam.Set("1.11.1.8.1", "1");
    EXPECT_EQ(0, other.rig.api.SetMotion(0));
    EXPECT_EQ(0, other.rig.api.SetMDParam({{1, "100"}, {2, "5"}}));
    EXPECT_TRUE(other.SetTargets().empty());
    EXPECT_EQ(0, other.rig.api.SetMDParam({{1, "20"}, {2, "35"}}));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, other.rig.api.SetMDParam({{2, "35"}}));
    EXPECT_EQ((std::vector<std::string>{"GET /set.oid?OidTR1.11.1.8.1=204&OidTR1.11.1.9.1=35"}), other.SetTargets());
}

TEST(IqeyeV5Settings, LensStepsAndAudio)
{
    struct Case {
        const char* model;
        int cmd;
        int ret;
        std::vector<std::string> sets;
    };
    const Case cases[] = {
        {"IQA63NE", 34, 0, {"GET /set.oid?OidTR1.19.4=manual&OidTR1.20.4=-150"}},
        {"IQA63NE", 35, 0, {"GET /set.oid?OidTR1.19.4=manual&OidTR1.20.4=150"}},
        {"IQA63NE", 38, 0, {"GET /set.oid?OidTR1.19.2=2&OidTR1.19.4=manual"}},
        {"IQA65NE", 39, 0, {"GET /set.oid?OidTR1.19.4=manual&OidTR1.20.5=-375"}},
        {"IQA63NE", 40, 0, {"GET /set.oid?OidTR1.19.3=1&OidTR1.19.4=auto"}},
        {"IQA63NE", 36, RET_CAMAPI_INVALID_PARAM, {}},
    };
    for (const Case& c : cases) {
        V5Rig t(c.model, "gen5.oid");
        EXPECT_EQ(c.ret, t.rig.api.LensPTZ(c.cmd, 3)) << c.cmd;
        EXPECT_EQ(c.sets, t.rig.Targets()) << c.cmd;
    }
    V5Rig t("IQA63NE", "gen5.oid");
    t.cam.SetReplyStatus(500);
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, t.rig.api.LensPTZ(34, 1));
    EXPECT_EQ(0, t.rig.api.SetAudio(2));
    EXPECT_EQ("internal", t.cam.Value("1.9.5"));
    EXPECT_EQ(0, t.rig.api.SetAudio(2));
    EXPECT_EQ(2u, t.SetTargets().size());
}

}  // namespace
