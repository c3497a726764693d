#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <memory>

#include "utils/dputils.h"
#include "logcapture.h"
#include "utils/xmlutils.h"

namespace {

struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

Doc Parse(const std::string& text)
{
    Doc d(xmlReadMemory(text.data(), static_cast<int>(text.size()), "reply.xml", nullptr,
                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    EXPECT_NE(nullptr, d) << text;
    return d;
}

std::string Dump(xmlDoc* doc)
{
    xmlChar* buf = nullptr;
    int len = 0;
    xmlDocDumpMemory(doc, &buf, &len);
    std::string s(reinterpret_cast<char*>(buf), static_cast<size_t>(len));
    xmlFree(buf);
    const size_t decl = s.find("?>\n");
    return decl == std::string::npos ? s : s.substr(decl + 3);
}

std::string Text(const Json::Value& v) { return JsonWrite(v); }

// A device-information reply of a camera's XML interface (default namespace on the root).
const char* const kDeviceInfo =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<DeviceInfo version=\"2.0\" xmlns=\"http://www.example.com/ver20/XMLSchema\">\n"
    "<deviceName>Lobby</deviceName>\n"
    "<model>DS-1</model>\n"
    "<Motion><Enable>true</Enable></Motion>\n"
    "<Audio><Enable>false</Enable></Audio>\n"
    "<empty/>\n"
    "</DeviceInfo>\n";

// A SOAP reply of an ONVIF device service.
const char* const kSoapReply =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\" "
    "xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\" "
    "xmlns:tt=\"http://www.onvif.org/ver10/schema\">"
    "<SOAP-ENV:Body><tds:GetDeviceInformationResponse>"
    "<tds:Manufacturer>Acme</tds:Manufacturer><tds:Model>Cam &amp; Co</tds:Model>"
    "<tds:FirmwareVersion>1.2</tds:FirmwareVersion>"
    "</tds:GetDeviceInformationResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";

}  // namespace

TEST(XmlUtilsTest, XPathWithRootNamespace)
{
    Doc doc = Parse(kDeviceInfo);
    std::string value = "unset";
    EXPECT_EQ(0, DPXmlUtils::FindXmlKeyVal(doc.get(), "//xmlns:deviceName", value));
    EXPECT_EQ("Lobby", value);
    value = "keep";
    EXPECT_EQ(0, DPXmlUtils::FindXmlKeyVal(doc.get(), "//xmlns:empty", value));
    EXPECT_EQ("keep", value);  // an element without text leaves the value
    value.clear();
    EXPECT_EQ(1, DPXmlUtils::FindXmlKeyVal(doc.get(), "//xmlns:empty", value));
    EXPECT_EQ(-1, DPXmlUtils::FindXmlKeyVal(doc.get(), "//deviceName", value));
    EXPECT_EQ(-1, DPXmlUtils::FindXmlKeyVal(doc.get(), "//xmlns:[", value));
    EXPECT_EQ(-1, DPXmlUtils::FindXmlKeyVal(nullptr, "//a", value));

    owtest::LogCapture log;
    EXPECT_EQ(nullptr, DPXmlUtils::GetNodeSet(doc.get(), "//xmlns:model", ""));
    EXPECT_TRUE(log.Contains("Error: unable to register xml namespace."));
    EXPECT_EQ(nullptr, DPXmlUtils::GetNodeSet(doc.get(), nullptr, "x"));
    EXPECT_TRUE(log.Contains("Error Null pXmlDoc or XmlPath."));
    // A result that is not a node set counts as empty.
    EXPECT_EQ(nullptr, DPXmlUtils::GetNodeSet(doc.get(), "count(//xmlns:model)", "xmlns"));
}

TEST(XmlUtilsTest, NsNodeSetRegistersEveryRootNamespace)
{
    Doc soap = Parse(kSoapReply);
    xmlXPathObject* obj = DPXmlUtils::GetNsNodeSet(soap.get(), "//tds:Model", "ns");
    ASSERT_NE(nullptr, obj);
    EXPECT_EQ("Cam & Co", DPXmlUtils::GetNodeContent(obj->nodesetval->nodeTab[0]));
    xmlXPathFreeObject(obj);

    Doc doc = Parse(kDeviceInfo);
    obj = DPXmlUtils::GetNsNodeSet(doc.get(), "//ns:model", "ns");
    ASSERT_NE(nullptr, obj);
    EXPECT_EQ("DS-1", DPXmlUtils::GetNodeContent(obj->nodesetval->nodeTab[0]));
    xmlXPathFreeObject(obj);

    owtest::LogCapture log;
    EXPECT_EQ(nullptr, DPXmlUtils::GetNsNodeSet(doc.get(), "//ns:model", ""));
    EXPECT_TRUE(log.Contains("Warning: unable to register xml namespace[:http://www.example.com/ver20/XMLSchema]."));
    EXPECT_EQ(nullptr, DPXmlUtils::GetNsNodeSet(doc.get(), "", "ns"));
}

TEST(XmlUtilsTest, KeyListsFindValuesAttributesAndLists)
{
    Doc doc = Parse(kDeviceInfo);
    std::list<std::string> keys{"Motion", "Enable"};
    std::string value;
    EXPECT_EQ(0, DPXmlUtils::FindXmlKeyVal(doc.get(), keys, value, "xmlns", false));
    EXPECT_EQ("true", value);
    keys = {"Audio", "Enable"};
    EXPECT_EQ(0, DPXmlUtils::FindXmlKeyVal(doc.get(), keys, value, "xmlns", false));
    EXPECT_EQ("false", value);
    keys = {"DeviceInfo", "model"};
    EXPECT_EQ(0, DPXmlUtils::FindXmlKeyVal(doc.get(), keys, value, "xmlns", true));
    EXPECT_EQ("DS-1", value);
    keys = {"model"};
    EXPECT_EQ(-1, DPXmlUtils::FindXmlKeyVal(doc.get(), keys, value, "xmlns", true));
    EXPECT_EQ(-1, DPXmlUtils::FindXmlKeyVal(doc.get(), keys, value, "", false));  // ns root

    keys = {"DeviceInfo"};
    EXPECT_EQ(0, DPXmlUtils::FindXmlKeyAttr(doc.get(), keys, "version", value, "xmlns"));
    EXPECT_EQ("2.0", value);
    EXPECT_EQ(1, DPXmlUtils::FindXmlKeyAttr(doc.get(), keys, "nope", value, "xmlns"));
    EXPECT_EQ("", value);

    Doc plain = Parse("<r><i>a</i><i/><i>b</i></r>");
    std::list<std::string> values;
    keys = {"i"};
    EXPECT_EQ(0, DPXmlUtils::FindXmlKeyLst(plain.get(), keys, values, "", false));
    EXPECT_EQ((std::list<std::string>{"a", "b"}), values);
    values.clear();
    EXPECT_EQ(0, DPXmlUtils::FindXmlKeyLst(plain.get(), keys, values, "", true));
    EXPECT_EQ((std::list<std::string>{"a", "", "b"}), values);
    keys = {"x"};
    EXPECT_EQ(-1, DPXmlUtils::FindXmlKeyLst(plain.get(), keys, values, "", true));
}

TEST(XmlUtilsTest, ModifyAddAndDelete)
{
    Doc doc = Parse("<Root><a>old</a><b/><c><d>x</d></c></Root>");
    std::list<std::string> keys{"a"};
    EXPECT_EQ(0, DPXmlUtils::ModXmlParam(doc.get(), keys, "new & <ok>", false, ""));
    keys = {"b"};
    EXPECT_EQ(0, DPXmlUtils::ModXmlParam(doc.get(), keys, "ignored", false, ""));
    keys = {"zz"};
    EXPECT_EQ(-1, DPXmlUtils::ModXmlParam(doc.get(), keys, "x", false, ""));
    EXPECT_EQ("<Root><a>new &amp; &lt;ok&gt;</a><b/><c><d>x</d></c></Root>\n", Dump(doc.get()));

    Doc root = Parse("<Root/>");
    keys = {"Root", "A", "B"};
    EXPECT_EQ(0, DPXmlUtils::AddXmlParam(root.get(), keys, false, ""));
    EXPECT_EQ("<Root><A><B></B></A></Root>\n", Dump(root.get()));
    EXPECT_EQ(0, DPXmlUtils::AddXmlParam(root.get(), keys, false, ""));  // already there
    EXPECT_EQ("<Root><A><B></B></A></Root>\n", Dump(root.get()));
    keys = {"X", "A"};
    EXPECT_EQ(-1, DPXmlUtils::AddXmlParam(root.get(), keys, false, ""));

    // Nested matches are freed once each.
    Doc nested = Parse("<r><n><n><n/></n></n><k/></r>");
    keys = {"n"};
    EXPECT_EQ(-1, DPXmlUtils::DelXmlNode(nested.get(), keys, false, ""));  // bare ":" prefix
    EXPECT_EQ(-1, DPXmlUtils::DelXmlNode(nested.get(), keys, false, "xmlns"));  // prefix unbound
    Doc ns = Parse("<r xmlns=\"urn:x\"><n><n/></n><k/></r>");
    EXPECT_EQ(0, DPXmlUtils::DelXmlNode(ns.get(), keys, false, "xmlns"));
    EXPECT_EQ("<r xmlns=\"urn:x\"><k/></r>\n", Dump(ns.get()));
    EXPECT_EQ(-1, DPXmlUtils::DelXmlNode(ns.get(), keys, false, "xmlns"));
}

TEST(XmlUtilsTest, NodeWalks)
{
    Doc doc = Parse("<r id=\"7\"><a><b>deep</b></a><a><c>second</c></a></r>");
    xmlNode* root = xmlDocGetRootElement(doc.get());
    EXPECT_EQ("7", DPXmlUtils::GetNodeProp(root, "id"));
    EXPECT_EQ("", DPXmlUtils::GetNodeProp(root, "nope"));
    EXPECT_EQ("", DPXmlUtils::GetNodeProp(nullptr, "id"));
    EXPECT_EQ("", DPXmlUtils::GetNodeContent(nullptr));

    std::list<std::string> keys;
    DPXmlUtils::ParseToKeyList(keys, "/a//b/");
    EXPECT_EQ((std::list<std::string>{"", "a", "", "b"}), keys);
    keys.clear();
    DPXmlUtils::ParseToKeyList(keys, "a/b/c");
    EXPECT_EQ((std::list<std::string>{"a", "b", "c"}), keys);

    std::string value = "x";
    EXPECT_EQ(0, DPXmlUtils::FindXmlNodeKeyVal(root, "a/b", value, "/"));
    EXPECT_EQ("deep", value);
    EXPECT_EQ(-1, DPXmlUtils::FindXmlNodeKeyVal(root, "a/c", value, "/"));  // first a only
    EXPECT_EQ("", value);
    value = "x";
    EXPECT_EQ(-1, DPXmlUtils::FindXmlNodeKeyVal(nullptr, "a", value, "/"));
    EXPECT_EQ("", value);
    value = "x";
    EXPECT_EQ(-1, DPXmlUtils::FindXmlNodeKeyVal(root, "", value, "/"));
    EXPECT_EQ(-1, DPXmlUtils::GetXmlNodeVal(root, {}, value));
}

TEST(XmlUtilsTest, CopiesSubtreesWithAttribute)
{
    Doc src = Parse("<Src><Name>cam</Name><Grp><V>1</V><!--note--><E></E></Grp></Src>");
    Doc dst = Parse("<Dst/>");
    xmlNode* s = xmlDocGetRootElement(src.get());
    xmlNode* d = xmlDocGetRootElement(dst.get());
    EXPECT_NE(nullptr, DPXmlUtils::InsertXmlNodeByDesNodeWithAttr(s, d, "ch", "1"));
    EXPECT_EQ("<Dst><Src ch=\"1\"><Name>cam</Name><Grp><V>1</V><comment>note</comment></Grp>"
              "</Src></Dst>\n",
              Dump(dst.get()));

    Doc leaf = Parse("<L>t &amp; u</L>");
    xmlNode* last =
        DPXmlUtils::InsertXmlNodeByDesNodeWithAttr(xmlDocGetRootElement(leaf.get()), d, "a", "b");
    ASSERT_NE(nullptr, last);
    EXPECT_EQ("L", std::string(reinterpret_cast<const char*>(last->name)));
    EXPECT_EQ(nullptr, DPXmlUtils::InsertXmlNodeByDesNodeWithAttr(nullptr, d, "a", "b"));
}

TEST(XmlUtilsTest, XmlToJson)
{
    Doc doc = Parse("<a><b>1</b><b>2</b></a>");
    xmlNode* root = xmlDocGetRootElement(doc.get());
    EXPECT_EQ("{\"a\":{\"b\":[\"1\",\"2\"]}}\n", Text(DPXmlUtils::XmlNodeToJson(root)));

    Doc attr = Parse("<a x=\"1\">t</a>");
    root = xmlDocGetRootElement(attr.get());
    EXPECT_EQ("{\"a\":{\"_xmlAttr\":{\"_xmlNdTxt\":\"t\",\"x\":\"1\"}}}\n",
              Text(DPXmlUtils::XmlNodeToJson(root)));

    Doc mixed = Parse("<a>\n<b>1</b></a>");
    root = xmlDocGetRootElement(mixed.get());
    EXPECT_EQ("{\"a\":\"\\n1\"}\n", Text(DPXmlUtils::XmlNodeToJson(root)));

    Doc objAttr = Parse("<a k=\"v\"><b/><b>x</b></a>");
    root = xmlDocGetRootElement(objAttr.get());
    EXPECT_EQ("{\"a\":{\"_xmlAttr\":{\"k\":\"v\"},\"b\":[\"\",\"x\"]}}\n",
              Text(DPXmlUtils::XmlNodeToJson(root)));

    xmlNode* none = nullptr;
    EXPECT_TRUE(DPXmlUtils::XmlNodeToJson(none).isNull());
}

// Matches nested inside one another: replacing the outer one's content removes the inner ones,
// which are edited first and never touched after they are gone.
TEST(XmlUtilsTest, ModifyNestedMatches)
{
    struct Case {
        const char* doc;
        std::list<std::string> keys;
        const char* after;
    } cases[] = {
        {"<a><b><a>x</a></b></a>", {"a"}, "<a><b>v</b></a>\n"},
        {"<r><a><a><b><a/></b></a></a></r>", {"a"}, "<r><a><a>v</a></a></r>\n"},
        {"<r><a><a>x</a></a><a>y</a></r>", {"r", "a"}, "<r><a><a>v</a></a><a>v</a></r>\n"},
    };
    for (Case& c : cases) {
        Doc doc = Parse(c.doc);
        EXPECT_EQ(0, DPXmlUtils::ModXmlParam(doc.get(), c.keys, "v", false, "")) << c.doc;
        EXPECT_EQ(c.after, Dump(doc.get())) << c.doc;
    }
}

TEST(XmlUtilsTest, JsonToXml)
{
    Json::Value v;
    v["b"].append("1");
    v["b"].append("2");
    EXPECT_EQ("<a><b>1</b><b>2</b></a>", DPXmlUtils::JsonNodeToXmlString(v, "a"));

    Json::Value withAttr;
    withAttr["_xmlAttr"]["id"] = "7";
    withAttr["_xmlAttr"]["q"] = "a\"b";
    withAttr["_xmlAttr"]["n"] = 5;  // not a string: left out
    withAttr["v"] = "x<y & z";
    withAttr["num"] = 3;
    EXPECT_EQ("<c id=\"7\" q=\"a&quot;b\"><num></num><v>x&lt;y &amp; z</v></c>",
              DPXmlUtils::JsonNodeToXmlString(withAttr, "c"));
    EXPECT_FALSE(withAttr.isMember("_xmlAttr"));

    Json::Value plainText("text");
    EXPECT_EQ("text", DPXmlUtils::JsonNodeToXmlString(plainText, ""));

    // XML -> JSON -> XML keeps the text of an element with attributes.
    Doc doc = Parse("<a x=\"1\">t &amp; u</a>");
    xmlNode* root = xmlDocGetRootElement(doc.get());
    Json::Value j = DPXmlUtils::XmlNodeToJson(root);
    EXPECT_EQ("<a x=\"1\">t &amp; u</a>", DPXmlUtils::JsonNodeToXmlString(j["a"], "a"));

    // An attribute holder of another shape than an object: no text, no attributes, no throw.
    struct {
        const char* json;
        const char* xml;
    } odd[] = {
        {R"({"_xmlAttr":[1],"v":"t"})", "<n><v>t</v></n>"},
        {R"({"_xmlAttr":"s"})", "<n></n>"},
        {R"({"_xmlAttr":7,"w":{"_xmlAttr":[]}})", "<n><w></w></n>"},
        {R"([{"_xmlAttr":true},{"_xmlAttr":{"_xmlNdTxt":"x"}}])", "<n></n><n>x</n>"},
    };
    for (const auto& c : odd) {
        Json::Value v;
        std::string text = c.json;
        ASSERT_EQ(0, JsonParse(text, v, false, false)) << c.json;
        std::string xml;
        EXPECT_NO_THROW(xml = DPXmlUtils::JsonNodeToXmlString(v, "n")) << c.json;
        EXPECT_EQ(c.xml, xml) << c.json;
    }

    Json::Value holder;
    holder["_xmlAttr"]["k"] = "v";
    EXPECT_EQ(" k=\"v\"", DPXmlUtils::ExtractJsonXmlAttr(holder));
    EXPECT_EQ("", DPXmlUtils::ExtractJsonXmlAttr(holder));
}
