// The fifth IQEYE generation's stream profiles on the camera model: one read of the streams in
// use, one write of what differs (or per stream and group), the check after the set, the spare
// stream below a used one, the bit rate from the capability's rules, and the stream paths.
#include <gtest/gtest.h>

#include "deviceapi/camapi/iqeye/iqeyev5api.h"
#include "iqeyerig.h"

namespace {

using V5Rig = IqeyeRig<IQEYEAPI_V5>;

STM_PROFILE V5Profile(int vdoType, int stmType, int rec, int live, int mob, const std::string& reso,
                      const std::string& fps, int ctrl, int cbr, const std::string& quality = "3")
{
    STM_PROFILE p;
    p.VdoType = vdoType;
    p.StmType = stmType;
    for (STM_SETTING* s : {&p.RecStm, &p.LiveStm, &p.MobileStm}) {
        s->Reso = reso;
        s->Fps = fps;
        s->BitrateCtrl = ctrl;
        s->Cbr = cbr;
        s->Quality = quality;
    }
    p.RecStm.StmNo = rec;
    p.LiveStm.StmNo = live;
    p.MobileStm.StmNo = mob;
    return p;
}

TEST(IqeyeV5Stream, OneReadOneWriteOfWhatDiffersThenTheCheckSaysSame)
{
    struct Case {
        const char* name;
        STM_PROFILE profile;
        std::vector<std::string> sets;
    };
    const Case cases[] = {
        {"the camera holds the profile", V5Profile(3, 1, 1, 1, 1, "1080p", "30", 2, 4096), {}},
        {"every value of stream 1 differs", V5Profile(3, 1, 1, 1, 1, "1440p", "25", 2, 8000),
         {"GET /set.oid?OidTR1.17.2.19.19.1=25&OidTR1.17.2.19.2.1=3MPwide&OidTR1.17.2.19.3.1=25&"
          "OidTR1.17.2.19.5.1=8000"}},
        {"VBR by quality from the rule of 1080p", V5Profile(3, 1, 1, 1, 1, "1080p", "30", 1, 0, "3"),
         {"GET /set.oid?OidTR1.17.2.19.4.1=vbr&OidTR1.17.2.19.5.1=2304"}},
        {"live on stream 2 at 960p", [] {
             STM_PROFILE p = V5Profile(3, 1, 1, 2, 2, "1080p", "30", 2, 4096);
             p.LiveStm.Reso = "960p";
             p.LiveStm.Fps = "15";
             p.LiveStm.BitrateCtrl = 1;
             p.LiveStm.Quality = "1";
             return p;
         }(), {"GET /set.oid?OidTR1.17.2.19.2.2=1.2MP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        V5Rig t("IQA63NE", "gen5.oid");
        STM_PROFILE profile = c.profile;
        EXPECT_EQ(0, t.rig.api.SetStmProfile(profile));
        EXPECT_EQ(c.sets, t.SetTargets());
        EXPECT_EQ(c.sets.empty() ? std::vector<int64_t>{} : std::vector<int64_t>{4000000}, t.rig.clock.Sleeps());
        bool blSame = false;
        EXPECT_EQ(0, t.rig.api.CheckStmProfile(profile, blSame));
        EXPECT_TRUE(blSame);
        EXPECT_EQ(0, t.rig.api.SetStmProfile(profile));
        EXPECT_EQ(c.sets, t.SetTargets());
    }
}

TEST(IqeyeV5Stream, TheReadAsksForTheStreamIdentifiersInByteOrder)
{
    V5Rig t("IQA63NE", "gen5.oid");
    STM_PROFILE profile = V5Profile(3, 1, 1, 1, 1, "1080p", "30", 2, 4096);
    ASSERT_EQ(0, t.rig.api.SetStmProfile(profile));
    EXPECT_EQ(std::vector<std::string>{"GET /get.oid?2.4&1.17.2.19.1.1&1.17.2.19.19.1&1.17.2.19.2.1&1.17.2.19.3.1&"
                                       "1.17.2.19.4.1&1.17.2.19.5.1"},
              t.rig.Targets());
    STM_PROFILE mjpeg = V5Profile(1, 2, 1, 1, 1, "1080p", "15", 0, 0, "4");
    ASSERT_EQ(0, t.rig.api.SetStmProfile(mjpeg));
    EXPECT_EQ((std::vector<std::string>{"GET /set.oid?OidTR1.17.2.19.1.1=jpeg&OidTR1.17.2.19.3.1=15&OidTR1.2.7=80"}),
              t.SetTargets());
    EXPECT_EQ("GET /get.oid?2.4&1.17.2.19.1.1&1.17.2.19.2.1&1.17.2.19.3.1&1.2.7", t.rig.Targets()[1]);
}

TEST(IqeyeV5Stream, CheckAnswersSameDiffersOrTheReadFailure)
{
    V5Rig t("IQA63NE", "gen5.oid");
    bool blSame = false;
    EXPECT_EQ(0, t.rig.api.CheckStmProfile(V5Profile(3, 1, 1, 1, 1, "1080p", "30", 2, 4096), blSame));
    EXPECT_TRUE(blSame);
    EXPECT_EQ(0, t.rig.api.CheckStmProfile(V5Profile(3, 1, 1, 1, 1, "1080p", "30", 2, 2048), blSame));
    EXPECT_FALSE(blSame);
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, t.rig.api.CheckStmProfile(V5Profile(1, 1, 1, 1, 1, "vga", "5", 0, 0), blSame));
    STM_PROFILE mjpegRtsp = V5Profile(1, 1, 1, 1, 1, "vga", "5", 0, 0);
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, t.rig.api.SetStmProfile(mjpegRtsp));
    EXPECT_EQ(2u, t.rig.Targets().size());
    EXPECT_TRUE(t.SetTargets().empty());

    owtest::DriverRig<IQEYEAPI_V5> down;
    down.dev.On("GET", "/get.oid").Reply(owtest::FakeReply::Status(503, ""));
    blSame = false;
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR,
              down.api.CheckStmProfile(V5Profile(3, 1, 1, 1, 1, "1080p", "30", 2, 4096), blSame));
    EXPECT_TRUE(blSame);
}

TEST(IqeyeV5Stream, TheSpareStreamBelowAUsedOneIsReadAndCarriesItsCopy)
{
    struct Case {
        const char* name;
        const char* reso;
        const char* spareReso;  // what stream 1 is written with
    };
    const Case cases[] = {
        {"a small resolution: stream 1 takes the first of its own list", "vga", "3MPwide"},
        {"a large one: stream 1 takes the same", "1080p", "1080p"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        V5Rig t("IQA63NE", "gen5.oid");
        STM_PROFILE profile = V5Profile(3, 1, 2, 2, 2, c.reso, "30", 2, 2048);
        ASSERT_EQ(0, t.rig.api.SetStmProfile(profile));
        EXPECT_EQ(c.spareReso, t.cam.Value("1.17.2.19.2.1"));
        EXPECT_EQ("2048", t.cam.Value("1.17.2.19.5.1"));
        EXPECT_EQ(c.reso, t.cam.Value("1.17.2.19.2.2"));
        EXPECT_EQ("vga", t.cam.Value("1.17.2.19.2.3"));
        EXPECT_EQ("10", t.cam.Value("1.17.2.19.3.3"));
        EXPECT_EQ(1, t.cam.Sets());
        ASSERT_EQ(0, t.rig.api.SetStmProfile(profile));
        EXPECT_EQ(1, t.cam.Sets());
    }
}

TEST(IqeyeV5Stream, PerStreamWritesGoGroupByGroup)
{
    V5Rig t("IQA65NE", "gen5.oid");
    STM_PROFILE profile = V5Profile(3, 1, 1, 1, 1, "720p", "15", 2, 2048);
    ASSERT_EQ(0, t.rig.api.SetStmProfile(profile));
    EXPECT_EQ((std::vector<std::string>{"GET /set.oid?OidTR1.17.2.19.2.1=720p",
                                        "GET /set.oid?OidTR1.17.2.19.19.1=15&OidTR1.17.2.19.3.1=15",
                                        "GET /set.oid?OidTR1.17.2.19.5.1=2048"}),
              t.SetTargets());
    EXPECT_EQ((std::vector<int64_t>{2000000, 2000000, 2000000, 2000000}), t.rig.clock.Sleeps());
}

TEST(IqeyeV5Stream, AnOddReplyToTheWriteCountsAsWritten)
{
    V5Rig t("IQA63NE", "gen5.oid");
    t.cam.SetReplyStatus(500);
    STM_PROFILE profile = V5Profile(3, 1, 2, 2, 2, "720p", "25", 2, 1024);
    EXPECT_EQ(0, t.rig.api.SetStmProfile(profile));
    EXPECT_EQ(std::make_pair(std::string("/stream2"), 554), PathPort(t.rig.api));
}

TEST(IqeyeV5Stream, VbrBitRatesFromTheCapabilityRules)
{
    struct Case {
        const char* reso;
        const char* fps;
        const char* quality;
        const char* bitRate;
    };
    const Case cases[] = {
        {"1080p", "30", "1", "512"}, {"1080p", "30", "3", "2304"}, {"1080p", "30", "5", "4096"},
        {"1440p", "5", "3", "1024"},  // a rule of one frame rate never matches
        {"720p", "30", "3", "1024"},  // no rule of the resolution on stream 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reso) + " q" + c.quality);
        V5Rig t("IQA63NE", "gen5.oid");
        STM_PROFILE profile = V5Profile(3, 1, 1, 1, 1, c.reso, c.fps, 1, 0, c.quality);
        ASSERT_EQ(0, t.rig.api.SetStmProfile(profile));
        EXPECT_EQ(c.bitRate, t.cam.Value("1.17.2.19.5.1"));
        EXPECT_EQ("vbr", t.cam.Value("1.17.2.19.4.1"));
    }
}

TEST(IqeyeV5Stream, PathsOfTheSavedStreams)
{
    V5Rig t("IQA63NE", "gen5.oid");
    std::string path = "kept";
    int port = -1;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, t.rig.api.GetPathPort(path, port));
    STM_PROFILE mjpeg = V5Profile(1, 2, 1, 2, 3, "1080p", "15", 0, 0);
    ASSERT_EQ(0, t.rig.api.SetStmProfile(mjpeg));
    ASSERT_EQ(0, t.rig.api.SetVdoStmType(1, 2));
    EXPECT_EQ(0, t.rig.api.GetPathPort(path, port));
    EXPECT_EQ("/now.jpg?snap=spush", path);
    EXPECT_EQ(0, t.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/now.jpg?snap=spush&stream=2", path);
    EXPECT_EQ(static_cast<int>(t.rig.dev.Port()), port);
    ASSERT_EQ(0, t.rig.api.SetVdoStmType(3, 1));
    EXPECT_EQ(0, t.rig.api.GetMobilePathPort(path, port));
    EXPECT_EQ("/stream3", path);
    EXPECT_EQ(554, port);
    t.cam.Remove("1.17.3.1");
    EXPECT_EQ(0, t.rig.api.GetMobilePathPort(path, port));
    EXPECT_EQ(0, port);
    int kind = 0;
    EXPECT_EQ(0, t.rig.api.GetShotPathPort(path, port, kind, 0));
    EXPECT_EQ("/now.jpg", path);
    EXPECT_EQ(1, kind);
    EXPECT_EQ(0, t.rig.api.TestConn());
}

}  // namespace
