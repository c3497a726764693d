// The Dahua driver's stream encode settings: the keys a stream read asks for, the changed
// values of one profile stream, and their write over CGI and RPC2 against the camera model.
#include <gtest/gtest.h>

#include "encodetest.h"
#include "logcapture.h"

namespace {

using Map = std::map<std::string, std::string>;
using Range = DAHUAAPI::CbrRange;

const char kEncodePath[] = "/cgi-bin/configManager.cgi?action=getConfig&name=Encode";
const char kSetPath[] = "/cgi-bin/configManager.cgi?action=setConfig";

STM_ELEMENT Element(int stmNo, int vdoType, const std::string& reso, const std::string& fps, int ctrl,
                    const std::string& quality, int cbr)
{
    STM_ELEMENT e;
    e.StmNo = stmNo;
    e.VdoType = vdoType;
    e.Reso = reso;
    e.Fps = fps;
    e.BitrateCtrl = ctrl;
    e.Quality = quality;
    e.Cbr = cbr;
    return e;
}

// The camera's values of a stream, read as the profile operations read them.
Map ReadStream(EncodeRig& r, int stmNo)
{
    Map read;
    r.api.AddStmEncodeKeys(read, stmNo);
    EXPECT_EQ(0, r.api.GetParams(kEncodePath, read, false, 30, true));
    return read;
}

TEST(DahuaStmParams, StreamReadKeys)
{
    EncodeRig r;
    Map read{{"table.Encode[0].MainFormat[0].Video.FPS", "kept"}};
    r.api.AddStmEncodeKeys(read, 1);
    EXPECT_EQ(14u, read.size());
    EXPECT_EQ("kept", read["table.Encode[0].MainFormat[0].Video.FPS"]);
    for (const char* k : {"table.Encode[0].MainFormat[0].VideoEnable", "table.Encode[0].MainFormat[0].Video.Quality",
                          "table.Encode[0].MainFormat[1].Video.FPS", "table.Encode[0].MainFormat[2].Video.GOP"}) {
        EXPECT_EQ(1u, read.count(k)) << k;
    }
    Map three;
    r.api.AddStmEncodeKeys(three, 3);
    EXPECT_EQ(10u, three.size());
    EXPECT_EQ("table.Encode[0].ExtraFormat[1].Video.BitRate", three.begin()->first);
    const std::pair<const char*, const char*> quality[] = {{"1", "1"}, {"2", "2"}, {"3", "4"}, {"4", "5"},
                                                           {"5", "6"}, {"6", ""},  {"", ""}};
    for (const auto& q : quality) {
        EXPECT_EQ(q.second, DAHUAAPI::GetEncodeQuality(q.first)) << q.first;
    }
}

TEST(DahuaStmParams, TheGopRuleOfTheFrameRateAndKeyFrameInterval)
{
    struct Case {
        const char* flags;
        int interval;
        std::string gop;
    };
    const Case cases[] = {{"", -1, "25"}, {"GOP_TWICE_FPS", -1, "50"}, {"", 50, "50"}, {"", 10, "25"},
                          {"GOP_BY_SECOND", 2, "50"}, {"", 25, "25"}, {"GOP_TWICE_FPS", 25, "25"}};
    for (const Case& c : cases) {
        EncodeRig r(CapSection{{"api_specific", c.flags}});
        r.api.KeyFrameInterval() = c.interval;
        STM_PROFILE p;
        Map change;
        r.api.FillStmParams(p, Element(2, VDO_TYPE_H264, "704x480", "25", 2, "3", 512), {}, change, {});
        EXPECT_EQ(c.gop, change["Encode[0].ExtraFormat[0].Video.GOP"]) << c.flags << " " << c.interval;
    }
}

TEST(DahuaStmParams, OnlyTheValuesThatDifferFromTheCameraArePut)
{
    struct Case {
        const char* name;
        const char* flags;
        STM_ELEMENT ele;
        Map want;
    };
    const Case cases[] = {
        {"equal", "", Element(2, VDO_TYPE_H264, "704x480", "15", 2, "3", 512), {}},
        {"frame rate and codec", "", Element(2, VDO_TYPE_SMART_265, "704x480", "10", 2, "3", 512),
         {{"Encode[0].ExtraFormat[0].Video.Compression", "H.265"}, {"Encode[0].ExtraFormat[0].Video.FPS", "10"}}},
        {"vbr", "", Element(2, VDO_TYPE_H264, "704x480", "15", 1, "3", 512),
         {{"Encode[0].ExtraFormat[0].Video.BitRateControl", "VBR"},
          {"Encode[0].ExtraFormat[0].Video.BitRate", "1024"}}},
        {"vbr, quality outside", "", Element(2, VDO_TYPE_MXPEG, "704x480", "15", 1, "6", 512),
         {{"Encode[0].ExtraFormat[0].Video.BitRateControl", "VBR"},
          {"Encode[0].ExtraFormat[0].Video.Compression", ""},
          {"Encode[0].ExtraFormat[0].Video.Quality", ""},
          {"Encode[0].ExtraFormat[0].Video.BitRate", "1024"}}},
        {"third stream, new resolution", "", Element(3, VDO_TYPE_MJPEG, "640x360", "10", 2, "3", 1024),
         {{"Encode[0].ExtraFormat[1].VideoEnable", "true"},
          {"Encode[0].ExtraFormat[1].Video.resolution", "640x360"},
          {"Encode[0].ExtraFormat[1].Video.Width", "640"},
          {"Encode[0].ExtraFormat[1].Video.Height", "360"},
          {"Encode[0].ExtraFormat[1].Video.GOP", "30"}}},
    };
    for (const Case& c : cases) {
        EncodeRig r(CapSection{{"api_specific", c.flags}});
        r.api.KeyFrameInterval() = 30;  // the camera's GOP of stream 2
        const Map read = ReadStream(r, c.ele.StmNo);
        STM_PROFILE p;
        Map change;
        EXPECT_EQ(!c.want.empty(), r.api.FillStmParams(p, c.ele, read, change, {})) << c.name;
        EXPECT_EQ(c.want, change) << c.name;
    }
}

TEST(DahuaStmParams, WidthAndHeightOnlyWhereTheCameraHasThemOrTheModelAsks)
{
    const std::pair<const char*, bool> cases[] = {{"", false}, {"NEW_RESO_PARAM", true}};
    for (const auto& c : cases) {
        EncodeRig r(CapSection{{"api_specific", c.first}});
        // Main format entry 1 reports no width and height.
        Map read{{"table.Encode[0].MainFormat[1].Video.Width", ""}, {"table.Encode[0].MainFormat[1].Video.Height", ""}};
        STM_PROFILE p;
        Map change;
        r.api.FillStmParams(p, Element(1, VDO_TYPE_H264, "1280x720", "25", 2, "3", 512), read, change, {});
        EXPECT_EQ("1280x720", change["Encode[0].MainFormat[0].Video.resolution"]);
        EXPECT_EQ(c.second, change.count("Encode[0].MainFormat[0].Video.Width") == 1) << c.first;
        EXPECT_EQ(c.second, change.count("Encode[0].MainFormat[0].Video.Height") == 1) << c.first;
    }
}

TEST(DahuaStmParams, ACbrOutsideTheCamerasRangeIsRevisedAlsoInTheProfile)
{
    struct Case {
        const char* name;
        Range range;
        std::string written;
        int profileCbr;
        bool logged;
    };
    const Case cases[] = {
        {"above", {{"minCBR", 64}, {"maxCBR", 8192}}, "8192", 8192, true},
        {"no range", {}, "10000", 10000, false},
    };
    for (const Case& c : cases) {
        EncodeRig r;
        STM_PROFILE p;
        p.RecStm.StmNo = 2;
        p.RecStm.Cbr = 10000;
        p.LiveStm.StmNo = 1;
        p.LiveStm.Cbr = 300;
        p.MobileStm.StmNo = 2;
        p.MobileStm.Cbr = 10000;
        owtest::LogCapture log;
        Map change;
        EXPECT_TRUE(r.api.FillStmParams(p, Element(2, VDO_TYPE_H264, "704x480", "15", 2, "3", 10000),
                                        ReadStream(r, 2), change, c.range));
        EXPECT_EQ(c.written, change["Encode[0].ExtraFormat[0].Video.BitRate"]) << c.name;
        EXPECT_EQ(0u, change.count("Encode[0].ExtraFormat[0].Video.Quality"));
        EXPECT_EQ(c.profileCbr, p.RecStm.Cbr) << c.name;
        EXPECT_EQ(c.profileCbr, p.MobileStm.Cbr) << c.name;
        EXPECT_EQ(300, p.LiveStm.Cbr);
        EXPECT_EQ(c.logged, log.Contains("CBR value[10000] exceeds correct CBR range[64, 8192], revise to value[8192]"))
            << c.name;
    }
}

TEST(DahuaStmParams, TheChangesOfTwoStreamsGoInOneCgiWrite)
{
    EncodeRig r;
    Map read;
    r.api.AddStmEncodeKeys(read, 1);
    r.api.AddStmEncodeKeys(read, 2);
    ASSERT_EQ(0, r.api.GetParams(kEncodePath, read, false, 30, true));
    STM_PROFILE p;
    Map change;
    r.api.FillStmParams(p, Element(1, VDO_TYPE_H265, "1920x1080", "20", 2, "3", 6000), read, change, {});
    r.api.FillStmParams(p, Element(2, VDO_TYPE_H264, "704x480", "15", 2, "3", 768), read, change, {});
    std::string reply;
    ASSERT_EQ(0, r.api.SetParams(kSetPath, change, 30, reply));
    EXPECT_EQ("H.265", EncodeAt(r.cam, "MainFormat", 0, "Compression").asString());
    EXPECT_EQ(20, EncodeAt(r.cam, "MainFormat", 0, "FPS").asInt());
    EXPECT_EQ("CBR", EncodeAt(r.cam, "MainFormat", 0, "BitRateControl").asString());
    EXPECT_EQ(6000, EncodeAt(r.cam, "MainFormat", 0, "BitRate").asInt());
    EXPECT_EQ(768, EncodeAt(r.cam, "ExtraFormat", 0, "BitRate").asInt());
    ASSERT_EQ(1u, r.cam.CgiWrites().size());
    EXPECT_EQ(7u, r.cam.CgiWrites()[0].size());
}

TEST(DahuaStmParams, RpcWriteEditsTheTableTypedAndOnlyWhenItChanged)
{
    EncodeRig r(CapSection{}, true);
    const Map change{{"Encode[0].ExtraFormat[0].Video.BitRateControl", "VBR"},
                     {"Encode[0].ExtraFormat[0].Video.BitRate", "640"},
                     {"Encode[0].ExtraFormat[0].Video.resolution", "640x480"},
                     {"Encode[0].ExtraFormat[0].VideoEnable", "false"},
                     {"Encode[0].ExtraFormat[0].Video.Quality", ""},
                     {"Encode[0].ExtraFormat[5].Video.FPS", "5"}};
    owtest::LogCapture log;
    ASSERT_EQ(0, r.api.SetStmSettingsByWeb(change));
    const std::vector<Json::Value> bodies = r.cam.Rpc().Bodies();
    ASSERT_EQ(4u, bodies.size());
    EXPECT_EQ("configManager.setConfig", bodies[3]["method"].asString());
    const Json::Value& extra = bodies[3]["params"]["table"][0]["ExtraFormat"][0];
    EXPECT_EQ(Json::Value("VBR"), extra["Video"]["BitRateControl"]);
    EXPECT_EQ(Json::Value(640), extra["Video"]["BitRate"]);
    EXPECT_EQ(Json::Value("704x480"), extra["Video"]["resolution"]);
    EXPECT_EQ(Json::Value(4), extra["Video"]["Quality"]);
    EXPECT_EQ(Json::Value(false), extra["VideoEnable"]);
    EXPECT_EQ(2u, bodies[3]["params"]["table"][0]["ExtraFormat"].size());
    EXPECT_TRUE(log.Contains("Set param with invalid json path [.[0].ExtraFormat[5].Video.FPS]."));
    // The same again: read only, no write.
    ASSERT_EQ(0, r.api.SetStmSettingsByWeb(change));
    EXPECT_EQ(5u, r.cam.Rpc().Bodies().size());
    ASSERT_EQ(0, r.api.SetStmSettingsByWeb({}));
    EXPECT_EQ(6u, r.cam.Rpc().Bodies().size());
    // A failed read: its code, no write.
    r.cam.Rpc().Method("configManager.getConfig", [](const Json::Value&, Json::Value&) { return false; });
    EXPECT_NE(0, r.api.SetStmSettingsByWeb(change));
    EXPECT_TRUE(log.Contains("Failed to get stream settings array."));
}

}  // namespace
