// The ONVIF detectors against the event model of a camera on the SOAP device: one pull point
// per camera serves all five detection types, two cameras in one process keep their events
// apart, the subscription is renewed before the camera ends it and created again only when
// that fails, and the trigger decisions on their own (standard, once, ports, stale entries).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "core/shareddetregistry.h"
#include "detregistrycheck.h"
#include "dethost.h"
#include "logcapture.h"
#include "onvifdet/onvifeventdetectors.h"
#include "onvifeventmodel.h"
#include "soapdevice.h"
#include "tempdir.h"

using owtest::OnvifEventModel;

namespace {

using TrigStates = std::vector<std::pair<bool, int>>;

const char* kConfPath = "/var/packages/Ostwatch/target/device_pack/camera_support/ONVIF_event.conf";

// The pack's form: the capability's topic strings without prefixes, item types after "*".
const char* kMdTopic =
    "tns1:RuleEngine/tt:CellMotionDetector/Motion;VideoSourceConfigurationToken*ReferenceToken&"
    "VideoAnalyticsConfigurationToken*ReferenceToken&Rule*string;IsMotion*boolean";
const char* kDiTopic = "tns1:Device/tns1:Trigger/DigitalInput;InputToken*ReferenceToken;LogicalState*boolean";
const char* kTdTopic = "tns1:VideoSource/GlobalSceneChange/ImagingService;Source*ReferenceToken;State*boolean";
const char* kAdTopic =
    "tns1:AudioAnalytics/Audio/DetectedSound;AudioSourceConfigurationToken*ReferenceToken;IsSoundDetected*boolean";
const char* kDoTopic = "tns1:Device/Trigger/Relay;RelayToken*ReferenceToken;LogicalState*RelayLogicalState";

const char* kConf =
    "[MotionDetection]\n"
    "{RuleEngine/CellMotionDetector/Motion;VideoSourceConfigurationToken*ReferenceToken&"
    "VideoAnalyticsConfigurationToken*ReferenceToken&Rule*string;IsMotion*boolean}\n"
    "trigger_type = STANDARD\n"
    "trigger_value = x;@ANY@&@ANY@&@MD_WIN@;@BOOLEAN@\n"
    "[DigitalInput]\n"
    "{Device/Trigger/DigitalInput;InputToken*ReferenceToken;LogicalState*boolean}\n"
    "trigger_type = STANDARD\n"
    "trigger_value = x;@DI_PORT@;@BOOLEAN@\n"
    "[TamperingDetection]\n"
    "{VideoSource/GlobalSceneChange/ImagingService;Source*ReferenceToken;State*boolean}\n"
    "trigger_type = ONCE\n"
    "trigger_value = x;@ANY@;@BOOLEAN@\n"
    "[AudioDetection]\n"
    "{AudioAnalytics/Audio/DetectedSound;AudioSourceConfigurationToken*ReferenceToken;IsSoundDetected*boolean}\n"
    "trigger_type = STANDARD\n"
    "trigger_value = x;@ANY@;@BOOLEAN@\n"
    "[DigitalOutput]\n"
    "{Device/Trigger/Relay;RelayToken*ReferenceToken;LogicalState*RelayLogicalState}\n"
    "trigger_type = STANDARD\n"
    "trigger_value = x;@DO_PORT@;active\n";

std::string Motion(const std::string& rule, const std::string& value, const std::string& op = "Changed")
{
    return OnvifEventModel::Notification("tns1:RuleEngine/CellMotionDetector/Motion", op,
                                         {{"VideoSourceConfigurationToken", "VSC_1"},
                                          {"VideoAnalyticsConfigurationToken", "VAC_1"},
                                          {"Rule", rule}},
                                         {{"IsMotion", value}});
}

std::string Input(const std::string& token, const std::string& value)
{
    return OnvifEventModel::Notification("tt:Device/tt:Trigger/DigitalInput", "Changed", {{"InputToken", token}},
                                         {{"LogicalState", value}});
}

std::string Relay(const std::string& token, const std::string& value)
{
    return OnvifEventModel::Notification("tns1:Device/Trigger/Relay", "Changed", {{"RelayToken", token}},
                                         {{"LogicalState", value}});
}

std::string Tamper(const std::string& value)
{
    return OnvifEventModel::Notification("tns1:VideoSource/GlobalSceneChange/ImagingService", "Initialized",
                                         {{"Source", "VS_1"}}, {{"State", value}});
}

std::string Sound(const std::string& value)
{
    return OnvifEventModel::Notification("tns1:AudioAnalytics/Audio/DetectedSound", "Changed",
                                         {{"AudioSourceConfigurationToken", "AS_1"}}, {{"IsSoundDetected", value}});
}

// Consecutive equal states collapsed.
TrigStates Runs(const EventHistory& history, int index = -1)
{
    TrigStates out;
    for (const EventRecord& r : history) {
        if (index >= 0 && r.index != index) {
            continue;
        }
        const std::pair<bool, int> s(r.trig, r.level);
        if (out.empty() || out.back() != s) {
            out.push_back(s);
        }
    }
    return out;
}

// One ONVIF camera: its SOAP device with the event model and the device I/O service, the
// recorder's side with one event buffer per detection type, and the driver bound to it.
struct OnvifCamera {
    explicit OnvifCamera(int camId, const std::map<std::string, std::string>& extra = {})
        : host(Caps(extra), camId), driver("127.0.0.1", cam.Port(), "admin", "secret")
    {
        cam.Serve("/onvif/deviceio_service");
        cam.Answer("GetDigitalInputs", "deviceio/GetDigitalInputs.xml");
        cam.Answer("GetRelayOutputs", "deviceio/GetRelayOutputs.xml");
    }

    static std::map<std::string, std::string> Caps(const std::map<std::string, std::string>& extra)
    {
        std::map<std::string, std::string> caps = {{"api", "onvif"},
                                                   {"event_entry", "/onvif/event_service"},
                                                   {"deviceio_entry", "/onvif/deviceio_service"},
                                                   {"version_major", "2"},
                                                   {"version_minor", "60"},
                                                   {"alarm_input", "3"},
                                                   {"digital_output", "3"},
                                                   {"io_configurable", "per_di_detect"},
                                                   {"onvif_md_topic", kMdTopic},
                                                   {"onvif_di_topic", kDiTopic},
                                                   {"onvif_td_topic", kTdTopic},
                                                   {"onvif_ad_topic", kAdTopic},
                                                   {"onvif_do_topic", kDoTopic}};
        for (const auto& kv : extra) {
            caps[kv.first] = kv.second;
        }
        return caps;
    }

    // The handler set of one detector, reporting into `buf` or `map`.
    DetHandlerSet Set(EventBuf* buf, EventBufMap* map)
    {
        DetHandlerSet set = host.HandlerSet();
        set.pDeviceAPI = &driver;
        set.EventBufHdlObj = EventBufHandler(buf);
        set.EventBufMapHdlObj = EventBufMapHandler(map);
        return set;
    }

    owtest::SoapDevice cam{"admin", "secret"};
    OnvifEventModel events{cam};
    owtest::DetHost host;
    owtest::TestDetDriver driver;
    EventBuf mdBuf, tdBuf, adBuf, unusedBuf;
    EventBufMap diMap, doMap, unusedMap;
};

// The five detectors of one camera, the motion detector made first (it pulls).
struct FiveDetectors {
    explicit FiveDetectors(OnvifCamera& c)
        : md(c.Set(&c.mdBuf, &c.unusedMap)),
          di(c.Set(&c.unusedBuf, &c.diMap)),
          td(c.Set(&c.tdBuf, &c.unusedMap)),
          ad(c.Set(&c.adBuf, &c.unusedMap)),
          dout(c.Set(&c.unusedBuf, &c.doMap))
    {
    }
    void Start()
    {
        for (DetectorBase* d : Members()) {
            ASSERT_EQ(0, d->Start());
        }
        ASSERT_EQ(0, md.Start());
    }
    std::vector<DetectorBase*> Members() { return {&di, &td, &ad, &dout}; }

    OnvifMD md;
    OnvifDI di;
    OnvifTD td;
    OnvifAD ad;
    OnvifDO dout;
};

bool WaitServed(const OnvifEventModel& events, int n)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (events.Served() < n) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class OnvifPullPointTest : public owtest::DetRegistryTest {
protected:
    OnvifPullPointTest() { dir.WriteFile(kConfPath, kConf); }
    owtest::TempDir dir;
};

// Members stop first: the owner's next pull turns their states off; then the owner stops,
// unsubscribes and resets its own.
void StopAll(FiveDetectors& dets, const OnvifEventModel& events)
{
    for (DetectorBase* d : dets.Members()) {
        EXPECT_EQ(0, d->Stop());
    }
    EXPECT_TRUE(WaitServed(events, events.Served() + 2));
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(0, dets.md.Stop());
    // Within one pull time-out (2 s) and one cycle.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(2500));
}

}  // namespace

TEST_F(OnvifPullPointTest, OnePullPointPerCameraServesAllTypesAndCamerasStayApart)
{
    OnvifCamera one(1);
    OnvifCamera two(2);
    one.events.Script({{Motion("R1", "true"), Input("DigitalInput_2", "true"), Relay("Relay_3", "active"),
                        Tamper("true"), Sound("false")},
                       {Motion("R1", "false"), Input("DigitalInput_2", "false"), Relay("Relay_3", "inactive")},
                       {}});
    two.events.Script({{Motion("R9", "1"), Input("DigitalInput_1", "true")}, {}});
    FiveDetectors a(one);
    FiveDetectors b(two);
    a.Start();
    b.Start();
    ASSERT_TRUE(WaitServed(one.events, 4));
    ASSERT_TRUE(WaitServed(two.events, 4));
    StopAll(a, one.events);
    StopAll(b, two.events);

    for (OnvifCamera* c : {&one, &two}) {
        EXPECT_EQ(1, c->events.Created());
        EXPECT_EQ(1, c->events.Unsubscribed());
        EXPECT_EQ(0, c->events.RefusedPulls());
        EXPECT_EQ(1u, c->cam.Answered("GetDigitalInputs").size());
        EXPECT_EQ(1u, c->cam.Answered("GetRelayOutputs").size());
    }
    const TrigStates onOff = {{true, 100}, {false, 0}};
    const TrigStates off = {{false, 0}};
    EXPECT_EQ(onOff, Runs(one.mdBuf.Log().History()));
    // ONCE: only the batch that carries the message triggers.
    EXPECT_EQ(onOff, Runs(one.tdBuf.Log().History()));
    EXPECT_EQ(off, Runs(one.adBuf.Log().History()));
    EXPECT_EQ(off, Runs(one.diMap.Log().History(), 0));
    EXPECT_EQ(onOff, Runs(one.diMap.Log().History(), 1));
    EXPECT_EQ(off, Runs(one.diMap.Log().History(), 2));
    // A relay reported off keeps level 1; one never reported is off with level 0.
    EXPECT_EQ((TrigStates{{true, 1}, {false, 1}, {false, 0}}), Runs(one.doMap.Log().History(), 2));
    EXPECT_EQ(off, Runs(one.doMap.Log().History(), 0));
    // The other camera: its own motion and input 0 only, nothing of the first camera's.
    EXPECT_EQ(onOff, Runs(two.mdBuf.Log().History()));
    EXPECT_EQ(onOff, Runs(two.diMap.Log().History(), 0));
    EXPECT_EQ(off, Runs(two.diMap.Log().History(), 1));
    EXPECT_EQ(off, Runs(two.doMap.Log().History(), 2));
    EXPECT_EQ(off, Runs(two.tdBuf.Log().History()));
}

TEST_F(OnvifPullPointTest, SubscriptionRenewedBeforeTheCameraEndsItAndRecreatedWhenThatFails)
{
    struct Case {
        const char* name;
        int termSec;
        bool refuseRenew;
        int refusePulls;
        bool addressless;
        int minCreated;
        int maxCreated;
        bool renews;
        std::vector<std::string> firstTerms;  // the first termination times asked for
    } cases[] = {
        {"renewed", 20, false, 0, false, 1, 1, true, {""}},
        {"renewal refused", 20, true, 0, false, 2, 100, false, {"", ""}},
        {"three refused pulls", 600, false, 3, false, 2, 2, false, {"", ""}},
        {"no address", 600, false, 0, true, 2, 2, false, {"", "PT60S"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifCamera cam(1);
        cam.events.SetTermSec(c.termSec);
        cam.events.RefuseRenewals(c.refuseRenew);
        cam.events.RefusePulls(c.refusePulls);
        cam.events.SetAddressless(c.addressless);
        cam.events.Script({{Motion("R1", "true")}});
        OnvifMD md(cam.Set(&cam.mdBuf, &cam.unusedMap));
        ASSERT_EQ(0, md.Start());
        // 200 pulls of half a second: 100 s on the camera's clock, five of its terms of 20 s.
        ASSERT_TRUE(WaitServed(cam.events, 200));
        EXPECT_EQ(0, md.Stop());
        EXPECT_GE(cam.events.Created(), c.minCreated);
        EXPECT_LE(cam.events.Created(), c.maxCreated);
        if (c.renews) {
            EXPECT_GE(cam.events.Renewed(), 4);
            EXPECT_EQ(0, cam.events.RefusedPulls());
        } else {
            EXPECT_EQ(0, cam.events.Renewed());
        }
        const std::vector<std::string> asked = cam.events.AskedTermTimes();
        ASSERT_GE(asked.size(), c.firstTerms.size());
        EXPECT_EQ(c.firstTerms, std::vector<std::string>(asked.begin(), asked.begin() + c.firstTerms.size()));
        // Motion stays on while its source's latest message matches; the stop resets it.
        const EventHistory h = cam.mdBuf.Log().History();
        ASSERT_FALSE(h.empty());
        EXPECT_EQ((std::pair<bool, int>(true, 100)), (std::pair<bool, int>(h.front().trig, h.front().level)));
        EXPECT_EQ((std::pair<bool, int>(false, 0)), (std::pair<bool, int>(h.back().trig, h.back().level)));
    }
}

// The decisions on given batches, without a camera: a stale source no longer ends the scan of
// the others, windows make entries of their own, namespace prefixes do not matter, and a topic
// string without ";" matches nothing.
TEST_F(OnvifPullPointTest, StandardDecisionsOnBatches)
{
    OnvifCamera cam(1, {{"api_specific", "ONVIF_CLEAR_TRIG_SEC:2:10"}});
    OnvifMD md(cam.Set(&cam.mdBuf, &cam.unusedMap));
    auto batch = [](std::vector<OVF_EVT_NOTIF> notes) { return std::list<OVF_EVT_NOTIF>(notes.begin(), notes.end()); };
    auto note = [](const std::string& topic, const std::string& rule, const std::string& value) {
        OVF_EVT_NOTIF n;
        n.Topic = topic;
        n.PropertyOperation = "Changed";
        n.Source = {{"VideoSourceConfigurationToken", "VSC_1"}, {"VideoAnalyticsConfigurationToken", "VAC_1"},
                    {"Rule", rule}};
        n.Data = {{"IsMotion", value}};
        return n;
    };
    const std::string topic = "tns1:RuleEngine/tns1:CellMotionDetector/Motion";
    int level = -1;
    std::list<OVF_EVT_NOTIF> msgs = batch({note(topic, "W1", "true")});
    EXPECT_TRUE(md.IsStandardTrig(msgs, level));
    EXPECT_EQ(100, level);
    m_Clock.Advance(9LL * 1000000);
    msgs = batch({note("tt:RuleEngine/tt:CellMotionDetector/Motion", "W2", "TRUE")});  // other prefixes
    EXPECT_TRUE(md.IsStandardTrig(msgs, level));
    msgs = batch({note(topic, "W2", "false")});
    EXPECT_TRUE(md.IsStandardTrig(msgs, level)) << "W1 still counts";
    msgs = batch({note(topic, "W2", "true")});
    EXPECT_TRUE(md.IsStandardTrig(msgs, level));
    m_Clock.Advance(2LL * 1000000);
    // W1 (11 s) is stale and first in the list; W2 (2 s) still triggers.
    msgs.clear();
    EXPECT_TRUE(md.IsStandardTrig(msgs, level));
    EXPECT_EQ(100, level);
    m_Clock.Advance(10LL * 1000000);
    EXPECT_FALSE(md.IsStandardTrig(msgs, level));
    EXPECT_EQ(0, level);
    // A value outside the pattern, a wrong operation or a wrong item count: no match.
    OVF_EVT_NOTIF odd = note(topic, "W3", "yes");
    EXPECT_TRUE(md.IsNotifiedMsgFound(odd));
    EXPECT_FALSE(md.IsDataValueTrig(odd.Data));
    odd.PropertyOperation = "Removed";
    EXPECT_FALSE(md.IsNotifiedMsgFound(odd));
    odd = note(topic, "W3", "true");
    odd.Source.pop_back();
    EXPECT_FALSE(md.IsNotifiedMsgFound(odd));

    OnvifCamera bare(3, {{"onvif_md_topic", "tns1:RuleEngine/tt:CellMotionDetector/Motion"}});
    OnvifMD noSemicolon(bare.Set(&bare.mdBuf, &bare.unusedMap));
    msgs = batch({note(topic, "W1", "true")});
    EXPECT_FALSE(noSemicolon.IsStandardTrig(msgs, level));
}
