// The D-Link motion detector on a camera with the D-Link challenge login: the lent NIPCA
// generation 3 driver logs in afresh and hands the detector's client the signed notify path
// and the login cookie, which the camera accepts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deviceapi/camapi/dlink/nipca3api.h"
#include "makers/dlinkdetector.h"
#include "utils/dputils.h"
#include "vendortest.h"

namespace {

using owtest::FakeReply;
using owtest::FakeRequest;
using owtest::FakeSession;
using vendortest::Camera;
using vendortest::Events;
using vendortest::kSeamWaitUs;
using vendortest::LinePeer;
using vendortest::States;
using vendortest::TrigStates;

struct DLinkNipca3Login : vendortest::VendorTest {};

std::string DLinkLoginHmac(const std::string& key, const std::string& data)
{
    std::string h = GetHMacstr(key, data);
    StringToUpperCase(h);
    return h;
}

const char kDLinkLoginChallenge[] = "CH4LL";
const char kDLinkLoginPublicKey[] = "PUB";
const char kDLinkLoginCookie[] = "C00K";

TEST_F(DLinkNipca3Login, DetectorClientSignedByTheDriverIsAccepted)
{
    const std::map<std::string, std::string> cap = {{"api", "dlinknipcav3"}, {"api_specific", "LOGIN_BY_DLINK_AUTH"}};
    LinePeer peer({"md1=on", "md1=off"});
    Camera cam(cap, 1);
    const std::string key = DLinkLoginHmac(std::string(kDLinkLoginPublicKey) + "pw", kDLinkLoginChallenge);
    cam.dev.On("GET", "/common/authentication.cgi").Handle([&key](const FakeRequest& r) {
        if (r.Query("act") == "request") {
            return FakeReply::Ok(std::string("LoginResult=OK\nChallenge=") + kDLinkLoginChallenge +
                                 "\nCookie=" + kDLinkLoginCookie + "\nPublicKey=" + kDLinkLoginPublicKey + "\n");
        }
        const bool blOk = r.Query("loginpassword") == DLinkLoginHmac(key, kDLinkLoginChallenge) &&
                          r.Cookie("uid") == kDLinkLoginCookie;
        return FakeReply::Ok(blOk ? "success" : "fail");
    });
    cam.dev.On("GET", "/config/notify_stream.cgi").Reply(FakeReply::Raw("")).TakeOver([&peer, &key](FakeSession& s) {
        const FakeRequest& r = s.Request();
        const bool blSigned = r.Cookie("uid") == kDLinkLoginCookie && !r.Query("ts").empty() &&
                              r.Query("sid") == DLinkLoginHmac(key, r.Query("ts") + "/config/notify_stream.cgi");
        if (!blSigned) {
            s.Write("HTTP/1.0 200 OK\r\n\r\nunauthorized\n");
            return;
        }
        peer.Serve(s);
    });
    DLinkNIPCAAPI_V3 driver(cam.dev.Host(), cam.dev.Port(), "admin", "pw", "1", DeviceCap(cap), false);
    DetHandlerSet set = cam.host.HandlerSet();
    set.pDeviceAPI = &driver;
    {
        DLinkMD md(set);
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitUntil(
            [](const EventHistory& h) { return Events(States(h)) == TrigStates{{true, 100}, {false, 0}}; },
            kSeamWaitUs));
        peer.Quit();
        cam.dev.Stop();
    }
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Events(States(cam.host.eventBuf.Log().History())));
}

}  // namespace
