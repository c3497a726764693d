// The Dahua driver's stream rules: the streams a profile does not use get the rule's codec,
// resolution, frame rate and bit rate in one read and one write, against the camera model and
// a capability with stream sections.
#include <gtest/gtest.h>

#include "encodetest.h"
#include "logcapture.h"
#include "tempdir.h"

namespace {

using Map = std::map<std::string, std::string>;

const std::string kRead = "GET /cgi-bin/configManager.cgi?action=getConfig&name=Encode";

std::string CapFile(const std::string& flags)
{
    return "[Dahua*IPC-R]\n"
           "\th264 = rtsp\n"
           "\tmulti_streams = 3\n"
           "\tactivate_time = 5\n"
           "\tforce_restart_time = 60\n"
           "\tapi_specific = " + flags + "\n"
           "{stream_1}\n"
           "\tresolutions_h264 = 704x480,1280x720,1920x1080,2560x1440\n"
           "{stream_2}\n"
           "\tresolutions_h264 = 352x240,704x480,1280x720\n"
           "\tresolutions_mjpeg = 352x240,704x480\n"
           "{stream_3}\n"
           "\tresolutions_h264 = 640x360,1280x720,1920x1080\n"
           "\tresolutions_mpeg4 = 704x480\n"
           "\tresolutions_mjpeg = 640x360\n";
}

struct RulesRig {
    explicit RulesRig(const std::string& flags, bool blRpc = false)
        : rig([flags, this](const owtest::RigConn& c) {
              dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/Dahua.conf", CapFile(flags));
              Json::Value options;
              options["vendor"] = "Dahua";
              options["model"] = "IPC-R";
              DeviceCap cap;
              EXPECT_EQ(0, cap.Load(1, options, ""));
              return std::make_unique<owtest::RiggedDriver<EncodeUnderTest>>(c.host, c.port, c.user, c.password,
                                                                             "1", cap, false);
          }),
          cam(rig.dev, "dahua/encode.json")
    {
        rig.dev.On("GET", "/cgi-bin/magicBox.cgi").Reply(owtest::FakeReply::Ok("OK\r\n"));
        if (blRpc) {
            cam.EnableRpc(DahuaRpcOptions("pass"));
            cam.ServeEncodeCapsRpc();
        }
    }
    ~RulesRig()
    {
        rig.api.LogoutSession();
        rig.api.ResetLoginInfo();
    }
    // The CGI writes and the seconds slept.
    std::vector<Map> Writes() const { return cam.CgiWrites(); }
    std::vector<int64_t> Sleeps() const { return SleptSeconds(rig.clock); }

    owtest::TempDir dir;
    owtest::DriverRig<EncodeUnderTest> rig;
    owtest::DahuaModel cam;
};

STM_PROFILE Profile(int vdoType, std::pair<int, const char*> rec, std::pair<int, const char*> live,
                    std::pair<int, const char*> mobile, const char* fps = "25")
{
    STM_PROFILE p;
    p.VdoType = vdoType;
    STM_SETTING* roles[] = {&p.RecStm, &p.LiveStm, &p.MobileStm};
    const std::pair<int, const char*> given[] = {rec, live, mobile};
    for (int i = 0; i < 3; ++i) {
        roles[i]->StmNo = given[i].first;
        roles[i]->Reso = given[i].second;
        roles[i]->Fps = fps;
        roles[i]->Quality = "3";
    }
    return p;
}

// The rule values of a stream as written.
Map Stream(const std::string& format, const std::string& codec, const std::string& reso, const std::string& fps,
           const std::string& gop)
{
    const std::string p = "Encode[0]." + format + ".Video.";
    Map m{{p + "Compression", codec}, {p + "FPS", fps}, {p + "GOP", gop}};
    if (!reso.empty()) {
        m[p + "resolution"] = reso;
        m[p + "Width"] = reso.substr(0, reso.find('x'));
        m[p + "Height"] = reso.substr(reso.find('x') + 1);
    }
    return m;
}

Map Merge(std::initializer_list<Map> parts, const Map& drop = {})
{
    Map out;
    for (const Map& m : parts) {
        out.insert(m.begin(), m.end());
    }
    for (const auto& kv : drop) {
        out.erase(kv.first);
    }
    return out;
}

TEST(DahuaRules, TheUnusedStreamsGetTheRuleValuesInOneWrite)
{
    const std::string s1 = "MainFormat[0]", s2 = "ExtraFormat[0]", s3 = "ExtraFormat[1]";
    // Keys left out where the camera has the value already.
    auto drop = [](const std::string& format, std::initializer_list<const char*> keys) {
        Map m;
        for (const char* k : keys) {
            m["Encode[0]." + format + ".Video." + k] = "";
        }
        return m;
    };
    struct Case {
        const char* name;
        const char* flags;
        STM_PROFILE profile;
        int mode;
        Map write;
    };
    const Case cases[] = {
        {"stream 3 only", "CBR_RANGE_SKIP_WEB", Profile(VDO_TYPE_H264, {1, "1920x1080"}, {2, "704x480"}, {1, "1920x1080"}),
         0, Stream(s3, "H.264", "640x360", "1", "1")},
        {"gop twice", "CBR_RANGE_SKIP_WEB,GOP_TWICE_FPS",
         Profile(VDO_TYPE_H264, {1, "1920x1080"}, {2, "704x480"}, {1, "1920x1080"}), 0,
         Stream(s3, "H.264", "640x360", "1", "2")},
        {"all on stream 2", "CBR_RANGE_SKIP_WEB",
         Profile(VDO_TYPE_H264, {2, "1280x720"}, {2, "1280x720"}, {2, "1280x720"}, "30"), 2,
         Merge({Stream(s1, "H.264", "1280x720", "30", "30"), {{"Encode[0].MainFormat[0].Video.BitRate", "1024"}},
                Stream(s2, "H.264", "1280x720", "30", "30"), {{"Encode[0].ExtraFormat[0].Video.BitRate", "1024"}},
                Stream(s3, "H.264", "640x360", "30", "30")},
               Merge({drop(s1, {"Compression"}), drop(s2, {"Compression", "GOP"})}))},
        {"largest used resolution on stream 1", "CBR_RANGE_SKIP_WEB",
         Profile(VDO_TYPE_H264, {2, "1280x720"}, {3, "1920x1080"}, {3, "1920x1080"}), 1,
         Merge({Stream(s1, "H.264", "1920x1080", "50", "50"), {{"Encode[0].MainFormat[0].Video.BitRate", "1024"}},
                Stream(s2, "H.264", "1280x720", "50", "50"), {{"Encode[0].ExtraFormat[0].Video.BitRate", "1024"}},
                Stream(s3, "H.264", "1920x1080", "50", "50")},
               Merge({drop(s1, {"Compression", "resolution", "Width", "Height", "GOP"}), drop(s2, {"Compression"})}))},
        {"mpeg4 on stream 3", "CBR_RANGE_SKIP_WEB",
         Profile(VDO_TYPE_MPEG4, {1, "1920x1080"}, {1, "1920x1080"}, {2, "704x480"}), 1,
         Stream(s3, "MPEG4", "704x480", "25", "25")},
        {"codec the stream lacks", "CBR_RANGE_SKIP_WEB",
         Profile(VDO_TYPE_H265, {1, "1920x1080"}, {2, "704x480"}, {1, "1920x1080"}), 1,
         Stream(s3, "H.264", "640x360", "50", "50")},
        {"no stream-1 resolution holds it", "CBR_RANGE_SKIP_WEB",
         Profile(VDO_TYPE_H264, {2, "1280x720"}, {3, "3840x2160"}, {3, "3840x2160"}), 0,
         Merge({Stream(s1, "H.264", "", "1", "1"), Stream(s2, "H.264", "1280x720", "1", "1"),
                {{"Encode[0].ExtraFormat[0].Video.BitRate", "1024"}}, Stream(s3, "H.264", "3840x2160", "1", "1")},
               Merge({drop(s1, {"Compression"}), drop(s2, {"Compression"})}))},
        {"camera ranges", "", Profile(VDO_TYPE_H264, {2, "704x480"}, {2, "704x480"}, {2, "704x480"}), 0,
         Merge({Stream(s1, "H.264", "704x480", "1", "1"), {{"Encode[0].MainFormat[0].Video.BitRate", "1024"}},
                {{"Encode[0].ExtraFormat[0].Video.FPS", "1"}, {"Encode[0].ExtraFormat[0].Video.GOP", "1"},
                 {"Encode[0].ExtraFormat[0].Video.BitRate", "64"}},
                Stream(s3, "H.264", "640x360", "1", "1")},
               drop(s1, {"Compression"}))},
    };
    for (const Case& c : cases) {
        RulesRig r(c.flags, true);
        STM_PROFILE p = c.profile;
        EXPECT_EQ(0, r.rig.api.HandleRule(p, c.mode)) << c.name;
        ASSERT_EQ(1u, r.Writes().size()) << c.name;
        EXPECT_EQ(c.write, r.Writes()[0]) << c.name;
        EXPECT_EQ(std::vector<int64_t>{5}, r.Sleeps()) << c.name;
    }
}

TEST(DahuaRules, NothingToChangeNoWriteNoWaitAndFailuresReturnTheirCode)
{
    const STM_PROFILE p = Profile(VDO_TYPE_MJPEG, {1, "1920x1080"}, {2, "704x480"}, {1, "1920x1080"});
    {
        RulesRig r("CBR_RANGE_SKIP_WEB");
        Json::Value encode = r.cam.Table("Encode");
        Json::Value& v = encode[0]["ExtraFormat"][1]["Video"];
        v["resolution"] = "640x360";
        v["Width"] = 640;
        v["Height"] = 360;
        v["FPS"] = 1;
        v["GOP"] = 1;
        r.cam.SetTable("Encode", encode);
        STM_PROFILE q = p;
        EXPECT_EQ(0, r.rig.api.HandleRule(q, 0));
        EXPECT_EQ(std::vector<std::string>{kRead}, r.rig.Targets());
        EXPECT_TRUE(r.Sleeps().empty());
    }
    {
        RulesRig r("CBR_RANGE_SKIP_WEB");
        r.cam.SetStatus("Encode", 500);
        owtest::LogCapture log;
        STM_PROFILE q = p;
        EXPECT_NE(0, r.rig.api.HandleRule(q, 0));
        EXPECT_TRUE(log.Contains("Failed to get params ("));
        EXPECT_EQ(1u, r.rig.Targets().size());
    }
}

TEST(DahuaRules, ASwitchToMjpegRestartsTheCameraOnTheModelsFlag)
{
    struct Case {
        const char* name;
        const char* codecBefore;
        std::vector<std::string> after;  // requests after the write
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"switch", "H.264", {"GET /cgi-bin/configManager.cgi?action=getConfig&name=Network",
                             "GET /cgi-bin/magicBox.cgi?action=reboot"}, {80, 5}},
        {"already mjpeg", "MJPG", {}, {5}},
    };
    for (const Case& c : cases) {
        RulesRig r("CBR_RANGE_SKIP_WEB,REBOOT_AFTER_SET_MJPEG");
        Json::Value encode = r.cam.Table("Encode");
        encode[0]["ExtraFormat"][1]["Video"]["Compression"] = c.codecBefore;
        r.cam.SetTable("Encode", encode);
        STM_PROFILE p = Profile(VDO_TYPE_MJPEG, {1, "1920x1080"}, {2, "704x480"}, {1, "1920x1080"});
        EXPECT_EQ(0, r.rig.api.HandleRule(p, 0)) << c.name;
        const std::vector<std::string> targets = r.rig.Targets();
        ASSERT_EQ(2 + c.after.size(), targets.size()) << c.name;
        EXPECT_EQ(c.after, std::vector<std::string>(targets.begin() + 2, targets.end())) << c.name;
        EXPECT_EQ(c.sleeps, r.Sleeps()) << c.name;
        EXPECT_EQ("MJPG", EncodeAt(r.cam, "ExtraFormat", 1, "Compression").asString());
    }
}

TEST(DahuaRules, RpcModelsTakeTheRuleWriteOverRpc)
{
    RulesRig r("CBR_RANGE_SKIP_WEB,SET_STM_BY_WEB", true);
    STM_PROFILE p = Profile(VDO_TYPE_H264, {1, "1920x1080"}, {2, "704x480"}, {1, "1920x1080"});
    EXPECT_EQ(0, r.rig.api.HandleRule(p, 0));
    EXPECT_TRUE(r.Writes().empty());
    EXPECT_EQ("H.264", EncodeAt(r.cam, "ExtraFormat", 1, "Compression").asString());
    EXPECT_EQ(1, EncodeAt(r.cam, "ExtraFormat", 1, "FPS").asInt());
    EXPECT_EQ(640, EncodeAt(r.cam, "ExtraFormat", 1, "Width").asInt());
    EXPECT_EQ("1280x720", EncodeAt(r.cam, "ExtraFormat", 1, "resolution").asString());  // width and height decide
    EXPECT_EQ(std::vector<int64_t>{5}, r.Sleeps());
}

TEST(DahuaRules, StreamOneTakesTheCodecAndFrameRateOfTheUsedStream)
{
    struct Case {
        const char* flags;
        std::string bitRate;
    };
    const Case cases[] = {{"CBR_RANGE_SKIP_WEB", "1024"}, {"", "64"}};
    for (const Case& c : cases) {
        RulesRig r(c.flags, true);
        r.rig.api.KeyFrameInterval() = 100;
        STM_PROFILE p = Profile(VDO_TYPE_H265, {2, "704x480"}, {2, "704x480"}, {2, "704x480"}, "15");
        r.rig.api.SetStm1ForFpsRule(STM_ELEMENT(0, p));
        ASSERT_EQ(1u, r.Writes().size()) << c.flags;
        EXPECT_EQ((Map{{"Encode[0].MainFormat[0].Video.BitRate", c.bitRate},
                       {"Encode[0].MainFormat[0].Video.Compression", "H.265"},
                       {"Encode[0].MainFormat[0].Video.FPS", "15"},
                       {"Encode[0].MainFormat[0].Video.GOP", "15"}}),
                  r.Writes()[0])
            << c.flags;
        EXPECT_EQ(std::vector<int64_t>{5}, r.Sleeps());
        EXPECT_EQ("1920x1080", EncodeAt(r.cam, "MainFormat", 0, "resolution").asString());
    }
}

}  // namespace
