// AcapAxisDet's reading of one metadata document: the first event notification of the
// document, matched against the topic list, becomes the status of its app index (or, for a
// digital input, of the port-derived index), and keeps the app's detection area current.
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "acap/acapdet.h"
#include "acap/acapxml.h"
#include "core/mutexlock.h"
#include "owclock.h"
#include "transport/sharedchannel.h"

using acapxml::Attr;
using acapxml::FirstChild;
using acapxml::kMotionTopic;
using acapxml::kPortTopic;
using acapxml::kTamperingTopic;

namespace {


bool SameText(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

std::string Text(xmlNodePtr node)
{
    xmlChar* value = xmlNodeGetContent(node);
    std::string out = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    const size_t first = out.find_first_not_of(" \t\r\n");
    const size_t last = out.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
}

bool IsSimpleItem(xmlNodePtr n)
{
    return n->type == XML_ELEMENT_NODE && strcasecmp(reinterpret_cast<const char*>(n->name), "SimpleItem") == 0;
}

// The value of a property-state item: a boolean reads "true" as 1 and "false" as 0 (also "1"
// and "0"); with DI_TOPIC_V2 every value does; other numbers read as their leading integer.
int ItemValue(const std::string& type, const std::string& text, bool diV2)
{
    if (diV2 || type.find("boolean") != std::string::npos) {
        if (text == "true" || text == "1") {
            return 1;
        }
        if (diV2 || text == "false" || text == "0") {
            return 0;
        }
    }
    return static_cast<int>(strtol(text.c_str(), nullptr, 10));
}

}  // namespace

bool AcapAxisDet::ParseMetaData(xmlDoc* doc, STS_MAP& statuses)
{
    statuses.clear();
    if (doc == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Wrong input argument.\n", m_CamId);
        return false;
    }
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (root == nullptr) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: pXmlDoc have no root node.\n", m_CamId);
        return false;
    }
    if (strcasecmp(reinterpret_cast<const char*>(root->name), "MetadataStream") != 0) {
        TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: Root node is not a MetadataStream node.\n", m_CamId);
        return false;
    }
    xmlNodePtr event = FirstChild(root, "Event");
    if (event == nullptr) {
        TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: There is no Event node.\n", m_CamId);
        return false;
    }
    xmlNodePtr notification = FirstChild(event, "NotificationMessage");
    if (notification == nullptr) {
        TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: There is no NotificationMessage node.\n", m_CamId);
        return false;
    }
    xmlNodePtr topicNode = FirstChild(notification, "Topic");
    if (topicNode == nullptr) {
        TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: There is no Topic node.\n", m_CamId);
        return false;
    }
    const std::string topicText = Text(topicNode);
    ACAP_TOPIC matched;
    bool found = false;
    {
        MutexLock lock(m_AppConfigMutex);
        for (const ACAP_TOPIC& topic : m_TopicList) {
            if (SameText(topic.topic, topicText)) {
                TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: Topic is equal to [%s].\n", m_CamId, topic.topic.c_str());
                matched = topic;
                found = true;
            }
        }
    }
    if (!found) {
        return false;
    }
    int index = matched.appIndex;
    xmlNodePtr wrapper = FirstChild(notification, "Message");
    if (wrapper == nullptr) {
        TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: There is no wsnt:Message node.\n", m_CamId);
        return false;
    }
    xmlNodePtr message = FirstChild(wrapper, "Message");
    if (message == nullptr) {
        TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: There is no tt:Message node.\n", m_CamId);
        return false;
    }
    const std::string operation = Attr(message, "PropertyOperation");
    xmlNodePtr source = FirstChild(message, "Source");
    if (source == nullptr) {
        TRLOG(LOG_LEVEL_DEBUG, "Cam[%d]: There is no tt:Source node.\n", m_CamId);
        return false;
    }
    const std::string channel = CamMediatorHdlObj.GetChannel();
    const std::string cvt = CvtChannel(channel);
    for (xmlNodePtr item = source->children; item != nullptr; item = item->next) {
        if (!IsSimpleItem(item)) {
            continue;
        }
        const std::string name = Attr(item, "Name");
        const std::string value = Attr(item, "Value");
        for (const ACAP_SOURCE& src : matched.sources) {
            if (!SameText(src.name, name)) {
                continue;
            }
            if (matched.topic == kMotionTopic && src.name == "window" &&
                DetCamCapHdlObj.IsApiSpecified(std::string("MULTI_CHANNEL_MD"))) {
                if (cvt != "N" && value != cvt) {
                    return false;
                }
                continue;
            }
            if (matched.topic == kTamperingTopic && src.name == "channel" &&
                DetCamCapHdlObj.IsApiSpecified(std::string("MULTI_CHANNEL_TD"))) {
                if (cvt != "N" && value != channel) {
                    return false;
                }
                continue;
            }
            if (matched.topic == kPortTopic && (src.name == "port" || src.name == "InputToken")) {
                const int p = static_cast<int>(strtol(value.c_str(), nullptr, 10));
                const int d = DetCamCapHdlObj.GetDoorbellCnt();
                if (m_DetType == 2) {
                    if (p - d < 0) {
                        return false;
                    }
                    index = p - d;
                } else if (m_DetType == 7 && (p < 0 || p >= d)) {
                    return false;
                }
            }
        }
    }
    const bool diV2 = DetCamCapHdlObj.IsApiSpecified(std::string("DI_TOPIC_V2"));
    int value = -1;
    xmlNodePtr data = FirstChild(message, "Data");
    for (xmlNodePtr item = data != nullptr ? data->children : nullptr; item != nullptr; item = item->next) {
        if (!IsSimpleItem(item)) {
            continue;
        }
        const std::string name = Attr(item, "Name");
        for (const ACAP_DATA& want : matched.data) {
            if (want.name != name) {
                continue;
            }
            UpdateDetArea(item, index);
            if (want.blPropertyState) {
                if (want.type.find("boolean") != std::string::npos || want.type.find("int") != std::string::npos) {
                    value = ItemValue(want.type, Attr(item, "Value"), diV2);
                }
                break;
            }
        }
    }
    bool changed = false;
    if (matched.propertyState == 0) {
        statuses[index] = STS_INFO{true, 100};
        MutexLock lock(m_AppConfigMutex);
        m_PulseMap[index] = static_cast<time_t>(OWClock::NowSec());
        changed = true;
    }
    if ((SameText(operation, "Initialized") || SameText(operation, "Changed")) && index != -1 && value != -1) {
        statuses[index] = STS_INFO{value != 0, value != 0 ? 100 : 0};
        changed = true;
    } else if (SameText(operation, "Deleted") && index != -1) {
        statuses[index] = STS_INFO{false, 0};
        changed = true;
    }
    return changed;
}

void AcapAxisDet::UpdateDetArea(xmlNodePtr item, int index)
{
    MutexLock lock(m_AppConfigMutex);
    for (DetAppParam& app : m_AppParamList) {
        if (app.appIndex != index) {
            continue;
        }
        if (!SameText(Attr(item, "Name"), app.dataAreaName)) {
            return;
        }
        std::istringstream points(Attr(item, "Value"));
        std::string point;
        std::string area;
        while (points >> point) {
            const size_t comma = point.find(',');
            if (comma == std::string::npos) {
                continue;  // not a point: dropped
            }
            area += (area.empty() ? "" : "&") + std::string("x=") + point.substr(0, comma) + ",y=" +
                    point.substr(comma + 1);
        }
        if (!app.appData.isObject() && !app.appData.isNull()) {
            return;
        }
        app.appData["DetArea"] = area;
        return;
    }
}
