// The AXIS generation-5 driver's edge-storage rules and SD card on the VAPIX model's rule and
// event store: rebuilt only when they differ, only the driver's own objects removed, the format
// putting back exactly the rules it took off, and 64-bit sizes and times on every target.
#include "axisrig.h"

namespace {

using axistest::AxisRig;
using Settings = std::map<std::string, std::string>;
using Items = std::vector<owtest::VapixModel::SoapItem>;

std::vector<std::string> Names(const Items& items)
{
    std::vector<std::string> out;
    for (const auto& i : items) {
        out.push_back(i.name);
    }
    return out;
}

// A rule as the camera holds it, without its id.
std::vector<std::string> RuleShapes(const Items& rules)
{
    std::vector<std::string> out;
    for (const auto& r : rules) {
        std::string shape = r.name;
        for (const auto& f : r.fields) {
            shape += "|" + f.first + "=" + f.second;
        }
        out.push_back(shape);
    }
    std::sort(out.begin(), out.end());
    return out;
}

Settings EdgeSettings(const std::string& mode)
{
    return {{"RecMode", mode}, {"RecDays", "65"},     {"RecStartTime", "08:30"},
            {"RecStopTime", "24:00"}, {"PreRecTime", "5"}, {"PostRecTime", "10"}};
}

struct EdgeCam : AxisRig {
    explicit EdgeCam(const axistest::Section& cap = {}, const std::string& channel = "1")
        : AxisRig("operations.params", cap, channel)
    {
        cam.ServeEdgeStore();
        foreignConf = cam.SeedConfiguration("Send mail");
        foreignRule = cam.SeedRule("Door alarm", foreignConf);
        foreignEvent = cam.SeedEvent("Office hours", "DTSTART:19700101T090000");
        STM_PROFILE p = axistest::Rig::Profile(3, "1920x1080", "15", "3");
        rig.api.SaveStmProfileParams(p);
    }
    std::string foreignConf;
    std::string foreignRule;
    std::string foreignEvent;
};

TEST(AxisEdge, BuildsOnceKeepsForeignObjectsAndCleansOnlyItsOwn)
{
    EdgeCam e;
    Settings s = EdgeSettings("3");
    ASSERT_EQ(0, e.rig.api.SetEdgeStorage(s));
    EXPECT_EQ((std::vector<std::string>{"Door alarm", "KORV_RULE_CONT", "KORV_RULE_MD"}), Names(e.cam.Rules()));
    EXPECT_EQ((std::vector<std::string>{"Send mail", "Record Video"}), Names(e.cam.Configurations()));
    EXPECT_EQ((std::vector<std::string>{"Office hours", "KORV_SCH_083000_235900"}), Names(e.cam.Events()));
    const auto conf = e.cam.Configurations()[1];
    EXPECT_EQ("videocodec=h264&resolution=1920x1080&fps=15&compression=50&videokeyframeinterval=15&camera=1",
              conf.fields.at("stream_options"));
    EXPECT_EQ("5000", conf.fields.at("pre_duration"));
    EXPECT_EQ("10000", conf.fields.at("post_duration"));
    EXPECT_EQ("DTSTART:19700101T083000\nDTEND:19700101T235900\nRRULE:FREQ=WEEKLY;BYDAY=SU,SA",
              e.cam.Events()[1].fields.at("Schedule"));
    // Both rules start the one configuration while the one scheduled event is active.
    for (const auto& rule : e.cam.Rules()) {
        if (rule.name != "Door alarm") {
            EXPECT_EQ(conf.id, rule.fields.at("PrimaryAction"));
            EXPECT_NE(std::string::npos, rule.fields.at("Conditions").find("@Value=\"" + e.cam.Events()[1].id + "\""));
        }
    }
    EXPECT_EQ("ow_md_win", e.cam.Param("root.Motion.M0.Name"));
    EXPECT_EQ("yes", e.cam.Param("root.Image.I0.TriggerData.MotionDetectionEnabled"));

    // The same settings again: the camera holds them; nothing is added or removed.
    const int adds = e.cam.SoapAdds();
    const int removals = e.cam.SoapRemovals();
    ASSERT_EQ(0, e.rig.api.SetEdgeStorage(s));
    EXPECT_EQ(adds, e.cam.SoapAdds());
    EXPECT_EQ(removals, e.cam.SoapRemovals());

    // Other settings rebuild the driver's objects only.
    Settings cont = EdgeSettings("1");
    ASSERT_EQ(0, e.rig.api.SetEdgeStorage(cont));
    EXPECT_EQ((std::vector<std::string>{"Door alarm", "KORV_RULE_CONT"}), Names(e.cam.Rules()));
    EXPECT_EQ(e.foreignRule, e.cam.Rules()[0].id);

    ASSERT_EQ(0, e.rig.api.DelEdgeStorage());
    EXPECT_EQ((std::vector<std::string>{"Door alarm"}), Names(e.cam.Rules()));
    EXPECT_EQ((std::vector<std::string>{"Send mail"}), Names(e.cam.Configurations()));
    EXPECT_EQ((std::vector<std::string>{"Office hours"}), Names(e.cam.Events()));
}

TEST(AxisEdge, InsertedTextsStayTextInTheBodies)
{
    EdgeCam e;
    STM_PROFILE p = axistest::Rig::Profile(3, "1920x1080</Value><x a=\"1\">&amp;", "15", "3");
    e.rig.api.SaveStmProfileParams(p);
    Settings s = EdgeSettings("1");
    s["RecStartTime"] = "08:30<b>&";
    ASSERT_EQ(0, e.rig.api.SetEdgeStorage(s));
    const auto confs = e.cam.Configurations();
    ASSERT_EQ(2u, confs.size());
    EXPECT_EQ("videocodec=h264&resolution=1920x1080</Value><x a=\"1\">&amp;&fps=15&compression=50"
              "&videokeyframeinterval=15&camera=1",
              confs[1].fields.at("stream_options"));
    EXPECT_EQ("KORV_SCH_0830<b>&00_235900", e.cam.Events()[1].name);
}

TEST(AxisEdge, AnAddReplyWithoutIdFailsTheBuild)
{
    EdgeCam e;
    e.cam.AddRepliesWithoutId(true);
    Settings s = EdgeSettings("1");
    EXPECT_EQ(6, e.rig.api.SetEdgeStorage(s));
    EXPECT_EQ((std::vector<std::string>{"Door alarm"}), Names(e.cam.Rules()));
}

TEST(AxisEdge, QuadViewRecordsAllCamerasAndTakesEventsOfCameraOne)
{
    EdgeCam e({}, "quad");
    Settings s = EdgeSettings("16");
    ASSERT_EQ(0, e.rig.api.SetEdgeStorage(s));
    const auto rules = e.cam.Rules();
    ASSERT_EQ((std::vector<std::string>{"Door alarm", "KORV_RULE_TD"}), Names(rules));
    EXPECT_NE(std::string::npos, rules[1].fields.at("StartEvent").find("@Name=\"channel\" and @Value=\"1\""));
    const auto confs = e.cam.Configurations();
    ASSERT_EQ(3u, confs.size());
    EXPECT_NE(std::string::npos, confs[2].fields.at("stream_options").find("&camera=all"));
    EXPECT_EQ(confs[2].id, rules[1].fields.at("PrimaryAction"));
}

TEST(AxisEdge, MultiChannelCleanUpKeepsOtherChannels)
{
    EdgeCam e({{"api_specific", "MULTI_CHANNEL_EDGE"}}, "2");
    for (const char* name : {"KORV_RULE_MD-1", "KORV_RULE_MD-2", "KORV_RULE_CONT"}) {
        e.cam.SeedRule(name, e.cam.SeedConfiguration("Record Video"));
    }
    ASSERT_EQ(0, e.rig.api.DelEdgeStorage());
    EXPECT_EQ((std::vector<std::string>{"Door alarm", "KORV_RULE_MD-1"}), Names(e.cam.Rules()));
    EXPECT_EQ((std::vector<std::string>{"Send mail", "Record Video"}), Names(e.cam.Configurations()));
}

TEST(AxisSdCard, SizesOfATwoTebibyteCard)
{
    AxisRig a("operations.params");
    const int64_t total = 2147483648LL;  // KiB
    a.cam.ServeDisks(total, 536870912LL, 0);
    Json::Value status;
    ASSERT_EQ(0, a.rig.api.CheckSDCardStatus(status));
    EXPECT_TRUE(status["isNormal"].asBool());
    EXPECT_EQ(total, status["storageSize"].asInt64());
    EXPECT_EQ(total - 536870912LL, status["usedSize"].asInt64());
}

TEST(AxisSdCard, RecordingsOfTheDriversRulesNewestFirstAfter2038Too)
{
    AxisRig a("operations.params");
    a.cam.ServeDisks(1000, 400, 0);
    a.cam.AddRecording("<recording recordingid=\"r1\" eventid=\"KORV_RULE_MD\" starttime=\"2023-11-15T08:00:00Z\" "
                       "stoptime=\"2023-11-15T09:00:00.5Z\"><video mimetype=\"video/x-h264\"/></recording>");
    a.cam.AddRecording("<recording recordingid=\"other\" eventid=\"Door alarm\" starttime=\"2023-11-15T08:00:00Z\" "
                       "stoptime=\"2023-11-15T09:00:00Z\"><video mimetype=\"video/x-h264\"/></recording>");
    a.cam.AddRecording("<recording recordingid=\"r2\" eventid=\"KORV_RULE_CONT\" starttime=\"2040-02-29T12:00:00.250000Z\" "
                       "stoptime=\"\"><video mimetype=\"video/x-h265\"/></recording>");
    std::list<std::map<EDGE_REC_TYPE_KEY, std::string>> recs;
    ASSERT_EQ(0, a.rig.api.GetEdgeRecList(1700000000L, 2000000000L, [] { return false; }, recs));
    ASSERT_EQ(2u, recs.size());
    const auto& newest = recs.front();
    EXPECT_EQ("/axis-media/media.amp?pull=1&recordingid=r2", newest.at(EDGE_REC_PATH));
    EXPECT_EQ("2214129600250000", newest.at(EDGE_REC_START_US));
    EXPECT_EQ("2000000000000000", newest.at(EDGE_REC_STOP_US));
    EXPECT_EQ("2", newest.at(EDGE_REC_ATTR_6));
    EXPECT_EQ("6", newest.at(EDGE_REC_ATTR_7));
    EXPECT_EQ("554", newest.at(EDGE_REC_PORT));
    const auto& older = recs.back();
    EXPECT_EQ("1700035200000000", older.at(EDGE_REC_START_US));
    EXPECT_EQ("1700038800500000", older.at(EDGE_REC_STOP_US));
    EXPECT_EQ("1", older.at(EDGE_REC_ATTR_6));
    EXPECT_EQ("3", older.at(EDGE_REC_ATTR_7));
    EXPECT_EQ(std::string("axis-cgi/record/list.cgi?recordingid=all&starttime=2023-11-14T22:13:20Z&stoptime=2033-05-18T03:33:20Z"),
              a.rig.dev.Request(0).target.substr(1));
    EXPECT_EQ("2040-02-29T12:00:00Z", AXISAPI_V5::FormatEdgeTime(2214129600LL));
}

TEST(AxisSdCard, FormatPutsBackExactlyTheRulesItFound)
{
    EdgeCam e({}, "1");
    e.cam.ServeDisks(1000, 400, 6);
    Settings s = EdgeSettings("17");
    ASSERT_EQ(0, e.rig.api.SetEdgeStorage(s));
    e.cam.SeedRule("KORV_RULE_MD-3", e.foreignConf);  // another channel's rule: back under its own name
    const auto before = RuleShapes(e.cam.Rules());
    const auto sleepsBefore = e.rig.clock.Sleeps().size();
    int progress = -1;
    ASSERT_EQ(0, e.rig.api.FormatSdCard(progress));
    EXPECT_EQ(0, progress);
    EXPECT_EQ(1, e.cam.Formats());
    EXPECT_TRUE(e.cam.Mounted());
    EXPECT_EQ(before, RuleShapes(e.cam.Rules()));
    EXPECT_EQ(e.foreignRule, e.cam.Rules()[0].id);
    // Unmount, format and mount jobs are polled every 2 s until the clock brings them to 100.
    const auto sleeps = e.rig.clock.Sleeps();
    EXPECT_EQ(9u, sleeps.size() - sleepsBefore);
    EXPECT_EQ(2000000, sleeps.back());
}

TEST(AxisSdCard, AFormatTheCameraRefusesIsReportedAndTheRulesComeBack)
{
    EdgeCam e;
    e.cam.ServeDisks(1000, 400, 0);
    Settings s = EdgeSettings("1");
    ASSERT_EQ(0, e.rig.api.SetEdgeStorage(s));
    const auto before = RuleShapes(e.cam.Rules());
    e.cam.RefuseFormat(true);
    int progress = -1;
    EXPECT_EQ(6, e.rig.api.FormatSdCard(progress));
    EXPECT_EQ(1, progress);
    EXPECT_TRUE(e.cam.Mounted());
    EXPECT_EQ(before, RuleShapes(e.cam.Rules()));
}

}  // namespace
