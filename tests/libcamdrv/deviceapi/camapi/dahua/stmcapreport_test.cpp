// The stream part of the Dahua capability report against the camera model: sections from the
// CGI capability query and from RPC2, the channel keys of multi-lens cameras, and the runs that
// find no codec or resolution.
#include <gtest/gtest.h>

#include <functional>

#include "encodetest.h"
#include "logcapture.h"

namespace {

using Map = std::map<std::string, std::string>;

// The encode model with its CGI capability query (and RPC2 with `blRpc`).
struct CapReportRig : EncodeRig {
    explicit CapReportRig(const Map& cap = {}, bool blRpc = false) : EncodeRig(cap, blRpc) { cam.ServeEncodeCaps(); }
};

TEST(DahuaStmCapReport, TheCgiCapabilitiesOfASingleChannelCamera)
{
    CapReportRig r;
    ASSERT_EQ(0, r.api.GetStmSettings());
    auto& sections = r.api.Sections();
    const std::string tags1 = "h264,h265,mjpeg,smart_264,smart_265";
    const Map& s1 = sections["stream_1"];
    EXPECT_EQ("704x576,1280x720,1920x1080", s1.at("resolutions_[" + tags1 + "]"));
    EXPECT_EQ("cbr_full_range", s1.at("cbr_range_[h264,h265,mjpeg]"));
    EXPECT_EQ("cbr,vbr", s1.at("bitrate_control_h264"));
    EXPECT_EQ("vbr", s1.at("bitrate_control_smart_265"));
    const Map& s2 = sections["stream_2"];
    EXPECT_EQ("352x288,704x576", s2.at("resolutions_[h264,mjpeg,smart_264]"));
    EXPECT_EQ("cbr_full_range", s2.at("cbr_range_[h264,mjpeg]"));
    EXPECT_EQ("1920x1080", r.api.Stm1MaxReso());
    EXPECT_EQ("704x576", r.api.Stm2MaxReso());
    // One channel: no channel keys.
    for (const char* key : {"channel_list", "multilens", "multi_channel_audio"}) {
        EXPECT_EQ(0u, sections["BasicSettings"].count(key)) << key;
    }
    EXPECT_EQ(std::vector<std::string>{"GOP_TWICE_FPS"}, r.api.ApiSpecific());
    EXPECT_EQ("1", r.api.Channel());
}

TEST(DahuaStmCapReport, ASingleChannelRunKeepsTheDriversChannel)
{
    CapReportRig r;
    for (const char* table : {"EncodeCaps", "Encode", "SmartEncode"}) {
        Json::Value t = r.cam.Table(table);
        t[1] = t[0];
        r.cam.SetTable(table, t);
    }
    r.api.Channel() = "2";
    ASSERT_EQ(0, r.api.GetStmSettings());
    EXPECT_EQ(1u, r.api.Sections()["stream_2"].count("resolutions_[h264,mjpeg,smart_264]"));
    EXPECT_EQ("2", r.api.Channel());
    // The probing stepped the second channel's encoder only.
    ASSERT_FALSE(r.cam.CgiWrites().empty());
    for (const Map& w : r.cam.CgiWrites()) {
        EXPECT_EQ(0u, w.begin()->first.find("Encode[1].")) << w.begin()->first;
    }
}

TEST(DahuaStmCapReport, AMultiLensCameraOverRpc)
{
    CapReportRig r(Map{}, true);
    Json::Value caps = r.cam.Table("EncodeCaps");
    caps[0]["MainFormat"][0]["Audio"]["CompressionTypes"].append("G.711A");
    caps[1] = caps[0];
    caps[2] = caps[0];
    r.cam.SetTable("EncodeCaps", caps);
    Json::Value encode = r.cam.Table("Encode");
    encode[1] = encode[0];
    encode[2] = encode[0];
    r.cam.SetTable("Encode", encode);
    ASSERT_EQ(0, r.api.GetStmSettings());
    auto& sections = r.api.Sections();
    const Map& basic = sections["BasicSettings"];
    EXPECT_EQ("1,2,3", basic.at("channel_list"));
    EXPECT_EQ("3", basic.at("multilens"));
    EXPECT_EQ("1,2,3", basic.at("multi_channel_audio"));
    for (const char* name : {"1,stream_1", "1,stream_2", "2,stream_1", "2,stream_2", "3,stream_1", "3,stream_2"}) {
        EXPECT_EQ(1u, sections.count(name)) << name;
    }
    EXPECT_EQ(0u, sections.count("stream_1"));
    EXPECT_EQ(0u, sections.count("1,stream_3"));
    EXPECT_TRUE(r.api.MultiLens());
    EXPECT_EQ("1", r.api.Channel());
}

TEST(DahuaStmCapReport, RunsThatFindNoCodecOrResolutionFail)
{
    struct Case {
        const char* name;
        bool blRpc;
        std::function<void(Json::Value&)> edit;
        const char* log;
    };
    const Case cases[] = {
        {"cgi, no extra stream", false, [](Json::Value& c) { c[0].removeMember("ExtraFormat"); },
         "Failed to get video codec."},
        {"rpc, no codecs", true, [](Json::Value& c) { c[0]["ExtraFormat"][0]["Video"].removeMember("CompressionTypes"); },
         "Failed to get codec"},
        {"rpc, no resolutions", true,
         [](Json::Value& c) { c[0]["MainFormat"][0]["Video"].removeMember("ResolutionTypes"); }, "Failed to get reso"},
    };
    for (const Case& c : cases) {
        CapReportRig r(Map{}, c.blRpc);
        Json::Value caps = r.cam.Table("EncodeCaps");
        c.edit(caps);
        r.cam.SetTable("EncodeCaps", caps);
        owtest::LogCapture log;
        EXPECT_EQ(6, r.api.GetStmSettings()) << c.name;
        EXPECT_TRUE(log.Contains(c.log)) << c.name;
        EXPECT_TRUE(r.api.ApiSpecific().empty()) << c.name;
        EXPECT_EQ("1", r.api.Channel()) << c.name;
    }
}

TEST(DahuaStmCapReport, AFailedCapabilityQueryEndsTheRun)
{
    EncodeRig r;  // no capability query served
    owtest::LogCapture log;
    EXPECT_NE(0, r.api.GetStmSettings());
    EXPECT_TRUE(log.Contains("Failed to get stm cap. ["));
    EXPECT_EQ(0u, r.api.Sections().count("stream_1"));
}

TEST(DahuaStmCapReport, TheSmartEncodeQueryAndItsAnswer)
{
    struct Case {
        const char* flags;
        Json::Value smart;
        const char* path;  // the read path's values are encoded
        const char* tags;
    };
    Json::Value off;
    off[0]["Enable"] = false;
    const Case cases[] = {
        {"", off, "name=SmartEncode%5B0%5D.Enable", "h264,mjpeg,smart_264"},
        {"CGI_WITHOUT_CH", off, "name=SmartEncode.Enable", "h264,mjpeg,smart_264"},
        {"", Json::Value(), "name=SmartEncode%5B0%5D.Enable", "h264,mjpeg"},
    };
    for (const Case& c : cases) {
        CapReportRig r(Map{{"api_specific", c.flags}});
        if (c.smart.isNull()) {
            r.cam.SetStatus("SmartEncode", 500);
        } else {
            r.cam.SetTable("SmartEncode", c.smart);
        }
        ASSERT_EQ(0, r.api.GetStmSettings()) << c.flags;
        bool asked = false;
        for (const std::string& t : r.rig.Targets()) {
            asked = asked || t.find(c.path) != std::string::npos;
        }
        EXPECT_TRUE(asked) << c.flags;
        EXPECT_EQ(1u, r.api.Sections()["stream_2"].count(std::string("resolutions_[") + c.tags + "]")) << c.flags;
    }
}

}  // namespace
