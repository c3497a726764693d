// The imaging client on the wire: day/night and focus modes, imaging and move options and
// focus moves against the SOAP fake camera, with both authentication forms, every reply form,
// replies that lack values, and faults.
#include "onvif/services/onvifimagingservice.h"

#include <gtest/gtest.h>

#include <functional>

#include "clientrig.h"
#include "logcapture.h"

using namespace clientrig;
using owtest::SoapForm;

namespace {

const std::string kTimg = "xmlns=\"http://www.onvif.org/ver20/imaging/wsdl\"";
const std::string kSrc = "<VideoSourceToken>VideoSource_1</VideoSourceToken>";

struct Rig : ClientRig<OnvifImagingService> {
    explicit Rig(bool tokenCam = true, SoapForm f = SoapForm::Pretty)
        : ClientRig("/onvif/imaging_service", "imaging", tokenCam, f)
    {
        for (const char* op : {"GetImagingSettings", "SetImagingSettings", "GetOptions", "GetMoveOptions", "Move", "Stop"}) {
            Serve(op);
        }
    }
};

class ImagingOps : public ::testing::TestWithParam<CamParam> {
protected:
    Rig rig{std::get<0>(GetParam()), std::get<1>(GetParam())};
};

}  // namespace

TEST_P(ImagingOps, SettingsAndOptions)
{
    OVF_IMG_SETTINGS settings;
    ASSERT_EQ(0, rig.client.GetImagingSettings("VideoSource_1", settings, false));
    EXPECT_EQ("<GetImagingSettings " + kTimg + ">" + kSrc + "</GetImagingSettings>", rig.Body("GetImagingSettings"));
    EXPECT_EQ("AUTO", settings.DayNightMode);
    EXPECT_EQ("AUTO", settings.AutoFocusMode);
    rig.cam.ClearCalls();
    ASSERT_EQ(0, rig.client.GetImagingSettings("VideoSource_1", settings, true));
    EXPECT_EQ("Color", settings.DayNightMode);

    // Read, compare, write back with the new mode.
    settings.DayNightMode = "Mono";
    ASSERT_EQ(0, rig.client.SetImagingSettings("VideoSource_1", settings, true));
    EXPECT_EQ("<SetImagingSettings " + kTimg + ">" + kSrc + "<ImagingSettings><Extension><ColorMode>Mono</ColorMode>"
              "</Extension><Focus " + kTt + "><AutoFocusMode>AUTO</AutoFocusMode></Focus></ImagingSettings>"
              "</SetImagingSettings>",
              rig.Body("SetImagingSettings"));

    OVF_IMG_OPTIONS opt;
    ASSERT_EQ(0, rig.client.GetOptions("VideoSource_1", opt));
    EXPECT_EQ("<GetOptions " + kTimg + ">" + kSrc + "</GetOptions>", rig.Body("GetOptions"));
    EXPECT_EQ((std::list<std::string>{"ON", "OFF", "AUTO"}), opt.IrCutFilterModes);
    EXPECT_EQ((std::vector<std::string>{"AUTO", "MANUAL"}), opt.AutoFocusModes);

    OVF_IMG_MOVE_OPT move;
    ASSERT_EQ(0, rig.client.GetMoveOptions("VideoSource_1", move));
    EXPECT_EQ("<GetMoveOptions " + kTimg + ">" + kSrc + "</GetMoveOptions>", rig.Body("GetMoveOptions"));
    EXPECT_EQ("0", move.AbsolutePositionMin);
    EXPECT_EQ("1", move.AbsolutePositionMax);
    EXPECT_EQ("-5", move.RelativeDistanceMin);
    EXPECT_EQ("5", move.RelativeDistanceMax);
    EXPECT_EQ("-1", move.ContinuousSpeedMin);
    EXPECT_EQ("1", move.ContinuousSpeedMax);
}

TEST_P(ImagingOps, FocusMoves)
{
    OVF_IMG_MOVE move;
    move.ContinuousSpeed = "0.2";
    ASSERT_EQ(0, rig.client.Move("VideoSource_1", move));
    EXPECT_EQ("<Move " + kTimg + ">" + kSrc + "<Focus><Continuous " + kTt + "><Speed>0.2</Speed></Continuous></Focus></Move>",
              rig.Body("Move"));
    ASSERT_EQ(0, rig.client.Stop("VideoSource_1"));
    EXPECT_EQ("<Stop " + kTimg + ">" + kSrc + "</Stop>", rig.Body("Stop"));
}

INSTANTIATE_TEST_SUITE_P(Cameras, ImagingOps, AllCams(), CamName);

TEST(OnvifImagingService, SetBodies)
{
    struct Case {
        OVF_IMG_SETTINGS settings;
        bool colorMode;
        std::string imaging;
    } cases[] = {
        {{"@UNKNOWN@", "MANUAL"}, false,
         "<ImagingSettings><Focus " + kTt + "><AutoFocusMode>MANUAL</AutoFocusMode></Focus></ImagingSettings>"},
        {{"OFF", "@UNKNOWN@"}, false, "<ImagingSettings><IrCutFilter " + kTt + ">OFF</IrCutFilter></ImagingSettings>"},
        {{"Mono", ""}, true, "<ImagingSettings><Extension><ColorMode>Mono</ColorMode></Extension></ImagingSettings>"},
        {{"", ""}, false, "<ImagingSettings/>"},
        {{"A<&>", ""}, false, "<ImagingSettings><IrCutFilter " + kTt + ">A&lt;&amp;&gt;</IrCutFilter></ImagingSettings>"},
    };
    Rig rig;
    for (const Case& c : cases) {
        rig.cam.ClearCalls();
        ASSERT_EQ(0, rig.client.SetImagingSettings("VideoSource_1", c.settings, c.colorMode));
        EXPECT_EQ("<SetImagingSettings " + kTimg + ">" + kSrc + c.imaging + "</SetImagingSettings>",
                  rig.Body("SetImagingSettings"));
    }

    struct MoveCase {
        OVF_IMG_MOVE move;
        std::string focus;
    } moves[] = {
        {{"", "", "-1", "", ""}, "<Focus><Relative " + kTt + "><Distance>-1</Distance></Relative></Focus>"},
        {{"0.5", "1", "", "", ""}, "<Focus><Absolute " + kTt + "><Position>0.5</Position><Speed>1</Speed></Absolute></Focus>"},
        {{"", "", "2", "0.5", "0.1"}, "<Focus><Relative " + kTt + "><Distance>2</Distance><Speed>0.5</Speed></Relative>"
                                      "<Continuous " + kTt + "><Speed>0.1</Speed></Continuous></Focus>"},
        {{}, "<Focus/>"},
    };
    for (const MoveCase& m : moves) {
        rig.cam.ClearCalls();
        ASSERT_EQ(0, rig.client.Move("VideoSource_1", m.move));
        EXPECT_EQ("<Move " + kTimg + ">" + kSrc + m.focus + "</Move>", rig.Body("Move"));
    }
}

TEST(OnvifImagingService, RepliesLackingValues)
{
    Rig rig(false, SoapForm::Compact);
    owtest::LogCapture log;
    std::string text = rig.Fixture("GetImagingSettings");
    text = Edit(text, "<tt:Focus>", "<tt:FocusX>");
    text = Edit(text, "</tt:Focus>", "</tt:FocusX>");
    text = Edit(text, "<tt:ColorMode>Color</tt:ColorMode>", "");
    rig.ServeText("GetImagingSettings", text);
    OVF_IMG_SETTINGS settings;
    ASSERT_EQ(0, rig.client.GetImagingSettings("S", settings, false));
    EXPECT_EQ("AUTO", settings.DayNightMode);
    EXPECT_EQ("@UNKNOWN@", settings.AutoFocusMode);
    EXPECT_TRUE(log.Contains("Failed to get AutoFocusMode content."));
    ASSERT_EQ(0, rig.client.GetImagingSettings("S", settings, true));  // IrCutFilter but no ColorMode
    EXPECT_EQ("@UNKNOWN@", settings.DayNightMode);
    EXPECT_TRUE(log.Contains("Failed to get Day/Night mode content."));

    std::string moveText = rig.Fixture("GetMoveOptions");
    moveText = Edit(moveText, "<tt:Absolute>", "<tt:AbsoluteX>");
    moveText = Edit(moveText, "</tt:Absolute>", "</tt:AbsoluteX>");
    rig.ServeText("GetMoveOptions", moveText);
    OVF_IMG_MOVE_OPT move;
    ASSERT_EQ(0, rig.client.GetMoveOptions("S", move));
    EXPECT_EQ("@UNKNOWN@", move.AbsolutePositionMin);
    EXPECT_EQ("@UNKNOWN@", move.AbsolutePositionMax);
    EXPECT_EQ("-5", move.RelativeDistanceMin);
    EXPECT_EQ("1", move.ContinuousSpeedMax);

    std::string optText = rig.Fixture("GetOptions");
    for (int i = 0; i < 2; ++i) {
        optText = Edit(optText, "<tt:AutoFocusModes>", "<tt:Other>");
        optText = Edit(optText, "</tt:AutoFocusModes>", "</tt:Other>");
    }
    rig.ServeText("GetOptions", optText);
    OVF_IMG_OPTIONS opt;
    ASSERT_EQ(0, rig.client.GetOptions("S", opt));
    EXPECT_TRUE(opt.AutoFocusModes.empty());
    EXPECT_EQ(3u, opt.IrCutFilterModes.size());
}

TEST(OnvifImagingService, FaultsPerOperation)
{
    struct Op {
        const char* name;
        bool change;
        std::function<int(OnvifImagingService&)> call;
    };
    OVF_IMG_SETTINGS settings{"kept", "kept"};
    OVF_IMG_OPTIONS opt;
    OVF_IMG_MOVE_OPT move;
    move.ContinuousSpeedMax = "kept";
    const Op ops[] = {
        {"GetImagingSettings", false, [&](OnvifImagingService& c) { return c.GetImagingSettings("S", settings, false); }},
        {"SetImagingSettings", true, [&](OnvifImagingService& c) { return c.SetImagingSettings("S", {"ON", ""}, false); }},
        {"GetOptions", false, [&](OnvifImagingService& c) { return c.GetOptions("S", opt); }},
        {"GetMoveOptions", false, [&](OnvifImagingService& c) { return c.GetMoveOptions("S", move); }},
        {"Move", true, [&](OnvifImagingService& c) { return c.Move("S", {"", "", "", "", "1"}); }},
        {"Stop", true, [&](OnvifImagingService& c) { return c.Stop("S"); }},
    };
    Rig rig;
    rig.cam.AcceptDigest(true);
    owtest::LogCapture log;
    for (const Op& op : ops) {
        rig.cam.Answer(op.name, "fault-InvalidArgVal.xml", 400);
        EXPECT_EQ(4, op.call(rig.client)) << op.name;
        EXPECT_EQ(op.change ? 1u : 2u, rig.cam.Answered(op.name).size()) << op.name;
        EXPECT_TRUE(log.Contains(std::string("Send <") + op.name + "> SOAP xml failed. [4]")) << op.name;
    }
    EXPECT_EQ("kept", settings.DayNightMode);
    EXPECT_TRUE(opt.IrCutFilterModes.empty());
    EXPECT_EQ("kept", move.ContinuousSpeedMax);

    rig.cam.AcceptToken(false);
    rig.cam.AcceptDigest(false);
    EXPECT_EQ(3, rig.client.GetOptions("S", opt));
}
