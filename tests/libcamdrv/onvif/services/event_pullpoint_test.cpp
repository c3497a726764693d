// Event service pull point on the wire: a subscription, a sequence of pulls while the camera's
// event state changes, renew and unsubscribe, with both authentication forms and every reply
// form; subscription and notification replies that lack parts.
#include <gtest/gtest.h>

#include <cctype>
#include <vector>

#include "fakereply.h"
#include "logcapture.h"
#include "onvif/services/onvifeventservice.h"
#include "soapfixture.h"
#include "soaptestrig.h"

using owtest::SoapForm;

namespace {

const char* kPath = "/onvif/event_service";
const std::string kAddress = "http://192.168.1.64:80/onvif/pullpoint?sub=7&ch=1";
const std::string kEv = "xmlns=\"http://www.onvif.org/ver10/events/wsdl\"";
using Pairs = std::list<std::pair<std::string, std::string>>;

struct EventRig : SoapRig<OnvifEventService> {
    SoapForm form;
    EventRig(bool tokenCam = true, SoapForm f = SoapForm::Pretty) : SoapRig<OnvifEventService>(kPath, tokenCam, f, "2", "60"), form(f)
    {
        cam.Serve("/onvif/pullpoint");
    }
    void Serve(const std::string& op, const std::string& fixture) { cam.Answer(op, "events/" + fixture + ".xml"); }
    void ServeText(const std::string& op, const std::string& xml)
    {
        cam.AnswerRaw(op, owtest::FakeReply::Ok(owtest::ReformSoap(xml, form), "application/soap+xml; charset=utf-8"));
    }
    // The envelope of the last request as sent.
    std::string LastEnvelope() { return cam.Device().Requests().back().body; }
    std::string LastTarget() { return cam.Device().Requests().back().target; }
    OVF_EVT_PULL_PT Subscribe()
    {
        Serve("CreatePullPointSubscription", "CreatePullPointSubscription");
        OVF_EVT_PULL_PT pt;
        EXPECT_EQ(0, client.CreatePullPointSubscription("", "PT60S", {}, pt));
        return pt;
    }
};

std::string Fixture(const std::string& name) { return owtest::LoadOnvifFixture("events/" + name + ".xml"); }

std::string Edit(std::string text, const std::string& from, const std::string& to)
{
    const size_t pos = text.find(from);
    EXPECT_NE(std::string::npos, pos) << from;
    return pos == std::string::npos ? text : text.replace(pos, from.size(), to);
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class EventPullPoint : public ::testing::TestWithParam<std::tuple<bool, SoapForm>> {
protected:
    EventRig rig{std::get<0>(GetParam()), std::get<1>(GetParam())};
};

}  // namespace

TEST_P(EventPullPoint, SubscribePullWhileStateChangesRenewUnsubscribe)
{
    const OVF_EVT_PULL_PT pt = rig.Subscribe();
    EXPECT_EQ("<CreatePullPointSubscription " + kEv +
                  "><InitialTerminationTime>PT60S</InitialTerminationTime></CreatePullPointSubscription>",
              rig.Only("CreatePullPointSubscription").body);
    EXPECT_EQ(kPath, rig.LastTarget());
    EXPECT_FALSE(Has(rig.LastEnvelope(), "Action"));
    EXPECT_FALSE(Has(rig.LastEnvelope(), "tns1"));
    EXPECT_EQ(kAddress, pt.Address);
    EXPECT_EQ("7", pt.SubscriptionId);
    EXPECT_EQ("http://www.example.com/subscription", pt.SubscriptionIdNamespace);

    // The camera's state: motion and an input, then both back, then nothing new.
    const struct {
        const char* fixture;
        const char* current;
        size_t count;
        const char* motion;
        const char* input;
    } steps[] = {{"PullMessages-motion", "2026-12-17T06:00:02Z", 2, "true", "true"},
                 {"PullMessages-still", "2026-12-17T06:00:04Z", 2, "false", "false"},
                 {"PullMessages-none", "2026-12-17T06:00:06Z", 0, "", ""}};
    for (const auto& step : steps) {
        rig.Serve("PullMessages", step.fixture);
        rig.cam.ClearCalls();
        OVF_EVT_PULL_MSG msg;
        ASSERT_EQ(0, rig.client.PullMessages(pt, "PT2S", "8", false, msg)) << step.fixture;
        EXPECT_EQ("<PullMessages " + kEv + ">\n<Timeout>PT2S</Timeout>\n<MessageLimit>8</MessageLimit>\n</PullMessages>",
                  rig.Only("PullMessages").body);
        EXPECT_EQ("/onvif/pullpoint?sub=7&ch=1", rig.LastTarget());  // the device's host and port, the address's path
        const std::string env = rig.LastEnvelope();
        EXPECT_TRUE(Has(env, ">http://www.onvif.org/ver10/events/wsdl/PullPointSubscription/PullMessagesRequest</a:Action>"));
        EXPECT_TRUE(Has(env, ">http://192.168.1.64:80/onvif/pullpoint?sub=7&amp;ch=1</a:To>"));
        EXPECT_TRUE(Has(env, "http://www.example.com/subscription"));
        EXPECT_TRUE(Has(env, ">7</"));
        EXPECT_EQ(step.current, msg.CurrentTime);
        ASSERT_EQ(step.count, msg.NotificationMessage.size()) << step.fixture;
        if (!step.count) {
            continue;
        }
        const OVF_EVT_NOTIF& motion = msg.NotificationMessage.front();
        EXPECT_EQ("tns1:RuleEngine/CellMotionDetector/Motion", motion.Topic);
        EXPECT_EQ("Changed", motion.PropertyOperation);
        ASSERT_EQ(3u, motion.Source.size());
        EXPECT_EQ("VideoSourceConfigurationToken", motion.Source.front().first);
        EXPECT_EQ("MyMotionDetectorRule", motion.Source.back().second);
        // The ElementItem has no Value and the Extension holds nothing compared: left out.
        ASSERT_EQ(1u, motion.Data.size());
        EXPECT_EQ((std::pair<std::string, std::string>{"IsMotion", step.motion}), motion.Data.front());
        const OVF_EVT_NOTIF& input = msg.NotificationMessage.back();
        EXPECT_EQ("tns1:Device/Trigger/DigitalInput", input.Topic);
        EXPECT_EQ("@UNKNOWN@", input.PropertyOperation);
        EXPECT_EQ(step.input, input.Data.front().second);
    }

    // Renewed before it runs out.
    rig.Serve("Renew", "Renew");
    OVF_EVT_RENEW_MSG renew;
    ASSERT_EQ(0, rig.client.Renew(pt, "PT120S", renew));
    EXPECT_EQ("<Renew xmlns=\"http://docs.oasis-open.org/wsn/b-2\">\n<TerminationTime>PT120S</TerminationTime>\n</Renew>",
              rig.Only("Renew").body);
    EXPECT_TRUE(Has(rig.LastEnvelope(), ">http://docs.oasis-open.org/wsn/bw-2/SubscriptionManager/RenewRequest</a:Action>"));
    EXPECT_EQ("2026-12-17T06:00:06Z", renew.CurrentTime);
    EXPECT_EQ("2026-12-17T06:02:06Z", renew.TerminationTime);

    rig.Serve("Unsubscribe", "Unsubscribe");
    ASSERT_EQ(0, rig.client.Unsubscribe(pt));
    EXPECT_EQ("<Unsubscribe xmlns=\"http://docs.oasis-open.org/wsn/b-2\"/>", rig.Only("Unsubscribe").body);
    EXPECT_TRUE(Has(rig.LastEnvelope(), "SubscriptionManager/UnsubscribeRequest</a:Action>"));
}

INSTANTIATE_TEST_SUITE_P(Cameras, EventPullPoint,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(SoapForm::Pretty, SoapForm::Compact, SoapForm::Prefixed)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Token" : "Digest") +
                                    owtest::SoapFormName(std::get<1>(info.param));
                         });

TEST(EventPullPointRequests, FilterNamespaces)
{
    EventRig rig;
    rig.transport.authMethods = {"ws_token"};
    rig.client.UpdateServiceParam(SoapTestTransport::Owner(), kPath, "2", "60");
    rig.Serve("CreatePullPointSubscription", "CreatePullPointSubscription");
    OVF_EVT_PULL_PT pt;
    const Pairs pairs = {{"tnsvendor", "http://www.example.com/event/topics"}};
    ASSERT_EQ(0, rig.client.CreatePullPointSubscription("tnsvendor:Device/IO & <x>", "", pairs, pt));
    EXPECT_EQ("<CreatePullPointSubscription " + kEv +
                  "><Filter><wsnt:TopicExpression Dialect=\"http://www.onvif.org/ver10/tev/topicExpression/ConcreteSet\">"
                  "tnsvendor:Device/IO &amp; &lt;x&gt;</wsnt:TopicExpression></Filter>"
                  "<InitialTerminationTime xsi:nil=\"true\"/></CreatePullPointSubscription>",
              rig.Only("CreatePullPointSubscription").body);
    const std::string env = rig.LastEnvelope();
    const size_t vendor = env.find("xmlns:tnsvendor=\"http://www.example.com/event/topics\"");
    const size_t tns1 = env.find("xmlns:tns1=\"http://www.onvif.org/ver10/topics\"");
    ASSERT_NE(std::string::npos, vendor);
    ASSERT_NE(std::string::npos, tns1);
    EXPECT_LT(vendor, tns1);

    // The rewrite flag reaches the transport.
    rig.Serve("PullMessages", "PullMessages-none");
    OVF_EVT_PULL_MSG msg;
    ASSERT_EQ(0, rig.client.PullMessages(pt, "PT60S", "8", true, msg));
    EXPECT_TRUE(rig.transport.Posts().back().replyText);
    ASSERT_EQ(0, rig.client.PullMessages(pt, "PT60S", "8", false, msg));
    EXPECT_FALSE(rig.transport.Posts().back().replyText);
}

namespace {

// The request element of each POST as it went on the wire (white space between elements
// dropped: the Digest sender pretty-prints), one entry per run of equal ones.
std::vector<std::string> SentRequests(EventRig& rig, const std::string& op)
{
    std::vector<std::string> sent;
    for (const auto& req : rig.cam.Device().Requests()) {
        const size_t from = req.body.find("<" + op);
        const std::string end = "</" + op + ">";
        const size_t to = req.body.find(end, from);
        if (from == std::string::npos || to == std::string::npos) {
            continue;
        }
        std::string el;
        for (char c : req.body.substr(from, to + end.size() - from)) {
            if (isspace(static_cast<unsigned char>(c)) && !el.empty() && el.back() == '>') {
                continue;  // white space that opens a gap between two tags
            }
            if (c == '<') {
                while (!el.empty() && isspace(static_cast<unsigned char>(el.back()))) {
                    el.pop_back();
                }
            }
            el += c;
        }
        if (sent.empty() || sent.back() != el) {
            sent.push_back(el);
        }
    }
    return sent;
}

class EventNilRetry : public ::testing::TestWithParam<bool> {
protected:
    EventRig rig{GetParam()};
};

}  // namespace

// A camera refusing the self-closing nil lifetime gets it once more with a start and an end
// tag, over either authentication form; with a lifetime, or after another result, never again.
TEST_P(EventNilRetry, SentAgainWithStartAndEndTag)
{
    rig.cam.Answer("CreatePullPointSubscription", "fault-InvalidArgVal.xml", 400);
    OVF_EVT_PULL_PT none;
    EXPECT_EQ(4, rig.client.CreatePullPointSubscription("", "", {}, none));
    EXPECT_EQ(2u, rig.cam.Answered("CreatePullPointSubscription").size());
    const std::string head = "<CreatePullPointSubscription " + kEv + ">";
    const std::string tail = "</CreatePullPointSubscription>";
    EXPECT_EQ((std::vector<std::string>{
                  head + "<InitialTerminationTime xsi:nil=\"true\"/>" + tail,
                  head + "<InitialTerminationTime xsi:nil=\"true\"></InitialTerminationTime>" + tail}),
              SentRequests(rig, "CreatePullPointSubscription"));
    EXPECT_EQ("", none.Address);

    rig.cam.ClearCalls();
    rig.cam.Device().ClearRequests();
    EXPECT_EQ(4, rig.client.CreatePullPointSubscription("", "PT10S", {}, none));
    EXPECT_EQ(1u, rig.cam.Answered("CreatePullPointSubscription").size());
    EXPECT_EQ(1u, SentRequests(rig, "CreatePullPointSubscription").size());

    rig.cam.Device().ClearRequests();
    rig.cam.AnswerRaw("CreatePullPointSubscription", owtest::FakeReply::Abrupt());
    EXPECT_EQ(2, rig.client.CreatePullPointSubscription("", "", {}, none));
    EXPECT_EQ(1u, SentRequests(rig, "CreatePullPointSubscription").size());
}

INSTANTIATE_TEST_SUITE_P(Cameras, EventNilRetry, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Token" : "Digest"); });

TEST(EventPullPointReplies, SubscriptionRepliesLackingParts)
{
    EventRig rig;
    // No SubscriptionReference: 0, the record as it was.
    rig.ServeText("CreatePullPointSubscription",
                  Edit(Edit(Fixture("CreatePullPointSubscription"), "<tev:SubscriptionReference>", "<tev:Other>"),
                       "</tev:SubscriptionReference>", "</tev:Other>"));
    OVF_EVT_PULL_PT pt;
    EXPECT_EQ(0, rig.client.CreatePullPointSubscription("", "PT60S", {}, pt));
    EXPECT_EQ("", pt.Address);
    EXPECT_EQ("", pt.SubscriptionId);

    // An id without a namespace: no id at all, and the pull point requests carry none.
    rig.ServeText("CreatePullPointSubscription",
                  Edit(Fixture("CreatePullPointSubscription"),
                       "<dom0:SubscriptionId xmlns:dom0=\"http://www.example.com/subscription\">7</dom0:SubscriptionId>",
                       "<SubscriptionId>7</SubscriptionId>"));
    EXPECT_EQ(0, rig.client.CreatePullPointSubscription("", "PT60S", {}, pt));
    EXPECT_EQ(kAddress, pt.Address);
    EXPECT_EQ("@UNKNOWN@", pt.SubscriptionId);
    EXPECT_EQ("@UNKNOWN@", pt.SubscriptionIdNamespace);
    rig.Serve("PullMessages", "PullMessages-none");
    OVF_EVT_PULL_MSG msg;
    EXPECT_EQ(0, rig.client.PullMessages(pt, "PT2S", "8", false, msg));
    EXPECT_TRUE(Has(rig.LastEnvelope(), "</a:To>"));
    EXPECT_FALSE(Has(rig.LastEnvelope(), "SubscriptionId"));
    EXPECT_TRUE(msg.NotificationMessage.empty());
    EXPECT_EQ("2026-12-17T06:01:06Z", msg.TerminationTime);
}

TEST(EventPullPointReplies, NotificationsLackingParts)
{
    EventRig rig;
    const OVF_EVT_PULL_PT pt = rig.Subscribe();
    // The first notification's Source item lacks its Value: that notification is left out,
    // the next one is kept. A notification without Message has no time or operation.
    std::string text = Edit(Fixture("PullMessages-motion"), "Name=\"Rule\" Value=\"MyMotionDetectorRule\"", "Name=\"Rule\"");
    text = Edit(text, "</tev:PullMessagesResponse>",
                "<b2:NotificationMessage><b2:Topic>tns1:Monitoring/ProcessorUsage</b2:Topic></b2:NotificationMessage>"
                "</tev:PullMessagesResponse>");
    text = Edit(text, "<tev:CurrentTime>2026-12-17T06:00:02Z</tev:CurrentTime>", "");
    rig.ServeText("PullMessages", text);
    OVF_EVT_PULL_MSG msg;
    owtest::LogCapture log;
    EXPECT_EQ(0, rig.client.PullMessages(pt, "PT2S", "8", false, msg));
    EXPECT_EQ("@UNKNOWN@", msg.CurrentTime);
    ASSERT_EQ(2u, msg.NotificationMessage.size());
    EXPECT_EQ("tns1:Device/Trigger/DigitalInput", msg.NotificationMessage.front().Topic);
    EXPECT_EQ("tns1:Monitoring/ProcessorUsage", msg.NotificationMessage.back().Topic);
    EXPECT_EQ("", msg.NotificationMessage.back().UtcTime);
    EXPECT_EQ("", msg.NotificationMessage.back().PropertyOperation);
    EXPECT_TRUE(log.Contains("Get Source Value failed."));

    // An unknown element in the message drops that notification only.
    rig.ServeText("PullMessages", Edit(Fixture("PullMessages-motion"), "<tt:Key>", "<tt:Odd/><tt:Key>"));
    OVF_EVT_PULL_MSG odd;
    EXPECT_EQ(0, rig.client.PullMessages(pt, "PT2S", "8", false, odd));
    ASSERT_EQ(1u, odd.NotificationMessage.size());
    EXPECT_TRUE(log.Contains("Invalid tag [Odd]."));

    // Refused pulls and renewals.
    rig.cam.Answer("PullMessages", "fault-ActionNotSupported.xml", 500);
    rig.cam.Answer("Renew", "fault-ActionNotSupported.xml", 500);
    OVF_EVT_PULL_MSG failed;
    EXPECT_NE(0, rig.client.PullMessages(pt, "PT2S", "8", false, failed));
    EXPECT_TRUE(failed.NotificationMessage.empty());
    OVF_EVT_RENEW_MSG renew;
    EXPECT_NE(0, rig.client.Renew(pt, "PT60S", renew));
    EXPECT_EQ("@UNKNOWN@", renew.CurrentTime);
    EXPECT_EQ("@UNKNOWN@", renew.TerminationTime);
}
