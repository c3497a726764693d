// The parameter-by-path helpers on the wire: the URLs they build, the replies they read (whole,
// in parts, over libcurl, on the stored parameters) and the change-if-different setters.
#include <gtest/gtest.h>

#include "deviceapi/deviceapi.h"
#include "fakedevice.h"
#include "logcapture.h"
#include "utils/dputils.h"

namespace {

using owtest::FakeAuth;
using owtest::FakeDevice;
using owtest::FakeReply;

class ParamDriver : public DeviceAPI {
public:
    ParamDriver(int port, bool blEncode = true, const std::string& stored = "/stored.cgi")
        : DeviceAPI("127.0.0.1", port, "admin", "pw", "1", Param(port, stored), blEncode, false)
    {
    }
    static DPNet::HttpClientParam Param(int port, const std::string& path)
    {
        DPNet::HttpClientParam p = GetDeviceAPIHttpParam("127.0.0.1", port, "admin", "pw", false);
        p.path = path;
        p.timeOut = 2;
        return p;
    }
};

TEST(ParamHelpers, SingleKeyReadAppendsTheKey)
{
    FakeDevice dev;
    dev.On("GET", "/param.cgi").Reply(FakeReply::Ok("root.Brand=Acme\r\nroot.Model=M1\r\n"));
    dev.On("GET", "/denied.cgi").Auth(FakeAuth::Basic("admin", "other")).Reply(FakeReply::Ok(""));
    ParamDriver d(dev.Port());
    owtest::LogCapture log;
    std::string value = "keep";
    EXPECT_EQ(0, d.GetParamByPath("/param.cgi?action=list", "root.Model", value, true, 5, "\r\n"));
    EXPECT_EQ("M1", value);
    EXPECT_EQ(0, d.GetParamByPath("/param.cgi", "root.Missing", value, true, 5, "\r\n"));
    EXPECT_EQ("M1", value);
    EXPECT_TRUE(log.Contains("RET_CAMAPI_KEY_NOT_FOUND\n"));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, d.GetParamByPath("/denied.cgi", "k", value));
    EXPECT_TRUE(log.Contains("Get single parameter [/denied.cgi] failed. [5]\n"));
    ASSERT_TRUE(dev.WaitForRequests(3));
    EXPECT_EQ("/param.cgi?action=list&root.Model", dev.Request(0).target);
    EXPECT_EQ("/param.cgi?root.Missing", dev.Request(1).target);
}

TEST(ParamHelpers, MapReadsFillEveryKeyAndSkipEmptyMaps)
{
    FakeDevice dev;
    dev.On("GET", "/get.cgi").Reply(FakeReply::Ok("a=1\nb=2\nc=3\n"));
    dev.On("GET", "/stored.cgi").Reply(FakeReply::Ok("a=4\nb=5\n"));
    ParamDriver d(dev.Port());
    std::map<std::string, std::string> none;
    EXPECT_EQ(0, d.GetParamsByPath("/get.cgi", none));
    EXPECT_EQ(0, d.GetParamsByPathV2(none));
    EXPECT_EQ(0, d.GetParamsByPathByCurl("/get.cgi", none, false, 5, true, "\n", true, 0));
    EXPECT_EQ(0u, dev.Requests().size());

    std::map<std::string, std::string> m = {{"a", ""}, {"c", ""}};
    EXPECT_EQ(0, d.GetParamsByPath("/get.cgi", m, true, 5));
    EXPECT_EQ("1", m["a"]);
    EXPECT_EQ("3", m["c"]);
    std::map<std::string, std::string> v2 = {{"b", ""}};
    EXPECT_EQ(0, d.GetParamsByPathV2(v2, "", true));
    EXPECT_EQ("5", v2["b"]);
    std::map<std::string, std::string> curl = {{"b", ""}, {"z", "old"}};
    EXPECT_EQ(0, d.GetParamsByPathByCurl("/get.cgi", curl, std::string(), false, 5, true, "sid=1", true));
    EXPECT_EQ("2", curl["b"]);
    EXPECT_EQ("", curl["z"]);
    std::string one;
    EXPECT_EQ(0, d.GetParamByPathByCurl("/get.cgi", "c", one, true, 5, "\n", false));
    EXPECT_EQ("3", one);
    const auto reqs = dev.Requests();
    ASSERT_EQ(4u, reqs.size());
    EXPECT_EQ("/get.cgi?a&c", reqs[0].target);
    EXPECT_EQ("/stored.cgi?b", reqs[1].target);
    EXPECT_EQ("1", reqs[2].Cookie("sid"));
    EXPECT_EQ("/get.cgi?c", reqs[3].target);
}

TEST(ParamHelpers, PartReaderFindsKeysAcrossPartBoundaries)
{
    // Lines that straddle the 8192-byte parts; the reader stops once every key has a value.
    std::string body;
    while (body.size() < 8180) {
        body += "filler=" + std::string(40, 'x') + "\n";
    }
    body += "edge.key=straddled\n";
    body += std::string(9000, 'y') + "\nlast=end\n";
    FakeDevice dev;
    dev.On("GET", "/big.cgi").Reply(FakeReply::Ok(body));
    ParamDriver d(dev.Port());
    std::map<std::string, std::string> m = {{"edge.key", "stale"}, {"last", ""}};
    EXPECT_EQ(0, d.GetParamsByPath("/big.cgi", m, "\n", false, 5, true, "", true));
    EXPECT_EQ("straddled", m["edge.key"]);
    EXPECT_EQ("end", m["last"]);
    std::map<std::string, std::string> absent = {{"nothere", "stale"}};
    EXPECT_EQ(0, d.GetParamsByPath("/big.cgi", absent, "\n", false, 5, true, "", true));
    EXPECT_EQ("", absent["nothere"]);
}

TEST(ParamHelpers, WritersBuildTheUrlAndServeGetAndPost)
{
    FakeDevice dev;
    dev.On("GET", "/set.cgi").Reply(FakeReply::Ok("OK"));
    dev.On("POST", "/set.cgi").Reply(FakeReply::Ok("OK"));
    dev.On("GET", "/stored.cgi").Reply(FakeReply::Ok("OK"));
    dev.On("GET", "/json.cgi").Reply(FakeReply::Ok("OK"));
    ParamDriver d(dev.Port(), false);
    std::map<std::string, std::string> m = {{"a", "1"}, {"b", ""}, {"c", "3"}};
    EXPECT_EQ(0, d.SetParamsByPath("/set.cgi", m, 5, DPNet::OW_HTTP_METHOD_GET));
    EXPECT_EQ(0, d.SetParamsByPath("/set.cgi", m, 5, DPNet::OW_HTTP_METHOD_POST));
    std::list<std::pair<std::string, std::string>> l = {{"z", "9"}, {"a", "1"}};
    EXPECT_EQ(0, d.SetParamsByPath("/set.cgi?x=0", l, 5, DPNet::OW_HTTP_METHOD_GET));
    EXPECT_EQ(0, d.SetParamByPath("/set.cgi", "k", "", 5, DPNet::OW_HTTP_METHOD_GET));
    EXPECT_EQ(0, d.SetParamByPathV2("/stored.cgi", "k", "v", DPNet::OW_HTTP_METHOD_GET));
    Json::Value doc(Json::objectValue);
    doc["on"] = true;
    EXPECT_EQ(0, d.SetParamsByPath("/json.cgi?set=", doc, 5, DPNet::OW_HTTP_METHOD_GET));
    const size_t sent = dev.Requests().size();
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, d.SetParamsByPath("/json.cgi", doc, 5, DPNet::OW_HTTP_METHOD_POST));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, d.SetParamByPath("/set.cgi", "k", "v", 5, DPNet::OW_HTTP_METHOD_PUT));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, d.SetParamsByPath("/set.cgi", m, 5, DPNet::OW_HTTP_METHOD_DELETE));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, d.SetParamsByPathV2("/set.cgi", m, DPNet::OW_HTTP_METHOD_PUT));
    const auto reqs = dev.Requests();
    ASSERT_EQ(sent, reqs.size());
    ASSERT_EQ(6u, reqs.size());
    EXPECT_EQ("GET /set.cgi?a=1&c=3 HTTP/1.0", reqs[0].requestLine.substr(0, 29));
    EXPECT_EQ("/set.cgi", reqs[1].target);
    EXPECT_EQ("a=1&c=3", reqs[1].body);
    EXPECT_EQ("/set.cgi?x=0&z=9&a=1", reqs[2].target);
    EXPECT_EQ("/set.cgi?k=", reqs[3].target);
    EXPECT_EQ("/stored.cgi?k=v", reqs[4].target);
    EXPECT_EQ("/json.cgi?set={\"on\":true}", reqs[5].target);
}

TEST(ParamHelpers, SetIfUnequal)
{
    Json::Value root(Json::objectValue);
    root["a"]["b"] = 1;
    EXPECT_EQ(0, DeviceAPI::SetParamIfUnequal(root, Json::Path(".a.b"), Json::Value(1)));
    EXPECT_EQ(1, DeviceAPI::SetParamIfUnequal(root, Json::Path(".a.b"), Json::Value(2)));
    EXPECT_EQ(2, root["a"]["b"].asInt());
    // A member the document lacks is not set, and no null member is left behind.
    EXPECT_EQ(0, DeviceAPI::SetParamIfUnequal(root, Json::Path(".a.c"), Json::Value(3)));
    EXPECT_FALSE(root["a"].isMember("c"));
    EXPECT_EQ(1, DeviceAPI::SetParamIfUnequal(root, std::string("a.d"), Json::Value(4)));
    EXPECT_EQ(4, root["a"]["d"].asInt());
    EXPECT_EQ(0, DeviceAPI::SetParamIfUnequal(root, std::string("a.d"), Json::Value(4)));

    std::list<std::pair<std::string, std::string>> l = {{"x", "1"}, {"y", "2"}};
    EXPECT_EQ(0, DeviceAPI::SetParamIfUnequal(l, "y", "5", "5"));
    EXPECT_EQ(1, DeviceAPI::SetParamIfUnequal(l, "y", "2", "6"));
    EXPECT_EQ(1, DeviceAPI::SetParamIfUnequal(l, "z", "", "7"));
    EXPECT_EQ((std::list<std::pair<std::string, std::string>>{{"x", "1"}, {"y", "6"}, {"z", "7"}}), l);
}

// Both JSON forms over one document, a table of paths: the value is set where the path leads
// to a value; the Json::Path form leaves a missing or null target (and the document) alone, the
// text form creates what is missing but never overwrites a scalar the path runs through.
TEST(ParamHelpers, SetIfUnequalTableOfPaths)
{
    const char* const doc = R"({"a":{"b":1,"l":[1,2],"n":null,"s":"on"}})";
    struct Row {
        bool blTextForm;
        const char* path;
        int ret;
        const char* after;  // "" when the document is unchanged
    } rows[] = {
        {false, ".a.b", 1, R"({"a":{"b":7,"l":[1,2],"n":null,"s":"on"}})"},
        {false, ".a.l[1]", 1, R"({"a":{"b":1,"l":[1,7],"n":null,"s":"on"}})"},
        {false, ".a.c", 0, ""},
        {false, ".a.c.d", 0, ""},
        {false, ".a.n", 0, ""},
        {false, ".a.l[5]", 0, ""},
        {false, ".x", 0, ""},
        {true, "a.b", 1, R"({"a":{"b":7,"l":[1,2],"n":null,"s":"on"}})"},
        {true, "a.c", 1, R"({"a":{"b":1,"c":7,"l":[1,2],"n":null,"s":"on"}})"},
        {true, "a.n.x", 1, R"({"a":{"b":1,"l":[1,2],"n":{"x":7},"s":"on"}})"},
        {true, "a.s.x", 0, ""},
        {true, "a.b.x.y", 0, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        Json::Value root;
        std::string text = doc;
        ASSERT_EQ(0, JsonParse(text, root));
        const int ret = r.blTextForm ? DeviceAPI::SetParamIfUnequal(root, std::string(r.path), Json::Value(7))
                                     : DeviceAPI::SetParamIfUnequal(root, Json::Path(r.path), Json::Value(7));
        EXPECT_EQ(r.ret, ret);
        EXPECT_EQ(std::string(*r.after ? r.after : doc) + "\n", JsonWrite(root));
    }
}

}  // namespace
