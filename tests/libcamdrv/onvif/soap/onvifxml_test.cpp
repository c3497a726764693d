#include "onvif/soap/onvifxml.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <memory>

#include "logcapture.h"
#include "soapfixture.h"

using namespace OnvifXml;
using owtest::SoapForm;

namespace {

struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

DocPtr Parse(const std::string& text)
{
    return DocPtr(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                                XML_PARSE_NONET));
}

const char* kCapDevice = "//tds:GetCapabilitiesResponse//tds:Capabilities//tt:Device//tt:XAddr";

class XmlForms : public ::testing::TestWithParam<SoapForm> {};

}  // namespace

// Whatever prefixes and white space a camera uses, the fixed prefixes find the values.
TEST_P(XmlForms, FixedPrefixesReadAnyForm)
{
    DocPtr doc = Parse(owtest::LoadOnvifFixture("GetCapabilities.xml", GetParam()));
    ASSERT_TRUE(doc);
    std::string out;
    EXPECT_EQ(0, GetNodeContentByPath(doc.get(), kCapDevice, out, false));
    EXPECT_EQ("http://192.0.2.10/onvif/device_service", out);
    EXPECT_EQ(0, GetNodeContentByPath(
                     doc.get(), "//tds:Capabilities//tt:Device//tt:System//tt:SupportedVersions//tt:Minor",
                     out, false));
    EXPECT_EQ("60", out);  // the first listed version

    DocPtr relays = Parse(owtest::LoadOnvifFixture("GetRelayOutputs.xml", GetParam()));
    EXPECT_EQ(0, GetNodeAttrByPath(relays.get(), "//tds:GetRelayOutputsResponse//tds:RelayOutputs",
                                   "token", out, false));
    EXPECT_EQ("RelayOutputToken_1", out);
    xmlXPathObjectPtr set = GetXmlNodeSet(relays.get(), "//tt:Properties", false);
    ASSERT_NE(nullptr, set);
    EXPECT_EQ(2, set->nodesetval->nodeNr);
    EXPECT_EQ(0, GetFirstSubNodeContent(set->nodesetval->nodeTab[0], out));
    EXPECT_EQ("Monostable", out);
    xmlXPathFreeObject(set);

    const std::string local = GetRelativeLocalNamePath("GetDeviceInformationResponse/Model", "/");
    DocPtr info = Parse(owtest::LoadOnvifFixture("GetDeviceInformation.xml", GetParam()));
    EXPECT_EQ(0, GetNodeContentByPath(info.get(), local, out, false));
    EXPECT_EQ("EX-2140 & PTZ", out);
}

INSTANTIATE_TEST_SUITE_P(Forms, XmlForms,
                         ::testing::Values(SoapForm::Pretty, SoapForm::Compact, SoapForm::Prefixed),
                         [](const auto& info) { return owtest::SoapFormName(info.param); });

TEST(OnvifXml, DefaultNamespaceOnRootAndForeignPrefixBinding)
{
    // Default namespace on the root and the prefix "tt" bound to another namespace.
    DocPtr doc = Parse(
        "<Envelope xmlns=\"http://www.w3.org/2003/05/soap-envelope\" "
        "xmlns:tt=\"urn:other\" xmlns:sch=\"http://www.onvif.org/ver10/schema\">"
        "<Body><tt:Value>wrong</tt:Value><sch:Value>right</sch:Value></Body></Envelope>");
    std::string out;
    EXPECT_EQ(0, GetNodeContentByPath(doc.get(), "//soapenv:Body/tt:Value", out, false));
    EXPECT_EQ("right", out);
}

TEST(OnvifXml, PtzNamespaceFollowsVersion)
{
    DocPtr v10 = Parse(owtest::LoadOnvifFixture("GetPresets-ver10.xml"));
    DocPtr v20 = Parse(owtest::LoadOnvifFixture("GetPresets.xml"));
    std::string out;
    EXPECT_EQ(0, GetNodeAttrByPath(v10.get(), "//tptz:PTZPreset", "token", out, true));
    EXPECT_EQ("P1", out);
    EXPECT_EQ(5, GetNodeAttrByPath(v10.get(), "//tptz:PTZPreset", "token", out, false));
    EXPECT_EQ(0, GetNodeAttrByPath(v20.get(), "//tptz:Preset", "token", out, false));
    EXPECT_EQ(5, GetNodeAttrByPath(v20.get(), "//tptz:Preset", "token", out, true));
}

TEST(OnvifXml, ReadFailuresAndTheirResults)
{
    owtest::LogCapture log;
    DocPtr doc = Parse(owtest::LoadOnvifFixture("GetNodes.xml"));
    std::string out = "keep";
    EXPECT_EQ(1, GetNodeContentByPath(nullptr, "//tt:X", out, false));
    EXPECT_EQ("keep", out);
    EXPECT_EQ(2, GetNodeContentByPath(doc.get(), "", out, false));
    EXPECT_EQ("keep", out);
    EXPECT_EQ(3, GetNodeAttrByPath(doc.get(), "//tptz:PTZNode", "", out, false));
    EXPECT_EQ("keep", out);
    EXPECT_EQ(5, GetNodeContentByPath(doc.get(), "//tt:Missing", out, false));
    EXPECT_EQ("", out);
    EXPECT_TRUE(log.Contains("Notice: xmlXPathObj is empty. path = //tt:Missing"));
    EXPECT_TRUE(log.Contains("Cannot find node set. path = //tt:Missing"));
    out = "keep";
    EXPECT_EQ(5, GetNodeAttrByPath(doc.get(), "//tptz:PTZNode", "nope", out, false));
    EXPECT_EQ("", out);
    EXPECT_EQ(nullptr, GetXmlNodeSet(doc.get(), "//tt:[", false));
    EXPECT_TRUE(log.Contains("Error: unable to evaluate xpath expression //tt:["));
    EXPECT_EQ(1, GetNodeContent(nullptr, out));
    EXPECT_EQ(1, GetNodeAttr(nullptr, "a", out));
    EXPECT_EQ(1, GetFirstSubNodeContent(nullptr, out));
}

TEST(OnvifXml, FirstSubNodeSkipsEmptyChildren)
{
    for (const char* text : {"<r><a/><b>two</b></r>", "<r>\n  <a/>\n  <b>two</b>\n</r>",
                             "<r><a></a><b>\n    two</b></r>"}) {
        DocPtr doc = Parse(text);
        std::string out;
        EXPECT_EQ(0, GetFirstSubNodeContent(xmlDocGetRootElement(doc.get()), out)) << text;
        EXPECT_NE(std::string::npos, out.find("two")) << text;
    }
    DocPtr none = Parse("<r><a/></r>");
    std::string out;
    EXPECT_EQ(5, GetFirstSubNodeContent(xmlDocGetRootElement(none.get()), out));
}

TEST(OnvifXml, RelativeLocalNamePath)
{
    EXPECT_EQ("//*[local-name() = 'GetReplayUriResponse']//*[local-name() = 'Uri']",
              GetRelativeLocalNamePath("GetReplayUriResponse/Uri", "/"));
    EXPECT_EQ(GetRelativeLocalNamePath("A/B", "/"), GetRelativeLocalNamePath("/A//B/", "/"));
    EXPECT_EQ(GetRelativeLocalNamePath("A/B", "/"), GetRelativeLocalNamePath("A.B", "./"));
    EXPECT_EQ("", GetRelativeLocalNamePath("A/B", ""));
    EXPECT_EQ("", GetRelativeLocalNamePath("", "/"));
}

TEST(OnvifXml, EditingTheDocument)
{
    DocPtr doc = Parse("<r xmlns:tt=\"http://www.onvif.org/ver10/schema\"><tt:Name>Front</tt:Name>"
                       "<tt:Empty/></r>");
    xmlNodePtr root = xmlDocGetRootElement(doc.get());
    EXPECT_EQ(0, SetNodeAttrByPath(doc.get(), "//tt:Name", "token", "a\"<b", false));
    std::string out;
    EXPECT_EQ(0, GetNodeAttrByPath(doc.get(), "//tt:Name", "token", out, false));
    EXPECT_EQ("a\"<b", out);
    EXPECT_EQ(5, SetNodeAttrByPath(doc.get(), "//tt:None", "token", "x", false));

    xmlNodePtr n = InsertChildWithAttr("1 < 2 & 3", root, "Note", "kind", "text");
    ASSERT_NE(nullptr, n);
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, doc.get(), n, 0, 0);
    EXPECT_STREQ("<Note kind=\"text\">1 &lt; 2 &amp; 3</Note>",
                 reinterpret_cast<const char*>(xmlBufferContent(buf)));
    xmlBufferFree(buf);

    xmlNodePtr copy = InsertChildByPathWithAttr(doc.get(), "//tt:Name", root, "Copy", "a", "b", false);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(0, GetNodeContent(copy, out));
    EXPECT_EQ("Front", out);
    EXPECT_EQ(nullptr, InsertChildByPath(doc.get(), "//tt:None", root, "X", false));

    xmlNodePtr plain = InsertChildByNodeWithAttr(copy, root, "Plain", "", "");
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(nullptr, plain->properties);
    EXPECT_EQ(nullptr, InsertChildByNodeWithAttr(nullptr, root, "Plain", "", ""));
}

TEST(OnvifXml, PathPortFromUrl)
{
    struct Case {
        const char* url;
        const char* path;
        const char* port;
    } cases[] = {
        {"http://user:pw@192.0.2.10:8080/onvif/device_service", "/onvif/device_service", "8080"},
        {"http://192.0.2.10/onvif/media_service", "/onvif/media_service", ""},
        {"http://192.0.2.10", "", ""},
        {"http://192.0.2.10:80", "", "80"},
        {"http://[2001:db8::10]:8080/onvif/ptz_service", "/onvif/ptz_service", "8080"},
        {"http://[fe80::1%25eth0]/onvif/device_service", "/onvif/device_service", ""},
        {"http://[2001:db8::10]", "", ""},
        {"http://192.0.2.10/onvif/x?at=a@b:c", "/onvif/x?at=a@b:c", ""},
    };
    for (const auto& c : cases) {
        std::string path = "old", port = "old";
        GetPathPortFromUrl(c.url, path, port);
        EXPECT_EQ(c.path, path) << c.url;
        EXPECT_EQ(c.port, port) << c.url;
    }
    for (const char* bad : {"", "192.0.2.10/onvif/device_service"}) {
        std::string path = "old", port = "old";
        GetPathPortFromUrl(bad, path, port);
        EXPECT_EQ("old", path);
        EXPECT_EQ("old", port);
    }
}
