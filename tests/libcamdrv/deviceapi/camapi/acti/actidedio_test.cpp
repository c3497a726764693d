// The DE driver's digital inputs and outputs on the ACTi camera model.

#include <gtest/gtest.h>

#include "actiderig.h"

using actidetest::DeRig;
using actidetest::Section;

TEST(ActiDeDio, PortRolesAndOutputs)
{
    struct Case {
        std::string name;
        Section cap;
        std::vector<std::string> alarm;  // the requests of SetAlarm
        std::string trigger;             // the request of TriggerDO(0, true)
    };
    const Case cases[] = {
        {"fixed ports", {{"api", "actide"}, {"alarm_input", "2"}, {"digital_output", "1"}}, {},
         "GET /cgi-bin/cmd/encoder?SET_DO=1,1"},
        {"configurable ports",
         {{"api", "actide"}, {"alarm_input", "2"}, {"digital_output", "1"}, {"api_specific", "CONFIGURABLE_IO_TYPE"}},
         {"GET /cgi-bin/cmd/system?DIO_PORT_CONFIG=1,DI&DIO_PORT_CONFIG=2,DI&DIO_PORT_CONFIG=3,DO"},
         "GET /cgi-bin/cmd/encoder?SET_DO=3,1"},
        {"configurable, no ports", {{"api", "actide"}, {"api_specific", "CONFIGURABLE_IO_TYPE"}},
         {"GET /cgi-bin/cmd/system?"}, "GET /cgi-bin/cmd/encoder?SET_DO=1,1"},
    };
    for (const Case& c : cases) {
        DeRig r("decam.json", c.cap);
        EXPECT_EQ(0, r.rig.api.SetAlarm()) << c.name;
        EXPECT_EQ(c.alarm, r.Targets()) << c.name;
        r.rig.dev.ClearRequests();
        EXPECT_EQ(0, r.rig.api.TriggerDO(0, true)) << c.name;
        EXPECT_EQ(std::vector<std::string>{c.trigger}, r.Targets()) << c.name;
    }
    // The model's port roles and the switched output read back.
    DeRig r("decam.json",
            {{"api", "actide"}, {"alarm_input", "2"}, {"digital_output", "1"}, {"api_specific", "CONFIGURABLE_IO_TYPE"}});
    ASSERT_EQ(0, r.rig.api.SetAlarm());
    EXPECT_EQ((std::vector<std::string>{"1,DI", "2,DI", "3,DO"}), r.cam.List("system", "DIO_PORT_CONFIG"));
    ASSERT_EQ(0, r.rig.api.TriggerDO(0, true));
    std::map<int, int> states{{0, 0}};
    EXPECT_EQ(0, r.rig.api.GetDOCurrentState(states));
    EXPECT_EQ(1, states[0]);
    ASSERT_EQ(0, r.rig.api.TriggerDO(0, false));
    EXPECT_EQ(0, r.rig.api.GetDOCurrentState(states));
    EXPECT_EQ(0, states[0]);
}

TEST(ActiDeDio, OutputStatesFromStatusBits)
{
    struct Case {
        std::string quirks;
        int inputs;
        std::string status;
        std::map<int, int> want;
    };
    const Case cases[] = {
        {"", 0, "0x10", {{0, 1}, {1, 0}, {4, 0}, {-1, 7}}},
        {"DO_V2", 0, "0x10", {{0, 0}, {1, 0}, {4, 0}, {-1, 7}}},
        {"DO_V2", 0, "0x01", {{0, 1}, {1, 0}, {4, 0}, {-1, 7}}},
        {"CONFIGURABLE_IO_TYPE", 2, "0x04", {{0, 0}, {1, 0}, {4, 0}, {-1, 7}}},
        {"CONFIGURABLE_IO_TYPE,DO_V2", 2, "0x04", {{0, 1}, {1, 0}, {4, 0}, {-1, 7}}},
        // Output 4 is bit 4 of byte 1; offsets of 16 and more read 0.
        {"", 0, "1000", {{0, 0}, {1, 0}, {4, 1}, {-1, 7}, {16, 0}}},
        {"DI_V2", 0, "0x10", {{0, 1}, {1, 0}, {4, 0}, {-1, 7}}},
    };
    for (const Case& c : cases) {
        DeRig r("decam.json",
                {{"api", "actide"}, {"alarm_input", std::to_string(c.inputs)}, {"api_specific", c.quirks}});
        const bool blV2 = c.quirks.find("DI_V2") != std::string::npos;
        r.cam.SetValue(blV2 ? "encoder" : "mpeg4", "DIO_STATUS", c.status);
        std::map<int, int> states;
        for (const auto& kv : c.want) {
            states[kv.first] = 7;
        }
        EXPECT_EQ(0, r.rig.api.GetDOCurrentState(states)) << c.quirks << " " << c.status;
        EXPECT_EQ(c.want, states) << c.quirks << " " << c.status;
        EXPECT_EQ(std::vector<std::string>{blV2 ? "GET /cgi-bin/cmd/encoder?DIO_STATUS" : "GET /cgi-bin/cmd/mpeg4?DIO_STATUS"},
                  r.Targets());
    }
    DeRig r;
    r.cam.SetStatus("DIO_STATUS", 500);
    std::map<int, int> states{{0, 7}};
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, r.rig.api.GetDOCurrentState(states));
    EXPECT_EQ(7, states[0]);
}

TEST(ActiDeDio, InputNormalStates)
{
    struct Case {
        std::string name;
        std::map<int, int> states;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {"input 1 inverted", {{1, 1}}, {"GET /cgi-bin/cmd/system?INVERT_DI=0,1,0,0"}},
        {"already so", {{1, 0}}, {}},
        {"outside the list", {{7, 1}, {-1, 1}}, {}},
        {"two at once", {{0, 5}, {3, 1}, {2, 0}}, {"GET /cgi-bin/cmd/system?INVERT_DI=1,0,0,1"}},
    };
    for (const Case& c : cases) {
        DeRig r;
        r.cam.SetValue("system", "INVERT_DI", "0,0,0,0");
        EXPECT_EQ(0, r.rig.api.SetDINormalState(c.states)) << c.name;
        std::vector<std::string> want{"GET /cgi-bin/cmd/system?INVERT_DI"};
        want.insert(want.end(), c.writes.begin(), c.writes.end());
        EXPECT_EQ(want, r.Targets()) << c.name;
    }
    DeRig r;
    r.cam.SetWriteStatus("INVERT_DI", 500);
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, r.rig.api.SetDINormalState({{0, 1}}));
    r.cam.SetStatus("INVERT_DI", 401);
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, r.rig.api.SetDINormalState({{0, 1}}));
}
