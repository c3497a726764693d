// Event records shared by the SOAP core, the event service client, the event topic
// configuration and the event detectors.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <utility>

// One event topic, or one trigger condition of the event topic configuration.
struct OVF_EVT_TOPIC {
    std::list<std::string> TopicPath;                          // levels from the top
    std::list<std::pair<std::string, std::string>> Source;     // (name, type or value)
    std::list<std::pair<std::string, std::string>> Data;       // (name, type or value)
    int32_t UpdateTime = 0;
};

// WS-Addressing input of a SOAP request (the WS-Addressing form of the envelope).
struct OVF_HEADER_INFO {
    std::string strPath;               // posted here instead of the service path when not empty
    std::string strAction;             // a:Action; empty: no action, message id or reply-to
    std::string strTo;                 // a:To; empty: none
    std::string strSubscriptionId;     // empty or "@UNKNOWN@": none
    std::string strSubscriptionIdNs;   // namespace of the subscription id element
    std::list<std::pair<std::string, std::string>> listNsPair;  // (prefix, URI) on the envelope
};
