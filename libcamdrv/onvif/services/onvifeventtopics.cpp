// Event service: topic discovery. The camera's topic set (wstop:TopicSet) is a tree of topic
// elements; every element that holds a MessageDescription is a topic, named by the path of
// element names from the top, each with the prefix the camera wrote.
#include <libxml/tree.h>

#include "utils/dputils.h"
#include "onvif/services/onvifeventservice.h"
#include "onvif/soap/onvifresult.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"
#include "owdebuglog.h"

#define TLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

namespace {

const char* kWsTopics = "http://docs.oasis-open.org/wsn/t-1";

// Topic trees are a few levels deep; a deeper tree is not walked further, so that a reply
// cannot drive the recursion without end.
const int kMaxTopicDepth = 32;

enum class ItemRead { Ok, Stop };

// The (Name, Type) items of a Source or Data description, the type without its prefix.
ItemRead ReadItems(xmlNodePtr part, std::list<std::pair<std::string, std::string>>& items)
{
    for (xmlNodePtr item = OnvifXml::FirstElement(part->children); item; item = OnvifXml::NextElement(item)) {
        if (OnvifXml::LocalName(item) == "ElementItemDescription") {
            continue;
        }
        std::string name, type;
        if (OnvifXml::GetNodeAttr(item, "Name", name) != ONVIF_ELEMENT_OK) {
            TLOG(LOG_LEVEL_INFO, "Get Source Name tag failed.\n");
            return ItemRead::Stop;
        }
        if (OnvifXml::GetNodeAttr(item, "Type", type) != ONVIF_ELEMENT_OK) {
            TLOG(LOG_LEVEL_INFO, "Get Source Type tag failed.\n");
            return ItemRead::Stop;
        }
        const size_t colon = type.find(':');
        items.emplace_back(name, colon == std::string::npos ? type : type.substr(colon + 1));
    }
    return ItemRead::Ok;
}

std::string JoinItems(const std::list<std::pair<std::string, std::string>>& items)
{
    std::string out;
    for (const auto& item : items) {
        out += (out.empty() ? "" : "&") + item.first + "*" + item.second;
    }
    return out;
}

}  // namespace

int OnvifEventService::GetEventProperties(std::list<OVF_EVT_TOPIC>& topics, std::map<std::string, std::string>& nsMap)
{
    TLOG(LOG_LEVEL_DEBUG, "OnvifEventsService::GetEventProperties\n");
    OnvifXmlBody body("GetEventProperties", OnvifNs::kEvents);
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body.Text(), doc, 10, "Send <GetEventProperties> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    // The topic set by its namespace, whatever prefix the camera declared for it and where.
    const std::string path = std::string("//tev:GetEventPropertiesResponse//*[local-name()='TopicSet' and "
                                         "namespace-uri()='") + kWsTopics + "']";
    xmlXPathObjectPtr set = GetXmlNodeSet(doc, path);
    if (set) {
        ParseEventProperties(set->nodesetval->nodeTab[0], topics, nsMap);
        xmlXPathFreeObject(set);
    } else {
        TLOG(LOG_LEVEL_INFO, "Cannot find wstop:TopicSet tag.\n");
    }
    if (doc) {
        xmlFreeDoc(doc);
    }
    return RET_ONVIFSOAP_SUCCESS;
}

void OnvifEventService::ParseEventProperties(xmlNodePtr node, std::list<OVF_EVT_TOPIC>& topics,
                                             std::map<std::string, std::string>& nsMap)
{
    DoParseEventProperties(node, topics, "", nsMap, 0);
}

void OnvifEventService::DoParseEventProperties(xmlNodePtr node, std::list<OVF_EVT_TOPIC>& topics, std::string path,
                                               std::map<std::string, std::string>& nsMap, int depth)
{
    if (!node) {
        return;
    }
    if (depth > kMaxTopicDepth) {
        TLOG(LOG_LEVEL_INFO, "Topic tree deeper than %d levels; [%s] not walked.\n", kMaxTopicDepth, path.c_str());
        return;
    }
    xmlNodePtr child = OnvifXml::FirstElement(node->children);
    for (; child && OnvifXml::LocalName(child) != "MessageDescription"; child = OnvifXml::NextElement(child)) {
        // A topic level: the prefix in scope for the element's namespace, as the camera wrote it.
        std::string level = OnvifXml::LocalName(child);
        xmlNsPtr ns = child->ns;
        if (ns && ns->prefix && ns->href) {
            const std::string prefix = reinterpret_cast<const char*>(ns->prefix);
            level = prefix + ":" + level;
            if (prefix != "tns1") {
                nsMap[prefix] = reinterpret_cast<const char*>(ns->href);
            }
        }
        DoParseEventProperties(child, topics, path.empty() ? level : path + "/" + level, nsMap, depth + 1);
    }
    if (!child) {
        return;  // no description: not a topic of its own
    }

    OVF_EVT_TOPIC topic;
    topic.TopicPath = String2StrList(path, "/");
    bool complete = true;
    for (xmlNodePtr part = OnvifXml::FirstElement(child->children); part && complete;
         part = OnvifXml::NextElement(part)) {
        const std::string name = OnvifXml::LocalName(part);
        if (name == "Source" || name == "Data") {
            complete = ReadItems(part, name == "Source" ? topic.Source : topic.Data) == ItemRead::Ok;
        } else if (name != "Key") {
            TLOG(LOG_LEVEL_INFO, "Invalid tag [%s].\n", name.c_str());
            complete = false;
        }
    }
    if (complete) {
        DumpEvtTopic(topic);
    }
    topic.UpdateTime = 0;
    topics.push_back(topic);
}

void OnvifEventService::DumpEvtTopic(const OVF_EVT_TOPIC& topic)
{
    std::string levels;
    for (const std::string& level : topic.TopicPath) {
        levels += (levels.empty() ? "" : "/") + level;
    }
    TLOG(LOG_LEVEL_INFO, "{%s}\n", (levels + ";" + JoinItems(topic.Source) + ";" + JoinItems(topic.Data)).c_str());
}
