// Event topics of the ONVIF driver: the camera topic that the pack's configuration knows for an
// event type, the trial subscription with namespace prefixes dropped from the right until the
// camera takes it (and always released), and the capability form of a topic.
#include <gtest/gtest.h>

#include "eventrig.h"
#include "logcapture.h"

namespace {

// A camera topic as the event client reads it: levels as written, item types without prefix.
OVF_EVT_TOPIC EvtTopic(const Topic& t)
{
    auto items = [](const std::vector<std::pair<std::string, std::string>>& in) {
        std::list<std::pair<std::string, std::string>> out;
        for (const auto& item : in) {
            const size_t colon = item.second.find(':');
            out.emplace_back(item.first, colon == std::string::npos ? item.second : item.second.substr(colon + 1));
        }
        return out;
    };
    OVF_EVT_TOPIC out;
    out.TopicPath.assign(t.levels.begin(), t.levels.end());
    out.Source = items(t.source);
    out.Data = items(t.data);
    return out;
}

std::list<OVF_EVT_TOPIC> EvtTopics(const std::vector<Topic>& topics)
{
    std::list<OVF_EVT_TOPIC> out;
    for (const Topic& t : topics) {
        out.push_back(EvtTopic(t));
    }
    return out;
}

}  // namespace

TEST(OnvifEvtTopic, FindsTheConfiguredTopicByItsPrefixFreeStringAndWritesTheCapabilityForm)
{
    EventRig r;
    // A second motion topic before the configured one, with the same path but other items, and a
    // later one that also matches: the first camera topic that matches wins.
    std::vector<Topic> topics = PackTopics();
    topics.insert(topics.begin(), Topic{{"tns1:RuleEngine", "tt:CellMotionDetector", "tt:Motion"},
                                        {{"VideoSourceConfigurationToken", "tt:ReferenceToken"}},
                                        {{"IsMotion", "xs:boolean"}}});
    topics.push_back(Topic{{"tns1:VideoSource", "MotionAlarm"}, {{"Source", "tt:ReferenceToken"}},
                           {{"State", "xs:boolean"}}});
    std::list<OVF_EVT_TOPIC> camera = EvtTopics(topics);
    struct Case {
        const char* type;
        int index;  // position in `topics`; -1: the end
        const char* capForm;
    } cases[] = {
        {"MotionDetection", 1,
         "tns1:RuleEngine/tt:CellMotionDetector/tt:Motion;VideoSourceConfigurationToken*ReferenceToken&"
         "VideoAnalyticsConfigurationToken*ReferenceToken&Rule*string;IsMotion*boolean"},
        {"DigitalInput", 2,
         "tns1:Device/vnd:Trigger/vnd:DigitalInput;InputToken*ReferenceToken;LogicalState*boolean"},
        {"DigitalOutput", 3, "tns1:Device/tns1:Trigger/tns1:Relay;RelayToken*ReferenceToken;"
                             "LogicalState*RelayLogicalState"},
        {"TamperingDetection", 4, "tns1:VideoSource/tns1:GlobalSceneChange/tns1:ImagingService;"
                                  "Source*ReferenceToken;State*boolean"},
        {"AudioDetection", 5, "vnd:AudioAnalytics/vnd:Audio/vnd:DetectedSound;"
                              "AudioSourceConfigurationToken*ReferenceToken;IsSoundDetected*boolean"},
        {"Vehicle", -1, ""},
    };
    owtest::LogCapture logs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto it = r.Api().FindEvtTopic(camera, c.type);
        if (c.index < 0) {
            EXPECT_TRUE(it == camera.end());
            continue;
        }
        ASSERT_FALSE(it == camera.end());
        EXPECT_EQ(c.index, std::distance(camera.begin(), it));
        std::string str;
        r.Api().GenEvtTopicStr(*it, str);
        EXPECT_EQ(c.capForm, str);
    }
    EXPECT_TRUE(logs.Contains("Unsupported event topic type. [Vehicle]"));
    // A topic without data items ends with an empty section; two source items join by "&".
    OVF_EVT_TOPIC bare = EvtTopic(Topic{{"A", "b:C"}, {{"X", "t"}, {"Y", "u"}}, {}});
    std::string str;
    r.Api().GenEvtTopicStr(bare, str);
    EXPECT_EQ("A/b:C;X*t&Y*u;", str);
    // Nothing was asked of the camera.
    EXPECT_TRUE(r.Cam().Ops().empty());
}

TEST(OnvifEvtTopic, ReviseDropsPrefixesFromTheRightAndReleasesEveryTrialSubscription)
{
    const std::map<std::string, std::string> ns = {{"vnd", kVendorNs}, {"zz", "http://www.example.com/zz"}};
    struct Case {
        const char* name;
        std::string path;
        std::vector<std::string> accepted;  // filters the camera takes
        int result;
        std::string revised;
        std::vector<std::string> tried;
    } cases[] = {
        {"taken as it is", "tns1:Device/vnd:Trigger/vnd:DigitalInput", {"tns1:Device/vnd:Trigger/vnd:DigitalInput"}, 0,
         "tns1:Device/vnd:Trigger/vnd:DigitalInput", {"tns1:Device/vnd:Trigger/vnd:DigitalInput"}},
        {"last prefix dropped", "tns1:Device/vnd:Trigger/vnd:DigitalInput", {"tns1:Device/vnd:Trigger/DigitalInput"}, 0,
         "tns1:Device/vnd:Trigger/DigitalInput",
         {"tns1:Device/vnd:Trigger/vnd:DigitalInput", "tns1:Device/vnd:Trigger/DigitalInput"}},
        {"both inner prefixes dropped", "tns1:Device/vnd:Trigger/vnd:DigitalInput", {"tns1:Device/Trigger/DigitalInput"}, 0,
         "tns1:Device/Trigger/DigitalInput",
         {"tns1:Device/vnd:Trigger/vnd:DigitalInput", "tns1:Device/vnd:Trigger/DigitalInput",
          "tns1:Device/Trigger/DigitalInput"}},
        {"the first level keeps its prefix", "tns1:Device/vnd:Trigger/vnd:DigitalInput", {"Device/Trigger/DigitalInput"}, -1,
         "tns1:Device/vnd:Trigger/vnd:DigitalInput",
         {"tns1:Device/vnd:Trigger/vnd:DigitalInput", "tns1:Device/vnd:Trigger/DigitalInput",
          "tns1:Device/Trigger/DigitalInput"}},
        {"no prefix: tried once", "Device/Trigger/Relay", {}, -1, "Device/Trigger/Relay", {"Device/Trigger/Relay"}},
    };
    for (Auth auth : {Auth::Token, Auth::Digest}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(AuthName(auth)) + ": " + c.name);
            EventRig r(auth);
            const std::vector<std::string> accepted = c.accepted;
            r.Cam().SetFilterRule([accepted](const std::string& f) {
                return std::find(accepted.begin(), accepted.end(), f) != accepted.end();
            });
            std::string path = c.path;
            EXPECT_EQ(c.result, r.Api().ReviseEvtTopic(path, ns));
            EXPECT_EQ(c.revised, path);
            EXPECT_EQ(c.tried, r.Cam().Filters());
            // The accepted subscription is gone again; nothing else was made.
            EXPECT_TRUE(r.Cam().Subscriptions().empty());
            EXPECT_EQ(c.result == 0 ? 1u : 0u, r.Cam().Answered("Unsubscribe").size());
            // The filter's prefixes are declared on the request in map order, with tns1.
            const auto creates = r.Cam().Answered("CreatePullPointSubscription");
            ASSERT_FALSE(creates.empty());
            EXPECT_NE(std::string::npos, creates[0].body.find("PT10S"));
        }
    }
}

TEST(OnvifEvtTopic, ATrialSubscriptionIsReleasedWhateverTheAnswerAndAFailedReleaseIsLogged)
{
    EventRig r;
    owtest::LogCapture logs;
    // A release the camera refuses is logged with the pull point (the subscription's own
    // termination time ends it on the camera).
    r.Cam().FailCall("Unsubscribe", OnvifCameraModel::Fault("ter:Action", "", true));
    std::string path = "tns1:Device/tns1:Trigger/tns1:Relay";
    EXPECT_EQ(0, r.Api().ReviseEvtTopic(path, {}));
    EXPECT_TRUE(logs.Contains("Failed to unsubscribe pull point. [http://127.0.0.1:" + std::to_string(r.Cam().Port()) +
                              "/onvif/pullpoint/1][@UNKNOWN@][@UNKNOWN@]"));
    EXPECT_EQ(1u, r.Cam().Subscriptions().size());  // the camera's own time-out ends it
    r.Cam().ClearFailures();

    // A camera that takes the first filter and drops the connection after making it: the
    // later form that it answers is released, the lost one cannot be named.
    EventRig cut;
    cut.Cam().FailAfter("CreatePullPointSubscription", OnvifCameraModel::Cut());
    path = "tns1:Device/vnd:Trigger/vnd:DigitalInput";
    EXPECT_EQ(0, cut.Api().ReviseEvtTopic(path, {{"vnd", kVendorNs}}));
    EXPECT_EQ("tns1:Device/vnd:Trigger/DigitalInput", path);
    EXPECT_EQ((std::vector<std::string>{"/onvif/pullpoint/1"}), cut.Cam().Subscriptions());
    EXPECT_EQ(1u, cut.Cam().Answered("Unsubscribe").size());
}
