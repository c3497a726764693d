// Media 2 client: on-screen displays as JSON: read from the camera, changed and sent back with
// every text escaped, created and deleted, on the wire against the SOAP fake camera.
#include <gtest/gtest.h>

#include "logcapture.h"
#include "media_testrig.h"

using namespace media2test;

namespace {

class Media2Osd : public CamTest<Media2Rig> {};

const std::string kHead = "<VideoSourceConfigurationToken " + kTt + ">VSC1</VideoSourceConfigurationToken><Type " + kTt +
                          ">Text</Type>";

Json::Value Parse(const std::string& text)
{
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

}  // namespace

TEST_P(Media2Osd, ReadsChangesAndSendsBack)
{
    rig.Serve("GetOSDs");
    Json::Value osds = "stale";
    ASSERT_EQ(0, rig.client.GetOSDs("VideoSourceToken", osds));
    EXPECT_EQ("<GetOSDs " + kTr2 + "><ConfigurationToken>VideoSourceToken</ConfigurationToken></GetOSDs>",
              rig.Only("GetOSDs").body);
    ASSERT_TRUE(osds.isArray());
    ASSERT_EQ(2u, osds.size());
    EXPECT_EQ("OSD3", osds[0]["_xmlAttr"]["token"].asString());
    EXPECT_EQ("Custom", osds[0]["Position"]["Type"].asString());
    EXPECT_EQ("-1.0", osds[0]["Position"]["Pos"]["_xmlAttr"]["x"].asString());
    EXPECT_EQ("Gate <north> & \"yard\"", osds[0]["TextString"]["PlainText"].asString());
    EXPECT_EQ("DateAndTime", osds[1]["TextString"]["Type"].asString());

    // The first sent back as the camera reported it: its text escaped again.
    rig.ServeEmpty("SetOSD");
    ASSERT_EQ(0, rig.client.SetOSD("VideoSourceToken", "OSD3", osds[0]));
    EXPECT_EQ("<SetOSD " + kTr2 + "><OSD token=\"OSD3\"><VideoSourceConfigurationToken " + kTt +
                  ">VideoSourceToken</VideoSourceConfigurationToken><Type " + kTt + ">Text</Type><Position " + kTt +
                  "><Type>Custom</Type><Pos x=\"-1.0\" y=\"0.9\"/></Position><TextString " + kTt +
                  "><PlainText>Gate &lt;north&gt; &amp; \"yard\"</PlainText><Type>Plain</Type></TextString></OSD></SetOSD>",
              rig.Only("SetOSD").body);

    // The second changed by the driver and created anew: the proposed token, members in order.
    rig.ServeEmpty("CreateOSD");
    Json::Value second = osds[1];
    second["TextString"]["TimeFormat"] = "hh:mm:ss tt";
    ASSERT_EQ(0, rig.client.CreateOSD("VSC1", second));
    EXPECT_EQ("<CreateOSD " + kTr2 + "><OSD token=\"VSC1_0\">" + kHead + "<Position " + kTt +
                  "><Type>UpperLeft</Type></Position><TextString " + kTt +
                  "><DateFormat>yyyy-MM-dd</DateFormat><TimeFormat>hh:mm:ss tt</TimeFormat><Type>DateAndTime</Type>"
                  "</TextString></OSD></CreateOSD>",
              rig.Only("CreateOSD").body);

    rig.ServeEmpty("DeleteOSD");
    ASSERT_EQ(0, rig.client.DeleteOSD("OSD4"));
    EXPECT_EQ("<DeleteOSD " + kTr2 + "><OSDToken>OSD4</OSDToken></DeleteOSD>", rig.Only("DeleteOSD").body);

    rig.Serve("GetOSDOptions");
    Json::Value options;
    ASSERT_EQ(0, rig.client.GetOSDOptions("VideoSourceToken", options));
    EXPECT_EQ("<GetOSDOptions " + kTr2 + "><ConfigurationToken>VideoSourceToken</ConfigurationToken></GetOSDOptions>",
              rig.Only("GetOSDOptions").body);
    EXPECT_EQ("4", options["OSDOptions"]["MaximumNumberOfOSDs"]["_xmlAttr"]["Total"].asString());
    EXPECT_EQ("1", options["OSDOptions"]["MaximumNumberOfOSDs"]["_xmlAttr"]["DateAndTime"].asString());
    ASSERT_TRUE(options["OSDOptions"]["TextOption"]["DateFormat"].isArray());
    EXPECT_EQ("yyyy-MM-dd", options["OSDOptions"]["TextOption"]["DateFormat"][1].asString());
}

INSTANTIATE_TEST_SUITE_P(Cameras, Media2Osd, AllCams(), CamName);

TEST(Media2OsdRequest, DescriptionToRequest)
{
    OnvifMedia2Service client;
    const struct {
        OSD_TYPE type;
        const char* osdTok;
        const char* json;
        std::string inner;  // after the fixed head
    } cases[] = {
        // No Position and no TextString.Type: neither sent, whatever else TextString holds.
        {OSD_TYPE_SET, "OSD3", R"({"TextString":{"PlainText":"x"}})", ""},
        {OSD_TYPE_SET, "", R"({"Position":{"Type":"UpperLeft","Pos":{"_xmlAttr":{"x":"1"}}}})",
         "<Position " + kTt + "><Type>UpperLeft</Type></Position>"},
        {OSD_TYPE_CREATE, "", R"({"Position":{"Type":"Custom","Pos":{"_xmlAttr":{"x":"-1.0","y":"1.0"}}}})",
         "<Position " + kTt + "><Type>Custom</Type><Pos  x=\"-1.0\" y=\"1.0\"/></Position>"},
        {OSD_TYPE_SET, "", R"({"Position":{"Type":"Custom","Pos":null}})", "<Position " + kTt + "><Type>Custom</Type></Position>"},
        {OSD_TYPE_SET, "", R"({"Position":{"Type":"Custom","Pos":"text"}})", "<Position " + kTt + "><Type>Custom</Type></Position>"},
        // Texts of the description escaped, attributes too.
        {OSD_TYPE_SET, "a\"b", R"({"Position":{"Type":"</Type><x>","Pos":{"_xmlAttr":{"x":"\"/><y"}}}})",
         "<Position " + kTt + "><Type>&lt;/Type&gt;&lt;x&gt;</Type></Position>"},
        {OSD_TYPE_SET, "", R"({"Position":{"Type":"Custom","Pos":{"_xmlAttr":{"x":"\"/><y"}}}})",
         "<Position " + kTt + "><Type>Custom</Type><Pos  x=\"&quot;/&gt;&lt;y\"/></Position>"},
        {OSD_TYPE_SET, "", R"({"TextString":{"Type":"Plain","PlainText":"<b>&"}})",
         "<TextString " + kTt + "><PlainText>&lt;b&gt;&amp;</PlainText><Type>Plain</Type></TextString>"},
        // A TextString of another shape is left out rather than failing on it.
        {OSD_TYPE_SET, "", R"({"TextString":"Plain"})", ""},
        {OSD_TYPE_SET, "", R"([1, 2])", ""},
        {OSD_TYPE_SET, "", R"({"Position":"UpperLeft"})", ""},
    };
    for (const auto& c : cases) {
        Json::Value d = Parse(c.json);
        const std::string op = c.type == OSD_TYPE_CREATE ? "CreateOSD" : "SetOSD";
        const std::string tok = std::string(c.osdTok).empty() ? "VSC1_0" : c.osdTok == std::string("a\"b") ? "a&quot;b" : c.osdTok;
        EXPECT_EQ("<" + op + " " + kTr2 + "><OSD token=\"" + tok + "\">" + kHead + c.inner + "</OSD></" + op + ">",
                  client.GenOSDXmlString(c.type, "VSC1", c.osdTok, d))
            << c.json;
    }
}

TEST(Media2OsdDefects, RepliesAndFaults)
{
    Media2Rig rig;
    rig.TokenOnly();
    // An empty response: one null entry; none at all: 1.
    rig.ServeEmpty("GetOSDs");
    Json::Value osds;
    ASSERT_EQ(0, rig.client.GetOSDs("VSC1", osds));
    ASSERT_TRUE(osds.isArray());
    ASSERT_EQ(1u, osds.size());
    EXPECT_TRUE(osds[0].isNull());
    rig.ServeText("GetOSDs", "<?xml version=\"1.0\"?><env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\">"
                             "<env:Body/></env:Envelope>");
    EXPECT_EQ(1, rig.client.GetOSDs("VSC1", osds));
    // One OSDs element: an array of one.
    rig.ServeResponse("GetOSDs", "<tr2:OSDs token=\"OSD1\"><tt:Type>Text</tt:Type></tr2:OSDs>");
    ASSERT_EQ(0, rig.client.GetOSDs("VSC1", osds));
    ASSERT_EQ(1u, osds.size());
    EXPECT_EQ("OSD1", osds[0]["_xmlAttr"]["token"].asString());

    // Options without a response element: 0, the caller's value untouched.
    rig.ServeText("GetOSDOptions", "<?xml version=\"1.0\"?><env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\">"
                                   "<env:Body/></env:Envelope>");
    Json::Value options = "mine";
    EXPECT_EQ(0, rig.client.GetOSDOptions("VSC1", options));
    EXPECT_EQ("mine", options.asString());

    rig.cam.Answer("GetOSDs", "fault-ActionNotSupported.xml", 500);
    EXPECT_EQ(4, rig.client.GetOSDs("VSC1", osds));
    EXPECT_EQ(1u, osds.size());
    rig.cam.Answer("GetOSDOptions", "fault-ActionNotSupported.xml", 500);
    EXPECT_EQ(4, rig.client.GetOSDOptions("VSC1", options));
    rig.cam.Answer("CreateOSD", "fault-InvalidArgVal.xml", 400);
    Json::Value d = Parse(R"({"TextString":{"Type":"Plain","PlainText":"x"}})");
    EXPECT_EQ(4, rig.client.CreateOSD("VSC1", d));
    EXPECT_EQ(1u, rig.cam.Answered("CreateOSD").size());
    rig.cam.Answer("DeleteOSD", "fault-InvalidArgVal.xml", 400);
    EXPECT_EQ(4, rig.client.DeleteOSD("OSD1"));
}
