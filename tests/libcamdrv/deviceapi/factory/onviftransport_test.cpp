// The SOAP transport over a driver, on the wire: the envelope goes out as written over the raw
// socket, a fault that comes with an HTTP error reaches the caller's document through the
// libcurl POST, and the credentials and methods come from the driver.
#include <gtest/gtest.h>
#include <libxml/parser.h>

#include "deviceapi/deviceapi.h"
#include "fakedevice.h"
#include "onvif/soap/onvifdevicetransport.h"

namespace {

using owtest::FakeAuth;
using owtest::FakeDevice;
using owtest::FakeReply;

class SoapDriver : public DeviceAPI {
public:
    explicit SoapDriver(int port) : DeviceAPI("127.0.0.1", port, "admin", "pw", "1", true, false) {}
};

std::string Root(xmlDocPtr doc)
{
    xmlNodePtr r = doc ? xmlDocGetRootElement(doc) : nullptr;
    return r ? reinterpret_cast<const char*>(r->name) : "";
}

TEST(OnvifDeviceTransport, IsInForceAndPostsThroughTheDriver)
{
    EXPECT_NE(nullptr, dynamic_cast<OnvifDeviceTransport*>(&OnvifSoap::GetTransport()));
    FakeDevice dev;
    dev.On("POST", "/onvif/device_service")
        .Reply(FakeReply::Ok("<Envelope><Body><Answer/></Body></Envelope>", "application/soap+xml"));
    dev.On("POST", "/onvif/media").Auth(FakeAuth::Digest("admin", "pw"))
        .Reply(FakeReply::Status(400, "<Fault><Reason>bad</Reason></Fault>").Type("application/soap+xml"));
    SoapDriver d(dev.Port());
    OnvifDeviceTransport t;
    EXPECT_EQ("admin", t.User(&d));
    EXPECT_EQ("pw", t.Password(&d));
    EXPECT_TRUE(t.AuthMethods(&d).empty());

    const std::string env = "<Envelope><Body><GetServices/></Body></Envelope>";
    xmlDocPtr reply = nullptr;
    EXPECT_EQ(0, t.PostText(&d, "/onvif/device_service", env, reply, 5, true));
    EXPECT_EQ("Envelope", Root(reply));
    ASSERT_TRUE(dev.WaitForRequests(1));
    EXPECT_EQ(env, dev.Request(0).body);
    EXPECT_EQ("application/soap+xml; charset=utf-8", dev.Request(0).Header("content-type"));
    xmlFreeDoc(reply);
    reply = nullptr;

    xmlDocPtr request = xmlReadMemory(env.data(), static_cast<int>(env.size()), nullptr, "UTF-8", 0);
    Json::Value o(Json::objectValue);
    o["timeOut"] = 5;
    o["blForceBasicAuth"] = false;
    o["forceNeedResponse"] = true;
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, t.PostCurl(&d, "/onvif/media", request, reply, o));
    EXPECT_EQ("Fault", Root(reply));
    xmlFreeDoc(reply);
    xmlFreeDoc(request);
    const auto reqs = dev.Requests();
    EXPECT_EQ("Digest ", reqs.back().Header("authorization").substr(0, 7));

    reply = nullptr;
    EXPECT_EQ(RET_CAMAPI_CONNECT_FAIL, t.PostText(nullptr, "/x", env, reply, 5, true));
}

}  // namespace
