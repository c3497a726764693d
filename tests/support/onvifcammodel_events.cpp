// The camera model's event service (tev): the topic set of GetEventProperties, pull-point
// subscriptions that a filter rule may refuse, each at a pull point path of its own
// ("/onvif/pullpoint/<n>"), and Unsubscribe (wsnt) at that path.
#include "onvifcammodel.h"
#include "onvifcammodelxml.h"

#include <algorithm>

namespace owtest {

using namespace cammodel;

namespace {

const char* const kTopicsNs = "http://www.onvif.org/ver10/topics";
const int kPullPoints = 16;

std::string Items(const char* el, const std::vector<std::pair<std::string, std::string>>& items)
{
    if (items.empty()) {
        return "";
    }
    std::string out = std::string("<") + el + ">";
    for (const auto& item : items) {
        out += "<tt:SimpleItemDescription" + Attr("Name", item.first) + Attr("Type", item.second) + "/>";
    }
    return out + "</" + el + ">";
}

}  // namespace

void OnvifCameraModel::SetEvents(const std::vector<Topic>& topics, const std::map<std::string, std::string>& ns)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Events = true;
    m_Topics = topics;
    m_TopicNs = ns;
}

void OnvifCameraModel::SetFilterRule(std::function<bool(const std::string& filter)> accepts)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FilterRule = std::move(accepts);
}

std::vector<std::string> OnvifCameraModel::Filters() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Filters;
}

std::vector<std::string> OnvifCameraModel::Subscriptions() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Subscriptions;
}

FakeReply OnvifCameraModel::EvGetEventProperties(const Request&)
{
    std::string set;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Each topic written as its own branch of nested level elements.
        for (const Topic& t : m_Topics) {
            std::string open;
            std::string close;
            for (size_t i = 0; i < t.levels.size(); ++i) {
                const bool leaf = i + 1 == t.levels.size();
                open += "<" + t.levels[i] + (leaf ? " wstop:topic=\"true\">" : ">");
                close = "</" + t.levels[i] + ">" + close;
            }
            set += open + "<tt:MessageDescription IsProperty=\"true\">" + Items("tt:Source", t.source) +
                   Items("tt:Data", t.data) + "</tt:MessageDescription>" + close;
        }
        std::string decl = Attr("xmlns:wstop", "http://docs.oasis-open.org/wsn/t-1") + Attr("xmlns:tns1", kTopicsNs);
        for (const auto& ns : m_TopicNs) {
            decl += Attr("xmlns:" + ns.first, ns.second);
        }
        set = "<wstop:TopicSet" + decl + ">" + set + "</wstop:TopicSet>";
    }
    return Reply(kEventNs, "tev",
                 "<tev:GetEventPropertiesResponse>"
                 "<tev:TopicNamespaceLocation>http://www.onvif.org/onvif/ver10/topics/topicns.xml</tev:TopicNamespaceLocation>"
                 "<wsnt:FixedTopicSet xmlns:wsnt=\"http://docs.oasis-open.org/wsn/b-2\">true</wsnt:FixedTopicSet>" +
                     set + "</tev:GetEventPropertiesResponse>");
}

FakeReply OnvifCameraModel::EvCreatePullPointSubscription(const Request& r)
{
    // The filter's prefix is declared on the envelope, not on the body the model reads: the
    // element is found by its text.
    std::string filter;
    const std::string& body = r.call.body;
    const size_t el = body.find("TopicExpression");
    const size_t open = el == std::string::npos ? el : body.find('>', el);
    const size_t close = open == std::string::npos ? open : body.find("</", open);
    if (close != std::string::npos) {
        filter = body.substr(open + 1, close - open - 1);
    }
    std::string path;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Filters.push_back(filter);
        if (m_FilterRule && !m_FilterRule(filter)) {
            path.clear();
        } else if (static_cast<int>(m_Subscriptions.size()) >= kPullPoints) {
            return Fault("ter:Action", "ter:TooManySubscriptions", true);
        } else {
            // The next pull point path that is free.
            do {
                m_NextSubscription = m_NextSubscription % kPullPoints + 1;
                path = "/onvif/pullpoint/" + std::to_string(m_NextSubscription);
            } while (std::find(m_Subscriptions.begin(), m_Subscriptions.end(), path) != m_Subscriptions.end());
            m_Subscriptions.push_back(path);
        }
    }
    if (path.empty()) {
        return Fault("ter:InvalidArgVal", "wsnt:InvalidTopicExpressionFault");
    }
    return Reply(kEventNs, "tev",
                 "<tev:CreatePullPointSubscriptionResponse><tev:SubscriptionReference "
                 "xmlns:wsa5=\"http://www.w3.org/2005/08/addressing\">" +
                     El("wsa5:Address", XAddr(path.c_str())) +
                     "</tev:SubscriptionReference>"
                     "<wsnt:CurrentTime xmlns:wsnt=\"http://docs.oasis-open.org/wsn/b-2\">2026-12-17T06:00:00Z</wsnt:CurrentTime>"
                     "<wsnt:TerminationTime xmlns:wsnt=\"http://docs.oasis-open.org/wsn/b-2\">2026-12-17T06:00:10Z"
                     "</wsnt:TerminationTime></tev:CreatePullPointSubscriptionResponse>");
}

FakeReply OnvifCameraModel::EvUnsubscribe(const Request& r)
{
    return Change(kWsntNs, "wsnt", "Unsubscribe", [&] {
        auto it = std::find(m_Subscriptions.begin(), m_Subscriptions.end(), r.call.path);
        if (it == m_Subscriptions.end()) {
            return Fault("ter:InvalidArgVal", "wsrf-rw:ResourceUnknownFault");
        }
        m_Subscriptions.erase(it);
        return FakeReply();
    });
}

}  // namespace owtest
