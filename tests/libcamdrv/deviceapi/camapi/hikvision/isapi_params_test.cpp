// The ISAPI document layer on the camera model: local-name key paths under the ISAPI 2.0 and
// 1.0 namespaces and none, read-change-write with added elements, and the small helpers.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include "hikrig.h"

namespace {

using hiktest::HikRig;

const char* const kPath = "/ISAPI/Test/doc";

// The same document under each namespace form.
std::string TestDoc(const std::string& ns)
{
    return "<Settings" + ns +
           "><Video><mode>a</mode><mode>b</mode><empty/><blank></blank>"
           "<Inner><Item id=\"1\">x</Item><Item>y</Item><Item></Item></Inner></Video>"
           "<Range><rate opt=\"a,b\">a</rate><gov min=\"1\" max=\"400\">50</gov></Range></Settings>";
}

const char* const kNamespaces[] = {
    " version=\"2.0\" xmlns=\"http://www.hikvision.com/ver20/XMLSchema\"",
    " version=\"1.0\" xmlns=\"http://www.hikvision.com/ver10/XMLSchema\"",
    "",
};

TEST(HikParams, KeyPathsMatchByLocalNameUnderEveryNamespace)
{
    for (const char* ns : kNamespaces) {
        SCOPED_TRACE(ns);
        HikRig h("");
        h.cam.SetDoc(kPath, TestDoc(ns));
        std::string value;
        EXPECT_EQ(0, h.rig.api.GetParam(kPath, "Settings/Video/mode", value));
        EXPECT_EQ("b", value);  // the later of two elements at the key
        for (const char* missing : {"Settings/Video/blank", "Settings/Video/nope", "Video/mode", "Settings//mode", ""}) {
            value.clear();
            EXPECT_EQ(8, h.rig.api.GetParam(kPath, missing, value)) << missing;
        }
        HIKVISIONV3API::KeyMap keys{{"Settings/Video/mode", ""}, {"Settings/Video/none", "stale"}};
        EXPECT_EQ(0, h.rig.api.GetParams(kPath, keys));
        EXPECT_EQ((HIKVISIONV3API::KeyMap{{"Settings/Video/mode", "b"}, {"Settings/Video/none", ""}}), keys);
        // Keys in map order: the missing one ends the read, the keys after it stay unread.
        HIKVISIONV3API::KeyListMap lists{{"Settings/Inner/Item", {"kept"}}, {"Settings/Kone", {}},
                                         {"Settings/Video/mode", {}}};
        EXPECT_EQ(8, h.rig.api.GetParamLists(kPath, lists));
        EXPECT_EQ((std::list<std::string>{"kept", "x", "y"}), lists["Settings/Inner/Item"]);
        EXPECT_TRUE(lists["Settings/Video/mode"].empty());
        HIKVISIONV3API::KeyListMap anywhere{{"Video/Item", {}}, {"Video/blank", {}}};
        EXPECT_EQ(0, h.rig.api.GetParamLists(kPath, anywhere));
        EXPECT_EQ((std::list<std::string>{"x", "y"}), anywhere["Video/Item"]);
        EXPECT_TRUE(anywhere["Video/blank"].empty());
        HIKVISIONV3API::KeyMap attrs{{"Settings/Range/rate", ""}, {"Settings/Range/gov", ""}, {"Settings/gov", ""},
                                     {"Settings/Range/none", "stale"}};
        EXPECT_EQ(0, h.rig.api.GetParamAttrs(kPath, "opt,max,min", attrs));
        EXPECT_EQ("a,b", attrs["Settings/Range/rate"]);
        EXPECT_EQ("400,1", attrs["Settings/Range/gov"]);
        EXPECT_EQ("", attrs["Settings/gov"]);  // the parent must carry the second-to-last name
        EXPECT_EQ("", attrs["Settings/Range/none"]);
        EXPECT_TRUE(h.cam.Puts().empty());
    }
}

TEST(HikParams, SetParamsChangesAndAddsElementsAndPutsOnlyAChangedDocument)
{
    for (const char* ns : kNamespaces) {
        SCOPED_TRACE(ns);
        HikRig h("");
        h.cam.SetDoc(kPath, TestDoc(ns));
        HIKVISIONV3API::KeyMap keys{{"Settings/Video/mode", "c<&>"},
                                    {"Settings/Video/empty", "filled"},
                                    {"Settings/Video/Extra/deep", "new"},
                                    {"StreamingChannel/Video/vbrUpperCap", ""}};
        EXPECT_EQ(0, h.rig.api.SetParams(kPath, keys));
        EXPECT_EQ(std::vector<std::string>{"PUT /ISAPI/Test/doc"}, h.Requests(true));
        const std::string body = h.LastBody(kPath);
        EXPECT_NE(std::string::npos, body.find("<mode>c&lt;&amp;&gt;</mode><mode>c&lt;&amp;&gt;</mode>")) << body;
        EXPECT_NE(std::string::npos, body.find("<empty>filled</empty>")) << body;
        EXPECT_NE(std::string::npos, body.find("</Inner><Extra><deep>new</deep></Extra></Video>")) << body;
        EXPECT_EQ("new", h.cam.Value(kPath, "Settings/Video/Extra/deep"));
        // Every value already stands: nothing is sent.
        EXPECT_EQ(0, h.rig.api.SetParams(kPath, keys));
        EXPECT_EQ(0, h.rig.api.SetParam(kPath, "Settings/Video/empty", "filled"));
        EXPECT_EQ(1u, h.cam.Puts().size());
        // A key outside the document's root is neither changed nor added, and nothing goes out.
        HIKVISIONV3API::KeyMap outside{{"Settings/Video/mode", "d"}, {"Other/mode", "x"}};
        EXPECT_EQ(3, h.rig.api.SetParams(kPath, outside));
        EXPECT_EQ(3, h.rig.api.SetParam(kPath, "Settings/nope", "x"));
        EXPECT_EQ(1u, h.cam.Puts().size());
        EXPECT_EQ("c<&>", h.cam.Value(kPath, "Settings/Video/mode"));
    }
}

TEST(HikParams, FailedReadsAndWritesPassTheirCodes)
{
    HikRig h("");
    h.cam.SetDoc(kPath, TestDoc(""));
    std::string value;
    EXPECT_EQ(6, h.rig.api.GetParam("/ISAPI/none", "Settings/Video/mode", value));  // 404 with a ResponseStatus
    h.cam.Refuse("PUT", kPath, 403);
    EXPECT_EQ(5, h.rig.api.SetParam(kPath, "Settings/Video/mode", "z"));  // 403: refused
    EXPECT_EQ("a", h.cam.Value(kPath, "Settings/Video/mode"));
    h.cam.Refuse("GET", kPath, 401);
    EXPECT_EQ(5, h.rig.api.GetParam(kPath, "Settings/Video/mode", value));
    h.cam.Refuse("", kPath, 0);
    EXPECT_FALSE(h.rig.api.IsValidCgiRet(kPath, "Settings/Video/blank"));
    EXPECT_TRUE(h.rig.api.IsValidCgiRet(kPath, "Settings/Video/mode"));
    EXPECT_EQ(3, h.rig.api.SetParamStr(kPath, "<open>"));
    EXPECT_EQ(h.cam.Puts().size(), 0u);
}

TEST(HikParams, FirmwareVersionsAndFrameRates)
{
    struct Row {
        const char* version;
        bool ge;
    } rows[] = {{"V5.5.0", true}, {"V5.4.61", false}, {"V5.10.0", true}, {"V5.5", false}, {"V5.5.0.1", true},
                {"V6.0.0 build 1", true}};
    for (const Row& r : rows) {
        HikRig h;
        h.cam.SetValue("/ISAPI/System/deviceInfo", "DeviceInfo/firmwareVersion", r.version);
        EXPECT_EQ(r.ge, h.rig.api.IsFirmwareGreaterOrEqual(5, 5, 0)) << r.version;
    }
    HikRig h;
    EXPECT_EQ("2500", h.rig.api.FpsToMaxFrameRate("25"));
    EXPECT_EQ("100", h.rig.api.FpsToMaxFrameRate("1"));
    EXPECT_EQ("0", h.rig.api.FpsToMaxFrameRate("fast"));
    std::string target = "a";
    EXPECT_EQ(0, AssignIfUnequal(target, "a"));
    EXPECT_EQ(1, AssignIfUnequal(target, "ab"));
    EXPECT_EQ("ab", target);
}

}  // namespace

namespace {

TEST(HikParams, BuiltElementsAndKeyNames)
{
    xmlDoc* doc = xmlReadMemory("<A xmlns=\"urn:x\"/>", 18, nullptr, nullptr, 0);
    ASSERT_NE(nullptr, doc);
    xmlNode* root = xmlDocGetRootElement(doc);
    xmlNode* b = NodeAppendTextChild(root, "B", "1<2");
    ASSERT_NE(nullptr, b);
    EXPECT_NE(nullptr, NodeAppendChild(b, "C"));
    EXPECT_EQ(nullptr, NodeAppendChild(b, ""));
    xmlBuffer* buf = xmlBufferCreate();
    xmlNodeDump(buf, doc, root, 0, 0);
    EXPECT_EQ("<A xmlns=\"urn:x\"><B>1&lt;2<C/></B></A>", std::string(reinterpret_cast<const char*>(xmlBufferContent(buf))));
    xmlBufferFree(buf);
    xmlFreeDoc(doc);
    std::list<std::string> names{"x"};
    SplitKeyPath(names, "a//b/");
    EXPECT_EQ((std::list<std::string>{"x", "a", "", "b"}), names);
}

}  // namespace
