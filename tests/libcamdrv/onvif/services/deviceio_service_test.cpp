// The device I/O client on the wire: relays, inputs, video sources, audio outputs and the
// audio output configuration against the SOAP fake camera, with both authentication forms,
// every reply form, defective replies and faults.
#include "onvif/services/onvifdeviceioservice.h"

#include <gtest/gtest.h>

#include <functional>

#include "clientrig.h"
#include "logcapture.h"

using namespace clientrig;
using owtest::SoapAuth;
using owtest::SoapForm;

namespace {

const std::string kTmd = "xmlns=\"http://www.onvif.org/ver10/deviceIO/wsdl\"";
const std::string kTds = "xmlns=\"http://www.onvif.org/ver10/device/wsdl\"";
const std::string kTrt = "xmlns=\"http://www.onvif.org/ver10/media/wsdl\"";

struct Rig : ClientRig<OnvifDeviceIoService> {
    explicit Rig(bool tokenCam = true, SoapForm f = SoapForm::Pretty)
        : ClientRig(("/onvif/deviceio_service"), "deviceio", tokenCam, f)
    {
        for (const char* op : {"GetServiceCapabilities", "GetRelayOutputs", "GetDigitalInputs", "GetVideoSources",
                               "GetAudioOutputs", "GetAudioOutputConfiguration", "GetAudioOutputConfigurationOptions",
                               "SetRelayOutputSettings", "SetRelayOutputState", "SetAudioOutputConfiguration"}) {
            Serve(op);
        }
    }
};

class DeviceIoOps : public ::testing::TestWithParam<CamParam> {
protected:
    Rig rig{std::get<0>(GetParam()), std::get<1>(GetParam())};
};

}  // namespace

TEST_P(DeviceIoOps, ListsAndCapabilities)
{
    OVF_DEVIO_SERV_CAP cap;
    ASSERT_EQ(0, rig.client.GetServiceCapabilities(cap));
    EXPECT_EQ("<GetServiceCapabilities " + kTmd + "/>", rig.Body("GetServiceCapabilities"));
    EXPECT_EQ(std::get<0>(GetParam()) ? SoapAuth::Token : SoapAuth::Digest, rig.Only("GetServiceCapabilities").auth);
    EXPECT_EQ("1", cap.AudioOutputs);
    EXPECT_EQ("3", cap.DigitalInputs);

    // Appended in the camera's order, after what the caller had; a relay without
    // Properties keeps its token only.
    std::vector<OVF_DEVIO_RELAY_OUTPUT> relays{{"mine", "", "", ""}};
    ASSERT_EQ(0, rig.client.GetRelayOutputs(relays));
    EXPECT_EQ("<GetRelayOutputs " + kTds + "/>", rig.Body("GetRelayOutputs"));
    ASSERT_EQ(4u, relays.size());
    EXPECT_EQ("mine", relays[0].strToken);
    EXPECT_EQ("Relay_1", relays[1].strToken);
    EXPECT_EQ("Monostable", relays[1].strMode);
    EXPECT_EQ("PT5S", relays[1].strDelayTime);
    EXPECT_EQ("closed", relays[1].strIdleState);
    EXPECT_EQ("Relay & 2", relays[2].strToken);
    EXPECT_EQ("open", relays[2].strIdleState);
    EXPECT_EQ("Relay_3", relays[3].strToken);
    EXPECT_EQ("", relays[3].strMode);
    EXPECT_EQ("", relays[3].strIdleState);

    std::vector<std::string> inputs;
    ASSERT_EQ(0, rig.client.GetDigitalInputs(inputs));
    EXPECT_EQ("<GetDigitalInputs " + kTmd + "/>", rig.Body("GetDigitalInputs"));
    EXPECT_EQ((std::vector<std::string>{"DigitalInput_1", "DigitalInput_2", "DigitalInput_3"}), inputs);

    std::list<std::string> sources{"kept"};
    ASSERT_EQ(0, rig.client.GetVideoSources(sources));
    EXPECT_EQ("<GetVideoSources " + kTmd + "/>", rig.Body("GetVideoSources"));
    EXPECT_EQ((std::list<std::string>{"kept", "VideoSource_1", "VideoSource_2"}), sources);

    std::vector<std::string> outputs;
    ASSERT_EQ(0, rig.client.GetAudioOutputs(outputs));
    EXPECT_EQ("<GetAudioOutputs " + kTrt + "/>", rig.Body("GetAudioOutputs"));
    EXPECT_EQ((std::vector<std::string>{"AudioOutput_1", "AudioOutput_2"}), outputs);

    // The device I/O form of the answer: Token elements in the service's own namespace.
    rig.ServeText("GetAudioOutputs",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
                  "xmlns:tmd=\"http://www.onvif.org/ver10/deviceIO/wsdl\"><env:Body><tmd:GetAudioOutputsResponse>"
                  "<tmd:Token>Speaker_1</tmd:Token><tmd:Token>Speaker_2</tmd:Token></tmd:GetAudioOutputsResponse>"
                  "</env:Body></env:Envelope>");
    outputs.clear();
    ASSERT_EQ(0, rig.client.GetAudioOutputs(outputs));
    EXPECT_EQ((std::vector<std::string>{"Speaker_1", "Speaker_2"}), outputs);
}

TEST_P(DeviceIoOps, AudioOutputConfiguration)
{
    OVF_DEVIO_AUD_OUT_CONF conf;
    ASSERT_EQ(0, rig.client.GetAudioOutputConfiguration("AudioOutputConfig_1", conf));
    EXPECT_EQ("<GetAudioOutputConfiguration " + kTmd +
                  "><AudioOutputToken>AudioOutputConfig_1</AudioOutputToken></GetAudioOutputConfiguration>",
              rig.Body("GetAudioOutputConfiguration"));
    EXPECT_EQ("AudioOutputConfig_1", conf.Token);
    EXPECT_EQ("Speaker <front>", conf.Name);
    EXPECT_EQ("2", conf.UseCount);
    EXPECT_EQ("AudioOutput_1", conf.OutputToken);
    EXPECT_EQ("www.onvif.org/ver20/HalfDuplex/Server", conf.SendPrimacy);
    EXPECT_EQ("70", conf.OutputLevel);

    // Written back as read: the camera's texts go out escaped.
    ASSERT_EQ(0, rig.client.SetAudioOutputConfiguration(conf));
    EXPECT_EQ("<SetAudioOutputConfiguration " + kTmd + "><Configuration token=\"AudioOutputConfig_1\">"
              "<Name " + kTt + ">Speaker &lt;front&gt;</Name><UseCount " + kTt + ">2</UseCount>"
              "<OutputToken " + kTt + ">AudioOutput_1</OutputToken>"
              "<SendPrimacy " + kTt + ">www.onvif.org/ver20/HalfDuplex/Server</SendPrimacy>"
              "<OutputLevel " + kTt + ">70</OutputLevel></Configuration>"
              "<ForcePersistence>false</ForcePersistence></SetAudioOutputConfiguration>",
              rig.Body("SetAudioOutputConfiguration"));
    rig.cam.ClearCalls();
    conf.SendPrimacy.clear();
    ASSERT_EQ(0, rig.client.SetAudioOutputConfiguration(conf));
    EXPECT_EQ(std::string::npos, rig.Body("SetAudioOutputConfiguration").find("SendPrimacy"));

    OVF_DEVIO_AUD_OUT_CONF_OPT opt;
    ASSERT_EQ(0, rig.client.GetAudioOutputConfigurationOptions("", opt));
    EXPECT_EQ("<GetAudioOutputConfigurationOptions " + kTmd + "/>", rig.Body("GetAudioOutputConfigurationOptions"));
    EXPECT_EQ((std::vector<std::string>{"AudioOutput_1", "AudioOutput_2"}), opt.OutputTokensAvailable);
    EXPECT_EQ((std::vector<std::string>{"www.onvif.org/ver20/HalfDuplex/Server", "www.onvif.org/ver20/HalfDuplex/Client"}),
              opt.SendPrimacyOptions);
    EXPECT_EQ("0", opt.OutputLevelRangeMin);
    EXPECT_EQ("100", opt.OutputLevelRangeMax);
    rig.cam.ClearCalls();
    ASSERT_EQ(0, rig.client.GetAudioOutputConfigurationOptions("C&1", opt));
    EXPECT_EQ("<GetAudioOutputConfigurationOptions " + kTmd + "><AudioOutputToken>C&amp;1</AudioOutputToken>"
              "</GetAudioOutputConfigurationOptions>",
              rig.Body("GetAudioOutputConfigurationOptions"));
    EXPECT_EQ(4u, opt.OutputTokensAvailable.size());  // appended again
}

TEST_P(DeviceIoOps, RelayWrites)
{
    OVF_DEVIO_RELAY_OUTPUT relay{"Relay <1>", "Bistable", "PT1S", "open"};
    ASSERT_EQ(0, rig.client.SetRelayOutputSettings(relay));
    EXPECT_EQ("<SetRelayOutputSettings " + kTmd + "><RelayOutput token=\"Relay &lt;1&gt;\"><Properties " + kTt +
                  "><Mode " + kTt + ">Bistable</Mode><DelayTime " + kTt + ">PT1S</DelayTime><IdleState " + kTt +
                  ">open</IdleState></Properties></RelayOutput></SetRelayOutputSettings>",
              rig.Body("SetRelayOutputSettings"));
    ASSERT_EQ(0, rig.client.SetRelayOutputState("Relay_1", "active"));
    EXPECT_EQ("<SetRelayOutputState " + kTds + "><RelayOutputToken>Relay_1</RelayOutputToken>"
              "<LogicalState>active</LogicalState></SetRelayOutputState>",
              rig.Body("SetRelayOutputState"));
}

INSTANTIATE_TEST_SUITE_P(Cameras, DeviceIoOps, AllCams(), CamName);

TEST(OnvifDeviceIoService, DefectiveReplies)
{
    Rig rig(false, SoapForm::Pretty);
    owtest::LogCapture log;

    // The second input has no token: reading stops there.
    rig.ServeText("GetDigitalInputs", Edit(rig.Fixture("GetDigitalInputs"), "token=\"DigitalInput_2\" ", ""));
    std::vector<std::string> inputs;
    EXPECT_EQ(0, rig.client.GetDigitalInputs(inputs));
    EXPECT_EQ((std::vector<std::string>{"DigitalInput_1"}), inputs);
    EXPECT_TRUE(log.Contains("Get DigitalInputs token attribute failed."));

    // Capabilities without DigitalInputs, or with an empty one.
    const std::string capText = rig.Fixture("GetServiceCapabilities");
    for (const std::string& replacement : {std::string(""), std::string("DigitalInputs=\"\" ")}) {
        rig.ServeText("GetServiceCapabilities", Edit(capText, "DigitalInputs=\"3\" ", replacement));
        OVF_DEVIO_SERV_CAP cap;
        EXPECT_EQ(0, rig.client.GetServiceCapabilities(cap));
        EXPECT_EQ("1", cap.AudioOutputs);
        EXPECT_EQ("@UNKNOWN@", cap.DigitalInputs);
    }

    // Replies without the wanted elements: nothing appended, result 0 (1 for the configuration
    // and for the audio outputs: an answer that names no output is no list of them).
    const std::string other = rig.Fixture("SetRelayOutputSettings");
    for (const char* op : {"GetRelayOutputs", "GetDigitalInputs", "GetVideoSources", "GetAudioOutputs",
                           "GetServiceCapabilities", "GetAudioOutputConfiguration", "GetAudioOutputConfigurationOptions"}) {
        rig.ServeText(op, other);
    }
    std::vector<OVF_DEVIO_RELAY_OUTPUT> relays;
    std::list<std::string> sources;
    std::vector<std::string> outputs;
    inputs.clear();
    OVF_DEVIO_SERV_CAP cap;
    OVF_DEVIO_AUD_OUT_CONF conf;
    OVF_DEVIO_AUD_OUT_CONF_OPT opt;
    EXPECT_EQ(0, rig.client.GetRelayOutputs(relays));
    EXPECT_EQ(0, rig.client.GetDigitalInputs(inputs));
    EXPECT_EQ(0, rig.client.GetVideoSources(sources));
    EXPECT_EQ(1, rig.client.GetAudioOutputs(outputs));
    EXPECT_EQ(0, rig.client.GetServiceCapabilities(cap));
    EXPECT_EQ(1, rig.client.GetAudioOutputConfiguration("X", conf));
    EXPECT_EQ(0, rig.client.GetAudioOutputConfigurationOptions("", opt));
    EXPECT_TRUE(relays.empty() && inputs.empty() && sources.empty() && outputs.empty());
    EXPECT_EQ("@UNKNOWN@", cap.AudioOutputs);
    EXPECT_EQ("@UNKNOWN@", opt.OutputLevelRangeMin);
    EXPECT_TRUE(opt.OutputTokensAvailable.empty());
    EXPECT_TRUE(log.Contains("Cannot find node set. path = //tds:GetRelayOutputsResponse//tds:RelayOutputs"));
    EXPECT_TRUE(log.Contains("Cannot find source node. path = "));

    // A configuration whose token is empty, or missing.
    const std::string confText = rig.Fixture("GetAudioOutputConfiguration");
    rig.ServeText("GetAudioOutputConfiguration", Edit(confText, "token=\"AudioOutputConfig_1\"", "token=\"\""));
    EXPECT_EQ(1, rig.client.GetAudioOutputConfiguration("X", conf));
    EXPECT_TRUE(log.Contains("Audio output conf token is empty."));
    rig.ServeText("GetAudioOutputConfiguration", Edit(confText, "token=\"AudioOutputConfig_1\"", ""));
    EXPECT_EQ(1, rig.client.GetAudioOutputConfiguration("X", conf));
    EXPECT_TRUE(log.Contains("Get token of audio output conf [] failed."));
}

TEST(OnvifDeviceIoService, FaultsPerOperation)
{
    struct Op {
        const char* name;
        bool change;
        std::function<int(OnvifDeviceIoService&)> call;
    };
    OVF_DEVIO_SERV_CAP cap{"kept", "kept"};
    OVF_DEVIO_RELAY_OUTPUT relay{"R", "Bistable", "PT0S", "open"};
    OVF_DEVIO_AUD_OUT_CONF conf;
    conf.Name = "kept";
    OVF_DEVIO_AUD_OUT_CONF_OPT opt;
    std::list<std::string> sources;
    std::vector<std::string> inputs, outputs;
    std::vector<OVF_DEVIO_RELAY_OUTPUT> relays;
    const Op ops[] = {
        {"GetServiceCapabilities", false, [&](OnvifDeviceIoService& c) { return c.GetServiceCapabilities(cap); }},
        {"SetRelayOutputSettings", true, [&](OnvifDeviceIoService& c) { return c.SetRelayOutputSettings(relay); }},
        {"SetRelayOutputState", true, [&](OnvifDeviceIoService& c) { return c.SetRelayOutputState("R", "active"); }},
        {"GetAudioOutputConfiguration", false, [&](OnvifDeviceIoService& c) { return c.GetAudioOutputConfiguration("C", conf); }},
        {"SetAudioOutputConfiguration", true, [&](OnvifDeviceIoService& c) { return c.SetAudioOutputConfiguration(conf); }},
        {"GetVideoSources", false, [&](OnvifDeviceIoService& c) { return c.GetVideoSources(sources); }},
        {"GetDigitalInputs", false, [&](OnvifDeviceIoService& c) { return c.GetDigitalInputs(inputs); }},
        {"GetAudioOutputs", false, [&](OnvifDeviceIoService& c) { return c.GetAudioOutputs(outputs); }},
        {"GetAudioOutputConfigurationOptions", false,
         [&](OnvifDeviceIoService& c) { return c.GetAudioOutputConfigurationOptions("", opt); }},
        {"GetRelayOutputs", false, [&](OnvifDeviceIoService& c) { return c.GetRelayOutputs(relays); }},
    };
    Rig rig;
    rig.cam.AcceptDigest(true);
    owtest::LogCapture log;
    for (const Op& op : ops) {
        rig.cam.Answer(op.name, "fault-ActionNotSupported.xml", 500);
        EXPECT_EQ(4, op.call(rig.client)) << op.name;
        // A change is sent once; a read is tried with each method.
        EXPECT_EQ(op.change ? 1u : 2u, rig.cam.Answered(op.name).size()) << op.name;
    }
    EXPECT_EQ("kept", cap.DigitalInputs);
    EXPECT_EQ("kept", conf.Name);
    EXPECT_TRUE(sources.empty() && inputs.empty() && outputs.empty() && relays.empty());
    EXPECT_TRUE(opt.OutputLevelRangeMin.empty());
    EXPECT_TRUE(log.Contains("Send <GetServiceCapabilities> SOAP xml failed. [4] #Optional operation"));
    EXPECT_TRUE(log.Contains("Send <GetVideoSourcesResponse> SOAP xml failed. [4]"));
    EXPECT_TRUE(log.Contains("Send <SetAudioOutputConfiguration> SOAP xml failed. 4"));

    // Refused on both forms: 3, and the relay is not switched.
    rig.cam.AcceptDigest(false);
    rig.cam.AcceptToken(false);
    rig.cam.ClearCalls();
    EXPECT_EQ(3, rig.client.SetRelayOutputState("R", "active"));
    EXPECT_TRUE(rig.cam.Answered("SetRelayOutputState").empty());
}

// A client that was never bound sends nothing and gets no reply document: read like a reply
// without the wanted elements.
TEST(OnvifDeviceIoService, NoReplyDocument)
{
    Rig rig;
    OnvifDeviceIoService unbound;
    OVF_DEVIO_SERV_CAP cap;
    EXPECT_EQ(0, unbound.GetServiceCapabilities(cap));
    EXPECT_EQ("@UNKNOWN@", cap.AudioOutputs);
    EXPECT_EQ("@UNKNOWN@", cap.DigitalInputs);
    std::vector<OVF_DEVIO_RELAY_OUTPUT> relays;
    std::vector<std::string> inputs;
    EXPECT_EQ(0, unbound.GetRelayOutputs(relays));
    EXPECT_EQ(0, unbound.GetDigitalInputs(inputs));
    EXPECT_TRUE(relays.empty() && inputs.empty());
    OVF_DEVIO_AUD_OUT_CONF conf;
    EXPECT_EQ(1, unbound.GetAudioOutputConfiguration("C", conf));
    EXPECT_TRUE(rig.cam.Calls().empty());
}
