// The second and third IQEYE generations on the camera model: the codec set-up and the stream
// values written only when they differ (the stream speed compared without case, 8 frames a
// second compared as the camera's 7.5), the sensor mode of generation 3 sent on every call,
// the motion window, the audio input and the paths with their size selectors.
#include <gtest/gtest.h>

#include "deviceapi/camapi/iqeye/iqeyepushapi.h"
#include "iqeyerig.h"

namespace {

using V2Rig = IqeyeRig<IQEYEAPI_V2>;
using V3Rig = IqeyeRig<IQEYEAPI_V3>;

TEST(IqeyePush, CodecSetUpWritesWhatDiffersOnly)
{
    {
        V2Rig t("IQ732N", "gen2.oid");
        EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, t.rig.api.SetVdoStmType(VDO_TYPE_MPEG4, STM_TYPE_RTSP));
        EXPECT_TRUE(t.rig.Targets().empty());
        EXPECT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP));
        EXPECT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP));
        EXPECT_TRUE(t.SetTargets().empty());
        EXPECT_EQ("GET /get.oid?2.4&1.2.10&1.2.6.1&1.2.6.2&1.2.6.3&1.2.6.4&7.6", t.rig.Targets()[0]);
    }
    {
        V2Rig t("IQ732N", "gen2.oid");
        t.cam.Set("1.2.10", "XLOW");
        t.cam.Set("1.17.7", "Disabled");
        t.cam.Set("1.2.6.2", "1024");
        t.cam.Set("1.2.6.3", "768");
        EXPECT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP));
        EXPECT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP));
        EXPECT_EQ(std::vector<std::string>{"GET /set.oid?OidTR1.17.7=Enabled&OidTR1.2.6.2=2048&OidTR1.2.6.3=1536"},
                  t.SetTargets());
    }
    {
        V3Rig t("IQD31S", "gen3.oid");
        t.cam.Set("1.2.10", "low");
        EXPECT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP));
        EXPECT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP));
        EXPECT_EQ(std::vector<std::string>{"GET /set.oid?OidTR1.2.10=xlow"}, t.SetTargets());
    }
}

TEST(IqeyePush, StreamValuesWrittenOnceWithTheirCompanions)
{
    struct Case {
        const char* name;
        int generation;
        const char* fps;
        const char* quality;
        std::vector<std::string> sets;
    };
    const Case cases[] = {
        {"generation 2 holds them", 2, "15", "3", {}},
        {"generation 2: frame rate and quality", 2, "30", "5",
         {"GET /set.oid?OidTR1.17.2.2=6000&OidTR1.17.2.4=30&OidTR1.2.2=1&OidTR1.2.7=92&OidTR1.2.8.13=ON"}},
        {"generation 2: an empty quality writes an empty bit rate", 2, "15", "",
         {"GET /set.oid?OidTR1.17.2.2=&OidTR1.2.2=1&OidTR1.2.8.13=ON"}},
        {"generation 3: 8 frames a second is the camera's 7.5", 3, "8", "3", {}},
        {"generation 3: its own tables", 3, "30", "5",
         {"GET /set.oid?OidTR1.17.2.2=3000&OidTR1.17.2.4=30&OidTR1.2.7=90&OidTR1.2.8.13=ON"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> sets;
        if (c.generation == 2) {
            V2Rig t("IQ732N", "gen2.oid");
            t.cam.Remove("1.2.2");
            t.cam.Remove("1.2.8.13");
            EXPECT_EQ(0, t.rig.api.SetLiveStream("", c.fps, c.quality));
            EXPECT_EQ(0, t.rig.api.SetLiveStream("", c.fps, c.quality));
            sets = t.SetTargets();
            EXPECT_TRUE(t.rig.clock.Sleeps().empty());
        } else {
            V3Rig t("IQD31S", "gen3.oid");
            t.cam.Remove("1.2.8.13");
            EXPECT_EQ(0, t.rig.api.SetLiveStream("640x480", c.fps, c.quality));
            EXPECT_EQ(0, t.rig.api.SetLiveStream("640x480", c.fps, c.quality));
            sets = t.SetTargets();
        }
        EXPECT_EQ(c.sets, sets);
    }
}

TEST(IqeyePush, GenerationThreeSendsItsSensorModeFirstOnEveryCall)
{
    struct Case {
        const char* model;
        const char* fixture;
        int vdoType;
        const char* reso;
        std::vector<std::string> modes;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"IQD31S", "gen3.oid", VDO_TYPE_H264, "1920x1080",
         {"GET /set.oid?OidSB1.17.2.6=mode1", "GET /set.oid?OidSB1.17.2.6=mode1"}, {5000000, 5000000}},
        {"IQD31S", "gen3.oid", VDO_TYPE_MJPEG, "720x480",
         {"GET /set.oid?OidSB1.17.2.6=mode6", "GET /set.oid?OidSB1.17.2.6=mode6"}, {5000000, 5000000}},
        {"IQM30N", "gen3-iqm30n.oid", VDO_TYPE_MJPEG, "640x480",
         {"GET /set.oid?OidSB1.17.2.6=mode9", "GET /set.oid?OidSB1.17.2.6=mode9"}, {5000000, 5000000}},
        {"IQD31S", "gen3.oid", VDO_TYPE_H264, "640x480", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.reso);
        V3Rig t(c.model, c.fixture);
        ASSERT_EQ(0, t.rig.api.SetVdoStmType(c.vdoType, c.vdoType == VDO_TYPE_H264 ? STM_TYPE_RTSP : STM_TYPE_HTTP));
        EXPECT_EQ(0, t.rig.api.SetStream(c.reso, "8", "3"));
        EXPECT_EQ(0, t.rig.api.SetStream(c.reso, "8", "3"));
        EXPECT_EQ(c.modes, t.SetTargets());
        EXPECT_EQ(c.sleeps, t.rig.clock.Sleeps());
    }
    V3Rig t("IQD31S", "gen3.oid");
    t.cam.SetReplyStatus(500);
    ASSERT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP));
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, t.rig.api.SetStream("1280x720", "30", "3"));
    EXPECT_EQ(1u, t.SetTargets().size());
}

TEST(IqeyePush, MotionWindowAndParameters)
{
    V2Rig t("IQ732N", "gen2.oid");
    EXPECT_EQ(0, t.rig.api.SetMotion(0));
    EXPECT_EQ(0, t.rig.api.SetMotion(0));
    EXPECT_EQ(std::vector<std::string>{"GET /set.oid?OidTR1.11.1.3.1=2048&OidTR1.11.1.4.1=1536&OidTR1.11.1.7.1=ENABLED&"
                                       "OidTR1.3.19=ENABLED"},
              t.SetTargets());
    EXPECT_EQ(0, t.rig.api.SetMDParam({{1, "50"}, {2, "100"}}));
    EXPECT_EQ(0, t.rig.api.SetMDParam({{1, "50"}, {2, "100"}}));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, t.rig.api.SetMDParam({{1, "50"}}));
    EXPECT_EQ("GET /set.oid?OidTR1.11.1.9.1=0.01", t.SetTargets().back());
    EXPECT_EQ(2u, t.SetTargets().size());

    V3Rig on("IQD31S", "gen3.oid");
    on.cam.Set("1.3.19", "ENABLED");
    EXPECT_EQ(0, on.rig.api.SetMotion(0));
    EXPECT_TRUE(on.SetTargets().empty());
}

TEST(IqeyePush, AudioInputOfEachGeneration)
{
    V2Rig two("IQ732N", "gen2.oid");
    EXPECT_EQ(0, two.rig.api.SetAudio(1));
    EXPECT_EQ(0, two.rig.api.SetAudio(1));
    EXPECT_EQ(std::vector<std::string>{"GET /set.oid?OidTR1.17.1.1=Enabled&OidTR1.17.1.2=16"}, two.SetTargets());
    V3Rig three("IQD31S", "gen3.oid");
    EXPECT_EQ(0, three.rig.api.SetAudio(1));
    EXPECT_EQ(0, three.rig.api.SetAudio(1));
    EXPECT_EQ(std::vector<std::string>{"GET /set.oid?OidTR1.9.5=Enabled"}, three.SetTargets());
    V3Rig mute("IQM30N", "gen3-iqm30n.oid");
    EXPECT_EQ(0, mute.rig.api.SetAudio(1));
    EXPECT_TRUE(mute.rig.Targets().empty());
}

TEST(IqeyePush, PathsWithSizeSelectors)
{
    struct Case {
        const char* reso;
        const char* fps;
        const char* path;
    };
    const Case cases[] = {
        {"512x384", "15", "/now.jpg?snap=spush0.067&ds=2"},
        {"128x96", "", "/now.jpg?snap=spush&ds=8"},
        {"2048x1536", "30", "/now.jpg?snap=spush0.033&ds=1"},  // beyond the fourth: the last selector
        {"", "30", "/now.jpg?snap=spush0.033"},
        {"800x600", "30", "/now.jpg?snap=spush0.033&ds="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reso);
        V2Rig t("IQ732N", "gen2.oid");
        ASSERT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP));
        ASSERT_EQ(0, t.rig.api.SetStream(c.reso, c.fps, ""));
        EXPECT_EQ(std::make_pair(std::string(c.path), static_cast<int>(t.rig.dev.Port())), PathPort(t.rig.api));
    }
    V2Rig t("IQ732N", "gen2.oid");
    std::string path = "kept";
    int port = -1;
    int kind = 0;
    ASSERT_EQ(0, t.rig.api.SetShotReso("1024x768"));
    EXPECT_EQ(0, t.rig.api.GetShotPathPort(path, port, kind, 0));
    EXPECT_EQ("/now.jpg?ds=1", path);
    ASSERT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_HTTP));
    path = "kept";
    EXPECT_EQ(0, t.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("kept", path);
    EXPECT_EQ(554, port);
    ASSERT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP));
    EXPECT_EQ(std::make_pair(std::string("/now.mp4"), 554), PathPort(t.rig.api));
    ASSERT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_RTSP));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, t.rig.api.GetPathPort(path, port));
    EXPECT_EQ(0, t.rig.api.TestConn());
}

}  // namespace
