// The first IQEYE generation against the camera model: the stream speed (compared without
// case), resolution and quality written only when they differ, motion bands, paths.
#include <gtest/gtest.h>

#include "deviceapi/camapi/iqeye/iqeyev1api.h"
#include "iqeyerig.h"

namespace {

using V1Rig = IqeyeRig<IQEYEAPI_V1>;

TEST(IqeyeV1, StreamTypeSetsTheSpeedOnlyWhenItDiffers)
{
    struct Case {
        const char* name;
        const char* speed;
        const char* mode;
        std::vector<std::string> sets;
    };
    const Case cases[] = {
        {"upper-case XLOW is the same setting", "XLOW", "0", {}},
        {"lower-case xlow is the same setting", "xlow", "0", {}},
        {"another speed and mode", "high", "2", {"GET /set.oid?OidTR1.2.10=xlow&OidTR1.2.31=0"}},
        {"the mode alone", "xlow", "1", {"GET /set.oid?OidTR1.2.31=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        V1Rig t("IQ041S", "gen1.oid");
        t.cam.Set("1.2.10", c.speed);
        t.cam.Set("1.2.31", c.mode);
        EXPECT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP));
        EXPECT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP));
        EXPECT_EQ(c.sets, t.SetTargets());
        EXPECT_EQ("GET /get.oid?2.4&1.2.10&1.2.31", t.rig.Targets().front());
    }
}

TEST(IqeyeV1, StreamWritesResolutionAndQualityOnceThenWaits)
{
    struct Case {
        const char* name;
        const char* reso;
        const char* quality;
        std::vector<std::string> sets;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"camera holds them", "640x480", "3", {}, {}},
        {"new resolution", "320x240", "3",
         {"GET /set.oid?OidTR1.2.6.1=0&OidTR1.2.6.2=320&OidTR1.2.6.3=240&OidTR1.2.6.4=0"}, {2000000}},
        {"new quality", "", "5", {"GET /set.oid?OidTR1.2.7=92"}, {2000000}},
        {"an unknown quality writes an empty value", "", "7", {"GET /set.oid?OidTR1.2.7="}, {2000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        V1Rig t("IQ041S", "gen1.oid");
        EXPECT_EQ(0, t.rig.api.SetStream(c.reso, "10", c.quality));
        EXPECT_EQ(0, t.rig.api.SetStream(c.reso, "10", c.quality));
        EXPECT_EQ(c.sets, t.SetTargets());
        EXPECT_EQ(c.sleeps, t.rig.clock.Sleeps());
        EXPECT_EQ("GET /get.oid?2.4&1.2.6.2&1.2.6.3&1.2.7", t.rig.Targets().front());
    }
}

TEST(IqeyeV1, PathsFollowTheStoredTypesAndFrameRates)
{
    V1Rig t("IQ041S", "gen1.oid");
    std::string path = "kept";
    int port = -1;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, t.rig.api.GetPathPort(path, port));
    EXPECT_EQ("kept", path);
    ASSERT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP));
    ASSERT_EQ(0, t.rig.api.SetStream("", "10", ""));
    EXPECT_EQ(std::make_pair(std::string("/now.jpg?snap=spush0.100"), static_cast<int>(t.rig.dev.Port())), PathPort(t.rig.api));
    EXPECT_EQ(0, t.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/now.jpg?snap=spush", path);
    int kind = 0;
    EXPECT_EQ(0, t.rig.api.GetShotPathPort(path, port, kind, 3));
    EXPECT_EQ("/now.jpg", path);
    EXPECT_EQ(1, kind);
    EXPECT_EQ(0, t.rig.api.TestConn());
    EXPECT_EQ(0, t.rig.api.SetMotion(5));
    EXPECT_TRUE(t.SetTargets().empty());
}

TEST(IqeyeV1, MotionBandsAndAMapWithoutItsIds)
{
    struct Case {
        std::map<int, std::string> params;
        int ret;
        std::vector<std::string> sets;
    };
    const Case cases[] = {
        {{{1, "50"}, {2, "10"}}, 0, {}},
        {{{1, "10"}, {2, "80"}}, 0, {"GET /set.oid?OidTR1.11.1.8.1=75&OidTR1.11.1.9.1=1.60"}},
        {{{1, "-1"}, {2, "35"}}, 0, {"GET /set.oid?OidTR1.11.1.8.1=&OidTR1.11.1.9.1=0.20"}},
        {{{1, "50"}}, RET_CAMAPI_INVALID_PARAM, {}},
    };
    for (const Case& c : cases) {
        V1Rig t("IQ041S", "gen1.oid");
        EXPECT_EQ(c.ret, t.rig.api.SetMDParam(c.params));
        EXPECT_EQ(c.sets, t.SetTargets());
        EXPECT_EQ(0, t.rig.api.SetMDParam(c.params.size() == 2 ? c.params : std::map<int, std::string>{{1, "50"}, {2, "10"}}));
        EXPECT_EQ(c.sets, t.SetTargets());
    }
}

}  // namespace
