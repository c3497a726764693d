// Who owns the documents of the XML POST: the request stays the caller's on every path (sent
// unchanged, never freed); a reply pointer the caller hands in holding a document gets the
// parsed reply in its place only when a reply is parsed, and keeps the caller's document
// otherwise. Run under AddressSanitizer, a document freed twice or used after its free fails.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include "deviceapi/deviceapi.h"
#include "fakedevice.h"

namespace {

using owtest::FakeDevice;
using owtest::FakeReply;

class XmlOwnDriver : public DeviceAPI {
public:
    explicit XmlOwnDriver(int port) : DeviceAPI("127.0.0.1", port, "admin", "pw", "1", true, false) {}
};

xmlDocPtr ParseOwnTest(const std::string& text)
{
    return xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", 0);
}

std::string RootOf(xmlDocPtr doc)
{
    xmlNodePtr root = doc ? xmlDocGetRootElement(doc) : nullptr;
    return root ? reinterpret_cast<const char*>(root->name) : "";
}

TEST(HttpHelpersXmlOwnership, RequestStaysTheCallersReplyIsReplacedOnlyByAParsedReply)
{
    struct Row {
        const char* name;
        const char* path;
        bool blNeedResponse;
        bool blForceNeedResponse;
        int ret;
        const char* replyRoot;  // root of the reply document afterwards
    } rows[] = {
        {"parsed reply", "/ok", true, false, 0, "Done"},
        {"no reply needed", "/ok", false, false, 0, "Old"},
        {"empty reply needed", "/empty", true, false, RET_CAMAPI_RESPONSE_ERROR, "Old"},
        {"reply that is no document", "/text", true, false, RET_CAMAPI_RESPONSE_ERROR, ""},
        {"fault not kept", "/fault", true, false, RET_CAMAPI_RESPONSE_ERROR, "Old"},
        {"fault kept", "/fault", true, true, RET_CAMAPI_RESPONSE_ERROR, "Fault"},
        {"error status without a body, fault kept", "/gone", true, true, RET_CAMAPI_RESPONSE_ERROR, "Old"},
    };
    FakeDevice dev;
    dev.On("POST", "/ok").Reply(FakeReply::Ok("<Done/>", "application/xml"));
    dev.On("POST", "/empty").Reply(FakeReply::Ok(""));
    dev.On("POST", "/text").Reply(FakeReply::Ok("not xml", "text/plain"));
    dev.On("POST", "/fault").Reply(FakeReply::Status(500, "<Fault/>").Type("application/soap+xml"));
    dev.On("POST", "/gone").Reply(FakeReply::Status(404, ""));
    XmlOwnDriver d(dev.Port());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        xmlDocPtr request = ParseOwnTest("<Req><v>1</v></Req>");
        xmlDocPtr const sent = request;
        xmlDocPtr reply = ParseOwnTest("<Old/>");
        xmlDocPtr const old = reply;
        Json::Value o(Json::objectValue);
        o["timeOut"] = 5;
        o["needResponse"] = r.blNeedResponse;
        o["forceNeedResponse"] = r.blForceNeedResponse;
        EXPECT_EQ(r.ret, d.SendHttpXmlPost(r.path, request, reply, o, ""));
        EXPECT_EQ(sent, request);
        EXPECT_EQ("Req", RootOf(request));
        EXPECT_EQ(r.replyRoot, RootOf(reply));
        if (std::string(r.replyRoot) == "Old") {
            EXPECT_EQ(old, reply);
        }
        EXPECT_NE(std::string::npos, dev.LastRequest().body.find("<v>1</v>"));
        xmlFreeDoc(request);
        xmlFreeDoc(reply);
    }
}

}  // namespace
