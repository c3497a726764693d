// The PTZ service client on the wire: moves, presets and PTZ capabilities against the SOAP
// fake camera, with both authentication forms, every reply form, ONVIF 1.0 and 2.0 cameras,
// and faults.
#include "onvif/services/onvifptzservice.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "logcapture.h"
#include "soaptestrig.h"

using owtest::SoapAuth;
using owtest::SoapDevice;
using owtest::SoapForm;

namespace {

const char* kPath = "/onvif/ptz_service";
const std::string kPtz20 = "xmlns=\"http://www.onvif.org/ver20/ptz/wsdl\"";
const std::string kPtz10 = "xmlns=\"http://www.onvif.org/ver10/ptz/wsdl\"";
const std::string kTt = "xmlns=\"http://www.onvif.org/ver10/schema\"";
const std::string kFullSpeed = "<Speed><PanTilt " + kTt + " x=\"1\" y=\"1\"/><Zoom " + kTt + " x=\"1\"/></Speed>";

struct Rig : SoapRig<OnvifPtzService> {
    OnvifPtzService& ptz = client;

    Rig(bool tokenCam = true, SoapForm form = SoapForm::Pretty, const char* major = "2",
        const char* minor = "40")
        : SoapRig(kPath, tokenCam, form, major, minor)
    {
    }
};

class PtzOps : public ::testing::TestWithParam<std::tuple<bool, SoapForm>> {
protected:
    Rig rig{std::get<0>(GetParam()), std::get<1>(GetParam())};
};

}  // namespace

TEST_P(PtzOps, MovesAndPresets)
{
    const SoapAuth expected = std::get<0>(GetParam()) ? SoapAuth::Token : SoapAuth::Digest;
    EXPECT_EQ(0, rig.ptz.RelativeMove("Profile_1", {0.1234567, 1, 0}, {0.5, 0.0000001, 1}));
    const auto rel = rig.Only("RelativeMove");
    EXPECT_EQ("<RelativeMove " + kPtz20 + "><ProfileToken>Profile_1</ProfileToken><Translation>"
              "<PanTilt " + kTt + " x=\"0.123457\" y=\"1\"/><Zoom " + kTt + " x=\"0\"/></Translation>"
              "<Speed><PanTilt " + kTt + " x=\"0.5\" y=\"1e-07\"/><Zoom " + kTt + " x=\"1\"/></Speed>"
              "</RelativeMove>",
              rel.compact);
    EXPECT_EQ(expected, rel.auth);

    EXPECT_EQ(0, rig.ptz.ContinuousMove("Profile_1", {0, -0.5, 0.25}, 7));
    EXPECT_EQ("<ContinuousMove " + kPtz20 + "><ProfileToken>Profile_1</ProfileToken><Velocity>"
              "<PanTilt " + kTt + " x=\"0\" y=\"-0.5\"/><Zoom " + kTt + " x=\"0.25\"/></Velocity>"
              "</ContinuousMove>",
              rig.Only("ContinuousMove").compact);

    EXPECT_EQ(0, rig.ptz.Stop("Profile_1", true, false));
    EXPECT_EQ("<Stop " + kPtz20 + "><ProfileToken>Profile_1</ProfileToken><PanTilt>true</PanTilt>"
              "<Zoom>false</Zoom></Stop>",
              rig.Only("Stop").compact);

    EXPECT_EQ(0, rig.ptz.GotoHomePosition("Profile_1"));
    EXPECT_EQ("<GotoHomePosition " + kPtz20 + "><ProfileToken>Profile_1</ProfileToken>" + kFullSpeed +
                  "</GotoHomePosition>",
              rig.Only("GotoHomePosition").compact);

    std::list<OVF_PTZ_PRESET> presets{{"existing", "0"}};
    EXPECT_EQ(0, rig.ptz.GetPresets("Profile_1", presets));
    EXPECT_EQ("<GetPresets " + kPtz20 + "><ProfileToken>Profile_1</ProfileToken></GetPresets>",
              rig.Only("GetPresets").compact);
    ASSERT_EQ(4u, presets.size());
    auto it = presets.begin();
    EXPECT_EQ("existing", (it++)->strName);
    EXPECT_EQ("korv0", it->strName);
    EXPECT_EQ("1", (it++)->strToken);
    EXPECT_EQ("", it->strName);  // an empty Name element
    EXPECT_EQ("4", (it++)->strToken);
    EXPECT_EQ("korv5 <gate>", it->strName);
    EXPECT_EQ("Entrance & Gate", it->strToken);

    EXPECT_EQ(0, rig.ptz.SetPreset("Profile_1", {"korv3 & <x>", ""}));
    EXPECT_EQ("<SetPreset " + kPtz20 + "><ProfileToken>Profile_1</ProfileToken>"
              "<PresetName>korv3 &amp; &lt;x&gt;</PresetName></SetPreset>",
              rig.Only("SetPreset").compact);
    EXPECT_EQ(0, rig.ptz.RemovePreset("Profile_1", {"korv3", "Preset_7"}));
    EXPECT_EQ("<RemovePreset " + kPtz20 + "><ProfileToken>Profile_1</ProfileToken>"
              "<PresetToken>Preset_7</PresetToken></RemovePreset>",
              rig.Only("RemovePreset").compact);
    EXPECT_EQ(0, rig.ptz.GotoPreset("Profile_1", {"korv3", "Preset_7"}));
    EXPECT_EQ("<GotoPreset " + kPtz20 + "><ProfileToken>Profile_1</ProfileToken>"
              "<PresetToken>Preset_7</PresetToken>" + kFullSpeed + "</GotoPreset>",
              rig.Only("GotoPreset").compact);
}

TEST_P(PtzOps, Capabilities)
{
    std::string token = "old";
    EXPECT_EQ(0, rig.ptz.GetConfigurations(token));
    EXPECT_EQ("<GetConfigurations " + kPtz20 + "/>", rig.Only("GetConfigurations").compact);
    EXPECT_EQ("PtzConf_1", token);

    OVF_PTZ_CONF_OPT opt;
    EXPECT_EQ(0, rig.ptz.GetConfigurationOptions(token, opt));
    EXPECT_EQ("<GetConfigurationOptions " + kPtz20 + "><ConfigurationToken>PtzConf_1"
              "</ConfigurationToken></GetConfigurationOptions>",
              rig.Only("GetConfigurationOptions").compact);
    EXPECT_TRUE(opt.blContinuous);
    EXPECT_EQ("http://www.onvif.org/ver10/tptz/PanTiltSpaces/VelocityGenericSpace", opt.strPtSpaceUri);
    EXPECT_EQ("-2", opt.strXMin);
    EXPECT_EQ("2", opt.strXMax);
    EXPECT_EQ("-3", opt.strYMin);
    EXPECT_EQ("3", opt.strYMax);
    EXPECT_EQ("http://www.onvif.org/ver10/tptz/ZoomSpaces/VelocityGenericSpace", opt.strZoomSpaceUri);
    EXPECT_EQ("-4", opt.strZMin);
    EXPECT_EQ("4", opt.strZMax);

    OVF_PTZ_NODE node;
    EXPECT_EQ(0, rig.ptz.GetNodes(node));
    EXPECT_EQ("<GetNodes " + kPtz20 + "/>", rig.Only("GetNodes").compact);
    EXPECT_EQ("256", node.strMaxPresetNum);  // the first node
    EXPECT_EQ("true", node.strHomeSupported);
}

INSTANTIATE_TEST_SUITE_P(Cameras, PtzOps,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(SoapForm::Pretty, SoapForm::Compact,
                                                              SoapForm::Prefixed)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Token" : "Digest") +
                                    owtest::SoapFormName(std::get<1>(info.param));
                         });

TEST(OnvifPtzService, Version10Camera)
{
    Rig rig(true, SoapForm::Compact, "1", "0");
    rig.cam.Answer("GetPresets", "GetPresets-ver10.xml");
    std::list<OVF_PTZ_PRESET> presets;
    EXPECT_EQ(0, rig.ptz.GetPresets("P", presets));
    ASSERT_EQ(1u, presets.size());
    EXPECT_EQ("korv1", presets.front().strName);
    EXPECT_EQ("P1", presets.front().strToken);
    EXPECT_EQ(0, rig.ptz.RemovePreset("P", {"korv1", "P1"}));
    EXPECT_EQ("<RemovePreset " + kPtz10 + "><ProfileToken>P</ProfileToken><PresetToken>P1</PresetToken>"
              "<PresetName>korv1</PresetName></RemovePreset>",
              rig.Only("RemovePreset").compact);
    EXPECT_EQ(0, rig.ptz.GotoPreset("P", {"korv1", "P1"}));
    EXPECT_EQ("<GotoPreset " + kPtz10 + "><ProfileToken>P</ProfileToken><PresetToken>P1</PresetToken>"
              "<PresetName>korv1</PresetName>" + kFullSpeed + "</GotoPreset>",
              rig.Only("GotoPreset").compact);
    EXPECT_EQ(0, rig.ptz.SetPreset("P", {"korv2", "T2"}));
    EXPECT_EQ("<SetPreset " + kPtz10 + "><ProfileToken>P</ProfileToken><PresetName>korv2</PresetName>"
              "<PresetToken>T2</PresetToken></SetPreset>",
              rig.Only("SetPreset").compact);

    // "1" "01" and other pairs are not version 1.0.
    for (auto v : {std::make_pair("1", "01"), std::make_pair("2", "0"), std::make_pair("", "")}) {
        Rig other(true, SoapForm::Compact, v.first, v.second);
        OVF_PTZ_NODE node;
        EXPECT_EQ(0, other.ptz.GetNodes(node));
        EXPECT_EQ("<GetNodes " + kPtz20 + "/>", other.Only("GetNodes").compact);
    }
}

TEST(OnvifPtzService, ContinuousMoveAxes)
{
    struct Case {
        OVF_PTZ_VECTOR v;
        unsigned mask;
        std::string velocity;
    } cases[] = {
        {{0.5, 0, 0}, 4, "<Velocity/>"},
        {{0, -0.5, 0}, 1, "<Velocity><PanTilt " + kTt + " x=\"0\" y=\"-0.5\"/></Velocity>"},
        {{0.5, 0.5, 1}, 3, "<Velocity><PanTilt " + kTt + " x=\"0.5\" y=\"0.5\"/></Velocity>"},
        {{0, 0, -1}, 4, "<Velocity><Zoom " + kTt + " x=\"-1\"/></Velocity>"},
    };
    Rig rig;
    for (const auto& c : cases) {
        rig.cam.ClearCalls();
        EXPECT_EQ(0, rig.ptz.ContinuousMove("P", c.v, c.mask));
        EXPECT_EQ("<ContinuousMove " + kPtz20 + "><ProfileToken>P</ProfileToken>" + c.velocity +
                      "</ContinuousMove>",
                  rig.Only("ContinuousMove").compact);
    }
}

TEST(OnvifPtzService, ReplyVariants)
{
    Rig rig;
    rig.cam.Answer("GetConfigurations", "GetConfigurations-plural.xml");
    std::string token = "old";
    EXPECT_EQ(0, rig.ptz.GetConfigurations(token));
    EXPECT_EQ("PtzConfPlural", token);
    rig.cam.Answer("GetConfigurations", "GetNodes.xml");
    owtest::LogCapture log;
    EXPECT_EQ(1, rig.ptz.GetConfigurations(token));
    EXPECT_EQ("PtzConfPlural", token);
    EXPECT_TRUE(log.Contains("Failed to get PTZConfiguration"));

    rig.cam.Answer("GetConfigurationOptions", "GetConfigurationOptions-relative.xml");
    OVF_PTZ_CONF_OPT opt;
    opt.blContinuous = true;
    opt.strZMin = "kept";
    EXPECT_EQ(0, rig.ptz.GetConfigurationOptions("PtzConf_1", opt));
    EXPECT_FALSE(opt.blContinuous);
    EXPECT_EQ("http://www.onvif.org/ver10/tptz/PanTiltSpaces/TranslationGenericSpace", opt.strPtSpaceUri);
    EXPECT_EQ("-0.5", opt.strYMin);
    EXPECT_EQ("", opt.strZoomSpaceUri);
    EXPECT_EQ("kept", opt.strZMin);
    EXPECT_TRUE(log.Contains("Camera doesn't support Zoom."));

    rig.cam.Answer("GetPresets", "GetNodes.xml");
    std::list<OVF_PTZ_PRESET> presets;
    EXPECT_EQ(0, rig.ptz.GetPresets("P", presets));
    EXPECT_TRUE(presets.empty());
    rig.cam.Answer("GetNodes", "GetPresets.xml");
    OVF_PTZ_NODE node;
    EXPECT_EQ(0, rig.ptz.GetNodes(node));
    EXPECT_EQ("", node.strHomeSupported);
}

TEST(OnvifPtzService, FaultsPerOperation)
{
    struct Op {
        const char* name;
        bool change;
        std::function<int(OnvifPtzService&)> call;
    };
    std::list<OVF_PTZ_PRESET> presets;
    std::string token = "kept";
    OVF_PTZ_CONF_OPT opt;
    opt.strXMin = "kept";
    OVF_PTZ_NODE node;
    node.strMaxPresetNum = "kept";
    const OVF_PTZ_PRESET preset{"korv1", "T1"};
    const Op ops[] = {
        {"RelativeMove", true, [&](OnvifPtzService& p) { return p.RelativeMove("P", {1, 1, 1}, {1, 1, 1}); }},
        {"ContinuousMove", true, [&](OnvifPtzService& p) { return p.ContinuousMove("P", {1, 1, 1}, 7); }},
        {"Stop", true, [&](OnvifPtzService& p) { return p.Stop("P", true, true); }},
        {"GotoHomePosition", true, [&](OnvifPtzService& p) { return p.GotoHomePosition("P"); }},
        {"GetPresets", false, [&](OnvifPtzService& p) { return p.GetPresets("P", presets); }},
        {"SetPreset", true, [&](OnvifPtzService& p) { return p.SetPreset("P", preset); }},
        {"RemovePreset", true, [&](OnvifPtzService& p) { return p.RemovePreset("P", preset); }},
        {"GotoPreset", true, [&](OnvifPtzService& p) { return p.GotoPreset("P", preset); }},
        {"GetConfigurations", false, [&](OnvifPtzService& p) { return p.GetConfigurations(token); }},
        {"GetConfigurationOptions", false, [&](OnvifPtzService& p) { return p.GetConfigurationOptions("C", opt); }},
        {"GetNodes", false, [&](OnvifPtzService& p) { return p.GetNodes(node); }},
    };
    Rig rig;
    rig.cam.AcceptDigest(true);
    owtest::LogCapture log;
    for (const Op& op : ops) {
        rig.cam.Answer(op.name, "fault-ActionNotSupported.xml", 500);
        EXPECT_EQ(4, op.call(rig.ptz)) << op.name;
        EXPECT_EQ(op.change ? 1u : 2u, rig.cam.Answered(op.name).size()) << op.name;
    }
    EXPECT_TRUE(presets.empty());
    EXPECT_EQ("kept", token);
    EXPECT_EQ("kept", opt.strXMin);
    EXPECT_EQ("kept", node.strMaxPresetNum);
    EXPECT_TRUE(log.Contains("Send <SetPreset> SOAP XML failed. [4]"));
    EXPECT_TRUE(log.Contains("Send <GetConfigurationOptions> SOAP xml failed. 4"));

    // Not authorised on both forms: 3.
    rig.cam.AcceptDigest(false);
    rig.cam.AcceptToken(false);
    EXPECT_EQ(3, rig.ptz.GotoHomePosition("P"));
}

TEST(OnvifPtzService, UnboundSendsNothing)
{
    OnvifPtzService ptz;
    SoapDevice cam;
    cam.Serve(kPath);
    SoapTestTransport transport(cam.Port(), "admin", "secret");
    OVF_PTZ_NODE node;
    EXPECT_EQ(0, ptz.GetNodes(node));  // unbound: nothing is sent
    EXPECT_TRUE(cam.Calls().empty());
}
