// The Dahua alarm outputs and inputs on the wire against the camera model.
#include <gtest/gtest.h>

#include "eventrig.h"

namespace {

using Strings = std::vector<std::string>;

const char kSet[] = "GET /cgi-bin/configManager.cgi?action=setConfig";
const char kStates[] = "GET /cgi-bin/alarm.cgi?action=getOutStates";
const char kReadAlarm[] = "GET /cgi-bin/configManager.cgi?action=getConfig&name=Alarm";

TEST(DahuaIO, TriggerDOSwitchesTheOutputMode)
{
    EventRig t;
    EXPECT_EQ(0, t.rig.api.TriggerDO(0, true));
    EXPECT_EQ(0, t.rig.api.TriggerDO(1, false));
    EXPECT_EQ((Strings{std::string(kSet) + "&AlarmOut[0].Mode=1", std::string(kSet) + "&AlarmOut[1].Mode=2"}), t.Cgi());
    EXPECT_EQ(1, t.At("AlarmOut", 0, "Mode").asInt());
    EXPECT_EQ(2, t.At("AlarmOut", 1, "Mode").asInt());
    // An output the camera does not have is refused.
    EXPECT_NE(0, t.rig.api.TriggerDO(7, true));
}

TEST(DahuaIO, OutputStatesFromTheResultBits)
{
    struct Case {
        const char* name;
        const char* flags;
        Json::Value answer;
        std::map<int, int> in;
        int result;
        std::map<int, int> out;
    };
    Json::Value five;
    five["result"] = "5";
    Json::Value none;
    none["other"] = "1";
    Json::Value text;
    text["result"] = "on";
    const Case cases[] = {
        {"in key order", "", five, {{0, 9}, {1, 9}, {2, 9}}, 0, {{0, 1}, {1, 0}, {2, 1}}},
        {"by number", "DO_VAL_V2", five, {{0, 9}, {1, 9}, {2, 9}}, 0, {{0, 1}, {1, 0}, {2, 1}}},
        {"sparse in key order", "", five, {{1, 9}, {3, 9}}, 0, {{1, 1}, {3, 0}}},
        {"sparse by number", "DO_VAL_V2", five, {{1, 9}, {3, 9}, {40, 9}, {-1, 9}}, 0,
         {{-1, 0}, {1, 0}, {3, 0}, {40, 0}}},
        {"no result", "", none, {{0, 9}}, RET_CAMAPI_RESPONSE_ERROR, {{0, 9}}},
        {"no number", "DO_VAL_V2", text, {{0, 9}}, RET_CAMAPI_RESPONSE_ERROR, {{0, 9}}},
        {"refused", "", Json::Value(500), {{0, 9}}, -1, {{0, 9}}},
    };
    for (const Case& c : cases) {
        EventRig t(c.flags);
        t.SetCgi("alarm.cgi?action=getOutStates", c.answer);
        std::map<int, int> states = c.in;
        const int ret = t.rig.api.GetDOCurrentState(states);
        if (c.result < 0) {
            EXPECT_NE(0, ret) << c.name;
        } else {
            EXPECT_EQ(c.result, ret) << c.name;
        }
        EXPECT_EQ(c.out, states) << c.name;
        EXPECT_EQ(Strings{kStates}, t.Cgi()) << c.name;
    }
}

TEST(DahuaIO, SetAlarmEnablesEveryInput)
{
    struct Case {
        const char* name;
        const char* flags;
        const char* inputs;
        Strings targets;
    };
    const Case cases[] = {
        // Inputs 0 and 2 are on in the camera.
        {"off inputs", "", "4",
         {kReadAlarm, std::string(kSet) + "&Alarm[1].Enable=true&Alarm[3].Enable=true", kReadAlarm}},
        {"new read", "NEW_GET_FUNC", "2", {kReadAlarm, std::string(kSet) + "&Alarm[1].Enable=true", kReadAlarm}},
        {"none", "", "0", {}},
    };
    for (const Case& c : cases) {
        EventRig t(c.flags, "1", {{"alarm_input", c.inputs}});
        EXPECT_EQ(0, t.rig.api.SetAlarm()) << c.name;
        EXPECT_EQ(0, t.rig.api.SetAlarm()) << c.name;
        EXPECT_EQ(c.targets, t.Cgi()) << c.name;
        const int n = std::atoi(c.inputs);
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(t.At("Alarm", i, "Enable").asBool()) << c.name << i;
        }
        if (n < 4) {
            EXPECT_FALSE(t.At("Alarm", 3, "Enable").asBool()) << c.name;
        }
    }

    // Another case than "true" is rewritten; a failed read writes nothing.
    EventRig upper("", "1", {{"alarm_input", "1"}});
    Json::Value alarm = upper.cam.Table("Alarm");
    alarm[0]["Enable"] = "True";
    upper.cam.SetTable("Alarm", alarm);
    EXPECT_EQ(0, upper.rig.api.SetAlarm());
    EXPECT_EQ((Strings{kReadAlarm, std::string(kSet) + "&Alarm[0].Enable=true"}), upper.Cgi());
    upper.cam.SetStatus("Alarm", 500);
    EXPECT_NE(0, upper.rig.api.SetAlarm());
    EXPECT_EQ(3u, upper.Cgi().size());
}

}  // namespace
