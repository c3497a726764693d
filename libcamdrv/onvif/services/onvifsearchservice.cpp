#include "onvif/services/onvifsearchservice.h"

#include "onvif/soap/onvifopbody.h"
#include "onvif/soap/onvifreplyread.h"
#include "onvif/soap/onvifresult.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"
#include "owdebuglog.h"

#define SRCHLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

namespace {

using OnvifXml::FirstElement;
using OnvifXml::LocalName;
using OnvifXml::NextElement;

void AddIfSet(OnvifXmlBody& body, xmlNodePtr parent, const char* name, const std::string& text)
{
    if (!text.empty()) {
        body.Add(parent, name, text);
    }
}

}  // namespace

OnvifRecSearchService::OnvifRecSearchService() = default;

OnvifRecSearchService::~OnvifRecSearchService() = default;

int OnvifRecSearchService::FindEvents(const OVF_SEARCH_FIND_EVENTS& find, std::string& searchToken)
{
    OnvifXmlBody body("FindEvents", OnvifNs::kSearch);
    xmlNodePtr root = body.Root();
    body.Add(root, "StartPoint", find.StartPoint);
    AddIfSet(body, root, "EndPoint", find.EndPoint);
    xmlNodePtr scope = body.Add(root, "Scope");
    if (!find.IncludedSources.empty()) {
        body.Add(body.AddSchema(scope, "IncludedSources"), "Token", find.IncludedSources);
    }
    if (!find.IncludedRecordings.empty()) {
        body.AddSchema(scope, "IncludedRecordings", find.IncludedRecordings);
    }
    body.Add(root, "IncludeStartState", find.IncludeStartState);
    AddIfSet(body, root, "MaxMatches", find.MaxMatches);
    body.Add(root, "KeepAliveTime", find.KeepAliveTime);
    AddIfSet(body, root, "SearchFilter", find.SearchFilter);
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body.Text(), doc, 10, "Send <FindEvents> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    if (GetNodeContentByPath(doc, GetRelativeLocalNamePath("FindEventsResponse/SearchToken", "/"),
                             searchToken) != ONVIF_ELEMENT_OK) {
        SRCHLOG(LOG_LEVEL_INFO, "Failed to parse Search Token node.\n");
    }
    if (doc) {
        xmlFreeDoc(doc);
    }
    return RET_ONVIFSOAP_SUCCESS;
}

void OnvifRecSearchService::ParseEvent(xmlNodePtr node, OVF_SEARCH_EVENT_RESULT& result)
{
    for (xmlNodePtr c = FirstElement(node->children); c; c = NextElement(c)) {
        const std::string name = LocalName(c);
        if (name == "Topic") {
            if (GetNodeContent(c, result.Topic) != ONVIF_ELEMENT_OK) {
                SRCHLOG(LOG_LEVEL_INFO, "Failed to get event topic.\n");
            }
            continue;
        }
        if (name != "Message") {
            continue;  // producer and subscription references
        }
        xmlNodePtr msg = FirstElement(c->children);
        if (!msg) {
            SRCHLOG(LOG_LEVEL_INFO, "Failed to get Message node.\n");
            continue;
        }
        if (GetNodeAttr(msg, "UtcTime", result.UtcTime) != ONVIF_ELEMENT_OK) {
            SRCHLOG(LOG_LEVEL_INFO, "Failed to get UtcTime.\n");
        }
        if (GetNodeAttr(msg, "PropertyOperation", result.PropertyOperation) != ONVIF_ELEMENT_OK) {
            SRCHLOG(LOG_LEVEL_INFO, "Failed to get PropertyOperation.\n");
        }
        for (xmlNodePtr part = FirstElement(msg->children); part; part = NextElement(part)) {
            const std::string partName = LocalName(part);
            if (partName == "Key") {
                continue;
            }
            if (partName != "Source" && partName != "Data") {
                SRCHLOG(LOG_LEVEL_INFO, "Invalid tag [%s].\n", partName.c_str());
                continue;
            }
            auto& items = partName == "Source" ? result.Source : result.Data;
            for (xmlNodePtr it = FirstElement(part->children); it; it = NextElement(it)) {
                std::pair<std::string, std::string> item;
                if (GetNodeAttr(it, "Name", item.first) != ONVIF_ELEMENT_OK) {
                    SRCHLOG(LOG_LEVEL_INFO, "Failed to get %s Name.\n", partName.c_str());
                    continue;
                }
                if (GetNodeAttr(it, "Value", item.second) != ONVIF_ELEMENT_OK) {
                    SRCHLOG(LOG_LEVEL_INFO, "Failed to get %s Value.\n", partName.c_str());
                    continue;
                }
                items.push_back(item);
            }
        }
    }
}

void OnvifRecSearchService::ParseResult(xmlNodePtr node, OVF_SEARCH_EVENT_RESULT& result)
{
    for (xmlNodePtr c = FirstElement(node->children); c; c = NextElement(c)) {
        const std::string name = LocalName(c);
        std::string* out = name == "RecordingToken"    ? &result.RecordingToken
                           : name == "TrackToken"      ? &result.TrackToken
                           : name == "Time"            ? &result.Time
                           : name == "StartStateEvent" ? &result.StartStateEvent
                                                       : nullptr;
        if (out && GetNodeContent(c, *out) != ONVIF_ELEMENT_OK) {
            SRCHLOG(LOG_LEVEL_INFO, "Failed to get %s node.\n", name.c_str());
        } else if (name == "Event") {
            ParseEvent(c, result);
        }
    }
}

int OnvifRecSearchService::GetEventSearchResults(const OVF_SEARCH_GET_RESULTS& req, OVF_SEARCH_EVENT_RESULTS& results)
{
    OnvifXmlBody body("GetEventSearchResults", OnvifNs::kSearch);
    body.Add(body.Root(), "SearchToken", req.SearchToken);
    AddIfSet(body, body.Root(), "MinResults", req.MinResults);
    AddIfSet(body, body.Root(), "MaxResults", req.MaxResults);
    AddIfSet(body, body.Root(), "WaitTime", req.WaitTime);
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body.Text(), doc, 10, "Send <GetEventSearchResults> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    if (GetNodeContentByPath(doc, GetRelativeLocalNamePath("GetEventSearchResultsResponse/ResultList/SearchState", "/"),
                             results.SearchState) != ONVIF_ELEMENT_OK) {
        SRCHLOG(LOG_LEVEL_INFO, "Failed to parse SearchState node.\n");
    } else {
        OnvifReply::ForEachSelected(*this, doc,
                                        GetRelativeLocalNamePath("GetEventSearchResultsResponse/ResultList/Result", "/"),
                                        "Failed to get Result node set.\n", [&](xmlNodePtr node) {
                                            OVF_SEARCH_EVENT_RESULT result;
                                            ParseResult(node, result);
                                            results.Results.push_back(result);
                                            return true;
                                        });
    }
    if (doc) {
        xmlFreeDoc(doc);
    }
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifRecSearchService::GetRecordingSummary(OVF_SEARCH_REC_SUMMARY& summary)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(OnvifOpBody(OnvifNs::kSearch, "GetRecordingSummary"), doc, 10, "Send <GetRecordingSummary> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    if (GetNodeContentByPath(doc, GetRelativeLocalNamePath("GetRecordingSummaryResponse/Summary/DataFrom", "/"),
                             summary.DataFrom) != ONVIF_ELEMENT_OK) {
        SRCHLOG(LOG_LEVEL_INFO, "Failed to parse DataFrom node.\n");
    }
    if (GetNodeContentByPath(doc, GetRelativeLocalNamePath("GetRecordingSummaryResponse/Summary/DataUntil", "/"),
                             summary.DataUntil) != ONVIF_ELEMENT_OK) {
        SRCHLOG(LOG_LEVEL_INFO, "Failed to parse DataUntil node.\n");
    }
    if (doc) {
        xmlFreeDoc(doc);
    }
    return RET_ONVIFSOAP_SUCCESS;
}
