// ABUS, FLIR and Chunda detectors: polls through a client the camera's driver has authorised
// (bearer header, login cookie), renewed after a failed poll; states kept while the renewal
// works and reset when it fails.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "logcapture.h"
#include "makers/abusdetector.h"
#include "makers/chundadetector.h"
#include "makers/flirdetector.h"
#include "vendortest.h"

using owtest::FakeReply;
using owtest::FakeRequest;
using vendortest::Camera;
using vendortest::States;
using vendortest::TrigStates;

namespace {

using Caps = std::map<std::string, std::string>;

struct MDProbe : AbusMD {
    using AbusMD::AbusMD;
    using AbusMD::IsTrig;
};
struct ADProbe : AbusAD {
    using AbusAD::AbusAD;
    using AbusAD::IsTrig;
};
struct DIProbe : AbusDI {
    using AbusDI::AbusDI;
    using AbusDI::IsTrig;
};
struct FlirProbe : FLIRDI {
    using FLIRDI::FLIRDI;
    using FLIRDI::IsTrig;
};
struct ChundaProbe : ChundaMD {
    using ChundaMD::ChundaMD;
    using ChundaMD::IsTrig;
};

template <class T>
std::pair<bool, int> Judge(T& det, const std::string& reply)
{
    int level = -1;
    const bool trig = det.IsTrig(reply.c_str(), static_cast<int>(reply.size()), level);
    return {trig, level};
}

template <class T>
std::pair<bool, int> JudgePort(T& det, int port, const std::string& reply)
{
    int level = -1;
    const bool trig = det.IsTrig(port, reply.c_str(), static_cast<int>(reply.size()), level);
    return {trig, level};
}

// Answers the scripted replies in turn (the last repeating) to requests that carry the header
// line the driver set; 401 to any other.
FakeReply Authorised(const FakeRequest& r, const std::string& name, const std::string& value,
                     std::vector<FakeReply>& script, size_t& next)
{
    if (r.Header(name) != value) {
        return FakeReply::Status(401);
    }
    const FakeReply reply = script[std::min(next, script.size() - 1)];
    ++next;
    return reply;
}

using LoginDetectors = vendortest::VendorTest;

}  // namespace

// A failed poll has the driver authorise the client again: while that works the states stay;
// when it fails they are reset. Every poll carries the driver's bearer header.
TEST_F(LoginDetectors, AbusMotionRenewsAuthorisationAfterAFailedPoll)
{
    Camera cam(Caps{{"api", "abus"}});
    cam.host.driver.connAuthHeaders = {"Authorization: Bearer abc123"};
    cam.host.driver.connAuthResults = {0, 0, 5};
    cam.host.driver.connAuthResult = 0;
    std::vector<FakeReply> script{
        FakeReply::Ok(R"({"result":[{"state":2}]})", "application/json"), FakeReply::Status(500),
        FakeReply::Ok(R"({"result":[{"state":0}]})", "application/json"), FakeReply::Status(500),
        FakeReply::Ok(R"({"result":[{"state":1}]})", "application/json")};
    size_t next = 0;
    cam.dev.On("GET", "/api/2/info/motion").Handle([&](const FakeRequest& r) {
        return Authorised(r, "Authorization", "Bearer abc123", script, next);
    });
    owtest::LogCapture logs;
    AbusMD md(cam.host.HandlerSet());
    ASSERT_EQ(0, md.Start());
    ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(4, vendortest::kSeamWaitUs));
    EXPECT_EQ(0, md.Stop());
    const TrigStates states = States(cam.host.eventBuf.Log().History());
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ((TrigStates{{true, 2}, {false, 0}, {false, 0}, {true, 1}}), TrigStates(states.begin(), states.begin() + 4));
    EXPECT_GE(cam.host.driver.CallCount("UpdateConnAuth"), 3);
    EXPECT_TRUE(logs.Contains("Failed to update http connection authentication. [5]"));
    for (const FakeRequest& r : cam.dev.Requests()) {
        EXPECT_EQ("Bearer abc123", r.Header("Authorization"));
    }
}

TEST_F(LoginDetectors, AbusReplyRules)
{
    Camera cam(Caps{{"api", "abus"}, {"alarm_input", "3"}});
    MDProbe md(cam.host.HandlerSet());
    ADProbe ad(cam.host.HandlerSet());
    DIProbe di(cam.host.HandlerSet());
    owtest::LogCapture logs;
    EXPECT_EQ(std::make_pair(true, 2), Judge(md, R"({"result":[{"state":2}]})"));
    EXPECT_EQ(std::make_pair(false, 0), Judge(md, R"({"result":[{"state":0}]})"));
    EXPECT_EQ(std::make_pair(false, 0), Judge(md, R"({"result":[{"state":"on"}]})"));
    EXPECT_EQ(std::make_pair(false, 0), Judge(md, R"({"other":1})"));
    EXPECT_TRUE(logs.Contains("Cna't get MD state."));
    EXPECT_EQ(std::make_pair(false, 0), Judge(md, ""));
    EXPECT_TRUE(logs.Contains("Get json params failed, error code: -1."));

    EXPECT_EQ(std::make_pair(true, 100), Judge(ad, R"({"result":{"value":1}})"));
    EXPECT_EQ(std::make_pair(false, 0), Judge(ad, R"({"result":{"value":0}})"));
    EXPECT_EQ(std::make_pair(false, 0), Judge(ad, R"({"value":1})"));

    const std::string dido = R"({"result":{"di":[{"state":0},{"state":1}]}})";
    EXPECT_EQ(std::make_pair(false, 0), JudgePort(di, 0, dido));
    EXPECT_EQ(std::make_pair(true, 100), JudgePort(di, 1, dido));
    EXPECT_EQ(std::make_pair(false, 0), JudgePort(di, 2, dido));
    EXPECT_TRUE(logs.Contains("Cna't get DI state for Idx 2"));
}

TEST_F(LoginDetectors, FlirInputListRules)
{
    Camera cam(Caps{{"api", "flir"}, {"alarm_input", "3"}});
    FlirProbe di(cam.host.HandlerSet());
    const std::string list = R"([{"name":"x"},{"id":"2","state":true},{"id":1,"state":false},{"id":"3"}])";
    EXPECT_EQ(std::make_pair(false, 0), JudgePort(di, 0, list));
    EXPECT_EQ(std::make_pair(true, 100), JudgePort(di, 1, list));
    EXPECT_EQ(std::make_pair(false, 0), JudgePort(di, 2, list));
    EXPECT_EQ(std::make_pair(false, 0), JudgePort(di, 3, list));
    const std::string object = R"({"a":{"id":"1","state":1},"b":{"id":"1","state":0}})";
    EXPECT_EQ(std::make_pair(true, 100), JudgePort(di, 0, object));
    owtest::LogCapture logs;
    EXPECT_EQ(std::make_pair(false, 0), JudgePort(di, 0, "<html>"));
    EXPECT_TRUE(logs.Contains("Cam[1]: Failed to digital input status."));
}

// Every 3 s the input list, each input judged; the login cookie the driver set goes along.
TEST_F(LoginDetectors, FlirPollsEveryThreeSecondsWithTheDriversCookie)
{
    Camera cam(Caps{{"api", "flir"}, {"alarm_input", "2"}});
    cam.host.driver.connAuthHeaders = {"Cookie: session=f1"};
    cam.host.driver.connAuthResult = 0;
    std::vector<FakeReply> script{FakeReply::Ok(R"([{"id":"1","state":false},{"id":"2","state":true}])", "application/json")};
    size_t next = 0;
    cam.dev.On("GET", "/api/device/io/inputs").Handle([&](const FakeRequest& r) {
        return Authorised(r, "Cookie", "session=f1", script, next);
    });
    FLIRDI di(cam.host.HandlerSet());
    ASSERT_EQ(0, di.Start());
    ASSERT_TRUE(cam.dev.WaitForRequests(2));
    EXPECT_EQ(0, di.Stop());
    EXPECT_TRUE(vendortest::WaitForState(cam.host.eventBufMap.Log(), {true, 100}, 1));
    const TrigStates states = States(cam.host.eventBufMap.Log().History());
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ((TrigStates{{false, 0}, {true, 100}}), TrigStates(states.begin(), states.begin() + 2));
    EXPECT_EQ(3000000, clock.Sleeps().at(0));
}

TEST_F(LoginDetectors, ChundaPostsForTheMotionStatus)
{
    Camera cam(Caps{{"api", "chunda"}});
    cam.host.driver.connAuthHeaders = {"Cookie: sid=c9", "Referer: /subpages/motiondetect.html"};
    cam.host.driver.connAuthResult = 0;
    std::vector<FakeReply> script{FakeReply::Ok("<status><move>1</move></status>", "text/xml"),
                                  FakeReply::Ok("<status><move>0</move></status>", "text/xml")};
    size_t next = 0;
    cam.dev.On("POST", "/action/get").Handle([&](const FakeRequest& r) {
        return Authorised(r, "Cookie", "sid=c9", script, next);
    });
    ChundaMD md(cam.host.HandlerSet());
    ASSERT_EQ(0, md.Start());
    ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(2, vendortest::kSeamWaitUs));
    EXPECT_EQ(0, md.Stop());
    const TrigStates states = States(cam.host.eventBuf.Log().History());
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), TrigStates(states.begin(), states.begin() + 2));
    const FakeRequest req = cam.dev.Request(0);
    EXPECT_EQ("/action/get?subject=mdstatus", req.target);
    EXPECT_EQ("", req.body);

    ChundaProbe probe(cam.host.HandlerSet());
    EXPECT_EQ(std::make_pair(true, 100), Judge(probe, "<a><move>7</move></a>"));
    EXPECT_EQ(std::make_pair(false, 0), Judge(probe, "<a><move>0</move></a>"));
    EXPECT_EQ(std::make_pair(false, 0), Judge(probe, "<a><move></move></a>"));
    EXPECT_EQ(std::make_pair(false, 0), Judge(probe, "<a><still>1</still></a>"));
    EXPECT_EQ(std::make_pair(false, 0), Judge(probe, "<a><move>1"));
}
