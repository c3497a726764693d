#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "rowtest.h"

using rowtest::ONE;
using vendortest::Camera;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct Zavio : vendortest::VendorTest {};

const std::map<std::string, std::string> kProfile = {{"api", "zavioprofile"}};
const std::map<std::string, std::string> kVga = {{"api", "zaviovga"}};

}  // namespace

TEST_F(Zavio, RepliesGiveTriggerAndLevel)
{
    const std::string passes = "group=0;level=40;threshold=50;\ngroup=1;level=70;threshold=60;\n";
    const std::string below = "group=0;level=40;threshold=50;\r\ngroup=1;level=55;threshold=60;\r\n";
    rowtest::RunRuleCases({
        {"ZavioV3MD", kProfile, passes, ONE, {{true, 70}}},
        {"ZavioV3MD", kProfile, below, ONE, {{false, 55}}},
        {"ZavioV3MD", kProfile, "group=0;level=40;\n", ONE, {{false, 0}}},
        {"ZavioMD", {{"api", "zaviomega"}}, passes, ONE, {{true, 70}}},
        {"ZavioMD", kVga, "group=0;level=800;threshold=500;", ONE, {{true, 80}}},
        {"ZavioMD", kVga, "group=0;level=1500;threshold=500;", ONE, {{true, 100}}},
        {"ZavioMD", kVga, "group=0;level=450;threshold=500;", ONE, {{false, 45}}},
        {"ZavioTD", kProfile, "group=0;status=1;", ONE, {{true, 100}}},
        {"ZavioTD", kProfile, "group=0;status=0;", ONE, {{false, 0}}},
        {"ZavioAD", kProfile, "group=0;level=60;threshold=50;", ONE, {{true, 60}}},
        {"ZavioAD", kProfile, "group=0;level=30;threshold=50;\ngroup=1;level=10;threshold=50;", ONE, {{false, 10}}},
    });
    rowtest::RunPathCases({
        {"ZavioMD", kVga, "", "", "/driver/stream", 7070},
        {"ZavioV3MD", kProfile, "", "", "cgi-bin/admin/detection?mode=single&type=motion&group=0,1,2,3,4,5,6,7,8,9", 0},
        {"ZavioTD", kProfile, "", "", "cgi-bin/admin/detection?mode=single&type=tampering&group=0", 0},
        {"ZavioAD", kProfile, "", "", "cgi-bin/admin/detection?mode=single&type=audio&group=0", 0},
        {"ZavioDI", kProfile, "", "", "cgi-bin/admin/input?check=", 0},
    });
}

// Each input costs two requests a cycle: its state, then its normal level ("H" active high,
// anything else, or nothing after the name, active low).
TEST_F(Zavio, InputsPolledOneByOneWithTheirNormalLevel)
{
    struct Case {
        const char* name;
        std::string input2;
        std::string param1;
        TrigStates expected;  // ports 0 and 1 of the first cycle
    };
    const std::vector<Case> cases = {
        {"high and low", "input2:0\n", "root.Input.I1.DI=L\n", {{true, 1}, {true, 1}}},
        {"both high", "input2:0\n", "root.Input.I1.DI=H\n", {{true, 1}, {false, 0}}},
        {"cut short", "input2:0\n", "root.Input.I1.DI", {{true, 1}, {true, 1}}},
        {"no name", "input2:0\n", "other=1\n", {{true, 1}, {false, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera cam({{"api", "zaviomega"}, {"alarm_input", "2"}});
        cam.dev.On("GET", "/cgi-bin/admin/input").WithQuery("check", "1").Reply(rowtest::Page("input1:1\n"));
        cam.dev.On("GET", "/cgi-bin/admin/input").WithQuery("check", "2").Reply(rowtest::Page(c.input2));
        cam.dev.On("GET", "/cgi-bin/admin/param").WithQuery("group", "Input.I0.DI").Reply(rowtest::Page("root.Input.I0.DI=H\n"));
        cam.dev.On("GET", "/cgi-bin/admin/param").WithQuery("group", "Input.I1.DI").Reply(rowtest::Page(c.param1));
        {
            auto di = rowtest::Make("ZavioDI", cam.host.HandlerSet());
            ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*di).Start());
            ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(4, kSeamWaitUs));
        }
        const std::vector<std::string> first = {cam.dev.Request(0).target, cam.dev.Request(1).target,
                                                cam.dev.Request(2).target, cam.dev.Request(3).target};
        EXPECT_EQ((std::vector<std::string>{"/cgi-bin/admin/input?check=1",
                                            "/cgi-bin/admin/param?action=list&group=Input.I0.DI",
                                            "/cgi-bin/admin/input?check=2",
                                            "/cgi-bin/admin/param?action=list&group=Input.I1.DI"}),
                  first);
        EXPECT_EQ(c.expected, (TrigStates{States(cam.host.eventBufMap.Log().History(), 0).front(),
                                          States(cam.host.eventBufMap.Log().History(), 1).front()}));
    }
}

// Without inputs the loop only paces its cycle.
TEST_F(Zavio, NoInputsNoRequests)
{
    Camera cam(kProfile);
    {
        auto di = rowtest::Make("ZavioDI", cam.host.HandlerSet());
        ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*di).Start());
        vendortest::LetSideThreadsRun(5000000);
    }
    EXPECT_EQ(0u, cam.dev.RequestCount());
    EXPECT_GE(clock.SleptUs(), 4000000);
}

// The detectors with loops of their own reach a camera over TLS when the camera is reached so
// (the mediator's HTTPS flag).
TEST_F(Zavio, OwnLoopsTakeTlsFromTheCamera)
{
    struct Case {
        const char* cls;
        const char* api;
        const char* page;
        std::string reply;
    };
    const std::vector<Case> cases = {
        {"PixordV2DI", "pixordv2", "/cgi-bin/admin/gpiostatus.cgi", "Input.I00.Status=low\n"},
        {"BoschDI", "bosch", "/rcp.xml", "<result><dec>1</dec></result>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        Camera cam({{"api", c.api}, {"alarm_input", "1"}}, 1, true);
        cam.dev.On("GET", c.page).Reply(rowtest::Page(c.reply));
        {
            auto di = rowtest::Make(c.cls, cam.host.HandlerSet());
            ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*di).Start());
            ASSERT_TRUE(vendortest::WaitForState(cam.host.eventBufMap.Log(), {true, c.cls[0] == 'B' ? 100 : 1}, 0));
        }
        ASSERT_GE(cam.dev.RequestCount(), 1u);
        EXPECT_TRUE(cam.dev.Request(0).tls);
    }
}

// A poll of a camera reached over TLS with HTTP/1.1 (the server keeps the connection open) ends
// with the reply's announced length: no read waits out the client's 10 s time-out.
TEST_F(Zavio, TlsKeepAlivePollsEndAtTheReply)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"ZavioV3MD", "group=0;level=70;threshold=60;\n"},
        {"ZavioTD", "group=0;status=1;"},
        {"ZavioAD", "group=0;level=60;threshold=50;"},
    };
    for (const auto& c : cases) {
        const char* cls = c.first;
        SCOPED_TRACE(cls);
        Camera cam(kProfile, 1, true);
        cam.dev.On("GET", "/cgi-bin/admin/detection").Reply(rowtest::Page(c.second));
        const auto started = std::chrono::steady_clock::now();
        {
            auto det = rowtest::Make(cls, cam.host.HandlerSet());
            ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*det).Start());
            ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(3, kSeamWaitUs));
        }
        // The only real-time bound: three polls against a 10 s time-out each.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
        ASSERT_GE(cam.dev.RequestCount(), 3u);
        EXPECT_EQ("HTTP/1.1", cam.dev.Request(0).version);
        EXPECT_TRUE(cam.dev.Request(2).tls);
        EXPECT_TRUE(cam.host.eventBuf.Log().History()[0].trig);
    }
}
