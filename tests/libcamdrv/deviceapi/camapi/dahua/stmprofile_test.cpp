// The Dahua driver's stream profile against the camera model: the check, the application with
// its camera-wide steps, the one stream write, the frame-rate-1 recovery and the waits.
#include <gtest/gtest.h>

#include "encodetest.h"
#include "logcapture.h"

namespace {

using Map = std::map<std::string, std::string>;

// The camera model of "dahua/encode.json" with its CGI capability query. A stream write that
// asks 30 fps of the main stream gets the camera's generic "Error" with status 200; the route
// comes before the model's, so it is added first.
struct ProfileRig {
    explicit ProfileRig(const Map& cap = {}, bool blRpc = false) : rig(cap), refusal(AddRefusal(rig.dev)),
        cam(rig.dev, "dahua/encode.json")
    {
        cam.ServeEncodeCaps();
        if (blRpc) {
            cam.EnableRpc(DahuaRpcOptions("pass"));
        }
    }
    ~ProfileRig()
    {
        api.LogoutSession();
        api.ResetLoginInfo();
    }
    static bool AddRefusal(owtest::FakeDevice& dev)
    {
        dev.On("GET", "/cgi-bin/configManager.cgi")
            .WithQuery("action", "setConfig")
            .WithQuery("Encode[0].MainFormat[0].Video.FPS", "30")
            .Reply(owtest::FakeReply::Ok("Error\r\n", "text/plain"));
        return true;
    }
    // The tables a write named, in order ("Encode", "SmartEncode", ...).
    std::vector<std::string> WrittenTables() const
    {
        std::vector<std::string> out;
        for (const Map& w : cam.CgiWrites()) {
            out.push_back(w.begin()->first.substr(0, w.begin()->first.find_first_of(".[")));
        }
        return out;
    }

    owtest::DriverRig<EncodeUnderTest> rig;
    bool refusal;
    owtest::DahuaModel cam;
    owtest::RiggedDriver<EncodeUnderTest>& api = rig.api;
};

// Recording on the main stream at 20 fps, live and mobile on the first extra stream.
STM_PROFILE Profile(int vdoType = VDO_TYPE_H264)
{
    STM_PROFILE p;
    p.VdoType = vdoType;
    p.RecStm = ProfileStream(1, "1280x720", "20", 2048);
    p.LiveStm = ProfileStream(2, "704x480", "10", 512);
    p.MobileStm = ProfileStream(2, "704x480", "10", 512);
    return p;
}

bool Unchanged(ProfileRig& r, const STM_PROFILE& p)
{
    bool blUnchanged = false;
    EXPECT_EQ(0, r.api.CheckStmProfile(p, blUnchanged));
    return blUnchanged;
}

TEST(DahuaStmProfile, SetThenCheckAnswersSameAndARepeatWritesNothing)
{
    const char* flags[] = {"", "FPS_RULE", "FPS_RULE_V2", "FPS_RULE_V3", "STM2_FPS_LESS_THAN_STM1",
                           "CBR_CAP_BY_TOOL", "GOP_TWICE_FPS", "MANUAL_SET_TVSTD"};
    for (const char* f : flags) {
        ProfileRig r(Map{{"api_specific", f}, {"activate_time", "7"}});
        STM_PROFILE p = Profile();
        p.TvStandard = 1;
        EXPECT_FALSE(Unchanged(r, p)) << f;
        EXPECT_TRUE(r.cam.CgiWrites().empty()) << f;
        ASSERT_EQ(0, r.api.SetStmProfile(p)) << f;
        EXPECT_TRUE(Unchanged(r, p)) << f;
        EXPECT_EQ(20, EncodeAt(r.cam, "MainFormat", 0, "FPS").asInt()) << f;
        EXPECT_EQ("1280x720", EncodeAt(r.cam, "MainFormat", 0, "resolution").asString()) << f;
        EXPECT_EQ(10, EncodeAt(r.cam, "ExtraFormat", 0, "FPS").asInt()) << f;
        // The main stream's extra formats follow its frame rate.
        EXPECT_EQ(20, EncodeAt(r.cam, "MainFormat", 1, "FPS").asInt()) << f;
        EXPECT_EQ(20, EncodeAt(r.cam, "MainFormat", 2, "FPS").asInt()) << f;
        if (std::string(f) == "STM2_FPS_LESS_THAN_STM1") {
            continue;  // that rule puts stream 1 at stream 2's rate before every write
        }
        const size_t writes = r.cam.CgiWrites().size();
        const size_t sleeps = r.rig.clock.Sleeps().size();
        ASSERT_EQ(0, r.api.SetStmProfile(p)) << f;
        EXPECT_EQ(writes, r.cam.CgiWrites().size()) << f;
        EXPECT_EQ(sleeps, r.rig.clock.Sleeps().size()) << f;
    }
}

TEST(DahuaStmProfile, TheStreamsGoInOneWriteFollowedByTheWaits)
{
    ProfileRig r(Map{{"activate_time", "7"}});
    STM_PROFILE p = Profile();
    ASSERT_EQ(0, r.api.SetStmProfile(p));
    const std::vector<Map> writes = r.cam.CgiWrites();
    ASSERT_EQ(2u, writes.size());
    // Live and mobile share stream 2: written once, with the live settings.
    EXPECT_EQ((Map{{"Encode[0].MainFormat[0].Video.BitRate", "2048"},
                   {"Encode[0].MainFormat[0].Video.BitRateControl", "CBR"},
                   {"Encode[0].MainFormat[0].Video.FPS", "20"},
                   {"Encode[0].MainFormat[0].Video.GOP", "20"},
                   {"Encode[0].MainFormat[0].Video.Height", "720"},
                   {"Encode[0].MainFormat[0].Video.Width", "1280"},
                   {"Encode[0].MainFormat[0].Video.resolution", "1280x720"},
                   {"Encode[0].ExtraFormat[0].Video.FPS", "10"},
                   {"Encode[0].ExtraFormat[0].Video.GOP", "10"}}),
              writes[0]);
    EXPECT_EQ(4u, writes[1].size());
    EXPECT_EQ("20", writes[1].at("Encode[0].MainFormat[1].Video.FPS"));
    EXPECT_EQ((std::vector<int64_t>{7, 7}), SleptSeconds(r.rig.clock));
}

TEST(DahuaStmProfile, SmartEncodingIsSwitchedOffBeforeAndOnAfterTheStreams)
{
    struct Case {
        const char* name;
        Map cap;
        int vdoType;
        std::string smartText;
        std::vector<std::string> tables;
        std::string decision;
    };
    const Case cases[] = {
        {"smart model, smart codec", {{"smart_264", "rtsp"}}, VDO_TYPE_SMART_264, "", {"Encode", "Encode", "SmartEncode"},
         "on"},
        {"smart model, plain codec", {{"smart_264", "rtsp"}}, VDO_TYPE_H264, "", {"SmartEncode", "Encode", "Encode"},
         "off"},
        {"text on, H.265", {}, VDO_TYPE_H265, "on", {"Encode", "Encode", "SmartEncode"}, "on"},
        {"text on, MJPEG", {}, VDO_TYPE_MJPEG, "on", {"SmartEncode", "Encode", "Encode"}, "off"},
        {"no text", {}, VDO_TYPE_H264, "", {"Encode", "Encode"}, ""},
    };
    for (const Case& c : cases) {
        ProfileRig r(c.cap);
        // The camera has smart encoding the other way round.
        Json::Value smart;
        smart[0]["Enable"] = c.decision != "on";
        r.cam.SetTable("SmartEncode", smart);
        STM_PROFILE p = Profile(c.vdoType);
        p.ExtraText = c.smartText;
        EXPECT_EQ(c.decision, r.api.GetSmartCodecDecision(p)) << c.name;
        ASSERT_EQ(0, r.api.SetStmProfile(p)) << c.name;
        EXPECT_EQ(c.tables, r.WrittenTables()) << c.name;
    }
}

TEST(DahuaStmProfile, AStreamWriteWithoutOkIsAFailureUnlessTheModelResetsToOneFps)
{
    struct Case {
        const char* flags;
        int ret;
        int mainFps;
        bool stored;
    };
    const Case cases[] = {{"", 6, 25, false}, {"GENERIC_FPS_ERROR", 0, 1, true}};
    for (const Case& c : cases) {
        ProfileRig r(Map{{"api_specific", c.flags}, {"activate_time", "5"}});
        owtest::LogCapture log;
        STM_PROFILE p = Profile();
        p.RecStm.Fps = "30";
        EXPECT_EQ(c.ret, r.api.SetStmProfile(p)) << c.flags;
        EXPECT_EQ(c.mainFps, EncodeAt(r.cam, "MainFormat", 0, "FPS").asInt()) << c.flags;
        EXPECT_EQ(c.ret != 0, log.Contains("Set params failed. [6]")) << c.flags;
        if (c.stored) {
            // Everything of stream 1 but the frame rate, and stream 2 untouched by the reset.
            const Map reset = r.cam.CgiWrites().at(0);
            EXPECT_EQ("1", reset.at("Encode[0].MainFormat[0].Video.FPS"));
            EXPECT_EQ("1280x720", reset.at("Encode[0].MainFormat[0].Video.resolution"));
            EXPECT_EQ(0u, reset.count("Encode[0].ExtraFormat[0].Video.FPS"));
        } else {
            EXPECT_TRUE(r.cam.CgiWrites().empty());
        }
    }
}

TEST(DahuaStmProfile, OverRpcTheStreamsAreWrittenWithoutAReset)
{
    ProfileRig r(Map{{"api_specific", "SET_STM_BY_WEB,GENERIC_FPS_ERROR,CBR_CAP_BY_TOOL"}}, true);
    STM_PROFILE p = Profile();
    ASSERT_EQ(0, r.api.SetStmProfile(p));
    EXPECT_EQ(20, EncodeAt(r.cam, "MainFormat", 0, "FPS").asInt());
    EXPECT_EQ(10, EncodeAt(r.cam, "ExtraFormat", 0, "FPS").asInt());
    // Only the extra formats of the main stream go by CGI.
    ASSERT_EQ(1u, r.cam.CgiWrites().size());
    EXPECT_EQ(0u, r.cam.CgiWrites()[0].count("Encode[0].MainFormat[0].Video.FPS"));
    // The table takes the size as width and height (its "resolution" text is the CGI's).
    EXPECT_EQ(1280, EncodeAt(r.cam, "MainFormat", 0, "Width").asInt());
    EXPECT_EQ(720, EncodeAt(r.cam, "MainFormat", 0, "Height").asInt());
}

TEST(DahuaStmProfile, EndingFailuresComeBeforeAnyStreamWrite)
{
    struct Case {
        const char* name;
        Map cap;
        const char* failingTable;
        const char* log;
    };
    const Case cases[] = {
        {"tv standard", {{"api_specific", "MANUAL_SET_TVSTD"}}, "VideoStandard", "Failed to set Tv Std ("},
        {"stream read", {}, "Encode", "Failed to get param ("},
        // This camera has no fisheye table.
        {"fisheye mount", {{"api_specific", "FORCE_SET_MOUNT_TYPE"}}, "", "Failed to set fisheye fov ("},
        // The rotation reset of a large mobile stream cannot read the image table.
        {"rotation", {{"api_specific", "ROTATE_0_V2"}}, "", ""},
    };
    for (const Case& c : cases) {
        ProfileRig r(c.cap);
        if (*c.failingTable != '\0') {
            r.cam.SetStatus(c.failingTable, 500);
        }
        owtest::LogCapture log;
        STM_PROFILE p = Profile();
        p.TvStandard = 1;
        p.MobileStm = ProfileStream(3, "3840x2160", "10", 1024);
        EXPECT_NE(0, r.api.SetStmProfile(p)) << c.name;
        EXPECT_TRUE(r.cam.CgiWrites().empty()) << c.name;
        EXPECT_TRUE(log.Contains(c.log)) << c.name;
    }
}

TEST(DahuaStmProfile, TheCheckReportsTheTvStandardAndItsReadFailures)
{
    ProfileRig r(Map{{"api_specific", "MANUAL_SET_TVSTD"}});
    STM_PROFILE p = Profile();
    p.TvStandard = 2;  // the camera's PAL
    // The streams differ, so the flag comes from them; the TV standard alone is equal.
    EXPECT_FALSE(Unchanged(r, p));
    p.TvStandard = 0;
    ASSERT_EQ(0, r.api.SetStmProfile(p));
    EXPECT_TRUE(Unchanged(r, p));
    p.TvStandard = 1;
    EXPECT_FALSE(Unchanged(r, p));
    p.TvStandard = 2;
    EXPECT_TRUE(Unchanged(r, p));

    r.cam.SetStatus("VideoStandard", 500);
    bool blUnchanged = false;
    EXPECT_NE(0, r.api.CheckStmProfile(p, blUnchanged));
    EXPECT_TRUE(blUnchanged);
    r.cam.SetStatus("Encode", 500);
    p.TvStandard = 0;
    blUnchanged = false;
    EXPECT_NE(0, r.api.CheckStmProfile(p, blUnchanged));
    EXPECT_TRUE(blUnchanged);
}

TEST(DahuaStmProfile, KeyFrameIntervalAndCodecOptimization)
{
    ProfileRig r;
    EXPECT_EQ(0, r.api.SetKeyFrameInterval(60));
    EXPECT_EQ(60, r.api.KeyFrameInterval());
    EXPECT_EQ(0, r.api.SetCodecOptimizationText("anything"));
    EXPECT_TRUE(r.rig.Targets().empty());
}

}  // namespace
