#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rowtest.h"

using owtest::FakeReply;
using rowtest::ONE;
using rowtest::PORTS;
using vendortest::Camera;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct Bosch : vendortest::VendorTest {};

const std::map<std::string, std::string> kTwo = {{"api", "bosch"}, {"alarm_input", "2"}};

std::string Flag(const std::string& dec) { return "<rcp><result><hex>0x1</hex><dec>" + dec + "</dec></result></rcp>"; }

}  // namespace

TEST_F(Bosch, FlagRepliesGiveTriggerAndLevel)
{
    rowtest::RunRuleCases({
        {"BoschMD", kTwo, Flag("1"), ONE, {{true, 100}}},
        {"BoschMD", kTwo, Flag(" 1\r\n "), ONE, {{true, 100}}},
        {"BoschMD", kTwo, Flag("0"), ONE, {{false, 0}}},
        {"BoschMD", kTwo, "<other><dec>0</dec></other>" + Flag("1"), ONE, {{true, 100}}},
        {"BoschMD", kTwo, "<result><dec>1", ONE, {{false, 0}}},
        {"BoschDI", kTwo, Flag("1"), PORTS, {{true, 100}, {true, 100}}},
        {"BoschDI", kTwo, "<result></result>", PORTS, {{false, 0}, {false, 0}}},
    });
    rowtest::RunPathCases({
        {"BoschMD", kTwo, "", "", "/rcp.xml?command=0x01c3&type=F_FLAG&direction=READ&num=1", 0},
        {"BoschDI", kTwo, "", "", "/rcp.xml?command=0x01c0&type=F_FLAG&direction=READ&num=", 0},
    });
}

// One flag read per input a cycle, the input number ending the query; a failed read reports
// that input not triggered.
TEST_F(Bosch, InputsReadOneFlagEach)
{
    Camera cam(kTwo);
    cam.dev.On("GET", "/rcp.xml").WithQuery("num", "1").Replies({rowtest::Page(Flag("1")), FakeReply::Status(500)});
    cam.dev.On("GET", "/rcp.xml").WithQuery("num", "2").Reply(rowtest::Page(Flag("0")));
    {
        auto di = rowtest::Make("BoschDI", cam.host.HandlerSet());
        ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*di).Start());
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(4, kSeamWaitUs));
    }
    EXPECT_EQ("/rcp.xml?command=0x01c0&type=F_FLAG&direction=READ&num=1", cam.dev.Request(0).target);
    EXPECT_EQ("/rcp.xml?command=0x01c0&type=F_FLAG&direction=READ&num=2", cam.dev.Request(1).target);
    const TrigStates port0 = States(cam.host.eventBufMap.Log().History(), 0);
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), TrigStates(port0.begin(), port0.begin() + 2));
    EXPECT_EQ(std::make_pair(false, 0), States(cam.host.eventBufMap.Log().History(), 1).front());
}
