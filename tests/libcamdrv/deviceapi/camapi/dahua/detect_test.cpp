// The Dahua detection setters by CGI on the wire against the camera model: the exact reads and
// writes, detection switched on in the model, and nothing written by a repeated call.
#include <gtest/gtest.h>

#include "eventrig.h"

namespace {

using Strings = std::vector<std::string>;

const char kGet[] = "GET /cgi-bin/configManager.cgi?action=getConfig&name=";
const char kSet[] = "GET /cgi-bin/configManager.cgi?action=setConfig";

std::string Read(const std::string& table)
{
    return kGet + table;
}

std::string RegionPairs(const std::string& prefix)
{
    // Key order of the change map: Region[0], Region[10] ... Region[17], Region[1], Region[2] ...
    std::vector<std::string> keys;
    for (int i = 0; i < 18; ++i) {
        keys.push_back(prefix + "Region[" + std::to_string(i) + "]");
    }
    std::sort(keys.begin(), keys.end());
    std::string out;
    for (const std::string& k : keys) {
        out += "&" + k + "=4194303";
    }
    return out;
}

TEST(DahuaDetect, MotionIsSwitchedOnWithTheWindowOfTheFlags)
{
    struct Case {
        const char* flags;
        Json::Value entry;  // the camera's MotionDetect[0]
        std::string write;
        const char* enablePath;
        const char* regionPath;
    };
    Json::Value flat;  // Enable and region on the entry
    flat["Enable"] = false;
    flat["Region"] = RegionRows(0);
    flat["MotionDetectWindow"][0]["Id"] = 0;
    Json::Value inWindow;  // both in the window
    inWindow["MotionDetectWindow"][0]["Id"] = 0;
    inWindow["MotionDetectWindow"][0]["Enable"] = false;
    inWindow["MotionDetectWindow"][0]["Region"] = RegionRows(0);
    Json::Value kept;  // Enable on the entry, the region in the window
    kept["Enable"] = false;
    kept["MotionDetectWindow"][0]["Id"] = 0;
    kept["MotionDetectWindow"][0]["Region"] = RegionRows(0);
    const std::string w = "MotionDetect[0].MotionDetectWindow[0].";
    const Case cases[] = {
        {"", flat, std::string(kSet) + "&MotionDetect[0].Enable=true" + RegionPairs("MotionDetect[0]."), "Enable",
         "Region"},
        {"MD_WIN_NAME_V2", inWindow, std::string(kSet) + "&" + w + "Enable=true" + RegionPairs(w),
         "MotionDetectWindow[0].Enable", "MotionDetectWindow[0].Region"},
        {"MD_WIN_NAME_V2,MD_ENABLE_PREFIX_KEEP", kept,
         std::string(kSet) + "&MotionDetect[0].Enable=true" + RegionPairs(w), "Enable", "MotionDetectWindow[0].Region"},
    };
    for (const Case& c : cases) {
        EventRig t(c.flags);
        Json::Value md(Json::arrayValue);
        md.append(c.entry);
        t.cam.SetTable("MotionDetect", md);
        EXPECT_EQ(0, t.rig.api.SetMotion(50)) << c.flags;
        EXPECT_EQ((Strings{Read("MotionDetect"), c.write}), t.Cgi()) << c.flags;
        EXPECT_EQ(Json::Value(true), t.At("MotionDetect", 0, c.enablePath)) << c.flags;
        EXPECT_EQ(RegionRows(4194303), t.At("MotionDetect", 0, c.regionPath)) << c.flags;
        // The camera still reports no window id: what it holds is read, nothing is written.
        EXPECT_EQ(0, t.rig.api.SetMotion(50)) << c.flags;
        EXPECT_EQ((Strings{Read("MotionDetect"), c.write, Read("MotionDetect")}), t.Cgi()) << c.flags;
    }

    // Switched on with a window of its own: the read only.
    EventRig on;
    Json::Value md = on.cam.Table("MotionDetect");
    md[0]["Enable"] = true;
    md[0]["MotionDetectWindow"][0]["Id"] = 2;
    on.cam.SetTable("MotionDetect", md);
    EXPECT_EQ(0, on.rig.api.SetMotion(0));
    EXPECT_EQ(Strings{Read("MotionDetect")}, on.Cgi());

    // A failed read ends it.
    EventRig failed;
    failed.cam.SetStatus("MotionDetect", 500);
    EXPECT_NE(0, failed.rig.api.SetMotion(0));
    EXPECT_EQ(Strings{Read("MotionDetect")}, failed.Cgi());
}

TEST(DahuaDetect, MotionParametersWriteOnlyWhatDiffers)
{
    struct Case {
        const char* name;
        std::map<int, std::string> params;
        int result;
        Strings targets;
    };
    const std::string w = "MotionDetect[1].MotionDetectWindow[0].";
    const Case cases[] = {
        {"threshold", {{1, "60"}, {3, "15"}}, 0, {Read("MotionDetect"), std::string(kSet) + "&" + w + "Threshold=15"}},
        {"both", {{1, " 75"}, {3, "20x"}, {4, "3"}}, 0,
         {Read("MotionDetect"), std::string(kSet) + "&" + w + "Sensitive=75&" + w + "Threshold=20"}},
        {"same", {{1, "60"}, {3, "10"}}, 0, {Read("MotionDetect")}},
        {"no threshold", {{1, "60"}}, RET_CAMAPI_INVALID_PARAM, {}},
        {"no sensitivity", {{3, "10"}}, RET_CAMAPI_INVALID_PARAM, {}},
    };
    for (const Case& c : cases) {
        EventRig t("", "2");
        // Without the schedules the table's text fits the read's 8192 bytes.
        Json::Value md = t.cam.Table("MotionDetect");
        for (Json::Value& e : md) {
            e.removeMember("EventHandler");
        }
        t.cam.SetTable("MotionDetect", md);
        EXPECT_EQ(c.result, t.rig.api.SetMDParam(c.params)) << c.name;
        EXPECT_EQ(c.targets, t.Cgi()) << c.name;
        EXPECT_TRUE(t.cam.RpcWrites().empty()) << c.name;
    }
}

TEST(DahuaDetect, TamperingAndAudioAreSwitchedOn)
{
    struct Case {
        const char* name;
        const char* flags;
        const char* channel;
        std::function<int(DAHUAAPI&)> call;
        const char* table;
        std::string write;
        std::vector<std::string> onAt;  // members of entry `entry` that end true
        Json::ArrayIndex entry;
    };
    auto td = [](DAHUAAPI& a) { return a.SetTamperingDet(); };
    auto ad = [](DAHUAAPI& a) { return a.SetAudioDet(); };
    const Case cases[] = {
        {"tampering", "", "3", td, "BlindDetect", "&BlindDetect[2].Enable=true", {"Enable"}, 2},
        {"tampering ch1 only", "SET_TD_CH1_ONLY", "3", td, "BlindDetect", "&BlindDetect[0].Enable=true", {"Enable"}, 0},
        {"audio", "", "2", ad, "AudioDetect",
         "&AudioDetect[0].AnomalyDetect=true&AudioDetect[0].Enable=true&AudioDetect[0].MutationDetect=true",
         {"Enable", "AnomalyDetect", "MutationDetect"}, 0},
        {"audio amcrest", "AMCREST_AD", "1", ad, "AudioDetect",
         "&AudioDetect[0].Enable=true&AudioDetect[0].IntensityDetect=true", {"Enable", "IntensityDetect"}, 0},
        {"audio without enable", "SKIP_AUDIO_DET_ENABLE_KEY", "1", ad, "AudioDetect",
         "&AudioDetect[0].AnomalyDetect=true&AudioDetect[0].MutationDetect=true", {"AnomalyDetect", "MutationDetect"},
         0},
    };
    for (const Case& c : cases) {
        EventRig t(c.flags, c.channel);
        EXPECT_EQ(0, c.call(t.rig.api)) << c.name;
        EXPECT_EQ(0, c.call(t.rig.api)) << c.name;
        EXPECT_EQ((Strings{Read(c.table), kSet + c.write, Read(c.table)}), t.Cgi()) << c.name;
        for (const std::string& m : c.onAt) {
            EXPECT_EQ(Json::Value(true), t.At(c.table, c.entry, m)) << c.name << " " << m;
        }
    }

    // By web, audio detection is switched on with its level: nothing to do here.
    EventRig web("SET_DET_BY_WEB");
    EXPECT_EQ(0, web.rig.api.SetAudioDet());
    EXPECT_TRUE(web.rig.Targets().empty());
}

TEST(DahuaDetect, AudioLevel)
{
    struct Case {
        const char* name;
        const char* flags;
        std::map<int, std::string> params;
        int result;
        Strings targets;
    };
    const std::string read = Read("AudioDetect");
    const Case cases[] = {
        {"level", "", {{5, "57"}}, 0, {read, std::string(kSet) + "&AudioDetect[0].MutationThreold=57"}},
        {"same level", "", {{5, "50"}}, 0, {read}},
        {"amcrest", "AMCREST_AD", {{5, "57"}}, 0,
         {read, std::string(kSet) + "&AudioDetect[0].IntensityDecibelGate=50"}},
        {"amcrest same tens", "AMCREST_AD", {{5, "48"}}, 0, {read}},
        {"amcrest no number", "AMCREST_AD", {{5, "loud"}}, RET_CAMAPI_INVALID_PARAM, {}},
        {"no level", "", {{1, "50"}}, RET_CAMAPI_INVALID_PARAM, {}},
    };
    for (const Case& c : cases) {
        EventRig t(c.flags);
        EXPECT_EQ(c.result, t.rig.api.SetADParam(c.params)) << c.name;
        EXPECT_EQ(c.targets, t.Cgi()) << c.name;
    }
    EventRig failed;
    failed.cam.SetStatus("AudioDetect", 500);
    EXPECT_NE(0, failed.rig.api.SetADParam({{5, "57"}}));
    EXPECT_EQ(Strings{read}, failed.Cgi());
}

TEST(DahuaDetect, PirDetectionIsSwitchedOnOnItsChannel)
{
    struct Case {
        const char* channel;
        const char* held;  // the camera's configEx[i].Enable, empty: a refused read
        int result;
        Strings targets;
    };
    const char kPir[] = "GET /cgi-bin/pirAlarm.cgi?action=";
    const Case cases[] = {
        {"2", "false", 0,
         {std::string(kPir) + "getPirParam&channel=2",
          std::string(kPir) + "setPirParam&channel=2&configEx[1].Enable=true"}},
        {"1", "true", 0, {std::string(kPir) + "getPirParam&channel=1"}},
        {"1", "", -1, {std::string(kPir) + "getPirParam&channel=1"}},
    };
    for (const Case& c : cases) {
        EventRig t("", c.channel);
        const std::string key = "configEx[" + std::to_string(std::atoi(c.channel) - 1) + "].Enable";
        const std::string held = c.held;
        t.rig.dev.On("GET", "/cgi-bin/pirAlarm.cgi").Handle([key, held](const owtest::FakeRequest& r) {
            if (held.empty()) {
                return owtest::FakeReply::Status(500, "Error\r\n");
            }
            return owtest::FakeReply::Ok(r.Query("action") == "getPirParam" ? key + "=" + held + "\r\n" : "OK\r\n",
                                         "text/plain");
        });
        const int ret = t.rig.api.SetPirDet();
        if (c.result < 0) {
            EXPECT_NE(0, ret) << c.channel << c.held;
        } else {
            EXPECT_EQ(c.result, ret) << c.channel << c.held;
        }
        EXPECT_EQ(c.targets, t.Cgi()) << c.channel << c.held;
    }
}

TEST(DahuaDetect, InputNormalStatesAreWrittenAsAsked)
{
    EventRig t;
    EXPECT_EQ(0, t.rig.api.SetDINormalState({{0, 1}, {2, 0}}));
    EXPECT_EQ(Strings{std::string(kSet) + "&Alarm[0].SensorType=NC&Alarm[2].SensorType=NO"}, t.Cgi());
    EXPECT_EQ(Json::Value("NC"), t.At("Alarm", 0, "SensorType"));
    // Nothing asked, nothing sent.
    EXPECT_EQ(0, t.rig.api.SetDINormalState({}));
    EXPECT_EQ(1u, t.Cgi().size());
    EXPECT_EQ(Strings{std::string(kSet) + "&Alarm[0].SensorType=NC&Alarm[2].SensorType=NO"}, t.Cgi());
    // A refused key is a failure.
    EXPECT_NE(0, t.rig.api.SetDINormalState({{9, 1}}));
}

}  // namespace
