// Event topic discovery on the wire: the camera's topic set walked into topics and namespace
// prefixes, with both authentication forms, every reply form, prefixes declared below the
// root, odd trees, a tree deeper than the walk goes, and faults.
#include <gtest/gtest.h>

#include "clientrig.h"
#include "logcapture.h"
#include "onvif/services/onvifeventservice.h"

using namespace clientrig;
using owtest::SoapForm;

namespace {

const char* kTopics = "http://www.onvif.org/ver10/topics";
using Items = std::list<std::pair<std::string, std::string>>;
using Levels = std::list<std::string>;
using NsMap = std::map<std::string, std::string>;

struct Rig : ClientRig<OnvifEventService> {
    explicit Rig(bool tokenCam = true, SoapForm f = SoapForm::Pretty)
        : ClientRig("/onvif/event_service", "events-topics", tokenCam, f)
    {
        Serve("GetEventProperties");
    }
    // A reply whose topic set holds `topics` (wstop declared on the topic set, tns1 on the root).
    void ServeTopicSet(const std::string& topics)
    {
        ServeText("GetEventProperties",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><env:Envelope xmlns:env=\"http://www.w3.org/2003/05/"
                  "soap-envelope\" xmlns:tt=\"http://www.onvif.org/ver10/schema\" xmlns:tev=\"http://www.onvif.org/"
                  "ver10/events/wsdl\" xmlns:tns1=\"http://www.onvif.org/ver10/topics\"><env:Body>"
                  "<tev:GetEventPropertiesResponse><wstop:TopicSet xmlns:wstop=\"http://docs.oasis-open.org/wsn/t-1\">" +
                      topics + "</wstop:TopicSet></tev:GetEventPropertiesResponse></env:Body></env:Envelope>");
    }
};

// A topic element holding a description with one source and one data item.
std::string Topic(const std::string& name, const std::string& inner = "")
{
    return "<" + name + ">" + inner +
           "<tt:MessageDescription><tt:Source><tt:SimpleItemDescription Name=\"S\" Type=\"tt:ReferenceToken\"/>"
           "</tt:Source><tt:Data><tt:SimpleItemDescription Name=\"D\" Type=\"xs:boolean\"/></tt:Data>"
           "</tt:MessageDescription></" + name + ">";
}

std::string Joined(const Levels& levels)
{
    std::string out;
    for (const auto& l : levels) {
        out += (out.empty() ? "" : "/") + l;
    }
    return out;
}

// The topic paths with the prefixes resolved through the map ("tns1" stands for itself).
std::list<std::string> Resolved(const std::list<OVF_EVT_TOPIC>& topics, const NsMap& ns)
{
    std::list<std::string> out;
    for (const auto& t : topics) {
        std::string path;
        for (const auto& level : t.TopicPath) {
            const size_t colon = level.find(':');
            std::string uri = "-";
            if (colon != std::string::npos) {
                const std::string prefix = level.substr(0, colon);
                const auto it = ns.find(prefix);
                uri = it != ns.end() ? it->second : prefix;
            }
            path += (path.empty() ? "" : "/") + uri + "#" + level.substr(colon == std::string::npos ? 0 : colon + 1);
        }
        out.push_back(path);
    }
    return out;
}

class EventTopicOps : public ::testing::TestWithParam<CamParam> {
protected:
    Rig rig{std::get<0>(GetParam()), std::get<1>(GetParam())};
};

}  // namespace

TEST_P(EventTopicOps, TopicSetWalk)
{
    std::list<OVF_EVT_TOPIC> topics(1);
    NsMap ns{{"kept", "uri"}};
    owtest::LogCapture log;
    ASSERT_EQ(0, rig.client.GetEventProperties(topics, ns));
    EXPECT_EQ("<GetEventProperties xmlns=\"http://www.onvif.org/ver10/events/wsdl\"/>", rig.Body("GetEventProperties"));
    ASSERT_EQ(7u, topics.size());
    topics.pop_front();  // the caller's

    // Levels keep the prefix as written; the map resolves every prefix but the ONVIF one.
    const std::string v1 = "http://www.example.com/other/topics";
    const std::string tns1 = std::get<1>(GetParam()) == SoapForm::Prefixed ? kTopics : "tns1";
    EXPECT_EQ((std::list<std::string>{tns1 + "#VideoSource/-#MotionAlarm",
                                      tns1 + "#VideoSource/" + tns1 + "#GlobalSceneChange/" + tns1 + "#ImagingService",
                                      tns1 + "#Device/" + tns1 + "#Trigger/" + tns1 + "#DigitalInput",
                                      tns1 + "#Device/" + tns1 + "#Trigger/" + tns1 + "#Relay",
                                      "http://www.example.com/vendor/topics#AudioAnalytics/"
                                      "http://www.example.com/vendor/topics#Audio/"
                                      "http://www.example.com/vendor/topics#DetectedSound",
                                      // One prefix bound to two namespaces: the last visited stays
                                      // (the renamed form gives each binding a prefix of its own).
                                      (tns1 == "tns1" ? v1 + "/v2" : v1) + "#RuleEngine/" + v1 +
                                          "/v2#TamperDetector/" + v1 + "/v2#Tamper"}),
              Resolved(topics, ns));
    EXPECT_EQ("uri", ns["kept"]);
    EXPECT_EQ(0u, ns.count("tns1"));

    const OVF_EVT_TOPIC& motion = topics.front();
    EXPECT_EQ((Items{{"Source", "ReferenceToken"}}), motion.Source);
    EXPECT_EQ((Items{{"State", "boolean"}}), motion.Data);
    EXPECT_EQ(0, motion.UpdateTime);
    // Key items and element items are not read; a type without a prefix stays whole.
    const OVF_EVT_TOPIC& input = *std::next(topics.begin(), 2);
    EXPECT_EQ((Items{{"InputToken", "ReferenceToken"}}), input.Source);
    EXPECT_EQ((Items{{"LogicalState", "boolean"}}), input.Data);

    if (std::get<1>(GetParam()) != SoapForm::Prefixed) {
        EXPECT_EQ("tns1:VideoSource/MotionAlarm", Joined(motion.TopicPath));
        EXPECT_EQ("tnsother:RuleEngine/tnsother:TamperDetector/tnsother:Tamper", Joined(topics.back().TopicPath));
        EXPECT_EQ((NsMap{{"kept", "uri"}, {"tnsvendor", "http://www.example.com/vendor/topics"},
                         {"tnsother", v1 + "/v2"}}),
                  ns);
        EXPECT_TRUE(log.Contains("{tns1:Device/tns1:Trigger/tns1:Relay;RelayToken*ReferenceToken;"
                                 "LogicalState*RelayLogicalState}"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, EventTopicOps, AllCams(), CamName);

TEST(OnvifEventTopics, TreeShapes)
{
    struct Case {
        const char* what;
        std::string set;
        std::list<std::string> paths;
    } cases[] = {
        {"description on the topic set ends the walk",
         Topic("tns1:A") + "<tt:MessageDescription/>" + Topic("tns1:B"), {"tns1:A", ""}},
        {"elements after a description are not visited",
         "<tns1:A>" + Topic("tns1:Before") + "<tt:MessageDescription/>" + Topic("tns1:After") + "</tns1:A>",
         {"tns1:A/tns1:Before", "tns1:A"}},
        {"default namespace and no namespace",
         "<Root xmlns=\"http://www.example.com/d\">" + Topic("Leaf") + "</Root>" + Topic("Bare"),
         {"Root/Leaf", "Bare"}},
        {"no description, no topic", "<tns1:A><tns1:B/></tns1:A>", {}},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.ServeTopicSet(c.set);
        std::list<OVF_EVT_TOPIC> topics;
        NsMap ns;
        ASSERT_EQ(0, rig.client.GetEventProperties(topics, ns)) << c.what;
        std::list<std::string> paths;
        for (const auto& t : topics) {
            paths.push_back(Joined(t.TopicPath));
        }
        EXPECT_EQ(c.paths, paths) << c.what;
        EXPECT_TRUE(ns.empty()) << c.what;
    }
}

TEST(OnvifEventTopics, DescriptionsReadInPart)
{
    Rig rig;
    owtest::LogCapture log;
    rig.ServeTopicSet(
        "<tns1:NoName><tt:MessageDescription><tt:Source><tt:SimpleItemDescription Name=\"S\" Type=\"tt:T\"/>"
        "</tt:Source><tt:Data><tt:SimpleItemDescription Type=\"xs:int\"/><tt:SimpleItemDescription Name=\"X\" "
        "Type=\"xs:int\"/></tt:Data></tt:MessageDescription></tns1:NoName>"
        "<tns1:NoType><tt:MessageDescription><tt:Source><tt:SimpleItemDescription Name=\"S\"/></tt:Source>"
        "</tt:MessageDescription></tns1:NoType>"
        "<tns1:Odd><tt:MessageDescription><tt:Extension/><tt:Source><tt:SimpleItemDescription Name=\"S\" "
        "Type=\"tt:T\"/></tt:Source></tt:MessageDescription></tns1:Odd>" +
        Topic("tns1:Fine"));
    std::list<OVF_EVT_TOPIC> topics;
    NsMap ns;
    ASSERT_EQ(0, rig.client.GetEventProperties(topics, ns));
    ASSERT_EQ(4u, topics.size());
    auto it = topics.begin();
    EXPECT_EQ((Items{{"S", "T"}}), it->Source);  // read before the stop
    EXPECT_TRUE(it->Data.empty());
    EXPECT_TRUE((++it)->Source.empty());
    EXPECT_TRUE((++it)->Source.empty());
    EXPECT_EQ((Items{{"D", "boolean"}}), (++it)->Data);
    EXPECT_TRUE(log.Contains("Get Source Name tag failed."));
    EXPECT_TRUE(log.Contains("Get Source Type tag failed."));
    EXPECT_TRUE(log.Contains("Invalid tag [Extension]."));
    // Only the topic read to its end is dumped.
    EXPECT_TRUE(log.Contains("{tns1:Fine;S*ReferenceToken;D*boolean}"));
    EXPECT_FALSE(log.Contains("{tns1:NoName"));
    EXPECT_FALSE(log.Contains("{tns1:Odd"));
}

TEST(OnvifEventTopics, DepthBoundAndMissingTopicSet)
{
    Rig rig;
    owtest::LogCapture log;
    std::string deep = Topic("tns1:Shallow");
    std::string open, close;
    for (int i = 0; i < 40; ++i) {
        open += "<tns1:L" + std::to_string(i) + ">";
        close = "</tns1:L" + std::to_string(i) + ">" + close;
    }
    rig.ServeTopicSet(open + "<tt:MessageDescription/>" + close + deep);
    std::list<OVF_EVT_TOPIC> topics;
    NsMap ns;
    ASSERT_EQ(0, rig.client.GetEventProperties(topics, ns));
    ASSERT_EQ(1u, topics.size());  // the deep topic is beyond the walk, the next one is read
    EXPECT_EQ("tns1:Shallow", Joined(topics.front().TopicPath));
    EXPECT_TRUE(log.Contains("Topic tree deeper than 32 levels;"));

    // A topic set in another namespace is not the WS-Topics one.
    rig.ServeText("GetEventProperties",
                  Edit(rig.Fixture("GetEventProperties"), "xmlns:wstop=\"http://docs.oasis-open.org/wsn/t-1\"",
                       "xmlns:wstop=\"http://www.example.com/not-topics\""));
    topics.clear();
    ASSERT_EQ(0, rig.client.GetEventProperties(topics, ns));
    EXPECT_TRUE(topics.empty());
    EXPECT_TRUE(log.Contains("Cannot find wstop:TopicSet tag."));
}

TEST(OnvifEventTopics, Faults)
{
    Rig rig;
    rig.cam.AcceptDigest(true);
    rig.cam.Answer("GetEventProperties", "fault-ActionNotSupported.xml", 500);
    owtest::LogCapture log;
    std::list<OVF_EVT_TOPIC> topics;
    NsMap ns{{"kept", "uri"}};
    EXPECT_EQ(4, rig.client.GetEventProperties(topics, ns));
    EXPECT_EQ(2u, rig.cam.Answered("GetEventProperties").size());
    EXPECT_TRUE(log.Contains("Send <GetEventProperties> SOAP xml failed. [4]"));
    EXPECT_TRUE(topics.empty());
    EXPECT_EQ(1u, ns.size());
    rig.cam.AcceptDigest(false);
    rig.cam.AcceptToken(false);
    EXPECT_EQ(3, rig.client.GetEventProperties(topics, ns));
}
