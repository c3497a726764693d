// The Dahua driver's bit-rate ranges: the RPC2 query with a changed copy of the Encode
// settings, the range table of a profile, and the bit rates that follow from a range.
#include <gtest/gtest.h>

#include "encodetest.h"
#include "logcapture.h"

namespace {

using Range = DAHUAAPI::CbrRange;

STM_ELEMENT Element(int stmNo, int vdoType, const std::string& reso, const std::string& fps)
{
    STM_ELEMENT e;
    e.StmNo = stmNo;
    e.VdoType = vdoType;
    e.Reso = reso;
    e.Fps = fps;
    return e;
}

// The capability queries the camera received, in order.
std::vector<Json::Value> CapsQueries(owtest::DahuaModel& cam)
{
    std::vector<Json::Value> out;
    for (const Json::Value& b : cam.Rpc().Bodies()) {
        if (b["method"].asString() == "encode.getConfigCaps") {
            out.push_back(b["params"]);
        }
    }
    return out;
}

Json::Value Target(const char* codec, int w, int h, int fps, int gop, Json::Value video)
{
    video["Compression"] = codec;
    video["Width"] = w;
    video["Height"] = h;
    video["FPS"] = fps;
    video["GOP"] = gop;
    video["BitRateControl"] = "CBR";
    return video;
}

TEST(DahuaCbr, TheRangeQueryChangesOnlyTheStreamsEntriesOfTheCopy)
{
    struct Case {
        int stm;
        Range range;
    };
    const Case cases[] = {
        {1, {{"minCBR", 1024}, {"maxCBR", 8192}}},
        {2, {{"minCBR", 64}, {"maxCBR", 2048}}},
        {3, {{"minCBR", 128}, {"maxCBR", 4096}}},
    };
    for (const Case& c : cases) {
        EncodeRig r(CapSection{}, true);
        r.api.KeyFrameInterval() = 50;
        const Json::Value before = r.cam.Table("Encode");
        EXPECT_EQ(c.range, r.api.GetCBRRange(Element(c.stm, VDO_TYPE_H265, "1280x720", "25"))) << c.stm;
        EXPECT_EQ(before, r.cam.Table("Encode"));  // the camera is not changed
        const std::vector<Json::Value> queries = CapsQueries(r.cam);
        ASSERT_EQ(1u, queries.size());
        Json::Value want = before;
        if (c.stm == 1) {
            for (int i = 0; i < 3; ++i) {
                Json::Value& v = want[0]["MainFormat"][i]["Video"];
                v = Target("H.265", 1280, 720, 25, 50, v);
            }
        } else {
            Json::Value& v = want[0]["ExtraFormat"][c.stm - 2]["Video"];
            v = Target("H.265", 1280, 720, 25, 50, v);
        }
        Json::Value params;
        params["config"] = want;
        EXPECT_EQ(params, queries[0]) << c.stm;
    }
}

TEST(DahuaCbr, TheQueryGopFollowsTheKeyFrameIntervalButNotSeconds)
{
    struct Case {
        const char* flags;
        int interval;
        int gop;
    };
    const Case cases[] = {{"", 50, 50}, {"", 10, 25}, {"GOP_TWICE_FPS", 10, 50}, {"GOP_BY_SECOND", 2, 25}};
    for (const Case& c : cases) {
        EncodeRig r;
        r.api.KeyFrameInterval() = c.interval;
        Json::Value video;
        r.api.Cap() = DeviceCap(CapSection{{"api_specific", c.flags}});
        r.api.FillCBRQueryVideo(video, Element(2, VDO_TYPE_MJPEG, "640x480", "25"));
        EXPECT_EQ(Target("MJPG", 640, 480, 25, c.gop, Json::Value()), video) << c.flags << c.interval;
    }
    // Five main entries: only the first three change.
    EncodeRig r;
    Json::Value settings = r.cam.Table("Encode");
    settings[0]["MainFormat"][3] = settings[0]["MainFormat"][1];
    settings[0]["MainFormat"][4] = settings[0]["MainFormat"][1];
    const Json::Value before = settings;
    r.api.FillCBRQueryConfig(settings, Element(1, VDO_TYPE_H264, "1920x1080", "30"));
    EXPECT_NE(before[0]["MainFormat"][2], settings[0]["MainFormat"][2]);
    EXPECT_EQ(before[0]["MainFormat"][3], settings[0]["MainFormat"][3]);
    EXPECT_EQ(before[0]["MainFormat"][4], settings[0]["MainFormat"][4]);
    EXPECT_EQ(before[0]["ExtraFormat"], settings[0]["ExtraFormat"]);
    // Settings without the format: nothing changes, nothing is created.
    Json::Value odd;
    odd[0]["Other"] = 1;
    const Json::Value oddBefore = odd;
    r.api.FillCBRQueryConfig(odd, Element(3, VDO_TYPE_H264, "1920x1080", "30"));
    EXPECT_EQ(oddBefore, odd);
}

TEST(DahuaCbr, RepliesWithoutATwoNumberRangeLeaveTheStreamWithout)
{
    struct Case {
        const char* name;
        Json::Value options;
        Range range;
    };
    Json::Value zero(Json::arrayValue);
    zero.append(0);
    zero.append(8192);
    Json::Value three = zero;
    three[0] = 64;
    three.append(9000);
    Json::Value text(Json::arrayValue);
    text.append("64");
    text.append(8192);
    Json::Value huge(Json::arrayValue);
    huge.append(64);
    huge.append(Json::Value(Json::UInt64(1) << 40));
    const Case cases[] = {
        {"zero minimum", zero, {{"minCBR", 0}, {"maxCBR", 8192}}},
        {"three numbers", three, {}},
        {"missing", Json::Value(), {}},
        {"text minimum", text, {{"minCBR", 0}, {"maxCBR", 8192}}},
        {"beyond 32 bits", huge, {{"minCBR", 64}, {"maxCBR", 0}}},
    };
    for (const Case& c : cases) {
        EncodeRig r(CapSection{}, true);
        Json::Value caps = r.cam.Table("EncodeCaps");
        if (c.options.isNull()) {
            caps[0]["MainFormat"][0]["Video"].removeMember("BitRateOptions");
        } else {
            caps[0]["MainFormat"][0]["Video"]["BitRateOptions"] = c.options;
        }
        r.cam.SetTable("EncodeCaps", caps);
        const Range got = r.api.GetCBRRange(Element(1, VDO_TYPE_H264, "1920x1080", "25"));
        EXPECT_EQ(c.range, got) << c.name;
        EXPECT_FALSE(DAHUAAPI::IsCBRRangeValid(got)) << c.name;
        DAHUAAPI::CbrRangeTable table;
        DAHUAAPI::AddCBRRange(table, 1, got);
        EXPECT_TRUE(table.empty()) << c.name;
    }
    // A refused query is logged and leaves the range empty.
    EncodeRig r;
    r.cam.EnableRpc(DahuaRpcOptions("pass"));
    r.cam.ServeEncodeCapsRpc(true);
    owtest::LogCapture log;
    EXPECT_TRUE(r.api.GetCBRRange(Element(2, VDO_TYPE_H264, "704x480", "25")).empty());
    EXPECT_TRUE(log.Contains("Failed to get CBR range."));
    // Skipped by the model's flag: no request at all.
    EncodeRig s(CapSection{{"api_specific", "CBR_RANGE_SKIP_WEB"}}, true);
    EXPECT_TRUE(s.api.GetCBRRange(Element(2, VDO_TYPE_H264, "704x480", "25")).empty());
    EXPECT_TRUE(s.rig.dev.Requests().empty());
}

TEST(DahuaCbr, AProfileAsksOncePerDistinctStreamInRoleOrder)
{
    struct Case {
        const char* name;
        int rec, live, mobile;
        std::vector<std::string> formats;  // changed entries of the queries, in order
        std::vector<int> streams;
    };
    const Case cases[] = {
        {"one stream", 1, 1, 1, {"MainFormat"}, {1}},
        {"three streams", 2, 3, 1, {"ExtraFormat", "ExtraFormat", "MainFormat"}, {1, 2, 3}},
        {"live like recording", 1, 1, 3, {"MainFormat", "ExtraFormat"}, {1, 3}},
    };
    for (const Case& c : cases) {
        EncodeRig r(CapSection{}, true);
        STM_PROFILE p = owtest::DriverRig<EncodeUnderTest>::Profile(VDO_TYPE_H264, "640x480", "10", "3", c.rec);
        p.LiveStm = p.RecStm;
        p.LiveStm.StmNo = c.live;
        p.MobileStm = p.RecStm;
        p.MobileStm.StmNo = c.mobile;
        DAHUAAPI::CbrRangeTable table{{9, {{"minCBR", 1}, {"maxCBR", 2}}}};
        r.api.GetProfileCBRRanges(p, table);
        std::vector<int> streams;
        for (const auto& kv : table) {
            streams.push_back(kv.first);
        }
        EXPECT_EQ(c.streams, streams) << c.name;
        const std::vector<Json::Value> queries = CapsQueries(r.cam);
        ASSERT_EQ(c.formats.size(), queries.size()) << c.name;
        for (size_t i = 0; i < queries.size(); ++i) {
            bool found = false;
            for (const Json::Value& f : queries[i]["config"][0][c.formats[i]]) {
                found = found || f["Video"]["FPS"].asInt() == 10;
            }
            EXPECT_TRUE(found) << c.name << " " << i;
        }
        EXPECT_EQ(2 * c.formats.size(), r.rig.dev.RequestCount() - 2) << c.name;  // after the two logins
    }
}

TEST(DahuaCbr, BitRatesFromARange)
{
    const Range range64{{"minCBR", 64}, {"maxCBR", 8192}};
    const Range inverted{{"minCBR", 500}, {"maxCBR", 100}};
    struct Clamp {
        int cbr;
        Range range;
        const char* flags;
        std::string want;
    };
    const Clamp clamps[] = {{10000, range64, "", "8192"}, {10, range64, "", "64"},   {512, range64, "", "512"},
                            {10000, {}, "", "10000"},     {300, inverted, "", "500"},
                            {10000, range64, "CBR_CAP_BY_TOOL", "10000"}};
    for (const Clamp& c : clamps) {
        EncodeRig r(CapSection{{"api_specific", c.flags}});
        EXPECT_EQ(c.want, r.api.GetCBRInRange(c.cbr, c.range)) << c.cbr;
    }
    const Range r100{{"minCBR", 100}, {"maxCBR", 1100}};
    const Range r101{{"minCBR", 100}, {"maxCBR", 1101}};
    const Range wide{{"minCBR", 1}, {"maxCBR", 2000000000}};
    struct Qual {
        std::string quality;
        Range range;
        std::string want;
    };
    const Qual quals[] = {{"1", r100, "100"},  {"3", r100, "600"},   {"5", r100, "1100"}, {"2", r101, "350"},
                          {"3", {}, "1024"},   {"0", r100, "100"},   {"9", r100, "1100"}, {"x", r100, "100"},
                          {"5", wide, "2000000000"}};
    EncodeRig r;
    for (const Qual& q : quals) {
        EXPECT_EQ(q.want, r.api.GetBitRateByQualInRange(0, 1, VDO_TYPE_H264, "1920x1080", "25", q.quality, "",
                                                        q.range))
            << q.quality;
    }
    EXPECT_TRUE(r.rig.dev.Requests().empty());
}

}  // namespace
