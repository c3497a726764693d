// The XML request helpers on the wire: exact requests, reply documents, the options of the XML
// POST (no reply needed, a fault body kept on failure, cookies) and the raw-socket SOAP POST.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include "deviceapi/deviceapi.h"
#include "fakedevice.h"
#include "logcapture.h"

namespace {

using owtest::FakeAuth;
using owtest::FakeDevice;
using owtest::FakeReply;

class XmlDriver : public DeviceAPI {
public:
    explicit XmlDriver(int port) : DeviceAPI("127.0.0.1", port, "admin", "pw", "1", true, false) {}
};

xmlDocPtr Doc(const std::string& text)
{
    return xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", XML_PARSE_NOBLANKS);
}

std::string RootName(xmlDocPtr doc)
{
    xmlNodePtr root = doc ? xmlDocGetRootElement(doc) : nullptr;
    return root ? reinterpret_cast<const char*>(root->name) : "";
}

struct DocGuard {
    xmlDocPtr doc = nullptr;
    ~DocGuard() { xmlFreeDoc(doc); }
};

TEST(HttpHelpersXml, GetPutDeleteReadTheReplyDocument)
{
    FakeDevice dev;
    dev.On("GET", "/ISAPI/info").Reply(FakeReply::Ok("<DeviceInfo><model>X</model></DeviceInfo>", "application/xml"));
    dev.On("PUT", "/ISAPI/set").Reply(FakeReply::Ok("<ResponseStatus/>", "application/xml"));
    dev.On("DELETE", "/ISAPI/del").Reply(FakeReply::Ok("<Deleted/>", "application/xml"));
    dev.On("GET", "/ISAPI/text").Reply(FakeReply::Ok("not xml at all"));
    XmlDriver d(dev.Port());
    DocGuard reply;
    EXPECT_EQ(0, d.SendHttpXmlGet("/ISAPI/info", reply.doc, 5));
    EXPECT_EQ("DeviceInfo", RootName(reply.doc));
    DocGuard req;
    req.doc = Doc("<Setting><v>1</v></Setting>");
    EXPECT_EQ(0, d.SendHttpXmlPut("/ISAPI/set", req.doc, reply.doc, 5));
    EXPECT_EQ("ResponseStatus", RootName(reply.doc));
    EXPECT_EQ(0, d.SendHttpXmlDelete("/ISAPI/del", reply.doc, 5));
    EXPECT_EQ("Deleted", RootName(reply.doc));
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, d.SendHttpXmlGetPassiveAuth("/ISAPI/text", reply.doc, 5));
    ASSERT_TRUE(dev.WaitForRequests(4));
    EXPECT_EQ("PUT", dev.Request(1).method);
    EXPECT_NE(std::string::npos, dev.Request(1).body.find("<Setting><v>1</v></Setting>"));
    EXPECT_EQ("application/xml; charset=UTF-8", dev.Request(1).Header("content-type"));
    EXPECT_EQ("DELETE", dev.Request(2).method);
}

TEST(HttpHelpersXml, PostOptions)
{
    FakeDevice dev;
    dev.On("POST", "/empty").Reply(FakeReply::Ok(""));
    dev.On("POST", "/fault").Reply(FakeReply::Status(500, "<Fault><Code>x</Code></Fault>").Type("application/soap+xml"));
    dev.On("POST", "/ok").Reply(FakeReply::Ok("<Done/>", "application/xml"));
    XmlDriver d(dev.Port());
    DocGuard req;
    req.doc = Doc("<Req/>");
    DocGuard reply;
    Json::Value o(Json::objectValue);
    o["needResponse"] = false;
    EXPECT_EQ(0, d.SendHttpXmlPost("/empty", req.doc, reply.doc, o, ""));
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, d.SendHttpXmlPost("/empty", req.doc, reply.doc, 5));

    Json::Value f(Json::objectValue);
    f["forceNeedResponse"] = true;
    EXPECT_NE(0, d.SendHttpXmlPost("/fault", req.doc, reply.doc, f, ""));
    EXPECT_EQ("Fault", RootName(reply.doc));

    // cookieType 0 sends the cookie, 1 does not.
    Json::Value c0(Json::objectValue);
    EXPECT_EQ(0, d.SendHttpXmlPost("/ok", req.doc, reply.doc, c0, "sid=7"));
    Json::Value c1(Json::objectValue);
    c1["cookieType"] = 1;
    EXPECT_EQ(0, d.SendHttpXmlPost("/ok", req.doc, reply.doc, c1, "sid=7"));
    EXPECT_EQ("Done", RootName(reply.doc));
    const auto reqs = dev.Requests();
    ASSERT_EQ(5u, reqs.size());
    EXPECT_NE(std::string::npos, reqs[0].body.find("<Req/>"));
    EXPECT_EQ("7", reqs[3].Cookie("sid"));
    EXPECT_FALSE(reqs[4].HasCookie("sid"));
}

TEST(HttpHelpersXml, SocketPostCarriesSoapAndCleansTheReply)
{
    FakeDevice dev;
    dev.On("POST", "/onvif/device_service")
        .Reply(FakeReply::Ok("<Env>\r\n<Body>a&#xD;&#xa;b</Body></Env>", "application/soap+xml"));
    XmlDriver d(dev.Port());
    DocGuard reply;
    const std::string envelope = "<Envelope><Body><GetDeviceInformation/></Body></Envelope>";
    EXPECT_EQ(0, d.SendHttpXmlSocketPost("/onvif/device_service", envelope, reply.doc, 5, true));
    ASSERT_NE(nullptr, reply.doc);
    xmlNodePtr body = xmlDocGetRootElement(reply.doc)->children;
    xmlChar* content = xmlNodeGetContent(body);
    EXPECT_EQ("ab", std::string(reinterpret_cast<const char*>(content)));
    xmlFree(content);
    const auto reqs = dev.Requests();
    ASSERT_FALSE(reqs.empty());
    EXPECT_EQ(envelope, reqs.back().body);
    EXPECT_EQ("application/soap+xml; charset=utf-8", reqs.back().Header("content-type"));
}

TEST(HttpHelpersXml, SocketPostOfADocument)
{
    FakeDevice dev;
    dev.On("POST", "/svc").Reply(FakeReply::Ok("plain text"));
    XmlDriver d(dev.Port());
    DocGuard reply;
    xmlDocPtr none = nullptr;
    EXPECT_EQ(RET_CAMAPI_CONNECT_FAIL, d.SendHttpXmlSocketPost("/svc", none, reply.doc, 5));
    EXPECT_EQ(0u, dev.Requests().size());

    // A document longer than 8191 bytes goes out cut; a reply that is not XML leaves no document.
    DocGuard big;
    big.doc = Doc("<R>" + std::string(9000, 'x') + "</R>");
    EXPECT_EQ(0, d.SendHttpXmlSocketPost("/svc", big.doc, reply.doc, 5));
    EXPECT_EQ(nullptr, reply.doc);
    ASSERT_TRUE(dev.WaitForRequests(1));
    EXPECT_EQ(8191u, dev.Request(0).body.size());
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R>xxx", dev.Request(0).body.substr(0, 45));
}

TEST(HttpHelpersXml, LogXMLDocOnlyWithDebugOn)
{
    owtest::LogCapture log;
    DeviceAPI::LogXMLDoc(nullptr);
    EXPECT_FALSE(log.Contains("XML Doc:"));
}

}  // namespace
