#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rowtest.h"

using rowtest::ONE;
using rowtest::PORTS;
using vendortest::TrigStates;

namespace {

struct Sumpple : vendortest::VendorTest {};

const std::map<std::string, std::string> kTwo = {{"api", "geovision"}, {"alarm_input", "2"}};

}  // namespace

TEST_F(Sumpple, RepliesGiveTriggerAndLevel)
{
    const std::string sumpple = "var ret_realstatus_motion=1;var ret_realstatus_alstatus=0;";
    rowtest::RunRuleCases({
        {"SumppleMD", kTwo, sumpple, ONE, {{true, 100}}},
        {"SumppleAD", kTwo, sumpple, ONE, {{false, 0}}},
        {"SumppleAD", kTwo, "ret_realstatus_alstatus=1;", ONE, {{true, 100}}},
        {"TVTMD", kTwo, "<status><motionAlarm type=\"boolean\">true</motionAlarm></status>", ONE, {{true, 100}}},
        {"TVTMD", kTwo, "<motionAlarm>false</motionAlarm>", ONE, {{false, 0}}},
        {"TVTMD", kTwo, "<motionAlarm>true", ONE, {{false, 0}}},
        {"GeoVisionMD", kTwo, "MD_Video1.CurrentStatus=Start\n", ONE, {{true, 100}}},
        {"GeoVisionMD", kTwo, "MD_Video1.CurrentStatus=Stop\n", ONE, {{false, 0}}},
        {"GeoVisionDI", kTwo, "DI1.CurrentStatus=Start\n", PORTS, {{true, 100}, {true, 100}}},
        {"AVerMD", kTwo, "MotionAlarm1=1<BR>MotionThreshold1=50<BR>", ONE, {{true, 50}}},
        {"AVerMD", kTwo, "MotionAlarm1=0<BR>MotionThreshold1=50<BR>", ONE, {{false, 50}}},
        {"AVerMD", kTwo, "MotionAlarm1=1<BR>", ONE, {{true, 0}}},
    });
    rowtest::RunPathCases({
        {"SumppleAD", kTwo, "", "", "cgi-bin/get_real_status.cgi", 0},
        {"TVTMD", kTwo, "", "", "/GetAlarmStatus", 0},
        {"GeoVisionMD", kTwo, "", "", "geo-cgi/param.cgi?action=list&group=MD_Video1.CurrentStatus", 0},
        {"GeoVisionDI", kTwo, "", "", "geo-cgi/param.cgi?action=list&group=DI1.CurrentStatus", 0},
        {"AVerMD", kTwo, "", "", "motionget.htm", 0},
    });
}
