// The Dahua event tables over RPC2 on the wire against the camera model: what each event kind
// switches on, the schedule the user switched on kept, one write at most and none when repeated.
#include <gtest/gtest.h>

#include "eventrig.h"

namespace {

using Strings = std::vector<std::string>;

TEST(DahuaEvtWeb, DefaultTimeSectionAndTens)
{
    const Json::Value week = DAHUAAPI::GetDefaultTimeSection();
    ASSERT_EQ(7u, week.size());
    for (const Json::Value& day : week) {
        ASSERT_EQ(6u, day.size());
        EXPECT_EQ("1 00:00:00-23:59:59", day[0].asString());
        for (Json::ArrayIndex i = 1; i < 6; ++i) {
            EXPECT_EQ("0 00:00:00-23:59:59", day[i].asString());
        }
    }
    const std::vector<std::pair<const char*, int>> good{{"57", 50}, {"9", 0}, {"-15", -10}, {" +42dB", 40}, {"0", 0}};
    for (const auto& c : good) {
        int tens = -1;
        EXPECT_TRUE(DAHUAAPI::FloorToTens(c.first, tens)) << c.first;
        EXPECT_EQ(c.second, tens) << c.first;
        EXPECT_EQ(c.second, DAHUAAPI::FloorToTens(c.first)) << c.first;
    }
    for (const char* bad : {"", "loud", "99999999999", "-"}) {
        int tens = 7;
        EXPECT_FALSE(DAHUAAPI::FloorToTens(bad, tens)) << bad;
        EXPECT_EQ(0, DAHUAAPI::FloorToTens(bad)) << bad;
    }
}

TEST(DahuaEvtWeb, MotionIsSwitchedOnInTheEntryOfTheFlags)
{
    struct Case {
        const char* flags;
        const char* channel;
        Json::ArrayIndex entry;
    };
    const Case cases[] = {
        {"SET_DET_BY_WEB", "1", 0},
        {"SET_DET_BY_WEB", "2", 0},
        {"SET_DET_BY_WEB,SET_MD_EACH_CHANNEL", "2", 1},
        {"SET_MOTION_BY_WEB,SET_DET_EACH_CHANNEL", "2", 1},
    };
    for (const Case& c : cases) {
        EventRig t(c.flags, c.channel);
        const std::map<int, std::string> params{{1, "70"}, {3, "15"}, {2, "9"}};
        EXPECT_EQ(0, t.rig.api.SetMDParam(params)) << c.flags;
        const Json::Value e = t.cam.Table("MotionDetect")[c.entry];
        EXPECT_EQ(Json::Value(true), e["Enable"]) << c.flags;
        EXPECT_EQ(DAHUAAPI::GetDefaultTimeSection(), e["EventHandler"]["TimeSection"]) << c.flags;
        EXPECT_EQ(RegionRows(4194303), e["MotionDetectWindow"][0]["Region"]) << c.flags;
        EXPECT_EQ(Json::Value(70), e["MotionDetectWindow"][0]["Sensitive"]) << c.flags;
        EXPECT_EQ(Json::Value(15), e["MotionDetectWindow"][0]["Threshold"]) << c.flags;
        EXPECT_FALSE(t.cam.Table("MotionDetect")[1 - c.entry]["Enable"].asBool()) << c.flags;
        // The camera keeps what was written: a second call only reads.
        EXPECT_EQ(0, t.rig.api.SetMDParam(params)) << c.flags;
        EXPECT_EQ(Strings{"MotionDetect"}, t.cam.RpcWrites()) << c.flags;
        EXPECT_TRUE(t.Cgi().empty()) << c.flags;
    }
}

TEST(DahuaEvtWeb, AScheduleTheUserSwitchedOnIsKept)
{
    EventRig t("SET_MOTION_BY_WEB");
    Json::Value md = t.cam.Table("MotionDetect");
    Json::Value week = WeekOff();
    week[2][1] = "1 08:00:00-18:00:00";
    md[0]["EventHandler"]["TimeSection"] = week;
    md[0]["Enable"] = true;
    md[0]["MotionDetectWindow"][0]["Region"][5] = 7;
    md[0].removeMember("DetectVersion");
    t.cam.SetTable("MotionDetect", md);

    // Only the missing version is written; the user's region and schedule stay.
    EXPECT_EQ(0, t.rig.api.SetMotion(0));
    Json::Value want = md;
    want[0]["DetectVersion"] = "V3.0";
    EXPECT_EQ(want, t.cam.Table("MotionDetect"));
    EXPECT_EQ(0, t.rig.api.SetMotion(0));
    EXPECT_EQ(Strings{"MotionDetect"}, t.cam.RpcWrites());

    // A capability that names motion parameters leaves the switch to the tuning.
    EventRig named("SET_MOTION_BY_WEB", "1", {{"motion_param", "sensitivity"}});
    EXPECT_EQ(0, named.rig.api.SetMotion(0));
    EXPECT_TRUE(named.rig.Targets().empty());
}

TEST(DahuaEvtWeb, ApplicationsSwitchTheirRule)
{
    struct Case {
        int app;
        const char* channel;
        Strings writes;
        std::vector<std::pair<std::string, std::string>> trueAt;  // table, path from the table
    };
    const Case cases[] = {
        {0, "1", {"VideoAnalyseRule"}, {{"VideoAnalyseRule", ".[0].[1].Enable"}}},
        // Entry 1 holds no face rule, and exists: no fall-back to entry 0.
        {0, "2", {}, {}},
        {5, "1", {"MovedDetect"}, {{"MovedDetect", ".[0].Enable"}}},
        {5, "2", {"MovedDetect"}, {{"MovedDetect", ".[1].Enable"}}},
        {5, "3", {"MovedDetect"}, {{"MovedDetect", ".[0].Enable"}}},
        {6, "1", {"VideoAnalyseRule"},
         {{"VideoAnalyseRule", ".[1].[0].Enable"}, {"VideoAnalyseRule", ".[1].[0].Config.HighEnable"}}},
        {7, "1", {"VideoAnalyseRule"},
         {{"VideoAnalyseRule", ".[1].[0].Enable"}, {"VideoAnalyseRule", ".[1].[0].Config.LowEnable"}}},
        {8, "2", {"MotionDetect", "SmartMotionDetect"},
         {{"MotionDetect", ".[0].Enable"},
          {"SmartMotionDetect", ".[0].Enable"},
          {"SmartMotionDetect", ".[0].ObjectTypes.Human"}}},
        {9, "1", {"MotionDetect", "SmartMotionDetect"},
         {{"SmartMotionDetect", ".[0].Enable"}, {"SmartMotionDetect", ".[0].ObjectTypes.Vehicle"}}},
        {3, "1", {}, {}},
        {12, "1", {}, {}},
        {-1, "1", {}, {}},
    };
    for (const Case& c : cases) {
        EventRig t("", c.channel);
        const Json::Value before = t.cam.Table("VideoAnalyseRule");
        EXPECT_EQ(0, t.rig.api.SetAppDet(c.app)) << c.app;
        EXPECT_EQ(c.writes, t.cam.RpcWrites()) << c.app;
        for (const auto& at : c.trueAt) {
            Json::Value table = t.cam.Table(at.first);
            bool missing = false;
            EXPECT_EQ(Json::Value(true), GetJsonValueByPath(table, at.second, missing, false)) << c.app << at.second;
        }
        if (c.app == 6) {
            // Only the first temperature rule, with the default schedule; the second is as it was.
            EXPECT_EQ(DAHUAAPI::GetDefaultTimeSection(), t.At("VideoAnalyseRule", 1, "[0].EventHandler.TimeSection"));
            EXPECT_EQ(before[1][1], t.cam.Table("VideoAnalyseRule")[1][1]);
            EXPECT_FALSE(t.At("VideoAnalyseRule", 1, "[0].Config.LowEnable").asBool());
        }
        if (c.writes.empty() && c.app != 0) {
            EXPECT_TRUE(t.rig.Targets().empty()) << c.app;
        }
        EXPECT_EQ(0, t.rig.api.SetAppDet(c.app)) << c.app;
        EXPECT_EQ(c.writes, t.cam.RpcWrites()) << c.app << " again";
    }
}

TEST(DahuaEvtWeb, AHumanStepRunsAfterAFailedMotionStep)
{
    EventRig t;
    Json::Value none;
    t.cam.SetTable("MotionDetect", none);  // the camera has no such table
    EXPECT_EQ(0, t.rig.api.SetAppDet(8));
    EXPECT_EQ(Strings{"SmartMotionDetect"}, t.cam.RpcWrites());
    EXPECT_TRUE(t.At("SmartMotionDetect", 0, "ObjectTypes.Human").asBool());
}

TEST(DahuaEvtWeb, AudioTamperingAndInputs)
{
    struct Case {
        const char* name;
        const char* flags;
        const char* channel;
        std::function<int(DAHUAAPI&)> call;
        const char* table;
        Json::ArrayIndex entry;
        std::vector<std::pair<std::string, Json::Value>> want;  // path in the entry, value
    };
    const Json::Value on(true);
    const Json::Value off(false);
    const Case cases[] = {
        {"audio", "SET_DET_BY_WEB", "1", [](DAHUAAPI& a) { return a.SetADParam({{5, "57"}}); }, "AudioDetect", 0,
         {{"Enable", on}, {"AnomalyDetect", on}, {"MutationDetect", on}, {"MutationThreold", Json::Value(57)},
          {"IntensityDetect", off}}},
        {"audio amcrest", "SET_DET_BY_WEB,AMCREST_AD", "1", [](DAHUAAPI& a) { return a.SetADParam({{5, "57"}}); },
         "AudioDetect", 0,
         {{"Enable", on}, {"IntensityDetect", on}, {"IntensityDecibelGate", Json::Value(50)}, {"AnomalyDetect", off}}},
        {"audio without level", "SET_DET_BY_WEB,AD_SKIP_ENABLE", "1", [](DAHUAAPI& a) { return a.SetADParam({}); },
         "AudioDetect", 0, {{"Enable", off}, {"AnomalyDetect", on}, {"MutationThreold", Json::Value(50)}}},
        {"tampering", "", "2", [](DAHUAAPI& a) { return a.SetTDParam({{6, "20"}}); }, "BlindDetect", 0,
         {{"Enable", on}, {"Duration", Json::Value(20)}}},
        {"tampering each", "SET_DET_EACH_CHANNEL", "2", [](DAHUAAPI& a) { return a.SetTDParam({{6, "20"}}); },
         "BlindDetect", 1, {{"Enable", on}, {"Duration", Json::Value(20)}}},
        {"tampering switch", "SET_DET_BY_WEB", "3", [](DAHUAAPI& a) { return a.SetTamperingDet(); }, "BlindDetect", 0,
         {{"Enable", on}, {"Duration", Json::Value(10)}}},
        {"inputs", "SET_DET_BY_WEB", "1", [](DAHUAAPI& a) { return a.SetDINormalState({{1, 1}, {5, 0}}); }, "Alarm", 1,
         {{"Enable", on}, {"SensorType", Json::Value("NC")}}},
    };
    for (const Case& c : cases) {
        EventRig t(c.flags, c.channel);
        const Json::Value before = t.cam.Table(c.table);
        EXPECT_EQ(0, c.call(t.rig.api)) << c.name;
        const Json::Value after = t.cam.Table(c.table);
        for (const auto& w : c.want) {
            EXPECT_EQ(w.second, after[c.entry][w.first]) << c.name << " " << w.first;
        }
        EXPECT_EQ(DAHUAAPI::GetDefaultTimeSection(), after[c.entry]["EventHandler"]["TimeSection"]) << c.name;
        for (Json::ArrayIndex i = 0; i < after.size(); ++i) {
            if (i != c.entry) {
                EXPECT_EQ(before[i], after[i]) << c.name << " entry " << i;
            }
        }
        EXPECT_EQ(0, c.call(t.rig.api)) << c.name;
        EXPECT_EQ(Strings{c.table}, t.cam.RpcWrites()) << c.name;
    }
}

TEST(DahuaEvtWeb, BadLevelsTablesAndKinds)
{
    // A level that is no number: 3, before anything is read.
    EventRig amcrest("SET_DET_BY_WEB,AMCREST_AD");
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, amcrest.rig.api.SetADParam({{5, "loud"}}));
    EXPECT_TRUE(amcrest.rig.Targets().empty());

    EventRig t;
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, t.rig.api.SetEvtParamByWebCgi(0, {}));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, t.rig.api.SetEvtParamByWebCgi(11, {}));
    EXPECT_TRUE(t.rig.Targets().empty());

    // A table that is null or no array: nothing is made up, nothing written.
    t.cam.SetTable("BlindDetect", Json::Value());
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, t.rig.api.SetTDParam({}));
    Json::Value object;
    object["Enable"] = false;
    t.cam.SetTable("AudioDetect", object);
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, t.rig.api.SetEvtParamByWebCgi(8, {}));
    EXPECT_TRUE(t.cam.RpcWrites().empty());
    EXPECT_EQ(object, t.cam.Table("AudioDetect"));
}

}  // namespace

namespace {

TEST(DahuaEvtWeb, ARefusedWriteIsTheResultAndTheTableStays)
{
    struct Case {
        const char* table;
        std::function<int(DAHUAAPI&)> call;
    };
    const Case cases[] = {
        {"MotionDetect", [](DAHUAAPI& a) { return a.SetMotion(0); }},
        {"BlindDetect", [](DAHUAAPI& a) { return a.SetTamperingDet(); }},
    };
    for (const Case& c : cases) {
        EventRig t("SET_MOTION_BY_WEB,SET_DET_BY_WEB");
        t.cam.RefuseRpcWrite(c.table);
        const Json::Value before = t.cam.Table(c.table);
        EXPECT_EQ(RET_CAMAPI_FAIL, c.call(t.rig.api)) << c.table;
        EXPECT_EQ(before, t.cam.Table(c.table)) << c.table;
        EXPECT_EQ(Strings{c.table}, t.cam.RpcWrites()) << c.table;
    }
}

}  // namespace
