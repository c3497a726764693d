#include "onvif/services/onvifrecordingservice.h"

#include "onvif/soap/onvifopbody.h"
#include "onvif/soap/onvifreplyread.h"
#include "onvif/soap/onvifresult.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"
#include "owdebuglog.h"

#define RECLOG(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

namespace {

using OnvifXml::FirstElement;
using OnvifXml::LocalName;
using OnvifXml::NextElement;

}  // namespace

OnvifRecCtrlService::OnvifRecCtrlService() = default;

OnvifRecCtrlService::~OnvifRecCtrlService() = default;

int OnvifRecCtrlService::SendAndRead(const std::string& body, const char* failMsg, const char* func,
                                     const char* names, std::string& out, const char* readFailMsg,
                                     SOAP_SEND_KIND kind)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body, doc, 10, failMsg, func, kind);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    if (GetNodeContentByPath(doc, GetRelativeLocalNamePath(names, "/"), out) != ONVIF_ELEMENT_OK) {
        LogAs(func, LOG_LEVEL_INFO, "%s", readFailMsg);
    }
    if (doc) {
        xmlFreeDoc(doc);
    }
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifRecCtrlService::CreateRecording(const OVF_REC_CONF& conf, std::string& recToken)
{
    OnvifXmlBody body("CreateRecording", OnvifNs::kRecording);
    xmlNodePtr rc = body.Add(body.Root(), "RecordingConfiguration");
    xmlNodePtr src = body.AddSchema(rc, "Source");
    body.Add(src, "SourceId", conf.SourceId);
    body.Add(src, "Name", conf.Name);
    body.Add(src, "Location", conf.Location);
    body.Add(src, "Description", conf.Description);
    body.Add(src, "Address", conf.Address);
    body.AddSchema(rc, "Content", conf.Content);
    body.AddSchema(rc, "MaximumRetentionTime", conf.MaximumRetentionTime);
    return SendAndRead(body.Text(), "Send <CreateRecording> SOAP xml failed. [%d]\n", __func__,
                       "CreateRecordingResponse/RecordingToken", recToken,
                       "Failed to get RecordingToken node content.\n", SOAP_SEND_ONCE);
}

int OnvifRecCtrlService::CreateRecordingJob(const OVF_REC_JOB_CONF& conf, std::string& jobToken)
{
    OnvifXmlBody body("CreateRecordingJob", OnvifNs::kRecording);
    xmlNodePtr jc = body.Add(body.Root(), "JobConfiguration");
    body.AddSchema(jc, "RecordingToken", conf.RecordingToken);
    body.AddSchema(jc, "Mode", conf.Mode);
    body.AddSchema(jc, "Priority", conf.Priority);
    xmlNodePtr src = body.AddSchema(jc, "Source");
    xmlNodePtr st = body.Add(src, "SourceToken");
    body.Attr(st, "Type", std::string(OnvifNs::kSchema) + "/Profile");
    body.Add(st, "Token", conf.SourceToken);
    body.Add(src, "AutoCreateReceiver", "false");
    return SendAndRead(body.Text(), "Send <CreateRecordingJob> SOAP xml failed. [%d]\n", __func__,
                       "CreateRecordingJobResponse/JobToken", jobToken, "Failed to get JobToken node content.\n",
                       SOAP_SEND_ONCE);
}

int OnvifRecCtrlService::DeleteRecordingJob(const std::string& jobToken)
{
    return SendChange(OnvifOpBody(OnvifNs::kRecording, "DeleteRecordingJob", {{"JobToken", jobToken}}),
                      "Send <DeleteRecordingJob> SOAP xml failed. [%d]\n", __func__);
}

int OnvifRecCtrlService::GetRecordingJobState(const std::string& jobToken, OVF_REC_JOB_MODE& state)
{
    const int ret = SendAndRead(OnvifOpBody(OnvifNs::kRecording, "GetRecordingJobState", {{"JobToken", jobToken}}),
                                "Send <GetRecordingJobState> SOAP xml failed. [%d]\n", __func__,
                                "GetRecordingJobStateResponse/State/State", state.Mode, "Failed to get State node.\n",
                                SOAP_SEND_RETRY);
    if (ret == RET_ONVIFSOAP_SUCCESS) {
        state.JobToken = jobToken;
    }
    return ret;
}

int OnvifRecCtrlService::SetRecordingJobMode(const OVF_REC_JOB_MODE& mode)
{
    return SendChange(OnvifOpBody(OnvifNs::kRecording, "SetRecordingJobMode",
                                  {{"JobToken", mode.JobToken}, {"Mode", mode.Mode}}),
                      "Send <SetRecordingJobMode> SOAP xml failed. [%d]\n", __func__);
}

int OnvifRecCtrlService::GetRecordingOptions(const std::string& recToken, OVF_REC_OPTIONS& options)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(OnvifOpBody(OnvifNs::kRecording, "GetRecordingOptions", {{"RecordingToken", recToken}}),
                             doc, 10, "Send <GetRecordingOptions> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    const std::string job = GetRelativeLocalNamePath("GetRecordingOptionsResponse/Options/Job", "/");
    const std::string track = GetRelativeLocalNamePath("GetRecordingOptionsResponse/Options/Track", "/");
    const struct {
        const std::string* path;
        const char* attr;
        std::string* out;
        const char* failMsg;
    } attrs[] = {
        {&job, "Spare", &options.JobSpare, "Failed to get JobSpare attribute.\n"},
        {&job, "CompatibleSources", &options.JobCompatibleSources, "Failed to get JobCompatibleSources attribute.\n"},
        {&track, "SpareTotal", &options.TrackSpareTotal, "Failed to get TrackSpareTotal attribute.\n"},
        {&track, "SpareVideo", &options.TrackSpareVideo, "Failed to get TrackSpareVideo attribute.\n"},
        {&track, "SpareAudio", &options.TrackSpareAudio, "Failed to get TrackSpareAudio attribute.\n"},
        {&track, "SpareMetadata", &options.TrackSpareMetadata, "Failed to get TrackSpareMetadata attribute.\n"},
    };
    for (const auto& a : attrs) {
        if (GetNodeAttrByPath(doc, *a.path, a.attr, *a.out) != ONVIF_ELEMENT_OK) {
            RECLOG(LOG_LEVEL_INFO, "%s", a.failMsg);
        }
    }
    if (doc) {
        xmlFreeDoc(doc);
    }
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifRecCtrlService::GetServiceCapabilities(OVF_REC_SERV_CAP& cap)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(OnvifOpBody(OnvifNs::kRecording, "GetServiceCapabilities"), doc, 10,
                             "Send <GetServiceCapabilities> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    xmlXPathObjectPtr set = SelectNodes(doc, GetRelativeLocalNamePath("GetServiceCapabilitiesResponse/Capabilities", "/"),
                                        "Cannot find node set. path = %s\n", __func__);
    if (set) {
        xmlNodePtr node = set->nodesetval->nodeTab[0];
        const struct {
            const char* attr;
            std::string* out;
        } attrs[] = {{"DynamicRecordings", &cap.DynamicRecordings}, {"DynamicTracks", &cap.DynamicTracks},
                     {"Encoding", &cap.Encoding},                   {"MaxRate", &cap.MaxRate},
                     {"MaxTotalRate", &cap.MaxTotalRate},           {"MaxRecordings", &cap.MaxRecordings},
                     {"MaxRecordingJobs", &cap.MaxRecordingJobs},   {"Options", &cap.Options}};
        for (const auto& a : attrs) {
            if (GetNodeAttr(node, a.attr, *a.out) != ONVIF_ELEMENT_OK) {
                RECLOG(LOG_LEVEL_INFO, "Failed to get %s attribute.\n", a.attr);
            }
        }
        xmlXPathFreeObject(set);
    }
    if (doc) {
        xmlFreeDoc(doc);
    }
    return RET_ONVIFSOAP_SUCCESS;
}

int OnvifRecCtrlService::ParseJobItem(xmlNodePtr node, OVF_REC_JOB_ITEM& item)
{
    if (!node) {
        return ONVIF_ELEMENT_FAILED;
    }
    for (xmlNodePtr c = FirstElement(node->children); c; c = NextElement(c)) {
        const std::string name = LocalName(c);
        if (name == "JobToken") {
            if (GetNodeContent(c, item.JobToken) != ONVIF_ELEMENT_OK) {
                RECLOG(LOG_LEVEL_INFO, "Failed to get JobToken node.\n");
                return ONVIF_ELEMENT_FAILED;
            }
            continue;
        }
        if (name != "JobConfiguration") {
            continue;
        }
        for (xmlNodePtr j = FirstElement(c->children); j; j = NextElement(j)) {
            const std::string jn = LocalName(j);
            std::string* out = jn == "RecordingToken" ? &item.RecordingToken
                               : jn == "Mode"         ? &item.Mode
                               : jn == "Priority"     ? &item.Priority
                                                      : nullptr;
            if (out) {
                if (GetNodeContent(j, *out) != ONVIF_ELEMENT_OK) {
                    RECLOG(LOG_LEVEL_INFO, "Failed to get %s node.\n", jn.c_str());
                    return ONVIF_ELEMENT_FAILED;
                }
                continue;
            }
            if (jn != "Source") {
                continue;
            }
            for (xmlNodePtr s = FirstElement(j->children); s; s = NextElement(s)) {
                if (LocalName(s) != "SourceToken") {
                    continue;
                }
                // The source token's first element must be its Token.
                xmlNodePtr tok = FirstElement(s->children);
                if (!tok || LocalName(tok) != "Token") {
                    return ONVIF_ELEMENT_FAILED;
                }
                if (GetNodeContent(tok, item.SourceToken) != ONVIF_ELEMENT_OK) {
                    RECLOG(LOG_LEVEL_INFO, "Failed to get Token node.\n");
                    return ONVIF_ELEMENT_FAILED;
                }
            }
        }
    }
    return ONVIF_ELEMENT_OK;
}

int OnvifRecCtrlService::GetRecordingJobs(std::vector<OVF_REC_JOB_ITEM>& jobs)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(OnvifOpBody(OnvifNs::kRecording, "GetRecordingJobs"), doc, 10,
                             "Send <GetRecordingJobs> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    OnvifReply::ForEachSelected(*this, doc, GetRelativeLocalNamePath("GetRecordingJobsResponse/JobItem", "/"),
                                        "Cannot find node set. path = %s\n", [&](xmlNodePtr node) {
        OVF_REC_JOB_ITEM item;
        if (ParseJobItem(node, item) != ONVIF_ELEMENT_OK) {
            RECLOG(LOG_LEVEL_NOTICE, "Failed to parse recording job item.\n");
        } else {
            jobs.push_back(item);
        }
        return true;
    });
    if (doc) {
        xmlFreeDoc(doc);
    }
    return RET_ONVIFSOAP_SUCCESS;
}

void OnvifRecCtrlService::ParseRecordingItem(xmlNodePtr node, OVF_REC_ITEM& item)
{
    for (xmlNodePtr c = FirstElement(node->children); c; c = NextElement(c)) {
        const std::string name = LocalName(c);
        if (name == "RecordingToken") {
            if (GetNodeContent(c, item.RecordingToken) != ONVIF_ELEMENT_OK) {
                RECLOG(LOG_LEVEL_INFO, "Failed to get RecordingToken node content.\n");
            }
            continue;
        }
        if (name != "Tracks") {
            continue;
        }
        for (xmlNodePtr track = FirstElement(c->children); track; track = NextElement(track)) {
            std::pair<std::string, std::string> pair;
            xmlNodePtr first = FirstElement(track->children);
            if (!first) {
                continue;  // an empty track element
            }
            if (LocalName(first) == "TrackToken" && GetNodeContent(first, pair.first) != ONVIF_ELEMENT_OK) {
                RECLOG(LOG_LEVEL_INFO, "Failed to get TrackToken node content.\n");
            }
            // The track's configuration follows its token; its first TrackType counts.
            xmlNodePtr conf = NextElement(first);
            for (xmlNodePtr t = conf ? FirstElement(conf->children) : nullptr; t; t = NextElement(t)) {
                if (LocalName(t) == "TrackType") {
                    if (GetNodeContent(t, pair.second) != ONVIF_ELEMENT_OK) {
                        RECLOG(LOG_LEVEL_NOTICE, "Failed to get TrackType node content.\n");
                    }
                    break;
                }
            }
            item.Tracks.push_back(pair);
        }
    }
}

int OnvifRecCtrlService::GetRecordings(std::vector<OVF_REC_ITEM>& recordings)
{
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(OnvifOpBody(OnvifNs::kRecording, "GetRecordings"), doc, 10,
                             "Send <GetRecordings> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    OnvifReply::ForEachSelected(*this, doc, GetRelativeLocalNamePath("GetRecordingsResponse/RecordingItem", "/"),
                                        "Cannot find node set. path = %s\n", [&](xmlNodePtr node) {
        OVF_REC_ITEM item;
        ParseRecordingItem(node, item);
        recordings.push_back(item);
        return true;
    });
    if (doc) {
        xmlFreeDoc(doc);
    }
    return RET_ONVIFSOAP_SUCCESS;
}
