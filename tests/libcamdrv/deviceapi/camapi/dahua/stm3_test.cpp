// The Dahua driver's third stream (asked per resolution without changing it) and the
// resolution rules of the extra streams, against the camera model.
#include <gtest/gtest.h>

#include "encodetest.h"
#include "logcapture.h"

namespace {

using Map = std::map<std::string, std::string>;
using Strings = std::vector<std::string>;
using Pairs = DAHUAAPI::ResoPairs;

const std::string kCapsGet = "GET /cgi-bin/encode.cgi?action=getConfigCaps";
const std::string kEncodeGet = "GET /cgi-bin/configManager.cgi?action=getConfig&name=Encode";

struct Stm3Rig : EncodeRig {
    Stm3Rig()
    {
        cam.ServeEncodeCaps();
        Json::Value fps;
        fps["ExtraFormat[1]"]["704x576"] = 25;  // 1280x720: no answer
        cam.SetTable("EncodeFpsMax", fps);
        api.Stm1MaxFps() = 25;
        api.Stm1MaxReso() = "1920x1080";
        api.Stm2MaxFps() = 15;
        api.Stm2MaxReso() = "704x480";
    }
};

TEST(DahuaStm3, TheThirdStreamIsAskedPerResolutionWithoutChangingIt)
{
    const std::pair<const char*, bool> cases[] = {{"without a frame-rate rule", false}, {"with one", true}};
    for (const auto& c : cases) {
        Stm3Rig r;
        if (c.second) {
            r.api.Sections()["stream_2"]["rule_fps_[h264]_[(true)]"] = "(stream_1.fps.max>=fps)";
        }
        const Json::Value before = r.cam.Table("Encode");
        Strings resos{"stale"};
        r.api.GetStm3Cap(2, resos);
        EXPECT_EQ((Strings{"704x576", "1280x720"}), resos);  // both, for the rules
        Map want{{"fps_[h264,mjpeg]_[704x576]", "1-25"},
                 {"resolutions_[h264,mjpeg]", "704x576"},
                 {"cbr_range_[h264,mjpeg]", "cbr_full_range"},
                 {"bitrate_control_[h264,mjpeg]", "cbr,vbr"}};
        if (c.second) {
            want["rule_fps_[h264,mjpeg]_[(true)]"] = "(stream_1.fps.max>=fps)";
        }
        EXPECT_EQ(want, r.api.Sections()["stream_3"]) << c.first;
        EXPECT_EQ((Strings{"h264", "mjpeg"}), r.api.VideoCodecs());
        EXPECT_EQ(before, r.cam.Table("Encode"));  // streams 1 and 2 already as wanted, stream 3 untouched
        const std::string asked =
            kCapsGet + "&Encode[0].ExtraFormat[0].Video.FPS=15&Encode[0].ExtraFormat[0].Video.Height=480"
                       "&Encode[0].ExtraFormat[0].Video.Width=704&Encode[0].ExtraFormat[0].VideoEnable=true"
                       "&Encode[0].ExtraFormat[1].Video.Height=";
        const std::string main = "&Encode[0].MainFormat[0].Video.FPS=25&Encode[0].MainFormat[0].Video.Height=1080"
                                 "&Encode[0].MainFormat[0].Video.Width=1920";
        EXPECT_EQ((Strings{kCapsGet, kEncodeGet, kCapsGet, kEncodeGet,
                           asked + "576&Encode[0].ExtraFormat[1].Video.Width=704" + main,
                           asked + "720&Encode[0].ExtraFormat[1].Video.Width=1280" + main}),
                  r.rig.Targets());
    }
}

TEST(DahuaStm3, StreamsOneAndTwoAreParkedAtTheirLargestResolutionFirst)
{
    Stm3Rig r;
    r.api.Stm1MaxFps() = 20;
    r.api.Stm2MaxReso() = "352x240";
    Strings resos;
    r.api.GetStm3Cap(2, resos);
    EXPECT_EQ(20, EncodeAt(r.cam, "MainFormat", 0, "FPS").asInt());
    EXPECT_EQ("352x240", EncodeAt(r.cam, "ExtraFormat", 0, "resolution").asString());
    EXPECT_EQ(2u, r.cam.CgiWrites().size());
}

TEST(DahuaStm3, ACameraWithoutTheThirdStreamGetsNoSection)
{
    Stm3Rig r;
    Json::Value caps = r.cam.Table("EncodeCaps");
    caps[0]["ExtraFormat"].resize(1);
    r.cam.SetTable("EncodeCaps", caps);
    owtest::LogCapture log;
    Strings resos;
    r.api.GetStm3Cap(2, resos);
    EXPECT_TRUE(log.Contains("Stream 3 is not supported"));
    EXPECT_EQ(0u, r.api.Sections().count("stream_3"));
    EXPECT_TRUE(resos.empty());
    EXPECT_TRUE(r.cam.CgiWrites().empty());
    // Parking finds no resolution either.
    r.api.SetStm3MinReso(2);
    EXPECT_EQ("", r.api.Stm3MinReso());
    EXPECT_TRUE(r.cam.CgiWrites().empty());
}

TEST(DahuaStm3, TheThirdStreamIsParkedAtItsSmallestResolution)
{
    Stm3Rig r;
    r.api.SetStm3MinReso(1);
    EXPECT_EQ("704x480", r.api.Stm3MinReso());
    EXPECT_EQ("704x480", EncodeAt(r.cam, "ExtraFormat", 1, "resolution").asString());
    EXPECT_EQ("H.264", EncodeAt(r.cam, "ExtraFormat", 1, "Compression").asString());
    EXPECT_EQ(1, EncodeAt(r.cam, "ExtraFormat", 1, "FPS").asInt());
    EXPECT_TRUE(r.cam.Table("Encode")[0]["ExtraFormat"][1]["VideoEnable"].asBool());
}

TEST(DahuaStm3, ResolutionRulePairs)
{
    struct Case {
        Strings a;
        Strings b;
        Pairs pairs;
    };
    const Case cases[] = {
        {{"640x480", "1920x1080"},
         {"352x288", "704x576", "1280x720"},
         {{"640x480", "1280x720"}, {"640x480", "704x576"}}},
        {{"352x288", "704x576"},
         {"352x288", "704x576", "1280x720"},
         {{"352x288", "1280x720"}, {"352x288", "704x576"}, {"704x576", "1280x720"}}},
        {{"1280x720"}, {"352x288", "1280x720"}, {}},
        {{}, {"352x288"}, {}},
        {{"352x288"}, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pairs, DAHUAAPI::GetResoRulePairs(c.a, c.b));
    }
}

TEST(DahuaStm3, RulesCarryTheDriversCodecsAndTheThirdStreamsOnlyWithItsSection)
{
    for (bool withStm3 : {false, true}) {
        EncodeRig r;
        r.api.AddVideoCodecs({"h264", "h265", "smart_264", "smart_265"});
        if (withStm3) {
            r.api.Sections()["stream_3"]["resolutions_[h264]"] = "640x360";
        }
        r.api.FillResoRules({"640x480", "1920x1080"}, {"352x288", "704x576", "1280x720"}, {"640x360", "1280x720"});
        EXPECT_EQ((Map{{"rule_reso_[h264,h265,smart_264,smart_265]_[640x480===stream_1.reso.cur]", "(704x576!==reso)"}}),
                  r.api.Sections()["stream_2"]);
        if (withStm3) {
            EXPECT_EQ((Map{{"resolutions_[h264]", "640x360"},
                           {"rule_reso_[h264,h265]_[640x480===stream_1.reso.cur]", "(1280x720!==reso)"}}),
                      r.api.Sections()["stream_3"]);
        } else {
            EXPECT_EQ(0u, r.api.Sections().count("stream_3"));
        }
    }
    EncodeRig r;
    r.api.FillResoRules({}, {"352x288"}, {});
    EXPECT_TRUE(r.api.Sections().empty());
}

}  // namespace
