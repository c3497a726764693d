// Which analytics applications a Dahua camera offers, group by group with the fall-backs
// between RPC2 and CGI, on the wire against the camera model.
#include <gtest/gtest.h>

#include "cap_fixturepack.h"
#include "eventrig.h"

namespace {

using Apps = std::list<std::map<std::string, std::string>>;
using Strings = std::vector<std::string>;
using owtest::FakeReply;
using owtest::FakeRequest;

const char* const kNames[] = {"FaceDetect", "Tripwire", "Intrusion", "ObjectAbandoned", "ObjectMissing",
                              "SceneChange", "HighTemperatureWarning", "LowTemperatureWarning", "Human", "Vehicle"};

Apps AppList()
{
    Apps apps;
    for (const char* name : kNames) {
        apps.push_back({{"name", name}, {"installed", "unknown"}});
    }
    apps.push_back({{"name", "Counting"}, {"installed", "kept"}});
    apps.push_back({{"installed", "kept"}});
    return apps;
}

// The "installed" value of every entry with a name, by name.
std::map<std::string, std::string> Installed(const Apps& apps)
{
    std::map<std::string, std::string> out;
    for (const auto& app : apps) {
        if (app.count("name")) {
            out[app.at("name")] = app.at("installed");
        }
    }
    return out;
}

// The analytics caps of each channel (a number: that status), and the exposure events.
struct AppCamera {
    explicit AppCamera(EventRig& t) : rig(t)
    {
        t.rig.dev.On("GET", "/cgi-bin/devVideoAnalyse.cgi").Handle([this](const FakeRequest& r) {
            return Answer(caps[r.Query("channel")]);
        });
        t.rig.dev.On("GET", "/cgi-bin/eventManager.cgi").Handle([this](const FakeRequest&) { return Answer(events); });
        Json::Value smd = t.cam.Table("SmartMotionDetect");
        smd[0]["Sensitivity"] = "Middle";
        t.cam.SetTable("SmartMotionDetect", smd);
    }
    static FakeReply Answer(const Json::Value& v)
    {
        return v.isIntegral() ? FakeReply::Status(v.asInt(), "Error\r\n") : FakeReply::Ok(v.asString(), "text/plain");
    }
    EventRig& rig;
    std::map<std::string, Json::Value> caps{{"0", 404}, {"1", 404}, {"2", 404}};
    Json::Value events = 404;
};

TEST(DahuaAppInfo, EveryGroupReadMarksYesAndNo)
{
    EventRig t("", "1", {{"model", "TPC-BF5421"}});
    AppCamera cam(t);
    cam.caps["1"] = "caps.SupportedScenes.Normal.SupportedRules.CrossLineDetection.Mode=1\r\n"
                    "caps.SupportedScenes.FaceDetection.Enable=true\r\n";
    // With the smart plan read, only the scene change counts here.
    cam.events = "events[0]=VideoAbnormalDetection\r\nevents[1]=CrossRegionDetection\r\n";
    cam.caps["2"] = "caps.SupportedRules[0]=AnatomyTempDetect\r\n";
    Apps apps = AppList();
    EXPECT_EQ(0, t.rig.api.GetApplicationInfo(apps));
    const std::map<std::string, std::string> want{
        {"FaceDetect", "yes"}, {"Tripwire", "yes"}, {"Intrusion", "no"}, {"ObjectAbandoned", "no"},
        {"ObjectMissing", "no"}, {"SceneChange", "yes"}, {"HighTemperatureWarning", "yes"},
        {"LowTemperatureWarning", "yes"}, {"Human", "yes"}, {"Vehicle", "yes"}, {"Counting", "kept"}};
    EXPECT_EQ(want, Installed(apps));
    EXPECT_EQ("kept", apps.back().at("installed"));
    EXPECT_EQ((Strings{"GET /cgi-bin/devVideoAnalyse.cgi?action=getcaps&channel=1",
                       "GET /cgi-bin/eventManager.cgi?action=getExposureEvents",
                       "GET /cgi-bin/devVideoAnalyse.cgi?action=getcaps&channel=2"}),
              t.Cgi());
}

TEST(DahuaAppInfo, FallBacksBetweenTheInterfaces)
{
    struct Case {
        const char* name;
        bool rpcTable;
        Json::Value cgiCaps;     // getcaps of channel 0
        Json::Value webReply;    // devVideoDetect.getCaps: the "caps" (null: refused)
        std::map<std::string, std::string> humanVehicle;
    };
    Json::Value smart;
    smart["SmartMotion"]["SmartType"].append("Human");
    smart["SmartMotion"]["SmartType"].append(3);
    smart["SmartMotion"]["SmartType"].append("Vehicle");
    Json::Value noList;
    noList["SmartMotion"]["SmartType"] = "Human";
    const Case cases[] = {
        {"cgi", false, "caps.SupportedObjectTypes[0]=Fire\r\ncaps.SupportedObjectTypes[1]=Human\r\n", Json::Value(),
         {{"Human", "yes"}, {"Vehicle", "no"}}},
        {"web", false, 500, smart, {{"Human", "yes"}, {"Vehicle", "yes"}}},
        {"web without a list", false, 500, noList, {{"Human", "unknown"}, {"Vehicle", "unknown"}}},
        {"none", false, 500, Json::Value(), {{"Human", "unknown"}, {"Vehicle", "unknown"}}},
    };
    for (const Case& c : cases) {
        EventRig t;
        AppCamera cam(t);
        cam.caps["1"] = 500;
        cam.caps["0"] = c.cgiCaps;
        cam.events = "events[0]=CrossLineDetection\r\nevents[1]=Other\r\nno line\r\n";
        if (!c.rpcTable) {
            t.cam.SetTable("SmartMotionDetect", Json::Value());
        }
        const Json::Value web = c.webReply;
        t.cam.Rpc().Method("devVideoDetect.getCaps", [web](const Json::Value&, Json::Value& out) {
            out["caps"] = web;
            return !web.isNull();
        });
        Apps apps = AppList();
        EXPECT_EQ(0, t.rig.api.GetApplicationInfo(apps)) << c.name;
        std::map<std::string, std::string> got = Installed(apps);
        // The smart plan failed: the common events answer for it.
        EXPECT_EQ("yes", got["Tripwire"]) << c.name;
        EXPECT_EQ("no", got["Intrusion"]) << c.name;
        EXPECT_EQ("no", got["SceneChange"]) << c.name;
        // Not a thermal model: the temperature group counts as read without a request.
        EXPECT_EQ("no", got["HighTemperatureWarning"]) << c.name;
        EXPECT_EQ(c.humanVehicle.at("Human"), got["Human"]) << c.name;
        EXPECT_EQ(c.humanVehicle.at("Vehicle"), got["Vehicle"]) << c.name;
    }
}

TEST(DahuaAppInfo, AllGroupsFailedKeepsAllButTheCapabilitysOwn)
{
    captest::FixturePack pack;
    EventRig t("", "1", {{"api", "dahua"}, {"application", "Intrusion"}, {"model", "TPC-1"}});
    AppCamera cam(t);
    cam.caps["1"] = 500;
    cam.caps["0"] = 500;
    cam.caps["2"] = 500;
    cam.events = "no events\r\n";
    t.cam.SetTable("SmartMotionDetect", Json::Value());
    Apps apps = AppList();
    EXPECT_EQ(RET_CAMAPI_FAIL, t.rig.api.GetApplicationInfo(apps));
    std::map<std::string, std::string> want;
    for (const char* name : kNames) {
        want[name] = "unknown";
    }
    want["Intrusion"] = "yes";
    want["Counting"] = "kept";
    EXPECT_EQ(want, Installed(apps));
}

}  // namespace
