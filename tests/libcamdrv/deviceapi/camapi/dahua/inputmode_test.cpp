// The Dahua driver's encoder modes (smart encoding, flex stream, TV standard, the main
// stream's extra format entries) on the wire against the camera model, waits on the fake clock.
#include <gtest/gtest.h>

#include <functional>

#include "encodetest.h"
#include "logcapture.h"

namespace {

const std::string kGet = "GET /cgi-bin/configManager.cgi?action=getConfig&name=";
const std::string kSet = "GET /cgi-bin/configManager.cgi?action=setConfig&";


TEST(DahuaInputMode, SmartCodecIsWrittenOnlyWhenItDiffersThenTheEncoderRestarts)
{
    struct Case {
        const char* name;
        std::string mode;
        std::map<std::string, std::string> cap;
        int ret;
        std::vector<std::string> targets;
        std::vector<int64_t> sleeps;
        bool after;
    };
    const std::string read = kGet + "SmartEncode%5B0%5D.Enable";  // the read path's values are encoded
    const std::string write = kSet + "SmartEncode[0].Enable=false";
    const Case cases[] = {
        {"already on", "on", {}, 0, {read}, {}, true},
        {"off, no restart time", "off", {}, 0, {read, write}, {110}, false},
        {"off, restart time 50", "off", {{"force_restart_time", "50"}}, 0, {read, write}, {110}, false},
        {"off, restart time 100", "off", {{"force_restart_time", "100"}}, 0, {read, write}, {130}, false},
        {"without channel", "off", {{"api_specific", "CGI_WITHOUT_CH"}}, 0,
         {kGet + "SmartEncode.Enable", write}, {110}, false},
        {"not a mode", "maybe", {}, RET_CAMAPI_INVALID_PARAM, {}, {}, true},
    };
    for (const Case& c : cases) {
        EncodeRig r(c.cap);
        EXPECT_EQ(c.ret, r.api.SetSmartCodec(c.mode)) << c.name;
        EXPECT_EQ(c.targets, r.rig.Targets()) << c.name;
        EXPECT_EQ(c.sleeps, SleptSeconds(r.rig.clock)) << c.name;
        EXPECT_EQ(c.after, r.cam.Table("SmartEncode")[0]["Enable"].asBool()) << c.name;
    }
    // A failed read writes nothing; a refused write does not wait.
    EncodeRig r;
    r.cam.SetStatus("SmartEncode", 500);
    owtest::LogCapture log;
    EXPECT_NE(0, r.api.SetSmartCodec("off"));
    EXPECT_EQ(1u, r.rig.Targets().size());
    EXPECT_EQ(std::vector<std::string>{read}, r.rig.Targets());
    EXPECT_TRUE(log.Contains("Failed to get param ("));
    EncodeRig w;
    Json::Value other;
    other[0]["Other"] = 1;  // no Enable key: the camera refuses the write
    w.cam.SetTable("SmartEncode", other);
    EXPECT_NE(0, w.api.SetSmartCodec("off"));
    EXPECT_EQ(2u, w.rig.Targets().size());
    EXPECT_EQ((std::vector<std::string>{read, write}), w.rig.Targets());
    EXPECT_TRUE(w.rig.clock.Sleeps().empty());
}

// A camera that answers every setConfig with its generic "Error" and status 200 (the route
// comes before the model's, so it is added first).
struct RefusingRig {
    RefusingRig() : rig(CapSection{{"activate_time", "7"}}), refusal(AddRefusal(rig.dev)), cam(rig.dev, "dahua/encode.json")
    {
    }
    ~RefusingRig()
    {
        api.LogoutSession();
        api.ResetLoginInfo();
    }
    static bool AddRefusal(owtest::FakeDevice& dev)
    {
        dev.On("GET", "/cgi-bin/configManager.cgi")
            .WithQuery("action", "setConfig")
            .Reply(owtest::FakeReply::Ok("Error\r\n", "text/plain"));
        return true;
    }

    owtest::DriverRig<EncodeUnderTest> rig;
    bool refusal;
    owtest::DahuaModel cam;
    owtest::RiggedDriver<EncodeUnderTest>& api = rig.api;
};

TEST(DahuaInputMode, AWriteTheCameraAnswersWithErrorFailsWithoutTheWait)
{
    struct Case {
        const char* name;
        std::function<int(EncodeUnderTest&)> call;
        std::vector<std::string> targets;
        const char* log;
    };
    const Case cases[] = {
        {"smart codec", [](EncodeUnderTest& a) { return a.SetSmartCodec("off"); },
         {kGet + "SmartEncode%5B0%5D.Enable", kSet + "SmartEncode[0].Enable=false"},
         "Failed to set smart codec (6)\n"},
        {"flex stream", [](EncodeUnderTest& a) { return a.SetFlexStreamSingle(); },
         {kGet + "FlexStream", kSet + "FlexStream[0].Extra2.Mode=SingleStream"},
         "Failed to set flex stream. [6]\n"},
        {"tv standard", [](EncodeUnderTest& a) { return a.SetTvStd(1); },
         {kGet + "VideoStandard", kSet + "VideoStandard=NTSC"}, "Failed to set tv std (6)\n"},
    };
    for (const Case& c : cases) {
        RefusingRig r;
        r.cam.SetTable("VideoStandard", "PAL");
        owtest::LogCapture log;
        EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, c.call(r.api)) << c.name;
        EXPECT_EQ(c.targets, r.rig.Targets()) << c.name;
        EXPECT_TRUE(r.rig.clock.Sleeps().empty()) << c.name;
        EXPECT_TRUE(log.Contains(c.log)) << c.name;
    }
}

TEST(DahuaInputMode, FlexStreamBecomesSingleOnceAndWaitsTheActivateTime)
{
    EncodeRig r(CapSection{{"activate_time", "7"}});
    ASSERT_EQ(0, r.api.SetFlexStreamSingle());
    ASSERT_EQ(0, r.api.SetFlexStreamSingle());
    EXPECT_EQ((std::vector<std::string>{kGet + "FlexStream", kSet + "FlexStream[0].Extra2.Mode=SingleStream",
                                        kGet + "FlexStream"}),
              r.rig.Targets());
    EXPECT_EQ(std::vector<int64_t>{7}, SleptSeconds(r.rig.clock));
    EXPECT_EQ("SingleStream", r.cam.Table("FlexStream")[0]["Extra2"]["Mode"].asString());
}

TEST(DahuaInputMode, MainFormatEntriesOneAndTwoFollowStreamOnesFrameRateAndGop)
{
    struct Case {
        const char* flags;
        int interval;
        std::string gop;
    };
    const Case cases[] = {
        {"", 2, "25"}, {"GOP_TWICE_FPS", 2, "50"}, {"GOP_BY_SECOND", 2, "50"},
        {"", 60, "60"}, {"GOP_BY_SECOND", 60, "1500"}, {"", -1, "25"},
    };
    for (const Case& c : cases) {
        EncodeRig r(CapSection{{"api_specific", c.flags}});
        r.api.KeyFrameInterval() = c.interval;
        std::map<std::string, std::string> current{{"table.Encode[0].MainFormat[1].Video.FPS", "25"},
                                                   {"table.Encode[0].MainFormat[1].Video.GOP", "50"},
                                                   {"table.Encode[0].MainFormat[2].Video.GOP", "50"}};
        std::map<std::string, std::string> change;
        EXPECT_EQ(1, r.api.FillStm1SubStmFpsGop(change, current, "25"));
        std::map<std::string, std::string> want{{"Encode[0].MainFormat[2].Video.FPS", "25"}};
        if (c.gop != "50") {
            want["Encode[0].MainFormat[1].Video.GOP"] = c.gop;
            want["Encode[0].MainFormat[2].Video.GOP"] = c.gop;
        }
        EXPECT_EQ(want, change) << c.flags << " " << c.interval;
    }
    EncodeRig r;
    std::map<std::string, std::string> same{{"table.Encode[0].MainFormat[1].Video.FPS", "12"},
                                            {"table.Encode[0].MainFormat[1].Video.GOP", "12"},
                                            {"table.Encode[0].MainFormat[2].Video.FPS", "12"},
                                            {"table.Encode[0].MainFormat[2].Video.GOP", "12"}};
    std::map<std::string, std::string> change;
    EXPECT_EQ(0, r.api.FillStm1SubStmFpsGop(change, same, "12"));
    EXPECT_TRUE(change.empty());
    EXPECT_TRUE(r.rig.dev.Requests().empty());
}

TEST(DahuaInputMode, TvStandardIsReadAndWrittenWithTheRestartWaitOfTheModel)
{
    struct Case {
        const char* name;
        std::string camera;
        int id;
        std::map<std::string, std::string> cap;
        std::vector<std::string> targets;
        std::vector<int64_t> sleeps;
        std::string after;
    };
    const std::string read = kGet + "VideoStandard";
    const Case cases[] = {
        {"same", "PAL", 2, {}, {read}, {}, "PAL"},
        {"to PAL", "NTSC", 2, {}, {read, kSet + "VideoStandard=PAL"}, {80}, "PAL"},
        {"to NTSC, long restart", "PAL", 1, {{"force_restart_time", "95"}}, {read, kSet + "VideoStandard=NTSC"},
         {95}, "NTSC"},
        {"both wait flags", "NTSC", 2, {{"api_specific", "REBOOT_SLEEP_LONG,SLEEP_SHORTER"}},
         {read, kSet + "VideoStandard=PAL"}, {160}, "PAL"},
        {"shorter", "NTSC", 2, {{"api_specific", "SLEEP_SHORTER"}}, {read, kSet + "VideoStandard=PAL"}, {20}, "PAL"},
        {"no standard", "NTSC", 0, {}, {}, {}, "NTSC"},
    };
    for (const Case& c : cases) {
        EncodeRig r(c.cap);
        r.cam.SetTable("VideoStandard", c.camera);
        EXPECT_EQ(c.id == 0 ? RET_CAMAPI_INVALID_PARAM : 0, r.api.SetTvStd(c.id)) << c.name;
        EXPECT_EQ(c.targets, r.rig.Targets()) << c.name;
        EXPECT_EQ(c.sleeps, SleptSeconds(r.rig.clock)) << c.name;
        EXPECT_EQ(c.after, r.cam.Table("VideoStandard").asString()) << c.name;
    }
    const std::pair<const char*, int> reads[] = {{"NTSC", 1}, {"PAL", 2}, {"SECAM", 0}, {"", 0}};
    for (const auto& c : reads) {
        EncodeRig r;
        r.cam.SetTable("VideoStandard", c.first);
        int id = -5;
        EXPECT_EQ(0, r.api.GetTvStd(id));
        EXPECT_EQ(c.second, id) << c.first;
    }
    EncodeRig r;
    r.cam.SetStatus("VideoStandard", 500);
    owtest::LogCapture log;
    int id = -5;
    EXPECT_NE(0, r.api.GetTvStd(id));
    EXPECT_EQ(-5, id);
    EXPECT_NE(0, r.api.SetTvStd(2));
    EXPECT_TRUE(log.Contains("Failed to get tv std param ("));
    EXPECT_EQ(2u, r.rig.Targets().size());
}

}  // namespace
