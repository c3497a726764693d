// The NTP server of camera parameters.
#include <gtest/gtest.h>

#include "deviceapi/deviceapi.h"
#include "fakedevice.h"
#include "netns.h"

namespace {
class NtpDriver : public DeviceAPI {
public:
    NtpDriver() : DeviceAPI("127.0.0.1", 80, "u", "p", "1", true, false) {}
};

// A driver on the fake device whose camera host, as the NAS query sees it, is given by the
// test ("no such host!" is no address: the route query is not asked, the NAS falls back to
// its interfaces).
class NtpWireDriver : public DeviceAPI {
public:
    NtpWireDriver(int port, std::string ntpHost)
        : DeviceAPI("127.0.0.1", port, "u", "p", "1", true, false), m_NtpHost(std::move(ntpHost))
    {
    }
    std::string GetHost() override { return m_NtpHost; }
    // The NTP settings a CGI camera takes: this NAS as server, pairs with empty values left out.
    int SetNtpToThisNas()
    {
        std::map<std::string, std::string> params = {{"enable", "1"},
                                                     {"server", GetCamParamNtpServer(std::string("Ostwatch Suite"))}};
        return SetParamsByPath("/cgi-bin/ntp.cgi?action=set", params, 5);
    }

private:
    std::string m_NtpHost;
};
}  // namespace

TEST(DeviceAPIPtzTest, NtpServerOfCameraParameters)
{
    NtpDriver drv;
    for (const char* server : {"", "pool.ntp.org", "ostwatch suite", "Ostwatch Suite "}) {
        EXPECT_EQ(server, drv.GetCamParamNtpServer(std::string(server)));
    }
    DevParamProfile profile;
    profile.NtpServer = "time.example";
    EXPECT_EQ("time.example", drv.GetCamParamNtpServer(profile));
    // This NAS as seen from the device at 127.0.0.1.
    EXPECT_EQ("127.0.0.1", drv.GetCamParamNtpServer(std::string("Ostwatch Suite")));
}

// A NAS with loopback alone and a camera host that is no address has no address towards the
// camera (its interface query answers the unspecified address): this NAS as NTP server is the
// empty text, so no server goes out; a camera host the route reaches gives the route's source.
TEST(DeviceAPIPtzTest, NtpServerOfThisNasWithoutAnAddressIsNoServer)
{
    RUN_OR_SKIP(run, {}, [] {
        std::string out;
        for (const char* host : {"no such host!", "127.0.0.1"}) {
            owtest::FakeDevice dev;
            dev.On("GET", "/cgi-bin/ntp.cgi").Reply(owtest::FakeReply::Ok("OK\r\n"));
            NtpWireDriver drv(dev.Port(), host);
            const std::string server = drv.GetCamParamNtpServer(std::string("Ostwatch Suite"));
            const int ret = drv.SetNtpToThisNas();
            out += "[" + server + "] ret=" + std::to_string(ret);
            for (const owtest::FakeRequest& r : dev.Requests()) {
                out += " " + r.method + " " + r.target;
            }
            out += "\n";
        }
        return out;
    });
    EXPECT_EQ("[] ret=0 GET /cgi-bin/ntp.cgi?action=set&enable=1\n"
              "[127.0.0.1] ret=0 GET /cgi-bin/ntp.cgi?action=set&enable=1&server=127.0.0.1\n",
              run.output);
}
