// Runs a piece of test code inside a network namespace of its own, so that interface, route
// and broadcast tests never touch a real network.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hosttest {

struct NetnsRun {
    bool ran = false;        // false: namespaces are not available here; see `skipReason`
    std::string skipReason;
    std::string output;      // what the body returned
};

// Forks a child that enters a fresh network namespace, runs "/bin/ip" with each argument
// list of `setup` there (loopback is brought up first), then calls `body` and hands its text
// back. The body runs in the child: it must not use test assertions, only return text.
NetnsRun RunInNetns(const std::vector<std::vector<std::string>>& setup,
                    const std::function<std::string()>& body);

// True inside the body of RunInNetns (the child, in its own namespace); false elsewhere.
bool InTestNetns();

// Two interfaces joined by a veth pair: "hb" (10.8.0.1/24, 02:00:00:00:08:01, created as the
// peer, so it has the lower interface index) and "ha" (10.9.0.1/24, 02:00:00:00:09:01), both
// up, with a default route through "hb".
std::vector<std::vector<std::string>> VethPairSetup();

// A packet socket on interface `name` that receives its IPv4 packets; -1 on failure.
int CaptureOn(const char* name);
// "src=<ip>:<port> dst=<ip>:<port> broadcast=<0|1> payload=<bytes, \n and \0 spelled out>" of
// the first UDP packet the capture sees (5 s at most); "no packet" without one.
std::string FirstUdpPacket(int fd);

}  // namespace hosttest

// Runs `body` in a namespace made of `setup` into the NetnsRun `var`, or skips the test with
// the reason when namespaces are not available.
#define RUN_OR_SKIP(var, setup, body)                               \
    const hosttest::NetnsRun var = hosttest::RunInNetns(setup, body); \
    if (!var.ran) {                                                 \
        GTEST_SKIP() << var.skipReason;                             \
    }
