// Instar detectors: one data channel of '$' frames serves the camera's motion, audio, PIR, input
// and app detectors; the message rules on the fake clock; keep-alives and broken frames give no
// trigger, and the channel reopens after the camera closes it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "eventstreams.h"
#include "logcapture.h"
#include "utils/dputils.h"
#include "makers/instardetector.h"
#include "vendortest.h"

using owtest::FakeReply;
using vendortest::Events;
using vendortest::States;
using vendortest::TrigStates;
using vendortest::WaitForState;

namespace {

using Caps = std::map<std::string, std::string>;

struct Instar : vendortest::VendorTest {};

const char kHead[] = "HTTP/1.1 200 OK\r\nServer: x\r\n\r\nCseq: 1\r\nSession: 5\r\n\r\n";
const char kDataRoute[] = ".*/livestream/11";
const std::pair<bool, int> kOn{true, 100};
const std::pair<bool, int> kOff{false, 0};

std::string Frames(const std::vector<std::string>& texts)
{
    std::string out;
    for (const std::string& t : texts) {
        out += owtest::InstarFrame(t);
    }
    return out;
}

std::vector<DetAppParam> AppsOf(const std::vector<int>& indexes)
{
    std::vector<DetAppParam> apps;
    for (int i : indexes) {
        DetAppParam app;
        app.name = "app" + std::to_string(i);
        app.appIndex = i;
        apps.push_back(app);
    }
    return apps;
}

// The distinct states of a history.
std::set<std::pair<bool, int>> Distinct(const TrigStates& states) { return {states.begin(), states.end()}; }

}  // namespace

// One channel serves all five detectors of the camera: each message text triggers the detector
// whose key it holds, the others report it off; keep-alives trigger nothing. Only the first
// detector connects, with the camera's account in Basic form, and no log line holds the password.
TEST_F(Instar, OneDataChannelServesEveryDetectorOfTheCamera)
{
    const Caps caps{{"api", "foscam-h264"}, {"alarm_input", "2"}, {"api_specific", "NEW_HTTP_FORMAT"}};
    owtest::FakeDevice dev;
    owtest::DetHost md(caps, 3), ad(caps, 3), pd(caps, 3), di(caps, 3), app(caps, 3);
    for (owtest::DetHost* h : {&md, &ad, &pd, &di, &app}) {
        CamMediatorInfo info = h->mediator.Info();
        info.password = "s3cret-Instar";
        h->mediator.SetInfo(info);
        h->PointAt(dev.Host(), dev.Port());
    }
    dev.OnRegex("GET", kDataRoute)
        .Reply(FakeReply::Raw(""))
        .TakeOver(owtest::StreamSession(kHead,
                                        {Frames({"keepalive", "motion|1", "audioalarm|0", "piralarm|0", "alarmin:2|0",
                                                 "person|0", "keepalive"})},
                                        true));
    owtest::LogCapture logs;
    {
        InstarMD mdDet(md.HandlerSet());
        InstarAD adDet(ad.HandlerSet());
        InstarPD pdDet(pd.HandlerSet());
        InstarDI diDet(di.HandlerSet());
        InstarApp appDet(app.HandlerSet(), AppsOf({0, 2}));
        // The detectors the channel serves first: a text reaching one not started yet reports off.
        for (DetectorBase* d : std::vector<DetectorBase*>{&appDet, &diDet, &pdDet, &adDet, &mdDet}) {
            ASSERT_EQ(0, d->Start());
        }
        for (owtest::DetHost* h : {&md, &ad, &pd}) {
            EXPECT_TRUE(WaitForState(h->eventBuf.Log(), kOn));
        }
        EXPECT_TRUE(WaitForState(di.eventBufMap.Log(), kOn, 1));
        EXPECT_TRUE(WaitForState(app.eventBufMap.Log(), kOn, 0));
    }
    for (owtest::DetHost* h : {&md, &ad, &pd}) {
        const TrigStates states = States(h->eventBuf.Log().History());
        EXPECT_EQ((std::set<std::pair<bool, int>>{kOn, kOff}), Distinct(states));
        const TrigStates events = Events(states);
        EXPECT_EQ((TrigStates{kOn, kOff}), TrigStates(events.begin(), events.begin() + 2));
    }
    EXPECT_EQ((std::set<std::pair<bool, int>>{kOn, kOff}), Distinct(States(di.eventBufMap.Log().History(), 1)));
    EXPECT_EQ((std::set<std::pair<bool, int>>{kOff}), Distinct(States(di.eventBufMap.Log().History(), 0)));
    EXPECT_EQ((std::set<std::pair<bool, int>>{kOn, kOff}), Distinct(States(app.eventBufMap.Log().History(), 0)));
    EXPECT_EQ((std::set<std::pair<bool, int>>{kOff}), Distinct(States(app.eventBufMap.Log().History(), 2)));
    for (const EventRecord& r : app.eventBufMap.Log().History()) {
        EXPECT_TRUE(r.index == 0 || r.index == 2) << r.index;
    }
    EXPECT_EQ(1, dev.ConnectionCount());
    const owtest::FakeRequest req = dev.Request(0);
    EXPECT_EQ("http://127.0.0.1:" + std::to_string(dev.Port()) + "/livestream/11?action=play&media=data", req.target);
    const std::string pair = "admin:s3cret-Instar";
    const std::string basic = HttpBase64EncodeUnsigned(reinterpret_cast<const unsigned char*>(pair.data()),
                                                       static_cast<unsigned>(pair.size()), false);
    EXPECT_EQ("Basic " + basic, req.Header("authorization"));
    EXPECT_TRUE(logs.Contains("Target key: audioalarm, Buffer: audioalarm|0"));
    EXPECT_FALSE(logs.Contains("s3cret-Instar"));
    EXPECT_FALSE(logs.Contains(basic));
}

// Keep-alives and broken frames give no trigger: a text cut to the read buffer loses the key
// behind it, a frame cut short by the close and a length field below the header end the
// connection unread. The channel reopens each time; the third connection's alarm triggers once.
TEST_F(Instar, KeepAlivesAndBrokenFramesGiveNothingTheChannelReopens)
{
    owtest::FakeDevice dev;
    owtest::DetHost host({{"api", "foscam-h264"}, {"api_specific", "NEW_HTTP_FORMAT"}}, 4);
    host.PointAt(dev.Host(), dev.Port());
    std::atomic<int> connection{0};
    dev.OnRegex("GET", kDataRoute).Reply(FakeReply::Raw("")).TakeOver([&](owtest::FakeSession& s) {
        const int n = connection++;
        if (n == 0) {
            owtest::StreamSession(kHead, {Frames({"keepalive", "keepalive", std::string(1100, 'x') + "audioalarm|1"}) +
                                          owtest::InstarFrameWithLength(2000, "audioalarm|1")})(s);
        } else if (n == 1) {
            owtest::StreamSession(kHead, {Frames({"keepalive"}) + owtest::InstarFrameWithLength(5, "audioalarm|1")})(s);
        } else {
            owtest::StreamSession(kHead, {Frames({"keepalive", "audioalarm|1", "keepalive"})}, true)(s);
        }
    });
    {
        InstarAD ad(host.HandlerSet());
        ASSERT_EQ(0, ad.Start());
        EXPECT_TRUE(WaitForState(host.eventBuf.Log(), kOn));
    }
    EXPECT_EQ(3, dev.ConnectionCount());
    const TrigStates events = Events(States(host.eventBuf.Log().History()));
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ((TrigStates{kOn, kOff}), TrigStates(events.begin(), events.begin() + 2));
    // The trigger of the third connection, held at most by its keep-alive, then the ticks.
    EXPECT_LE(events.size(), 4u);
}

// A detector stopped and started again reads the channel again and keeps its routine ticks:
// on the silent channel, only a tick reports the alarm of each run off.
TEST_F(Instar, RestartedDetectorKeepsItsRoutine)
{
    owtest::FakeDevice dev;
    owtest::DetHost host({{"api", "foscam-h264"}, {"api_specific", "NEW_HTTP_FORMAT"}}, 9);
    host.PointAt(dev.Host(), dev.Port());
    dev.OnRegex("GET", kDataRoute)
        .Reply(FakeReply::Raw(""))
        .TakeOver(owtest::StreamSession(kHead, {Frames({"audioalarm|1"})}, true));
    InstarAD ad(host.HandlerSet());
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const size_t from = host.eventBuf.Log().History().size();
        ASSERT_EQ(0, ad.Start());
        EXPECT_TRUE(host.eventBuf.Log().WaitUntil(
            [from](const EventHistory& h) {
                const TrigStates states = Events(States(EventHistory(h.begin() + static_cast<long>(from), h.end())));
                return states.size() >= 2 && states[0] == kOn && states[1] == kOff;
            },
            vendortest::kSeamWaitUs));
        EXPECT_EQ(0, ad.Stop());
    }
    EXPECT_EQ(2, dev.ConnectionCount());
}

// The message rules, step by step on the fake clock: only a keep-alive holds a trigger, for 2 s
// after it was raised; a routine tick (empty text) reports off at once but keeps the flag.
TEST_F(Instar, MessageRulesOnTheClock)
{
    enum Kind { MD, AD, PD, DI0, DI1 };
    struct Step {
        int advanceSec;
        const char* text;  // null: a null message
        std::pair<bool, int> expect;
    };
    struct Case {
        const char* name;
        Kind kind;
        const char* apiSpecific;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"audio: keep-alives hold 2 s after the alarm",
         AD,
         "",
         {{0, "audioalarm", kOn}, {1, "keepalive", kOn}, {1, "keepalive", kOff}, {0, "audioalarm|0", kOn},
          {3, "keepalive", kOff}, {0, "keepalive", kOff}}},
        {"audio: a tick reports off at once, the flag stays for keep-alives",
         AD,
         "",
         {{0, "audioalarm", kOn}, {0, "", kOff}, {1, "keepalive", kOn}, {1, "", kOff}, {0, "keepalive", kOff}}},
        {"audio: any other text reports off", AD, "", {{0, "xaudioalarmx", kOn}, {0, "motion|1", kOff}}},
        {"motion: pieces between '|' beginning with 1 to 4",
         MD,
         "",
         {{0, "md|1", kOn}, {0, "md|0|5|x", kOff}, {0, "||4th||", kOn}, {0, "md 1", kOff}, {0, "|", kOff},
          {0, "a|9|3", kOn}}},
        {"motion V2: any '-' triggers, ';' does not split",
         MD,
         "MD_KEY_V2",
         {{0, "md-0", kOn}, {0, "md;1", kOff}, {0, "-", kOn}, {0, "md|1", kOff}}},
        {"PIR", PD, "", {{0, "piralarm", kOn}, {0, "alarmin:1", kOff}}},
        {"PIR V2: the first input's key", PD, "PD_KEY_V2", {{0, "alarmin:1", kOn}, {0, "piralarm", kOff}}},
        {"input 1", DI0, "", {{0, "alarmin:1", kOn}, {0, "alarmin:2", kOff}, {0, "alarmin:1|0", kOn}}},
        {"input 2", DI1, "", {{0, "alarmin:1", kOff}, {0, "alarmin:2", kOn}, {1, "keepalive", kOn}}},
        {"a null message", MD, "", {{0, nullptr, kOff}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::DetHost host({{"api", "foscam-h264"}, {"alarm_input", "2"}, {"api_specific", c.apiSpecific}}, 5);
        owtest::LogCapture logs;
        std::unique_ptr<InstarDetector> det;
        switch (c.kind) {
        case MD:
            det.reset(new InstarMD(host.HandlerSet()));
            break;
        case AD:
            det.reset(new InstarAD(host.HandlerSet()));
            break;
        case PD:
            det.reset(new InstarPD(host.HandlerSet()));
            break;
        default:
            det.reset(new InstarDI(host.HandlerSet()));
            break;
        }
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.text != nullptr ? s.text : "(null)");
            clock.Advance(s.advanceSec * 1000000LL);
            const int length = s.text != nullptr ? static_cast<int>(strlen(s.text)) + 1 : 0;
            int level = -1;
            bool trig = false;
            if (c.kind == DI0 || c.kind == DI1) {
                trig = det->IsTrig(c.kind == DI0 ? 0 : 1, s.text, length, level);
            } else {
                trig = det->IsTrig(s.text, length, level);
            }
            EXPECT_EQ(s.expect, std::make_pair(trig, level));
        }
        if (c.steps.front().text == nullptr) {
            EXPECT_TRUE(logs.Contains("Cam[5]: Incorrect parameters!"));
        }
    }
}

// The two inputs keep their own flags: a keep-alive holds the one raised 1 s ago, not the one
// raised 2 s ago. Ports outside the camera's inputs, and a camera without inputs, report off.
TEST_F(Instar, InputsKeepTheirOwnFlags)
{
    owtest::DetHost host({{"api", "foscam-h264"}, {"alarm_input", "2"}}, 6);
    InstarDI di(host.HandlerSet());
    int level = 0;
    const char first[] = "alarmin:1";
    const char second[] = "alarmin:2";
    const char keep[] = "keepalive";
    EXPECT_TRUE(di.IsTrig(0, first, sizeof(first), level));
    clock.Advance(1000000);
    EXPECT_TRUE(di.IsTrig(1, second, sizeof(second), level));
    clock.Advance(1000000);
    EXPECT_FALSE(di.IsTrig(0, keep, sizeof(keep), level));
    EXPECT_TRUE(di.IsTrig(1, keep, sizeof(keep), level));
    EXPECT_EQ(100, level);
    EXPECT_FALSE(di.IsTrig(2, second, sizeof(second), level));
    EXPECT_EQ(0, level);

    owtest::DetHost none({{"api", "foscam-h264"}, {"alarm_input", "0"}}, 7);
    owtest::LogCapture logs;
    InstarDI noInputs(none.HandlerSet());
    EXPECT_TRUE(logs.Contains("Cam[7] InstarDI: No DI inputs configured (count=0)"));
    EXPECT_FALSE(noInputs.IsTrig(0, first, sizeof(first), level));
}

// Apps 0 and 2: "person" reports app 0 on and app 2 off; ticks keep app 0 on for 2 s after the
// word, then report it off. An index beyond the words is always off; a negative one is skipped.
TEST_F(Instar, AppsStayOnTwoSecondsAfterTheirWord)
{
    owtest::DetHost host({{"api", "foscam-h264"}}, 8);
    InstarApp app(host.HandlerSet(), AppsOf({0, 2, 4, -1}));
    const char tick[1] = {'\0'};
    const char person[] = "event person|1";
    const char animal[] = "animal car person";
    struct Step {
        int advanceSec;
        const char* text;
        int length;
        TrigStates expect;  // apps 0, 2, 4
    };
    const Step steps[] = {
        {0, tick, 1, {kOff, kOff, kOff}},
        {0, person, sizeof(person), {kOn, kOff, kOff}},
        {1, tick, 1, {kOn, kOff, kOff}},
        {1, tick, 1, {kOff, kOff, kOff}},
        {0, animal, sizeof(animal), {kOn, kOn, kOff}},
        {2, tick, 1, {kOff, kOff, kOff}},
        // The word behind the message's end is not read.
        {0, person, 6, {kOff, kOff, kOff}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.text, static_cast<size_t>(s.length)));
        clock.Advance(s.advanceSec * 1000000LL);
        const size_t before = host.eventBufMap.Log().History().size();
        app.UpdateSts(s.text, s.length);
        const EventHistory h = host.eventBufMap.Log().History();
        ASSERT_EQ(before + 3, h.size());
        TrigStates got;
        for (size_t i = before; i < h.size(); ++i) {
            EXPECT_EQ(i - before == 0 ? 0 : i - before == 1 ? 2 : 4, h[i].index);
            got.emplace_back(h[i].trig, h[i].level);
        }
        EXPECT_EQ(s.expect, got);
    }
}
