// Samsung detectors: the older cameras' motion multipart stream, and the newer cameras' shared
// event-status stream with a remembered state per key (motion, doorbell) and the analytics
// events by app index.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "fakeauth.h"
#include "logcapture.h"
#include "vendor/samsungdetector.h"
#include "vendortest.h"

using owtest::FakeAuth;
using owtest::FakeReply;
using owtest::FakeSession;
using vendortest::Camera;
using vendortest::Events;
using vendortest::kSeamWaitUs;
using vendortest::LinePeer;
using vendortest::Part;
using vendortest::States;
using vendortest::TrigStates;

namespace {

using Caps = std::map<std::string, std::string>;
struct Samsung : vendortest::VendorTest {};

const char kSecret[] = "s3cr&t pw";
const char kStatusTarget[] = "/stw-cgi/eventstatus.cgi?msubmenu=eventstatus&action=monitordiff";

struct MDProbe : SamsungMD {
    using SamsungMD::IsTrig;
    using SamsungMD::SamsungMD;
};

void SetAccount(owtest::DetHost& host, const std::string& password)
{
    CamMediatorInfo info = host.mediator.Info();
    info.user = "admin";
    info.password = password;
    host.mediator.SetInfo(info);
}

DetAppParam App(int index)
{
    DetAppParam app;
    app.appIndex = index;
    return app;
}

}  // namespace

// The motion stream over TLS (the mediator's HTTPS flag) behind Digest: "H" anywhere in the
// motion value triggers; no log line holds the password.
TEST_F(Samsung, OlderMotionStreamOverTls)
{
    Camera cam(Caps{{"api", "samsung"}}, 1, true);
    SetAccount(cam.host, kSecret);
    cam.dev.SetAuth(FakeAuth::Digest("admin", kSecret));
    cam.dev.On("GET", "/cgi-bin/control.cgi")
        .WithQuery("msubmenu", "motion")
        .Reply(vendortest::OpenStream(Part("motion:High\n") + Part("motion:L\n") + Part("IO01:H\n")));
    owtest::LogCapture logs;
    {
        SamsungMD md(cam.host.HandlerSet());
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitUntil(
            [](const EventHistory& h) { return States(h).size() >= 3; }, kSeamWaitUs));
        cam.dev.Stop();
        EXPECT_EQ(0, md.Stop());
    }
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Events(States(cam.host.eventBuf.Log().History())));
    const owtest::FakeRequest last = cam.dev.Request(cam.dev.RequestCount() - 1);
    EXPECT_EQ("/cgi-bin/control.cgi?msubmenu=motion&action=monitor", last.target);
    EXPECT_EQ("Digest ", last.Header("authorization").substr(0, 7));
    EXPECT_EQ(std::string::npos, logs.Text().find(kSecret)) << logs.Text();
}

TEST_F(Samsung, OlderMotionRule)
{
    Camera cam(Caps{{"api", "samsungv2"}});
    MDProbe md(cam.host.HandlerSet());
    const std::vector<std::tuple<const char*, bool, int>> rows = {
        {"motion:High\n", true, 100}, {"motion: H", true, 100},    {"motion:L\n", false, 0},
        {"IO01:H\n", false, 0},       {"motion=H\n", false, 0},    {"", false, 0},
    };
    for (const auto& row : rows) {
        const std::string part = std::get<0>(row);
        int level = -1;
        EXPECT_EQ(std::get<1>(row), md.IsTrig(part.c_str(), static_cast<int>(part.size()), level)) << part;
        EXPECT_EQ(std::get<2>(row), level) << part;
    }
    int level = -1;
    EXPECT_FALSE(md.IsTrig(nullptr, 0, level));
}

// One status stream over TLS serves motion, the doorbell and the analytics apps of a camera;
// the channel is the one the driver names; no log line holds the password.
TEST_F(Samsung, NewerStatusStreamServesEveryTypeOfTheCamera)
{
    LinePeer peer({"Channel.0.MotionDetection=True", "Channel.0.Tampering=True", "Channel.0.ProximitySensor=True",
                   "Channel.0.VideoAnalytics.Loitering = True", "Channel.0.ObjectDetection.Face=True",
                   "Channel.0.ProximitySensor=False", "Channel.0.MotionDetection=False", "Channel.0.CallRequest=False",
                   "Channel.1.FaceDetection=False", "Channel.0.VideoAnalytics.Passing=True"});
    const Caps cap{{"api", "samsungv3"}};
    Camera cam(cap, 3, true);
    owtest::DetHost bellHost(cap, 3);
    owtest::DetHost appHost(cap, 3);
    for (owtest::DetHost* h : {&cam.host, &bellHost, &appHost}) {
        h->driver.detChannel = "0";
        SetAccount(*h, kSecret);
    }
    cam.dev.SetAuth(FakeAuth::Digest("admin", kSecret));
    cam.dev.On("GET", "/stw-cgi/eventstatus.cgi").Reply(FakeReply::Raw("")).TakeOver([&peer](FakeSession& s) {
        peer.Serve(s);
    });
    owtest::LogCapture logs;
    {
        SamsungV3MD md(cam.host.HandlerSet());
        SamsungV3Doorbell bell(bellHost.HandlerSet());
        SamsungV3App app(appHost.HandlerSet(), {App(9), App(2), App(5)});
        for (DetectorBase* d : std::vector<DetectorBase*>{&app, &bell, &md}) {
            ASSERT_EQ(0, d->Start());
        }
        const TrigStates onOff{{true, 100}, {false, 0}};
        for (owtest::DetHost* h : {&cam.host, &bellHost}) {
            EXPECT_TRUE(h->eventBuf.Log().WaitUntil(
                [&](const EventHistory& hist) { return Events(States(hist)) == onOff; }, kSeamWaitUs))
                << logs.Text();
        }
        EXPECT_TRUE(vendortest::WaitForState(appHost.eventBufMap.Log(), {true, 100}, 2));
        peer.Quit();
        EXPECT_EQ(0, md.Stop());
    }
    // Basic goes first over TLS to a camera of unknown scheme; its Digest challenge is answered
    // on a new connection, which then carries the stream.
    ASSERT_EQ(2u, cam.dev.RequestCount());
    EXPECT_EQ("Basic ", cam.dev.Request(0).Header("authorization").substr(0, 6));
    EXPECT_EQ("Digest ", cam.dev.Request(1).Header("authorization").substr(0, 7));
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(kStatusTarget, cam.dev.Request(i).target);
    }
    const EventHistory apps = appHost.eventBufMap.Log().History();
    EXPECT_EQ((TrigStates{{true, 100}}), Events(States(apps, 9)));
    EXPECT_EQ((TrigStates{{true, 100}}), Events(States(apps, 2)));
    // Index 4 (Passing) is not configured; index 5 never came.
    EXPECT_TRUE(States(apps, 4).empty());
    EXPECT_TRUE(Events(States(apps, 5)).empty());
    EXPECT_EQ(std::string::npos, logs.Text().find(kSecret)) << logs.Text();
}

// The remembered states, line by line: a line without the key re-reports the state; "True"
// anywhere in the value counts.
TEST_F(Samsung, NewerKeyRulesRememberTheLastReportedState)
{
    Camera cam(Caps{{"api", "samsungv3"}});
    cam.host.driver.detChannel = "0";
    SamsungV3MD md(cam.host.HandlerSet());
    SamsungV3Doorbell bell(cam.host.HandlerSet());
    struct Row {
        const char* line;
        std::pair<bool, int> motion;
        std::pair<bool, int> bell;
    };
    const std::vector<Row> rows = {
        {"Channel.0.MotionDetection=True", {true, 100}, {false, 0}},
        {"Channel.0.Tampering=True", {true, 100}, {false, 0}},
        {"Channel.10.MotionDetection=False", {true, 100}, {false, 0}},
        {"no separator", {true, 100}, {false, 0}},
        {"Channel.0.MotionDetection=False", {false, 0}, {false, 0}},
        {"Channel.0.MotionDetection=TrueColor", {true, 100}, {false, 0}},
        {"Channel.0.ProximitySensor=True", {true, 100}, {true, 100}},
        {"Channel.0.ProximitySensor=False", {true, 100}, {true, 100}},
        {"Channel.0.CallRequest=False", {true, 100}, {false, 0}},
        {"Channel.0.CallRequest=True", {true, 100}, {true, 100}},
        {"Channel.0.CallRequest=false", {true, 100}, {false, 0}},
    };
    for (const Row& row : rows) {
        const int length = static_cast<int>(std::string(row.line).size());
        int level = -1;
        EXPECT_EQ(row.motion.first, md.IsTrig(row.line, length, level)) << row.line;
        EXPECT_EQ(row.motion.second, level) << row.line;
        level = -1;
        EXPECT_EQ(row.bell.first, bell.IsTrig(row.line, length, level)) << row.line;
        EXPECT_EQ(row.bell.second, level) << row.line;
    }
}

// Analytics lines: trimmed name and value, two names for index 2, "True" as the value's first
// four characters; only configured apps are written.
TEST_F(Samsung, NewerAnalyticsLines)
{
    Camera cam(Caps{{"api", "samsungv3"}});
    cam.host.driver.detChannel = "0";
    SamsungV3App app(cam.host.HandlerSet(), {App(2), App(9), App(12)});
    const std::vector<std::tuple<std::string, int, bool>> rows = {
        {"Channel.0.VideoAnalytics.Loitering = True", 9, true},
        {"Channel.0.ObjectDetection.Face=True", 2, true},
        {"Channel.0.FaceDetection=False", 2, false},
        {"Channel.0.FaceDetection=TrueColor", 2, true},
        {"Channel.0.FogDetection= Tru", 12, false},
        {"Channel.0.VideoAnalytics.Intrusion=True", -1, false},
        {"Channel.1.VideoAnalytics.Loitering=True", -1, false},
        {"Channel.0.Unknown=True", -1, false},
        {"Channel.0.FogDetection", -1, false},
        {"", -1, false},
    };
    for (const auto& row : rows) {
        cam.host.eventBufMap.Log().Clear();
        const std::string& line = std::get<0>(row);
        app.UpdateSts(line.c_str(), static_cast<int>(line.size()));
        const EventHistory h = cam.host.eventBufMap.Log().History();
        if (std::get<1>(row) < 0) {
            EXPECT_TRUE(h.empty()) << line;
            continue;
        }
        const bool on = std::get<2>(row);
        EXPECT_EQ((TrigStates{{on, on ? 100 : 0}}), States(h)) << line;
        EXPECT_EQ((TrigStates{{on, on ? 100 : 0}}), States(h, std::get<1>(row))) << line;
    }
}
