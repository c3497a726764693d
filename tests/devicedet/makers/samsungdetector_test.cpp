// Samsung detectors: the older cameras' multipart streams (motion, tampering, audio, inputs),
// and the newer cameras' shared event-status stream with a remembered state per key (motion,
// tampering, audio, each input, doorbell) and the analytics events by app index.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "fakeauth.h"
#include "logcapture.h"
#include "core/shareddetregistry.h"
#include "makers/samsungdetector.h"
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

// The states of input ports 0 .. n - 1 on one part or line.
template <typename Judge>
TrigStates Ports(int n, const std::string& text, Judge judge)
{
    TrigStates got;
    for (int port = 0; port < n; ++port) {
        int level = -1;
        const bool trig = judge(port, text.c_str(), static_cast<int>(text.size()), level);
        got.emplace_back(trig, level);
    }
    return got;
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

// The older kinds side by side: "H" anywhere in the value of motion, tampering and audio, "H"
// exactly for an input ("IO0" and the input's number); the types are held directly (motion 0),
// outside the shared channel, each with its own control-CGI stream on the HTTP port.
TEST_F(Samsung, OlderKindsAndInputs)
{
    Camera cam(Caps{{"api", "samsung"}, {"alarm_input", "10"}});
    SamsungMD md(cam.host.HandlerSet());
    SamsungTD td(cam.host.HandlerSet());
    SamsungAD ad(cam.host.HandlerSet());
    SamsungDI di(cam.host.HandlerSet());
    EXPECT_EQ(0u, SharedDetRegistry::OwnerCount());
    struct Kind {
        detkit::RowJudge& det;
        int type;
        const char* what;
    } kinds[] = {{md, 0, "motion"}, {td, 3, "tampering"}, {ad, 4, "audio"}, {di, 2, "input"}};
    for (const Kind& k : kinds) {
        std::string path;
        int port = -1;
        EXPECT_EQ(0, k.det.PathPort(path, port));
        EXPECT_EQ(std::string("/cgi-bin/control.cgi?msubmenu=") + k.what + "&action=monitor", path);
        EXPECT_EQ(cam.dev.Port(), port);
    }
    EXPECT_EQ(0, md.GetDetType());
    EXPECT_EQ(3, td.GetDetType());
    EXPECT_EQ(4, ad.GetDetType());
    EXPECT_EQ(2, di.GetDetType());

    struct Row {
        const char* part;
        std::pair<bool, int> md, td, ad;
    };
    const std::vector<Row> rows = {
        {"motion:High\n", {true, 100}, {false, 0}, {false, 0}},
        {"tampering:H\naudio:OH\n", {false, 0}, {true, 100}, {true, 100}},
        {"tampering:L\naudio:L\nmotion:L", {false, 0}, {false, 0}, {false, 0}},
        {"tampering=H\naudio H\n", {false, 0}, {false, 0}, {false, 0}},
        {"", {false, 0}, {false, 0}, {false, 0}},
    };
    for (const Row& r : rows) {
        const int length = static_cast<int>(std::string(r.part).size());
        std::pair<bool, int> got[3];
        int i = 0;
        for (detkit::RowJudge* det : {static_cast<detkit::RowJudge*>(&md), static_cast<detkit::RowJudge*>(&td),
                                      static_cast<detkit::RowJudge*>(&ad)}) {
            int level = -1;
            const bool trig = det->Judge(-1, r.part, length, level);
            got[i++] = {trig, level};
        }
        EXPECT_EQ(r.md, got[0]) << r.part;
        EXPECT_EQ(r.td, got[1]) << r.part;
        EXPECT_EQ(r.ad, got[2]) << r.part;
    }

    const auto judgeDI = [&di](int port, const char* data, int length, int& level) {
        return static_cast<detkit::RowJudge&>(di).Judge(port, data, length, level);
    };
    TrigStates expected(10, {false, 0});
    expected[0] = {true, 1};
    EXPECT_EQ(expected, Ports(10, "IO01:H\n", judgeDI));
    EXPECT_EQ(TrigStates(10, {false, 0}), Ports(10, "IO01:High\nIO02:L\n", judgeDI));
    expected = TrigStates(10, {false, 0});
    expected[1] = {true, 1};
    expected[9] = {true, 1};
    EXPECT_EQ(expected, Ports(10, "IO01:L\nIO02: H\nIO010:H\n", judgeDI));
    EXPECT_EQ(TrigStates(10, {false, 0}), Ports(10, "motion:H\n", judgeDI));
    int level = -1;
    EXPECT_FALSE(static_cast<detkit::RowJudge&>(di).Judge(0, nullptr, 0, level));
}

// The input stream: each part judged for every input of the camera.
TEST_F(Samsung, OlderInputStream)
{
    Camera cam(Caps{{"api", "samsungv2"}, {"alarm_input", "2"}}, 4);
    cam.dev.On("GET", "/cgi-bin/control.cgi")
        .WithQuery("msubmenu", "input")
        .Reply(vendortest::OpenStream(Part("IO01:H\nIO02:L\n") + Part("IO01:High\nIO02:H\n")));
    SamsungDI di(cam.host.HandlerSet());
    ASSERT_EQ(0, di.Start());
    ASSERT_TRUE(vendortest::WaitForState(cam.host.eventBufMap.Log(), {true, 1}, 1));
    cam.dev.Stop();
    EXPECT_EQ(0, di.Stop());
    const EventHistory h = cam.host.eventBufMap.Log().History();
    EXPECT_EQ((TrigStates{{true, 1}, {false, 0}}), Events(States(h, 0)));
    EXPECT_EQ((TrigStates{{true, 1}, {false, 0}}), Events(States(h, 1)));
    const TrigStates port1 = States(h, 1);
    ASSERT_GE(port1.size(), 2u);
    EXPECT_EQ((TrigStates{{false, 0}, {true, 1}}), TrigStates(port1.begin(), port1.begin() + 2));
    EXPECT_EQ("/cgi-bin/control.cgi?msubmenu=input&action=monitor", cam.dev.Request(0).target);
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

// Tampering and audio keep their own states; each input its own bit ("AlarmInput.<n>", no
// channel part), a line without its key keeping it.
TEST_F(Samsung, NewerTamperingAudioAndInputStates)
{
    Camera cam(Caps{{"api", "samsungv3"}, {"alarm_input", "2"}});
    cam.host.driver.detChannel = "0";
    SamsungV3TD td(cam.host.HandlerSet());
    SamsungV3AD ad(cam.host.HandlerSet());
    SamsungV3DI di(cam.host.HandlerSet());
    EXPECT_EQ(3, td.GetDetType());
    EXPECT_EQ(4, ad.GetDetType());
    EXPECT_EQ(2, di.GetDetType());
    const auto judgeDI = [&di](int port, const char* data, int length, int& level) {
        return di.IsTrig(port, data, length, level);
    };
    struct Row {
        const char* line;
        std::pair<bool, int> td, ad;
        TrigStates inputs;
    };
    const std::vector<Row> rows = {
        {"Channel.0.Tampering=True", {true, 100}, {false, 0}, {{false, 0}, {false, 0}}},
        {"Channel.0.AudioDetection=TrueColor", {true, 100}, {true, 100}, {{false, 0}, {false, 0}}},
        {"AlarmInput.1=True", {true, 100}, {true, 100}, {{true, 100}, {false, 0}}},
        {"AlarmInput.2=False", {true, 100}, {true, 100}, {{true, 100}, {false, 0}}},
        {"AlarmInput.2=True", {true, 100}, {true, 100}, {{true, 100}, {true, 100}}},
        {"Channel.1.Tampering=False", {true, 100}, {true, 100}, {{true, 100}, {true, 100}}},
        {"Channel.0.Tampering=False", {false, 0}, {true, 100}, {{true, 100}, {true, 100}}},
        {"AlarmInput.1=False", {false, 0}, {true, 100}, {{false, 0}, {true, 100}}},
        {"Channel.0.AudioDetection=false", {false, 0}, {false, 0}, {{false, 0}, {true, 100}}},
        {"", {false, 0}, {false, 0}, {{false, 0}, {true, 100}}},
    };
    for (const Row& row : rows) {
        const int length = static_cast<int>(std::string(row.line).size());
        int level = -1;
        EXPECT_EQ(row.td.first, td.IsTrig(row.line, length, level)) << row.line;
        EXPECT_EQ(row.td.second, level) << row.line;
        level = -1;
        EXPECT_EQ(row.ad.first, ad.IsTrig(row.line, length, level)) << row.line;
        EXPECT_EQ(row.ad.second, level) << row.line;
        EXPECT_EQ(row.inputs, Ports(2, row.line, judgeDI)) << row.line;
    }
    // An index past the inputs counted at construction keeps no state.
    int level = -1;
    EXPECT_TRUE(di.IsTrig(2, "AlarmInput.3=True", 17, level));
    EXPECT_FALSE(di.IsTrig(2, "AlarmInput.1=True", 17, level));
    EXPECT_EQ(0, level);
}

// One status stream serves the inputs, tampering and audio of a camera: the first detector
// started reads it and hands every line to the others.
TEST_F(Samsung, NewerStatusStreamServesInputsTamperingAndAudio)
{
    LinePeer peer({"AlarmInput.2=True", "Channel.0.Tampering=True", "Channel.0.AudioDetection=True",
                   "AlarmInput.2=False", "Channel.0.Tampering=False", "Channel.0.AudioDetection=False"});
    const Caps cap{{"api", "samsungv3"}, {"alarm_input", "2"}};
    Camera cam(cap, 6);
    owtest::DetHost tdHost(cap, 6);
    owtest::DetHost adHost(cap, 6);
    for (owtest::DetHost* h : {&cam.host, &tdHost, &adHost}) {
        h->driver.detChannel = "0";
    }
    cam.dev.On("GET", "/stw-cgi/eventstatus.cgi").Reply(FakeReply::Raw("")).TakeOver([&peer](FakeSession& s) {
        peer.Serve(s);
    });
    {
        SamsungV3DI di(cam.host.HandlerSet());
        SamsungV3TD td(tdHost.HandlerSet());
        SamsungV3AD ad(adHost.HandlerSet());
        for (DetectorBase* d : std::vector<DetectorBase*>{&di, &td, &ad}) {
            ASSERT_EQ(0, d->Start());
        }
        const TrigStates onOff{{true, 100}, {false, 0}};
        EXPECT_TRUE(cam.host.eventBufMap.Log().WaitUntil(
            [&](const EventHistory& h) { return Events(States(h, 1)) == onOff; }, kSeamWaitUs));
        for (owtest::DetHost* h : {&tdHost, &adHost}) {
            EXPECT_TRUE(h->eventBuf.Log().WaitUntil(
                [&](const EventHistory& hist) { return Events(States(hist)) == onOff; }, kSeamWaitUs));
        }
        peer.Quit();
        EXPECT_EQ(0, di.Stop());
    }
    EXPECT_TRUE(Events(States(cam.host.eventBufMap.Log().History(), 0)).empty());
    EXPECT_EQ(1u, cam.dev.RequestCount());
    EXPECT_EQ(kStatusTarget, cam.dev.Request(0).target);
}
