// The Dahua driver against a real server on loopback beyond its row of the conformance table
// (conformance_test.cpp): lighttpd with Digest answering the connection test's page with the
// camera's refusal.
#include <gtest/gtest.h>

#include "dahuatest.h"
#include "lighttpdpeer.h"
#include "logcapture.h"

namespace {

TEST(DahuaPeers, TheCameraRefusalInASuccessfulReplyIsNoConnection)
{
    owtest::LogCapture logs;
    owtest::LighttpdPeer http;
    http.AddFile("cgi-bin/configManager.cgi", "Error\r\nErrorID=1\r\n");
    http.AddUser("admin", "Secret-4711");
    http.Protect("/cgi-bin/", "digest");
    ASSERT_TRUE(http.Start()) << http.ErrorLog();
    for (const char* flags : {"", "GET_BY_CURL"}) {
        const DeviceCap cap({{"api", "dahua"}, {"api_specific", flags}});
        DAHUAAPI api("127.0.0.1", http.Port(), "admin", "Secret-4711", "1", cap, false);
        EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, api.TestConn()) << flags;
    }
    EXPECT_FALSE(logs.Contains("Secret-4711"));
}

}  // namespace
