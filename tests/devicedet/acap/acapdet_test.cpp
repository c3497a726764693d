// The camera-application detector: topics from GetEventInstances and built-in ones, the
// metadata stream over the scripted RTSP peer (documents split over packets, one too long for
// the buffer), the metadata parser's rules, and the pulse and doorbell hold times on the fake
// clock.
#include <gtest/gtest.h>

#include <libxml/parser.h>

#include <chrono>
#include <functional>

#include "acap/acapdet.h"
#include "detregistrycheck.h"
#include "dethost.h"
#include "rtpstream.h"
#include "stream/metarecvctrler.h"

using dettest::Rtp;

namespace {

using TrigStates = std::vector<std::pair<bool, int>>;
constexpr int64_t kWaitUs = 100000LL * 1000000;

// Waits on the clock seam, again and again for up to 10 s of real time: the detector's status
// thread moves the fake clock through a whole seam wait faster than a slow emulator delivers
// the stream.
bool WaitForEvents(const EventLog& log, const std::function<bool(const EventHistory&)>& done)
{
    const auto realEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        if (log.WaitUntil(done, kWaitUs)) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= realEnd) {
            return false;
        }
    }
}

const char* kNs =
    "xmlns:tt=\"http://www.onvif.org/ver10/schema\" xmlns:wsnt=\"http://docs.oasis-open.org/wsn/b-2\" "
    "xmlns:tns1=\"http://www.onvif.org/ver10/topics\" xmlns:tnsaxis=\"http://www.axis.com/2009/event/topics\"";

const std::string kInstances =
    "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\" "
    "xmlns:aev=\"http://www.axis.com/vapix/ws/event1\" xmlns:wstop=\"http://docs.oasis-open.org/wsn/t-1\" "
    "xmlns:tns1=\"http://www.onvif.org/ver10/topics\" xmlns:tnsaxis=\"http://www.axis.com/2009/event/topics\">"
    "<SOAP-ENV:Body><aev:GetEventInstancesResponse><wstop:TopicSet>"
    "<tnsaxis:CameraApplicationPlatform><tnsaxis:VMD><tnsaxis:Camera1Profile1 wstop:topic=\"true\">"
    "<aev:MessageInstance isProperty=\"true\"><aev:SourceInstance/><aev:DataInstance>"
    "<aev:SimpleItemInstance Name=\"active\" Type=\"xsd:boolean\" isPropertyState=\"true\"/>"
    "</aev:DataInstance></aev:MessageInstance></tnsaxis:Camera1Profile1></tnsaxis:VMD>"
    "<tnsaxis:ObjectAnalytics><tnsaxis:Device1Scenario1 wstop:topic=\"true\"><aev:MessageInstance>"
    "<aev:SourceInstance/><aev:DataInstance><aev:SimpleItemInstance Name=\"area\" Type=\"xsd:string\"/>"
    "</aev:DataInstance></aev:MessageInstance></tnsaxis:Device1Scenario1></tnsaxis:ObjectAnalytics>"
    "</tnsaxis:CameraApplicationPlatform>"
    "<tns1:Device><tnsaxis:IO><tnsaxis:Port wstop:topic=\"true\"><aev:MessageInstance><aev:SourceInstance>"
    "<aev:SimpleItemInstance Name=\"port\" Type=\"xsd:int\"/></aev:SourceInstance><aev:DataInstance>"
    "<aev:SimpleItemInstance Name=\"state\" Type=\"xsd:boolean\" isPropertyState=\"true\"/></aev:DataInstance>"
    "</aev:MessageInstance></tnsaxis:Port></tnsaxis:IO></tns1:Device>"
    "</wstop:TopicSet></aev:GetEventInstancesResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";

const char* kVmdTopic = "tnsaxis:CameraApplicationPlatform/tnsaxis:VMD/tnsaxis:Camera1Profile1";
const char* kOaTopic = "tnsaxis:CameraApplicationPlatform/tnsaxis:ObjectAnalytics/tnsaxis:Device1Scenario1";
const char* kPortTopic = "tns1:Device/tnsaxis:IO/Port";
const char* kTamperingTopic = "tns1:VideoSource/tnsaxis:Tampering";

using Items = std::vector<std::pair<std::string, std::string>>;

std::string ItemsXml(const Items& items)
{
    std::string out;
    for (const auto& i : items) {
        out += "<tt:SimpleItem Name=\"" + i.first + "\" Value=\"" + i.second + "\"/>";
    }
    return out;
}

// One metadata document with one notification (no Data element when `data` is empty and
// `withData` is false).
std::string Doc(const std::string& topic, const std::string& op, const Items& source, const Items& data,
                bool withData = true)
{
    return std::string("<tt:MetadataStream ") + kNs + "><tt:Event><wsnt:NotificationMessage><wsnt:Topic>" + topic +
           "</wsnt:Topic><wsnt:Message><tt:Message UtcTime=\"2026-12-17T06:00:01Z\"" +
           (op.empty() ? "" : " PropertyOperation=\"" + op + "\"") + "><tt:Source>" + ItemsXml(source) +
           "</tt:Source>" + (withData ? "<tt:Data>" + ItemsXml(data) + "</tt:Data>" : "") +
           "</tt:Message></wsnt:Message></wsnt:NotificationMessage></tt:Event></tt:MetadataStream>";
}

// The AXIS generation-5 driver of the tests: its channel text.
class AxisV5Driver : public owtest::TestDetDriver {
public:
    std::string channel = "1";
    std::string GetCH() override { return channel; }
};

// The camera's own session over TCP interleaved (the scripted peer speaks no HTTP tunnel).
class TcpAcapAxisDet : public AcapAxisDet {
public:
    using AcapAxisDet::AcapAxisDet;
    ~TcpAcapAxisDet() override { Stop(); }
    bool UpdateConnParams(RTSP_RECV_PARAM& param) override
    {
        const bool ok = AcapAxisDet::UpdateConnParams(param);
        seenMode = param.nTransMode;
        param.nTransMode = 2;
        // The status thread moves the fake clock on by a second a pass, far faster than a slow
        // emulator answers: the session's request time-outs (on that clock) would end it before
        // the scripted peer, which serves one connection, has answered.
        param.nTimeoutSec = 2000000;
        return ok;
    }
    int seenMode = 0;
};

std::vector<DetAppParam> Apps()
{
    DetAppParam vmd;
    vmd.name = "VMD";
    vmd.topicPaths = {"tnsaxis:VMD/tnsaxis:Camera%CH%Profile1"};
    vmd.appIndex = 0;
    DetAppParam oa;
    oa.name = "ObjectAnalytics";
    oa.dataAreaName = "area";
    oa.appIndex = 1;
    return {vmd, oa};
}

TrigStates Runs(const EventHistory& h, int index = -1)
{
    TrigStates out;
    for (const EventRecord& r : h) {
        if (index >= 0 && r.index != index) {
            continue;
        }
        if (out.empty() || out.back() != std::make_pair(r.trig, r.level)) {
            out.emplace_back(r.trig, r.level);
        }
    }
    return out;
}

struct AcapCamera {
    explicit AcapCamera(const std::map<std::string, std::string>& caps = {{"api", "axisv5"}}, int camId = 1)
        : host(caps, camId)
    {
        driver.soapReply = kInstances;
        driver.soapResult = 0;
    }
    DetHandlerSet Set()
    {
        DetHandlerSet set = host.HandlerSet();
        set.pDeviceAPI = &driver;
        return set;
    }
    owtest::DetHost host;
    AxisV5Driver driver;
};

STS_MAP Parse(AcapAxisDet& det, const std::string& text, bool* result = nullptr)
{
    xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "m.xml", nullptr, XML_PARSE_NONET);
    STS_MAP map;
    const bool r = det.ParseMetaData(doc, map);
    if (result != nullptr) {
        *result = r;
    }
    xmlFreeDoc(doc);
    return map;
}

}  // namespace

class AcapDetTest : public owtest::DetRegistryTest {};

TEST_F(AcapDetTest, MetadataStreamOfTheCameraUntilStoppedThenReset)
{
    owtest::ScriptedRtspPeer peer;
    const std::string sdp = "v=0\r\ns=S\r\nt=0 0\r\nm=application 0 RTP/AVP 107\r\n"
                            "a=rtpmap:107 vnd.onvif.metadata/90000\r\na=control:m\r\n";
    const std::string on = Doc(kVmdTopic, "Changed", {}, {{"active", "true"}});
    const std::string pulse = Doc(kOaTopic, "", {}, {{"area", "0.1,0.2 0.3,0.4 bad"}});
    const std::string huge = Doc(kVmdTopic, "Changed", {}, {{"active", "true"}, {"pad", std::string(110000, 'p')}});
    const std::string off = Doc(kVmdTopic, "Changed", {}, {{"active", "false"}});
    // The huge document in packets below the RTP bound, each ending without the marker.
    std::string hugeFrames;
    for (size_t at = 0; at < huge.size(); at += 60000) {
        const bool last = at + 60000 >= huge.size();
        hugeFrames += owtest::InterleavedFrame(0, Rtp(107, last, huge.substr(at, 60000)));
    }
    dettest::ScriptOneTrack(peer, sdp,
                            owtest::InterleavedFrame(0, Rtp(107, true, on)) +
                                owtest::InterleavedFrame(0, Rtp(107, false, pulse.substr(0, 40))) +
                                owtest::InterleavedFrame(0, Rtp(107, true, pulse.substr(40))) +
                                owtest::InterleavedFrame(0, Rtp(107, true, off)) + hugeFrames +
                                owtest::InterleavedFrame(0, Rtp(107, true, off)));
    AcapCamera cam;
    cam.driver.detPort = peer.Port();
    TcpAcapAxisDet det(cam.Set(), Apps(), 5);
    ASSERT_EQ(0, det.Start());
    // Index 0 on, off, and off again after the huge document (which is dropped: no second on).
    EXPECT_TRUE(WaitForEvents(
        cam.host.eventBufMap.Log(),
        [](const EventHistory& h) {
            bool on0 = false;
            int offs = 0;
            for (const EventRecord& r : h) {
                if (r.index == 0 && r.trig) {
                    on0 = true;
                } else if (on0 && r.index == 0 && !r.trig) {
                    ++offs;
                }
            }
            return offs >= 2;
        }));
    EXPECT_EQ(0, det.Stop());

    EXPECT_EQ(1, cam.driver.CallCount("SendSOAPMsg"));
    const std::vector<std::string> calls = cam.driver.Calls();
    ASSERT_GE(calls.size(), 4u);
    // The app configuration first, then topics, then the stream's path and port.
    EXPECT_EQ((std::vector<std::string>{"GetApplicationConfig(VMD)", "GetApplicationConfig(ObjectAnalytics)",
                                        "SendSOAPMsg(2,<aev:GetEventInstances/>)"}),
              std::vector<std::string>(calls.begin(), calls.begin() + 3));
    EXPECT_EQ(3, det.seenMode);  // the camera's metadata over the HTTP tunnel without metadata transport
    EXPECT_EQ(0u, peer.Request(0).find("DESCRIBE " + peer.Url("/axis-media/media.amp?video=0&audio=0&metadata=1&event=on")));
    const TrigStates onOff = {{false, 0}, {true, 100}, {false, 0}};
    EXPECT_EQ(onOff, Runs(cam.host.eventBufMap.Log().History(), 0));
    // The pulse: on, then off by the status thread (or at the latest by the stop).
    EXPECT_EQ(onOff, Runs(cam.host.eventBufMap.Log().History(), 1));
    const EventHistory plain = cam.host.eventBuf.Log().History();
    ASSERT_FALSE(plain.empty());
    EXPECT_FALSE(plain.back().trig);
    Json::Value config = det.GetAppConfig();
    ASSERT_EQ(1u, config.size());
    EXPECT_EQ(1, config[0]["idx"].asInt());
    EXPECT_EQ("x=0.1,y=0.2&x=0.3,y=0.4", config[0]["data"]["DetArea"].asString());
    ASSERT_EQ(2u, det.Topics().size());
    EXPECT_EQ(kVmdTopic, det.Topics().front().topic);
}

TEST_F(AcapDetTest, ParserRules)
{
    struct Case {
        const char* name;
        int detType;
        std::string apiSpecific;
        std::string topic;  // the app's built-in topic
        int propertyState;  // the app's flag of built-in topics
        std::string doc;
        bool result;
        STS_MAP statuses;
    } cases[] = {
        {"boolean true reads 1", 2, "SKIP_CHECK_EVENT", kPortTopic, 1,
         Doc(kPortTopic, "Changed", {{"port", "3"}}, {{"state", "true"}}), true, {{2, {true, 100}}}},
        {"boolean false reads 0", 2, "SKIP_CHECK_EVENT", kPortTopic, 1,
         Doc(kPortTopic, "Initialized", {{"port", "3"}}, {{"state", "false"}}), true, {{2, {false, 0}}}},
        {"DI_TOPIC_V2 true", 2, "SKIP_CHECK_EVENT,DI_TOPIC_V2", kPortTopic, 1,
         Doc(kPortTopic, "Changed", {{"InputToken", "1"}}, {{"LogicalState", "true"}}), true, {{0, {true, 100}}}},
        {"port below the doorbells", 2, "SKIP_CHECK_EVENT", kPortTopic, 1,
         Doc(kPortTopic, "Changed", {{"port", "0"}}, {{"state", "1"}}), false, {}},
        {"doorbell port", 7, "SKIP_CHECK_EVENT", kPortTopic, 1,
         Doc(kPortTopic, "Changed", {{"port", "0"}}, {{"state", "1"}}), true, {{4, {true, 100}}}},
        {"doorbell port out of range", 7, "SKIP_CHECK_EVENT", kPortTopic, 1,
         Doc(kPortTopic, "Changed", {{"port", "1"}}, {{"state", "1"}}), false, {}},
        {"deleted without data", 2, "SKIP_CHECK_EVENT", kPortTopic, 1,
         Doc(kPortTopic, "Deleted", {{"port", "2"}}, {}, false), true, {{1, {false, 0}}}},
        {"tampering data not a property state", 3, "SKIP_CHECK_EVENT", kTamperingTopic, 1,
         Doc(kTamperingTopic, "Changed", {{"channel", "1"}}, {{"tampering", "1"}}), false, {}},
        {"pulse", 3, "SKIP_CHECK_EVENT", kTamperingTopic, 0,
         Doc(kTamperingTopic, "Changed", {{"channel", "1"}}, {{"tampering", "1"}}), true, {{4, {true, 100}}}},
        {"pulse deleted", 3, "SKIP_CHECK_EVENT", kTamperingTopic, 0,
         Doc(kTamperingTopic, "Deleted", {{"channel", "1"}}, {}), true, {{4, {false, 0}}}},
        {"not a metadata stream", 3, "SKIP_CHECK_EVENT", kTamperingTopic, 0,
         "<tt:Other " + std::string(kNs) + "/>", false, {}},
        {"no source", 3, "SKIP_CHECK_EVENT", kTamperingTopic, 0,
         "<tt:MetadataStream " + std::string(kNs) + "><tt:Event><wsnt:NotificationMessage><wsnt:Topic>" +
             kTamperingTopic + "</wsnt:Topic><wsnt:Message><tt:Message/></wsnt:Message>"
                               "</wsnt:NotificationMessage></tt:Event></tt:MetadataStream>",
         false, {}},
        {"other topic", 3, "SKIP_CHECK_EVENT", kTamperingTopic, 0,
         Doc(kPortTopic, "Changed", {{"port", "3"}}, {{"state", "1"}}), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcapCamera cam({{"api", "axisv5"}, {"api_specific", c.apiSpecific}, {"doorbell", "1"}});
        DetAppParam app;
        app.name = "builtin";
        app.topicPaths = {c.topic};
        app.appIndex = c.detType == 2 ? 9 : 4;
        app.blBuiltinTopics = true;
        app.propertyState = c.propertyState;
        AcapAxisDet det(cam.Set(), {app}, c.detType);
        ASSERT_TRUE(det.ChkEvtInst());
        EXPECT_EQ(0, cam.driver.CallCount("SendSOAPMsg"));
        bool result = !c.result;
        const STS_MAP map = Parse(det, c.doc, &result);
        EXPECT_EQ(c.result, result);
        ASSERT_EQ(c.statuses.size(), map.size());
        for (const auto& kv : c.statuses) {
            ASSERT_EQ(1u, map.count(kv.first)) << kv.first;
            EXPECT_EQ(kv.second.trig, map.at(kv.first).trig);
            EXPECT_EQ(kv.second.level, map.at(kv.first).level);
        }
    }
}

TEST_F(AcapDetTest, TopicsClaimedByAppsAndTheChannelPlaceholder)
{
    struct Case {
        const char* channel;
        std::string path;  // the app's first topic path after construction
        size_t topics;
    } cases[] = {
        {"2", "tnsaxis:VMD/tnsaxis:Camera2Profile1", 1},  // the 1-based text: no such topic here
        {"1", "tnsaxis:VMD/tnsaxis:Camera1Profile1", 2},
        {"0", "tnsaxis:VMD/tnsaxis:Camera0Profile1", 1},
        {"", "tnsaxis:VMD/tnsaxis:Camera", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        AcapCamera cam;
        cam.driver.channel = c.channel;
        AcapAxisDet det(cam.Set(), Apps(), 5);
        ASSERT_TRUE(det.ChkEvtInst());
        EXPECT_EQ(c.topics, det.Topics().size());
        EXPECT_EQ(kOaTopic, det.Topics().back().topic);
        EXPECT_EQ(1, det.Topics().back().appIndex);
        EXPECT_EQ("SendSOAPMsg(2,<aev:GetEventInstances/>)", cam.driver.Calls().at(0));
    }
    EXPECT_EQ("1", CvtChannel("2"));
    EXPECT_EQ("0", CvtChannel("0"));
    EXPECT_EQ("N", CvtChannel(""));
    EXPECT_EQ("N", CvtChannel("x"));

    // No reply: no topic, unless built-in ones are asked for.
    AcapCamera failing;
    failing.driver.soapResult = 2;
    AcapAxisDet none(failing.Set(), Apps(), 5);
    EXPECT_FALSE(none.ChkEvtInst());
    EXPECT_EQ(0, none.Start());
    EXPECT_EQ(0, none.Stop());
    EXPECT_EQ(0, failing.driver.CallCount("GetDetPathPort"));
}

TEST_F(AcapDetTest, PulsesAndDoorbellPressesEndOnTheClock)
{
    AcapCamera cam({{"api", "axisv5"}, {"api_specific", "SKIP_CHECK_EVENT"}, {"doorbell", "1"}});
    DetAppParam app;
    app.name = "bell";
    app.topicPaths = {kPortTopic};
    app.appIndex = 0;
    app.blBuiltinTopics = true;
    app.propertyState = 1;
    AcapAxisDet bell(cam.Set(), {app}, 7);
    ASSERT_TRUE(bell.ChkEvtInst());
    // A press without release: held for 5 s.
    bool trig = true;
    int level = 100;
    bell.HoldTrig(true, trig, level);
    EXPECT_TRUE(trig);
    m_Clock.Advance(4LL * 1000000);
    trig = false;
    bell.HoldTrig(false, trig, level);
    EXPECT_EQ(std::make_pair(true, 100), std::make_pair(trig, level));
    m_Clock.Advance(1LL * 1000000);
    bell.HoldTrig(false, trig, level);
    EXPECT_EQ(std::make_pair(false, 0), std::make_pair(trig, level));
    // A press released after 1 s: off at the 2 s mark.
    trig = true;
    level = 80;
    bell.HoldTrig(true, trig, level);
    m_Clock.Advance(1LL * 1000000);
    trig = false;
    bell.HoldTrig(true, trig, level);
    EXPECT_EQ(std::make_pair(true, 80), std::make_pair(trig, level));
    m_Clock.Advance(1LL * 1000000);
    bell.HoldTrig(false, trig, level);
    EXPECT_EQ(std::make_pair(false, 0), std::make_pair(trig, level));

    // A pulse ends more than 3 s after it came.
    AcapCamera pulses({{"api", "axisv5"}, {"api_specific", "SKIP_CHECK_EVENT"}}, 2);
    app.topicPaths = {kTamperingTopic};
    app.propertyState = 0;
    app.appIndex = 3;
    AcapAxisDet td(pulses.Set(), {app}, 3);
    ASSERT_TRUE(td.ChkEvtInst());
    EXPECT_EQ(1u, Parse(td, Doc(kTamperingTopic, "Changed", {{"channel", "1"}}, {{"tampering", "1"}})).size());
    m_Clock.Advance(3LL * 1000000);
    td.ExpirePulseSts();
    EXPECT_EQ(0u, pulses.host.eventBufMap.Log().Count());
    m_Clock.Advance(1LL * 1000000);
    td.ExpirePulseSts();
    EXPECT_EQ((TrigStates{{false, 0}}), Runs(pulses.host.eventBufMap.Log().History(), 3));
}

TEST_F(AcapDetTest, MetadataControllersBoundTheirDocuments)
{
    AcapCamera cam;
    AcapAxisDet det(cam.Set(), Apps(), 5);
    AcapRecvCtrler acap(&det);
    MobotixVARecvCtrler mobotix(&det);
    MediaSubsession app("application", "vnd.onvif.metadata");
    MediaSubsession video("video", "H264");
    EXPECT_TRUE(acap.IsValidSubsession(&video));
    EXPECT_TRUE(mobotix.IsValidSubsession(&app));
    EXPECT_FALSE(mobotix.IsValidSubsession(&video));
    EXPECT_FALSE(mobotix.IsValidSubsession(nullptr));
    int size = 0;
    char* buf = acap.GetRecvBuf(0, size);
    ASSERT_EQ(102400, size);
    // A stopped detector resets on a document; one of the buffer's full size is refused first.
    memset(buf, 'x', static_cast<size_t>(size));
    acap.RecvMetaData(0, &app, buf, static_cast<unsigned>(size), 1, 107);
    EXPECT_EQ(0u, cam.host.eventBuf.Log().Count());
    const std::string doc = Doc(kVmdTopic, "Changed", {}, {{"active", "true"}});
    memcpy(buf, doc.data(), doc.size());
    acap.RecvMetaData(0, &app, buf, static_cast<unsigned>(doc.size()), 1, 107);
    EXPECT_EQ(1u, cam.host.eventBuf.Log().Count());
}
