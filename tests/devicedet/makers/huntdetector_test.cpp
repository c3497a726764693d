// Hunt detectors against fake cameras: the first generation's pages of "<br>" lines polled by
// its own loop, the second generation's parameter pages, and the login thread that keeps every
// second-generation camera logged in with its own account.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "logcapture.h"
#include "owclock.h"
#include "makers/huntdetector.h"
#include "vendortest.h"

using owtest::FakeReply;
using owtest::FakeRequest;
using vendortest::Camera;
using vendortest::Events;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct Hunt : vendortest::VendorTest {
    void TearDown() override
    {
        vendortest::VendorTest::TearDown();
        EXPECT_EQ(0u, HuntV2Detector::LoginCameraCount()) << "a camera remains in the login list";
    }
};

using Caps = std::map<std::string, std::string>;

struct MDProbe : HuntMD {
    using HuntMD::HuntMD;
    using HuntMD::GetPathPort;
};
struct V2MDProbe : HuntV2MD {
    using HuntV2MD::HuntV2MD;
    using HuntV2MD::IsTrig;
};
struct V2DIProbe : HuntV2DI {
    using HuntV2DI::HuntV2DI;
    using HuntV2DI::IsTrig;
};

void SetAccount(owtest::DetHost& host, const std::string& user, const std::string& password,
                const std::string& channel = "1")
{
    CamMediatorInfo info = host.mediator.Info();
    info.user = user;
    info.password = password;
    info.channel = channel;
    host.mediator.SetInfo(info);
}

// Login requests of one camera, with the seam's time of each.
struct LoginLog {
    void Serve(owtest::FakeDevice& dev)
    {
        dev.On("GET", "/cgi-bin/param.cgi").WithQuery("Mode", "Login").Handle([this](const FakeRequest& r) {
            std::lock_guard<std::mutex> lock(mutex);
            requests.push_back(r);
            timesUs.push_back(OWClock::MonotonicUs());
            return FakeReply::Ok("Login OK<br>", "text/html");
        });
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return requests.size();
    }
    bool WaitFor(size_t n)
    {
        for (int i = 0; i < 10000 && Count() < n; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Count() >= n;
    }
    std::mutex mutex;
    std::vector<FakeRequest> requests;
    std::vector<int64_t> timesUs;
};

}  // namespace

TEST_F(Hunt, FirstGenerationMotionPageUntilStopped)
{
    Camera cam(Caps{{"api", "hunt"}, {"api_specific", "USER_AGENT_DVR"}});
    SetAccount(cam.host, "admin", "pw", "3");
    cam.dev.On("GET", "/GetMotionDetect.cgi")
        .Replies({FakeReply::Ok("Motion0_Status=1<br>Motion1_Status=0<br>", "text/html"),
                  FakeReply::Ok("Motion0_Status=0<br>", "text/html"), FakeReply::Status(500),
                  FakeReply::Ok("Motion0_Status=2<br>", "text/html"), FakeReply::Ok("Other=1<br>", "text/html")});
    HuntMD md(cam.host.HandlerSet());
    ASSERT_EQ(0, md.Start());
    ASSERT_TRUE(cam.dev.WaitForRequests(6));
    EXPECT_EQ(0, md.Stop());
    const TrigStates states = States(cam.host.eventBuf.Log().History());
    ASSERT_GE(states.size(), 5u);
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}, {false, 0}, {true, 100}, {false, 0}}),
              TrigStates(states.begin(), states.begin() + 5));
    const FakeRequest req = cam.dev.Request(0);
    EXPECT_EQ("/GetMotionDetect.cgi?CH=2", req.target);
    EXPECT_EQ("DVR Server", req.Header("User-Agent"));
    // Paced at one poll a second on the seam.
    EXPECT_GE(clock.SleptUs(), 5 * 1000000LL);

    struct Case {
        const char* channel;
        const char* path;
    } paths[] = {{"1", "GetMotionDetect.cgi"}, {"0", "GetMotionDetect.cgi"}, {"", "GetMotionDetect.cgi"},
                 {"2", "GetMotionDetect.cgi?CH=1"}, {"3", "GetMotionDetect.cgi?CH=2"}};
    for (const Case& c : paths) {
        SetAccount(cam.host, "admin", "pw", c.channel);
        MDProbe probe(cam.host.HandlerSet());
        std::string path;
        int port = 0;
        EXPECT_EQ(0, probe.GetPathPort(path, port));
        EXPECT_EQ(c.path, path) << c.channel;
        EXPECT_EQ(cam.dev.Port(), port);
    }
}

TEST_F(Hunt, FirstGenerationInputsByPort)
{
    Camera cam(Caps{{"api", "hunt"}, {"alarm_input", "2"}});
    cam.dev.On("GET", "/GetGPIO.cgi")
        .Replies({FakeReply::Ok("Input1Trig=0<br>Input2Trig=1<br>", "text/html"), FakeReply::Status(404),
                  FakeReply::Ok("Input1Trig=1<br>Input2Trig=0<br>", "text/html")});
    HuntDI di(cam.host.HandlerSet());
    ASSERT_EQ(0, di.Start());
    ASSERT_TRUE(cam.dev.WaitForRequests(4));
    EXPECT_EQ(0, di.Stop());
    const EventHistory h = cam.host.eventBufMap.Log().History();
    const TrigStates port0 = States(h, 0);
    const TrigStates port1 = States(h, 1);
    ASSERT_GE(port0.size(), 3u);
    ASSERT_GE(port1.size(), 3u);
    EXPECT_EQ((TrigStates{{false, 0}, {false, 0}, {true, 1}}), TrigStates(port0.begin(), port0.begin() + 3));
    EXPECT_EQ((TrigStates{{true, 1}, {false, 0}, {false, 0}}), TrigStates(port1.begin(), port1.begin() + 3));
    EXPECT_EQ("/GetGPIO.cgi", cam.dev.Request(0).target);
}

TEST_F(Hunt, SecondGenerationReplyRules)
{
    Camera plain(Caps{{"api", "huntv2"}, {"alarm_input", "2"}});
    Camera all(Caps{{"api", "huntv2"}, {"api_specific", "MD_DETECT_ALL"}}, 2);
    V2MDProbe one(plain.host.HandlerSet());
    V2MDProbe three(all.host.HandlerSet());
    V2DIProbe di(plain.host.HandlerSet());
    struct Case {
        std::string reply;
        bool oneRegion, threeRegions;
    } motion[] = {
        {"roi0=0<br>roi1=1<br>", false, true},
        {"roi0=1<br>", true, true},
        {"roi2=1<br>roi3=1<br>", false, true},
        {"roi3=1<br>", false, false},
        {"", false, false},
    };
    for (const Case& c : motion) {
        int level = -1;
        EXPECT_EQ(c.oneRegion, one.IsTrig(c.reply.c_str(), static_cast<int>(c.reply.size()), level)) << c.reply;
        EXPECT_EQ(c.oneRegion ? 100 : 0, level);
        EXPECT_EQ(c.threeRegions, three.IsTrig(c.reply.c_str(), static_cast<int>(c.reply.size()), level)) << c.reply;
        EXPECT_EQ(c.threeRegions ? 100 : 0, level);
    }
    int level = -1;
    EXPECT_TRUE(di.IsTrig(0, "DI-Now=0<br>", 12, level));
    EXPECT_EQ(1, level);
    EXPECT_TRUE(di.IsTrig(1, "DI-Now=0<br>", 12, level));
    EXPECT_FALSE(di.IsTrig(1, "DI-Now=1<br>", 12, level));
    EXPECT_EQ(0, level);
    EXPECT_FALSE(di.IsTrig(0, nullptr, 0, level));
}

// Two cameras in one process: each is logged in every 10 s with its own account (one login a
// camera, however many of its detectors there are), the first over TLS as its mediator says;
// the thread ends with the last detector and a later one starts it again. No log line holds a
// password.
TEST_F(Hunt, EveryCameraLogsInEveryTenSecondsWithItsOwnAccount)
{
    Camera first(Caps{{"api", "huntv2"}, {"alarm_input", "1"}}, 1, true);
    Camera second(Caps{{"api", "huntv2"}}, 2);
    SetAccount(first.host, "admin", "a&b c%");
    SetAccount(second.host, "op er", "pw2");
    LoginLog firstLogins;
    LoginLog secondLogins;
    firstLogins.Serve(first.dev);
    secondLogins.Serve(second.dev);
    owtest::LogCapture logs;
    {
        HuntV2MD md1(first.host.HandlerSet());
        HuntV2DI di1(first.host.HandlerSet());
        HuntV2MD md2(second.host.HandlerSet());
        EXPECT_EQ(2u, HuntV2Detector::LoginCameraCount());
        ASSERT_TRUE(firstLogins.WaitFor(3));
        ASSERT_TRUE(secondLogins.WaitFor(3));
    }
    EXPECT_EQ(0u, HuntV2Detector::LoginCameraCount());
    const auto check = [](LoginLog& log, const std::string& user, const std::string& password, bool tls,
                          const std::string& query) {
        std::lock_guard<std::mutex> lock(log.mutex);
        for (size_t i = 0; i < log.requests.size(); ++i) {
            const FakeRequest& r = log.requests[i];
            EXPECT_EQ(user, r.Query("ID"));
            EXPECT_EQ(password, r.Query("PWD"));
            EXPECT_EQ(query, r.queryString);
            EXPECT_EQ(tls, r.tls);
            if (i > 0) {
                EXPECT_EQ(10000000, log.timesUs[i] - log.timesUs[i - 1]) << i;
            }
        }
    };
    check(firstLogins, "admin", "a&b c%", true, "Mode=Login&ID=admin&PWD=a%26b%20c%25");
    check(secondLogins, "op er", "pw2", false, "Mode=Login&ID=op%20er&PWD=pw2");
    for (const char* secret : {"a&b", "a%26b"}) {
        EXPECT_EQ(std::string::npos, logs.Text().find(secret)) << logs.Text();
    }

    // A detector made after the thread ended starts a new one: its first login goes at once.
    const size_t before = secondLogins.Count();
    {
        HuntV2DI late(second.host.HandlerSet());
        ASSERT_TRUE(secondLogins.WaitFor(before + 1));
    }
    EXPECT_EQ(0u, HuntV2Detector::LoginCameraCount());
}

// A login that cannot reach the camera is logged every 10 s and changes no event state; the
// second generation polls through the transport meanwhile.
TEST_F(Hunt, FailedLoginLoggedAndPollingGoesOn)
{
    Camera cam(Caps{{"api", "huntv2"}});
    SetAccount(cam.host, "admin", "s3cret!");
    cam.dev.On("GET", "/cgi-bin/param.cgi").WithQuery("Mode", "List").Reply(FakeReply::Ok("roi0=1<br>", "text/html"));
    owtest::LogCapture logs;
    {
        owtest::DetHost gone(Caps{{"api", "huntv2"}}, 3);
        gone.PointAt("127.0.0.1", 1, false);
        HuntV2MD lost(gone.HandlerSet());
        HuntV2MD md(cam.host.HandlerSet());
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(vendortest::WaitForState(cam.host.eventBuf.Log(), {true, 100}));
        for (int i = 0; i < 5000 && !logs.Contains("Failed to login ["); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(0, md.Stop());
        EXPECT_EQ(0u, gone.eventBuf.Log().Count());
    }
    EXPECT_TRUE(logs.Contains("Failed to login ["));
    EXPECT_EQ(std::string::npos, logs.Text().find("s3cret")) << logs.Text();
    size_t polls = 0;
    for (const FakeRequest& r : cam.dev.Requests()) {
        polls += r.target == "/cgi-bin/param.cgi?Mode=List&Group=Event" ? 1 : 0;
    }
    EXPECT_GE(polls, 1u);
}
