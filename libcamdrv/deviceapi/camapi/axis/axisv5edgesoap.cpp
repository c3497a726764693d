// SOAP bodies of the edge-storage rules and the reading of their replies.
#include "deviceapi/camapi/axis/axisv5edgesoap.h"

#include <libxml/tree.h>

#include "utils/xmlutils.h"

namespace axisedge {

namespace {

const char* const kActionNs = "http://www.axis.com/vapix/ws/action1";
const char* const kEventNs = "http://www.axis.com/vapix/ws/event1";
const char* const kTopicDialect = "http://www.onvif.org/ver10/tev/topicExpression/ConcreteSet";
const char* const kContentDialect = "http://www.onvif.org/ver10/tev/messageContentFilter/ItemFilter";

std::string Filter(const TopicFilter& f)
{
    return std::string("<wsnt:TopicExpression Dialect=\"") + kTopicDialect + "\">" + XmlText(f.topic) +
           "</wsnt:TopicExpression><wsnt:MessageContent Dialect=\"" + kContentDialect + "\">" + XmlText(f.content) +
           "</wsnt:MessageContent>";
}

std::string Open(const std::string& element, const char* ns)
{
    return "<" + element + " xmlns=\"" + ns + "\">";
}

xmlNode* FirstElement(xmlNode* node)
{
    while (node && node->type != XML_ELEMENT_NODE) {
        node = node->next;
    }
    return node;
}

}  // namespace

std::string XmlText(const std::string& text)
{
    return DPXmlUtils::EscapeXml(text, false);
}

std::string XmlAttr(const std::string& text)
{
    return DPXmlUtils::EscapeXml(text, true);
}

TopicFilter RecurringFilter(const std::string& eventId)
{
    return {"tns1:UserAlarm/tnsaxis:Recurring/Interval",
            "boolean(//SimpleItem[@Name=\"id\" and @Value=\"" + eventId +
                "\"]) and boolean(//SimpleItem[@Name=\"active\" and @Value=\"1\"])"};
}

TopicFilter MotionFilter(const std::string& windowId)
{
    return {"tns1:VideoAnalytics/tnsaxis:MotionDetection",
            "boolean(//SimpleItem[@Name=\"window\" and @Value=\"" + windowId +
                "\"]) and boolean(//SimpleItem[@Name=\"motion\" and @Value=\"1\"])"};
}

TopicFilter DigitalInputFilter()
{
    return {"tns1:Device/tnsaxis:IO/Port",
            "boolean(//SimpleItem[@Name=\"port\" and @Value=\"-1\"])and boolean(//SimpleItem[@Name=\"state\" and "
            "@Value=\"1\"])"};
}

TopicFilter AudioChannelFilter(const std::string& channel)
{
    return {"tns1:AudioSource/tnsaxis:TriggerLevel",
            "boolean(//SimpleItem[@Name=\"channel\" and @Value=\"" + channel +
                "\"]) and boolean(//SimpleItem[@Name=\"triggered\" and @Value=\"1\"])"};
}

TopicFilter AudioAnyFilter()
{
    return {"tns1:AudioSource/tnsaxis:TriggerLevel", "boolean(//SimpleItem[@Name=\"triggered\" and @Value=\"1\"])"};
}

TopicFilter TamperingFilter(const std::string& channel)
{
    return {"tns1:VideoSource/tnsaxis:Tampering", "boolean(//SimpleItem[@Name=\"channel\" and @Value=\"" + channel + "\"])"};
}

std::string GetActionRulesBody()
{
    return Open("aa:GetActionRules", kActionNs) + "</aa:GetActionRules>";
}

std::string GetActionConfigurationsBody()
{
    return Open("aa:GetActionConfigurations", kActionNs) + "</aa:GetActionConfigurations>";
}

std::string GetScheduledEventsBody()
{
    return Open("aev:GetScheduledEvents", kEventNs) +
           "<ScheduleFilter><ScheduleType>Interval</ScheduleType></ScheduleFilter></aev:GetScheduledEvents>";
}

std::string AddActionRuleBody(const std::string& name, const std::string& enabled, const TopicFilter& startEvent,
                              const std::list<TopicFilter>& conditions, const std::string& confId)
{
    std::string body = Open("aa:AddActionRule", kActionNs) + "<NewActionRule><Name>" + XmlText(name) +
                       "</Name><Enabled>" + XmlText(enabled) + "</Enabled>";
    if (!startEvent.topic.empty()) {
        body += "<StartEvent>" + Filter(startEvent) + "</StartEvent>";
    }
    body += "<Conditions>";
    for (const TopicFilter& c : conditions) {
        body += "<Condition>" + Filter(c) + "</Condition>";
    }
    return body + "</Conditions><PrimaryAction>" + XmlText(confId) + "</PrimaryAction></NewActionRule></aa:AddActionRule>";
}

std::string AddActionConfigurationBody(bool blUnlimited, const std::string& streamOptions, const std::string& pre,
                                       const std::string& post)
{
    return Open("aa:AddActionConfiguration", kActionNs) + "<NewActionConfiguration><TemplateToken>" +
           (blUnlimited ? "com.axis.action.unlimited.recording.storage" : "com.axis.action.fixed.recording.storage") +
           "</TemplateToken><Name>Record Video</Name><Parameters><Parameter Name=\"stream_options\" Value=\"" +
           XmlAttr(streamOptions) + "\"></Parameter><Parameter Name=\"pre_duration\" Value=\"" + XmlAttr(pre) +
           "\"> </Parameter><Parameter Name=\"post_duration\" Value=\"" + XmlAttr(post) +
           "\"> </Parameter><Parameter Name=\"storage_id\" Value=\"SD_DISK\"></Parameter></Parameters>"
           "</NewActionConfiguration></aa:AddActionConfiguration>";
}

std::string AddScheduledEventBody(const std::string& name, const std::string& schedule)
{
    return Open("aev:AddScheduledEvent", kEventNs) + "<NewScheduledEvent><Name>" + XmlText(name) +
           "</Name><Schedule><ICalendar>" + XmlText(schedule) +
           "</ICalendar></Schedule></NewScheduledEvent></aev:AddScheduledEvent>";
}

RemoveBody RemoveActionRule()
{
    return {Open("aa:RemoveActionRule", kActionNs) + "<RuleID>", "</RuleID></aa:RemoveActionRule>"};
}

RemoveBody RemoveActionConfiguration()
{
    return {Open("aa:RemoveActionConfiguration", kActionNs) + "<ConfigurationID>",
            "</ConfigurationID></aa:RemoveActionConfiguration>"};
}

RemoveBody RemoveScheduledEvent()
{
    return {Open("aev:RemoveScheduledEvent", kEventNs) + "<EventID>", "</EventID></aev:RemoveScheduledEvent>"};
}

_xmlNode* ResponseElement(_xmlDoc* reply)
{
    xmlNode* root = reply ? xmlDocGetRootElement(reply) : nullptr;
    xmlNode* body = root ? FirstElement(root->children) : nullptr;
    return body ? FirstElement(body->children) : nullptr;
}

_xmlNode* ListElement(_xmlDoc* reply)
{
    xmlNode* response = ResponseElement(reply);
    return response ? FirstElement(response->children) : nullptr;
}

std::string AddedId(_xmlDoc* reply)
{
    return Content(ListElement(reply));
}

std::list<_xmlNode*> Elements(_xmlNode* parent)
{
    std::list<_xmlNode*> out;
    for (xmlNode* n = parent ? FirstElement(parent->children) : nullptr; n; n = FirstElement(n->next)) {
        out.push_back(n);
    }
    return out;
}

std::string LocalName(_xmlNode* node)
{
    return node && node->name ? reinterpret_cast<const char*>(node->name) : "";
}

std::string Content(_xmlNode* node)
{
    if (node == nullptr) {
        return "";
    }
    xmlChar* text = xmlNodeGetContent(node);
    std::string out = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return out;
}

}  // namespace axisedge
