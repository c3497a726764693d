// The PUT helpers against a camera that refuses the login: every form gives the unauthorised
// result, Basic and Digest cameras alike; the same forms with the right login give 0.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <functional>

#include "deviceapi/deviceapi.h"
#include "fakedevice.h"

namespace {

using owtest::FakeAuth;
using owtest::FakeDevice;
using owtest::FakeReply;

class PutDriver : public DeviceAPI {
public:
    PutDriver(int port, const std::string& password)
        : DeviceAPI("127.0.0.1", port, "admin", password, "1", Param(port, password), true, false)
    {
    }
    static DPNet::HttpClientParam Param(int port, const std::string& password)
    {
        DPNet::HttpClientParam p = GetDeviceAPIHttpParam("127.0.0.1", port, "admin", password, false);
        p.path = "/put.cgi?{\"on\":true}";
        return p;
    }
    int PutStored() { return SendHttpPutV2(m_HttpParam); }
};

struct PutForm {
    const char* name;
    std::function<int(PutDriver&)> put;
};

int XmlPutOf(PutDriver& d)
{
    xmlDocPtr request = xmlReadMemory("<On>1</On>", 10, nullptr, "UTF-8", 0);
    xmlDocPtr reply = nullptr;
    const int ret = d.SendHttpXmlPut("/put.cgi", request, reply, 5);
    xmlFreeDoc(request);
    xmlFreeDoc(reply);
    return ret;
}

TEST(HttpHelpersPut, ARefusedLoginIsUnauthorised)
{
    Json::Value on(Json::objectValue);
    on["on"] = true;
    const PutForm forms[] = {
        {"path form", [](PutDriver& d) { return d.SendHttpPut("/put.cgi?{\"on\":true}", 5, "?", "application/json"); }},
        {"stored parameters", [](PutDriver& d) { return d.PutStored(); }},
        {"JSON in the address", [on](PutDriver& d) { return d.SendHttpJsonPut("/put.cgi", on, 5, "?", "", "application/json"); }},
        {"JSON body", [on](PutDriver& d) { std::string r; return d.SendHttpJsonPut("/put.cgi", on, r, 5); }},
        {"JSON in the address, stored parameters", [on](PutDriver& d) {
             Json::Value reply;
             return d.SendHttpJsonPutV2("/put.json", on, reply);
         }},
        {"XML document", XmlPutOf},
        {"raw socket", [](PutDriver& d) {
             std::string r;
             return d.SendHttpSocketPut("/put.cgi", r, "{}", "", "", "application/json", "", 5);
         }},
    };
    const std::pair<const char*, FakeAuth> cameras[] = {{"Basic", FakeAuth::Basic("admin", "pw")},
                                                        {"Digest", FakeAuth::Digest("admin", "pw")}};
    for (const auto& cam : cameras) {
        for (const PutForm& f : forms) {
            SCOPED_TRACE(std::string(cam.first) + ", " + f.name);
            FakeDevice dev;
            dev.SetAuth(cam.second);
            FakeReply done = FakeReply::Ok("<Done/>", "application/xml");
            done.closeAfter = true;  // the raw-socket form reads the reply to its end
            dev.On("PUT", "/put.cgi").Reply(done);
            dev.On("PUT", "/put.json").Reply(FakeReply::Ok("{}", "application/json"));
            PutDriver wrong(dev.Port(), "other");
            EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, f.put(wrong));
            PutDriver right(dev.Port(), "pw");
            EXPECT_EQ(0, f.put(right));
        }
    }
}

}  // namespace
