// The VAPIX requests of the AXIS generation-5 driver on the camera model: channel forms,
// firmware test, whole listings, updates as given, refused updates and SOAP envelopes.
#include <libxml/tree.h>

#include "axisrig.h"
#include "deviceapi/camapi/axis/vapix.h"

namespace {

using axistest::AxisRig;

TEST(AxisVapix, ChannelFormsByViewNumberAndQuirk)
{
    struct Row {
        const char* channel;
        const char* quirks;
        const char* asked;
        const char* zeroBased;
        const char* oneBased;
    } rows[] = {
        {"Quad View", "", "", "3", "4"},
        {"1", "", "", "0", "1"},
        {"0", "", "", "0", "0"},
        {"7", "", "", "6", "7"},
        {"1", "", "quad", "4", "quad"},
        {"1", "", "group", "0", "group"},
        {"1", "COMBINED_CH_NUM:4", "quad", "3", "4"},
        {"1", "COMBINED_CH_NUM:4", "group", "3", "4"},
        {"1", "", "Corridor(Wall)", "11", "12"},
        {"1", "", "door", "0", "door"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.channel) + "/" + r.asked + "/" + r.quirks);
        const DeviceCap cap(axistest::Section{{"api_specific", r.quirks}});
        std::string asked = r.asked;
        EXPECT_EQ(r.zeroBased, vapix::GetCamChannel(r.channel, cap, true, asked));
        EXPECT_EQ(*r.asked ? r.asked : r.channel, asked);  // an empty name becomes the driver's channel
        asked = r.asked;
        EXPECT_EQ(r.oneBased, vapix::GetCamChannel(r.channel, cap, false, asked));
    }
}

TEST(AxisVapix, FirmwareComparisonCountsTwoNumbers)
{
    struct Row {
        const char* version;
        bool atLeast735;
    } rows[] = {{"7.35", true}, {"7.40.1", true}, {"8.10", true}, {"7.3", false},
                {"6.99", false}, {"10", true},    {"7.34.9", false}};
    for (const Row& r : rows) {
        AxisRig a;
        a.cam.Set("root.Properties.Firmware.Version", r.version);
        EXPECT_EQ(r.atLeast735, vapix::IsFirmwareAtLeast(a.rig.api, 7, 35)) << r.version;
    }
    AxisRig none;
    none.cam.Remove("root.Properties.Firmware.Version");
    EXPECT_FALSE(vapix::IsFirmwareAtLeast(none.rig.api, 5, 50));
}

TEST(AxisVapix, ListingsAreReadWholeAndMatchNamesWithoutCase)
{
    AxisRig a;
    // A group listing far beyond 8192 bytes: the last names still count.
    for (int i = 0; i < 400; ++i) {
        a.cam.Set("root.Event.E" + std::to_string(i) + ".Name", "an event with a long enough name " + std::to_string(i));
    }
    a.cam.Set("root.Event.Z.Last", "found");
    vapix::ParamMap params = {{"Event.Z.Last", "default"}, {"Event.Missing", "kept"}};
    std::set<std::string> listed;
    EXPECT_EQ(0, vapix::GetParams(a.rig.api, "Event", params, false, &listed));
    EXPECT_EQ("found", params["Event.Z.Last"]);
    EXPECT_EQ("kept", params["Event.Missing"]);
    EXPECT_EQ(std::set<std::string>{"Event.Z.Last"}, listed);
    std::string value = "untouched";
    EXPECT_EQ(8, vapix::GetParam(a.rig.api, "Brand.Nothing", value));
    EXPECT_EQ("untouched", value);
    EXPECT_EQ(0, vapix::GetParam(a.rig.api, "network.rtsp.port", value));  // listed as root.Network.RTSP.Port
    EXPECT_EQ("554", value);
    EXPECT_EQ(0, vapix::GetParam(a.rig.api, "Brand.ProdNbr", value, true));
    EXPECT_EQ("P1455-LE", value);
    const auto targets = a.rig.Targets();
    EXPECT_EQ("GET /axis-cgi/admin/param.cgi?action=list&group=Event", targets[0]);
    EXPECT_EQ("GET /axis-cgi/admin/param.cgi?action=list&group=Brand.ProdNbr&usergroup=operator", targets.back());
}

TEST(AxisVapix, UpdatesCarryValuesAsGivenAndRefusalsAreFailures)
{
    AxisRig a;
    EXPECT_EQ(0, vapix::SetParams(a.rig.api, {{"root.Image.I0.Text.Position", "bottom"},
                                              {"root.System.HostName", "a&b=c\nd e+f%"}}));
    EXPECT_EQ("GET /axis-cgi/admin/param.cgi?action=update&root.Image.I0.Text.Position=bottom&"
              "root.System.HostName=a%26b%3Dc%0Ad%20e%2Bf%25",
              a.rig.Targets().back());
    EXPECT_EQ("a&b=c\nd e+f%", a.cam.Param("root.System.HostName"));
    EXPECT_EQ("bottom", a.cam.Param("Image.I0.Text.Position"));
    // A name the camera does not have: it answers an error line, and changes nothing.
    EXPECT_EQ(6, vapix::SetParams(a.rig.api, {{"root.Image.I0.Text.Position", "top"}, {"root.No.Such", "1"}}));
    EXPECT_EQ("bottom", a.cam.Param("Image.I0.Text.Position"));
    EXPECT_EQ(1u, a.cam.Updates().size());
}

TEST(AxisVapix, SoapEnvelopeParsedBeforeAnythingIsSent)
{
    AxisRig a;
    a.cam.Soap("GetEventInstances",
               "<aev:GetEventInstancesResponse xmlns:aev=\"http://www.axis.com/vapix/ws/event1\"/>");
    xmlDoc* reply = nullptr;
    EXPECT_EQ(3, a.rig.api.SendSOAPMsg(SOAP_HEADER_VENDOR_EVENT, "<aev:GetEventInstances>", reply));
    EXPECT_EQ(nullptr, reply);
    EXPECT_EQ(0u, a.rig.dev.RequestCount());
    ASSERT_EQ(0, a.rig.api.SendSOAPMsg(SOAP_HEADER_VENDOR_EVENT, "<aev:GetEventInstances/>\n", reply));
    ASSERT_NE(nullptr, reply);
    // The reply is read by namespace and local name of the body's first element.
    EXPECT_NE(nullptr, vapix::SoapBodyElement(reply, "http://www.axis.com/vapix/ws/event1", "GetEventInstancesResponse"));
    EXPECT_EQ(nullptr, vapix::SoapBodyElement(reply, "http://www.onvif.org/ver10/device/wsdl", "GetEventInstancesResponse"));
    EXPECT_EQ(nullptr, vapix::SoapBodyElement(reply, "http://www.axis.com/vapix/ws/event1", "Other"));
    xmlFreeDoc(reply);
    reply = nullptr;
    // A fault is no answer; an operation the camera lacks gets one.
    EXPECT_NE(0, a.rig.api.SendSOAPMsg(SOAP_HEADER_VENDOR_ACTION, "<aa:GetActionRules/>", reply));
    if (reply) {
        EXPECT_EQ(nullptr, vapix::SoapBodyElement(reply, "http://www.axis.com/vapix/ws/action1", "GetActionRulesResponse"));
        xmlFreeDoc(reply);
        reply = nullptr;
    }
    const owtest::FakeRequest r = a.rig.dev.Request(0);
    ASSERT_EQ(2u, a.rig.dev.RequestCount());
    EXPECT_EQ("/vapix/services", r.path);
    EXPECT_NE(std::string::npos, r.body.find("<s:Body>\n<aev:GetEventInstances/>\n</s:Body>\n</s:Envelope>"));
    // Type 4 has no service namespace line; the others stay.
    const std::string plain = vapix::BuildSoapEnvelope(static_cast<SOAP_HEADER_TYPE>(4), "");
    EXPECT_EQ(std::string::npos, plain.find("xmlns:aa="));
    EXPECT_EQ(std::string::npos, plain.find("xmlns:aev="));
    EXPECT_EQ(std::string::npos, plain.find("xmlns:tds="));
    EXPECT_NE(std::string::npos, plain.find("xmlns:tnsaxis="));
    EXPECT_EQ(0u, plain.find("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<s:Envelope "));
}

}  // namespace
