// The element walk of the camera-application detector's XML: children and attributes by
// name, compared without case; and the event topics it follows.
#pragma once

#include <libxml/tree.h>
#include <strings.h>

#include <string>

namespace acapxml {

// The event topics the detector follows.
inline const char* const kMotionTopic = "tns1:VideoAnalytics/tnsaxis:MotionDetection";
inline const char* const kPortTopic = "tns1:Device/tnsaxis:IO/Port";
inline const char* const kTamperingTopic = "tns1:VideoSource/tnsaxis:Tampering";

inline bool SameName(const xmlChar* name, const char* want)
{
    return name != nullptr && strcasecmp(reinterpret_cast<const char*>(name), want) == 0;
}

// The first child element named `name`; null when none (or no parent).
inline xmlNodePtr FirstChild(xmlNodePtr parent, const char* name)
{
    for (xmlNodePtr n = parent != nullptr ? parent->children : nullptr; n != nullptr; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && SameName(n->name, name)) {
            return n;
        }
    }
    return nullptr;
}

// The attribute's value; empty when absent.
inline std::string Attr(xmlNodePtr node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    const std::string out = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return out;
}

}  // namespace acapxml
