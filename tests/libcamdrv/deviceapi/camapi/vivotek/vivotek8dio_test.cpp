// The generation-8 driver's digital inputs and outputs.
#include <gtest/gtest.h>

#include "vivotek8rig.h"

namespace {

using owtest::Vivo8Cam;

TEST(Vivotek8Dio, TriggerDoSendsTheOutputUnchanged)
{
    Vivo8Cam v;
    v.cam.RecordPage("/cgi-bin/dido/setdo.cgi");
    EXPECT_EQ(0, v.api->TriggerDO(0, true));
    EXPECT_EQ(0, v.api->TriggerDO(1, false));
    EXPECT_EQ((std::vector<std::string>{"do0=1", "do1=0"}), v.cam.Calls("/cgi-bin/dido/setdo.cgi"));
    v.dev.Stop();
    EXPECT_EQ(4, v.api->TriggerDO(0, true));
}

TEST(Vivotek8Dio, NormalStatesReadComparedAndOnlyChangesWritten)
{
    struct Case {
        bool input;
        std::map<int, int> states;
        std::vector<std::string> writes;
        std::map<std::string, std::string> after;
    };
    const Case cases[] = {
        {true, {{0, 0}, {1, 1}}, {"di_i0_normalstate=high"}, {{"di_i0_normalstate", "high"}, {"di_i1_normalstate", "low"}}},
        {false, {{0, 1}}, {}, {{"do_i0_normalstate", "grounded"}}},
        {false, {{0, 0}, {1, 1}}, {"do_i0_normalstate=open&do_i1_normalstate=grounded"},
         {{"do_i0_normalstate", "open"}, {"do_i1_normalstate", "grounded"}}},
        {true, {{0, 7}}, {}, {{"di_i0_normalstate", "low"}}},
        {true, {}, {}, {}},
    };
    for (const Case& c : cases) {
        Vivo8Cam v;
        EXPECT_EQ(0, c.input ? v.api->SetDINormalState(c.states) : v.api->SetDONormalState(c.states));
        EXPECT_EQ(c.writes, v.cam.Writes());
        for (const auto& kv : c.after) {
            EXPECT_EQ(kv.second, v.cam.Param(kv.first)) << kv.first;
        }
        EXPECT_TRUE(v.clock.Sleeps().empty());
        if (c.states.empty()) {
            EXPECT_TRUE(v.dev.Requests().empty());
        }
    }
}

TEST(Vivotek8Dio, StatesAndOutputStatusRead)
{
    Vivo8Cam v;
    v.cam.Set("di_i1_normalstate", "floating");
    std::map<int, int> di{{0, 9}, {1, 9}, {2, 9}};
    EXPECT_EQ(0, v.api->GetDINormalState(di));
    EXPECT_EQ((std::map<int, int>{{0, 1}, {1, -1}, {2, -1}}), di);
    EXPECT_EQ((std::vector<std::string>{"di_i0_normalstate&di_i1_normalstate&di_i2_normalstate"}),
              v.DriverReads());

    std::map<int, int> current{{0, 9}, {1, 9}, {2, 9}};
    EXPECT_EQ(0, v.api->GetDOCurrentState(current));
    // 0/grounded: active; 1/open: active; missing status and state: active (not "open").
    EXPECT_EQ((std::map<int, int>{{0, 1}, {1, 1}, {2, 1}}), current);
    v.cam.Set("status_do_i0", "1");
    EXPECT_EQ(0, v.api->GetDOCurrentState(current));
    EXPECT_EQ(0, current[0]);

    std::map<int, bool> triggered{{0, false}, {1, false}, {3, true}};
    EXPECT_EQ(0, v.api->IsDOTriggered(triggered));
    EXPECT_EQ((std::map<int, bool>{{0, true}, {1, true}, {3, false}}), triggered);

    v.api->Cap() = DeviceCap(std::map<std::string, std::string>{{"digital_output", "2"}});
    std::map<int, int> normal;
    EXPECT_EQ(0, v.api->GetDONormalState(normal));
    EXPECT_EQ((std::map<int, int>{{0, 1}, {1, 0}}), normal);

    v.dev.Stop();
    std::map<int, int> kept{{0, 5}};
    EXPECT_EQ(4, v.api->GetDINormalState(kept));
    EXPECT_EQ(4, v.api->GetDOCurrentState(kept));
    EXPECT_EQ(4, v.api->SetDINormalState(std::map<int, int>{{0, 0}}));
    EXPECT_EQ(5, kept[0]);
    std::map<int, bool> keptFlags{{0, true}};
    EXPECT_EQ(4, v.api->IsDOTriggered(keptFlags));
    EXPECT_TRUE(keptFlags[0]);
}

}  // namespace
