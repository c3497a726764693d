// The lens command table on the wire: capability check before a missing row, the texts of
// step, start and stop, the speeds put into a start, the step-pause-stop form on the fake
// clock, and the two ways of bounding the pan speed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deviceapi/kit/lenstable.h"
#include "deviceapi/kit/requestoptions.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;
using LensRig = owtest::DriverRig<DeviceAPI>;

const kit::LensRow kLensRows[] = {
    {1, "MOVE=RIGHT,3", "MOVE=RIGHT,{p}", "MOVE=STOP"},
    {5, "MOVE=UPRIGHT,3,3", "MOVE=UPRIGHT,{p},{p}", "MOVE=STOP"},
    {33, "MOVE=HOME", nullptr, nullptr},
    {34, "ZOOM=TELE,20", "ZOOM=TELE,{z}", "ZOOM=STOP"},
};
const kit::LensTable kLensTable(kLensRows);

// Pan, tilt, zoom and home: every id from 1 to 44 allowed.
const std::map<std::string, std::string> kLensCap{{"pan", "yes"}, {"tilt", "yes"}, {"zoom", "yes"}, {"home", "yes"}};

int LensSend(LensRig& rig, const std::string& text)
{
    return kit::Get(rig.api, "/cgi-bin/cmd/encoder?CHANNEL=1&" + text);
}

TEST(LensTable, ChecksTheCapabilityBeforeTheRowAndGivesEachOperationsText)
{
    struct Case {
        const char* name;
        int cmd;
        int stepRet;
        std::string step;
        int startRet;
        std::string start;
        int stopRet;
        std::string stop;
    };
    const Case cases[] = {
        {"direction with all three", 1, 0, "MOVE=RIGHT,3", 0, "MOVE=RIGHT,2", 0, "MOVE=STOP"},
        {"diagonal takes the pan speed twice", 5, 0, "MOVE=UPRIGHT,3,3", 0, "MOVE=UPRIGHT,2,2", 0, "MOVE=STOP"},
        {"home: step only", 33, 0, "MOVE=HOME", RET_CAMAPI_INVALID_PARAM, "", 0, ""},
        {"zoom takes the zoom speed", 34, 0, "ZOOM=TELE,20", 0, "ZOOM=TELE,0x7", 0, "ZOOM=STOP"},
        {"allowed id without a row", 3, RET_CAMAPI_INVALID_PARAM, "", RET_CAMAPI_INVALID_PARAM, "", 0, ""},
        {"refused id, row or not", 60, RET_CAMAPI_NO_CAPABILITY, "", RET_CAMAPI_NO_CAPABILITY, "",
         RET_CAMAPI_NO_CAPABILITY, ""},
    };
    LensRig rig;
    rig.Cap(kLensCap);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        EXPECT_EQ(c.stepRet, kLensTable.StepText(rig.api, c.cmd, -1, text));
        EXPECT_EQ(c.step, c.stepRet == 0 ? text : "");
        text.clear();
        EXPECT_EQ(c.startRet, kLensTable.StartText(rig.api, c.cmd, -1, kit::LensSpeeds{"2", "0x7"}, text));
        EXPECT_EQ(c.start, c.startRet == 0 ? text : "");
        text = "?";
        EXPECT_EQ(c.stopRet, kLensTable.StopText(rig.api, c.cmd, -1, text));
        EXPECT_EQ(c.stop, text);
    }
    EXPECT_TRUE(rig.Targets().empty());

    // A row the capability refuses: 7, not the row's text.
    rig.Cap({{"pan", "yes"}});
    std::string text;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, kLensTable.StepText(rig.api, 34, -1, text));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, kLensTable.StopText(rig.api, 34, -1, text));

    // A table that asks no capability: only its rows decide.
    const kit::LensTable unchecked(kLensRows, kit::LensTable::CapCheck::Skip);
    EXPECT_EQ(0, unchecked.StepText(rig.api, 34, -1, text));
    EXPECT_EQ("ZOOM=TELE,20", text);
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, unchecked.StepText(rig.api, 60, -1, text));
    EXPECT_EQ(0, unchecked.StopText(rig.api, 60, -1, text));
    EXPECT_EQ("", text);
}

TEST(LensTable, StepPauseStopOnTheWire)
{
    struct Case {
        const char* name;
        int cmd;
        bool failStep;
        int ret;
        std::vector<std::string> targets;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"step, 50 ms, stop", 34, false, 0,
         {"GET /cgi-bin/cmd/encoder?CHANNEL=1&ZOOM=TELE,20", "GET /cgi-bin/cmd/encoder?CHANNEL=1&ZOOM=STOP"}, {50000}},
        {"no stop for home", 33, false, 0, {"GET /cgi-bin/cmd/encoder?CHANNEL=1&MOVE=HOME"}, {}},
        {"no pause asked: stop at once", 1, false, 0,
         {"GET /cgi-bin/cmd/encoder?CHANNEL=1&MOVE=RIGHT,3", "GET /cgi-bin/cmd/encoder?CHANNEL=1&MOVE=STOP"}, {}},
        {"failed step: no pause, no stop", 1, true, RET_CAMAPI_RESPONSE_ERROR,
         {"GET /cgi-bin/cmd/encoder?CHANNEL=1&MOVE=RIGHT,3"}, {}},
        {"no row: nothing sent", 3, false, RET_CAMAPI_INVALID_PARAM, {}, {}},
        {"refused by the capability: nothing sent", 60, false, RET_CAMAPI_NO_CAPABILITY, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LensRig rig;
        rig.Cap(kLensCap);
        rig.dev.On("GET", "/cgi-bin/cmd/encoder").Reply(c.failStep ? FakeReply::Status(500) : FakeReply::Ok());
        EXPECT_EQ(c.ret, kLensTable.StepPauseStop(rig.api, c.cmd, -1, c.cmd == 1 ? 0 : 50,
                                                  [&rig](const std::string& text) { return LensSend(rig, text); }));
        EXPECT_EQ(c.targets, rig.Targets());
        EXPECT_EQ(c.sleeps, rig.clock.Sleeps());
    }
}

TEST(LensTable, PanAndZoomSpeeds)
{
    const kit::PanSpeedMax held = kit::PanSpeedMax::Clamp(1, 5);
    const std::vector<int> three{0, 1, 1, 2, 3};
    const std::vector<int> ten{1, 2, 3, 4, 5};
    const std::vector<int> none{0, 0, 0, 0, 1};
    const std::vector<int> fallback{1, 2, 3, 4, 5};
    const std::vector<int> big{12, 25, 38, 51, 64};
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(three[level - 1], kit::LensPanSpeed(level, 3, held));
        EXPECT_EQ(ten[level - 1], kit::LensPanSpeed(level, 10, held));
        EXPECT_EQ(none[level - 1], kit::LensPanSpeed(level, 0, held));
        EXPECT_EQ(fallback[level - 1], kit::LensPanSpeed(level, 0, kit::PanSpeedMax::DefaultWhenNone(5)));
        EXPECT_EQ(big[level - 1], kit::LensPanSpeed(level, 64, kit::PanSpeedMax::DefaultWhenNone(5)));
    }
    EXPECT_EQ(7, kit::LensZoomSpeed(5, {1, 7}));
    EXPECT_EQ(2, kit::LensZoomSpeed(2, {1, 7}));
}

}  // namespace
