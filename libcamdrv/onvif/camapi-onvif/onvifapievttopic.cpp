// Event topics: which of the camera's topics serves one of the five event types (by the topic
// strings of the event topic configuration), whether the camera takes a pull-point
// subscription filtered on it (namespace prefixes dropped from the right until it does), and
// the capability form of a topic.
#include <list>
#include <map>
#include <string>
#include <utility>

#include "deviceapi/kit/changeguard.h"
#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"

namespace {

const char* const kEvtTypes[] = {"MotionDetection", "DigitalInput", "TamperingDetection", "AudioDetection",
                                 "DigitalOutput"};
// How long a test subscription would live if its release were lost.
const char* const kTestTermTime = "PT10S";

bool IsEvtType(const std::string& type)
{
    for (const char* t : kEvtTypes) {
        if (type == t) {
            return true;
        }
    }
    return false;
}

// "name*type" items joined by "&".
std::string ItemsStr(const std::list<std::pair<std::string, std::string>>& items)
{
    std::string out;
    for (const auto& item : items) {
        out += (out.empty() ? "" : "&") + item.first + "*" + item.second;
    }
    return out;
}

std::string JoinLevels(const std::list<std::string>& levels, bool dropPrefix)
{
    std::string out;
    bool first = true;
    for (const std::string& level : levels) {
        const size_t colon = dropPrefix ? level.find(':') : std::string::npos;
        out += (first ? "" : "/") + (colon == std::string::npos ? level : level.substr(colon + 1));
        first = false;
    }
    return out;
}

std::string TopicStr(const OVF_EVT_TOPIC& topic, bool dropPrefix)
{
    return JoinLevels(topic.TopicPath, dropPrefix) + ";" + ItemsStr(topic.Source) + ";" + ItemsStr(topic.Data);
}

// The path with the namespace prefix of the right-most prefixed level but the first removed;
// false when no such prefix is left.
bool DropLastPrefix(std::string& path)
{
    const size_t colon = path.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    const size_t slash = path.rfind('/', colon - 1);
    if (slash == std::string::npos) {
        return false;
    }
    path.erase(slash + 1, colon - slash);
    return true;
}

}  // namespace

std::list<OVF_EVT_TOPIC>::iterator ONVIFAPI::FindEvtTopic(std::list<OVF_EVT_TOPIC>& topics,
                                                          const std::string& evtType)
{
    if (!IsEvtType(evtType)) {
        DRVLOG(LOG_LEVEL_INFO, "Unsupported event topic type. [%s]\n", evtType.c_str());
        return topics.end();
    }
    const std::list<std::string> wanted = m_OnvifEvtConf.GetTopicStrList(evtType);
    for (auto it = topics.begin(); it != topics.end(); ++it) {
        const std::string str = TopicStr(*it, true);
        for (const std::string& w : wanted) {
            if (str == w) {
                DRVLOG(LOG_LEVEL_DEBUG, "Found '%s' Event Topic: [%s]\n", evtType.c_str(), str.c_str());
                return it;
            }
        }
    }
    return topics.end();
}

int ONVIFAPI::ReviseEvtTopic(std::string& topicPath, const std::map<std::string, std::string>& nsMap)
{
    const std::list<std::pair<std::string, std::string>> nsPairs(nsMap.begin(), nsMap.end());
    // Every subscription the camera handed out is released on the way out, whatever happens
    // after it (an answer that was read only in part still names its pull point).
    kit::CameraChangeGuard guard;
    auto trial = [&](const std::string& path) {
        OVF_EVT_PULL_PT pullPt;
        const int ret = m_EventService.CreatePullPointSubscription(path, kTestTermTime, nsPairs, pullPt);
        if (!pullPt.Address.empty()) {
            guard.OnUndo([this, pullPt] {
                if (m_EventService.Unsubscribe(pullPt) != RET_ONVIFSOAP_SUCCESS) {
                    DRVLOG(LOG_LEVEL_INFO, "Failed to unsubscribe pull point. [%s][%s][%s]\n", pullPt.Address.c_str(),
                           pullPt.SubscriptionId.c_str(), pullPt.SubscriptionIdNamespace.c_str());
                }
            });
        }
        return ret == RET_ONVIFSOAP_SUCCESS;
    };
    if (trial(topicPath)) {
        return 0;
    }
    DRVLOG(LOG_LEVEL_INFO, "Test to create pull point by TopicPath [%s] failed.\n", topicPath.c_str());
    std::string revised = topicPath;
    while (DropLastPrefix(revised)) {
        if (trial(revised)) {
            topicPath = revised;
            return 0;
        }
        DRVLOG(LOG_LEVEL_INFO, "Retry to test CreatePullPointSubscription by [%s] failed.\n", revised.c_str());
    }
    return -1;
}

void ONVIFAPI::GenEvtTopicStr(const OVF_EVT_TOPIC& topic, std::string& topicStr)
{
    topicStr = TopicStr(topic, false);
}
