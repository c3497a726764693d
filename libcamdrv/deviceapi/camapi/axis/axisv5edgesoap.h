// The SOAP bodies of the edge-storage rules (action and event web services) and the reading of
// their replies. Every inserted text (times, stream options, names, ids the camera gave) goes
// through XmlText, so a value can never add an element.
#pragma once

#include <list>
#include <string>

struct _xmlDoc;
struct _xmlNode;

namespace axisedge {

// A text escaped for element content: "&", "<" and ">" as entities, everything else as is.
std::string XmlText(const std::string& text);
// The same for an attribute value, with the double quote as "&quot;" too.
std::string XmlAttr(const std::string& text);

// One topic filter: the topic expression and the message content filter.
struct TopicFilter {
    std::string topic;
    std::string content;
};
TopicFilter RecurringFilter(const std::string& eventId);
TopicFilter MotionFilter(const std::string& windowId);
TopicFilter DigitalInputFilter();
TopicFilter AudioChannelFilter(const std::string& channel);
TopicFilter AudioAnyFilter();
TopicFilter TamperingFilter(const std::string& channel);

std::string GetActionRulesBody();
std::string GetActionConfigurationsBody();
std::string GetScheduledEventsBody();
// startEvent: filter of the start event, or an empty topic for none.
std::string AddActionRuleBody(const std::string& name, const std::string& enabled, const TopicFilter& startEvent,
                              const std::list<TopicFilter>& conditions, const std::string& confId);
std::string AddActionConfigurationBody(bool blUnlimited, const std::string& streamOptions, const std::string& pre,
                                       const std::string& post);
std::string AddScheduledEventBody(const std::string& name, const std::string& schedule);

// The removal bodies cut around the id: head + XmlText(id) + tail.
struct RemoveBody {
    std::string head;
    std::string tail;
};
RemoveBody RemoveActionRule();
RemoveBody RemoveActionConfiguration();
RemoveBody RemoveScheduledEvent();

// Reply levels: the response element (first element of the body), the list element of a list
// reply (first element of the response) and the id of an add reply (text of the response's
// first element). Null or "" when a level is missing.
_xmlNode* ResponseElement(_xmlDoc* reply);
_xmlNode* ListElement(_xmlDoc* reply);
std::string AddedId(_xmlDoc* reply);
// Element children in order, and the text of a node.
std::list<_xmlNode*> Elements(_xmlNode* parent);
std::string LocalName(_xmlNode* node);
std::string Content(_xmlNode* node);

}  // namespace axisedge
