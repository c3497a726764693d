// Event service: pull-point subscriptions (create, pull, renew, unsubscribe).
#include <libxml/entities.h>
#include <libxml/tree.h>

#include "onvif/services/onvifeventservice.h"
#include "onvif/soap/onvifreplyread.h"
#include "onvif/soap/onvifresult.h"
#include "onvif/soap/onvifxmlns.h"
#include "onvif/soap/soapenvelope.h"
#include "owdebuglog.h"

#define ELOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

namespace {

using OnvifReply::kUnknown;
const char* kTopics = "http://www.onvif.org/ver10/topics";
const char* kConcreteSet = "http://www.onvif.org/ver10/tev/topicExpression/ConcreteSet";
const char* kBw2 = "http://docs.oasis-open.org/wsn/bw-2";

std::string Esc(const std::string& text)
{
    xmlChar* esc = xmlEncodeSpecialChars(nullptr, reinterpret_cast<const xmlChar*>(text.c_str()));
    std::string out = esc ? reinterpret_cast<const char*>(esc) : "";
    xmlFree(esc);
    return out;
}

// XPath step matching an element by namespace and local name, whatever its prefix.
std::string Step(const char* ns, const char* local)
{
    return std::string("//*[local-name()='") + local + "' and namespace-uri()='" + ns + "']";
}

// The header of a request to the pull point.
OVF_HEADER_INFO PullPointHeader(const OVF_EVT_PULL_PT& pt, const std::string& action)
{
    OVF_HEADER_INFO info;
    std::string port;
    GetPathPortFromUrl(pt.Address, info.strPath, port);
    info.strAction = action;
    info.strTo = pt.Address;
    info.strSubscriptionId = pt.SubscriptionId;
    info.strSubscriptionIdNs = pt.SubscriptionIdNamespace;
    return info;
}

std::string Attr(xmlNodePtr node, const char* name, bool& present)
{
    std::string out;
    present = OnvifXml::GetNodeAttr(node, name, out) == ONVIF_ELEMENT_OK;
    return out;
}

}  // namespace

OnvifEventService::OnvifEventService() = default;

OnvifEventService::~OnvifEventService() = default;

int OnvifEventService::CreatePullPointSubscription(std::string filterRule, std::string initTermTime,
                                                   const std::list<std::pair<std::string, std::string>>& nsPairs,
                                                   OVF_EVT_PULL_PT& pullPt)
{
    ELOG(LOG_LEVEL_DEBUG, "OnvifEventsService::CreatePullPointSubscription. Filter Rule=[%s]\n", filterRule.c_str());
    std::string head = std::string("<CreatePullPointSubscription xmlns=\"") + OnvifNs::kEvents + "\">";
    if (!filterRule.empty()) {
        head += std::string("<Filter><wsnt:TopicExpression Dialect=\"") + kConcreteSet + "\">" + Esc(filterRule) +
                "</wsnt:TopicExpression></Filter>";
    }
    const std::string tail = "</CreatePullPointSubscription>";
    const std::string term = initTermTime.empty()
                                 ? "<InitialTerminationTime xsi:nil=\"true\"/>"
                                 : "<InitialTerminationTime>" + Esc(initTermTime) + "</InitialTerminationTime>";
    OVF_HEADER_INFO info;
    info.listNsPair = nsPairs;
    if (!filterRule.empty()) {
        info.listNsPair.push_back({"tns1", kTopics});
    }
    xmlDocPtr doc = nullptr;
    int ret = SendSOAPMsg(head + term + tail, doc, info, true);
    if (ret == RET_ONVIFSOAP_FAULT && initTermTime.empty()) {
        // Some cameras refuse the self-closing nil element: once more with start and end tag.
        xmlFreeDoc(doc);
        doc = nullptr;
        SoapEmptyEndTags keep;
        ret = SendSOAPMsg(head + term + tail, doc, info, true);
    }
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        ELOG(LOG_LEVEL_INFO, "Send <CreatePullPointSubscription> SOAP xml failed. [%d]\n", ret);
        xmlFreeDoc(doc);
        return ret;
    }
    if (ParseSubscription(doc, pullPt) != RET_ONVIFSOAP_SUCCESS) {
        ELOG(LOG_LEVEL_INFO, "Parse CreatePullPointSubscriptionResponse failed.\n");
    }
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifEventService::ParseSubscription(xmlDocPtr doc, OVF_EVT_PULL_PT& pt)
{
    xmlXPathObjectPtr set = GetXmlNodeSet(doc, "//tev:CreatePullPointSubscriptionResponse//tev:SubscriptionReference");
    if (!set) {
        ELOG(LOG_LEVEL_INFO, "Cannot find SubscriptionReference tag.\n");
        return RET_ONVIFSOAP_FAULT;
    }
    xmlNodePtr ref = set->nodesetval->nodeTab[0];
    xmlXPathFreeObject(set);
    for (xmlNodePtr c = OnvifXml::FirstElement(ref->children); c; c = OnvifXml::NextElement(c)) {
        const std::string name = OnvifXml::LocalName(c);
        if (name == "Address") {
            if (GetNodeContent(c, pt.Address) != ONVIF_ELEMENT_OK) {
                ELOG(LOG_LEVEL_INFO, "Get Address failed.\n");
                return RET_ONVIFSOAP_FAULT;
            }
        } else if (name == "ReferenceParameters") {
            xmlNodePtr id = OnvifXml::FirstElement(c->children);
            if (!id) {
                ELOG(LOG_LEVEL_INFO, "Get ReferenceParameters failed.\n");
                return RET_ONVIFSOAP_FAULT;
            }
            GetNodeContent(id, pt.SubscriptionId);
            if (id->ns) {
                pt.SubscriptionIdNamespace = id->ns->href ? reinterpret_cast<const char*>(id->ns->href) : "";
            }
        }
    }
    if (pt.SubscriptionId.empty() || pt.SubscriptionIdNamespace.empty()) {
        pt.SubscriptionId = kUnknown;
        pt.SubscriptionIdNamespace = kUnknown;
    }
    ELOG(LOG_LEVEL_DEBUG, "Pull point Addr=[%s] SubId=[%s] SubIdNs=[%s]\n", pt.Address.c_str(),
         pt.SubscriptionId.c_str(), pt.SubscriptionIdNamespace.c_str());
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifEventService::PullMessages(const OVF_EVT_PULL_PT& pt, std::string timeout, std::string msgLimit,
                                    bool blRewrite, OVF_EVT_PULL_MSG& msg)
{
    const std::string body = std::string("<PullMessages xmlns=\"") + OnvifNs::kEvents + "\">\n<Timeout>" + Esc(timeout) +
                             "</Timeout>\n<MessageLimit>" + Esc(msgLimit) + "</MessageLimit>\n</PullMessages>\n";
    const OVF_HEADER_INFO info =
        PullPointHeader(pt, std::string(OnvifNs::kEvents) + "/PullPointSubscription/PullMessagesRequest");
    xmlDocPtr doc = nullptr;
    const int ret = SendSOAPMsg(body, doc, info, blRewrite);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        ELOG(LOG_LEVEL_INFO, "Send <PullMessages> SOAP xml failed. [%d] [%s][%s][%s]\n", ret, pt.Address.c_str(),
             pt.SubscriptionId.c_str(), pt.SubscriptionIdNamespace.c_str());
        xmlFreeDoc(doc);
        return ret;
    }
    if (ParsePullMessages(doc, msg) != ONVIF_ELEMENT_OK) {
        ELOG(LOG_LEVEL_INFO, "Parse PullMessagesResponse failed.\n");
    }
    DumpPulledMsg(msg);
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

namespace {

// One wsnt:NotificationMessage; false (logged) when it cannot be read.
bool ReadNotification(xmlNodePtr node, OVF_EVT_NOTIF& notif)
{
    for (xmlNodePtr c = OnvifXml::FirstElement(node->children); c; c = OnvifXml::NextElement(c)) {
        const std::string name = OnvifXml::LocalName(c);
        if (name == "Topic") {
            if (OnvifXml::GetNodeContent(c, notif.Topic) != ONVIF_ELEMENT_OK) {
                ELOG(LOG_LEVEL_INFO, "Get Topic failed.\n");
                return false;
            }
        } else if (name == "Message") {
            xmlNodePtr m = OnvifXml::FirstElement(c->children);
            if (!m) {
                ELOG(LOG_LEVEL_INFO, "Get wsnt:Message/tt:Message failed.\n");
                return false;
            }
            bool present = false;
            notif.UtcTime = Attr(m, "UtcTime", present);
            if (!present) {
                ELOG(LOG_LEVEL_INFO, "Get UtcTime failed.\n");
                return false;
            }
            notif.PropertyOperation = Attr(m, "PropertyOperation", present);
            if (!present) {
                ELOG(LOG_LEVEL_INFO, "Get PropertyOperation failed.\n");
                notif.PropertyOperation = kUnknown;
            }
            for (xmlNodePtr part = OnvifXml::FirstElement(m->children); part; part = OnvifXml::NextElement(part)) {
                const std::string pn = OnvifXml::LocalName(part);
                if (pn == "Key" || pn == "Extension") {
                    continue;  // message extensions carry nothing the detectors compare
                }
                if (pn != "Source" && pn != "Data") {
                    ELOG(LOG_LEVEL_INFO, "Invalid tag [%s].\n", pn.c_str());
                    return false;
                }
                for (xmlNodePtr item = OnvifXml::FirstElement(part->children); item;
                     item = OnvifXml::NextElement(item)) {
                    bool hasName = false;
                    bool hasValue = false;
                    const std::string n = Attr(item, "Name", hasName);
                    if (!hasName) {
                        ELOG(LOG_LEVEL_INFO, "Get %s Name failed.\n", pn.c_str());
                        return false;
                    }
                    const std::string v = Attr(item, "Value", hasValue);
                    if (!hasValue) {
                        if (pn == "Source") {
                            ELOG(LOG_LEVEL_INFO, "Get Source Value failed.\n");
                            return false;
                        }
                        continue;
                    }
                    (pn == "Source" ? notif.Source : notif.Data).push_back({n, v});
                }
            }
        }
    }
    return true;
}

}  // namespace

int OnvifEventService::ParsePullMessages(xmlDocPtr doc, OVF_EVT_PULL_MSG& msg)
{
    OnvifReply::ReadTextOrUnknown(*this, doc, "//tev:PullMessagesResponse//tev:CurrentTime", msg.CurrentTime,
                                  "Get CurrentTime failed.\n");
    OnvifReply::ReadTextOrUnknown(*this, doc, "//tev:PullMessagesResponse//tev:TerminationTime", msg.TerminationTime,
                                  "Get TerminationTime failed.\n");
    xmlXPathObjectPtr set = GetXmlNodeSet(doc, Step(OnvifNs::kWsnt, "NotificationMessage"));
    if (!set) {
        ELOG(LOG_LEVEL_DEBUG, "No NotificationMessage.\n");
        return ONVIF_ELEMENT_OK;
    }
    // A notification that cannot be read is left out; the ones after it are still read.
    int ret = ONVIF_ELEMENT_OK;
    for (int i = 0; i < set->nodesetval->nodeNr; ++i) {
        OVF_EVT_NOTIF notif;
        if (ReadNotification(set->nodesetval->nodeTab[i], notif)) {
            msg.NotificationMessage.push_back(notif);
        } else {
            ret = ONVIF_ELEMENT_FAILED;
        }
    }
    xmlXPathFreeObject(set);
    return ret;
}

void OnvifEventService::DumpPulledMsg(const OVF_EVT_PULL_MSG& msg)
{
    if (!ChkLogLevel(LOG_CATEG_DEVICE_API, LOG_LEVEL_DEBUG)) {
        return;
    }
    std::string text = "\n===== Pulled Message =====\nCurrent Time: [" + msg.CurrentTime + "] Termination Time: [" +
                       msg.TerminationTime + "]\nNotified message:";
    if (msg.NotificationMessage.empty()) {
        text += "[null]\n";
    }
    for (const OVF_EVT_NOTIF& n : msg.NotificationMessage) {
        text += "\nTopic: [" + n.Topic + "] Type: [" + n.PropertyOperation + "]\n";
        for (const auto& s : n.Source) {
            text += ">> Source Name: [" + s.first + "] Value: [" + s.second + "]\n";
        }
        for (const auto& d : n.Data) {
            text += ">> Data Name: [" + d.first + "] Value: [" + d.second + "]\n";
        }
    }
    ELOG(LOG_LEVEL_DEBUG, "%s", text.c_str());
}

int OnvifEventService::Renew(const OVF_EVT_PULL_PT& pt, std::string termTime, OVF_EVT_RENEW_MSG& renew)
{
    renew.CurrentTime = kUnknown;
    renew.TerminationTime = kUnknown;
    const std::string body = std::string("<Renew xmlns=\"") + OnvifNs::kWsnt + "\">\n<TerminationTime>" +
                             Esc(termTime) + "</TerminationTime>\n</Renew>\n";
    xmlDocPtr doc = nullptr;
    const int ret = SendSOAPMsg(body, doc, PullPointHeader(pt, std::string(kBw2) + "/SubscriptionManager/RenewRequest"),
                                true);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        ELOG(LOG_LEVEL_NOTICE, "Send <Renew> SOAP xml failed. [%d]\n", ret);
        xmlFreeDoc(doc);
        return ret;
    }
    const std::string resp = Step(OnvifNs::kWsnt, "RenewResponse");
    OnvifReply::ReadTextOrUnknown(*this, doc, resp + Step(OnvifNs::kWsnt, "CurrentTime"), renew.CurrentTime,
                                  "Get CurrentTime failed.\n");
    OnvifReply::ReadTextOrUnknown(*this, doc, resp + Step(OnvifNs::kWsnt, "TerminationTime"), renew.TerminationTime,
                                  "Get TerminationTime failed.\n");
    ELOG(LOG_LEVEL_DEBUG, "Current time:[%s] Terminal time:[%s].\n", renew.CurrentTime.c_str(),
         renew.TerminationTime.c_str());
    xmlFreeDoc(doc);
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifEventService::Unsubscribe(const OVF_EVT_PULL_PT& pt)
{
    const std::string body = std::string("<Unsubscribe xmlns=\"") + OnvifNs::kWsnt + "\"/>";
    xmlDocPtr doc = nullptr;
    const int ret = SendSOAPMsg(body, doc, PullPointHeader(pt, std::string(kBw2) + "/SubscriptionManager/UnsubscribeRequest"),
                                true);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        ELOG(LOG_LEVEL_INFO, "Send <Unsubscribe> SOAP xml failed. [%d]\n", ret);
    }
    xmlFreeDoc(doc);
    return ret;
}
