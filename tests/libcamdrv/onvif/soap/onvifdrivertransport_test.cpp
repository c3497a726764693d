// The ONVIF clients bound to a real driver object: the default transport posts through the
// driver's XML helpers and takes the credentials and authentication methods from the driver.
#include <gtest/gtest.h>

#include "capfile/capfile.h"
#include "deviceapi/deviceapi.h"
#include "logcapture.h"
#include "onvif/services/onvifdeviceservice.h"
#include "onvif/services/onvifptzservice.h"
#include "soapdevice.h"

using owtest::SoapAuth;
using owtest::SoapDevice;

namespace {

const char* kPath = "/onvif/device_service";

class OnvifTestDriver : public DeviceAPI {
public:
    OnvifTestDriver(int port, const std::string& password, const KeyValueMap& basic)
        : DeviceAPI("127.0.0.1", port, "admin", password, "1", true, false)
    {
        m_DevCap = DeviceCap(basic);
    }
};

}  // namespace

TEST(OnvifDriverTransport, TokenCameraThroughTheDriver)
{
    SoapDevice cam("admin", "secret");
    cam.Serve(kPath);
    cam.AcceptDigest(false);
    OnvifTestDriver driver(cam.Port(), "secret", {});
    OnvifDeviceService dev;
    dev.UpdateServiceParam(&driver, kPath, "2", "60");
    OVF_DEV_INFO info;
    owtest::LogCapture log;
    EXPECT_EQ(0, dev.GetDeviceInformation(info, 10));
    EXPECT_EQ("EX-2140 & PTZ", info.strModel);
    ASSERT_EQ(1u, cam.Answered("GetDeviceInformation").size());
    EXPECT_EQ(SoapAuth::Token, cam.Answered("GetDeviceInformation")[0].auth);
    // The token request goes over the raw socket; its Host header names the camera's port.
    EXPECT_EQ("127.0.0.1:" + std::to_string(cam.Port()), cam.Device().LastRequest().Header("Host"));

    cam.Answer("SystemReboot", "fault-InvalidArgVal.xml", 400);
    EXPECT_EQ(4, dev.RestartCam());
    EXPECT_EQ(1u, cam.Answered("SystemReboot").size());
    EXPECT_FALSE(log.Contains("secret"));
}

TEST(OnvifDriverTransport, DigestCameraAndTheCapabilityMethodList)
{
    SoapDevice cam("admin", "secret");
    cam.Serve(kPath);
    cam.AcceptToken(false);
    {
        // Default list: the token is refused with a fault, HTTP Digest follows.
        OnvifTestDriver driver(cam.Port(), "secret", {});
        OnvifDeviceService dev;
        dev.UpdateServiceParam(&driver, kPath, "2", "60");
        std::vector<OVF_DEVIO_RELAY_OUTPUT> relays;
        EXPECT_EQ(0, dev.GetRelayOutputs(relays));
        EXPECT_EQ(2u, relays.size());
        ASSERT_EQ(1u, cam.Answered("GetRelayOutputs").size());
        EXPECT_EQ(SoapAuth::Digest, cam.Answered("GetRelayOutputs")[0].auth);
    }
    cam.ClearCalls();
    {
        // "auth_method_list" = digest: no token is ever sent.
        OnvifTestDriver driver(cam.Port(), "secret", {{"auth_method_list", "digest"}});
        OnvifPtzService ptz;
        ptz.UpdateServiceParam(&driver, kPath, "2", "60");
        std::string token;
        EXPECT_EQ(0, ptz.GetConfigurations(token));
        EXPECT_EQ("PtzConf_1", token);
        for (const auto& call : cam.Calls()) {
            EXPECT_FALSE(call.hasToken);
        }
        EXPECT_EQ(0, ptz.GotoHomePosition("P"));
    }
    {
        // A wrong password: refused with both methods.
        OnvifTestDriver driver(cam.Port(), "wrong", {});
        OnvifDeviceService dev;
        dev.UpdateServiceParam(&driver, kPath, "2", "60");
        std::string mac;
        EXPECT_EQ(3, dev.GetNetworkInterfaces(mac));
    }
}

// A read that the camera answers with a fault about the request: with the default methods
// (token, then HTTP Digest) the fault stays the result also when the camera then refuses the
// other method; only a refusal of the credentials by every method reads as unauthorised.
TEST(OnvifDriverTransport, AFaultAboutTheRequestIsNoRefusalOfTheCredentials)
{
    struct Case {
        const char* name;
        bool blToken;   // the camera takes WS-Security tokens
        bool blDigest;  // the camera takes HTTP Digest
        const char* password;
        const char* fault;  // the fault GetDeviceInformation is answered with ("" none)
        int ret;
        std::vector<std::string> tried;  // each call: with a token, answered or refused, HTTP status
    };
    const Case cases[] = {
        {"token camera, invalid argument", true, false, "secret", "fault-InvalidArgVal.xml", 4,
         {"token answered 400", "refused 400"}},
        {"token camera, action not supported", true, false, "secret", "fault-ActionNotSupported.xml", 4,
         {"token answered 400", "refused 400"}},
        {"token camera, wrong password", true, false, "wrong", "", 3, {"token refused 400", "refused 400"}},
        {"digest camera, invalid argument", false, true, "secret", "fault-InvalidArgVal.xml", 4,
         {"token refused 400", "refused 401", "answered 400"}},
        {"digest camera, wrong password", false, true, "wrong", "", 3,
         {"token refused 400", "refused 401", "refused 401"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoapDevice cam("admin", "secret");
        cam.Serve(kPath);
        cam.AcceptToken(c.blToken);
        cam.AcceptDigest(c.blDigest);
        if (*c.fault) {
            cam.Answer("GetDeviceInformation", c.fault, 400);
        }
        OnvifTestDriver driver(cam.Port(), c.password, {});
        OnvifDeviceService dev;
        dev.UpdateServiceParam(&driver, kPath, "2", "60");
        OVF_DEV_INFO info;
        EXPECT_EQ(c.ret, dev.GetDeviceInformation(info, 10));
        std::vector<std::string> tried;
        for (const auto& call : cam.Calls()) {
            tried.push_back(std::string(call.hasToken ? "token " : "") + (call.answered ? "answered " : "refused ") +
                            std::to_string(call.status));
        }
        EXPECT_EQ(c.tried, tried);
    }
}
