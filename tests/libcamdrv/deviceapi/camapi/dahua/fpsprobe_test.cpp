// The Dahua driver's frame-rate probing: streams 1 and 2 stepped through their resolutions on
// the camera model, whose capability answers follow the resolution; waits on the fake clock.
#include <gtest/gtest.h>

#include "encodetest.h"
#include "logcapture.h"

namespace {

using Map = std::map<std::string, std::string>;
using Strings = std::vector<std::string>;

const std::string kCapsGet = "GET /cgi-bin/encode.cgi?action=getConfigCaps";

// The camera's highest frame rate of a format at each resolution.
void FpsMax(owtest::DahuaModel& cam, const std::string& format, const std::map<std::string, Json::Value>& byReso)
{
    Json::Value table = cam.Table("EncodeFpsMax");
    for (const auto& kv : byReso) {
        table[format][kv.first] = kv.second;
    }
    cam.SetTable("EncodeFpsMax", table);
}

std::string SetReso(const std::string& format, const std::string& reso)
{
    const std::string k = "Encode[0]." + format + ".Video.";
    const std::string w = reso.substr(0, reso.find('x'));
    const std::string h = reso.substr(reso.find('x') + 1);
    return "GET /cgi-bin/configManager.cgi?action=setConfig&" + k + "FPS=1&" + k + "Height=" + h + "&" + k +
           "Width=" + w + "&" + k + "resolution=" + reso;
}


TEST(DahuaFpsProbe, StreamOneGroupsItsResolutionsByHighestFrameRate)
{
    struct Case {
        const char* name;
        int atLargest;
        bool rule;
    };
    const Case cases[] = {{"25 at the largest", 25, false}, {"20 at the largest", 20, true}};
    for (const Case& c : cases) {
        EncodeRig r;
        r.cam.ServeEncodeCaps();
        FpsMax(r.cam, "MainFormat[0]", {{"704x576", 30}, {"1280x720", 30}, {"1920x1080", c.atLargest}});
        const Strings resos{"704x576", "1280x720", "1920x1080"};
        for (int run = 0; run < 2; ++run) {
            ASSERT_EQ(0, r.api.GetStmFpsCap(1, resos, {"h264", "h265"}, false)) << c.name;
        }
        const Strings want{SetReso("MainFormat[0]", "704x576"), kCapsGet, SetReso("MainFormat[0]", "1280x720"),
                           kCapsGet, SetReso("MainFormat[0]", "1920x1080"), kCapsGet};
        const Strings targets = r.rig.Targets();
        EXPECT_EQ(want, Strings(targets.begin(), targets.begin() + 6)) << c.name;
        EXPECT_EQ((std::vector<int64_t>(6, 2)), SleptSeconds(r.rig.clock));
        const Map section{{"fps_[h264,h265]_[704x576,1280x720]", "1-30"},
                          {"fps_[h264,h265]_[1920x1080]", "1-" + std::to_string(c.atLargest)}};
        EXPECT_EQ(section, r.api.Sections()["stream_1"]) << c.name;
        EXPECT_EQ(c.atLargest, r.api.Stm1MaxFps());
        EXPECT_EQ(c.rule ? Strings{"FPS_RULE"} : Strings{}, r.api.ApiSpecific()) << c.name;
        const Map rule{{"rule_fps_[h264,h265]_[(true)]", "(stream_1.fps.max>=fps)"}};
        EXPECT_EQ(c.rule ? rule : Map(), r.api.Sections()["stream_2"]) << c.name;
        // The camera stays at the last resolution and 1 fps; the codec is untouched.
        EXPECT_EQ("1920x1080", EncodeAt(r.cam, "MainFormat", 0, "resolution").asString());
        EXPECT_EQ(1, EncodeAt(r.cam, "MainFormat", 0, "FPS").asInt());
        EXPECT_EQ("H.264", EncodeAt(r.cam, "MainFormat", 0, "Compression").asString());
    }
}

TEST(DahuaFpsProbe, ReportedMaximaAreClampedAndStreamTwoMayAddItsFlag)
{
    struct Case {
        const char* name;
        Json::Value reported;  // null: left out of the reply
        int fps;
        Strings flags;
    };
    const Case cases[] = {
        {"fifty", 50, 50, {"FPS_RULE_V2"}}, {"thirty", 30, 30, {}},   {"zero", 0, 1, {}},
        {"missing", Json::Value(), 1, {}},  {"text", "abc", 1, {}},   {"huge", 960, 480, {"FPS_RULE_V2"}},
    };
    for (const Case& c : cases) {
        EncodeRig r;
        r.cam.ServeEncodeCaps();
        if (!c.reported.isNull()) {
            FpsMax(r.cam, "ExtraFormat[0]", {{"704x480", c.reported}});
        } else {
            FpsMax(r.cam, "ExtraFormat[0]", {{"1x1", 5}});
        }
        ASSERT_EQ(0, r.api.GetStmFpsCap(2, {"704x480"}, {"h264"}, false)) << c.name;
        EXPECT_EQ(c.fps, r.api.Stm2MaxFps()) << c.name;
        EXPECT_EQ((Map{{"fps_[h264]_[704x480]", "1-" + std::to_string(c.fps)}}), r.api.Sections()["stream_2"])
            << c.name;
        EXPECT_EQ(c.flags, r.api.ApiSpecific()) << c.name;
    }
}

TEST(DahuaFpsProbe, AnEmptyListAsksNothingAndCountsAsNoFrameRate)
{
    EncodeRig r;
    ASSERT_EQ(0, r.api.GetStmFpsCap(1, {}, {"h264"}, false));
    EXPECT_TRUE(r.rig.dev.Requests().empty());
    EXPECT_EQ(0, r.api.Stm1MaxFps());
    EXPECT_EQ(Strings{"FPS_RULE"}, r.api.ApiSpecific());
    EXPECT_EQ((Map{{"rule_fps_[h264]_[(true)]", "(stream_1.fps.max>=fps)"}}), r.api.Sections()["stream_2"]);
    EXPECT_EQ(0u, r.api.Sections().count("stream_1") ? r.api.Sections()["stream_1"].size() : 0u);
}

TEST(DahuaFpsProbe, TheChannelFallbackOfTheFirstQueryHoldsForTheRestOfTheRun)
{
    EncodeRig r;
    r.cam.ServeEncodeCaps(owtest::DahuaModel::CapsChannel::Required);
    FpsMax(r.cam, "MainFormat[0]", {{"1280x720", 30}, {"1920x1080", 25}});
    ASSERT_EQ(0, r.api.GetStmFpsCap(1, {"1280x720", "1920x1080"}, {"h264"}, false));
    EXPECT_EQ((Strings{SetReso("MainFormat[0]", "1280x720"), kCapsGet, kCapsGet + "&channel=0",
                       SetReso("MainFormat[0]", "1920x1080"), kCapsGet + "&channel=0"}),
              r.rig.Targets());
    EXPECT_EQ("1-25", r.api.Sections()["stream_1"]["fps_[h264]_[1920x1080]"]);
}

TEST(DahuaFpsProbe, FailuresEndTheRunWithoutKeysOrFlags)
{
    struct Case {
        const char* name;
        std::function<void(EncodeRig&)> setup;
        bool rpc;
        int ret;
        const char* line;
    };
    const Case cases[] = {
        {"resolution refused", [](EncodeRig& r) { r.cam.SetStatus("Encode", 500); }, false, 0,
         "Failed to get fps when setting reso."},
        {"caps refused", [](EncodeRig&) {}, false, 0, "Failed to get max FPS of stream 1."},
        {"rpc without the value", [](EncodeRig& r) { FpsMax(r.cam, "MainFormat[0]", {{"1x1", 5}}); }, true,
         RET_CAMAPI_RESPONSE_ERROR, "Failed to get FPS Max"},
        {"rpc refused", [](EncodeRig& r) { r.cam.ServeEncodeCapsRpc(true); }, true, RET_CAMAPI_FAIL,
         "Failed to get stream caps."},
    };
    for (const Case& c : cases) {
        EncodeRig r(CapSection{}, c.rpc);
        c.setup(r);
        owtest::LogCapture log;
        const int ret = r.api.GetStmFpsCap(1, {"1280x720", "1920x1080"}, {"h264"}, c.rpc);
        if (c.ret != 0) {
            EXPECT_EQ(c.ret, ret) << c.name;
        } else {
            EXPECT_NE(0, ret) << c.name;
        }
        EXPECT_TRUE(log.Contains(c.line)) << c.name;
        EXPECT_TRUE(r.api.Sections().empty()) << c.name;
        EXPECT_TRUE(r.api.ApiSpecific().empty()) << c.name;
        EXPECT_EQ(0, r.api.Stm1MaxFps()) << c.name;
    }
}

TEST(DahuaFpsProbe, RpcProbingReadsTheWholeArrayForEachResolution)
{
    EncodeRig r(CapSection{}, true);
    FpsMax(r.cam, "ExtraFormat[0]", {{"352x240", 30}, {"704x480", 60}});
    ASSERT_EQ(0, r.api.GetStmFpsCap(2, {"352x240", "704x480"}, {"h264", "mjpeg"}, true));
    EXPECT_EQ((Map{{"fps_[h264,mjpeg]_[352x240]", "1-30"}, {"fps_[h264,mjpeg]_[704x480]", "1-60"}}),
              r.api.Sections()["stream_2"]);
    EXPECT_EQ(60, r.api.Stm2MaxFps());
    EXPECT_EQ(Strings{"FPS_RULE_V2"}, r.api.ApiSpecific());
    int caps = 0;
    for (const Json::Value& b : r.cam.Rpc().Bodies()) {
        caps += b["method"].asString() == "encode.getConfigCaps";
    }
    EXPECT_EQ(2, caps);
}

TEST(DahuaFpsProbe, ParkingAStreamWritesOnlyWhatDiffers)
{
    {
        EncodeRig r;
        r.api.SetStmSettings(2, 15, "704x480");  // H.264, 704x480, 15 fps, on: as the camera has it
        EXPECT_EQ(1u, r.rig.dev.RequestCount());
        EXPECT_TRUE(r.rig.clock.Sleeps().empty());
    }
    {
        EncodeRig r;
        r.api.SetStmSettings(3, 1, "640x360");
        ASSERT_EQ(1u, r.cam.CgiWrites().size());
        EXPECT_EQ((Map{{"Encode[0].ExtraFormat[1].Video.Compression", "H.264"},
                       {"Encode[0].ExtraFormat[1].Video.FPS", "1"},
                       {"Encode[0].ExtraFormat[1].Video.Height", "360"},
                       {"Encode[0].ExtraFormat[1].Video.Width", "640"},
                       {"Encode[0].ExtraFormat[1].Video.resolution", "640x360"},
                       {"Encode[0].ExtraFormat[1].VideoEnable", "true"}}),
                  r.cam.CgiWrites()[0]);
        EXPECT_EQ(std::vector<int64_t>{2}, SleptSeconds(r.rig.clock));
    }
    {
        // An unreadable table: every field is written; a refused write does not wait.
        EncodeRig r;
        r.cam.SetStatus("Encode", 500);
        owtest::LogCapture log;
        r.api.SetStmSettings(2, 15, "704x480");
        EXPECT_EQ(2u, r.rig.dev.RequestCount());
        EXPECT_NE(std::string::npos, r.rig.Targets()[1].find("VideoEnable=true"));
        EXPECT_TRUE(log.Contains("Failed to get params."));
        EXPECT_TRUE(log.Contains("Failed to set stm 2 settings."));
        EXPECT_TRUE(r.rig.clock.Sleeps().empty());
    }
}

}  // namespace
