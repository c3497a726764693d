#include "onvif/services/onvifreplayservice.h"

#include "onvif/soap/onvifresult.h"
#include "onvif/soap/onvifxmlbody.h"
#include "onvif/soap/onvifxmlns.h"

OnvifReplayService::OnvifReplayService() = default;

OnvifReplayService::~OnvifReplayService() = default;

int OnvifReplayService::GetReplayUri(const OVF_REPLAY_REQ& req, std::string& uri)
{
    OnvifXmlBody body("GetReplayUri", OnvifNs::kReplay);
    xmlNodePtr setup = body.Add(body.Root(), "StreamSetup");
    body.AddSchema(setup, "Stream", "RTP-Unicast");
    body.Add(body.AddSchema(setup, "Transport"), "Protocol", req.Protocol);
    body.Add(body.Root(), "RecordingToken", req.RecordingToken);
    xmlDocPtr doc = nullptr;
    const int ret = SendBody(body.Text(), doc, 10, "Send <GetReplayUri> SOAP xml failed. [%d]\n", __func__);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        return ret;
    }
    if (GetNodeContentByPath(doc, GetRelativeLocalNamePath("GetReplayUriResponse/Uri", "/"), uri) != ONVIF_ELEMENT_OK) {
        LogAs(__func__, LOG_LEVEL_INFO, "Failed to parse Uri node.\n");
    }
    if (doc) {
        xmlFreeDoc(doc);
    }
    return RET_ONVIFSOAP_SUCCESS;
}
