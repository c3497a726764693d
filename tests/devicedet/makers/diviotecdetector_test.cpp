#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rowtest.h"

using rowtest::ONE;
using vendortest::TrigStates;

namespace {

struct DivioTec : vendortest::VendorTest {};

const std::map<std::string, std::string> kV1 = {{"api", "diviotec"}};
const std::map<std::string, std::string> kOneLens = {{"api", "diviotecv2"}};
const std::map<std::string, std::string> kTwoLenses = {{"api", "diviotecv2"}, {"multilens", "2"}};

// A second-generation reply: two leading characters, then the entries.
std::string V2(const std::string& suffix, const std::string& motion, const std::string& sabotage)
{
    return "{ \"event.motion" + suffix + ".status\":[" + motion + "],\"event.sabotage" + suffix + ".status\":[" +
           sabotage + "],}";
}

}  // namespace

TEST_F(DivioTec, RepliesGiveTriggerAndLevel)
{
    rowtest::RunRuleCases({
        {"DivioTecMD", kV1, "Eventaction.Status=0002\n", ONE, {{true, 100}}},
        {"DivioTecTD", kV1, "Eventaction.Status=0002\n", ONE, {{false, 0}}},
        {"DivioTecTD", kV1, "Eventaction.Status=0080\n", ONE, {{true, 100}}},
        {"DivioTecMD", kV1, "Eventaction.Status=0000\n", ONE, {{false, 0}}},
        {"DivioTecV2MD", kOneLens, V2("", "'ok', \"on\" ", "'ok','off'"), ONE, {{true, 100}}},
        {"DivioTecV2TD", kOneLens, V2("", "'ok','on'", "'ok','off'"), ONE, {{false, 0}}},
        {"DivioTecV2TD", kOneLens, V2("", "'ok','off'", "'ok','on'"), ONE, {{true, 100}}},
        {"DivioTecV2MD", kOneLens, V2("", "'on'", "'on'"), ONE, {{false, 0}}},
        {"DivioTecV2MD", kOneLens, "x", ONE, {{false, 0}}},
        {"DivioTecV2MD", kOneLens, V2("2", "'ok','on'", "'ok','on'"), ONE, {{false, 0}}},
    });
    rowtest::RunPathCases({
        {"DivioTecMD", kV1, "", "", "admin/getparam.cgi?Eventaction.Status", 0},
        {"DivioTecV2MD", kOneLens, "1", "", "cgi-bin/get.cgi?event.motion.status&event.sabotage.status", 0},
        {"DivioTecV2MD", kTwoLenses, "1", "", "cgi-bin/get.cgi?event.motion2.status&event.sabotage2.status", 0},
        {"DivioTecV2TD", kTwoLenses, "3", "", "cgi-bin/get.cgi?event.motion1.status&event.sabotage1.status", 0},
        {"DivioTecV2TD", kTwoLenses, "5", "", "cgi-bin/get.cgi?event.motion.status&event.sabotage.status", 0},
    });
}

// A two-lens camera on channel 1 reads the entries of its suffix 2.
TEST_F(DivioTec, ChannelSuffixOfTheKeys)
{
    rowtest::Host h(kTwoLenses);
    CamMediatorInfo info = h.host.mediator.Info();
    info.channel = "1";
    h.host.mediator.SetInfo(info);
    auto md = rowtest::Make("DivioTecV2MD", h.Set());
    auto td = rowtest::Make("DivioTecV2TD", h.Set());
    const std::string reply = V2("2", "'ok','on'", "'ok','off'") + V2("", "'ok','off'", "'ok','on'");
    EXPECT_EQ((TrigStates{{true, 100}}), rowtest::JudgeReply(*rowtest::JudgeOf(md), reply, ONE, 1));
    EXPECT_EQ((TrigStates{{false, 0}}), rowtest::JudgeReply(*rowtest::JudgeOf(td), reply, ONE, 1));
}
