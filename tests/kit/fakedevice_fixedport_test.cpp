// The fake device on a port the device's protocol fixes: served only inside a network namespace
// of the test's own, where two tests can hold port 80 at once; refused anywhere else.

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include "fakedevice.h"
#include "netns.h"
#include "rawclient.h"

using kittest::BodyOf;
using kittest::Exchange;
using kittest::StatusOf;
using owtest::FakeDevice;
using owtest::FakeDeviceOptions;
using owtest::FakeReply;

namespace {

FakeDeviceOptions OnFixedPort(uint16_t port)
{
    FakeDeviceOptions options;
    options.fixedPort = port;
    return options;
}

// Serves `port` in the namespace and answers one GET over a plain socket: "<port> <status>
// <body>", or the error text.
std::string ServeFixedPortInNetns(uint16_t port)
{
    try {
        FakeDevice dev(OnFixedPort(port));
        dev.On("GET", "/where").Reply(FakeReply::Ok("port " + std::to_string(dev.Port())));
        const std::string reply =
            Exchange(port, "GET /where HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        return std::to_string(dev.Port()) + " " + std::to_string(StatusOf(reply)) + " " + BodyOf(reply) + " " +
               dev.Request(0).target;
    } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
    }
}

}  // namespace

TEST(FakeDeviceFixedPort, ServesPort80InsideItsNamespace)
{
    RUN_OR_SKIP(run, {}, [] { return ServeFixedPortInNetns(80); });
    EXPECT_EQ("80 200 port 80 /where", run.output);
}

// Two namespaces at the same time each hold the same fixed port: no collision between tests.
TEST(FakeDeviceFixedPort, TwoNamespacesHoldTheSamePortAtOnce)
{
    if (std::getenv("OW_TEST_EMULATED")) {
        // qemu-user aborts a fork made while another thread of the process runs.
        GTEST_SKIP() << "two forks at once do not run under the emulator";
    }
    std::string other;
    std::thread second([&other] {
        const hosttest::NetnsRun run = hosttest::RunInNetns({}, [] { return ServeFixedPortInNetns(443); });
        other = run.ran ? run.output : "skipped";
    });
    RUN_OR_SKIP(run, {}, [] { return ServeFixedPortInNetns(443); });
    second.join();
    EXPECT_EQ("443 200 port 443 /where", run.output);
    EXPECT_EQ("443 200 port 443 /where", other);
}

// Outside a namespace of the test's own a fixed port is refused before anything is bound.
TEST(FakeDeviceFixedPort, RefusedOutsideTheTestNamespace)
{
    EXPECT_FALSE(hosttest::InTestNetns());
    EXPECT_THROW(FakeDevice dev(OnFixedPort(7878)), std::runtime_error);
    FakeDeviceOptions later = OnFixedPort(8999);
    later.start = false;
    FakeDevice dev(later);
    EXPECT_THROW(dev.Start(), std::runtime_error);
    EXPECT_EQ(0, dev.Port());
}
