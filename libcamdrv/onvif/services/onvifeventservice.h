// OnvifEventService: the client of a camera's ONVIF event service (ver10/events/wsdl) and of
// the WS-BaseNotification pull point it hands out. CreatePullPointSubscription goes to the
// event service path; PullMessages, Renew and Unsubscribe go to the pull point's own path on
// the driver's host and port, with a WS-Addressing header (action, a:To = the pull point
// address, the subscription id when the camera gave one).
//
// The subscription lives on the camera; the caller holds its only handle, an OVF_EVT_PULL_PT.
// Results are those of the SOAP exchange (0, 2, 3, 4, 5); a reply that cannot be read is
// logged and the operation still returns 0 with its output filled as far as it was read.
// Replies are read by namespace and local name, whatever prefixes the camera declares where.
#pragma once

#include <libxml/tree.h>

#include <list>
#include <map>
#include <string>
#include <utility>

#include "onvif/soap/onvifservicebase.h"
#include "owexport.h"

// One subscription; three empty texts: none. "@UNKNOWN@" in both id fields: the camera gave
// no usable subscription id, and the requests to the pull point carry none.
struct OVF_EVT_PULL_PT {
    std::string Address;
    std::string SubscriptionId;
    std::string SubscriptionIdNamespace;
};

// One notification: the topic as sent (prefixes kept), the message's time and property
// operation ("@UNKNOWN@" when the message has none), and the (Name, Value) items of Source
// and Data in document order (Data items without a Value left out).
struct OVF_EVT_NOTIF {
    std::string Topic;
    std::string UtcTime;
    std::string PropertyOperation;
    std::list<std::pair<std::string, std::string>> Source;
    std::list<std::pair<std::string, std::string>> Data;
};

struct OVF_EVT_PULL_MSG {
    std::string CurrentTime;      // "@UNKNOWN@" when missing
    std::string TerminationTime;  // "@UNKNOWN@" when missing
    std::list<OVF_EVT_NOTIF> NotificationMessage;  // appended to, never cleared
};

struct OVF_EVT_RENEW_MSG {
    std::string CurrentTime;
    std::string TerminationTime;
};

class OW_EXPORT OnvifEventService : public OnvifServiceBase {
public:
    OnvifEventService();
    ~OnvifEventService() override;

    // filterRule: a topic expression (ConcreteSet dialect) or empty for all events;
    // initTermTime: an xs:duration such as "PT60S", or empty for none; nsPairs: the
    // (prefix, namespace) pairs the filter's prefixes need, declared on the envelope.
    int CreatePullPointSubscription(std::string filterRule, std::string initTermTime,
                                    const std::list<std::pair<std::string, std::string>>& nsPairs,
                                    OVF_EVT_PULL_PT& pullPt);
    // blRewrite: line breaks in the reply text are taken as blanks (cameras that break
    // values over lines).
    int PullMessages(const OVF_EVT_PULL_PT& pullPt, std::string timeout, std::string msgLimit,
                     bool blRewrite, OVF_EVT_PULL_MSG& msg);
    int Renew(const OVF_EVT_PULL_PT& pullPt, std::string termTime, OVF_EVT_RENEW_MSG& renew);
    int Unsubscribe(const OVF_EVT_PULL_PT& pullPt);

    // 0, or 4 when the reply holds no usable subscription reference.
    int ParseSubscription(xmlDocPtr doc, OVF_EVT_PULL_PT& pullPt);
    // 0, or 5 when a notification could not be read (it is left out; the others are kept).
    int ParsePullMessages(xmlDocPtr doc, OVF_EVT_PULL_MSG& msg);

    static void DumpPulledMsg(const OVF_EVT_PULL_MSG& msg);

    // Topic discovery (onvifeventtopics.cpp): appends one topic per message description of
    // the camera's topic set, its levels carrying the prefixes as the camera wrote them, and
    // sets in `nsMap` the namespace of every prefix used by a topic element but "tns1". The
    // walk stops at a bounded depth.
    int GetEventProperties(std::list<OVF_EVT_TOPIC>& topics, std::map<std::string, std::string>& nsMap);
    void ParseEventProperties(xmlNodePtr node, std::list<OVF_EVT_TOPIC>& topics,
                              std::map<std::string, std::string>& nsMap);
    void DoParseEventProperties(xmlNodePtr node, std::list<OVF_EVT_TOPIC>& topics, std::string path,
                                std::map<std::string, std::string>& nsMap, int depth = 0);
    static void DumpEvtTopic(const OVF_EVT_TOPIC& topic);
};
